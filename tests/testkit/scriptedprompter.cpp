/*
 * Implements the test prompter: each question is appended to asked as a PromptRecord, then
 * answered from the front of the answers queue that the answer methods fill. take() hands out the
 * front answer only if its kind fits the question, and Cancel also fits text, int, item and file
 * questions. An answer that does not fit stays queued and a warning is logged. Unanswered
 * questions fall back to the given default button or index, false for input boxes, empty paths for
 * file dialogs, and rejection for other dialogs.
 */
#include "scriptedprompter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMetaEnum>
#include <QPushButton>
#include <QtTest>

namespace {
// Set by the newest constructor and cleared only by that same instance's destructor, so destroying
// an older prompter leaves it pointing at the newer one.
ScriptedPrompter *currentPrompter = nullptr;

// Reads QMessageBox's StandardButtons enum through the meta-object, so that button values can be
// turned into names and back.
QMetaEnum standardButtons()
{
    const QMetaObject &meta = QMessageBox::staticMetaObject;
    return meta.enumerator(meta.indexOfEnumerator("StandardButtons"));
}

// Names each single-bit flag set in buttons, in the enum's key order; NoButton and multi-bit
// values are never named. For example, NoButton alone yields an empty list.
QStringList buttonNames(QMessageBox::StandardButtons buttons)
{
    QStringList names;
    QList<int> seen;
    const QMetaEnum meta = standardButtons();
    for (int i = 0; i < meta.keyCount(); ++i) {
        const int value = meta.value(i);
        // The first name of a value is its own; later ones (FirstButton, YesAll) are aliases.
        if (value != QMessageBox::NoButton && (int(buttons) & value) == value
            && qPopulationCount(uint(value)) == 1 && !seen.contains(value))
            names << QString::fromLatin1(meta.key(i));
        seen << value;
    }
    return names;
}
}

