/*
 * Tests TuMoXmlConverter, which writes and reads the cycleball_notification files, and
 * TuMoXmlImport, which runs a whole read from bytes. Writing tests build documents under
 * createRoot and inspect the elements. Reading tests parse hand-made XML through Parsed and the
 * personXml, fileXml and competitionHeaderXml helpers. They then read clubs, athletes against
 * those clubs, and teams against both. Records read from a file get negative ids in order of
 * appearance (-1, -2, …), which link persons to clubs and teams to persons. Round-trip tests write
 * stored records and compare what comes back, and several hash the database file to show reading
 * never writes to it.
 */
#include "competition.h"
#include "craftedimage.h"
#include "imagereader.h"
#include "registrationfixtures.h"
#include "teamdatabase.h"
#include "tumocompetition.h"
#include "tumorankingpoints.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"
#include "tumoxmlimport.h"
#include "uid.h"

#include <QDir>

#include <sys/stat.h>

using regfix::Register;

namespace {

// A parsed document; the test keeps it alive while it reads from it.
struct Parsed
{
    XmlDocument doc;
    // parsed keeps the result of setContent; tests that must know the XML itself was well formed
    // check it before reading.
    explicit Parsed(const QString &xml) { parsed = doc.setContent(xml.toUtf8()); }
    XmlNode node() const { return doc.documentNode(); }
    bool parsed = false;
};

// Every person gets the family name Muster and the same birthday, gender and nation, so persons
// differ only by first name and club. The extra text goes between nation and club.
QString personXml(const QString &tag, const QString &first, const QString &club, const QString &more = QString())
{
    return QStringLiteral("<%1><firstname>%2</firstname><familyname>Muster</familyname><birthday>2001-02-03</birthday>"
                          "<gender>male</gender><nation>GER</nation>%4<club>%3</club></%1>")
        .arg(tag, first, club, more);
}

QString fileXml(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cycleball_notification><version>1</version>")
           + body + QStringLiteral("</cycleball_notification>");
}

// Type 2 and state 2 are defaults that competitionNeedsDataAndDatabase shows to be accepted.
QString competitionHeaderXml(const QString &uuid, const QString &type = QStringLiteral("2"),
                             const QString &state = QStringLiteral("2"))
{
    return QStringLiteral("<competition><name>Pokal</name><uuid>%1</uuid><type>%2</type><state>%3</state></competition>")
        .arg(uuid, type, state);
}

// The file of a whole competition as the writer makes it; empty when it could not.
QByteArray competitionFile(const TuMoCompetition &competition)
{
    XmlDocument doc;
    TuMoXmlConverter writer;
    const XmlNode root = writer.createRoot(doc);
    writer.writeCompetitionHeader(root, competition.header());
    // Any result of writeCompetitionData other than 1 counts as failure and gives an empty array.
    return writer.writeCompetitionData(root, competition) == 1 ? doc.toByteArray() : QByteArray();
}

// Persons are compared by name across lists because database ids and the negative ids of a read
// differ. An id that is not found gives an empty string.
QString athleteName(const KesuDBList<Athlete> &list, int id)
{
    for (const Athlete &a : list) {
        if (a.id() == id)
            return a.firstName() + QLatin1Char(' ') + a.familyName();
    }
    return QString();
}

} // namespace

class TestTuMoXmlConverter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Writing.
    void responsibleNeedsNamesAndMail();
    void responsibleIsWrittenWithAddressAndClubNation();
    void personOfAnUnlistedClubIsLeftOut();
    void substituteOfAnUnlistedClubFailsTheTeam();
    void disciplineTexts_data();
    void disciplineTexts();
    void clubWithoutLogoOrFederation();
    void optionTextsAreWrittenAsTheyStand();
    void competitionOptionFormats();
    void invalidMatchesAreLeftOut();

    // Reading.
    void documentNeedsTheRoot();
    void seasonFileIsNoCompetition();
    void fileWithoutResponsibleStartsWithAnEmptyClub();
    void responsibleMarks_data();
    void responsibleMarks();
    void sharedPlayerIsOnePerson();
    void shortAndLongClubFormsBecomeOne();
    void venuesNeedNameStreetAndCity();
    void teamsAndVenuesKeepTheirLines();
    void personsWithoutNameOrKnownClubEndTheList();
    void optionOrderDoesNotMatter();
    void optionIndicesAreBounded_data();
    void optionIndicesAreBounded();
    void cardsAndValuesAreRead();
    void badMatchDataIsAFormatError_data();
    void badMatchDataIsAFormatError();
    void uuidDecidesTheStoredCompetition();
    void unacceptableUuidGetsAFreshOne_data();
    void unacceptableUuidGetsAFreshOne();
    void competitionNeedsDataAndDatabase();
    void fiveElitePlayersReadBackAsElite();
    void malformedFilesChangeNothingStored_data();
    void malformedFilesChangeNothingStored();
    void overlongTextRefusesTheFile_data();
    void overlongTextRefusesTheFile();
    void markupInAFieldIsNoPartOfIt();
    void otherThanAFileIsRefusedAtOnce();

    // Both ways.
    void registrationRoundTripKeepsEveryField();
    void competitionRoundTripIsExact();
    void competitionAtTheBounds_data();
    void competitionAtTheBounds();

private:
    TuMoCompetition storedCompetition();

    Register reg;
};

void TestTuMoXmlConverter::init()
{
    QVERIFY(reg.create(QStringLiteral("converter.ldb")));
}

void TestTuMoXmlConverter::cleanup()
{
    reg.destroy();
}

void TestTuMoXmlConverter::responsibleNeedsNamesAndMail()
{
    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    Club club = reg.nord;
    // A first name of two letters and no e-mail address: two faults at once.
    club.contact().setFirstName(QStringLiteral("Al"));
    club.contact().setEmail(QString());
    QVERIFY(converter.writeResponsible(root, club).isNull());
    // Both faults are collected in errorText, each ending in a line break tag, instead of stopping
    // at the first.
    QCOMPARE(converter.errorText, QStringLiteral("Der Vorname des Verantwortlichen ist zu kurz<br>"
                                                 "Die email Adresse des Verantwortlichen ist ungültig.<br>"));
    // After the failure the root still holds only the version element, so no partial responsible
    // is left in the document.
    QCOMPARE(root.firstChild().tagName(), QStringLiteral("version"));
    QVERIFY(root.firstChild().nextSibling().isNull());

    // An older message alone already stops the writing.
    TuMoXmlConverter second;
    // A converter whose errorText is already set refuses to write, so a converter that once failed
    // stays refused and its old text is not overwritten.
    second.errorText = QStringLiteral("alt");
    QVERIFY(second.writeResponsible(root, reg.nord).isNull());
    QCOMPARE(second.errorText, QStringLiteral("alt"));
}

void TestTuMoXmlConverter::responsibleIsWrittenWithAddressAndClubNation()
{
    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    Club club = reg.nord;
    // Id 0 and a foreign nation show where the written club and nation come from.
    club.setId(0);
    club.setNation(QStringLiteral("NED"));
    const XmlNode written = converter.writeResponsible(root, club);
    QVERIFY2(!written.isNull(), qPrintable(converter.errorText));
    QStringList tags;
    for (XmlNode child = written.firstChild(); !child.isNull(); child = child.nextSibling())
        tags << child.tagName();
    // The children appear in this fixed order, with every contact field present.
    QCOMPARE(tags, QStringList({"firstname", "familyname", "birthday", "gender", "city", "postcode", "street", "fax",
                                "phone", "email", "nation", "UCI-ID", "attributes", "club"}));
    // The nation written is the club's.
    QCOMPARE(TuMoXmlConverter::findElement(written, QStringLiteral("nation")).text(), QStringLiteral("NED"));
    // The club element holds the club's name even though the club's id is 0.
    QCOMPARE(TuMoXmlConverter::findElement(written, QStringLiteral("club")).text(), reg.nord.name());
    QCOMPARE(TuMoXmlConverter::findElement(written, QStringLiteral("birthday")).text(), QStringLiteral("1970-03-04"));
    QCOMPARE(TuMoXmlConverter::findElement(written, QStringLiteral("attributes")).text(), QStringLiteral("F"));
}

void TestTuMoXmlConverter::personOfAnUnlistedClubIsLeftOut()
{
    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    KesuDBList<Club> clubs;
    // Only the southern club is listed, so the five team's players of other clubs have no club in
    // the file.
    clubs << reg.sued;
    KesuDBList<Athlete> athletes;
    for (int id : reg.five.regulars)
        athletes << reg.stored(id);
    // writeTeam still returns the team element: a regular of an unlisted club is left out, not the
    // whole team.
    const XmlNode team = converter.writeTeam(root, clubs, athletes, reg.five);
    QVERIFY(!team.isNull());
    QCOMPARE(TuMoXmlConverter::findElement(team, QStringLiteral("discipline")).text(),
             QStringLiteral("cycleball team5 elite"));
    int written = 0;
    for (XmlNode child = team.firstChild(); !child.isNull(); child = child.nextSibling())
        written += child.tagName() == QLatin1String("athlete");
    QCOMPARE(written, 1);
    // errorText holds exactly one message, naming a left-out northern player and that player's
    // club id.
    QCOMPARE(converter.errorText, QStringLiteral("invalid clubID %1 for athlete Dirk Nordmann").arg(reg.nord.id()));
}

void TestTuMoXmlConverter::substituteOfAnUnlistedClubFailsTheTeam()
{
    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    KesuDBList<Club> clubs;
    clubs << reg.nord;
    KesuDBList<Athlete> athletes;
    // The substitute belongs to a club that is not listed.
    for (int id : {reg.nordPlayers.at(0), reg.nordPlayers.at(1), reg.substitute})
        athletes << reg.stored(id);
    KesuDBList<TuMoTeamData> teams;
    TuMoTeamData plain = reg.radball;
    plain.substitutes.clear();
    // Three teams, with only the middle one carrying that substitute.
    teams << plain << reg.radball << plain;
    // -1 signals failure. The first team is written, the second fails on its substitute and the
    // third is never written.
    QCOMPARE(converter.writeTeams(root, clubs, athletes, teams), -1);
    int teamCount = 0;
    for (XmlNode child = root.firstChild(); !child.isNull(); child = child.nextSibling())
        teamCount += child.tagName() == QLatin1String("team");
    QCOMPARE(teamCount, 1);
    QVERIFY(converter.errorText.contains(QStringLiteral("Gustav Ersatz")));
}

