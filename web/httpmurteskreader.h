#ifndef HTTPMURTESKREADER_H
#define HTTPMURTESKREADER_H

#include "httpcompetitionreader.h"

// The results and documents service, asked one day at a time. It answers in plain text,
// one competition per line, fields separated by "|": (unused) | title | venue | ID of the
// invitation | ID of the start list | ID of the results, an ID of 0 meaning none. Lines of
// one day that name the same competition in slightly different words are merged.
class HttpMurteskReader : public HttpCompetitionReader
{
    Q_OBJECT

public:
    HttpMurteskReader();

    QString name() override;
    void request(const QDate &from, const QDate &to) override;

    // The competitions of one day's answer, unmerged; `wellFormed` is false when a line
    // had fewer than six fields (such lines are left out).
    static QList<HttpCompetition> parseAnswer(const QByteArray &body, const QDate &day, const QString &base,
                                              bool *wellFormed);
    // Adds a record to the cache, or lets it fill the empty addresses of a competition of
    // the same day with a similar name.
    static void merge(QList<HttpCompetition> &cache, const HttpCompetition &record);
    // The service's base address, with its trailing "/".
    static QString baseAddress();
    static QUrl dayUrl(const QDate &day);

    int pendingReplies = 0;

public slots:
    void dataFromHttp(QNetworkReply *reply);
};

#endif // HTTPMURTESKREADER_H
