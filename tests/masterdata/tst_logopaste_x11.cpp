// Pastes into a logo field what another program put on a real X11 clipboard, in a virtual
// X server the test starts for itself: what Qt hands over there, not what a fixture
// imitates. Skipped where Xvfb is not installed.
#include "craftedimage.h"
#include "logoinput.h"
#include "processcost.h"
#include "tumotest.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// A virtual X server of the test's own (Xvfb on a display it chooses itself), made before
// the application object, which then runs on the xcb platform; a display or session bus
// the user may have is never touched. The server ends with the object, and with the test
// when that is killed. Without Xvfb the application stays on the offscreen platform.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        const QByteArray server = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
        if (server.isEmpty())
            return;
        m_installed = true;
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) {
            m_problem = QStringLiteral("no pipe for Xvfb");
            return;
        }
        const QByteArray log = QFile::encodeName(TestEnvironment::root() + QStringLiteral("/xvfb.log"));
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            // SIGTERM lets the server remove its lock file and socket.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
            const int output = ::open(log.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (output < 0 || nothing < 0 || ::dup2(nothing, 0) < 0 || ::dup2(output, 1) < 0 || ::dup2(output, 2) < 0)
                ::_exit(126);
            // The server writes the display it took to descriptor 3 once it takes clients.
            if (ready[1] == 3 ? ::fcntl(3, F_SETFD, 0) != 0 : ::dup2(ready[1], 3) < 0)
                ::_exit(126);
            ::execl(server.constData(), "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24",
                    static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(ready[1]);
        if (m_pid < 0) {
            ::close(ready[0]);
            m_problem = QStringLiteral("Xvfb could not be started");
            return;
        }
        const QByteArray display = readLine(ready[0]);
        ::close(ready[0]);
        bool number = false;
        display.trimmed().toInt(&number);
        if (!number) {
            end();
            QFile written(QFile::decodeName(log));
            written.open(QIODevice::ReadOnly);
            m_problem = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(written.readAll());
            return;
        }
        ::setenv("DISPLAY", (':' + display.trimmed()).constData(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // Qt on xcb looks for the desktop's session bus, and libdbus, finding none, would
        // start one for the display (through dbus-launch, where installed): a bus that
        // does not exist keeps the test away from the user's bus and starts none.
        ::setenv("DBUS_SESSION_BUS_ADDRESS",
                 "unix:path=" + QFile::encodeName(TestEnvironment::root() + QStringLiteral("/no-session-bus")), 1);
        m_running = true;
    }

    ~VirtualDisplay() { end(); }

    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool installed() const { return m_installed; }
    bool running() const { return m_running; }
    // Why an installed server does not run.
    QString problem() const { return m_problem; }

private:
    // The first line written to the descriptor; a server that has not written it in two
    // minutes of a crowded machine is taken as broken.
    static QByteArray readLine(int fd)
    {
        QByteArray line;
        char c = 0;
        while (!line.endsWith('\n')) {
            pollfd watched{fd, POLLIN, 0};
            const int result = ::poll(&watched, 1, 120000);
            if (result < 0 && errno == EINTR)
                continue;
            if (result <= 0 || ::read(fd, &c, 1) != 1)
                break;
            line += c;
        }
        return line;
    }

    void end()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        // A server that does not end within a minute of asking is ended without asking.
        for (int waited = 0; waited < 6000; ++waited) {
            if (::waitpid(m_pid, nullptr, WNOHANG) != 0) {
                m_pid = -1;
                return;
            }
            ::usleep(10000);
        }
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    pid_t m_pid = -1;
    bool m_installed = false;
    bool m_running = false;
    QString m_problem;
};

VirtualDisplay *virtualDisplay = nullptr;

// Another program that put a file's bytes on the clipboard under a type, or that holds
// the clipboard and does not answer (clipboardowner, built beside the test). It ends when
// the object goes, and with the test when that is killed.
class ClipboardOwner : public QProcess
{
public:
    // `asImage`: as a Qt program showing pictures, which puts them there as images too.
    ClipboardOwner(const QString &file, const QString &type, bool asImage)
        : ClipboardOwner(QStringList{file, type} + (asImage ? QStringList{QStringLiteral("image")} : QStringList()))
    {
    }

    // Started with those arguments (as clipboardowner.cpp describes them).
    explicit ClipboardOwner(const QStringList &arguments)
    {
        setProcessChannelMode(QProcess::ForwardedErrorChannel);
        start(QCoreApplication::applicationDirPath() + QStringLiteral("/clipboardowner"), arguments);
    }

    ~ClipboardOwner() override { end(); }

    // Waits until it owns the clipboard; false when it ended or went silent first.
    bool owns()
    {
        while (!canReadLine()) {
            if (!waitForReadyRead(120000))
                return false;
        }
        return readLine() == "owner\n";
    }

    // Ends it (its input closes); the types it was asked for, as often as it was asked.
    QStringList ended()
    {
        end();
        QStringList asked;
        for (const QByteArray &line : readAllStandardOutput().split('\n')) {
            if (line.startsWith("asked "))
                asked << QString::fromLatin1(line.mid(6));
        }
        return asked;
    }

protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != m_parent)
            ::_exit(1);
    }

private:
    void end()
    {
        if (state() == QProcess::NotRunning)
            return;
        closeWriteChannel();
        if (!waitForFinished(120000)) {
            kill();
            waitForFinished(-1);
        }
    }

    const pid_t m_parent = ::getpid();
};

ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return QFileInfo(file).absoluteFilePath();
}

