#ifndef EDITORCLOSECHECK_H
#define EDITORCLOSECHECK_H

#include <QStringList>

// The close check of the administration dialogs: every open editor of the named classes
// (or of classes derived from them), wherever it was opened, is asked. An editor without
// unsaved changes is closed; one with changes stays open and untouched. True when every
// such editor is closed, so that the administration dialog may close.
bool closeUnchangedEditors(const QStringList &editorClasses);

#endif // EDITORCLOSECHECK_H
