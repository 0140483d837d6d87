/*
 * Edits one group of a match day: its date, time, organising club, venue, chief and jury in a
 * foldable options panel, its team ranking, and its match table. Every control writes straight
 * into the group copy held here, and refresh pushes that copy back into the controls. Results come
 * from inline table entry or from one reused result or live dialog at a time; these hand matches
 * back through resultInput, and each stored match is re-emitted before the group ranking is
 * recomputed. The editor also replaces symbolic teams from earlier results, links to a results
 * service, and merges an updated group version after the user compares both.
 */
#include "tumomatchgroupedit.h"

#include "clock.h"
#include "cycleballlink.h"
#include "detailtogglebutton.h"
#include "kesudbselector.h"
#include "kesuicon.h"
#include "pixmaphtml.h"
#include "prompter.h"
#include "texteditcompletion.h"
#include "tumocompetition.h"
#include "tumocompetitionedit.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumomatchedit.h"
#include "tumomatchliveedit.h"
#include "tumomatchtable.h"
#include "tumorankingtable.h"
#include "tumosubstitudedialog.h"
#include "tumoteam.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

TuMoMatchGroupEdit::TuMoMatchGroupEdit(QWidget *parent, const TuMoMatchGroup &source, int type, int state)
    : QWidget(parent), group(source), competitionType(type), competitionState(state)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);

    // Template groups get no options panel, so dateEdit, timeEdit and the choosers stay null. For
    // the same reason refresh and updateMatches return early for templates.
    if (competitionState != TuMoCompetition::Template) {
        QHBoxLayout *row = new QHBoxLayout;
        row->addWidget(optionsPanel());
        row->addStretch(10);
        layout->addLayout(row);
    }

    QHBoxLayout *teamsRow = new QHBoxLayout;
    teamsButton = new DetailToggleButton(this, false);
    connect(teamsButton, &QToolButton::toggled, this, &TuMoMatchGroupEdit::toggleTeams);
    teamsRow->addWidget(teamsButton);
    teamsRow->addWidget(new QLabel(QStringLiteral(" ") + tr("Mannschaften") + QStringLiteral(" (%1):").arg(teamCount()), this));
    // Substitutes can only be edited while the competition runs. Otherwise the button and its
    // count label stay null, which showSubstituteCount and freeze check.
    if (competitionState == TuMoCompetition::Current) {
        teamsRow->addSpacing(20);
        substitutesButton = new QToolButton(this);
        substitutesButton->setIcon(kesuIcon(KesuIconGroup));
        QSize size = substitutesButton->iconSize();
        size.setWidth(size.width() * 2);
        substitutesButton->setIconSize(size);
        substitutesButton->setToolTip(tr("Ersatzspieler"));
        connect(substitutesButton, &QToolButton::clicked, this, &TuMoMatchGroupEdit::editSubstitudes);
        teamsRow->addWidget(substitutesButton);
        teamsRow->addSpacing(10);
        substitutesCount = new QLabel(this);
        teamsRow->addWidget(substitutesCount);
    }
    teamsRow->addStretch(10);
    layout->addLayout(teamsRow);

    // Teams can be edited only before the competition starts, that is in template or preparation
    // state.
    rankingTable_ = new TuMoRankingTable(this, 1);
    rankingTable_->setEditable(competitionState == TuMoCompetition::Template
                               || competitionState == TuMoCompetition::Preparation);
    rankingTable_->hide();
    layout->addWidget(rankingTable_);

    layout->addLayout(matchesRow());

    // The table works on the group's own match list through a pointer. Inline edits change group
    // directly, and mergeUpdate's assignment to the list is seen by the table without new wiring.
    matches = new TuMoMatchTable(&group.m_matchList, this);
    matches->setEditable(competitionState == TuMoCompetition::Current);
    connect(matches, &TuMoMatchTable::resultInput, this,
            qOverload<int, QString>(&TuMoMatchGroupEdit::resultInput));
    connect(matches, &TuMoMatchTable::requestEditor, this, &TuMoMatchGroupEdit::requestEditor);
    // updateRequired first redraws the ranking and table here, and is then passed up as
    // matchesChanged, so listeners find this editor already up to date.
    connect(matches, &TuMoMatchTable::updateRequired, this, &TuMoMatchGroupEdit::updateMatches);
    connect(matches, &TuMoMatchTable::updateRequired, this, &TuMoMatchGroupEdit::matchesChanged);
    matches->hide();
    layout->addWidget(matches);

    layout->addStretch(1);
    // Fills every control from group. Some of the values set here come back through the setter
    // slots, which store the same value again.
    refresh();
}

TuMoMatchGroupEdit::~TuMoMatchGroupEdit()
{
    qDebug("TuMoMatchGroupEdit::~TuMoMatchGroupEdit ---------------------------");
    if (openEditor)
        qDebug("TuMoMatchGroupEdit::~TuMoMatchGroupEdit editor closed");
    // The link may be waiting for the service below a frame of this editor.
    cycleballlink::release(m_cycleball);
}

