/*
 * Tests imageHtml and imageHtmlSquare, which append an img tag carrying a base64 PNG data URI to a
 * string. The checks cover scaling into a requested size with the aspect ratio kept, null images
 * adding nothing, and alpha kept in the PNG only when pixels are see-through. The embedded helper
 * decodes the PNG back out of the tag.
 */
#include "imagehtml.h"
#include "tumocoretest.h"

class TestImageHtml : public QObject
{
    Q_OBJECT

private slots:
    void scalesIntoTheSize_data();
    void scalesIntoTheSize();
    void nullPicturesAppendNothing();
    void transparencyIsKeptOnlyWhereItIsUsed_data();
    void transparencyIsKeptOnlyWhereItIsUsed();
};

namespace {
QImage embedded(const QString &html)
{
    // Keeps the text after "base64," and chops the two closing characters, quote and ">", leaving
    // only the payload.
    const QString data = html.section(QStringLiteral("base64,"), 1).chopped(2);
    QImage back;
    back.loadFromData(QByteArray::fromBase64(data.toLatin1()), "PNG");
    return back;
}
}

void TestImageHtml::scalesIntoTheSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("head");
    // A 200 x 100 picture fitted into 50 x 50 keeps its 2:1 ratio, becoming 50 wide and 25 high. A
    // size of -1 x -1 leaves it at 200 x 100.
    QTest::newRow("fit") << QSize(50, 50) << "<img align=\"left\"  height=\"25\" width=\"50\"\nsrc=\"data:image/png;base64,";
    QTest::newRow("unscaled") << QSize(-1, -1) << "<img align=\"left\"  height=\"100\" width=\"200\"\nsrc=\"data:image/png;base64,";
}

void TestImageHtml::scalesIntoTheSize()
{
    QFETCH(QSize, size);
    QFETCH(QString, head);
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::green);
    QString html = QStringLiteral("before");
    imageHtml(image, html, size);
    QVERIFY(html.startsWith(QStringLiteral("before") + head));
    QVERIFY(html.endsWith(QStringLiteral("\">")));
    QVERIFY(!embedded(html).isNull());
}

void TestImageHtml::nullPicturesAppendNothing()
{
    QString html;
    imageHtml(QImage(), html, QSize(10, 10));
    // Both null calls must leave html empty. A 40 x 40 square asked for at 20 then gives 20 x 20.
    imageHtmlSquare(QImage(), html, 20);
    QVERIFY(html.isEmpty());
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(Qt::white);
    imageHtmlSquare(square, html, 20);
    QVERIFY(html.contains(QStringLiteral("height=\"20\" width=\"20\"")));
}

void TestImageHtml::transparencyIsKeptOnlyWhereItIsUsed_data()
{
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("alpha");
    // Both images are ARGB32. Opaque red must come back without an alpha channel, while alpha 128
    // must be kept in the pixel.
    QTest::newRow("opaque picture with an alpha channel") << QColor(Qt::red) << false;
    QTest::newRow("see-through picture") << QColor(0, 0, 255, 128) << true;
}

void TestImageHtml::transparencyIsKeptOnlyWhereItIsUsed()
{
    QFETCH(QColor, fill);
    QFETCH(bool, alpha);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(fill);
    QString html;
    imageHtmlSquare(image, html, 8);
    const QImage back = embedded(html);
    QCOMPARE(back.hasAlphaChannel(), alpha);
    QCOMPARE(qAlpha(back.pixel(3, 3)), fill.alpha());
}

TUMO_CORE_TEST_MAIN(TestImageHtml)
#include "tst_imagehtml.moc"
