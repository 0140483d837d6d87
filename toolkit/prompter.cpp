/*
 * Answers the program's questions in three ways: QtPrompter shows Qt dialogs, HeadlessPrompter
 * logs each question and gives its default answer, CancellingPrompter logs it and answers as
 * cancelled. Every QtPrompter question builds its dialog with new and passes it to runOwnDialog,
 * which runs it through runModal and then deletes it; QtPrompter::exec runs a caller's dialog
 * through runModal without deleting it. When a dialog is torn down while open, the answer falls
 * back to the cancel answer. instance() chooses the real or the headless prompter by the kind of
 * application object and hands that choice to installedOr.
 */
#include "prompter.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

// Runs `dialog` modally and returns what QDialog::exec() returns; Rejected, with
// `tornDown` set, when the dialog's parent went or the dialog was deleted meanwhile.
// While a dialog is open anything may happen, the removal of its parent window included
// (the program ends, a timer or a second start closes the window). The dialog is then
// rejected and leaves that parent before the parent deletes its children: a dialog on its
// maker's stack is not destroyed twice, and one made with new stays its maker's to
// delete.
int runModal(QDialog *dialog, bool *tornDown)
{
    // The guard turns null if the dialog is deleted during exec, which the check after it reports.
    QPointer<QDialog> alive(dialog);
    bool parentGone = false;
    QMetaObject::Connection watch;
    // A dialog without a parent has nothing to watch.
    if (QWidget *parent = dialog->parentWidget()) {
        // A widget says it is destroyed before it deletes its children.
        watch = QObject::connect(parent, &QObject::destroyed, dialog, [dialog, &parentGone] {
            parentGone = true;
            dialog->reject();
            // Passing the current window flags keeps the dialog's flags, which setParent would
            // otherwise reset.
            dialog->setParent(nullptr, dialog->windowFlags());
        });
    }
    const int result = dialog->exec();
    QObject::disconnect(watch);
    *tornDown = parentGone || !alive;
    // A torn-down dialog counts as rejected, whatever exec returned.
    return *tornDown ? int(QDialog::Rejected) : result;
}

// Runs one of the prompter's own dialogs, made with new, and deletes it. `read` takes the
// answer from the dialog while it exists, unless the dialog was torn down: then the
// answer is the cancel answer of the caller.
template <class Read>
int runOwnDialog(QDialog *dialog, Read read)
{
    QPointer<QDialog> alive(dialog);
    bool tornDown = false;
    const int result = runModal(dialog, &tornDown);
    if (!tornDown)
        read(result);
    // alive is null when the dialog was already deleted, and deleting a null pointer does nothing.
    delete alive.data();
    return result;
}

QInputDialog *inputDialog(QWidget *parent, const QString &title, const QString &label)
{
    auto *dialog = new QInputDialog(parent);
    dialog->setWindowTitle(title);
    dialog->setLabelText(label);
    return dialog;
}

// The file dialogs open as Qt's own static functions open them: `dir` may name a file,
// which is then proposed in its folder.
QFileDialog *fileDialog(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        QFileDialog::FileMode mode, const QString *selectedFilter)
{
    auto *dialog = new QFileDialog(parent, caption, dir, filter);
    // Only local files can be chosen.
    dialog->setSupportedSchemes({QStringLiteral("file")});
    dialog->setFileMode(mode);
    // An empty or absent filter leaves the dialog's default filter.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog->selectNameFilter(*selectedFilter);
    return dialog;
}

QStringList chosenFiles(QFileDialog *dialog, QString *selectedFilter)
{
    QStringList files;
    // Files and filter are set only on acceptance; a cancelled or torn-down dialog returns an
    // empty list.
    runOwnDialog(dialog, [dialog, selectedFilter, &files](int result) {
        if (result != QDialog::Accepted)
            return;
        if (selectedFilter)
            *selectedFilter = dialog->selectedNameFilter();
        files = dialog->selectedFiles();
    });
    return files;
}

