/*
 * Reads the Swiss Cycling calendar through its yearly search and keeps the events marked as
 * artistic cycling. request queues one search URL per year of the range, and kalendarFromHttp
 * hands each current reply to takeYearPage with parsePage as the parser. parsePage scans every
 * table of more than two columns for dated rows whose title carries the "KR" mark.
 */
#include "httpswissreader.h"

#include "calendarflags.h"
#include "calendarpage.h"
#include "noresourcedocument.h"
#include "pagescraping.h"
#include "webaddresses.h"

#include <QNetworkReply>
#include <QTextTable>

HttpSwissReader::HttpSwissReader()
{
    flag = swissFlag();
}

QString HttpSwissReader::name()
{
    return QStringLiteral("Swiss Cycling");
}

QString HttpSwissReader::baseAddress()
{
    return calendarBase(WebAddresses::SwissCalendar);
}

QUrl HttpSwissReader::searchUrl(int year)
{
    // The year fills both %2 places, so the search spans 1 January to 31 December of that year.
    return QUrl(QStringLiteral("%1/?section=Calendar&term=&catid=&from=01.01.%2&till=31.12.%2&search=Suchen")
                    .arg(baseAddress(), QString::number(year)));
}

void HttpSwissReader::request(const QDate &first, const QDate &last)
{
    beginLookup(first, last, true);
    queueUnits(yearsOfRange(), [](const QVariant &year) { return searchUrl(year.toInt()); },
               SLOT(kalendarFromHttp(QNetworkReply *)), pendingReplies);
}

void HttpSwissReader::kalendarFromHttp(QNetworkReply *reply)
{
    if (!isCurrent(reply))
        return;
    takeYearPage(reply, pendingReplies,
                 [](const QByteArray &body, int, bool *recognised) { return parsePage(body, baseAddress(), recognised); },
                 [](int year) {
                     // All years share the same path, so the query is dropped and the year
                     // appended: the page of 2021 is named "<base>/ (2021)".
                     return searchUrl(year).toString(QUrl::RemoveQuery) + QStringLiteral(" (%1)").arg(year);
                 });
}

QList<HttpCompetition> HttpSwissReader::parsePage(const QByteArray &body, const QString &base, bool *recognised)
{
    QList<HttpCompetition> found;
    bool hasForm = false;
    NoResourceDocument doc;
    doc.setHtml(pageText(body));
    const QList<QTextTable *> tables = allTables(&doc);
    for (QTextTable *table : tables) {
        if (table->columns() <= 2)
            continue;
        hasForm = true;
        for (int row = 0; row < table->rows(); ++row) {
            const QList<HtmlFragment> titleFragments = cellFragments(table->cellAt(row, 1));
            const QString title = cellText(titleFragments);
            // The title reads "<disciplines> | <name>"; "KR" marks artistic cycling.
            const int mark = title.indexOf(QLatin1String("KR"), 0, Qt::CaseInsensitive);
            const int bar = title.lastIndexOf(QLatin1Char('|'));
            // The mark must come before the last bar. In "EF KR | Cup" the mark is at 3 and the
            // bar at 6, so the name is the text after index 6. A title without a bar, or with the
            // mark only in the name, is skipped.
            if (mark < 0 || bar < mark)
                continue;
            HttpCompetition record;
            record.date = cellDate(table->cellAt(row, 0), -1);
            if (!record.date.isValid())
                continue;
            record.name = title.mid(bar + 1);
            record.place = cellText(cellFragments(table->cellAt(row, 2)));
            // Only the first linked fragment of the title counts, and its address serves as
            // invitation, start list and results alike.
            for (const HtmlFragment &fragment : titleFragments) {
                if (fragment.href.isEmpty())
                    continue;
                // The site links its own pages relative to its root; a full address is
                // taken as it stands rather than glued to the base.
                const QString address = joinedLink(fragment.href, base);
                record.invitationUrl = address;
                record.startListUrl = address;
                record.resultsUrl = address;
                break;
            }
            found.append(record);
        }
    }
    if (recognised)
        *recognised = hasForm;
    return found;
}
