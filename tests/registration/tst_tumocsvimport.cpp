#include "tumocoretest.h"
#include "tumocsvimport.h"

#include <QFile>

// The CSV registration reader and the list operations of the reader bases.

namespace {

using Mapping = TuMoCsvImport::Mapping;

// The columns of the test lists: Vorname;Name;Geb;Sex;UCI;Nat;Sprache;Verein;Team;Sport;Klasse;Aktiv;Fachwart
Mapping standardMapping()
{
    Mapping m;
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

const QByteArray header = "Vorname;Name;Geb;Sex;UCI;Nat;Sprache;Verein;Team;Sport;Klasse;Aktiv;Fachwart\n";

QString writeFile(const QByteArray &bytes)
{
    static int counter = 0;
    const QString name = QStringLiteral("list%1.csv").arg(++counter);
    QFile file(name);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return name;
}

} // namespace

class TestTuMoCsvImport : public QObject
{
    Q_OBJECT

private slots:
    void headerIsFirstLineWithTwoColumns()
    {
        TuMoCsvImport reader(writeFile("Liste der Meldungen\n\nA;B;C\n"));
        QCOMPARE(reader.readHeader(), QStringList({"A", "B", "C\n"}));
    }

    void clubsPersonsAndTeamsOfAList()
    {
        TuMoCsvImport reader(writeFile(header
                                       + "Anna;Nordmann;02.01.2000;w;1000000000 1;;deu;RV Nord;Nord 1;Radball;Verbandsliga;ja;\n"
                                         "\n"
                                         "Bernd;Nordmann;1999-03-04;m;;GER;;rv nord;Nord 1;Radball;Verbandsliga;1;\n"
                                         "Carla;Nordmann;;w;;;;RV Nord;Nord 1;Radball;Verbandsliga;yes;\n"
                                         "Emil;Südler;1995;m;;AUT;;RSV Süd;Süd 2;Radpolo;;Y;nein\n"
                                         "Hans;Meier;;m;;;;RSV Süd;;;;nein;ja\n"));
        Mapping m = standardMapping();
        m.nation = QStringLiteral("GER");
        reader.setMapping(m);
        TuMoCsvImport::setLanguageProvider([] { return QStringList({"English", "Deutsch"}); });
        QVERIFY(reader.run());
        QCOMPARE(reader.m_clubs.size(), 2);
        QCOMPARE(reader.m_clubs.at(0).id(), -1);
        QCOMPARE(reader.m_clubs.at(1).id(), -2);
        // The pure club contact sets the contact and adds no person.
        QCOMPARE(reader.m_clubs.at(1).contact().familyName(), QStringLiteral("Meier"));
        QCOMPARE(reader.m_athletes.size(), 4);
        const Athlete &anna = reader.m_athletes.at(0);
        QCOMPARE(anna.uciId(), QStringLiteral("10000000001"));
        QCOMPARE(anna.nation(), QStringLiteral("GER"));  // the default nation
        QCOMPARE(anna.language(), QStringLiteral("Deutsch"));
        QCOMPARE(anna.gender(), 2);
        QCOMPARE(anna.clubId(), -1);
        QCOMPARE(reader.m_athletes.at(3).nation(), QStringLiteral("AUT"));
        QCOMPARE(reader.m_athletes.at(3).clubId(), -2);

        QCOMPARE(reader.m_teams.size(), 2);
        const TuMoTeamData &nord = reader.m_teams.at(0);
        QCOMPARE(nord.name, QStringLiteral("Nord 1"));
        QCOMPARE(nord.regulars, QList<int>({-1, -2}));
        QCOMPARE(nord.substitutes, QList<int>({-3}));
        QCOMPARE(nord.storedClass, QStringLiteral("Verbandsliga"));
        const TuMoTeamData &polo = reader.m_teams.at(1);
        QCOMPARE(polo.name, QStringLiteral("Süd 2"));
        QCOMPARE(polo.discipline, 2);
        QCOMPARE(polo.id, -2);
    }