// The matches row: the fold button and, while the competition runs, live entry, the
// results-service toggle and the replacement of symbolic teams.
QHBoxLayout *TuMoMatchGroupEdit::matchesRow()
{
    QHBoxLayout *row = new QHBoxLayout;
    matchesButton = new DetailToggleButton(this, false);
    connect(matchesButton, &QToolButton::toggled, this, &TuMoMatchGroupEdit::toggleMatches);
    row->addWidget(matchesButton);
    row->addWidget(new QLabel(QStringLiteral(" ") + tr("Spiele") + QStringLiteral(" (%1):").arg(matchCount()), this));
    if (competitionState == TuMoCompetition::Current) {
        row->addSpacing(20);
        liveButton = new QPushButton(QStringLiteral("live"), this);
        liveButton->setToolTip(tr("Liveeingabe mit Publikumsanzeige"));
        connect(liveButton, &QPushButton::clicked, this, &TuMoMatchGroupEdit::live);
        row->addWidget(liveButton);
        row->addSpacing(5);
        cycleballToggle = new QPushButton(kesuIcon(KesuIconMast), QStringLiteral("Vandor"), this);
        cycleballToggle->setCheckable(true);
        cycleballToggle->setToolTip(tr("Datenaustausch mit Vandor"));
        connect(cycleballToggle, &QPushButton::toggled, this, &TuMoMatchGroupEdit::toggleCycleball);
        row->addWidget(cycleballToggle);
        // The replace button exists only when the group had symbolic teams while the editor was
        // built.
        if (group.hasSymbolicTeams()) {
            row->addSpacing(20);
            updateTeamsButton = new QPushButton(tr("Teams aktualisieren"), this);
            connect(updateTeamsButton, &QPushButton::clicked, this, &TuMoMatchGroupEdit::updateTeams);
            row->addWidget(updateTeamsButton);
        }
    }
    row->addStretch(10);
    return row;
}

QWidget *TuMoMatchGroupEdit::optionsPanel()
{
    QWidget *panel = new QWidget(this);
    QVBoxLayout *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    QHBoxLayout *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 10, 0);
    optionsButton = new DetailToggleButton(panel, true);
    connect(optionsButton, &QToolButton::toggled, this, &TuMoMatchGroupEdit::toggleOptions);
    header->addWidget(optionsButton);
    header->addWidget(new QLabel(QStringLiteral(" ") + tr("Termin") + QStringLiteral(":  "), panel));
    dateEdit = new QDateEdit(panel);
    dateEdit->setDisplayFormat(QStringLiteral("dd.MM.yyyy  "));
    dateEdit->setCalendarPopup(true);
    // The first date offered is the start of this year, unless the group is older: a
    // group of an earlier season must keep its date when it is opened again. The day
    // before it stands for a group without a date and reads "offen", as in the documents.
    QDate first(Clock::instance()->now().date().year(), 1, 1);
    if (group.dateTime.date().isValid() && group.dateTime.date() < first)
        first = group.dateTime.date();
    // With no older group date, the minimum is the last day of the previous year. That day is
    // shown as "offen", and setDate maps it back to no date.
    dateEdit->setMinimumDate(first.addDays(-1));
    dateEdit->setSpecialValueText(tr("offen"));
    // Watched so that the calendar popup of an undated group can be moved to today's month; see
    // eventFilter.
    dateEdit->installEventFilter(this);
    connect(dateEdit, &QDateEdit::dateChanged, this, &TuMoMatchGroupEdit::setDate);
    header->addWidget(dateEdit);
    timeEdit = new QTimeEdit(panel);
    timeEdit->setDisplayFormat(QStringLiteral("hh:mm"));
    timeEdit->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(timeEdit, &QTimeEdit::timeChanged, this, &TuMoMatchGroupEdit::setTime);
    header->addWidget(timeEdit);
    header->addSpacing(60);
    layout->addLayout(header);

    details = new QWidget(panel);
    QGridLayout *grid = new QGridLayout(details);
    grid->setContentsMargins(32, 0, 10, 0);
    grid->setSpacing(5);
    grid->addWidget(new QLabel(QStringLiteral(" ") + tr("Ausrichter") + QStringLiteral(":"), details), 0, 0);
    clubChooser = new KesuDBSelector(details, 0, -1);
    connect(clubChooser, &KesuDBSelector::entrySelected, this, &TuMoMatchGroupEdit::setClub);
    grid->addWidget(clubChooser, 0, 1);
    allClubs = new QCheckBox(tr("alle"), details);
    connect(allClubs, &QCheckBox::stateChanged, this, &TuMoMatchGroupEdit::setAllLocations);
    grid->addWidget(allClubs, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral(" ") + tr("Sportstätte") + QStringLiteral(":"), details), 1, 0);
    locationChooser = new KesuDBSelector(details, 0, -1);
    connect(locationChooser, &KesuDBSelector::entrySelected, this, &TuMoMatchGroupEdit::setLocation);
    grid->addWidget(locationChooser, 1, 1);

    // Without a database there are no commissaire names and no completer, and chiefEdit gets none.
    if (TuMoDB *db = group.database()) {
        KesuDBList<Athlete> commissaires;
        db->getCommissaires(commissaires);
        for (const Athlete &person : qAsConst(commissaires))
            commissaireNames << person.name();
        completer = new QCompleter(commissaireNames, this);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
    }

    grid->addWidget(new QLabel(QStringLiteral(" ") + tr("Chief") + QStringLiteral(":"), details), 2, 0);
    chiefEdit = new QLineEdit(details);
    if (completer)
        chiefEdit->setCompleter(completer);
    connect(chiefEdit, &QLineEdit::textChanged, this, &TuMoMatchGroupEdit::setChief);
    grid->addWidget(chiefEdit, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral(" ") + tr("Kommissäre") + QStringLiteral(":"), details), 3, 0,
                    Qt::AlignTop);
    juryEdit = new TextEditCompletion(details);
    juryEdit->setCompleter(completer);
    // The jury box is limited to a third of its natural height.
    juryEdit->setMaximumHeight(juryEdit->sizeHint().height() / 3);
    connect(juryEdit, &TextEditCompletion::textChanged, this, &TuMoMatchGroupEdit::setJury);
    grid->addWidget(juryEdit, 3, 1);
    layout->addWidget(details);

    // In running or finished competitions the options button is clicked once after 100 ms, which
    // flips the details' visibility through toggleOptions. The QPointer stops the click when the
    // button is already gone.
    if (competitionState == TuMoCompetition::Current || competitionState == TuMoCompetition::Finished) {
        QPointer<DetailToggleButton> button = optionsButton;
        QTimer::singleShot(100, this, [button]() {
            if (button)
                button->click();
        });
    }
    return panel;
}

