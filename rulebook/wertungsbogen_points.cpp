// The points block of a score sheet: review and signatures, the sheet's result and the
// judges' deductions.

#include "wertungsbogen.h"

#include "reglementdb.h"
#include "rulebookcodes.h"
#include "sheetpainting.h"

#include <QPainter>

using namespace SheetPainting;

namespace {
// A further jury judge counts only for the same start of the same competition, and only
// when the first record is jury judge 1.
bool countsAsJury(const WertungData *first, const WertungData *other, int number)
{
    return first && other && first->kampfrichter == 1 && other->kampfrichter == number
           && other->startId == first->startId && other->wettkampf == first->wettkampf;
}
}

// Draws the block into the rectangle from (0,0) to (a,b) as eight rows of height r = b/8, the last
// one taking the remainder, and three columns split at 34% and 78% of a for signatures, result and
// deductions. For a = 1000 and b = 100 this gives r = 12, a last row of 16 and column edges at 340
// and 780.
void Wertungsbogen::drawPointsBlock(QPainter *p, int a, int b)
{
    const int r = b / 8;
    const int lastH = b - 7 * r;
    const int c34 = a * 34 / 100;
    const int c44 = a * 44 / 100;
    const int xM = c34 + c44;
    // The painter's pen on entry is the thin pen that every step returns to after drawing a thick
    // line.
    const QPen thin = p->pen();
    const QPen thick = thickPen(p, thin);

    // Only the sheet-wide texts are needed here, so no judge record is passed; pointsText feeds
    // the difficulty line and the pre-2008 total.
    WertungsbogenHeader header;
    headerData(header, nullptr);
    // Any of the three records may be null; each use of j1 is guarded, and j2 and j3 are read only
    // through countsAsJury, which rejects null.
    const WertungData *j1 = judge(0);
    const WertungData *j2 = judge(1);
    const WertungData *j3 = judge(2);
    // points is in hundredths, while base is subtracted from a value already divided by 100.
    const int points = data->points;
    const int base = ReglementDB::basePoints(reglement);
    setFont(p, 8);
    p->drawLine(c34, 0, c34, b);
    p->drawLine(xM, 0, xM, b);

    // Review and signatures.
    setFont(p, 8, false, true);
    drawText(p, 0, 0, c34 - 1, r - 1, Qt::AlignCenter, text(SheetCheckedBy));
    // The thick rule under the first three rows closes the space for the checker's signature,
    // whose underline sits at 93% of that height.
    p->setPen(thick);
    p->drawLine(0, 3 * r, c34, 3 * r);
    p->setPen(thin);
    p->drawLine(int(c34 * 0.05), int(3 * r * 0.93), int(c34 * 0.95), int(3 * r * 0.93));
    setFont(p, 8);
    const int xs = int(c34 * 0.3);
    const int xe = int(c34 * 0.95);
    drawText(p, 0, 4 * r, c34 - 1, 5 * r - 1, Qt::AlignLeft | Qt::AlignBottom, text(SheetAnnouncer) + QLatin1Char(' '));
    // Underlines at the bottoms of rows 4, 5 and 6 for announcer, writer and chief; the names from
    // judge 1's record are printed on them when it exists.
    for (int k = 5; k <= 7; ++k)
        p->drawLine(xs, k * r, xe, k * r);
    if (j1) {
        drawText(p, xs, 4 * r, xe - 1, 5 * r - 1, Qt::AlignLeft | Qt::AlignBottom, j1->ansager);
        drawText(p, xs, 5 * r, xe - 1, 6 * r - 1, Qt::AlignLeft | Qt::AlignBottom, j1->schreiber);
        drawText(p, xs, 6 * r, xe - 1, 7 * r - 1, Qt::AlignLeft | Qt::AlignBottom, j1->chief);
    }
    setFont(p, 8, false, true);
    // The signature heading stands in row 3 over the name column, which starts at 30% of the left
    // column.
    drawText(p, xs, 3 * r, xe - 1, 4 * r - 1, Qt::AlignCenter, text(SheetSignature));
    setFont(p, 8);
    drawText(p, 0, 5 * r, c34 - 1, 6 * r - 1, Qt::AlignLeft | Qt::AlignBottom, text(SheetWriter) + QLatin1Char(' '));
    drawText(p, 0, 6 * r, c34 - 1, 7 * r - 1, Qt::AlignLeft | Qt::AlignBottom, text(SheetChief) + QLatin1Char(' '));

    // The sheet's result.
    const int valueRight = xM - 6;
    const int labelFlags = Qt::AlignLeft | Qt::AlignVCenter;
    const int valueFlags = Qt::AlignRight | Qt::AlignVCenter;
    // Draws a row separator across the middle column only and restores the thin pen, so a thick
    // pen affects just that one line.
    auto middleLine = [&](int k, const QPen &pen) {
        p->setPen(pen);
        p->drawLine(c34, k * r, xM, k * r);
        p->setPen(thin);
    };

    setFont(p, 8, true);
    drawText(p, c34, 0, valueRight, r - 1, labelFlags, text(SheetDifficultyPoints) + QLatin1Char(' '));
    // A non-positive value from the sheet's points text leaves the field blank; otherwise it shows
    // the points above base, e.g. 25000 hundredths with a base of 200 give 50 with two decimals.
    const int sheetPoints = pointsFromString(header.pointsText);
    if (sheetPoints > 0) {
        setFont(p, 10, true);
        drawText(p, c34, 0, valueRight, r - 1, valueFlags, decimalText(sheetPoints / 100.0 - base, 2));
    }
    setFont(p, 8);
    middleLine(1, thin);

    // Before the 2008 rules the second line shows a fixed base amount; from 2008 on it holds judge
    // 1's tactical points, blank without judge 1.
    if (!rules2008) {
        drawText(p, c34, r, valueRight, 2 * r - 1, labelFlags, QStringLiteral(" + Grundpunktzahl:"));
        setFont(p, 10);
        drawText(p, c34, r, valueRight, 2 * r - 1, valueFlags, QStringLiteral("200,00"));
    } else {
        drawText(p, c34, r, valueRight, 2 * r - 1, labelFlags, text(SheetTacticalPoints) + QLatin1Char(' '));
        if (j1) {
            setFont(p, 10);
            drawText(p, c34, r, valueRight, 2 * r - 1, valueFlags, formatPoints(j1->tacticalPoints()));
        }
    }
    setFont(p, 8);
    middleLine(2, thin);

    setFont(p, 8, true);
    drawText(p, c34, 2 * r, valueRight, 3 * r - 1, labelFlags, text(SheetTotalPoints) + QLatin1Char(' '));
    setFont(p, 10, true);
    // Under the old rules the total is the sheet's own points text; from 2008 on it is computed as
    // sheet points plus judge 1's tactical points.
    if (!rules2008) {
        drawText(p, c34, 2 * r, valueRight, 3 * r - 1, valueFlags, withDecimalSeparator(header.pointsText));
    } else if (j1) {
        drawText(p, c34, 2 * r, valueRight, 3 * r - 1, valueFlags, formatPoints(points + j1->tacticalPoints()));
    }
    setFont(p, 8);
    middleLine(3, thick);

    drawText(p, c34, 3 * r, xM - 1, 4 * r - 1, labelFlags, text(SheetTotalDeduction) + QStringLiteral("  - "));
    if (j1) {
        setFont(p, 10);
        drawText(p, c34, 3 * r, valueRight, 4 * r - 1, Qt::AlignRight | Qt::AlignTop, formatPoints(j1->deductions()));
        setFont(p, 8);
    }
    middleLine(4, thin);

    setFont(p, 8, true);
    drawText(p, c34, 4 * r, xM - 1, 5 * r - 1, labelFlags, text(SheetResult) + QLatin1Char(' '));
    int r1 = 0;
    if (j1) {
        // Judge 1's result in hundredths: for points 15000, deductions 320 and tactical points 50
        // this is 14730 under the 2008 rules and 14680 before, where tactical points are not
        // added.
        r1 = points - j1->deductions() + (rules2008 ? j1->tacticalPoints() : 0);
        setFont(p, 10, true);
        drawText(p, c34, 4 * r, valueRight, 5 * r - 1, Qt::AlignRight | Qt::AlignTop, formatPoints(r1));
    }
    setFont(p, 8);
    middleLine(5, thick);

    // The result of a further jury judge: sheet points plus that judge's tactical points minus its
    // deductions.
    auto result = [&](const WertungData *judge) { return points + judge->tacticalPoints() - judge->deductions(); };
    // count and sum start with judge 1's result; count exceeds 1 only when countsAsJury accepted
    // j2 or j3, which needs j1, so total and average appear only with at least two jury judges.
    int count = 1;
    int sum = r1;
    drawText(p, c34, 5 * r, xM - 1, 6 * r - 1, labelFlags, text(SheetResultJury2) + QLatin1Char(' '));
    if (countsAsJury(j1, j2, 2)) {
        drawText(p, c34, 5 * r, valueRight, 6 * r - 1, valueFlags, formatPoints(result(j2)));
        count = 2;
        sum += result(j2);
    }
    middleLine(6, thin);
    drawText(p, c34, 6 * r, xM - 1, 7 * r - 1, labelFlags, text(SheetResultJury3) + QLatin1Char(' '));
    if (countsAsJury(j1, j3, 3)) {
        drawText(p, c34, 6 * r, valueRight, 7 * r - 1, valueFlags, formatPoints(result(j3)));
        ++count;
        sum += result(j3);
    }
    middleLine(7, thin);
    setFont(p, 8, true);
    drawText(p, c34, 7 * r, xM - 1, 7 * r + lastH - 1, labelFlags, text(SheetJury123) + QLatin1Char(' '));
    setFont(p, 8);
    if (count > 1)
        drawText(p, c34, 7 * r, valueRight, 8 * r - 1, valueFlags, formatPoints(sum));

    // The deductions.
    const int xA = int(a * 0.92);
    // For a = 1000 and xM = 780 the value column starts at xA = 920, mark amounts at xB = 936, and
    // mark counts sit between xc1 = 794 and xc2 = 838, with third = 73.
    const int xB = a - int((a - xA) * 0.8);
    const int third = int((a - xM) / 3.0);
    const int xc1 = xM + int(third * 0.2);
    const int xc2 = xM + int(third * 0.8);

    drawText(p, xM, 0, a - 1, r - 1, labelFlags, text(SheetDifficultyDeduction) + QLatin1Char(' '));
    p->setPen(thick);
    // Without judge 1 a thick underline takes the value's place so it can be filled in by hand.
    if (j1)
        drawText(p, xA, 0, a - 6, r - 1, valueFlags, formatPoints(j1->abzugSchwierigkeit));
    else
        p->drawLine(xA, r, a, r);
    p->setPen(thin);

    // Each mark kind with its deduction per mark in hundredths, so the label's factor times 100
    // equals value.
    static const struct { const char *label; int kind; int value; } markRows[] = {
        {"X x 0,2 =", MarkX, 20},
        {"~ x 0,5 =", MarkW, 50},
        {"| x 1,0 =", MarkS, 100},
        {"O x 2,0 =", MarkO, 200},
    };
    // Rows 1 to 4 of the block, one per mark kind: 3 marks of kind MarkW show a count of 3 and an
    // amount of 3 × 50 = 150 hundredths.
    for (int k = 2; k <= 5; ++k) {
        const auto &row = markRows[k - 2];
        const int top = (k - 1) * r;
        const int bottom = k * r - 1;
        drawText(p, xM, top, a - 1, bottom, Qt::AlignCenter, QString::fromLatin1(row.label));
        if (j1) {
            const int n = j1->markTotal(row.kind);
            drawText(p, xc1, top, xc2 - 1, bottom, Qt::AlignCenter, QString::number(n));
            drawText(p, xB, top, a - 1, bottom, Qt::AlignCenter, formatPoints(n * row.value));
        } else {
            p->drawLine(xc1, k * r, xc2, k * r);
            p->drawLine(xB, k * r, a, k * r);
        }
    }

    drawText(p, xM, 5 * r, a - 1, 6 * r - 1, labelFlags, text(SheetExecutionDeduction) + QLatin1Char(' '));
    // The execution deduction sits in row 5; without judge 1 a thick underline is left for it
    // instead.
    if (j1) {
        drawText(p, xA, 5 * r, a - 6, 6 * r - 1, valueFlags, formatPoints(j1->abzugAusfuehrung));
    } else {
        p->setPen(thick);
        p->drawLine(xA, 6 * r, a, 6 * r);
        p->setPen(thin);
    }

    setFont(p, 8, true);
    drawText(p, xM, 6 * r, a - 1, 7 * r - 1, labelFlags, text(SheetTotalDeduction) + QLatin1Char(' '));
    if (j1)
        drawText(p, xA, 6 * r, a - 6, 7 * r - 1, valueFlags, formatPoints(j1->deductions()));
    // Closes row 6 across the deductions column; the average row below spans the remaining height
    // lastH.
    p->drawLine(xM, 7 * r, a, 7 * r);

    const QRect average = corners(xM, 7 * r, a - 1, 7 * r + lastH - 1);
    const QString divide = text(SheetAverage) + QLatin1Char(' ');
    const QString unit = text(SheetPoints) + QLatin1Char(' ');
    drawText(p, average, labelFlags, divide);
    if (count > 1) {
        // Centred between the two labels, so that a wide font does not run them together.
        const QRect between = corners(average.left() + textWidth(p, divide), average.top(),
                                      average.right() - textWidth(p, unit), average.bottom());
        setFont(p, 10, true);
        // The sum of two or three results is divided by count after adding 1, in whole hundredths:
        // 14730 + 14700 gives 29431 / 2 = 14715.
        drawText(p, between, Qt::AlignCenter, formatPoints((sum + 1) / count));
        setFont(p, 8, true);
    }
    // The unit goes to the right edge of the same rectangle the label and the centred value share.
    drawText(p, average, valueFlags, unit);
}
