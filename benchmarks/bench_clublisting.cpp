// The program's own peak memory while the club listing shows a register's logos: the
// listing is opened and left open until every row shows its logo (those not read within
// its first second come later), then filled anew once and waited for again.
//
//   QT_QPA_PLATFORM=offscreen ./build/benchmarks/bench_clublisting [huge|plain] [clubs]
//   QT_QPA_PLATFORM=offscreen ./build/benchmarks/bench_clublisting all [runs=1]
//
//   huge    60 clubs whose logos are one-colour PNGs of 4096 x 4096, each its own colour
//           (1 bit a pixel, so the register stays small), stored as an earlier version
//           or another program stored them, not as the logo editor takes them in;
//   plain   1,000 clubs with drawn PNG logos of 300 x 300, each its own;
//   all     each scenario `runs` times, each run in a fresh process of its own.
//
// Peak memory belongs to a process, so one process measures one scenario; the register is
// written by a child process beforehand, so that none of its writing counts. The pictures
// are decoded by the picture worker, a process of its own, whose memory is not counted
// here (its running instance's peak is printed beside). Prints the memory before the
// listing opens (VmRSS), its peak (VmHWM) and the memory at the end with the listing
// still open, the time until every row showed its logo, and the largest picture a row
// holds. The last line, for scripts:
//
//   FIGURES bench_clublisting scenario=huge clubs=60 db_kib=… baseline_mib=… shown_peak_mib=…
//     peak_mib=… end_mib=… shown_ms=… refresh_ms=… largest=…x…
//
// shown_peak_mib is the peak once every logo of the first fill is shown, peak_mib the peak
// after the second fill as well.

#include "craftedimage.h"
#include "pictureworker.h"
#include "tumodb.h"
#include "vereinlisting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A listing that has not shown every logo by then never will.
constexpr qint64 waitLimitMs = 600000;

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// The largest picture a logo may be, of one colour: what an earlier version kept of a
// scan or a poster. A palette of one bit keeps the register small, and the worker still
// decodes 4096 x 4096 pixels.
QByteArray hugeLogo(int club)
{
    QImage image(4096, 4096, QImage::Format_Mono);
    image.setColorTable({QColor::fromHsv(club * 6 % 360, 200, 80 + club / 60 % 2 * 100).rgb(), qRgb(0, 0, 0)});
    image.fill(0);
    return crafted::encoded(image);
}

// A logo as a club draws it: a gradient, a ring, stripes and a name, all its own.
QByteArray plainLogo(int club)
{
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 300, 300);
    gradient.setColorAt(0, QColor::fromHsv(club * 23 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv(club * 41 % 360, 160, 120));
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(QRectF(20, 20, 260, 260));
    painter.setPen(QPen(QColor::fromHsv(club * 59 % 360, 255, 255), 4 + club % 5));
    for (int stripe = 0; stripe < 3 + club % 4; ++stripe)
        painter.drawLine(60 + stripe * 30, 60 + club % 17, 240 - club % 23, 90 + stripe * 40);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
    painter.drawText(QRectF(0, 0, 300, 300), Qt::AlignCenter, QStringLiteral("RV %1").arg(club));
    painter.end();
    return crafted::encoded(image);
}

