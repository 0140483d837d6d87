/*
 * Tests a guard that lets only the first start in a working directory run and has later starts
 * pass their command line to it over a local socket file named .TuMopipe in the current directory.
 * Each test builds SingleInstance objects with a name and a made-up command line. The first guard
 * emits gotRequest with the list it received. A later one reports isFirst false, and its
 * allowStart decides whether it may run anyway, asking through ScriptedPrompter only when it has
 * no arguments. Other tests cover the .lock file beside the socket, a silent or oversized sender,
 * the encode/decode format, and removal of both files.
 */
#include "singleinstance.h"
#include "tumotest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // The executable path comes first, as in a real argv; lists received by the first guard never
    // contain it.
    static QStringList program(const QStringList &arguments = QStringList())
    {
        return QStringList{QStringLiteral("/usr/bin/TuMo")} + arguments;
    }
    // Absolute path under the current directory, so each working directory has its own socket and
    // so its own instance.
    static QString socketFile() { return QDir::current().absoluteFilePath(QStringLiteral(".TuMopipe")); }

private slots:
    void cleanup();
    void firstInstanceListensForThisUserOnly();
    void secondStartHandsOverItsArgumentsAndIsRefused();
    void secondStartWithoutArgumentsAsks_data();
    void secondStartWithoutArgumentsAsks();
    void otherWorkingDirectoryIsAnotherInstance();
    void staleSocketOfACrashIsReplaced();
    void liveLockHolderIsNeverShared();
    void silentSenderDoesNotBlockTheWindow();
    void oversizedMessageIsCut();
    void truncatedMessageGivesWhatCouldBeRead_data();
    void truncatedMessageGivesWhatCouldBeRead();
    void socketFileGoesWithTheGuard();
};

void TestSingleInstance::cleanup()
{
    // Clears scripted answers and recorded prompts, so one test's questions never show up in the
    // next.
    ScriptedPrompter::current()->reset();
}

void TestSingleInstance::firstInstanceListensForThisUserOnly()
{
    SingleInstance guard(QStringLiteral("TuMo"), program());
    QVERIFY(guard.isFirst());
    QVERIFY(guard.allowStart());
    QCOMPARE(guard.socketPath(), socketFile());
    struct stat info = {};
    QCOMPARE(::stat(QFile::encodeName(socketFile()).constData(), &info), 0);
    QVERIFY(S_ISSOCK(info.st_mode));
    // No group or other permission bits (mode & 077 == 0): only the owning user can connect to the
    // socket.
    QCOMPARE(int(info.st_mode & 077), 0);
}

void TestSingleInstance::secondStartHandsOverItsArgumentsAndIsRefused()
{
    SingleInstance first(QStringLiteral("TuMo"), program());
    QSignalSpy spy(&first, &SingleInstance::gotRequest);
    // Sends a, b, a; the first guard receives a, b, with the executable dropped and the repeated
    // "a" sent once.
    SingleInstance second(QStringLiteral("TuMo"),
                          program({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}));
    QVERIFY(!second.isFirst());
    QVERIFY(!second.allowStart());
    // A second start that carries arguments refuses without asking the user.
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    // The request reaches the first guard asynchronously; spy.wait runs the event loop for up to 3
    // s.
    QVERIFY(spy.wait(3000));
    QCOMPARE(spy.first().first().toStringList(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

void TestSingleInstance::secondStartWithoutArgumentsAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
    // -1 scripts no button at all, as if the box were closed, which counts as a refusal.
    QTest::newRow("closed") << -1 << false;
}

void TestSingleInstance::secondStartWithoutArgumentsAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, allowed);
    SingleInstance first(QStringLiteral("TuMo"), program());
    QSignalSpy spy(&first, &SingleInstance::gotRequest);
    SingleInstance second(QStringLiteral("TuMo"), program());
    QVERIFY(!second.isFirst());
    if (answer >= 0)
        ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));
    QCOMPARE(second.allowStart(), allowed);
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.title, QStringLiteral("Programmstart"));
    QCOMPARE(asked.icon, QMessageBox::Critical);
    QVERIFY(asked.text.contains(QStringLiteral("Das Programm <b>TuMo</b> scheint <b>schon einmal gestartet</b>")));
    QVERIFY(spy.wait(3000));
    // Even a start without arguments reaches the first guard, as an empty list.
    QVERIFY(spy.first().first().toStringList().isEmpty());
}

void TestSingleInstance::otherWorkingDirectoryIsAnotherInstance()
{
    SingleInstance first(QStringLiteral("TuMo"), program());
    const QString here = QDir::currentPath();
    QVERIFY(QDir().mkpath(QStringLiteral("elsewhere")));
    // socketFile() now resolves inside elsewhere, so no socket exists there yet.
    QVERIFY(QDir::setCurrent(QStringLiteral("elsewhere")));
    {
        // Scoped so this guard's socket in elsewhere is gone before the directory is switched
        // back.
        SingleInstance other(QStringLiteral("TuMo"), program({QStringLiteral("x")}));
        QVERIFY(other.isFirst());
        QVERIFY(other.allowStart());
    }
    QVERIFY(QDir::setCurrent(here));
}

