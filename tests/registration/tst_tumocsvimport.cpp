/*
 * Drives the CSV registration reader end to end on small files written into the working directory,
 * then checks the clubs, athletes and teams it collects, the messages it leaves and the line
 * numbers it records. Every file test writes bytes with writeFile, sets a column mapping (usually
 * standardMapping), calls run() or checkHeader() and inspects the reader's members directly. The
 * reader assigns negative ids in order of first appearance (-1, -2, …), and most expectations
 * depend on that order. Later tests call mergeVerein, mergeSportler and the find methods directly
 * on a reader built without a file. PipeWriterLater keeps the pipe case from blocking in open().
 */
#include "tumocoretest.h"
#include "tumocsvimport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The CSV registration reader and the list operations of the reader bases.

namespace {

using Mapping = TuMoCsvImport::Mapping;

// The columns of the test lists: Vorname;Name;Geb;Sex;UCI;Nat;Sprache;Verein;Team;Sport;Klasse;Aktiv;Fachwart
Mapping standardMapping()
{
    Mapping m;
    // Every field starts as -1, meaning not mapped, so any field not set below is ignored by the
    // reader; the indices set here follow the order of the columns in header.
    m.columns = QVector<int>(TuMoCsvImport::FieldCount, -1).toList();
    m.columns[TuMoCsvImport::FirstName] = 0;
    m.columns[TuMoCsvImport::FamilyName] = 1;
    m.columns[TuMoCsvImport::Birthday] = 2;
    m.columns[TuMoCsvImport::Gender] = 3;
    m.columns[TuMoCsvImport::UciId] = 4;
    m.columns[TuMoCsvImport::Nation] = 5;
    m.columns[TuMoCsvImport::Language] = 6;
    m.columns[TuMoCsvImport::ClubName] = 7;
    m.columns[TuMoCsvImport::TeamName] = 8;
    m.columns[TuMoCsvImport::Sport] = 9;
    m.columns[TuMoCsvImport::TeamClass] = 10;
    m.columns[TuMoCsvImport::AthleteRole] = 11;
    m.columns[TuMoCsvImport::ClubContact] = 12;
    return m;
}

// Thirteen columns, indices 0 to 12, matching standardMapping; its trailing newline lets rows be
// appended directly.
const QByteArray header = "Vorname;Name;Geb;Sex;UCI;Nat;Sprache;Verein;Team;Sport;Klasse;Aktiv;Fachwart\n";

QString writeFile(const QByteArray &bytes)
{
    // The counter gives each call a new name, so no test reads a file left by another; the QFile
    // closes when it goes out of scope, so the bytes are on disk before a reader opens the name.
    static int counter = 0;
    const QString name = QStringLiteral("list%1.csv").arg(++counter);
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return name;
}

// Opens the pipe for writing after a few seconds unless destroyed first: a reader that
// waits in open() for a writer is let go, so that it fails its test instead of hanging it.
class PipeWriterLater
{
public:
    // The member initialiser starts the thread, which runs run() at once and shares m_mutex,
    // m_wake and m_done with the destructor.
    explicit PipeWriterLater(const QString &path) : m_path(QFile::encodeName(path)), m_thread([this] { run(); }) {}
    // Setting m_done under the lock and notifying wakes run() early; join() then waits for it, so
    // the thread never outlives the object or touches a member being destroyed.
    ~PipeWriterLater()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate is checked before waiting, so a destructor that ran before this lock was
        // taken still ends the wait at once, and spurious wakeups are ignored; a true result means
        // the object is being destroyed, so nothing is opened.
        if (m_wake.wait_for(lock, std::chrono::seconds(5), [this] { return m_done; }))
            return;
        // O_NONBLOCK makes a write open of a FIFO return at once rather than block when no reader
        // is waiting; when a reader is blocked in its open, this open lets it continue, and the
        // descriptor is closed right away because nothing is written.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;  // last: it starts once the members above are there
};

// The text with every "@" made a NUL byte.
QByteArray withNul(const char *text)
{
    // QByteArray(1, '\0') is needed because a "\0" literal would be taken as an empty C string and
    // insert nothing.
    return QByteArray(text).replace('@', QByteArray(1, '\0'));
}

} // namespace

