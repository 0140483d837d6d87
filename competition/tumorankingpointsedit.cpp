/*
 * Edits one ranking-points system in a record editor. The constructor loads it, or starts blank or
 * as a copy, builds the name, points and type fields and connects them, so every change lands in
 * the working record at once. save checks the record and the typed points, writes it as an update
 * or an insert and makes it the saved state. Database signals about the same system take the
 * stored version over or report its removal through the base's helpers.
 */
#include "tumorankingpointsedit.h"

#include "editorhelpers.h"
#include "kesutoucharea.h"
#include "tumodb.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The first entry of a points text that is not a whole number the points can hold, as
// typed; empty when there is none. Empty entries count for nothing, as in the stored
// text form, and blanks around a number do no harm. Read as it stands, any other entry
// would silently become a number of its own (a text 0, "5x" 5).
QString firstBadEntry(const QString &text)
{
    // An optional sign and digits only; toInt then checks the range, so "99999999999" matches the
    // pattern but does not fit and is returned.
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    // "3;2;1;" gives the entries "3", "2", "1" and a last empty one, which is skipped.
    const QStringList entries = text.split(QLatin1Char(';'));
    for (const QString &entry : entries) {
        const QString number = entry.trimmed();
        if (number.isEmpty())
            continue;
        bool fits = false;
        if (wholeNumber.match(number).hasMatch())
            number.toInt(&fits);
        // The entry is returned trimmed: "3; x ;1" gives "x".
        if (!fits)
            return number;
    }
    // A null string, which save tests with isNull; a returned entry is never empty, since empty
    // ones are skipped.
    return QString();
}

} // namespace

TuMoRankingPointsEdit *TuMoRankingPointsEdit::open(TuMoDB *db, int id, bool copy)
{
    // A copy passes 0 instead of id as the second argument, while the constructor still gets id so
    // that it reads the source system.
    return raiseOrCreate<TuMoRankingPointsEdit>("TuMoRankingPointsEdit", copy ? 0 : id, db, id, copy);
}

