// Printing a score sheet: the page loop, the layout of one sheet, its header texts and
// the two upper regions (athletes and header block).

#include "wertungsbogen.h"

#include "addressdb.h"
#include "clock.h"
#include "reglementdb.h"
#include "rulebookcodes.h"
#include "sheetpainting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>

using namespace SheetPainting;

namespace {
// Paints one region with its origin at (x, y) and the painter's state as it was.
template <class Paint>
void paintRegion(QPainter *painter, int x, int y, Paint paint)
{
    // The save/restore pair keeps each region's translation, pen and font changes from reaching
    // the next region or the footer.
    painter->save();
    painter->translate(x, y);
    paint();
    painter->restore();
}

// A printer turned to landscape prints four judges side by side on each page. A printer
// is told by its device type, so that the sheet needs no printing module of its own.
bool isLandscapePrinter(QPainter *painter)
{
    QPaintDevice *device = painter ? painter->device() : nullptr;
    if (!device || device->devType() != QInternal::Printer)
        return false;
    // A device whose type is Printer is a paged device, which makes this cast valid for reading
    // its page layout.
    return static_cast<QPagedPaintDevice *>(device)->pageLayout().orientation() == QPageLayout::Landscape;
}

QString productText()
{
    // With an empty version, trimming removes the trailing space.
    return (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()).trimmed();
}
}

// Each pass prints one page and then removes up to perPage judges from the front of wertungen, so
// the queue is used up by printing. For example, six judges on a landscape printer give page one
// (removes four) and page two (removes two, then returns).
void Wertungsbogen::paint(QPainter *target, int *page)
{
    const int perPage = isLandscapePrinter(target) ? 4 : 1;
    if (target)
        target->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // The page comes first: an empty queue still prints the blank form.
    for (;;) {
        KesuPrint::paint(target, page);
        for (int i = 0; i < perPage; ++i) {
            if (wertungen.isEmpty())
                return;
            // Resetting current to 0 after each removal makes the next page start drawing from the
            // new first judge.
            wertungen.removeFirst();
            wertungen.setCurrent(0);
        }
        if (wertungen.isEmpty())
            return;
    }
}

void Wertungsbogen::drawPage(QRect rect)
{
    QPainter *p = painter;
    if (!p)
        return;
    const int x = rect.left();
    const int y = rect.top();
    const int w = rect.right() - rect.left() + 1;
    const int h = rect.bottom() - rect.top() + 1;
    const int foot = mmX(p, 3.2);
    const int half = w / 2;

    const QPen thin = thinPen(p);
    const QPen thick = thickPen(p, thin);

    // A rect taller than wide gets the full competition sheet; any other rect gets the training
    // layout, with a title line and a stretched exercise table.
    if (rect.right() - rect.left() < rect.bottom() - rect.top()) {
        p->setPen(thick);
        // The frame stops above the footer strip, and the -1 keeps the thick pen inside the rect.
        p->drawRect(QRectF(x, y, w - 1, h - foot - 1));
        // The bands are set in millimetres: an 8 mm title band, the athlete and header blocks down
        // to 51.5 mm, a 179 mm exercise table, and the points block in the remaining height above
        // the footer.
        const int t8 = mmY(p, 8);
        const int t51 = mmY(p, 51.5);
        const int t179 = mmY(p, 179);

        setFont(p, 18);
        drawText(p, x, y, x + half - 1, y + t8 - 1, Qt::AlignRight | Qt::AlignVCenter,
                 text(SheetTitle).toUpper() + QStringLiteral("  "));
        setFont(p, 10);
        drawText(p, x + half, y, x + 2 * half - 1, y + t8 - 1, Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("   ") + text(SheetSubtitle));
        p->drawLine(x, y + t8, x + w, y + t8);
        p->drawLine(x + half, y + t8, x + half, y + t51);
        p->drawLine(x, y + t51, x + w, y + t51);

        p->setPen(thin);
        // Each region is painted with its origin at its own top-left corner and gets only its
        // width and height, so the block methods draw in local coordinates.
        paintRegion(p, x, y + t8, [&] { drawAthletesBlock(p, half, t51 - t8); });
        paintRegion(p, x + half, y + t8, [&] { drawHeaderBlock(p, half, t51 - t8); });
        paintRegion(p, x, y + t51, [&] { drawExerciseTable(p, w, t179, 0); });
        paintRegion(p, x, y + t51 + t179, [&] { drawPointsBlock(p, w, h - foot - t51 - t179); });
    } else {
        WertungsbogenHeader header;
        p->setPen(thin);
        setFont(p, 18);
        // The title band is 1.5 times the line height of the 18-point font, measured on the target
        // device.
        const int titleHeight = int(QFontMetrics(p->font(), p->device()).height() * 1.5);
        drawText(p, x, y, x + half - 1, y + titleHeight - 1, Qt::AlignLeft | Qt::AlignVCenter, text(SheetTrainingSheet).toUpper());
        setFont(p, 10);
        const QRect nameBox = corners(x + half, y, x + 2 * half - 1, y + titleHeight - 1);
        drawText(p, nameBox, Qt::AlignLeft | Qt::AlignVCenter, data->name);
        // With no judge, the event texts come from the sheet's competition or are cleared; only
        // pointsText is drawn here.
        headerData(header, nullptr);
        drawText(p, nameBox, Qt::AlignRight | Qt::AlignVCenter, header.pointsText);
        // The table's nominal width is its height; it is stretched across the page.
        const int side = h - foot - titleHeight;
        paintRegion(p, x, y + titleHeight, [&] { drawExerciseTable(p, side, side, w); });
    }

    setFont(p, 8);
    const QRect footBox = corners(x, y + h - foot, x + w - 1, y + h - 1);
    drawText(p, footBox, Qt::AlignLeft | Qt::AlignTop,
             reglement ? reglement->version() : QStringLiteral("KEIN Reglement !!!"));
    drawText(p, footBox, Qt::AlignHCenter | Qt::AlignTop, productText());
    drawText(p, footBox, Qt::AlignRight | Qt::AlignTop, Clock::instance()->today().toString(QStringLiteral("dd.MM.yyyy")));
}

