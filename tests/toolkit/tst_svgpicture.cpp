#include "craftedimage.h"
#include "imagereader.h"
#include "localfiletrap.h"
#include "picturedecoder.h"
#include "processcost.h"
#include "svgpicture.h"
#include "tumotest.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>

// SVG pictures through ImageReader (the picture worker), and through PictureDecoder with
// the program's drawer in this process where the drawer alone is judged: drawn at the size they are shown at, never reading a file or a
// pipe a reference names, with embedded pictures within the caps, and otherwise drawn as
// Qt draws them.

Q_DECLARE_METATYPE(ImageReader::Status)

namespace {

QByteArray base64Image(const QByteArray &picture, const char *type = "image/png")
{
    return "<image width=\"30\" height=\"30\" xlink:href=\"data:" + QByteArray(type) + ";base64,"
           + picture.toBase64() + "\"/>";
}

// One path whose lines cross the picture from side to side.
QByteArray crossingLines(int count)
{
    QByteArray path = "M0 0";
    for (int i = 0; i < count; ++i)
        path += i % 2 ? " L300 " + QByteArray::number(i * 7 % 300) : " L0 " + QByteArray::number(i * 13 % 300);
    return crafted::svg(300, 300, "<path d=\"" + path + "\" fill=\"red\" fill-opacity=\"0.5\"/>");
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

// A logo of 60 x 60 pixels, its left half green, with the elements given.
QByteArray logo(const QByteArray &body)
{
    return crafted::svg(60, 60, "<rect width=\"30\" height=\"60\" fill=\"green\"/>" + body);
}

QImage drawnByQt(const QByteArray &svg, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
    return image;
}

} // namespace

class TestSvgPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isDrawnAtTheSizeItIsShown_data();
    void isDrawnAtTheSizeItIsShown();
    void isDrawnWithoutReferencesToOutside_data();
    void isDrawnWithoutReferencesToOutside();
    void isDrawnAsQtDrawsIt_data();
    void isDrawnAsQtDrawsIt();
    void isJudgedByWhatItHolds_data();
    void isJudgedByWhatItHolds();
    void embeddedPhotoIsDrawnFromItsReducedScale();
    void isNotRefusedByAGuessAtItsCost_data();
    void isNotRefusedByAGuessAtItsCost();
};

void TestSvgPicture::initTestCase()
{
    SvgPicture::install();
}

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
    // Qt draws it in about a tenth of a second; a count of its outlines made it seconds.
    QTest::newRow("coat of arms of 4000 small shapes") << crafted::svgCoatOfArms(4000) << logo << QSize(640, 480)
                                                       << QSize(300, 225);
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

