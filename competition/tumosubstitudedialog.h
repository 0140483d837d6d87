#ifndef TUMOSUBSTITUDEDIALOG_H
#define TUMOSUBSTITUDEDIALOG_H

#include <QDialog>

class TuMoMatchGroup;
class TuMoSubstitudeEdit;

// The substitutes of one match group in a window of their own, with a button that
// creates a new person for a substitute not yet in the register. There is nothing to
// save: each choice changes the group's list at once.
class TuMoSubstitudeDialog : public QDialog
{
    Q_OBJECT

public:
    TuMoSubstitudeDialog(QWidget *parent, TuMoMatchGroup *group);

    TuMoSubstitudeEdit *editor() const { return table; }

public slots:
    void newAthlete();

private:
    TuMoMatchGroup *group;
    TuMoSubstitudeEdit *table = nullptr;
};

#endif // TUMOSUBSTITUDEDIALOG_H
