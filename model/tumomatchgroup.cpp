/*
 * Holds one group of a match day: its matches in order, venue, time, officials, substitutes and an
 * optional special ranking of places given by team references. The group has no database or
 * competition of its own and takes them from the first match that has one, so options in exchange
 * form need the matches added first. Its ranking either adds every match's result or fills places
 * from the winners and losers of named matches, then merges into the caller's list. It also
 * renders its matches, cards and venue as HTML and converts its options to and from a list of
 * variants.
 */
#include "tumomatchgroup.h"

#include "athlete.h"
#include "club.h"
#include "imagehtml.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumorankinglist.h"

#include <QUrl>
#include <QtDebug>

// Host of the map links that locationText builds; shared by all groups.
QString TuMoMatchGroup::mapServiceHost = QStringLiteral("www.google.com");

namespace {

// Winner (-1000 - n) and loser (-2000 - n) references of match n.
constexpr int WinnerBase = -1000;
constexpr int LoserBase = -2000;

// The match number n of a reference -1000 - n or -2000 - n, so -2012 gives 12. It is widened to 64
// bits so negating the smallest int cannot overflow; a positive reference gives zero or a negative
// number.
int refMatch(int ref)
{
    return int((-qint64(ref)) % 1000);
}

// The reference with its match number removed: -2012 + 12 gives -2000.
int refBase(int ref)
{
    return ref + refMatch(ref);
}

bool isWinnerOrLoser(int ref)
{
    const int base = refBase(ref);
    // -1007 (winner of match 7) and -2007 (loser of match 7) pass; -3005, a group place, has base
    // -3000 and does not.
    return ref < 0 && (base == WinnerBase || base == LoserBase);
}

// A ranking list built from entries in their order; fixed ones keep their places.
TuMoRankingList rankingOf(const QList<TuMoRankingEntry> &entries)
{
    // Entry i goes to fixed place i + 1 when it is fixed, so placed winners and losers keep their
    // places when a list is rebuilt or trimmed; other entries are added for the list to order.
    TuMoRankingList list;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).fixed)
            list.setFixedResult(i + 1, entries.at(i));
        else
            list.add(entries.at(i));
    }
    return list;
}

QString matchCell(const TuMoMatch &match, bool first)
{
    QString html;
    // A nonzero condition level puts its 20-pixel icon and a non-breaking space before the escaped
    // team name.
    const int condition = first ? match.condition1() : match.condition2();
    if (condition != 0) {
        imageHtml(TuMoMatch::conditionIcon(condition), html, QSize(20, 20));
        html += QStringLiteral("&nbsp;");
    }
    html += (first ? match.team1Name() : match.team2Name()).toHtmlEscaped();
    return html;
}

} // namespace

// An empty name becomes the fixed text "TuMoMatchGroup", so a new group starts with a nonempty
// name.
TuMoMatchGroup::TuMoMatchGroup(const QString &groupName)
    : name(groupName.isEmpty() ? QStringLiteral("TuMoMatchGroup") : groupName)
{
}

bool TuMoMatchGroup::operator==(const TuMoMatchGroup &other) const
{
    // Matches are compared in order, so the same matches in another order make the groups differ.
    if (location != other.location || allClubs != other.allClubs || dateTime != other.dateTime
        || name != other.name || chiefText != other.chiefText || jury != other.jury
        || m_matchList.size() != other.m_matchList.size())
        return false;
    for (int i = 0; i < m_matchList.size(); ++i) {
        if (!(m_matchList.at(i) == other.m_matchList.at(i)))
            return false;
    }
    return m_substitudes == other.m_substitudes;
}

TuMoDB *TuMoMatchGroup::database() const
{
    // The first match with a database stands for the whole group; a group without matches has
    // none.
    for (const TuMoMatch &match : m_matchList) {
        if (match.database())
            return match.database();
    }
    return nullptr;
}