// Fills every text of the header and returns the outcome of the club lookup. It also runs
// checkSum, so pruefsumme is current when it is formatted.
bool Wertungsbogen::headerData(WertungsbogenHeader &out, const WertungData *judge)
{
    // A best score of zero means there is no best result, and all three best-result texts are
    // cleared.
    if (data->bestPoints != 0) {
        out.bestPointsText = formatPoints(data->bestPoints);
        out.bestPlaceText = data->bestPlace;
        // bestDate is read as seconds since the epoch in UTC; zero leaves the date text empty.
        out.bestDateText = data->bestDate != 0
                               ? QDateTime::fromSecsSinceEpoch(data->bestDate, Qt::UTC).toString(QStringLiteral("dd.MM.yyyy"))
                               : QString();
    } else {
        out.bestPointsText.clear();
        out.bestPlaceText.clear();
        out.bestDateText.clear();
    }

    checkSum();
    // The checksum is shown as eight zero-padded uppercase hex digits; for example 0x1A2B becomes
    // "00001A2B".
    out.checkSumText = QString::asprintf("%08X", data->pruefsumme);

    out.disciplineText.clear();
    if (reglement) {
        // The discipline name is taken from the first record whose id matches; with no match the
        // name stays empty.
        const KesuPtrList<DisziplinRecord> disciplines(*reglement->getDisziplinen());
        for (const DisziplinRecord *discipline : disciplines) {
            if (discipline->id == data->diszi) {
                out.disciplineText = discipline->name;
                break;
            }
        }
        KesuPtrList<AltersklasseRecord> classes;
        reglement->getAltersklassen(classes, data->diszi, data->ak);
        // The space is appended even when no age class is found. Gender 1 picks the male class
        // name and any other value picks the female one.
        out.disciplineText += QLatin1Char(' ');
        if (!classes.isEmpty())
            out.disciplineText += data->gender == 1 ? classes.first()->maleName : classes.first()->femaleName;
    }

    out.pointsText = formatPoints(data->points);
    out.nameText = data->name;
    const int number = startNumber();
    // A start number of 0 leaves startNumberText as it was.
    if (number != 0)
        out.startNumberText = QString::number(number);

    if (judge) {
        Competition found;
        // A judge's competition is looked up only when meldeDb is a WertungListeDB. A non-zero
        // judge number is appended to the event name, for example " Kr=3".
        if (meldeDb && meldeDb->inherits("WertungListeDB") && meldeDb->getCompetition(found, judge->wettkampf)) {
            out.event = found;
            if (judge->kampfrichter != 0)
                out.event.name += QString::asprintf(" Kr=%d", judge->kampfrichter);
        } else {
            // Not found in a competition: a practice run, dated by its own time.
            const QDateTime when = QDateTime::fromSecsSinceEpoch(judge->time, Qt::LocalTime);
            out.event.date = when.date();
            out.event.place = when.toString(QStringLiteral("hh:mm"));
            out.event.name = QStringLiteral("Training");
        }
    } else if (competition) {
        out.event = *competition;
    } else {
        out.event.name.clear();
        out.event.place.clear();
        out.event.organiser.clear();
        out.event.date = QDate();
    }
    return fillClubTexts(out);
}

