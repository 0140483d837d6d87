#ifndef HTTPTOLMERREADER_H
#define HTTPTOLMERREADER_H

#include "httpcompetitionreader.h"

// The competition list of an Austrian artistic-cycling site: one page whose tables hold
// one competition per row (name, date, place, a cell of document links in German). When
// the site cannot be reached, the local calendar file "../http/Wettbewerbe.html" stands in.
class HttpTolmerReader : public HttpCompetitionReader
{
    Q_OBJECT

public:
    HttpTolmerReader();

    QString name() override;
    void request(const QDate &from, const QDate &to) override;

    // The competitions of a page; `recognised` tells whether it had the calendar's form
    // (a table of four or more columns). Relative links are joined to `base`.
    static QList<HttpCompetition> parsePage(const QByteArray &body, const QString &base, bool *recognised);
    static QString baseAddress();
    static QString pageAddress();

public slots:
    void dataFromHttp(QNetworkReply *reply);
};

#endif // HTTPTOLMERREADER_H
