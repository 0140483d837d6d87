/*
 * Sets up one CUPS-PDF print queue for each TestPrintQueue object and watches what it writes. The
 * constructor checks things in a fixed order: root, the installed files, the temporary folder,
 * then a running scheduler. It then clears queues left by dead test processes, writes the queue's
 * own CUPS-PDF configuration and registers the queue with lpadmin; any failure leaves ready false
 * and reason set. waitForOutput polls pendingJobs and outputFiles, and outputFiles sorts files by
 * the job number in their names. answerPrintDialog drives a QPrintDialog through the object names
 * of its child widgets.
 */
#include "testprintqueue.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

const QString scheduler = QStringLiteral("/usr/sbin/cupsd");
const QString backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString driver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString queuePrefix = QStringLiteral("tumotest-");

// Runs a command of the print service; its exit code, -1 when it did not run or end.
int run(const QString &program, const QStringList &arguments, QString *output = nullptr, int timeoutMs = 60000)
{
    QProcess process;
    // Merged channels put stderr into output too, so an lpadmin refusal carries its message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // With no input, a command that prompts gets end of file instead of blocking until the
    // timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    // On timeout the process is killed and reaped before returning -1; a crashed process also
    // gives -1, never its exit code.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool schedulerRuns()
{
    QString output;
    // Any failure to run lpstat counts as the scheduler not running.
    return run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &output) == 0
           && output.contains(QLatin1String("scheduler is running"));
}

int jobNumber(const QString &file)
{
    // Example: a path ending in job_12.pdf gives 12; a name without that ending gives 0 and so
    // sorts before every numbered file.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("job_(\\d+)\\.pdf$")).match(file);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

TestPrintQueue::TestPrintQueue()
{
    // Checked first, before the scheduler or /etc/cups are touched.
    if (geteuid() != 0) {
        reason = QStringLiteral("no print queue: adding a CUPS queue needs root");
        return;
    }
    for (const QString &needed : {scheduler, backend, driver}) {
        if (!QFileInfo::exists(needed)) {
            reason = QStringLiteral("no print queue: %1 is missing (scripts/setup.sh installs cups and "
                                    "printer-driver-cups-pdf)")
                         .arg(needed);
            return;
        }
    }
    // The out folder has to exist before CUPS-PDF is told to write into it.
    if (!folder.isValid() || !QDir(folder.path()).mkpath(QStringLiteral("out"))) {
        reason = QStringLiteral("no print queue: no temporary folder");
        return;
    }
    if (!startScheduler()) {
        reason = QStringLiteral("no print queue: the CUPS scheduler does not start");
        return;
    }
    // Comes after the scheduler check, because it asks lpstat for the registered queues.
    removeQueuesOfEndedTests();

    // The static counter keeps several queues of one process apart, e.g. tumotest-4711-1 and then
    // tumotest-4711-2; the pid part is what removeQueuesOfEndedTests reads back.
    static int made = 0;
    queueName = queuePrefix + QStringLiteral("%1-%2").arg(getpid()).arg(++made);
    // CUPS-PDF reads a configuration of its own for every queue named in the device URI.
    configFile = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queueName);
    QFile config(configFile);
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        reason = QStringLiteral("no print queue: %1 cannot be written").arg(configFile);
        return;
    }
    // Every file gets its job number, so that two jobs of the same title never meet.
    config.write(QStringLiteral("Out %1\nGrp lpadmin\nLabel 2\n").arg(outputFolder()).toLocal8Bit());
    config.close();

    QString output;
    // -E enables the queue so it takes jobs at once; -P gives the driver file and -o sets a queue
    // default.
    if (run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queueName, QStringLiteral("-v"),
                                        QStringLiteral("cups-pdf:/") + queueName, QStringLiteral("-E"),
                                        QStringLiteral("-P"), driver, QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")},
            &output)
        != 0) {
        reason = QStringLiteral("no print queue: lpadmin refused it: %1").arg(output.trimmed());
        QFile::remove(configFile);
        return;
    }
    ready = true;
}

TestPrintQueue::~TestPrintQueue()
{
    // Only a registered queue is deleted; remove() skips the deletion when the test already
    // removed the queue.
    if (ready)
        remove();
    // configFile is set as soon as the name is chosen, so this also covers a constructor that
    // failed after that point.
    if (!configFile.isEmpty())
        QFile::remove(configFile);
}

QString TestPrintQueue::outputFolder() const
{
    return folder.filePath(QStringLiteral("out"));
}

