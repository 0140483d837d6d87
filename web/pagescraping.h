#ifndef PAGESCRAPING_H
#define PAGESCRAPING_H

#include <QDate>
#include <QList>
#include <QString>

class QTextDocument;
class QTextFrame;
class QTextTable;
class QTextTableCell;
class QUrl;

// Reading the calendars' HTML pages once Qt's rich-text document has parsed them: the
// tables of a page, the text pieces of a cell with their link targets, and the dates
// written in them.

// One run of text in a table cell, with the link it carries (empty when none).
struct HtmlFragment
{
    QString text;
    QString href;
};

// The line separator a rich-text document keeps where a <br> stood inside a paragraph.
const QString &lineSeparator();

// The text pieces of a cell in order; tables nested in the cell are left out. A cell of
// no table gives none.
QList<HtmlFragment> cellFragments(const QTextTableCell &cell);
// The pieces' simplified texts joined by one blank each (an empty piece still adds its blank).
QString cellText(const QList<HtmlFragment> &fragments);
// The page's tables in document order; tables inside a table's cells are not listed.
QList<QTextTable *> allTables(QTextDocument *doc);
void collectTables(QTextFrame *frame, QList<QTextTable *> &tables);

// The date at the start of a text: day.month.year or year-month-day anywhere in the
// first word; with a year of 0 or more also day.month. and month-day, which take that
// year. A negative year admits only dates that carry their own.
QDate dateFromText(const QString &text, int year);
QDate firstDate(const QList<HtmlFragment> &fragments, int year);
QDate cellDate(const QTextTableCell &cell, int year);

// The bytes of a reply up to the first NUL, as UTF-8 text.
QString pageText(const QByteArray &body);

// A link as the lookup may show it: an absolute http or https address of a host, in its
// text form; anything else (other schemes, relative leftovers, no host) gives an empty text.
QString webLink(const QUrl &url);
// The address of a page's link: the target as it stands when it is absolute, else glued
// to `base` (nothing put between them); as webLink() gives it.
QString joinedLink(const QString &href, const QString &base);
// Whether the address is an http or https address with a host: the only links the
// program fetches or passes on from outside texts.
bool isWebAddress(const QUrl &url);

#endif // PAGESCRAPING_H