void TestTuMoXmlConverter::disciplineTexts_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("readAgeClass");
    // Discipline 1 is cycleball and 2 is cyclepolo. Age classes 7 and 1 to 6 run from U11 up to
    // elite, and each reads back unchanged.
    QTest::newRow("U11") << 1 << 7 << "cycleball pupil U11" << 7;
    QTest::newRow("U13") << 1 << 1 << "cycleball pupil U13" << 1;
    QTest::newRow("U15") << 1 << 2 << "cycleball pupil U15" << 2;
    QTest::newRow("U17") << 1 << 3 << "cycleball juniors U17" << 3;
    QTest::newRow("U19") << 1 << 4 << "cycleball juniors U19" << 4;
    QTest::newRow("U23") << 1 << 5 << "cycleball elite U23" << 5;
    QTest::newRow("elite") << 1 << 6 << "cycleball elite" << 6;
    QTest::newRow("polo U15") << 2 << 2 << "cyclepolo pupil U15" << 2;
    QTest::newRow("polo U19") << 2 << 4 << "cyclepolo juniors U19" << 4;
    QTest::newRow("polo elite") << 2 << 6 << "cyclepolo elite" << 6;
    // Discipline 3 writes team5 elite for any class, so a stored class 2 reads back as 6.
    QTest::newRow("five of any class") << 3 << 2 << "cycleball team5 elite" << 6;
    QTest::newRow("polo U11 fits no row") << 2 << 7 << "???" << 0;
    QTest::newRow("no discipline") << 0 << 6 << "???" << 0;
}

void TestTuMoXmlConverter::disciplineTexts()
{
    QFETCH(int, discipline);
    QFETCH(int, ageClass);
    QFETCH(QString, text);
    QFETCH(int, readAgeClass);
    QCOMPARE(TuMoXmlConverter::disciplineText(discipline, ageClass), text);
    int readDiscipline = -1;
    int readAge = -1;
    // Reading succeeds exactly where the row expects a class; on failure both outputs are set to 0
    // rather than left at -1.
    QCOMPARE(TuMoXmlConverter::disciplineFromText(text, &readDiscipline, &readAge), readAgeClass != 0);
    QCOMPARE(readDiscipline, readAgeClass ? discipline : 0);
    QCOMPARE(readAge, readAgeClass);
    // Letter case counts.
    QVERIFY(!TuMoXmlConverter::disciplineFromText(text.toUpper(), &readDiscipline, &readAge) || text == "???");
}

void TestTuMoXmlConverter::clubWithoutLogoOrFederation()
{
    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    KesuDBList<TuMoLocationData> venues;
    TuMoLocationData elsewhere = reg.hall;
    // A hall belonging to a club id that no list entry carries.
    elsewhere.setClub(9999);
    venues << reg.hall << elsewhere;
    KesuDBList<Club> clubs;
    clubs << reg.sued << reg.nord;
    // The count is the number of clubs written; the hall of the unknown club is written into no
    // listed club.
    QCOMPARE(converter.writeClubs(root, clubs, venues), 2);
    const XmlNode list = TuMoXmlConverter::findElement(root, QStringLiteral("clubs"));
    QStringList tags;
    for (XmlNode child = list.firstChild().firstChild(); !child.isNull(); child = child.nextSibling())
        tags << child.tagName();
    // The southern club has no federation or logo, so its element stops after name and nation:
    // empty fields are left out.
    QCOMPARE(tags, QStringList({"name", "nation"}));
    tags.clear();
    const XmlNode nord = list.firstChild().nextSibling();
    for (XmlNode child = nord.firstChild(); !child.isNull(); child = child.nextSibling())
        tags << child.tagName();
    // The northern club adds federation, logo and its one hall, in that order. Clubs follow the
    // order of the list passed in.
    QCOMPARE(tags, QStringList({"name", "nation", "federation", "icon", "venue"}));
    // The icon is the logo's bytes in Base64.
    QCOMPARE(QByteArray::fromBase64(TuMoXmlConverter::findElement(nord, QStringLiteral("icon")).text().toLatin1()),
             reg.nord.logo());
}

void TestTuMoXmlConverter::optionTextsAreWrittenAsTheyStand()
{
    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    // 21 slots with only four set; the others stay invalid QVariants.
    QVector<QVariant> options(21);
    options[0] = 3;
    options[1] = true;
    options[11] = QStringLiteral("a;b \"c\" & d\\e");
    options[20] = QStringLiteral("x");
    // Only valid slots are written, each with its index in the idx attribute.
    const XmlNode written = converter.writeOptions(root, options);
    QStringList indices;
    QStringList texts;
    for (XmlNode child = written.firstChild(); !child.isNull(); child = child.nextSibling()) {
        indices << child.attribute(QStringLiteral("idx"));
        texts << child.text();
    }
    QCOMPARE(indices, QStringList({"0", "1", "11", "20"}));
    // The int and the bool come out as their plain string forms. Quotes, semicolon, ampersand and
    // backslash pass unchanged, with the XML layer escaping whatever needs it.
    QCOMPARE(texts, QStringList({"3", "true", "a;b \"c\" & d\\e", "x"}));

    Parsed parsed(QString::fromUtf8(doc.toByteArray()));
    QVector<QVariant> back;
    QVERIFY(converter.readOptions(parsed.doc.documentElement(), back));
    // Reading sizes the vector to the highest index plus one, 20 + 1 = 21, and leaves the gaps
    // invalid.
    QCOMPARE(back.size(), 21);
    QCOMPARE(back.at(11).toString(), options.at(11).toString());
    QVERIFY(!back.at(15).isValid());
}

void TestTuMoXmlConverter::competitionOptionFormats()
{
    TuMoCompetition c(reg.db, QStringLiteral("Pokal"));
    c.setEntryFee(12.5, QStringLiteral("EUR"));
    c.mapTeam(-1, reg.radball.id);
    c.mapTeam(-2, reg.polo.id);
    c.mapTeam(-5, reg.five.id);
    // Slots 2 and 5 are out of competition; slot 5 holds the five team.
    c.setOutOfCompetition({2, 5});
    TuMoMatch m;
    m.setNumber(1);
    m.setTeam1(-1);
    m.setTeam2(-2);
    c.addMatch(1, 1, m);
    c.m_matchDays[0].m_groups[0].specialRanking = {0, -1001, 0};

    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode root = converter.createRoot(doc);
    QCOMPARE(converter.writeCompetitionData(root, c), 1);
    const XmlNode data = TuMoXmlConverter::findElement(root, QStringLiteral("competition_data"));
    QMap<int, QString> competitionOptions;
    for (XmlNode o = data.firstChild().firstChild(); !o.isNull(); o = o.nextSibling())
        competitionOptions.insert(o.attribute(QStringLiteral("idx")).toInt(), o.text());
    // The entry fee 12.5 comes out at index 14 with two decimals, right-aligned to seven
    // characters, then a bar and the currency.
    QCOMPARE(competitionOptions.value(14), QStringLiteral("  12.50|EUR"));
    // The out-of-competition slots are written as negative numbers, each followed by a comma.
    QCOMPARE(competitionOptions.value(9), QStringLiteral("-2,-5,"));
    // Index 20 begins with the Radball team's name and 1, each followed by a bar.
    QVERIFY(competitionOptions.value(20).startsWith(QStringLiteral("Nord 1|1|")));
    QVERIFY(!competitionOptions.contains(22));
    QVERIFY(competitionOptions.contains(24));

    const XmlNode group = TuMoXmlConverter::findElement(data, QStringLiteral("match_group"));
    QList<int> places;
    // The group options above index 19 are gathered; for the special ranking {0, -1001, 0} only 21
    // and 22 are written.
    for (XmlNode o = group.firstChild().firstChild(); !o.isNull(); o = o.nextSibling()) {
        if (o.attribute(QStringLiteral("idx")).toInt() > 19)
            places << o.attribute(QStringLiteral("idx")).toInt();
    }
    QCOMPARE(places, QList<int>({21, 22}));
}

void TestTuMoXmlConverter::invalidMatchesAreLeftOut()
{
    QList<TuMoMatch> matches;
    TuMoMatch m;
    // Number 0 makes a match invalid.
    m.setNumber(0);
    m.setTeam1(-1);
    m.setTeam2(-2);
    matches << m;
    m.setNumber(2);
    // The second match has a number but team 0 on one side.
    m.setTeam2(0);
    matches << m;
    XmlDocument doc;
    TuMoXmlConverter converter;
    const XmlNode written = converter.writeMatches(converter.createRoot(doc), matches);
    // The matches element is written even when every match is left out; it is just empty.
    QCOMPARE(written.tagName(), QStringLiteral("matches"));
    QVERIFY(!written.hasChildNodes());
}

void TestTuMoXmlConverter::documentNeedsTheRoot()
{
    TuMoXmlConverter converter;
    // Only the exact root name is accepted: another name fails and so does different letter case,
    // while an empty root is enough.
    Parsed other(QStringLiteral("<cycleball><version>1</version></cycleball>"));
    QVERIFY(!converter.checkDocument(other.doc));
    Parsed cased(QStringLiteral("<Cycleball_Notification/>"));
    QVERIFY(!converter.checkDocument(cased.doc));
    Parsed bare(QStringLiteral("<cycleball_notification/>"));
    QVERIFY(converter.checkDocument(bare.doc));
}

void TestTuMoXmlConverter::seasonFileIsNoCompetition()
{
    Parsed parsed(fileXml(QStringLiteral("<saison>2015</saison>")));
    TuMoXmlConverter converter;
    Competition record;
    // A season file reads as a competition record named after the season.
    QVERIFY(converter.readCompetition(parsed.node(), record));
    QCOMPARE(record.name, QStringLiteral("Saison 2015"));
    TuMoCompetition c(reg.db);
    // It has no competition element, so readCompetitionData refuses it.
    QVERIFY(!converter.readCompetitionData(parsed.node(), c));
    QCOMPARE(converter.errorText, QStringLiteral("Kein vollständiger Wettbewerb!"));

    // A competition element with only a name gives a record with no date and no place.
    Parsed tournament(fileXml(QStringLiteral("<competition><name>Cup</name></competition>")));
    QVERIFY(converter.readCompetition(tournament.node(), record));
    QCOMPARE(record.name, QStringLiteral("Cup"));
    QVERIFY(!record.date.isValid());
    QVERIFY(record.place.isEmpty());

    Parsed neither(fileXml(QString()));
    // With neither a season nor a competition element, no record is read.
    QVERIFY(!converter.readCompetition(neither.node(), record));
}

