/*
 * Produces the licence-control sheet of one group. It shows a header marked for internal use, the
 * group's venue, date and start, then one row per player of each team with an empty column for a
 * substitute. The options widget holds a group chooser only when there is a choice to make. build
 * reads the choice through selectedGroup and finds the group through groupAt.
 */
#include "tumolicencecreator.h"

#include "tumomatchday.h"
#include "tumomatchgroup.h"

#include <QComboBox>
#include <QHBoxLayout>

TuMoLicenceCreator::TuMoLicenceCreator(TuMoDB *db, int competitionId)
    : TuMoDocCreator(db, competitionId)
{
}

TuMoLicenceCreator::TuMoLicenceCreator(TuMoDB *db, const TuMoCompetition &competition)
    : TuMoDocCreator(db, competition)
{
}

TuMoLicenceCreator::~TuMoLicenceCreator() = default;

QString TuMoLicenceCreator::title()
{
    return tr("Lizenzkontrolle");
}

QWidget *TuMoLicenceCreator::optionsWidget(QWidget *parent)
{
    if (options)
        return options;
    auto *widget = new QWidget(parent);
    // With a single group or none, the widget stays empty and groupBox stays null, so
    // selectedGroup returns -1.
    if (offersGroupChoice()) {
        auto *row = new QHBoxLayout(widget);
        row->setContentsMargins(5, 0, 5, 0);
        row->setSpacing(5);
        groupBox = addGroupChooser(row, widget);
    }
    widget->setContentsMargins(10, 0, 10, 0);
    options = widget;
    return widget;
}

int TuMoLicenceCreator::selectedGroup() const
{
    // -1 without a chooser; build treats any negative value as the first group.
    return groupBox ? groupBox->currentData().toInt() : -1;
}

void TuMoLicenceCreator::build()
{
    bodyHtml.clear();
    setHeaderHtml(QStringLiteral("<div align=\"center\"><h1>") + title() + QStringLiteral("</h1><h2><br>")
                  + tr("Nur zur internen Verwendung") + QStringLiteral("<br></h2><h2>")
                  + competition.name.toHtmlEscaped() + QStringLiteral("</h2></div>"));
    buildFooter();

    // Without any day there is no group to show, so the body says the competition was not found.
    if (competition.m_matchDays.isEmpty()) {
        bodyHtml = QStringLiteral("competion not found");
        setBody();
        return;
    }

    const int selected = selectedGroup();
    // Running index 0 is the first group of the first day.
    const TuMoMatchGroup *chosen = groupAt(selected < 0 ? 0 : selected);
    // A competition whose days hold no group gets the sheet of an empty group.
    const TuMoMatchGroup empty;
    const TuMoMatchGroup &group = chosen ? *chosen : empty;

    bodyHtml = QStringLiteral("<html>");
    bodyHtml += QStringLiteral("<div style=\"margin-left:2em; margin-right:2em;\"><table width=\"100%\" border=\"0\"><tr>");
    bodyHtml += QStringLiteral("<td colspan=\"3\">") + tr("Spielort") + QStringLiteral(":&nbsp;")
                + group.locationText(false) + QStringLiteral("</td>");
    bodyHtml += QStringLiteral("</tr><tr>");
    bodyHtml += QStringLiteral("<td>%1:&nbsp;%2&nbsp;</td>").arg(tr("Datum"), dateText(group.dateTime));
    const QTime start = group.dateTime.time();
    // An unset start time leaves a blank of underscores to fill in by hand; the end time is always
    // left blank.
    const QString time = start.isValid() ? start.toString(QStringLiteral("hh:mm")) : QString();
    bodyHtml += QStringLiteral("<td align=\"center\">%1:&nbsp;%2 %3</td>")
                    .arg(tr("Beginn"), time.isEmpty() ? QStringLiteral("_____") : time, tr("Uhr"));
    bodyHtml += QStringLiteral("<td align=\"right\">") + tr("Ende") + QStringLiteral(":&nbsp; _____ ") + tr("Uhr")
                + QStringLiteral("</td>");
    bodyHtml += QStringLiteral("</tr></table><br></div>");

    bodyHtml += QStringLiteral("<table width=\"100%\" border=\"1\" cellpadding=\"2\">");
    bodyHtml += QStringLiteral("<tr><th>%1</th> <th>%2</th> <th>UCI-ID</th><th>%3</th> <th width=\"35%\">%4</th></tr>")
                    .arg(tr("Mannschaft"), tr("Name, Vorname"), tr("Geb-Jahr"), tr("Ersatzspieler/in"));
    QList<KesuDBString> teams;
    group.getTeams(teams);
    for (const KesuDBString &entry : qAsConst(teams)) {
        const QList<PlayerRow> rows = playerRows(entry.id, group.substitudes());
        for (int r = 0; r < rows.size(); ++r) {
            bodyHtml += QStringLiteral("<tr>");
            // The team's name appears once, in a cell spanning all its rows: a team of four rows
            // gets rowspan 4 on its first row only.
            if (r == 0)
                bodyHtml += QStringLiteral("<td rowspan=\"%1\">%2</td>").arg(rows.size()).arg(entry.name.toHtmlEscaped());
            // The last cell stays empty so a substitute can be written in.
            bodyHtml += playerCells(rows.at(r)) + QStringLiteral("<td></td></tr>");
        }
    }
    setBody();
}
