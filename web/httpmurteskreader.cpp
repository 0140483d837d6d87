/*
 * Fetches the Murtesk service's answers one day at a time and turns them into competitions in the
 * shared cache. request fills a missing end of the range and queues one query URL per day. Each
 * reply reaches dataFromHttp, which parses it with parseAnswer and folds every record into the
 * cache through merge, so that lines naming the same competition combine their document addresses.
 * A reply that isCurrent rejects is dropped before any parsing or counting.
 */
#include "httpmurteskreader.h"

#include "calendarpage.h"
#include "clock.h"
#include "pagescraping.h"
#include "texthelpers.h"
#include "webaddresses.h"

#include <QNetworkReply>

HttpMurteskReader::HttpMurteskReader()
{
    flag = QPixmap(QStringLiteral("DE/flag.png"));
}

QString HttpMurteskReader::name()
{
    return calendarName(WebAddresses::MurteskService, QStringLiteral("Murtesk"));
}

QString HttpMurteskReader::baseAddress()
{
    return calendarBase(WebAddresses::MurteskService) + QLatin1Char('/');
}

QUrl HttpMurteskReader::dayUrl(const QDate &day)
{
    return QUrl(baseAddress() + QStringLiteral("tk/query.php?d=") + day.toString(QStringLiteral("yyyy-MM-dd")));
}

void HttpMurteskReader::request(const QDate &first, const QDate &last)
{
    QDate start = first;
    QDate end = last;
    // A missing end is filled from the other, so the range spans three days: with only the last
    // day, 12 May, the first becomes 10 May; with neither, it runs from yesterday to tomorrow.
    if (!start.isValid())
        start = end.isValid() ? end.addDays(-2) : Clock::instance()->today().addDays(-1);
    if (!end.isValid())
        end = start.addDays(2);
    beginLookup(start, end, false);
    QList<QVariant> days;
    for (QDate day = from; day <= to; day = day.addDays(1))
        days.append(day);
    queueUnits(days, [](const QVariant &day) { return dayUrl(day.toDate()); }, SLOT(dataFromHttp(QNetworkReply *)),
               pendingReplies);
}

void HttpMurteskReader::dataFromHttp(QNetworkReply *reply)
{
    if (!isCurrent(reply))
        return;
    QByteArray body;
    QVariant unit;
    // A good answer is read even when an earlier one of the same lookup failed.
    if (takeUnit(reply, &body, &unit)) {
        const QDate day = unit.toDate();
        bool wellFormed = true;
        const QList<HttpCompetition> found = parseAnswer(body, day, baseAddress(), &wellFormed);
        if (!wellFormed)
            noteWrongForm(dayUrl(day).toString());
        for (const HttpCompetition &record : found)
            merge(competitionCache(), record);
    }
    // Reached for every current reply, whether takeUnit gave a body or not.
    countReply(pendingReplies);
}

QList<HttpCompetition> HttpMurteskReader::parseAnswer(const QByteArray &body, const QDate &day, const QString &base,
                                                      bool *wellFormed)
{
    QList<HttpCompetition> found;
    bool ok = true;
    const QList<QByteArray> lines = body.split('\n');
    for (const QByteArray &bytes : lines) {
        const QString line = QString::fromUtf8(bytes).simplified();
        // Blank lines, and lines of whitespace that simplified empties, are skipped without
        // marking the answer as badly formed.
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('|'));
        if (fields.size() < 6) {
            ok = false;
            continue;
        }
        HttpCompetition record;
        record.date = day;
        record.name = fields.at(1);
        record.place = fields.at(2);
        QString *addresses[] = {&record.invitationUrl, &record.startListUrl, &record.resultsUrl};
        // Fields 3 to 5 are the three document IDs, and toInt gives 0 for text that is not a
        // number, so such a field yields no address. For example, "x|Cup|Hall|12|0|0" fills only
        // invitationUrl, with base + "tk/download.php?ID=12".
        for (int i = 0; i < 3; ++i) {
            const int id = fields.at(3 + i).trimmed().toInt();
            if (id != 0)
                *addresses[i] = webLink(QUrl(base + QStringLiteral("tk/download.php?ID=") + QString::number(id)));
        }
        found.append(record);
    }
    // The out flag may be null.
    if (wellFormed)
        *wellFormed = ok;
    return found;
}

void HttpMurteskReader::merge(QList<HttpCompetition> &cache, const HttpCompetition &record)
{
    // Only the first cached record with the same date and a similar name is filled; the scan stops
    // there.
    for (HttpCompetition &known : cache) {
        if (known.date != record.date
            || !nGramSimilar(known.name, record.name, 90, 3, Qt::CaseInsensitive))
            continue;
        // Addresses already known are kept; the new line only fills gaps.
        if (known.invitationUrl.isEmpty())
            known.invitationUrl = record.invitationUrl;
        if (known.startListUrl.isEmpty())
            known.startListUrl = record.startListUrl;
        if (known.resultsUrl.isEmpty())
            known.resultsUrl = record.resultsUrl;
        return;
    }
    cache.append(record);
}
