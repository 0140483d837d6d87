/*
 * Makes a line edit whose display-only mode turns a click into focused() instead of editing, and
 * whose set texts start at their first character.
 */
#include "kesulineedit.h"

#include <QMouseEvent>

KesuLineEdit::KesuLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMethodHints(Qt::ImhNoPredictiveText);
}

KesuLineEdit::~KesuLineEdit() = default;

void KesuLineEdit::setDisplayOnly(bool on)
{
    if (on) {
        setBackgroundRole(QPalette::Base);
        setFrame(false);
        QWidget *owner = parentWidget();
        // Only a parent declaring emitFocused() is connected; UniqueConnection keeps repeated
        // calls from doubling the signal.
        if (owner && owner->metaObject()->indexOfSlot("emitFocused()") >= 0)
            connect(this, SIGNAL(focused()), owner, SLOT(emitFocused()), Qt::UniqueConnection);
        setReadOnly(true);
    } else {
        setBackgroundRole(QPalette::Text);
        setFrame(true);
        setReadOnly(false);
    }
}

void KesuLineEdit::setText(const QString &text)
{
    QLineEdit::setText(text);
    setCursorPosition(0);
}

void KesuLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (isReadOnly()) {
        emit focused();
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}
