// Writes a registration file of 5,000 persons (or as many as asked) in a club for every
// 16 to 17 persons and a team for every 8 to 9 (five-player teams of seven regulars and
// one or two substitutes, one hall per club), then times reading it into an empty
// database: parsing, the converter's readers of clubs, persons and teams (the reader's
// part), and storing what they read through the database facade in one transaction.
// Then the whole import as the program runs it (the XML reader and the merge engine in
// one transaction), first into an empty database and then again into the filled one,
// where everything is identical.
//
// Each of these three is paired with a bare run right before it: a QXmlStreamReader
// pass over the same file and a prepared SQLite insert of the same rows in one
// transaction. A ratio is the median of the runs' pairs.
//
//   bench_registration [runs=3] [persons=5000]
//
// The files are written to and removed from the current folder. The three parts and the
// bare pass are functions of their own (never inlined), so that a profiler can count
// each: valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*bareRun*'.
// The last line gives the ratios for scripts:
//   RATIO bench_registration persons=5000 reader=… stored=… import=… again=…
// Debug lines are dropped, as they would only time the log.

#include "athlete.h"
#include "benchstats.h"
#include "club.h"
#include "kesudb.h"
#include "teamdatabase.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumoteamdata.h"
#include "tumoimportengine.h"
#include "tumoxmlconverter.h"
#include "tumoxmlimport.h"
#include "xmldocument.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QVector>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <algorithm>

