#include "ucilicence.h"

#include "athlete.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {
const int uciDigits = 11;
}

bool UciLicence::isUciId(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\A(?:[0-9]{%1})\\z").arg(uciDigits));
    return pattern.match(text).hasMatch();
}

bool UciLicence::couldBecomeUciId(const QString &text)
{
    static const QRegularExpression prefix(QStringLiteral("\\A[0-9]{1,%1}").arg(uciDigits));
    return prefix.match(text).hasMatch();
}

void cleanLicence(QString &licence, const QString &text)
{
    licence.clear();
    licence.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            licence += c;
    }
}

void cleanLicence(UciLicence &licence, const QString &text)
{
    QString cleaned;
    cleanLicence(cleaned, text);
    licence = cleaned;
}

QString nationOfLicence(const QString &licence)
{
    static const QRegularExpression national(QStringLiteral("\\A[A-Z]{3}[0-9]{8}\\z"));
    if (national.match(licence).hasMatch())
        return licence.left(3);
    return QString();
}

QString uciLicenceWarning(const Athlete &athlete)
{
    if (athlete.licence().isValid())
        return QString();
    return QCoreApplication::translate("UciLicence",
                                       "Für den Sportler <b>%1</b> ist nicht die <b>11-stellige UCI-ID</b> als Lizenz hinterlegt!<br><br>Bitte korrigieren Sie dies!")
        .arg(athlete.name());
}
