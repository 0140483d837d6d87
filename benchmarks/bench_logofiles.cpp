// Imports registration files of clubs with logos through the import as the user runs it
// (the import window: its file dialog, its question and its report answered by a
// prompter of the benchmark's own) into an empty database, and times each import from
// the file's choice to the report:
//  - 200 clubs, each with a logo of its own: PNGs of 300 x 300 as the club view stores
//    them, JPEGs of that size, PNGs of 800 x 800 and JPEGs of 1200 x 900 as exported for
//    print (stored scaled to 300 x 300);
//  - 40 clubs with logos as clubs send them: PNGs of 200 x 200 and 300 x 300, JPEGs of
//    1280 x 960, PNGs of 1200 x 1200, and every fifth an SVG of 600 x 300.
// Every run draws its logos anew (no picture is read twice in a run of the program).
//
//   QT_QPA_PLATFORM=offscreen bench_logofiles [runs=5]
//
// It uses only what registration imports have offered for long, so that the same source
// builds against an earlier version for a comparison. Last line:
//   FIGURES bench_logofiles logos200_ms=… logos40_ms=…

#include "benchstats.h"
#include "club.h"
#include "dateidialog.h"
#include "kesuprops.h"
#include "prompter.h"
#include "tumodb.h"
#include "tumoimportdialog.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Answers the import's file dialog with the file, its question with yes and its report
// with OK.
class Answers : public CancellingPrompter
{
public:
    QString file;

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon icon, const QString &, const QString &text,
                                        QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        if (icon == QMessageBox::Critical)
            failure = text;
        return QMessageBox::Yes;
    }
    int choice(QWidget *, QMessageBox::Icon, const QString &, const QString &, const QStringList &, int defaultIndex,
               int) override
    {
        return defaultIndex;
    }
    int exec(QDialog *dialog) override
    {
        auto *files = qobject_cast<DateiDialog *>(dialog);
        if (!files)
            return QDialog::Rejected;
        files->setFilename(file);
        files->done(QDialog::Accepted);
        return files->result();
    }

    QString failure;
};

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A round badge with a gradient and the club's name, different for every name.
QImage badge(const QSize &size, const QString &name, int hue)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient gradient(size.width() / 2.0, size.height() / 2.0, size.width() / 2.0);
    gradient.setColorAt(0, QColor::fromHsv(hue % 360, 200, 230));
    gradient.setColorAt(1, QColor::fromHsv((hue * 7) % 360, 255, 120));
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::black, size.width() / 60.0));
    painter.drawEllipse(QRectF(QPointF(0, 0), size).adjusted(8, 8, -8, -8));
    QFont font;
    font.setPixelSize(size.height() / 6);
    painter.setFont(font);
    painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, name);
    return image;
}

QByteArray svgBadge(const QString &name)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"300\"><circle cx=\"150\" cy=\"150\" "
           "r=\"120\" fill=\"green\" stroke=\"black\" stroke-width=\"6\"/><path d=\"M360 30 L570 30 L465 120 Z\" "
           "fill=\"red\"/><text x=\"30\" y=\"280\" font-size=\"30\">"
           + name.toUtf8() + "</text></svg>";
}

// A club name the register takes as a name of its own (digits do not count in names).
QString clubName(int run, int index)
{
    return QStringLiteral("RV ") + QChar('A' + run % 26) + QChar('a' + index / 26 % 26) + QChar('a' + index % 26);
}

QByteArray logoOf200(int run, int index)
{
    const QString name = clubName(run, index);
    switch (index % 10) {
    case 6:
    case 7:
        return encoded(badge(QSize(300, 300), name, index * 37 + run).convertToFormat(QImage::Format_RGB32), "JPEG");
    case 8:
        return encoded(badge(QSize(800, 800), name, index * 37 + run), "PNG");
    case 9:
        return encoded(badge(QSize(1200, 900), name, index * 37 + run).convertToFormat(QImage::Format_RGB32), "JPEG");
    default:
        return encoded(badge(QSize(300, 300), name, index * 37 + run), "PNG");
    }
}

