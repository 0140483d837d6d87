#include "defaultrows.h"

#include "filehelpers.h"
#include "kesudb.h"
#include "nameicon.h"

#include <QFile>

bool createTableWithRows(KesuDB *db, NameIcon &entry, const DefaultRow *rows, int count,
                         const QString &logoFolder)
{
    // One transaction: a new table and its rows appear together, and quickly.
    KesuTransaction transaction(db);
    if (!entry.NameIcon::createTable(db))
        return false;
    for (int i = 0; i < count; ++i) {
        entry.clear();
        entry.setName(QString::fromUtf8(rows[i].name));
        entry.setLongName(QString::fromUtf8(rows[i].longName));
        QFile logo(logoFolder + entry.name() + QStringLiteral(".png"));
        if (logo.exists() && openRegularFile(logo))
            entry.setIcon(logo.readAll());
        // A row that cannot be stored does not keep the others out.
        entry.insert(db);
    }
    return !transaction.isActive() || transaction.commit();
}
