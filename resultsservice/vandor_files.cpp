// The exchange files the results service imports: fixed-width club and venue lists, and
// per competition a tab-separated competition file and one match-day file per group.

#include "vandor.h"

#include "prompter.h"
#include "teambase.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumorankinglist.h"

#include <QMessageBox>

namespace {

// Builds the text of the exchange files as single strings with CRLF line ends. generateRBO_Club
// and generateRBO_Location write one fixed-width line per entry of m_clubs and m_gyms, the lists
// that a club read fills. generateEdb writes a competition as tab-separated lines tagged I, S, M
// and R. generateRbt writes the n-th group of a competition, counting groups across all match
// days, as quoted lines followed by its match order. Empty fields are mostly written as "*"
// through orStar, so that a blank field does not vanish from a line.
const QString lineEnd = QStringLiteral("\r\n");
const QChar tab = QLatin1Char('\t');

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// "*" is the mark for an empty field in every file written here; a value that is not empty is
// returned unchanged.
QString Vandor::orStar(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("*") : value;
}

// The result is always exactly width characters for a positive width. A longer value is cut, and a
// shorter one is padded on the right with spaces. Examples: ("Berlin", 10) gives "Berlin" plus
// four spaces, and ("", 5) gives "*" plus four spaces.
QString Vandor::fixedWidth(const QString &value, int width)
{
    if (value.length() >= width)
        return value.left(width);
    return orStar(value).leftJustified(width, QLatin1Char(' '), true);
}

// Writes one line per club: name, contact name, street, zip (5), city, phone, fax, a spare column
// and email. That is 315 characters before the CRLF.
QString Vandor::generateRBO_Club() const
{
    QString text;
    for (const Club &club : m_clubs) {
        const Athlete &c = club.contact();
        // The eighth column is always empty, so it is written as "*" padded to 20 characters.
        text += fixedWidth(club.name(), 50) + fixedWidth(c.formattedName(1), 50) + fixedWidth(c.street(), 50)
                + fixedWidth(c.zip(), 5) + fixedWidth(c.city(), 50) + fixedWidth(c.phone(), 20)
                + fixedWidth(c.fax(), 20) + fixedWidth(QString(), 20) + fixedWidth(c.email(), 50) + lineEnd;
    }
    return text;
}

// Writes one line per gym: its club's name, then the venue's name, street, code (5), city and
// phone. An empty m_gyms gives an empty string.
QString Vandor::generateRBO_Location() const
{
    qDebug("generateRBO_Location %d", int(m_gyms.size()));
    QString text;
    for (const CycleballGym &gym : m_gyms) {
        const TuMoLocationData &v = gym.venue;
        text += fixedWidth(gym.clubName, 50) + fixedWidth(v.name(), 50) + fixedWidth(v.street(), 50)
                + fixedWidth(v.code(), 5) + fixedWidth(v.city(), 50) + fixedWidth(v.phone(), 20) + lineEnd;
    }
    return text;
}

QString Vandor::generateEdb(TuMoCompetition &competition) const
{
    // The header line holds a fixed tag and value that the file format needs, not a version of
    // this program.
    QString text = QStringLiteral("I\t01.00") + lineEnd;
    Athlete responsible;
    competition.getResponsible(responsible);
    const CycleballParameters &p = competition.cycleball;
    // Only the responsible person's fields fall back to "*". Season, league OID and competition
    // name are written as they are, and zip and city are joined without a separator.
    text += QStringLiteral("S") + tab + p.season + tab + p.leagueOid + tab + competition.name + tab
            + orStar(responsible.formattedName(1)) + tab + orStar(responsible.street()) + tab
            + orStar(responsible.zip() + responsible.city()) + tab + orStar(responsible.phone()) + tab
            + orStar(responsible.fax()) + tab + orStar(responsible.email()) + lineEnd;

    const KesuDBList<TuMoTeamData> teams = competition.getTeams(false, false);
    for (int i = 0; i < teams.size(); ++i) {
        // Teams are numbered from 1 in the order getTeams returns them. isOutOfCompetition is
        // asked with the negated slot, and teamID with the plain one.
        const int slot = i + 1;
        text += QStringLiteral("M") + tab + teams.at(i).name + tab;
        if (competition.isOutOfCompetition(-slot, true))
            text += QStringLiteral("a.K.");
        // Each regular player adds three fields: name, "*" and UCI ID. With two players and no
        // "a.K.", the line reads M, name, an empty field, then six player fields.
        if (competition.db && competition.teamID(slot) > 0) {
            // TeamBase gets a pointer to a local copy because the list is const.
            TuMoTeamData team = teams.at(i);
            const KesuDBList<Athlete> players = TeamBase(competition.db, &team).getAthletes(TeamBase::Regulars);
            for (const Athlete &player : players)
                text += tab + orStar(player.formattedName(1)) + tab + QStringLiteral("*") + tab + orStar(player.uciId());
        }
        text += lineEnd;
    }
    // Each non-empty line of the remark becomes one R line. Blank lines are dropped.
    const QStringList remarks = competition.remark.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : remarks)
        text += QStringLiteral("R") + tab + line + lineEnd;
    return text;
}

