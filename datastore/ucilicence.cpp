/*
 * Implements the licence checks: whether a text is a UCI-ID (exactly eleven ASCII digits), whether
 * typing on could still make one, white-space stripping for typed or imported text, the nation
 * code of a national number, and the translated warning for an athlete whose licence is no UCI-ID.
 * The character tests compare against ASCII ranges, so other Unicode digits or letters fail them.
 */
#include "ucilicence.h"

#include "athlete.h"

#include <QCoreApplication>

#include <algorithm>

// Checked character by character: imports check every person they read, and the digits
// of these numbers are the ASCII ones only.
namespace {
const int uciDigits = 11;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
}

bool UciLicence::isUciId(const QString &text)
{
    // The size is tested first: "1234567890" (ten digits) fails before any character is looked at.
    return text.size() == uciDigits && std::all_of(text.begin(), text.end(), isDigit);
}

bool UciLicence::couldBecomeUciId(const QString &text)
{
    // Only the first character counts: "1A" gives true, while "" and " 1" give false.
    return !text.isEmpty() && isDigit(text.at(0));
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
    // Goes through operator=, so the cleaned text is stored as it is: "123 456 789 01" becomes the
    // valid "12345678901".
    licence = cleaned;
}

QString nationOfLicence(const QString &licence)
{
    // Three capital letters of the nation, then eight digits.
    if (licence.size() == 11 && std::all_of(licence.begin(), licence.begin() + 3, isCapital)
        && std::all_of(licence.begin() + 3, licence.end(), isDigit))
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
