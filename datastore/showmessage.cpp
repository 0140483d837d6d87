/*
 * Shows a message box through the Prompter while a QApplication runs, and logs the text otherwise.
 */
#include "showmessage.h"

#include "prompter.h"

#include <QApplication>
#include <QDebug>

void showMessage(const QString &text, QMessageBox::Icon icon)
{
    // A QCoreApplication, or no application at all, takes the debug path.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qDebug() << text;
        return;
    }
    Prompter::instance()->message(QApplication::activeWindow(), icon, QStringLiteral("DaGi - Qt"),
                                  text, QMessageBox::Ok, QMessageBox::Ok);
}
