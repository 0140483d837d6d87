#ifndef TUMOCOMPETITIONCREATOR_H
#define TUMOCOMPETITIONCREATOR_H

#include "tumodoccreator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QPointer>

class TuMoMatchGroup;
class TuMoRankingList;

// The match plan of a competition: an overview (the teams with their players, the
// competition ranking and the rules) followed, for the chosen groups, either by a compact
// page per group (layout "swiss-iuc": date, venue, teams, matches, group ranking) or by a
// match report form per group that the officials complete by hand at the venue (layout
// "BDR": event data, roster, order of play with room for results, commissaires with
// signature lines, incidents).
class TuMoCompetitionCreator : public TuMoDocCreator
{
    Q_DECLARE_TR_FUNCTIONS(TuMoDocCreator)

public:
    struct Layout
    {
        int id;
        const char *name;
    };
    enum LayoutId { GroupPages = 0, MatchReports = 1 };
    // Values of the group choice besides a group's running index.
    enum { NoGroup = -2, AllGroups = -1 };

    TuMoCompetitionCreator(TuMoDB *db, int competitionId);
    TuMoCompetitionCreator(TuMoDB *db, const TuMoCompetition &competition);
    ~TuMoCompetitionCreator() override;

    // The layouts the program offers, also in its document-layout menu.
    static QList<Layout> layouts();
    // The layout chosen in that menu (stored with the database).
    static int storedLayout();

    QString title() override;
    QWidget *optionsWidget(QWidget *parent) override;
    void build() override;

    // The choices as the options show them; before the options exist, the stored layout,
    // both overview sections and every group.
    int layout() const;
    bool withTeams() const;
    bool withRanking() const;
    int selectedGroup() const;

    QComboBox *layoutChooser() const { return layoutBox; }
    QCheckBox *teamsCheck() const { return teamsBox; }
    QCheckBox *rankingCheck() const { return rankingBox; }
    QComboBox *groupChooser() const { return groupBox; }

    // The match report forms' title block: the working group of the federations and its members.
    static QString federationsName();
    static QString memberFederations();

protected:
    void buildGroupPages();
    void buildMatchReports();
    void htmlRoster(const TuMoMatchGroup &group);
    void htmlRankingWithPlayers(const TuMoRankingList &ranking);

private:
    bool isSelected(int index) const;

    QPointer<QComboBox> layoutBox;
    QPointer<QCheckBox> teamsBox;
    QPointer<QCheckBox> rankingBox;
    QPointer<QComboBox> groupBox;
};

#endif // TUMOCOMPETITIONCREATOR_H
