#ifndef KESUCSVWRITER_H
#define KESUCSVWRITER_H

#include "kesudocwriter.h"

#include <QSaveFile>

// Writes a rich-text document as semicolon-separated UTF-8 text: every paragraph is one
// field ended by ";", table rows start on a new line and paragraphs outside tables stand
// on lines of their own. Nothing is quoted. An existing file is replaced only once the
// new one is complete.
class KesuCsvWriter : public KesuDocWriter
{
public:
    KesuCsvWriter();

protected:
    bool open() override;
    bool close() override;
    void block(const QTextBlock &block) override;
    void beginRow(bool header) override;
    void endTable() override;

private:
    QSaveFile file;
};

#endif // KESUCSVWRITER_H
