#ifndef HTTPCOMPETITIONREADER_H
#define HTTPCOMPETITIONREADER_H

#include "httpcompetition.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QNetworkReply;
class QUrl;

// A web calendar as the competition lookup asks it. A lookup runs from request() through
// the replies of the calendar's pages to one delivery of the competitions in the asked
// range. What a reader has read stays in its class's cache for the rest of the run, so a
// page, year or day is fetched once unless its reply failed.
//
// Every lookup has a number of its own, which travels with each request it sends; a reply
// of an earlier lookup (one that was abandoned or overtaken) is dropped unread, so its
// competitions never show up in, or twice in, a later list.
//
// When some data of a lookup could not be read, a notice names the calendar and why,
// unless the user asked not to be told again. Requests refused because web access is
// switched off get no notice of their own: the lookup says that once for all calendars.
//
// A reader may wait in its notice; whoever owns readers removes them with
// WebWait::release().
class HttpCompetitionReader : public QObject
{
    Q_OBJECT

public:
    HttpCompetitionReader();
    ~HttpCompetitionReader() override;

    virtual QString name() = 0;
    // Starts a lookup of the days from `from` to `to`; either may be invalid. The list
    // comes through competitionsReceived(), during the call when the cache answers.
    virtual void request(const QDate &from, const QDate &to) = 0;

    bool inRange(const QDate &d) const;
    // Ends the lookup under way: its requests still waiting are withdrawn and its replies
    // are dropped when they come.
    void abandon();
    // Forgets what the readers of every calendar have read in this run.
    static void clearCaches();
    // The number of the lookup under way.
    quint64 lookupNumber() const { return generation; }
    // What went wrong in the current lookup, for the notice (HTML, escaped).
    QStringList problems() const { return trouble; }

    QDate from;
    QDate to;
    QPixmap flag;
    bool incomplete = false;
    bool dontInformAgain = false;

signals:
    // The cached competitions within the range, in cache order; receivers copy what they keep.
    void competitionsReceived(QList<HttpCompetition> &result);

protected:
    // What the readers of this calendar have read in this run, shared by all of them: the
    // competitions in the order read, and the units (years, days) whose pages were read.
    QList<HttpCompetition> &competitionCache() const;
    QList<QVariant> &unitsRead() const;

    // Begins a lookup: stores the range (with the calendar-year defaults when asked),
    // clears the failure marks and gives the lookup its number.
    void beginLookup(const QDate &first, const QDate &last, bool calendarYearDefaults);
    // Queues a GET for the current lookup; `unit` (a year, a day) comes back with the reply.
    void queueGet(const QUrl &url, const char *slot, const QVariant &unit = QVariant());
    // Whether a reply belongs to the lookup under way. A reply of an earlier lookup is
    // not for this one; a missing reply counts as the current lookup's failure.
    bool isCurrent(QNetworkReply *reply) const;
    // The unit its request was queued with.
    static QVariant unitOf(QNetworkReply *reply);
    // Reads a reply's body; false, with the failure noted, when it is missing or failed.
    bool readReply(QNetworkReply *reply, QByteArray *body);
    // Notes a page that did not have the calendar's form.
    void noteWrongForm(const QString &where);
    void noteProblem(const QString &html);

    // Single-page calendars: delivers at once when the cache holds anything, and tells
    // whether it did.
    bool answerFromCache();
    // Single-page calendars: the page of a reply (of `address`) or, when it failed, the
    // local calendar file, read by `parse` into the cache; then the delivery.
    void takeSinglePage(QNetworkReply *reply, const QString &address,
                        const std::function<QList<HttpCompetition>(const QByteArray &body, bool *recognised)> &parse);
    // The page of a reply or, when it failed, the local calendar file; `where` names what
    // was read.
    QByteArray pageOrFallback(QNetworkReply *reply, QString *where);

    // The years of the range, in ascending order.
    QList<QVariant> yearsOfRange() const;
    // Counting calendars: one GET per unit (year, day) of `units` not read yet, each
    // carrying its unit, counted in `pendingReplies`. All are counted before the first
    // goes out, as an answer may come at once; with nothing to ask, the cache is
    // delivered at once.
    void queueUnits(const QList<QVariant> &units, const std::function<QUrl(const QVariant &)> &pageOf,
                    const char *slot, int &pendingReplies);
    // The body of a good reply for a unit not read yet, which is then counted as read.
    bool takeUnit(QNetworkReply *reply, QByteArray *body, QVariant *unit);
    // Counts a reply of a counting reader; the last one of the lookup delivers.
    void countReply(int &pendingReplies);
    // Year-page calendars: the page of a reply for a year not read yet, read by `parse`
    // into the cache (`address` names the page when it has not the calendar's form); then
    // the reply is counted.
    void takeYearPage(QNetworkReply *reply, int &pendingReplies,
                      const std::function<QList<HttpCompetition>(const QByteArray &body, int year, bool *recognised)> &parse,
                      const std::function<QString(int year)> &address);

    void deliverCompetitions(QList<HttpCompetition> &cache);

private:
    quint64 generation = 0;
    QStringList trouble;
    // A request of the lookup was refused because web access is switched off.
    bool refused = false;
};

#endif // HTTPCOMPETITIONREADER_H
