/*
 * Checks TuMoTeam, which reads a team's athletes, clubs, federations, nations, logos and age
 * classes from a TuMoDB. init opens a fresh database file for each test and stores two clubs of
 * federation BAY, only the first with a logo. Each test then adds athletes through addAthlete and
 * wraps a TuMoTeamData, or a stored team id, in a TuMoTeam. cleanup deletes the database, so init
 * and cleanup pair for every test.
 */
#include "appdbfixtures.h"
#include "craftedimage.h"
#include "federations.h"
#include "imagereader.h"
#include "nations.h"
#include "tumodb.h"
#include "tumoteam.h"
#include "tumocoretest.h"

#include <QBuffer>

using namespace appdb;

namespace {
// Encodes a 4 x 4 image of one colour as PNG bytes in memory, for use as a stored logo or icon.
QByteArray png(const QColor &color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}

class TestTuMoTeam : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void athleteNamesShowSubstitutesFramed();
    void nationsGiveTheNationName_data();
    void nationsGiveTheNationName();
    void clubsAndFederationsEachOnce();
    void logoOnlyWhenAllShareIt_data();
    void logoOnlyWhenAllShareIt();
    void storedLogoOverTheCapIsNotDecoded_data();
    void storedLogoOverTheCapIsNotDecoded();
    void ageClassesTheTeamFits_data();
    void ageClassesTheTeamFits();
    void ageClassStringsReplaceTheList();
    void classTextAndUnknownTeam();

private:
    // Stores an athlete called Eva with the given family name and returns the id the database
    // hands out; the nation defaults to GER and the birthday to none.
    int addAthlete(const QString &family, int club, const QString &nation = QStringLiteral("GER"),
                   const QDate &birthday = QDate());

    TuMoDB *db = nullptr;
    Club eins;
    Club zwei;
};

void TestTuMoTeam::init()
{
    db = new TuMoDB;
    QVERIFY(db->open(fresh(QStringLiteral("teams.ldb"))));
    eins = club(QStringLiteral("RV Eins"), QStringLiteral("BAY"));
    eins.setLogo(png(Qt::red));
    zwei = club(QStringLiteral("RV Zwei"), QStringLiteral("BAY"));
    QVERIFY(db->addVerein(eins) > 0 && db->addVerein(zwei) > 0);
}

void TestTuMoTeam::cleanup()
{
    delete db;
    db = nullptr;
}

int TestTuMoTeam::addAthlete(const QString &family, int club, const QString &nation, const QDate &birthday)
{
    Athlete a = person(QStringLiteral("Eva"), family, club, birthday, nation);
    return db->addAthlete(a);
}

void TestTuMoTeam::athleteNamesShowSubstitutesFramed()
{
    const int a = addAthlete(QStringLiteral("Ahrens"), eins.id());
    const int b = addAthlete(QStringLiteral("Brandt"), eins.id());
    const int c = addAthlete(QStringLiteral("Claus"), eins.id());
    TuMoTeamData data;
    data.regulars = {a, b};
    // 999 is no stored athlete and is left out, so Both yields three names and Substitutes yields
    // one.
    data.substitutes = {999, c};
    const TuMoTeam team(db, data);
    const QStringList names = team.getAthleteNames(TeamBase::Both);
    QCOMPARE(names.size(), 3);
    // In the combined list the substitute is framed by parentheses; asked for alone, as two lines
    // below, it is not.
    QCOMPARE(names.at(2), QStringLiteral("( ") + team.getAthletes(TeamBase::Substitutes).first().name()
                              + QStringLiteral(" )"));
    QVERIFY(names.at(0).contains(QStringLiteral("Ahrens")));
    QCOMPARE(team.getAthleteNames(TeamBase::Substitutes).size(), 1);
    QVERIFY(!team.getAthleteNames(TeamBase::Substitutes).first().startsWith(QLatin1Char('(')));
    QCOMPARE(team.getAthletes(TeamBase::Regulars).size(), 2);
}

