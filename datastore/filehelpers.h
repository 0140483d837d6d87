#ifndef FILEHELPERS_H
#define FILEHELPERS_H

#include <QString>

class QSaveFile;

// Appends "." and the suffix unless the name already ends in it (without case).
void addSuffix(QString &fileName, const QString &suffix);

// Copies a file over an existing one; false when the source is missing or the copy fails.
bool copyFile(const QString &from, const QString &to);

// Puts what was written into `file` in place of the old file, only when all of it reached
// the disk. QSaveFile::commit() alone takes the new file in even when writing out its last
// buffered bytes failed (a full disk, a file-size limit), so that a cut or empty file would
// replace a good one. On failure nothing is put in place, the old file stays as it was, and
// `error` (when given) says why. The caller still checks what each write() returned.
bool commitWhole(QSaveFile &file, QString *error = nullptr);

// Writes the bytes as the new content of the file, put in place by commitWhole(): on
// failure the old file stays as it was and `error` (when given) says why.
bool saveWhole(const QString &fileName, const QByteArray &bytes, QString *error = nullptr);

// Whether a PDF file was written to its end: a writer that stopped short (a full disk)
// leaves no closing "%%EOF" line.
bool isWholePdf(const QString &fileName);

#endif // FILEHELPERS_H
