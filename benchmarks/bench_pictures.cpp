// Hostile pictures and what reading them costs through the capped ImageReader, as a view
// that shows a club's logo reads it (vector pictures drawn by the program's drawer).
//
//   bench_pictures write DIR       writes the pictures below into DIR (about 60 MB)
//   bench_pictures read FILE...    reads each file and prints its status, the size its
//                                  header claims, the size decoded and the milliseconds
//
// Pictures are read through the picture worker, made ready before the time is taken;
// `read` prints the largest memory the worker took, of all files it read (one file a
// run tells that file's). Each picture
// keeps within the caps on bytes and on the size its header claims, or hides what it
// decodes from the header:
//   ico-png-20000.ico, cur-png-20000.cur   an icon and a cursor of 16 x 16 pixels whose
//                                          one entry is a PNG of 20000 x 20000
//   ico-entry-beyond.ico                   the icon, its entry listed as reaching 4 GiB
//                                          beyond the end of the data
//   svgz-3gib.svgz                         3 MB of compressed SVG that inflate to 3 GiB
//   svg-rects-2000.svg, -174762.svg        4096 x 4096 pixels of as many full-size,
//                                          half-transparent rectangles with a gradient
//   svg-path-1000000.svg                   one path of a million wide, stroked lines
//   svg-style-5000.svg                     5,000 style rules over 5,000 shapes
//   svg-text-100000.svg                    100,000 letters of 300 pixels (most of them
//                                          beyond the picture's right edge)
//   svg-image-png-20000.svg                an embedded PNG of 20000 x 20000
//   jpeg-scans-2000.jpg, -257307.jpg       a progressive 4096 x 4096 JPEG of that many
//                                          scans
//   png-ztxt-2000.png                      a PNG of 4 x 4 pixels with 2,000 compressed
//                                          texts of 8 MB each
//   png-text-claiming-1800mb.png           a PNG of 2 x 2 pixels whose one compressed
//                                          text claims 1.8 GB and holds 21 bytes
// and for comparison pictures as they come: png-4096.png (a photo-sized PNG at the cap),
// jpeg-progressive-4096.jpg (one of ten scans), svg-logo.svg (a logo of a few shapes and a
// text, declared 4000 x 2000), and SVGs as editors write them:
//   svg-logo-text.svg                      a club's badge of 150 texts around a ring
//   svg-logo-paths-300.svg                 a logo of 300 letters turned into outlines
//   svg-arms-4000.svg, -36000.svg          coats of arms of that many small outlined
//                                          shapes (the larger 8.7 MB)
//   svg-photo-5184.svg                     a camera's photo of 5184 x 3456 embedded
//   svg-linked-logo.svg                    a logo linking a picture on the sender's disk

#include "craftedimage.h"
#include "imagereader.h"
#include "pictureworker.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtMath>
#include <QtEndian>

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include <sys/resource.h>

