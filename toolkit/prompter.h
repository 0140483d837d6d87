#ifndef PROMPTER_H
#define PROMPTER_H

#include "installable.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QDialog;
class QUrl;
class QWidget;

// Every message box, question, input box, file dialog, modal dialog and "open in the
// default program" of the program passes through the installed prompter. The real one
// shows Qt's dialogs; tests install a scripted one that records what was asked and
// answers it, so that no test ever waits on a modal window.
class Prompter : public Installable<Prompter>
{
public:
    virtual ~Prompter();

    // The installed prompter; until another is installed, the real one (or, without a
    // GUI application, one that logs every question and gives its default answer).
    static Prompter *instance();

    // A message box with standard buttons; returns the button chosen, or the escape
    // button's answer when the box is closed otherwise.
    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;

    // A message box whose buttons carry texts of their own; returns the index of the
    // button chosen, or escapeIndex when the box is closed otherwise.
    virtual int choice(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                       const QString &text, const QStringList &buttons,
                       int defaultIndex = 0, int escapeIndex = -1) = 0;

    // Input boxes: return false when cancelled; the value is changed only on OK.
    virtual bool getText(QWidget *parent, const QString &title, const QString &label,
                         QString *text, QLineEdit::EchoMode mode = QLineEdit::Normal) = 0;
    virtual bool getInt(QWidget *parent, const QString &title, const QString &label,
                        int *value, int minimum, int maximum, int step = 1) = 0;
    virtual bool getItem(QWidget *parent, const QString &title, const QString &label,
                         const QStringList &items, QString *chosen, int current = 0,
                         bool editable = false) = 0;

    // File dialogs: an empty result means cancelled.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr) = 0;
    virtual QStringList openFileNames(QWidget *parent, const QString &caption, const QString &dir,
                                      const QString &filter, QString *selectedFilter = nullptr) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr) = 0;
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;

    // Runs any other modal dialog (a message box built by hand, the print dialog, a font
    // dialog, our own dialogs) and returns what QDialog::exec() would. A dialog whose
    // parent goes while it is open is rejected and is no longer that parent's child: its
    // maker deletes it (a dialog on the stack goes with its frame).
    virtual int exec(QDialog *dialog) = 0;

    // Opens a web page, mail link or file in the user's default program.
    virtual bool openUrl(const QUrl &url) = 0;

    // Opens a web page in the user's web browser; when that fails (no browser is set
    // up), says so in a message box titled with the asking window's title.
    bool openWebPage(QWidget *parent, const QUrl &url);
};

// The real prompter: Qt's own dialogs. Each is made with new and watched, so that the
// removal of its parent while it is open (the program ends, a window is closed by a
// timer) deletes nothing twice; such a dialog gets the answer of a cancelled one.
class QtPrompter : public Prompter
{
public:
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
};

// A prompter for a program that is ending: it shows nothing and answers every question
// as the user would by cancelling it (Escape, the window's close button).
class CancellingPrompter : public Prompter
{
public:
    // The answer of a box closed without a choice: Cancel, Abort, No or Close when there
    // is one, the only button of a box with one, else no button.
    static QMessageBox::StandardButton escapeAnswer(QMessageBox::StandardButtons buttons);

    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    int choice(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
               const QStringList &buttons, int defaultIndex, int escapeIndex) override;
    bool getText(QWidget *, const QString &, const QString &, QString *, QLineEdit::EchoMode) override
    {
        return false;
    }
    bool getInt(QWidget *, const QString &, const QString &, int *, int, int, int) override { return false; }
    bool getItem(QWidget *, const QString &, const QString &, const QStringList &, QString *, int,
                 bool) override
    {
        return false;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    QStringList openFileNames(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QStringList();
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return QString();
    }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return QString(); }
    int exec(QDialog *dialog) override;
    bool openUrl(const QUrl &) override { return false; }
};

#endif // PROMPTER_H
