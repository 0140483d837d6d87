#ifndef TUMOCOMPETITIONADMIN_DIALOGNEW_H
#define TUMOCOMPETITIONADMIN_DIALOGNEW_H

#include <QDialog>

class KesuDBSelector;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class TuMoDB;

// The small question how a new competition is to be made: from one of the stored
// templates, chosen in a drop-down, or from a template file. The row not chosen is
// disabled, and templateID() reads the choice.
class TuMoCompetitionAdmin_DialogNew : public QDialog
{
    Q_OBJECT

public:
    TuMoCompetitionAdmin_DialogNew(QWidget *parent, TuMoDB *db);
    ~TuMoCompetitionAdmin_DialogNew() override;

    // -1 for a template file, else the chosen template's competition ID (0: none chosen).
    int templateID();

    KesuDBSelector *templateSelector() const { return selector; }
    QButtonGroup *choice() const { return group; }

public slots:
    void selectionChanged();

private:
    QGridLayout *grid;
    QButtonGroup *group;
    KesuDBSelector *selector;
};

#endif // TUMOCOMPETITIONADMIN_DIALOGNEW_H