TuMoCompetition *TuMoMatchGroup::competition() const
{
    for (const TuMoMatch &match : m_matchList) {
        // Returns at the first match that has a competition, giving null when that competition is
        // not a TuMoCompetition.
        if (match.competition())
            return dynamic_cast<TuMoCompetition *>(match.competition());
    }
    return nullptr;
}

int TuMoMatchGroup::nextMatchNumber() const
{
    // Never beyond one past the highest match number: counting on from a larger one
    // would wrap.
    int highest = 0;
    for (const TuMoMatch &match : m_matchList)
        highest = qMax(highest, qMin(match.number(), int(TuMoMatch::MaxNumber)));
    // An empty group, or one whose numbers are all 0 or below, gives 1; a number above MaxNumber
    // gives MaxNumber + 1.
    return highest + 1;
}

bool TuMoMatchGroup::hasSymbolicTeams() const
{
    for (const TuMoMatch &match : m_matchList) {
        if (match.hasSymbolicTeam())
            return true;
    }
    return false;
}

bool TuMoMatchGroup::hasPlaceholders() const
{
    return !specialRanking.isEmpty() || hasSymbolicTeams();
}

bool TuMoMatchGroup::addMatch(const TuMoMatch &match)
{
    // An invalid match is refused and leaves the list unchanged.
    if (!match.isValid())
        return false;
    m_matchList.append(match);
    return true;
}

bool TuMoMatchGroup::updateMatch(const TuMoMatch &data)
{
    for (TuMoMatch &match : m_matchList) {
        // Only the first match with the same fixture is replaced; when none matches, false is
        // returned and the group stays as it was.
        if (match.sameFixture(data)) {
            match = data;
            return true;
        }
    }
    return false;
}

bool TuMoMatchGroup::setSpecialRanking(int place, const QString &text)
{
    if (place < 1)
        return false;
    // Growing fills the new places with 0, meaning no team; a text that the parser refuses also
    // stores 0.
    if (specialRanking.size() < place)
        specialRanking.resize(place);
    specialRanking[place - 1] = TuMoMatch::parseTeamRef(text);
    qDebug() << "TuMoMatchGroup::setSpecialRanking" << place << text << specialRanking;
    return true;
}

void TuMoMatchGroup::setOptions(const QVector<QVariant> &options, bool exchangeForm)
{
    const int n = options.size();
    // Options are positional: 0 name, 1 location, 2 date and time, 3 chief text, 4 jury, 5
    // all-clubs flag, 6 substitutes, then one entry per place from FirstSpecialOption on. Trailing
    // options that are absent leave those fields unchanged.
    if (n > 0)
        name = options.at(0).toString();
    if (n > 2)
        dateTime = QDateTime::fromString(options.at(2).toString(), QLatin1String(dateTimeFormat()));
    if (n > 3)
        chiefText = options.at(3).toString();
    if (n > 4)
        jury = options.at(4).toString();
    if (n > 5)
        allClubs = options.at(5).toBool();
    // The special ranking is always rebuilt. An invalid variant is skipped: inside the list its
    // place stays 0 once a later place grows the list, but trailing invalid variants do not
    // lengthen it.
    specialRanking.clear();
    for (int i = FirstSpecialOption; i < n; ++i) {
        if (!options.at(i).isValid())
            continue;
        if (specialRanking.size() < i - FirstSpecialOption + 1)
            specialRanking.resize(i - FirstSpecialOption + 1);
        specialRanking[i - FirstSpecialOption] = options.at(i).toInt();
    }
    TuMoDB *db = database();
    // The exchange form needs a database taken from the matches; without one, the options are read
    // in the plain form as a numeric location and a substitute string.
    if (exchangeForm && db) {
        if (n > 1)
            location = db->locationFromPortable(options.at(1).toString());
        if (n > 6)
            m_substitudes.fromPortable(db, options.at(6).toString());
    } else {
        if (n > 1)
            location = TuMoDB::signedReference(options.at(1).toInt());
        if (n > 6)
            m_substitudes.fromString(options.at(6).toString());
    }
}