// Slots run in declaration order, and the language provider set in clubsPersonsAndTeamsOfAList is
// static, so later tests still see it.
class TestTuMoCsvImport : public QObject
{
    Q_OBJECT

private slots:
    void headerIsFirstLineWithTwoColumns()
    {
        // The title line has one column and the blank line none, so the expected header is the
        // third line.
        TuMoCsvImport reader(writeFile("Liste der Meldungen\n\nA;B;C\n"));
        // The last name keeps its line break: the test expects readHeader to split the raw line
        // without trimming it.
        QCOMPARE(reader.readHeader(), QStringList({"A", "B", "C\n"}));
    }

    void clubsPersonsAndTeamsOfAList()
    {
        // Blank lines still count as lines; the last row has "nein" as active and "ja" as club
        // contact, and Bernd writes the club in lower case.
        TuMoCsvImport reader(writeFile(header
                                       + "Anna;Nordmann;02.01.2000;w;1000000000 1;;deu;RV Nord;Nord 1;Radball;Verbandsliga;ja;\n"
                                         "\n"
                                         "Bernd;Nordmann;1999-03-04;m;;GER;;rv nord;Nord 1;Radball;Verbandsliga;1;\n"
                                         "Carla;Nordmann;;w;;;;RV Nord;Nord 1;Radball;Verbandsliga;yes;\n"
                                         "Emil;Südler;1995;m;;AUT;;RSV Süd;Süd 2;Radpolo;;Y;nein\n"
                                         "Hans;Meier;;m;;;;RSV Süd;;;;nein;ja\n"));
        Mapping m = standardMapping();
        // The default nation applies to rows whose nation cell is empty, such as Anna's.
        m.nation = QStringLiteral("GER");
        reader.setMapping(m);
        // Anna's language cell "deu" must resolve to the provider's "Deutsch"; the provider stays
        // set for the rest of the run.
        TuMoCsvImport::setLanguageProvider([] { return QStringList({"English", "Deutsch"}); });
        QVERIFY(reader.run());
        // "rv nord" merges into "RV Nord", so only two clubs remain, numbered -1 and -2 in the
        // order they first appear.
        QCOMPARE(reader.m_clubs.size(), 2);
        QCOMPARE(reader.m_clubs.at(0).id(), -1);
        QCOMPARE(reader.m_clubs.at(1).id(), -2);
        // The pure club contact sets the contact and adds no person.
        QCOMPARE(reader.m_clubs.at(1).contact().familyName(), QStringLiteral("Meier"));
        // Anna, Bernd, Carla and Emil; the Meier row is only the contact of the second club.
        QCOMPARE(reader.m_athletes.size(), 4);
        const Athlete &anna = reader.m_athletes.at(0);
        // The blank inside the UCI cell is removed.
        QCOMPARE(anna.uciId(), QStringLiteral("10000000001"));
        QCOMPARE(anna.nation(), QStringLiteral("GER"));  // the default nation
        QCOMPARE(anna.language(), QStringLiteral("Deutsch"));
        // "w" gives gender 2.
        QCOMPARE(anna.gender(), 2);
        QCOMPARE(anna.clubId(), -1);
        QCOMPARE(reader.m_athletes.at(3).nation(), QStringLiteral("AUT"));
        QCOMPARE(reader.m_athletes.at(3).clubId(), -2);

        QCOMPARE(reader.m_teams.size(), 2);
        const TuMoTeamData &nord = reader.m_teams.at(0);
        QCOMPARE(nord.name, QStringLiteral("Nord 1"));
        // Anna and Bernd fill the two regular places of "Nord 1".
        QCOMPARE(nord.regulars, QList<int>({-1, -2}));
        // Carla, the third of the same team, is put among the substitutes.
        QCOMPARE(nord.substitutes, QList<int>({-3}));
        QCOMPARE(nord.storedClass, QStringLiteral("Verbandsliga"));
        const TuMoTeamData &polo = reader.m_teams.at(1);
        QCOMPARE(polo.name, QStringLiteral("Süd 2"));
        // "Radpolo" gives discipline 2; the team id is -2 because it is the second team.
        QCOMPARE(polo.discipline, 2);
        QCOMPARE(polo.id, -2);
    }

