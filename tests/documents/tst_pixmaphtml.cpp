/*
 * Checks that pixmapHtml appends to a string an img tag holding the pixmap as base64 PNG data,
 * scaled into a given size with its aspect kept, and that a null pixmap appends nothing.
 */
#include "pixmaphtml.h"
#include "tumotest.h"

class TestPixmapHtml : public QObject
{
    Q_OBJECT

private slots:
    void scalesIntoTheSize();
    void nullPixmapAppendsNothing();
};

void TestPixmapHtml::scalesIntoTheSize()
{
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::green);
    QString html = QStringLiteral("before");
    pixmapHtml(pixmap, html, QSize(50, 50));
    // 200 by 100 fitted into 50 by 50 gives 50 wide and 25 high.
    QVERIFY(html.startsWith(QStringLiteral("before<img align=\"left\"  height=\"25\" width=\"50\"\nsrc=\"data:image/png;base64,")));
    const QString data = html.section(QStringLiteral("base64,"), 1).chopped(2);
    QImage back;
    QVERIFY(back.loadFromData(QByteArray::fromBase64(data.toLatin1()), "PNG"));
    QCOMPARE(back.pixelColor(10, 10), QColor(Qt::green));
    html.clear();
    pixmapHtmlSquare(pixmap, html, 20);
    // Fitted into a square of 20, the same pixmap gives 20 by 10.
    QVERIFY(html.contains(QStringLiteral("height=\"10\" width=\"20\"")));
}

void TestPixmapHtml::nullPixmapAppendsNothing()
{
    QString html;
    pixmapHtml(QPixmap(), html, QSize(10, 10));
    pixmapHtmlSquare(QPixmap(), html, 10);
    QVERIFY(html.isEmpty());
}

TUMO_TEST_MAIN(TestPixmapHtml)
#include "tst_pixmaphtml.moc"