// Without a GUI (a batch tool, a benchmark) nobody can answer: every question is written
// to the debug log and gets its default answer.
class HeadlessPrompter : public Prompter
{
public:
    // With Ok | Cancel and no default the answer is Ok; with Yes | No and no default it is
    // NoButton.
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        qDebug() << "unanswered message:" << title << text;
        if (defaultButton != QMessageBox::NoButton)
            return defaultButton;
        return (buttons & QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::NoButton;
    }
    int choice(QWidget *, QMessageBox::Icon, const QString &title, const QString &text, const QStringList &,
               int defaultIndex, int) override
    {
        qDebug() << "unanswered choice:" << title << text;
        // The default index is returned as given, -1 included.
        return defaultIndex;
    }
    // Every input question fails and leaves its out-parameter untouched; the file questions return
    // empty names.
    bool getText(QWidget *, const QString &, const QString &, QString *, QLineEdit::EchoMode) override { return false; }
    bool getInt(QWidget *, const QString &, const QString &, int *, int, int, int) override { return false; }
    bool getItem(QWidget *, const QString &, const QString &, const QStringList &, QString *, int, bool) override
    {
        return false;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override { return QString(); }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QStringList();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override { return QString(); }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return QString(); }
    int exec(QDialog *) override { return QDialog::Rejected; }
    bool openUrl(const QUrl &) override { return false; }
};
}

Prompter::~Prompter() = default;

Prompter *Prompter::instance()
{
    // Both prompters are made on the first call and live until the program ends.
    static QtPrompter realPrompter;
    static HeadlessPrompter headlessPrompter;
    // A QCoreApplication, or no application at all (the cast of a null pointer is null), selects
    // the headless prompter.
    const bool gui = qobject_cast<QApplication *>(QCoreApplication::instance());
    return installedOr(gui ? static_cast<Prompter *>(&realPrompter) : &headlessPrompter);
}

QMessageBox::StandardButton QtPrompter::message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    auto *box = new QMessageBox(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(defaultButton);
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // For standard buttons, the value exec returns is the StandardButton that was clicked.
    runOwnDialog(box, [box, &answer](int result) {
        // A box closed from outside (the program is ending) was cancelled.
        if (box->clickedButton())
            answer = static_cast<QMessageBox::StandardButton>(result);
    });
    // A box answered by nobody gets its cancel answer: Yes | No gives No.
    return answer == QMessageBox::NoButton ? CancellingPrompter::escapeAnswer(buttons) : answer;
}

int QtPrompter::choice(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                       const QString &text, const QStringList &buttons, int defaultIndex,
                       int escapeIndex)
{
    auto *box = new QMessageBox(icon, title, text, QMessageBox::NoButton, parent);
    QList<QPushButton *> pushButtons;
    // The buttons have the action role, so exec's result says nothing about which was pressed; the
    // clicked button's index is used instead.
    for (const QString &label : buttons)
        pushButtons << box->addButton(label, QMessageBox::ActionRole);
    if (defaultIndex >= 0 && defaultIndex < pushButtons.size())
        box->setDefaultButton(pushButtons.at(defaultIndex));
    if (escapeIndex >= 0 && escapeIndex < pushButtons.size())
        box->setEscapeButton(pushButtons.at(escapeIndex));
    int chosen = -1;
    runOwnDialog(box, [box, &pushButtons, &chosen](int) {
        // No clicked button gives an index of -1, which becomes the escape index; pressing Escape
        // clicks the escape button when one is set.
        chosen = pushButtons.indexOf(qobject_cast<QPushButton *>(box->clickedButton()));
    });
    return chosen < 0 ? escapeIndex : chosen;
}

bool QtPrompter::getText(QWidget *parent, const QString &title, const QString &label,
                         QString *text, QLineEdit::EchoMode mode)
{
    QInputDialog *dialog = inputDialog(parent, title, label);
    // A null text starts the field empty.
    dialog->setTextValue(text ? *text : QString());
    dialog->setTextEchoMode(mode);
    return runOwnDialog(dialog, [dialog, text](int result) {
        if (result == QDialog::Accepted && text)
            *text = dialog->textValue();
    }) == QDialog::Accepted;
}

bool QtPrompter::getInt(QWidget *parent, const QString &title, const QString &label, int *value,
                        int minimum, int maximum, int step)
{
    QInputDialog *dialog = inputDialog(parent, title, label);
    dialog->setIntRange(minimum, maximum);
    // A null value starts at 0; the dialog keeps the value within minimum and maximum.
    dialog->setIntValue(value ? *value : 0);
    dialog->setIntStep(step);
    return runOwnDialog(dialog, [dialog, value](int result) {
        if (result == QDialog::Accepted && value)
            *value = dialog->intValue();
    }) == QDialog::Accepted;
}

