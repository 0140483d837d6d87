/*
 * Produces the entry-fee documents of one competition. Both constructors gather the clubs at once,
 * so the list exists before the options widget fills its chooser from it. build either writes the
 * HTML overview table or clears the body. paint draws receipts for every club or for the one the
 * chooser names. Both read fee, postage and currency from the competition copy on each call.
 */
#include "tumoentryfeecreator.h"

#include "kesuprint.h"
#include "tumodb.h"
#include "tumoteam.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

// The postage counts only above a cent.
bool hasPostage(double postage)
{
    // Postage of a cent or less counts as none: it adds no columns to the overview and nothing to
    // its sums.
    return postage > 0.01;
}

} // namespace

TuMoEntryFeeCreator::TuMoEntryFeeCreator(TuMoDB *db, int competitionId)
    : TuMoDocCreator(db, competitionId)
{
    collectClubs();
}

TuMoEntryFeeCreator::TuMoEntryFeeCreator(TuMoDB *db, const TuMoCompetition &competition)
    : TuMoDocCreator(db, competition)
{
    collectClubs();
}

TuMoEntryFeeCreator::~TuMoEntryFeeCreator() = default;

QString TuMoEntryFeeCreator::title()
{
    return tr("Nenngeld");
}

int TuMoEntryFeeCreator::capabilities()
{
    return CanPrint | CanPreview | CanPdf;
}

void TuMoEntryFeeCreator::collectClubs()
{
    clubs.clear();
    // Teams are grouped by the joined club names of their persons. Only an identical text, with
    // the names in the same order, shares an entry, so each club text appears once in the list.
    const KesuDBList<TuMoTeamData> teams = competition.getTeams(true, false);
    for (const TuMoTeamData &team : teams) {
        const TuMoTeam members(db, team);
        const QString clubText = members.getClubs(TeamBase::Both).join(QStringLiteral(" / "));
        auto found = std::find_if(clubs.begin(), clubs.end(),
                                  [&clubText](const ClubEntry &entry) { return entry.clubs == clubText; });
        if (found != clubs.end())
            found->teams << team.name;
        else
            clubs << ClubEntry{{team.name}, clubText};
    }
}

QWidget *TuMoEntryFeeCreator::optionsWidget(QWidget *parent)
{
    // Built once; later calls hand back the same widget, so the chooser keeps its choice.
    if (options)
        return options;
    auto *widget = new QWidget(parent);
    auto *row = new QHBoxLayout(widget);
    row->setContentsMargins(5, 0, 5, 0);
    row->setSpacing(5);
    clubBox = new QComboBox(widget);
    row->addWidget(clubBox);
    row->addStretch(10);
    widget->setContentsMargins(10, 0, 10, 0);
    options = widget;

    // Item data is -2 for the overview, -1 for all clubs and the club's position after that;
    // selectedClub reads it back.
    clubBox->addItem(QIcon(), tr("Übersicht"), int(Overview));
    clubBox->addItem(QIcon(), tr("alle Vereine"), int(AllClubs));
    for (int i = 0; i < clubs.size(); ++i)
        clubBox->addItem(QIcon(), clubs.at(i).clubs, i);
    return widget;
}

int TuMoEntryFeeCreator::selectedClub() const
{
    // The QPointer turns null once the chooser is destroyed, and all clubs' receipts are chosen
    // then, as before the options exist.
    return clubBox ? clubBox->currentData().toInt() : int(AllClubs);
}

QString TuMoEntryFeeCreator::moneyText(double amount, const QString &currency)
{
    return QString::asprintf("%7.2f ", amount) + QLatin1Char(' ') + currency;
}

