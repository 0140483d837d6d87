#ifndef TUMOSUBSTITUDEVIEWER_H
#define TUMOSUBSTITUDEVIEWER_H

#include <QTextEdit>

class TuMoDB;
class TuMoSubstitudeList;

// A read-only table of who stood in for whom, with the teams: the substitutions of a
// whole competition as the competition editor shows them.
class TuMoSubstitudeViewer : public QTextEdit
{
    Q_OBJECT

public:
    TuMoSubstitudeViewer(TuMoDB *db, QWidget *parent);

    // Shows the list; the list is sorted by it.
    void setList(TuMoSubstitudeList &list);

private:
    TuMoDB *database;
};

#endif // TUMOSUBSTITUDEVIEWER_H
