#ifndef FILEHELPERS_H
#define FILEHELPERS_H

#include <QByteArray>
#include <QString>

class QFile;
class QIODevice;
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

// Whether the path names a regular file, after following links. A named pipe, a device or
// a socket chosen in a file dialog or named by a stored path would block the program in
// open() or never end; such a path, a folder or a missing file gives false and, when
// `error` is given, a German reason naming it.
bool isRegularFile(const QString &path, QString *error = nullptr);

// Opens the file (its name set) for reading, only when it is a regular file. The check is
// made on what was opened, without waiting for a writer, so a pipe put in the file's place
// meanwhile is refused too. False with a German reason naming the file otherwise.
bool openRegularFile(QFile &file, QString *error = nullptr);

// How a bounded line read ended.
enum class LineRead {
    Line,    // a line, without its "\n", is in `line`
    End,     // nothing left to read
    TooLong, // the line has more than the allowed bytes; the device stands inside it
};

// Reads the next line of at most `maxBytes` bytes (its "\n" not counted, a "\r" kept),
// never holding more than that in memory: a file without line breaks is refused after
// `maxBytes` bytes instead of being read into memory whole.
LineRead readBoundedLine(QIODevice &device, int maxBytes, QByteArray *line);

#endif // FILEHELPERS_H
