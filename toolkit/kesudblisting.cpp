/*
 * The constructor builds the frame once: the tree, then a row holding the status line, the search
 * field with up and down buttons, and the check-all and clear-all buttons. Rows are known only by
 * the numeric ID in column 0 under Qt::UserRole and by their check state. Double click, the
 * context menu and the open, duplicate and delete slots all turn rows into IDs and end in the
 * virtual openEntry() or deleteEntry(). itemClicked() recounts the checked rows after every change
 * of check marks, and a language change rebuilds the menu and labels through initList().
 */
#include "kesudblisting.h"

#include "columnfitter.h"
#include "kesubasetext.h"
#include "kesudialog.h"
#include "kesuicon.h"
#include "kesulistingitem.h"
#include "nameorder.h"
#include "prompter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// A row counts as checked when its check box is checked or partly checked.
bool isChecked(const QTreeWidgetItem *item)
{
    // A row without a check box has no check state, so the variant is invalid and the row counts
    // as unchecked. Qt::PartiallyChecked (1) and Qt::Checked (2) both convert to true.
    const QVariant state = item->data(0, Qt::CheckStateRole);
    return state.isValid() && state.toBool();
}

// The record ID the row keeps; false for a row without one.
bool recordID(const QTreeWidgetItem *item, int &id)
{
    bool ok = false;
    // Data that is missing or not a number fails toInt(), and every caller then skips the row; an
    // ID of 0 is still a valid ID.
    id = item->data(0, Qt::UserRole).toInt(&ok);
    return ok;
}

} // namespace

KesuDBListing::KesuDBListing(QWidget *parent, AddressDB *db)
    : QFrame(parent), db(db), tree(nullptr), menu(new QMenu(this)), statusLabel(nullptr), allLabel(nullptr),
      searchLine(nullptr), columnFitter(nullptr)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setSpacing(5);
    layout->setContentsMargins(5, 5, 5, 5);

    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("tree"));
    // Cells are never edited in place; a double click opens the record's editor through
    // openEntry() instead.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSortingEnabled(true);
    tree->setRootIsDecorated(false);
    layout->addWidget(tree);
    columnFitter = new ColumnFitter(tree);

    QHBoxLayout *row = new QHBoxLayout;
    layout->addLayout(row);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    row->addWidget(statusLabel);
    row->addStretch();

    QWidget *searchBox = new QWidget(this);
    searchBox->setToolTip(tr("Volltextsuche in der Liste"));
    QHBoxLayout *searchLayout = new QHBoxLayout(searchBox);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLine = new QLineEdit(searchBox);
    searchLine->setObjectName(QStringLiteral("searchLine"));
    searchLine->setPlaceholderText(tr("Suchtext"));
    searchLayout->addWidget(searchLine);
    QPushButton *upButton = new QPushButton(kesuIcon(KesuIconUp), QString(), searchBox);
    upButton->setObjectName(QStringLiteral("searchUp"));
    searchLayout->addWidget(upButton);
    QPushButton *downButton = new QPushButton(kesuIcon(KesuIconDown), QString(), searchBox);
    downButton->setObjectName(QStringLiteral("searchDown"));
    searchLayout->addWidget(downButton);
    row->addWidget(searchBox);
    row->addStretch();

    allLabel = new QLabel(this);
    row->addWidget(allLabel);
    row->addSpacing(10);
    QPushButton *plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("selectAll"));
    // Limiting the width to the hint's height makes the "+" and "-" buttons about square.
    plus->setMaximumWidth(plus->sizeHint().height());
    row->addWidget(plus);
    QPushButton *minus = new QPushButton(QStringLiteral("-"), this);
    minus->setObjectName(QStringLiteral("resetAll"));
    minus->setMaximumWidth(minus->sizeHint().height());
    row->addWidget(minus);

    // However small the window, the search field keeps room for its hint and the tree for
    // a few rows.
    searchLine->setMinimumWidth(searchLine->sizeHint().width());
    tree->setMinimumHeight(8 * tree->fontMetrics().height());

    connect(upButton, &QPushButton::clicked, this, &KesuDBListing::searchUp);
    connect(downButton, &QPushButton::clicked, this, &KesuDBListing::searchDown);
    connect(searchLine, &QLineEdit::returnPressed, this, &KesuDBListing::searchDown);
    // The overload without arguments is chosen on purpose. Connected to selectAll(bool), the
    // button would pass clicked()'s checked flag, which is false for this button, and clear every
    // row.
    connect(plus, &QPushButton::clicked, this, qOverload<>(&KesuDBListing::selectAll));
    connect(minus, &QPushButton::clicked, this, &KesuDBListing::resetAll);
    // The two-argument virtual is connected, so an override in a subclass receives the double
    // click.
    connect(tree, &QTreeWidget::itemDoubleClicked, this,
            qOverload<QTreeWidgetItem *, int>(&KesuDBListing::itemDoubleClicked));
    connect(tree, &QTreeWidget::itemClicked, this, &KesuDBListing::itemClicked);

    // Runs the base version only; a subclass runs its own from its own constructor.
    initList();
}

