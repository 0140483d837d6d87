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
    bool ok = true;
    for (const QStringList &fields : lines) {
        ++lineNumber;
        qDebug() << "template line" << lineNumber - 1 << fields;
        const int k = fields.size();
        ok = false;
        bool complexLine = false;
        if (k == 3) {
            if (type == NoType)
                type = Tournament;
            if (type == Tournament) {
                TuMoMatch match;
                match.setCompetition(this);
                match.setFromTemplate(fields.at(0), fields.at(1), fields.at(2), QString());
                ok = addMatch(1, 1, match);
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
                ok = addMatch(stringToInt(fields.at(0)), stringToInt(fields.at(1)), match);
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
        if (complexLine)
            ok = parseComplexLine(fields);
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
