/*
 * Keeps a team ranking list together with a table from each reference to its first position, which
 * is rebuilt only when needed. add() merges a team into its existing line, puts a new one on the
 * first free placeholder or appends it. setFixedResult() pins a team to a place and adds back the
 * team it pushes out. sort() orders only the unfixed entries and numbers the places. toHtml()
 * writes one of two table layouts, chosen by whether the list is complete and has fixed places.
 */
#include "tumorankinglist.h"

#include "imagehtml.h"
#include "tumorankingpoints.h"

#include <QCoreApplication>
#include <QtDebug>

namespace {

// Edge of the square into which team logos are scaled in the table.
constexpr int LogoEdge = 20;

// Gives the extra points of a 1-based place; a place outside the points list gives an empty text,
// so place 5 with four values shows an empty cell.
QString pointsCell(const TuMoRankingPoints *points, int place)
{
    const QList<int> values = points->points();
    if (place < 1 || place > values.size())
        return QString();
    return QString::number(values.at(place - 1));
}

} // namespace

const QHash<int, int> &TuMoRankingList::positions() const
{
    if (!m_positionsValid) {
        m_positions.clear();
        // Walks backwards so that for a reference found more than once, such as several
        // placeholders, the earliest position is the one kept.
        for (int i = m_entries.size() - 1; i >= 0; --i)
            m_positions.insert(m_entries.at(i).ref, i);
        m_positionsValid = true;
    }
    return m_positions;
}

int TuMoRankingList::freePlaceholder(int from) const
{
    for (int i = from; i < m_entries.size(); ++i) {
        const TuMoRankingEntry &e = m_entries.at(i);
        if (e.ref == 0 && !e.fixed)
            return i;
    }
    return -1;
}

bool TuMoRankingList::contains(const TuMoRankingEntry &entry) const
{
    return positions().contains(entry.ref);
}

bool TuMoRankingList::hasFixed() const
{
    for (const TuMoRankingEntry &e : m_entries) {
        if (e.fixed)
            return true;
    }
    return false;
}

bool TuMoRankingList::hasNoResults() const
{
    // An empty list counts as having no results; otherwise only the two end entries are looked at.
    if (m_entries.isEmpty())
        return true;
    if (m_entries.first().played() >= 1)
        return false;
    return m_entries.last().played() < 1;
}

bool TuMoRankingList::isComplete() const
{
    // An empty list passes as complete; an entry with no game played, or with a counted game still
    // lacking its result, fails.
    for (const TuMoRankingEntry &e : m_entries) {
        if (e.played() == 0 || e.played() != e.games)
            return false;
    }
    return true;
}

void TuMoRankingList::add(const TuMoRankingEntry &entry)
{
    // Teams out of competition are listed only until the first results are in.
    if (!hasNoResults() && entry.outOfCompetition)
        return;
    // Rebuilds the position table if needed, so that the lookups below and the updates made here
    // work on a current table.
    positions();
    // A team already listed merges into its first line; this includes reference 0 when a
    // placeholder exists.
    const auto same = m_positions.constFind(entry.ref);
    if (same != m_positions.constEnd()) {
        m_entries[same.value()] += entry;
        return;
    }
    // A real team takes over the position of a free placeholder.
    const int free = freePlaceholder(0);
    // Example: entries A, 0, 0 and a new team B give A, B, 0, and reference 0 then maps to
    // position 2.
    if (free >= 0) {
        m_entries[free] = entry;
        m_positions.insert(entry.ref, free);
        const auto first = m_positions.constFind(0);
        if (first != m_positions.constEnd() && first.value() == free) {
            // The reference is not 0 here: a placeholder would have merged into the first
            // one. The next placeholder, fixed or not, is the first one now.
            int next = free + 1;
            while (next < m_entries.size() && m_entries.at(next).ref != 0)
                ++next;
            if (next < m_entries.size())
                m_positions.insert(0, next);
            else
                m_positions.remove(0);
        }
        return;
    }
    m_entries.append(entry);
    m_positions.insert(entry.ref, m_entries.size() - 1);
}

bool TuMoRankingList::setFixedResult(int place, const TuMoRankingEntry &entry)
{
    if (place < 1)
        return false;
    TuMoRankingEntry copy = entry;
    copy.fixed = true;
    // The list is about to change in ways the position table does not follow, so it is rebuilt on
    // its next use.
    m_positionsValid = false;
    qDebug() << "TuMoRankingList::setFixedResult" << place << copy.name;

    // Refuse before anything moves, so that a refused team keeps its line.
    if (place <= m_entries.size()) {
        const TuMoRankingEntry &holder = m_entries.at(place - 1);
        // A fixed placeholder may be overwritten; only a fixed real team blocks the place.
        if (holder.fixed && holder.ref != 0)
            return false;
    }

    // The team's own unfixed line moves with it to the fixed place.
    for (TuMoRankingEntry &e : m_entries) {
        if (e.ref == copy.ref && !e.fixed) {
            copy += e;
            // The old line becomes an empty placeholder, which add() below can reuse.
            e = TuMoRankingEntry();
            break;
        }
    }

    // Places beyond the list are reached by padding it with empty placeholders.
    if (m_entries.size() < place) {
        while (m_entries.size() < place)
            m_entries.append(TuMoRankingEntry());
        m_entries[place - 1] = copy;
        return true;
    }

    const TuMoRankingEntry displaced = m_entries.at(place - 1);
    m_entries[place - 1] = copy;
    m_positionsValid = false;
    // The pushed-out team is added again, possibly into the placeholder left by the fixed team's
    // old line; an entry without games is dropped. Example: A, B, C with C fixed on place 1
    // becomes C, B, 0 and then C, B, A.
    if (displaced.games != 0)
        add(displaced);
    return true;
}