KesuDBListing::~KesuDBListing()
{
    // Gone before the tree: the tree's model empties itself while it is destroyed, and the
    // fitter would measure a tree that is no longer whole.
    delete columnFitter;
}

QString KesuDBListing::title()
{
    return QStringLiteral("???");
}

QIcon KesuDBListing::icon()
{
    return QIcon();
}

QString KesuDBListing::childName()
{
    return tr("child(ren)");
}

void KesuDBListing::itemDoubleClicked(QTreeWidgetItem *item, int)
{
    int id = 0;
    // Rows without a record ID do nothing on double click.
    if (item && recordID(item, id))
        openEntry(id, false);
}

void KesuDBListing::itemDoubleClicked(QTreeWidgetItem *item)
{
    itemDoubleClicked(item, 0);
}

void KesuDBListing::neu()
{
}

void KesuDBListing::initList()
{
    // initList() runs again on every language change; clearing first keeps the three entries from
    // piling up.
    menu->clear();
    // The MenuAction value stored as data is what runMenuAction() switches on, independent of the
    // translated label.
    menu->addAction(kesuBaseText(KesuTextEdit))->setData(int(EditAction));
    menu->addAction(kesuBaseText(KesuTextDuplicate))->setData(int(DuplicateAction));
    menu->addAction(kesuBaseText(KesuTextDelete))->setData(int(DeleteAction));
    // Rewrites the status line, so its words follow a new language too.
    itemClicked();
    allLabel->setText(tr("alle"));
}

KesuDialog *KesuDBListing::openEntry(int, bool)
{
    // With this base version doOpen() always reports false.
    return nullptr;
}

void KesuDBListing::deleteEntry(int)
{
}

bool KesuDBListing::doOpen(int id, bool copy)
{
    return openEntry(id, copy) != nullptr;
}

void KesuDBListing::doDel(int id)
{
    deleteEntry(id);
}

QTreeWidgetItem *KesuDBListing::findItem(int id)
{
    // Only top-level rows are searched; a child row carrying the same ID is never returned.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        int itemId = 0;
        if (recordID(item, itemId) && itemId == id)
            return item;
    }
    return nullptr;
}

void KesuDBListing::selectedIDs(QList<int> &ids, bool checkedOnly)
{
    ids.clear();
    int id = 0;
    // The iterator visits every level, so checked child rows contribute their IDs as well. A
    // parent and a child with the same ID give that ID twice.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (isChecked(*it) && recordID(*it, id))
            ids.append(id);
    }
    // For example, with nothing checked and the current row holding ID 7, the result is [7]. With
    // checkedOnly the result stays empty.
    if (ids.isEmpty() && !checkedOnly && tree->currentItem() && recordID(tree->currentItem(), id))
        ids.append(id);
}

void KesuDBListing::openSelected(bool copy)
{
    QList<int> ids;
    selectedIDs(ids, false);
    // Each ID gets its own openEntry() call; the returned editors are not kept.
    for (int id : qAsConst(ids))
        openEntry(id, copy);
}

void KesuDBListing::openSelected()
{
    openSelected(false);
}

void KesuDBListing::dupSelected()
{
    openSelected(true);
}