QByteArray logoOf40(int run, int index)
{
    const QString name = clubName(run, index);
    if (index % 5 == 4)
        return svgBadge(name);
    switch (index % 4) {
    case 0:
        return encoded(badge(QSize(200, 200), name, index * 53 + run), "PNG");
    case 1:
        return encoded(badge(QSize(300, 300), name, index * 53 + run), "PNG");
    case 2:
        return encoded(badge(QSize(1280, 960), name, index * 53 + run).convertToFormat(QImage::Format_RGB32), "JPEG");
    default:
        return encoded(badge(QSize(1200, 1200), name, index * 53 + run), "PNG");
    }
}

QByteArray registration(int run, int count, QByteArray (*logo)(int, int))
{
    QByteArray clubs;
    for (int i = 0; i < count; ++i)
        clubs += "<club><name>" + clubName(run, i).toUtf8() + "</name><nation>GER</nation><icon>"
                 + logo(run, i).toBase64() + "</icon></club>\n";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cycleball_notification><version>1</version>\n"
           "<responsible><firstname>Hans</firstname><familyname>Muster</familyname><email>hans@example.org</email>"
           "<nation>GER</nation><club>"
           + clubName(run, 0).toUtf8() + "</club></responsible>\n<clubs>\n" + clubs
           + "</clubs>\n</cycleball_notification>\n";
}

// Milliseconds of one import into an empty database; -1 when it failed.
double importOnce(const QTemporaryDir &folder, Answers &answers, const QString &name, const QByteArray &bytes,
                  int expected)
{
    answers.file = folder.filePath(name + QStringLiteral(".xml"));
    QFile file(answers.file);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return -1;
    file.close();
    TuMoDB db;
    if (!db.open(folder.filePath(name + QStringLiteral(".ldb"))))
        return -1;
    KesuProps::instance()->setDB(&db);
    answers.failure.clear();
    QElapsedTimer timer;
    timer.start();
    bool imported = false;
    {
        TuMoImportDialog dialog(false);
        imported = dialog.import(&db, false);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    KesuDBList<Club> stored;
    db.getVereine(stored);
    KesuProps::instance()->setDB(nullptr);
    if (!imported || stored.size() != expected) {
        std::fprintf(stderr, "import failed (%d clubs stored): %s\n", int(stored.size()), qPrintable(answers.failure));
        return -1;
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef TUMO_PICTURE_WORKER_BUILT
    if (qEnvironmentVariableIsEmpty("TUMO_PICTURE_WORKER"))
        qputenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT);
#endif
    QApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    const int runs = argc > 1 ? qMax(1, std::atoi(argv[1])) : 5;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    QDir::setCurrent(folder.path());
    Answers answers;
    Prompter::install(&answers);

    QVector<double> of200;
    QVector<double> of40;
    for (int run = 0; run < runs; ++run) {
        const double ms200 = importOnce(folder, answers, QStringLiteral("logos200-%1").arg(run),
                                        registration(run, 200, logoOf200), 200);
        const double ms40 = importOnce(folder, answers, QStringLiteral("logos40-%1").arg(run),
                                       registration(run + 100, 40, logoOf40), 40);
        if (ms200 < 0 || ms40 < 0)
            return 1;
        std::printf("run %d: 200 logos %8.1f ms   40 logos %8.1f ms\n", run + 1, ms200, ms40);
        std::fflush(stdout);
        of200 << ms200;
        of40 << ms40;
    }
    Prompter::install(nullptr);
    std::printf("median of %d runs: 200 logos %.1f ms, 40 logos %.1f ms\n", runs, bench::median(of200),
                bench::median(of40));
    std::printf("FIGURES bench_logofiles logos200_ms=%s logos40_ms=%s\n", qPrintable(bench::fixed(bench::median(of200), 1)),
                qPrintable(bench::fixed(bench::median(of40), 1)));
    return 0;
}
