// Game systems: competitions built from the template files of the folder TUMO_Templates.

#include "tumocompetition.h"

#include "filehelpers.h"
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
const int maxTemplateMatchNumber = TuMoMatch::MaxNumber;

// A team reference that a match can hold: a slot up to 999, the winner or loser of one
// of the first 999 matches, or a place in group A to E.
bool isTemplateTeam(int ref)
{
    return ref < 0 && ref >= -7999 && ref % 1000 != 0;
}

bool withinTemplateLimits(const TuMoMatch &match)
{
    return match.number() >= 1 && match.number() <= maxTemplateMatchNumber && isTemplateTeam(match.team1())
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

// A match of a template line, not yet checked.
TuMoMatch templateMatch(const QString &number, const QString &team1, const QString &team2,
                        const QString &label = QString())
{
    TuMoMatch match;
    match.setFromTemplate(number, team1, team2, label);
    return match;
}

TuMoCompetition::TemplateLimits &limitsInForce()
{
    static TuMoCompetition::TemplateLimits limits;
    return limits;
}

} // namespace

TuMoCompetition::TemplateLimits TuMoCompetition::templateLimits()
{
    return limitsInForce();
}

void TuMoCompetition::setTemplateLimits(const TemplateLimits &limits)
{
    limitsInForce() = limits;
}

bool TuMoCompetition::importFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists()) {
        message = tr("Die Datei existiert nicht");
        return false;
    }
    // A named pipe or a device chosen as the file would block the open or never end.
    QString reason;
    if (!openRegularFile(file, &reason)) {
        message = tr("Die Datei kann nicht gelesen werden!") + QLatin1Char('\n') + reason;
        return false;
    }
    const TemplateLimits limits = templateLimits();
    const QString tooLarge = tr("Die Datei ist größer als %1 KiB und wird nicht als Vorlage gelesen.")
                                 .arg(limits.fileBytes / 1024);
    if (file.size() > limits.fileBytes) {
        message = tooLarge;
        return false;
    }
    qDebug().noquote() << "import:" << fileName;
    TuMoCompetition made(db, name.isEmpty() ? QFileInfo(fileName).baseName() : name);
    TemplateTally tally;
    QByteArray raw;
    LineRead read;
    while ((read = readBoundedLine(file, limits.lineBytes, &raw)) != LineRead::End) {
        ++tally.line;
        if (read == LineRead::TooLong) {
            made.message = tr("Die Zeile ist länger als %1 Bytes.").arg(limits.lineBytes);
            return refuseTemplate(made, tally.line);
        }
        // A file that grew meanwhile is refused as well.
        if (file.pos() > limits.fileBytes) {
            message = tooLarge;
            return false;
        }
        if (!made.parseTemplateLine(splitTemplateLine(raw), tally))
            return refuseTemplate(made, tally.line);
    }
    return acceptTemplate(made, tally.line);
}

bool TuMoCompetition::parseTemplate(const QList<QStringList> &lines)
{
    TuMoCompetition made(db, name);
    TemplateTally tally;
    for (const QStringList &fields : lines) {
        ++tally.line;
        if (!made.parseTemplateLine(fields, tally))
            return refuseTemplate(made, tally.line);
    }
    return acceptTemplate(made, tally.line);
}

bool TuMoCompetition::acceptTemplate(TuMoCompetition &made, int lines)
{
    for (int d = 0; d < made.m_matchDays.size(); ++d) {
        if (made.type == League)
            made.m_matchDays[d].name = tr("%1. Spieltag").arg(d + 1);
        else if (made.type == PreliminaryAndFinal)
            made.m_matchDays[d].name = d == 0 ? tr("Vorrunde") : tr("Finale");
    }
    qDebug().noquote() << "true" << lines << made.message;
    made.dump();
    *this = made;
    return true;
}

bool TuMoCompetition::refuseTemplate(const TuMoCompetition &made, int line)
{
    message = made.message + QLatin1Char('\n') + tr("fehlerhafter Eintrag auf Zeile %1").arg(line);
    qDebug().noquote() << "false" << line << message;
    made.dump();
    return false;
}

bool TuMoCompetition::parseTemplateLine(const QStringList &fields, TemplateTally &tally)
{
    qDebug() << "template line" << tally.line - 1 << fields;
    const int k = fields.size();
    if (k == 3) {
        if (type == NoType)
            type = Tournament;
        return type == Tournament
               && addTemplateMatch(1, 1, templateMatch(fields.at(0), fields.at(1), fields.at(2)), tally);
    }
    if (k == 4) {
        if (type == NoType)
            type = PreliminaryAndFinal;
        return type == PreliminaryAndFinal && parseComplexLine(fields, tally);
    }
    if (k == 5) {
        if (type == NoType)
            type = League;
        if (type == League)
            return addTemplateMatch(stringToInt(fields.at(0)), stringToInt(fields.at(1)),
                                    templateMatch(fields.at(2), fields.at(3), fields.at(4)), tally);
        return type == PreliminaryAndFinal && parseComplexLine(fields, tally);
    }
    if (type == NoType && k > 0 && fields.at(0) == tournamentHeader) {
        type = Tournament;
        return true;
    }
    if (type == NoType && k > 0 && fields.at(0) == complexHeader) {
        type = PreliminaryAndFinal;
        return true;
    }
    message = tr("falsches Dateiformat");
    return false;
}

bool TuMoCompetition::parseComplexLine(const QStringList &fields, TemplateTally &tally)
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
        if (place > maxTemplateDays) {
            message = tr("falsches Dateiformat");
            return false;
        }
        return m_matchDays[1].setSpecialRanking(1, place, fields.at(3));
    }
    const TuMoMatch match = templateMatch(fields.at(1), fields.at(2), fields.at(3), fields.value(4));
    const QString &letter = fields.at(0);
    // A part of "ABCDE", as the files have always been read: "BC" counts as B.
    if (!letter.isEmpty() && QStringLiteral("ABCDE").contains(letter))
        return addTemplateMatch(1, letter.at(0).unicode() - 64, match, tally);
    if (letter == QLatin1String("F"))
        return addTemplateMatch(2, 1, match, tally);
    // No day: refused, after the numbers are checked.
    return addTemplateMatch(0, 0, match, tally);
}

bool TuMoCompetition::addTemplateMatch(int day, int group, const TuMoMatch &match, TemplateTally &tally)
{
    if (day > maxTemplateDays || group > maxTemplateDays || (match.isValid() && !withinTemplateLimits(match))) {
        message = tr("falsches Dateiformat");
        return false;
    }
    if (!match.isValid() || day < 1 || group < 1)
        return false;
    const TemplateLimits limits = templateLimits();
    if (tally.matches >= limits.matches) {
        message = tr("Die Vorlage enthält mehr als %1 Spiele.").arg(limits.matches);
        return false;
    }
    // The day gets every group up to the one named.
    const int groupsBefore = day <= m_matchDays.size() ? m_matchDays.at(day - 1).groupCount() : 0;
    const int newGroups = qMax(0, group - groupsBefore);
    if (tally.groups + newGroups > limits.groups) {
        message = tr("Die Vorlage legt mehr als %1 Gruppen an (jeder Spieltag erhält alle Gruppen bis zur "
                     "höchsten genannten Nummer).")
                      .arg(limits.groups);
        return false;
    }
    if (!addMatch(day, group, match))
        return false;
    ++tally.matches;
    tally.groups += newGroups;
    return true;
}
