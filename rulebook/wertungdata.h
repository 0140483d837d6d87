#ifndef WERTUNGDATA_H
#define WERTUNGDATA_H

#include <QString>
#include <QtGlobal>

#include <array>

// The counters one judge notes per table row: execution faults of four weights (X, W, S,
// O; printed as "X", "~", "|" and "O") and P, the percentage of the row's difficulty
// that was achieved.
enum MarkKind { MarkX, MarkW, MarkS, MarkO, MarkP, MarkKinds };
using MarkGroup = std::array<quint8, MarkKinds>;

// Tactical points a judge gave, and the table row they belong to.
struct TaktPunkt
{
    qint32 punkte = 0;  // hundredths
    quint8 uebung = 0;
};

// One judge's score record of one performance, as the score sheet prints it. Owned by
// whoever queues it on a sheet.
struct WertungData
{
    static const int markRows = 30;
    static const int extraRows = 2;
    static const int taktRows = 7;
    static const int markedRows = 6;

    int id = 0;            // the record's own ID where its owner stores records; not read here
    // The records of judges 2 and 3 count with judge 1's only for the same start and
    // competition.
    int startId = 0;
    int wettkampf = 0;     // competition ID in the registration database
    int startNumber = 0;
    quint32 time = 0;      // seconds since 1970 of the performance, read as local time
    int userData = 0;      // free for the record's owner; not read here
    int kampfrichter = 0;  // judge number; 1, 2 and 3 are the jury
    QString ansager;
    QString schreiber;
    QString chief;
    qint32 abzugSchwierigkeit = 0;  // hundredths
    qint32 abzugAusfuehrung = 0;    // hundredths
    std::array<MarkGroup, markRows> marks{};
    // The rows before the first and after the last exercise (from 2008 on); they count
    // like two more rows in every total.
    std::array<MarkGroup, extraRows> extraMarks{};
    std::array<TaktPunkt, taktRows> taktPunkte{};
    quint16 fahrzeit = 0;  // seconds ridden
    // Table rows (from 1) shaded in the landscape layout; 0 ends the list.
    std::array<quint8, markedRows> markiert{};

    // All tactical points, in hundredths.
    int tacticalPoints() const
    {
        int sum = 0;
        for (const TaktPunkt &entry : taktPunkte)
            sum += entry.punkte;
        return sum;
    }
    // Both deductions, in hundredths.
    int deductions() const { return abzugSchwierigkeit + abzugAusfuehrung; }
    // One counter over every row, the extra rows included.
    int markTotal(int kind) const
    {
        int total = 0;
        for (const MarkGroup &group : marks)
            total += group[kind];
        for (const MarkGroup &group : extraMarks)
            total += group[kind];
        return total;
    }
};

#endif // WERTUNGDATA_H