int TuMoMatchGroupEdit::matchCount() const
{
    return group.m_matchList.size();
}

int TuMoMatchGroupEdit::teamCount() const
{
    TuMoRankingList list;
    // The team count is the length of the group ranking, placeholders included.
    groupRanking(list);
    return list.size();
}

void TuMoMatchGroupEdit::groupRanking(TuMoRankingList &out) const
{
    // Ranking is built from a const copy, so this const method leaves group untouched.
    const TuMoMatchGroup copy = group;
    copy.ranking(out);
}

void TuMoMatchGroupEdit::refresh()
{
    updateMatches();
    if (competitionState == TuMoCompetition::Template)
        return;
    {
        // Signals are blocked so that showing the date does not run setDate, which would clear the
        // group's date whenever it equals the minimum.
        const QSignalBlocker blocker(dateEdit);
        const QDate date = group.dateTime.date();
        // A date taken over from another version may be older than any offered so far.
        if (date.isValid() && date <= dateEdit->minimumDate())
            dateEdit->setMinimumDate(date.addDays(-1));
        // An undated group shows the minimum date, which reads "offen".
        dateEdit->setDate(date.isValid() ? date : dateEdit->minimumDate());
    }
    showTime();
    chiefEdit->setText(group.chief());
    // Only a differing jury is written back, so text the user is typing is not reset and setJury
    // does not fire for nothing.
    if (juryEdit->toPlainText() != group.jury)
        juryEdit->setPlainText(group.jury);
    showSubstituteCount();
}

void TuMoMatchGroupEdit::showSubstituteCount()
{
    if (!substitutesCount)
        return;
    // For example, three substitutes show "(3)", and none leaves the label empty.
    const int n = group.substitudes().size();
    substitutesCount->setText(n > 0 ? QStringLiteral("(%1)").arg(n) : QString());
}

void TuMoMatchGroupEdit::updateMatches()
{
    updateRanking();
    matches->update(-1);
    if (competitionState == TuMoCompetition::Template)
        return;
    syncOrganiser();
}

void TuMoMatchGroupEdit::updateRanking()
{
    TuMoRankingList ranking;
    groupRanking(ranking);
    // Before any result, a group with placeholders lists its teams in the order getTeams gives,
    // with refs -1, -2 and so on. For example, the third team gets ref -3.
    if (group.hasPlaceholders() && ranking.hasNoResults()) {
        QList<KesuDBString> teams;
        group.getTeams(teams);
        ranking.clear();
        for (int i = 0; i < teams.size(); ++i) {
            TuMoRankingEntry entry;
            entry.teamID = teams.at(i).id;
            entry.ref = -(i + 1);
            entry.name = teams.at(i).name;
            ranking.add(entry);
        }
    }
    rankingTable_->update(ranking);
}

void TuMoMatchGroupEdit::syncOrganiser()
{
    // The choosers are set from the register; that is only needed when the group's
    // venue, its all-clubs flag or its teams changed since the last time.
    QStringList keyParts{QString::number(group.location), QString::number(group.allClubs)};
    for (const TuMoMatch &match : qAsConst(group.m_matchList))
        keyParts << QString::number(match.team1ID()) << QString::number(match.team2ID());
    const QString key = keyParts.join(QLatin1Char(','));
    if (key == organiserKey)
        return;

    // Read before the choosers are touched, since their selection signals can rewrite
    // group.location through setClub or setLocation.
    const int remembered = group.location;
    qDebug(" TuMoMatchGroupEdit::updateMatches()");
    // When the box already shows the flag, setChecked would emit nothing, so the club list is
    // rebuilt directly. Otherwise stateChanged runs setAllLocations.
    if (group.allClubs == allClubs->isChecked())
        setAllLocations(group.allClubs ? Qt::Checked : Qt::Unchecked);
    else
        allClubs->setChecked(group.allClubs);
    if (TuMoDB *db = group.database()) {
        // A positive location is a venue id. Its club is set before the venue, and both only when
        // the register still finds that venue. A negative location is a club without a venue: for
        // example, -5 selects club 5.
        if (remembered > 0) {
            TuMoLocationData venue;
            if (db->getLocation(venue, remembered) && venue.id() == remembered) {
                clubChooser->setCurrentID(venue.club());
                locationChooser->setCurrentID(remembered);
            }
        } else if (remembered < 0) {
            clubChooser->setCurrentID(-remembered);
        }
    }
    // The key is stored only after the choosers were set, so the next call with the same venue,
    // flag and teams skips all of this.
    organiserKey = key;
}

