// Typical logos through the picture reader, as the views read them.
//
//   bench_logos [runs=21]
//
// First each typical logo read anew (its bytes differ from run to run by a comment, so
// that nothing read before is taken again): a PNG of 300 x 300 as the club view stores a
// logo, a JPEG of 300 x 300, an SVG logo of a few shapes and a name, a text-heavy SVG
// logo, an SVG of 300 paths as drawing programs write them and a coat of arms of 3,000
// small paths. Then a ranking of 16 teams: the 16 club logos read as the ranking reads
// them whenever it is shown or a result changes it, first in a view of their own, then
// again. Every picture read is kept to the end of its part, as the views keep what they
// show. Prints the median milliseconds of each over the runs, and last one line for
// scripts: `FIGURES bench_logos name=ms …`. Built with the picture worker, it also reads
// each typical logo in this process beside reading it through the worker, the two in
// turn, and prints the median of the pairs' ratios (`worker_ratio_<name>`), which the
// machine's load touches least.
//
// Then first views of logos shown at 300 x 300 pixels as the ranking and club views ask
// for them (fitted into that size by the worker): PNG and JPEG of 300 x 300 and of
// 1600 x 1600, and a camera's JPEG of 3000 x 3000, each through the worker beside the way
// before it, decoding and scaling in the program's own process (the decoder, then a smooth
// scale), in turn (`fit_<name>`, `fit_here_<name>`, `fit_ratio_<name>`). Last the largest
// picture within the cap read twice, the second time from what the reader keeps
// (`cap_first`, `cap_again`), and a drawn PNG and a PNG of one colour of that size taken
// in as a club's logo: checked, fitted and made PNG by the worker (`takenin_4096_drawn`,
// `takenin_4096_plain`). The worker does that work: run against another worker program
// ($TUMO_PICTURE_WORKER), the same benchmark measures that one's.
//
// Where the source has it, the check a PNG gets when it is taken in (PngWholeness: every
// CRC, the image data inflated whole with their Adler-32) of the drawn PNG of 300 x 300
// and of a photo-like one of that size, beside decoding each in this process
// (`whole_<name>`, `decode_<name>`).

#include "imagereader.h"
#include "svgpicture.h"
#ifdef TUMO_PICTURE_WORKER_BUILT
#include "picturedecoder.h"
#endif
#if __has_include("pngwholeness.h")
#include "pngwholeness.h"
#endif

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, format == QByteArray("JPEG") ? 90 : -1);
    return bytes;
}

// A logo as a club draws it: a gradient, a ring, a name.
QImage drawnLogo(int seed)
{
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 300, 300);
    gradient.setColorAt(0, QColor::fromHsv(seed * 23 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv(seed * 41 % 360, 160, 120));
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(QRectF(20, 20, 260, 260));
    painter.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
    painter.drawText(QRectF(0, 0, 300, 300), Qt::AlignCenter, QStringLiteral("RV %1").arg(seed));
    return image;
}

// A logo drawn at a side of `side` pixels.
QImage drawnLogo(int seed, int side)
{
    const QImage logo = drawnLogo(seed);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, side, side), logo);
    return image;
}

// A photo-like picture: noise that JPEG cannot make small.
QImage photoLike(int side = 300)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qRgb(x * 255 / side, int(random.bounded(256)), y * 255 / side);
    }
    return image;
}

QByteArray svg(const QByteArray &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"400\" viewBox=\"0 0 400 400\">" + body
           + "</svg>";
}

QByteArray svgLogo()
{
    return svg("<circle cx=\"200\" cy=\"200\" r=\"180\" fill=\"#2a6\" stroke=\"#000\" stroke-width=\"8\"/>"
               "<path d=\"M120 260 L200 90 L280 260 Z\" fill=\"#fff\"/>"
               "<text x=\"200\" y=\"350\" font-size=\"48\" text-anchor=\"middle\" font-family=\"sans-serif\">"
               "RV Nord</text>");
}

