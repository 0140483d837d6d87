#ifndef TEXTHELPERS_H
#define TEXTHELPERS_H

#include <QString>

// Texts on their way into and out of the database and files.

// The comparison form of a text: " → ', \ → /, & → +, ; → ,. Used to normalise names
// before comparing them; stored texts are never altered with it.
QString sqlEscape(const QString &text);
char *sqlEscapeInPlace(char *text);
// sqlEscape without the characters for which `dropped` holds, in one pass: the names an
// import compares are normalised by the thousand.
QString sqlEscapeWithout(const QString &text, bool (*dropped)(QChar));

// text.simplified(), without making a new string when the text is simplified already, as
// nearly every stored or imported text is.
QString simplifiedText(const QString &text);

// QString::compare(a, b, Qt::CaseInsensitive) == 0, with the plain cases first: texts of
// other lengths, and texts that differ in an ASCII letter. Imports compare thousands.
bool equalIgnoringCase(const QString &a, const QString &b);

// Decodes bytes as UTF-8, falling back to ISO-8859-1 when they are not valid UTF-8
// (old files and databases hold Latin-1 names). A negative length reads up to the zero.
QString fromUtf8OrLatin1(const char *bytes, int length = -1);

// Writes the UTF-8 form of the text into target, cut to size - 1 bytes and terminated.
char *toCharBuffer(char *target, const QString &text, int size);

// The value held at the nearest end of an int when it lies beyond one.
int saturatedInt(qint64 value);
// The decimal number at the start of the text as strtol reads it, saturated to 32 bits.
int stringToInt(const QString &text);
// The same in 64 bits, for stored dates (seconds) that pass 2038.
qint64 stringToInt64(const QString &text);

// The integer a stored text holds when it is an optional sign and decimal digits and
// nothing else (no space, fraction, exponent or other base) within 64 bits; false for
// any other text. Stored integers are read with it, so that a damaged value is noticed
// instead of being read as its leading digits.
bool exactInteger(const char *text, int length, qint64 *value);
bool exactInteger(const QString &text, qint64 *value);
// The same within 32 bits, for the numbers stored inside texts (lists, references).
bool exactInt(const QString &text, int *value);
// Whether a stored text is the number `wanted` exactly: a damaged text names nothing, not
// what its leading digits would.
bool isNumber(const QString &text, int wanted);

// Whether two texts share more than `percent` of their n-grams (a fuzzy name test).
bool nGramSimilar(const QString &a, const QString &b, double percent, int n,
                  Qt::CaseSensitivity cs);

// A plain message text as a message box or label shows it: unchanged, unless names or
// other texts in it look like markup to Qt's rich-text guess; then it is turned into
// HTML that shows the same characters, so that a stored name cannot bring its own markup.
QString plainMessageText(const QString &text);

#endif // TEXTHELPERS_H
