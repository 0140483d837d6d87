/*
 * Checks that setting a language on ApplicationWindow opens that language's rulebook. initTestCase
 * makes DE and GB folders but writes a rulebook only into DE. Each row builds a frame with or
 * without the rulebook option, sets the language, and checks whether the rulebook opened and how
 * many prompts appeared.
 */
#include "applicationwindow.h"
#include "rulebookfixture.h"
#include "tumotest.h"

// The frame with its rulebook in reach of the test.
class Frame : public ApplicationWindow
{
public:
    // The last argument passes the rulebook option through; a frame built with false leaves the
    // rulebook closed.
    explicit Frame(bool withRulebook)
        : ApplicationWindow(QStringLiteral("TuMo"), QStringLiteral("1.2.4.3"), "TuMoHelp.html", withRulebook)
    {
    }
    // Hands out the base class's rulebook member, so tests can query it.
    ReglementDB &reglement() { return rulebook; }
};

class TestRulebookFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void languageOpensItsRulebook_data();
    void languageOpensItsRulebook();
};

void TestRulebookFrame::initTestCase()
{
    QVERIFY(QDir().mkpath(QStringLiteral("DE")));
    QVERIFY(QDir().mkpath(QStringLiteral("GB")));
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("DE/Reglement.ldb"), QStringLiteral("1.1.2017")));
}

void TestRulebookFrame::languageOpensItsRulebook_data()
{
    QTest::addColumn<bool>("withRulebook");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("opened");
    QTest::newRow("the application's frame leaves it closed") << false << "DE" << false;
    QTest::newRow("a frame with the rulebook option") << true << "DE" << true;
    QTest::newRow("a language without rulebook") << true << "GB" << false;
}

void TestRulebookFrame::languageOpensItsRulebook()
{
    QFETCH(bool, withRulebook);
    QFETCH(QString, language);
    QFETCH(bool, opened);
    // All rows run in one test function and there is no init here, so each row clears the prompts
    // itself.
    ScriptedPrompter::current()->reset();
    Frame frame(withRulebook);
    QVERIFY(!frame.reglement().isOpen());
    // The language is passed by pointer; the rulebook only opens here, as the isOpen check before
    // this line shows.
    frame.setLanguage(&language);
    QCOMPARE(frame.reglement().isOpen(), opened);
    if (opened) {
        QVERIFY(frame.reglement().isWriteLocked());
        QCOMPARE(frame.reglement().validityYears(), 3);
    }
    // A missing rulebook is told once, as every failed open is.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), withRulebook && !opened ? 1 : 0);
}

TUMO_TEST_MAIN(TestRulebookFrame)
#include "tst_rulebookframe.moc"
