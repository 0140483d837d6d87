#include "damagedrownotice.h"

#include "kesudb.h"
#include "prompter.h"

#include <QTimer>
#include <QWidget>

DamagedRowNotice::DamagedRowNotice(KesuDB *db, QWidget *window)
    : QObject(window), window(window)
{
    connect(db, &KesuDB::damagedRowFound, this, &DamagedRowNotice::note, Qt::QueuedConnection);
}

void DamagedRowNotice::note(const QString &text)
{
    // The rows of one read arrive one after the other, before the message is due.
    if (rows.isEmpty())
        QTimer::singleShot(0, this, &DamagedRowNotice::tell);
    rows << text;
}

void DamagedRowNotice::tell()
{
    const QStringList told = rows;
    rows.clear();
    if (told.isEmpty())
        return;
    // A few name the damage; a file full of it needs no list of all.
    const int shown = 10;
    QStringList lines;
    for (int i = 0; i < told.size() && i < shown; ++i)
        lines << told.at(i).toHtmlEscaped();
    if (told.size() > shown)
        lines << tr("… und %1 weitere").arg(told.size() - shown);
    Prompter::instance()->message(window, QMessageBox::Warning, QStringLiteral("TuMo"),
        QStringLiteral("<html>")
            + tr("Die Datenbank enthält beschädigte Einträge. Sie werden in Listen und Auswahlen nicht angezeigt "
                 "und in der Datenbank nicht verändert.")
            + QStringLiteral("<p>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</html>"));
}