void TuMoMatchGroupEdit::setAllLocations(int checkState)
{
    group.allClubs = checkState == Qt::Checked;
    // The first entry is always the empty choice, with id 0.
    QList<KesuDBString> entries{KesuDBString(QString(), 0)};
    if (TuMoDB *db = group.database()) {
        QList<int> clubIds;
        if (!group.allClubs) {
            TuMoRankingList ranking;
            groupRanking(ranking);
            for (const TuMoRankingEntry &entry : ranking) {
                // Ranking entries without a register team, with an id below 1, add no clubs.
                if (entry.teamID < 1)
                    continue;
                TuMoTeam team(db, entry.teamID);
                // Each club any team belongs to is listed once.
                for (int id : team.getClubIds(TeamBase::Both)) {
                    if (!clubIds.contains(id))
                        clubIds << id;
                }
            }
            // The group's own organiser stays on offer even when none of its teams
            // comes from that club; otherwise opening the group would lose its venue.
            if (!clubIds.isEmpty() && group.location != 0) {
                // A negative location is a club id (-5 gives club 5). A positive one is a venue
                // whose club is looked up, giving 0 when the venue is not found.
                int host = -group.location;
                if (group.location > 0) {
                    TuMoLocationData venue;
                    host = db->getLocation(venue, group.location) ? venue.club() : 0;
                }
                if (host > 0 && !clubIds.contains(host))
                    clubIds << host;
            }
        }
        KesuDBList<Club> clubs;
        db->getVereine(clubs);
        for (const Club &club : qAsConst(clubs)) {
            // With all clubs on, or with no club found from the teams, every club in the register
            // is offered.
            if (group.allClubs || clubIds.isEmpty() || clubIds.contains(club.id()))
                entries << KesuDBString(club.name(), club.id());
        }
    }
    clubChooser->setList(entries);
}

void TuMoMatchGroupEdit::setClub(const KesuDBString *entry)
{
    const int id = entry ? entry->id : 0;
    QList<KesuDBString> entries{KesuDBString(QString(), 0)};
    TuMoDB *db = group.database();
    if (id > 0 && db) {
        TuMoLocationData filter;
        filter.setClub(id);
        KesuDBList<TuMoLocationData> venues;
        db->getLocations(venues, &filter);
        for (const TuMoLocationData &venue : qAsConst(venues))
            entries << KesuDBString(venue.name(), venue.id());
    }
    // Choosing a club drops any venue: club 5 stores location -5, and the empty choice stores 0.
    group.location = -id;
    locationChooser->setList(entries);
}

void TuMoMatchGroupEdit::setLocation(const KesuDBString *entry)
{
    // A chosen venue stores its positive id. The empty venue choice falls back to the current
    // club, stored negated.
    if (entry && entry->id > 0)
        group.location = entry->id;
    else
        group.location = -clubChooser->currentID();
}

void TuMoMatchGroupEdit::setDate(QDate date)
{
    // The minimum date stands for "offen", so choosing it clears both date and time. Any other
    // date keeps the group's current time.
    if (!date.isValid() || (dateEdit && date == dateEdit->minimumDate()))
        group.dateTime = QDateTime();
    else
        group.dateTime = QDateTime(date, group.dateTime.time());
    // Guarded for a call before the time field exists. After that, the time field follows whether
    // a date is set.
    if (timeEdit)
        showTime();
}

void TuMoMatchGroupEdit::showTime()
{
    // A time without a date cannot be kept: the field waits for the date.
    const bool dated = group.dateTime.isValid();
    const QSignalBlocker blocker(timeEdit);
    // An undated group shows "--:--" at the minimum time, and its field is disabled until a date
    // is chosen.
    timeEdit->setSpecialValueText(dated ? QString() : QStringLiteral("--:--"));
    timeEdit->setTime(dated ? group.dateTime.time() : timeEdit->minimumTime());
    timeEdit->setEnabled(dated);
}

bool TuMoMatchGroupEdit::eventFilter(QObject *watched, QEvent *event)
{
    // The calendar of an undated group opens on this month, not on the day that
    // stands for "offen". It is built by the press that opens it, so it is looked for
    // once that press is handled.
    if (watched == dateEdit && !group.dateTime.isValid()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        QTimer::singleShot(0, this, [this]() {
            QCalendarWidget *calendar = dateEdit->findChild<QCalendarWidget *>();
            if (calendar && calendar->isVisible() && !group.dateTime.isValid()) {
                const QDate today = Clock::instance()->now().date();
                calendar->setCurrentPage(today.year(), today.month());
            }
        });
    }
    // The event is never consumed here; the date field handles it as usual.
    return QWidget::eventFilter(watched, event);
}

void TuMoMatchGroupEdit::setTime(QTime time)
{
    // The date part is kept. showTime sets the field with signals blocked, so only user edits
    // reach this slot.
    group.dateTime = QDateTime(group.dateTime.date(), time);
}

void TuMoMatchGroupEdit::setChief(QString text)
{
    qDebug() << "setChief to:" << text;
    group.chiefText = text;
}

void TuMoMatchGroupEdit::setJury()
{
    group.jury = juryEdit->toPlainText();
}

void TuMoMatchGroupEdit::toggleOptions(bool open)
{
    details->setVisible(open);
}

void TuMoMatchGroupEdit::toggleTeams()
{
    // The teams table follows the button's checked state.
    rankingTable_->setVisible(teamsButton->isChecked());
}

void TuMoMatchGroupEdit::toggleMatches()
{
    matches->setVisible(matchesButton->isChecked());
}

void TuMoMatchGroupEdit::freeze()
{
    qDebug("TuMoMatchGroupEdit::freeze()");
    // Only the match table and the live, team-update and substitute buttons that exist are
    // disabled. The options panel and the results-service toggle keep working.
    matches->setEnabled(false);
    for (QWidget *button : {static_cast<QWidget *>(liveButton), static_cast<QWidget *>(updateTeamsButton),
                            static_cast<QWidget *>(substitutesButton)}) {
        if (button)
            button->setEnabled(false);
    }
}

void TuMoMatchGroupEdit::resultInput(int row, QString text)
{
    // Text typed in the table counts as the result at the end of regular time.
    resultInput(row, text, TuMoMatch::SecondHalf);
}

