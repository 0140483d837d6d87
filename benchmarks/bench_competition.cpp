// Saves, loads and ranks two generated competitions and compares the save with a bare
// SQLite loop that inserts as many rows in one transaction:
//   a league of 20 teams, home and away (38 days of 10 matches), and
//   a tournament of 8 days with 8 groups of 30 matches each.
//
//   bench_competition [runs]
//
// Debug lines are dropped, as they would only time the log.

#include "generatedcompetitions.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumorankinglist.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <sqlite3.h>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

int storedRows(TuMoDB *db, int id)
{
    int rows = 1;
    for (const char *table : {"TUMO_SKELETON", "TUMO_COMPETITION_OPTIONS", "MATCH_DATA", "MATCH_CARDS"})
        rows += db->count(table, QStringLiteral("WHERE competition = ?"), QVariantList{id});
    return rows;
}

// The same number of rows as plain as it gets: one prepared statement, one transaction.
double bareInsert(const QString &path, int rows)
{
    sqlite3 *handle = nullptr;
    sqlite3_open(path.toUtf8().constData(), &handle);
    sqlite3_exec(handle, "CREATE TABLE IF NOT EXISTS bare ( a INTEGER, b INTEGER, c INTEGER, d INTEGER, e TEXT );",
                 nullptr, nullptr, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_exec(handle, "BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "DELETE FROM bare;", nullptr, nullptr, nullptr);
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
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_close(handle);
    return ms;
}

void run(QTextStream &out, TuMoDB *db, TuMoCompetition c, const QString &label, int runs)
{
    double save = 0, load = 0, rank = 0, bare = 0;
    int rows = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        if (!c.save()) {
            out << "save failed: " << c.message << "\n";
            return;
        }
        save += timer.nsecsElapsed() / 1e6;
        timer.restart();
        TuMoCompetition back(db);
        TuMoCompetition::load(db, back, c.ID);
        load += timer.nsecsElapsed() / 1e6;
        timer.restart();
        TuMoRankingList list;
        back.ranking(list);
        rank += timer.nsecsElapsed() / 1e6;
        rows = storedRows(db, c.ID);
        bare += bareInsert(db->path() + QStringLiteral(".bare"), rows);
    }
    out << label << ": " << rows << " rows; save " << save / runs << " ms, load " << load / runs
        << " ms, ranking " << rank / runs << " ms, bare insert " << bare / runs << " ms, save/bare "
        << save / bare << "\n";
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const QString path = QStringLiteral("bench_competition.ldb");
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".bare"));
    TuMoDB db;
    QTextStream out(stdout);
    if (!db.open(path)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    run(out, &db, generated::league(&db), QStringLiteral("league 20 teams home and away"), runs);
    if (!qEnvironmentVariableIsSet("BENCH_LEAGUE_ONLY"))
        run(out, &db, generated::tournament(&db), QStringLiteral("tournament 8 x 8 x 30"), runs);
    db.close();
    if (!qEnvironmentVariableIsSet("BENCH_KEEP"))
        QFile::remove(path);
    QFile::remove(path + QStringLiteral(".bare"));
    return 0;
}
