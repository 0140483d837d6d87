/*
 * Conversions between the rulebook's one-character codes and numbers, with 0 for any code outside
 * its range; category IDs pack discipline, gender and age class into one int and split it back,
 * and points pass as whole hundredths between text and int. Formatted texts are cut to eight
 * characters.
 */
#include "rulebookcodes.h"

#include "kesuprops.h"

#include <QDebug>

#include <cstdlib>
#include <cstring>

namespace {
const int largestFormatted = 8;

// Only '1' to '7' carry a value: '3' gives 3, while '8', '0' or a letter give 0. Age classes and
// disciplines share it.
int digitCode(char c)
{
    return (c >= '1' && c <= '7') ? c - '0' : 0;
}

char codeDigit(int value)
{
    return (value >= 1 && value <= 7) ? char('0' + value) : '0';
}
}

int charToAk(char c) { return digitCode(c); }
char akToChar(int ak) { return codeDigit(ak); }
int charToDiszi(char c) { return digitCode(c); }
char disziToChar(int diszi) { return codeDigit(diszi); }

int charToGender(char c)
{
    if (c == 'M' || c == 'm')
        return 1;
    if (c == 'W' || c == 'w')
        return 2;
    return 0;
}

char genderToChar(int gender)
{
    return gender == 1 ? 'm' : gender == 2 ? 'w' : '?';
}

int disziOfUebungNr(const char *number)
{
    if (!number)
        return 0;
    // The thousands of the number: "3012" gives 3; a result beyond 7 or below 0 gives 0.
    const long diszi = strtol(number, nullptr, 10) / 1000;
    return (diszi >= 0 && diszi <= 7) ? int(diszi) : 0;
}

int disziOfUebung(const QString &number)
{
    return disziOfUebungNr(number.toLatin1().constData());
}

int categoryId(int diszi, int gender, int ak)
{
    // Each gender takes eight age-class slots and each discipline 24: discipline 2, gender 1, age
    // class 3 give 48 + 8 + 3 = 59.
    return diszi * 24 + gender * 8 + ak;
}

bool splitCategoryId(int *diszi, int *gender, int *ak, int id)
{
    // Undone from the low end: 59 % 8 = 3, (59 / 8) % 3 = 1, 59 / 24 = 2; a part outside its range
    // is set to 0 and makes the result false.
    int a = id % 8;
    if (a < 1)
        a = 0;
    int g = (id / 8) % 3;
    if (g != 1 && g != 2)
        g = 0;
    int d = id / 24;
    if (d < 1 || d > 7)
        d = 0;
    if (diszi)
        *diszi = d;
    if (gender)
        *gender = g;
    if (ak)
        *ak = a;
    return d >= 1 && g >= 1 && a >= 1;
}

int parsePoints(const char *text)
{
    if (!text)
        return 0;
    const long whole = strtol(text, nullptr, 10);
    // Beyond three digits either way it is no point value, and hundredths of it might not
    // even fit the number.
    if (whole > 999 || whole < -999) {
        qDebug("invalid Punkte: %s -> %ld", text, whole);
        return 0;
    }
    // A comma is looked for before a dot, and only the first two digits after it count: "12,5"
    // gives 1200 + 50 = 1250 and "12,567" gives 1256.
    const char *separator = strchr(text, ',');
    if (!separator)
        separator = strchr(text, '.');
    if (!separator)
        return int(whole * 100);
    int tenths = 0, hundredths = 0;
    if (separator[1] >= '0' && separator[1] <= '9') {
        tenths = separator[1] - '0';
        if (separator[2] >= '0' && separator[2] <= '9')
            hundredths = separator[2] - '0';
    }
    return int(whole * 100 + tenths * 10 + hundredths);
}

int pointsFromString(const QString &text)
{
    return parsePoints(text.toUtf8().left(15).constData());
}

QString formatPoints(int hundredths)
{
    const char separator = KesuProps::decimalSeparator();
    QString text;
    // Integer division loses the minus of values between -1 and 0, so it is written by hand: -50
    // gives "-0" and then ",50".
    if (hundredths < 0 && hundredths > -100)
        text = QString::asprintf("-%d", 0);
    else
        text = QString::number(hundredths / 100);
    // An empty separator property ends the text there, as a C string would.
    if (separator != '\0')
        text += QLatin1Char(separator) + QString::asprintf("%02d", qAbs(hundredths % 100));
    // For example 1250 with a comma separator gives "12,50".
    return text.left(largestFormatted);
}

QString formatTime(int seconds)
{
    if (seconds <= 0)
        return QString();
    return QString::asprintf("%d:%02d", seconds / 60, seconds % 60).left(largestFormatted);
}

QString languageOfNation(const QString &nation)
{
    const QString code = nation.toUpper();
    static const struct { const char *language; const char *nations; } table[] = {
        {"DE", "GER SUI AUT ITA LIE LUX"},
        {"FR", "FRA"},
        {"HU", "HUN SVK UKR"},
        {"CZ", "CZE"},
        {"GB", "CAN GBR JPN MAC MAS"},
        {"HKG", "HKG"},
        {"ES", "ESP PER"},
    };
    // The code is uppercased first, so "ger" finds "DE"; the rows are searched in order and the
    // first that lists the code wins.
    if (code.size() != 3)
        return QString();
    for (const auto &row : table) {
        if (QString::fromLatin1(row.nations).split(QLatin1Char(' ')).contains(code))
            return QString::fromLatin1(row.language);
    }
    return QString();
}