// Writes the register in a process of its own, so that this one holds none of what
// writing took.
bool writeRegister(int argc, char *argv[], const QString &path, bool huge, int clubs)
{
    const pid_t child = ::fork();
    if (child == 0) {
        QGuiApplication app(argc, argv);
        qInstallMessageHandler(quiet);
        TuMoDB db;
        if (!db.open(path)) {
            std::printf("cannot write %s: %s\n", qPrintable(path), qPrintable(db.lastErrorText()));
            std::fflush(stdout);
            ::_exit(1);
        }
        KesuTransaction transaction(&db);
        bool written = true;
        for (int c = 0; written && c < clubs; ++c) {
            Club club;
            club.setName(QStringLiteral("RV Verein %1").arg(c, 4, 10, QLatin1Char('0')));
            club.setNation(QStringLiteral("GER"));
            club.setFederation(QStringLiteral("BDR"));
            club.setLogo(huge ? hugeLogo(c) : plainLogo(c));
            written = db.addVerein(club) > 0;
        }
        written = written && transaction.commit();
        if (!written)
            std::printf("cannot write %s: %s\n", qPrintable(path), qPrintable(db.lastErrorText()));
        db.close();
        std::fflush(stdout);
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A figure of /proc/<pid>/status in MiB, such as VmHWM or VmRSS.
double statusMiB(const QString &process, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong() / 1024.0;
    }
    return 0;
}

double ownMiB(const QByteArray &field)
{
    return statusMiB(QStringLiteral("self"), field);
}

int logosShown(const VereinListing &listing)
{
    int shown = 0;
    for (int i = 0; i < listing.treeWidget()->topLevelItemCount(); ++i)
        shown += listing.treeWidget()->topLevelItem(i)->icon(VereinListing::LogoColumn).isNull() ? 0 : 1;
    return shown;
}

// Runs the listing's events until every row shows its logo; the timer wakes the loop
// should a logo never come.
bool waitForLogos(const VereinListing &listing)
{
    const int rows = listing.treeWidget()->topLevelItemCount();
    QTimer tick;
    tick.start(20);
    QElapsedTimer waited;
    waited.start();
    while (logosShown(listing) < rows && waited.elapsed() < waitLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return logosShown(listing) == rows;
}

// The largest picture a row keeps, and what the rows' pictures take together.
QSize largestLogo(const VereinListing &listing, double *allMiB)
{
    QSize largest;
    qint64 bytes = 0;
    for (int i = 0; i < listing.treeWidget()->topLevelItemCount(); ++i) {
        const QIcon icon = listing.treeWidget()->topLevelItem(i)->icon(VereinListing::LogoColumn);
        for (const QSize &size : icon.availableSizes()) {
            const QPixmap pixmap = icon.pixmap(size);
            bytes += qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
            if (qint64(pixmap.width()) * pixmap.height() > qint64(largest.width()) * largest.height())
                largest = pixmap.size();
        }
    }
    *allMiB = bytes / 1048576.0;
    return largest;
}

int measure(int argc, char *argv[], const QString &scenario, int clubs)
{
    const bool huge = scenario == QLatin1String("huge");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench_clublisting.ldb"));
    if (!dir.isValid() || !writeRegister(argc, argv, path, huge, clubs))
        return 1;
    const qint64 dbBytes = QFileInfo(path).size();

    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    TuMoDB db;
    if (!db.open(path)) {
        std::printf("cannot open %s: %s\n", qPrintable(path), qPrintable(db.lastErrorText()));
        return 1;
    }
    // The program starts the worker soon after its window; it is not the listing's.
    PictureWorker::prepare();
    const double baseline = ownMiB("VmRSS");
    const double baselinePeak = ownMiB("VmHWM");

    QElapsedTimer timer;
    timer.start();
    auto *listing = new VereinListing(nullptr, &db);
    listing->show();
    const qint64 openMs = timer.elapsed();
    const int shownAtOpen = logosShown(*listing);
    const bool allShown = waitForLogos(*listing);
    const qint64 shownMs = timer.elapsed();
    const double shownPeak = ownMiB("VmHWM");
    const double shownNow = ownMiB("VmRSS");

    timer.restart();
    listing->initList();
    const bool allShownAgain = waitForLogos(*listing);
    const qint64 refreshMs = timer.elapsed();

    const int rows = listing->treeWidget()->topLevelItemCount();
    double heldMiB = 0;
    const QSize largest = largestLogo(*listing, &heldMiB);
    const double peak = ownMiB("VmHWM");
    const double end = ownMiB("VmRSS");
    const qint64 worker = PictureWorker::processId();
    const double workerPeak = worker ? statusMiB(QString::number(worker), "VmHWM") : 0;

    std::printf("%s: %d clubs (%d rows), register %.1f KiB\n", qPrintable(scenario), clubs, rows, dbBytes / 1024.0);
    std::printf("  before the listing: %.1f MiB (peak so far %.1f MiB)\n", baseline, baselinePeak);
    std::printf("  opened in %lld ms with %d logos, all %s after %lld ms: peak so far %.1f MiB, then %.1f MiB\n",
                openMs, shownAtOpen, allShown ? "shown" : "NOT shown", shownMs, shownPeak, shownNow);
    std::printf("  filled anew: all %s after %lld ms\n", allShownAgain ? "shown" : "NOT shown", refreshMs);
    std::printf("  peak %.1f MiB, at the end %.1f MiB (the worker's peak %.1f MiB, not counted)\n", peak, end,
                workerPeak);
    std::printf("  largest logo a row holds: %d x %d; all rows' logos %.1f MiB\n", largest.width(), largest.height(),
                heldMiB);
    std::printf("FIGURES bench_clublisting scenario=%s clubs=%d db_kib=%.1f baseline_mib=%.1f "
                "shown_peak_mib=%.1f peak_mib=%.1f end_mib=%.1f shown_ms=%lld refresh_ms=%lld largest=%dx%d\n",
                qPrintable(scenario), clubs, dbBytes / 1024.0, baseline, shownPeak, peak, end, shownMs, refreshMs,
                largest.width(), largest.height());
    std::fflush(stdout);
    delete listing;
    db.close();
    return allShown && allShownAgain ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef TUMO_PICTURE_WORKER_BUILT
    if (qEnvironmentVariableIsEmpty("TUMO_PICTURE_WORKER"))
        qputenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT);
#endif
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("all");
    if (mode == QLatin1String("huge") || mode == QLatin1String("plain")) {
        const int clubs = argc > 2 ? qMax(1, atoi(argv[2])) : mode == QLatin1String("huge") ? 60 : 1000;
        return measure(argc, argv, mode, clubs);
    }
    if (mode != QLatin1String("all")) {
        std::printf("usage: %s [huge|plain] [clubs] | all [runs=1]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 1;
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (const QString &scenario : {QStringLiteral("huge"), QStringLiteral("plain")}) {
        for (int run = 0; run < runs; ++run)
            failed += QProcess::execute(QCoreApplication::applicationFilePath(), {scenario}) != 0;
    }
    return failed ? 1 : 0;
}
