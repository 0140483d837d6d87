/*
 * Shows the caller's list of matches, held by pointer and changed in place, as rows of team 1,
 * team 2 and final result, with a condition icon beside each team. After setEditable(true), the
 * result column takes typed text through a ResultInput delegate: typed() checks it and emits
 * resultInput, or shows a warning and sets refusedRow so closeEditor keeps the cursor on that row.
 * A double click on a team cell emits requestEditor instead. Dragging rows carries the match
 * numbers as a QDataStream payload to a table in the same window: dropMatches inserts copies
 * there, and the source deletes its own through dragFinished once the drag ends as a move. The
 * context menu deletes, adds and renames matches, and every change to the list emits
 * updateRequired.
 */
#include "tumomatchtable.h"

#include "kesubasetext.h"
#include "kesuicon.h"
#include "prompter.h"
#include "resultinput.h"
#include "tumocompetitionedit.h"
#include "tumonewmatch.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDataStream>
#include <QDebug>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>

namespace {

// One icon per condition level for all tables: converting the picture for every cell of
// every refresh would cost more than the rest of the refresh.
QIcon conditionIconOf(int level)
{
    // Shared by every table and never emptied. A null image is cached as an empty QIcon, so it is
    // not converted again either.
    static QHash<int, QIcon> icons;
    auto found = icons.constFind(level);
    if (found != icons.constEnd())
        return found.value();
    const QImage image = TuMoMatch::conditionIcon(level);
    const QIcon icon = image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
    icons.insert(level, icon);
    return icon;
}

} // namespace

// Only the pointer is kept, so the table reads and changes the caller's list, and that list has to
// outlive the table.
TuMoMatchTable::TuMoMatchTable(QList<TuMoMatch> *matches, QWidget *parent)
    : BaseTable(0, 3, false, parent), matches(matches)
{
    // A width that fits a two-digit score on each side, so the result column never cuts off a
    // score such as 12 : 10.
    horizontalHeader()->setMinimumSectionSize(QFontMetrics(font()).horizontalAdvance(QStringLiteral(" 88 : 88 ")));
    verticalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The height follows the size hint, which is why update() calls updateGeometry when the number
    // of rows changes.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setDropIndicatorShown(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
}

TuMoMatchTable::~TuMoMatchTable()
{
    // The view lets go of its delegate before the delegate goes.
    if (delegate)
        setItemDelegate(nullptr);
}

