#ifndef TUMOOVERVIEWCREATOR_H
#define TUMOOVERVIEWCREATOR_H

#include "tumodoccreator.h"

#include <QPointer>

class QButtonGroup;

// The overview of a competition: its teams by group (optionally with substitutes and
// each player's details), the appointments of every match day with date, venue and start
// of each group, and the competition's regulations.
class TuMoOverviewCreator : public TuMoDocCreator
{
    Q_DECLARE_TR_FUNCTIONS(TuMoDocCreator)

public:
    // Option bits, the IDs of the check boxes.
    enum Option { WithSubstitutes = 1, WithDetails = 2 };

    TuMoOverviewCreator(TuMoDB *db, const TuMoCompetition &competition);
    TuMoOverviewCreator(TuMoDB *db, int competitionId);
    ~TuMoOverviewCreator() override;

    QString title() override;
    QWidget *optionsWidget(QWidget *parent) override;
    void build() override;

    // The option bits as the boxes show them; 0 while they were never made.
    int options() const;

private:
    QPointer<QButtonGroup> buttons;
};

#endif // TUMOOVERVIEWCREATOR_H