void TestTuMoXmlConverter::fileWithoutResponsibleStartsWithAnEmptyClub()
{
    Parsed parsed(fileXml(QStringLiteral("<clubs><club><name>Solo</name><nation>GER</nation></club></clubs>")));
    TuMoXmlConverter converter;
    Club club;
    // With no responsible element, readResponsible still succeeds and yields an empty club.
    QVERIFY(converter.readResponsible(parsed.node(), club));
    QVERIFY(club.name().isEmpty());
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    QVERIFY(converter.readClubs(parsed.node(), clubs, venues));
    // The responsible's club comes first, here empty at id -1, so the listed clubs start at -2.
    QCOMPARE(clubs.size(), 2);
    QCOMPARE(clubs.at(0).id(), -1);
    QVERIFY(clubs.at(0).name().isEmpty());
    QCOMPARE(clubs.at(1).name(), QStringLiteral("Solo"));
    QCOMPARE(clubs.at(1).id(), -2);

    Parsed nameless(fileXml(QStringLiteral("<responsible><firstname>Hans</firstname></responsible>")));
    // A responsible with only a first name fails both reads, and readClubs empties the list it had
    // filled before.
    QVERIFY(!converter.readResponsible(nameless.node(), club));
    QVERIFY(!converter.readClubs(nameless.node(), clubs, venues));
    QVERIFY(clubs.isEmpty());
}

void TestTuMoXmlConverter::responsibleMarks_data()
{
    QTest::addColumn<QString>("marks");
    QTest::addColumn<bool>("keptAsContact");
    // R alone puts the responsible among the athletes instead of keeping it as the club's contact;
    // the other marks keep it as the contact.
    QTest::newRow("R") << "R" << false;
    QTest::newRow("F") << "F" << true;
    QTest::newRow("RF") << "RF" << true;
    QTest::newRow("A") << "A" << true;
}

void TestTuMoXmlConverter::responsibleMarks()
{
    QFETCH(QString, marks);
    QFETCH(bool, keptAsContact);
    Parsed parsed(fileXml(personXml(QStringLiteral("responsible"), QStringLiteral("Ida"), QStringLiteral("Verein"),
                                    QStringLiteral("<attributes>%1</attributes>").arg(marks))));
    TuMoXmlConverter converter;
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    QVERIFY(converter.readClubs(parsed.node(), clubs, venues));
    QCOMPARE(clubs.size(), 1);
    QCOMPARE(clubs.at(0).name(), QStringLiteral("Verein"));
    QCOMPARE(clubs.at(0).contact().firstName().isEmpty(), !keptAsContact);
    KesuDBList<Athlete> athletes;
    QVERIFY(converter.readAthletes(parsed.node(), clubs, athletes));
    QCOMPARE(athletes.size(), keptAsContact ? 0 : 1);
    if (!keptAsContact) {
        // Taken as an athlete, the responsible gets the first negative id and belongs to its own
        // club, -1.
        QCOMPARE(athletes.at(0).clubId(), -1);
        QCOMPARE(athletes.at(0).id(), -1);
        QCOMPARE(athletes.at(0).firstName(), QStringLiteral("Ida"));
    }
}

void TestTuMoXmlConverter::sharedPlayerIsOnePerson()
{
    const QString team = QStringLiteral("<team><name>%1</name><discipline>cycleball elite</discipline>%2%3</team>");
    const QString a = personXml(QStringLiteral("athlete"), QStringLiteral("Anna"), QStringLiteral("V"));
    const QString b = personXml(QStringLiteral("athlete"), QStringLiteral("Berta"), QStringLiteral("V"));
    const QString c = personXml(QStringLiteral("athlete"), QStringLiteral("Clara"), QStringLiteral("V"));
    // The first athlete plays in both teams, and every person shares club V with the responsible.
    Parsed parsed(fileXml(personXml(QStringLiteral("responsible"), QStringLiteral("Ida"), QStringLiteral("V"))
                          + team.arg(QStringLiteral("Eins"), a, b) + team.arg(QStringLiteral("Zwei"), c, a)));
    TuMoXmlConverter converter;
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    KesuDBList<Athlete> athletes;
    KesuDBList<TeamDataBase> teams;
    QVERIFY(converter.readClubs(parsed.node(), clubs, venues));
    QVERIFY(converter.readAthletes(parsed.node(), clubs, athletes));
    // Three persons, not four: the repeated person is read once.
    QCOMPARE(athletes.size(), 3);
    QVERIFY(converter.readTeams(parsed.node(), clubs, athletes, teams));
    QCOMPARE(teams.size(), 2);
    // Ids follow first appearance, -1, -2 and -3. The second team therefore lists -3 then -1 and
    // is itself team -2.
    QCOMPARE(teams.at(0).regulars, QList<int>({-1, -2}));
    QCOMPARE(teams.at(1).regulars, QList<int>({-3, -1}));
    QCOMPARE(teams.at(1).id, -2);

    // The same team twice is listed once.
    Parsed twice(fileXml(team.arg(QStringLiteral("Eins"), a, b) + team.arg(QStringLiteral("Anders"), b, a)));
    // The lists are reused. Each read replaces what they held, so teams drops from two to one.
    QVERIFY(converter.readClubs(twice.node(), clubs, venues));
    QVERIFY(converter.readAthletes(twice.node(), clubs, athletes));
    QVERIFY(converter.readTeams(twice.node(), clubs, athletes, teams));
    // A second team with the same two players in the other order and under another name counts as
    // the same team.
    QCOMPARE(teams.size(), 1);
}

void TestTuMoXmlConverter::shortAndLongClubFormsBecomeOne()
{
    // A real 20 × 10 picture, whose bytes must come back unchanged.
    const QByteArray logo = crafted::picture(20, 10);
    Parsed parsed(fileXml(
        personXml(QStringLiteral("responsible"), QStringLiteral("Ida"), QStringLiteral("Erster Verein"))
        + QStringLiteral("<team><name>T</name>%1</team>")
              .arg(personXml(QStringLiteral("athlete"), QStringLiteral("Anna"), QStringLiteral("RV 07 Zweiter")))
        + QStringLiteral("<clubs><club><name>RV Zweiter</name><nation>AUT</nation><federation>OEV</federation>"
                         "<icon>%1</icon><venue><name>Halle</name><street>Weg 1</street><postcode>1</postcode>"
                         "<city>Wien</city><phone></phone></venue></club>"
                         "<club><name>Dritter</name><nation>SUI</nation></club></clubs>")
              .arg(QString::fromLatin1(logo.toBase64()))));
    TuMoXmlConverter converter;
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    QVERIFY(converter.readClubs(parsed.node(), clubs, venues));
    QCOMPARE(clubs.size(), 3);
    // The athlete's longer form of the name and the listed shorter form become one club at index
    // 1. It keeps the longer name and takes nation, federation and logo from the list.
    QCOMPARE(clubs.at(1).name(), QStringLiteral("RV 07 Zweiter"));
    QCOMPARE(clubs.at(1).nation(), QStringLiteral("AUT"));
    QCOMPARE(clubs.at(1).federation(), QStringLiteral("OEV"));
    QCOMPARE(clubs.at(1).logo(), logo);
    // A club that appears only in the list is added after the ones found through persons.
    QCOMPARE(clubs.at(2).name(), QStringLiteral("Dritter"));
    QCOMPARE(venues.size(), 1);
    // The hall belongs to the merged club, id -2; an empty phone element does not keep it out.
    QCOMPARE(venues.at(0).club(), -2);
    QCOMPARE(venues.at(0).city(), QStringLiteral("Wien"));
}

void TestTuMoXmlConverter::venuesNeedNameStreetAndCity()
{
    // The first hall stands before the club's name, the second has no street and the third no
    // phone.
    Parsed parsed(QStringLiteral("<club><venue><name>Vor dem Namen</name><street>s</street><city>c</city></venue>"
                                 "<name>Klub</name><venue><name>Ohne Straße</name><city>c</city></venue>"
                                 "<venue><name>Ohne Telefon</name><street>s</street><city>c</city></venue></club>"));
    TuMoXmlConverter converter;
    Club club;
    KesuDBList<TuMoLocationData> venues;
    QVERIFY(converter.readClub(parsed.doc.documentElement(), club, venues));
    // Only the hall without a phone is taken. The one placed before the name is dropped although
    // it is complete, and so is the one without a street.
    QCOMPARE(venues.size(), 1);
    QCOMPARE(venues.at(0).name(), QStringLiteral("Ohne Telefon"));

    Parsed empty(QStringLiteral("<club><name> </name></club>"));
    // A name of blanks only counts as none and fails the club.
    QVERIFY(!converter.readClub(empty.doc.documentElement(), club, venues));
}

// Where a team or venue stands in the file, for the report of an import that does not
// open all of them in their editors: a team read twice has both lines.
void TestTuMoXmlConverter::teamsAndVenuesKeepTheirLines()
{
    // Builds a team of two players of club Nord from two space-separated first names.
    const auto team = [](const QString &name, const QString &players) {
        const QStringList names = players.split(QLatin1Char(' '));
        return QStringLiteral("<team><name>%1</name><discipline>cycleball elite</discipline>%2%3</team>")
            .arg(name, personXml(QStringLiteral("athlete"), names.at(0), QStringLiteral("Nord")),
                 personXml(QStringLiteral("athlete"), names.at(1), QStringLiteral("Nord")));
    };
    const QString file =
        fileXml(personXml(QStringLiteral("responsible"), QStringLiteral("Ida"), QStringLiteral("Nord"))
                + QStringLiteral("\n<clubs>\n<club><name>Nord</name>\n"                                        // 3, 4
                                 "<venue><name>Halle A</name><street>s</street><city>c</city></venue>\n"         // 5
                                 "<venue><name>Halle B</name>\n<street>s</street><city>c</city></venue></club>\n" // 6, 7
                                 "<club><name>Süd</name>\n\n<venue><name>Ohne Straße</name><city>c</city></venue>\n" // 8-10
                                 "<venue><name>Halle C</name><street>s</street><city>c</city></venue></club>\n</clubs>\n")
                + team(QStringLiteral("Eins"), QStringLiteral("Anna Berta")) + QStringLiteral("\n")                         // 13
                + team(QStringLiteral("Zwei"), QStringLiteral("Clara Dora")) + QStringLiteral("\n")                        // 14
                + team(QStringLiteral("Eins noch einmal"), QStringLiteral("Berta Anna")));                                 // 15
    // The import is fed bytes directly, so an empty file name is enough.
    TuMoXmlImport reader{QString()};
    reader.readBytes(file.toUtf8());
    QVERIFY2(reader.run(), qPrintable(reader.m_message));
    QCOMPARE(reader.m_venues.size(), 3);
    // A venue counts from the line of its opening tag, so Halle B is on 6 although its street is
    // on 7. The hall without a street is dropped along with its line, which leaves Halle C on 11.
    QCOMPARE(reader.m_venueLines, QList<int>({5, 6, 11}));
    QCOMPARE(reader.m_teams.size(), 2);
    QCOMPARE(reader.m_teams.at(0).id, -1);
    // A team met again, here with its players swapped and under another name, adds its line to the
    // first team's entry, keyed by team id.
    QCOMPARE(reader.m_teamLines.value(-1), QList<int>({13, 15}));
    QCOMPARE(reader.m_teamLines.value(-2), QList<int>({14}));
}

