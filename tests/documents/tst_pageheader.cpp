/*
 * Tests the HTML that pageHeaderHtml builds for a page header from a Competition, and the header
 * document that DocCreator::createHeader fills from it. Header layout 0 is a three-cell table with
 * logo cells of 20 percent on either side and the texts in the middle. Layout 1 is a centred
 * paragraph whose parts come from the content bits and whose logo is a scaled banner picture.
 * Layouts, logos and content are settings kept through KesuProps in a KesuDB opened fresh for each
 * case. Logos end up as PNG files in the current folder, which init deletes so that one case's
 * files cannot feed the next.
 */
#include "competition.h"
#include "doccreator.h"
#include "kesudb.h"
#include "kesuprops.h"
#include "pageheader.h"
#include "tumotest.h"

#include <QImage>
#include <QPageLayout>
#include <QTextDocument>

// The title holds angle brackets to check that it shows as text in the header document rather than
// being read as a tag.
class HeadedCreator : public DocCreator
{
public:
    explicit HeadedCreator(int pageOrientation = QPageLayout::Portrait) { orientation = pageOrientation; }
    QString title() override { return QStringLiteral("Spielplan <U15>"); }
};

class TestPageHeader : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tableLayoutWithoutLogos();
    void recordTextsAreEscaped();
    void tableLogosAreScaledInTheTagOnly_data();
    void tableLogosAreScaledInTheTagOnly();
    void logoFileOfTheFolderIsAdopted();
    void bannerTexts_data();
    void bannerTexts();
    void bannerLogo_data();
    void bannerLogo();
    void headerPage_data();
    void headerPage();

private:
    static Competition sample();
    static QImage picture(int width, int height);

    // Each case opens a new database file, numbered by fileNumber, so that settings from one case
    // never reach another.
    KesuDB *db = nullptr;
    int fileNumber = 0;
};

void TestPageHeader::init()
{
    // Every case starts with a database of its own and no logo files.
    for (const char *file : {"logo_left.png", "logo_right.png", "logo_banner.png"})
        QFile::remove(QLatin1String(file));
    db = new KesuDB;
    QVERIFY(db->open(QStringLiteral("header%1.ldb").arg(++fileNumber)));
    KesuProps::instance()->setDB(db);
}

void TestPageHeader::cleanup()
{
    // The settings object is detached before the database is deleted, so it never holds a pointer
    // to a deleted object.
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

Competition TestPageHeader::sample()
{
    Competition competition;
    competition.name = QStringLiteral("Kreisliga");
    competition.place = QStringLiteral("Köln");
    competition.date = QDate(2026, 5, 3);
    return competition;
}

QImage TestPageHeader::picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return image;
}

void TestPageHeader::tableLayoutWithoutLogos()
{
    // With no logos, both side cells stay empty. Place and date share one big line, four no-break
    // spaces apart, with the date given day first.
    QCOMPARE(pageHeaderHtml(QStringLiteral("Spielplan"), sample()),
             QStringLiteral("<table width=\"100%\">\n<tr><td width=\"20%\" align=\"left\">\n"
                            "</td><td width=\"60%\" align=\"center\" valign=\"middle\">\n"
                            "<H2>Spielplan</H2><big>Kreisliga</big>\n<br>"
                            "<big>Köln&nbsp;&nbsp;&nbsp;&nbsp;03.05.2026</big>\n"
                            "</td><td width=\"20%\" align=\"right\">\n</td></tr></table>\n"));
    // No logo is set, so no logo file is written.
    QVERIFY(!QFile::exists(QStringLiteral("logo_left.png")));

    Competition open = sample();
    open.date = QDate();
    // Without a date, the four spaces still follow the place.
    QVERIFY(pageHeaderHtml(QStringLiteral("Spielplan"), open).contains(QStringLiteral("<big>Köln&nbsp;&nbsp;&nbsp;&nbsp;</big>")));
}

