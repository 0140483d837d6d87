#include "defaultrows.h"

#include "imagereader.h"
#include "kesudb.h"
#include "nameicon.h"

#include <QFile>

namespace {

// The icon as the register keeps it: a PNG within the size the views show as it came, any
// other picture as the PNG the picture worker made of it; none for a file that is no
// picture.
QByteArray storedIcon(const QString &fileName)
{
    ImageReader reader(fileName, ImageReader::Form::stored());
    if (reader.status() != ImageReader::Ok)
        qDebug("Icon %s not taken: %s", qPrintable(fileName), qPrintable(ImageReader::statusText(reader.status())));
    return reader.png();
}

} // namespace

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
        const QString logo = logoFolder + entry.name() + QStringLiteral(".png");
        if (QFile::exists(logo))
            entry.setIcon(storedIcon(logo));
        // A row that cannot be stored does not keep the others out.
        entry.insert(db);
    }
    return !transaction.isActive() || transaction.commit();
}
