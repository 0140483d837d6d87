#include "xmltextlimits.h"

QString XmlTextLimits::shortName(const QString &name)
{
    return name.size() > 40 ? name.left(40) + QStringLiteral("…") : name;
}

// The names go in with the numbers in one pass: a name is never read for a placeholder.
QString XmlTextLimits::elementTooLong(const QString &element, int line, int limit)
{
    return tr("Das Element '%1' in Zeile %2 enthält mehr als %3 Zeichen. Die Datei wird nicht gelesen.")
        .arg(shortName(element), QString::number(line), QString::number(limit));
}

QString XmlTextLimits::attributeTooLong(const QString &attribute, const QString &element, int line, int limit)
{
    return tr("Das Attribut '%1' des Elements '%2' in Zeile %3 enthält mehr als %4 Zeichen. Die Datei wird nicht "
              "gelesen.")
        .arg(shortName(attribute), shortName(element), QString::number(line), QString::number(limit));
}
