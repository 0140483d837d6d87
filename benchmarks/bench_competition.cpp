// Saves, loads and ranks generated competitions and compares them with plain SQLite:
//   a league of 20 teams, home and away (38 days of 10 matches), and
//   a tournament of 8 days with 8 groups of 30 matches each:
//     each save beside a bare SQLite loop that inserts as many rows in one transaction
//     (one prepared statement), run right after it, and beside the same loop into a
//     table with an index as the program's tables have, after deleting the rows it
//     wrote before through that index, as a save does;
//   many seasons: the league in a file that also holds `others` competitions (leagues
//     and tournaments mixed), beside the same league in a file that holds only it:
//     loading it and saving it again, one file after the other in each run.
//
//   bench_competition [runs=5] [others=500] [folder=.]
//
// Every figure is the median of the runs; a ratio is the median of the ratios of the
// pairs measured side by side in one run. The last line gives the ratios for scripts:
//   RATIO bench_competition league_save=… tournament_save=… seasons_load=… seasons_save=…
//         league_save_indexed=… tournament_save_indexed=…
// The files go to `folder` (a tmpfs such as /dev/shm leaves the disk out) and are
// removed at the end; BENCH_KEEP=1 keeps them. Debug lines are dropped, as they would
// only time the log.

#include "benchstats.h"
#include "generatedcompetitions.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumorankinglist.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sqlite3.h>

#include <functional>

