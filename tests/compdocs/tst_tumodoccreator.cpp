/*
 * Tests the base document creator through a small subclass that builds a header, a footer and a
 * fixed body on request. Each test function gets a freshly opened database in init, and cleanup
 * drops it again. The data-driven cases check how the file name comes from the heading and the
 * competition name, and which text the footer picks. They also check the contact line's
 * formatting, escaping and link encoding. The remaining cases cover whether a header appears,
 * loading a competition by ID or leaving it cleared, and that a second build gives the same
 * output.
 */
#include "compdocsfixture.h"
#include "tumodoccreator.h"
#include "tumotest.h"

using namespace compdocsfixture;

// The base with a title, its header and footer made on request.
class SampleCreator : public TuMoDocCreator
{
public:
    using TuMoDocCreator::TuMoDocCreator;
    // Public so that each test can set the heading that title() returns, which is the first part
    // of fileName().
    QString titleText = QStringLiteral("Übersicht");
    QString title() override { return titleText; }
    // Header and footer are built before the body is handed over with setBody, so after build() a
    // test can read all three parts.
    void build() override
    {
        buildHeader();
        buildFooter();
        bodyHtml = QStringLiteral("<p>Inhalt</p>");
        setBody();
    }
};

class TestTuMoDocCreator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fileNameOfHeadingAndCompetition_data();
    void fileNameOfHeadingAndCompetition();
    void footer_data();
    void footer();
    void contactLine_data();
    void contactLine();
    void headerOnlyForALoadedCompetition();
    void competitionIsLoadedByIdOrLeftCleared();
    void buildingTwiceGivesTheSameDocument();

private:
    // Owned by the test: opened in init, deleted in cleanup, so no test sees another's changes.
    TuMoDB *db = nullptr;
};

void TestTuMoDocCreator::init()
{
    db = openDatabase(QStringLiteral("doccreator.ldb"));
    QVERIFY(db);
}

void TestTuMoDocCreator::cleanup()
{
    // The singleton's database pointer is cleared first so it never points at the object deleted
    // on the next line.
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

void TestTuMoDocCreator::fileNameOfHeadingAndCompetition_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    // Type 0 counts as no competition loaded, so only the heading and one underscore remain and
    // the name is dropped.
    QTest::newRow("overview") << "Übersicht" << "Turnier 2016" << 2 << "Übersicht_Turnier_2016";
    QTest::newRow("nothing loaded") << "Übersicht" << "Turnier 2016" << 0 << "Übersicht_";
    // The slash and the double blank each become a single underscore: "Liga  2015/16" gives
    // "Liga_2015_16".
    QTest::newRow("slash and blanks") << "Nenngeld" << "Liga  2015/16" << 1 << "Nenngeld_Liga_2015_16";
    // Blank, underscore, colon and blank collapse, so "A _ B: C" gives "A_B_C" with no doubled
    // underscores.
    QTest::newRow("runs of underscores") << "Spielplan" << "A _ B: C" << 1 << "Spielplan_A_B_C";
    // Slashes are replaced while dots are kept, so "../../etc" cannot climb out of the target
    // folder.
    QTest::newRow("no way out of the folder") << "Spielplan" << "../../etc" << 1 << "Spielplan_._._etc";
}

void TestTuMoDocCreator::fileNameOfHeadingAndCompetition()
{
    QFETCH(QString, heading);
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, expected);

    // The type is set after construction so that each row can pick the type independently of the
    // name.
    TuMoCompetition c(db, name);
    c.type = type;
    SampleCreator creator(db, c);
    creator.titleText = heading;
    QCOMPARE(creator.fileName(), expected);
}