void TestTuMoTeam::nationsGiveTheNationName_data()
{
    QTest::addColumn<QStringList>("nations");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<QString>("name");
    // Codes are joined with ' / ', once each, in order of first appearance. Only a single known
    // nation gives its full name: several nations give the codes again, and an unknown code gives
    // nothing.
    QTest::newRow("two nations") << QStringList{"SUI", "GER", "SUI"} << "SUI / GER" << "SUI / GER";
    QTest::newRow("one nation") << QStringList{"GER", "GER"} << "GER" << "Germany";
    QTest::newRow("code not in the table") << QStringList{"XYZ"} << "XYZ" << "";
    QTest::newRow("no athletes") << QStringList() << "" << "";
}

void TestTuMoTeam::nationsGiveTheNationName()
{
    QFETCH(QStringList, nations);
    QFETCH(QString, codes);
    QFETCH(QString, name);
    TuMoTeamData data;
    data.setName(QStringLiteral("Team"));
    for (int i = 0; i < nations.size(); ++i)
        data.regulars << addAthlete(QStringLiteral("Name%1").arg(i), eins.id(), nations.at(i));
    const TuMoTeam team(db, data);
    QCOMPARE(team.getName(TeamBase::NationCodes), codes);
    QCOMPARE(team.getName(TeamBase::NationName), name);
    QCOMPARE(team.getName(TeamBase::TeamName), QStringLiteral("Team"));
    // A kind that is none of the named ones falls back to the team name.
    QCOMPARE(team.getName(17), QStringLiteral("Team"));
}

void TestTuMoTeam::clubsAndFederationsEachOnce()
{
    Club drei = club(QStringLiteral("RV Drei"), QStringLiteral("BAD"));
    QVERIFY(db->addVerein(drei) > 0);
    TuMoTeamData data;
    data.regulars = {addAthlete(QStringLiteral("A"), eins.id()), addAthlete(QStringLiteral("B"), zwei.id())};
    data.substitutes = {addAthlete(QStringLiteral("C"), eins.id()), addAthlete(QStringLiteral("D"), drei.id())};
    const TuMoTeam team(db, data);
    // Ids come once each in order of first appearance over regulars, then substitutes: A is in
    // eins, B in zwei, C again in eins and D in drei.
    QCOMPARE(team.getClubIds(TeamBase::Both), (QList<int>{eins.id(), zwei.id(), drei.id()}));
    QCOMPARE(team.getClubIds(TeamBase::Substitutes), (QList<int>{eins.id(), drei.id()}));
    QVERIFY(team.hasSeveralClubs());
    QCOMPARE(team.getName(TeamBase::ClubNames), QStringLiteral("RV Eins / RV Zwei / RV Drei"));
    // eins and zwei are both in BAY, so only D's club adds BAD.
    QCOMPARE(team.getFederations(TeamBase::Both), (QStringList{"BAY", "BAD"}));
    QCOMPARE(team.getName(TeamBase::FederationNames), QStringLiteral("BAY / BAD"));

    TuMoTeamData single;
    single.regulars = {data.regulars.first(), data.substitutes.first()};
    // Both picked athletes belong to eins, so the team has a single club.
    QVERIFY(!TuMoTeam(db, single).hasSeveralClubs());
}

void TestTuMoTeam::logoOnlyWhenAllShareIt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<bool>("shown");
    // In the mixed team B is in zwei with nation SUI. The club logo and nation flag then
    // disappear, while the federation icon stays because both clubs are in BAY.
    QTest::newRow("club logo") << int(TeamBase::ClubLogo) << false << true;
    QTest::newRow("club logo, two clubs") << int(TeamBase::ClubLogo) << true << false;
    QTest::newRow("federation icon") << int(TeamBase::FederationLogo) << true << true;
    QTest::newRow("nation flag") << int(TeamBase::NationLogo) << false << true;
    QTest::newRow("nation flag, two nations") << int(TeamBase::NationLogo) << true << false;
    QTest::newRow("no logo") << int(TeamBase::NoLogo) << false << false;
}

