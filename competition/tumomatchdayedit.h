#ifndef TUMOMATCHDAYEDIT_H
#define TUMOMATCHDAYEDIT_H

#include "tumomatch.h"
#include "tumomatchday.h"
#include "tumorankinglist.h"

#include <QList>
#include <QString>
#include <QWidget>

class DetailToggleButton;
class QLabel;
class QLineEdit;
class QToolButton;
class TuMoMatchGroupEdit;

// The editor of one match day inside the competition editor: a header row with a fold
// button, a protect button, the day's name and a summary, and one group editor per group
// side by side. It relays the groups' changes up to the competition editor and the
// competition ranking down to the groups, hands the edited day back, merges an updated
// version group by group, and protects the day's results once the user agrees.
//
// A season has many days and most stay folded: the group editors of a day are built
// when the day is first painted (or first asked for), and until then the day hands back
// and counts the groups it was given.
class TuMoMatchDayEdit : public QWidget
{
    Q_OBJECT

public:
    TuMoMatchDayEdit(QWidget *parent, const TuMoMatchDay &day, int competitionType, int competitionState);
    ~TuMoMatchDayEdit() override;

    TuMoMatchDay getMatchDay() const;
    void ranking(TuMoRankingList &list) const;
    bool mergeUpdate(const TuMoMatchDay &other);

    // The group editors, built first when they are not yet.
    const QList<TuMoMatchGroupEdit *> &groupEditors();
    bool hasGroupEditors() const { return built; }
    QLineEdit *nameField() const { return nameEdit; }
    QLabel *summaryLabel() const { return summary; }
    DetailToggleButton *detailToggle() const { return detailButton; }
    QToolButton *protectButton() const { return protect; }
    QWidget *detailsWidget() const { return details; }

signals:
    void matchesChanged();
    // A group's dialog wrote this match to the database.
    void matchStored(const TuMoMatch &match);
    // The group editors were built; filling them turned the day `before` into `after`.
    void groupsBuilt(const TuMoMatchDay &before, const TuMoMatchDay &after);
    void frozen();
    void newCompetitionRanking(const TuMoRankingList &ranking);

public slots:
    void updateMatches();
    void updateRankings();
    void toggleDetails();
    void updateAll();
    void freeze();
    void slotName(QString text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGroups();

    TuMoMatchDay day;
    int competitionType;
    int competitionState;
    QLineEdit *nameEdit = nullptr;
    QLabel *summary = nullptr;
    DetailToggleButton *detailButton = nullptr;
    QToolButton *protect = nullptr;
    QWidget *details = nullptr;
    QList<TuMoMatchGroupEdit *> groups;
    bool built = false;
    bool buildQueued = false;
    bool foldPending = false;
};

#endif // TUMOMATCHDAYEDIT_H