    void yesNoCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("yes");
        for (const char *cell : {"Ja", "yes", "Y", "TRUE", "1", "2", "isTrue"})
            QTest::newRow(cell) << QString::fromLatin1(cell) << true;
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
        QTest::newRow("male") << QByteArray("Hans;Meier;;Mann;;;;V;;;;;") << 0 << "Hans" << "Meier" << 1 << "";
        QTest::newRow("female") << QByteArray("Hans;Meier;;weiblich;;;;V;;;;;") << 0 << "Hans" << "Meier" << 2 << "";
        QTest::newRow("other text") << QByteArray("Hans;Meier;;F;;;;V;;;;;") << 0 << "Hans" << "Meier" << 2 << "";
        QTest::newRow("default gender") << QByteArray("Hans;Meier;;;;;;V;;;;;") << 2 << "Hans" << "Meier" << 2 << "";
        QTest::newRow("no gender") << QByteArray("Hans;Meier;;;;;;V;;;;;") << 0 << "Hans" << "Meier" << 0 << "";
        QTest::newRow("comma name") << QByteArray("Meier, Hans;;;;;;;V;;;;;") << 0 << "Hans" << "Meier" << 0 << "";
        QTest::newRow("blanks") << QByteArray("  Hans   Peter ;Meier;;;;;;V;;;;;") << 0 << "Hans Peter" << "Meier" << 0 << "";
        QTest::newRow("quotes stay") << QByteArray("\"Hans\";Meier;;;;;;V;;;;;") << 0 << "\"Hans\"" << "Meier" << 0 << "";
        QTest::newRow("unknown language") << QByteArray("Hans;Meier;;;;;Klingonisch;V;;;;;") << 0 << "Hans" << "Meier" << 0
                                          << "Klingonisch";
        QTest::newRow("latin-1") << QByteArray("J\xfcrgen;M\xfcller;;;;;;V;;;;;") << 0 << "Jürgen" << "Müller" << 0 << "";
        // The address export writes a cell that begins like a formula after an apostrophe.
        QTest::newRow("apostrophe before formula") << QByteArray("'=Hans;'-Meier;;;;;;V;;;;;") << 0 << "=Hans"
                                                   << "-Meier" << 0 << "";
        QTest::newRow("apostrophe kept") << QByteArray("O'Neil;'Hara;;;;;;V;;;;;") << 0 << "O'Neil" << "'Hara" << 0 << "";
    }

    void personCells()
    {
        QFETCH(QByteArray, row);
        QFETCH(int, defaultGender);
        Mapping m = standardMapping();
        m.gender = defaultGender;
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
        QTest::newRow("place and number") << "RV Nordstadt" << "Nordstadt 2" << "" << "Nordstadt 2" << 1;
        QTest::newRow("unrelated") << "RV Nordstadt" << "Adler" << "2er Radball" << "RV Nordstadt Adler" << 1;
        QTest::newRow("digits only") << "RV Nordstadt" << "3" << "Radpolo" << "3" << 2;
        QTest::newRow("polo any case") << "RV Nordstadt" << "Nordstadt" << "RADPOLO 5" << "Nordstadt" << 2;
        QTest::newRow("five") << "RV Nordstadt" << "Nordstadt" << "5er" << "Nordstadt" << 3;
    }

    void disciplineAndTeamName()
    {
        QFETCH(QString, club);
        QFETCH(QString, team);
        QFETCH(QString, sport);
        TuMoCsvImport reader(writeFile(header + QStringLiteral("Anna;Nord;;;;;;%1;%2;%3;;;\n").arg(club, team, sport).toUtf8()));
        reader.setMapping(standardMapping());
        QVERIFY(reader.run());
        QCOMPARE(reader.m_teams.size(), 1);
        QTEST(reader.m_teams.at(0).name, "name");
        QTEST(reader.m_teams.at(0).discipline, "discipline");
    }

