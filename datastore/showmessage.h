#ifndef SHOWMESSAGE_H
#define SHOWMESSAGE_H

#include <QMessageBox>
#include <QString>

// The common message box of the data store, titled "DaGi - Qt", over the active window.
// Without a GUI the text goes to the debug log instead.
void showMessage(const QString &text, QMessageBox::Icon icon = QMessageBox::Information);

#endif // SHOWMESSAGE_H
