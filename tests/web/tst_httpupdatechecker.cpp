#include "crc32.h"
#include "httpengine.h"
#include "httpupdatechecker.h"
#include "progresswindow.h"
#include "standinserver.h"
#include "tumotest.h"
#include "versionnumber.h"
#include "webaddresses.h"
#include "webdialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>

namespace {

const QString running = QStringLiteral("1.2.4.3");

// Builds a checksum file of three lines: name, decimal size and CRC in hex. For example,
// crcFile("a", 3, 0xCA6598D0) gives "a\n3\nca6598d0\n". lineEnd lets a test send CRLF lines
// instead.
QByteArray crcFile(const QString &name, qint64 size, quint32 crc, const QByteArray &lineEnd = "\n")
{
    return name.toUtf8() + lineEnd + QByteArray::number(size) + lineEnd + QByteArray::number(crc, 16) + lineEnd;
}

// Opening WriteOnly truncates an existing file. The file is closed when the QFile leaves scope, so
// the bytes are on disk when the caller reads them.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestHttpUpdateChecker : public QObject
{
    Q_OBJECT

private:
    // Installed as the prompt handler for the whole run. The good download test checks its
    // progress window afterwards.
    WebDialogs dialogs;
    StandInServer server{StandInServer::Https};
    StandInServer plain;
    // 70,000 generated bytes, filled in initTestCase. They serve as the installer body and as the
    // source of every expected size and CRC.
    QByteArray installer;
    // Exported as TUMO_STUB_UPDATER_LOG. Whether the file exists, and what it holds, shows whether
    // the updater was started and with which file.
    QString stubLog;

    ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }
    QString name() { return HttpUpdateChecker::installerName(); }
    QString updateFolder() { return HttpUpdateChecker::updateDir(); }