void KesuDBListing::delSelected()
{
    // One question covers all rows, and Yes is the default button; any other answer leaves every
    // record as it is.
    if (Prompter::instance()->message(this, QMessageBox::Question, questionTitle(),
                                      tr("Sollen die ausgewählten Einträge gelöscht werden ?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return;
    QList<int> ids;
    // The IDs are collected before the first deletion, so rows that deleteEntry() changes in the
    // tree cannot disturb the loop.
    selectedIDs(ids, false);
    for (int id : qAsConst(ids))
        deleteEntry(id);
}

void KesuDBListing::itemClicked()
{
    int rows = 0;
    int children = 0;
    // For example, two checked top-level rows and one checked child with title() "Vereine" give "2
    // Vereine, 1 child(ren) ausgewählt".
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (!isChecked(*it))
            continue;
        if ((*it)->parent())
            ++children;
        else
            ++rows;
    }
    const QString name = title();
    QString text = QString::number(rows) + QLatin1Char(' ') + (name.isEmpty() ? tr("Zeilen") : name);
    if (children > 0)
        text += QStringLiteral(", ") + QString::number(children) + QLatin1Char(' ') + childName();
    text += QLatin1Char(' ') + tr("ausgewählt");
    statusLabel->setText(text);
}

void KesuDBListing::selectAll(bool state)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // Only rows that already have a check state are changed, so rows without a check box do
        // not gain one.
        if ((*it)->data(0, Qt::CheckStateRole).isValid())
            (*it)->setCheckState(0, state ? Qt::Checked : Qt::Unchecked);
    }
    itemClicked();
}

void KesuDBListing::selectAll()
{
    selectAll(true);
}

void KesuDBListing::resetAll()
{
    selectAll(false);
}

void KesuDBListing::searchUp()
{
    search(true);
}

void KesuDBListing::searchDown()
{
    search(false);
}

void KesuDBListing::search(bool up)
{
    qDebug("search up=%d", up ? 1 : 0);
    // Every item in pre-order, children included, as the tree shows them after sorting.
    QList<QTreeWidgetItem *> items;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        items.append(*it);

    // With no current row the search starts at index 0 in either direction. Searching up then
    // looks only at the first row, since the next step is -1.
    int index = 0;
    if (QTreeWidgetItem *current = tree->currentItem()) {
        index = items.indexOf(current);
        if (index < 0)
            return;
        // The search starts one row past the current one, so pressing Return again finds the next
        // match instead of the same row.
        index += up ? -1 : 1;
    }
    const QString wanted = searchLine->text();
    // Runs off either end without wrapping around.
    for (; index >= 0 && index < items.size(); index += up ? -1 : 1) {
        QTreeWidgetItem *item = items.at(index);
        for (int column = 0; column < item->columnCount(); ++column) {
            // An empty search text is contained in every text, so each search simply moves one row
            // on.
            if (item->text(column).contains(wanted, Qt::CaseInsensitive)) {
                tree->setCurrentItem(item);
                return;
            }
        }
    }
}

void KesuDBListing::contextMenuEvent(QContextMenuEvent *)
{
    QTreeWidgetItem *current = tree->currentItem();
    if (!current)
        return;
    // A row without an ID reads as 0 here and still gets the menu.
    const int id = current->data(0, Qt::UserRole).toInt();
    // A placeholder row (negative ID) offers nothing.
    if (id < 0)
        return;
    // Acts on the current row, whatever row is under the cursor.
    runMenuAction(menu->exec(QCursor::pos()), id);
}

void KesuDBListing::runMenuAction(QAction *action, int id)
{
    if (!action)
        return;
    // Only the three MenuAction values act here. Any other entry, such as one added through
    // contextMenu(), falls to default and does nothing.
    switch (action->data().toInt()) {
    case EditAction:
        openEntry(id, false);
        break;
    case DuplicateAction:
        openEntry(id, true);
        break;
    case DeleteAction:
        if (Prompter::instance()->message(this, QMessageBox::Question, questionTitle(),
                                          tr("Soll dieser Eintrag gelöscht werden ?"),
                                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
            == QMessageBox::Yes)
            deleteEntry(id);
        break;
    default:
        break;
    }
}

void KesuDBListing::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        qDebug().noquote() << QStringLiteral("languageChanged: ") + title();
        // Names are sorted in the order of the new language.
        followProgramLanguage();
        initList();
    }
    // The event is passed on in every case, so the frame's own handling of language and other
    // changes still runs.
    QFrame::changeEvent(event);
}

