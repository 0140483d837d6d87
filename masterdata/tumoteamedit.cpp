/*
 * Edits one team by keeping two copies of it: working, which the widgets' slots update, and saved,
 * which showData puts into the widgets. Choosing a discipline sets the row count of both player
 * tables, and together with the line-up it decides which age classes are offered. save checks the
 * data, asks about the competitions that list the team, looks for an equal or similar stored team
 * to merge with, and only then writes. The database's team signals keep an open editor in step
 * with changes and removals made elsewhere.
 */
#include "tumoteamedit.h"

#include "actiontexts.h"
#include "addressdb.h"
#include "athleteselectiontable.h"
#include "clock.h"
#include "kesudbselector.h"
#include "kesuicon.h"
#include "editorhelpers.h"
#include "kesutoucharea.h"
#include "prompter.h"
#include "showmessage.h"
#include "teamcompetitions.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumoteam.h"
#include "vereinselector.h"

#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// However small the window, a table shows every one of its rows: a player hidden below
// the fold would be easy to overlook.
void showAllRows(AthleteSelectionTable *table)
{
    // Header height plus the summed row heights plus both frame edges. For example, a 25-pixel
    // header, 7 rows of 30 pixels and a 1-pixel frame give 25 + 210 + 2 = 237.
    const int height = table->horizontalHeader()->height() + table->verticalHeader()->length()
        + 2 * table->frameWidth();
    table->setMinimumHeight(height);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QList<int> chosenIds(const AthleteSelectionTable *table)
{
    QList<int> values;
    table->getValues(values);
    QList<int> ids;
    for (int id : qAsConst(values)) {
        // Only positive values count as chosen athletes. Empty cells drop out, so players in rows
        // 1 and 3 give a list of two IDs.
        if (id > 0)
            ids.append(id);
    }
    return ids;
}

} // namespace

