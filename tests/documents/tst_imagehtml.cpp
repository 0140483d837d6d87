/*
 * Checks the HTML image tag that pixmapHtml and imageHtmlSquare append to a string: the height and
 * width written into it, that the data after "base64," decodes back to a PNG, and that null
 * pictures append nothing.
 */
#include "imagehtml.h"
#include "tumotest.h"

class TestImageHtml : public QObject
{
    Q_OBJECT

private slots:
    void scalesIntoTheSize_data();
    void scalesIntoTheSize();
    void nullPicturesAppendNothing();
};

void TestImageHtml::scalesIntoTheSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("head");
    // A 200 x 100 pixmap fitted into 50 x 50 keeps its 2:1 ratio, giving width 50 and height 25; a
    // size of -1 x -1 leaves it at 200 x 100.
    QTest::newRow("fit") << QSize(50, 50) << "<img align=\"left\"  height=\"25\" width=\"50\"\nsrc=\"data:image/png;base64,";
    QTest::newRow("unscaled") << QSize(-1, -1) << "<img align=\"left\"  height=\"100\" width=\"200\"\nsrc=\"data:image/png;base64,";
}

void TestImageHtml::scalesIntoTheSize()
{
    QFETCH(QSize, size);
    QFETCH(QString, head);
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::green);
    QString html = QStringLiteral("before");
    pixmapHtml(pixmap, html, size);
    QVERIFY(html.startsWith(QStringLiteral("before") + head));
    QVERIFY(html.endsWith(QStringLiteral("\">")));
    // Takes the rest after "base64," and drops the closing quote and bracket, leaving only the
    // encoded PNG.
    const QString data = html.section(QStringLiteral("base64,"), 1).chopped(2);
    QImage back;
    QVERIFY(back.loadFromData(QByteArray::fromBase64(data.toLatin1()), "PNG"));
}

void TestImageHtml::nullPicturesAppendNothing()
{
    QString html;
    pixmapHtml(QPixmap(), html, QSize(10, 10));
    imageHtmlSquare(QImage(), html, 20);
    QVERIFY(html.isEmpty());
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::white);
    imageHtmlSquare(square, html, 20);
    // A 40 x 40 square limited to 20 gives a 20 x 20 tag.
    QVERIFY(html.contains(QStringLiteral("height=\"20\" width=\"20\"")));
}

TUMO_TEST_MAIN(TestImageHtml)
#include "tst_imagehtml.moc"
