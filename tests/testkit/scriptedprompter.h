#ifndef SCRIPTEDPROMPTER_H
#define SCRIPTEDPROMPTER_H

#include "prompter.h"

#include <QList>
#include <QUrl>

#include <functional>

// What a test saw the program ask.
struct PromptRecord
{
    QString kind;        // "message", "choice", "text", "int", "item", "open", "openMany", "save", "directory", "dialog", "url"
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;        // message text, input label, dialog caption or URL
    QStringList buttons; // button texts, or standard button names
    QLineEdit::EchoMode echo = QLineEdit::Normal; // how an input box shows what is typed
};

// The prompter of the tests: answers come from a queue the test fills beforehand, and
// every question is recorded. An unscripted question gets the default answer (the default
// button, cancel for input boxes and file dialogs, reject for other dialogs), so that no
// test ever blocks on a modal window.
class ScriptedPrompter : public Prompter
{
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    // The prompter the test main installed.
    static ScriptedPrompter *current();

    void answerButton(QMessageBox::StandardButton button);
    // The same, and runs `whenAsked` as the question is answered: a test changes the world
    // there between a question and what the program does after it.
    void answerButton(QMessageBox::StandardButton button, std::function<void()> whenAsked);
    void answerChoice(int index);
    void answerText(const QString &text);
    void answerInt(int value);
    void answerItem(const QString &item);
    void answerFile(const QString &path);
    void answerFiles(const QStringList &paths);
    void answerCancel();
    // For exec(): a handler that may fill in the dialog, and returns its result.
    void answerDialog(std::function<int(QDialog *)> handler);
    void answerDialog(int result);

    QList<PromptRecord> asked;
    QList<QUrl> openedUrls;
    // As on a computer without a web browser or other default program: openUrl() records
    // the address and fails.
    bool failOpeningUrls = false;
    int pendingAnswers() const { return answers.size(); }
    // Forgets what was asked and any answers left over; addresses open again.
    void reset();
    PromptRecord last() const { return asked.isEmpty() ? PromptRecord() : asked.last(); }
    bool wasAsked(const QString &textPart) const;

    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    int choice(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
               const QStringList &buttons, int defaultIndex, int escapeIndex) override;
    bool getText(QWidget *parent, const QString &title, const QString &label, QString *text,
                 QLineEdit::EchoMode mode) override;
    bool getInt(QWidget *parent, const QString &title, const QString &label, int *value,
                int minimum, int maximum, int step) override;
    bool getItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                 QString *chosen, int current, bool editable) override;
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter, QString *selectedFilter) override;
    QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                              const QString &filter, QString *selectedFilter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter, QString *selectedFilter) override;
    QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;
    int exec(QDialog *dialog) override;
    bool openUrl(const QUrl &url) override;

private:
    enum class Kind { Button, Choice, Text, Int, Item, Files, Cancel, Dialog };
    struct Answer
    {
        Kind kind;
        int number = 0;
        QStringList texts;
        std::function<int(QDialog *)> handler;
    };
    bool take(Kind wanted, Answer *answer);

    QList<Answer> answers;
};

#endif // SCRIPTEDPROMPTER_H
