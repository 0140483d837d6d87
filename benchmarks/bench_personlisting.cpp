// Opens the person listing over a register of persons in 300 clubs, beside a bare SQLite
// read of the same rows (the persons and the clubs the listing reads, every column as
// text), and applies its filters:
//   open       building the listing: its query, rows, sorting and column widths;
//   show       showing it the first time (its columns measured in the window's style);
//   club       narrowing it to one club, and back to all persons;
//   search     finding a text near the end of the list from the search line.
//
//   bench_personlisting [persons=5000] [runs=5] [clubs=300]
//
// Each run times the bare read and the listing one after the other, alternating which
// comes first; the figures are medians over the runs, the ratio the median of the runs'
// own ratios. The last line holds the ratio and the figures for scripts:
//   RATIO 1.42 persons=5000 ... open_ms=... bare_ms=... filter_ms=...
//
// Runs offscreen unless a display is given; debug lines are dropped, as they would only
// time the log.

#include "benchstats.h"
#include "sportlerlisting.h"
#include "tumodb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>
#include <QTreeWidget>

#include <sqlite3.h>

#include <algorithm>

namespace {

using bench::median;

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Names with umlauts and accents, as a German register has them, so that sorting them as
// a reader does is part of what is timed.
QString firstName(int p)
{
    static const QStringList names{QStringLiteral("Jürgen"), QStringLiteral("Zoë"), QStringLiteral("Anna"),
                                   QStringLiteral("Ümit"), QStringLiteral("Maximilian"), QStringLiteral("Ève")};
    return names.at(p % names.size()) + QString::number(p % 97);
}

QString familyName(int p)
{
    static const QStringList names{QStringLiteral("Müller"), QStringLiteral("Özdemir"), QStringLiteral("Weiß"),
                                   QStringLiteral("Çelik"), QStringLiteral("Schmidt"), QStringLiteral("Ångström")};
    return names.at(p % names.size()) + QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0'));
}

bool fill(TuMoDB *db, int persons, int clubs, QList<int> *clubIds)
{
    KesuTransaction transaction(db);
    for (int c = 0; c < clubs; ++c) {
        Club club;
        club.setName(QStringLiteral("RV Verein %1").arg(c, 3, 10, QLatin1Char('0')));
        club.setNation(QStringLiteral("GER"));
        club.setFederation(QStringLiteral("BDR"));
        const int id = db->addVerein(club);
        if (id < 1)
            return false;
        *clubIds << id;
    }
    for (int p = 0; p < persons; ++p) {
        Athlete a;
        a.setFirstName(firstName(p));
        a.setFamilyName(familyName(p));
        a.setClubId(clubIds->at(p % clubs));
        a.setBirthday(QDate(1970 + p % 40, 1 + p % 12, 1 + p % 28));
        a.setGender(1 + p % 2);
        a.setNation(QStringLiteral("GER"));
        a.setUciId(QStringLiteral("100%1").arg(p, 8, 10, QLatin1Char('0')));
        a.setAttributeBits(1 + p % 7);
        if (db->addAthlete(a) < 1)
            return false;
    }
    return transaction.commit();
}

// Every row of the table as plain as it gets: each column read as text.
int readTable(sqlite3 *handle, const char *sql, QList<QStringList> *table)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const int columns = sqlite3_data_count(statement);
        QStringList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
            row << QString::fromUtf8(text, sqlite3_column_bytes(statement, i));
        }
        *table << row;
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

// The SELECTs the listing issues, the persons and the clubs whose names it shows.
double bareSelect(const QString &path, int *rows)
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer timer;
    timer.start();
    QList<QStringList> persons, clubs;
    *rows = readTable(handle, "SELECT * FROM sportler;", &persons);
    readTable(handle, "SELECT * FROM vereine;", &clubs);
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_close(handle);
    return ms;
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int persons = argc > 1 ? qMax(1, atoi(argv[1])) : 5000;
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 5;
    const int clubs = argc > 3 ? qMax(1, atoi(argv[3])) : 300;
    const QString path = QStringLiteral("bench_personlisting.ldb");
    QFile::remove(path);
    QTextStream out(stdout);
    TuMoDB db;
    QList<int> clubIds;
    if (!db.open(path) || !fill(&db, persons, clubs, &clubIds)) {
        out << "cannot set up " << path << ": " << db.lastErrorText() << "\n";
        return 1;
    }
    const int club = clubIds.at(clubs / 2);

    QList<double> bare, open, ratios, shown, narrow, widen, read, search;
    int bareRows = 0, listed = 0, narrowed = 0;
    // One run before the timed ones, so that the file and the libraries are warm.
    for (int r = -1; r < runs; ++r) {
        double bareMs = 0;
        if (r % 2 == 0)
            bareMs = bareSelect(path, &bareRows);

        QElapsedTimer timer;
        timer.start();
        auto *listing = new SportlerListing(nullptr, &db);
        const double openMs = msSince(timer);
        listed = listing->treeWidget()->topLevelItemCount();

        if (r % 2 != 0)
            bareMs = bareSelect(path, &bareRows);

        timer.restart();
        listing->show();
        const double showMs = msSince(timer);

        timer.restart();
        listing->setSingleVerein(club);
        const double narrowMs = msSince(timer);
        narrowed = listing->treeWidget()->topLevelItemCount();

        timer.restart();
        listing->setSingleVerein(0);
        const double widenMs = msSince(timer);

        listing->searchField()->setText(familyName(persons - 1));
        listing->treeWidget()->setCurrentItem(nullptr);
        timer.restart();
        listing->searchDown();
        const double searchMs = msSince(timer);
        delete listing;

        timer.restart();
        KesuDBList<Athlete> all;
        db.getPersons(all);
        const double readMs = msSince(timer);

        if (r < 0)
            continue;
        bare << bareMs;
        open << openMs;
        ratios << openMs / bareMs;
        shown << showMs;
        narrow << narrowMs;
        widen << widenMs;
        search << searchMs;
        read << readMs;
    }

    out << persons << " persons in " << clubs << " clubs, medians of " << runs << " runs\n";
    out << "  bare SELECT of the " << bareRows << " persons and the clubs: " << median(bare) << " ms\n";
    out << "  open the listing (" << listed << " rows):   " << median(open) << " ms, " << median(ratios)
        << " x the bare SELECT of the same run\n";
    out << "    of which the database layer's read: " << median(read) << " ms\n";
    out << "  show it the first time:            " << median(shown) << " ms\n";
    out << "  filter to one club (" << narrowed << " rows):   " << median(narrow) << " ms\n";
    out << "  show all again:                    " << median(widen) << " ms\n";
    out << "  search the last name:              " << median(search) << " ms\n";
    out << "RATIO " << median(ratios) << " persons=" << persons << " clubs=" << clubs << " runs=" << runs
        << " bare_ms=" << median(bare) << " open_ms=" << median(open) << " read_ms=" << median(read)
        << " show_ms=" << median(shown) << " filter_ms=" << median(narrow) << " widen_ms=" << median(widen)
        << " search_ms=" << median(search) << "\n";
    db.close();
    if (!qEnvironmentVariableIsSet("BENCH_KEEP"))
        QFile::remove(path);
    return 0;
}