void TestSvgPicture::isDrawnWithoutReferencesToOutside_data()
{
    // @FILE@ and @FIFO@ stand for a file and a named pipe, @RELATIVE@ for the file as
    // named from the working folder.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("drawnAs"); // what Qt draws of it without the reference

    const QByteArray image = "<image width=\"60\" height=\"60\" ";
    const QByteArray none = logo(QByteArray());
    // Qt 5.15 reads xlink:href only: an empty href in front let a scan pass.
    QTest::newRow("href empty, xlink:href naming a file")
        << logo(image + "href=\"\" xlink:href=\"@FILE@\"/>") << none;
    QTest::newRow("href empty, xlink:href naming a pipe")
        << logo(image + "href=\"\" xlink:href=\"@FIFO@\"/>") << none;
    // A picture linked rather than embedded, as an editor links it, on the sender's disk.
    QTest::newRow("linked logo")
        << logo("<g xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\"><circle cx=\"45\" "
                "cy=\"45\" r=\"10\" fill=\"blue\"/>" + image + "xlink:href=\"@FILE@\" sodipodi:absref=\"@FILE@\" "
                "preserveAspectRatio=\"none\"/></g>")
        << logo("<circle cx=\"45\" cy=\"45\" r=\"10\" fill=\"blue\"/>");
    QTest::newRow("file url") << logo(image + "xlink:href=\"file://@FIFO@\"/>") << none;
    QTest::newRow("relative path") << logo(image + "xlink:href=\"@RELATIVE@\"/>") << none;
    QTest::newRow("path behind spaces") << logo(image + "xlink:href=\" \t@FIFO@\"/>") << none;
    QTest::newRow("path in front of data")
        << logo(image + "href=\"@FIFO@\" xlink:href=\"data:image/png;base64,"
                + crafted::picture(2, 2).toBase64() + "\"/>")
        << logo(image + "xlink:href=\"data:image/png;base64," + crafted::picture(2, 2).toBase64() + "\"/>");
    QTest::newRow("another prefix bound to xlink")
        << logo("<g xmlns:l=\"http://www.w3.org/1999/xlink\">" + image + "l:href=\"@FIFO@\"/></g>") << none;
    QTest::newRow("xlink prefix bound elsewhere")
        << logo("<g xmlns:xlink=\"urn:elsewhere\">" + image + "xlink:href=\"@FIFO@\"/></g>") << none;
    QTest::newRow("prefixed image") << logo("<svg:image xmlns:svg=\"http://www.w3.org/2000/svg\" width=\"60\" "
                                            "height=\"60\" xlink:href=\"@FIFO@\"/>")
                                    << none;
    QTest::newRow("image by a fragment") << logo(image + "xlink:href=\"#@RELATIVE@\"/>") << none;
    // Qt reads a style sheet an instruction names from its file.
    QTest::newRow("style sheet naming a file")
        << "<?xml-stylesheet type=\"text/css\" href=\"@FILE@\"?>\n" + logo(QByteArray()) << none;
    QTest::newRow("style sheet naming a pipe")
        << "<?xml-stylesheet href=\"@FIFO@\" type=\"text/css\"?>\n" + logo(QByteArray()) << none;
    // What Qt looks up in the document only, or not at all: left out all the same.
    QTest::newRow("uses, gradients, style and entities")
        << "<!DOCTYPE svg [<!ENTITY pipe SYSTEM \"@FIFO@\">]>\n"
               + logo("<style>@import url(@FILE@); @import \"@FIFO@\"; circle { fill: url(@FIFO@#a) }</style>"
                      "<linearGradient id=\"g\" xlink:href=\"@FIFO@#h\"><stop offset=\"0\" stop-color=\"blue\"/>"
                      "</linearGradient><rect x=\"30\" width=\"30\" height=\"30\" fill=\"url(#g)\"/>"
                      "<use xlink:href=\"@FIFO@#a\"/><use href=\"@FILE@\"/><a xlink:href=\"file://@FILE@\">"
                      "<circle cx=\"45\" cy=\"45\" r=\"10\"/></a><text>&pipe;</text>")
        << logo("<style>@import url(@FILE@); @import \"@FIFO@\"; circle { fill: url(@FIFO@#a) }</style>"
                "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"blue\"/></linearGradient>"
                "<rect x=\"30\" width=\"30\" height=\"30\" fill=\"url(#g)\"/><use/><use/><a>"
                "<circle cx=\"45\" cy=\"45\" r=\"10\"/></a><text></text>");
}

void TestSvgPicture::isDrawnWithoutReferencesToOutside()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, drawnAs);
    LocalFileTrap trap;
    QVERIFY2(trap.isReady(), qPrintable(trap.errorText()));
    const auto named = [&trap](QByteArray svg) {
        return svg.replace("@FILE@", QFile::encodeName(trap.filePath()))
            .replace("@FIFO@", QFile::encodeName(trap.fifoPath()))
            .replace("@RELATIVE@", QFile::encodeName(QDir::current().relativeFilePath(trap.filePath())));
    };
    trap.arm();
    ImageReader reader(named(data), QSize(60, 60));
    QCOMPARE(reader.status(), ImageReader::Ok);
    const QImage image = reader.read();
    trap.disarm();
    QVERIFY(!trap.wasOpened());
    QVERIFY(!trap.hadToUnblock());
    QCOMPARE(image, drawnByQt(named(drawnAs), QSize(60, 60)));
    QCOMPARE(image.pixel(15, 30), qRgb(0, 128, 0));
}