void TuMoMatchGroup::getOptions(QVector<QVariant> &options, bool exchangeForm) const
{
    options.clear();
    // Places holding 0 are left as invalid variants, which setOptions skips.
    options.resize(FirstSpecialOption + specialRanking.size());
    options[0] = name;
    options[2] = dateTime.toString(QLatin1String(dateTimeFormat()));
    options[3] = chiefText;
    options[4] = jury;
    options[5] = allClubs;
    qDebug(" TuMoMatchGroup::getOptions limit=%d", int(options.size()));
    for (int i = 0; i < specialRanking.size(); ++i) {
        // The last place is always written, so that a reader keeping only valid entries
        // still sees the full length.
        if (specialRanking.at(i) != 0 || i == specialRanking.size() - 1)
            options[FirstSpecialOption + i] = specialRanking.at(i);
    }
    TuMoDB *db = database();
    qDebug(" TuMoMatchGroup::getOptions export=%d  database=%p", int(exchangeForm), static_cast<void *>(db));
    if (exchangeForm && db) {
        // In exchange form, the location and substitutes are turned into portable text through the
        // database; without a database, the plain values are written.
        options[1] = db->portableLocation(location);
        options[6] = m_substitudes.portableSustitude(db);
    } else {
        options[1] = location;
        options[6] = m_substitudes.toString();
    }
}

bool TuMoMatchGroup::getLocation(TuMoLocationData &out) const
{
    out.clear();
    TuMoDB *db = database();
    // A positive location is a venue row; a negative one refers to a club, and only its name is
    // filled in. Location 0 or a missing database gives false, with out cleared.
    if (db && location > 0)
        return db->getLocation(out, location);
    if (db && location < 0) {
        Club club;
        if (!db->getVerein(club, TuMoDB::clubOfReference(location)))
            return false;
        out.setName(club.name());
        return true;
    }
    qDebug("TuMoMatchGroup::getLocation  DB=%p id=%d", static_cast<void *>(db), location);
    return false;
}

QString TuMoMatchGroup::locationText(bool withMapLink) const
{
    TuMoDB *db = database();
    if (!db || location == 0)
        return QString();
    if (location < 0) {
        Club club;
        return db->getVerein(club, TuMoDB::clubOfReference(location)) ? club.name().toHtmlEscaped() : QString();
    }
    TuMoLocationData venue;
    if (!db->getLocation(venue, location))
        return QString();
    QString text;
    // A map link is made only when street, postal code and city are all present.
    const bool link = withMapLink && !venue.street().isEmpty() && !venue.code().isEmpty() && !venue.city().isEmpty();
    if (link) {
        const QString target = QStringLiteral("https://%1/maps/place/").arg(mapServiceHost) + venue.street()
                               + QStringLiteral(",+") + venue.code() + QLatin1Char('+') + venue.city();
        // The excluded ':' and '/' stay unencoded so the scheme and path remain as written; space,
        // '?', both quote marks, '<', '>' and '&' are always encoded, which keeps the href
        // attribute intact.
        const QByteArray encoded = QUrl::toPercentEncoding(target, ":/", " ?\"<>'&");
        text = QStringLiteral("<a href=\"") + QString::fromLatin1(encoded) + QStringLiteral("\">");
    }
    // The shown text is "code city, name, street", escaped as one piece.
    text += (venue.code() + QLatin1Char(' ') + venue.city() + QStringLiteral(", ") + venue.name()
             + QStringLiteral(", ") + venue.street())
                .toHtmlEscaped();
    if (link)
        text += QStringLiteral("</a>");
    return text;
}

