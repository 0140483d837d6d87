// The match report forms of the match plan: one form per chosen group, completed by hand
// at the venue. The form's own texts are fixed German texts.

#include "tumocompetitioncreator.h"

#include "tumodb.h"
#include "tumomatchday.h"
#include "tumomatchgroup.h"
#include "tumorankinglist.h"
#include "tumoteam.h"

namespace {

// Maps the competition's discipline to the word that ends the form's title; every value other than
// the two named ones, unknown ones included, gives "Radball".
QString disciplineWord(int discipline)
{
    switch (discipline) {
    case TuMoDB::Radpolo2:
        return QStringLiteral("Radpolo");
    case TuMoDB::Radball5:
        return QStringLiteral("5er Radball");
    default:
        return QStringLiteral("Radball");
    }
}

} // namespace

QString TuMoCompetitionCreator::federationsName()
{
    return QStringLiteral("Arbeitsgemeinschaft Hallenradsport");
}

QString TuMoCompetitionCreator::memberFederations()
{
    return QStringLiteral("Radsportverbände Deutschland · Österreich · Schweiz");
}

// Sets the title block before anything else, so it is there even when no form follows, then
// appends one form per selected group to bodyHtml, each built from the group's venue data, its
// team table, its match list, the officials and its cards.
void TuMoCompetitionCreator::buildMatchReports()
{
    // The form's title block heads every page, the overview's too.
    setHeaderHtml(QStringLiteral("<table width=\"100%\" border=\"0\"><tr><td align=\"left\" valign =\"top\">"
                                 "<h2>Spielberichtsbogen ")
                  + disciplineWord(competition.discipline)
                  + QStringLiteral("</h2>\n </td><td align=\"right\"><b>") + federationsName().toHtmlEscaped()
                  + QStringLiteral("</b><br>") + memberFederations().toHtmlEscaped()
                  + QStringLiteral("</td></tr></table><br>\n"));
    // With NoGroup chosen the document keeps only the header set above and gets no form.
    if (selectedGroup() == NoGroup)
        return;

    // Marks that no form has been written yet, so the page break goes only between forms: three
    // selected groups give two breaks.
    bool first = true;
    // Every group is visited; its running index decides through isSelected whether it gets a form,
    // while dayIndex and position serve only to number a league's match day.
    forEachGroup([&](int index, const TuMoMatchDay &day, int dayIndex, const TuMoMatchGroup &group, int position) {
        if (!isSelected(index))
            return;
        if (!first)
            bodyHtml += QStringLiteral("<br>") + pageBreak;
        first = false;

        bodyHtml += QStringLiteral("<table width=\"100%\" border=\"0\"><tr><td>");
        bodyHtml += QStringLiteral("Veranstaltung:&nbsp;</td><td>");
        // In a league the day is printed as day.position, both counted from one: the third group
        // of the second match day shows "2.3". Other competitions show the day's name, or nothing
        // when it is empty.
        if (competition.type == TuMoCompetition::League)
            bodyHtml += QStringLiteral("Spieltag: <b>") + QString::asprintf("%d.%d", dayIndex + 1, position + 1)
                        + QStringLiteral("</b> &nbsp;");
        else if (!day.name.isEmpty())
            bodyHtml += QStringLiteral("<b>") + day.name.toHtmlEscaped() + QStringLiteral("</b>&nbsp;");
        bodyHtml += competition.name.toHtmlEscaped();
        bodyHtml += QStringLiteral("</td><td colspan=\"2\">&nbsp;Spielklasse:&nbsp;");
        bodyHtml += competition.competitionClass.toHtmlEscaped() + QStringLiteral("</td></tr>");

        const QTime start = group.dateTime.time();
        // A group without a valid start time gets a blank line "_____" in the start field, to be
        // filled in by hand.
        const QString time = start.isValid() ? start.toString(QStringLiteral("hh:mm")) : QString();
        bodyHtml += QStringLiteral("<tr><td>Spielort:&nbsp;</td><td>") + group.locationText(true)
                    + QStringLiteral("</td><td>&nbsp;");
        bodyHtml += QStringLiteral("Datum:&nbsp;%1&nbsp;</td>").arg(dateText(group.dateTime));
        bodyHtml += QStringLiteral("<td>Beginn:&nbsp;%1 Uhr</td></tr>")
                        .arg(time.isEmpty() ? QStringLiteral("_____") : time);
        bodyHtml += QStringLiteral("</table><br>");

        // Only a group with placeholders whose ranking already has results shows the ranking with
        // players; every other group shows the roster table.
        bool withRanking = false;
        TuMoRankingList groupRanking;
        if (group.hasPlaceholders()) {
            group.ranking(groupRanking);
            withRanking = !groupRanking.hasNoResults();
        }
        if (withRanking)
            htmlRankingWithPlayers(groupRanking);
        else
            htmlRoster(group);

        bodyHtml += QStringLiteral("<br><table width=\"100%\"><tr><td><h3>Spielfolge</h3></td>");
        bodyHtml += QStringLiteral("<td align=\"right\">");
        // The game time is printed as two halves of competition.time(0) minutes each.
        bodyHtml += QStringLiteral("Spielzeit 2x <b>%1</b> Minuten").arg(competition.time(0));
        bodyHtml += QStringLiteral("</td></tr></table>\n");
        // Room for matches entered by hand: at least 15 rows in two columns.
        group.htmlMatches(bodyHtml, 14, true);

        bodyHtml += QStringLiteral("<br><table width=\"100%\"><tr><td><h3>Kommissäre:</h3></td>");
        bodyHtml += QStringLiteral("<td align=\"right\"> Ende Spieltag: ________</td></tr></table>\n");
        bodyHtml += QStringLiteral("<table width=\"100%\" border=\"0\" cellpadding=\"3\">");
        bodyHtml += QStringLiteral("<tr><td align=\"right\" width=\"20%\">Chief-Kommissär:  </td>");
        bodyHtml += QStringLiteral("<td colspan=\"2\">") + group.chief().toHtmlEscaped() + QStringLiteral("</td></tr>");
        // Each juror's name is escaped on its own before the join, so the <br> separators stay
        // markup and no name can add tags.
        QStringList jury = group.juryList();
        for (QString &line : jury)
            line = line.toHtmlEscaped();
        bodyHtml += QStringLiteral("<tr><td align=\"right\">Kommissär:  </td>");
        bodyHtml += QStringLiteral("<td colspan=\"2\">") + jury.join(QStringLiteral("<br>")) + QStringLiteral("</td></tr>");
        bodyHtml += QStringLiteral("<tr><td align=\"right\">Schriftführer:  </td>"
                                   "<td width=\"38%\" align=\"center\">____________________________</td>"
                                   "<td width=\"38%\" align=\"center\">____________________________</td></tr>");
        bodyHtml += QStringLiteral("<tr><td></td><td align=\"center\"><font size=\"-2\">Name, Vorname</font></td>"
                                   "<td align=\"center\"><font size=\"-2\">Unterschrift</font></td></tr>");
        bodyHtml += QStringLiteral("</table>");

        bodyHtml += QStringLiteral("<br><h3>Vorkommnisse:</h3>") + group.htmlCards();
    });
}

