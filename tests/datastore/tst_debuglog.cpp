/*
 * Tests the debug log: installDebugLog sends Qt messages through debugLogHandler into the file at
 * debugLogPath inside the test root. The checks cover owner-only rights and truncation on install,
 * debug lines held until a warning or a second has passed, the line format, and that a symbolic
 * link at the log path is not followed. Each test installs the log again, and cleanupTestCase puts
 * back Qt's default message handler.
 */
#include "debuglog.h"
#include "tumocoretest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sys/stat.h>

namespace {
// Returns an empty array when the file cannot be opened, so the contains checks fail instead of
// stopping the test.
QByteArray logContents()
{
    QFile file(debugLogPath());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
}

class TestDebugLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // nullptr puts back Qt's default message handler.
    void cleanupTestCase() { qInstallMessageHandler(nullptr); }
    void logIsPrivateAndTruncated();
    void warningsFlushAtOnceDebugLater();
    void linesCarryTimeTypeAndText_data();
    void linesCarryTimeTypeAndText();
    void symbolicLinkIsNotFollowed();
};

void TestDebugLog::initTestCase()
{
    // The log path must lie in the temp folder inside the test root, so no test writes outside it.
    QCOMPARE(debugLogPath(), QDir::tempPath() + QStringLiteral("/tst_debuglog.log"));
    QVERIFY(debugLogPath().startsWith(TestEnvironment::root()));
}

void TestDebugLog::logIsPrivateAndTruncated()
{
    QFile old(debugLogPath());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("left over from an earlier run\n");
    old.close();
    // The leftover file is made readable by everyone, so the check below shows that install sets
    // owner-only rights itself.
    QVERIFY(chmod(QFile::encodeName(debugLogPath()).constData(), 0666) == 0);

    installDebugLog();
    struct stat info;
    QVERIFY(stat(QFile::encodeName(debugLogPath()).constData(), &info) == 0);
    QCOMPARE(int(info.st_mode & 0777), 0600);
    QVERIFY(!logContents().contains("left over"));
}

void TestDebugLog::warningsFlushAtOnceDebugLater()
{
    // Debug lines wait for the next flush unless a second has passed; a test that was
    // held up for that long has nothing to check here.
    QElapsedTimer clock;
    clock.start();
    installDebugLog();
    qDebug("first debug");
    qDebug("second debug");
    if (clock.elapsed() <= 1000)
        QVERIFY(!logContents().contains("second debug"));
    // The warning makes all held debug lines reach the file at once.
    qWarning("a warning");
    const QByteArray text = logContents();
    QVERIFY(text.contains("first debug"));
    QVERIFY(text.contains("second debug"));
    QVERIFY(text.contains("a warning"));

    qDebug("late debug");
    // Waiting longer than a second makes the next debug line be written without a warning.
    QThread::msleep(1100);
    qDebug("after a second");
    QVERIFY(logContents().contains("after a second"));
}

void TestDebugLog::linesCarryTimeTypeAndText_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    // Each row pairs a message type with the word expected in its log line.
    QTest::newRow("warning") << int(QtWarningMsg) << "Warning";
    QTest::newRow("critical") << int(QtCriticalMsg) << "Critical";
    QTest::newRow("info") << int(QtInfoMsg) << "Assert";
}

void TestDebugLog::linesCarryTimeTypeAndText()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    installDebugLog();
    // The text holds a percent sign and a newline; the pattern below expects both kept as they
    // are, after a time stamp and the type word.
    debugLogHandler(QtMsgType(type), QMessageLogContext(), QStringLiteral("100% two\nlines"));
    // The warning flushes the line written just before it.
    debugLogHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("flush"));
    const QString text = QString::fromLocal8Bit(logContents());
    const QRegularExpression line(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d %1 100% two\nlines\n").arg(name));
    QVERIFY2(line.match(text).hasMatch(), qPrintable(text));
}

void TestDebugLog::symbolicLinkIsNotFollowed()
{
    const QString target = TestEnvironment::root() + QStringLiteral("/victim.txt");
    QFile victim(target);
    QVERIFY(victim.open(QIODevice::WriteOnly));
    victim.write("precious");
    victim.close();
    QFile::remove(debugLogPath());
    // Puts a symbolic link at the log path that points to another file, whose content must stay
    // unchanged after logging.
    QVERIFY(QFile::link(target, debugLogPath()));

    installDebugLog();
    qWarning("must not land in the victim");
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("precious"));
}

TUMO_CORE_TEST_MAIN(TestDebugLog)
#include "tst_debuglog.moc"
