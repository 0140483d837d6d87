/*
 * Checks the prompter that shows dialogs and the one that answers without showing anything.
 * Message boxes, choices and input prompts must return the answer their button set implies when
 * they are rejected or their window is deleted, and file dialogs must open with the mode, folder
 * and filter asked for. The helper whenOpen polls for the modal dialog that a blocking prompter
 * call opens, so a test can act on it while the call waits; each test arms it before making that
 * call.
 */
#include "prompter.h"
#include "tumotest.h"

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include <functional>

// The real prompter's answers when a box is closed without a choice or loses its window,
// its file dialogs, and the prompter of a program that is ending, which answers
// everything as cancelled without showing anything.
class TestPrompter : public QObject
{
    Q_OBJECT

    // Does `act` with the modal dialog as soon as one is open.
    void whenOpen(const std::function<void(QDialog *)> &act)
    {
        // The timer is parented to the test object and polls every 5 ms until some modal dialog is
        // active, so a call that opens none leaves it running.
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, act] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                // Stopped before act runs, so a nested event loop inside act cannot fire the poll
                // again and act twice; deleteLater is used because the timer is still emitting
                // timeout here.
                poll->deleteLater();
                poll->stop();
                act(dialog);
            }
        });
        poll->start(5);
    }

private slots:
    void escapeAnswer_data();
    void escapeAnswer();
    void boxClosedFromOutsideIsCancelled_data();
    void boxClosedFromOutsideIsCancelled();
    void removedWindowCancelsTheBox_data();
    void removedWindowCancelsTheBox();
    void fileDialogsOpenAsAsked_data();
    void fileDialogsOpenAsAsked();
    void cancellingPrompterShowsNothing();
};

void TestPrompter::escapeAnswer_data()
{
    // Each row pairs a button set with the answer of a box closed without a choice: Cancel wins
    // over No and Ok, Yes with Abort gives Abort, a lone Ok answers Ok, and sets with none of
    // these, like Save with Discard, give NoButton.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::newRow("question") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
    QTest::newRow("with cancel") << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                 << int(QMessageBox::Cancel);
    QTest::newRow("replace or abort") << int(QMessageBox::Yes | QMessageBox::Abort) << int(QMessageBox::Abort);
    QTest::newRow("notice") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    QTest::newRow("ok or cancel") << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel);
    QTest::newRow("no way out") << int(QMessageBox::Save | QMessageBox::Discard) << int(QMessageBox::NoButton);
    QTest::newRow("no buttons") << int(QMessageBox::NoButton) << int(QMessageBox::NoButton);
}

void TestPrompter::escapeAnswer()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    // The static rule and the cancelling prompter's message must agree, so a program that is
    // ending answers each box as if the user had dismissed it.
    QCOMPARE(int(CancellingPrompter::escapeAnswer(QMessageBox::StandardButtons(buttons))), answer);
    CancellingPrompter cancelling;
    QCOMPARE(int(cancelling.message(nullptr, QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("?"),
                                    QMessageBox::StandardButtons(buttons), QMessageBox::NoButton)),
             answer);
}

void TestPrompter::boxClosedFromOutsideIsCancelled_data()
{
    escapeAnswer_data();
}

void TestPrompter::boxClosedFromOutsideIsCancelled()
{
    QFETCH(int, buttons);
    QFETCH(int, answer);
    // The way an ending program closes its open dialogs.
    bool rejected = false;
    // The zero-delay shot runs only once the box's own event loop is running, so it finds the box
    // as the active modal widget; rejecting it is how an ending program closes the box.
    QTimer::singleShot(0, this, [&rejected] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog) {
            dialog->reject();
            rejected = true;
        }
    });
    QtPrompter real;
    const QMessageBox::StandardButton got =
        real.message(nullptr, QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Weiter?"),
                     QMessageBox::StandardButtons(buttons), QMessageBox::NoButton);
    // Fails if no box was ever shown for the timer to reject, which would otherwise let the
    // compare pass on its own.
    QVERIFY(rejected);
    QCOMPARE(int(got), answer);
}

void TestPrompter::removedWindowCancelsTheBox_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"message", "choice", "text", "int", "item", "open", "openMany", "save", "directory",
                             "dialog on the stack"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// The window of an open box goes (the program ends, a timer closes it): nothing is