TuMoTeamEdit::TuMoTeamEdit(TuMoDB *db, int id, bool copy)
    : RecordEditor(db, 0), tumoDb(db), outsideRecord(nullptr)
{
    setWindowTitle(QStringLiteral("TuMo - Teams"));
    // ID 0 is a new team, so nothing is read.
    if (db && id != 0 && !db->getTeam(working, id))
        reportUnreadable(db);
    saved = working;
    // A copy keeps the source's content but gets ID 0. The "Kopie: " name goes into saved because
    // showData shows saved and copies its name back into working.
    if (copy) {
        working.id = 0;
        saved.setName(QStringLiteral("Kopie: ") + saved.name);
        working.name.clear();
    }

    KesuTouchArea *area = new KesuTouchArea(this);
    QWidget *content = new QWidget;
    QVBoxLayout *box = new QVBoxLayout(content);
    QFormLayout *form = new QFormLayout;
    form->setSpacing(5);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString colon = QStringLiteral(":");

    nameEdit = new QLineEdit(content);
    nameEdit->setObjectName(QStringLiteral("name"));
    form->addRow(AddressDB::labelText(AddressDB::LabelName) + colon, nameEdit);
    disciBox = new KesuDBSelector(content, 0, -1);
    disciBox->setObjectName(QStringLiteral("discipline"));
    form->addRow(tr("Disziplin") + colon, disciBox);
    ageBox = new KesuDBSelector(content, 0, -1);
    ageBox->setObjectName(QStringLiteral("ageClass"));
    form->addRow(tr("Altersklasse") + colon, ageBox);
    classBox = new QComboBox(content);
    classBox->setObjectName(QStringLiteral("class"));
    classBox->setEditable(true);
    // Typed text is not added to the list, but currentTextChanged still stores it in
    // working.storedClass.
    classBox->setInsertPolicy(QComboBox::NoInsert);
    classBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    QStringList leagues;
    if (db)
        db->getLeagueNames(leagues);
    // The empty first item allows a team without a class.
    classBox->addItem(QString());
    classBox->addItems(leagues);
    form->addRow(tr("Spielklasse") + colon, classBox);
    clubBox = new VereinSelector(content, db, true);
    clubBox->setObjectName(QStringLiteral("club"));
    form->addRow(tr("Verein") + colon, clubBox);
    box->addLayout(form);

    box->addWidget(new QLabel(QStringLiteral("<b>") + tr("Stammspieler:"), content));
    regulars = new AthleteSelectionTable(db, regularRows, content);
    regulars->setObjectName(QStringLiteral("regulars"));
    box->addWidget(regulars);
    box->addWidget(new QLabel(QStringLiteral("<b>") + tr("Ersatzspieler (optional):"), content));
    substitutes = new AthleteSelectionTable(db, substituteRows, content);
    substitutes->setObjectName(QStringLiteral("substitutes"));
    box->addWidget(substitutes);
    showAllRows(regulars);
    showAllRows(substitutes);
    box->addStretch(10);

    QHBoxLayout *bottom = new QHBoxLayout;
    QPushButton *next = new QPushButton(kesuIcon(KesuIconNew), ActionTexts::text(KesuActionNew), content);
    next->setObjectName(QStringLiteral("newTeam"));
    bottom->addWidget(next);
    bottom->addStretch(1);
    buttonRow(bottom, SaveButton | HelpButton);
    box->addLayout(bottom);
    area->setWidget(content);

    connect(nameEdit, &QLineEdit::textChanged, this, &TuMoTeamEdit::slotName);
    connect(disciBox, &KesuDBSelector::entrySelected, this, &TuMoTeamEdit::disciSelected);
    connect(ageBox, &KesuDBSelector::entrySelected, this, &TuMoTeamEdit::ageSelected);
    connect(classBox, &QComboBox::currentTextChanged, this, &TuMoTeamEdit::slotClass);
    connect(regulars, &AthleteSelectionTable::valuesChanged, this, &TuMoTeamEdit::slotRegularsChanged);
    connect(substitutes, &AthleteSelectionTable::valuesChanged, this, &TuMoTeamEdit::slotSubstitutesChanged);
    // The chosen club narrows the athletes offered in both tables.
    connect(clubBox, &VereinSelector::vereinSelected, regulars, &AthleteSelectionTable::setSingleClub);
    connect(clubBox, &VereinSelector::vereinSelected, substitutes, &AthleteSelectionTable::setSingleClub);
    connect(next, &QPushButton::clicked, this, &TuMoTeamEdit::editNext);
    if (db) {
        connect(db, &TuMoDB::signalTeamRemoved, this, &TuMoTeamEdit::slotTeamRemoved);
        connect(db, &TuMoDB::signalTeamChanged, this, &TuMoTeamEdit::slotTeamChanged);
        // Filling selects the first discipline, which a new team keeps.
        disciBox->setList(*db->getDisciplines());
    }
    // Runs after the connections are made, so the signals from the setters in showData fill
    // working.
    showData();
}

TuMoTeamEdit::~TuMoTeamEdit() = default;

TuMoTeamEdit *TuMoTeamEdit::open(TuMoDB *db, int id, bool copy)
{
    // A copy passes key 0, so it never raises the open editor of the team it copies.
    return raiseOrCreate<TuMoTeamEdit>("TuMoTeamEdit", copy ? 0 : id, db, id, copy);
}

TuMoTeamEdit *TuMoTeamEdit::openRecord(TuMoDB *db, TuMoTeamData *record)
{
    TuMoTeamEdit *editor = open(db, 0, false);
    editor->setRecord(record);
    // check runs on a temporary copy, so *record is left as it came. A faulty record shows its
    // fault list at once.
    if (record && !TuMoTeamData(*record).check())
        editor->test();
    return editor;
}

