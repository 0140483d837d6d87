// The exercise table of a score sheet: one row per exercise, and judge columns with the
// achieved difficulty and the execution marks; four judges side by side in landscape.

#include "wertungsbogen.h"

#include "rulebookcodes.h"
#include "sheetpainting.h"

#include <QColor>
#include <QDateTime>
#include <QDebug>
#include <QPainter>

using namespace SheetPainting;

namespace {
// Printed over the four execution sub-columns; index s is also the mark kind whose count marks[s]
// and markTotal(s) give.
const char *const markSymbols[] = {"X", "~", "|", "O"};
const int executionKinds = 4;

// The tactical points a judge gave for a table row; null when none.
const TaktPunkt *tacticalOfRow(const WertungData *judge, int row)
{
    // On duplicate entries for one row the first one wins.
    for (const TaktPunkt &entry : judge->taktPunkte) {
        if (entry.uebung == row)
            return &entry;
    }
    return nullptr;
}
}

// Lays out the columns from w: for w = 1000 the running number takes 40, the exercise number
// reaches x = 110, the text takes 570, each point column 50 and the remaining 130 goes to the
// execution marks. A judge group is m = 220 wide; in landscape the text column grows by totalWidth
// − w − 3m so that four groups end at totalWidth, e.g. by 140 for totalWidth 1800.
void Wertungsbogen::drawExerciseTable(QPainter *p, int w, int h, int totalWidth)
{
    const int dx = mmY(p, 1.5);
    const int c1 = w / 25;
    const int xT = w * 7 / 100 + w / 25;
    int c3 = w * 57 / 100;
    const int c4 = w / 20;
    const int rest = w - c1 - xT - c3 - 3 * c4;
    const bool landscape = totalWidth > w;
    const int count = landscape ? 4 : 1;
    const int m = c1 + c4 + rest;
    if (landscape)
        c3 += totalWidth - w - 3 * m;
    else
        totalWidth = w;

    // One unit per table row plus the head, and four more for the landscape summary; the head
    // absorbs the rest of the division, e.g. h = 670 with 33 units gives rows of 20 and a head of
    // 30.
    const int units = (rules2008 ? 33 : 29) + (landscape ? 4 : 0);
    const int rowH = h / units;
    const int headH = rowH + (h - units * rowH);
    // In landscape the four units below tableBottom hold the mark totals and three summary rows.
    const int tableBottom = landscape ? h - 4 * rowH : h;
    // From 2008 on a tactical points column of width c4 is cut from the text column; before that
    // the text spans it.
    const int textW = rules2008 ? c3 : c3 + c4;
    const int xP = xT + c3 + c4;
    const int q = rest / 4;
    auto groupX = [&](int j) { return xT + c3 + 2 * c4 + j * m; };
    // The execution sub-columns share their edge pixels.
    auto subLeft = [&](int xM, int s) { return xM + s * (q - 1); };
    const int centred = Qt::AlignCenter;

    const QPen thin = p->pen();
    const QPen thick = thickPen(p, thin);

    // Head row.
    setFont(p, 8);
    drawText(p, 0, 0, c1 - 1, headH - 1, centred, text(SheetRunningNumber));
    p->drawLine(c1, 0, c1, tableBottom);
    drawText(p, c1, 0, xT - 1, headH - 1, centred, text(SheetExerciseNumber));
    p->drawLine(xT, 0, xT, tableBottom);
    drawText(p, xT, 0, xT + textW - 1, headH - 1, centred, text(SheetExerciseText));

    WertungsbogenHeader header;
    headerData(header, nullptr);
    QList<UebungEntry> rows;
    uebungRows(rows);
    qDebug("print, got %d Uebungen", int(rows.size()));
    if (!rows.isEmpty())
        drawText(p, xT, 0, xT + textW - 1, headH - 1, Qt::AlignRight | Qt::AlignTop,
                 header.checkSumText + QStringLiteral("  "));

    if (!rules2008) {
        p->drawLine(xP, 0, xP, tableBottom);
        drawText(p, xP, 0, xP + c4 - 1, headH - 1, centred, text(SheetPointValue));
    } else {
        p->drawLine(xT + c3, 0, xT + c3, tableBottom);
        const QFont font = p->font();
        // If any line of either head label is wider than a point column, the font shrinks by one
        // point for both labels; the saved font is restored after them.
        const QStringList parts = text(SheetPointValue).split(QLatin1Char('\n')) + text(SheetTactPoints).split(QLatin1Char('\n'));
        for (const QString &part : parts) {
            if (textWidth(p, part) > c4) {
                QFont smaller = font;
                smaller.setPointSize(font.pointSize() - 1);
                p->setFont(smaller);
                break;
            }
        }
        drawText(p, xT + c3, 0, xP - 1, headH - 1, centred, text(SheetTactPoints));
        p->drawLine(xP, 0, xP, tableBottom);
        drawText(p, xP, 0, xP + c4 - 1, headH - 1, centred, text(SheetPointValue));
        p->setFont(font);
    }

    const int half = headH / 2;
    // Head of each judge group; count is 4 only in landscape.
    for (int j = 0; j < count; ++j) {
        const int gx = groupX(j);
        const int xM = gx + c1 + c4;
        const WertungData *record = judge(j);
        WertungsbogenHeader own;
        if (record) {
            headerData(own, record);
            // For training events the name slot shows the record's date, taken from its time in
            // seconds since 1970 in local time; otherwise the place slot shows the event date.
            if (own.event.name.startsWith(QLatin1String("Training")))
                own.event.name = QDateTime::fromSecsSinceEpoch(record->time, Qt::LocalTime)
                                     .toString(QStringLiteral("yyyy-MM-dd"));
            else
                own.event.place = own.event.date.toString(QStringLiteral("dd/MM/yy"));
        }
        // In landscape, rows listed in markiert are shaded across the group when the record has a
        // run time; a zero entry ends the list.
        if (landscape && record && record->fahrzeit != 0) {
            for (const quint8 row : record->markiert) {
                if (row == 0)
                    break;
                p->fillRect(corners(gx, headH + 1 + (row - 1) * rowH, gx + m - 1, headH + row * rowH),
                            QColor(208, 208, 208));
            }
        }
        p->drawLine(gx, 0, gx, tableBottom);
        p->setPen(thin);
        // Landscape groups with a record are titled with the event place and name; all others keep
        // the generic difficulty and execution labels.
        drawText(p, gx, 0, gx + c1 + c4 - 1, half - 1, centred,
                 landscape && record ? own.event.place : text(SheetDifficulty));
        drawText(p, gx, half, gx + c1 - 1, 2 * half - 1, centred, QStringLiteral("%"));
        p->drawLine(gx + c1, half, gx + c1, tableBottom);
        drawText(p, gx + c1, half, xM - 1, 2 * half - 1, centred, text(SheetPointsShort));
        p->drawLine(xM, 0, xM, tableBottom);
        // Only groups with a record split the execution area into four labelled sub-columns with
        // lines down to the table bottom; an empty group gets one undivided label.
        if (record) {
            drawText(p, xM + 3, 0, xM + rest + 2, half - 1, centred, landscape ? own.event.name : text(SheetExecution));
            for (int s = 0; s < executionKinds; ++s) {
                drawText(p, subLeft(xM, s), half, subLeft(xM, s + 1), 2 * half - 1, centred,
                         QString::fromLatin1(markSymbols[s]));
                if (s > 0)
                    p->drawLine(subLeft(xM, s), half, subLeft(xM, s), tableBottom);
            }
        } else {
            drawText(p, xM, 0, xM + rest - 1, headH - 1, centred, text(SheetExecutionSigns));
        }
        // The groups of further judges are set apart by a thick line.
        p->setPen(thick);
    }
    p->drawLine(0, headH, totalWidth, headH);
    p->setPen(thin);
    // Row text is one point smaller in landscape, where four groups share the width.
    const int rowPoints = landscape ? 9 : 10;

    // Exercise rows: from 2008 on an extra row before and after the 30 exercises.
    const int first = rules2008 ? 0 : 1;
    const int last = rules2008 ? 32 : 28;
    for (int i = first; i <= last; ++i) {
        const int y = headH + (i - first) * rowH;
        // From 2008 on each row draws its top line, and the extra pass i = 32 only draws the
        // bottom line of row 31; older sheets draw each row's bottom line. The last line is thick.
        if (i == last)
            p->setPen(thick);
        const int lineY = rules2008 ? y : y + rowH;
        p->drawLine(0, lineY, totalWidth, lineY);
        if (rules2008 && i == 32)
            break;

        const int k = i - 1;
        // k = i − 1 indexes the exercise list; rows outside it, such as 0 and 31 under the 2008
        // rules, get an empty entry.
        const UebungEntry entry = (k >= 0 && k < rows.size()) ? rows.at(k) : UebungEntry();
        qDebug("i=%d idx=%d valid=%d", i, k, int(entry.isValid()));
        qDebug() << entry.nr << entry.text << entry.points;
        // Running numbers appear only for the exercise slots, i = 1 to 30.
        if (k >= 0 && k < WertungsbogenData::exerciseSlots) {
            setFont(p, rowPoints, true);
            drawText(p, 0, y, c1 - 1, y + rowH - 1, centred, QString::asprintf(" %d ", i));
        }
        setFont(p, rowPoints);
        // Row 30 takes marks even without an exercise of its own.
        if (i >= 1 && i <= 29 && !entry.isValid())
            continue;
        if (entry.isValid()) {
            drawText(p, c1, y, xT - 1, y + rowH - 1, centred, entry.nr);
            drawText(p, xT + dx, y, xT + textW - 1, y + rowH - 1, Qt::AlignLeft | Qt::AlignVCenter, entry.text);
            drawText(p, xP, y, xP + c4 - 1, y + rowH - 1, centred, decimalText(entry.points, 1));
        }
        // Stops at the first judge without a record, so the groups after it stay empty.
        for (int j = 0; j < count; ++j) {
            const WertungData *record = judge(j);
            if (!record)
                break;
            const int gx = groupX(j);
            const int xM = gx + c1 + c4;
            // Rows 0 and 31 read the record's two extra mark groups; the others read the marks of
            // exercise k.
            const MarkGroup &marks = i == 0 ? record->extraMarks[0] : i == 31 ? record->extraMarks[1] : record->marks[k];
            const TaktPunkt *tactics = tacticalOfRow(record, i);
            // Tactical points appear once per row, taken from the first judge, in the tactical
            // column.
            if (rules2008 && j == 0 && tactics && tactics->punkte != 0)
                drawText(p, xT + c3, y, xP - 1, y + rowH - 1, centred, formatPoints(tactics->punkte));
            // marks[MarkP] is a percentage of the exercise's worth, which includes the row's
            // tactical points: 80 with 5.0 points and 50 tactical hundredths shows 80 × 5.5 / 100
            // = 4.40.
            if (marks[MarkP] != 0) {
                drawText(p, gx, y, gx + c1 - 1, y + rowH - 1, centred, QString::number(marks[MarkP]));
                if (entry.isValid()) {
                    const double worth = entry.points + (tactics ? tactics->punkte / 100.0 : 0.0);
                    drawText(p, gx + c1, y, xM - 1, y + rowH - 1, centred, decimalText(marks[MarkP] * worth / 100, 2));
                }
            }
            for (int s = 0; s < executionKinds; ++s) {
                if (marks[s] != 0)
                    drawText(p, subLeft(xM, s), y, subLeft(xM, s + 1), y + rowH - 1, centred, QString::number(marks[s]));
            }
        }
    }

    if (!landscape)
        return;
    // Summary rows below the table.
    p->setPen(thin);
    setFont(p, rowPoints);
    // Text ids for summary rows 1 to 3; row 0 holds the mark totals and needs no label, so entry 0
    // is never read.
    static const int summaryLabels[] = {-1, 37, 38, 39};
    for (int s = 1; s < 4; ++s) {
        const int top = tableBottom + s * rowH;
        drawText(p, xT, top, xT + c3 - 1, top + rowH - 1, Qt::AlignRight | Qt::AlignVCenter, text(summaryLabels[s]));
    }
    for (int j = 0; j < count; ++j) {
        const int xM = groupX(j) + c1 + c4;
        const WertungData *record = judge(j);
        // A group without a record gets blank underlines for its three summary values.
        if (!record) {
            for (int s = 1; s < 4; ++s) {
                const int lineY = tableBottom + (s + 1) * rowH;
                p->drawLine(xM, lineY, xM + rest, lineY);
            }
            continue;
        }
        // Rectangle of the execution area in summary row s, moved left by shift pixels.
        auto cell = [&](int s, int shift) {
            const int top = tableBottom + s * rowH;
            return corners(xM - shift, top, xM + rest - 1 - shift, top + rowH - 1);
        };
        const int top = tableBottom;
        for (int kind = 0; kind < executionKinds; ++kind) {
            const int total = record->markTotal(kind);
            if (total != 0)
                drawText(p, subLeft(xM, kind), top, subLeft(xM, kind + 1), top + rowH - 1, centred,
                         QString::number(total));
        }
        drawText(p, cell(1, 0), Qt::AlignRight | Qt::AlignTop, formatPoints(record->abzugAusfuehrung));
        const int tact = record->tacticalPoints();
        if (tact != 0)
            drawText(p, cell(2, 0), Qt::AlignLeft | Qt::AlignTop, formatPoints(tact));
        drawText(p, cell(2, 0), Qt::AlignRight | Qt::AlignTop, formatPoints(record->abzugSchwierigkeit));
        // The judge's result in hundredths: tactical points plus the sheet's points minus both
        // deductions, e.g. 50 + 15000 − 200 − 120 = 14730.
        drawText(p, cell(3, 0), Qt::AlignRight | Qt::AlignTop,
                 formatPoints(tact + data->points - record->abzugAusfuehrung - record->abzugSchwierigkeit));
        // The run time is set one sub-column further left than the result, aligned left.
        drawText(p, cell(3, q), Qt::AlignLeft | Qt::AlignTop, formatTime(record->fahrzeit));
    }
}
