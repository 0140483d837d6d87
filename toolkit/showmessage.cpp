/*
 * Message helpers that go through the installed prompter: general messages, database open errors
 * and collected notices, duplicate-record errors, and the question whether two similar records are
 * the same, which is installed as a callback.
 */
#include "showmessage.h"

#include "kesudb.h"
#include "prompter.h"
#include "samerecordquestion.h"
#include "texthelpers.h"

#include <QApplication>
#include <QDebug>

void showMessage(const QString &text, QMessageBox::Icon icon)
{
    // Without a widget application, such as a console tool, the text goes to the debug log instead
    // of a box.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qDebug() << text;
        return;
    }
    Prompter::instance()->message(QApplication::activeWindow(), icon, QStringLiteral("DaGi - Qt"),
                                  text, QMessageBox::Ok, QMessageBox::Ok);
}

bool openDatabaseFile(KesuDB *db, const QString &path, bool readOnly)
{
    const bool opened = db->open(path, readOnly);
    // Notices are shown even when opening fails, and before the error itself, so that what the
    // store collected during the attempt comes first.
    showNotices(db);
    if (!opened)
        showMessage(db->openError(), QMessageBox::Critical);
    return opened;
}

void showNotices(KesuDB *db)
{
    const QList<KesuNotice> notices = db->takeNotices();
    for (const KesuNotice &notice : notices)
        Prompter::instance()->message(nullptr, QMessageBox::Information, notice.title, notice.text,
                                      QMessageBox::Ok, QMessageBox::Ok);
}

void showSameRecord(const QString &notice)
{
    Prompter::instance()->message(nullptr, QMessageBox::Critical, QStringLiteral("findSame"), plainMessageText(notice),
                                  QMessageBox::Ok, QMessageBox::Ok);
}

void installCoreQuestions()
{
    SameRecordQuestion::install([](const QString &kind, const QString &record, const QString &entry) {
        // Both names are HTML-escaped because the text is rich, and the kind is inserted twice.
        // Only Yes counts as the same record; No is the default.
        const QString text =
            QCoreApplication::translate("KesuDBList",
                                        "Die %1 <b>%2</b> und <b>%3</b> sind sehr ähnlich.<p>Handelt es sich um den gleichen %1 ?")
                .arg(kind, record.toHtmlEscaped(), entry.toHtmlEscaped());
        return Prompter::instance()->message(nullptr, QMessageBox::Question, QStringLiteral("findSimilar"), text,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    });
}