void TestPageHeader::recordTextsAreEscaped()
{
    Competition competition = sample();
    competition.name = QStringLiteral("Müller & Söhne <b>Cup</b>");
    competition.place = QStringLiteral("\"Halle\" <script>");
    HeadedCreator creator;
    creator.createHeader(competition);
    const QString shown = creator.headerDocument()->toPlainText();
    // The plain text shows the brackets and ampersand as typed, so the title and record texts
    // reach the document escaped. The HTML check below shows that the name becomes &amp; and &lt;
    // entities.
    QVERIFY2(shown.contains(QStringLiteral("Spielplan <U15>")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("Müller & Söhne <b>Cup</b>")));
    QVERIFY(shown.contains(QStringLiteral("\"Halle\" <script>")));
    QVERIFY(pageHeaderHtml(QStringLiteral("x"), competition)
                .contains(QStringLiteral("<big>Müller &amp; Söhne &lt;b&gt;Cup&lt;/b&gt;</big>")));

    // The same texts must stay escaped in the banner layout too.
    KesuProps::setHeaderLayout(1);
    creator.createHeader(competition);
    QVERIFY(creator.headerDocument()->toPlainText().contains(QStringLiteral("Müller & Söhne <b>Cup</b>")));
}

void TestPageHeader::tableLogosAreScaledInTheTagOnly_data()
{
    QTest::addColumn<int>("logo");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<QString>("tag");

    // The expected tags fit each logo into 150 by 64 with its aspect kept, enlarging small ones.
    // 600 by 128 is scaled by 0.25 to 150 by 32, 100 by 200 by 0.32 to 32 by 64, and 40 by 20 by
    // 3.2 to 128 by 64.
    QTest::newRow("wide left") << 0 << QSize(600, 128) << "<img src=\"logo_left.png\" width=\"150\" height=\"32\">";
    QTest::newRow("tall left") << 0 << QSize(100, 200) << "<img src=\"logo_left.png\" width=\"32\" height=\"64\">";
    QTest::newRow("small right") << 1 << QSize(40, 20) << "<img src=\"logo_right.png\" width=\"128\" height=\"64\">";
}

void TestPageHeader::tableLogosAreScaledInTheTagOnly()
{
    QFETCH(int, logo);
    QFETCH(QSize, stored);
    QFETCH(QString, tag);

    KesuProps::setHeaderLogo(logo, picture(stored.width(), stored.height()));
    const QString html = pageHeaderHtml(QStringLiteral("Spielplan"), sample());
    QVERIFY2(html.contains(tag), qPrintable(html));
    const QString file = logo == 0 ? QStringLiteral("logo_left.png") : QStringLiteral("logo_right.png");
    // Only the tag is scaled, and the file keeps the stored size.
    QCOMPARE(QImage(file).size(), stored);
    // The tag stands in the logo's own cell.
    const int cell = html.indexOf(logo == 0 ? QStringLiteral("align=\"left\">\n") : QStringLiteral("align=\"right\">\n"));
    // The 14 and 15 are the lengths of the left and right cell openings, including their newline,
    // so the tag must come right after its cell opens.
    QCOMPARE(html.indexOf(tag), cell + (logo == 0 ? 14 : 15));
}

void TestPageHeader::logoFileOfTheFolderIsAdopted()
{
    // A logo_right.png already in the folder, with no logo set, is used in the tag at the same 150
    // by 64 fit and is taken into the settings as logo 1.
    QVERIFY(picture(300, 64).save(QStringLiteral("logo_right.png")));
    const QString html = pageHeaderHtml(QStringLiteral("Spielplan"), sample());
    QVERIFY(html.contains(QStringLiteral("<img src=\"logo_right.png\" width=\"150\" height=\"32\">")));
    QVERIFY(!html.contains(QStringLiteral("logo_left.png")));
    QVERIFY(!KesuProps::headerLogo(1).isNull());
}