bool TuMoMatchGroup::hostContact(Athlete &out) const
{
    TuMoDB *db = database();
    int host = 0;
    // The host club is the venue's club for a positive location, or the referenced club for a
    // negative one.
    if (db && location > 0) {
        TuMoLocationData venue;
        if (db->getLocation(venue, location))
            host = venue.club();
    } else if (db && location < 0) {
        host = TuMoDB::clubOfReference(location);
    }
    if (host == 0) {
        out.clear();
        return false;
    }
    Club club;
    // Only the Person part of out is overwritten, so other Athlete fields keep their values. A
    // host club that cannot be read still returns true, with out cleared.
    if (db->getVerein(club, host))
        static_cast<Person &>(out) = static_cast<const Person &>(club.contact());
    else
        out.clear();
    return true;
}

void TuMoMatchGroup::getTeams(QList<KesuDBString> &out) const
{
    out.clear();
    for (const TuMoMatch &match : m_matchList) {
        for (int side = 0; side < 2; ++side) {
            const int ref = side == 0 ? match.team1() : match.team2();
            // Winner and loser references, from -1000 to -3000, name no team of their own and are
            // left out.
            if (ref <= -1000 && ref >= -3000)
                continue;
            const KesuDBString entry(side == 0 ? match.team1Name() : match.team2Name(), ref);
            // An entry counts as known only when both its name and its reference match, so the
            // same name under two references is listed twice.
            bool known = false;
            for (const KesuDBString &e : qAsConst(out))
                known = known || (e.name == entry.name && e.id == entry.id);
            if (!known)
                out.append(entry);
        }
    }
    // Exchange sort by descending reference. Slot references come in slot order and group places
    // (-3001 and below) after them: -2, -3005, -1 become -1, -2, -3005.
    for (int i = 0; i < out.size() - 1; ++i) {
        for (int j = i + 1; j < out.size(); ++j) {
            if (out.at(i).id < out.at(j).id)
                out.swapItemsAt(i, j);
        }
    }
    if (TuMoCompetition *c = competition()) {
        for (KesuDBString &entry : out) {
            // After sorting, slot references the competition can resolve are replaced by team IDs;
            // unresolved ones keep their negative reference.
            const int id = c->teamID(entry.id);
            if (entry.id < 0 && id >= 1)
                entry.id = id;
        }
    }
}

void TuMoMatchGroup::ranking(TuMoRankingList &out) const
{
    TuMoRankingList own;
    // Without a special ranking every match adds its result; with one, the places come from
    // specialGroupRanking.
    if (specialRanking.isEmpty()) {
        for (const TuMoMatch &match : m_matchList)
            match.addToRanking(own);
        own.sort();
    } else {
        specialGroupRanking(own);
    }
    // A day ranks all its groups into one list: this group's places must not cut or
    // displace what the other groups put there.
    if (out.isEmpty())
        out = own;
    else
        out.merge(own);
}

