/*
 * Tests the helpers that read dates, cell text and links out of HTML turned into a QTextDocument.
 * dateFromText parses one piece of text with an optional page year, and firstDate applies it to
 * fragments in order. allTables and cellFragments walk a document's outer tables and split a cell
 * into text and link pieces, which cellText joins. pageText, lineSeparator and webLink cover the
 * plain text of a page and which links are kept. A small HttpCompetitionReader subclass checks the
 * date-range filter.
 */
#include "httpcompetitionreader.h"
#include "pagescraping.h"
#include "tumotest.h"

#include <QTextDocument>
#include <QTextTable>

namespace {

// A reader that only keeps a range, for the range filter.
class RangeReader : public HttpCompetitionReader
{
public:
    QString name() override { return QStringLiteral("Bereich"); }
    // Only stores the bounds in the inherited fields that inRange reads; nothing is fetched.
    void request(const QDate &first, const QDate &last) override
    {
        from = first;
        to = last;
    }
};

} // namespace

class TestPageScraping : public QObject
{
    Q_OBJECT

private slots:
    // A year of -1 means no page year; text without a year of its own then yields no date, and a
    // year in the text wins over the page's.
    void dateFromTextReadsTheCalendarsForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("day.month.year") << "12.03.2016" << -1 << QDate(2016, 3, 12);
        QTest::newRow("short day and month") << "5.3.2016" << -1 << QDate(2016, 3, 5);
        QTest::newRow("year-month-day") << "2016-3-5" << -1 << QDate(2016, 3, 5);
        // From "14.-16.03.2016" the first piece with day, month and year is 16.03.2016, so that is
        // the date read.
        QTest::newRow("range: the first full date") << "14.-16.03.2016" << -1 << QDate(2016, 3, 16);
        QTest::newRow("followed by words") << "12.03.2016 Open Cup" << -1 << QDate(2016, 3, 12);
        QTest::newRow("no year, none given") << "5.3." << -1 << QDate();
        QTest::newRow("no year, page's year") << "5.3." << 2016 << QDate(2016, 3, 5);
        // With a page year, "3-5" reads as month 3, day 5; "13-45" has neither a valid month nor a
        // valid day and gives an invalid date.
        QTest::newRow("month-day with year") << "3-5" << 2016 << QDate(2016, 3, 5);
        QTest::newRow("month-day out of range") << "13-45" << 2016 << QDate();
        QTest::newRow("weekday first") << "Sa 5.3.2016" << -1 << QDate();
        QTest::newRow("own year wins over page's") << "5.6.2017" << 2016 << QDate(2017, 6, 5);
        QTest::newRow("impossible day") << "31.02.2016" << -1 << QDate();
        QTest::newRow("empty") << "" << 2016 << QDate();
        QTest::newRow("words only") << "Kalender" << 2016 << QDate();
        QTest::newRow("white space around") << "  12.03.2016\t" << -1 << QDate(2016, 3, 12);
    }

    void dateFromTextReadsTheCalendarsForms()
    {
        QFETCH(QString, text);
        QFETCH(int, year);
        QFETCH(QDate, expected);
        QCOMPARE(dateFromText(text, year), expected);
    }

    void firstDateTakesTheFirstFragmentWithADate()
    {
        // The weekday makes "Sa 1.1.2016" unreadable, so 2.2.2016 is the first date; the
        // fragment's href plays no part.
        const QList<HtmlFragment> fragments = {{"Termin", ""}, {"Sa 1.1.2016", ""}, {"2.2.2016", "x"}, {"3.3.2016", ""}};
        QCOMPARE(firstDate(fragments, -1), QDate(2016, 2, 2));
        QCOMPARE(firstDate({}, 2016), QDate());
    }

    void cellFragmentsKeepTheLinksOfACell()
    {
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<table><tr><td>Wort <a href=\"http://a.example/x\">Link</a>"
                                   "<table><tr><td>innen</td></tr></table></td></tr></table>"));
        const QList<QTextTable *> tables = allTables(&doc);
        QCOMPARE(tables.size(), 1);
        // The nested table's text is not among the cell's fragments; the text run and the link
        // become separate fragments, and only the link carries an href.
        const QList<HtmlFragment> fragments = cellFragments(tables.first()->cellAt(0, 0));
        QCOMPARE(fragments.size(), 2);
        QCOMPARE(fragments.at(0).text, QStringLiteral("Wort "));
        QCOMPARE(fragments.at(0).href, QString());
        QCOMPARE(fragments.at(1).text, QStringLiteral("Link"));
        QCOMPARE(fragments.at(1).href, QStringLiteral("http://a.example/x"));
        QVERIFY(cellFragments(QTextTableCell()).isEmpty());
        // A cell outside the table, like a default one, is invalid and gives no fragments.
        QVERIFY(cellFragments(tables.first()->cellAt(5, 5)).isEmpty());
    }

    void cellTextJoinsSimplifiedFragments()
    {
        // Each fragment is simplified on its own and they are joined with single spaces, so the
        // empty middle fragment leaves two spaces: "Kunst rad" + " " + "" + " " + "Cup".
        QCOMPARE(cellText({{"  Kunst  rad ", ""}, {"", ""}, {"Cup", "x"}}), QStringLiteral("Kunst rad  Cup"));
        QCOMPARE(cellText({}), QString());
    }

    // Only outer tables count, in document order, including one inside a div; the table nested in
    // a cell is not listed, and a null document gives none.
    void allTablesListsOuterTablesInOrder()
    {
        QTextDocument doc;
        doc.setHtml(QStringLiteral("<p>vorher</p><table><tr><td>a<table><tr><td>innen</td></tr></table></td></tr></table>"
                                   "<div><table><tr><td>b</td><td>c</td></tr></table></div>"));
        const QList<QTextTable *> tables = allTables(&doc);
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables.at(0)->columns(), 1);
        QCOMPARE(tables.at(1)->columns(), 2);
        QVERIFY(allTables(nullptr).isEmpty());
    }

    void lineSeparatorIsWhatABreakBecomes()
    {
        QTextDocument doc;
        doc.setHtml(QStringLiteral("eins<br>zwei"));
        QVERIFY(doc.toPlainText().contains(QStringLiteral("eins")));
        // A <br> becomes U+2028 inside the same block rather than starting a new one.
        QCOMPARE(lineSeparator(), QString(QChar(0x2028)));
        QVERIFY(doc.firstBlock().text().contains(lineSeparator()));
    }

    void pageTextEndsAtTheFirstNul()
    {
        // Everything from the embedded NUL on is dropped; the bytes before it are read as UTF-8.
        QCOMPARE(pageText(QByteArray("Gr\xc3\xbc\xc3\x9f" "e\0Rest", 12)), QStringLiteral("Grüße"));
    }

    // Only http and https links with a host are kept, whatever the case of the scheme; the other
    // rows give an empty result.
    void webLinkTakesOnlyHttpAndHttps_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("taken");
        QTest::newRow("http") << "http://a.example/x.pdf" << true;
        QTest::newRow("https") << "HTTPS://a.example/x.pdf" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("relative") << "/x.pdf" << false;
        QTest::newRow("no host") << "http:///x" << false;
        QTest::newRow("mail") << "mailto:a@b.example" << false;
    }

    void webLinkTakesOnlyHttpAndHttps()
    {
        QFETCH(QString, url);
        QFETCH(bool, taken);
        QCOMPARE(!webLink(QUrl(url, QUrl::TolerantMode)).isEmpty(), taken);
    }

    // Both bounds are inclusive; with both bounds invalid every date passes, an invalid one too.
    void inRangeKeepsBothBounds()
    {
        RangeReader reader;
        reader.request(QDate(2016, 5, 10), QDate(2016, 5, 12));
        QVERIFY(reader.inRange(QDate(2016, 5, 10)));
        QVERIFY(reader.inRange(QDate(2016, 5, 12)));
        QVERIFY(!reader.inRange(QDate(2016, 5, 9)));
        QVERIFY(!reader.inRange(QDate(2016, 5, 13)));
        reader.request(QDate(), QDate());
        QVERIFY(reader.inRange(QDate(1999, 1, 1)));
        QVERIFY(reader.inRange(QDate()));
    }
};

TUMO_TEST_MAIN(TestPageScraping)
#include "tst_pagescraping.moc"
