#include "craftedimage.h"
#include "imagereader.h"
#include "tumotest.h"

// SVG pictures through ImageReader with the program's drawer (the test main installs it,
// as the program does): drawn at the size they are shown at, and refused when parsing or
// drawing them would cost far more than their pixels, or when they would make Qt read
// a file.

Q_DECLARE_METATYPE(ImageReader::Status)

namespace {

QByteArray base64Image(const QByteArray &picture, const char *type = "image/png")
{
    return "<image width=\"30\" height=\"30\" xlink:href=\"data:" + QByteArray(type) + ";base64,"
           + picture.toBase64() + "\"/>";
}

QByteArray usesOfAGroup(int uses, int shapes)
{
    QByteArray body = "<g id=\"group\">";
    for (int i = 0; i < shapes; ++i)
        body += "<rect width=\"300\" height=\"300\" fill=\"red\"/>";
    body += "</g>";
    for (int i = 0; i < uses; ++i)
        body += "<use xlink:href=\"#group\"/>";
    return crafted::svg(300, 300, body);
}

// Every rule is matched against every element.
QByteArray styleRules(int rules)
{
    QByteArray css;
    QByteArray shapes;
    for (int i = 0; i < rules; ++i) {
        css += ".c" + QByteArray::number(i) + " { fill: red }\n";
        shapes += "<rect class=\"c" + QByteArray::number(i) + "\" width=\"3\" height=\"3\"/>";
    }
    return crafted::svg(300, 300, "<style>" + css + "</style>" + shapes);
}

} // namespace

class TestSvgPicture : public QObject
{
    Q_OBJECT

private slots:
    void isDrawnAtTheSizeItIsShown_data();
    void isDrawnAtTheSizeItIsShown();
    void isRefusedWhenItCostsFarMoreThanItsPixels_data();
    void isRefusedWhenItCostsFarMoreThanItsPixels();
};

void TestSvgPicture::isDrawnAtTheSizeItIsShown_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<QSize>("drawn");

    const QSize logo(300, 300);
    QTest::newRow("club logo") << crafted::svgLogo(4000, 2000) << logo << QSize(4000, 2000) << QSize(300, 150);
    QTest::newRow("page header banner") << crafted::svgLogo(4000, 2000) << QSize(730, 64) << QSize(4000, 2000)
                                        << QSize(128, 64);
    QTest::newRow("smaller than shown") << crafted::svgLogo(120, 80) << logo << QSize(120, 80) << QSize(120, 80);
    QTest::newRow("compressed") << crafted::gzip(crafted::svgLogo(4000, 2000)) << logo << QSize(4000, 2000)
                                << QSize(300, 150);
    // Drawn at its declared size these would take 64 MiB and most of a minute.
    QTest::newRow("2000 shapes of 4096 x 4096") << crafted::svgOfShapes(2000) << logo << QSize(4096, 4096)
                                                << QSize(300, 300);
    QTest::newRow("embedding a png") << crafted::svg(30, 30, base64Image(crafted::picture(30, 30))) << logo
                                     << QSize(30, 30) << QSize(30, 30);
}

void TestSvgPicture::isDrawnAtTheSizeItIsShown()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, shown);
    QFETCH(QSize, declared);
    QFETCH(QSize, drawn);
    ImageReader reader(data, shown);
    QCOMPARE(reader.status(), ImageReader::Ok);
    QCOMPARE(reader.size(), declared);
    const QImage image = reader.read();
    QCOMPARE(image.size(), drawn);
    // Each of them paints the point a quarter across, half down.
    QVERIFY(qAlpha(image.pixel(drawn.width() / 4, drawn.height() / 2)) > 0);
}

void TestSvgPicture::isRefusedWhenItCostsFarMoreThanItsPixels_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<ImageReader::Status>("status");
    QTest::addColumn<QSize>("size");

    QTest::newRow("1000 uses of a group of 1000 shapes") << usesOfAGroup(1000, 1000) << ImageReader::TooComplex
                                                         << QSize();
    QTest::newRow("5000 style rules over 5000 shapes") << styleRules(5000) << ImageReader::TooComplex << QSize();
    QTest::newRow("embedding a png of 20000 x 20000")
        << crafted::svg(30, 30, base64Image(crafted::pngClaiming(20000, 20000))) << ImageReader::TooLarge
        << QSize(20000, 20000);
    // Qt would read it all the same, at the cost of the length its text claims.
    QTest::newRow("embedding a png whose text claims more than it holds")
        << crafted::svg(30, 30, base64Image(crafted::pngWithTextClaiming(0x20000015))) << ImageReader::NotAPicture
        << QSize();
    // Qt would draw it at its declared size, whatever the outer picture is shown at.
    QTest::newRow("embedding an svg") << crafted::svg(30, 30, base64Image(crafted::svgLogo(30, 30), "image/svg+xml"))
                                      << ImageReader::NotAPicture << QSize();
    // Qt would read the file; a named pipe would never answer.
    QTest::newRow("image naming a file")
        << crafted::svg(30, 30, "<image width=\"30\" height=\"30\" xlink:href=\"/tmp/logo.png\"/>")
        << ImageReader::NotAPicture << QSize();
    QTest::newRow("style sheet naming a file")
        << "<?xml-stylesheet type=\"text/css\" href=\"/tmp/logo.css\"?>\n" + crafted::svgLogo(30, 30)
        << ImageReader::NotAPicture << QSize();
    QTest::newRow("declared 20000 x 20000") << crafted::svgLogo(20000, 20000) << ImageReader::TooLarge
                                            << QSize(20000, 20000);
}

void TestSvgPicture::isRefusedWhenItCostsFarMoreThanItsPixels()
{
    QFETCH(QByteArray, data);
    QFETCH(ImageReader::Status, status);
    QFETCH(QSize, size);
    ImageReader reader(data);
    QCOMPARE(reader.status(), status);
    QCOMPARE(reader.size(), size);
    QVERIFY(reader.read().isNull());
}

TUMO_TEST_MAIN(TestSvgPicture)
#include "tst_svgpicture.moc"