void TestTuMoDocCreator::footer_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("responsible"); // 1 the person, -1 the club, 99 one that is not there
    QTest::addColumn<QString>("expected");

    // A non-empty footer option is used as literal text, HTML-escaped, even when a responsible
    // person is set.
    QTest::newRow("option wins over the person") << "Liga <Nord> & Süd" << 1 << "Liga &lt;Nord&gt; &amp; Süd";
    QTest::newRow("responsible person")
        << "" << 1
        << "Rita Leiter, Hauptstraße 5, 3000 Bern, <a  href=\"tel:+41%2031%20123%2045%2067\">+41 31 123 45 67</a>, "
           "<a  href=\"mailto:rita.leiter@liga.example\">rita.leiter@liga.example</a>";
    QTest::newRow("responsible club's contact")
        << "" << -1 << "Klara Kontakt RSV, Vereinsweg 1, 70173 Stuttgart, <a  href=\"mailto:info@verein.example\">info@verein.example</a>";
    // With nobody responsible, or an ID that no record has, the footer falls back to the version
    // text.
    QTest::newRow("nobody") << "" << 0 << "erstellt mit TuMo 1.2.4.3";
    QTest::newRow("person not found") << "" << 99 << "erstellt mit TuMo 1.2.4.3";
}

void TestTuMoDocCreator::footer()
{
    QFETCH(QString, option);
    QFETCH(int, responsible);
    QFETCH(QString, expected);

    League f = league(db);
    f.competition.footer = option;
    // Maps the data column to a stored value: 1 gives the league's responsible person, -1 gives
    // the negated ID of the first club, 99 gives 9999, which no record has, and anything else
    // gives 0.
    f.competition.responsible = responsible == 1 ? f.responsible : responsible == -1 ? -f.clubs[0] : responsible == 99 ? 9999 : 0;
    SampleCreator creator(db, f.competition);
    creator.build();
    QCOMPARE(creator.footerText(), expected);
}

void TestTuMoDocCreator::contactLine_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("expected");

    // Name, then postcode and city joined by a blank, each part separated by a comma and blank.
    QTest::newRow("postcode and city") << "" << "3000" << "Bern" << "" << "" << "Rita Leiter, 3000 Bern";
    QTest::newRow("with mail") << "" << "3000" << "Bern" << "" << "rita@liga.example"
                               << "Rita Leiter, 3000 Bern, <a  href=\"mailto:rita@liga.example\">rita@liga.example</a>";
    // A postcode without a city drops the whole place part, leaving only the name.
    QTest::newRow("postcode without city") << "" << "3000" << "" << "" << "" << "Rita Leiter";
    // A city without a postcode keeps the joining blank, so two blanks follow the comma.
    QTest::newRow("city without postcode") << "" << "" << "Bern" << "" << "" << "Rita Leiter,  Bern";
    QTest::newRow("fields are escaped") << "A & <B>" << "" << "" << "" << "" << "Rita Leiter, A &amp; &lt;B&gt;";
    // The link targets are percent-encoded while the shown text is HTML-escaped, so quotes and
    // angle brackets cannot end the attribute or open a tag.
    QTest::newRow("link targets are encoded")
        << "" << "" << "" << "0711 \"1\"><script>" << "a\"b@x.example?cc=c@d"
        << "Rita Leiter, <a  href=\"tel:0711%20%221%22%3E%3Cscript%3E\">0711 &quot;1&quot;&gt;&lt;script&gt;</a>, "
           "<a  href=\"mailto:a%22b@x.example%3Fcc%3Dc@d\">a&quot;b@x.example?cc=c@d</a>";
}

void TestTuMoDocCreator::contactLine()
{
    QFETCH(QString, street);
    QFETCH(QString, zip);
    QFETCH(QString, city);
    QFETCH(QString, phone);
    QFETCH(QString, email);
    QFETCH(QString, expected);

    Athlete person;
    person.setFirstName(QStringLiteral("Rita"));
    person.setFamilyName(QStringLiteral("Leiter"));
    person.setStreet(street);
    person.setZip(zip);
    person.setCity(city);
    person.setPhone(phone);
    person.setEmail(email);
    QCOMPARE(TuMoDocCreator::contactLine(person), expected);
}