void TestTuMoXmlConverter::personsWithoutNameOrKnownClubEndTheList()
{
    Parsed parsed(fileXml(personXml(QStringLiteral("responsible"), QStringLiteral("Ida"), QStringLiteral("V"))
                          + QStringLiteral("<team>%1%2%3</team>")
                                .arg(personXml(QStringLiteral("athlete"), QStringLiteral("Anna"), QStringLiteral("V")),
                                     personXml(QStringLiteral("athlete"), QStringLiteral("Berta"), QStringLiteral("W")),
                                     personXml(QStringLiteral("athlete"), QStringLiteral("Clara"), QStringLiteral("V")))));
    TuMoXmlConverter converter;
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    // Clubs V and W are both found through the persons.
    QVERIFY(converter.readClubs(parsed.node(), clubs, venues));
    // W is read as a club too (short form); a person with a club nobody lists fails.
    KesuDBList<Club> onlyV;
    // Only V is passed on, as if W were unknown.
    onlyV << clubs.at(0);
    KesuDBList<Athlete> athletes;
    // The second athlete's club W is missing, so the read fails there. It keeps the first athlete
    // read before and never reaches the third.
    QVERIFY(!converter.readAthletes(parsed.node(), onlyV, athletes));
    QCOMPARE(athletes.size(), 1);

    Athlete person;
    Parsed unnamed(personXml(QStringLiteral("athlete"), QStringLiteral("A"), QStringLiteral("V")));
    // A first name of one letter is refused.
    QVERIFY(!converter.readPerson(unnamed.doc.documentElement(), clubs, person));
    // A person without birthday, licence or e-mail is still taken.
    Parsed sparse(QStringLiteral("<athlete><firstname>Otto</firstname><familyname>Ohne</familyname><club>V</club></athlete>"));
    QVERIFY(converter.readPerson(sparse.doc.documentElement(), clubs, person));
    // Without a gender element the person gets 1, is marked as athlete and belongs to the first
    // club.
    QCOMPARE(person.gender(), 1);
    QVERIFY(person.isAthlete());
    QCOMPARE(person.clubId(), -1);
}

void TestTuMoXmlConverter::optionOrderDoesNotMatter()
{
    TuMoXmlConverter converter;
    Parsed ordered(QStringLiteral("<x><options><option idx=\"0\">a</option><option idx=\"1\">b</option>"
                                  "<option idx=\"2\">c</option></options></x>"));
    Parsed mixed(QStringLiteral("<x><options><option idx=\"2\">c</option><comment/><option idx=\"0\">a</option>"
                                "<option idx=\"1\">b</option></options></x>"));
    QVector<QVariant> first;
    QVector<QVariant> second;
    QVERIFY(converter.readOptions(ordered.doc.documentElement(), first));
    QVERIFY(converter.readOptions(mixed.doc.documentElement(), second));
    // Indices, not element order, place the values, and elements other than option are skipped.
    QCOMPARE(first, second);
    QCOMPARE(first.size(), 3);

    Parsed none(QStringLiteral("<x/>"));
    // A missing options element is no error; the vector is emptied even though it held three
    // values.
    QVERIFY(converter.readOptions(none.doc.documentElement(), first));
    QVERIFY(first.isEmpty());

    Parsed missing(QStringLiteral("<x><options><option>a</option></options></x>"));
    // An option without idx fails the read with its own message.
    QVERIFY(!converter.readOptions(missing.doc.documentElement(), first));
    QCOMPARE(converter.errorText, QStringLiteral("option missing idx"));
}