void TuMoMatchGroup::specialGroupRanking(TuMoRankingList &out) const
{
    const int s = specialRanking.size();
    // First pass: each place that names a winner or loser gets a placeholder entry with the
    // reference's text, so a place is shown even before its match is played. For a winner
    // reference the match's team 1 ID is noted, for a loser reference its team 2 ID; these teams
    // are kept out of the leftovers below.
    QList<int> placedTeams;
    for (int p = 1; p <= s; ++p) {
        const int ref = specialRanking.at(p - 1);
        if (!isWinnerOrLoser(ref))
            continue;
        TuMoRankingEntry placeholder;
        placeholder.name = TuMoMatch::teamRefText(ref);
        out.setFixedResult(p, placeholder);
        for (const TuMoMatch &match : m_matchList) {
            if (match.number() != refMatch(ref))
                continue;
            const int id = refBase(ref) == WinnerBase ? match.team1ID() : match.team2ID();
            if (id >= 1)
                placedTeams << id;
        }
    }

    for (int i = 0; i < m_matchList.size(); ++i) {
        const TuMoMatch &match = m_matchList.at(i);
        // Second pass, match by match: its two teams are ranked alone, best first, so the winner
        // is the first entry and the loser the last.
        TuMoRankingList single;
        match.addToRanking(single);
        single.sort();
        QList<TuMoRankingEntry> scratch = single.entries();
        for (int p = 1; p <= s && !scratch.isEmpty(); ++p) {
            // An unplayed match places nobody, and its placeholders stay.
            if (scratch.first().played() == 0)
                break;
            const int ref = specialRanking.at(p - 1);
            if (!isWinnerOrLoser(ref) || refMatch(ref) != match.number())
                continue;
            // The real team replaces the placeholder. For places {-1007, -2007} and match 7 won by
            // A over B, place 1 takes A, place 2 takes B, and the scratch list ends empty.
            out.setFixedResult(p, refBase(ref) == WinnerBase ? scratch.takeFirst() : scratch.takeLast());
        }
        // Teams noted in the first pass are not ranked again as leftovers.
        for (int k = scratch.size() - 1; k >= 0; --k) {
            if (placedTeams.contains(scratch.at(k).teamID))
                scratch.removeAt(k);
        }
        // A team that moves on to a later match as this match's winner or loser is dropped here
        // and ranked through that later match instead.
        for (int j = i + 1; j < m_matchList.size() && !scratch.isEmpty(); ++j) {
            for (int ref : {m_matchList.at(j).team1(), m_matchList.at(j).team2()}) {
                if (scratch.isEmpty())
                    break;
                if (ref == WinnerBase - match.number())
                    scratch.removeFirst();
                else if (ref == LoserBase - match.number())
                    scratch.removeLast();
            }
        }
        out.merge(rankingOf(scratch));
    }

    // The list is cut to its first s entries, or padded with an empty fixed entry at place s.
    if (out.size() > s)
        out = rankingOf(out.entries().mid(0, s));
    else if (out.size() < s)
        out.setFixedResult(s, TuMoRankingEntry());
    out.sort();
}

void TuMoMatchGroup::htmlMatches(QString &html, int splitAt, bool twoColumns) const
{
    const int m = m_matchList.size();
    // When two columns are asked for, they split at half the matches rounded up (5 matches leave 3
    // on the left). A given splitAt pads the table with empty rows up to splitAt + 1. One column
    // asked for with a splitAt below the match count still becomes two columns, split at half.
    int rows = m;
    if (twoColumns) {
        if (splitAt == 0)
            splitAt = (m + 1) / 2;
        else
            rows = qMax(m, splitAt + 1);
    } else if (splitAt != 0 && splitAt < m) {
        twoColumns = true;
        splitAt = (m + 1) / 2;
    } else {
        splitAt = m;
    }
    // Two columns use an outer bordered table without padding that holds two inner borderless
    // tables; one column is a single borderless table with padding 1.
    html += QString::asprintf("<table width=\"100%%\" cellspacing=\"0\" cellpadding=\"%d\" border=\"%d\">",
                              twoColumns ? 0 : 1, twoColumns ? 1 : 0)
            + QLatin1Char('\n');
    const QString inner = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" border=\"0\">\n");
    if (twoColumns)
        html += QStringLiteral("<tr><td width=\"50%\">") + inner;
    int labelRows = 0;
    bool switched = false;
    for (int i = 0; i < rows; ++i) {
        // Label rows count toward the split, which keeps the columns close in height. With splitAt
        // 2 and a label on the first match, the column changes before the second match.
        if (twoColumns && !switched && i + labelRows >= splitAt) {
            html += QStringLiteral("</table></td><td width=\"50%\">") + inner;
            switched = true;
        }
        if (i >= m) {
            html += QStringLiteral("<tr><td></td><td></td><td></td><td></td><td></td></tr>\n");
            continue;
        }
        const TuMoMatch &match = m_matchList.at(i);
        // Shading alternates by match index, and a label row takes its match's shade.
        const QString rowStart = i % 2 == 0 ? QStringLiteral("<tr>") : QStringLiteral("<tr bgcolor=\"#e0e0e0\">");
        if (!match.label().isEmpty()) {
            html += rowStart + QStringLiteral("<td></td><td colspan=\"4\"><b>") + match.label().toHtmlEscaped()
                    + QStringLiteral("</b></td></tr>\n");
            ++labelRows;
        }
        // A decisive match shows D instead of its number, and line breaks in the result text
        // become <br> after escaping.
        html += rowStart
                + QStringLiteral("<td align=\"center\" width=\"10%\">%1</td>")
                      .arg(match.isDecisive() ? QStringLiteral("D") : QString::number(match.number()))
                + QStringLiteral("<td valign=\"middle\">") + matchCell(match, true)
                + QStringLiteral("</td> <td width=\"5%\">-</td> <td valign=\"middle\">") + matchCell(match, false)
                + QStringLiteral("</td> <td valign=\"middle\" align=\"center\" width=\"18%\">")
                + match.resultText(TuMoMatch::Final).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
                + QStringLiteral("</td> </tr>\n");
    }
    if (twoColumns)
        html += QStringLiteral("</table></td></tr>\n");
    html += QStringLiteral("</table>\n");
}

