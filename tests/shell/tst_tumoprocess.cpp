#include "tumotest.h"

#include <QProcess>
#include <QSettings>

#include <csignal>

// The real program, started as a separate process in a working directory of its own.
class TestTuMoProcess : public QObject
{
    Q_OBJECT

private:
    QString workDir;

    QProcess *start(const QStringList &arguments = QStringList())
    {
        auto *process = new QProcess(this);
        process->setWorkingDirectory(workDir);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(QStringLiteral(TUMO_BINARY), arguments);
        return process;
    }
    QString socketFile() const { return workDir + QStringLiteral("/.TuMopipe"); }

private slots:
    void initTestCase();
    void sigtermEndsCleanly();
    void secondStartWithArgumentsIsRefused();
};

void TestTuMoProcess::initTestCase()
{
    workDir = QDir::current().absoluteFilePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(workDir + QStringLiteral("/DE")));
    QPixmap flag(30, 18);
    flag.fill(Qt::yellow);
    QVERIFY(flag.save(workDir + QStringLiteral("/DE/flag.png")));
    // No first-start question: the language is known.
    QSettings settings(QStringLiteral("ZaDe_Revud"), QStringLiteral("TuMo"));
    settings.setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    settings.sync();
}

void TestTuMoProcess::sigtermEndsCleanly()
{
    QProcess *program = start();
    QVERIFY(program->waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketFile()), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(workDir + QStringLiteral("/TuMo.ldb")), 20000);
    QTest::qWait(1500);
    QCOMPARE(program->state(), QProcess::Running);
    ::kill(pid_t(program->processId()), SIGTERM);
    QVERIFY(program->waitForFinished(20000));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    QVERIFY(!QFileInfo::exists(socketFile()));
}

void TestTuMoProcess::secondStartWithArgumentsIsRefused()
{
    QProcess *first = start();
    QVERIFY(first->waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socketFile()), 20000);
    QProcess *second = start({QStringLiteral("turnier.xml")});
    QVERIFY(second->waitForFinished(20000));
    QCOMPARE(second->exitCode(), 1);
    QCOMPARE(first->state(), QProcess::Running);
    ::kill(pid_t(first->processId()), SIGINT);
    QVERIFY(first->waitForFinished(20000));
    QCOMPARE(first->exitCode(), 0);
    QVERIFY(!QFileInfo::exists(socketFile()));
}

TUMO_TEST_MAIN(TestTuMoProcess)
#include "tst_tumoprocess.moc"