// How long Qt on X11 waits for each answer of the clipboard's owner.
constexpr qint64 qtClipboardTimeoutMs = 5000;

// Chooses that entry of the field's context menu; false when it is not offered.
bool triggerMenu(LogoInput *input, const char *name)
{
    QMenu *menu = input->createContextMenu();
    QAction *action = menu->findChild<QAction *>(QLatin1String(name));
    const bool offered = action && action->isEnabled();
    if (offered)
        action->trigger();
    delete menu;
    return offered;
}

// A real PNG of one colour, in 8-bit RGB, made row by row: a few hundred KB that a decoder
// holds as width x height x 4 bytes.
QByteArray oneColourPng(int width, int height)
{
    QByteArray header(13, '\0');
    crafted::putBigEndian(header, 0, quint32(width), 4);
    crafted::putBigEndian(header, 4, quint32(height), 4);
    header[8] = 8;
    header[9] = 2;
    QByteArray row(1 + 3 * width, '\0');
    for (int x = 0; x < width; ++x) {
        row[1 + 3 * x] = char(0x2e);
        row[2 + 3 * x] = char(0x7d);
        row[3 + 3 * x] = char(0x32);
    }
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        return QByteArray();
    QByteArray zlib;
    char out[65536];
    for (int y = 0; y < height; ++y) {
        stream.next_in = reinterpret_cast<Bytef *>(row.data());
        stream.avail_in = uInt(row.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, y + 1 < height ? Z_NO_FLUSH : Z_FINISH);
            zlib.append(out, int(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + crafted::pngChunk("IHDR", header) + crafted::pngChunk("IDAT", zlib)
           + crafted::pngChunk("IEND", QByteArray());
}

} // namespace

class TestLogoPasteX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void anotherProgramsPictureIsReadFromTheBytesItOffers_data();
    void anotherProgramsPictureIsReadFromTheBytesItOffers();
    void aCopiedLogoPastesAsThePngItHolds();
    void anOwnerThatDoesNotAnswerHoldsThePasteOneTimeOut_data();
    void anOwnerThatDoesNotAnswerHoldsThePasteOneTimeOut();
};

void TestLogoPasteX11::initTestCase()
{
    if (!virtualDisplay->installed())
        QSKIP("Xvfb is not installed (package xvfb): there is no X11 clipboard to paste from");
    QVERIFY2(virtualDisplay->running(), qPrintable(virtualDisplay->problem()));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestLogoPasteX11::init()
{
    prompter()->reset();
}

void TestLogoPasteX11::anotherProgramsPictureIsReadFromTheBytesItOffers_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QTest::addColumn<bool>("asItCame");
    QTest::addColumn<bool>("asImage");
    const QByteArray huge = oneColourPng(10000, 10000);
    const QString tooLarge = QStringLiteral("Das Bild ist zu groß (10000 × 10000 Pixel, höchstens 4096 × 4096).");
    for (const bool asImage : {false, true}) {
        const char *owner = asImage ? "by a program offering it as an image too" : "by a program offering its bytes";
        QTest::addRow("whole png within the maximum, %s", owner)
            << crafted::logo() << "image/png" << QString() << true << asImage;
        QTest::addRow("png of 10000 x 10000 of one colour, %s", owner)
            << huge << "image/png" << tooLarge << false << asImage;
    }
    QTest::newRow("jpeg") << crafted::photo(640, 480) << "image/jpeg" << QString() << false << false;
}

// The bytes another program offers are read by the picture worker as the same bytes from
// a file: the same PNG is held, a whole one within the maximum as it came, and a picture
// beyond the worker's bounds is refused without being decoded in this process, where
// Qt's own image type would decode it. Only the type offered first is asked for, once,
// also of a program that offers the picture in every type Qt writes, each encoded anew
// (a bitmap of the large one in 400 MB).
void TestLogoPasteX11::anotherProgramsPictureIsReadFromTheBytesItOffers()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFETCH(QString, refusal);
    QFETCH(bool, asItCame);
    QFETCH(bool, asImage);
    const QString file = writeFile(QStringLiteral("offered"), bytes);
    QVERIFY(!file.isEmpty());

    // Taken with nothing told, or refused and the user told why.
    const auto heldAsExpected = [&](const LogoInput &input) {
        const bool told = prompter()->last().kind == QLatin1String("message");
        if (refusal.isEmpty())
            return !input.logoData().isEmpty() && !told;
        return input.logoData().isEmpty() && told
               && prompter()->last().text == QStringLiteral("Das Bild wurde nicht übernommen.\n") + refusal;
    };
    LogoInput byFile(nullptr, QSize(75, 75), true);
    byFile.setMaxSize(QSize(300, 300));
    prompter()->answerFile(file);
    byFile.loadLogo();
    QVERIFY2(heldAsExpected(byFile), qPrintable(prompter()->last().text));
    prompter()->reset();

    QClipboard *clipboard = QApplication::clipboard();
    // Qt keeps the types the last owner offered until the X server's event of a change
    // reaches this program, as it does before a user's next click.
    QSignalSpy taken(clipboard, &QClipboard::dataChanged);
    ClipboardOwner owner(file, type, asImage);
    QVERIFY2(owner.owns(), "the other program took no clipboard");
    QTRY_VERIFY_WITH_TIMEOUT(taken.count() > 0 && !clipboard->ownsClipboard(), 120000);
    QVERIFY(clipboard->mimeData()->formats().contains(type));

    LogoInput pasted(nullptr, QSize(75, 75), true);
    pasted.setMaxSize(QSize(300, 300));
    QVERIFY(resetPeak());
    const qint64 before = peakKiB();
    QVERIFY(triggerMenu(&pasted, "pasteLogo"));
    const qint64 grown = peakKiB() - before;
    qInfo("the paste grew the program's peak memory by %lld KiB", grown);
    // Decoding 10000 x 10000 pixels would take 400 MB.
    QVERIFY2(grown < 100 * 1024, qPrintable(QStringLiteral("peak grew by %1 KiB").arg(grown)));
    QSignalSpy given(clipboard, &QClipboard::dataChanged);
    QCOMPARE(owner.ended(), QStringList{type});
    // Qt learns that the owner has gone, and a server time no earlier than its taking, which
    // this program's own copy needs (in use, the user's click brings one).
    QTRY_VERIFY_WITH_TIMEOUT(given.count() > 0, 120000);

    QVERIFY2(heldAsExpected(pasted), qPrintable(prompter()->last().text));
    QCOMPARE(pasted.logoData(), byFile.logoData());
    QCOMPARE(pasted.logoData() == bytes, asItCame);
}

