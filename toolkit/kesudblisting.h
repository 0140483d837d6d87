#ifndef KESUDBLISTING_H
#define KESUDBLISTING_H

#include <QFrame>
#include <QIcon>
#include <QList>
#include <QString>

class AddressDB;
class ColumnFitter;
class KesuDialog;
class QAction;
class QContextMenuEvent;
class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The base of every list of stored records (clubs, persons, teams, venues, templates …):
// a sortable tree with a check box on each row, a full-text search, buttons that check or
// clear every row, a status line counting the checked rows, and a context menu to edit,
// duplicate or delete the current row. The subclass decides columns and rows and what
// opening, creating and deleting a record means; the base knows records only by the ID
// that each top-level row keeps in column 0 under Qt::UserRole (next to its check state).
class KesuDBListing : public QFrame
{
    Q_OBJECT

public:
    // Data of the context menu's actions.
    enum MenuAction { EditAction = 1, DuplicateAction = 2, DeleteAction = 3 };

    KesuDBListing(QWidget *parent, AddressDB *db);
    ~KesuDBListing() override;

    // Plural name of the listed records, used in the status line.
    virtual QString title();
    virtual QIcon icon();
    // The word for checked child rows in the status line.
    virtual QString childName();

    // The first top-level row of that record ID, or null.
    QTreeWidgetItem *findItem(int id);
    // IDs of the checked (or partly checked) rows at any level, in tree order; with none
    // checked and !checkedOnly, the current row's ID.
    void selectedIDs(QList<int> &ids, bool checkedOnly);

    QSize sizeHint() const override;

    // Opens the editor of record `id` (a duplicate when `copy`) and returns it.
    virtual KesuDialog *openEntry(int id, bool copy);
    virtual void deleteEntry(int id);

    // Other parts of the program know these two by other names; they cannot be
    // overridden, so that a subclass overrides openEntry() and deleteEntry() only.
    virtual bool doOpen(int id, bool copy) final;
    virtual void doDel(int id) final;

    QTreeWidget *treeWidget() const { return tree; }
    QMenu *contextMenu() const { return menu; }
    QLabel *statusLine() const { return statusLabel; }
    QLineEdit *searchField() const { return searchLine; }

public slots:
    virtual void itemDoubleClicked(QTreeWidgetItem *item, int col);
    void itemDoubleClicked(QTreeWidgetItem *item);
    void openSelected(bool copy);
    void openSelected();
    void dupSelected();
    void delSelected();
    // Creates a new record, as a rule by opening an empty editor.
    virtual void neu();
    // Fills the tree and re-labels everything. An override sets its headers, fills the
    // rows and then calls this base version (context menu, status line, labels).
    virtual void initList();
    void resetAll();
    // Rewrites the status line.
    void itemClicked();
    void selectAll(bool state);
    void selectAll();
    void searchUp();
    void searchDown();

protected:
    // What the context menu's action does to the current row's ID.
    void runMenuAction(QAction *action, int id);
    // Every column is kept as wide as its widest text (with a little air); the columns that
    // hold names also share the room a wider window gives.
    void setNameColumns(const QList<int> &columns);
    // Adds the rows at the top level where the tree's sort puts them. They are put in order
    // before they go in, so that the tree's sort finds them in place.
    void addRows(QList<QTreeWidgetItem *> rows);
    // Puts `fresh`, the row a changed record has now, in the place of `old`, the row it had.
    // Either may be null; `fresh` is added at the top level unless it is in the tree already;
    // `old` is deleted, and passes nothing on when it is not shown. The new row goes where
    // its sort puts it and takes over the old one's check mark and unfolding; when the old
    // row was current or selected, so is the new one, without the tree reporting a change of
    // the current row or selection: the record under the cursor stays the same, and what
    // acts on the current row ("Löschen" with nothing checked, the context menu) acts on it
    // still. Without a new row (the record is gone or filtered out) the old one is only
    // deleted, and the tree makes its next row current as it does for any removed row.
    void replaceRow(QTreeWidgetItem *old, QTreeWidgetItem *fresh);
    // The set-up of a listing's tree: its columns, sorted ascending by `sortColumn`, the
    // columns that hold names, and the first filling (initList()).
    void setUpList(int columns, int sortColumn, const QList<int> &nameColumns);
    // Makes the tree at least as wide as all columns together, so that an administration
    // shows every column whole.
    void showAllColumns();

    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;

    AddressDB *db;
    QTreeWidget *tree;
    QMenu *menu;
    QLabel *statusLabel;
    QLabel *allLabel;
    QLineEdit *searchLine;

private:
    void search(bool up);
    QString questionTitle() const;

    ColumnFitter *columnFitter;
};

#endif // KESUDBLISTING_H
