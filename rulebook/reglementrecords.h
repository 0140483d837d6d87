#ifndef REGLEMENTRECORDS_H
#define REGLEMENTRECORDS_H

#include <QByteArray>
#include <QString>

#include <array>

// The plain records the rulebook queries fill, one per result row. Texts are held whole
// (no fixed-size character fields); numbers that a row lacks stay 0.

// The age-class number of the rulebook (1 to 7, 0 unknown).
using AK = int;

struct DisziplinRecord
{
    int id = 0;     // discipline 1 to 7; 0 when the row does not name one
    QString name;
};

struct TaktischRecord
{
    QByteArray nr;  // the exercise number asked for
    int anzahl = 0;
    int points = 0; // hundredths of a point
};

struct NummerRecord
{
    QByteArray nr;  // an exercise number
};

struct AltersklasseRecord
{
    AK ak = 0;        // 1 to 7; 0 when the row does not name one
    int minAge = 0;
    int maxAge = 0;
    // How many members of a team may fall into this row; 0 any number. The age-class
    // check of the score sheet counts it down and marks a used-up row with -1.
    int limit = 0;
    QString maleName;
    QString femaleName;
};

struct FolgeuebungRecord
{
    QByteArray nr;
    // The exercises that may follow; 0 where the row has none.
    std::array<qint16, 6> next{};
};

#endif // REGLEMENTRECORDS_H
