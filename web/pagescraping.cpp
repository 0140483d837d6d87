/*
 * Reads text runs and link targets from the table cells of a parsed rich-text document, and finds
 * dates in them with four shared patterns compiled once on first use. dateFromText() tries the
 * full-date forms first, then, given a year, the short forms. firstDate() and cellDate() apply it
 * run by run until one gives a valid date. The link helpers admit only absolute http or https
 * addresses that have a host.
 */
#include "pagescraping.h"

#include <QDebug>
#include <QRegExp>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace {

// The calendars write their dates in these forms; the patterns are QRegExp's own syntax
// ("{,1}"), which the sites' pages were matched against from the start.
struct DatePatterns
{
    QRegExp dayMonthYear{QStringLiteral("[0-3]{,1}([0-9]\\.){1}[0-1]{,1}([0-9]\\.){1}(20){,1}[0-9]{2}")};
    QRegExp yearMonthDay{QStringLiteral("(20){,1}[0-9]{2}-[0-1]{,1}[0-9]{1}-[0-3]{,1}[0-9]{1}")};
    QRegExp dayMonth{QStringLiteral("[0-3]{,1}([0-9]\\.){1}[0-1]{,1}([0-9]\\.){1}")};
    QRegExp monthDay{QStringLiteral("[0-1]{,1}[0-9]{1}-[0-3]{,1}[0-9]{1}")};
};

DatePatterns &patterns()
{
    // One set serves the whole program, so every call reuses the same QRegExp objects and their
    // match state.
    static DatePatterns compiled;
    return compiled;
}

} // namespace

const QString &lineSeparator()
{
    static const QString separator = QString::fromUtf8(QByteArray::fromHex("e280a8"));
    return separator;
}

QList<HtmlFragment> cellFragments(const QTextTableCell &cell)
{
    QList<HtmlFragment> fragments;
    if (!cell.isValid())
        return fragments;
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        // Frames inside the cell are skipped whole; only the cell's direct blocks give pieces.
        if (it.currentFrame())
            continue;
        const QTextBlock block = it.currentBlock();
        for (QTextBlock::iterator piece = block.begin(); !piece.atEnd(); ++piece) {
            const QTextFragment fragment = piece.fragment();
            if (!fragment.isValid())
                continue;
            fragments.append({fragment.text(), fragment.charFormat().anchorHref()});
        }
    }
    return fragments;
}

QString cellText(const QList<HtmlFragment> &fragments)
{
    QString text;
    for (const HtmlFragment &fragment : fragments) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += fragment.text.simplified();
    }
    return text;
}

QList<QTextTable *> allTables(QTextDocument *doc)
{
    QList<QTextTable *> tables;
    if (doc)
        collectTables(doc->rootFrame(), tables);
    return tables;
}

void collectTables(QTextFrame *frame, QList<QTextTable *> &tables)
{
    if (!frame)
        return;
    // A table is listed but not descended into, so tables in its cells are left out.
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        tables.append(table);
        return;
    }
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame())
            collectTables(child, tables);
    }
}

QDate dateFromText(const QString &text, int year)
{
    QString t = text.simplified();
    // Only the first word is examined: "12.3.2024 Mo" becomes "12.3.2024".
    const int blank = t.indexOf(QLatin1Char(' '));
    if (blank > 0)
        t.truncate(blank);
    DatePatterns &p = patterns();

    int at = p.dayMonthYear.indexIn(t);
    if (at >= 0) {
        // mid(at) keeps everything from the match to the end of the word, so trailing characters
        // make the parse fail and the next form is tried. For example, "12.3.2024" parses as 12
        // March 2024.
        const QDate date = QDate::fromString(t.mid(at), QStringLiteral("d.M.yyyy"));
        if (date.isValid())
            return date;
    }
    at = p.yearMonthDay.indexIn(t);
    if (at >= 0) {
        const QDate date = QDate::fromString(t.mid(at), QStringLiteral("yyyy-M-d"));
        if (date.isValid())
            return date;
    }
    if (year < 0)
        return QDate();

    at = p.dayMonth.indexIn(t);
    if (at >= 0) {
        // With year 2023, "5.11." splits into "5", "11" and an empty part and gives 5 November
        // 2023. A part that is not a number reads as 0 and gives an invalid date.
        const QStringList parts = t.mid(at).split(QLatin1Char('.'));
        if (parts.size() >= 2) {
            const QDate date(year, int(parts.at(1).toUInt()), int(parts.at(0).toUInt()));
            if (date.isValid())
                return date;
        }
    }
    at = p.monthDay.indexIn(t);
    if (at >= 0) {
        const QStringList parts = t.mid(at).split(QLatin1Char('-'));
        // Unlike the other forms, this date is returned without a validity check, so it may be
        // invalid; firstDate() tests isValid().
        if (parts.size() >= 2)
            return QDate(year, int(parts.at(0).toUInt()), int(parts.at(1).toUInt()));
    }
    return QDate();
}

QDate firstDate(const QList<HtmlFragment> &fragments, int year)
{
    for (const HtmlFragment &fragment : fragments) {
        // Each run's text goes to the debug output before it is parsed.
        qDebug().noquote() << fragment.text;
        const QDate date = dateFromText(fragment.text, year);
        if (date.isValid())
            return date;
    }
    return QDate();
}

QDate cellDate(const QTextTableCell &cell, int year)
{
    return firstDate(cellFragments(cell), year);
}

QString pageText(const QByteArray &body)
{
    // The first NUL byte ends the page; nothing after it is decoded.
    const int end = body.indexOf('\0');
    return QString::fromUtf8(end < 0 ? body : body.left(end));
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString webLink(const QUrl &url)
{
    return isWebAddress(url) ? url.toString() : QString();
}

QString joinedLink(const QString &href, const QString &base)
{
    QUrl url(href, QUrl::TolerantMode);
    if (url.isRelative())
        url = QUrl(base + href, QUrl::TolerantMode);
    return webLink(url);
}
