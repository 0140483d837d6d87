/*
 * Holds the behaviour shared by the match result dialogs. setMatch resets both the working and the
 * saved copy. save hands the working copy out through resultInput and keeps it as saved only when
 * no receiver refused it. askUnsaved guards every step to another match and every close. The
 * button row wires previous and next to stepMatch requests, plus help, save and close.
 */
#include "tumomatcheditbase.h"

#include "helpviewer.h"
#include "kesubasetext.h"
#include "kesuicon.h"
#include "prompter.h"
#include "recordeditor.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

TuMoMatchEditBase::TuMoMatchEditBase(QWidget *parent, const TuMoMatch &match)
    : QDialog(parent)
{
    setSizeGripEnabled(false);
    // Qualified on purpose: inside a constructor only this class's version could run anyway, and
    // derived dialogs call their own setMatch once their widgets exist.
    TuMoMatchEditBase::setMatch(match);
}

TuMoMatchEditBase::~TuMoMatchEditBase()
{
    qDebug("TuMoMatchEdit::~TuMoMatchEdit() ----------------------");
}

void TuMoMatchEditBase::setMatch(const TuMoMatch &match)
{
    saved = match;
    working = match;
}

bool TuMoMatchEditBase::handOut()
{
    // Cleared before the emit, so only a refuseResult() made by a receiver during this very emit
    // makes the hand-out fail.
    refused = false;
    emit resultInput(working);
    return !refused;
}

bool TuMoMatchEditBase::save()
{
    if (!handOut())
        return false;
    saved = working;
    return true;
}

bool TuMoMatchEditBase::askUnsaved()
{
    // With nothing changed there is nothing to ask, and the caller may move on.
    if (saved == working)
        return false;
    switch (askToSaveChanges(this)) {
    case QMessageBox::Save:
        // A failed save answers true, so the dialog stays on its match with the entered values.
        return !save();
    case QMessageBox::Discard:
        return false;
    // Any other answer, such as Cancel or closing the question, keeps the dialog where it is.
    default:
        return true;
    }
}

void TuMoMatchEditBase::prevMatch()
{
    if (!askUnsaved())
        emit stepMatch(false);
}

void TuMoMatchEditBase::nextMatch()
{
    if (!askUnsaved())
        emit stepMatch(true);
}

void TuMoMatchEditBase::help()
{
    HelpViewer::showHelp(metaObject()->className());
}

QWidget *TuMoMatchEditBase::buttonRow()
{
    QWidget *row = new QWidget;
    QHBoxLayout *layout = new QHBoxLayout(row);
    layout->addStretch(10);
    previous = new QToolButton(row);
    previous->setIcon(kesuIcon(KesuIconUp));
    connect(previous, &QToolButton::clicked, this, &TuMoMatchEditBase::prevMatch);
    layout->addWidget(previous);
    next = new QToolButton(row);
    next->setIcon(kesuIcon(KesuIconDown));
    connect(next, &QToolButton::clicked, this, &TuMoMatchEditBase::nextMatch);
    layout->addWidget(next);
    layout->addStretch(10);
    layout->addSpacing(20);
    QPushButton *helpButton = new QPushButton(kesuIcon(KesuIconHelp), kesuBaseText(KesuTextHelp), row);
    connect(helpButton, &QPushButton::clicked, this, &TuMoMatchEditBase::help);
    layout->addWidget(helpButton);
    layout->addStretch(10);
    QPushButton *saveButton = new QPushButton(kesuIcon(KesuIconSave), kesuBaseText(KesuTextSave), row);
    saveButton->setObjectName(QStringLiteral("save"));
    // The button drops save's result; a refused result only leaves the saved copy unchanged.
    connect(saveButton, &QPushButton::clicked, this, &TuMoMatchEditBase::save);
    layout->addWidget(saveButton);
    QPushButton *closeButton = new QPushButton(kesuIcon(KesuIconClose), kesuBaseText(KesuTextClose), row);
    closeButton->setObjectName(QStringLiteral("close"));
    // Closing goes through closeEvent, so the close button also asks about unsaved changes.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(closeButton);
    return row;
}

void TuMoMatchEditBase::keyPressEvent(QKeyEvent *event)
{
    // A dialog at the match table must not vanish on a stray Escape.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TuMoMatchEditBase::closeEvent(QCloseEvent *event)
{
    if (askUnsaved()) {
        event->ignore();
        return;
    }
    event->accept();
    // A close that passed the unsaved check counts as accepted; aboutToClose then lets the opener
    // forget the dialog and enable itself again.
    setResult(QDialog::Accepted);
    qDebug("TuMoMatchEditBase::  about to close");
    emit aboutToClose();
}
