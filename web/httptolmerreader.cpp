/*
 * Reads the competition calendar of one site. request() answers from the cache when it can;
 * otherwise it queues a single GET of the calendar page. dataFromHttp() then passes a current
 * reply to takeSinglePage together with parsePage, which turns the page into records. parsePage
 * renders the HTML into a text document and walks every row of every table. It keeps rows whose
 * second cell holds a valid date and files each linked document by the words in its link text.
 */
#include "httptolmerreader.h"

#include "calendarflags.h"
#include "calendarpage.h"
#include "noresourcedocument.h"
#include "pagescraping.h"
#include "webaddresses.h"

#include <QNetworkReply>
#include <QTextTable>

HttpTolmerReader::HttpTolmerReader()
{
    flag = austriaFlag();
}

QString HttpTolmerReader::name()
{
    return calendarName(WebAddresses::TolmerCalendar, QStringLiteral("Tolmer"));
}

QString HttpTolmerReader::baseAddress()
{
    return calendarBase(WebAddresses::TolmerCalendar);
}

QString HttpTolmerReader::pageAddress()
{
    return baseAddress() + QStringLiteral("/index.php/wettbewerbe");
}

void HttpTolmerReader::request(const QDate &first, const QDate &last)
{
    beginLookup(first, last, true);
    // The network is asked only when the cache gives no answer; the reply then comes back to
    // dataFromHttp.
    if (!answerFromCache())
        queueGet(QUrl(pageAddress()), SLOT(dataFromHttp(QNetworkReply *)));
}

void HttpTolmerReader::dataFromHttp(QNetworkReply *reply)
{
    // Replies that isCurrent rejects are dropped without being parsed.
    if (!isCurrent(reply))
        return;
    takeSinglePage(reply, pageAddress(),
                   [](const QByteArray &body, bool *recognised) { return parsePage(body, baseAddress(), recognised); });
}

QList<HttpCompetition> HttpTolmerReader::parsePage(const QByteArray &body, const QString &base, bool *recognised)
{
    QList<HttpCompetition> found;
    bool hasForm = false;
    NoResourceDocument doc;
    doc.setHtml(pageText(body));
    const QList<QTextTable *> tables = allTables(&doc);
    for (QTextTable *table : tables) {
        // One table of four or more columns is enough to call the page recognised, but rows are
        // read from every table, whatever its width.
        if (table->columns() >= 4)
            hasForm = true;
        for (int row = 0; row < table->rows(); ++row) {
            HttpCompetition record;
            record.date = cellDate(table->cellAt(row, 1), -1);
            // Rows without a valid date in the second column give no record.
            if (!record.date.isValid())
                continue;
            record.name = cellText(cellFragments(table->cellAt(row, 0)));
            record.place = cellText(cellFragments(table->cellAt(row, 2)));
            const QList<HtmlFragment> links = cellFragments(table->cellAt(row, 3));
            // Links with an empty or unjoinable address are skipped, and so are links whose text
            // matches none of the words. A later link of the same kind overwrites an earlier one,
            // so with two result links the last one wins.
            for (const HtmlFragment &link : links) {
                if (link.href.isEmpty())
                    continue;
                const QString address = joinedLink(link.href, base);
                if (address.isEmpty())
                    continue;
                // "Ausschreibung und Startliste" is a start list: the start words come first.
                if (link.text.contains(QLatin1String("start"), Qt::CaseInsensitive)
                    || link.text.contains(QLatin1String("gramm"), Qt::CaseInsensitive))
                    record.startListUrl = address;
                else if (link.text.contains(QLatin1String("schreibung"), Qt::CaseInsensitive))
                    record.invitationUrl = address;
                else if (link.text.contains(QLatin1String("ergebnis"), Qt::CaseInsensitive))
                    record.resultsUrl = address;
            }
            found.append(record);
        }
    }
    // `recognised` may be null when the caller doesn't need it.
    if (recognised)
        *recognised = hasForm;
    return found;
}