void TestTuMoXmlConverter::optionIndicesAreBounded_data()
{
    QTest::addColumn<QString>("index");
    QTest::addColumn<bool>("accepted");
    // The highest accepted index, followed by indices past it and values that are not a number at
    // all.
    QTest::newRow("last slot") << QString::number(TuMoXmlConverter::maxOptionIndex) << true;
    QTest::newRow("beyond") << QString::number(TuMoXmlConverter::maxOptionIndex + 1) << false;
    QTest::newRow("huge") << "2147483647" << false;
    QTest::newRow("negative") << "-1" << false;
    QTest::newRow("text") << "zwei" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTuMoXmlConverter::optionIndicesAreBounded()
{
    QFETCH(QString, index);
    QFETCH(bool, accepted);
    Parsed parsed(QStringLiteral("<x><options><option idx=\"%1\">v</option></options></x>").arg(index));
    TuMoXmlConverter converter;
    QVector<QVariant> options;
    QCOMPARE(converter.readOptions(parsed.doc.documentElement(), options), accepted);
    if (accepted) {
        // The accepted index fixes the size: index plus one.
        QCOMPARE(options.size(), index.toInt() + 1);
    } else {
        // Even on refusal the vector does not grow beyond the bound.
        QVERIFY(options.size() <= TuMoXmlConverter::maxOptionIndex + 1);
        QVERIFY(converter.errorText.startsWith(QStringLiteral("Ungültiger Index")));
    }
}

void TestTuMoXmlConverter::cardsAndValuesAreRead()
{
    // A value outside any match and an unknown element inside one are skipped. The card reason
    // holds escaped markup characters that must come back as plain text.
    Parsed parsed(QStringLiteral(
        "<g><matches><value/><match seqnum=\"7\" name=\"Finale\"><value type=\"1\" t1=\"-1\" t2=\"-1002\"/>"
        "<value type=\"3\" t1=\"4\" t2=\"2\"/><value type=\"6\" t1=\"9\" t2=\"9\"/><value type=\"8\" t1=\"1\"/>"
        "<card type=\"3\" team=\"1\"><person>Anna</person><reason>Foul; grob &amp; \"hart\"</reason></card>"
        "<card type=\"5\" team=\"3\"><person>Berta</person></card><card><person>Clara</person></card>"
        "<unknown/></match><match seqnum=\"8\"/></matches></g>"));
    TuMoCompetition c(reg.db);
    TuMoXmlConverter converter;
    QList<TuMoMatch> matches;
    QVERIFY2(converter.readMatches(parsed.doc.documentElement(), matches, &c), qPrintable(converter.errorText));
    QCOMPARE(matches.size(), 2);
    const TuMoMatch &m = matches.at(0);
    QCOMPARE(m.number(), 7);
    QCOMPARE(m.label(), QStringLiteral("Finale"));
    // With these values the match gets teams -1 and -1002, four second-half goals for team 1, and
    // is decisive.
    QCOMPARE(m.team1(), -1);
    QCOMPARE(m.team2(), -1002);
    QCOMPARE(m.goals1(TuMoMatch::SecondHalf, false), 4);
    QVERIFY(m.isDecisive());
    // Each match read is tied to the competition passed in.
    QCOMPARE(m.competition(), static_cast<TuMoMatchContext *>(&c));
    QCOMPARE(m.cards1().size(), 1);
    QCOMPARE(m.cards1().at(0).reason, QStringLiteral("Foul; grob & \"hart\""));
    // The card marked team 3 and the card without attributes both land in team 2's list; the one
    // without a type gets type 0.
    QCOMPARE(m.cards2().size(), 2);
    QCOMPARE(m.cards2().at(0).type, 5);
    QCOMPARE(m.cards2().at(1).type, 0);
    QCOMPARE(m.cards2().at(1).person, QStringLiteral("Clara"));

    // A match without seqnum fails the read. The match before it stays in the list, which was
    // emptied first.
    Parsed unnumbered(QStringLiteral("<g><matches><match seqnum=\"1\"/><match/></matches></g>"));
    QVERIFY(!converter.readMatches(unnumbered.doc.documentElement(), matches, &c));
    QCOMPARE(converter.errorText, QStringLiteral("option missing seqnum"));
    QCOMPARE(matches.size(), 1);
}

void TestTuMoXmlConverter::badMatchDataIsAFormatError_data()
{
    QTest::addColumn<QString>("match");
    // Each row breaks one value: a number that is text, zero or past int range, a team id out of
    // range, goals out of range or written as text, an unknown type, a bad condition or an unknown
    // card kind.
    QTest::newRow("seqnum text") << "<match seqnum=\"sieben\"/>";
    QTest::newRow("seqnum 0") << "<match seqnum=\"0\"/>";
    QTest::newRow("seqnum huge") << "<match seqnum=\"99999999999\"/>";
    QTest::newRow("positive team") << "<match seqnum=\"1\"><value type=\"1\" t1=\"5\" t2=\"-2\"/></match>";
    QTest::newRow("team beyond group E") << "<match seqnum=\"1\"><value type=\"1\" t1=\"-1\" t2=\"-8001\"/></match>";
    QTest::newRow("team of no match") << "<match seqnum=\"1\"><value type=\"1\" t1=\"-1000\" t2=\"-2\"/></match>";
    QTest::newRow("absurd goals") << "<match seqnum=\"1\"><value type=\"2\" t1=\"2147483647\" t2=\"1\"/></match>";
    QTest::newRow("goals text") << "<match seqnum=\"1\"><value type=\"3\" t1=\"drei\" t2=\"1\"/></match>";
    QTest::newRow("type text") << "<match seqnum=\"1\"><value type=\"eins\"/></match>";
    QTest::newRow("condition") << "<match seqnum=\"1\"><value type=\"7\" t1=\"6\" t2=\"0\"/></match>";
    QTest::newRow("card kind") << "<match seqnum=\"1\"><card type=\"9\" team=\"1\"/></match>";
}

void TestTuMoXmlConverter::badMatchDataIsAFormatError()
{
    QFETCH(QString, match);
    Parsed parsed(QStringLiteral("<g><matches>%1</matches></g>").arg(match));
    QVERIFY(parsed.parsed);
    TuMoCompetition c(reg.db);
    TuMoXmlConverter converter;
    QList<TuMoMatch> matches;
    // Each such value fails the read with a message starting Ungültige, unlike a missing
    // attribute, and leaves no match in the list.
    QVERIFY(!converter.readMatches(parsed.doc.documentElement(), matches, &c));
    QVERIFY2(converter.errorText.startsWith(QStringLiteral("Ungültige")), qPrintable(converter.errorText));
    QVERIFY(matches.isEmpty());
}

void TestTuMoXmlConverter::uuidDecidesTheStoredCompetition()
{
    const TuMoCompetition stored = storedCompetition();
    TuMoXmlConverter converter;
    // The stored competition's uuid with empty data: the read finds the stored record through it.
    Parsed known(fileXml(competitionHeaderXml(stored.uuid) + QStringLiteral("<competition_data/>")));
    TuMoCompetition c(reg.db);
    QVERIFY2(converter.readCompetitionData(known.node(), c), qPrintable(converter.errorText));
    // ID and uuid come from the database; type, state and name come from the file header.
    QCOMPARE(c.ID, stored.ID);
    QCOMPARE(c.uuid, stored.uuid);
    QCOMPARE(c.type, 2);
    QCOMPARE(c.state, 2);
    QCOMPARE(c.name, QStringLiteral("Pokal"));

    // A uuid of acceptable form that no stored competition has makes a new competition: ID 0, with
    // the uuid kept.
    Parsed unknown(fileXml(competitionHeaderXml(QStringLiteral("anderer.host.17F00")) + QStringLiteral("<competition_data/>")));
    TuMoCompetition fresh(reg.db);
    QVERIFY(converter.readCompetitionData(unknown.node(), fresh));
    QCOMPARE(fresh.ID, 0);
    QCOMPARE(fresh.uuid, QStringLiteral("anderer.host.17F00"));
}

void TestTuMoXmlConverter::unacceptableUuidGetsAFreshOne_data()
{
    QTest::addColumn<QString>("uuid");
    // Too short, empty, containing a blank, a quote or slashes, or 129 characters long: none of
    // these is taken as it stands.
    QTest::newRow("one character") << "x";
    QTest::newRow("nine characters") << "host.1234";
    QTest::newRow("none") << "";
    QTest::newRow("blank inside") << "host 1234567";
    QTest::newRow("quote") << "host.12345'--";
    QTest::newRow("path") << "../../etc/passwd";
    QTest::newRow("too long") << QString(129, QLatin1Char('a'));
}

// A competition file is a competition whatever its uuid: one that cannot be taken as it
// stands is replaced by a fresh one, the same for every read of the file.
void TestTuMoXmlConverter::unacceptableUuidGetsAFreshOne()
{
    QFETCH(QString, uuid);
    const TuMoCompetition stored = storedCompetition();
    // The database file's hash before reading, used to show that the read writes nothing.
    const QByteArray before = fixtures::fileHash(reg.db->path());
    // The uuid is escaped so that quotes and other characters reach the reader unchanged.
    Parsed parsed(fileXml(competitionHeaderXml(uuid.toHtmlEscaped()) + QStringLiteral("<competition_data/>")));
    TuMoXmlConverter converter;
    Competition record;
    // readCompetition puts the uuid it settles on into extraText and reports through uidReplaced
    // that it had to make a new one.
    QVERIFY(converter.readCompetition(parsed.node(), record));
    QVERIFY(converter.uidReplaced());
    QVERIFY(isAcceptableUid(record.extraText));
    QVERIFY(record.extraText != uuid);
    TuMoCompetition c(reg.db);
    QVERIFY2(converter.readCompetitionData(parsed.node(), c), qPrintable(converter.errorText));
    // Reading the data of the same file gives the same replacement uuid and a new competition with
    // ID 0.
    QCOMPARE(c.uuid, record.extraText);
    QCOMPARE(c.ID, 0);
    QCOMPARE(c.name, QStringLiteral("Pokal"));
    QVERIFY(c.uuid != stored.uuid);
    QCOMPARE(fixtures::fileHash(reg.db->path()), before);

    // A uuid of our shape is taken as it stands and replaces nothing.
    Parsed good(fileXml(competitionHeaderXml(QStringLiteral("host.18ABCDEF00")) + QStringLiteral("<competition_data/>")));
    // The converter is reused here: a later acceptable uuid resets uidReplaced to false.
    QVERIFY(converter.readCompetition(good.node(), record));
    QCOMPARE(record.extraText, QStringLiteral("host.18ABCDEF00"));
    QVERIFY(!converter.uidReplaced());
}

void TestTuMoXmlConverter::competitionNeedsDataAndDatabase()
{
    const QString uuid = QStringLiteral("host.18ABCDEF00");
    TuMoXmlConverter converter;
    Parsed noData(fileXml(competitionHeaderXml(uuid)));
    TuMoCompetition c(reg.db);
    // A header alone fails with its own message, but the uuid from the header is already in the
    // target.
    QVERIFY(!converter.readCompetitionData(noData.node(), c));
    QCOMPARE(converter.errorText, QStringLiteral("Kein Wettbewerbsdaten enthalten!"));
    QCOMPARE(c.uuid, uuid);

    Parsed complete(fileXml(competitionHeaderXml(uuid) + QStringLiteral("<competition_data/>")));
    // A competition without a database cannot be read, even from a complete file.
    TuMoCompetition withoutDb(nullptr);
    QVERIFY(!converter.readCompetitionData(complete.node(), withoutDb));
    QCOMPARE(converter.errorText, QStringLiteral("Kein gültige Datenbank!"));

    // Types 0 and 5, a state given as text and a negative state each fail the header.
    const QStringList badHeaders = {competitionHeaderXml(uuid, QStringLiteral("0")),
                                    competitionHeaderXml(uuid, QStringLiteral("5")),
                                    competitionHeaderXml(uuid, QStringLiteral("2"), QStringLiteral("x")),
                                    competitionHeaderXml(uuid, QStringLiteral("2"), QStringLiteral("-1"))};
    for (const QString &header : badHeaders) {
        Parsed bad(fileXml(header + QStringLiteral("<competition_data/>")));
        QVERIFY(!converter.readCompetitionData(bad.node(), c));
        QCOMPARE(converter.errorText, QStringLiteral("Kein vollständiger Wettbewerb!"));
    }

    Parsed badDay(fileXml(competitionHeaderXml(uuid)
                          + QStringLiteral("<competition_data><match_day><options><option idx=\"0\">Tag 1</option>"
                                           "</options></match_day><match_day><options><option>x</option></options>"
                                           "</match_day></competition_data>")));
    TuMoCompetition partial(reg.db);
    // The second day's option has no idx, so the read fails. The first day stays in the target: a
    // failed read does not undo what it already filled.
    QVERIFY(!converter.readCompetitionData(badDay.node(), partial));
    QCOMPARE(partial.m_matchDays.size(), 1);
    QCOMPARE(partial.m_matchDays.at(0).name, QStringLiteral("Tag 1"));
}

void TestTuMoXmlConverter::fiveElitePlayersReadBackAsElite()
{
    XmlDocument doc;
    TuMoXmlConverter writer;
    const XmlNode root = writer.createRoot(doc);
    QVERIFY(!writer.writeResponsible(root, reg.nord).isNull());
    KesuDBList<Club> clubs;
    clubs << reg.nord << reg.sued;
    KesuDBList<Athlete> athletes;
    for (int id : reg.five.regulars)
        athletes << reg.stored(id);
    KesuDBList<TuMoTeamData> teams;
    teams << reg.five;
    // writeTeams returns the number of teams written.
    QCOMPARE(writer.writeTeams(root, clubs, athletes, teams), 1);

    Parsed parsed(QString::fromUtf8(doc.toByteArray()));
    TuMoXmlConverter reader;
    KesuDBList<Club> readClubs;
    KesuDBList<TuMoLocationData> venues;
    KesuDBList<Athlete> readAthletes;
    KesuDBList<TeamDataBase> readTeams;
    QVERIFY(reader.readClubs(parsed.node(), readClubs, venues));
    QVERIFY(reader.readAthletes(parsed.node(), readClubs, readAthletes));
    QVERIFY(reader.readTeams(parsed.node(), readClubs, readAthletes, readTeams));
    QCOMPARE(readTeams.size(), 1);
    QCOMPARE(readTeams.at(0).discipline, 3);
    // The class comes back as 6 whatever the team's own class, and the team has no error flags.
    QCOMPARE(readTeams.at(0).ageClass, 6);
    QCOMPARE(readTeams.at(0).errorFlags, 0);
    QCOMPARE(readTeams.at(0).regulars.size(), 5);
    // A team built from the data read back passes the team's own check.
    TuMoTeamData back(readTeams.at(0));
    QVERIFY(back.check());
}

void TestTuMoXmlConverter::malformedFilesChangeNothingStored_data()
{
    const QString uuid = QStringLiteral("host.18ABCDEF00");
    // One competition option and one match group around a matches element that each row fills.
    const QString data = QStringLiteral("<competition_data><options><option idx=\"0\">1</option></options>"
                                        "<match_day><match_group><matches>%1</matches></match_group></match_day>"
                                        "</competition_data>");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    // A foreign root: nothing is read and no converter message is expected.
    QTest::newRow("wrong root") << QByteArray("<meldung><version>1</version></meldung>") << QString();
    QTest::newRow("no competition data") << fileXml(competitionHeaderXml(uuid)).toUtf8()
                                         << QStringLiteral("Kein Wettbewerbsdaten enthalten!");
    // The message quotes the bad number.
    QTest::newRow("bad number") << fileXml(competitionHeaderXml(uuid) + data.arg(QStringLiteral("<match seqnum=\"1x\"/>"))).toUtf8()
                                << QStringLiteral("Ungültige Spielnummer '1x'.");
    // The message goes into a rich-text box: what it quotes of the file stays text.
    QTest::newRow("markup in a number")
        << fileXml(competitionHeaderXml(uuid) + data.arg(QStringLiteral("<match seqnum=\"&lt;img src=x&gt;1\"/>"))).toUtf8()
        << QStringLiteral("Ungültige Spielnummer '&lt;img src=x&gt;1'.");
    QTest::newRow("missing index") << fileXml(competitionHeaderXml(uuid)
                                              + QStringLiteral("<competition_data><options><option>1</option>"
                                                               "</options></competition_data>")).toUtf8()
                                   << QStringLiteral("option missing idx");
    // A DOCTYPE in front of an otherwise good file is refused by parsing itself.
    QTest::newRow("doctype") << (QByteArray("<!DOCTYPE cycleball_notification>")
                                 + fileXml(competitionHeaderXml(uuid) + data.arg(QString())).toUtf8())
                             << QStringLiteral("Die Datei enthält eine DOCTYPE- oder ENTITY-Deklaration und wird aus "
                                               "Sicherheitsgründen nicht gelesen.");
    // Cutting 40 of the 54 bytes after the header ends the file inside the competition_data start
    // tag. The header is read but no data.
    QTest::newRow("broken off") << fileXml(competitionHeaderXml(uuid) + QStringLiteral("<competition_data><match_day>"))
                                       .toUtf8()
                                       .chopped(40)
                                << QStringLiteral("Kein Wettbewerbsdaten enthalten!");
}

// Whatever a file holds, reading it (the whole way an import takes) writes nothing.
void TestTuMoXmlConverter::malformedFilesChangeNothingStored()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    storedCompetition();
    const QByteArray before = fixtures::fileHash(reg.db->path());
    XmlDocument doc;
    const bool parsed = doc.setContent(file);
    TuMoXmlConverter converter;
    // isOurs records whether the root is accepted; the reads below run in either case.
    const bool isOurs = converter.checkDocument(doc);
    KesuDBList<Club> clubs;
    KesuDBList<TuMoLocationData> venues;
    KesuDBList<Athlete> athletes;
    KesuDBList<TeamDataBase> teams;
    if (converter.readClubs(doc.documentNode(), clubs, venues) && converter.readAthletes(doc.documentNode(), clubs, athletes))
        converter.readTeams(doc.documentNode(), clubs, athletes, teams);
    TuMoCompetition c(reg.db);
    const bool read = converter.readCompetitionData(doc.documentNode(), c);
    // No file here may read as a competition when its root is accepted.
    QVERIFY(!read || !isOurs);
    // A refused declaration is the parser's failure, so its message sits in the document and not
    // in the converter.
    if (doc.failure() == XmlDocument::Declarations) {
        QVERIFY(!parsed);
        QCOMPARE(doc.errorText(), message);
    } else if (!message.isEmpty()) {
        QVERIFY(isOurs);
        // Otherwise the converter's last message must be the row's.
        QCOMPARE(converter.errorText, message);
    } else {
        QVERIFY(!isOurs);
    }
    // Whatever happened, the database file is byte for byte unchanged.
    QCOMPARE(fixtures::fileHash(reg.db->path()), before);
}

