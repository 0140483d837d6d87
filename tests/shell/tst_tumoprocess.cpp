#include "tumotest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include <csignal>

// The real program, started as a separate process in a working directory of its own. The
// program reports where it stands on standard output (TUMO_STARTUP_PROBE), so that each
// test acts at a known point of its start instead of after a guessed time.
class TestTuMoProcess : public QObject
{
    Q_OBJECT

private:
    // One working directory and one settings folder; a new one is a first start.
    struct Place
    {
        QString workDir;
        QString configDir;
        QString tmpDir;
        QString socketFile() const { return workDir + QStringLiteral("/.TuMopipe"); }
    };

    int places = 0;

    Place newPlace(bool languageKnown)
    {
        Place place;
        const QString root = QDir::current().absoluteFilePath(QStringLiteral("run%1").arg(++places));
        place.workDir = root + QStringLiteral("/work");
        place.configDir = root + QStringLiteral("/config");
        place.tmpDir = root + QStringLiteral("/tmp");
        for (const QString &path : {place.workDir + QStringLiteral("/DE"), place.configDir, place.tmpDir})
            QDir().mkpath(path);
        QPixmap flag(30, 18);
        flag.fill(Qt::yellow);
        flag.save(place.workDir + QStringLiteral("/DE/flag.png"));
        if (languageKnown)
            setSetting(place, QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
        return place;
    }

    static void setSetting(const Place &place, const QString &key, const QString &value)
    {
        QSettings settings(place.configDir + QStringLiteral("/ZaDe_Revud/TuMo.conf"), QSettings::IniFormat);
        settings.setValue(key, value);
    }

    QProcess *start(const Place &place, const QStringList &arguments = QStringList())
    {
        auto *process = new QProcess(this);
        process->setWorkingDirectory(place.workDir);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), place.configDir);
        environment.insert(QStringLiteral("TMPDIR"), place.tmpDir);
        environment.insert(QStringLiteral("TUMO_STARTUP_PROBE"), QStringLiteral("report"));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(TUMO_BINARY), arguments);
        return process;
    }

    // Reads the program's output until a probe line starting with `what` has come; false
    // when the program ended or stayed silent first.
    static bool waitFor(QProcess *process, const QByteArray &what, QByteArray *seen = nullptr)
    {
        const QByteArray wanted = "TUMO_STARTUP_PROBE " + what;
        QByteArray output;
        QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired()) {
            output += process->readAllStandardOutput();
            if (seen)
                *seen = output;
            if (output.startsWith(wanted) || output.contains("\n" + wanted))
                return true;
            if (process->state() == QProcess::NotRunning)
                return false;
            process->waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), 1000)));
        }
        return false;
    }

    static void endsCleanly(QProcess *program, const Place &place, int signal)
    {
        QCOMPARE(program->state(), QProcess::Running);
        ::kill(pid_t(program->processId()), signal);
        QVERIFY(program->waitForFinished(60000));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        // No socket, no lock file, no temporary folder of the socket's making: nothing but
        // the language folder and the databases.
        QCOMPARE(QDir(place.workDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .filter(QRegularExpression(QStringLiteral("^(?!DE$|[A-Za-z]+\\.ldb$)"))),
                 QStringList());
    }

private slots:
    void endsOnSignal_data();
    void endsOnSignal();
    void signalInAStartDialogEndsTheStart_data();
    void signalInAStartDialogEndsTheStart();
    void secondStartWithArgumentsIsRefused();
    void firstWindowLoadsOnlyWhatItShows();
};

void TestTuMoProcess::endsOnSignal_data()
{
    QTest::addColumn<QByteArray>("point");
    QTest::addColumn<int>("signal");
    // "signals": at once after the handlers are in place, before the application object,
    // the socket and the database exist.
    QTest::newRow("at once, SIGTERM") << QByteArray("signals") << int(SIGTERM);
    QTest::newRow("at once, SIGINT") << QByteArray("signals") << int(SIGINT);
    QTest::newRow("socket listens, SIGTERM") << QByteArray("socket") << int(SIGTERM);
    QTest::newRow("socket listens, SIGHUP") << QByteArray("socket") << int(SIGHUP);
    QTest::newRow("running, SIGTERM") << QByteArray("shown") << int(SIGTERM);
    QTest::newRow("running, SIGQUIT") << QByteArray("shown") << int(SIGQUIT);
}

void TestTuMoProcess::endsOnSignal()
{
    QFETCH(QByteArray, point);
    QFETCH(int, signal);
    // Every start on the same database: the first creates it, the rest open it.
    static const Place place = newPlace(true);
    QProcess *program = start(place);
    QVERIFY(program->waitForStarted(60000));
    if (point == "socket") {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(place.socketFile()) || program->state() != QProcess::Running,
                                 60000);
    } else {
        QVERIFY(waitFor(program, point));
    }
    endsCleanly(program, place, signal);
}

void TestTuMoProcess::signalInAStartDialogEndsTheStart_data()
{
    QTest::addColumn<bool>("alternative");
    QTest::newRow("language choice of the first start") << false;
    QTest::newRow("notice of the alternative database") << true;
}

void TestTuMoProcess::signalInAStartDialogEndsTheStart()
{
    QFETCH(bool, alternative);
    const Place place = newPlace(alternative);
    if (alternative)
        setSetting(place, QStringLiteral("ALTERNATIVE_DB"), place.workDir + QStringLiteral("/Verein.ldb"));
    QProcess *program = start(place);
    QVERIFY(program->waitForStarted(60000));
    QByteArray output;
    QVERIFY(waitFor(program, "dialog", &output));
    endsCleanly(program, place, SIGTERM);
    output += program->readAllStandardOutput();
    // Only the one dialog, and never the main window.
    QCOMPARE(output.count("TUMO_STARTUP_PROBE dialog"), 1);
    QVERIFY(!output.contains("TUMO_STARTUP_PROBE shown"));
}

void TestTuMoProcess::secondStartWithArgumentsIsRefused()
{
    const Place place = newPlace(true);
    QProcess *first = start(place);
    QVERIFY(first->waitForStarted(60000));
    QVERIFY(waitFor(first, "shown"));
    QProcess *second = start(place, {QStringLiteral("turnier.xml")});
    QVERIFY(second->waitForFinished(60000));
    QCOMPARE(second->exitCode(), 1);
    endsCleanly(first, place, SIGINT);
}

// What only some windows need (sounds, spreadsheet files) is loaded when first used, not
// at every start.
void TestTuMoProcess::firstWindowLoadsOnlyWhatItShows()
{
    const Place place = newPlace(true);
    QProcess *program = start(place);
    QVERIFY(program->waitForStarted(60000));
    QVERIFY(waitFor(program, "shown"));
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program->processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt5Widgets"));
    for (const char *later : {"libtumosound", "libQt5Multimedia", "libtumoxlsx", "libxlsxwriter", "libminizip"})
        QVERIFY2(!mapped.contains(later), later);
    endsCleanly(program, place, SIGTERM);
}

TUMO_TEST_MAIN(TestTuMoProcess)
#include "tst_tumoprocess.moc"