bool TestPrintQueue::startScheduler()
{
    // A scheduler that already serves other tests is reused.
    if (schedulerRuns())
        return true;
    // It goes into the background once it listens; a second one started by a test
    // beside this one gives up, and the first serves both.
    QProcess daemon;
    daemon.setStandardInputFile(QProcess::nullDevice());
    daemon.setStandardOutputFile(QProcess::nullDevice());
    daemon.setStandardErrorFile(QProcess::nullDevice());
    daemon.start(scheduler, {});
    // The result is ignored; whether the start worked is judged only by polling lpstat for up to
    // 60 s.
    daemon.waitForFinished(60000);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        if (schedulerRuns())
            return true;
        // qWait keeps the event loop turning between polls.
        QTest::qWait(100);
    }
    return false;
}

// A test that was killed left its queue behind; its process number tells.
void TestPrintQueue::removeQueuesOfEndedTests()
{
    QString output;
    run(QStringLiteral("lpstat"), {QStringLiteral("-v")}, &output);
    // Example: the line "device for tumotest-812-3: cups-pdf:/tumotest-812-3" gives queue
    // tumotest-812-3 and owner 812.
    const QRegularExpression line(QStringLiteral("^device for (%1(\\d+)-\\d+):").arg(QRegularExpression::escape(queuePrefix)),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const pid_t owner = match.captured(2).toInt();
        // A queue is removed only when kill(owner, 0) fails with ESRCH, meaning no such process
        // exists. A live owner, a permission error, this process itself or an unparsable pid keeps
        // the queue.
        if (owner <= 0 || owner == getpid() || kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), match.captured(1)});
        // Same naming as the constructor's configFile.
        QFile::remove(QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(match.captured(1)));
    }
}

QStringList TestPrintQueue::outputFiles() const
{
    QStringList files;
    const QDir out(outputFolder());
    for (const QString &name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files))
        files << out.filePath(name);
    // The order comes from the parsed number, not the name, so job_10 comes after job_9.
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return jobNumber(a) < jobNumber(b); });
    return files;
}

int TestPrintQueue::pendingJobs() const
{
    QString output;
    // Returns -1 when lpstat fails; otherwise each non-empty output line counts as one job, so an
    // idle queue gives 0.
    if (run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queueName}, &output) != 0)
        return -1;
    return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
}

QStringList TestPrintQueue::waitForOutput(int count, int timeoutMs)
{
    lastFailure.clear();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // A -1 from a failing lpstat is not 0, so the loop keeps waiting until the timeout.
        if (pendingJobs() == 0) {
            const QStringList files = outputFiles();
            // At least count files are needed; any extra files from earlier jobs of this queue are
            // returned as well.
            if (files.size() >= count)
                return files;
        }
        if (waited.elapsed() > timeoutMs)
            break;
        QTest::qWait(100);
    }
    // Jobs and queue state are collected after the timeout, so failure() can show why the files
    // did not come.
    QString jobs;
    QString state;
    run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queueName}, &jobs);
    run(QStringLiteral("lpstat"), {QStringLiteral("-p"), queueName}, &state);
    lastFailure = QStringLiteral("%1 files of %2 after %3 ms; jobs: %4; queue: %5")
                      .arg(outputFiles().size())
                      .arg(count)
                      .arg(waited.elapsed())
                      .arg(jobs.trimmed(), state.trimmed());
    return {};
}

bool TestPrintQueue::stop()
{
    return run(QStringLiteral("cupsdisable"), {queueName}) == 0;
}

bool TestPrintQueue::remove()
{
    // A successful removal is remembered, so the destructor does not run lpadmin -x a second time;
    // after a failure, a later call tries again.
    if (removed)
        return true;
    removed = run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queueName}) == 0;
    return removed;
}

int answerPrintDialog(QDialog *shown, const PrintChoice &choice)
{
    auto *dialog = qobject_cast<QPrintDialog *>(shown);
    if (!dialog)
        return QDialog::Rejected;
    // A printer that is not in the list rejects the dialog rather than letting it print to another
    // queue.
    auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
    if (!printers || printers->findText(choice.printer) < 0)
        return QDialog::Rejected;
    printers->setCurrentIndex(printers->findText(choice.printer));
    if (auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
        copies->setValue(choice.copies);
    // A from of 0 leaves the dialog's page range as it is; otherwise the range button is checked
    // and both bounds are set, to before from.
    if (choice.from > 0) {
        dialog->findChild<QRadioButton *>(QStringLiteral("printRange"))->setChecked(true);
        dialog->findChild<QSpinBox *>(QStringLiteral("to"))->setValue(choice.to);
        dialog->findChild<QSpinBox *>(QStringLiteral("from"))->setValue(choice.from);
    }
    dialog->accept();
    // accept() ends the dialog with Accepted, which result() then reports.
    return dialog->result();
}