namespace {

using bench::fixed;
using bench::median;

// The sizes of the registration: 5,000 persons make 300 clubs and 600 teams.
int personCount = 5000;
int clubCount = 300;
int teamCount = 600;

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Letters for a number: clubs are told apart by letters, as digits do not count in a
// club's name.
QString letters(int n)
{
    QString text;
    do {
        text.prepend(QChar('a' + n % 26));
        n /= 26;
    } while (n > 0);
    return text;
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The registration: clubs 1…300, persons 1…5000 spread over them in order, team t
// holding the next eight or nine persons, seven of them regulars.
bool writeFile(const QString &fileName)
{
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> halls;
    for (int c = 1; c <= clubCount; ++c) {
        Club club;
        club.setId(c);
        club.setName(QStringLiteral("Radsportverein %1 Musterstadt").arg(letters(c)));
        club.setNation(QStringLiteral("GER"));
        club.setFederation(QStringLiteral("Verband %1").arg(c % 16));
        Athlete contact;
        contact.setFirstName(QStringLiteral("Hans"));
        contact.setFamilyName(QStringLiteral("Kontakt"));
        contact.setEmail(QStringLiteral("kontakt%1@example.org").arg(c));
        contact.setAttributeBits(Athlete::RoleContact);
        club.setContact(contact);
        clubs << club;
        TuMoLocationData hall;
        hall.setId(c);
        hall.setClub(c);
        hall.setName(QStringLiteral("Halle %1").arg(c));
        hall.setStreet(QStringLiteral("Sportweg %1").arg(c));
        hall.setCode(QStringLiteral("%1").arg(10000 + c));
        hall.setCity(QStringLiteral("Musterstadt"));
        halls << hall;
    }
    KesuDBList<Athlete> persons;
    for (int p = 1; p <= personCount; ++p) {
        Athlete a;
        a.setId(p);
        a.setClubId((p - 1) * clubCount / personCount + 1);
        a.setFirstName(QStringLiteral("Vorname %1").arg(letters(p)));
        a.setFamilyName(QStringLiteral("Familie %1").arg(letters(p % 977)));
        // Three days apart, wrapping within 1950–1999: in the past whatever the count and
        // whatever the year the benchmark runs in (a birthday to come is refused).
        a.setBirthday(QDate(1950, 1, 1).addDays((p * 3) % (50 * 365)));
        a.setGender(1 + p % 2);
        a.setNation(QStringLiteral("GER"));
        a.setUciId(QStringLiteral("%1").arg(10000000000LL + p));
        a.setAttributeBits(Athlete::RoleAthlete);
        persons << a;
    }
    KesuDBList<TuMoTeamData> teams;
    int next = 1;
    for (int t = 1; t <= teamCount; ++t) {
        TuMoTeamData team;
        team.id = t;
        team.setName(QStringLiteral("Team %1").arg(t));
        team.discipline = TuMoDB::Radball5;
        team.ageClass = 6;
        for (int i = 0; i < 7 && next <= personCount; ++i)
            team.regulars << next++;
        const int substitutes = t <= personCount - teamCount * 8 ? 2 : 1;
        for (int i = 0; i < substitutes && next <= personCount; ++i)
            team.substitutes << next++;
        teams << team;
    }

    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    converter.writeSeason(root, 2025);
    converter.writeResponsible(root, clubs.first());
    // The writer looks persons up by ID in the list; handing each team its own persons
    // keeps the generation quick.
    for (const TuMoTeamData &team : qAsConst(teams)) {
        KesuDBList<Athlete> members;
        for (int id : team.regulars + team.substitutes)
            members << persons.at(id - 1);
        KesuDBList<TuMoTeamData> one;
        one << team;
        if (converter.writeTeams(root, clubs, members, one) != 1)
            return false;
    }
    converter.writeClubs(root, clubs, halls);
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && doc.write(&file, 1) && converter.errorText.isEmpty();
}

struct ReaderResult
{
    qint64 parseMs = 0;
    qint64 readMs = 0;
    qint64 storeMs = 0;
    int clubs = 0;
    int persons = 0;
    int teams = 0;
    int venues = 0;
};

// The converter's part of an import into an empty database.
Q_NEVER_INLINE bool readIntoDatabase(const QString &fileName, const QString &dbName, ReaderResult &result)
{
    QFile::remove(dbName);
    TuMoDB db;
    if (!db.open(dbName))
        return false;
    QElapsedTimer timer;
    timer.start();
    XmlDocument doc;
    if (!doc.load(fileName))
        return false;
    result.parseMs = timer.restart();
    TuMoXmlConverter converter;
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    KesuDBList<Athlete> persons;
    KesuDBList<TeamDataBase> teams;
    if (!converter.checkDocument(doc) || !converter.readClubs(doc.documentNode(), clubs, venues)
        || !converter.readAthletes(doc.documentNode(), clubs, persons)
        || !converter.readTeams(doc.documentNode(), clubs, persons, teams))
        return false;
    result.readMs = timer.restart();

    KesuTransaction transaction(&db);
    QHash<int, int> clubIds;
    for (Club club : qAsConst(clubs)) {
        const int provisional = club.id();
        club.setId(0);
        clubIds.insert(provisional, db.addVerein(club));
    }
    QHash<int, int> personIds;
    for (Athlete person : qAsConst(persons)) {
        const int provisional = person.id();
        person.setId(0);
        person.setClubId(clubIds.value(person.clubId()));
        personIds.insert(provisional, db.addAthlete(person));
    }
    for (const TeamDataBase &read : qAsConst(teams)) {
        TuMoTeamData team(read);
        team.id = 0;
        for (int &id : team.regulars)
            id = personIds.value(id);
        for (int &id : team.substitutes)
            id = personIds.value(id);
        if (db.addTeam(team) <= 0)
            return false;
    }
    for (TuMoLocationData venue : qAsConst(venues)) {
        venue.setId(0);
        venue.setClub(clubIds.value(venue.club()));
        if (db.addLocation(venue) <= 0)
            return false;
    }
    if (!transaction.commit())
        return false;
    result.storeMs = timer.restart();
    result.clubs = clubs.size();
    result.persons = persons.size();
    result.teams = teams.size();
    result.venues = venues.size();
    return true;
}

// The registration import of the program without its windows: reader, merge and master
// data in one transaction. The report tells what was new and what identical.
Q_NEVER_INLINE bool importThroughEngine(const QString &fileName, TuMoDB &db, qint64 *ms, QString *report)
{
    QElapsedTimer timer;
    timer.start();
    TuMoXmlImport reader(fileName);
    KesuTransaction transaction(&db);
    TuMoImportEngine engine;
    if (!engine.ImportMeldung(&reader, &db, false))
        return false;
    engine.run(&db, reader.masterDataMask());
    if (!transaction.commit())
        return false;
    *ms = timer.elapsed();
    *report = engine.m_report;
    return true;
}

// The rows a bare pass collects: the texts of each record's fields, in file order.
struct BareRows
{
    QList<QStringList> clubs;
    QList<QStringList> persons;
    QList<QStringList> teams;
    QList<QStringList> venues;
};

void bareParse(const QByteArray &bytes, BareRows &rows)
{
    struct Frame
    {
        QString kind;
        QStringList record;
    };
    const QStringList records = {QStringLiteral("responsible"), QStringLiteral("athlete"), QStringLiteral("substitute"),
                                 QStringLiteral("team"), QStringLiteral("club"), QStringLiteral("venue")};
    const QStringList persons = {QStringLiteral("responsible"), QStringLiteral("athlete"), QStringLiteral("substitute")};
    QVector<Frame> stack;
    QHash<QString, bool> seenPersons;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            // A club inside a person is a field (its name), elsewhere a record.
            const bool field = (name == QLatin1String("club") && !stack.isEmpty() && persons.contains(stack.last().kind))
                               || (!records.contains(name) && !stack.isEmpty());
            if (field)
                stack.last().record << reader.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (records.contains(name))
                stack.append(Frame{name, {}});
        } else if (token == QXmlStreamReader::EndElement && !stack.isEmpty() && reader.name() == stack.last().kind) {
            const Frame frame = stack.takeLast();
            if (frame.kind == QLatin1String("team"))
                rows.teams << frame.record;
            else if (frame.kind == QLatin1String("venue"))
                rows.venues << frame.record;
            else if (frame.kind == QLatin1String("club"))
                rows.clubs << frame.record;
            else if (frame.kind != QLatin1String("responsible")) {
                const QString key = frame.record.join(QLatin1Char('|'));
                if (!seenPersons.contains(key)) {
                    seenPersons.insert(key, true);
                    rows.persons << frame.record;
                }
            }
        }
    }
}