ScriptedPrompter::ScriptedPrompter()
{
    currentPrompter = this;
    Prompter::install(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    Prompter::install(nullptr);
    if (currentPrompter == this)
        currentPrompter = nullptr;
}

ScriptedPrompter *ScriptedPrompter::current()
{
    return currentPrompter;
}

void ScriptedPrompter::answerButton(QMessageBox::StandardButton button) { answers << Answer{Kind::Button, int(button), {}, {}}; }
void ScriptedPrompter::answerButton(QMessageBox::StandardButton button, std::function<void()> whenAsked)
{
    // A button's answer has no dialog: its handler only runs what the test asked for.
    answers << Answer{Kind::Button, int(button), {}, [whenAsked](QDialog *) {
                          whenAsked();
                          // message() ignores this return value and returns the scripted button
                          // instead.
                          return 0;
                      }};
}
void ScriptedPrompter::answerChoice(int index) { answers << Answer{Kind::Choice, index, {}, {}}; }
// Text, item and file answers keep their strings in texts, while numeric answers use number.
void ScriptedPrompter::answerText(const QString &text) { answers << Answer{Kind::Text, 0, {text}, {}}; }
void ScriptedPrompter::answerInt(int value) { answers << Answer{Kind::Int, value, {}, {}}; }
void ScriptedPrompter::answerItem(const QString &item) { answers << Answer{Kind::Item, 0, {item}, {}}; }
void ScriptedPrompter::answerFile(const QString &path) { answers << Answer{Kind::Files, 0, {path}, {}}; }
void ScriptedPrompter::answerFiles(const QStringList &paths) { answers << Answer{Kind::Files, 0, paths, {}}; }
void ScriptedPrompter::answerCancel() { answers << Answer{Kind::Cancel, 0, {}, {}}; }
void ScriptedPrompter::answerDialog(std::function<int(QDialog *)> handler) { answers << Answer{Kind::Dialog, 0, {}, handler}; }
void ScriptedPrompter::answerDialog(int result)
{
    // Wraps the fixed result in a handler that ignores the dialog it is given.
    answerDialog([result](QDialog *) { return result; });
}

void ScriptedPrompter::reset()
{
    asked.clear();
    answers.clear();
    openedUrls.clear();
    failOpeningUrls = false;
}

// Matches a substring of either the text or the title of any recorded question.
bool ScriptedPrompter::wasAsked(const QString &textPart) const
{
    for (const PromptRecord &record : asked) {
        if (record.text.contains(textPart) || record.title.contains(textPart))
            return true;
    }
    return false;
}

// Peeks at the front answer before removing it, so an answer that does not fit stays queued for a
// later question.
bool ScriptedPrompter::take(Kind wanted, Answer *answer)
{
    if (answers.isEmpty())
        return false;
    const Answer next = answers.first();
    // A cancel answers any input box or file dialog.
    if (next.kind != wanted && !(next.kind == Kind::Cancel && wanted != Kind::Button && wanted != Kind::Choice)) {
        qWarning("ScriptedPrompter: the next scripted answer does not fit this question");
        return false;
    }
    answers.removeFirst();
    *answer = next;
    return true;
}

QMessageBox::StandardButton ScriptedPrompter::message(QWidget *, QMessageBox::Icon icon, const QString &title,
                                                      const QString &text, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    asked << PromptRecord{QStringLiteral("message"), icon, title, text, buttonNames(buttons)};
    Answer answer;
    if (take(Kind::Button, &answer)) {
        if (answer.handler)
            answer.handler(nullptr);
        // Returns the scripted button even when it is not among the buttons offered.
        return QMessageBox::StandardButton(answer.number);
    }
    if (defaultButton != QMessageBox::NoButton)
        return defaultButton;
    const QMetaEnum meta = standardButtons();
    const QStringList names = buttonNames(buttons);
    // With neither an answer nor a default, this returns the first named offered button; with no
    // buttons offered it returns Ok.
    return names.isEmpty() ? QMessageBox::Ok
                           : QMessageBox::StandardButton(meta.keyToValue(names.first().toLatin1().constData()));
}

int ScriptedPrompter::choice(QWidget *, QMessageBox::Icon icon, const QString &title, const QString &text,
                             const QStringList &buttons, int defaultIndex, int)
{
    asked << PromptRecord{QStringLiteral("choice"), icon, title, text, buttons};
    Answer answer;
    // A Cancel does not fit a choice, so it stays queued and defaultIndex is returned.
    return take(Kind::Choice, &answer) ? answer.number : defaultIndex;
}

bool ScriptedPrompter::getText(QWidget *, const QString &title, const QString &label, QString *text,
                               QLineEdit::EchoMode mode)
{
    asked << PromptRecord{QStringLiteral("text"), QMessageBox::NoIcon, title, label, {}, mode};
    Answer answer;
    // take() may hand back a Cancel here; it counts as backing out and leaves *text untouched.
    if (!take(Kind::Text, &answer) || answer.kind == Kind::Cancel)
        return false;
    // texts.value(0) gives an empty string if the answer holds no text.
    if (text)
        *text = answer.texts.value(0);
    return true;
}

// minimum, maximum and step are ignored, so a scripted value outside the range is returned
// unchanged.
bool ScriptedPrompter::getInt(QWidget *, const QString &title, const QString &label, int *value, int, int, int)
{
    asked << PromptRecord{QStringLiteral("int"), QMessageBox::NoIcon, title, label, {}};
    Answer answer;
    if (!take(Kind::Int, &answer) || answer.kind == Kind::Cancel)
        return false;
    if (value)
        *value = answer.number;
    return true;
}

bool ScriptedPrompter::getItem(QWidget *, const QString &title, const QString &label, const QStringList &items,
                               QString *chosen, int, bool)
{
    asked << PromptRecord{QStringLiteral("item"), QMessageBox::NoIcon, title, label, items};
    Answer answer;
    if (!take(Kind::Item, &answer) || answer.kind == Kind::Cancel)
        return false;
    if (chosen)
        *chosen = answer.texts.value(0);
    return true;
}

QString ScriptedPrompter::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                       const QString &filter, QString *selectedFilter)
{
    // Only the first scripted path is used, so answerFiles with several paths yields just the
    // first here, and an empty string when none is scripted.
    return openFileNames(parent, caption, dir, filter, selectedFilter).value(0);
}

