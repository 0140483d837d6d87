#ifndef TUMOMATCHGROUPEDIT_H
#define TUMOMATCHGROUPEDIT_H

#include "kesudbstring.h"
#include "tumomatch.h"
#include "tumomatchgroup.h"
#include "tumorankinglist.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QWidget>

class CycleballLive;
class DetailToggleButton;
class KesuDBSelector;
class QCheckBox;
class QCompleter;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
class TextEditCompletion;
class TuMoMatchEdit;
class TuMoMatchEditBase;
class TuMoMatchLiveEdit;
class TuMoMatchTable;
class TuMoRankingTable;

// The editor of one match group inside a match-day editor: a working copy of the group,
// its date, time, organiser, venue, chief referee and jury in an options panel, the group
// ranking and the matches in two sections that open and close, and, while the
// competition runs, the result input of the match table. Everything the user changes
// lands in the working copy; the competition editor collects it through the day editor
// and stores it when the competition is saved.
class TuMoMatchGroupEdit : public QWidget
{
    Q_OBJECT

public:
    TuMoMatchGroupEdit(QWidget *parent, const TuMoMatchGroup &group, int competitionType, int competitionState);
    ~TuMoMatchGroupEdit() override;

    TuMoMatchGroup matchGroup() const { return group; }
    int matchCount() const;
    int teamCount() const;
    void groupRanking(TuMoRankingList &out) const;
    void refresh();
    // Offers to take another version of the group over; true when the user took it.
    bool mergeUpdate(const TuMoMatchGroup &other);

    TuMoMatchTable *matchTable() const { return matches; }
    TuMoRankingTable *rankingTable() const { return rankingTable_; }
    QWidget *optionsDetails() const { return details; }
    QDateEdit *dateField() const { return dateEdit; }
    QTimeEdit *timeField() const { return timeEdit; }
    KesuDBSelector *organiserChooser() const { return clubChooser; }
    KesuDBSelector *venueChooser() const { return locationChooser; }
    QCheckBox *allClubsBox() const { return allClubs; }
    DetailToggleButton *teamsToggle() const { return teamsButton; }
    DetailToggleButton *matchesToggle() const { return matchesButton; }
    QPushButton *liveToggle() const { return liveButton; }
    QPushButton *updateTeamsToggle() const { return updateTeamsButton; }
    QToolButton *substitutesToggle() const { return substitutesButton; }
    QLabel *substitutesLabel() const { return substitutesCount; }
    QPushButton *resultsServiceToggle() const { return cycleballToggle; }
    // The result or live dialog now open; null when none is.
    TuMoMatchEditBase *openDialog() const { return openEditor; }
    // The two dialogs, kept once built and loaded with the next match asked for.
    TuMoMatchEdit *resultDialog() const { return resultEditor; }
    TuMoMatchLiveEdit *liveDialog() const { return liveEditor; }
    QObject *resultsServiceLink() const { return m_cycleball; }

signals:
    void matchesChanged();
    void forwardResult(TuMoMatch match);
    // A dialog's match was written to the database as it stands.
    void matchStored(TuMoMatch match);
    void newGroupRanking(TuMoRankingList ranking);
    void newCompetitionRanking(TuMoRankingList ranking);

public slots:
    void updateMatches();
    // The group's ranking alone, as a team logo that has come since changes nothing else.
    void updateRanking();
    void rankingRequest();
    void freeze();
    void toggleTeams();
    void toggleMatches();
    void toggleOptions(bool open);
    void setDate(QDate date);
    void setTime(QTime time);
    void setChief(QString text);
    void setJury();
    void setAllLocations(int checkState);
    void setClub(const KesuDBString *entry);
    void setLocation(const KesuDBString *entry);
    void resultInput(int row, QString text, TuMoMatch::resultType type);
    void resultInput(int row, QString text);
    void resultInput(TuMoMatch data);
    void stepMatch(bool next);
    void requestEditor(int row);
    void bothLost(int row);
    void live();
    void editorClosed();
    void toggleCycleball();
    void updateTeams();
    void editSubstitudes();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *optionsPanel();
    QHBoxLayout *matchesRow();
    void openDialog(TuMoMatchEditBase *dialog);
    // Whether a dialog may open for the match: what it confirms is written at once, which
    // needs a stored competition. Offers to save the competition first.
    bool competitionStored(const TuMoMatch &match);
    void connectDialog(TuMoMatchEditBase *dialog);
    // The ranking of the one match with that number: its two teams, sorted when the match
    // has a result, else empty.
    void matchRanking(int number, TuMoRankingList &out) const;
    void showSubstituteCount();
    // The time field follows the group's date: empty and disabled while there is none.
    void showTime();
    void syncOrganiser();

    TuMoMatchGroup group;
    int competitionType;
    int competitionState;
    DetailToggleButton *teamsButton = nullptr;
    DetailToggleButton *matchesButton = nullptr;
    TuMoRankingTable *rankingTable_ = nullptr;
    TuMoMatchTable *matches = nullptr;
    QWidget *details = nullptr;
    DetailToggleButton *optionsButton = nullptr;
    QDateEdit *dateEdit = nullptr;
    QTimeEdit *timeEdit = nullptr;
    KesuDBSelector *clubChooser = nullptr;
    KesuDBSelector *locationChooser = nullptr;
    QCheckBox *allClubs = nullptr;
    QLineEdit *chiefEdit = nullptr;
    TextEditCompletion *juryEdit = nullptr;
    QStringList commissaireNames;
    QCompleter *completer = nullptr;
    QPushButton *liveButton = nullptr;
    QPushButton *updateTeamsButton = nullptr;
    QToolButton *substitutesButton = nullptr;
    QLabel *substitutesCount = nullptr;
    QPushButton *cycleballToggle = nullptr;
    TuMoMatchEditBase *openEditor = nullptr;
    TuMoMatchEdit *resultEditor = nullptr;
    TuMoMatchLiveEdit *liveEditor = nullptr;
    // The live link to the results service while its toggle is on.
    QObject *m_cycleball = nullptr;
    // What the organiser and venue choosers were last set from; refreshing them reads
    // the register, so an unchanged group skips it.
    QString organiserKey;
};

#endif // TUMOMATCHGROUPEDIT_H
