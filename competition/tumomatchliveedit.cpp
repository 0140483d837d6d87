/*
 * Live result entry for one match, written while it is played. It shows the team names and score
 * in large type, with plus and minus buttons (or F5/F9) per team, a condition editor per team,
 * five stage buttons, three countdown clocks (playing time, injury, pause) and up to two
 * scoreboard windows fed by signals. Each goal or condition change goes into the working copy and
 * is handed out at once; when that succeeds, saved follows working and userInput clears, so
 * askUnsaved asks only after a failed hand-out. setMatch needs every widget built, so the
 * constructor calls it last.
 */
#include "tumomatchliveedit.h"

#include "gridswap.h"
#include "kesuicon.h"
#include "peltoclock.h"
#include "texthelpers.h"
#include "tumocompetition.h"
#include "tumomatchconditionedit.h"
#include "tumoproperties.h"
#include "tumorankingpoints.h"
#include "tumoscoreboard.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>


namespace {

// Captions of the five stage buttons; the index is the button id, which the rest of the file uses
// as a stage number.
const char *const stageTexts[] = {"1. Half", "2. Half", "Overtime", "Penalty", "final"};

QLabel *centredLabel(const QString &text, QWidget *parent)
{
    QLabel *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TuMoMatchLiveEdit::TuMoMatchLiveEdit(QWidget *parent, const TuMoMatch &match)
    : TuMoMatchEditBase(parent, match)
{
    // Only a change to one of this match's two logos redraws the teams; the cache keys stored by
    // showTeams tell an unrelated picture apart.
    connect(PictureArrivals::instance(), &PictureArrivals::arrived, this, [this] {
        if (working.team1Logo().cacheKey() != shownLogos[0] || working.team2Logo().cacheKey() != shownLogos[1])
            showTeams();
    });
    // The ranking type is static and so shared by all scoreboards. Type 0 (league, tournament)
    // passes on the competition ranking and type 1 (preliminary and final, world cup) the group
    // ranking; any other type keeps the last setting.
    if (const TuMoCompetition *competition = dynamic_cast<const TuMoCompetition *>(match.competition())) {
        if (competition->type == TuMoCompetition::League || competition->type == TuMoCompetition::Tournament)
            TuMoScoreBoard::setRankingType(0);
        else if (competition->type == TuMoCompetition::PreliminaryAndFinal
                 || competition->type == TuMoCompetition::WorldCup)
            TuMoScoreBoard::setRankingType(1);
    }

    QVBoxLayout *layout = new QVBoxLayout(this);
    QHBoxLayout *top = new QHBoxLayout;
    layout->addLayout(top);
    mainGrid = new QGridLayout;
    top->addLayout(mainGrid, 10);
    top->addSpacing(50);

    QFont bigFont = font();
    // pointSize() is -1 for a font set in pixels, so qMax keeps the result positive; a 10 pt font
    // gives 22 pt.
    bigFont.setPointSize(qMax(1, bigFont.pointSize()) + 12);
    bigFont.setWeight(75);
    QFont buttonFont = font();
    buttonFont.setPointSize(20);
    buttonFont.setWeight(75);

    title = centredLabel(QString(), this);
    // The stage title spans all five grid columns of row 0.
    mainGrid->addWidget(title, 0, 0, 1, 5, Qt::AlignCenter);

    team1Label = new QLabel(this);
    team2Label = new QLabel(this);
    // A name holds its line ("RSV Musterstadt / 2" is read from across the table): its
    // columns take the width the name needs, and more when the window grows.
    for (QLabel *name : {team1Label, team2Label}) {
        name->setFont(bigFont);
        name->setAlignment(Qt::AlignCenter);
        name->setTextFormat(Qt::PlainText);
    }
    // Grid columns: 0 and 4 stretch, 1 and 3 hold the goals, 2 the separator; names span 0–1 and
    // 3–4, and swap relies on this layout.
    mainGrid->addWidget(team1Label, 1, 0, 1, 2, Qt::AlignRight);
    mainGrid->addWidget(centredLabel(QStringLiteral("<h1>-"), this), 1, 2, Qt::AlignCenter);
    mainGrid->addWidget(team2Label, 1, 3, 1, 2, Qt::AlignLeft);
    mainGrid->setColumnStretch(0, 10);
    mainGrid->setColumnStretch(4, 10);
    mainGrid->setColumnMinimumWidth(2, 50);

    // goalButtons holds plus then minus per team (team 1 at 0 and 1, team 2 at 2 and 3);
    // goalButton() computes the same index, e.g. team 2 minus gives 3.
    for (int team = 0; team < 2; ++team) {
        QWidget *pair = new QWidget(this);
        QHBoxLayout *row = new QHBoxLayout(pair);
        row->setContentsMargins(0, 0, 0, 0);
        QToolButton *plus = new QToolButton(pair);
        plus->setText(QStringLiteral("+"));
        plus->setFont(buttonFont);
        row->addWidget(plus);
        row->addSpacing(10);
        QToolButton *minus = new QToolButton(pair);
        minus->setText(QStringLiteral("-"));
        minus->setFont(buttonFont);
        row->addWidget(minus);
        goalButtons[team * 2] = plus;
        goalButtons[team * 2 + 1] = minus;
        if (team == 0) {
            connect(plus, &QToolButton::clicked, this, &TuMoMatchLiveEdit::incrementGoals1);
            connect(minus, &QToolButton::clicked, this, &TuMoMatchLiveEdit::decrementGoals1);
            mainGrid->addWidget(pair, 2, 0, Qt::AlignRight);
        } else {
            connect(plus, &QToolButton::clicked, this, &TuMoMatchLiveEdit::incrementGoals2);
            connect(minus, &QToolButton::clicked, this, &TuMoMatchLiveEdit::decrementGoals2);
            mainGrid->addWidget(pair, 2, 4, Qt::AlignLeft);
        }
    }
    goals1 = new QLabel(this);
    goals2 = new QLabel(this);
    // Read from across the table: the score is the largest thing in the dialog.
    goals1->setFont(bigFont);
    goals2->setFont(bigFont);
    mainGrid->addWidget(goals1, 2, 1, Qt::AlignRight);
    mainGrid->addWidget(centredLabel(QStringLiteral("<h1>:"), this), 2, 2, Qt::AlignCenter);
    mainGrid->addWidget(goals2, 2, 3, Qt::AlignLeft);
    mainGrid->setColumnMinimumWidth(1, 50);
    mainGrid->setColumnMinimumWidth(3, 50);
    // Row 3 stays empty as a gap before the condition editors.
    mainGrid->setRowMinimumHeight(3, 30);

    // Both editors read and write the same working match and differ only in the flag passed.
    conditions1 = new TuMoMatchConditionEdit(this, working, true);
    conditions2 = new TuMoMatchConditionEdit(this, working, false);
    connect(conditions1, &TuMoMatchConditionEdit::changed, this, &TuMoMatchLiveEdit::updateConditions);
    connect(conditions2, &TuMoMatchConditionEdit::changed, this, &TuMoMatchLiveEdit::updateConditions);
    mainGrid->addWidget(conditions1, 4, 0, 1, 2);
    mainGrid->addWidget(conditions2, 4, 3, 1, 2);
    // Row 5 takes spare height, keeping the stage buttons at the bottom.
    mainGrid->setRowStretch(5, 10);

    QHBoxLayout *stageRow = new QHBoxLayout;
    stageRow->addStretch(10);
    QGridLayout *stageGrid = new QGridLayout;
    // Exclusive, so exactly one stage is checked once setMatch has run; currentStage reads it.
    stages = new QButtonGroup(this);
    stages->setExclusive(true);
    for (int id = 0; id < 5; ++id) {
        QPushButton *button = new QPushButton(QString::fromLatin1(stageTexts[id]), this);
        button->setCheckable(true);
        stages->addButton(button, id);
        stageGrid->addWidget(button, 0, id);
        resultLabels[id] = centredLabel(QString(), this);
        resultLabels[id]->setTextFormat(Qt::PlainText);
        stageGrid->addWidget(resultLabels[id], 1, id, Qt::AlignCenter);
    }
    // A stage chosen by the user counts as an entry; the one chosen on loading does not.
    connect(stages, &QButtonGroup::idClicked, this, [this](int id) {
        userInput = true;
        newHalf(id);
    });
    stageRow->addLayout(stageGrid);
    stageRow->addStretch(10);
    mainGrid->addLayout(stageRow, 6, 0, 1, 5);

    top->addWidget(clockPanel());

    // Scoreboards can be hidden or minimised in their own windows without telling the dialog, so
    // their toggles are re-read every second while the dialog is shown.
    connect(&refresh, &QTimer::timeout, this, &TuMoMatchLiveEdit::updateToggle);
    refresh.setInterval(1000);

    layout->addSpacing(20);
    layout->addWidget(buttonRow());
    // Runs last: setMatch fills the labels, clocks, condition editors and stage buttons built
    // above.
    setMatch(match);
    // The dialog filters its own key presses for the clock and goal keys.
    installEventFilter(this);
}

TuMoMatchLiveEdit::~TuMoMatchLiveEdit()
{
    // The timer stops before the boards close so updateToggle does not run on boards being torn
    // down; the QPointers are null for boards already deleted.
    refresh.stop();
    closeBoards();
    // The boards are windows of their own; without the dialog nothing feeds them.
    for (QPointer<TuMoScoreBoard> &board : boards)
        delete board.data();
}

QWidget *TuMoMatchLiveEdit::clockPanel()
{
    QWidget *panel = new QWidget(this);
    QVBoxLayout *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(centredLabel(QStringLiteral("<h2>") + tr("Spielzeit"), panel));
    // Order matters: clocks[0] is the playing time that setMatch, the S/T keys and connectBoard
    // use; [1] injury, [2] pause.
    clocks[0] = newClock(panel, getEndSignalFile());
    column->addWidget(clocks[0]);
    column->addWidget(new QLabel(QStringLiteral("<b><hr>"), panel));

    QHBoxLayout *injury = new QHBoxLayout;
    injury->addStretch(1);
    injury->addWidget(new QLabel(QStringLiteral("<h3>") + tr("Verletzung"), panel));
    injury->addStretch(1);
    substitutesButton = new QToolButton(panel);
    substitutesButton->setIcon(kesuIcon(KesuIconGroup));
    QSize size = substitutesButton->iconSize();
    // The group icon is shown twice as wide as the style's icon size.
    size.setWidth(size.width() * 2);
    substitutesButton->setIconSize(size);
    substitutesButton->setToolTip(tr("Ersatzspieler"));
    connect(substitutesButton, &QToolButton::clicked, this, &TuMoMatchLiveEdit::editSubstitutes);
    injury->addWidget(substitutesButton);
    column->addLayout(injury);
    clocks[1] = newClock(panel, getInjuryEndSignalFile());
    column->addWidget(clocks[1]);
    column->addWidget(new QLabel(QStringLiteral("<b><hr>"), panel));

    column->addWidget(centredLabel(QStringLiteral("<h3>") + tr("Pause"), panel));
    clocks[2] = newClock(panel, getPauseEndSignalFile());
    column->addWidget(clocks[2]);
    column->addWidget(new QLabel(QStringLiteral("<b><hr>"), panel));
    column->addStretch(10);

    column->addWidget(centredLabel(QStringLiteral("<h3>") + tr("Anzeige") + QStringLiteral("</h3>"), panel));
    column->addSpacing(5);
    QHBoxLayout *display = new QHBoxLayout;
    display->addStretch(10);
    swapButton = new QToolButton(panel);
    swapButton->setIcon(kesuIcon(KesuIconSwap));
    swapButton->setCheckable(true);
    connect(swapButton, &QToolButton::clicked, this, &TuMoMatchLiveEdit::swap);
    display->addWidget(swapButton);
    display->addSpacing(20);
    // By reference, so each new button lands in boardButtons.
    for (QToolButton *&button : boardButtons) {
        button = boardToggleButton();
        display->addWidget(button);
    }
    display->addStretch(10);
    column->addLayout(display);
    return panel;
}

PeltoClock *TuMoMatchLiveEdit::newClock(QWidget *parent, const QString &endSound)
{
    // A countdown clock that plays the given sound when it runs out.
    PeltoClock *clock = new PeltoClock(parent, true, 0);
    clock->setCountDown(true);
    clock->hideToggle(true);
    clock->setEndSound(endSound);
    return clock;
}

QToolButton *TuMoMatchLiveEdit::boardToggleButton()
{
    QToolButton *button = new QToolButton(this);
    button->setIcon(QIcon(kesuIconPixmap(KesuIconEasel, false, QSize(40, 40))));
    button->setCheckable(true);
    connect(button, &QToolButton::clicked, this, &TuMoMatchLiveEdit::toggleScoreboard);
    return button;
}

QAbstractButton *TuMoMatchLiveEdit::stageButton(int id) const
{
    return stages->button(id);
}

QToolButton *TuMoMatchLiveEdit::goalButton(bool team1, bool plus) const
{
    return goalButtons[(team1 ? 0 : 2) + (plus ? 0 : 1)];
}

int TuMoMatchLiveEdit::currentStage() const
{
    // checkedId() is -1 if no stage is checked.
    return stages->checkedId();
}

void TuMoMatchLiveEdit::setMatch(const TuMoMatch &match)
{
    TuMoMatchEditBase::setMatch(match);
    setWindowTitle(tr("Ergebnis Spiel: ") + QString::number(match.number()));
    team1Label->setText(match.team1Name());
    team2Label->setText(match.team2Name());
    showTeams();

    // Clocks stop before their maxima change and reset afterwards, so each starts from the new
    // maximum. Competition times are minutes: 7 gives 420 seconds. The injury clock takes time(2)
    // and the pause clock time(1).
    for (PeltoClock *clock : clocks)
        clock->stop();
    if (const TuMoCompetition *competition = dynamic_cast<const TuMoCompetition *>(match.competition())) {
        clocks[0]->setMaxTime(uint(competition->time(0) * 60));
        clocks[1]->setMaxTime(uint(competition->time(2) * 60));
        clocks[2]->setMaxTime(uint(competition->time(1) * 60));
    }
    for (PeltoClock *clock : clocks)
        clock->resetClock();

    // The condition editors signal changes while loading; the flag makes updateConditions ignore
    // them, so loading is never handed out as input.
    loading = true;
    conditions1->setMatch(match);
    conditions2->setMatch(match);
    loading = false;

    // Picks the latest stage from Shootout down with goals stored (>= 0); a match with results for
    // both halves opens on the second half, a match without any on the first.
    int stage = TuMoMatch::FirstHalf;
    for (int s = TuMoMatch::Shootout; s > TuMoMatch::FirstHalf; --s) {
        if (match.goals1(s, false) >= 0) {
            stage = s;
            break;
        }
    }
    // setChecked emits no idClicked, so newHalf is called directly.
    stages->button(stage)->setChecked(true);
    stages->button(stage)->setFocus();
    newHalf(stage);
    displayGoals();
    emit newMatchname(match.label());
    // Cleared last: a carried score written by newHalf on loading is not user input.
    userInput = false;
}

// Rich-text title and board name for the stage; a stage without stored goals starts from the
// carried score, and all three clocks restart.
void TuMoMatchLiveEdit::newHalf(int which)
{
    const QString name = TuMoMatch::stageName(which);
    title->setText(QStringLiteral("<h1>") + name.toHtmlEscaped());
    emit newHalf(name);
    if (which < TuMoMatch::StageCount && working.goals1(which, false) < 0) {
        // Counts below zero are clamped, so a stage with nothing carried starts at 0:0.
        const QPair<int, int> carried = carriedScore(which);
        working.setResult(QStringLiteral("%1:%2").arg(carried.first).arg(carried.second), which);
    }
    displayGoals();
    for (PeltoClock *clock : clocks)
        clock->resetClock();
}

QPair<int, int> TuMoMatchLiveEdit::carriedScore(int stage) const
{
    return qMakePair(qMax(0, working.goals1(stage, true)), qMax(0, working.goals2(stage, true)));
}

void TuMoMatchLiveEdit::displayGoals()
{
    // Shows the current stage's score, sends it to the boards, asks for a fresh ranking and
    // refreshes the per-stage result line under each stage button.
    const QPair<int, int> score = carriedScore(currentStage());
    goals1->setText(QStringLiteral("<h1>%1").arg(score.first));
    goals2->setText(QStringLiteral("<h1>%1").arg(score.second));
    emit newResult(score.first, score.second);
    emit requestRanking();
    for (int id = 0; id < 5; ++id)
        resultLabels[id]->setText(working.resultText(id));
}

void TuMoMatchLiveEdit::changeGoals(bool team1, int delta)
{
    const int stage = currentStage();
    QPair<int, int> score = carriedScore(stage);
    // The reference picks the count of the team that scored, leaving the other as it was.
    int &goals = team1 ? score.first : score.second;
    // A stored score may stand at the end of an int already: a further goal keeps it there.
    goals = qMax(0, saturatedInt(qint64(goals) + delta));
    // The whole score of the stage is stored, and handOutEntered passes it on at once.
    working.setResult(QStringLiteral("%1:%2").arg(score.first).arg(score.second), stage);
    displayGoals();
    userInput = true;
    handOutEntered();
}

void TuMoMatchLiveEdit::incrementGoals1()
{
    changeGoals(true, 1);
}

void TuMoMatchLiveEdit::decrementGoals1()
{
    changeGoals(true, -1);
}

void TuMoMatchLiveEdit::incrementGoals2()
{
    changeGoals(false, 1);
}

void TuMoMatchLiveEdit::decrementGoals2()
{
    changeGoals(false, -1);
}

// Condition edits are pulled into working and handed out like goals, except while setMatch loads
// the editors.
void TuMoMatchLiveEdit::updateConditions()
{
    if (loading)
        return;
    conditions1->getConditions(working);
    conditions2->getConditions(working);
    displayGoals();
    userInput = true;
    handOutEntered();
}

void TuMoMatchLiveEdit::handOutEntered()
{
    if (!userInput)
        return;
    // On failure userInput stays set, so askUnsaved later offers the usual question.
    if (handOut()) {
        saved = working;
        userInput = false;
    }
}

bool TuMoMatchLiveEdit::save()
{
    // The editors keep their values until read, so they are pulled into working before the base
    // class stores it.
    conditions1->getConditions(working);
    conditions2->getConditions(working);
    displayGoals();
    if (!TuMoMatchEditBase::save())
        return false;
    userInput = false;
    return true;
}

bool TuMoMatchLiveEdit::askUnsaved()
{
    // Live entry hands out what was entered on the way and never asks, unless storing
    // it failed: then the usual question lets the user keep or drop it.
    TuMoMatch pulled = working;
    // Conditions and cards are read into a copy and compared with saved; a difference not yet
    // handed out counts as input.
    conditions1->getConditions(pulled);
    conditions2->getConditions(pulled);
    if (pulled.teamCondition1() != saved.teamCondition1() || pulled.teamCondition2() != saved.teamCondition2()
        || pulled.cards1() != saved.cards1() || pulled.cards2() != saved.cards2())
        userInput = true;
    // Working takes the pulled conditions whether or not they differ.
    working = pulled;
    if (!userInput)
        return false;
    displayGoals();
    // One more hand-out; only if it fails again does the base class ask.
    handOutEntered();
    if (!userInput)
        return false;
    return TuMoMatchEditBase::askUnsaved();
}

void TuMoMatchLiveEdit::swap()
{
    // Names and condition editors start at columns 0 and 3, goal buttons sit at 0 and 4, goals at
    // 1 and 3; swapping twice restores the layout.
    for (int row : {1, 4})
        exchangeGridCells(mainGrid, row, 0, 3);
    exchangeGridCells(mainGrid, 2, 0, 4);
    exchangeGridCells(mainGrid, 2, 1, 3);
    swappedSides = !swappedSides;
    {
        // The button's signals are blocked while it follows swappedSides; its icon is 40 pixels
        // when on, the style size when off.
        const QSignalBlocker blocker(swapButton);
        swapButton->setChecked(swappedSides);
        const int edge = style()->pixelMetric(QStyle::PM_ButtonIconSize);
        swapButton->setIconSize(swappedSides ? QSize(40, 40) : QSize(edge, edge));
    }
    emit swapped(swappedSides);
}

bool TuMoMatchLiveEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return TuMoMatchEditBase::eventFilter(watched, event);
    QKeyEvent *key = static_cast<QKeyEvent *>(event);
    // S or T starts and stops the playing-time clock only.
    if (key->key() == Qt::Key_S || key->key() == Qt::Key_T) {
        clocks[0]->startStop();
        return true;
    }
    if (key->key() == Qt::Key_F5 || key->key() == Qt::Key_F9) {
        // F5 counts for the team on the left, F9 for the one on the right.
        bool team1 = key->key() == Qt::Key_F5;
        // After a swap the left side shows team 2, so F5 counts for team 2.
        if (swappedSides)
            team1 = !team1;
        // Only Shift alone subtracts; Shift with another modifier still adds.
        const bool plus = key->modifiers() != Qt::ShiftModifier;
        qDebug("got goal key team=%d plus=%d", team1 ? 1 : 2, plus ? 1 : 0);
        changeGoals(team1, plus ? 1 : -1);
        return true;
    }
    return TuMoMatchEditBase::eventFilter(watched, event);
}

void TuMoMatchLiveEdit::toggleScoreboard()
{
    // The sender tells which of the two board buttons was clicked; any other sender is ignored.
    int number = -1;
    for (int i = 0; i < 2; ++i) {
        if (sender() == boardButtons[i])
            number = i;
    }
    if (number < 0)
        return;
    TuMoScoreBoard *board = boards[number];
    if (board) {
        // A board shown and not minimised is hidden; otherwise it is restored from minimised and
        // brought forward.
        if (board->isVisible() && !board->isMinimized()) {
            board->hide();
        } else {
            board->setWindowState(board->windowState() & ~Qt::WindowMinimized);
            board->show();
            board->activateWindow();
            board->raise();
        }
        updateToggle();
        return;
    }
    // Built without a parent, so it is a window of its own; the QPointer clears if it is deleted
    // elsewhere.
    board = new TuMoScoreBoard(number);
    boards[number] = board;
    connectBoard(board);
    board->show();
    board->activateWindow();
    board->raise();
    updateToggle();
}

void TuMoMatchLiveEdit::connectBoard(TuMoScoreBoard *board)
{
    PeltoClock *clock = clocks[0];
    // The clock signals carry only changes, so the board gets the current maximum, elapsed time
    // and running state right after connecting.
    connect(clock, &PeltoClock::started, board, &TuMoScoreBoard::startClock);
    connect(clock, &PeltoClock::stopped, board, &TuMoScoreBoard::stopClock);
    connect(clock, &PeltoClock::reseted, board, &TuMoScoreBoard::resetClock);
    connect(clock, &PeltoClock::maxTime, board, &TuMoScoreBoard::setMaxTime);
    board->setMaxTime(clock->maximumSeconds());
    board->startClock(clock->elapsedSeconds());
    if (!clock->isRunning())
        board->stopClock();
    connect(this, &TuMoMatchLiveEdit::newTeams, board, &TuMoScoreBoard::newTeams);
    connect(this, &TuMoMatchLiveEdit::newResult, board, &TuMoScoreBoard::newResult);
    connect(this, qOverload<QString>(&TuMoMatchLiveEdit::newHalf), board, &TuMoScoreBoard::newHalf);
    connect(this, &TuMoMatchLiveEdit::swapped, board, &TuMoScoreBoard::swap);
    connect(this, &TuMoMatchLiveEdit::newRanking, board, qOverload<QString, int>(&TuMoScoreBoard::setRanking));
    connect(this, &TuMoMatchLiveEdit::newMatchname, board, &TuMoScoreBoard::setMatchname);
    // These emits reach every connected board, not only the new one, and give it the score, teams,
    // stage, side and match name.
    displayGoals();
    showTeams();
    emit newHalf(TuMoMatch::stageName(currentStage()));
    emit swapped(swappedSides);
    // A board's ranking request is passed on as the dialog's own requestRanking.
    connect(board, &TuMoScoreBoard::requestRanking, this, &TuMoMatchLiveEdit::requestRanking);
    emit newMatchname(working.label());
}

void TuMoMatchLiveEdit::updateToggle()
{
    for (int i = 0; i < 2; ++i) {
        QToolButton *button = boardButtons[i];
        const QSignalBlocker blocker(button);
        // A toggle is on only for a board that exists, is visible and is not minimised.
        const bool shown = boards[i] && boards[i]->isVisible() && !boards[i]->isMinimized();
        button->setChecked(shown);
        const int edge = style()->pixelMetric(QStyle::PM_ButtonIconSize);
        button->setIconSize(shown ? QSize(40, 40) : QSize(edge, edge));
    }
}

void TuMoMatchLiveEdit::rankingHtml(const TuMoRankingList &ranking)
{
    QString html;
    const TuMoRankingPoints noPoints;
    // The match's two team ids and an empty points table go to the HTML; the boards get it with
    // the row count.
    ranking.toHtml(html, working.team1ID(), working.team2ID(), &noPoints);
    emit newRanking(html, ranking.size());
}

void TuMoMatchLiveEdit::newGroupRanking(TuMoRankingList ranking)
{
    // Passes the group ranking on only when the boards show group rankings (type 1).
    if (TuMoScoreBoard::rankingType() == 1)
        rankingHtml(ranking);
}

void TuMoMatchLiveEdit::newCompetitionRanking(TuMoRankingList ranking)
{
    // Passes the competition ranking on only under type 0.
    if (TuMoScoreBoard::rankingType() == 0)
        rankingHtml(ranking);
}

void TuMoMatchLiveEdit::closeBoards()
{
    for (const QPointer<TuMoScoreBoard> &board : boards) {
        // Only boards shown and not minimised are closed.
        if (board && board->isVisible() && !board->isMinimized())
            board->close();
    }
}

void TuMoMatchLiveEdit::closeEvent(QCloseEvent *event)
{
    TuMoMatchEditBase::closeEvent(event);
    // The base class may refuse the close; boards and clocks then stay as they are.
    if (!event->isAccepted())
        return;
    closeBoards();
    // A closed live entry keeps no clock running behind the table's back.
    for (PeltoClock *clock : clocks)
        clock->stop();
}

void TuMoMatchLiveEdit::showEvent(QShowEvent *event)
{
    TuMoMatchEditBase::showEvent(event);
    // The toggle refresh runs only while the dialog is shown.
    refresh.start();
}

void TuMoMatchLiveEdit::hideEvent(QHideEvent *event)
{
    refresh.stop();
    TuMoMatchEditBase::hideEvent(event);
}

void TuMoMatchLiveEdit::showTeams()
{
    const QImage logo1 = working.team1Logo();
    const QImage logo2 = working.team2Logo();
    // Remembered so the logo arrival check in the constructor redraws only on a changed logo.
    shownLogos[0] = logo1.cacheKey();
    shownLogos[1] = logo2.cacheKey();
    emit newTeams(working.team1Name(), working.team2Name(), logo1, logo2);
}
