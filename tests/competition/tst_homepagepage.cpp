/*
 * Tests homepagePage, which builds an HTML page from a competition, an optional results-service
 * address and a footer date. It also tests writeHomepagePage, which writes such a page to a file.
 * Each test gets a fresh database and the stored cup, changes fields of its in-memory copy and
 * checks strings in the returned page. Nothing is saved back.
 */
#include "competitionfixture.h"
#include "homepagepage.h"
#include "tumotest.h"

#include <QFile>
#include <QRegularExpression>

// The page a club puts on its homepage, built from the cup fixture: two days (groups A
// and B, then the final day).
class TestHomepagePage : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        db = new TuMoDB;
        teams = cupfixture::prepare(db, QStringLiteral("homepage.ldb"));
        QCOMPARE(teams.size(), 7);
        cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
        QVERIFY(cup.ID > 0);
        QCOMPARE(cup.m_matchDays.size(), 2);
    }

    void cleanup()
    {
        cup = TuMoCompetition();
        delete db;
        db = nullptr;
    }

    void pageHoldsRankingTeamsAndEveryDay()
    {
        cup.name = QStringLiteral("Pokal <Nord> & \"Süd\"");
        cup.remark = QStringLiteral("Anpfiff <pünktlich>");
        // The date argument ends the page as the footer, 14.05.2024.
        const QString page = homepagePage(cup, QString(), QDate(2024, 5, 14));
        QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html PUBLIC")));
        QVERIFY(page.contains(QStringLiteral("<body onLoad=\"openDetails()\">")));
        // The name and remark are HTML-escaped, double quotes included.
        QVERIFY(page.contains(QStringLiteral("<h2>Pokal &lt;Nord&gt; &amp; &quot;Süd&quot;</h2>")));
        QVERIFY(page.contains(QStringLiteral("<br>Anpfiff &lt;pünktlich&gt;</info>")));
        QVERIFY(page.contains(QStringLiteral("function openDetails")));
        QVERIFY(page.endsWith(QStringLiteral("<p class=\"footer\">---  14.05.2024  ---</p>")));
        // Every team of the cup is named, and the markup in a team's name stays text.
        QVERIFY(page.contains(QStringLiteral("Nord &lt;b&gt;2&lt;/b&gt;")));
        QVERIFY(!page.contains(QStringLiteral("<b>2</b>")));
        for (const char *name : {"Nord 1", "Süd 1", "Süd 2", "West 1", "West 2", "Ost 1"})
            QVERIFY2(page.contains(QString::fromUtf8(name)), name);
        // Two days: two fold-outs, neither open; the style sheet decides every width.
        QVERIFY(page.contains(QStringLiteral("<details id=\"day1\" >")));
        QVERIFY(page.contains(QStringLiteral("<details id=\"day2\" >")));
        QVERIFY(!page.contains(QStringLiteral("open=\"1\"")));
        QCOMPARE(page.count(QStringLiteral("<resultlist>")), 2);
        // No element carries a width attribute.
        QVERIFY(!page.contains(QRegularExpression(QStringLiteral("width=\"\\S+\""))));
        QVERIFY(!page.contains(QStringLiteral("class=\"cycleball\"")));
    }

    void aSingleDayIsOpen()
    {
        // With one day left, its fold-out is written open.
        cup.m_matchDays.resize(1);
        const QString page = homepagePage(cup, QString(), QDate(2024, 5, 14));
        QVERIFY(page.contains(QStringLiteral("<details id=\"day1\"  open=\"1\">")));
        QCOMPARE(page.count(QStringLiteral("<details")), 1);
    }

    void summaryNamesEachDateOnce()
    {
        QVector<TuMoMatchGroup> &groups = cup.m_matchDays[0].m_groups;
        QCOMPARE(groups.size(), 2);
        groups[0].dateTime = QDateTime(QDate(2024, 5, 12), QTime(10, 0));
        groups[1].dateTime = QDateTime(QDate(2024, 5, 12), QTime(14, 30));
        // The final day has no date, so only the first day's two groups give dates.
        cup.m_matchDays[1].m_groups[0].dateTime = QDateTime();
        QString page = homepagePage(cup, QString(), QDate(2024, 5, 14));
        // Two groups on the same day give a single date element in the summary.
        QCOMPARE(page.count(QStringLiteral("<div class=\"date\">12.05.2024</div>")), 1);
        QCOMPARE(page.count(QStringLiteral("<div class=\"date\">")), 1);
        QVERIFY(page.contains(QStringLiteral(",  12.05.2024,  14:30<br><br>")));

        // Once the groups fall on different days, the summary names both dates in order.
        groups[1].dateTime = QDateTime(QDate(2024, 5, 13), QTime(9, 0));
        page = homepagePage(cup, QString(), QDate(2024, 5, 14));
        QVERIFY(page.contains(QStringLiteral(",  <div class=\"date\">12.05.2024</div>,  <div class=\"date\">13.05.2024</div></summary>")));
    }

    void resultsServiceLinkOnlyForWebAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("https") << QStringLiteral("https://results.example/liga?id=4&s=2")
                               << QStringLiteral("<a href=\"https://results.example/liga?id=4&amp;s=2\">Vandor</a>");
        // A double quote in the address is percent-encoded to %22, so it cannot end the href
        // attribute.
        QTest::newRow("quote") << QStringLiteral("http://results.example/a\"onmouseover=\"x")
                               << QStringLiteral("<a href=\"http://results.example/a%22onmouseover=%22x\">Vandor</a>");
        // Other schemes, and an empty address, give no link section at all.
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void resultsServiceLinkOnlyForWebAddresses()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        const QString page = homepagePage(cup, url, QDate(2024, 5, 14));
        if (expected.isEmpty()) {
            QVERIFY(!page.contains(QStringLiteral("class=\"cycleball\"")));
        } else {
            QVERIFY(page.contains(QStringLiteral("<div class=\"cycleball\">tagesaktuelle Ergebnisse auf &nbsp;")));
            // On failure the message shows the part of the page after the link's class name.
            QVERIFY2(page.contains(expected), qPrintable(page.section(QStringLiteral("cycleball"), 2, 2).left(200)));
        }
    }

    void writeReplacesWholeOrReportsTheFailure()
    {
        const QString name = QStringLiteral("homepage.html");
        QString error;
        QVERIFY(writeHomepagePage(name, QStringLiteral("<p>Ä</p>"), &error));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("<p>Ä</p>"));

        // A folder that does not exist makes the write fail and fills the error text.
        QVERIFY(!writeHomepagePage(QStringLiteral("no/such/folder/homepage.html"), QStringLiteral("x"), &error));
        QVERIFY(!error.isEmpty());
    }

private:
    TuMoDB *db = nullptr;
    QList<int> teams;
    TuMoCompetition cup;
};

TUMO_TEST_MAIN(TestHomepagePage)
#include "tst_homepagepage.moc"