bool QtPrompter::getItem(QWidget *parent, const QString &title, const QString &label,
                         const QStringList &items, QString *chosen, int current, bool editable)
{
    QInputDialog *dialog = inputDialog(parent, title, label);
    dialog->setComboBoxItems(items);
    // An index outside the items proposes empty text.
    dialog->setTextValue(items.value(current));
    dialog->setComboBoxEditable(editable);
    return runOwnDialog(dialog, [dialog, chosen](int result) {
        if (result == QDialog::Accepted && chosen)
            *chosen = dialog->textValue();
    }) == QDialog::Accepted;
}

QString QtPrompter::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter)
{
    // value(0) gives an empty name when the dialog was cancelled.
    return chosenFiles(fileDialog(parent, caption, dir, filter, QFileDialog::ExistingFile, selectedFilter),
                       selectedFilter)
        .value(0);
}

QStringList QtPrompter::openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter)
{
    return chosenFiles(fileDialog(parent, caption, dir, filter, QFileDialog::ExistingFiles, selectedFilter),
                       selectedFilter);
}

QString QtPrompter::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter)
{
    QFileDialog *dialog = fileDialog(parent, caption, dir, filter, QFileDialog::AnyFile, selectedFilter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    return chosenFiles(dialog, selectedFilter).value(0);
}

QString QtPrompter::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    QFileDialog *dialog = fileDialog(parent, caption, dir, QString(), QFileDialog::Directory, nullptr);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    return chosenFiles(dialog, nullptr).value(0);
}

int QtPrompter::exec(QDialog *dialog)
{
    bool tornDown = false;
    // The caller's dialog is not deleted here; a null dialog counts as rejected.
    return dialog ? runModal(dialog, &tornDown) : int(QDialog::Rejected);
}

bool QtPrompter::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool Prompter::openWebPage(QWidget *parent, const QUrl &url)
{
    // The warning appears only when opening failed; the URL is HTML-escaped because the text is
    // rich text.
    if (openUrl(url))
        return true;
    message(parent, QMessageBox::Warning, parent ? parent->window()->windowTitle() : QString(),
            QCoreApplication::translate("Prompter",
                                        "Die Seite %1 konnte nicht geöffnet werden.<br><br>Wahrscheinlich ist auf "
                                        "dem Computer <b>kein Web-Browser</b> eingerichtet.")
                .arg(url.toString().toHtmlEscaped()),
            QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

QMessageBox::StandardButton CancellingPrompter::escapeAnswer(QMessageBox::StandardButtons buttons)
{
    // The first button present in this order wins: Ok | Cancel gives Cancel, Yes | No | Close
    // gives No.
    for (QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::No,
                                               QMessageBox::Close}) {
        if (buttons & button)
            return button;
    }
    // A box with one button (a notice) has that button as its answer.
    const uint bits = uint(buttons);
    // A single set bit means one button: Ok alone gives Ok, while Yes | Save without a cancelling
    // button gives NoButton.
    if (bits != 0 && (bits & (bits - 1)) == 0)
        return QMessageBox::StandardButton(bits);
    return QMessageBox::NoButton;
}

// Logs the question and answers with what Escape would give.
QMessageBox::StandardButton CancellingPrompter::message(QWidget *, QMessageBox::Icon, const QString &title,
                                                        const QString &text, QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton)
{
    qDebug() << "cancelled message:" << title << text;
    return escapeAnswer(buttons);
}

int CancellingPrompter::choice(QWidget *, QMessageBox::Icon, const QString &title, const QString &text,
                               const QStringList &, int, int escapeIndex)
{
    qDebug() << "cancelled choice:" << title << text;
    return escapeIndex;
}

// No dialog is shown; every dialog counts as rejected.
int CancellingPrompter::exec(QDialog *dialog)
{
    qDebug() << "cancelled dialog:" << (dialog ? dialog->windowTitle() : QString());
    return QDialog::Rejected;
}