void TuMoTeamEdit::setRecord(TuMoTeamData *record)
{
    outsideRecord = record;
    if (!record)
        return;
    saved = *record;
    working = saved;
    // The editor treats the record as new (ID 0) while saved keeps the record's own ID.
    working.id = 0;
    showData();
    // An imported team is not stored yet: closing the editor asks to save it.
    if (saved.id == 0)
        saved.id = -1;
}

void TuMoTeamEdit::showData()
{
    // The widgets are filled from this copy of saved. Each setter that emits a signal writes the
    // value into working through its slot.
    const TuMoTeamData shown = saved;
    {
        // The name is taken as it is stored; typing simplifies it, showing does not.
        const QuietFilling quiet({nameEdit});
        nameEdit->setText(shown.name);
    }
    // QuietFilling keeps slotName from running, so the name is put into working here in its stored
    // form.
    working.name = shown.name;

    // The one club of all the team's athletes narrows the choices; several clubs do not.
    TuMoTeamData athletes = shown;
    // The club IDs of regulars and substitutes together are gathered. One club selects that club;
    // none or several pass 0.
    const QList<int> clubs = TeamBase(tumoDb, &athletes).getClubIds(TeamBase::Both);
    clubBox->setCurrentVerein(clubs.size() == 1 ? clubs.first() : 0);

    disciBox->setCurrentID(shown.discipline);
    // The age classes depend on the discipline, so the list is filled before the stored age class
    // is chosen.
    updateAgeClasses();
    ageBox->setCurrentID(shown.ageClass);
    classBox->setCurrentText(shown.storedClass);
    // currentTextChanged is emitted only when the text differs, so working.storedClass is set by
    // hand for the case where the combo already showed that text.
    slotClass(classBox->currentText());
    regulars->setValues(shown.regulars);
    substitutes->setValues(shown.substitutes);
}

void TuMoTeamEdit::slotName(const QString &text)
{
    working.setName(text);
}

void TuMoTeamEdit::slotClass(const QString &text)
{
    working.storedClass = text;
}

void TuMoTeamEdit::ageSelected(const KesuDBString *age)
{
    working.ageClass = age ? age->id : 0;
}

void TuMoTeamEdit::disciSelected(const KesuDBString *disci)
{
    if (disci) {
        working.discipline = disci->id;
        // The row count of each table follows the discipline's maximum numbers of players and
        // substitutes. Without a discipline both tables get 0 rows.
        regulars->setRegularRows(TuMoDB::maxPlayers(disci->id));
        substitutes->setRegularRows(TuMoDB::maxSubstitutes(disci->id));
    } else {
        working.discipline = 0;
        regulars->setRegularRows(0);
        substitutes->setRegularRows(0);
    }
    updateAgeClasses();
}

void TuMoTeamEdit::slotRegularsChanged()
{
    working.regulars = chosenIds(regulars);
    updateAgeClasses();
}

void TuMoTeamEdit::slotSubstitutesChanged()
{
    working.substitutes = chosenIds(substitutes);
    updateAgeClasses();
}

void TuMoTeamEdit::updateAgeClasses()
{
    if (!tumoDb)
        return;
    QList<KesuDBString> classes;
    // The offered classes are computed from working's discipline and athletes as of today's date.
    TuMoTeam(tumoDb, working).getAgeClassStrings(classes, Clock::instance()->today());
    ageBox->setList(classes);
}

void TuMoTeamEdit::test()
{
    working.check();
    // Only the low 16 bits of errorFlags are reported.
    const int flags = working.errorFlags & 0xffff;
    QString text;
    if (flags == 0) {
        text = tr("Die Daten sind fehlerfrei");
    } else {
        const QString br = QStringLiteral("<br>");
        if (flags & TeamDataBase::NoRegulars)
            text += tr("Stammspieler sind fehlerhaft") + br;
        if (flags & TeamDataBase::NoName)
            text += tr("Das Team MUSS einen Namen haben") + br;
        if (flags & TeamDataBase::NoAgeClass)
            text += tr("Keine/ungültige Altersklasse") + br;
        if (flags & TeamDataBase::NoDiscipline)
            text += tr("Keine/ungültige Disziplin") + br;
        if (flags & TeamDataBase::BadSubstitutes)
            text += tr("Ersatzspieler sind fehlerhaft") + br;
    }
    Prompter::instance()->message(this, QMessageBox::Information, QStringLiteral("TuMo TeamEdit"), text,
                                  QMessageBox::Ok, QMessageBox::Ok);
}