QByteArray textHeavyLogo()
{
    QByteArray body = "<rect width=\"400\" height=\"400\" fill=\"#fe4\"/>";
    for (int i = 0; i < 40; ++i) {
        body += "<text x=\"" + QByteArray::number(10 + i % 4 * 95) + "\" y=\"" + QByteArray::number(20 + i / 4 * 38)
                + "\" font-size=\"" + QByteArray::number(12 + i % 5 * 3)
                + "\" font-family=\"serif\">Radsportverein " + QByteArray::number(1900 + i) + "</text>";
    }
    return svg(body);
}

// Paths of a few curves each within `reach` of a point, as drawing programs write them.
QByteArray paths(int count, double reach)
{
    QRandomGenerator random(11);
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        const double x = random.bounded(400.0 - 2 * reach) + reach;
        const double y = random.bounded(400.0 - 2 * reach) + reach;
        bool across = false;
        const auto at = [&] {
            across = !across;
            return QByteArray::number((across ? x : y) + random.bounded(2 * reach) - reach, 'f', 2);
        };
        body += "<path d=\"M" + at() + " " + at();
        for (int c = 0; c < 6; ++c)
            body += " C" + at() + " " + at() + " " + at() + " " + at() + " " + at() + " " + at();
        body += " Z\" fill=\"#" + QByteArray::number(0x100000 + int(random.bounded(0xefffff)), 16)
                + "\" stroke=\"#000\" stroke-width=\"0.5\"/>";
    }
    return svg(body);
}

// The bytes with a mark of the run that no decoder reads.
// The PNG with a text naming the run before its end chunk: whole, and not read before.
QByteArray withText(const QByteArray &png, int run)
{
    const QByteArray text = "Comment" + QByteArray(1, '\0') + "run " + QByteArray::number(run);
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(text.size()), chunk.data());
    chunk += "tEXt" + text;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(chunk.constData() + 4), uInt(chunk.size() - 4))),
                          crc.data());
    return png.left(png.size() - 12) + chunk + crc + png.right(12);
}

QByteArray marked(const QByteArray &bytes, int run)
{
    const QByteArray mark = "run " + QByteArray::number(run);
    if (bytes.startsWith("<svg"))
        return bytes + "<!--" + mark + "-->";
    if (bytes.startsWith("\xff\xd8")) { // a JPEG comment after the start
        QByteArray segment("\xff\xfe\x00\x00", 4);
        segment[2] = char((mark.size() + 2) >> 8);
        segment[3] = char((mark.size() + 2) & 0xff);
        return bytes.left(2) + segment + mark + bytes.mid(2);
    }
    return bytes + mark; // after a PNG's end
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef TUMO_PICTURE_WORKER_BUILT
    if (qEnvironmentVariableIsEmpty("TUMO_PICTURE_WORKER"))
        qputenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT);
