/*
 * Builds the result dialog for one match: two team headings over their condition editors, a
 * centred form with one score field per stage, and the shared button row from the base. Each edit
 * in a score field writes straight into the base's working copy. The condition editors are read
 * into that copy only by pullConditions. Save and askUnsaved run pullConditions first, so the base
 * compares and hands out a complete match.
 */
#include "tumomatchedit.h"

#include "tumomatchconditionedit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TuMoMatchEdit::TuMoMatchEdit(QWidget *parent, const TuMoMatch &match)
    : TuMoMatchEditBase(parent, match)
{
    setSizeGripEnabled(false);
    QVBoxLayout *layout = new QVBoxLayout(this);
    QGridLayout *grid = new QGridLayout;
    team1Label = new QLabel(this);
    team1Label->setTextFormat(Qt::RichText);
    grid->addWidget(team1Label, 0, 0, Qt::AlignCenter);
    grid->setColumnStretch(0, 10);
    grid->addWidget(new QLabel(QStringLiteral(":"), this), 0, 1, Qt::AlignCenter);
    grid->setColumnMinimumWidth(1, 50);
    team2Label = new QLabel(this);
    team2Label->setTextFormat(Qt::RichText);
    grid->addWidget(team2Label, 0, 2, Qt::AlignCenter);
    grid->setColumnStretch(2, 10);
    // Both condition editors read the same working copy; the flag picks the team each one shows,
    // true being the first team, as conditionEdit() answers.
    conditions1 = new TuMoMatchConditionEdit(this, working, true);
    conditions2 = new TuMoMatchConditionEdit(this, working, false);
    grid->addWidget(conditions1, 1, 0);
    grid->addWidget(conditions2, 1, 2);
    layout->addLayout(grid);

    layout->addSpacing(20);
    QHBoxLayout *centred = new QHBoxLayout;
    centred->addStretch(10);
    QFormLayout *form = new QFormLayout;
    centred->addLayout(form);
    centred->addStretch(10);
    layout->addLayout(centred);
    // Each field is as wide as a two-digit score text scaled by 10/7; for example, a text 70
    // pixels wide gives fields 100 pixels wide.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("88 : 88")) * 10 / 7;
    for (int stage = 0; stage < TuMoMatch::StageCount; ++stage) {
        fields[stage] = new QLineEdit(this);
        fields[stage]->setFixedWidth(width);
        form->addRow(TuMoMatch::stageName(stage) + QStringLiteral(":"), fields[stage]);
    }
    // Indices 0 to 3 are tied to half time, end of regular time, overtime and shoot-out, in the
    // order the stage loop created the fields.
    connect(fields[0], &QLineEdit::textEdited, this, &TuMoMatchEdit::halfTimeEntered);
    connect(fields[1], &QLineEdit::textEdited, this, &TuMoMatchEdit::endRegularEntered);
    connect(fields[2], &QLineEdit::textEdited, this, &TuMoMatchEdit::overTimeEntered);
    connect(fields[3], &QLineEdit::textEdited, this, &TuMoMatchEdit::penaltyEntered);

    layout->addSpacing(20);
    layout->addWidget(buttonRow());
    // setMatch is virtual, but the base constructor could only run its own version; this call
    // fills the labels, condition editors and fields now that they exist.
    setMatch(match);
}

void TuMoMatchEdit::setMatch(const TuMoMatch &match)
{
    TuMoMatchEditBase::setMatch(match);
    setWindowTitle(tr("Ergebnis Spiel: ") + QString::number(match.number()));
    // Team names come from the register: shown as text, never as markup.
    team1Label->setText(QStringLiteral("<b>") + match.team1Name().toHtmlEscaped());
    team2Label->setText(QStringLiteral("<b>") + match.team2Name().toHtmlEscaped());
    conditions1->setMatch(match);
    conditions2->setMatch(match);
    // The fields show the working copy just reset by the base, so loading another match replaces
    // any text typed for the previous one.
    for (int stage = 0; stage < TuMoMatch::StageCount; ++stage)
        fields[stage]->setText(working.resultText(stage));
}

void TuMoMatchEdit::halfTimeEntered(QString text)
{
    working.setResult(text, TuMoMatch::FirstHalf);
}

void TuMoMatchEdit::endRegularEntered(QString text)
{
    working.setResult(text, TuMoMatch::SecondHalf);
}

void TuMoMatchEdit::overTimeEntered(QString text)
{
    working.setResult(text, TuMoMatch::Overtime);
}

void TuMoMatchEdit::penaltyEntered(QString text)
{
    working.setResult(text, TuMoMatch::Shootout);
}

void TuMoMatchEdit::pullConditions()
{
    conditions1->getConditions(working);
    conditions2->getConditions(working);
}

bool TuMoMatchEdit::save()
{
    // Conditions are pulled first, so the handed-out match carries the condition editors' state as
    // well as the scores.
    pullConditions();
    return TuMoMatchEditBase::save();
}

bool TuMoMatchEdit::askUnsaved()
{
    // Without this pull, a change made only to conditions or cards would leave working equal to
    // saved, and it would be dropped without asking.
    pullConditions();
    return TuMoMatchEditBase::askUnsaved();
}
