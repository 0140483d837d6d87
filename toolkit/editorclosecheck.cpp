/*
 * Asks every open KesuDialog that inherits one of the named classes to close unless it has
 * changes, and returns true only when each of them closed.
 */
#include "editorclosecheck.h"

#include "kesudialog.h"

#include <QApplication>
#include <QWidget>

bool closeUnchangedEditors(const QStringList &editorClasses)
{
    bool allowed = true;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        KesuDialog *editor = qobject_cast<KesuDialog *>(widget);
        if (!editor)
            continue;
        for (const QString &name : editorClasses) {
            if (!editor->inherits(name.toUtf8().constData()))
                continue;
            // The modified check comes first, so an editor with changes is never asked to close;
            // close() itself may still refuse.
            if (editor->isModified() || !editor->close())
                allowed = false;
            break;
        }
    }
    return allowed;
}