    void sameTeamNameTwoClassesGivesTwoTeams()
    {
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;V;V 1;;A;;\nBerta;Nord;;;;;;V;V 1;;B;;\n"
                                                "Anna;Nord;;;;;;V;V 1;;A;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY(reader.run());
        QCOMPARE(reader.m_teams.size(), 2);
        // Anna twice for a team that is not full is not added twice.
        QCOMPARE(reader.m_teams.at(0).regulars, QList<int>({-1}));
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("mapped");
        QTest::addColumn<QString>("message");
        QTest::newRow("no mapping") << QByteArray(header + "Anna;Nord;;;;;;V;;;;;\n") << false
                                    << "Zuordnung des Vereins fehlgeschlagen.";
        QTest::newRow("separators only") << QByteArray(header + ";;;;;;;;;;;;\n") << true
                                         << "Zuordnung des Vereins fehlgeschlagen.";
        QTest::newRow("header only") << QByteArray(header) << true << "keinen Verein gefunden<br><br>";
        QTest::newRow("empty") << QByteArray() << true << "keinen Verein gefunden<br><br>";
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
        QVERIFY(!reader.run());
        QTEST(reader.m_message, "message");
    }

    // The limits are far beyond real names and addresses: longer real data than a column's
    // nominal width, a field at the limit and a long column nobody reads are all taken.
    void realDataWithinTheLimitsIsRead()
    {
        const QString club = QStringLiteral("Radsportverein Nordstadt-Süd 1920 e.V. Ab");
        QCOMPARE(club.size(), 41);
        const QByteArray street(TuMoCsvImport::maxFieldLength, 's');
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;" + club.toUtf8() + ";;;;;;" + QByteArray(5000, 'u')
                                       + "\nBerta;" + street + ";;;;;;V;;;;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY2(reader.run(), qPrintable(reader.m_message));
        QCOMPARE(reader.m_clubs.at(0).name(), club);
        QCOMPARE(reader.m_athletes.at(1).familyName().size(), TuMoCsvImport::maxFieldLength);
    }

    // A row without a name is left out, and so counted by its line; each person knows the
    // lines it was read from.
    void linesOfRowsAndPersons()
    {
        TuMoCsvImport reader(writeFile(header + "Anna;Nord;;;;;;V;;;;;\n"
                                                "\n"
                                                ";;;;;;;V;;;;;\n"
                                                "Berta;Nord;;;;;;V;;;;;\n"
                                                "Berta;Nord;;;;;;V;;;;;\n"));
        reader.setMapping(standardMapping());
        QVERIFY(reader.run());
        QCOMPARE(reader.m_message, QStringLiteral("Zuordnung der Sportler fehlgeschlagen."));
        QCOMPARE(reader.m_droppedLines, QList<int>({4}));
        QCOMPARE(reader.m_athleteLines.value(-1), QList<int>({2}));
        QCOMPARE(reader.m_athleteLines.value(-2), QList<int>({5, 6}));
    }

    void missingFileFailsEveryPass()
    {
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
        for (const char *name : {"RV Nord", "rv  nord 1920", "RSV Süd", "Adler"}) {
            Club club;
            club.setName(QString::fromUtf8(name));
            if (QByteArray(name) == "rv  nord 1920")
                club.setFederation(QStringLiteral("NRW"));
            reader.mergeVerein(club);
        }
        QCOMPARE(reader.m_clubs.size(), 3);
        QCOMPARE(reader.m_clubs.at(0).federation(), QStringLiteral("NRW"));
        QCOMPARE(reader.m_clubs.at(2).id(), -3);
    }

    void mergeSportlerCompletesNewPersons_data()
    {
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("nation");
        QTest::newRow("national licence") << "GER12345678" << "GER";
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
        reader.mergeSportler(again);
        QCOMPARE(reader.m_athletes.size(), 1);
        QVERIFY(reader.m_athletes.at(0).street().isEmpty());  // the second record is dropped
        QTEST(reader.m_athletes.at(0).nation(), "nation");
        QCOMPARE(reader.m_athletes.at(0).attributes(), int(Athlete::RoleAthlete));
        QCOMPARE(reader.m_athletes.at(0).id(), -1);
    }
};

TUMO_CORE_TEST_MAIN(TestTuMoCsvImport)
#include "tst_tumocsvimport.moc"
