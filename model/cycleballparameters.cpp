/*
 * Applies the results service's naming rule to a competition's teams. checkTeamNames() walks the
 * teams of the competition and looks up each team's club through TeamBase when there is a
 * database. It tests each name with followsConvention() and adds one HTML-escaped line with a
 * suggested name for every team that fails.
 */
#include "cycleballparameters.h"

#include "teambase.h"
#include "tumocompetition.h"
#include "tumodb.h"

#include <QCoreApplication>
#include <QRegularExpression>

bool CycleballParameters::followsConvention(const QString &teamName, const QString &clubName)
{
    const QString name = teamName.simplified();
    if (name.isEmpty())
        return false;
    if (!clubName.isEmpty() && name == clubName.simplified())
        return true;
    // The simplified name must end in a digit, or in a blank followed only by the capitals I, V or
    // X, with \z anchoring at the very end. Example: "Adler 2" and "Adler II" pass, while "Adler
    // A" fails. "XI" on its own also fails, because the numeral needs a blank in front of it.
    static const QRegularExpression numbered(QStringLiteral("(\\d|\\s[IVX]+)\\z"));
    return numbered.match(name).hasMatch();
}

bool CycleballParameters::checkTeamNames(const TuMoCompetition &c, QString &message, QString &details)
{
    message.clear();
    details.clear();
    const KesuDBList<TuMoTeamData> teams = c.getTeams(true, false);
    for (const TuMoTeamData &team : teams) {
        QString club;
        if (c.db) {
            // TeamBase takes a non-const record pointer, so a copy of the const team is handed
            // over.
            TuMoTeamData stored = team;
            const QStringList clubs = TeamBase(c.db, &stored).getClubs(TeamBase::Regulars);
            // A club name is only used when the team's regulars lead to exactly one existing club.
            // Otherwise the suggestion appends " 1" to the name, so "Adler" is offered as "Adler
            // 1".
            if (clubs.size() == 1)
                club = clubs.first();
        }
        if (followsConvention(team.name, club))
            continue;
        const QString suggestion = club.isEmpty() ? team.name.simplified() + QStringLiteral(" 1") : club;
        // The texts keep the context of the results-service client, whose rule this is.
        details += QCoreApplication::translate("Vandor", "%1 (Vorschlag: %2)").arg(team.name.toHtmlEscaped(), suggestion.toHtmlEscaped())
                   + QStringLiteral("<br>");
    }
    if (details.isEmpty())
        return true;
    message = QCoreApplication::translate("Vandor", "Einige Mannschaftsnamen folgen nicht der Namenskonvention des Ergebnisdienstes: "
                                          "ein Name endet mit einer Nummer (auch römisch) oder ist genau der Vereinsname.");
    return false;
}