QStringList ScriptedPrompter::openFileNames(QWidget *, const QString &caption, const QString &dir,
                                            const QString &filter, QString *)
{
    asked << PromptRecord{QStringLiteral("open"), QMessageBox::NoIcon, caption, dir, {filter}};
    Answer answer;
    // A Cancel that take() consumed yields an empty list.
    return (take(Kind::Files, &answer) && answer.kind == Kind::Files) ? answer.texts : QStringList();
}

QString ScriptedPrompter::saveFileName(QWidget *, const QString &caption, const QString &dir,
                                       const QString &filter, QString *)
{
    asked << PromptRecord{QStringLiteral("save"), QMessageBox::NoIcon, caption, dir, {filter}};
    Answer answer;
    return (take(Kind::Files, &answer) && answer.kind == Kind::Files) ? answer.texts.value(0) : QString();
}

QString ScriptedPrompter::existingDirectory(QWidget *, const QString &caption, const QString &dir)
{
    asked << PromptRecord{QStringLiteral("directory"), QMessageBox::NoIcon, caption, dir, {}};
    Answer answer;
    return (take(Kind::Files, &answer) && answer.kind == Kind::Files) ? answer.texts.value(0) : QString();
}

// Message boxes are answered by clicking one of their real buttons, so the box's own signals and
// result follow. Other dialogs go to a scripted handler.
int ScriptedPrompter::exec(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    PromptRecord record{QStringLiteral("dialog"), QMessageBox::NoIcon, dialog->windowTitle(), QString(), {}};
    auto *box = qobject_cast<QMessageBox *>(dialog);
    if (box) {
        record.icon = box->icon();
        record.text = box->text();
        for (QAbstractButton *button : box->buttons())
            record.buttons << button->text();
    }
    asked << record;

    // The answer is removed without take(), so a mismatched kind logs no warning. If the box lacks
    // the scripted button, the answer is still used up and NoButton is returned.
    if (!answers.isEmpty() && box && answers.first().kind == Kind::Button) {
        const Answer answer = answers.takeFirst();
        if (QAbstractButton *button = box->button(QMessageBox::StandardButton(answer.number))) {
            button->click();
            return answer.number;
        }
        return QMessageBox::NoButton;
    }
    if (!answers.isEmpty() && box && answers.first().kind == Kind::Choice) {
        const Answer answer = answers.takeFirst();
        const QList<QAbstractButton *> buttons = box->buttons();
        if (answer.number >= 0 && answer.number < buttons.size()) {
            buttons.at(answer.number)->click();
            // Clicking sets the box's result, and that result is returned rather than the index.
            return box->result();
        }
        return -1;
    }
    Answer answer;
    // Only a Dialog answer is used here; any other queued answer stays put and the fallback below
    // applies.
    if (take(Kind::Dialog, &answer))
        return answer.handler ? answer.handler(dialog) : QDialog::Rejected;
    if (box && box->defaultButton()) {
        box->defaultButton()->click();
        return box->result();
    }
    return QDialog::Rejected;
}

bool ScriptedPrompter::openUrl(const QUrl &url)
{
    // The URL is recorded both as a question and in openedUrls, and failure depends only on
    // failOpeningUrls.
    asked << PromptRecord{QStringLiteral("url"), QMessageBox::NoIcon, QString(), url.toString(), {}};
    openedUrls << url;
    return !failOpeningUrls;
}