// A process that crashed leaves its socket file; nobody answers on it and nobody holds
// the lock, so the next start takes over and can be reached again.
void TestSingleInstance::staleSocketOfACrashIsReplaced()
{
    const QByteArray path = QFile::encodeName(socketFile());
    // Binds a socket and closes it without listen or unlink, which leaves a socket file that
    // nobody accepts on.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(socketFile()));

    SingleInstance guard(QStringLiteral("TuMo"), program());
    QVERIFY(guard.isFirst());
    QSignalSpy spy(&guard, &SingleInstance::gotRequest);
    SingleInstance second(QStringLiteral("TuMo"), program({QStringLiteral("again")}));
    QVERIFY(!second.isFirst());
    QVERIFY(spy.wait(3000));
    QCOMPARE(spy.first().first().toStringList(), QStringList{QStringLiteral("again")});
}

// A live process that holds the lock but does not answer (still starting, or its listen
// failed) is never joined by a second full instance without the user's consent.
void TestSingleInstance::liveLockHolderIsNeverShared()
{
    // The lock is taken on the socket path plus .lock, the same file the guard uses, so the guard
    // sees a live holder.
    QLockFile other(socketFile() + QStringLiteral(".lock"));
    QVERIFY(other.tryLock(0));
    SingleInstance guard(QStringLiteral("TuMo"), program({QStringLiteral("file")}));
    QVERIFY(!guard.isFirst());
    // Even with a file argument, the start is refused and no socket is created.
    QVERIFY(!guard.allowStart());
    QVERIFY(!QFileInfo::exists(socketFile()));
    // Released so that later tests can take the lock.
    other.unlock();
}

void TestSingleInstance::silentSenderDoesNotBlockTheWindow()
{
    SingleInstance guard(QStringLiteral("TuMo"), program());
    QSignalSpy spy(&guard, &SingleInstance::gotRequest);
    QLocalSocket silent;
    silent.connectToServer(socketFile());
    // Connected but never writes, so the guard only gets an answer by giving up.
    QVERIFY(silent.waitForConnected(1000));

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&ticks]() { ++ticks; });
    // Ticks every 50 ms; 10 or more ticks mean at least 500 ms passed with the event loop still
    // running during the wait.
    ticker.start(50);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(spy.wait(3000));
    // The request comes only after the guard's read timeout, with 100 ms of slack.
    QVERIFY(clock.elapsed() >= SingleInstance::readTimeoutMs - 100);
    QVERIFY2(ticks >= 10, "the event loop went on while the sender kept silent");
    QVERIFY(spy.first().first().toStringList().isEmpty());
}

void TestSingleInstance::oversizedMessageIsCut()
{
    SingleInstance guard(QStringLiteral("TuMo"), program());
    QSignalSpy spy(&guard, &SingleInstance::gotRequest);
    QStringList huge;
    // 100 strings of 1000 characters, more than the guard reads from one sender.
    for (int i = 0; i < 100; ++i)
        huge << QString(1000, QLatin1Char('x'));
    QLocalSocket sender;
    sender.connectToServer(socketFile());
    QVERIFY(sender.waitForConnected(1000));
    sender.write(SingleInstance::encode(huge));
    sender.flush();
    QVERIFY(spy.wait(3000));
    const QStringList got = spy.first().first().toStringList();
    QVERIFY(!got.isEmpty());
    QVERIFY(got.size() < huge.size());
    // Fewer strings arrive, but the first one is whole.
    QCOMPARE(got.first(), huge.first());
}

void TestSingleInstance::truncatedMessageGivesWhatCouldBeRead_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<int>("strings");
    // count (4) + "a" (4 + 2) + "bc" (4 + 4)
    QTest::newRow("whole") << 18 << 2;
    // 15 bytes keep the count and all of "a" (10 bytes) but only 5 of the 8 bytes of "bc", so one
    // string decodes.
    QTest::newRow("second cut") << 15 << 1;
    // The count alone yields no strings; zero bytes also yield an empty list.
    QTest::newRow("only the count") << 4 << 0;
    QTest::newRow("nothing") << 0 << 0;
}

void TestSingleInstance::truncatedMessageGivesWhatCouldBeRead()
{
    QFETCH(int, cut);
    QFETCH(int, strings);
    const QByteArray whole = SingleInstance::encode({QStringLiteral("a"), QStringLiteral("bc")});
    // Checks the 4 + 6 + 8 layout that the rows' cut points assume.
    QCOMPARE(whole.size(), 18);
    QCOMPARE(SingleInstance::decode(whole.left(cut)).size(), strings);
}

void TestSingleInstance::socketFileGoesWithTheGuard()
{
    {
        SingleInstance guard(QStringLiteral("TuMo"), program());
        QVERIFY(QFileInfo::exists(socketFile()));
    }
    QVERIFY(!QFileInfo::exists(socketFile()));
    // Destroying the guard removes both the socket file and its lock file.
    QVERIFY(!QFileInfo::exists(socketFile() + QStringLiteral(".lock")));
}

TUMO_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