// The delegate is made on the first enable and kept when editing is switched off; only the edit
// triggers are changed back.
void TuMoMatchTable::setEditable(bool on)
{
    editable = on;
    if (on) {
        if (!delegate) {
            // The delegate has no Qt parent; the unique_ptr owns it, and the destructor first
            // takes it off the view.
            delegate = std::make_unique<ResultInput>(nullptr);
            connect(delegate.get(), &ResultInput::resultInput, this, &TuMoMatchTable::typed);
            setItemDelegate(delegate.get());
        }
        setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    BaseTable::setEditable(2, on);
}

void TuMoMatchTable::setConditionIcon(int row, int column, int level)
{
    // Icons are not comparable, so an unchanged one is not set again; that would
    // repaint the cell on every refresh.
    QTableWidgetItem *cell = getItem(row, column);
    // UserRole holds the level last shown. For example, level 2 shown before and level 2 again
    // returns here without touching the icon.
    const QVariant known = cell->data(Qt::UserRole);
    if (known.isValid() && known.toInt() == level)
        return;
    cell->setIcon(conditionIconOf(level));
    cell->setData(Qt::UserRole, level);
}

void TuMoMatchTable::update(int row)
{
    // A row of -1 means all rows, and row 4 means the range 4 to 5. A row past the list's end is
    // skipped by the size check in the loop.
    const int start = row < 0 ? 0 : row;
    const int end = row < 0 ? matches->size() : row + 1;
    qDebug("TuMoMatchTable::update row/start/end %d %d %d", row, start, end);
    const int rowsBefore = rowCount();
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    for (int r = start; r < end && r < matches->size(); ++r) {
        const TuMoMatch &match = matches->at(r);
        getItem(r, 0);
        // A decisive match shows "D" in the row header in place of its number.
        const QString header = match.isDecisive() ? QStringLiteral("D") : QString::number(match.number());
        if (QTableWidgetItem *item = verticalHeaderItem(r))
            item->setText(header);
        else
            setVerticalHeaderItem(r, new QTableWidgetItem(header));
        setText(r, 0, match.team1Name(), left);
        setConditionIcon(r, 0, match.condition1());
        setText(r, 1, match.team2Name(), left);
        setConditionIcon(r, 1, match.condition2());
        setText(r, 2, match.resultText(TuMoMatch::Final), Qt::AlignHCenter | Qt::AlignVCenter);
    }
    // Only shrinks the table, removing rows left behind after matches were taken out of the list.
    if (matches->size() < rowCount())
        setRowCount(matches->size());
    if (rowCount() != rowsBefore)
        updateGeometry();
}

// Text longer than maxResultLength is refused before the pattern is tried. Blank text passes.
// Either side may have no digits, so "3:2", ":" and " 3 : " pass, but "3-2" does not.
bool TuMoMatchTable::acceptableResult(const QString &text)
{
    if (text.size() > maxResultLength)
        return false;
    if (text.trimmed().isEmpty())
        return true;
    static const QRegularExpression score(QStringLiteral("^\\s*\\d*\\s*:\\s*\\d*\\s*$"));
    return score.match(text).hasMatch();
}

void TuMoMatchTable::typed(int row, QString text)
{
    if (!acceptableResult(text)) {
        // Remembered so that closeEditor leaves the cursor on this row for the next try.
        refusedRow = row;
        Prompter::instance()->message(
            this, QMessageBox::Warning, tr("Ergebnis"),
            tr("Die Eingabe '<b>%1</b>' ist kein gültiges Ergebnis.<br>Bitte geben Sie die Tore beider "
               "Mannschaften mit einem Doppelpunkt getrennt ein, z.B. 3:2.")
                .arg(text.toHtmlEscaped()));
        return;
    }
    refusedRow = -1;
    emit resultInput(row, text);
}

void TuMoMatchTable::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    Q_UNUSED(hint)
    const QModelIndex index = currentIndex();
    // The box that refused a text took the focus from the editor, which the view then
    // does not hand back: the table takes it, so that the next try lands in the cell.
    const bool editorHeldFocus = editor && window()->focusWidget() == editor;
    // Always closed with NoHint, so the base view does not move the cursor itself; the move is
    // done below.
    BaseTable::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (editorHeldFocus && !hasFocus())
        setFocus();
    if (!index.isValid() || refusedRow >= 0)
        return;
    // After an accepted entry the cursor goes down one row, for example from row 2 to row 3 in the
    // same column. After the last row nothing is current.
    if (index.row() + 1 < rowCount())
        setCurrentCell(index.row() + 1, index.column());
    else
        setCurrentIndex(QModelIndex());
}

bool TuMoMatchTable::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (!editable || !index.isValid())
        return false;
    const int row = index.row();
    if (row < 0 || row >= matches->size())
        return false;
    // The view asks on every click and every change of the current cell; only the
    // triggers this table edits on go further, so those never show the message below.
    if (trigger == QAbstractItemView::NoEditTriggers
        || (trigger != QAbstractItemView::AllEditTriggers && !(editTriggers() & trigger)))
        return false;
    // Team cells open only on a double click, so typing a key there starts no editor.
    if (index.column() != 2 && trigger != QAbstractItemView::DoubleClicked)
        return false;
    // A match with a symbolic team cannot be scored or edited, whichever cell was hit.
    if (matches->at(row).hasSymbolicTeam()) {
        Prompter::instance()->message(
            this, QMessageBox::Information, QStringLiteral("special teams"),
            tr("Das Spiel enthält noch <b>symbolische Mannschaften</b> (Gewinner/Verlierer/Platzierung Vorrunde) "
               "und kann nicht gewertet werden!<p>Bitte die Mannschaften aktualisieren."));
        return false;
    }
    if (index.column() != 2)
        emit requestEditor(row);
    else
        refusedRow = -1;
    return BaseTable::edit(index, trigger, event);
}

