#include "tumomatchgroupedit.h"

#include "clock.h"
#include "cycleballlive.h"
#include "detailtogglebutton.h"
#include "kesudbselector.h"
#include "kesuicon.h"
#include "prompter.h"
#include "texteditcompletion.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumomatchtable.h"
#include "tumorankingtable.h"
#include "tumoteam.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// What the next issue brings behind the result buttons; until then they stay disabled.
QString notYetText()
{
    return TuMoMatchGroupEdit::tr("noch nicht verfügbar");
}

} // namespace

TuMoMatchGroupEdit::TuMoMatchGroupEdit(QWidget *parent, const TuMoMatchGroup &source, int type, int state)
    : QWidget(parent), group(source), competitionType(type), competitionState(state)
{
    QVBoxLayout *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(0);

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
    if (competitionState == TuMoCompetition::Current) {
        teamsRow->addSpacing(20);
        substitutesButton = new QToolButton(this);
        substitutesButton->setIcon(kesuIcon(82));
        QSize size = substitutesButton->iconSize();
        size.setWidth(size.width() * 2);
        substitutesButton->setIconSize(size);
        substitutesButton->setToolTip(tr("Ersatzspieler") + QStringLiteral(" (") + notYetText() + QStringLiteral(")"));
        substitutesButton->setEnabled(false);
        connect(substitutesButton, &QToolButton::clicked, this, &TuMoMatchGroupEdit::editSubstitudes);
        teamsRow->addWidget(substitutesButton);
        teamsRow->addSpacing(10);
        substitutesCount = new QLabel(this);
        teamsRow->addWidget(substitutesCount);
    }
    teamsRow->addStretch(10);
    layout->addLayout(teamsRow);

    rankingTable_ = new TuMoRankingTable(this, 1);
    rankingTable_->setEditable(competitionState == TuMoCompetition::Template
                               || competitionState == TuMoCompetition::Preparation);
    rankingTable_->hide();
    layout->addWidget(rankingTable_);

    QHBoxLayout *matchesRow = new QHBoxLayout;
    matchesButton = new DetailToggleButton(this, false);
    connect(matchesButton, &QToolButton::toggled, this, &TuMoMatchGroupEdit::toggleMatches);
    matchesRow->addWidget(matchesButton);
    matchesRow->addWidget(new QLabel(QStringLiteral(" ") + tr("Spiele") + QStringLiteral(" (%1):").arg(matchCount()), this));
    if (competitionState == TuMoCompetition::Current) {
        matchesRow->addSpacing(20);
        liveButton = new QPushButton(QStringLiteral("live"), this);
        liveButton->setToolTip(tr("Liveeingabe mit Publikumsanzeige") + QStringLiteral(" (") + notYetText()
                               + QStringLiteral(")"));
        liveButton->setEnabled(false);
        matchesRow->addWidget(liveButton);
        matchesRow->addSpacing(5);
        cycleballToggle = new QPushButton(kesuIcon(33), QStringLiteral("Vandor"), this);
        cycleballToggle->setCheckable(true);
        cycleballToggle->setToolTip(tr("Datenaustausch mit Vandor"));
        connect(cycleballToggle, &QPushButton::toggled, this, &TuMoMatchGroupEdit::toggleCycleball);
        matchesRow->addWidget(cycleballToggle);
        if (group.hasSymbolicTeams()) {
            matchesRow->addSpacing(20);
            updateTeamsButton = new QPushButton(tr("Teams aktualisieren"), this);
            updateTeamsButton->setToolTip(notYetText());
            updateTeamsButton->setEnabled(false);
            matchesRow->addWidget(updateTeamsButton);
        }
    }
    matchesRow->addStretch(10);
    layout->addLayout(matchesRow);

    matches = new TuMoMatchTable(&group.m_matchList, this);
    matches->setEditable(competitionState == TuMoCompetition::Current);
    connect(matches, &TuMoMatchTable::resultInput, this,
            qOverload<int, QString>(&TuMoMatchGroupEdit::resultInput));
    connect(matches, &TuMoMatchTable::requestEditor, this, &TuMoMatchGroupEdit::requestEditor);
    connect(matches, &TuMoMatchTable::updateRequired, this, &TuMoMatchGroupEdit::updateMatches);
    connect(matches, &TuMoMatchTable::updateRequired, this, &TuMoMatchGroupEdit::matchesChanged);
    matches->hide();
    layout->addWidget(matches);

    layout->addStretch(1);
    refresh();
}

