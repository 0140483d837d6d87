#ifndef WERTUNGSBOGEN_H
#define WERTUNGSBOGEN_H

#include "kesuprint.h"
#include "kesuptrlist.h"
#include "korrelation.h"
#include "reglementrecords.h"
#include "uebungentry.h"
#include "wertungdata.h"
#include "wertungsbogendata.h"
#include "wertungsbogenheader.h"

#include <QList>
#include <QRect>
#include <QString>

class AddressDB;
class Competition;
class ExpandedAthlete;
class QPainter;
class ReglementDB;

// The score sheet of artistic cycling: one team's sheet with its list of up to 30
// exercises. It checks the sheet against the registration database and the rulebook
// (athletes, age class, exercises, transitions, stand turns, single exercises), keeps
// the sheet's check sum, compares the marks of several judges and prints itself, one
// page per queued judge record in portrait, or four judges side by side in landscape.
//
// The databases, the sheet record and the judge records belong to the caller and
// outlive the sheet. Its numbered label texts serve other windows' captions too.
class Wertungsbogen : public KesuPrint
{
    Q_OBJECT

public:
    Wertungsbogen(AddressDB *meldeDb, WertungsbogenData *data, ReglementDB *reglement,
                  const Competition *competition);
    ~Wertungsbogen() override;

    void setReglementDB(ReglementDB *reglement);
    // The competition of sheets built without one; a null pointer only makes its date
    // invalid, so that later sheets take none.
    static void setDefaultCompetition(const Competition *competition);
    static void setDefaultOpenGender(bool on);
    // Queues the judge records to print; the queue refers to them, never owns them.
    void setWertungen(const KesuPtrList<WertungData> &list);

    // The start number of the first queued judge record, else the sheet's from 100 on,
    // else 0.
    int startNumber() const;
    // How the athletes' genders may mix: 0 all as the sheet's, 1 mixed teams count as
    // male, 2 as 1 and a sheet marked male stays so.
    int genderRule() const;
    // How many exercise rows the sheet needs on paper.
    int exerciseRows() const;
    bool prepareAthletes();
    void checkSum();

    // The labels of text() by name.
    enum Label {
        SheetTitle = 0,
        SheetTrainingSheet = 1,
        SheetScoreList = 2,
        SheetSubtitle = 3,
        SheetUciId = 4,
        SheetCompetitor = 5,
        SheetPersonalBest = 6,
        SheetPointsShort = 7,
        SheetOn = 8,
        SheetIn = 9,
        SheetFederation = 10,
        SheetClub = 11,
        SheetCompetition = 12,
        SheetDatePlace = 13,
        SheetOrganiser = 14,
        SheetDiscipline = 15,
        SheetStartNumber = 16,
        SheetRunningNumber = 17,
        SheetExerciseNumber = 18,
        SheetExerciseText = 19,
        SheetPointValue = 20,
        SheetTactPoints = 21,
        SheetDifficulty = 22,
        SheetExecutionSigns = 23,
        SheetExecution = 24,
        SheetCheckedBy = 25,
        SheetSignature = 26,
        SheetAnnouncer = 27,
        SheetWriter = 28,
        SheetChief = 29,
        SheetDifficultyPoints = 30,
        SheetTacticalPoints = 31,
        SheetTotalPoints = 32,
        SheetResult = 33,
        SheetResultJury2 = 34,
        SheetResultJury3 = 35,
        SheetJury123 = 36,
        SheetExecutionDeduction = 37,
        SheetDifficultyDeduction = 38,
        SheetRidden = 39,
        SheetTotalDeduction = 40,
        SheetAverage = 41,
        SheetPoints = 42,
        SheetSetUp = 43,
        SheetSheetName = 44,
        SheetChecksum = 45,
    };

    // The numbered label texts, translated; "MSG_WB_????" for other numbers.
    static QString text(int n);

    // The checks; each writes its numbered lines into the message and its bit into the
    // sheet record's errors and tested fields, and is true when it found no error.
    bool testAll(bool teamOnly);
    bool checkTeam();
    bool checkAgeClass();
    bool checkExercises();
    bool checkTransitions();
    bool checkStandTurns();
    bool checkSingleExercises();
    // The rulebook's exercises of the sheet's discipline, kept between calls.
    QList<UebungEntry> *reglementUebungen();
    // The sheet's exercises with their rulebook texts and points; empty rows before an
    // exercise give empty entries.
    bool uebungRows(QList<UebungEntry> &out);

    // One record per pair of queued judges, in pair order.
    void correlation(QList<Korrelation> &out);

    // Printing.
    void paint(QPainter *painter, int *page) override;
    void drawPage(QRect rect) override;
    bool headerData(WertungsbogenHeader &out, const WertungData *judge);
    void drawHeaderBlock(QPainter *painter, int width, int height);
    void drawAthletesBlock(QPainter *painter, int width, int height);
    bool collectAthletes(QList<ExpandedAthlete> &list, bool prepare, bool upperCaseNames);
    void drawPointsBlock(QPainter *painter, int width, int height);
    // totalWidth 0 asks for the portrait table of one judge, a value above width for
    // four judges side by side across totalWidth.
    void drawExerciseTable(QPainter *painter, int width, int height, int totalWidth);

    const QString &lastMessage() const { return message; }
    bool isRules2008() const { return rules2008; }
    const KesuPtrList<AltersklasseRecord> &ageClassCandidates() const { return altersklassen; }
    // The judge queue; its owner may switch it to own the queued records.
    KesuPtrList<WertungData> &queue() { return wertungen; }

signals:
    void AkChanged(AK ak);
    void VereinChanged(int ID);

protected:
    AddressDB *meldeDb;
    WertungsbogenData *data;
    ReglementDB *reglement;
    const Competition *competition;
    QString message;
    QList<UebungEntry> uebungCache;
    KesuPtrList<AltersklasseRecord> altersklassen;
    bool openGender;
    bool rules2008;
    KesuPtrList<WertungData> wertungen;

private:
    // Stands in for a missing sheet record, so that a sheet built without one is blank.
    WertungsbogenData blankSheet;

    // Appends "NN: text\n" to the message; an error line also sets the check's bit.
    void addLine(int check, const QString &text, bool error = true);
    // The stand-turn and the single-exercise check share their road.
    bool countedExerciseCheck(bool single);
    // The queued judge record at a position; null beyond the queue.
    const WertungData *judge(int index) const;
    bool fillClubTexts(WertungsbogenHeader &out);
};

#endif // WERTUNGSBOGEN_H