// deleted twice (the sanitizers watch), and the caller gets the answer of a cancelled box.
void TestPrompter::removedWindowCancelsTheBox()
{
    QFETCH(QString, kind);
    // The window has no parent, so the callback can delete it outright while the prompter's call
    // is still blocked in its dialog.
    auto *window = new QWidget;
    // Callers pass a widget inside their window.
    auto *parent = new QWidget(window);
    window->show();
    QPointer<QWidget> watched(window);
    QString seenTitle;
    // Deleting the window also deletes parent, the widget the dialog was opened for; the title is
    // recorded first to show that the dialog acted on is the one this call opened.
    whenOpen([window, &seenTitle](QDialog *dialog) {
        seenTitle = dialog->windowTitle();
        delete window;
    });

    QtPrompter real;
    const QString title = QStringLiteral("Frage");
    QString text = QStringLiteral("alt");
    int number = 7;
    // Each branch expects the cancelled answer: No for Yes with No even though Yes is the default,
    // the escape index 2 for the choice, false for input prompts and empty paths for file dialogs.
    if (kind == QLatin1String("message")) {
        QCOMPARE(real.message(parent, QMessageBox::Question, title, QStringLiteral("Weiter?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
                 QMessageBox::No);
    } else if (kind == QLatin1String("choice")) {
        QCOMPARE(real.choice(parent, QMessageBox::Question, title, QStringLiteral("Weiter?"), {"a", "b", "c"}, 0, 2), 2);
    } else if (kind == QLatin1String("text")) {
        QVERIFY(!real.getText(parent, title, QStringLiteral("Name"), &text, QLineEdit::Normal));
    } else if (kind == QLatin1String("int")) {
        QVERIFY(!real.getInt(parent, title, QStringLiteral("Zahl"), &number, 0, 10, 1));
    } else if (kind == QLatin1String("item")) {
        QVERIFY(!real.getItem(parent, title, QStringLiteral("Wahl"), {"x", "y"}, &text, 1, false));
    } else if (kind == QLatin1String("open")) {
        QVERIFY(real.openFileName(parent, title, QDir::currentPath(), QString(), nullptr).isEmpty());
    } else if (kind == QLatin1String("openMany")) {
        QVERIFY(real.openFileNames(parent, title, QDir::currentPath(), QString(), nullptr).isEmpty());
    } else if (kind == QLatin1String("save")) {
        QVERIFY(real.saveFileName(parent, title, QDir::currentPath(), QString(), nullptr).isEmpty());
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(real.existingDirectory(parent, title, QDir::currentPath()).isEmpty());
    } else {
        // The dialog is on the stack with parent as its parent, so deleting the window must not
        // destroy it; finding it parentless afterwards shows it was detached first.
        QDialog dialog(parent);
        dialog.setWindowTitle(title);
        QCOMPARE(real.exec(&dialog), int(QDialog::Rejected));
        // Its maker's to delete, here with the frame.
        QVERIFY(!dialog.parent());
        QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(seenTitle, title);
    QVERIFY(!watched);
    // Cancelled prompts leave the caller's out-parameters as they were.
    QCOMPARE(text, QStringLiteral("alt"));
    QCOMPARE(number, 7);
}

void TestPrompter::fileDialogsOpenAsAsked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("saving");
    QTest::newRow("open") << "open" << int(QFileDialog::ExistingFile) << false;
    QTest::newRow("openMany") << "openMany" << int(QFileDialog::ExistingFiles) << false;
    QTest::newRow("save") << "save" << int(QFileDialog::AnyFile) << true;
    QTest::newRow("directory") << "directory" << int(QFileDialog::Directory) << false;
}

// The file dialogs open as Qt's static functions open them: in the folder given, with a
// file named there proposed, and what is chosen comes back.
void TestPrompter::fileDialogsOpenAsAsked()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    QFETCH(bool, saving);
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("akten"));
    QVERIFY(QDir().mkpath(folder));
    QFile existing(folder + QStringLiteral("/liste.csv"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Directory mode is given the folder, saving a name that does not exist yet, and opening the
    // empty liste.csv created above, so each dialog starts on a valid target.
    const QString given = kind == QLatin1String("directory") ? folder
                          : saving                           ? folder + QStringLiteral("/neu.csv")
                                                             : existing.fileName();
    const QString filter = QStringLiteral("Text (*.txt);;CSV (*.csv)");

    int seenMode = -1;
    bool seenSaving = false;
    QString proposed;
    // Any modal dialog that is not a file dialog is rejected, so the blocking call returns instead
    // of hanging the test.
    whenOpen([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files) {
            dialog->reject();
            return;
        }
        seenMode = int(files->fileMode());
        seenSaving = files->acceptMode() == QFileDialog::AcceptSave;
        // value(0) yields an empty string when nothing is selected, which then fails the compare
        // instead of indexing out of range.
        proposed = files->selectedFiles().value(0);
        // Invoked by name through the meta-object, synchronously since the dialog lives in this
        // thread, so the dialog's own accept handling delivers the selection.
        QMetaObject::invokeMethod(files, "accept");
    });

    QtPrompter real;
    // Preset to the second filter; the last check expects it handed back unchanged once the dialog
    // is accepted.
    QString chosenFilter = QStringLiteral("CSV (*.csv)");
    QString chosen;
    if (kind == QLatin1String("open"))
        chosen = real.openFileName(nullptr, QString(), given, filter, &chosenFilter);
    else if (kind == QLatin1String("openMany"))
        chosen = real.openFileNames(nullptr, QString(), given, filter, &chosenFilter).join(QLatin1Char('|'));
    else if (kind == QLatin1String("save"))
        chosen = real.saveFileName(nullptr, QString(), given, filter, &chosenFilter);
    else
        chosen = real.existingDirectory(nullptr, QString(), given);
    QCOMPARE(seenMode, mode);
    QCOMPARE(seenSaving, saving);
    QCOMPARE(proposed, given);
    QCOMPARE(chosen, given);
    QCOMPARE(chosenFilter, QStringLiteral("CSV (*.csv)"));
}

void TestPrompter::cancellingPrompterShowsNothing()
{
    CancellingPrompter ending;
    // Calls go through the base reference so the overrides are what runs, with default arguments
    // taken from Prompter's declarations.
    Prompter &cancelling = ending;
    QDialog dialog;
    QCOMPARE(cancelling.exec(&dialog), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(cancelling.choice(nullptr, QMessageBox::Question, QString(), QString(), {"a", "b", "c"}, 0, 2), 2);
    QString text = QStringLiteral("alt");
    QVERIFY(!cancelling.getText(nullptr, QString(), QString(), &text));
    QCOMPARE(text, QStringLiteral("alt"));
    QVERIFY(cancelling.openFileName(nullptr, QString(), QString(), QString()).isEmpty());
    QVERIFY(!cancelling.openUrl(QUrl(QStringLiteral("http://127.0.0.1/"))));
}

TUMO_TEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
