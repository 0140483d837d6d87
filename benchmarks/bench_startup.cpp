// Times the start of TuMo as a whole process beside a bare Qt program that shows one empty
// main window, and prints the ratios of the medians:
//
//   bench_startup [runs=15]
//
// All run offscreen with TUMO_STARTUP_PROBE set, which makes each print one line once its
// first window is shown and painted (with the window's size), and then end. TuMo starts in
// a working directory prepared from the build's shipped files, on a database that an
// untimed first start created, with the language chosen, so no question holds it up. The
// bare window runs twice: at Qt's default size, and at the size TuMo's window has, since
// the first paint of a larger window costs more. The runs alternate, so that all meet the
// same load of the machine. "shown" is the time from starting the process to the line,
// "process" the time to its end.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

struct Program
{
    QString name;
    QString binary;
    QStringList arguments;
    QVector<double> shown, process;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// One start to the probe line and to the end; the probe line, or an empty text when the
// program did not get there.
QString timeOnce(Program &program, const QString &workDir, const QProcessEnvironment &environment)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program.binary, program.arguments);
    qint64 shown = -1;
    QByteArray output;
    QString line;
    while (shown < 0 && process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        const int at = output.indexOf("TUMO_STARTUP_PROBE shown");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            shown = timer.nsecsElapsed();
            line = QString::fromLatin1(output.mid(at, output.indexOf('\n', at) - at));
        }
    }
    if (!process.waitForFinished(30000) || shown < 0 || process.exitCode() != 0) {
        QTextStream(stderr) << program.binary << ": no start (exit code " << process.exitCode() << ")\n";
        return QString();
    }
    program.shown << shown / 1e6;
    program.process << timer.nsecsElapsed() / 1e6;
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTextStream out(stdout);

    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    const QString workDir = root.filePath(QStringLiteral("TuMo"));
    QProcess prepare;
    prepare.start(QStringLiteral(TUMO_PREPARE_WORKDIR), {QStringLiteral(TUMO_BUILT_WORKDIR), workDir});
    if (!prepare.waitForFinished(60000) || prepare.exitCode() != 0) {
        QTextStream(stderr) << "cannot prepare " << workDir << "\n";
        return 1;
    }

    // Settings, the debug log and caches stay inside the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        const QString folder = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        environment.insert(QString::fromLatin1(name), folder);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TUMO_STARTUP_PROBE"), QStringLiteral("1"));
    {
        QSettings settings(root.filePath(QStringLiteral("XDG_CONFIG_HOME/ZaDe_Revud/TuMo.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    }

    Program tumo{QStringLiteral("TuMo"), QStringLiteral(TUMO_BINARY), {}, {}, {}};
    Program bare{QStringLiteral("bare window"), QStringLiteral(BARE_WINDOW_BINARY), {}, {}, {}};
    // The first start creates the database; it and one start of each warm the caches.
    const QString probe = timeOnce(tumo, workDir, environment);
    const QString bareProbe = probe.isEmpty() ? QString() : timeOnce(bare, workDir, environment);
    if (bareProbe.isEmpty() || timeOnce(tumo, workDir, environment).isEmpty())
        return 1;
    if (!QFileInfo::exists(workDir + QStringLiteral("/TuMo.ldb"))) {
        QTextStream(stderr) << "no database was created\n";
        return 1;
    }
    const QRegularExpression sizePattern(QStringLiteral("(\\d+)x(\\d+)"));
    const QRegularExpressionMatch size = sizePattern.match(probe);
    bare.name = QStringLiteral("bare, %1").arg(sizePattern.match(bareProbe).captured(0));
    tumo.name = QStringLiteral("TuMo, %1").arg(size.captured(0));
    Program sized{QStringLiteral("bare, %1").arg(size.captured(0)), QStringLiteral(BARE_WINDOW_BINARY),
                  {size.captured(1), size.captured(2)}, {}, {}};
    tumo.shown.clear();
    tumo.process.clear();
    bare.shown.clear();
    bare.process.clear();

    Program *programs[] = {&bare, &sized, &tumo};
    for (int i = 0; i < runs; ++i) {
        for (Program *program : programs) {
            if (timeOnce(*program, workDir, environment).isEmpty())
                return 1;
        }
    }

    out << "start-up to the first painted window, median of " << runs << " runs each (offscreen)\n";
    out << QStringLiteral("  %1 %2 %3\n").arg(QString(), -20).arg(QStringLiteral("shown ms"), 10).arg(QStringLiteral("process ms"), 12);
    for (Program *program : programs) {
        out << QStringLiteral("  %1 %2 %3\n")
                   .arg(program->name, -20)
                   .arg(median(program->shown), 10, 'f', 1)
                   .arg(median(program->process), 12, 'f', 1);
    }
    for (Program *yardstick : {&bare, &sized}) {
        out << QStringLiteral("ratio TuMo / (%1): %2 to shown, %3 whole process\n")
                   .arg(yardstick->name)
                   .arg(median(tumo.shown) / median(yardstick->shown), 0, 'f', 2)
                   .arg(median(tumo.process) / median(yardstick->process), 0, 'f', 2);
    }
    return 0;
}