    void serveVersion(const QByteArray &body) { server.on("/packageVersion.php", StandInAnswer::ok(body)); }
    // Scripts the three download paths: the counter, then the checksum file, then the installer.
    // Tests that need another answer on one of these paths script it after this call.
    void serveInstaller(const QByteArray &crcText)
    {
        server.on("/download.php", StandInAnswer::ok("counted"));
        server.on(QStringLiteral("/ARCHIVE/") + name() + QStringLiteral(".crc32"), StandInAnswer::ok(crcText));
        server.on(QStringLiteral("/ARCHIVE/") + name(), StandInAnswer::ok(installer, "application/octet-stream"));
    }
    // Answers the offer box: Yes downloads, No declines; the check box as given.
    void answerOffer(QMessageBox::StandardButton button, bool tick = false)
    {
        // The returned int becomes the dialog result. The tick decides whether a declined version
        // is remembered, as declinedVersionWithTickIsNotOfferedAgain shows.
        prompter()->answerDialog([button, tick](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (box && box->checkBox())
                box->checkBox()->setChecked(tick);
            return int(button);
        });
    }
    // Counts offer dialogs over the whole prompt record since the last reset. Several checks in
    // one test therefore add up, which gives 1 and then 2 in the decline test.
    int offersAsked()
    {
        int count = 0;
        for (const PromptRecord &record : prompter()->asked)
            count += record.kind == QLatin1String("dialog") && record.text.contains(QLatin1String("neue Software Version"));
        return count;
    }
    // 0 when unset, -1 when the schedule is switched off, otherwise the seconds since epoch that
    // the bookkeeping stored.
    qint64 lastCheck() { return QSettings().value("lastUpdateCheck", 0).toLongLong(); }
    qint64 now() { return QDateTime::currentSecsSinceEpoch(); }

private slots:
    // Organization and application names scope QSettings. The application name and version feed
    // the query item package=TuMo and every version comparison.
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
        QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
        QCoreApplication::setApplicationVersion(running);
        WebPrompts::install(&dialogs);
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        QVERIFY2(plain.listen(), qPrintable(plain.errorText()));
        // Fixed, varied content. The length matters: it spans several 1024-byte blocks and sets
        // the timing arithmetic of the slow download test.
        for (int i = 0; i < 70000; ++i)
            installer.append(char((i * 31) ^ (i >> 8)));
        // Deleted again in each init, so a log that exists always comes from the current test.
        stubLog = TestEnvironment::root() + QStringLiteral("/updater-arguments.txt");
        qputenv("TUMO_STUB_UPDATER_LOG", stubLog.toLocal8Bit());
    }

    // Runs before every test, so each test starts from a fresh engine, empty settings, no scripts,
    // no records and no update folder.
    void init()
    {
        // Drops the engine left by the previous test, so the limits set below apply to a new one.
        delete HttpEngine::instance();
        HttpEngine::setTimeout(10000);
        // One try only, so a failing request is counted once and requestCount stays exact.
        HttpEngine::setTries(1);
        HttpEngine::setMaxBytes(8 * 1024 * 1024);
        HttpEngine::setTotalTimeout(60000);
        HttpEngine::setTrustedCertificates(StandInServer::authorityCertificates());
        WebAddresses::setOverride(WebAddresses::UpdateServer, server.baseAddress());
        QSettings settings;
        // Clearing leaves lastUpdateCheck unset, which makes check() ask for consent in
        // firstStartAsksForConsent.
        settings.clear();
        settings.setValue("HTTP_enabled", true);
        server.clearScripts();
        server.clearRecords();
        plain.clearScripts();
        plain.clearRecords();
        prompter()->reset();
        QDir(updateFolder()).removeRecursively();
        QFile::remove(stubLog);
    }

    void cleanupTestCase()
    {
        delete HttpEngine::instance();
        WebPrompts::install(nullptr);
        WebAddresses::setOverride(WebAddresses::UpdateServer, QString());
    }

    // The "abc" value pins the CRC variant the server writes into checksum files. An empty file
    // sums to 0.
    void checksumIsTheServersVariant_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint32>("crc");
        QTest::newRow("abc") << QByteArray("abc") << quint32(0xCA6598D0u);
        QTest::newRow("empty") << QByteArray() << quint32(0);
    }

    void checksumIsTheServersVariant()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(quint32, crc);
        const QString path = TestEnvironment::workDir() + QStringLiteral("/crc.bin");
        writeFile(path, bytes);
        QCOMPARE(crc32OfFile(path), crc);
        // A missing file also gives 0, so 0 alone cannot tell a missing file from an empty one.
        QCOMPARE(crc32OfFile(path + QStringLiteral(".missing")), quint32(0));
    }

    // The row names take 1024 bytes as one block. With 1025 bytes, the last byte needs a second
    // read.
    void checksumReadsEveryBlock_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("one block") << 1024;
        QTest::newRow("two blocks") << 1025;
    }

    void checksumReadsEveryBlock()
    {
        QFETCH(int, size);
        const QByteArray bytes = installer.left(size);
        const QString path = TestEnvironment::workDir() + QStringLiteral("/blocks.bin");
        writeFile(path, bytes);
        QCOMPARE(crc32OfFile(path), crc32Update(0, bytes.constData(), bytes.size()));
        // Differing from the sum over one byte less shows that the last byte entered the result.
        QVERIFY(crc32OfFile(path) != crc32Update(0, bytes.constData(), bytes.size() - 1));
    }

    // Parts compare as numbers, not text. For "1.10" against "1.9", 10 > 9 gives 1, where a text
    // comparison would give -1.
    void versionsCompareNumerically_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("newer part") << "1.10" << "1.9" << 1;
        QTest::newRow("equal") << "1.2.4.3" << "1.2.4.3" << 0;
        QTest::newRow("missing part is zero") << "1.2.5" << "1.2.5.0" << 0;
        QTest::newRow("longer is newer") << "1.2.4.3.1" << "1.2.4.3" << 1;
        QTest::newRow("leading zeros") << "1.02" << "1.2" << 0;
        // 123456789012345678901 has 21 digits and exceeds the largest 64-bit unsigned value, so
        // the comparison must still rank it above 99 without overflowing.
        QTest::newRow("huge part") << "1.123456789012345678901" << "1.99" << 1;
        QTest::newRow("older") << "1.2.3.0" << "1.2.4.3" << -1;
    }

    void versionsCompareNumerically()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(compareVersions(a, b), order);
        // Swapping the arguments must negate the result, so each row checks both directions.
        QCOMPARE(compareVersions(b, a), -order);
    }

    // Only digits separated by single dots are accepted. An empty text, a trailing dot, a word or
    // a slash all fail.
    void plainVersions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::newRow("version") << "1.2.5" << true;
        QTest::newRow("one number") << "7" << true;
        QTest::newRow("with word") << "1.2.5 beta" << false;
        QTest::newRow("path") << "1.2/../../x" << false;
        QTest::newRow("trailing dot") << "1.2." << false;
        QTest::newRow("empty") << "" << false;
    }

    void plainVersions()
    {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QCOMPARE(isPlainVersion(text), plain);
    }

    // Expectations: one leading letter before the version is passed over, but a label or two
    // leading blanks make the check fail. A first line without a version is skipped in favor of
    // the second.
    void versionReplyDecidesTheOffer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("failed");
        QTest::newRow("newer") << QByteArray("1.2.5.0\n") << true << false;
        QTest::newRow("equal") << QByteArray("1.2.4.3\n") << false << false;
        QTest::newRow("older") << QByteArray("1.2.3.9\n") << false << false;
        QTest::newRow("newer by number") << QByteArray("1.2.10.0\n") << true << false;
        QTest::newRow("one more part") << QByteArray("1.2.4.3.1\n") << true << false;
        QTest::newRow("letter before") << QByteArray("v1.2.5\n") << true << false;
        QTest::newRow("label skipped") << QByteArray("Version: 1.2.5\n") << false << true;
        QTest::newRow("two blanks skipped") << QByteArray("  1.2.5\n") << false << true;
        QTest::newRow("second line") << QByteArray("TuMo\n1.2.5\n") << true << false;
        QTest::newRow("malformed") << QByteArray("1.2.5  beta\n") << false << true;
        QTest::newRow("blank lines") << QByteArray("\n\n\n") << false << true;
        QTest::newRow("nothing") << QByteArray() << false << true;
    }

    void versionReplyDecidesTheOffer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, offered);
        QFETCH(bool, failed);
        serveVersion(reply);
        HttpUpdateChecker checker;
        // Declines the offer, so a newer version never starts a download in this test.
        if (offered)
            answerOffer(QMessageBox::No);
        checker.checkVerbose();
        // lastUpdateCheck is written last, so its change marks the end of the check.
        QTRY_VERIFY_WITH_TIMEOUT(lastCheck() > 0, 10000);
        QCOMPARE(offersAsked(), offered ? 1 : 0);
        // The first request must carry the package and operating system as query items. The os
        // value expected here is Linux.
        const QStringList query = {server.requests().first().query.queryItemValue("package"),
                                   server.requests().first().query.queryItemValue("os")};
        QCOMPARE(query, QStringList({"TuMo", "Linux"}));
        // A verbose check tells the outcome: no newer version, or the failure.
        QCOMPARE(prompter()->wasAsked(QStringLiteral("Es steht keine neuere Version")), !offered && !failed);
        QCOMPARE(prompter()->wasAsked(QStringLiteral("mehrfach fehlgeschlagen")), failed);
    }

    void firstStartAsksForConsent_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    // With lastUpdateCheck unset, check() first asks a question titled "updates" before any
    // request is made.
    void firstStartAsksForConsent()
    {
        QFETCH(bool, agree);
        serveVersion("1.2.4.3\n");
        HttpUpdateChecker checker;
        prompter()->answerButton(agree ? QMessageBox::Yes : QMessageBox::No);
        checker.check();
        QCOMPARE(prompter()->asked.first().title, QStringLiteral("updates"));
        QCOMPARE(prompter()->asked.first().icon, QMessageBox::Question);
        if (!agree) {
            // Refusing stores -1, which turns the schedule off. The 200 ms wait gives an unwanted
            // request time to arrive.
            QCOMPARE(lastCheck(), qint64(-1));
            QTest::qWait(200);
            QCOMPARE(server.requestCount(), 0);
            return;
        }
        // Agreeing stores "none" as the declined version and runs the check at once.
        QCOMPARE(QSettings().value("lastUpdateVersion").toString(), QStringLiteral("none"));
        QTRY_VERIFY_WITH_TIMEOUT(lastCheck() > 1, 10000);
        QCOMPARE(server.requestCount("/packageVersion.php"), 1);
        QVERIFY(qAbs(lastCheck() - now()) < 60);
    }

    // A check is due once seven days have passed: 604800 s is due, while 518400 s (six days) is
    // not, and -1 never is.
    void scheduleWaitsAWeek_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("asks");
        QTest::newRow("six days") << qint64(6 * 86400) << false;
        QTest::newRow("a week") << qint64(604800) << true;
        QTest::newRow("switched off") << qint64(-1) << false;
    }

    void scheduleWaitsAWeek()
    {
        QFETCH(qint64, age);
        QFETCH(bool, asks);
        serveVersion("1.2.4.3\n");
        // A negative age is stored as it is, to mean switched off. Otherwise the age is subtracted
        // from now.
        QSettings().setValue("lastUpdateCheck", age < 0 ? age : now() - age);
        HttpUpdateChecker checker;
        checker.check();
        if (asks) {
            QTRY_COMPARE_WITH_TIMEOUT(server.requestCount(), 1, 10000);
        } else {
            QTest::qWait(300);
            QCOMPARE(server.requestCount(), 0);
        }
        // A scheduled check that finds the running version stays silent.
        QVERIFY(prompter()->asked.isEmpty());
    }

    // A scheduled failure counts up in updateFails and stores lastCheck six days back (518400 s),
    // so the next try comes one day later.
    void failedScheduledChecksAreCounted()
    {
        server.on("/packageVersion.php", StandInAnswer::withStatus(404));
        QSettings().setValue("updateFails", 10);
        HttpUpdateChecker checker;
        QSettings().setValue("lastUpdateCheck", now() - 604800);
        checker.check();
        QTRY_COMPARE_WITH_TIMEOUT(QSettings().value("updateFails").toInt(), 11, 10000);
        QVERIFY(qAbs(lastCheck() - (now() - 518400)) < 60);
        QVERIFY(prompter()->asked.isEmpty());
        // The 404 script is still in place. From a count of 11, this failure shows the notice and
        // resets the count to 0.
        QSettings().setValue("lastUpdateCheck", now() - 604800);
        checker.check();
        QTRY_COMPARE_WITH_TIMEOUT(QSettings().value("updateFails").toInt(), 0, 10000);
        QVERIFY(prompter()->wasAsked(QStringLiteral("mehrfach fehlgeschlagen")));
    }

    // The body names a newer version; only the status says that it is no answer.
    void aVersionAnswerOutsideTheSuccessRangeIsAFailedCheck_data()
    {
        QTest::addColumn<int>("status");
        for (int status : {301, 302, 307, 308, 404, 500})
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }

    // Redirect and error statuses both count as failures, even though the body names a newer
    // version.
    void aVersionAnswerOutsideTheSuccessRangeIsAFailedCheck()
    {
        QFETCH(int, status);
        StandInAnswer answer = StandInAnswer::withStatus(status, "1.2.5.0\n");
        answer.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
        server.on("/packageVersion.php", answer);
        server.on("/elsewhere", StandInAnswer::ok("1.2.5.0\n"));
        QSettings().setValue("updateFails", 3);
        QSettings().setValue("lastUpdateCheck", now() - 604800);
        HttpUpdateChecker checker;
        checker.check();
        QTRY_COMPARE_WITH_TIMEOUT(QSettings().value("updateFails").toInt(), 4, 10000);
        QVERIFY(qAbs(lastCheck() - (now() - 518400)) < 60);
        QVERIFY(prompter()->asked.isEmpty());
        // No request reached /elsewhere, so Location headers are not followed.
        QCOMPARE(server.requestCount("/elsewhere"), 0);
    }

    // The version answer is one short line; a long one is refused before it is read, and
    // the check fails with the reason, although the answer begins with a newer version.
    void aVersionAnswerBeyondItsBoundIsAFailedCheck_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("with length") << false;
        QTest::newRow("chunked") << true;
    }

    void aVersionAnswerBeyondItsBoundIsAFailedCheck()
    {
        QFETCH(bool, chunked);
        StandInAnswer answer = StandInAnswer::ok("1.2.5.0\n");
        // A 1 MiB body is sent with either a Content-Length or chunked encoding. Both cases must
        // be cut at the 64 KiB limit the notice names.
        answer.generatedBytes = 1024 * 1024;
        answer.chunkedEncoding = chunked;
        server.on("/packageVersion.php", answer);
        HttpUpdateChecker checker;
        checker.checkVerbose();
        QTRY_VERIFY_WITH_TIMEOUT(prompter()->wasAsked(QStringLiteral("mehrfach fehlgeschlagen")), 10000);
        QVERIFY2(prompter()->last().text.contains(QStringLiteral("ist größer als 64 KiB und wurde abgebrochen.")),
                 qPrintable(prompter()->last().text));
        QCOMPARE(offersAsked(), 0);
        // Exactly one request was made, with no retry after the refusal.
        QCOMPARE(server.requestCount(), 1);
    }

    // A verbose check with the schedule off (-1) stores a fresh time above 0, which turns the
    // schedule back on.
    void verboseCheckTurnsTheScheduleOn()
    {
        serveVersion("1.2.4.3\n");
        QSettings().setValue("lastUpdateCheck", -1);
        HttpUpdateChecker checker;
        checker.checkVerbose();
        QTRY_VERIFY_WITH_TIMEOUT(lastCheck() > 0, 10000);
    }

    // Declining with the tick stores the version. The same version is then not offered again,
    // while a newer one is.
    void declinedVersionWithTickIsNotOfferedAgain()
    {
        serveVersion("1.2.5.0\n");
        HttpUpdateChecker checker;
        answerOffer(QMessageBox::No, true);
        checker.checkVerbose();
        QTRY_VERIFY_WITH_TIMEOUT(lastCheck() > 0, 10000);
        QCOMPARE(QSettings().value("lastUpdateVersion").toString(), QStringLiteral("1.2.5.0"));

        // The bookkeeping writes lastUpdateCheck last: its return marks the end of a check.
        QSettings().remove("lastUpdateCheck");
        checker.checkVerbose();
        QTRY_VERIFY_WITH_TIMEOUT(lastCheck() > 0, 10000);
        // Still 1: the second reply names the stored version, so no new offer was added.
        QCOMPARE(offersAsked(), 1);

        serveVersion("1.2.6.0\n");
        QSettings().remove("lastUpdateCheck");
        answerOffer(QMessageBox::No);
        checker.checkVerbose();
        QTRY_VERIFY_WITH_TIMEOUT(lastCheck() > 0, 10000);
        QCOMPARE(offersAsked(), 2);
    }

    // Result 0 matches no button, so the ticked box must not store the version.
    void dismissedOfferComesBackAtTheNextStart()
    {
        HttpUpdateChecker checker;
        // Closed another way than by its buttons, with the box ticked.
        prompter()->answerDialog([](QDialog *dialog) {
            qobject_cast<QMessageBox *>(dialog)->checkBox()->setChecked(true);
            return 0;
        });
        QVERIFY(checker.offerUpdate(QStringLiteral("1.2.5.0")));
        QVERIFY(QSettings().value("lastUpdateVersion").toString().isEmpty());

        serveVersion("1.2.5.0\n");
        const qint64 longAgo = now() - 700000;
        QSettings().setValue("lastUpdateCheck", longAgo);
        // Every later dialog is also closed with 0 in this test.
        prompter()->answerDialog(0);
        checker.check();
        QTRY_VERIFY_WITH_TIMEOUT(lastCheck() != longAgo, 10000);
        QCOMPARE(offersAsked(), 2);
        // Stored exactly a week back, which scheduleWaitsAWeek shows is already due, so the next
        // start checks again.
        QVERIFY(qAbs(lastCheck() - (now() - 604800)) < 60);
    }

    // With offerDownload false, the box has only OK, never mentions downloading and sends no
    // request, and offerUpdate returns false.
    void offerWithoutDownloadOnlyInforms()
    {
        HttpUpdateChecker checker;
        checker.offerDownload = false;
        QVERIFY(!checker.offerUpdate(QStringLiteral("1.2.5.0")));
        QCOMPARE(prompter()->last().buttons, QStringList({"OK"}));
        QVERIFY(!prompter()->last().text.contains(QLatin1String("herunterladen")));
        QTest::qWait(200);
        QCOMPARE(server.requestCount(), 0);
    }

    void goodDownloadIsVerifiedAndHandedToTheUpdaterAtExit()
    {
        serveVersion("1.2.5.0\n");
        // Blanks around the name and CRLF line ends must still match the downloaded installer.
        serveInstaller(crcFile(QStringLiteral("  ") + name() + QStringLiteral(" "), installer.size(),
                               crc32Update(0, installer.constData(), installer.size()), "\r\n"));
        HttpUpdateChecker checker;
        checker.offerDownload = true;
        QSignalSpy verified(&checker, &HttpUpdateChecker::downloadVerified);
        answerOffer(QMessageBox::Yes);
        checker.checkVerbose();
        QTRY_COMPARE_WITH_TIMEOUT(verified.size(), 1, 15000);
        QTRY_VERIFY(prompter()->wasAsked(QStringLiteral("erfolgreich heruntergeladen")));
        QStringList paths;
        for (const StandInRequest &request : server.requests())
            paths << QString::fromUtf8(request.target);
        // The full order: version query, download counter, checksum file, then installer.
        QCOMPARE(paths, QStringList({QStringLiteral("/packageVersion.php?package=TuMo&os=Linux"),
                                     QStringLiteral("/download.php?file=") + name(),
                                     QStringLiteral("/ARCHIVE/") + name() + QStringLiteral(".crc32"),
                                     QStringLiteral("/ARCHIVE/") + name()}));
        // The download is renamed with the version. For an installer named A.tgz, this gives
        // A-1.2.5.0.tgz, and the download name is gone.
        const QString versioned = updateFolder() + QFileInfo(name()).completeBaseName() + QStringLiteral("-1.2.5.0.tgz");
        QVERIFY(QFile::exists(versioned));
        QVERIFY(!QFile::exists(updateFolder() + name()));
        QVERIFY(dialogs.progressWindow() && dialogs.progressWindow()->isHidden());

        // At exit, the updater is started with the full path of the versioned file, followed by a
        // newline, as the stub log shows.
        HttpUpdateChecker::checkInstallUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stubLog), 10000);
        QFile log(stubLog);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(log.readAll()), versioned + QLatin1Char('\n'));
    }

    // Each row spoils one check: a CRC off by one bit, a size one byte too large, or the name in
    // lower case.
    void badDownloadIsRefusedAndDeleted_data()
    {
        QTest::addColumn<int>("sizeShift");
        QTest::addColumn<quint32>("crcFlip");
        QTest::addColumn<bool>("otherCase");
        QTest::newRow("wrong checksum") << 0 << quint32(1) << false;
        QTest::newRow("wrong size") << 1 << quint32(0) << false;
        QTest::newRow("name in other case") << 0 << quint32(0) << true;
    }

    void badDownloadIsRefusedAndDeleted()
    {
        QFETCH(int, sizeShift);
        QFETCH(quint32, crcFlip);
        QFETCH(bool, otherCase);
        serveInstaller(crcFile(otherCase ? name().toLower() : name(), installer.size() + sizeShift,
                               crc32Update(0, installer.constData(), installer.size()) ^ crcFlip));
        HttpUpdateChecker checker;
        QSignalSpy verified(&checker, &HttpUpdateChecker::downloadVerified);
        // download() is called directly, so no version request or offer comes first.
        checker.download(QStringLiteral("1.2.5.0"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter()->wasAsked(QStringLiteral("ist ein Fehler aufgetreten")), 15000);
        QCOMPARE(prompter()->last().title, QStringLiteral("Download"));
        QCOMPARE(verified.size(), 0);
        // The refused file is deleted, so at exit there is nothing to start.
        QVERIFY(QDir(updateFolder()).entryList(QDir::Files).isEmpty());
        HttpUpdateChecker::checkInstallUpdate();
        QTest::qWait(300);
        QVERIFY(!QFile::exists(stubLog));
    }

    // The installer or its checksum file, but under a status that is no success: the
    // installer is neither kept nor handed over, and the notice says how the server answered.
    void aDownloadAnsweredOutsideTheSuccessRangeIsNeitherKeptNorHandedOver_data()
    {
        QTest::addColumn<bool>("checksum");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        for (int status : {302, 307, 404, 500})
            QTest::newRow(qPrintable(QStringLiteral("installer %1").arg(status))) << false << status << "ist fehlgeschlagen";
        QTest::newRow("checksum 301") << true << 301 << "ist ein Fehler aufgetreten";
    }

    void aDownloadAnsweredOutsideTheSuccessRangeIsNeitherKeptNorHandedOver()
    {
        QFETCH(bool, checksum);
        QFETCH(int, status);
        QFETCH(QString, notice);
        const QByteArray crcText = crcFile(name(), installer.size(), crc32Update(0, installer.constData(), installer.size()));
        serveInstaller(crcText);
        const QString path = QStringLiteral("/ARCHIVE/") + name() + (checksum ? QStringLiteral(".crc32") : QString());
        StandInAnswer answer = StandInAnswer::withStatus(status, checksum ? crcText : installer);
        answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
        answer.headers.append(qMakePair(QByteArray("Location"), QByteArray("/elsewhere")));
        server.on(path, answer);
        server.on("/elsewhere", StandInAnswer::ok(checksum ? crcText : installer, "application/octet-stream"));
        HttpUpdateChecker checker;
        QSignalSpy verified(&checker, &HttpUpdateChecker::downloadVerified);
        checker.download(QStringLiteral("1.2.5.0"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter()->wasAsked(notice), 15000);
        QCOMPARE(prompter()->last().title, QStringLiteral("Download"));
        QVERIFY2(prompter()->last().text.contains(QStringLiteral(" %1 ").arg(status)), qPrintable(prompter()->last().text));
        QCOMPARE(verified.size(), 0);
        // Nothing in the update folder, so nothing to hand over at exit.
        QVERIFY(QDir(updateFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        QCOMPARE(server.requestCount("/elsewhere"), 0);
    }

    // The CRC file announces the installer's size: a larger one is stopped as soon as
    // that shows, and nothing of it stays in the update folder.
    void anInstallerLargerThanAnnouncedIsRefused_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("with length") << false;
        QTest::newRow("chunked") << true;
    }

    void anInstallerLargerThanAnnouncedIsRefused()
    {
        QFETCH(bool, chunked);
        serveInstaller(crcFile(name(), installer.size(), crc32Update(0, installer.constData(), installer.size())));
        StandInAnswer larger = StandInAnswer::ok(installer, "application/octet-stream");
        // 4 MiB against the 70,000 bytes the checksum file announces. The notice must name 70000
        // as the bound.
        larger.generatedBytes = 4 * 1024 * 1024;
        larger.chunkedEncoding = chunked;
        server.on(QStringLiteral("/ARCHIVE/") + name(), larger);
        HttpUpdateChecker checker;
        QSignalSpy verified(&checker, &HttpUpdateChecker::downloadVerified);
        checker.download(QStringLiteral("1.2.5.0"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter()->wasAsked(QStringLiteral("ist fehlgeschlagen")), 15000);
        QCOMPARE(prompter()->last().title, QStringLiteral("Download"));
        QVERIFY2(prompter()->last().text.contains(QStringLiteral("ist größer als %1 Bytes").arg(installer.size())),
                 qPrintable(prompter()->last().text));
        QCOMPARE(verified.size(), 0);
        QVERIFY(QDir(updateFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // The installer's time grows with its size from the engine's total time; a server
    // that drips it is cut off there.
    void aSlowInstallerEndsWithinItsTime()
    {
        // The total time is 1000 ms. Chunks of 5000 bytes per second need about 14 s for 70,000
        // bytes, well past both the limit and the 8 s wait.
        HttpEngine::setTotalTimeout(1000);
        serveInstaller(crcFile(name(), installer.size(), crc32Update(0, installer.constData(), installer.size())));
        StandInAnswer slow = StandInAnswer::ok(installer, "application/octet-stream");
        slow.chunkSize = 5000;
        slow.chunkDelayMs = 1000;
        server.on(QStringLiteral("/ARCHIVE/") + name(), slow);
        // 70,000 bytes at the slowest rate accepted take 683 ms more.
        HttpUpdateChecker checker;
        checker.download(QStringLiteral("1.2.5.0"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter()->wasAsked(QStringLiteral("ist fehlgeschlagen")), 8000);
        // 1000 ms plus the 683 ms gives 1683 ms, which the notice shows as 2 seconds.
        QVERIFY2(prompter()->last().text.contains(QStringLiteral("nicht innerhalb von 2 Sekunden")),
                 qPrintable(prompter()->last().text));
        QVERIFY(QDir(updateFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void downloadWithoutTlsIsNotHandedOver()
    {
        WebAddresses::setOverride(WebAddresses::UpdateServer, plain.baseAddress());
        plain.on("/download.php", StandInAnswer::ok("counted"));
        plain.on(QStringLiteral("/ARCHIVE/") + name() + QStringLiteral(".crc32"),
                 StandInAnswer::ok(crcFile(name(), installer.size(), crc32Update(0, installer.constData(), installer.size()))));
        plain.on(QStringLiteral("/ARCHIVE/") + name(), StandInAnswer::ok(installer, "application/octet-stream"));
        HttpUpdateChecker checker;
        checker.download(QStringLiteral("1.2.5.0"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter()->wasAsked(QStringLiteral("ist ein Fehler aufgetreten")), 15000);
        // All three requests reached the plain server, yet nothing was kept, so the lack of TLS is
        // caught after transfer.
        QCOMPARE(plain.requestCount(), 3);
        QVERIFY(QDir(updateFolder()).entryList(QDir::Files).isEmpty());
    }

    void downloadFromAnUnknownAuthorityFails()
    {
        // With no trusted authority, the handshake fails before any request is recorded, so
        // requestCount stays 0.
        HttpEngine::setTrustedCertificates({});
        serveInstaller(crcFile(name(), installer.size(), crc32Update(0, installer.constData(), installer.size())));
        HttpUpdateChecker checker;
        checker.download(QStringLiteral("1.2.5.0"));
        QTRY_VERIFY_WITH_TIMEOUT(prompter()->wasAsked(QStringLiteral("ist fehlgeschlagen")), 15000);
        QCOMPARE(server.requestCount(), 0);
        QVERIFY(QDir(updateFolder()).entryList(QDir::Files).isEmpty());
    }

    void exitTidiesTheFolderAndStartsTheNewest_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("started");
        // p is the installer's base name plus a dash, the prefix of every versioned file.
        const QString p = QFileInfo(HttpUpdateChecker::installerName()).completeBaseName() + QLatin1Char('-');
        const QString plainName = HttpUpdateChecker::installerName();
        // Expectations: the running version is kept, older versions and .part files are removed,
        // and the newest newer version is started and kept. Other names, suffixes, malformed
        // versions and other prefixes are left alone.
        QTest::newRow("running version stays") << QStringList{p + "1.2.4.3.tgz"} << QStringList{p + "1.2.4.3.tgz"} << "";
        QTest::newRow("older removed") << QStringList{p + "1.2.3.0.tgz"} << QStringList{} << "";
        QTest::newRow("newer started") << QStringList{p + "1.2.5.0.tgz"} << QStringList{p + "1.2.5.0.tgz"} << p + "1.2.5.0.tgz";
        QTest::newRow("newest of two") << QStringList{p + "1.2.5.0.tgz", p + "1.2.6.0.tgz"}
                                       << QStringList{p + "1.2.5.0.tgz", p + "1.2.6.0.tgz"} << p + "1.2.6.0.tgz";
        QTest::newRow("numeric order") << QStringList{p + "1.2.9.0.tgz", p + "1.2.10.0.tgz"}
                                       << QStringList{p + "1.2.10.0.tgz", p + "1.2.9.0.tgz"} << p + "1.2.10.0.tgz";
        QTest::newRow("part removed") << QStringList{p + "1.2.5.0.tgz.part"} << QStringList{} << "";
        QTest::newRow("download name stays") << QStringList{plainName} << QStringList{plainName} << "";
        QTest::newRow("other suffix stays") << QStringList{p + "1.2.5.0.txt"} << QStringList{p + "1.2.5.0.txt"} << "";
        QTest::newRow("malformed version stays") << QStringList{p + "1.2.5.0 beta.tgz"} << QStringList{p + "1.2.5.0 beta.tgz"} << "";
        QTest::newRow("other platform") << QStringList{"TuMoLinuxX-1.2.5.0.tgz"} << QStringList{"TuMoLinuxX-1.2.5.0.tgz"} << "";
    }

    void exitTidiesTheFolderAndStartsTheNewest()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, left);
        QFETCH(QString, started);
        // Every file holds the same dummy bytes, so only the file names decide what is kept or
        // started.
        for (const QString &file : files)
            writeFile(updateFolder() + file, "installer");
        HttpUpdateChecker::checkInstallUpdate();
        // The directory order is not fixed, so both lists are sorted before comparing.
        QStringList present = QDir(updateFolder()).entryList(QDir::Files);
        std::sort(present.begin(), present.end());
        std::sort(left.begin(), left.end());
        QCOMPARE(present, left);
        if (started.isEmpty()) {
            // Waits to see that no updater starts: without a newer file, the log must stay absent.
            QTest::qWait(300);
            QVERIFY(!QFile::exists(stubLog));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stubLog), 10000);
        QFile log(stubLog);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(log.readAll()), updateFolder() + started + QLatin1Char('\n'));
    }
};

TUMO_TEST_MAIN(TestHttpUpdateChecker)
#include "tst_httpupdatechecker.moc"