// What a field copies, with this program owning the clipboard, pastes into another field
// as the PNG it held.
void TestLogoPasteX11::aCopiedLogoPastesAsThePngItHolds()
{
    LogoInput source(nullptr, QSize(75, 75), true);
    source.setMaxSize(QSize(300, 300));
    source.setLogo(crafted::logo());
    QVERIFY(triggerMenu(&source, "copyLogo"));
    QVERIFY(QApplication::clipboard()->ownsClipboard());

    LogoInput target(nullptr, QSize(75, 75), true);
    target.setMaxSize(QSize(300, 300));
    QVERIFY(triggerMenu(&target, "pasteLogo"));
    QVERIFY(prompter()->asked.isEmpty());
    QCOMPARE(target.logoData(), source.logoData());
    QCOMPARE(target.logoData(), crafted::logo());
}

void TestLogoPasteX11::anOwnerThatDoesNotAnswerHoldsThePasteOneTimeOut_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("asked");
    const QStringList eightTypes{"image/png", "image/bmp", "image/jpeg", "image/gif", "image/tiff",
                                 "image/webp", "image/x-portable-pixmap", "image/x-xpixmap"};
    QTest::newRow("owner answering nothing, not even which types it offers")
        << QStringList{"silent"} << QStringList{"TARGETS"};
    QTest::newRow("owner naming 8 picture types and sending none")
        << QStringList{"offering"} + eightTypes << QStringList{"TARGETS", "image/png"};
}

