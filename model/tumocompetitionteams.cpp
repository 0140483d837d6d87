// The competition's teams as records: by slot, by the groups they play in, and as the
// HTML team table of the competition's documents.

#include "tumocompetition.h"

#include "athlete.h"
#include "teambase.h"
#include "tumodb.h"


namespace {

// Athletes of a team as table cells; every text from the register is escaped.
QStringList athleteCells(const Athlete &athlete, bool withDetails, bool substitute)
{
    // Register texts are escaped so a name or UCI id cannot inject markup into the document's
    // HTML. A substitute's name is set in parentheses.
    QString name = athlete.name().toHtmlEscaped();
    if (substitute)
        name = QStringLiteral("(") + name + QStringLiteral(")");
    QStringList cells{QStringLiteral("<td>") + name + QStringLiteral("</td>")};
    // Without details an athlete is one cell, with details three (name, UCI id, birthday as
    // dd.MM.yyyy). htmlTeams() wraps rows after every third cell, so this decides whether three
    // athletes or one share a row.
    if (withDetails) {
        cells << QStringLiteral("<td>") + athlete.uciId().toHtmlEscaped() + QStringLiteral("</td>")
              << QStringLiteral("<td>") + athlete.birthday().toString(QStringLiteral("dd.MM.yyyy"))
                     + QStringLiteral("</td>");
    }
    return cells;
}

} // namespace

// Returns one record per slot from 1 to the larger of teamCount() and the slot list. With
// skipUnassigned false, list index is slot minus 1. An assigned team that cannot be read, or has
// no database, is appended cleared so the positions stay aligned. An unassigned slot gives an
// empty record unless skipped.
KesuDBList<TuMoTeamData> TuMoCompetition::getTeams(bool skipUnassigned, bool keepDatabaseNames) const
{
    KesuDBList<TuMoTeamData> teams;
    TuMoCompetition *self = const_cast<TuMoCompetition *>(this);
    const int count = qMax(teamCount(), int(teamSlots.size()));
    for (int n = 1; n <= count; ++n) {
        TuMoTeamData team;
        if (teamID(n) > 0) {
            if (!db || !db->getTeam(team, teamID(n)))
                team.clear();
            if (!keepDatabaseNames)
                team.name = self->teamName(-n);
            teams.append(team);
        } else if (!skipUnassigned) {
            teams.append(team);
        }
    }
    return teams;
}

// Collects which groups of all days hold each slot, then puts slots with the same set of groups
// into one list, in order of the first such slot. Example: slots 1 and 2 both in groups 0 and 3,
// slot 3 only in group 1, gives lists {1, 2} and {3}.
QList<KesuDBList<TuMoTeamData>> TuMoCompetition::teamGroups(bool skipUnassigned) const
{
    TuMoCompetition *self = const_cast<TuMoCompetition *>(this);
    QList<QList<int>> groupKeys;
    for (const TuMoMatchDay &day : m_matchDays) {
        for (const TuMoMatchGroup &group : day.m_groups) {
            QList<KesuDBString> teams;
            group.getTeams(teams);
            QList<int> keys;
            for (const KesuDBString &team : qAsConst(teams))
                keys << team.id;
            groupKeys << keys;
        }
    }

    const int count = qMax(teamCount(), int(teamSlots.size()));
    QList<int> slotNumbers;
    QList<QList<int>> patterns;
    for (int n = 1; n <= count; ++n) {
        int key = teamID(n);
        if (key <= 0) {
            if (skipUnassigned)
                continue;
            // An unassigned slot is looked up in the groups by its negative slot number.
            key = -n;
        }
        QList<int> pattern;
        // Groups are visited in order, so two slots in the same groups always get equal lists, and
        // the list comparison below finds them.
        for (int g = 0; g < groupKeys.size(); ++g) {
            if (groupKeys.at(g).contains(key))
                pattern << g;
        }
        slotNumbers << n;
        patterns << pattern;
    }

    QList<KesuDBList<TuMoTeamData>> lists;
    QVector<bool> taken(slotNumbers.size(), false);
    for (int i = 0; i < slotNumbers.size(); ++i) {
        // Slots that play in no group are left out of every list.
        if (taken.at(i) || patterns.at(i).isEmpty())
            continue;
        KesuDBList<TuMoTeamData> list;
        for (int j = i; j < slotNumbers.size(); ++j) {
            if (taken.at(j) || patterns.at(j) != patterns.at(i))
                continue;
            taken[j] = true;
            const int n = slotNumbers.at(j);
            TuMoTeamData team;
            // Unlike getTeams(), a missing database leaves the record empty rather than cleared.
            // The name always comes from the competition.
            if (teamID(n) > 0 && db && !db->getTeam(team, teamID(n)))
                team.clear();
            team.name = self->teamName(-n);
            list.append(team);
        }
        lists << list;
    }
    return lists;
}

