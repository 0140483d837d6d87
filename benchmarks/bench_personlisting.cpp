// Opens the person listing over a register of 5,000 persons in 300 clubs and applies its
// filters, beside a bare SQLite SELECT of the same rows:
//   open       building the listing (query, rows, sorting, column widths);
//   club       narrowing it to one club, and back to all persons;
//   search     finding a text near the end of the list from the search line.
//
//   bench_personlisting [runs] [persons] [clubs]
//
// Runs offscreen unless a display is given; debug lines are dropped, as they would only
// time the log.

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

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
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
        a.setFirstName(QStringLiteral("Vorname%1").arg(p % 97));
        a.setFamilyName(QStringLiteral("Nachname%1").arg(p, 5, 10, QLatin1Char('0')));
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

// The rows as the listing needs them, as plain as it gets: every column read as text.
double bareSelect(const QString &path, int club, int *rows)
{
    sqlite3 *handle = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle, club ? "SELECT * FROM sportler WHERE Verein = ?;" : "SELECT * FROM sportler;", -1,
                       &statement, nullptr);
    if (club)
        sqlite3_bind_int(statement, 1, club);
    *rows = 0;
    QStringList row;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        row.clear();
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
        ++*rows;
    }
    sqlite3_finalize(statement);
    const double ms = timer.nsecsElapsed() / 1e6;
    sqlite3_close(handle);
    return ms;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const int persons = argc > 2 ? qMax(1, atoi(argv[2])) : 5000;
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

    QList<double> open, narrow, widen, search, bareAll, bareClub, read;
    int allRows = 0, clubRows = 0, listed = 0, narrowed = 0;
    for (int r = 0; r < runs; ++r) {
        bareAll << bareSelect(path, 0, &allRows);
        bareClub << bareSelect(path, club, &clubRows);

        QElapsedTimer timer;
        timer.start();
        SportlerListing listing(nullptr, &db);
        open << timer.nsecsElapsed() / 1e6;
        listed = listing.treeWidget()->topLevelItemCount();

        timer.restart();
        listing.setSingleVerein(club);
        narrow << timer.nsecsElapsed() / 1e6;
        narrowed = listing.treeWidget()->topLevelItemCount();

        timer.restart();
        listing.setSingleVerein(0);
        widen << timer.nsecsElapsed() / 1e6;

        timer.restart();
        KesuDBList<Athlete> all;
        db.getPersons(all);
        read << timer.nsecsElapsed() / 1e6;

        listing.searchField()->setText(QStringLiteral("Nachname%1").arg(persons - 1, 5, 10, QLatin1Char('0')));
        timer.restart();
        listing.searchDown();
        search << timer.nsecsElapsed() / 1e6;
    }

    out << persons << " persons in " << clubs << " clubs, median of " << runs << " runs\n";
    out << "  bare SELECT of all " << allRows << " rows:     " << median(bareAll) << " ms\n";
    out << "  open the listing (" << listed << " rows):    " << median(open) << " ms  ("
        << median(open) / median(bareAll) << " x bare)\n";
    out << "  show all again:                  " << median(widen) << " ms  (" << median(widen) / median(bareAll)
        << " x bare)\n";
    out << "  of which reading the persons:    " << median(read) << " ms\n";
    out << "  bare SELECT of one club's " << clubRows << " rows: " << median(bareClub) << " ms\n";
    out << "  filter to one club (" << narrowed << " rows):    " << median(narrow) << " ms\n";
    out << "  search the last name:            " << median(search) << " ms\n";
    db.close();
    if (!qEnvironmentVariableIsSet("BENCH_KEEP"))
        QFile::remove(path);
    return 0;
}
