#ifndef HTTPHONGKONGREADER_H
#define HTTPHONGKONGREADER_H

#include "httpcompetitionreader.h"

// The calendar of a Hong Kong cycling site: one page whose tables hold, in the first cell
// of their second row, one competition per line, each line starting with its date. When
// the site cannot be reached, the local calendar file "../http/Wettbewerbe.html" stands in.
class HttpHongKongReader : public HttpCompetitionReader
{
    Q_OBJECT

public:
    HttpHongKongReader();

    QString name() override;
    void request(const QDate &from, const QDate &to) override;

    // The competitions of a page; `recognised` tells whether it had the calendar's form
    // (a table of more than one row). Links are resolved against `page`.
    static QList<HttpCompetition> parsePage(const QByteArray &body, const QUrl &page, bool *recognised);
    static QUrl pageUrl();

public slots:
    void dataFromHttp(QNetworkReply *reply);
};

#endif // HTTPHONGKONGREADER_H