bool TuMoTeamEdit::askChangeAll()
{
    // A team that is not stored yet appears in no competition, so there is nothing to ask.
    if (working.id == 0)
        return true;
    // The question comes only when the line-up or the name differs from the stored team.
    if (working.isSame(saved) && working.name == saved.name)
        return true;
    return askAboutTeamCompetitions(
        this, windowTitle(), tumoDb, working.id,
        tr("Die Mannschaft ist in <b>%1 Wettbewerben</b> enthalten.<p>Hinweis:<br>Der Mannschaftname kann individuell "
           "in jedem Wettbewerb angepasst werden und sollte deshalb nicht zentral geändert werden.<p> Wollen Sie die "
           "<b>Mannschaft für alle Wettbewerbe ändern</b>?"));
}

bool TuMoTeamEdit::save()
{
    if (!working.check()) {
        test();
        return false;
    }
    if (!askChangeAll())
        return false;

    // The duplicate search runs for new teams and changed line-ups. A change of the name alone
    // skips it.
    if (working.id == 0 || !working.isSame(saved)) {
        KesuDBList<TuMoTeamData> teams;
        tumoDb->getTeams(teams);
        // An exact match is looked for first, with a message to the user, and only then a similar
        // team.
        const TuMoTeamData *found = findSameAndTell(teams, working);
        if (!found)
            found = teams.findSimilar(working);
        if (found) {
            const int otherId = found->id;
            if (Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(),
                                              tr("Sollen die Teams zusammengeführt werden "),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
                return false;
            // Merging takes the place of writing, and the save counts as successful.
            joinWith(otherId);
            return true;
        }
    }

    // Writes through addTeam for a new team or updateTeam for a stored one, as RecordEditor
    // chooses.
    if (!writeRecord(tumoDb, &TuMoDB::addTeam, &TuMoDB::updateTeam))
        return false;
    saved = working;
    showData();
    // The caller's record gets the stored team, including its new ID.
    if (outsideRecord)
        *outsideRecord = working;
    return true;
}

void TuMoTeamEdit::joinWith(int otherId)
{
    const int previous = working.id;
    // The join's removal signal must not reach this editor as a removal of its team.
    working.id = 0;
    const int kept = tumoDb->joinTeam(previous, otherId);
    working.id = kept;
    // The database keeps the smaller ID; when it could not remove the other team, say why.
    const int removed = previous != 0 && previous != otherId ? qMax(previous, otherId) : 0;
    TuMoTeamData stillThere;
    if (removed != 0 && tumoDb->getTeam(stillThere, removed))
        message(QMessageBox::Critical, plainMessageText(tumoDb->lastErrorText()));
    // Loads the kept team into the editor.
    slotTeamChanged(kept);
}

void TuMoTeamEdit::slotTeamChanged(int ID)
{
    if (!showsStored(ID))
        return;
    TuMoTeamData stored;
    if (tumoDb->getTeam(stored, ID))
        takeOverStored(stored, tr("Teamdaten NEU aus der Datenbank übernommen !"));
}

void TuMoTeamEdit::slotTeamRemoved(int ID)
{
    if (showsStored(ID))
        recordRemovedElsewhere();
}

void TuMoTeamEdit::editNext()
{
    if (!askForSave())
        return;
    // The next team keeps the discipline, and everything else is cleared.
    const int discipline = working.discipline;
    working.clear();
    working.discipline = discipline;
    saved = working;
    showData();
}
