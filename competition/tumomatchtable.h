#ifndef TUMOMATCHTABLE_H
#define TUMOMATCHTABLE_H

#include "basetable.h"
#include "tumomatch.h"

#include <QAbstractItemDelegate>
#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class ResultInput;

// The matches of one group: number (or "D" for a decider) in the row header, both teams
// with their condition icons, and the result. It works on the group's own match list:
// a result typed into the result cell is handed to the group editor, a double click on a
// team asks for the result dialog, and matches are moved between the groups of one
// competition window by drag and drop, deleted, added and named through a context menu.
// Moved matches are the matches in memory, typed results included.
class TuMoMatchTable : public BaseTable
{
    Q_OBJECT

public:
    // Entries of the context menu, by their action data.
    enum MenuAction { DeleteAction = 1, NewMatchAction = 2, NameAction = 3 };
    // The longest result text the cell takes: two two-digit scores with blanks.
    static constexpr int maxResultLength = 9;

    TuMoMatchTable(QList<TuMoMatch> *matches, QWidget *parent);
    ~TuMoMatchTable() override;

    void setEditable(bool editable);
    bool isEditable() const { return editable; }
    // Refills one row, or every row for a negative row.
    void update(int row);

    static const char *mimeType() { return "application/TuMoMatchList"; }
    static QByteArray encodeNumbers(const QList<int> &numbers);
    // An unreadable text gives an empty list.
    static QList<int> decodeNumbers(const QByteArray &data);
    // Whether a typed text may reach the match: empty, or two optional scores around a
    // colon, within the cell's length.
    static bool acceptableResult(const QString &text);

    // The numbers of the selected matches, range by range, top to bottom.
    QList<int> selectedNumbers() const;
    void removeMatches(const QList<int> &numbers);
    // The receiving side of a drop: the matches with these numbers, taken from the
    // source table's list, are put before the match in `targetRow`. True when they came
    // from another table, which then lets them go (dragFinished).
    bool dropMatches(const QList<int> &numbers, TuMoMatchTable *source, int targetRow);
    // The sending side after the matches were taken by another table.
    void dragFinished(const QList<int> &numbers);

    // The context menu's entries for the current selection: {action, enabled}.
    QList<QPair<int, bool>> menuEntries() const;

signals:
    void resultInput(int row, QString text);
    void requestEditor(int row);
    void updateRequired();

public slots:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Carries out a context-menu entry on the current selection.
    void contextAction(int action);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private slots:
    void typed(int row, QString text);

private:
    int indexOfNumber(int number) const;
    void setConditionIcon(int row, int column, int level);

    QList<TuMoMatch> *matches;
    bool editable = false;
    std::unique_ptr<ResultInput> delegate;
    // The row whose typed text was refused since the last edit began: the edit ends
    // there instead of moving on.
    int refusedRow = -1;
};

#endif // TUMOMATCHTABLE_H