void TuMoCompetition::htmlTeams(QString &html, int flags) const
{
    // Bit 1 adds substitutes, bit 2 adds UCI id and birthday, bit 4 splits by teamGroups(), and
    // bit 8 draws borders and drops the grey shading.
    const bool withSubstitutes = flags & 1;
    const bool withDetails = flags & 2;
    const bool plain = flags & 8;
    QList<KesuDBList<TuMoTeamData>> blocks;
    if (flags & 4)
        blocks = teamGroups(false);
    else
        blocks << getTeams(false, false);

    html += QStringLiteral("<table class=\"teams\" width=\"100%\" border=\"%1\" cellspacing=\"0\" cellpadding=\"1\">\n")
                .arg(plain ? QStringLiteral("1") : QStringLiteral("0"));
    int number = 1;
    for (int g = 0; g < blocks.size(); ++g) {
        QString rows;
        int rowCount = 0;
        const KesuDBList<TuMoTeamData> &block = blocks.at(g);
        for (int t = 0; t < block.size(); ++t) {
            TuMoTeamData team = block.at(t);
            // A team's first row needs no opening tag: for the block's first team the group row
            // opened below supplies it. Each later team opens its own row.
            if (t > 0)
                rows += QStringLiteral("<tr>");
            ++rowCount;
            // The running number goes on across blocks, so grouped teams are numbered 1 to n once.
            rows += QStringLiteral("<td align=\"center\" width=\"7%\">%1</td>").arg(number++);
            if (team.id <= 0 || !db) {
                // Placeholder cells for the team name and the three athlete cells of one row.
                rows += QStringLiteral("<td></td><td></td><td></td><td></td>");
            } else {
                TeamBase base(db, &team);
                rows += QStringLiteral("<td>%1</td>").arg(base.getName(displayNameKind).toHtmlEscaped());
                QStringList cells;
                const KesuDBList<Athlete> regulars = base.getAthletes(TeamBase::Regulars);
                for (const Athlete &athlete : regulars)
                    cells << athleteCells(athlete, withDetails, false);
                if (withSubstitutes) {
                    const KesuDBList<Athlete> substitutes = base.getAthletes(TeamBase::Substitutes);
                    for (const Athlete &athlete : substitutes)
                        cells << athleteCells(athlete, withDetails, true);
                }
                for (int c = 0; c < cells.size(); ++c) {
                    // After every third cell a new row starts, with an empty cell spanning the
                    // number and name columns. rowCount counts these rows for the group cell's
                    // rowspan. Example: four athletes with details give 12 cells and 4 rows.
                    if (c > 0 && c % 3 == 0) {
                        rows += QStringLiteral("</tr>\n<tr><td colspan=\"2\"></td>");
                        ++rowCount;
                    }
                    rows += cells.at(c);
                }
                // Pads the last row to three cells. Example: two athletes without details give two
                // cells and one empty cell.
                for (int c = cells.size(); c % 3 != 0; ++c)
                    rows += QStringLiteral("<td></td>");
            }
            rows += QStringLiteral("</tr>\n");
        }
        // A single block has no group column. Otherwise the group cell spans all rows of the
        // block, and the shading alternates starting grey with group 1 unless plain is set.
        if (blocks.size() < 2) {
            html += QStringLiteral("<tr>");
        } else {
            const QString colour = !plain && g % 2 == 0 ? QStringLiteral("#e0e0e0") : QStringLiteral("#FFFFFF");
            html += QStringLiteral("<tr><td width=\"8%\" rowspan=\"%1\" bgcolor=\"%2\" align=\"center\" valign=\"middle\"> Gr. %3</td>")
                        .arg(rowCount)
                        .arg(colour)
                        .arg(g + 1);
        }
        html += rows;
    }
    html += QStringLiteral("</table>\n");
}
