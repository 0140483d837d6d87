#ifndef TUMOTEAMEDIT_H
#define TUMOTEAMEDIT_H

#include "recordeditor.h"
#include "tumoteamdata.h"

class AthleteSelectionTable;
class KesuDBSelector;
class QComboBox;
class QLineEdit;
class TuMoDB;
class VereinSelector;
struct KesuDBString;

// A team keeps its database ID in a plain member.
template <>
struct RecordId<TuMoTeamData>
{
    static int of(const TuMoTeamData &team) { return team.id; }
    static void forget(TuMoTeamData &team) { team.id = 0; }
};

// The editor of one team: name, discipline, age class, class ("Spielklasse"), up to
// seven regular players and four substitutes chosen among the register's athletes, and
// a club choice that narrows the athletes offered. Before it stores a team it checks the
// line-up against the discipline's rules, asks before a name or line-up change reaches
// the competitions that list the team, and never stores a second copy of a team: it
// offers to merge with the existing one instead. It follows what other windows do to
// the same team.
class TuMoTeamEdit : public RecordEditor<TuMoTeamData>
{
    Q_OBJECT

public:
    // The rows of the tables: the most regulars a discipline has, and the substitutes.
    static constexpr int regularRows = 7;
    static constexpr int substituteRows = 4;

    TuMoTeamEdit(TuMoDB *db, int id, bool copy);
    ~TuMoTeamEdit() override;

    // The open editor of a stored team is raised; new teams and copies get a new one.
    static TuMoTeamEdit *open(TuMoDB *db, int id, bool copy);
    // A new editor filled with `record` (from a registration); after each successful save
    // *record holds the stored team with its ID. A faulty record shows its faults at once.
    static TuMoTeamEdit *openRecord(TuMoDB *db, TuMoTeamData *record);

    KesuDBSelector *disciplineSelector() const { return disciBox; }
    KesuDBSelector *ageClassSelector() const { return ageBox; }
    VereinSelector *clubSelector() const { return clubBox; }
    AthleteSelectionTable *regularsTable() const { return regulars; }
    AthleteSelectionTable *substitutesTable() const { return substitutes; }

public slots:
    void test() override;
    bool save() override;
    void disciSelected(const KesuDBString *disci);
    void ageSelected(const KesuDBString *age);
    void slotName(const QString &text);
    void slotClass(const QString &text);
    void slotRegularsChanged();
    void slotSubstitutesChanged();
    void slotTeamRemoved(int ID);
    void slotTeamChanged(int ID);
    void editNext();

private:
    void showData() override;
    void updateAgeClasses();
    void setRecord(TuMoTeamData *record);
    bool askChangeAll();
    void joinWith(int otherId);

    TuMoDB *tumoDb;
    TuMoTeamData *outsideRecord;
    QLineEdit *nameEdit;
    KesuDBSelector *disciBox;
    KesuDBSelector *ageBox;
    VereinSelector *clubBox;
    QComboBox *classBox;
    AthleteSelectionTable *regulars;
    AthleteSelectionTable *substitutes;
};

#endif // TUMOTEAMEDIT_H