void TestSvgPicture::isDrawnAsQtDrawsIt_data()
{
    QTest::addColumn<QByteArray>("data");

    const QByteArray text = "<text x=\"2\" y=\"40\" font-size=\"12\"";
    QTest::newRow("logo") << crafted::svgLogo(120, 80);
    QTest::newRow("prefixes") << QByteArray(
        "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"60\"><svg:rect width=\"30\" "
        "height=\"30\" fill=\"red\"/><rect x=\"30\" width=\"30\" height=\"30\" fill=\"blue\"/></svg:svg>");
    // Qt takes every run of text in a style element as a style sheet of its own.
    QTest::newRow("styles") << logo("<style type=\"text/css\"><![CDATA[ .a { fill: red } ]]>.b { fill: <!-- x -->"
                                    "blue } .c { fill: yellow }<![CDATA[.d { stroke: black; stroke-width: 3 }]]>"
                                    "</style><rect class=\"a d\" x=\"30\" width=\"10\" height=\"10\"/><rect "
                                    "class=\"b\" x=\"40\" width=\"10\" height=\"10\"/><rect class=\"c\" x=\"50\" "
                                    "width=\"10\" height=\"10\" style=\"stroke: &quot;red&quot;\"/>");
    // An entity the reader does not know and a style sheet instruction, both left out,
    // still part a style element's runs.
    QTest::newRow("styles parted") << QByteArray(
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n")
        + logo("<style>.a { fill: &unknown; red } .b { fill: blue } .c { fill: <?xml-stylesheet href=\"x.css\"?> "
               "yellow }</style><rect class=\"a\" x=\"30\" width=\"10\" height=\"10\"/><rect class=\"b\" "
               "x=\"40\" width=\"10\" height=\"10\"/><rect class=\"c\" x=\"50\" width=\"10\" height=\"10\"/>");
    // As an illustration program writes them: the namespaces as entities, an element
    // of the document in one, an attribute whose default the DTD gives.
    QTest::newRow("entities") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
        "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" [\n  <!ENTITY ns_svg \"http://www.w3.org/2000/svg\">\n"
        "  <!ENTITY shape \"<rect x='30' width='30' height='20' fill='blue'/>\">\n  <!ENTITY red \"fill: red\">\n"
        "  <!ATTLIST circle fill CDATA \"yellow\">\n]>\n<svg xmlns=\"&ns_svg;\" width=\"60\" height=\"60\">"
        "&shape;<circle cx=\"15\" cy=\"45\" r=\"12\"/><rect width=\"20\" height=\"20\" style=\"&red;\"/>"
        "<text x=\"2\" y=\"58\" font-size=\"9\">A&nbsp;B &amp; C&#13;D</text></svg>");
    QTest::newRow("spaces kept") << logo(text + " xml:space=\"preserve\">  R  V\tNo&#13;rd\n  </text><text x=\"2\" "
                                         "y=\"55\" font-size=\"12\" xml:space=\"default\">  R  V\tNord\n  </text>");
    QTest::newRow("text runs") << logo(text + ">R<!-- x -->V<?note x?> <tspan fill=\"red\">N</tspan>ord<![CDATA[ "
                                              "<e> ]]></text>");
    QTest::newRow("lines in attributes") << logo("<path d=\"M30 0&#10;L60 0&#9;L60\n30\r\nZ\" fill=\"blue\" "
                                                 "transform=\"translate(0,&#13;10)\"/>");
    QTest::newRow("references within") << logo(
        "<defs><linearGradient id=\"a\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" "
        "stop-color=\"blue\"/></linearGradient><linearGradient id=\"b\" xlink:href=\"#a\" x2=\"0\" y2=\"1\"/>"
        "<g id=\"c\"><rect x=\"30\" width=\"10\" height=\"10\" fill=\"url(#b)\"/></g></defs><use xlink:href=\"#c\"/>"
        "<use href=\"#c\" x=\"10\" y=\"20\"/>" + base64Image(crafted::picture(4, 4)));
    const QString utf16 = QString::fromUtf8(logo(text + ">Müller &amp; Söhne</text>"));
    QTest::newRow("utf-16") << QByteArray("\xff\xfe", 2)
                                   + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2);
}