void TestTuMoTeam::logoOnlyWhenAllShareIt()
{
    QFETCH(int, kind);
    QFETCH(bool, mixed);
    QFETCH(bool, shown);
    // Stores icons for GER and BAY, the nation and federation that every unmixed athlete shares.
    Nations germany = Nations::fromName(db, QStringLiteral("GER"));
    germany.setIcon(png(Qt::black));
    QVERIFY(db->updateNameIcon(germany));
    Federations bavaria = Federations::fromName(db, QStringLiteral("BAY"));
    bavaria.setIcon(png(Qt::blue));
    QVERIFY(db->updateNameIcon(bavaria));

    TuMoTeamData data;
    data.regulars = {addAthlete(QStringLiteral("A"), eins.id()),
                     mixed ? addAthlete(QStringLiteral("B"), zwei.id(), QStringLiteral("SUI"))
                           : addAthlete(QStringLiteral("B"), eins.id())};
    PictureFill fill;
    const QImage logo = TuMoTeam(db, data).getLogo(kind, fill, nullptr, PictureFill::Whole);
    QCOMPARE(!logo.isNull(), shown);
}

// A competition view asks for the logo once per team slot: a stored picture over the cap
// must cost no more than the read of its header, each time. A logo larger than the club
// view keeps one comes fitted into 300 x 300 pixels, as the views show it no larger.
void TestTuMoTeam::storedLogoOverTheCapIsNotDecoded_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QSize>("size");
    const QList<QPair<const char *, int>> kinds = {{"club logo", int(TeamBase::ClubLogo)},
                                                   {"federation icon", int(TeamBase::FederationLogo)},
                                                   {"nation flag", int(TeamBase::NationLogo)}};
    for (const auto &kind : kinds) {
        // A 1200 x 600 picture is fitted into 300 x 300 keeping its aspect, giving 300 x 150; 600
        // x 3000 likewise gives 60 x 300, and 40 x 30 stays as it is.
        QTest::addRow("%s of 40 x 30", kind.first) << kind.second << crafted::picture(40, 30) << true << QSize(40, 30);
        QTest::addRow("%s of 1200 x 600", kind.first)
            << kind.second << crafted::picture(1200, 600) << true << QSize(300, 150);
        QTest::addRow("%s photo of 600 x 3000", kind.first)
            << kind.second << crafted::photo(600, 3000) << true << QSize(60, 300);
        // A side one pixel over ImageReader::maxSide, or a PNG whose header merely claims 20000 x
        // 20000, must give a null image.
        QTest::addRow("%s a pixel wider than the cap", kind.first)
            << kind.second << crafted::picture(ImageReader::maxSide + 1, 1) << false << QSize();
        QTest::addRow("%s claiming 20000 x 20000", kind.first)
            << kind.second << crafted::pngClaiming(20000, 20000) << false << QSize();
    }
}

void TestTuMoTeam::storedLogoOverTheCapIsNotDecoded()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, picture);
    QFETCH(bool, shown);
    QFETCH(QSize, size);
    // Only the kind under test gets the crafted picture: the club logo of eins, the BAY icon or
    // the GER icon.
    if (kind == TeamBase::ClubLogo) {
        eins.setLogo(picture);
        QVERIFY(db->updateVerein(eins));
    } else if (kind == TeamBase::FederationLogo) {
        Federations bavaria = Federations::fromName(db, QStringLiteral("BAY"));
        bavaria.setIcon(picture);
        QVERIFY(db->updateNameIcon(bavaria));
    } else {
        Nations germany = Nations::fromName(db, QStringLiteral("GER"));
        germany.setIcon(picture);
        QVERIFY(db->updateNameIcon(germany));
    }
    TuMoTeamData data;
    data.regulars = {addAthlete(QStringLiteral("A"), eins.id()), addAthlete(QStringLiteral("B"), eins.id())};
    const TuMoTeam team(db, data);
    PictureFill fill;
    // The same team is asked four times, and each call must give the same result.
    for (int slot = 0; slot < 4; ++slot) {
        const QImage logo = team.getLogo(kind, fill, nullptr, PictureFill::Whole);
        QCOMPARE(!logo.isNull(), shown);
        if (shown)
            QCOMPARE(logo.size(), size);
    }
}

