#ifndef HTTPSWISSREADER_H
#define HTTPSWISSREADER_H

#include "httpcompetitionreader.h"

// The calendar of the Swiss cycling federation ("Swiss Cycling"): a search over a whole
// year answers with tables of one event per row (date, a title cell with a discipline
// mark and a link, place); the rows marked "KR" (artistic cycling) are kept.
class HttpSwissReader : public HttpCompetitionReader
{
    Q_OBJECT

public:
    HttpSwissReader();

    QString name() override;
    void request(const QDate &from, const QDate &to) override;

    // The competitions of one year's search result; `recognised` tells whether it had the
    // calendar's form (a table of more than two columns).
    static QList<HttpCompetition> parsePage(const QByteArray &body, const QString &base, bool *recognised);
    static QUrl searchUrl(int year);
    static QString baseAddress();

    int pendingReplies = 0;

public slots:
    void kalendarFromHttp(QNetworkReply *reply);
};

#endif // HTTPSWISSREADER_H