void TestSvgPicture::isDrawnAsQtDrawsIt()
{
    QFETCH(QByteArray, data);
    QSvgRenderer qt(data);
    QVERIFY(qt.isValid());
    const QSize size = qt.defaultSize();
    ImageReader reader(data, size);
    QCOMPARE(reader.status(), ImageReader::Ok);
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QCOMPARE(image, drawnByQt(data, size));
    QVERIFY(image != drawnByQt(crafted::svg(size.width(), size.height(), QByteArray()), size));
}

void TestSvgPicture::isJudgedByWhatItHolds_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<ImageReader::Status>("status");
    QTest::addColumn<QSize>("size");

    const auto embedded = [](const QByteArray &picture) {
        return "\"data:image/png;base64," + picture.toBase64() + '"';
    };
    const QByteArray image = "<image width=\"30\" height=\"30\" ";
    const QByteArray small = embedded(crafted::picture(4, 4));
    const QByteArray large = embedded(crafted::pngClaiming(20000, 20000));
    QTest::newRow("href empty, xlink:href embedding a png of 20000 x 20000")
        << crafted::svg(30, 30, image + "href=\"\" xlink:href=" + large + "/>") << ImageReader::TooLarge
        << QSize(20000, 20000);
    QTest::newRow("href embedding a png of 20000 x 20000, xlink:href a small one")
        << crafted::svg(30, 30, image + "href=" + large + " xlink:href=" + small + "/>") << ImageReader::TooLarge
        << QSize(20000, 20000);
    QTest::newRow("another prefix embedding a png of 20000 x 20000")
        << crafted::svg(30, 30, "<g xmlns:l=\"http://www.w3.org/1999/xlink\">" + image + "l:href=" + large
                                    + " xlink:href=" + small + "/></g>")
        << ImageReader::TooLarge << QSize(20000, 20000);
    QTest::newRow("behind spaces") << crafted::svg(30, 30, image + "xlink:href=\"\n " + large.mid(1) + "/>")
                                   << ImageReader::TooLarge << QSize(20000, 20000);
    const QByteArray atTheCap = embedded(crafted::pngClaiming(4096, 4096));
    QTest::newRow("two of 4096 x 4096") << crafted::svg(30, 30, image + "href=" + atTheCap + " xlink:href=" + atTheCap
                                                                    + "/>")
                                        << ImageReader::TooComplex << QSize();
    QTest::newRow("embedding an svg behind a small png")
        << crafted::svg(30, 30, image + "xlink:href=" + small + " href=\"data:image/svg+xml;base64,"
                                    + crafted::svgLogo(30, 30).toBase64() + "\"/>")
        << ImageReader::NotAPicture << QSize();
    QTest::newRow("small ones") << crafted::svg(30, 30, image + "href=" + small + " xlink:href=" + small + "/>")
                                << ImageReader::Ok << QSize(30, 30);
    QTest::newRow("embedding a png of 20000 x 20000")
        << crafted::svg(30, 30, base64Image(crafted::pngClaiming(20000, 20000))) << ImageReader::TooLarge
        << QSize(20000, 20000);
    // Qt would read it all the same, at the cost of the length its text claims.
    QTest::newRow("embedding a png whose text claims more than it holds")
        << crafted::svg(30, 30, base64Image(crafted::pngWithTextClaiming(0x20000015))) << ImageReader::NotAPicture
        << QSize();
    // Qt would draw it at its declared size, whatever the outer picture is shown at, and
    // read what it names.
    QTest::newRow("embedding an svg") << crafted::svg(30, 30, base64Image(crafted::svgLogo(30, 30), "image/svg+xml"))
                                      << ImageReader::NotAPicture << QSize();
    QTest::newRow("declared 20000 x 20000") << crafted::svgLogo(20000, 20000) << ImageReader::TooLarge
                                            << QSize(20000, 20000);
    // Entities of a few bytes expanding to far more than the document.
    const QByteArray expanding = "<!DOCTYPE svg [<!ENTITY e \"" + QByteArray(4000, ' ') + "\">]>\n"
                                 + crafted::svg(30, 30, "<text>" + QByteArray("&e;").repeated(5000) + "</text>");
    QTest::newRow("expanding beyond 16 MiB") << expanding << ImageReader::TooManyBytes << QSize();
    QTest::newRow("nested 3000 deep") << crafted::svg(30, 30, QByteArray("<g>").repeated(3000)
                                                                  + QByteArray("</g>").repeated(3000))
                                      << ImageReader::NotAPicture << QSize();
}

