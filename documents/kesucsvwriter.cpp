/*
 * CSV hooks for the KesuDocWriter walk. open starts a QSaveFile, each paragraph adds its UTF-8
 * text and ";", row and table ends add line breaks, and close commits the file.
 */
#include "kesucsvwriter.h"

#include "filehelpers.h"

#include <QDebug>
#include <QTextBlock>

KesuCsvWriter::KesuCsvWriter() = default;

bool KesuCsvWriter::open()
{
    file.setFileName(fileName);
    return file.open(QIODevice::WriteOnly);
}

bool KesuCsvWriter::close()
{
    QString error;
    // On failure the reason is logged and false returned.
    if (commitWhole(file, &error))
        return true;
    qWarning() << "KesuCsvWriter: writing" << fileName << "failed:" << error;
    return false;
}

void KesuCsvWriter::block(const QTextBlock &paragraph)
{
    KesuDocWriter::block(paragraph);
    file.write(paragraph.text().toUtf8());
    // Cells of one row stay on one line; beginRow supplies the break before each row.
    file.write(insideTable() ? ";" : ";\n");
}

void KesuCsvWriter::beginRow(bool)
{
    file.write("\n");
}

void KesuCsvWriter::endTable()
{
    file.write("\n");
}
