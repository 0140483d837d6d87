/*
 * Builds the competition overview document. optionsWidget makes a panel of two non-exclusive check
 * boxes once and reuses it; the buttons' IDs are the option bits, which options() reads back.
 * build() passes those bits to the team list, adds a table of every match day's groups with date,
 * venue and start time, then appends the remarks, and finally calls setBody and buildHeader.
 */
#include "tumooverviewcreator.h"

#include "tumomatchday.h"
#include "tumomatchgroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TuMoOverviewCreator::TuMoOverviewCreator(TuMoDB *db, const TuMoCompetition &competition)
    : TuMoDocCreator(db, competition)
{
}

TuMoOverviewCreator::TuMoOverviewCreator(TuMoDB *db, int competitionId)
    : TuMoDocCreator(db, competitionId)
{
}

TuMoOverviewCreator::~TuMoOverviewCreator() = default;

QString TuMoOverviewCreator::title()
{
    return tr("Übersicht");
}

QWidget *TuMoOverviewCreator::optionsWidget(QWidget *parent)
{
    // Once made, the panel is returned as it is, and a later call's parent is ignored.
    if (DocCreator::options)
        return DocCreator::options;
    auto *box = new QGroupBox(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(5, 0, 5, 0);
    column->addLayout(row);

    // The group lives with the panel its boxes sit in.
    buttons = new QButtonGroup(box);
    // The boxes are non-exclusive so both can be checked; their IDs double as the bits, so both
    // checked give 1|2 = 3.
    buttons->setExclusive(false);
    auto *substitutes = new QCheckBox(tr("Ersatzspieler"), box);
    row->addWidget(substitutes);
    buttons->addButton(substitutes, WithSubstitutes);
    auto *details = new QCheckBox(tr("Spieler Details"), box);
    row->addWidget(details);
    buttons->addButton(details, WithDetails);
    row->addStretch(10);

    box->setContentsMargins(10, 0, 10, 0);
    DocCreator::options = box;
    return box;
}

int TuMoOverviewCreator::options() const
{
    // Gives 0 when the panel was never made, or when its button group is gone, since the QPointer
    // is then null.
    if (!buttons)
        return 0;
    int bits = 0;
    // Tries every single-bit ID; button() gives null for IDs that are not in the group, so only
    // the two boxes can set bits.
    for (int i = 0; i < 32; ++i) {
        const int id = int(1u << i);
        const QAbstractButton *button = buttons->button(id);
        if (button && button->isChecked())
            bits |= id;
    }
    return bits;
}

void TuMoOverviewCreator::build()
{
    const int bits = options();
    bodyHtml.clear();
    // A competition of type 0 gets notFoundText in place of the teams and dates, but any remarks
    // are still appended below it.
    if (competition.type == 0) {
        bodyHtml = notFoundText();
    } else {
        // Teams per group; the table never gets a border here.
        competition.htmlTeams(bodyHtml, (bits & (WithSubstitutes | WithDetails)) | 4);
        bodyHtml += QStringLiteral("<br><br><h3>") + tr("Termine") + QStringLiteral("</h3>\n");
        bodyHtml += QStringLiteral("<table width=\"100%\" border=\"0\"><tr><th width=\"3%\"></th><th width=\"20%\"></th>"
                                   "<th align=\"left\">%1</th><th width=\"10%\">%2</th></tr>\n")
                        .arg(tr("Spielstätte"), tr("Beginn"));
        for (const TuMoMatchDay &day : qAsConst(competition.m_matchDays)) {
            bodyHtml += QStringLiteral("<tr><td></td><td colspan=\"3\"><b>") + day.name.toHtmlEscaped()
                        + QStringLiteral("</b></td></tr>\n");
            for (const TuMoMatchGroup &group : day.m_groups) {
                const QTime start = group.dateTime.time();
                bodyHtml += QStringLiteral("<tr><td></td>");
                bodyHtml += QStringLiteral("<td align=\"center\">") + dateText(group.dateTime) + QStringLiteral("</td>");
                bodyHtml += QStringLiteral("<td>") + group.locationText(false) + QStringLiteral("</td>");
                // A group without a valid start time shows "offen".
                bodyHtml += QStringLiteral("<td align=\"center\">")
                            + (start.isValid() ? start.toString(tr("hh:mm")) : QStringLiteral("offen"))
                            + QStringLiteral("</td>");
            }
        }
        bodyHtml += QStringLiteral("</table>");
    }
    if (!competition.remark.isEmpty())
        bodyHtml += QStringLiteral("<br><br><h3>") + tr("Regelungen") + QStringLiteral("</h3>\n<br>")
                    + competition.remark.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    setBody();
    buildHeader();
}