#endif
    QGuiApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    SvgPicture::install();
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 21;

    // The program has its picture reader ready by the first logo it shows.
    const double ready = timed([] { ImageReader::readData(encoded(drawnLogo(99), "PNG"), "warm-up"); });
    std::printf("first picture of the run (a reader made ready): %.1f ms\n", ready);

    const std::vector<std::pair<const char *, QByteArray>> logos = {
        {"png", encoded(drawnLogo(1), "PNG")},
        {"jpeg", encoded(photoLike(), "JPEG")},
        {"svg_logo", svgLogo()},
        {"svg_text", textHeavyLogo()},
        {"svg_paths", paths(300, 60)},
        {"svg_arms", paths(3000, 10)},
    };
    QStringList figures;
    std::vector<QImage> shown;
    for (const auto &logo : logos) {
        std::vector<double> times;
        QSize size;
        for (int run = 0; run < runs; ++run) {
            const QByteArray bytes = marked(logo.second, run);
            times.push_back(timed([&] { shown.push_back(ImageReader::readData(bytes, "logo")); }));
            size = shown.back().size();
        }
        std::printf("%-10s %7d bytes  %3d x %-3d  %8.2f ms\n", logo.first, int(logo.second.size()), size.width(),
                    size.height(), median(times));
        figures << QStringLiteral("%1=%2").arg(QLatin1String(logo.first)).arg(median(times), 0, 'f', 2);
        shown.clear();
#ifdef TUMO_PICTURE_WORKER_BUILT
        std::vector<double> ratios;
        for (int run = 0; run < runs; ++run) {
            const QByteArray inWorker = marked(logo.second, 1000 + run);
            const QByteArray here = marked(logo.second, 2000 + run);
            const double worker = timed([&] { shown.push_back(ImageReader::readData(inWorker, "logo")); });
            const double local = timed([&] { shown.push_back(PictureDecoder(here).read()); });
            ratios.push_back(worker / local);
        }
        figures << QStringLiteral("worker_ratio_%1=%2").arg(QLatin1String(logo.first)).arg(median(ratios), 0, 'f', 2);
        std::vector<double> locals;
        for (int run = 0; run < runs; ++run) {
            const QByteArray here = marked(logo.second, 3000 + run);
            locals.push_back(timed([&] { shown.push_back(PictureDecoder(here).read()); }));
        }
        figures << QStringLiteral("here_%1=%2").arg(QLatin1String(logo.first)).arg(median(locals), 0, 'f', 2);
#endif
    }

    std::vector<double> firstViews;
    std::vector<double> laterViews;
    for (int run = 0; run < runs; ++run) {
        std::vector<QByteArray> stored;
        for (int team = 0; team < 16; ++team)
            stored.push_back(marked(encoded(drawnLogo(team), "PNG"), run));
        const auto view = [&] {
            for (const QByteArray &logo : stored)
                shown.push_back(ImageReader::readData(logo, "club logo"));
        };
        firstViews.push_back(timed(view));
        laterViews.push_back(timed(view));
        shown.clear();
    }
    std::printf("ranking of 16 logos: first view %.2f ms, again %.2f ms\n", median(firstViews), median(laterViews));
    figures << QStringLiteral("ranking_first=%1").arg(median(firstViews), 0, 'f', 2)
            << QStringLiteral("ranking_again=%1").arg(median(laterViews), 0, 'f', 2);

