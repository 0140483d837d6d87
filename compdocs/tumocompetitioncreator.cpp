/*
 * Builds the printable schedule of a competition as HTML in bodyHtml. optionsWidget creates the
 * controls once: a layout choice (group pages or match reports), switches for the team overview
 * and the overall ranking, and a group choice where the competition offers one. The accessor
 * methods read those controls. Until the widget exists they fall back to the stored layout, both
 * sections switched on, and all groups. build clears the body, writes header and footer, adds the
 * chosen sections, then the pages of the chosen layout, and ends with setBody.
 */
#include "tumocompetitioncreator.h"

#include "kesuprops.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumomatchday.h"
#include "tumomatchgroup.h"
#include "tumorankinglist.h"
#include "tumoteam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Loads the competition by its id; the second constructor takes a competition that is already
// loaded.
TuMoCompetitionCreator::TuMoCompetitionCreator(TuMoDB *db, int competitionId)
    : TuMoDocCreator(db, competitionId)
{
    // The venues' map links print like the text around them.
    body.setDefaultStyleSheet(QStringLiteral("a { text-decoration: none}"));
}

TuMoCompetitionCreator::TuMoCompetitionCreator(TuMoDB *db, const TuMoCompetition &competition)
    : TuMoDocCreator(db, competition)
{
    body.setDefaultStyleSheet(QStringLiteral("a { text-decoration: none}"));
}

TuMoCompetitionCreator::~TuMoCompetitionCreator() = default;

// Each entry pairs a layout id with the name shown in the combo box. The stored setting is matched
// against the id, not against the position.
QList<TuMoCompetitionCreator::Layout> TuMoCompetitionCreator::layouts()
{
    return {{GroupPages, "swiss-iuc"}, {MatchReports, "BDR"}};
}

int TuMoCompetitionCreator::storedLayout()
{
    // The layout last stored under TuMoDocumentLayout, with 0 when nothing is stored.
    return KesuProps::instance()->getInt("TuMoDocumentLayout", 0);
}

QString TuMoCompetitionCreator::title()
{
    return tr("Spielplan");
}

QWidget *TuMoCompetitionCreator::optionsWidget(QWidget *parent)
{
    // The widget is made only once, so layoutBox, teamsBox, rankingBox and groupBox keep pointing
    // to the controls of the one widget shown.
    if (options)
        return options;
    auto *widget = new QWidget(parent);
    auto *grid = new QGridLayout(widget);
    grid->setContentsMargins(5, 0, 5, 0);
    grid->setSpacing(5);
    widget->setContentsMargins(10, 0, 10, 0);
    grid->setColumnStretch(2, 10);

    grid->addWidget(new QLabel(tr("Layout:"), widget), 0, 0, Qt::AlignCenter);
    layoutBox = new QComboBox(widget);
    const int stored = storedLayout();
    for (const Layout &entry : layouts()) {
        layoutBox->addItem(fromUtf8OrLatin1(entry.name), entry.id);
        // If no entry matches the stored id, the combo box stays on its first entry.
        if (entry.id == stored)
            layoutBox->setCurrentIndex(layoutBox->count() - 1);
    }
    grid->addWidget(layoutBox, 0, 1, Qt::AlignCenter);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(5, 0, 5, 0);
    column->setSpacing(5);
    auto *sections = new QHBoxLayout;
    teamsBox = new QCheckBox(tr("Mannschaftsübersicht"), widget);
    teamsBox->setChecked(true);
    rankingBox = new QCheckBox(tr("Gesamtrangliste"), widget);
    rankingBox->setChecked(true);
    sections->addWidget(teamsBox);
    sections->addWidget(rankingBox);
    sections->addStretch(10);
    column->addLayout(sections);

    if (offersGroupChoice()) {
        auto *groups = new QHBoxLayout;
        // The two entries placed first carry the NoGroup and AllGroups values that selectedGroup
        // and isSelected compare with group indexes.
        groupBox = addGroupChooser(groups, widget, {{tr("keiner"), int(NoGroup)}, {tr("alle"), int(AllGroups)}});
        column->addLayout(groups);
    }
    grid->addLayout(column, 0, 2);

    options = widget;
    return widget;
}

int TuMoCompetitionCreator::layout() const
{
    // Without the combo box, as before optionsWidget has run, the stored layout is used.
    return layoutBox ? layoutBox->currentData().toInt() : storedLayout();
}

bool TuMoCompetitionCreator::withTeams() const
{
    return teamsBox ? teamsBox->isChecked() : true;
}

bool TuMoCompetitionCreator::withRanking() const
{
    return rankingBox ? rankingBox->isChecked() : true;
}

int TuMoCompetitionCreator::selectedGroup() const
{
    // Without a group chooser, whether not built yet or not offered, every group is printed.
    return groupBox ? groupBox->currentData().toInt() : int(AllGroups);
}

bool TuMoCompetitionCreator::isSelected(int index) const
{
    const int selected = selectedGroup();
    // Under AllGroups every index is selected; otherwise only the chosen group's index is.
    return selected == AllGroups || selected == index;
}

