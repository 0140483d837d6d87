#ifndef FILEREPLACER_H
#define FILEREPLACER_H

#include <QString>

// Writes a file under a temporary name beside its final place and puts it there only when
// it is complete, so that an export that fails half-way leaves the old file as it was.
// For writers that take a path (PDF printer, spreadsheet library); writers on a QIODevice
// use QSaveFile instead.
class FileReplacer
{
public:
    explicit FileReplacer(const QString &finalName);
    // Removes the temporary file unless it was committed.
    ~FileReplacer();
    FileReplacer(const FileReplacer &) = delete;
    FileReplacer &operator=(const FileReplacer &) = delete;

    // Where the writer writes; empty when no temporary file could be made beside the target.
    QString temporaryName() const { return temporary; }
    QString finalName() const { return target; }
    // Puts the written file in place of the old one in one step.
    bool commit();
    void discard();
    QString errorString() const { return error; }

private:
    QString target;
    QString temporary;
    QString error;
};

#endif // FILEREPLACER_H
