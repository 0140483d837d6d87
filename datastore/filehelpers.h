#ifndef FILEHELPERS_H
#define FILEHELPERS_H

#include <QString>

// Appends "." and the suffix unless the name already ends in it (without case).
void addSuffix(QString &fileName, const QString &suffix);

// Copies a file over an existing one; false when the source is missing or the copy fails.
bool copyFile(const QString &from, const QString &to);

#endif // FILEHELPERS_H