void TestTuMoTeam::ageClassesTheTeamFits_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("birthYears");
    QTest::addColumn<QList<int>>("classes");
    // On any day of 2025; 0 stands for an athlete without a birthday.
    QTest::newRow("ages 15 and 13") << 1 << QList<int>{2010, 2012} << QList<int>{3, 4};
    // A single athlete without a birthday rules out every class.
    QTest::newRow("one without birthday") << 1 << QList<int>{2010, 2012, 0} << QList<int>();
    // Without athletes every class of discipline 1 fits, in the order 7, then 1 to 6.
    QTest::newRow("no athletes") << 1 << QList<int>() << QList<int>{7, 1, 2, 3, 4, 5, 6};
    // Birthdays fall on 31 December and both ends of 2025 are checked, so the age is 2025 minus
    // the birth year: 2015 gives 10, which fits classes 7, 1 and 2.
    QTest::newRow("age 10") << 1 << QList<int>{2015} << QList<int>{7, 1, 2};
    QTest::newRow("ages 11 and 16, both bounds") << 1 << QList<int>{2014, 2009} << QList<int>{3, 4};
    QTest::newRow("ages 10 and 17") << 1 << QList<int>{2015, 2008} << QList<int>();
    QTest::newRow("Radpolo, ages 15 and 13") << 2 << QList<int>{2010, 2012} << QList<int>{4};
    QTest::newRow("5er Radball, age 14") << 3 << QList<int>{2011} << QList<int>();
    // In discipline 3, class 6 takes ages 15 to 99, as the rows for 14, 15, 99 and 100 bound it.
    QTest::newRow("5er Radball, age 15") << 3 << QList<int>{2010} << QList<int>{6};
    QTest::newRow("5er Radball, age 99") << 3 << QList<int>{1926} << QList<int>{6};
    QTest::newRow("5er Radball, age 100") << 3 << QList<int>{1925} << QList<int>();
}

void TestTuMoTeam::ageClassesTheTeamFits()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, birthYears);
    QFETCH(QList<int>, classes);
    TuMoTeamData data;
    data.discipline = discipline;
    for (int year : qAsConst(birthYears)) {
        const QDate birthday = year ? QDate(year, 12, 31) : QDate();
        data.regulars << addAthlete(QStringLiteral("Jahrgang%1").arg(year), eins.id(), QStringLiteral("GER"), birthday);
    }
    const TuMoTeam team(db, data);
    // Both dates must give the same list, so the outcome cannot depend on the day within the year.
    for (const QDate &date : {QDate(2025, 1, 1), QDate(2025, 12, 31)}) {
        QList<int> ids;
        for (const TuMoAgeClass &ageClass : team.getAgeClasses(date))
            ids << ageClass.id;
        QCOMPARE(ids, classes);
    }
}

void TestTuMoTeam::ageClassStringsReplaceTheList()
{
    TuMoTeamData data;
    data.discipline = 2;
    const TuMoTeam team(db, data);
    QList<KesuDBString> strings{KesuDBString(QStringLiteral("alt"), 42)};
    // getAgeClassStrings overwrites the list: the old entry with id 42 is gone and discipline 2
    // fills in three strings.
    team.getAgeClassStrings(strings, QDate(2025, 5, 1));
    QCOMPARE(strings.size(), 3);
    QCOMPARE(strings.first(), KesuDBString(QStringLiteral("Schüler U15"), 2));
}

void TestTuMoTeam::classTextAndUnknownTeam()
{
    TuMoTeamData data;
    data.setName(QStringLiteral("RV Eins 1"));
    data.discipline = 1;
    data.ageClass = 6;
    data.storedClass = QStringLiteral("Oberliga");
    data.regulars = {addAthlete(QStringLiteral("A"), eins.id()), addAthlete(QStringLiteral("B"), eins.id())};
    QVERIFY(db->addTeam(data) > 0);
    // Reads the team back by id from the database rather than using the data in memory.
    const TuMoTeam stored(db, data.id);
    // Discipline 1 with age class 6 reads as '2er Radball Elite', while teamClass gives the stored
    // class text.
    QCOMPARE(stored.classText(), QStringLiteral("2er Radball Elite"));
    QCOMPARE(stored.teamClass(), QStringLiteral("Oberliga"));
    QCOMPARE(stored.data(), data);

    // An id with no row gives an empty record, and classText falls back to 'Unknown' for both of
    // its parts.
    const TuMoTeam missing(db, data.id + 1);
    QCOMPARE(missing.data().id, 0);
    QVERIFY(missing.data().regulars.isEmpty());
    QCOMPARE(missing.classText(), QStringLiteral("Unknown Unknown"));
}

TUMO_CORE_TEST_MAIN(TestTuMoTeam)
#include "tst_tumoteam.moc"
