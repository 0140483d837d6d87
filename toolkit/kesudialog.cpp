/*
 * Provides the shared behaviour of the program's editor windows: the window setup, a standard
 * button row, printing and preview, a close path that guards unsaved changes and help keyed by
 * class name. Subclasses override the virtual hooks currentID(), isModified(), save(), undoAll(),
 * test() and printContents(); the defaults here return neutral values or only trace their name.
 * Closing by button, window frame or Escape all ends in closeEvent(), which lets the window go
 * only when askForSave() agrees.
 */
#include "kesudialog.h"

#include "helpviewer.h"
#include "kesubasetext.h"
#include "kesuicon.h"
#include "printerdialog.h"
#include "printpreview.h"
#include "printqueue.h"
#include "prompter.h"
#include "recordeditor.h"
#include "showmessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>

#include <cstdio>

namespace {

// The default hooks trace to standard output, so that a developer sees which hook an
// editor has not taken over yet.
void trace(const QString &line)
{
    // Flushed after each line so traces show up immediately.
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

KesuDialog::KesuDialog(QWidget *parent, AddressDB *db, int mode)
    : QDialog(parent), db(db), mode(mode)
{
    // Non-modal and deleted on close: an editor lives on its own after show(), so code that needs
    // an open editor looks it up, as findOpen() does by scanning live widgets.
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // No minimise button: an editor hidden in the task bar is easily forgotten with
    // unsaved changes.
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
}

KesuDialog::~KesuDialog() = default;

int KesuDialog::currentID()
{
    // An editor that does not override this matches findOpen() only for ID -1.
    return -1;
}

bool KesuDialog::isModified()
{
    // Without an override the editor never asks about unsaved changes.
    return false;
}

void KesuDialog::undoAll()
{
    trace(QStringLiteral("undoAll"));
}

void KesuDialog::test()
{
    trace(QStringLiteral("test"));
}

bool KesuDialog::save()
{
    trace(QStringLiteral("save"));
    // Returning true makes askForSave() treat the default as a successful save.
    return true;
}

void KesuDialog::printContents(QPainter *, int *, bool)
{
    trace(QStringLiteral("printContents"));
}

void KesuDialog::print()
{
    QPrinter printer(QPrinter::HighResolution);
    PrinterDialog chooser(&printer, nullptr);
    // The editor may be closed while the printer is chosen (all windows closing at the
    // end of the program): then nothing is printed from it.
    QPointer<KesuDialog> alive(this);
    // The QPointer turns null if the dialog was deleted during the nested event loop of exec(), so
    // the check keeps a destroyed object from being used.
    if (chooser.exec() != QDialog::Accepted || !alive)
        return;
    // Printing goes through printPreview(), which paints onto the printer; a printer left in the
    // error state, or one printerTakesJobs() refuses, ends in the failure message.
    if (printerTakesJobs(&printer)) {
        printPreview(&printer);
        if (printer.printerState() != QPrinter::Error)
            return;
    }
    showMessage(tr("Das Dokument konnte nicht gedruckt werden!"), QMessageBox::Critical);
}

void KesuDialog::printPreview(QPrinter *printer)
{
    QPainter painter;
    // A printer that cannot be opened gives no output and no message here.
    if (!painter.begin(printer))
        return;
    // The page count starts at 0 for each painting, so printContents() counts from the first page.
    int page = 0;
    printContents(&painter, &page, true);
    painter.end();
}

void KesuDialog::preview()
{
    PrintPreview dialog(nullptr);
    // The preview dialog asks for pages through paintRequested, and each request paints the whole
    // content through printPreview().
    connect(&dialog, &PrintPreview::paintRequested, this, &KesuDialog::printPreview);
    Prompter::instance()->exec(&dialog);
}

void KesuDialog::buttonRow(QLayout *layout, int buttons)
{
    // With buttons 0 no row is built, but the hidden Enter and help buttons below are always made.
    if (buttons != 0) {
        QGridLayout *grid;
        if (layout) {
            QWidget *row = new QWidget(this);
            layout->addWidget(row);
            grid = new QGridLayout(row);
        } else {
            grid = new QGridLayout(this);
        }
        // Row 2 holds print, preview, check, undo or help, save and close in columns 0 to 5; only
        // help can move, to row 1 above close. Example: PrintButton | SaveButton (9) gives print
        // at column 0, save at 4 and close at 5.
        grid->setAlignment(Qt::AlignBottom);
        grid->setContentsMargins(0, 0, 0, 0);

        // Created in this order, which is also the order of the keyboard focus.
        auto add = [this, grid](int icon, int text, int row, int column, Qt::Alignment alignment) {
            QPushButton *button = new QPushButton(kesuIcon(icon), kesuBaseText(text), this);
            grid->addWidget(button, row, column, alignment);
            return button;
        };
        if (buttons & PrintButton)
            connect(add(26, KesuTextPrint, 2, 0, Qt::AlignRight), &QPushButton::clicked, this, &KesuDialog::print);
        if (buttons & PreviewButton)
            connect(add(27, KesuTextPrintPreview, 2, 1, Qt::AlignRight), &QPushButton::clicked, this,
                    &KesuDialog::preview);
        if (buttons & CheckButton)
            connect(add(30, KesuTextCheck, 2, 2, Qt::AlignRight), &QPushButton::clicked, this, &KesuDialog::test);
        if (buttons & UndoButton)
            connect(add(3, KesuTextDiscard, 2, 3, Qt::AlignRight), &QPushButton::clicked, this,
                    &KesuDialog::askForUndo);
        if (buttons & HelpButton) {
            // The undo button takes the help button's place in the row; help moves up.
            QPushButton *help = (buttons & UndoButton) ? add(28, KesuTextHelp, 1, 5, Qt::AlignHCenter)
                                                       : add(28, KesuTextHelp, 2, 3, Qt::AlignRight);
            connect(help, &QPushButton::clicked, this, &KesuDialog::help);
        }
        if (buttons & SaveButton)
            connect(add(25, KesuTextSave, 2, 4, Qt::AlignRight), &QPushButton::clicked, this, &KesuDialog::save);
        // Close goes through QWidget::close() and thus closeEvent(), so the unsaved-changes
        // question comes first.
        connect(add(21, KesuTextClose, 2, 5, Qt::AlignHCenter), &QPushButton::clicked, this, &QWidget::close);
    }

    // Enter or Return in a field that does not use the key itself clicks the dialog's
    // default button; this invisible one steps to the next field instead of closing.
    QPushButton *enter = new QPushButton(this);
    enter->setObjectName(QStringLiteral("enterToTab"));
    enter->setFixedSize(0, 0);
    enter->setFocusPolicy(Qt::NoFocus);
    enter->setDefault(true);
    connect(enter, &QPushButton::clicked, this, &KesuDialog::mapEnterToTab);

    // A second invisible button reaches help(); as it is not auto-default, Enter never lands on
    // it.
    QPushButton *helpButton = new QPushButton(this);
    helpButton->setObjectName(QStringLiteral("hiddenHelp"));
    helpButton->setFixedSize(0, 0);
    helpButton->setFocusPolicy(Qt::NoFocus);
    helpButton->setAutoDefault(false);
    connect(helpButton, &QPushButton::clicked, this, &KesuDialog::help);
}

void KesuDialog::mapEnterToTab()
{
    // Moves along the tab order, as the Tab key would.
    focusNextChild();
}

KesuDialog *KesuDialog::findOpen(const char *className, int id)
{
    // Every widget of the application is scanned; only KesuDialog instances are compared.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        KesuDialog *dialog = qobject_cast<KesuDialog *>(widget);
        if (!dialog)
            continue;
        // The class name must match exactly, so a subclass of the editor asked for does not match.
        if (qstrcmp(dialog->metaObject()->className(), className) == 0 && dialog->currentID() == id)
            return dialog;
    }
    return nullptr;
}

void KesuDialog::activate()
{
    // raise() and activateWindow() bring an editor that is already open to the front, where show()
    // alone would leave it behind other windows.
    show();
    raise();
    activateWindow();
}

bool KesuDialog::askForSave()
{
    if (!isModified())
        return true;
    // Save tries save(); when that fails the user picks Discard (close anyway, true) or Retry (the
    // default, false: the editor stays open for another try). Discard closes; any other answer,
    // such as cancelling, keeps the editor open.
    switch (askToSaveChanges(this)) {
    case QMessageBox::Save:
        if (save())
            return true;
        return Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(),
                                             tr("Die Daten konnten nicht gespeichert werden!"),
                                             QMessageBox::Discard | QMessageBox::Retry, QMessageBox::Retry)
               == QMessageBox::Discard;
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void KesuDialog::closeEvent(QCloseEvent *event)
{
    if (askForSave()) {
        event->accept();
        // Result 1 is set on every accepted close.
        setResult(1);
    } else {
        event->ignore();
    }
}

void KesuDialog::reject()
{
    close();
}

void KesuDialog::askForUndo()
{
    // The question defaults to Yes, so Enter discards the changes through undoAll().
    if (Prompter::instance()->message(this, QMessageBox::Question, windowTitle(),
                                      tr("Sollen alle Eingaben seit dem letzten 'Speichern' gelöscht werden ?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes)
        undoAll();
}

void KesuDialog::help()
{
    // The help chapter is chosen by the dialog's own class name, so each subclass opens its own
    // chapter.
    HelpViewer::showHelp(metaObject()->className());
}
