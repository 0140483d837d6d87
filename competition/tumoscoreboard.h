#ifndef TUMOSCOREBOARD_H
#define TUMOSCOREBOARD_H

#include <QImage>
#include <QString>
#include <QWidget>

class KesuTextView;
class PeltoClock;
class QAction;
class QActionGroup;
class QGridLayout;
class QMenu;
class QSplitter;
class ResizeLabel;

// The audience display of a running match, a window of its own for a second screen or a
// projector: the stage, the match time, both teams with their logos, the score, and below
// either the ranking or the match name. Every text fits itself to its share of the
// window, so the board can be resized freely and made full screen. Live result entry
// feeds it by signals; font and colours are kept per board in the user's settings.
class TuMoScoreBoard : public QWidget
{
    Q_OBJECT

public:
    explicit TuMoScoreBoard(int boardNumber);
    ~TuMoScoreBoard() override;

    // Which ranking the boards and live entry show: 0 the competition's, 1 the group's.
    // One value for the whole program.
    static int rankingType();
    static void setRankingType(int type);

    // The settings key of this board: the key itself for board 0, the key and the
    // board's number for any other.
    QString settingsKey(const QString &key) const;

    int number() const { return boardNumber; }
    bool sidesAreSwapped() const { return sidesSwapped; }
    bool matchNameShown() const { return matchNameEnabled; }
    ResizeLabel *stageLabel() const { return halfLabel; }
    ResizeLabel *clockLabel() const { return timeLabel; }
    ResizeLabel *teamLabel(bool first) const { return first ? team1Label : team2Label; }
    ResizeLabel *goalsLabel(bool first) const { return first ? goals1Label : goals2Label; }
    ResizeLabel *logoLabel(bool first) const { return first ? logo1Label : logo2Label; }
    QGridLayout *grid() const { return scoreGrid; }
    KesuTextView *lowerView() const { return rankingView; }
    QSplitter *split() const { return splitter; }
    PeltoClock *boardClock() const { return clock; }
    QMenu *contextMenu() const { return menu; }
    QActionGroup *rankingTypes() const { return rankingTypeGroup; }
    QAction *fullScreenAction() const { return fullScreen; }

signals:
    void requestRanking();

public slots:
    void stopClock();
    void resetClock();
    void startClock(int time);
    void setMaxTime(uint time);
    void newResult(int goals1, int goals2);
    void newTeams(QString team1, QString team2, QImage logo1, QImage logo2);
    void newHalf(QString name);
    void swap(bool s);
    void setRanking(QString text, int count);
    void setRanking(QString text);
    void setMatchname(QString name);
    void selectFont(QAction *action);
    void selectBackground();
    void selectForeground();
    void toggleFullScreen();
    void swapLocal(bool on);
    void showFrame(bool on);
    void setMultiline(bool on);
    void setContent(QAction *action);
    void setContent();
    void rankingTypeSelected(QAction *action);
    void reset();
    void enableMatchName(bool on);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void buildMenu();
    void readSettings();
    void applyForeground(const QColor &color);
    void applyBackground(const QColor &color);
    void exchangeSides();
    // A colour dialog starting at `start`; the colour chosen is applied and kept under
    // the board's key. Cancelled: nothing.
    void chooseColor(const QColor &start, const QString &key, void (TuMoScoreBoard::*apply)(const QColor &));

    ResizeLabel *halfLabel = nullptr;
    ResizeLabel *timeLabel = nullptr;
    ResizeLabel *logo1Label = nullptr;
    ResizeLabel *logo2Label = nullptr;
    ResizeLabel *team1Label = nullptr;
    ResizeLabel *team2Label = nullptr;
    ResizeLabel *goals1Label = nullptr;
    ResizeLabel *goals2Label = nullptr;
    QGridLayout *scoreGrid = nullptr;
    KesuTextView *rankingView = nullptr;
    PeltoClock *clock = nullptr;
    bool sidesSwapped = false;
    bool localSwap = false;
    QMenu *menu = nullptr;
    QActionGroup *rankingTypeGroup = nullptr;
    QAction *fullScreen = nullptr;
    int boardNumber = 0;
    QSplitter *splitter = nullptr;
    QString matchName;
    bool matchNameEnabled = false;
};

#endif // TUMOSCOREBOARD_H
