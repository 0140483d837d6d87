/*
 * Keeps the substitutions of a match group as a list of (team, player, substitute) triples. set()
 * and remove() edit the list by team and player, while substituteFor() looks up by player alone.
 * The list converts to and from a text of IDs, and to and from a portable text whose team and
 * person forms are resolved through the database. toHtml() sorts the list and groups it into one
 * row per substitute and team.
 */
#include "tumosubstitudelist.h"

#include "athlete.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumoteamdata.h"

#include <QStringList>
#include <QtDebug>

int TuMoSubstitudeList::indexOf(int team, int player) const
{
    // A linear scan that returns the index of the first entry matching both team and player, or -1
    // when there is none.
    for (int i = 0; i < size(); ++i) {
        if (at(i).team == team && at(i).player == player)
            return i;
    }
    return -1;
}

void TuMoSubstitudeList::set(const TuMoSubstitude &entry)
{
    const int index = indexOf(entry.team, entry.player);
    // An invalid entry clears its pair. For example, (team 3, player 5, substitute 5) is invalid
    // because the player would stand in for himself, so it removes the entry of team 3 and player
    // 5.
    if (!entry.isValid()) {
        if (index >= 0)
            removeAt(index);
        return;
    }
    // An existing pair is updated in place, so set() never adds a second entry for a pair already
    // in the list.
    if (index >= 0)
        (*this)[index].substitute = entry.substitute;
    else
        append(entry);
}

void TuMoSubstitudeList::remove(const TuMoSubstitude &entry)
{
    const int index = indexOf(entry.team, entry.player);
    if (index >= 0)
        removeAt(index);
}

int TuMoSubstitudeList::substituteFor(int player) const
{
    for (const TuMoSubstitude &entry : *this) {
        if (entry.player == player)
            return entry.substitute;
    }
    return 0;
}

QString TuMoSubstitudeList::toString() const
{
    QString text;
    for (const TuMoSubstitude &entry : *this)
        text += QStringLiteral("%1:%2:%3,").arg(entry.team).arg(entry.player).arg(entry.substitute);
    return text;
}

void TuMoSubstitudeList::fromString(const QString &text)
{
    clear();
    const QStringList entries = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &part : entries) {
        // Empty pieces are dropped, so "4::9" has only two pieces and is skipped, like any entry
        // that is not three whole numbers.
        const QStringList pieces = part.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        // The text is stored: an entry whose number is none names nobody, not the person
        // its digits would.
        int team = 0;
        int player = 0;
        int substitute = 0;
        if (pieces.size() != 3 || !exactInt(pieces.at(0), &team) || !exactInt(pieces.at(1), &player)
            || !exactInt(pieces.at(2), &substitute))
            continue;
        append(TuMoSubstitude(team, player, substitute));
    }
}

QString TuMoSubstitudeList::portableSustitude(TuMoDB *db) const
{
    QString text;
    // Without a database no portable form can be resolved, so the text stays empty.
    if (!db)
        return text;
    for (const TuMoSubstitude &entry : *this) {
        text += db->portableTeam(entry.team) + QLatin1Char('~') + db->portablePerson(entry.player)
                + QLatin1Char('~') + db->portablePerson(entry.substitute) + QStringLiteral("~|~");
    }
    // Read back at once, so that a form that does not find its way home shows in the log.
    TuMoSubstitudeList check;
    check.fromPortable(db, text);
    qDebug().noquote() << "TuMoSubstitudeList::portableSustitude" << toString() << "-->" << check.toString();
    return text;
}

void TuMoSubstitudeList::fromPortable(TuMoDB *db, const QString &text)
{
    clear();
    if (!db)
        return;
    // Entries are split on the "~|~" terminator first, then each on "~"; an entry without exactly
    // three non-empty pieces is skipped.
    const QStringList entries = text.split(QStringLiteral("~|~"), Qt::SkipEmptyParts);
    for (const QString &part : entries) {
        const QStringList pieces = part.split(QLatin1Char('~'), Qt::SkipEmptyParts);
        if (pieces.size() != 3)
            continue;
        TuMoSubstitude entry;
        entry.substitute = db->personFromPortable(pieces.at(2));
        entry.player = db->personFromPortable(pieces.at(1));
        entry.team = db->teamFromPortable(pieces.at(0));
        append(entry);
    }
}

void TuMoSubstitudeList::sort()
{
    // Exchange sort by operator<: each position i in turn receives the smallest remaining entry,
    // comparing substitute, then team, then player.
    const int n = size();
    for (int i = 0; i < n - 1; ++i) {
        for (int j = i + 1; j < n; ++j) {
            qDebug("sort %d %d", i, j);
            if (at(j) < at(i)) {
                qDebug("swap %d %d", i, j);
                swapItemsAt(i, j);
            }
        }
    }
}

QString TuMoSubstitudeList::toHtml(TuMoDB *db)
{
    // Sorting puts the entries of the same substitute and team next to each other, which the
    // grouping loop below depends on.
    sort();
    QString html = QStringLiteral("<html><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\">");
    int i = 0;
    while (i < size()) {
        int end = i + 1;
        // Example: (team 4, player 7, substitute 9) and (team 4, player 8, substitute 9) form a
        // single row that shows person 9 and "2x" before team 4's name.
        while (end < size() && at(end).substitute == at(i).substitute && at(end).team == at(i).team)
            ++end;
        QString person;
        QString team;
        // Without a database, or when a lookup fails, the name cell is left empty.
        if (db) {
            Athlete athlete;
            if (db->getAthlete(athlete, at(i).substitute))
                person = athlete.name();
            TuMoTeamData data;
            if (db->getTeam(data, at(i).team))
                team = data.name;
        }
        html += QStringLiteral("<tr><td width=\"50%\">") + person.toHtmlEscaped() + QStringLiteral("</td><td>");
        if (end - i > 1)
            html += QStringLiteral("<b>%1x </b>").arg(end - i);
        html += team.toHtmlEscaped() + QStringLiteral("</td></tr>\n");
        i = end;
    }
    html += QStringLiteral("</table></html>");
    return html;
}
