/*
 * Lays out the shared frame: the title on top, then a left column with the subclass button panel,
 * a stretch and a centred help button, and the sub-window area taking most of the width.
 * Administration dialogs come from a process-wide name table. runAdmin builds one, and execModal
 * runs it inside a sub-window while the button panel is disabled, then emits updateWettkampf. The
 * disabled panel doubles as the busy flag that close() checks before it clears the area and asks
 * the parent for the start window.
 */
#include "tumomainwindow.h"

#include "helpviewer.h"
#include "kesubasetext.h"
#include "kesuicon.h"
#include "peltotitle.h"
#include "prompter.h"

#include <QDebug>
#include <QDialog>
#include <QHash>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A function-local static is built on first use, so registrations made from other static
// initialisers cannot run before the table exists.
QHash<QString, TuMoMainWindow::DialogFactory> &dialogFactories()
{
    static QHash<QString, TuMoMainWindow::DialogFactory> factories;
    return factories;
}

} // namespace

TuMoMainWindow::TuMoMainWindow(const QString &titleText, QWidget *parent, TuMoDB *db)
    : QWidget(parent), db(db)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    title = new PeltoTitle(titleText, this);
    layout->addWidget(title);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(5, 0, 5, 5);
    layout->addLayout(row);

    auto *column = new QVBoxLayout;
    buttonPanel = new QWidget(this);
    column->addWidget(buttonPanel);
    column->addStretch(10);
    auto *helpRow = new QHBoxLayout;
    auto *helpButton = new QPushButton(kesuIcon(KesuIconHelp), kesuBaseText(KesuTextHelp), this);
    connect(helpButton, &QPushButton::clicked, this, &TuMoMainWindow::help);
    helpRow->addStretch(1);
    helpRow->addWidget(helpButton);
    helpRow->addStretch(1);
    column->addLayout(helpRow);
    row->addLayout(column);

    mdiArea = new QMdiArea(this);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    row->addWidget(mdiArea, 30);

    // String-based, so it binds at run time to any parent that has an openStartWindow() slot;
    // without one, Qt only warns.
    if (parent)
        connect(this, SIGNAL(openStartWindow()), parent, SLOT(openStartWindow()));
}

void TuMoMainWindow::registerDialog(const QString &name, const DialogFactory &factory)
{
    dialogFactories().insert(name, factory);
}

void TuMoMainWindow::unregisterDialog(const QString &name)
{
    dialogFactories().remove(name);
}

int TuMoMainWindow::runAdmin(const QString &name)
{
    // An unknown name yields an empty function, which tests false.
    const DialogFactory factory = dialogFactories().value(name);
    // Until the administration of that kind is built, its button opens nothing.
    if (!factory)
        return -1;
    return execModal(factory(this, db));
}

int TuMoMainWindow::execModal(QDialog *dialog)
{
    int result = -1;
    if (dialog) {
        QMdiSubWindow *sub = mdiArea->addSubWindow(dialog, Qt::Dialog);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // With WA_DeleteOnClose the dialog is deleted when it closes, and this takes its
        // sub-window frame down with it.
        connect(dialog, &QObject::destroyed, sub, &QMdiSubWindow::close);
        buttonPanel->setEnabled(false);
        // Becomes null if the dialog was deleted during exec, so the close below never touches a
        // freed object.
        QPointer<QDialog> running(dialog);
        result = Prompter::instance()->exec(dialog);
        // However the dialog ended, it does not stay behind in the sub-window area.
        if (running)
            running->close();
        buttonPanel->setEnabled(true);
    }
    // Emitted even when no dialog ran, so listeners refresh after every call.
    emit updateWettkampf();
    return result;
}

QString TuMoMainWindow::helpAnchor() const
{
    // Example: a master-data window with an active dialog of class X gives
    // "TuMoMasterDataWindow_X"; without one it gives just "TuMoMasterDataWindow".
    QString anchor = QString::fromLatin1(metaObject()->className());
    QMdiSubWindow *active = mdiArea->activeSubWindow();
    if (active && active->widget())
        anchor += QLatin1Char('_') + QString::fromLatin1(active->widget()->metaObject()->className());
    return anchor;
}

void TuMoMainWindow::help()
{
    const QString anchor = helpAnchor();
    if (mdiArea->activeSubWindow())
        qDebug() << "anchor=" << anchor;
    HelpViewer::showHelp(anchor);
    HelpViewer::instance()->setWindowIcon(windowIcon());
}

bool TuMoMainWindow::close()
{
    // A running administration dialog disables the buttons; it cannot be broken off.
    if (!buttonPanel->isEnabled()) {
        Prompter::instance()->message(this, QMessageBox::Information, QStringLiteral("TuMo"),
            tr("Die aktuelle Aktion kann nicht unterbrochen werden!<br><br><b>Sie müssen die laufende "
               "Aktion erst abschließen bevor Sie zum Hauptmenü wechseln können!</b>"),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }
    // Only reached when no dialog is running; the parent then swaps this window for the start
    // window.
    mdiArea->closeAllSubWindows();
    emit openStartWindow();
    return true;
}