void TestTuMoDocCreator::headerOnlyForALoadedCompetition()
{
    League f = league(db);
    // The name holds angle brackets, and the check is made on plain text, so the header must carry
    // the name as text rather than as markup.
    f.competition.name = QStringLiteral("Liga <Nord>");
    SampleCreator loaded(db, f.competition);
    loaded.build();
    QVERIFY2(loaded.headerDocument()->toPlainText().contains(QStringLiteral("Liga <Nord>")),
             qPrintable(loaded.headerDocument()->toPlainText()));
    QVERIFY(loaded.headerDocument()->toPlainText().contains(QStringLiteral("Übersicht")));

    // 4711 is an ID that the fixture never stores, so nothing is loaded and the header stays
    // empty.
    SampleCreator missing(db, 4711);
    missing.build();
    QVERIFY(missing.headerDocument()->isEmpty());
}

void TestTuMoDocCreator::competitionIsLoadedByIdOrLeftCleared()
{
    League f = league(db);
    // Saving gives the competition the ID that the next constructor loads it by.
    QVERIFY2(f.competition.save(), qPrintable(f.competition.message));

    SampleCreator stored(db, f.competition.ID);
    QCOMPARE(stored.parameter(), f.competition.ID);
    QCOMPARE(stored.competitionData().name, QStringLiteral("Kreisliga 2024/25"));
    // The fixture league has two match days, which shows that the load reads more than the
    // competition's own row.
    QCOMPARE(stored.competitionData().m_matchDays.size(), 2);

    SampleCreator missing(db, 4711);
    QCOMPARE(missing.parameter(), 4711);
    QCOMPARE(missing.competitionData().type, 0);
    QVERIFY(missing.competitionData().name.isEmpty());
    // A missing competition gives the same file name as type 0 in the data rows: heading plus
    // underscore.
    QCOMPARE(missing.fileName(), QStringLiteral("Übersicht_"));
    missing.build();
    // The footer falls back to the version text because no responsible person was loaded.
    QCOMPARE(missing.footerText(), QStringLiteral("erstellt mit TuMo 1.2.4.3"));

    // A competition that cannot be read as a whole is no part of it either: its documents
    // say it was not found, as for a missing one.
    QVERIFY(db->exec(QStringLiteral("UPDATE TUMO_SKELETON SET day = 0 WHERE competition = ? AND match = "
                                    "( SELECT MAX(match) FROM TUMO_SKELETON WHERE competition = ? );"),
                     {f.competition.ID, f.competition.ID}));
    // The same ID as the stored creator, now read after the change above, so the checks that
    // follow mirror those for ID 4711.
    SampleCreator damaged(db, f.competition.ID);
    QCOMPARE(damaged.competitionData().type, 0);
    QVERIFY(damaged.competitionData().name.isEmpty());
    QVERIFY(damaged.competitionData().m_matchDays.isEmpty());
    QCOMPARE(damaged.fileName(), QStringLiteral("Übersicht_"));
    damaged.build();
    QVERIFY(damaged.headerDocument()->isEmpty());
}

void TestTuMoDocCreator::buildingTwiceGivesTheSameDocument()
{
    League f = league(db);
    SampleCreator creator(db, f.competition);
    creator.build();
    // The HTML of all three parts is captured so that a second build has to replace the content
    // rather than add to it.
    const QString header = creator.headerDocument()->toHtml();
    const QString body = creator.bodyDocument()->toHtml();
    const QString footer = creator.footerText();
    creator.build();
    QCOMPARE(creator.headerDocument()->toHtml(), header);
    QCOMPARE(creator.bodyDocument()->toHtml(), body);
    QCOMPARE(creator.footerText(), footer);
}

// Expands to the test runner's main for this class.
TUMO_TEST_MAIN(TestTuMoDocCreator)
#include "tst_tumodoccreator.moc"