void TuMoEntryFeeCreator::build()
{
    if (selectedClub() != Overview) {
        // An empty body has the outputs paint the receipts.
        body.clear();
        return;
    }
    bodyHtml.clear();
    setHeaderHtml(QStringLiteral("<div align=\"center\"><h1>") + title() + QStringLiteral("</h1><h2>")
                  + competition.name.toHtmlEscaped() + QStringLiteral("<br></h2></div>"));
    buildFooter();

    const double postage = competition.postage();
    const QString currency = competition.currency().toHtmlEscaped();
    const double fee = competition.entryFee();
    const bool withPostage = hasPostage(postage);

    bodyHtml = QStringLiteral("<html>");
    bodyHtml += QStringLiteral("<table width=\"100%\" cellpadding=\"7\">\n<thead><tr>\n<th>%1</th>  <th align=\"right\">%2</th>  \n")
                    .arg(tr("Verein"), tr("Nenngeld"));
    if (withPostage)
        bodyHtml += QStringLiteral("<th align=\"right\">%1</th>  <th align=\"right\">%2</th>\n").arg(tr("Porto"), tr("Summe"));
    bodyHtml += QStringLiteral("<th>%1</th> \n</tr></thead>\n").arg(tr("gezahlt"));

    double total = 0;
    for (const ClubEntry &entry : qAsConst(clubs)) {
        // The fee counts once per team. Three teams at 25.00 owe 75.00, and with 1.50 postage,
        // charged once per club, the row's sum is 76.50.
        const double amount = entry.teams.size() * fee;
        bodyHtml += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td>")
                        .arg(entry.clubs.toHtmlEscaped(), moneyText(amount, currency));
        double sum = amount;
        if (withPostage) {
            sum = amount + postage;
            bodyHtml += QStringLiteral("<td align=\"right\">%1</td><td align=\"right\">%2</td>")
                            .arg(moneyText(postage, currency), moneyText(sum, currency));
        }
        // Payment is ticked off by hand.
        bodyHtml += QStringLiteral("<td align=\"center\">&nbsp;____________&nbsp;</td></tr>\n");
        // The total adds each row's sum, postage included when it counts.
        total += sum;
    }
    bodyHtml += QStringLiteral("<tr><td align=\"right\">%1</td>")
                    .arg(QStringLiteral("<b>") + tr("Gesamt:") + QStringLiteral("</b>"));
    if (withPostage)
        bodyHtml += QStringLiteral("<td>&nbsp;</td><td>&nbsp;</td>");
    bodyHtml += QStringLiteral("<td  align=\"right\">%1</td><td>&nbsp;</td></tr>\n")
                    .arg(QString::asprintf("<b><u>%7.2f ", total) + currency + QStringLiteral("</u></b>"));
    bodyHtml += QStringLiteral("</table>");
    setBody();
}

