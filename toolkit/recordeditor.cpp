/*
 * Two questions that record editors put through the installed prompter, each as a warning box
 * titled with the asking window's title: whether to save unsaved changes, and what becomes of
 * shown values whose record was removed in the database.
 */
#include "recordeditor.h"

#include <QCoreApplication>
#include <QWidget>

QMessageBox::StandardButton askToSaveChanges(QWidget *window)
{
    // Raised first so that the question appears over the window it concerns.
    window->raise();
    return Prompter::instance()->message(
        window, QMessageBox::Warning, window->windowTitle(),
        QCoreApplication::translate("KesuDialog",
                                    "Die Daten wurden bearbeitet, aber noch nicht gespeichert.<br><br>Was wollen Sie tun?"),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Abort, QMessageBox::Save);
}

bool askToKeepRemovedRecord(QWidget *editor)
{
    return Prompter::instance()->message(
               editor, QMessageBox::Warning, editor->windowTitle(),
               QCoreApplication::translate("KesuDialog", "Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen "
                                                         "mit den hier angezeigten/eingegebenen Werten passieren? "),
               QMessageBox::Discard | QMessageBox::Save, QMessageBox::Discard)
        == QMessageBox::Save;
}
