#ifndef TUMOMATCHLIVEEDIT_H
#define TUMOMATCHLIVEEDIT_H

#include "tumomatcheditbase.h"
#include "tumorankinglist.h"
#include "tumoscoreboard.h"

#include <QImage>
#include <QPair>
#include <QPointer>
#include <QTimer>

class PeltoClock;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class TuMoMatchConditionEdit;

// Result entry at the table while a match is played: goals counted with the plus and
// minus buttons or F5 (left team) and F9 (right team), the stage of the match, the match,
// injury and break clocks, each team's condition and cards, the substitutes, and up to two
// audience scoreboards that follow everything. Each change is handed to the group editor
// at once; a match that was only looked at is handed nowhere.
class TuMoMatchLiveEdit : public TuMoMatchEditBase
{
    Q_OBJECT

public:
    TuMoMatchLiveEdit(QWidget *parent, const TuMoMatch &match);
    ~TuMoMatchLiveEdit() override;

    void setMatch(const TuMoMatch &match) override;
    bool askUnsaved() override;

    // The stage shown: 0 to 3 a stage of the match, 4 the final result.
    int currentStage() const;
    bool isSwapped() const { return swappedSides; }
    bool hasUserInput() const { return userInput; }
    PeltoClock *matchClock() const { return clocks[0]; }
    PeltoClock *injuryClock() const { return clocks[1]; }
    PeltoClock *breakClock() const { return clocks[2]; }
    QAbstractButton *stageButton(int id) const;
    QLabel *stageResultLabel(int id) const { return resultLabels[id]; }
    QLabel *goalsLabel(bool team1) const { return team1 ? goals1 : goals2; }
    QLabel *teamLabel(bool team1) const { return team1 ? team1Label : team2Label; }
    QLabel *titleText() const { return title; }
    QToolButton *goalButton(bool team1, bool plus) const;
    QToolButton *swapToggle() const { return swapButton; }
    QToolButton *boardToggle(int board) const { return boardButtons[board]; }
    QToolButton *substitutesToggle() const { return substitutesButton; }
    TuMoScoreBoard *scoreBoard(int board) const { return boards[board]; }
    TuMoMatchConditionEdit *conditionEdit(bool team1) const { return team1 ? conditions1 : conditions2; }
    QGridLayout *grid() const { return mainGrid; }
    const QTimer &refreshTimer() const { return refresh; }

signals:
    void editSubstitutes();
    void requestRanking();
    void newResult(int goals1, int goals2);
    void newTeams(QString team1, QString team2, QImage logo1, QImage logo2);
    void newHalf(QString name);
    void swapped(bool on);
    void newRanking(QString html, int count);
    void newMatchname(QString name);

public slots:
    void newGroupRanking(TuMoRankingList ranking);
    void newCompetitionRanking(TuMoRankingList ranking);
    bool save() override;
    void swap();
    void newHalf(int which);
    void incrementGoals1();
    void decrementGoals1();
    void incrementGoals2();
    void decrementGoals2();
    void updateConditions();
    void toggleScoreboard();
    void updateToggle();
    void displayGoals();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *clockPanel();
    PeltoClock *newClock(QWidget *parent, const QString &endSound);
    QToolButton *boardToggleButton();
    void connectBoard(TuMoScoreBoard *board);
    void closeBoards();
    void changeGoals(bool team1, int delta);
    // The goals of both teams at a stage, carried from the last stage with a result.
    QPair<int, int> carriedScore(int stage) const;
    // Hands the match out when the user entered something since it was loaded.
    void handOutEntered();
    void rankingHtml(const TuMoRankingList &ranking);
    // Tells the scoreboards the teams of the match; again when a logo that was still
    // being read has come.
    void showTeams();

    QGridLayout *mainGrid = nullptr;
    QLabel *title = nullptr;
    QLabel *team1Label = nullptr;
    QLabel *team2Label = nullptr;
    QLabel *goals1 = nullptr;
    QLabel *goals2 = nullptr;
    QButtonGroup *stages = nullptr;
    QLabel *resultLabels[5] = {};
    PeltoClock *clocks[3] = {};
    QToolButton *swapButton = nullptr;
    bool swappedSides = false;
    TuMoMatchConditionEdit *conditions1 = nullptr;
    TuMoMatchConditionEdit *conditions2 = nullptr;
    QToolButton *boardButtons[2] = {};
    QPointer<TuMoScoreBoard> boards[2];
    QToolButton *substitutesButton = nullptr;
    QToolButton *goalButtons[4] = {};
    QTimer refresh;
    // While a match is loaded, its condition widgets' changes are not the user's.
    bool loading = false;
    // The user changed the match since it was loaded or last handed out.
    bool userInput = false;
    // The logos the scoreboards were told last.
    qint64 shownLogos[2] = {};
};

#endif // TUMOMATCHLIVEEDIT_H