void TestSvgPicture::isJudgedByWhatItHolds()
{
    QFETCH(QByteArray, data);
    QFETCH(ImageReader::Status, status);
    QFETCH(QSize, size);
    // The drawer's own judgement, in this process: the picture worker's bounds, which would
    // end what slips through, are tested with the picture reader.
    PictureDecoder reader(data);
    QCOMPARE(reader.status(), status);
    QCOMPARE(reader.size(), size);
    QCOMPARE(reader.read().isNull(), status != ImageReader::Ok);
}

void TestSvgPicture::embeddedPhotoIsDrawnFromItsReducedScale()
{
    // A camera's photo, as an SVG editor embeds it: beyond the cap, a JPEG is decoded at
    // a reduced scale. Decoded whole, it would take 70 MB.
    const QByteArray photo = crafted::picture(5184, 3456, "JPEG");
    const QByteArray image = "<image width=\"600\" height=\"400\" xlink:href=\"data:image/jpeg;base64,";
    const QByteArray svg = crafted::svg(600, 400, image + photo.toBase64() + "\"/>");
    // Decoded here rather than by the picture worker, for this process's memory to tell.
    QVERIFY(resetPeak());
    const qint64 before = peakKiB();
    PictureDecoder reader(svg);
    QCOMPARE(reader.status(), ImageReader::Ok);
    QCOMPARE(reader.size(), QSize(600, 400));
    const QImage drawn = reader.read();
    const qint64 grown = peakKiB() - before;
    QCOMPARE(drawn.size(), QSize(300, 200));
    QVERIFY(qAbs(QColor(drawn.pixel(150, 100)).green() - QColor(Qt::darkGreen).green()) < 8);
    QVERIFY2(grown < 48 * 1024, qPrintable(QStringLiteral("%1 KiB").arg(grown)));
}

void TestSvgPicture::isNotRefusedByAGuessAtItsCost_data()
{
    // What they cost is bounded where pictures are decoded, by the time and memory
    // drawing them takes.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("size");

    QTest::newRow("20000 shapes of 4096 x 4096") << crafted::svgOfShapes(20000) << QSize(4096, 4096);
    QTest::newRow("one path of 10000 lines across") << crossingLines(10000) << QSize(300, 300);
    QTest::newRow("1000 uses of a group of 1000 shapes") << usesOfAGroup(1000, 1000) << QSize(300, 300);
}

void TestSvgPicture::isNotRefusedByAGuessAtItsCost()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, size);
    // Whether it is refused before it is drawn; drawing it is the picture worker's.
    PictureDecoder reader(data);
    QCOMPARE(reader.status(), ImageReader::Ok);
    QCOMPARE(reader.size(), size);
}

TUMO_TEST_MAIN(TestSvgPicture)
#include "tst_svgpicture.moc"
