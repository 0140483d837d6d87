#ifndef TUMOHTTPIMPORT_H
#define TUMOHTTPIMPORT_H

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QNetworkReply;
class WebWait;

// Reads the match assignments of a league results page into the rows of a league
// template: match day, group (1 or 2), running match number, team A and team B, each
// as text. A page pairs lines "ma<pos>[<day>]=<team>" and "mb<pos>[<day>]=<team>"; a pair
// with team 0 is the separator after which the day's matches belong to group 2. Nothing
// else of the page is read, and nothing in it is run.
class TuMoHttpImport : public QObject
{
    Q_OBJECT

public:
    TuMoHttpImport();
    ~TuMoHttpImport() override;

    // Fetches the page through the web request queue and waits for it (WebWait) while
    // events are processed. Only http and https addresses are fetched. True when nothing went wrong;
    // then `rows` holds the page's rows. Otherwise errorText() says why.
    bool load(const QString &url, QList<QStringList> &rows);
    void parse(const QString &html);

    const QList<QStringList> &rows() const { return m_rows; }
    QString errorText() const { return m_error; }

    // How long load() waits for an answer at most (40 s); the queue's own time-out
    // normally answers first.
    static void setWaitLimit(int ms);

public slots:
    void dataFromHttp(QNetworkReply *reply);

private:
    QList<QStringList> m_rows;
    bool m_done = false;
    QString m_error;
    WebWait *m_wait = nullptr;
};

#endif
