#ifndef SHOWNPROGRESS_H
#define SHOWNPROGRESS_H

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>

// The progress dialog a long read shows, if one shows: tests cancel it or look at its text.
inline QProgressDialog *shownProgress()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QProgressDialog *>(widget);
        if (dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

#endif // SHOWNPROGRESS_H
