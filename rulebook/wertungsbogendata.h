#ifndef WERTUNGSBOGENDATA_H
#define WERTUNGSBOGENDATA_H

#include <QByteArray>
#include <QString>

#include <array>

// The record of one score sheet: a team of one to six athletes of a club with its list of
// up to 30 exercises, the checks' results and the sheet's check sum. Owned by whoever
// fills it; the score sheet reads and corrects it.
struct WertungsbogenData
{
    static const int exerciseSlots = 30;
    static const int athleteSlots = 6;

    // Bits of errors and tested, one per check.
    enum CheckBit {
        CheckAthletes = 0x01,
        CheckAgeClass = 0x02,
        CheckExercises = 0x04,
        CheckTransitions = 0x08,
        CheckStandTurns = 0x10,
        CheckSingleExercises = 0x20
    };

    int id = 0;           // the sheet's own ID where its owner stores sheets; not read here
    // Club ID; negative for a start community of several clubs, below 1 for none.
    int verein = 0;
    QString name;
    std::array<qint32, athleteSlots> sportler{};  // athlete IDs, 0 for an empty slot
    quint32 pruefsumme = 0;
    quint32 bestDate = 0;   // personal best: seconds since 1970 UTC, 0 none
    QString bestPlace;
    int gender = 0;         // 1 male (also a mixed team), 2 female
    int diszi = 0;          // 1 to 7, 0 unknown
    int ak = 0;             // 1 to 7, 0 unknown
    quint16 bestPoints = 0; // hundredths
    quint16 points = 0;     // hundredths, written by the exercise check
    // Exercise codes: four digits (the thousands digit is the discipline), a lower-case
    // letter and an optional sixth character; empty for an empty row.
    std::array<QByteArray, exerciseSlots> uebungen{};
    quint32 errors = 0;
    quint32 tested = 0;
    int userData = 0;       // free for the sheet's owner; not read here
    int startNumber = 0;    // counts from 100 on
};

// The number of an exercise code ("1101a" is 1101): the decimal number at its start,
// leading blanks and a sign allowed; 0 when it has none.
int exerciseNumber(const QByteArray &code);

// The check sum of a sheet's exercise list: a reflected CRC-32 step over 16 bits of each
// exercise (without initial or final inversion), so that a changed list is noticed.
quint32 exerciseCheckSum(const WertungsbogenData &data);

#endif // WERTUNGSBOGENDATA_H