QString Vandor::generateRbt(TuMoCompetition &competition, int n) const
{
    const TuMoMatchGroup *group = nullptr;
    int index = 0;
    // n counts groups from 0 across all days in order. For days with 2 and 3 groups, n = 3 picks
    // the second group of the second day.
    for (const TuMoMatchDay &day : qAsConst(competition.m_matchDays)) {
        for (const TuMoMatchGroup &g : day.m_groups) {
            if (index++ == n)
                group = &g;
        }
    }
    // An n past the last group gives an empty file text.
    if (!group)
        return QString();

    const QDateTime when = group->dateTime;
    // A group with an incomplete date or time only triggers a message. The file is still written,
    // with "*" in place of the missing parts.
    if (!when.date().isValid() || !when.time().isValid()) {
        Prompter::instance()->message(nullptr, QMessageBox::Information, QString(),
                                      tr("%1. Spieltag, %2 <p>ist <b>nicht vollständig geplant</b> und wird nicht in Vandor imprtiert werden können.")
                                          .arg(n + 1)
                                          .arg(competition.name.toHtmlEscaped()));
    }
    // A fixed text of the file format, never translated.
    QString text = quoted(QStringLiteral("%1. Spieltag").arg(n + 1)) + lineEnd;
    text += quoted(when.date().isValid() ? when.date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("*")) + lineEnd;
    // " Uhr" is added even to the star, which gives "* Uhr".
    text += quoted((when.time().isValid() ? when.time().toString(QStringLiteral("hh:mm")) : QStringLiteral("*"))
                   + QStringLiteral(" Uhr"))
            + lineEnd;
    TuMoLocationData venue;
    const bool hasVenue = group->getLocation(venue);
    Club host;
    // The host club is named only when the group has a venue with a positive club ID, a database
    // exists and the lookup succeeds. Otherwise a cleared host is written.
    if (!hasVenue || venue.club() <= 0 || !competition.db || !competition.db->getVerein(host, venue.club()))
        host.clear();
    text += quoted(orStar(host.name())) + lineEnd;
    // Without a location, a cleared venue is written rather than whatever getLocation left behind.
    if (!hasVenue)
        venue.clear();
    QString place = venue.code() + QLatin1Char(' ') + venue.city();
    // Code and city are joined by a space; code "12345" with no city gives "12345 ". When both are
    // empty, the lone space is dropped so that orStar writes "*".
    if (venue.code().isEmpty() && venue.city().isEmpty())
        place.clear();
    text += quoted(orStar(venue.name())) + QLatin1Char(',') + quoted(orStar(place)) + QLatin1Char(',')
            + quoted(orStar(venue.street())) + QLatin1Char(',') + quoted(orStar(venue.phone())) + lineEnd;

    TuMoRankingList ranking;
    group->ranking(ranking);
    QList<int> outOfCompetition;
    for (const TuMoRankingEntry &entry : ranking) {
        // Teams out of competition get the suffix on their ranking line. Their IDs are remembered
        // so the match lines below mark them too.
        if (competition.isOutOfCompetition(entry.ref, true)) {
            outOfCompetition << entry.teamID;
            text += quoted(entry.name + outOfCompetitionSuffix) + lineEnd;
        } else {
            text += quoted(orStar(entry.name)) + lineEnd;
        }
    }
    text += QStringLiteral("<Spielfolge>") + lineEnd;
    for (int p = 0; p < group->m_matchList.size(); ++p) {
        const TuMoMatch &match = group->m_matchList.at(p);
        // Each match reads "1. A - B", numbered from 1 in match-list order.
        QString line = QLatin1Char('"') + QString::number(p + 1) + QStringLiteral(". ") + match.team1Name();
        if (outOfCompetition.contains(match.team1ID()))
            line += outOfCompetitionSuffix;
        line += QStringLiteral(" - ") + match.team2Name();
        if (outOfCompetition.contains(match.team2ID()))
            line += outOfCompetitionSuffix;
        line += QLatin1Char('"');
        const QStringList parts = match.resultText(TuMoMatch::Final).split(QLatin1Char(':'));
        // A result is added only when the final result text splits into two non-empty parts around
        // ':'. "3:2" appends ",3,2", while "" or "3:" adds nothing.
        if (parts.size() == 2 && !parts.at(0).isEmpty() && !parts.at(1).isEmpty())
            line += QLatin1Char(',') + parts.at(0) + QLatin1Char(',') + parts.at(1);
        text += line + lineEnd;
    }
    return text;
}