void TestPageHeader::bannerTexts_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("html");

    const QString heading = QStringLiteral("<H2>Spielplan</H2>");
    const QString name = QStringLiteral("<big>Kreisliga</big>\n");
    const QString place = QStringLiteral("<big>Köln&nbsp;&nbsp;&nbsp;&nbsp;03.05.2026</big>\n");
    const QString open = QStringLiteral("<p align=\"center\">\n");
    // The content value is a set of bits: 1 gives the heading, 2 the name and 4 the place, so 7
    // shows all and 0 only the empty paragraph. Four no-break spaces stand between name and place
    // only when both are shown.
    QTest::newRow("all") << 7 << open + heading + name + "&nbsp;&nbsp;&nbsp;&nbsp;" + place + "</p>";
    QTest::newRow("heading") << 1 << open + heading + "</p>";
    QTest::newRow("name") << 2 << open + name + "</p>";
    QTest::newRow("place") << 4 << open + place + "</p>";
    QTest::newRow("name and place") << 6 << open + name + "&nbsp;&nbsp;&nbsp;&nbsp;" + place + "</p>";
    QTest::newRow("nothing") << 0 << open + "</p>";
}

void TestPageHeader::bannerTexts()
{
    QFETCH(int, content);
    QFETCH(QString, html);

    KesuProps::setHeaderLayout(1);
    KesuProps::setHeaderContent(content);
    QCOMPARE(pageHeaderHtml(QStringLiteral("Spielplan"), sample()), html);
}

void TestPageHeader::bannerLogo_data()
{
    QTest::addColumn<int>("scaled");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<QString>("tag");

    // With scaling on, the 1460 by 256 logo is scaled by a quarter to 365 by 64 to fit a height of
    // 64. With a height of 400 the width limit wins: halving gives 730 by 128. With scaling off,
    // the tag carries no size at all.
    QTest::newRow("scaled to height") << 1 << 64 << "<img src=\"logo_banner.png\" width=\"365\" height=\"64\">";
    QTest::newRow("scaled to width") << 1 << 400 << "<img src=\"logo_banner.png\" width=\"730\" height=\"128\">";
    QTest::newRow("own size") << 0 << 64 << "<img src=\"logo_banner.png\" >";
}

void TestPageHeader::bannerLogo()
{
    QFETCH(int, scaled);
    QFETCH(int, maxHeight);
    QFETCH(QString, tag);

    KesuProps::setHeaderLayout(1);
    KesuProps::setBannerLayout(scaled);
    KesuProps::setHeaderMaxHeight(maxHeight);
    KesuProps::setHeaderLogo(2, picture(1460, 256));
    const QString html = pageHeaderHtml(QStringLiteral("Spielplan"), sample());
    QVERIFY2(html.startsWith(QStringLiteral("<p align=\"center\">\n") + tag + QStringLiteral("<H2>")), qPrintable(html));
    // The file holds the logo as the banner shows it at most, 730 pixels wide, in the PNG
    // the picture worker made of it once: no document encodes it again.
    QFile written(QStringLiteral("logo_banner.png"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray png = written.readAll();
    // Even when shown at 365 by 64, the file holds 730 by 128.
    QCOMPARE(QImage::fromData(png, "PNG").size(), QSize(730, 128));
    QByteArray made;
    KesuProps::headerLogo(2, &made);
    QVERIFY(png == made);
    // The side logos belong to the table layout only.
    QVERIFY(!QFile::exists(QStringLiteral("logo_left.png")));
}

void TestPageHeader::headerPage_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSizeF>("page");
    // Landscape swaps the 535 by 782 portrait page.
    QTest::newRow("portrait") << int(QPageLayout::Portrait) << QSizeF(535, 782);
    QTest::newRow("landscape") << int(QPageLayout::Landscape) << QSizeF(782, 535);
}

void TestPageHeader::headerPage()
{
    QFETCH(int, orientation);
    QFETCH(QSizeF, page);

    HeadedCreator creator(orientation);
    // Text already in the header document must be replaced by createHeader, not added to.
    creator.headerDocument()->setPlainText(QStringLiteral("alter Kopf"));
    creator.createHeader(sample());
    QTextDocument *header = creator.headerDocument();
    QCOMPARE(header->pageSize(), page);
    QCOMPARE(header->defaultFont().pointSize(), 10);
    QVERIFY(!header->toPlainText().contains(QStringLiteral("alter Kopf")));
    QVERIFY(header->toPlainText().contains(QStringLiteral("03.05.2026")));
}

TUMO_TEST_MAIN(TestPageHeader)
#include "tst_pageheader.moc"
