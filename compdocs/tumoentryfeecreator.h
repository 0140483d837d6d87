#ifndef TUMOENTRYFEECREATOR_H
#define TUMOENTRYFEECREATOR_H

#include "tumodoccreator.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class QComboBox;

// The entry fee of a competition: the teams grouped by the clubs of their persons, the fee
// charged once per team. Its options choose the overview (a table of what each club owes,
// with a blank to tick off payment, and the total) or receipts, for all clubs or for one,
// painted two to a page with a cut line between them.
class TuMoEntryFeeCreator : public TuMoDocCreator
{
    Q_DECLARE_TR_FUNCTIONS(TuMoDocCreator)

public:
    // The teams charged to one club text (the names of the clubs of a team's persons).
    struct ClubEntry
    {
        QStringList teams;
        QString clubs;
    };
    // Values of the choice besides a club's position.
    enum { Overview = -2, AllClubs = -1 };

    TuMoEntryFeeCreator(TuMoDB *db, int competitionId);
    TuMoEntryFeeCreator(TuMoDB *db, const TuMoCompetition &competition);
    ~TuMoEntryFeeCreator() override;

    QString title() override;
    // Print, preview and PDF: the receipts are painted on a printer.
    int capabilities() override;
    QWidget *optionsWidget(QWidget *parent) override;
    void build() override;
    // The receipts; always 1.
    int paint(QPainter *painter) override;

    // -2 the overview, -1 receipts of all clubs (also while there is no chooser), else the
    // position of the club.
    int selectedClub() const;
    void collectClubs();
    const QList<ClubEntry> &clubList() const { return clubs; }
    QComboBox *clubChooser() const { return clubBox; }

    // An amount as "%7.2f " and the currency, as the rows show it.
    static QString moneyText(double amount, const QString &currency);

private:
    QPointer<QComboBox> clubBox;
    QList<ClubEntry> clubs;
};

#endif // TUMOENTRYFEECREATOR_H