namespace {

// Deflates what `produce` writes in pieces, as a zlib stream or (gzip) a gzip file,
// without holding the inflated whole.
QByteArray deflated(const std::function<void(const std::function<void(const QByteArray &)> &)> &produce,
                    bool gzip)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 9, Z_RLE);
    QByteArray out;
    QByteArray buffer(1 << 16, '\0');
    const auto pump = [&](const QByteArray &piece, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.constData()));
        stream.avail_in = uInt(piece.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            out.append(buffer.constData(), buffer.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    };
    produce([&](const QByteArray &piece) { pump(piece, Z_NO_FLUSH); });
    pump(QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    return out;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian(quint32(data.size())) + typed
           + bigEndian(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

// A valid PNG of transparent pixels: 1.5 MB at 20000 x 20000.
QByteArray emptyPng(int width, int height)
{
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    header += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA
    const QByteArray row(1 + 4 * width, '\0');
    const QByteArray rows = deflated(
        [&](const auto &write) {
            for (int y = 0; y < height; ++y)
                write(row);
        },
        false);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows)
           + pngChunk("IEND", QByteArray());
}

QByteArray icon(const QByteArray &entry, quint16 type)
{
    QByteArray bytes(6 + 16, '\0');
    qToLittleEndian<quint16>(type, bytes.data() + 2);
    qToLittleEndian<quint16>(1, bytes.data() + 4);
    bytes[6] = 16;
    bytes[7] = 16;
    qToLittleEndian<quint16>(1, bytes.data() + 10);
    qToLittleEndian<quint16>(32, bytes.data() + 12);
    qToLittleEndian<quint32>(quint32(entry.size()), bytes.data() + 14);
    qToLittleEndian<quint32>(22, bytes.data() + 18);
    return bytes + entry;
}

// The icon with its one entry listed as reaching far beyond the end of the data.
QByteArray entryBeyondTheEnd(QByteArray icon)
{
    qToLittleEndian<quint32>(0xffffff00, icon.data() + 14);
    return icon;
}

// A PNG of 2 x 2 pixels whose one compressed text claims 1.8 GB and holds 21 bytes.
QByteArray textClaiming1800MB()
{
    QByteArray text = pngChunk("zTXt", "Comment" + QByteArray(2, '\0') + qCompress("RV Nord").mid(4));
    qToBigEndian<quint32>(0x6f000015, text.data());
    return emptyPng(2, 2).insert(8 + 25, text);
}

QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A progressive JPEG of 4096 x 4096 pixels whose last table and scan come again and
// again; each repetition is one more pass over every block.
QByteArray progressiveJpeg(int scans)
{
    QImage image(4096, 4096, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QByteArray jpeg = encoded(image, "JPEG", true);
    int lastTable = -1;
    int at = 2;
    while (at + 4 <= jpeg.size() && quint8(jpeg.at(at + 1)) != 0xd9) {
        const int marker = quint8(jpeg.at(at + 1));
        if (marker == 0xc4)
            lastTable = at;
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (marker == 0xda) {
            while (at + 1 < jpeg.size()
                   && !(quint8(jpeg.at(at)) == 0xff && jpeg.at(at + 1) != 0 && (quint8(jpeg.at(at + 1)) & 0xf8) != 0xd0))
                ++at;
        }
    }
    const QByteArray again = jpeg.mid(lastTable, at - lastTable);
    QByteArray out = jpeg.left(at);
    out.reserve(jpeg.size() + again.size() * scans);
    for (int i = 0; i < scans - 10; ++i)
        out += again;
    return out + jpeg.mid(at);
}

QByteArray svg(int width, int height, const QByteArray &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
           + QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) + "\">" + body + "</svg>";
}

QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

QByteArray rectangles(int count)
{
    return svg(4096, 4096,
               "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/><stop offset=\"1\" "
               "stop-color=\"blue\"/></linearGradient></defs>"
                   + repeated("<rect width=\"4096\" height=\"4096\" fill=\"url(#g)\" fill-opacity=\"0.5\"/>", count));
}

QByteArray longPath(int lines)
{
    QByteArray d = "M0 0";
    d.reserve(lines * 9);
    for (int i = 0; i < lines; ++i)
        d += i % 2 ? " L300 " + QByteArray::number(i % 300) : " L0 " + QByteArray::number((i * 7) % 300);
    return svg(300, 300, "<path d=\"" + d + "\" fill=\"none\" stroke=\"red\" stroke-width=\"200\"/>");
}

QByteArray styled(int rules)
{
    QByteArray css;
    QByteArray shapes;
    for (int i = 0; i < rules; ++i) {
        css += ".c" + QByteArray::number(i) + " { fill: #" + QByteArray::number(0x100000 + i, 16) + " }\n";
        shapes += "<rect class=\"c" + QByteArray::number(i) + "\" width=\"10\" height=\"10\"/>";
    }
    return svg(300, 300, "<style>" + css + "</style>" + shapes);
}

QByteArray textTrain(int letters)
{
    const QByteArray line = "<text x=\"0\" y=\"250\" font-size=\"300\">" + QByteArray(200, 'W') + "</text>";
    return svg(300, 300, repeated(line, letters / 200));
}

QByteArray compressedTexts(int count)
{
    const QByteArray png = encoded(QImage(4, 4, QImage::Format_RGB32), "PNG");
    const QByteArray text = deflated(
        [](const auto &write) {
            const QByteArray spaces(1 << 20, 'A');
            for (int i = 0; i < 8; ++i)
                write(spaces);
        },
        false);
    QByteArray chunks;
    for (int i = 0; i < count; ++i)
        chunks += pngChunk("zTXt", "k" + QByteArray::number(i) + QByteArray(2, '\0') + text);
    const int afterHeader = 8 + 25;
    return png.left(afterHeader) + chunks + png.mid(afterHeader);
}

QByteArray svgzBomb()
{
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"300\"><!--";
    const QByteArray tail = "--><rect width=\"300\" height=\"300\" fill=\"red\"/></svg>";
    return deflated(
        [&](const auto &write) {
            write(head);
            const QByteArray spaces(1 << 20, ' ');
            for (int i = 0; i < 3 * 1024; ++i)
                write(spaces);
            write(tail);
        },
        true);
}

QByteArray photo()
{
    QImage image(4096, 4096, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
    }
    return encoded(image, "PNG");
}

// A club's badge: a ring, the club's name letter by letter around it, a motto of a few
// lines in the middle.
QByteArray textLogo()
{
    const QByteArray name = "RADSPORTVEREIN NORDSTADT 1911 E.V. * RADBALL * RADPOLO * ";
    QByteArray body = "<circle cx=\"500\" cy=\"500\" r=\"480\" fill=\"#fff\" stroke=\"#036\" "
                      "stroke-width=\"30\"/><circle cx=\"500\" cy=\"500\" r=\"330\" fill=\"#036\"/>";
    for (int ring = 0; ring < 3; ++ring) {
        for (int i = 0; i < name.size(); ++i) {
            const double angle = 360.0 * i / name.size() + ring * 2;
            body += "<text transform=\"rotate(" + QByteArray::number(angle, 'f', 2) + " 500 500)\" x=\"500\" y=\""
                    + QByteArray::number(110 + ring * 40) + "\" font-family=\"DejaVu Sans\" font-weight=\"bold\" "
                    "font-size=\"" + QByteArray::number(56 - ring * 12) + "\" text-anchor=\"middle\" fill=\"#036\">"
                    + name.mid(i, 1) + "</text>";
        }
    }
    const QByteArray motto[] = {"Gegr\xc3\xbcndet 1911", "Radball - Radpolo", "Kunstradsport", "Jugend",
                                "Nordstadt"};
    int y = 380;
    for (const QByteArray &line : motto) {
        body += "<text x=\"500\" y=\"" + QByteArray::number(y) + "\" font-family=\"DejaVu Serif\" font-size=\"52\" "
                "text-anchor=\"middle\" fill=\"#fff\"><tspan font-style=\"italic\">" + line.left(4) + "</tspan>"
                + line.mid(4) + "</text>";
        y += 70;
    }
    return svg(1000, 1000, body);
}

// One letter's outline: a closed shape of two dozen curves around (x, y).
QByteArray outline(double x, double y, int seed)
{
    const auto point = [&](double degrees, double radius) {
        const double angle = qDegreesToRadians(degrees);
        return QByteArray::number(x + radius * std::cos(angle), 'f', 2) + ' '
               + QByteArray::number(y + radius * std::sin(angle), 'f', 2);
    };
    QByteArray d = "M" + point(0, 18);
    for (int i = 0; i < 24; ++i) {
        const double radius = 10 + (seed * 7 + i * 5) % 9;
        d += " C" + point(i * 15 + 5, radius + 3) + ' ' + point(i * 15 + 10, radius - 3) + ' '
             + point(i * 15 + 15, radius);
    }
    return d + "z";
}

QByteArray pathsLogo(int letters)
{
    QByteArray body = "<defs><linearGradient id=\"gold\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#fd0\"/>"
                      "<stop offset=\"1\" stop-color=\"#a70\"/></linearGradient></defs>"
                      "<rect width=\"1000\" height=\"1000\" rx=\"80\" fill=\"#036\"/>";
    for (int i = 0; i < letters; ++i) {
        body += "<path d=\"" + outline(60 + i % 20 * 45, 80 + i / 20 * 60, i) + "\" fill=\""
                + (i % 3 ? QByteArray("url(#gold)") : QByteArray("#fff")) + "\" stroke=\"#000\" stroke-width=\"1.5\"/>";
    }
    return svg(1000, 1000, body);
}

QByteArray embeddedPhoto()
{
    QImage image(5184, 3456, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x / 21 & 255, y / 14 & 255, (x + y) / 35 & 255);
    }
    return svg(600, 400, "<image width=\"600\" height=\"400\" xlink:href=\"data:image/jpeg;base64,"
                             + encoded(image, "JPEG").toBase64() + "\"/>");
}

int write(const QString &folder)
{
    QDir().mkpath(folder);
    const QList<QPair<const char *, std::function<QByteArray()>>> pictures = {
        {"ico-png-20000.ico", [] { return icon(emptyPng(20000, 20000), 1); }},
        {"cur-png-20000.cur", [] { return icon(emptyPng(20000, 20000), 2); }},
        {"ico-entry-beyond.ico", [] { return entryBeyondTheEnd(icon(emptyPng(20000, 20000), 1)); }},
        {"svgz-3gib.svgz", svgzBomb},
        {"svg-rects-2000.svg", [] { return rectangles(2000); }},
        {"svg-rects-174762.svg", [] { return rectangles(174762); }},
        {"svg-path-1000000.svg", [] { return longPath(1000000); }},
        {"svg-style-5000.svg", [] { return styled(5000); }},
        {"svg-text-100000.svg", [] { return textTrain(100000); }},
        {"svg-image-png-20000.svg",
         [] {
             return svg(300, 300, "<image width=\"300\" height=\"300\" xlink:href=\"data:image/png;base64,"
                                      + emptyPng(20000, 20000).toBase64() + "\"/>");
         }},
        {"jpeg-scans-2000.jpg", [] { return progressiveJpeg(2000); }},
        {"jpeg-scans-257307.jpg", [] { return progressiveJpeg(257307); }},
        {"png-ztxt-2000.png", [] { return compressedTexts(2000); }},
        {"png-text-claiming-1800mb.png", textClaiming1800MB},
        {"png-4096.png", photo},
        {"jpeg-progressive-4096.jpg", [] { return progressiveJpeg(10); }},
        {"svg-logo.svg",
         [] {
             return svg(4000, 2000, "<circle cx=\"1000\" cy=\"1000\" r=\"900\" fill=\"green\" stroke=\"black\" "
                                    "stroke-width=\"40\"/><path d=\"M2000 200 L3800 200 L2900 1800 Z\" fill=\"red\"/>"
                                    "<text x=\"400\" y=\"1100\" font-size=\"300\">RV Nord</text>");
         }},
        {"svg-logo-text.svg", textLogo},
        {"svg-logo-paths-300.svg", [] { return pathsLogo(300); }},
        {"svg-arms-4000.svg", [] { return crafted::svgCoatOfArms(4000); }},
        {"svg-arms-36000.svg", [] { return crafted::svgCoatOfArms(36000); }},
        {"svg-photo-5184.svg", embeddedPhoto},
        {"svg-linked-logo.svg",
         [] {
             return svg(1000, 1000, "<circle cx=\"500\" cy=\"500\" r=\"450\" fill=\"#036\"/><image x=\"250\" "
                                    "y=\"250\" width=\"500\" height=\"500\" xlink:href=\"/home/kassenwart/Bilder/"
                                    "wappen.png\"/><text x=\"500\" y=\"900\" font-size=\"90\" "
                                    "text-anchor=\"middle\" fill=\"#fff\">RV Nord</text>");
         }},
    };
    for (const auto &picture : pictures) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(picture.first));
        const QByteArray bytes = picture.second();
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        std::printf("%-26s %9d bytes\n", picture.first, int(bytes.size()));
    }
    return 0;
}