bool bareInsert(sqlite3 *db, const char *sql, const QList<QStringList> &rows, int columns)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const QStringList &row : rows) {
        for (int c = 0; c < columns; ++c) {
            const QByteArray text = row.value(c).toUtf8();
            sqlite3_bind_text(statement, c + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
        }
        ok = sqlite3_step(statement) == SQLITE_DONE && ok;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return ok;
}

Q_NEVER_INLINE bool bareRun(const QString &fileName, const QString &dbName, qint64 *parseMs, qint64 *insertMs,
                            BareRows &rows)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bareParse(file.readAll(), rows);
    *parseMs = timer.restart();
    QFile::remove(dbName);
    sqlite3 *db = nullptr;
    if (sqlite3_open(dbName.toLocal8Bit().constData(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db,
                           "CREATE TABLE clubs (ID INTEGER PRIMARY KEY, name, nation, federation, icon);"
                           "CREATE TABLE persons (ID INTEGER PRIMARY KEY, first, family, birthday, gender, nation,"
                           " uci, attributes, club);"
                           "CREATE TABLE teams (ID INTEGER PRIMARY KEY, name, discipline, p1, p2, p3, p4, p5, p6, p7,"
                           " s1, s2);"
                           "CREATE TABLE venues (ID INTEGER PRIMARY KEY, name, street, code, city, phone);",
                           nullptr, nullptr, nullptr)
              == SQLITE_OK;
    timer.restart();
    ok = ok && sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && bareInsert(db, "INSERT INTO clubs VALUES (NULL, ?, ?, ?, ?);", rows.clubs, 4);
    ok = ok && bareInsert(db, "INSERT INTO persons VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?);", rows.persons, 8);
    ok = ok && bareInsert(db, "INSERT INTO teams VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);", rows.teams, 11);
    ok = ok && bareInsert(db, "INSERT INTO venues VALUES (NULL, ?, ?, ?, ?, ?);", rows.venues, 5);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    *insertMs = timer.elapsed();
    sqlite3_close(db);
    return ok;
}

// One bare parse and insert of the file; -1 when it fails.
qint64 bareMs(const QString &fileName, BareRows *rows = nullptr)
{
    qint64 parseMs = 0;
    qint64 insertMs = 0;
    BareRows scratch;
    if (!bareRun(fileName, QStringLiteral("bench_registration_bare.db"), &parseMs, &insertMs, rows ? *rows : scratch))
        return -1;
    return parseMs + insertMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    personCount = argc > 2 ? qMax(17, atoi(argv[2])) : 5000;
    clubCount = qMax(1, personCount * 3 / 50);
    teamCount = qMax(1, personCount * 3 / 25);
    const QString fileName = QStringLiteral("bench_registration.xml");

    QElapsedTimer timer;
    timer.start();
    if (!writeFile(fileName)) {
        out() << "writing the registration file failed\n";
        return 1;
    }
    out() << "written " << fileName << " (" << QFile(fileName).size() / 1024 << " KiB) in " << timer.elapsed()
          << " ms; median of " << runs << " runs, each part beside a bare parse and insert right before it\n";

    QVector<double> readerRatio, storedRatio, firstRatio, secondRatio;
    QVector<double> readerMs, storedMs, firstMs, secondMs, bareAll;
    for (int run = 1; run <= runs; ++run) {
        BareRows rows;
        const qint64 bare1 = bareMs(fileName, &rows);
        ReaderResult reader;
        if (bare1 < 0 || !readIntoDatabase(fileName, QStringLiteral("bench_registration.ldb"), reader)) {
            out() << "reading into the database failed\n";
            return 1;
        }
        const qint64 readerTotal = reader.parseMs + reader.readMs;
        const qint64 storedTotal = readerTotal + reader.storeMs;

        QFile::remove(QStringLiteral("bench_import.ldb"));
        TuMoDB importDb;
        qint64 first = 0;
        qint64 second = 0;
        QString firstReport;
        QString secondReport;
        const qint64 bare2 = bareMs(fileName);
        const bool firstOk = importDb.open(QStringLiteral("bench_import.ldb"))
                             && importThroughEngine(fileName, importDb, &first, &firstReport);
        const qint64 bare3 = bareMs(fileName);
        if (!firstOk || bare2 < 0 || bare3 < 0 || !importThroughEngine(fileName, importDb, &second, &secondReport)) {
            out() << "the import through the merge engine failed\n";
            return 1;
        }
        out() << "run " << run << ": reader " << readerTotal << " ms (parse " << reader.parseMs << ", read "
              << reader.readMs << "; then store " << reader.storeMs << "; " << reader.clubs << " clubs, " << reader.persons
              << " persons, " << reader.teams << " teams, " << reader.venues << " venues)  |  bare " << bare1
              << " ms (" << rows.clubs.size() << " clubs, " << rows.persons.size() << " persons, " << rows.teams.size()
              << " teams, " << rows.venues.size() << " venues)\n";
        const auto plain = [](QString text) { return text.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>")).replace(QStringLiteral("<br>"), QStringLiteral(" ")).remove(QStringLiteral("<html>")).simplified(); };
        out() << "       import into empty " << first << " ms, bare " << bare2 << " ms (" << plain(firstReport) << ")\n"
              << "       import again " << second << " ms, bare " << bare3 << " ms (" << plain(secondReport) << ")\n";
        const auto ratio = [](qint64 a, qint64 b) { return double(a) / double(qMax<qint64>(1, b)); };
        readerRatio << ratio(readerTotal, bare1);
        storedRatio << ratio(storedTotal, bare1);
        firstRatio << ratio(first, bare2);
        secondRatio << ratio(second, bare3);
        readerMs << readerTotal;
        storedMs << storedTotal;
        firstMs << first;
        secondMs << second;
        bareAll << bare1 << bare2 << bare3;
    }
    out() << "median: bare parse and insert " << median(bareAll) << " ms\n"
          << "        reader " << median(readerMs) << " ms, ratio " << fixed(median(readerRatio)) << "\n"
          << "        reader and store through the facade " << median(storedMs) << " ms, ratio "
          << fixed(median(storedRatio)) << "\n"
          << "        whole import into the empty database " << median(firstMs) << " ms, ratio "
          << fixed(median(firstRatio)) << " (aim: 2.00 or less)\n"
          << "        the same import again (all identical) " << median(secondMs) << " ms, ratio "
          << fixed(median(secondRatio)) << " (aim: no slower than the first)\n";
    out() << "RATIO bench_registration persons=" << personCount << " reader=" << fixed(median(readerRatio))
          << " stored=" << fixed(median(storedRatio)) << " import=" << fixed(median(firstRatio))
          << " again=" << fixed(median(secondRatio)) << "\n";
    QFile::remove(fileName);
    QFile::remove(QStringLiteral("bench_registration.ldb"));
    QFile::remove(QStringLiteral("bench_registration_bare.db"));
    QFile::remove(QStringLiteral("bench_import.ldb"));
    return 0;
}
