#ifndef PDFTOOLS_H
#define PDFTOOLS_H

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// Reads a PDF file back with poppler's tools.

// The text of the whole document.
inline QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What pdfinfo tells of the document.
inline QString pdfInfo(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number of pages, -1 when the file is no readable PDF.
inline int pdfPages(const QString &file)
{
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfInfo(file));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

#endif // PDFTOOLS_H
