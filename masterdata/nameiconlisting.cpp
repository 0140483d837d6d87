/*
 * Lists one name-and-icon table in a tree whose columns follow the field bits: short name, long
 * name, then icon. The template record names the table; fetchRecords reads through it, and
 * updateItem ignores records of any other kind. setTemplate sets the columns, the sort order and
 * the name columns before initList sets the headers and fillList reads every record. Each row
 * keeps its record's ID in column 0, and opening, copying and deleting read that record again from
 * the database by its ID.
 */
#include "nameiconlisting.h"

#include "addressdb.h"
#include "kesulistingitem.h"
#include "listingpictures.h"
#include "nameiconedit.h"
#include "prompter.h"
#include "texthelpers.h"

#include <QIcon>
#include <QTreeWidget>

NameIconListing::NameIconListing(QWidget *parent, AddressDB *db, const QString &title, int fields,
                                 const NameIcon &templateRecord)
    : KesuDBListing(parent, db), titleText(title), fieldSet(fields)
{
    tree->setRootIsDecorated(false);
    if (fieldSet & NameIconIcon) {
        // The icon column comes after whichever name columns exist: fields 7 put it at 2, fields 5
        // (short name and icon) at 1, and fields 4 at 0.
        const int iconColumn = ((fieldSet & NameIconShortName) ? 1 : 0) + ((fieldSet & NameIconLongName) ? 1 : 0);
        icons = new ListingPictures(this, iconColumn, "icon");
    }
    setTemplate(templateRecord);
    if (db) {
        connect(db, &AddressDB::signalNameIconChanged, this, &NameIconListing::updateItem);
        connect(db, &AddressDB::signalNameIconRemoved, this, &NameIconListing::updateItem);
    }
}

NameIconListing::~NameIconListing() = default;

void NameIconListing::setTemplate(const NameIcon &templateRecord)
{
    kind = templateRecord;
    int columns = 0;
    for (int bit : {NameIconShortName, NameIconLongName, NameIconIcon})
        columns += (fieldSet & bit) ? 1 : 0;
    // The columns first: columns added later would move the sort column along.
    tree->setColumnCount(qMax(1, columns));
    tree->sortByColumn(0, Qt::AscendingOrder);
    // The short and long names come first, the icon last.
    QList<int> names;
    for (int bit : {NameIconShortName, NameIconLongName}) {
        if (fieldSet & bit)
            names << names.size();
    }
    setNameColumns(names);
    initList();
}

QString NameIconListing::title()
{
    return titleText.isEmpty() ? QStringLiteral("NameIconListing") : titleText;
}

void NameIconListing::initList()
{
    QStringList headers;
    if (fieldSet & NameIconShortName)
        headers << title();
    if (fieldSet & NameIconLongName)
        headers << ((fieldSet & NameIconShortName) ? tr("lange Bezeichnung") : title());
    if (fieldSet & NameIconIcon)
        headers << tr("Icon");
    tree->setHeaderLabels(headers);
    fillList();
    KesuDBListing::initList();
}

KesuDBList<NameIcon> NameIconListing::fetchRecords(int id)
{
    KesuDBList<NameIcon> records;
    if (id == 0) {
        records.append(kind);
    } else if (id < 0) {
        // Without a database the list stays empty, and a single ID yields its default record
        // unread.
        if (db)
            kind.select(db, records, nullptr);
    } else {
        NameIcon record;
        if (db)
            kind.get(db, record, id);
        records.append(record);
    }
    return records;
}

void NameIconListing::fillList()
{
    tree->clear();
    // A template with no table name leaves the listing empty.
    if (kind.tableName().isEmpty())
        return;
    if (icons)
        icons->begin();
    const KesuDBList<NameIcon> records = fetchRecords(-1);
    // Sorting is off while rows are added and on again afterwards, so the tree sorts once.
    tree->setSortingEnabled(false);
    for (const NameIcon &record : records)
        addItem(record);
    tree->setSortingEnabled(true);
}

QTreeWidgetItem *NameIconListing::addItem(const NameIcon &record)
{
    QStringList texts;
    if (fieldSet & NameIconShortName)
        texts << record.name();
    if (fieldSet & NameIconLongName)
        texts << record.longName();
    // An empty text keeps the icon column's place; the picture itself goes in through icons.
    if (icons)
        texts << QString();
    QTreeWidgetItem *row = new KesuListingItem(texts);
    // Column 0 carries both the check box and the record ID under Qt::UserRole.
    row->setCheckState(0, Qt::Unchecked);
    row->setData(0, Qt::UserRole, record.id());
    if (icons)
        icons->show(row, record.id(), record.icon());
    tree->addTopLevelItem(row);
    return row;
}

void NameIconListing::updateItem(const NameIcon &item)
{
    qDebug("NameIconListing::updateItem");
    if (!item.isSameKind(kind))
        return;
    qDebug("my class");
    QTreeWidgetItem *old = findItem(item.id());
    const NameIcon fresh = fetchRecords(item.id()).value(0);
    // A record read back with ID 0, as after a removal, gets no new row, so the old row is only
    // dropped; otherwise a fresh row replaces it.
    replaceRow(old, fresh.id() != 0 ? addItem(fresh) : nullptr);
}

void NameIconListing::neu()
{
    // The template goes to the editor as its record, so a new entry starts empty and of this kind.
    NameIconEdit::open(db, kind, fieldSet, title());
}

KesuDialog *NameIconListing::openEntry(int id, bool copy)
{
    qDebug("NameIconListing::doOpen  %d %d", id, copy ? 1 : 0);
    const KesuDBList<NameIcon> records = fetchRecords(id);
    if (records.isEmpty())
        return nullptr;
    const NameIcon &record = records.first();
    if (!copy)
        return NameIconEdit::open(db, record, fieldSet, title());
    // The copy starts from the cleared template and takes over only the two names, each with a
    // prefix; the record's icon is not carried over.
    NameIcon duplicate = kind;
    duplicate.clear();
    duplicate.setName(QStringLiteral("Kopie: ") + record.name());
    duplicate.setLongName(QStringLiteral("Kopie: ") + record.longName());
    return NameIconEdit::open(db, duplicate, fieldSet, title());
}

void NameIconListing::deleteEntry(int id)
{
    qDebug("NameIconListing::doDel %d", id);
    const KesuDBList<NameIcon> records = fetchRecords(id);
    // Returns quietly when nothing was read, there is no database or the removal succeeds; only a
    // refused removal shows the warning.
    if (records.isEmpty() || !db || db->removeNameIcon(records.first()))
        return;
    // An empty own title falls back to the title of the top-level window.
    const QString title = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    Prompter::instance()->message(this, QMessageBox::Warning, title,
                                  plainMessageText(tr("Löschen nicht möglich:\n") + db->lastErrorText()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