const char *statusName(ImageReader::Status status)
{
    static const char *const names[] = {"Ok", "NoData", "CannotOpen", "TooManyBytes", "UnknownSize",
                                        "TooLarge", "NotAPicture", "TooComplex"};
    return names[status];
}

int read(const QStringList &files)
{
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // The worker is ready, as the program has it by its first picture.
        ImageReader(crafted::picture(3, 3 + int(bytes.size() % 1000)));
        QElapsedTimer timer;
        timer.start();
        ImageReader reader(bytes);
        const QImage image = reader.read();
        const double total = timer.nsecsElapsed() / 1e6;
        std::printf("%-26s %-10s claimed %5d x %-5d decoded %5d x %-5d %9.1f ms\n",
                    qPrintable(QFileInfo(name).fileName()), statusName(reader.status()), reader.size().width(),
                    reader.size().height(), image.width(), image.height(), total);
    }
    // The largest the worker grew, of those this run started: one file a run tells its own.
    PictureWorker::stop();
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    std::printf("picture worker's peak memory: %ld MB\n", usage.ru_maxrss / 1024);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("TUMO_PICTURE_WORKER"))
        qputenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT);
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.first() == QLatin1String("write"))
        return write(arguments.at(1));
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("read"))
        return read(arguments.mid(1));
    std::fprintf(stderr, "usage: bench_pictures write DIR | read FILE...\n");
    return 2;
}
