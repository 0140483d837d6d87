#include "prompter.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QUrl>

namespace {

// Without a GUI (a batch tool, a benchmark) nobody can answer: every question is written
// to the debug log and gets its default answer.
class HeadlessPrompter : public Prompter
{
public:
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
        return defaultIndex;
    }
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
    static QtPrompter realPrompter;
    static HeadlessPrompter headlessPrompter;
    const bool gui = qobject_cast<QApplication *>(QCoreApplication::instance());
    return installedOr(gui ? static_cast<Prompter *>(&realPrompter) : &headlessPrompter);
}

QMessageBox::StandardButton QtPrompter::message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const int answer = box.exec();
    // A box closed from outside (the program is ending) was cancelled.
    if (!box.clickedButton())
        return CancellingPrompter::escapeAnswer(buttons);
    return static_cast<QMessageBox::StandardButton>(answer);
}

int QtPrompter::choice(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                       const QString &text, const QStringList &buttons, int defaultIndex,
                       int escapeIndex)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    QList<QPushButton *> pushButtons;
    for (const QString &label : buttons)
        pushButtons << box.addButton(label, QMessageBox::ActionRole);
    if (defaultIndex >= 0 && defaultIndex < pushButtons.size())
        box.setDefaultButton(pushButtons.at(defaultIndex));
    if (escapeIndex >= 0 && escapeIndex < pushButtons.size())
        box.setEscapeButton(pushButtons.at(escapeIndex));
    box.exec();
    const int chosen = pushButtons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen < 0 ? escapeIndex : chosen;
}

bool QtPrompter::getText(QWidget *parent, const QString &title, const QString &label,
                         QString *text, QLineEdit::EchoMode mode)
{
    bool ok = false;
    const QString value = QInputDialog::getText(parent, title, label, mode, text ? *text : QString(), &ok);
    if (ok && text)
        *text = value;
    return ok;
}

bool QtPrompter::getInt(QWidget *parent, const QString &title, const QString &label, int *value,
                        int minimum, int maximum, int step)
{
    bool ok = false;
    const int chosen = QInputDialog::getInt(parent, title, label, value ? *value : 0, minimum,
                                            maximum, step, &ok);
    if (ok && value)
        *value = chosen;
    return ok;
}

bool QtPrompter::getItem(QWidget *parent, const QString &title, const QString &label,
                         const QStringList &items, QString *chosen, int current, bool editable)
{
    bool ok = false;
    const QString item = QInputDialog::getItem(parent, title, label, items, current, editable, &ok);
    if (ok && chosen)
        *chosen = item;
    return ok;
}

QString QtPrompter::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

QStringList QtPrompter::openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter, selectedFilter);
}

QString QtPrompter::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString QtPrompter::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

int QtPrompter::exec(QDialog *dialog)
{
    return dialog ? dialog->exec() : QDialog::Rejected;
}

bool QtPrompter::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool Prompter::openWebPage(QWidget *parent, const QUrl &url)
{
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
    for (QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::Abort, QMessageBox::No,
                                               QMessageBox::Close}) {
        if (buttons & button)
            return button;
    }
    // A box with one button (a notice) has that button as its answer.
    const uint bits = uint(buttons);
    if (bits != 0 && (bits & (bits - 1)) == 0)
        return QMessageBox::StandardButton(bits);
    return QMessageBox::NoButton;
}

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

int CancellingPrompter::exec(QDialog *dialog)
{
    qDebug() << "cancelled dialog:" << (dialog ? dialog->windowTitle() : QString());
    return QDialog::Rejected;
}
