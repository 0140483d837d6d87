#ifndef TESTPRINTQUEUE_H
#define TESTPRINTQUEUE_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QDialog;

// A printer queue of the system's print service (CUPS) for one test: a CUPS-PDF printer
// whose jobs become PDF files in an output folder of the test's own, under a temporary
// folder. It starts the scheduler when it is not running, and is removed again with the
// object. Where no queue can be made (not root, CUPS or CUPS-PDF missing), the test skips
// with skipReason(); scripts/setup.sh installs both.
class TestPrintQueue
{
public:
    TestPrintQueue();
    ~TestPrintQueue();

    bool isReady() const { return ready; }
    QString skipReason() const { return reason; }
    QString name() const { return queueName; }
    QString outputFolder() const;

    // The PDF files the queue has written so far, in job order.
    QStringList outputFiles() const;
    // The jobs of the queue not finished yet.
    int pendingJobs() const;
    // Waits, polling, until the queue has finished every job and written at least count
    // files; returns the files in job order. Empty after timeoutMs, with the queue's
    // state in failure().
    QStringList waitForOutput(int count, int timeoutMs = 180000);
    QString failure() const { return lastFailure; }

    // Pauses the queue as an administrator would (it keeps taking jobs, prints none).
    bool stop();
    // Removes the queue from the print service before the object goes.
    bool remove();

private:
    bool startScheduler();
    void removeQueuesOfEndedTests();

    QTemporaryDir folder;
    QString queueName;
    QString configFile;
    QString reason;
    QString lastFailure;
    bool ready = false;
    bool removed = false;
};

// What a user chooses in the platform's print dialog.
struct PrintChoice
{
    QString printer;
    int copies = 1;
    int from = 0; // 0: all pages
    int to = 0;
};

// Fills in the platform's print dialog (QPrintDialog) as a user would and presses "Print";
// the dialog's result, rejected when it is no print dialog or does not offer the printer.
int answerPrintDialog(QDialog *shown, const PrintChoice &choice);

// Skips the test function when the test's print queue could not be made.
#define TUMO_REQUIRE_PRINT_QUEUE(queue)                                                                               \
    do {                                                                                                               \
        if (!(queue).isReady())                                                                                        \
            QSKIP(qPrintable((queue).skipReason()));                                                                   \
    } while (false)

#endif // TESTPRINTQUEUE_H