QByteArray TuMoMatchTable::encodeNumbers(const QList<int> &numbers)
{
    // Each number is written as a qint32, so the payload has the same layout on every platform.
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    QList<qint32> values;
    for (int n : numbers)
        values << n;
    stream << values;
    return data;
}

QList<int> TuMoMatchTable::decodeNumbers(const QByteArray &data)
{
    QDataStream stream(data);
    QList<qint32> values;
    stream >> values;
    // A damaged payload yields an empty list, which dropMatches refuses.
    if (stream.status() != QDataStream::Ok) {
        qDebug("streaming seqnums failed");
        return {};
    }
    QList<int> numbers;
    for (qint32 n : qAsConst(values))
        numbers << n;
    return numbers;
}

QList<int> TuMoMatchTable::selectedNumbers() const
{
    QList<int> numbers;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    for (const QTableWidgetSelectionRange &range : ranges) {
        qDebug("selected rows: %d -> %d", range.topRow(), range.bottomRow());
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            // Selected rows outside the list are skipped.
            if (row >= 0 && row < matches->size())
                numbers << matches->at(row).number();
        }
    }
    qDebug() << "selected matches" << numbers;
    return numbers;
}

int TuMoMatchTable::indexOfNumber(int number) const
{
    for (int i = 0; i < matches->size(); ++i) {
        if (matches->at(i).number() == number)
            return i;
    }
    return -1;
}

void TuMoMatchTable::removeMatches(const QList<int> &numbers)
{
    // i does not advance after a removal, because the next match has moved into slot i.
    for (int i = 0; i < matches->size();) {
        if (numbers.contains(matches->at(i).number()))
            matches->removeAt(i);
        else
            ++i;
    }
    // The selection is cleared because the remaining rows have shifted.
    clearSelection();
    setCurrentIndex(QModelIndex());
}

bool TuMoMatchTable::dropMatches(const QList<int> &numbers, TuMoMatchTable *source, int targetRow)
{
    qDebug() << "received matches" << numbers;
    // Dropping onto one of the dragged matches, or below the last row, changes nothing but redraws
    // the table.
    if (!source || numbers.isEmpty() || targetRow < 0 || targetRow >= matches->size()
        || numbers.contains(matches->at(targetRow).number())) {
        update(-1);
        return false;
    }
    // The matches as they are in memory, unsaved results and cards included.
    QList<TuMoMatch> moving;
    // All matches are copied out of the source before anything is removed. One missing number
    // stops the whole drop.
    for (int number : numbers) {
        const int at = source->indexOfNumber(number);
        if (at < 0) {
            update(-1);
            return false;
        }
        moving << source->matches->at(at);
    }
    // The target is looked up again by number, because removing matches from this table shifts the
    // rows. For example, with numbers [1,2,3,4], moving 1 onto the row of 3 removes 1, finds 3 at
    // index 1 and gives [2,1,3,4].
    const int targetNumber = matches->at(targetRow).number();
    const bool sameTable = source == this;
    if (sameTable)
        removeMatches(numbers);
    int insertAt = indexOfNumber(targetNumber);
    for (const TuMoMatch &match : qAsConst(moving))
        matches->insert(insertAt++, match);
    update(-1);
    if (!sameTable)
        emit updateRequired();
    // Returns false within one table so that startDrag does not run dragFinished and delete the
    // matches just moved. Between tables, true leads the source to delete its originals.
    return !sameTable;
}

void TuMoMatchTable::dragFinished(const QList<int> &numbers)
{
    removeMatches(numbers);
    update(-1);
    emit updateRequired();
}

void TuMoMatchTable::startDrag(Qt::DropActions)
{
    const QList<int> numbers = selectedNumbers();
    if (numbers.isEmpty())
        return;
    QMimeData *data = new QMimeData;
    data->setData(QString::fromLatin1(mimeType()), encodeNumbers(numbers));
    QDrag *drag = new QDrag(this);
    drag->setMimeData(data);
    // Blocks until the drop is done. Only a drop that ends as a move removes the matches from this
    // table.
    if (drag->exec(Qt::MoveAction) == Qt::MoveAction)
        dragFinished(numbers);
}

