/*
 * Fetches one calendar page and turns its tables into competitions. request() starts a lookup for
 * the given dates and queues a GET of pageUrl() only when answerFromCache() does not answer.
 * dataFromHttp() ignores any reply that isCurrent() rejects and hands the body to parsePage()
 * through takeSinglePage(). parsePage() reads the first cell of the second row of each table with
 * more than one row, and makes one record from each line of that cell that holds a date.
 */
#include "httphongkongreader.h"

#include "calendarflags.h"
#include "calendarpage.h"
#include "noresourcedocument.h"
#include "pagescraping.h"
#include "webaddresses.h"

#include <QNetworkReply>
#include <QRegExp>
#include <QTextTable>

HttpHongKongReader::HttpHongKongReader()
{
    flag = hongKongFlag();
}

QString HttpHongKongReader::name()
{
    return calendarName(WebAddresses::HongKongCalendar, QStringLiteral("Hongkong"));
}

QUrl HttpHongKongReader::pageUrl()
{
    return QUrl(calendarBase(WebAddresses::HongKongCalendar) + QStringLiteral("/eng/main.html"));
}

void HttpHongKongReader::request(const QDate &first, const QDate &last)
{
    beginLookup(first, last, true);
    if (!answerFromCache())
        queueGet(pageUrl(), SLOT(dataFromHttp(QNetworkReply *)));
}

void HttpHongKongReader::dataFromHttp(QNetworkReply *reply)
{
    if (!isCurrent(reply))
        return;
    takeSinglePage(reply, pageUrl().toString(),
                   [](const QByteArray &body, bool *recognised) { return parsePage(body, pageUrl(), recognised); });
}

QList<HttpCompetition> HttpHongKongReader::parsePage(const QByteArray &body, const QUrl &page, bool *recognised)
{
    QList<HttpCompetition> found;
    bool hasForm = false;
    NoResourceDocument doc;
    doc.setHtml(pageText(body));
    const QRegExp letter(QStringLiteral("[a-zA-Z]"));
    const QList<QTextTable *> tables = allTables(&doc);
    for (QTextTable *table : tables) {
        // A one-row table holds no entry; any table with a second row marks the page as
        // recognised, even when none of its lines yields a date.
        if (table->rows() <= 1)
            continue;
        hasForm = true;
        HttpCompetition record;
        QList<HtmlFragment> fragments = cellFragments(table->cellAt(1, 0));
        QString text;
        for (const HtmlFragment &fragment : qAsConst(fragments))
            text += fragment.text;
        const QStringList lines = text.split(lineSeparator());
        for (const QString &line : lines) {
            const QDate date = dateFromText(line, -1);
            if (!date.isValid())
                continue;
            record.date = date;
            const int at = letter.indexIn(line);
            // The name starts at the first letter, so the leading date text is cut off; a line
            // with no letter is kept whole.
            record.name = at < 0 ? line : line.mid(at);
            record.place = record.name;
            // The record is shared by every line of a table, so the link is cleared here; without
            // this, a line with no matching link would keep the previous line's link.
            record.invitationUrl.clear();
            // A link serves the first line that names its text, and no later one.
            for (int i = 0; i < fragments.size(); ++i) {
                const HtmlFragment &fragment = fragments.at(i);
                if (fragment.href.isEmpty() || !record.name.contains(fragment.text))
                    continue;
                record.invitationUrl = webLink(page.resolved(QUrl(fragment.href, QUrl::TolerantMode)));
                fragments.removeAt(i);
                break;
            }
            found.append(record);
        }
    }
    // The caller may pass null when it does not need to know whether the page was recognised.
    if (recognised)
        *recognised = hasForm;
    return found;
}
