#ifndef HTTPPANKRACREADER_H
#define HTTPPANKRACREADER_H

#include "httpcompetitionreader.h"

class QTextTable;

// The yearly calendar of a Czech indoor-cycling club ("Pankrac Prag"): one page per year
// in Windows-1250, whose tables hold one competition per row with a discipline column and
// a column of document links. The columns moved in 2019 and 2020.
class HttpPankracReader : public HttpCompetitionReader
{
    Q_OBJECT

public:
    HttpPankracReader();

    QString name() override;
    void request(const QDate &from, const QDate &to) override;

    // The competitions of one year's page; `recognised` tells whether it had the
    // calendar's form (a table as wide as the year's layout).
    static QList<HttpCompetition> parsePage(const QByteArray &body, int year, const QString &base, bool *recognised);
    static void parseTable(QTextTable *table, int year, const QString &base, QList<HttpCompetition> &out);
    static QUrl pageUrl(int year);
    static QString baseAddress();

    int pendingReplies = 0;

public slots:
    void dataFromHttp(QNetworkReply *reply);
};

#endif // HTTPPANKRACREADER_H