void TuMoMatchTable::dragEnterEvent(QDragEnterEvent *event)
{
    QWidget *from = qobject_cast<QWidget *>(event->source());
    // Only drags from a widget in the same window, carrying this table's format, are taken.
    if (from && from->window() == window() && event->mimeData()->hasFormat(QString::fromLatin1(mimeType())))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TuMoMatchTable::dragMoveEvent(QDragMoveEvent *event)
{
    BaseTable::dragMoveEvent(event);
    // Accepted at every position while moving; dropEvent decides whether the drop is taken.
    event->accept();
}

void TuMoMatchTable::dropEvent(QDropEvent *event)
{
    // Below the last row this is -1, which dropMatches refuses.
    const int targetRow = rowAt(event->pos().y());
    const QList<int> numbers = decodeNumbers(event->mimeData()->data(QString::fromLatin1(mimeType())));
    TuMoMatchTable *source = qobject_cast<TuMoMatchTable *>(event->source());
    if (source && source->window() == window() && dropMatches(numbers, source, targetRow)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

QList<QPair<int, bool>> TuMoMatchTable::menuEntries() const
{
    const int selected = selectedNumbers().size();
    // Delete stays in the menu but is disabled when nothing is selected. Renaming appears only
    // when exactly one match is selected.
    QList<QPair<int, bool>> entries{{DeleteAction, selected > 0}, {NewMatchAction, true}};
    if (selected == 1)
        entries << qMakePair(int(NameAction), true);
    return entries;
}

void TuMoMatchTable::contextAction(int action)
{
    const QList<int> numbers = selectedNumbers();
    switch (action) {
    case DeleteAction:
        if (numbers.isEmpty())
            return;
        removeMatches(numbers);
        update(-1);
        emit updateRequired();
        break;
    case NewMatchAction: {
        TuMoCompetitionEdit *editor = TuMoCompetitionEdit::ofWidget(this);
        if (!editor)
            return;
        // A match beyond the highest number could not be read back.
        if (editor->nextMatchNumber() > TuMoMatch::MaxNumber) {
            Prompter::instance()->message(this, QMessageBox::Warning, tr("Neues Spiel"),
                                          tr("Der Wettkampf hat schon die höchste Spielnummer %1.")
                                              .arg(TuMoMatch::MaxNumber));
            return;
        }
        TuMoNewMatch dialog(editor);
        if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
            return;
        // A new match always goes to the end of the list.
        matches->append(dialog.getMatch());
        update(-1);
        emit updateRequired();
        break;
    }
    case NameAction: {
        if (numbers.size() != 1)
            return;
        const int at = indexOfNumber(numbers.first());
        if (at < 0)
            return;
        QString label = matches->at(at).label();
        // The label changes only when the text dialog is accepted.
        if (Prompter::instance()->getText(this, QString(), tr("Spielname"), &label))
            (*matches)[at].setLabel(label);
        break;
    }
    default:
        break;
    }
}

void TuMoMatchTable::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    for (const QPair<int, bool> &entry : menuEntries()) {
        QAction *action = nullptr;
        switch (entry.first) {
        case DeleteAction:
            action = menu.addAction(kesuIcon(KesuIconDelete), kesuBaseText(KesuTextDelete));
            break;
        case NewMatchAction:
            action = menu.addAction(kesuIcon(KesuIconNew), tr("neues Spiel"));
            break;
        // Every other entry is the rename entry, which menuEntries adds only for a single
        // selection.
        default:
            action = menu.addAction(kesuIcon(KesuIconPencil, true), tr("Spielname"));
            break;
        }
        action->setData(entry.first);
        action->setEnabled(entry.second);
    }
    // The table may go while its menu is open (its window closed, the program ending);
    // the event is still the sender's and is taken all the same.
    QPointer<TuMoMatchTable> alive(this);
    QAction *chosen = menu.exec(QCursor::pos());
    event->accept();
    // The action is run only if the table still exists after the menu closes and an entry was
    // chosen.
    if (alive && chosen)
        contextAction(chosen->data().toInt());
}