void TestTuMoXmlConverter::overlongTextRefusesTheFile_data()
{
    const int field = TuMoXmlConverter::maxFieldLength;
    const int longText = TuMoXmlConverter::maxLongTextLength;
    const auto text = [](int length) { return QString(length, QLatin1Char('x')); };
    const QString tooLong =
        QStringLiteral("Das Element '%1' in Zeile %2 enthält mehr als %3 Zeichen. Die Datei wird nicht gelesen.");
    // The lines run root 2, clubs 3, club 4, name 5, nation 6 and icon 7, which the expected
    // messages name.
    const QString club = QStringLiteral("\n<clubs>\n<club>\n<name>%1</name>\n<nation>GER</nation>\n<icon>%2</icon>\n"
                                        "</club>\n</clubs>");
    const QString header = competitionHeaderXml(QStringLiteral("host.18ABCDEF00"));
    const QString match = QStringLiteral("\n<competition_data>\n<match_day>\n<match_group>\n<matches>\n"
                                         "<match seqnum=\"1\" name=\"%1\"/></matches></match_group></match_day>"
                                         "</competition_data>");
    const QString remark = QStringLiteral("\n<competition_data>\n<options>\n<option idx=\"11\">%1</option></options>"
                                          "</competition_data>");
    // A tag name of 100 letters, to show how the message shortens it.
    const QString tag = QString(100, QLatin1Char('n'));

    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");  // empty: the file is read
    // A name of exactly maxFieldLength characters is read; one character more refuses the file.
    QTest::newRow("name at the bound") << fileXml(club.arg(text(field), QString())).toUtf8() << QString();
    QTest::newRow("name beyond") << fileXml(club.arg(text(field + 1), QString())).toUtf8()
                                 << tooLong.arg(QStringLiteral("name")).arg(5).arg(field);
    // The logo has its own bound, maxIconLength, counted in Base64 characters.
    QTest::newRow("logo beyond")
        << fileXml(club.arg(QStringLiteral("Nord"), QString(TuMoXmlConverter::maxIconLength + 1, QLatin1Char('A'))))
               .toUtf8()
        << tooLong.arg(QStringLiteral("icon")).arg(7).arg(TuMoXmlConverter::maxIconLength);
    QTest::newRow("player's first name beyond")
        << fileXml(QStringLiteral("\n<team>\n<name>T</name>\n<athlete>\n<firstname>%1</firstname></athlete></team>")
                       .arg(text(field + 1)))
               .toUtf8()
        << tooLong.arg(QStringLiteral("firstname")).arg(6).arg(field);
    // Attributes are checked too, and the message names both the attribute and its element.
    QTest::newRow("match label beyond")
        << fileXml(header + match.arg(text(field + 1))).toUtf8()
        << QStringLiteral("Das Attribut 'name' des Elements 'match' in Zeile 7 enthält mehr als %1 Zeichen. Die Datei "
                          "wird nicht gelesen.")
               .arg(field);
    // Option 11 holds a long text, which has the larger bound maxLongTextLength.
    QTest::newRow("remark at the long bound") << fileXml(header + remark.arg(text(longText))).toUtf8() << QString();
    QTest::newRow("remark beyond") << fileXml(header + remark.arg(text(longText + 1))).toUtf8()
                                   << tooLong.arg(QStringLiteral("option")).arg(5).arg(longText);
    // The message shows the first 40 letters of the tag followed by an ellipsis.
    QTest::newRow("element of a long name")
        << fileXml(QStringLiteral("\n<%1>%2</%1>").arg(tag, text(field + 1))).toUtf8()
        << tooLong.arg(tag.left(40) + QStringLiteral("…")).arg(3).arg(field);
    // What the parser read before a syntax error is not read either.
    QTest::newRow("broken off behind") << fileXml(club.arg(text(field + 1), QString())).toUtf8().chopped(30)
                                       << tooLong.arg(QStringLiteral("name")).arg(5).arg(field);
    // A logo within its bound of text whose picture is over the cap: its header tells.
    const QString tooLarge = QStringLiteral("Das Bild im Element 'icon' in Zeile 7 ist zu groß (%1 × %2 Pixel, "
                                            "höchstens 4096 × 4096). Die Datei wird nicht gelesen.");
    const auto logo = [&club](const QByteArray &picture) {
        return fileXml(club.arg(QStringLiteral("Nord"), QString::fromLatin1(picture.toBase64()))).toUtf8();
    };
    // The side cap that the size rows are checked against; the message itself names 4096 × 4096.
    const int cap = ImageReader::maxSide;
    // PNG and GIF pictures claiming sides past the cap are refused, and the message repeats the
    // claimed size.
    QTest::newRow("logo claiming 20000 x 20000 pixels") << logo(crafted::pngClaiming(20000, 20000))
                                                        << tooLarge.arg(20000).arg(20000);
    QTest::newRow("logo claiming 100000 x 100000 pixels") << logo(crafted::pngClaiming(100000, 100000))
                                                          << tooLarge.arg(100000).arg(100000);
    QTest::newRow("gif logo claiming 20000 x 20000 pixels") << logo(crafted::gifClaiming(20000, 20000))
                                                            << tooLarge.arg(20000).arg(20000);
    // For a GIF the screen size in its header counts, even though the one frame is a single pixel.
    QTest::newRow("gif logo of a pixel on a screen of 10000 x 20000")
        << logo(crafted::gifClaiming(10000, 20000, 1, 1)) << tooLarge.arg(10000).arg(20000);
    // A JPEG is decoded at an eighth of its size at the least.
    QTest::newRow("jpeg logo claiming 40000 x 20 pixels") << logo(crafted::jpegClaiming(40000, 20))
                                                          << tooLarge.arg(40000).arg(20);
    // At an eighth, 40000 pixels still make 5000, past 4096, while 30000 make 3750, within the
    // cap, so this file is read.
    QTest::newRow("jpeg logo claiming 30000 x 20 pixels") << logo(crafted::jpegClaiming(30000, 20)) << QString();
    // One pixel over the cap is refused and the cap itself is read.
    QTest::newRow("logo a pixel wider than the cap") << logo(crafted::picture(cap + 1, 1))
                                                     << tooLarge.arg(cap + 1).arg(1);
    QTest::newRow("logo at the cap") << logo(crafted::picture(cap, 1)) << QString();
    // Or whose header tells less than it holds.
    QTest::newRow("icon logo holding a png of 20000 x 20000")
        << logo(crafted::icon(crafted::pngClaiming(20000, 20000))) << tooLarge.arg(20000).arg(20000);
    // An SVG padded with a 17 MiB comment and gzip-compressed is refused by the size it inflates
    // to, not its size in the file.
    QTest::newRow("svgz logo inflating beyond 16 MiB")
        << logo(crafted::gzip(crafted::svg(30, 30, "<!--" + QByteArray(17 * 1024 * 1024, ' ') + "-->")))
        << QStringLiteral("Das Bild im Element 'icon' in Zeile 7 ist zu groß (mehr als 16 MiB). Die Datei wird "
                          "nicht gelesen.");
    const QString tooComplex =
        QStringLiteral("Das Bild im Element 'icon' in Zeile 7 ist zu aufwendig aufgebaut. Die Datei wird nicht gelesen.");
    // Deep nesting under many style rules is refused as too complex, with no size given.
    QTest::newRow("svg logo of style rules over deep nesting") << logo(crafted::svgNestedUnderRules(1500, 1000))
                                                               << tooComplex;
    // Many large shapes alone stay within limits, and the file is read.
    QTest::newRow("svg logo of 2000 shapes of 4096 x 4096") << logo(crafted::svgOfShapes(2000)) << QString();
}

