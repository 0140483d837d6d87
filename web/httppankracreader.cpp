/*
 * Reads the Pankrac club's yearly calendar pages and keeps the rows of artistic cycling. request
 * queues one page per year of the range, and dataFromHttp hands each current reply to takeYearPage
 * with parsePage as its parser. parsePage decodes the Windows-1250 bytes into a text document and
 * passes every table to parseTable, which picks the name, place and link columns from the year's
 * layout in columnsOf.
 */
#include "httppankracreader.h"

#include "calendarpage.h"
#include "noresourcedocument.h"
#include "pagescraping.h"
#include "webaddresses.h"

#include <QNetworkReply>
#include <QTextCodec>
#include <QTextTable>

namespace {

struct Columns
{
    int name;
    int place;
    int links;
};

// Column indexes of the name, place and links cells for each year; every year but 2019 and 2020
// uses the last layout.
Columns columnsOf(int year)
{
    if (year == 2019)
        return {7, 4, 9};
    if (year == 2020)
        return {4, 6, 10};
    return {6, 4, 8};
}

// Artistic cycling is "krasojízda" (KR); single and pair artistic cycling are "SC" on some
// pages. Longer discipline texts name it in words.
bool isArtisticCycling(const QString &discipline)
{
    // Texts of up to four characters are treated as codes and searched for "KR" or "SC" in any
    // case, so "kr" passes; longer texts must name the discipline in words.
    if (discipline.size() <= 4)
        return discipline.contains(QLatin1String("KR"), Qt::CaseInsensitive)
               || discipline.contains(QLatin1String("SC"), Qt::CaseInsensitive);
    return discipline.contains(QLatin1String("kraso"), Qt::CaseInsensitive)
           || discipline.contains(QLatin1String("cyklist"), Qt::CaseInsensitive);
}

QTextCodec *pageCodec()
{
    // Looked up only once; when the codec is not available the pointer is null and parsePage falls
    // back to Latin-1.
    static QTextCodec *codec = QTextCodec::codecForName("Windows-1250");
    return codec;
}

} // namespace

HttpPankracReader::HttpPankracReader()
{
    flag = QPixmap(QStringLiteral("CZ/flag.png"));
}

QString HttpPankracReader::name()
{
    return QStringLiteral("Pankrac Prag");
}

QString HttpPankracReader::baseAddress()
{
    return calendarBase(WebAddresses::PankracCalendar);
}

QUrl HttpPankracReader::pageUrl(int year)
{
    // The site's page of 2020 alone carries the long ending.
    const QString pattern = year == 2020 ? QStringLiteral("%1/kalendar_%2.html") : QStringLiteral("%1/kalendar_%2.htm");
    return QUrl(pattern.arg(baseAddress(), QString::number(year)));
}

void HttpPankracReader::request(const QDate &first, const QDate &last)
{
    beginLookup(first, last, true);
    queueUnits(yearsOfRange(), [](const QVariant &year) { return pageUrl(year.toInt()); },
               SLOT(dataFromHttp(QNetworkReply *)), pendingReplies);
}

void HttpPankracReader::dataFromHttp(QNetworkReply *reply)
{
    if (!isCurrent(reply))
        return;
    takeYearPage(reply, pendingReplies,
                 [](const QByteArray &body, int year, bool *recognised) {
                     return parsePage(body, year, baseAddress(), recognised);
                 },
                 [](int year) { return pageUrl(year).toString(); });
}

QList<HttpCompetition> HttpPankracReader::parsePage(const QByteArray &body, int year, const QString &base,
                                                    bool *recognised)
{
    QList<HttpCompetition> found;
    NoResourceDocument doc;
    QTextCodec *codec = pageCodec();
    doc.setHtml(codec ? codec->toUnicode(body) : QString::fromLatin1(body));
    const Columns columns = columnsOf(year);
    // A table has the calendar's form when it reaches the highest column index: for 2020 the links
    // sit in column 10, so the width is 11.
    const int width = qMax(columns.name, qMax(columns.place, columns.links)) + 1;
    bool hasForm = false;
    const QList<QTextTable *> tables = allTables(&doc);
    // Every table is parsed, whatever its width; the width only decides recognised.
    for (QTextTable *table : tables) {
        if (table->columns() >= width)
            hasForm = true;
        parseTable(table, year, base, found);
    }
    if (recognised)
        *recognised = hasForm;
    return found;
}

void HttpPankracReader::parseTable(QTextTable *table, int year, const QString &base, QList<HttpCompetition> &out)
{
    const Columns columns = columnsOf(year);
    for (int row = 0; row < table->rows(); ++row) {
        HttpCompetition record;
        // Rows whose first cell yields no valid date, such as headings, are skipped.
        record.date = cellDate(table->cellAt(row, 0), year);
        if (!record.date.isValid())
            continue;
        // Column 2 holds the discipline in every layout; rows of other disciplines are left out.
        if (!isArtisticCycling(cellText(cellFragments(table->cellAt(row, 2)))))
            continue;
        record.name = cellText(cellFragments(table->cellAt(row, columns.name)));
        record.place = cellText(cellFragments(table->cellAt(row, columns.place)));
        const QList<HtmlFragment> links = cellFragments(table->cellAt(row, columns.links));
        for (const HtmlFragment &link : links) {
            QUrl url(link.href, QUrl::TolerantMode);
            // A link without a scheme is taken as relative and joined to the base with a "/";
            // links that webLink turns into an empty text are dropped.
            if (url.scheme().isEmpty())
                url = QUrl(QStringLiteral("%1/%2").arg(base, link.href), QUrl::TolerantMode);
            const QString address = webLink(url);
            if (address.isEmpty())
                continue;
            // The link's text decides its kind; a later link of the same kind replaces an earlier
            // one, and a link of no known kind is ignored.
            if (link.text.contains(QStringLiteral("kolová"), Qt::CaseInsensitive)
                || link.text.contains(QLatin1String("program"), Qt::CaseInsensitive))
                record.startListUrl = address;
            else if (link.text.contains(QLatin1String("rozpis"), Qt::CaseInsensitive))
                record.invitationUrl = address;
            else if (link.text.contains(QStringLiteral("výsledky"), Qt::CaseInsensitive))
                record.resultsUrl = address;
        }
        out.append(record);
    }
}