TuMoMatchGroupEdit::~TuMoMatchGroupEdit()
{
    qDebug("TuMoMatchGroupEdit::~TuMoMatchGroupEdit ---------------------------");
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
    // group of an earlier season must keep its date when it is opened again.
    QDate first(Clock::instance()->now().date().year(), 1, 1);
    if (group.dateTime.date().isValid() && group.dateTime.date() < first)
        first = group.dateTime.date();
    dateEdit->setMinimumDate(first);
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
    juryEdit->setMaximumHeight(juryEdit->sizeHint().height() / 3);
    connect(juryEdit, &TextEditCompletion::textChanged, this, &TuMoMatchGroupEdit::setJury);
    grid->addWidget(juryEdit, 3, 1);
    layout->addWidget(details);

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
    groupRanking(list);
    return list.size();
}

void TuMoMatchGroupEdit::groupRanking(TuMoRankingList &out) const
{
    const TuMoMatchGroup copy = group;
    copy.ranking(out);
}

void TuMoMatchGroupEdit::refresh()
{
    updateMatches();
    if (competitionState == TuMoCompetition::Template)
        return;
    if (group.dateTime.date().isValid())
        dateEdit->setDate(group.dateTime.date());
    if (group.dateTime.time().isValid())
        timeEdit->setTime(group.dateTime.time());
    chiefEdit->setText(group.chief());
    if (juryEdit->toPlainText() != group.jury)
        juryEdit->setPlainText(group.jury);
    showSubstituteCount();
}

void TuMoMatchGroupEdit::showSubstituteCount()
{
    if (!substitutesCount)
        return;
    const int n = group.substitudes().size();
    substitutesCount->setText(n > 0 ? QStringLiteral("(%1)").arg(n) : QString());
}

