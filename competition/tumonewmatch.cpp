/*
 * Offers a round match or a decider between two team slots of the competition being edited and
 * turns the choice into a TuMoMatch. The constructor fills both selectors with the same slot list
 * from the editor's built competition. accept refuses a slot playing itself. getMatch, read once
 * the dialog was accepted, numbers the match and ties it to the editor's working copy.
 */
#include "tumonewmatch.h"

#include "kesubasetext.h"
#include "kesudbselector.h"
#include "prompter.h"
#include "tumocompetition.h"
#include "tumocompetitionedit.h"
#include "tumoteam.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The editor may be null, and every use checks it; without one the selectors get no choices and
// getMatch numbers the match 1 with no competition.
TuMoNewMatch::TuMoNewMatch(QWidget *parent)
    : QDialog(parent), editor(TuMoCompetitionEdit::ofWidget(parent))
{
    QVBoxLayout *layout = new QVBoxLayout(this);

    QHBoxLayout *kindRow = new QHBoxLayout;
    kindRow->addStretch(10);
    kind = new QButtonGroup(this);
    kind->setExclusive(true);
    QRadioButton *round = new QRadioButton(tr("Rundenspiel"), this);
    round->setChecked(true);
    QRadioButton *decider = new QRadioButton(tr("Entscheidungsspiel"), this);
    // The ids 0 and 1 are what getMatch tests: any checked id other than 0 makes the match
    // decisive.
    kind->addButton(round, 0);
    kind->addButton(decider, 1);
    kindRow->addWidget(round);
    kindRow->addWidget(decider);
    kindRow->addStretch(10);
    layout->addLayout(kindRow);

    QList<KesuDBString> choices;
    if (editor) {
        TuMoCompetition competition = editor->buildCompetition();
        const int n = competition.teamCount();
        // Each slot i from 1 to teamCount becomes a choice with id i, shown by its team's name
        // when the slot holds a team id and a database is there, else by its number; slot 3 with
        // team id 0 shows "3".
        for (int i = 1; i <= n; ++i) {
            const int id = competition.teamID(i);
            QString text = QString::number(i);
            if (id != 0 && competition.database()) {
                const TuMoTeam team(competition.database(), id);
                text = team.getName(TeamBase::TeamName);
            }
            choices << KesuDBString(text, i);
        }
    }
    QHBoxLayout *teamsRow = new QHBoxLayout;
    teamsRow->addStretch(10);
    team1 = new KesuDBSelector(this, 0, -1);
    team1->setList(choices);
    teamsRow->addWidget(team1);
    teamsRow->addSpacing(10);
    teamsRow->addWidget(new QLabel(QStringLiteral("<b>:</b>"), this));
    teamsRow->addSpacing(10);
    team2 = new KesuDBSelector(this, 0, -1);
    team2->setList(choices);
    teamsRow->addWidget(team2);
    teamsRow->addStretch(10);
    layout->addLayout(teamsRow);
    // Both selectors start on slot 1, so accepting at once is refused by accept until one of them
    // is changed.
    if (!choices.isEmpty()) {
        team1->setCurrentID(1);
        team2->setCurrentID(1);
    }
    layout->addSpacing(20);

    QHBoxLayout *buttons = new QHBoxLayout;
    buttons->addStretch(10);
    QPushButton *ok = new QPushButton(kesuBaseText(KesuTextOk), this);
    connect(ok, &QPushButton::clicked, this, &TuMoNewMatch::accept);
    buttons->addWidget(ok);
    QPushButton *cancel = new QPushButton(kesuBaseText(KesuTextCancel), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    buttons->addStretch(10);
    layout->addLayout(buttons);
}

TuMoNewMatch::~TuMoNewMatch() = default;

TuMoMatch TuMoNewMatch::getMatch() const
{
    TuMoMatch match;
    match.setNumber(editor ? editor->nextMatchNumber() : 1);
    // The chosen slot ids are stored negated: slot 2 becomes team value -2.
    match.setTeam1(-team1->currentID());
    match.setTeam2(-team2->currentID());
    match.setDecisive(kind->checkedId() != 0);
    if (editor)
        match.setCompetition(const_cast<TuMoCompetition *>(&editor->workingCopy()));
    return match;
}

void TuMoNewMatch::accept()
{
    // Only differing slot ids close the dialog; equal ones keep it open with an error message.
    if (team1->currentID() != team2->currentID()) {
        QDialog::accept();
        return;
    }
    Prompter::instance()->message(this, QMessageBox::Critical, QStringLiteral("new match"),
                                  tr("Ein Spiel gegen sich selbst ist nicht möglich"));
}