    void yesNoCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("yes");
        // The yes list includes "2" and "isTrue", so the check is broader than a fixed set of
        // words.
        for (const char *cell : {"Ja", "yes", "Y", "TRUE", "1", "2", "isTrue"})
            QTest::newRow(cell) << QString::fromLatin1(cell) << true;
        // "-1" and the empty cell must read as no; QTest needs a non-empty row name, hence
        // "empty".
        for (const char *cell : {"nein", "no", "x", "false", "0", "-1", ""})
            QTest::newRow(*cell ? cell : "empty") << QString::fromLatin1(cell) << false;
    }

    void yesNoCells()
    {
        QFETCH(QString, cell);
        QFETCH(bool, yes);
        QCOMPARE(TuMoCsvImport::isYes(cell), yes);
    }

    void personCells_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<int>("defaultGender");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("gender");
        QTest::addColumn<QString>("language");
        // Rows are of the form Vorname;Name;Geb;Sex;…; "Mann" gives 1 and "weiblich" gives 2.
        QTest::newRow("male") << QByteArray("Hans;Meier;;Mann;;;;V;;;;;") << 0 << "Hans" << "Meier" << 1 << "";
        QTest::newRow("female") << QByteArray("Hans;Meier;;weiblich;;;;V;;;;;") << 0 << "Hans" << "Meier" << 2 << "";
        // Text that is not recognised as male ends up as 2, as the row expects.
        QTest::newRow("other text") << QByteArray("Hans;Meier;;F;;;;V;;;;;") << 0 << "Hans" << "Meier" << 2 << "";
        // An empty gender cell takes the mapping's default, here 2; with default 0 it stays 0.
        QTest::newRow("default gender") << QByteArray("Hans;Meier;;;;;;V;;;;;") << 2 << "Hans" << "Meier" << 2 << "";
        QTest::newRow("no gender") << QByteArray("Hans;Meier;;;;;;V;;;;;") << 0 << "Hans" << "Meier" << 0 << "";
        // A comma in the first-name cell with the family cell empty splits into "family, first".
        QTest::newRow("comma name") << QByteArray("Meier, Hans;;;;;;;V;;;;;") << 0 << "Hans" << "Meier" << 0 << "";
        // Leading, trailing and repeated blanks collapse to single spaces.
        QTest::newRow("blanks") << QByteArray("  Hans   Peter ;Meier;;;;;;V;;;;;") << 0 << "Hans Peter" << "Meier" << 0 << "";
        QTest::newRow("quotes stay") << QByteArray("\"Hans\";Meier;;;;;;V;;;;;") << 0 << "\"Hans\"" << "Meier" << 0 << "";
        QTest::newRow("unknown language") << QByteArray("Hans;Meier;;;;;Klingonisch;V;;;;;") << 0 << "Hans" << "Meier" << 0
                                          << "Klingonisch";
        // These bytes are Latin-1 while the row before them is UTF-8, so each row must be decoded
        // on its own.
        QTest::newRow("latin-1") << QByteArray("J\xfcrgen;M\xfcller;;;;;;V;;;;;") << 0 << "Jürgen" << "Müller" << 0 << "";
        // The address export writes a cell that begins like a formula after an apostrophe.
        QTest::newRow("apostrophe before formula") << QByteArray("'=Hans;'-Meier;;;;;;V;;;;;") << 0 << "=Hans"
                                                   << "-Meier" << 0 << "";
        // The apostrophe stays when it is part of the name or precedes a letter; only the formula
        // starts "=" and "-" above lose it.
        QTest::newRow("apostrophe kept") << QByteArray("O'Neil;'Hara;;;;;;V;;;;;") << 0 << "O'Neil" << "'Hara" << 0 << "";
    }

    void personCells()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, defaultGender);
        Mapping m = standardMapping();
        m.gender = defaultGender;
        // Anna Ärger comes first so the UTF-8 row is checked to survive next to the row under
        // test.
        TuMoCsvImport reader(writeFile(header + "Anna;Ärger;;;;;;V;;;;;\n" + row + "\n"));
        reader.setMapping(m);
        QVERIFY(reader.run());
        QCOMPARE(reader.m_athletes.size(), 2);
        QCOMPARE(reader.m_athletes.at(0).familyName(), QStringLiteral("Ärger"));
        const Athlete &p = reader.m_athletes.at(1);
        QTEST(p.firstName(), "first");
        QTEST(p.familyName(), "family");
        QTEST(p.gender(), "gender");
        QTEST(p.language(), "language");
    }

    void disciplineAndTeamName_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("sport");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("discipline");
        // A team name that already contains the club's place stays as it is; an empty sport gives
        // discipline 1.
        QTest::newRow("place and number") << "RV Nordstadt" << "Nordstadt 2" << "" << "Nordstadt 2" << 1;
        // An unrelated name is prefixed with the club name; "2er Radball" still gives 1.
        QTest::newRow("unrelated") << "RV Nordstadt" << "Adler" << "2er Radball" << "RV Nordstadt Adler" << 1;
        // A team name of digits only is kept unprefixed.
        QTest::newRow("digits only") << "RV Nordstadt" << "3" << "Radpolo" << "3" << 2;
        // "Radpolo" is matched in any case and outweighs the "5" in the same cell.
        QTest::newRow("polo any case") << "RV Nordstadt" << "Nordstadt" << "RADPOLO 5" << "Nordstadt" << 2;
        // "5er" alone gives discipline 3.
        QTest::newRow("five") << "RV Nordstadt" << "Nordstadt" << "5er" << "Nordstadt" << 3;
    }

    void disciplineAndTeamName()
    {
        QFETCH(QString, club);
        QFETCH(QString, team);
        QFETCH(QString, sport);
        // arg() fills the club, team and sport columns, 7, 8 and 9.
        TuMoCsvImport reader(writeFile(header + QStringLiteral("Anna;Nord;;;;;;%1;%2;%3;;;\n").arg(club, team, sport).toUtf8()));
        reader.setMapping(standardMapping());
        QVERIFY(reader.run());
        QCOMPARE(reader.m_teams.size(), 1);
        QTEST(reader.m_teams.at(0).name, "name");
        QTEST(reader.m_teams.at(0).discipline, "discipline");
    }

    void sameTeamNameTwoClassesGivesTwoTeams()
    {
        // The class column differs (A, B), so the same team name must yield two teams; the third
        // row repeats Anna in class A.
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;V;V 1;;A;;\nBerta;Nord;;;;;;V;V 1;;B;;\n"
                                                "Anna;Nord;;;;;;V;V 1;;A;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY(reader.run());
        // Team identity includes the class as well as the name.
        QCOMPARE(reader.m_teams.size(), 2);
        // Anna twice for a team that is not full is not added twice.
        QCOMPARE(reader.m_teams.at(0).regulars, QList<int>({-1}));
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<QString>("message");
        // Without setMapping the club cannot be mapped, and run() fails with the club mapping
        // message.
        QTest::newRow("no mapping") << QByteArray(header + "Anna;Nord;;;;;;V;;;;;\n") << false
                                    << "Zuordnung des Vereins fehlgeschlagen.";
        QTest::newRow("separators only") << QByteArray(header + ";;;;;;;;;;;;\n") << true
                                         << "Zuordnung des Vereins fehlgeschlagen.";
        // A header without rows and a completely empty file both fail with the no-club-found
        // message.
        QTest::newRow("header only") << QByteArray(header) << true << "keinen Verein gefunden<br><br>";
        QTest::newRow("empty") << QByteArray() << true << "keinen Verein gefunden<br><br>";
        // The header has 12 semicolons; the newline made ';' adds one and 243 more are appended,
        // 256 separators in all, giving 257 columns against a limit of 256.
        QTest::newRow("header too wide") << (QByteArray(header).replace('\n', ';') + QByteArray(243, ';') + "\n"
                                             + "Anna;Nord;;;;;;V;;;;;\n")
                                         << true
                                         << "Die Kopfzeile der Datei hat 257 Spalten, eine Adressliste höchstens 256. "
                                            "Die Datei wird nicht gelesen.";
        QTest::newRow("header name too long") << (QByteArray(2001, 'x') + ";" + header + "Anna;Nord;;;;;;V;;;;;\n")
                                              << true
                                              << "Die Zeile 1 der Datei enthält ein Feld mit mehr als 2000 Zeichen. Die "
                                                 "Datei wird nicht gelesen.";
        QTest::newRow("field too long") << (header + "Anna;Nord;;;;;;V;;;;;\n\nBerta;" + QByteArray(2001, 'x')
                                            + ";;;;;;V;;;;;\n")
                                        << true
                                        << "Die Zeile 4 der Datei enthält ein Feld mit mehr als 2000 Zeichen. Die Datei "
                                           "wird nicht gelesen.";
    }

    void failures()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, mapped);
        TuMoCsvImport reader(writeFile(content));
        if (mapped)
            reader.setMapping(standardMapping());
        // Every row here ends with run() returning false and the reason left in m_message.
        QVERIFY(!reader.run());
        QTEST(reader.m_message, "message");
    }

    // The limits are far beyond real names and addresses: longer real data than a column's
    // nominal width, a field at the limit and a long column nobody reads are all taken.
    void realDataWithinTheLimitsIsRead()
    {
        const QString club = QStringLiteral("Radsportverein Nordstadt-Süd 1920 e.V. Ab");
        // 41 characters, longer than a club column is usually given, must still be taken whole.
        QCOMPARE(club.size(), 41);
        const QByteArray street(TuMoCsvImport::maxFieldLength, 's');
        // The 5000 characters fall into column 13, which no mapping reads, so the 2000-character
        // field limit is not applied to it.
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;" + club.toUtf8() + ";;;;;;" + QByteArray(5000, 'u')
                                       + "\nBerta;" + street + ";;;;;;V;;;;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY2(reader.run(), qPrintable(reader.m_message));
        QCOMPARE(reader.m_clubs.at(0).name(), club);
        // A mapped field of exactly maxFieldLength characters is accepted.
        QCOMPARE(reader.m_athletes.at(1).familyName().size(), TuMoCsvImport::maxFieldLength);
    }

    // A line may be as long as the line bound, not a byte more.
    void lineBoundIsInclusive()
    {
        // The long column is one nobody maps.
        const QByteArray row = "Carla;Nord;;;;;;V;;;;;;";
        // The bytes before the line break add up to exactly maxLineBytes, and the unmapped column
        // 13 holds the filler.
        const QByteArray atBound = row + QByteArray(TuMoCsvImport::maxLineBytes - row.size(), 'u') + '\n';
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;V;;;;;\n" + atBound));
        reader.setMapping(standardMapping());
        QVERIFY2(reader.run(), qPrintable(reader.m_message));
        QCOMPARE(reader.m_athletes.size(), 2);

        TuMoCsvImport beyond(writeFile(header + "Anna;Nord;;;;;;V;;;;;\n" + row + 'u' + atBound));
        // checkHeader alone, without a mapping, already scans the rows and refuses the file.
        QVERIFY(!beyond.checkHeader());
        QCOMPARE(beyond.m_message, QStringLiteral("Die Zeile 3 der Datei ist länger als 4 MiB. Die Datei wird nicht "
                                                  "gelesen."));
    }

    // A file beyond the bounds is refused as soon as it is checked, before the mapping
    // dialog, reading no more than a line of it at a time; the passes refuse it as well.
    void fileBeyondTheBoundsIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size");  // 0: as written, else zeros up to it, sparse
        QTest::addColumn<QString>("message");  // %1: the file name
        const QByteArray rows = header + "Anna;Nord;;;;;;V;;;;;\n";
        QTest::newRow("no line break") << QByteArray() << qint64(TuMoCsvImport::maxFileSize)
                                       << "Die Zeile 1 der Datei ist länger als 4 MiB. Die Datei wird nicht gelesen.";
        // As large as the file bound: not refused for its size, but for its line of zeros.
        QTest::newRow("zeros after the header")
            << rows << qint64(TuMoCsvImport::maxFileSize)
            << "Die Zeile 3 der Datei ist länger als 4 MiB. Die Datei wird nicht gelesen.";
        QTest::newRow("long line, good ones after it")
            << (rows + "Berta;" + QByteArray(TuMoCsvImport::maxLineBytes, 'x') + ";;;;;V;;;;;\r\n" + rows) << qint64(0)
            << "Die Zeile 3 der Datei ist länger als 4 MiB. Die Datei wird nicht gelesen.";
        // One byte beyond maxFileSize fails on size, and the message names the file.
        QTest::newRow("larger than 64 MiB") << rows << qint64(TuMoCsvImport::maxFileSize + 1)
                                            << "Die Datei '%1' ist größer als 64 MiB und wird nicht gelesen.";
    }

    void fileBeyondTheBoundsIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        const QString name = writeFile(content);
        // resize() extends the file with zeros, so the large sizes take no real writing.
        if (size > 0) {
            QFile file(name);
            QVERIFY(file.resize(size));
        }
        // The expected message is completed with the generated name.
        message.replace(QStringLiteral("%1"), name);
        TuMoCsvImport reader(name);
        QVERIFY(!reader.checkHeader());
        QCOMPARE(reader.m_message, message);
        // Clearing the message shows that run() sets it again itself rather than keeping the
        // checkHeader result.
        reader.m_message.clear();
        reader.setMapping(standardMapping());
        QVERIFY(!reader.run());
        QCOMPARE(reader.m_message, message);
        QVERIFY(reader.m_athletes.isEmpty());
        // The files here can be as large as maxFileSize, so each one is removed.
        QFile::remove(name);
    }

    // The file dialog lets any path through: a pipe, a device or a folder is refused at
    // once and named, without waiting for a writer or a read that would never end.
    void nonRegularFileIsRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("named pipe") << "pipe.csv";
        QTest::newRow("device") << "/dev/zero";
        QTest::newRow("folder") << "ordner.csv";
    }

    void nonRegularFileIsRefused()
    {
        QFETCH(QString, path);
        // mkpath does nothing if the folder already exists, and the check below skips mkfifo on a
        // repeated run, since mkfifo on an existing path fails.
        QDir().mkpath(QStringLiteral("ordner.csv"));
        if (!QFileInfo::exists(QStringLiteral("pipe.csv")))
            QCOMPARE(::mkfifo("pipe.csv", 0600), 0);
        // Built for every row: in the pipe case a reader blocked in open() is let go after five
        // seconds, and in the other cases the destructor ends the wait at once.
        const PipeWriterLater release(QStringLiteral("pipe.csv"));
        TuMoCsvImport reader(path);
        // The file is refused already by the constructor, and each later pass refuses it as well.
        QVERIFY(!reader.isOpen());
        QVERIFY(!reader.checkHeader());
        reader.setMapping(standardMapping());
        QVERIFY(!reader.run());
        QCOMPARE(reader.m_message, QStringLiteral("'%1' ist keine gewöhnliche Datei (sondern z.B. ein Ordner, eine Pipe "
                                                  "oder ein Gerät) und wird nicht geöffnet.")
                                       .arg(path));
    }

    // A NUL byte no longer ends the text of its row: the row is read without it.
    void nulByteIsDroppedFromItsRow_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("family");
        // '@' marks where withNul places a NUL byte; the expected names have none.
        QTest::newRow("in a name") << withNul("An@na;Nord;;;;;;V;V 1;;;;") << "Anna" << "Nord";
        QTest::newRow("before the club") << withNul("Anna;Nord@;;;;;;V;V 1;;;;") << "Anna" << "Nord";
        QTest::newRow("line start") << withNul("@Anna;Nord;;;;;;V;V 1;;;;") << "Anna" << "Nord";
        QTest::newRow("several") << withNul("@@Anna;@Nord;;;;;;V@@;V 1;;;;@") << "Anna" << "Nord";
        // A NUL just before multi-byte UTF-8 characters must not break their decoding.
        QTest::newRow("utf-8 after it") << withNul("J@ürgen;Mül@ler;;;;;;V;V 1;;;;") << "Jürgen" << "Müller";
    }

    void nulByteIsDroppedFromItsRow()
    {
        QFETCH(QByteArray, row);
        // A clean second row follows, so the NUL row must not swallow or shift it.
        TuMoCsvImport reader(writeFile(header + row + "\nBerta;Nord;;;;;;V;V 1;;;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY2(reader.run(), qPrintable(reader.m_message));
        QCOMPARE(reader.m_clubs.size(), 1);
        QCOMPARE(reader.m_clubs.at(0).name(), QStringLiteral("V"));
        QCOMPARE(reader.m_athletes.size(), 2);
        QTEST(reader.m_athletes.at(0).firstName(), "first");
        QTEST(reader.m_athletes.at(0).familyName(), "family");
        QCOMPARE(reader.m_teams.size(), 1);
        QCOMPARE(reader.m_teams.at(0).regulars, QList<int>({-1, -2}));
        // No row is dropped: even "V@@" still yields the club "V" and one team.
        QVERIFY(reader.m_droppedLines.isEmpty());
    }

    // A row whose club is missing is counted among the lines not taken in; the rows
    // before and after it are read.
    void rowWithoutClubIsCountedAndTheOthersRead()
    {
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;V;V 1;;;;\n"
                                                "Berta;Nord\n"
                                                ";;;;;;;;;;;;\n"
                                                "Carla;Süd;;;;;;W;W 1;;;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY2(reader.run(), qPrintable(reader.m_message));
        // Both dropped rows are recorded by their file lines.
        QCOMPARE(reader.m_droppedLines, QList<int>({3, 4}));
        QCOMPARE(reader.m_clubs.size(), 2);
        QCOMPARE(reader.m_athletes.size(), 2);
        QCOMPARE(reader.m_athletes.at(1).clubId(), -2);
        // m_athleteLines maps a person id to the file lines it came from.
        QCOMPARE(reader.m_athleteLines.value(-2), QList<int>({5}));
        QCOMPARE(reader.m_teams.size(), 2);
    }

    // Rows that give no person are listed up to a bound; a file with more of them is no
    // address list as mapped, and is refused instead of being read to its end.
    void tooManyFaultyRowsRefuseTheFile_data()
    {
        QTest::addColumn<int>("faulty");
        QTest::addColumn<bool>("read");
        // Exactly maxFaultyLines faulty rows are still read; one more refuses the file.
        QTest::newRow("at the bound") << TuMoCsvImport::maxFaultyLines << true;
        QTest::newRow("one beyond") << TuMoCsvImport::maxFaultyLines + 1 << false;
    }

    void tooManyFaultyRowsRefuseTheFile()
    {
        QFETCH(int, faulty);
        QFETCH(bool, read);
        QByteArray rows = header + "Anna;Nord;;;;;;V;;;;;\n";
        for (int i = 0; i < faulty; ++i)
            rows += ";;;;;;;;;;;;\n";
        TuMoCsvImport reader(writeFile(rows));
        reader.setMapping(standardMapping());
        QCOMPARE(reader.run(), read);
        if (read) {
            QCOMPARE(reader.m_droppedLines.size(), faulty);
            QCOMPARE(reader.m_athletes.size(), 1);
        } else {
            QCOMPARE(reader.m_message, QStringLiteral("Mehr als %1 Zeilen der Datei ergeben keine Person (zuletzt Zeile %2). "
                                                      "Ist die Zuordnung der Spalten richtig? Die Datei wird nicht gelesen.")
                                           .arg(TuMoCsvImport::maxFaultyLines)
                                           .arg(faulty + 2));
        }
    }

    // A row without a name is left out, and so counted by its line; each person knows the
    // lines it was read from.
    void linesOfRowsAndPersons()
    {
        // Lines: header 1, Anna 2, blank 3, nameless row 4, Berta 5 and 6.
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;V;;;;;\n"
                                                "\n"
                                                ";;;;;;;V;;;;;\n"
                                                "Berta;Nord;;;;;;V;;;;;\n"
                                                "Berta;Nord;;;;;;V;;;;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY(reader.run());
        // run() succeeds while m_message still reports the athlete mapping failure for the
        // nameless row.
        QCOMPARE(reader.m_message, QStringLiteral("Zuordnung der Sportler fehlgeschlagen."));
        QCOMPARE(reader.m_droppedLines, QList<int>({4}));
        QCOMPARE(reader.m_athleteLines.value(-1), QList<int>({2}));
        // Berta's repeated row merges into the same person, who keeps both lines.
        QCOMPARE(reader.m_athleteLines.value(-2), QList<int>({5, 6}));
    }

    void missingFileFailsEveryPass()
    {
        // The missing file makes each pass fail on its own, not only the first.
        TuMoCsvImport reader(QStringLiteral("does-not-exist.csv"));
        QVERIFY(!reader.isOpen());
        QVERIFY(reader.readHeader().isEmpty());
        QVERIFY(!reader.importClubs());
        QVERIFY(!reader.importAthletes());
        QVERIFY(!reader.importTeams());
    }

    void mergeVereinListsEachClubOnce()
    {
        TuMoCsvImport reader{QString()};
        // "rv  nord 1920" differs from "RV Nord" only in case, blanks and digits and must merge
        // with it.
        for (const char *name : {"RV Nord", "rv  nord 1920", "RSV Süd", "Adler"}) {
            Club club;
            club.setName(QString::fromUtf8(name));
            if (QByteArray(name) == "rv  nord 1920")
                club.setFederation(QStringLiteral("NRW"));
            reader.mergeVerein(club);
        }
        // The merged entry takes the federation "NRW" from the duplicate, so three clubs remain
        // and "Adler" gets id -3.
        QCOMPARE(reader.m_clubs.size(), 3);
        QCOMPARE(reader.m_clubs.at(0).federation(), QStringLiteral("NRW"));
        QCOMPARE(reader.m_clubs.at(2).id(), -3);
    }

    // Clubs and persons are looked up among thousands without walking the lists; what is
    // found must be what the walk found: the first listed of the same name, not the probe
    // itself, also among entries a reader put into the lists itself or after they shrank.
    void lookupsAmongManyFindWhatAWalkFinds()
    {
        // Club names tell clubs apart by letters only: "RV Nord 1920" is "RV Nord".
        const auto place = [](int i) {
            // place() writes i in base 26 as three letters, lowest first, so all 3000 names differ
            // by letters (26^3 = 17576).
            QString letters;
            for (int k = 0; k < 3; ++k, i /= 26)
                letters += QChar('a' + i % 26);
            return QStringLiteral("RV Ort ") + letters;
        };
        TuMoCsvImport reader{QString()};
        for (int i = 0; i < 3000; ++i) {
            Club club;
            club.setName(place(i));
            reader.mergeVerein(club);
            Athlete person;
            person.setFirstName(QStringLiteral("Anna"));
            // Family names repeat every 1000 and birth years step every 1000 (1990, 1991, 1992),
            // so all 3000 persons differ; clubs alternate between -1 and -2.
            person.setFamilyName(QStringLiteral("Nord %1").arg(i % 1000));
            person.setBirthday(QDate(1990 + i / 1000, 1, 1));
            person.setClubId(-1 - i % 2);
            reader.mergeSportler(person);
        }
        QCOMPARE(reader.m_clubs.size(), 3000);
        QCOMPARE(reader.m_athletes.size(), 3000);
        Club probe;
        // Upper case, ". " in place of each blank and " 1920" must still find the last club, id
        // -3000.
        probe.setName(place(2999).toUpper().replace(QLatin1Char(' '), QStringLiteral(". ")) + QStringLiteral(" 1920"));
        QCOMPARE(reader.findVerein(probe), -3000);
        probe.setId(-3000);
        QCOMPARE(reader.findVerein(probe), 0); // the club itself is not another of its name
        Athlete person;
        // "nord  999" with year 1991 matches only i = 1999, whose birthday is 1991-01-01 and whose
        // club is -1 - 1999 % 2 = -2, so id -2000; the probe's day and month differ, yet it is
        // expected to be found.
        person.setFirstName(QStringLiteral("ANNA"));
        person.setFamilyName(QStringLiteral("nord  999"));
        person.setBirthday(QDate(1991, 6, 6));
        person.setClubId(-2);
        QCOMPARE(reader.findSportler(person), -2000);
        person.setClubId(-3);
        // With club -3 no person matches, so club membership is part of the identity.
        QCOMPARE(reader.findSportler(person), 0);

        // A reader that fills the list itself, and one that empties it first.
        Club own;
        own.setName(QStringLiteral("Eigener Verein"));
        own.setId(7);
        // Appending to m_clubs directly, bypassing mergeVerein, must still be visible to
        // findVerein.
        reader.m_clubs.append(own);
        probe.setName(QStringLiteral("eigener verein"));
        probe.setId(0);
        QCOMPARE(reader.findVerein(probe), 7);
        reader.m_clubs.clear();
        own.setName(place(5));
        // After clear() the list holds only this entry; the lookup must reflect the shrunken list.
        reader.m_clubs.append(own);
        probe.setName(place(5));
        QCOMPARE(reader.findVerein(probe), 7);
        probe.setName(place(6));
        // place(6) was in the list before it was cleared, yet it must not be found any more.
        QCOMPARE(reader.findVerein(probe), 0);
    }

    void mergeSportlerCompletesNewPersons_data()
    {
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("nation");
        // A national licence starting with a nation code sets the nation from it.
        QTest::newRow("national licence") << "GER12345678" << "GER";
        // A numeric UCI id leaves the nation empty.
        QTest::newRow("uci id") << "10012345678" << "";
    }

    void mergeSportlerCompletesNewPersons()
    {
        QFETCH(QString, licence);
        TuMoCsvImport reader{QString()};
        Athlete a;
        a.setFirstName(QStringLiteral("Anna"));
        a.setFamilyName(QStringLiteral("Nord"));
        a.setUciId(licence);
        reader.mergeSportler(a);
        Athlete again = a;
        again.setStreet(QStringLiteral("Weg 1"));
        // The same person again with a street merges into the first entry and adds nothing.
        reader.mergeSportler(again);
        QCOMPARE(reader.m_athletes.size(), 1);
        QVERIFY(reader.m_athletes.at(0).street().isEmpty());  // the second record is dropped
        QTEST(reader.m_athletes.at(0).nation(), "nation");
        // A new person gets the athlete role as its only attribute and the first negative id.
        QCOMPARE(reader.m_athletes.at(0).attributes(), int(Athlete::RoleAthlete));
        QCOMPARE(reader.m_athletes.at(0).id(), -1);
    }
};

TUMO_CORE_TEST_MAIN(TestTuMoCsvImport)
#include "tst_tumocsvimport.moc"
