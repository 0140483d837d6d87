// Game systems: competitions built from the template files of the folder TUMO_Templates.

#include "tumocompetition.h"

#include "texthelpers.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtDebug>

namespace {

const QString tournamentHeader = QStringLiteral("Sivorn-Turniersystem");
const QString complexHeader = QStringLiteral("TuMo-complex");

// What a game system can hold at most. Template numbers become sizes (days and groups
// are created up to the number a line names, places up to the place), so a file must not
// name more than a competition could ever have.
const int maxTemplateDays = TuMoCompetition::MaxDays; // also groups of a day and places of a ranking
const int maxTemplateMatches = TuMoMatch::MaxNumber;

// A team reference that a match can hold: a slot up to 999, the winner or loser of one
// of the first 999 matches, or a place in group A to E.
bool isTemplateTeam(int ref)
{
    return ref < 0 && ref >= -7999 && ref % 1000 != 0;
}

bool withinTemplateLimits(const TuMoMatch &match)
{
    return match.number() >= 1 && match.number() <= maxTemplateMatches && isTemplateTeam(match.team1())
           && isTemplateTeam(match.team2());
}

// One line of a template file: up to the first NUL, Latin-1, trimmed, split at ";", ","
// and ":" with empty fields kept, a trailing separator adding none.
QStringList splitTemplateLine(const QByteArray &raw)
{
    QByteArray bytes = raw;
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString line = QString::fromLatin1(bytes).trimmed();
    static const QRegularExpression separators(QStringLiteral("[;,:]"));
    QStringList fields = line.split(separators, Qt::KeepEmptyParts);
    if (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

} // namespace

bool TuMoCompetition::importFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists()) {
        message = tr("Die Datei existiert nicht");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        message = tr("Die Datei kann nicht gelesen werden!");
        return false;
    }
    qDebug().noquote() << "import:" << fileName;
    if (name.isEmpty())
        name = QFileInfo(fileName).baseName();
    QList<QStringList> lines;
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        if (raw.endsWith('\n'))
            raw.chop(1);
        lines << splitTemplateLine(raw);
    }
    return parseTemplate(lines);
}

bool TuMoCompetition::parseTemplate(const QList<QStringList> &lines)
{
    const QString keptName = name;
    clear();
    name = keptName;
    int lineNumber = 0;
    int matchCount = 0;
    bool ok = true;
    for (const QStringList &fields : lines) {
        ++lineNumber;
        qDebug() << "template line" << lineNumber - 1 << fields;
        const int k = fields.size();
        ok = false;
        bool complexLine = false;
        bool beyondLimits = false;
        if (k == 3) {
            if (type == NoType)
                type = Tournament;
            if (type == Tournament) {
                TuMoMatch match;
                match.setCompetition(this);
                match.setFromTemplate(fields.at(0), fields.at(1), fields.at(2), QString());
                beyondLimits = match.isValid() && (!withinTemplateLimits(match) || ++matchCount > maxTemplateMatches);
                ok = !beyondLimits && addMatch(1, 1, match);
            }
        } else if (k == 4) {
            if (type == NoType)
                type = PreliminaryAndFinal;
            complexLine = type == PreliminaryAndFinal;
        } else if (k == 5) {
            if (type == NoType)
                type = League;
            if (type == League) {
                TuMoMatch match;
                match.setCompetition(this);
                match.setFromTemplate(fields.at(2), fields.at(3), fields.at(4), QString());
                const int day = stringToInt(fields.at(0));
                const int group = stringToInt(fields.at(1));
                beyondLimits = day > maxTemplateDays || group > maxTemplateDays
                               || (match.isValid() && (!withinTemplateLimits(match) || ++matchCount > maxTemplateMatches));
                ok = !beyondLimits && addMatch(day, group, match);
            } else {
                complexLine = type == PreliminaryAndFinal;
            }
        } else if (type == NoType && k > 0 && fields.at(0) == tournamentHeader) {
            type = Tournament;
            ok = true;
        } else if (type == NoType && k > 0 && fields.at(0) == complexHeader) {
            type = PreliminaryAndFinal;
            ok = true;
        } else {
            message = tr("falsches Dateiformat");
        }
        if (complexLine) {
            if (fields.at(1) == QLatin1String("R")) {
                beyondLimits = stringToInt(fields.at(2)) > maxTemplateDays;
            } else {
                TuMoMatch match;
                match.setFromTemplate(fields.at(1), fields.at(2), fields.at(3), QString());
                beyondLimits = match.isValid() && (!withinTemplateLimits(match) || ++matchCount > maxTemplateMatches);
            }
            ok = !beyondLimits && parseComplexLine(fields);
        }
        if (beyondLimits)
            message = tr("falsches Dateiformat");
        if (!ok) {
            message += QLatin1Char('\n') + tr("fehlerhafter Eintrag auf Zeile %1").arg(lineNumber);
            qDebug().noquote() << "false" << lines.size() << message;
            dump();
            return false;
        }
    }
    for (int d = 0; d < m_matchDays.size(); ++d) {
        if (type == League)
            m_matchDays[d].name = tr("%1. Spieltag").arg(d + 1);
        else if (type == PreliminaryAndFinal)
            m_matchDays[d].name = d == 0 ? tr("Vorrunde") : tr("Finale");
    }
    qDebug().noquote() << "true" << lines.size() << message;
    dump();
    return true;
}

bool TuMoCompetition::parseComplexLine(const QStringList &fields)
{
    if (fields.at(1) == QLatin1String("R")) {
        if (m_matchDays.size() < 2 || m_matchDays.at(1).groupCount() < 1) {
            message = tr("Ranglisten definition müssen am Ende stehen!");
            return false;
        }
        const int place = stringToInt(fields.at(2));
        if (place == 0) {
            message = tr("Fehler Rang");
            return false;
        }
        return m_matchDays[1].setSpecialRanking(1, place, fields.at(3));
    }
    TuMoMatch match;
    match.setCompetition(this);
    if (!match.setFromTemplate(fields.at(1), fields.at(2), fields.at(3), fields.value(4)))
        return false;
    const QString &letter = fields.at(0);
    // A part of "ABCDE", as the files have always been read: "BC" counts as B.
    if (!letter.isEmpty() && QStringLiteral("ABCDE").contains(letter))
        return addMatch(1, letter.at(0).unicode() - 64, match);
    if (letter == QLatin1String("F"))
        return addMatch(2, 1, match);
    return false;
}