void TuMoCompetitionCreator::build()
{
    bodyHtml.clear();
    buildHeader();
    buildFooter();
    // A competition of type 0 gets the not-found text in place of a body; header and footer have
    // already been built by this point.
    if (competition.type == 0) {
        bodyHtml = notFoundText();
        setBody();
        return;
    }

    TuMoRankingList ranking;
    // The overall ranking is computed once here and is used only by the ranking section below.
    competition.ranking(ranking);
    const int chosenLayout = layout();
    if (withRanking() || withTeams()) {
        // Only the match report layout puts the competition name as a heading above the sections.
        if (chosenLayout == MatchReports)
            bodyHtml += QStringLiteral("<p align=\"center\"><h3>") + competition.name.toHtmlEscaped()
                        + QStringLiteral("</h3><br></p>\n");
        if (withTeams()) {
            bodyHtml += QStringLiteral("<h3>") + tr("Mannschaften") + QStringLiteral("</h3>\n");
            competition.htmlTeams(bodyHtml, 2 | 4);
        }
        if (withRanking()) {
            const TuMoRankingPoints *points = competition.rankingPoints();
            // A system of bonus points by slot ranks the teams before any match is played.
            if (!ranking.hasNoResults() || (points->isValid() && points->type() == 1)) {
                bodyHtml += QStringLiteral("<br><br><h3>%1</h3>").arg(tr("Rangliste"));
                ranking.toHtml(bodyHtml, -1, -1, points);
            }
            if (!competition.remark.isEmpty())
                bodyHtml += QStringLiteral("<br><br><h3>") + tr("Regelungen") + QStringLiteral("</h3>\n<br>")
                            + competition.remark.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        }
        // A page break after the sections appears only when group pages can follow, so a NoGroup
        // choice does not end the document with an empty page.
        if (selectedGroup() != NoGroup)
            bodyHtml += QStringLiteral("<br>") + pageBreak;
    }

    if (chosenLayout == GroupPages)
        buildGroupPages();
    else if (chosenLayout == MatchReports)
        buildMatchReports();
    setBody();
}

void TuMoCompetitionCreator::buildGroupPages()
{
    if (selectedGroup() == NoGroup)
        return;
    // first keeps the page break away from the first group page, since the sections above already
    // ended with one when they were printed.
    bool first = true;
    forEachGroup([&](int index, const TuMoMatchDay &day, int, const TuMoMatchGroup &group, int) {
        if (!isSelected(index))
            return;
        TuMoRankingList groupRanking;
        group.ranking(groupRanking);
        if (!first)
            bodyHtml += QStringLiteral("<br>") + pageBreak;
        first = false;
        if (!day.name.isEmpty())
            bodyHtml += QStringLiteral("<p><h3>%1</h3>").arg(day.name.toHtmlEscaped());

        bodyHtml += QStringLiteral("<div style=\"margin-left:2em;\">");
        bodyHtml += QStringLiteral("<table width=\"80%\" border=\"0\">");
        const QTime start = group.dateTime.time();
        const QString time = start.isValid() ? start.toString(QStringLiteral("hh:mm")) : QString();
        bodyHtml += QStringLiteral("<tr><td width=\"15%\">%1</td><td>%2  %3</td>")
                        .arg(tr("am:"), dateText(group.dateTime), time);
        bodyHtml += QStringLiteral("<tr><td>%1</td><td>%2</td>").arg(tr("Spielort:"), group.locationText(true));
        bodyHtml += QStringLiteral("</table>");
        bodyHtml += QStringLiteral("</div>");

        bodyHtml += QStringLiteral("<br><br><h3> %1</h3>").arg(tr("Mannschaften"));
        bodyHtml += QStringLiteral("<div style=\"margin-left:2em;\">");
        bodyHtml += QStringLiteral("<table width=\"100%\">");
        QList<KesuDBString> teams;
        group.getTeams(teams);
        for (const KesuDBString &entry : qAsConst(teams)) {
            bodyHtml += QStringLiteral("<tr><td><b>%1</b></td>").arg(entry.name.toHtmlEscaped());
            TuMoTeamData record;
            // A team's regular athletes are listed only when there is a database and the team is
            // found there; otherwise its row holds just the name.
            if (db && db->getTeam(record, entry.id)) {
                const TuMoTeam team(db, record);
                const KesuDBList<Athlete> players = team.getAthletes(TeamBase::Regulars);
                for (const Athlete &player : players)
                    bodyHtml += QStringLiteral("<td>") + player.name().toHtmlEscaped() + QStringLiteral("</td>\n");
            }
            bodyHtml += QStringLiteral("</tr>\n");
        }
        bodyHtml += QStringLiteral("</table>");
        bodyHtml += QStringLiteral("</div>");

        bodyHtml += QStringLiteral("<br><br><h3> %1</h3>").arg(tr("Spiele"));
        bodyHtml += QStringLiteral("<div style=\"margin-left:0.5em;\">");
        group.htmlMatches(bodyHtml, 0, false);
        bodyHtml += QStringLiteral("</div>");

        // A group's ranking is printed only once the group has results.
        if (!groupRanking.hasNoResults()) {
            bodyHtml += QStringLiteral("<br><br><h3> %1</h3>").arg(tr("Rangliste"));
            bodyHtml += QStringLiteral("<div style=\"margin-left:2em;\">");
            groupRanking.toHtml(bodyHtml, -1, -1, nullptr);
            bodyHtml += QStringLiteral("</div>");
        }
    });
}