void TuMoMatchGroupEdit::resultInput(int row, QString text, TuMoMatch::resultType type)
{
    qDebug() << "TuMoMatchGroupEdit::resultInput" << row << text;
    if (row < 0 || row >= group.m_matchList.size())
        return;
    TuMoMatch &match = group.m_matchList[row];
    // A match whose overtime or shoot-out text is longer than two characters is not changed
    // inline; the full dialog opens so all stages are edited together. For example, an overtime
    // "3:2" has three characters.
    if (match.resultText(TuMoMatch::Overtime).size() > 2 || match.resultText(TuMoMatch::Shootout).size() > 2) {
        requestEditor(row);
    } else {
        match.setResult(text, type);
        emit matchesChanged();
    }
    // Emitted in both cases, with the match as it now stands in the list.
    emit forwardResult(group.m_matchList.at(row));
}

void TuMoMatchGroupEdit::connectDialog(TuMoMatchEditBase *dialog)
{
    // All three dialog signals come to this group; qOverload picks the resultInput that takes a
    // whole match.
    connect(dialog, &TuMoMatchEditBase::resultInput, this, qOverload<TuMoMatch>(&TuMoMatchGroupEdit::resultInput));
    connect(dialog, &TuMoMatchEditBase::stepMatch, this, &TuMoMatchGroupEdit::stepMatch);
    connect(dialog, &TuMoMatchEditBase::aboutToClose, this, &TuMoMatchGroupEdit::editorClosed);
}