void TuMoMatchGroupEdit::updateMatches()
{
    TuMoRankingList ranking;
    groupRanking(ranking);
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
    matches->update(-1);
    if (competitionState == TuMoCompetition::Template)
        return;
    syncOrganiser();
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

    const int remembered = group.location;
    qDebug(" TuMoMatchGroupEdit::updateMatches()");
    if (group.allClubs == allClubs->isChecked())
        setAllLocations(group.allClubs ? Qt::Checked : Qt::Unchecked);
    else
        allClubs->setChecked(group.allClubs);
    if (TuMoDB *db = group.database()) {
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
    organiserKey = key;
}

void TuMoMatchGroupEdit::setAllLocations(int checkState)
{
    group.allClubs = checkState == Qt::Checked;
    QList<KesuDBString> entries{KesuDBString(QString(), 0)};
    if (TuMoDB *db = group.database()) {
        QList<int> clubIds;
        if (!group.allClubs) {
            TuMoRankingList ranking;
            groupRanking(ranking);
            for (const TuMoRankingEntry &entry : ranking) {
                if (entry.teamID < 1)
                    continue;
                TuMoTeam team(db, entry.teamID);
                for (int id : team.getClubIds(TeamBase::Both)) {
                    if (!clubIds.contains(id))
                        clubIds << id;
                }
            }
            // The group's own organiser stays on offer even when none of its teams
            // comes from that club; otherwise opening the group would lose its venue.
            if (!clubIds.isEmpty() && group.location != 0) {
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
    group.location = -id;
    locationChooser->setList(entries);
}

void TuMoMatchGroupEdit::setLocation(const KesuDBString *entry)
{
    if (entry && entry->id > 0)
        group.location = entry->id;
    else
        group.location = -clubChooser->currentID();
}

void TuMoMatchGroupEdit::setDate(QDate date)
{
    group.dateTime = QDateTime(date, group.dateTime.time());
}

void TuMoMatchGroupEdit::setTime(QTime time)
{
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
    rankingTable_->setVisible(teamsButton->isChecked());
}

void TuMoMatchGroupEdit::toggleMatches()
{
    matches->setVisible(matchesButton->isChecked());
}

void TuMoMatchGroupEdit::freeze()
{
    qDebug("TuMoMatchGroupEdit::freeze()");
    matches->setEnabled(false);
    for (QWidget *button : {static_cast<QWidget *>(liveButton), static_cast<QWidget *>(updateTeamsButton),
                            static_cast<QWidget *>(substitutesButton)}) {
        if (button)
            button->setEnabled(false);
    }
}

void TuMoMatchGroupEdit::resultInput(int row, QString text)
{
    resultInput(row, text, TuMoMatch::SecondHalf);
}

void TuMoMatchGroupEdit::resultInput(int row, QString text, TuMoMatch::resultType type)
{
    qDebug() << "TuMoMatchGroupEdit::resultInput" << row << text;
    if (row < 0 || row >= group.m_matchList.size())
        return;
    TuMoMatch &match = group.m_matchList[row];
    if (match.resultText(TuMoMatch::Overtime).size() > 2 || match.resultText(TuMoMatch::Shootout).size() > 2) {
        requestEditor(row);
    } else {
        match.setResult(text, type);
        emit matchesChanged();
    }
    emit forwardResult(group.m_matchList.at(row));
}

void TuMoMatchGroupEdit::requestEditor(int row)
{
    // The result dialog comes with the result entry; until then a team cell's double
    // click and a match with an overtime result lead nowhere.
    qDebug() << "TuMoMatchGroupEdit::requestEditor" << row;
}

void TuMoMatchGroupEdit::editSubstitudes()
{
    // The substitutes dialog comes with the result entry; the button stays disabled.
    showSubstituteCount();
    emit matchesChanged();
}

bool TuMoMatchGroupEdit::mergeUpdate(const TuMoMatchGroup &other)
{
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
    if (mine.isEmpty() && theirs.isEmpty() && otherRanking.hasNoResults())
        return false;
    QString myMatches;
    QString otherMatches;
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
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return false;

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
    refresh();
    return true;
}

void TuMoMatchGroupEdit::toggleCycleball()
{
    if (cycleballToggle->isChecked() && !m_cycleball) {
        m_cycleball = new CycleballLive(this);
        // Owned by the editor too, so that a link still running goes with it.
        m_cycleball->setParent(this);
        connect(m_cycleball, &CycleballLive::resultReceived, this,
                qOverload<int, QString, TuMoMatch::resultType>(&TuMoMatchGroupEdit::resultInput));
        connect(m_cycleball, &CycleballLive::bothLost, this, &TuMoMatchGroupEdit::bothLost);
        connect(this, &TuMoMatchGroupEdit::forwardResult, m_cycleball, qOverload<const TuMoMatch &>(&CycleballLive::sendResult));
        if (!m_cycleball->start(&group))
            cycleballToggle->setChecked(false);
    }
    if (!cycleballToggle->isChecked() && m_cycleball) {
        delete m_cycleball;
        m_cycleball = nullptr;
        qDebug("m_cycleball deleted");
    }
}

void TuMoMatchGroupEdit::bothLost(int row)
{
    qDebug() << "TuMoMatchGroupEdit::bothLost" << row;
    if (row < 0 || row >= group.m_matchList.size())
        return;
    TuMoMatch &match = group.m_matchList[row];
    match.setTeamCondition1(1);
    match.setTeamCondition2(1);
    emit matchesChanged();
    emit forwardResult(match);
}