int TuMoEntryFeeCreator::paint(QPainter *painter)
{
    const double postage = competition.postage();
    const QString currency = competition.currency();
    const double fee = competition.entryFee();
    KesuPrint pages;
    const QPaintDevice *device = painter->device();
    // Device pixels per millimetre across, and of line height per point of font size.
    const double a = device->logicalDpiX() / 25.4;
    // At 300 dpi, a = 300 / 25.4 ≈ 11.8 and k ≈ 4.9, so a 14-point line takes int(14 * 4.9) = 68
    // pixels.
    const double k = device->logicalDpiY() / 25.4 * 0.415;
    QFont font = painter->font();

    int page = 0;
    QRect viewport;
    // Without a first page nothing is painted, and the result is still 1.
    if (!pages.beginPage(painter, &page, &viewport))
        return 1;
    // half is the height of one receipt: half the page less a margin of at least 10 mm. The cut
    // line lies one margin below the upper receipt, and the lower receipt starts one margin below
    // the cut.
    const int margin = qMax(int(10 * a), viewport.top());
    const int half = (viewport.bottom() - viewport.top() + 1) / 2 - margin;

    int x1 = viewport.left();
    int y1 = viewport.top();
    int x2 = viewport.right();
    int y2 = viewport.top() - 1;
    auto down = [&y1, &y2](int d) {
        y1 += d;
        y2 += d;
    };
    auto draw = [&](int flags, const QString &text) {
        painter->drawText(QRect(QPoint(x1, y1), QPoint(x2, y2)), flags, text);
    };

    const int selected = selectedClub();
    const QString chosenText = clubBox ? clubBox->currentText() : QString();
    for (const ClubEntry &entry : qAsConst(clubs)) {
        // A single club is found by the chooser's text. Since collectClubs keeps each text once,
        // this matches one entry.
        if (selected != AllClubs && entry.clubs != chosenText)
            continue;

        // The first receipt starts at the top. After an upper receipt, y1 has ended near the
        // middle, so the next receipt goes below a cut line. A new page begins once y1 is past 1.8
        // times half, which the end of a lower receipt reaches at 300 dpi.
        if (y1 > int(1.8 * half)) {
            pages.beginPage(painter, &page, &viewport);
            x1 = viewport.left();
            y1 = viewport.top();
            x2 = viewport.right();
            y2 = viewport.top() - 1;
        } else if (y1 > viewport.top()) {
            const int cut = viewport.top() + margin + half;
            painter->drawLine(viewport.left(), cut, viewport.right(), cut);
            x1 = viewport.left();
            x2 = viewport.right();
            y1 = cut + margin;
            y2 = y1 - 1;
        }

        font.setPointSize(14);
        painter->setFont(font);
        const int line14 = int(14 * k);
        y2 = y1 + line14 - 1;
        draw(Qt::AlignHCenter | Qt::AlignTop, tr("Nenngeldquittung"));
        const int step14 = int(line14 * 1.5);
        down(step14);
        draw(Qt::AlignHCenter | Qt::AlignTop, competition.name);
        down(2 * step14);

        font.setPointSize(20);
        painter->setFont(font);
        const int line20 = int(20 * k);
        y2 = y1 + line20 - 1;
        // The club name and team lines are indented 25 mm, and the team lines stop 70 mm short of
        // the right edge.
        x1 = int(25 * a);
        draw(Qt::AlignLeft | Qt::AlignTop, entry.clubs);
        down(int(line20 * 1.5));

        font.setPointSize(10);
        painter->setFont(font);
        const int line10 = int(10 * k);
        y2 = y1 + line10 - 1;
        x2 = int(viewport.right() - 70 * a);
        for (const QString &team : entry.teams) {
            draw(Qt::AlignLeft | Qt::AlignTop, team);
            down(line10);
        }

        font.setPointSize(12);
        painter->setFont(font);
        const int line12 = int(12 * k);
        // A receipt in the upper half ends at the middle, one in the lower half at the foot.
        const int bottom = half > y1 ? viewport.top() + half : viewport.bottom();
        // The amounts block starts 50 mm above the receipt's end, right-aligned in a 50 mm column
        // that ends 10 mm from the right edge.
        y1 = int(bottom - 50 * a);
        y2 = y1 + line12 - 1;
        x2 = int(viewport.right() - 10 * a);
        x1 = int(x2 - 50 * a);
        const double amount = entry.teams.size() * fee;
        draw(Qt::AlignRight, QString::asprintf("%7.2f ", amount) + currency);
        const int step12 = int(line12 * 1.5);
        down(step12);
        // Unlike the overview, the receipt always shows the postage line and adds the postage to
        // its sum.
        draw(Qt::AlignRight, tr("+ Porto") + QString::asprintf("       %7.2f ", postage) + currency);
        down(step12);
        painter->drawLine(x1, y1, x2, y1);
        // Weight 75 and underline mark the total; the block below resets them to 50 and no
        // underline before the 8-point signature text.
        font.setWeight(75);
        font.setUnderline(true);
        painter->setFont(font);
        draw(Qt::AlignRight | Qt::AlignBottom, QString::asprintf("%7.2f ", amount + postage) + currency);

        // Three steps below the total, a line is drawn for the receiver's signature, with its
        // label centred in the row beneath it.
        down(3 * step12);
        font.setWeight(50);
        font.setUnderline(false);
        font.setPointSize(8);
        painter->setFont(font);
        painter->drawLine(x1, y1, x2, y1);
        draw(Qt::AlignCenter, tr("Unterschrift Empfänger"));
    }
    return 1;
}
