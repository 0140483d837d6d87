#ifndef RULEBOOKCODES_H
#define RULEBOOKCODES_H

#include <QString>

// Single-character codes, category numbers and points formats of the artistic-cycling
// rulebook and score sheet. Gender 1 is male ('m'), 2 female ('w').

int charToAk(char c);
char akToChar(int ak);
int charToDiszi(char c);
char disziToChar(int diszi);
int charToGender(char c);
char genderToChar(int gender);

// The thousands digit of an exercise number is its discipline.
int disziOfUebungNr(const char *number);
int disziOfUebung(const QString &number);

int categoryId(int diszi, int gender, int ak);
bool splitCategoryId(int *diszi, int *gender, int *ak, int id);

// Points are whole hundredths: 150 means 1.50 points.
int parsePoints(const char *text);
int pointsFromString(const QString &text);
QString formatPoints(int hundredths);
// "m:ss"; empty for 0 or less.
QString formatTime(int seconds);

// The language folder usually wanted for a three-letter nation code; null when unknown.
QString languageOfNation(const QString &nation);

#endif // RULEBOOKCODES_H