// A program that holds the clipboard but does not answer holds the window for one of Qt's
// time-outs, not for one per question: the menu asks once which types are offered, the
// paste chosen from it goes by that answer, and no further type is asked for once one went
// unanswered. The user is told that the other program does not answer, not that the data
// are no picture.
void TestLogoPasteX11::anOwnerThatDoesNotAnswerHoldsThePasteOneTimeOut()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, asked);
    QClipboard *clipboard = QApplication::clipboard();
    QSignalSpy taken(clipboard, &QClipboard::dataChanged);
    ClipboardOwner owner(arguments);
    QVERIFY2(owner.owns(), "the other program took no clipboard");
    QTRY_VERIFY_WITH_TIMEOUT(taken.count() > 0 && !clipboard->ownsClipboard(), 120000);

    LogoInput pasted(nullptr, QSize(75, 75), true);
    pasted.setMaxSize(QSize(300, 300));
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QMenu> menu(pasted.createContextMenu());
    const qint64 opened = clock.elapsed();
    QAction *paste = menu->findChild<QAction *>(QStringLiteral("pasteLogo"));
    QVERIFY(paste && paste->isEnabled());
    paste->trigger();
    const qint64 held = clock.elapsed();
    qInfo("the menu opened after %lld ms, the paste ended %lld ms later", opened, held - opened);
    // Menu and paste, a single gesture of the user's, wait for one time-out together.
    QVERIFY2(held < qtClipboardTimeoutMs + 3000, qPrintable(QStringLiteral("%1 ms").arg(held)));
    QVERIFY(pasted.logoData().isEmpty());
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().text,
             QStringLiteral("Das Bild wurde nicht übernommen.\nDas Programm, das die Daten in die Zwischenablage "
                            "gelegt hat, antwortet nicht."));

    QSignalSpy given(clipboard, &QClipboard::dataChanged);
    QCOMPARE(owner.ended(), asked);
    QTRY_VERIFY_WITH_TIMEOUT(given.count() > 0, 120000);
}

// As TUMO_TEST_MAIN, with the virtual X server started between the test environment and
// the application object.
int main(int argc, char *argv[])
{
    TestEnvironment environment;
    VirtualDisplay display;
    virtualDisplay = &display;
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ScriptedPrompter prompter;
    installCoreQuestions();
    TestLogoPasteX11 tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_logopaste_x11.moc"