void TuMoRankingList::merge(const TuMoRankingList &other)
{
    for (int i = 0; i < other.m_entries.size(); ++i) {
        const TuMoRankingEntry &e = other.m_entries.at(i);
        // Fixed entries keep their index as their place; an entry refused because another team
        // holds that place fixed is not added.
        if (e.fixed)
            setFixedResult(i + 1, e);
        else
            add(e);
    }
}

void TuMoRankingList::sort()
{
    // An exchange sort in exactly this order: the order rule puts head-to-head results
    // first and is not transitive, so the outcome depends on the order of exchanges.
    // Fixed entries never move; unfixed ones are exchanged among unfixed positions only.
    m_positionsValid = false;
    const int n = m_entries.size();
    for (int k = 0; k < n - 1; ++k) {
        if (m_entries.at(k).fixed)
            continue;
        // Each pass compares position k with every later unfixed entry and swaps in any entry that
        // is better than the current holder.
        for (int i = k + 1; i < n; ++i) {
            if (!m_entries.at(i).fixed && m_entries.at(i).isBetterThan(m_entries.at(k)))
                m_entries.swapItemsAt(i, k);
        }
    }
    for (int i = 0; i < n; ++i) {
        TuMoRankingEntry &e = m_entries[i];
        // Equal neighbours share the earlier place and the next entry takes its own index, giving
        // places 1, 2, 2, 4; a fixed entry never shares.
        if (i > 0 && e.isEqualTo(m_entries.at(i - 1)))
            e.place = m_entries.at(i - 1).place;
        else
            e.place = i + 1;
    }
}

void TuMoRankingList::toHtml(QString &html, int teamID1, int teamID2,
                             const TuMoRankingPoints *points) const
{
    const bool complete = isComplete();
    // Extra points are shown only when every game has its result and the points system has type 0.
    const bool withPoints = points && points->isValid() && complete && points->type() == 0;
    const QString pointsHead = withPoints
        ? QStringLiteral("<th class=\"points\">")
              + QCoreApplication::translate("TuMoMatch", "Punkte") + QStringLiteral("</th>")
        : QString();

    html += QStringLiteral("<table class=\"ranking\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\">\n");

    // A complete list with fixed places shows only place, logo, name and the extra points.
    if (complete && hasFixed()) {
        html += QStringLiteral("<thead><tr><th width=\"10%\"></th><th></th>");
        html += pointsHead;
        html += QStringLiteral("</tr></thead>");
        html += QStringLiteral("<tbody>\n");
        for (const TuMoRankingEntry &e : m_entries) {
            html += QStringLiteral("<tr>");
            html += QStringLiteral("<td align=\"center\"><b>%1.</b></td>").arg(e.place);
            html += QStringLiteral("<td valign=\"middle\">");
            imageHtmlSquare(e.logo, html, LogoEdge);
            html += QStringLiteral("&nbsp;") + e.name.toHtmlEscaped() + QStringLiteral("</td>");
            if (withPoints) {
                // Teams sharing a place get the same extra points, since the cell is looked up by
                // place and not by index.
                const QString value = pointsCell(points, e.place);
                html += value.isEmpty()
                    ? QStringLiteral("<td></td>")
                    : QStringLiteral("<td class=\"points\" align=\"center\">%1</td>").arg(value);
            }
            html += QStringLiteral("</tr>");
        }
    } else {
        html += QStringLiteral("<thead><tr><th></th><th width=\"40%\"></th><th>Sp.</th><th>s</th>"
                               "<th>u</th><th>n</th><th>Pkt.</th><th>Tore</th><th>Diff.</th>");
        html += pointsHead;
        html += QStringLiteral("</tr></thead><tbody>\n");
        for (const TuMoRankingEntry &e : m_entries) {
            const bool highlighted = e.teamID == teamID1 || e.teamID == teamID2;
            // The highlight keeps its text black whatever colours the reader's style sets.
            const QString f = highlighted ? QStringLiteral("<font color=\"#000000\">") : QString();
            html += highlighted ? QStringLiteral("<tr bgcolor=\"yellow\">") : QStringLiteral("<tr>");
            // A team without any result shows no place.
            if (e.played() > 0)
                html += QStringLiteral("<td align=\"right\"><b>%1%2.</b></td>").arg(f).arg(e.place);
            else
                html += QStringLiteral("<td></td>");
            html += QStringLiteral("<td valign=\"middle\">") + f;
            imageHtmlSquare(e.logo, html, LogoEdge);
            html += QStringLiteral("&nbsp;") + e.name.toHtmlEscaped();
            // Every cell opens the highlight font again through %1, which is empty for rows that
            // are not highlighted.
            html += QStringLiteral("</td><td align=\"center\">%1%2</td><td align=\"center\">%1%3</td>"
                                   "<td align=\"center\">%1%4</td><td align=\"center\">%1%5</td>")
                        .arg(f)
                        .arg(e.played())
                        .arg(e.won)
                        .arg(e.drawn)
                        .arg(e.lost);
            html += QStringLiteral("<td align=\"center\">%1%2</td><td align=\"center\">%1%3 : %1%4</td>"
                                   "<td align=\"center\">%1%5</td>")
                        .arg(f)
                        .arg(e.points())
                        .arg(e.goalsFor)
                        .arg(e.goalsAgainst)
                        .arg(e.goalDifference());
            if (withPoints) {
                const QString value = pointsCell(points, e.place);
                html += value.isEmpty()
                    ? QStringLiteral("<td></td>")
                    : QStringLiteral("<td class=\"points\" align=\"center\">%1%2</td>").arg(f, value);
            }
            html += QStringLiteral("</tr>\n");
        }
    }
    html += QStringLiteral("</tbody> </table>\n");
}