// Builds one table row per player, with the team's name and its points, goals and place cells
// spanning all of the team's rows through rowspan n. A team's ranking entry is found by its
// teamID.
void TuMoCompetitionCreator::htmlRoster(const TuMoMatchGroup &group)
{
    TuMoRankingList groupRanking;
    group.ranking(groupRanking);
    QList<KesuDBString> teams;
    group.getTeams(teams);

    bodyHtml += QStringLiteral("<table width=\"100%\" border=\"1\" cellpadding=\"2\">");
    bodyHtml += QStringLiteral("<tr><th>Mannschaft</th> <th>Name, Vorname</th> <th  width=\"15%\">UCI-ID</th>"
                               "<th  width=\"10%\">Geb-Jahr</th> <th  width=\"10%\">Punkte</th> <th width=\"9%\">Tore</th>"
                               " <th  width=\"8%\">Platz</th></tr>");
    for (const KesuDBString &entry : qAsConst(teams)) {
        TuMoRankingEntry line;
        // Linear search by team ID; a team with no matching ranking entry keeps a
        // default-constructed entry.
        for (const TuMoRankingEntry &e : groupRanking) {
            if (e.teamID == entry.id) {
                line = e;
                break;
            }
        }
        const QList<PlayerRow> rows = playerRows(entry.id, group.substitudes());
        // With no player rows the loop below never runs, so such a team gets no row and its name
        // does not appear.
        const int n = rows.size();
        for (int r = 0; r < n; ++r) {
            bodyHtml += QStringLiteral("<tr>");
            if (r == 0)
                bodyHtml += QStringLiteral("<td rowspan=\"%1\">%2</td>").arg(n).arg(entry.name.toHtmlEscaped());
            bodyHtml += playerCells(rows.at(r));
            if (r == 0) {
                // A team that has not played yet gets empty points and place cells with a ":"
                // between them, where the goals are written in by hand; otherwise the points,
                // goals text and place from its ranking entry.
                if (line.played() < 1)
                    bodyHtml += QStringLiteral("<td rowspan=\"%1\"> </td><td rowspan=\"%1\" align=\"center\" "
                                               "valign=\"middle\">:</td><td rowspan=\"%1\"> </td>")
                                    .arg(n);
                else
                    bodyHtml += QStringLiteral("<td rowspan=\"%1\" align=\"center\" valign=\"middle\">%2</td>"
                                               "<td rowspan=\"%1\" align=\"center\" valign=\"middle\">%3</td>"
                                               "<td rowspan=\"%1\" align=\"center\" valign=\"middle\">%4</td>")
                                    .arg(n)
                                    .arg(line.points())
                                    .arg(line.goalsText())
                                    .arg(line.place);
            }
            bodyHtml += QStringLiteral("</tr>");
        }
    }
    bodyHtml += QStringLiteral("</table>");
}

// Lists each ranking entry with its place, name and regular athletes separated by commas, inside
// an indented block headed by the translated "Rangliste".
void TuMoCompetitionCreator::htmlRankingWithPlayers(const TuMoRankingList &ranking)
{
    bodyHtml += QStringLiteral("<br><br><h3> %1</h3>").arg(tr("Rangliste"));
    bodyHtml += QStringLiteral("<div style=\"margin-left:2em;\" margin-right:2em;>");
    bodyHtml += QStringLiteral("<table width=\"100%\">");
    for (const TuMoRankingEntry &entry : ranking) {
        bodyHtml += QStringLiteral("<tr><td width=\"10%\"><b>%1.</b></b></td><td><b>%2</b></td>")
                        .arg(entry.place)
                        .arg(entry.name.toHtmlEscaped());
        bodyHtml += QStringLiteral("<td>");
        TuMoTeamData record;
        // Without a database, or when the team is not found, the athletes cell stays empty but the
        // row is still written.
        if (db && db->getTeam(record, entry.teamID)) {
            const TuMoTeam team(db, record);
            QStringList names = team.getAthleteNames(TeamBase::Regulars);
            for (QString &name : names)
                name = name.toHtmlEscaped();
            bodyHtml += names.join(QStringLiteral(", "));
        }
        bodyHtml += QStringLiteral("</td></tr>\n");
    }
    bodyHtml += QStringLiteral("</table>");
    bodyHtml += QStringLiteral("</div>");
}