void TuMoMatchGroupEdit::openDialog(TuMoMatchEditBase *dialog)
{
    openEditor = dialog;
    // The editor stays disabled while a dialog is open, so no second dialog and no inline entry
    // can start. The dialog, a child of this editor, is then enabled on its own, and editorClosed
    // undoes all of this.
    setEnabled(false);
    dialog->setEnabled(true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

bool TuMoMatchGroupEdit::competitionStored(const TuMoMatch &match)
{
    // Dialog results are written at once. That needs a database and a competition whose id is
    // above 0.
    const auto stored = [&match] {
        return match.database() && match.competition() && match.competition()->competitionID() > 0;
    };
    if (stored())
        return true;
    const QString reason = tr("Der Wettkampf ist noch nicht gespeichert.<br>Ergebnisse aus diesem Dialog werden "
                              "sofort gespeichert, das geht erst mit einem gespeicherten Wettkampf.");
    // Without a competition editor above this widget, the user can only be told to save first.
    TuMoCompetitionEdit *editor = TuMoCompetitionEdit::ofWidget(this);
    if (!editor) {
        Prompter::instance()->message(this, QMessageBox::Information, tr("Ergebnis"),
                                      reason + QStringLiteral("<p>") + tr("Bitte speichern Sie zuerst den Wettkampf."));
        return false;
    }
    if (Prompter::instance()->message(this, QMessageBox::Question, tr("Ergebnis"),
                                      reason + QStringLiteral("<p>") + tr("Wollen Sie den Wettkampf jetzt speichern?"),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        != QMessageBox::Yes)
        return false;
    // Checked again after saving, since the save must also have given the competition its id.
    return editor->saveAndReport() && stored();
}

void TuMoMatchGroupEdit::requestEditor(int row)
{
    qDebug() << "TuMoMatchGroupEdit::requestEditor" << row;
    // One dialog at a time per group: a request while one is open is ignored.
    if (row < 0 || row >= group.m_matchList.size() || openEditor)
        return;
    if (!competitionStored(group.m_matchList.at(row)))
        return;
    // One result dialog per group, loaded anew for each match: a day of many matches
    // leaves no closed dialogs behind.
    if (!resultEditor) {
        // Created on first use as a child of this editor and connected once; later requests only
        // load the new match into it.
        resultEditor = new TuMoMatchEdit(this, group.m_matchList.at(row));
        connectDialog(resultEditor);
    } else {
        resultEditor->setMatch(group.m_matchList.at(row));
    }
    openDialog(resultEditor);
}

void TuMoMatchGroupEdit::live()
{
    qDebug("TuMoMatchGroupEdit::live");
    if (openEditor)
        return;
    // With no selected row, the first row is selected and used. An empty list then stops at the
    // next check.
    int row = matches->currentRow();
    if (row < 0) {
        matches->setCurrentCell(0, 0);
        row = 0;
    }
    if (row >= group.m_matchList.size())
        return;
    const TuMoMatch &match = group.m_matchList.at(row);
    // A match with a symbolic team cannot be scored live; the user is sent to the team update.
    if (match.hasSymbolicTeam()) {
        Prompter::instance()->message(this, QMessageBox::Information, QStringLiteral("special teams"),
                                      tr("Das Spiel enthält noch <b>symbolische Mannschaften</b> "
                                         "(Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht gewertet "
                                         "werden!<p>Bitte die Mannschaften aktualisieren."));
        return;
    }
    if (!competitionStored(match))
        return;
    if (!liveEditor) {
        liveEditor = new TuMoMatchLiveEdit(this, match);
        connectDialog(liveEditor);
        // Live entry also asks for rankings and receives both group and competition rankings. Like
        // the dialog signals, these are connected only once.
        connect(liveEditor, &TuMoMatchLiveEdit::requestRanking, this, &TuMoMatchGroupEdit::rankingRequest);
        connect(this, &TuMoMatchGroupEdit::newGroupRanking, liveEditor, &TuMoMatchLiveEdit::newGroupRanking);
        connect(this, &TuMoMatchGroupEdit::newCompetitionRanking, liveEditor,
                &TuMoMatchLiveEdit::newCompetitionRanking);
        connect(liveEditor, &TuMoMatchLiveEdit::editSubstitutes, this, &TuMoMatchGroupEdit::editSubstitudes);
    } else {
        liveEditor->setMatch(match);
    }
    openDialog(liveEditor);
}

void TuMoMatchGroupEdit::resultInput(TuMoMatch data)
{
    // sender() is null when this slot is called directly. Messages then attach to this editor, and
    // no refusal can be sent.
    TuMoMatchEditBase *dialog = qobject_cast<TuMoMatchEditBase *>(sender());
    for (TuMoMatch &match : group.m_matchList) {
        // Only the first match of the same fixture is replaced.
        if (!match.sameFixture(data))
            continue;
        const TuMoMatch before = match;
        match = data;
        // The match is written to the database before it is announced. On failure the old match is
        // restored and the dialog is refused, so its save returns false and its saved copy stays
        // as it was.
        if (!match.write()) {
            // The group keeps what the database holds; the dialog keeps what was entered.
            match = before;
            QString reason;
            if (TuMoDB *db = match.database())
                reason = db->lastErrorText();
            // The message is shown over the dialog when there is one, since this editor is
            // disabled while it is open.
            Prompter::instance()->message(dialog ? static_cast<QWidget *>(dialog) : this, QMessageBox::Critical,
                                          tr("Ergebnis"),
                                          tr("Das Ergebnis von Spiel %1 konnte nicht gespeichert werden.")
                                                  .arg(data.number())
                                              + QStringLiteral("<p>") + reason.toHtmlEscaped());
            if (dialog)
                dialog->refuseResult();
            return;
        }
        emit matchStored(match);
        emit forwardResult(data);
        break;
    }
    // Reached after a successful store, or when no match had the same fixture.
    rankingRequest();
}

void TuMoMatchGroupEdit::rankingRequest()
{
    // matchesChanged goes out before the new ranking, so listeners of both see the stored result.
    emit matchesChanged();
    TuMoRankingList ranking;
    groupRanking(ranking);
    emit newGroupRanking(ranking);
}

void TuMoMatchGroupEdit::stepMatch(bool next)
{
    QElapsedTimer timer;
    timer.start();
    TuMoMatchEditBase *dialog = qobject_cast<TuMoMatchEditBase *>(sender());
    // Only the open dialog may step; a request from any other dialog is ignored.
    if (dialog && dialog == openEditor) {
        int position = -1;
        for (int i = 0; i < group.m_matchList.size(); ++i) {
            if (group.m_matchList.at(i).number() == dialog->matchNumber()) {
                position = i;
                break;
            }
        }
        // For example, from position 3, next goes to 4 and previous to 2. Stepping past either
        // end, or from a match no longer in the list, does nothing.
        const int target = position < 0 ? -1 : position + (next ? 1 : -1);
        if (position >= 0 && target >= 0 && target < group.m_matchList.size()) {
            if (group.m_matchList.at(target).hasSymbolicTeam()) {
                Prompter::instance()->message(dialog, QMessageBox::Information, QStringLiteral("special teams"),
                                              tr("Das nächste Spiel enthält noch <b>symbolische Mannschaften</b> "
                                                 "(Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht "
                                                 "gewertet werden!<p>Bitte die Mannschaften aktualisieren."));
            } else {
                // The dialog has already asked about unsaved changes before emitting stepMatch, so
                // setMatch may replace both of its copies here.
                dialog->setMatch(group.m_matchList.at(target));
                matches->setCurrentCell(target, 0);
            }
        }
    }
    qDebug("============= stepMatch takes: %d [ms]   =================", int(timer.elapsed()));
}

void TuMoMatchGroupEdit::editorClosed()
{
    // Only the dialog recorded as open enables the editor again.
    if (sender() && sender() == openEditor) {
        openEditor = nullptr;
        setEnabled(true);
    }
}

void TuMoMatchGroupEdit::bothLost(int row)
{
    qDebug() << "TuMoMatchGroupEdit::bothLost" << row;
    if (row < 0 || row >= group.m_matchList.size())
        return;
    TuMoMatch &match = group.m_matchList[row];
    // Both teams' conditions are set alike, and the change goes out the same way as an inline
    // result.
    match.setTeamCondition1(1);
    match.setTeamCondition2(1);
    emit matchesChanged();
    emit forwardResult(match);
}

void TuMoMatchGroupEdit::toggleCycleball()
{
    if (cycleballToggle && cycleballToggle->isChecked()) {
        if (!m_cycleball) {
            m_cycleball = cycleballlink::create(this);
            cycleballlink::connectTo(m_cycleball, this);
        }
        // The link waits for the service and asks the user while it starts; meanwhile the
        // toggle stays clickable and the editor may close. It starts once the toggle's click
        // has returned: the toggle, which goes with the editor, still works on after its
        // signal, so nothing may wait below that.
        QTimer::singleShot(0, this, [this, link = QPointer<QObject>(m_cycleball)] {
            // Skipped when the toggle was switched off, or when a newer link replaced this one
            // before the timer fired.
            if (!link || link != m_cycleball || !cycleballToggle->isChecked())
                return;
            QPointer<TuMoMatchGroupEdit> alive(this);
            const bool started = cycleballlink::start(link, &group);
            if (!alive)
                return;
            // A link switched off meanwhile is gone already; a newer one is left alone.
            if (!started && link && m_cycleball == link)
                cycleballToggle->setChecked(false);
        });
        return;
    }
    // Switching off releases and forgets the link, so a start still pending finds a different
    // m_cycleball and does nothing.
    cycleballlink::release(m_cycleball);
    m_cycleball = nullptr;
    qDebug("m_cycleball deleted");
}

void TuMoMatchGroupEdit::matchRanking(int number, TuMoRankingList &out) const
{
    out.clear();
    for (const TuMoMatch &match : group.m_matchList) {
        if (match.number() != number)
            continue;
        match.addToRanking(out);
        // A result is used only when the match gives exactly two complete entries. It is then
        // sorted, and updateTeams takes its first and last entry. Otherwise the list is left
        // empty, as it is when no match has that number.
        if (out.size() == 2 && out.isComplete())
            out.sort();
        else
            out.clear();
        return;
    }
}

void TuMoMatchGroupEdit::updateTeams()
{
    qDebug("TuMoMatchGroupEdit::updateTeams");
    TuMoCompetition *competition = group.competition();
    // Only a competition of exactly two match days is handled. The first day supplies the places
    // and results, and it must be protected first.
    if (!group.hasSymbolicTeams() || !competition || competition->m_matchDays.size() != 2)
        return;
    const TuMoMatchDay &first = competition->m_matchDays.at(0);
    if (!first.isProtected) {
        QString text = tr("Die Vorrundenspiele sind noch nicht beendet<br>und die <b>Vorrunde noch nicht "
                          "geschützt</b>")
                       + QStringLiteral("<p><table><tr><td>");
        // The message shows the two states of the lock icon, pointing the user to the first day's
        // protect button.
        pixmapHtml(kesuIcon(KesuIconLock).pixmap(30, 30, QIcon::Normal, QIcon::On), text, QSize(-1, -1));
        text += QStringLiteral("</td><td>  -->  </td><td>");
        pixmapHtml(kesuIcon(KesuIconLock).pixmap(30, 30, QIcon::Normal, QIcon::Off), text, QSize(-1, -1));
        text += QStringLiteral("</td></tr></table>");
        Prompter::instance()->message(this, QMessageBox::Information, QStringLiteral("update teams"), text);
        return;
    }

    // Each team reference of every match is offered to `replacement`, which answers the
    // reference that takes its place, or 0 to keep it; a changed match replaces the first
    // match of the list with its number.
    const auto replaceAll = [this](const std::function<int(int, int, int)> &replacement) {
        for (int m = 0; m < group.m_matchList.size(); ++m) {
            TuMoMatch match = group.m_matchList.at(m);
            bool replaced = false;
            for (int side = 1; side <= 2; ++side) {
                // Side 1 offers team1's reference, side 2 team2's; the lambda also gets the match
                // index for its debug output.
                const int newRef = replacement(m, side, side == 1 ? match.team1() : match.team2());
                if (newRef == 0)
                    continue;
                if (side == 1)
                    match.setTeam1(newRef);
                else
                    match.setTeam2(newRef);
                replaced = true;
            }
            if (!replaced)
                continue;
            for (TuMoMatch &target : group.m_matchList) {
                if (target.number() == match.number()) {
                    target = match;
                    break;
                }
            }
        }
    };
    // Splits a reference: for -3002, n = 3002 % 1000 = 2 and base = -3002 + 2 = -3000. The
    // remainder of the positive -ref is never negative.
    const auto baseOf = [](int ref) { return ref + ((-ref) % 1000); };

    // Places of the preliminary groups: group A to E, any later group counts as E.
    QList<TuMoRankingList> places;
    // One ranking per group of the first day, in list order.
    for (int i = 0; i < first.m_groups.size(); ++i) {
        TuMoRankingList ranking;
        first.m_groups.at(i).ranking(ranking);
        places << ranking;
    }
    replaceAll([&](int m, int side, int ref) {
        const int n = (-ref) % 1000;
        for (int i = 0; i < places.size(); ++i) {
            // Group i answers to base -3000 - 1000 * min(i, 4): the first group to -3000, the
            // fifth and any later one to -7000. n must be an existing place, for example 1 to 4
            // for four teams.
            if (baseOf(ref) != -3000 - 1000 * qMin(i, 4) || n < 1 || n > places.at(i).size())
                continue;
            qDebug("can replace match %d team%d --> ranking %d", m + 1, side, n);
            // The place's entry takes over: -3002 becomes the ref of the second entry of the first
            // group's ranking.
            return places.at(i).at(n - 1).ref;
        }
        return 0;
    });

    qDebug("replacing winner/ looser...");
    // Second pass, run after the places pass, so matchRanking reads the matches as that pass left
    // them.
    replaceAll([&](int m, int side, int ref) {
        const int n = (-ref) % 1000;
        const int base = baseOf(ref);
        if (base != -1000 && base != -2000)
            return 0;
        qDebug("can replace match %d/%d team%d --> Winner/Looser %d of %d", m + 1,
               group.m_matchList.at(m).number(), side, n, base);
        TuMoRankingList ranking;
        matchRanking(n, ranking);
        if (ranking.isEmpty())
            return 0;
        // Base -1000 takes the first entry of match n's sorted ranking, -2000 the last. A match
        // without a usable result keeps its reference.
        return base == -1000 ? ranking.at(0).ref : ranking.at(ranking.size() - 1).ref;
    });
    // refresh redraws the ranking and table and sets the choosers again, since the teams, and so
    // the organiser key, changed.
    refresh();
}

void TuMoMatchGroupEdit::editSubstitudes()
{
    // Asked for from live entry the editor is disabled; the dialog then belongs to the
    // live dialog, so that it can be used.
    QWidget *parent = openEditor ? static_cast<QWidget *>(openEditor) : this;
    // The dialog works on this group through the pointer and is run modally through the prompter.
    TuMoSubstitudeDialog dialog(parent, &group);
    dialog.setEnabled(true);
    QPointer<TuMoMatchGroupEdit> alive(this);
    Prompter::instance()->exec(&dialog);
    // The editor may be deleted while the modal dialog runs; nothing of it is touched then.
    if (!alive)
        return;
    showSubstituteCount();
    emit matchesChanged();
}

bool TuMoMatchGroupEdit::mergeUpdate(const TuMoMatchGroup &other)
{
    // An identical update changes nothing, and no one is asked.
    if (other == group)
        return false;
    QString mine;
    QString theirs;
    const auto difference = [&mine, &theirs](const QString &heading, const QString &a, const QString &b) {
        mine += heading + a;
        theirs += heading + b;
    };
    const auto heading = [](const QString &word) {
        return QStringLiteral("<p><b>") + word + QStringLiteral(":  </b>");
    };
    if (group.dateTime.date() != other.dateTime.date())
        difference(heading(tr("Datum")), group.dateTime.date().toString(QStringLiteral("dd.MM.yyyy")),
                   other.dateTime.date().toString(QStringLiteral("dd.MM.yyyy")));
    if (group.dateTime.time() != other.dateTime.time())
        difference(heading(tr("Zeit")), group.dateTime.time().toString(QStringLiteral("hh:mm")),
                   other.dateTime.time().toString(QStringLiteral("hh:mm")));
    const QString myLocation = group.locationText(false);
    const QString otherLocation = other.locationText(false);
    if (myLocation != otherLocation)
        difference(heading(tr("Ort")), myLocation, otherLocation);
    if (group.chief() != other.chief())
        difference(heading(tr("Chief")), group.chief().toHtmlEscaped(), other.chief().toHtmlEscaped());
    if (group.juryList() != other.juryList()) {
        QStringList a;
        QStringList b;
        for (const QString &line : group.juryList())
            a << line.toHtmlEscaped();
        for (const QString &line : other.juryList())
            b << line.toHtmlEscaped();
        difference(heading(tr("Jury")), a.join(QStringLiteral("<br>")), b.join(QStringLiteral("<br>")));
    }
    TuMoRankingList otherRanking;
    other.ranking(otherRanking);
    // No header difference and no result in the update: the user is not asked, even when matches,
    // cards or substitutes differ.
    if (mine.isEmpty() && theirs.isEmpty() && otherRanking.hasNoResults())
        return false;
    QString myMatches;
    QString otherMatches;
    // Matches are compared by their rendered text, not field by field.
    group.htmlMatches(myMatches, 0, false);
    other.htmlMatches(otherMatches, 0, false);
    if (myMatches != otherMatches)
        difference(QStringLiteral("<p><b>") + tr("Spiele") + QStringLiteral(":</b>"), myMatches, otherMatches);
    const QString myCards = group.htmlCards();
    const QString otherCards = other.htmlCards();
    if (myCards != otherCards)
        difference(QStringLiteral("<p><b>") + tr("Vorkommnisse") + QStringLiteral(":</b>"), myCards, otherCards);
    const TuMoSubstitudeList &mySubs = group.substitudes();
    const TuMoSubstitudeList &otherSubs = other.substitudes();
    if (mySubs != otherSubs) {
        QString a;
        QString b;
        if (TuMoDB *db = group.database()) {
            // toHtml is called on copies, as both lists are held by const reference.
            TuMoSubstitudeList copyA = mySubs;
            TuMoSubstitudeList copyB = otherSubs;
            a = copyA.toHtml(db);
            b = copyB.toHtml(db);
        }
        difference(heading(tr("Ersatz")), a, b);
    }
    if (mine.isEmpty() && theirs.isEmpty())
        return false;

    QDialog dialog(this);
    QGridLayout *grid = new QGridLayout(&dialog);
    QLabel *title = new QLabel(QStringLiteral("<p align=\"center\">")
                                   + group.dateTime.date().toString(QStringLiteral("dd.MM.yyyy"))
                                   + QStringLiteral("   ") + myLocation,
                               &dialog);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("<b>") + tr("Original"), &dialog), 1, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("<b>") + tr("Update"), &dialog), 1, 1, Qt::AlignHCenter);
    QTextBrowser *left = new QTextBrowser(&dialog);
    left->setHtml(mine);
    QTextBrowser *right = new QTextBrowser(&dialog);
    right->setHtml(theirs);
    grid->addWidget(left, 2, 0);
    grid->addWidget(right, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("<br>") + tr("Wollen Sie die Unterschiede <b>übernehmen?")
                                   + QStringLiteral("<br>"),
                               &dialog),
                    3, 0, 1, 2);
    QDialogButtonBox *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    grid->addWidget(buttons, 4, 0, 1, 2);
    // Any answer but Yes keeps the group as it is and reports no change.
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return false;

    // The competition is taken from the first match that has one, before the list is replaced, and
    // is given to every incoming match. It stays null when no match had one.
    TuMoMatchContext *competition = nullptr;
    for (const TuMoMatch &match : qAsConst(group.m_matchList)) {
        if (match.competition()) {
            competition = match.competition();
            break;
        }
    }
    group.name = other.name;
    group.location = other.location;
    group.allClubs = other.allClubs;
    group.dateTime = other.dateTime;
    group.chiefText = other.chiefText;
    group.jury = other.jury;
    group.specialRanking = other.specialRanking;
    group.substitudes() = other.substitudes();
    group.m_matchList = other.m_matchList;
    for (TuMoMatch &match : group.m_matchList)
        match.setCompetition(competition);
    // The controls are redrawn from the merged group; true tells the caller that something was
    // taken over.
    refresh();
    return true;
}
