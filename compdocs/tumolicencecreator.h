#ifndef TUMOLICENCECREATOR_H
#define TUMOLICENCECREATOR_H

#include "tumodoccreator.h"

#include <QPointer>

class QComboBox;

// The licence-control sheet of one match group, for internal use by the officials at the
// venue: venue, date and begin of the group, and every team of the group with its
// players' names, UCI-IDs and years of birth, with a wide column for substitutes written
// in by hand. The group is chosen in the options when the competition has several.
class TuMoLicenceCreator : public TuMoDocCreator
{
    Q_DECLARE_TR_FUNCTIONS(TuMoDocCreator)

public:
    TuMoLicenceCreator(TuMoDB *db, int competitionId);
    TuMoLicenceCreator(TuMoDB *db, const TuMoCompetition &competition);
    ~TuMoLicenceCreator() override;

    QString title() override;
    QWidget *optionsWidget(QWidget *parent) override;
    void build() override;

    // The running index of the chosen group; -1 (the first group) without a chooser.
    int selectedGroup() const;
    QComboBox *groupChooser() const { return groupBox; }

private:
    QPointer<QComboBox> groupBox;
};

#endif // TUMOLICENCECREATOR_H