bool Wertungsbogen::fillClubTexts(WertungsbogenHeader &out)
{
    // Without a database no club text can be filled; message tells the caller why false was
    // returned.
    if (!meldeDb) {
        message = QStringLiteral("no Melde-Database");
        return false;
    }
    // A positive club id names one club directly, and its name and federation are used as they
    // are.
    if (data->verein >= 1) {
        Club club;
        if (!meldeDb->getVerein(club, data->verein)) {
            message = QString::asprintf("Verein ID=%d not found in Melde-Database", data->verein);
            return false;
        }
        out.clubText = club.name();
        out.federationText = club.federation();
        return true;
    }
    // No club, or a start community: the clubs of all athletes, each once.
    out.clubText.clear();
    out.federationText.clear();
    QList<int> seen;
    // Athlete ids of 0 and athletes missing from the database are skipped, and each club id is
    // taken once. Athletes from clubs 5, 7 and 5 give "name5 / name7". The federation comes from
    // the first club found.
    for (const qint32 id : data->sportler) {
        Athlete athlete;
        if (id == 0 || !meldeDb->getAthlete(athlete, id))
            continue;
        if (seen.contains(athlete.clubId()))
            continue;
        seen << athlete.clubId();
        Club club;
        // A missing club stops the loop and returns false, leaving clubText with only the names
        // gathered so far.
        if (!meldeDb->getVerein(club, athlete.clubId())) {
            message = QString::asprintf("Verein ID=%d not found in Melde-Database", athlete.clubId());
            return false;
        }
        if (!out.clubText.isEmpty())
            out.clubText += QStringLiteral(" / ");
        out.clubText += club.name();
        if (out.federationText.isEmpty())
            out.federationText = club.federation();
    }
    return true;
}

void Wertungsbogen::drawHeaderBlock(QPainter *p, int a, int b)
{
    // Seven rows share the height, and the rounding remainder goes to the first row: b = 100 gives
    // rowH = 14, rest = 2 and a first row of 16.
    const int rowH = b / 7;
    const int rest = b - 7 * rowH;
    const int dx = mmY(p, 1.5);
    // The columns take 19, 18, 13 and 25 percent of the width, so xR lies at 75 percent. The start
    // number box sits to its right.
    const int c1 = a * 19 / 100;
    const int c2 = a * 18 / 100;
    const int c3 = a * 13 / 100;
    const int c4 = a / 4;
    const int xR = c1 + c2 + c3 + c4;
    const QPen thick = thickPen(p, p->pen());

    // The header is built for the first judge in the queue, which is why current is reset first.
    wertungen.setCurrent(0);
    WertungsbogenHeader header;
    headerData(header, judge(0));

    for (int i = 1; i <= 7; ++i) {
        const int y = i == 1 ? 0 : rowH + rest + (i - 2) * rowH;
        const int height = i == 1 ? rowH + rest : rowH;
        // Rows 1 and 2 are ruled only up to the start number box and rows 3 to 6 across the full
        // width. Row 7 gets no line because the block's bottom edge is drawn by drawPage.
        if (i <= 2)
            p->drawLine(0, y + height, xR, y + height);
        else if (i <= 6)
            p->drawLine(0, y + height, a, y + height);

        // From 2008 on the discipline heads the block; before, it closes it.
        const int k = rules2008 ? i - 1 : i;
        // k runs 0..6 with rules2008 and 1..7 otherwise. labels[0] and labels[7] are both 15, so
        // the discipline label comes first in one case and last in the other.
        static const int labels[] = {15, 6, 10, 11, 12, 13, 14, 15};
        setFont(p, 8);
        drawText(p, 0, y, c1 - 1, y + height - 1, Qt::AlignRight | Qt::AlignVCenter, text(labels[k]));

        // Row k == 1 splits into best points, a "points on" label and the best date, and then
        // skips the general value text.
        if (k == 1) {
            setFont(p, 10);
            drawText(p, c1, y, c1 + c2 - 1, y + height - 1, Qt::AlignCenter, header.bestPointsText);
            setFont(p, 8);
            drawText(p, c1 + c2, y, c1 + c2 + c3 - 1, y + height - 1, Qt::AlignRight | Qt::AlignVCenter,
                     text(SheetPointsShort) + QLatin1Char(' ') + text(SheetOn));
            setFont(p, 10);
            drawText(p, c1 + c2 + c3 + dx, y, xR - 1, y + height - 1, Qt::AlignLeft | Qt::AlignVCenter,
                     header.bestDateText);
            continue;
        }
        QString value;
        switch (k) {
        case 0:
        case 7:
            // The discipline text is shown only when an age class is set.
            if (data->ak != 0)
                value = header.disciplineText;
            break;
        case 2: value = header.federationText; break;
        case 3: value = header.clubText; break;
        case 4: value = header.event.name; break;
        case 5:
            // The date/place line is drawn when either part exists; an invalid date gives an empty
            // date part before the slash.
            if (header.event.date.isValid() || !header.event.place.isEmpty())
                value = QLocale::system().toString(header.event.date, QLocale::ShortFormat) + QStringLiteral(" / ")
                        + header.event.place;
            break;
        case 6: value = header.event.organiser; break;
        }
        setFont(p, k == 0 ? 8 : 10);
        // Rows 1 to 3 end at xR, next to the start number box; the others span the full width.
        drawText(p, c1 + dx, y, (i <= 3 ? xR : a) - 1, y + height - 1, Qt::AlignLeft | Qt::AlignVCenter, value);
    }

    setFont(p, 8);
    drawText(p, xR, 0, a - 1, rowH - 1, Qt::AlignCenter, text(SheetStartNumber));
    // boxBottom is the bottom of the third row: the first row (rowH + rest) plus two rows of rowH.
    const int boxBottom = rest + 3 * rowH;
    const int number = startNumber();
    if (number != 0) {
        setFont(p, 18);
        drawText(p, xR, 0, a - 1, boxBottom - 1, Qt::AlignCenter, QString::number(number));
    }
    p->setPen(thick);
    p->drawLine(xR, 0, xR, boxBottom);
    p->drawLine(xR, boxBottom, a, boxBottom);
}