#ifdef TUMO_PICTURE_WORKER_BUILT
    ImageReader::Form logoForm(QSize(300, 300));
    logoForm.fit = true;
    const std::vector<std::pair<const char *, QByteArray>> sized = {
        {"png_300", encoded(drawnLogo(3, 300), "PNG")},    {"jpeg_300", encoded(photoLike(300), "JPEG")},
        {"png_1600", encoded(drawnLogo(4, 1600), "PNG")},  {"jpeg_1600", encoded(photoLike(1600), "JPEG")},
        {"jpeg_3000", encoded(photoLike(3000), "JPEG")},
    };
    for (const auto &logo : sized) {
        std::vector<double> worker;
        std::vector<double> here;
        std::vector<double> ratios;
        QSize size;
        for (int run = 0; run < runs; ++run) {
            const QByteArray inWorker = marked(logo.second, 4000 + run);
            const QByteArray inHere = marked(logo.second, 5000 + run);
            worker.push_back(timed([&] { shown.push_back(ImageReader::readData(inWorker, "logo", logoForm)); }));
            size = shown.back().size();
            here.push_back(timed([&] {
                QImage image = PictureDecoder(inHere, logoForm.shown).read();
                if (image.width() > 300 || image.height() > 300)
                    image = image.scaled(image.size().scaled(logoForm.shown, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation);
                shown.push_back(image);
            }));
            ratios.push_back(worker.back() / here.back());
            shown.clear();
        }
        std::printf("first view at 300 of %-9s %8d bytes -> %d x %d: worker %8.2f ms, in this process %8.2f ms, "
                    "ratio %.2f\n",
                    logo.first, int(logo.second.size()), size.width(), size.height(), median(worker), median(here),
                    median(ratios));
        figures << QStringLiteral("fit_%1=%2").arg(QLatin1String(logo.first)).arg(median(worker), 0, 'f', 2)
                << QStringLiteral("fit_here_%1=%2").arg(QLatin1String(logo.first)).arg(median(here), 0, 'f', 2)
                << QStringLiteral("fit_ratio_%1=%2").arg(QLatin1String(logo.first)).arg(median(ratios), 0, 'f', 2);
    }

    QImage largest(4096, 4096, QImage::Format_RGB32);
    largest.fill(QColor(30, 120, 60));
    const QByteArray capped = encoded(largest, "PNG");
    std::vector<double> capFirst;
    std::vector<double> capAgain;
    for (int run = 0; run < qMin(runs, 5); ++run) {
        const QByteArray bytes = marked(capped, 6000 + run);
        capFirst.push_back(timed([&] { shown.push_back(ImageReader::readData(bytes, "picture", QSize())); }));
        capAgain.push_back(timed([&] { shown.push_back(ImageReader::readData(bytes, "picture", QSize())); }));
        shown.clear();
    }
    std::printf("picture of 4096 x 4096: first read %.2f ms, again %.2f ms\n", median(capFirst), median(capAgain));
    figures << QStringLiteral("cap_first=%1").arg(median(capFirst), 0, 'f', 2)
            << QStringLiteral("cap_again=%1").arg(median(capAgain), 0, 'f', 2);

    // A PNG of 4096 x 4096 taken in as a club's logo is (its image data checked, fitted
    // into 300 x 300, made PNG): a drawn logo and a picture of one colour, each with bytes
    // not read before.
    const std::vector<std::pair<const char *, QByteArray>> largeTakenIn = {
        {"drawn", encoded(drawnLogo(9, 4096), "PNG")}, {"plain", capped}};
    for (const auto &logo : largeTakenIn) {
        std::vector<double> times;
        for (int run = 0; run < qMin(runs, 9); ++run) {
            const QByteArray bytes = withText(logo.second, 7000 + run);
            times.push_back(timed([&] {
                ImageReader reader(bytes, ImageReader::Form::stored());
                if (reader.png().isEmpty())
                    std::printf("the %s picture was not taken in\n", logo.first);
            }));
        }
        std::printf("taken in, %s PNG of 4096 x 4096 (%d bytes): %.2f ms\n", logo.first, int(logo.second.size()),
                    median(times));
        figures << QStringLiteral("takenin_4096_%1=%2").arg(QLatin1String(logo.first)).arg(median(times), 0, 'f', 2);
    }
#endif
#if __has_include("pngwholeness.h") && defined(TUMO_PICTURE_WORKER_BUILT)
    const std::vector<std::pair<const char *, QByteArray>> takenIn = {
        {"png_300", encoded(drawnLogo(5, 300), "PNG")},
        {"photo_png_300", encoded(photoLike(300), "PNG")},
    };
    for (const auto &logo : takenIn) {
        // Each timed over a hundred checks: one takes too little for the clock alone.
        std::vector<double> checks;
        std::vector<double> decodes;
        int whole = 0;
        for (int run = 0; run < runs; ++run) {
            checks.push_back(timed([&] {
                for (int i = 0; i < 100; ++i)
                    whole += PngWholeness::check(logo.second) == PngWholeness::Whole ? 1 : 0;
            }) / 100);
            decodes.push_back(timed([&] {
                for (int i = 0; i < 100; ++i)
                    PictureDecoder(logo.second).read();
            }) / 100);
        }
        if (whole != 100 * runs)
            std::printf("%s is not whole\n", logo.first);
        std::printf("taken in, %-13s %7d bytes: check %.3f ms, decode in this process %.3f ms\n", logo.first,
                    int(logo.second.size()), median(checks), median(decodes));
        figures << QStringLiteral("whole_%1=%2").arg(QLatin1String(logo.first)).arg(median(checks), 0, 'f', 3)
                << QStringLiteral("decode_%1=%2").arg(QLatin1String(logo.first)).arg(median(decodes), 0, 'f', 3);
    }
#endif
    std::printf("FIGURES bench_logos %s\n", qPrintable(figures.join(QLatin1Char(' '))));
    return 0;
}
