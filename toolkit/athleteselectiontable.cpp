/*
 * Offers the athletes of the address database as choices for column 1 and keeps each row's value
 * as the chosen athlete's ID. readFromDB builds the list shown in the combo box: an empty entry
 * first, then every athlete's name in the order the database returns them. A chosen position is
 * mapped back through that same list to an ID, and updateRow fills UCI-ID, name and birth text for
 * that ID. The list is read again when the club filter changes, and when the database reports
 * changed athletes, a removed competition or a removed athlete.
 */
#include "athleteselectiontable.h"

#include "addressdb.h"

#include <QFontMetrics>
#include <QHeaderView>

AthleteSelectionTable::AthleteSelectionTable(AddressDB *db, int rows, QWidget *parent)
    : ComboBoxDelegateTable(rows, 3, false, parent), db(db), singleClub(0)
{
    setHorizontalHeaderLabels(
        {tr("UCI-ID"), AddressDB::labelText(AddressDB::LabelAthlete), AddressDB::labelText(AddressDB::LabelBirthYear)});
    horizontalHeader()->setStretchLastSection(false);
    // Only the name column takes spare room; the UCI-ID and birth columns are sized to a sample
    // text plus a margin three dashes wide.
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const QFontMetrics metrics(font());
    const int margin = metrics.horizontalAdvance(QStringLiteral("---"));
    setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("88888888888")) + margin);
    setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("00.00.2000")) + margin);
    // Read before the signals are connected, so the choice list exists from the start; with no
    // database it holds only the empty entry.
    readFromDB();
    if (db) {
        connect(db, &AddressDB::signalSportlerChanged, this, &AthleteSelectionTable::readFromDB);
        connect(db, &AddressDB::signalWettkampfRemoved, this, &AthleteSelectionTable::readFromDB);
        // A removed athlete must not stay on offer: choosing it would put the ID of a
        // person who no longer exists into the team.
        connect(db, &AddressDB::signalSportlerRemoved, this, &AthleteSelectionTable::readFromDB);
    }
}

AthleteSelectionTable::~AthleteSelectionTable() = default;

void AthleteSelectionTable::setSingleClub(int ID)
{
    singleClub = ID;
    readFromDB();
}

void AthleteSelectionTable::readFromDB()
{
    athletes.clear();
    if (db) {
        Athlete filter;
        filter.setClubId(singleClub);
        // A failed read leaves no partial list on offer.
        if (!db->getAthletes(athletes, &filter, Athlete::Unordered))
            athletes.clear();
    }
    QStringList names;
    // Position 0 is this empty entry, which is why selected subtracts one before it indexes the
    // athletes.
    names.append(QString());
    for (const Athlete &athlete : qAsConst(athletes))
        names.append(athlete.name());
    setChoiceList(1, names);
}

void AthleteSelectionTable::selected(int row, int, int index)
{
    // For example, index 3 yields athletes[2].id(); index 0 (the empty entry) or a position past
    // the list yields -1, meaning no athlete.
    const int id = (index >= 1 && index <= athletes.size()) ? athletes.at(index - 1).id() : -1;
    setValue(row, id);
    updateRow(row);
    emit valuesChanged();
}

void AthleteSelectionTable::updateRow(int row)
{
    const int id = value(row);
    for (const Athlete &athlete : qAsConst(athletes)) {
        if (athlete.id() != id)
            continue;
        setText(row, 0, athlete.uciId(), Qt::AlignCenter);
        setText(row, 1, athlete.name(), Qt::AlignLeft | Qt::AlignVCenter);
        setText(row, 2, athlete.birthdayText(false), Qt::AlignCenter);
        return;
    }
    // An ID that is not on offer, such as -1 or an athlete filtered out by the club, blanks all
    // three cells.
    for (int column = 0; column < 3; ++column)
        setText(row, column, QString(), Qt::AlignLeft | Qt::AlignVCenter);
}