void TestTuMoXmlConverter::overlongTextRefusesTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    TuMoXmlImport reader{QString()};
    reader.readBytes(file);
    // readBytes alone runs the checks; an empty m_message means run reads the file.
    if (message.isEmpty()) {
        QVERIFY2(reader.m_message.isEmpty(), qPrintable(reader.m_message));
        QVERIFY(reader.run());
        return;
    }
    QCOMPARE(reader.m_message, message);
    // The refusal is a plain message, not a parser syntax warning.
    QVERIFY(reader.syntaxWarning().isEmpty());
    Competition competition;
    Club club;
    // After the refusal neither the header nor the whole read succeeds, the message stays the same
    // and no club is taken.
    QVERIFY(!reader.readCompetitionHeader(competition, club));
    QVERIFY(!reader.run());
    QCOMPARE(reader.m_message, message);
    QVERIFY(reader.m_clubs.isEmpty());
    QString fromFile;
    QVERIFY(regfix::writeBytes(QStringLiteral("lang.xml"), file));
    TuMoCompetition whole(reg.db);
    // Read from a file on disk, the same bytes give the same message through the out parameter.
    QVERIFY(!TuMoXmlImport::readCompetitionFile(QStringLiteral("lang.xml"), whole, &fromFile));
    QCOMPARE(fromFile, message);
}

// Read whole, a field with markup in it would hand over the text of all that is nested in
// it: each nested element within the bound, together past it.
void TestTuMoXmlConverter::markupInAFieldIsNoPartOfIt()
{
    // Each nested element holds exactly maxFieldLength letters: within the bound alone, twice that
    // together.
    const QString filler = QString(TuMoXmlConverter::maxFieldLength, QLatin1Char('y'));
    const QString nested = QStringLiteral("<b>%1</b><b>%1</b>").arg(filler);
    TuMoXmlImport reader{QString()};
    reader.readBytes(fileXml(personXml(QStringLiteral("responsible"), QStringLiteral("Hans") + nested,
                                       QStringLiteral("Nord"))
                             + QStringLiteral("<clubs><club><name>Nord%1</name></club></clubs>").arg(nested))
                         .toUtf8());
    // The file is read, and each field keeps only its own direct text without the nested elements.
    QVERIFY(reader.run());
    QCOMPARE(reader.m_clubs.size(), 1);
    QCOMPARE(reader.m_clubs.at(0).name(), QStringLiteral("Nord"));
    QCOMPARE(reader.m_clubs.at(0).contact().firstName(), QStringLiteral("Hans"));
}

// Chosen in the file dialog, a named pipe would keep the import waiting for a writer. The
// message names the file as text, for the rich-text box that shows it.
void TestTuMoXmlConverter::otherThanAFileIsRefusedAtOnce()
{
    // A directory and a named pipe, both with markup at the start of the name.
    QVERIFY(QDir().mkpath(QStringLiteral("<b>ordner.xml")));
    QCOMPARE(::mkfifo("<b>pipe.xml", 0600), 0);
    for (const QString &name : {QStringLiteral("ordner.xml"), QStringLiteral("pipe.xml")}) {
        TuMoCompetition competition(reg.db);
        QString message;
        // Both are refused by their kind, and the message gives the name escaped for HTML.
        QVERIFY(!TuMoXmlImport::readCompetitionFile(QStringLiteral("<b>") + name, competition, &message));
        QCOMPARE(message, QStringLiteral("'&lt;b&gt;%1' ist keine gewöhnliche Datei (sondern z.B. ein Ordner, eine "
                                         "Pipe oder ein Gerät) und wird nicht geöffnet.")
                              .arg(name));
    }
    // The pipe is removed so that a later run can create it again.
    QFile::remove(QStringLiteral("<b>pipe.xml"));
}

void TestTuMoXmlConverter::registrationRoundTripKeepsEveryField()
{
    XmlDocument doc;
    TuMoXmlConverter writer;
    const XmlNode root = writer.createRoot(doc);
    Competition tournament;
    tournament.name = QStringLiteral("Pokal der Städte");
    tournament.place = QStringLiteral("Köln");
    tournament.date = QDate(2024, 11, 30);
    // The tournament record goes first, then the responsible, the teams and the clubs with their
    // halls.
    writer.writeTournament(root, tournament);
    QVERIFY(!writer.writeResponsible(root, reg.nord).isNull());
    KesuDBList<Club> clubs;
    clubs << reg.nord << reg.sued;
    KesuDBList<Athlete> originals;
    for (int id : reg.nordPlayers + reg.suedPlayers + QList<int>{reg.substitute})
        originals << reg.stored(id);
    // All three teams are written, and writeTeams returns their count.
    QCOMPARE(writer.writeTeams(root, clubs, originals, reg.teams()), 3);
    KesuDBList<TuMoLocationData> halls;
    halls << reg.hall;
    QCOMPARE(writer.writeClubs(root, clubs, halls), 2);
    // No write step left a message.
    QVERIFY(writer.errorText.isEmpty());

    Parsed parsed(QString::fromUtf8(doc.toByteArray()));
    QVERIFY(parsed.parsed);
    TuMoXmlConverter reader;
    QVERIFY(reader.checkDocument(parsed.doc));
    Competition readTournament;
    QVERIFY(reader.readCompetition(parsed.node(), readTournament));
    QCOMPARE(readTournament.name, tournament.name);
    QCOMPARE(readTournament.place, tournament.place);
    QCOMPARE(readTournament.date, tournament.date);

    KesuDBList<Club> readClubs;
    KesuDBList<TuMoLocationData> venues;
    QVERIFY(reader.readClubs(parsed.node(), readClubs, venues));
    QCOMPARE(readClubs.size(), 2);
    const Club &nord = readClubs.at(0);
    // The first club read is the responsible's, id -1, and it comes back with every field.
    QCOMPARE(nord.id(), -1);
    QCOMPARE(nord.name(), reg.nord.name());
    QCOMPARE(nord.nation(), reg.nord.nation());
    QCOMPARE(nord.federation(), reg.nord.federation());
    QCOMPARE(nord.logo(), reg.nord.logo());
    const Athlete &contact = nord.contact();
    const Athlete &stored = reg.nord.contact();
    QCOMPARE(contact.firstName(), stored.firstName());
    QCOMPARE(contact.familyName(), stored.familyName());
    QCOMPARE(contact.birthday(), stored.birthday());
    QCOMPARE(contact.email(), stored.email());
    QCOMPARE(contact.zip(), stored.zip());
    QCOMPARE(contact.city(), stored.city());
    QCOMPARE(contact.street(), stored.street());
    QCOMPARE(contact.phone(), stored.phone());
    QCOMPARE(contact.fax(), stored.fax());
    // The contact comes back marked with the contact role only.
    QCOMPARE(contact.attributes(), int(Athlete::RoleContact));
    QCOMPARE(readClubs.at(1).name(), reg.sued.name());
    QCOMPARE(readClubs.at(1).nation(), reg.sued.nation());
    // The southern club had no logo and gets none.
    QVERIFY(readClubs.at(1).logo().isEmpty());
    QCOMPARE(venues.size(), 1);
    QCOMPARE(venues.at(0).club(), -1);
    QCOMPARE(venues.at(0).name(), reg.hall.name());
    QCOMPARE(venues.at(0).street(), reg.hall.street());
    QCOMPARE(venues.at(0).code(), reg.hall.code());
    QCOMPARE(venues.at(0).city(), reg.hall.city());
    QCOMPARE(venues.at(0).phone(), reg.hall.phone());

    KesuDBList<Athlete> athletes;
    QVERIFY(reader.readAthletes(parsed.node(), readClubs, athletes));
    // readAthletes takes six persons; the substitute is not yet among them.
    QCOMPARE(athletes.size(), 6);
    KesuDBList<TeamDataBase> teams;
    QVERIFY(reader.readTeams(parsed.node(), readClubs, athletes, teams));
    QCOMPARE(athletes.size(), 7);  // the substitute joins the persons
    for (const Athlete &read : qAsConst(athletes)) {
        // Read ids are negative, so each person is matched with its original by name.
        const auto original = std::find_if(originals.cbegin(), originals.cend(), [&](const Athlete &a) {
            return a.firstName() == read.firstName() && a.familyName() == read.familyName();
        });
        QVERIFY2(original != originals.cend(), qPrintable(read.name()));
        QCOMPARE(read.birthday(), original->birthday());
        QCOMPARE(read.gender(), original->gender());
        QCOMPARE(read.nation(), original->nation());
        QCOMPARE(read.language(), original->language());
        QCOMPARE(read.emergencyContact(), original->emergencyContact());
        QCOMPARE(read.emergencyPhone(), original->emergencyPhone());
        QCOMPARE(read.uciId(), original->uciId());
        QCOMPARE(read.attributes(), original->attributes());
        // Only two clubs were read, so any id other than -1 means the southern club.
        const QString clubName = read.clubId() == -1 ? readClubs.at(0).name() : readClubs.at(1).name();
        QCOMPARE(clubName, original->clubId() == reg.nord.id() ? reg.nord.name() : reg.sued.name());
    }
    QCOMPARE(teams.size(), 3);
    const KesuDBList<TuMoTeamData> written = reg.teams();
    for (int t = 0; t < 3; ++t) {
        const TeamDataBase &read = teams.at(t);
        const TuMoTeamData &original = written.at(t);
        // Teams come back in write order with ids -1, -2 and -3.
        QCOMPARE(read.id, -(t + 1));
        QCOMPARE(read.name, original.name);
        QCOMPARE(read.discipline, original.discipline);
        QCOMPARE(read.ageClass, original.ageClass);
        // The read teamClass is compared with the original's stored class.
        QCOMPARE(read.teamClass, original.storedClass);
        QCOMPARE(read.regulars.size(), original.regulars.size());
        for (int i = 0; i < read.regulars.size(); ++i)
            QCOMPARE(athleteName(athletes, read.regulars.at(i)), athleteName(originals, original.regulars.at(i)));
        QCOMPARE(read.substitutes.size(), original.substitutes.size());
        for (int i = 0; i < read.substitutes.size(); ++i)
            QCOMPARE(athleteName(athletes, read.substitutes.at(i)), athleteName(originals, original.substitutes.at(i)));
    }
}