TuMoRankingPointsEdit::TuMoRankingPointsEdit(TuMoDB *db, int id, bool copy)
    : RecordEditor(db, 0), tumoDb(db)
{
    setSizeGripEnabled(false);
    setWindowTitle(tr("Ranglistenpunkte bearbeiten"));
    // With id 0 or no database the working record stays default; a failed read is reported, yet
    // the editor still opens with whatever working holds.
    if (id > 0 && db && !TuMoRankingPoints::get(db, working, id))
        reportUnreadable(db);
    saved = working;
    if (copy) {
        // The saved record stays the source, so the copy counts as modified.
        working.setId(0);
        // The copy's name gets the prefix "Kopie: ".
        working.setName(QStringLiteral("Kopie: ") + working.name());
    }

    auto *area = new KesuTouchArea(this);
    auto *content = new QWidget;
    auto *box = new QVBoxLayout(content);
    auto *grid = new QGridLayout;
    grid->setSpacing(5);
    box->addLayout(grid);

    auto label = [content](const QString &text) {
        auto *l = new QLabel(text, content);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    grid->addWidget(label(tr("Name")), 0, 0);
    nameEdit = new QLineEdit(content);
    nameEdit->setObjectName(QStringLiteral("name"));
    nameEdit->setInputMethodHints(Qt::ImhNoPredictiveText);
    grid->addWidget(nameEdit, 0, 1);
    grid->addWidget(label(tr("Rangpunkte")), 1, 0);
    valuesEdit = new QLineEdit(content);
    valuesEdit->setObjectName(QStringLiteral("values"));
    valuesEdit->setInputMethodHints(Qt::ImhNoPredictiveText);
    grid->addWidget(valuesEdit, 1, 1);
    grid->addWidget(label(tr("Typ")), 2, 0);
    typeButtons = new QButtonGroup(this);
    typeButtons->setExclusive(true);
    auto *extra = new QRadioButton(tr("extra Punktesystem"), content);
    typeButtons->addButton(extra, TuMoRankingPoints::ExtraPointsByPlace);
    grid->addWidget(extra, 2, 1);
    auto *bonus = new QRadioButton(tr("Bonus Spielpunkte"), content);
    typeButtons->addButton(bonus, TuMoRankingPoints::BonusGamePoints);
    grid->addWidget(bonus, 3, 1);
    // The name field is at least as wide as 50 'x' characters of its font.
    nameEdit->setMinimumWidth(nameEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);

    connect(nameEdit, &QLineEdit::textChanged, this, &TuMoRankingPointsEdit::slotName);
    connect(valuesEdit, &QLineEdit::textChanged, this, &TuMoRankingPointsEdit::slotValues);
    // idClicked follows clicks only, so showData's setChecked calls do not reach slotType.
    connect(typeButtons, &QButtonGroup::idClicked, this, &TuMoRankingPointsEdit::slotType);

    box->addStretch(1);
    buttonRow(box, HelpButton | SaveButton);
    area->setWidget(content);

    if (db) {
        connect(db, &TuMoDB::signalRankingPointsChanged, this, &TuMoRankingPointsEdit::slotRankingPointsChanged);
        connect(db, &TuMoDB::signalRankingPointsRemoved, this, &TuMoRankingPointsEdit::slotRankingPointsRemoved);
    }
    showData();
}

TuMoRankingPointsEdit::~TuMoRankingPointsEdit() = default;

void TuMoRankingPointsEdit::showData()
{
    const QuietFilling quiet({nameEdit, valuesEdit});
    nameEdit->setText(working.name());
    valuesEdit->setText(working.pointsText());
    // An exclusive group keeps one button checked; for a type it does not offer, none.
    typeButtons->setExclusive(false);
    for (QAbstractButton *button : typeButtons->buttons())
        button->setChecked(typeButtons->id(button) == working.type());
    typeButtons->setExclusive(true);
}

void TuMoRankingPointsEdit::slotName(QString text)
{
    // Whitespace is collapsed: "  My   System " is stored as "My System", while the field keeps
    // the text as typed.
    working.setName(text.simplified());
}

void TuMoRankingPointsEdit::slotValues(QString text)
{
    // The raw text is stored; its entries are checked only at save.
    working.setPoints(text);
}

void TuMoRankingPointsEdit::slotType(int type)
{
    working.setType(type);
}

bool TuMoRankingPointsEdit::save()
{
    if (!working.isValid()) {
        message(QMessageBox::Critical, tr("Das System MUSS einen Namen und Werte haben"));
        return false;
    }
    // The field's text is checked, so the message quotes the bad entry the way it was typed.
    const QString badEntry = firstBadEntry(valuesEdit->text());
    if (!badEntry.isNull()) {
        message(QMessageBox::Critical, tr("Der Eintrag '%1' ist keine gültige Zahl!<br>Die Rangpunkte sind ganze "
                                          "Zahlen, getrennt durch ';', zum Beispiel 3;2;1;")
                                           .arg(badEntry.toHtmlEscaped()));
        return false;
    }
    bool written = false;
    if (tumoDb) {
        // The write announces itself; slotRankingPointsChanged then finds the stored
        // system equal to the one shown and stays silent.
        if (working.id() > 0) {
            written = working.update(tumoDb);
        } else {
            // insert gives the new id, above 0 on success; on failure the id goes back to 0, so a
            // later save inserts again instead of updating.
            written = working.insert(tumoDb) > 0;
            if (!written)
                working.setId(0);
        }
    }
    if (!written) {
        // Without a database the error text is empty.
        message(QMessageBox::Critical, tumoDb ? tumoDb->lastErrorText() : QString());
        return false;
    }
    // The saved state now equals the working one, and the fields are filled again from the record.
    saved = working;
    showData();
    return true;
}

void TuMoRankingPointsEdit::slotRankingPointsChanged(int ID)
{
    // Signals about systems other than the one shown are ignored.
    if (!showsStored(ID))
        return;
    TuMoRankingPoints stored;
    // If the stored system cannot be read, the editor keeps what it shows.
    if (TuMoRankingPoints::get(tumoDb, stored, ID))
        takeOverStored(stored, tr("Daten NEU aus der Datenbank übernommen !"));
}

void TuMoRankingPointsEdit::slotRankingPointsRemoved(int ID)
{
    if (showsStored(ID))
        recordRemovedElsewhere();
}
