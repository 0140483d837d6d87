#include "recordeditor.h"

#include <QCoreApplication>
#include <QWidget>

bool askToKeepRemovedRecord(QWidget *editor)
{
    return Prompter::instance()->message(
               editor, QMessageBox::Warning, editor->windowTitle(),
               QCoreApplication::translate("KesuDialog", "Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen "
                                                         "mit den hier angezeigten/eingegebenen Werten passieren? "),
               QMessageBox::Discard | QMessageBox::Save, QMessageBox::Discard)
        == QMessageBox::Save;
}