QString TuMoMatchGroup::htmlCards() const
{
    QString html;
    for (const TuMoMatch &match : m_matchList) {
        bool firstOfMatch = true;
        for (int side = 0; side < 2; ++side) {
            bool firstOfTeam = true;
            for (const TuMoMatchCard &card : side == 0 ? match.cards1() : match.cards2()) {
                // The table is opened at the first card, so a group without cards yields an empty
                // string.
                if (html.isEmpty())
                    html = QStringLiteral("<table width=\"100%\">\n");
                // The match number shows only on the match's first card row, and the team name
                // only on the team's first card.
                html += firstOfMatch ? QStringLiteral("<tr><td width=\"8%\" align=\"center\">%1</td>").arg(match.number())
                                     : QStringLiteral("<tr><td></td>");
                html += firstOfTeam ? QStringLiteral("<td width=\"20%\">%1</td><td>")
                                          .arg((side == 0 ? match.team1Name() : match.team2Name()).toHtmlEscaped())
                                    : QStringLiteral("<td></td><td>");
                // Card types 3 to 5 equal the condition levels YellowCard to RedCard, so the
                // condition icon also serves for cards.
                imageHtmlSquare(TuMoMatch::conditionIcon(card.type), html, 20);
                html += QStringLiteral("  <b>") + card.person.toHtmlEscaped() + QStringLiteral("</b>  :  ")
                        + card.reason.toHtmlEscaped() + QStringLiteral("</td></tr>\n");
                firstOfMatch = false;
                firstOfTeam = false;
            }
        }
    }
    if (!html.isEmpty())
        html += QStringLiteral("</table>\n");
    return html;
}

void TuMoMatchGroup::dump() const
{
    qDebug().noquote() << "TuMoMatchGroup -- " + name;
    TuMoRankingList list;
    // The ranking is built afresh in a local list, so dumping changes nothing in the group.
    ranking(list);
    qDebug("Teams (%d):", list.size());
    for (const TuMoRankingEntry &entry : list)
        qDebug().noquote() << "\t" + entry.name;
    qDebug("Matches (%d):", int(m_matchList.size()));
    for (const TuMoMatch &match : m_matchList)
        qDebug("\t%d: %lld - %lld", match.number(), qAbs(qlonglong(match.team1())), qAbs(qlonglong(match.team2())));
    qDebug("Special Ranking (%d):", int(specialRanking.size()));
    for (int i = 0; i < specialRanking.size(); ++i)
        qDebug("\t%d: %d", i + 1, specialRanking.at(i));
}