void Wertungsbogen::drawAthletesBlock(QPainter *p, int a, int b)
{
    const int rowH = b / 7;
    // The column-heading row takes the height left after six athlete rows, so it is at least rowH.
    const int head = b - 6 * rowH;
    const int dx = mmY(p, 1.5);
    const int c1 = a * 29 / 100;
    const int c3 = a * 18 / 100;
    const int c2 = a - c1 - c3;

    setFont(p, 8);
    drawText(p, 0, 0, c1 - 1, head - 1, Qt::AlignCenter, text(SheetUciId));
    drawText(p, c1, 0, c1 + c2 - 1, head - 1, Qt::AlignCenter, text(SheetCompetitor));
    drawText(p, c1 + c2, 0, c1 + c2 + c3 - 1, head - 1, Qt::AlignCenter, AddressDB::labelText(AddressDB::LabelBirthYear));

    setFont(p, 10);
    QList<ExpandedAthlete> athletes;
    collectAthletes(athletes, false, false);
    // Rows and rules are drawn for every athlete slot; only the first athletes.size() rows get
    // text.
    for (int r = 0; r < WertungsbogenData::athleteSlots; ++r) {
        const int y = head + r * rowH;
        if (r < athletes.size()) {
            const ExpandedAthlete &athlete = athletes.at(r);
            drawText(p, 0, y, c1 - 1, y + rowH - 1, Qt::AlignCenter, athlete.uciId());
            drawText(p, c1 + dx, y, c1 + dx + c2 - 1, y + rowH - 1, Qt::AlignLeft | Qt::AlignVCenter, athlete.name());
            drawText(p, c1 + c2, y, c1 + c2 + c3 - 1, y + rowH - 1, Qt::AlignCenter,
                     athlete.birthday().toString(QStringLiteral("yyyy")));
        }
        // Each rule lies on the top edge of its row, separating it from the row above.
        p->drawLine(0, y, a, y);
    }
    p->drawLine(c1, 0, c1, b);
    p->drawLine(c1 + c2, 0, c1 + c2, b);
}

bool Wertungsbogen::collectAthletes(QList<ExpandedAthlete> &list, bool prepare, bool upperCaseNames)
{
    list.clear();
    if (!meldeDb) {
        message = QStringLiteral("no Melde-Database");
        return false;
    }
    if (prepare)
        prepareAthletes();
    // last is the highest filled slot; with no athletes it stays -1, the list stays empty and true
    // is returned.
    int last = -1;
    for (int slot = 0; slot < WertungsbogenData::athleteSlots; ++slot) {
        if (data->sportler[slot] != 0)
            last = slot;
    }
    // An empty slot before the last athlete stays an empty row on paper.
    for (int slot = 0; slot <= last; ++slot) {
        ExpandedAthlete athlete;
        const int id = data->sportler[slot];
        // An empty slot keeps a default ExpandedAthlete, which prints as a blank row. An id
        // missing from the database returns false and leaves the list partly filled.
        if (id != 0 && !meldeDb->getExpandedAthlete(athlete, id)) {
            message = QString::asprintf("Sportler ID=%d not found in Melde-Database", id);
            return false;
        }
        // Only the family name is upper-cased, and only after a successful lookup.
        if (upperCaseNames)
            athlete.setFamilyName(athlete.familyName().toUpper());
        list.append(athlete);
    }
    return true;
}