QSize KesuDBListing::sizeHint() const
{
    QSize hint = QFrame::sizeHint();
    const QHeaderView *header = tree->header();
    int width = 10;
    for (int i = 0; i < header->count(); ++i) {
        // A stretching section's current size is just the room it was given, so its size hint is
        // counted instead. For example, fixed columns of 100 and 80 and a stretching last column
        // with hint 60 give 10 + 100 + 80 + 60 = 250.
        const bool stretches = header->sectionResizeMode(i) == QHeaderView::Stretch
                               || (i == header->count() - 1 && header->stretchLastSection());
        width += stretches ? header->sectionSizeHint(i) : header->sectionSize(i);
    }
    // The hint is only ever widened, never narrowed below the frame's own.
    if (hint.width() < width)
        hint.setWidth(width);
    return hint;
}

QString KesuDBListing::questionTitle() const
{
    // A listing sits inside an administration window; without a title of its own the
    // question carries that window's title.
    return windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
}

void KesuDBListing::setNameColumns(const QList<int> &columns)
{
    columnFitter->setNameColumns(columns);
}

void KesuDBListing::setUpList(int columns, int sortColumn, const QList<int> &nameColumns)
{
    tree->setColumnCount(columns);
    tree->sortByColumn(sortColumn, Qt::AscendingOrder);
    setNameColumns(nameColumns);
    // initList() is called last and is virtual, so a subclass's override fills the rows once the
    // columns and sort order are set.
    initList();
}

void KesuDBListing::addRows(QList<QTreeWidgetItem *> rows)
{
    const bool sorting = tree->isSortingEnabled();
    if (sorting)
        KesuListingItem::sortRows(rows, tree->sortColumn(), tree->header()->sortIndicatorOrder());
    // Sorted once, after all rows are in; a tree that sorts while rows come in inserts
    // them one by one.
    tree->setSortingEnabled(false);
    tree->addTopLevelItems(rows);
    // Turning sorting back on makes the tree sort once, and it finds the rows already in place.
    tree->setSortingEnabled(sorting);
}

void KesuDBListing::replaceRow(QTreeWidgetItem *old, QTreeWidgetItem *fresh)
{
    // This path covers a missing row, or an old row that is not in this tree. For example, with
    // old null, fresh is only added at the top level and nothing is carried over.
    if (!fresh || !old || old->treeWidget() != tree) {
        if (fresh && !fresh->treeWidget())
            tree->addTopLevelItem(fresh);
        delete old;
        itemClicked();
        return;
    }
    // The current record stays the same, so nothing that follows the tree's current row or
    // selection (a view of the record, an editor) is told of the exchange of rows.
    const QSignalBlocker quiet(tree);
    if (!fresh->treeWidget())
        tree->addTopLevelItem(fresh);
    const QVariant check = old->data(0, Qt::CheckStateRole);
    // A check mark is copied only when the old row had a check box, so a fresh row without one
    // does not gain one.
    if (check.isValid())
        fresh->setData(0, Qt::CheckStateRole, check);
    if (old->isExpanded())
        fresh->setExpanded(true);
    // Else the tree would make the row below the deleted one current, and "Löschen" with
    // nothing checked would delete a record the user never touched.
    if (tree->currentItem() == old)
        tree->setCurrentItem(fresh, tree->currentColumn(), QItemSelectionModel::NoUpdate);
    if (old->isSelected())
        fresh->setSelected(true);
    // old is deleted only after fresh has taken over as current row, so the tree has no reason to
    // pick a neighbouring row.
    delete old;
    // The exchange may change which rows are checked, so the status line is counted again.
    itemClicked();
}

void KesuDBListing::showAllColumns()
{
    columnFitter->setShowAllColumns(true);
}
