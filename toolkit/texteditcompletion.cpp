/*
 * Word completion for a text editor. setCompleter() binds a QCompleter that may be shared and
 * connects its activated signal to insertCompletion(). keyPressEvent() refreshes the prefix and
 * the popup after each key, and focusInEvent() claims the completer for the editor that gains
 * focus. The placeholder offers completion only while a completer is set and the minimum is above
 * zero.
 */
#include "texteditcompletion.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCursor>

TextEditCompletion::TextEditCompletion(QWidget *parent)
    : QTextEdit(parent)
{
    updatePlaceholder();
}

void TextEditCompletion::setCompleter(QCompleter *completer)
{
    // Drops every connection from the old completer to this editor, so that completer no longer
    // inserts here.
    if (wordCompleter)
        wordCompleter->disconnect(this);
    wordCompleter = completer;
    updatePlaceholder();
    if (!wordCompleter)
        return;
    wordCompleter->setWidget(this);
    wordCompleter->setCompletionMode(QCompleter::PopupCompletion);
    wordCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    connect(wordCompleter, QOverload<const QString &>::of(&QCompleter::activated),
            this, &TextEditCompletion::insertCompletion);
}

void TextEditCompletion::setMinChars(int n)
{
    minimumLength = n;
    updatePlaceholder();
}

void TextEditCompletion::updatePlaceholder()
{
    if (wordCompleter && minimumLength > 0)
        setPlaceholderText(tr("ab %1 Zeichen steht pro Wort die Autovervollständigung zur Verfügung")
                               .arg(minimumLength));
    else
        setPlaceholderText(QString());
}

QString TextEditCompletion::wordUnderCursor() const
{
    QTextCursor cursor = textCursor();
    cursor.select(QTextCursor::WordUnderCursor);
    return cursor.selectedText();
}

void TextEditCompletion::insertCompletion(const QString &completion)
{
    // A shared completer is connected to every editor that received it; only the one that owns it
    // now, the last focused, inserts.
    if (!wordCompleter || wordCompleter->widget() != this)
        return;
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::StartOfWord);
    // Insert the completion and a blank, then remove what is left of the typed word
    // behind it, and finally the blank again.
    cursor.insertText(completion + QLatin1Char(' '));
    // Example: typing "Ver" and choosing "Verein" gives "Verein Ver". Right steps into "Ver",
    // which is selected and removed, and Left with deleteChar takes the blank, leaving "Verein".
    cursor.movePosition(QTextCursor::Right);
    cursor.select(QTextCursor::WordUnderCursor);
    cursor.removeSelectedText();
    cursor.movePosition(QTextCursor::Left);
    cursor.deleteChar();
    setTextCursor(cursor);
}

void TextEditCompletion::keyPressEvent(QKeyEvent *event)
{
    // While the popup shows, these keys are ignored, so the completer handles them for its popup
    // and the editor does not.
    if (wordCompleter && wordCompleter->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore();
            return;
        default:
            break;
        }
    }
    QTextEdit::keyPressEvent(event);
    if (!wordCompleter || minimumLength <= 0)
        return;

    static const QString wordEnd = QStringLiteral("~!@#$%^&*()_+{}|:\"<>?,./;'[]\\-=");
    const QString prefix = wordUnderCursor();
    const QString typed = event->text();
    // No text (a modifier or arrow key), a word shorter than the minimum, or a word-ending last
    // character closes the popup.
    if (typed.isEmpty() || prefix.length() < minimumLength || wordEnd.contains(typed.right(1))) {
        wordCompleter->popup()->hide();
        return;
    }
    // A new prefix filters the list again and selects its first row.
    if (prefix != wordCompleter->completionPrefix()) {
        wordCompleter->setCompletionPrefix(prefix);
        wordCompleter->popup()->setCurrentIndex(wordCompleter->completionModel()->index(0, 0));
    }
    QRect rect = cursorRect();
    rect.setWidth(wordCompleter->popup()->sizeHintForColumn(0)
                  + wordCompleter->popup()->verticalScrollBar()->sizeHint().width());
    wordCompleter->complete(rect);
}

void TextEditCompletion::focusInEvent(QFocusEvent *event)
{
    // Taking the shared completer back routes its popup and insertions to this editor.
    if (wordCompleter)
        wordCompleter->setWidget(this);
    QTextEdit::focusInEvent(event);
}