namespace {

using bench::fixed;
using bench::median;

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

double elapsedMs(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

int matchCount(const TuMoCompetition &c)
{
    int n = 0;
    for (const TuMoMatchDay &day : c.m_matchDays) {
        for (const TuMoMatchGroup &group : day.m_groups)
            n += group.m_matchList.size();
    }
    return n;
}

int storedRows(TuMoDB *db, int id)
{
    int rows = 1;
    for (const char *table : {"TUMO_SKELETON", "TUMO_COMPETITION_OPTIONS", "MATCH_DATA", "MATCH_CARDS"})
        rows += db->count(table, QStringLiteral("WHERE competition = ?"), QVariantList{id});
    return rows;
}

// The same number of rows as plain as it gets: one prepared statement, one transaction.
// Indexed, the table has an index on its first column and the rows written before are
// deleted through it.
double bareInsert(const QString &path, int rows, bool indexed = false)
{
    sqlite3 *handle = nullptr;
    sqlite3_open(path.toUtf8().constData(), &handle);
    sqlite3_exec(handle, "CREATE TABLE IF NOT EXISTS bare ( a INTEGER, b INTEGER, c INTEGER, d INTEGER, e TEXT );",
                 nullptr, nullptr, nullptr);
    if (indexed)
        sqlite3_exec(handle, "CREATE INDEX IF NOT EXISTS bare_a ON bare ( a );", nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(handle, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, indexed ? "DELETE FROM bare WHERE a = 1;" : "DELETE FROM bare;", nullptr, nullptr, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle, "INSERT INTO bare VALUES ( ?, ?, ?, ?, ? );", -1, &statement, nullptr);
    for (int i = 0; i < rows; ++i) {
        sqlite3_reset(statement);
        sqlite3_bind_int(statement, 1, 1);
        sqlite3_bind_int(statement, 2, i);
        sqlite3_bind_int(statement, 3, i % 7);
        sqlite3_bind_int(statement, 4, i % 5);
        sqlite3_bind_text(statement, 5, "12|Name", -1, SQLITE_TRANSIENT);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
    const double ms = elapsedMs(timer);
    sqlite3_close(handle);
    return ms;
}

struct Timed
{
    bool ok = true;
    double ms = 0;
};

Timed timedSave(TuMoCompetition &c)
{
    QElapsedTimer timer;
    timer.start();
    Timed t;
    t.ok = c.save();
    t.ms = elapsedMs(timer);
    return t;
}

Timed timedLoad(TuMoDB *db, int id, int matches)
{
    QElapsedTimer timer;
    timer.start();
    TuMoCompetition back(db);
    Timed t;
    t.ok = TuMoCompetition::load(db, back, id) && matchCount(back) == matches;
    t.ms = elapsedMs(timer);
    return t;
}

struct SaveRatios
{
    double bare = 0;
    double indexed = 0;
};

// Saves, loads and ranks one competition; the save beside a bare insert of its rows.
SaveRatios saveAndLoad(QTextStream &out, TuMoDB *db, TuMoCompetition c, const QString &label, const QString &bareFile,
                   int runs)
{
    QVector<double> save, load, rank, bare, ratio, bareIndexed, ratioIndexed;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        const Timed saved = timedSave(c);
        if (!saved.ok) {
            out << label << ": save failed: " << c.message << "\n";
            return {};
        }
        rows = storedRows(db, c.ID);
        bare << bareInsert(bareFile, rows);
        save << saved.ms;
        ratio << saved.ms / bare.last();
        bareIndexed << bareInsert(bareFile + QStringLiteral(".indexed"), rows, true);
        ratioIndexed << saved.ms / bareIndexed.last();
        const Timed loaded = timedLoad(db, c.ID, matchCount(c));
        if (!loaded.ok) {
            out << label << ": load failed\n";
            return {};
        }
        load << loaded.ms;
        TuMoCompetition back(db);
        TuMoCompetition::load(db, back, c.ID);
        QElapsedTimer timer;
        timer.start();
        TuMoRankingList list;
        back.ranking(list);
        rank << elapsedMs(timer);
    }
    out << label << ": " << rows << " rows; save " << fixed(median(save)) << " ms, bare insert "
        << fixed(median(bare)) << " ms, save/bare " << fixed(median(ratio)) << "; bare insert into an indexed table "
        << fixed(median(bareIndexed)) << " ms, save/bare " << fixed(median(ratioIndexed)) << "; load "
        << fixed(median(load)) << " ms, ranking " << fixed(median(rank)) << " ms\n";
    QFile::remove(bareFile + QStringLiteral(".indexed"));
    return {median(ratio), median(ratioIndexed)};
}

qint64 indexBytes(TuMoDB *db)
{
    KesuDBResult result;
    db->query(QStringLiteral("SELECT SUM(pgsize) FROM dbstat WHERE name IN "
                             "( SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL );"),
              &result);
    return result.rows.value(0).value(0).toLongLong();
}

// The league in a file of many seasons beside the same league in a file of its own.
bool manySeasons(QTextStream &out, const QString &folder, int others, int runs, double *loadRatio, double *saveRatio)
{
    const QString manyPath = folder + QStringLiteral("/bench_competition_seasons.ldb");
    const QString alonePath = folder + QStringLiteral("/bench_competition_alone.ldb");
    QFile::remove(manyPath);
    QFile::remove(alonePath);
    TuMoDB many;
    TuMoDB alone;
    if (!many.open(manyPath) || !alone.open(alonePath)) {
        out << "cannot open the files in " << folder << "\n";
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    TuMoCompetition manyLeague = generated::league(&many);
    TuMoCompetition aloneLeague = generated::league(&alone);
    {
        // The others are written as the program writes them, one save each; the league
        // sits among them.
        for (int n = 0; n < others; ++n) {
            if (n == others / 2 && !manyLeague.save())
                return false;
            TuMoCompetition other = n % 2 ? generated::tournament(&many, 2, 4, 10) : generated::league(&many);
            other.name += QStringLiteral(" %1").arg(n + 1);
            if (!other.save()) {
                out << "writing the other competitions failed: " << other.message << "\n";
                return false;
            }
        }
        if (others == 0 && !manyLeague.save())
            return false;
    }
    if (!aloneLeague.save())
        return false;
    const double setUp = elapsedMs(timer);
    const int matches = matchCount(manyLeague);

    QVector<double> loadMany, loadAlone, saveMany, saveAlone, loadRatios, saveRatios;
    // Both files measured in one run, the one that goes first changing from run to run.
    const auto side = [&](int r, const std::function<Timed()> &onMany, const std::function<Timed()> &onAlone,
                          QVector<double> &manyMs, QVector<double> &aloneMs, QVector<double> &ratios) {
        Timed a, b;
        if (r % 2 == 0) {
            a = onMany();
            b = onAlone();
        } else {
            b = onAlone();
            a = onMany();
        }
        manyMs << a.ms;
        aloneMs << b.ms;
        ratios << a.ms / b.ms;
        return a.ok && b.ok;
    };
    for (int r = 0; r < runs; ++r) {
        if (!side(
                r, [&] { return timedLoad(&many, manyLeague.ID, matches); },
                [&] { return timedLoad(&alone, aloneLeague.ID, matches); }, loadMany, loadAlone, loadRatios)
            || !side(
                r, [&] { return timedSave(manyLeague); }, [&] { return timedSave(aloneLeague); }, saveMany, saveAlone,
                saveRatios)) {
            out << "loading or saving the league failed\n";
            return false;
        }
    }
    const qint64 size = QFileInfo(manyPath).size();
    const qint64 indexes = indexBytes(&many);
    out << "many seasons: the league among " << others << " other competitions (" << fixed(size / 1048576.0, 1)
        << " MiB, of which indexes " << fixed(indexes / 1048576.0, 1) << " MiB; written in " << fixed(setUp / 1000, 1)
        << " s) beside a file of its own:\n"
        << "  load " << fixed(median(loadMany)) << " ms against " << fixed(median(loadAlone)) << " ms, ratio "
        << fixed(median(loadRatios)) << "\n"
        << "  save " << fixed(median(saveMany)) << " ms against " << fixed(median(saveAlone)) << " ms, ratio "
        << fixed(median(saveRatios)) << "\n";
    *loadRatio = median(loadRatios);
    *saveRatio = median(saveRatios);
    many.close();
    alone.close();
    if (!qEnvironmentVariableIsSet("BENCH_KEEP")) {
        QFile::remove(manyPath);
        QFile::remove(alonePath);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const int others = argc > 2 ? qMax(0, atoi(argv[2])) : 500;
    const QString folder = argc > 3 ? QDir(QString::fromLocal8Bit(argv[3])).absolutePath() : QDir::currentPath();
    const QString path = folder + QStringLiteral("/bench_competition.ldb");
    const QString bareFile = path + QStringLiteral(".bare");
    QFile::remove(path);
    QFile::remove(bareFile);
    QTextStream out(stdout);
    out << "median of " << runs << " runs in " << folder << "\n";
    SaveRatios leagueRatio, tournamentRatio;
    double loadRatio = 0, saveRatio = 0;
    {
        TuMoDB db;
        if (!db.open(path)) {
            out << "cannot open " << path << "\n";
            return 1;
        }
        leagueRatio = saveAndLoad(out, &db, generated::league(&db), QStringLiteral("league 20 teams home and away"),
                                  bareFile, runs);
        tournamentRatio = saveAndLoad(out, &db, generated::tournament(&db), QStringLiteral("tournament 8 x 8 x 30"),
                                      bareFile, runs);
        out.flush();
    }
    if (!qEnvironmentVariableIsSet("BENCH_KEEP"))
        QFile::remove(path);
    QFile::remove(bareFile);
    if (!manySeasons(out, folder, others, runs, &loadRatio, &saveRatio))
        return 1;
    out << "RATIO bench_competition league_save=" << fixed(leagueRatio.bare)
        << " tournament_save=" << fixed(tournamentRatio.bare) << " seasons_load=" << fixed(loadRatio)
        << " seasons_save=" << fixed(saveRatio) << " league_save_indexed=" << fixed(leagueRatio.indexed)
        << " tournament_save_indexed=" << fixed(tournamentRatio.indexed) << "\n";
    return 0;
}