TuMoCompetition TestTuMoXmlConverter::storedCompetition()
{
    // Uses the last ranking-points system in the database, or 0 when there is none.
    KesuDBList<TuMoRankingPoints> systems;
    TuMoRankingPoints::select(reg.db, systems, nullptr);
    // The name, remark, footer and label hold quotes, ampersand, semicolon, umlaut, backslash, a
    // line break and markup, to test escaping both ways.
    TuMoCompetition c(reg.db, QStringLiteral("Pokal \"Nord\" & Süd; 2024"));
    c.type = TuMoCompetition::PreliminaryAndFinal;
    c.state = TuMoCompetition::Current;
    c.discipline = 1;
    c.ageClass = -3;
    c.rankingPointsId = systems.isEmpty() ? 0 : systems.last().id();
    c.regularTime = 7;
    c.breakTime = 3;
    c.injuryTime = 4;
    c.displayNameKind = 3;
    c.logoKind = 1;
    c.competitionClass = QStringLiteral("Elite");
    c.remark = QStringLiteral("Bemerkung; mit \"Zitat\", \\ und &\nzweite Zeile");
    c.footer = QStringLiteral("Fuß <b>fett</b>");
    c.setEntryFee(12.5, QStringLiteral("EUR"));
    c.cycleball = {QStringLiteral("bay"), QStringLiteral("L1"), QStringLiteral("2024")};
    c.responsible = reg.responsible;
    c.mapTeam(-1, reg.radball.id);
    c.mapTeam(-2, reg.polo.id);
    c.mapTeam(-4, reg.five.id);
    c.setTeamName(2, QStringLiteral("Gäste"));
    // Slot 4, the five team, is out of competition.
    c.setOutOfCompetition({4});

    TuMoMatch m;
    m.setNumber(1);
    m.setTeam1(-1);
    m.setTeam2(-2);
    // Every result phase is set, one card has no reason, and the label carries angle brackets.
    m.setResult(QStringLiteral("1:1"), TuMoMatch::FirstHalf);
    m.setResult(QStringLiteral("3:2"), TuMoMatch::SecondHalf);
    m.setResult(QStringLiteral("4:4"), TuMoMatch::Overtime);
    m.setResult(QStringLiteral("6:5"), TuMoMatch::Shootout);
    m.setTeamCondition2(1);
    m.addCard1(TuMoMatchCard{TuMoMatchCard::Yellow, QStringLiteral("Anna \"A\" & Co"), QStringLiteral("Foul; grob")});
    m.addCard2(TuMoMatchCard{TuMoMatchCard::Red, QStringLiteral("Emil"), QStringLiteral("Unsportlich")});
    m.addCard2(TuMoMatchCard{TuMoMatchCard::YellowRed, QStringLiteral("Frida"), QString()});
    m.setLabel(QStringLiteral("Eröffnung <1>"));
    c.addMatch(1, 1, m);
    m = TuMoMatch();
    m.setNumber(2);
    m.setTeam1(-2);
    m.setTeam2(-4);
    m.setDecisive(true);
    c.addMatch(1, 2, m);
    m = TuMoMatch();
    m.setNumber(3);
    // A second-day match whose teams are larger negative ids rather than slots.
    m.setTeam1(-1002);
    m.setTeam2(-3001);
    c.addMatch(2, 1, m);
    TuMoMatchGroup &group = c.m_matchDays[0].m_groups[0];
    group.name = QStringLiteral("Gruppe A");
    group.location = reg.hall.id();
    group.dateTime = QDateTime(QDate(2024, 5, 4), QTime(10, 30));
    group.chiefText = QStringLiteral("Kurt");
    group.jury = QStringLiteral("Anna\nBert");
    group.allClubs = true;
    group.substitudes() << TuMoSubstitude(reg.radball.id, reg.nordPlayers.at(1), reg.substitute);
    // The second group's location is a negative club id instead of a hall id.
    c.m_matchDays[0].m_groups[1].location = -reg.sued.id();
    c.m_matchDays[1].m_groups[0].specialRanking = {-1003, 0, -2003};
    c.m_matchDays[1].name = QStringLiteral("Finale");
    c.m_matchDays[0].isProtected = true;
    // A failed save is only logged; callers check the loaded ID.
    if (!c.save())
        qWarning() << c.message;
    TuMoCompetition loaded(reg.db);
    // The loaded copy is returned, so tests compare against what the database holds, including the
    // ID and uuid given on save.
    TuMoCompetition::load(reg.db, loaded, c.ID);
    return loaded;
}

void TestTuMoXmlConverter::competitionRoundTripIsExact()
{
    const TuMoCompetition original = storedCompetition();
    QVERIFY(original.ID > 0);
    QCOMPARE(original.m_matchDays.size(), 2);
    // The second team's two cards survived save and load, so they can be checked after the round
    // trip.
    QCOMPARE(original.m_matchDays.at(0).m_groups.at(0).m_matchList.at(0).cards2().size(), 2);

    const QByteArray bytes = competitionFile(original);
    QVERIFY(!bytes.isEmpty());

    // The hash is taken before reading and compared after, to show the read writes nothing.
    const QByteArray before = fixtures::fileHash(reg.db->path());
    Parsed parsed(QString::fromUtf8(bytes));
    QVERIFY(parsed.parsed);
    TuMoXmlConverter reader;
    TuMoCompetition back(reg.db);
    QVERIFY2(reader.readCompetitionData(parsed.node(), back), qPrintable(reader.errorText));
    QCOMPARE(fixtures::fileHash(reg.db->path()), before);

    // The uuid leads the reader to the stored record, so even the ID comes back.
    QCOMPARE(back.ID, original.ID);
    QCOMPARE(back.uuid, original.uuid);
    QCOMPARE(back.name, original.name);
    QCOMPARE(back.remark, original.remark);
    QCOMPARE(back.footer, original.footer);
    QCOMPARE(back.responsible, original.responsible);
    QCOMPARE(back.rankingPointsId, original.rankingPointsId);
    QCOMPARE(back.teamSlots, original.teamSlots);
    QCOMPARE(back.slotNames.toList(), original.slotNames.toList());
    QCOMPARE(back.outOfCompetition, original.outOfCompetition);
    QCOMPARE(back.entryFee(), original.entryFee());
    QCOMPARE(back.currency(), original.currency());
    // Field-by-field checks come first so a failure names the field; the whole comparison follows.
    for (int d = 0; d < original.m_matchDays.size(); ++d) {
        const TuMoMatchDay &day = original.m_matchDays.at(d);
        const TuMoMatchDay &readDay = back.m_matchDays.at(d);
        QCOMPARE(readDay.name, day.name);
        QCOMPARE(readDay.isProtected, day.isProtected);
        for (int g = 0; g < day.m_groups.size(); ++g) {
            const TuMoMatchGroup &group = day.m_groups.at(g);
            const TuMoMatchGroup &readGroup = readDay.m_groups.at(g);
            QCOMPARE(readGroup.name, group.name);
            QCOMPARE(readGroup.location, group.location);
            QCOMPARE(readGroup.dateTime, group.dateTime);
            QCOMPARE(readGroup.jury, group.jury);
            QCOMPARE(readGroup.specialRanking, group.specialRanking);
            QVERIFY(readGroup.substitudes() == group.substitudes());
            for (int i = 0; i < group.m_matchList.size(); ++i) {
                const TuMoMatch &match = group.m_matchList.at(i);
                const TuMoMatch &readMatch = readGroup.m_matchList.at(i);
                QCOMPARE(readMatch.label(), match.label());
                QCOMPARE(readMatch.cards1(), match.cards1());
                QCOMPARE(readMatch.cards2(), match.cards2());
                QVERIFY(readMatch == match);
            }
        }
    }
    QVERIFY(back == original);
}

void TestTuMoXmlConverter::competitionAtTheBounds_data()
{
    QTest::addColumn<int>("beyond");
    QTest::newRow("longest texts") << 0;
    QTest::newRow("remark one character more") << 1;
}

// The written texts of a competition at their bounds go through the import's checks and
// come back whole; one character more refuses the file.
void TestTuMoXmlConverter::competitionAtTheBounds()
{
    QFETCH(int, beyond);
    TuMoCompetition original = storedCompetition();
    QVERIFY(original.ID > 0);
    const int longText = TuMoXmlConverter::maxLongTextLength;
    // beyond 0 puts the remark exactly at the long bound, and 1 puts it one character past it.
    original.remark = QString(longText + beyond, QLatin1Char('r'));
    original.footer = QString(longText, QLatin1Char('f'));
    TuMoMatchGroup &group = original.m_matchDays[0].m_groups[0];
    group.jury = QString(longText, QLatin1Char('j'));
    TuMoMatch &match = group.m_matchList[0];
    // Label and card person sit at the field bound, and the card reason at the long bound.
    match.setLabel(QString(TuMoXmlConverter::maxFieldLength, QLatin1Char('l')));
    match.addCard1(TuMoMatchCard{TuMoMatchCard::Red, QString(TuMoXmlConverter::maxFieldLength, QLatin1Char('p')),
                                 QString(longText, QLatin1Char('g'))});

    const QByteArray bytes = competitionFile(original);
    QVERIFY(!bytes.isEmpty());

    TuMoXmlImport reader{QString()};
    reader.readBytes(bytes);
    TuMoCompetition back(reg.db);
    if (beyond) {
        // The expected line is that of the remark's option element in the written file, found by
        // counting the newlines before it.
        const int line = bytes.left(bytes.indexOf("<option idx=\"11\">")).count('\n') + 1;
        QCOMPARE(reader.m_message, QStringLiteral("Das Element 'option' in Zeile %1 enthält mehr als %2 Zeichen. Die "
                                                  "Datei wird nicht gelesen.")
                                       .arg(line)
                                       .arg(longText));
        // The refused file cannot be read as a competition.
        QVERIFY(!reader.readCompetition(back));
        return;
    }
    QVERIFY2(reader.m_message.isEmpty(), qPrintable(reader.m_message));
    QVERIFY2(reader.readCompetition(back), qPrintable(reader.m_message));
    // At the bounds every text comes back whole.
    QCOMPARE(back.remark, original.remark);
    QCOMPARE(back.footer, original.footer);
    const TuMoMatchGroup &readGroup = back.m_matchDays.at(0).m_groups.at(0);
    QCOMPARE(readGroup.jury, group.jury);
    QCOMPARE(readGroup.m_matchList.at(0).label(), match.label());
    QCOMPARE(readGroup.m_matchList.at(0).cards1(), match.cards1());
}

TUMO_TEST_MAIN(TestTuMoXmlConverter)
#include "tst_tumoxmlconverter.moc"
