/*
 * Holds what every calendar reader shares: lookup numbering, tagged requests through the HTTP
 * engine, reply checks, a per-class cache and delivery. beginLookup sets a fresh number and the
 * date range; requests then go out through queueGet or queueUnits, tagged with that number and a
 * unit such as a year. The subclass's slots pass replies to takeSinglePage or takeYearPage, which
 * parse into the cache; once nothing is pending, deliverCompetitions may show a problem notice,
 * then emits the competitions in range.
 */
#include "httpcompetitionreader.h"

#include "calendarpage.h"
#include "clock.h"
#include "httpengine.h"
#include "invalidreply.h"
#include "webwait.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QNetworkReply>
#include <QUrl>
#include <QVariantMap>

#include <map>

namespace {

// Keys of the tag map each request carries: the lookup number and the unit the page covers.
const char lookupKey[] = "lookup";
const char unitKey[] = "unit";

// Lookup numbers are unique across all readers, so that no reply is ever taken for
// another reader's or another lookup's.
quint64 nextLookupNumber()
{
    static quint64 counter = 0;
    return ++counter;
}

// What one calendar class has gathered: its competitions and the units whose pages were read.
struct ClassCache
{
    QList<HttpCompetition> competitions;
    QList<QVariant> units;
};

// One entry per calendar, by class name; a map, so that a reference to an entry stays
// good while other calendars add theirs.
std::map<QByteArray, ClassCache> &classCaches()
{
    static std::map<QByteArray, ClassCache> caches;
    return caches;
}

} // namespace

HttpCompetitionReader::HttpCompetitionReader() = default;

HttpCompetitionReader::~HttpCompetitionReader() = default;

bool HttpCompetitionReader::inRange(const QDate &d) const
{
    if (from.isValid() && d < from)
        return false;
    if (to.isValid() && d > to)
        return false;
    return true;
}

QList<HttpCompetition> &HttpCompetitionReader::competitionCache() const
{
    // Keyed by the runtime class name, so every instance of the same reader class shares one
    // cache; operator[] makes an empty entry on first use.
    return classCaches()[QByteArray(metaObject()->className())].competitions;
}

QList<QVariant> &HttpCompetitionReader::unitsRead() const
{
    return classCaches()[QByteArray(metaObject()->className())].units;
}

void HttpCompetitionReader::clearCaches()
{
    for (auto &entry : classCaches()) {
        entry.second.competitions.clear();
        entry.second.units.clear();
    }
}

void HttpCompetitionReader::abandon()
{
    // A new number makes every reply still in flight for this reader fail isCurrent.
    generation = nextLookupNumber();
    HttpEngine::instance()->withdraw(this);
}

void HttpCompetitionReader::beginLookup(const QDate &first, const QDate &last, bool calendarYearDefaults)
{
    abandon();
    from = first;
    to = last;
    // With only the last date given, in year Y, the range becomes 1 January of Y to that date;
    // with neither, the current year from 1 January to 31 December.
    if (calendarYearDefaults) {
        if (!from.isValid())
            from = QDate(to.isValid() ? to.year() : Clock::instance()->today().year(), 1, 1);
        if (!to.isValid())
            to = QDate(from.year(), 12, 31);
    }
    // Problem state belongs to one lookup, so the next notice reports only its own trouble.
    incomplete = false;
    refused = false;
    trouble.clear();
}

void HttpCompetitionReader::queueGet(const QUrl &url, const char *slot, const QVariant &unit)
{
    QVariantMap tag;
    tag.insert(QLatin1String(lookupKey), generation);
    tag.insert(QLatin1String(unitKey), unit);
    // The tag comes back as the reply's HttpEngine::tagProperty, where isCurrent and unitOf read
    // it.
    HttpEngine::instance()->get(url, this, slot, tag);
}

bool HttpCompetitionReader::isCurrent(QNetworkReply *reply) const
{
    // A missing reply counts as current so readReply can report it; a reply without a tag reads as
    // lookup 0.
    if (!reply)
        return true;
    const QVariantMap tag = reply->property(HttpEngine::tagProperty).toMap();
    return tag.value(QLatin1String(lookupKey)).toULongLong() == generation;
}

QVariant HttpCompetitionReader::unitOf(QNetworkReply *reply)
{
    if (!reply)
        return QVariant();
    return reply->property(HttpEngine::tagProperty).toMap().value(QLatin1String(unitKey));
}

bool HttpCompetitionReader::readReply(QNetworkReply *reply, QByteArray *body)
{
    if (!reply) {
        incomplete = true;
        noteProblem(tr("Eine Antwort fehlt."));
        return false;
    }
    // A refusal marks the lookup incomplete but adds no problem text, so deliverCompetitions can
    // stay silent when refusal is all that went wrong.
    if (InvalidReply::isAccessOff(reply)) {
        incomplete = true;
        refused = true;
        return false;
    }
    // User info is stripped and the address escaped because problems are shown as rich text.
    const QString where = reply->url().toString(QUrl::RemoveUserInfo).toHtmlEscaped();
    if (reply->error() != QNetworkReply::NoError) {
        incomplete = true;
        noteProblem(tr("%1 konnte nicht gelesen werden: %2").arg(where, reply->errorString().toHtmlEscaped()));
        return false;
    }
    *body = reply->readAll();
    return true;
}

void HttpCompetitionReader::noteWrongForm(const QString &where)
{
    incomplete = true;
    noteProblem(tr("%1 hat nicht die erwartete Form; daraus wurden keine Wettbewerbe gelesen.")
                    .arg(where.toHtmlEscaped()));
}

void HttpCompetitionReader::noteProblem(const QString &html)
{
    if (!trouble.contains(html))
        trouble.append(html);
}

bool HttpCompetitionReader::answerFromCache()
{
    if (competitionCache().isEmpty())
        return false;
    deliverCompetitions(competitionCache());
    return true;
}

void HttpCompetitionReader::takeSinglePage(
    QNetworkReply *reply, const QString &address,
    const std::function<QList<HttpCompetition>(const QByteArray &body, bool *recognised)> &parse)
{
    QString where = address;
    const QByteArray body = pageOrFallback(reply, &where);
    bool recognised = false;
    const QList<HttpCompetition> found = parse(body, &recognised);
    // An empty body already has its problem noted, so only unparsable content counts as the wrong
    // form.
    if (!recognised && !body.isEmpty())
        noteWrongForm(where);
    // The whole class cache goes out, not just this page's results.
    competitionCache() += found;
    deliverCompetitions(competitionCache());
}

QByteArray HttpCompetitionReader::pageOrFallback(QNetworkReply *reply, QString *where)
{
    QByteArray body;
    if (readReply(reply, &body))
        return body;
    // Whatever made the reply fail, the local file is tried, and `where` now names it.
    body = fallbackCalendar(where);
    if (body.isEmpty() && !refused)
        noteProblem(tr("Die Ersatzdatei %1 fehlt oder ist leer.").arg(where->toHtmlEscaped()));
    return body;
}

QList<QVariant> HttpCompetitionReader::yearsOfRange() const
{
    QList<QVariant> years;
    for (int year = from.year(); year <= to.year(); ++year)
        years.append(year);
    return years;
}

void HttpCompetitionReader::queueUnits(const QList<QVariant> &units,
                                       const std::function<QUrl(const QVariant &)> &pageOf, const char *slot,
                                       int &pendingReplies)
{
    QList<QVariant> wanted;
    for (const QVariant &unit : units) {
        if (!unitsRead().contains(unit))
            wanted.append(unit);
    }
    // Set before any request goes out, since countReply may run while the first request is still
    // being queued.
    pendingReplies = wanted.size();
    if (wanted.isEmpty()) {
        deliverCompetitions(competitionCache());
        return;
    }
    // An answer that comes at once may end the lookup (and show its notice) on the way.
    WebWait hold(this);
    const quint64 lookup = generation;
    for (const QVariant &unit : qAsConst(wanted)) {
        queueGet(pageOf(unit), slot, unit);
        // Queuing stops once the wait is cancelled or a newer lookup has begun, since the
        // remaining units would belong to a stale lookup.
        if (hold.isCancelled() || generation != lookup)
            return;
    }
}

bool HttpCompetitionReader::takeUnit(QNetworkReply *reply, QByteArray *body, QVariant *unit)
{
    // The unit travels with the request; the address is never read back for it.
    *unit = unitOf(reply);
    // A failed reply, one without a unit, or a second reply for a unit already read is not parsed;
    // a unit counts as read before its page is parsed.
    if (!readReply(reply, body) || !unit->isValid() || unit->isNull() || unitsRead().contains(*unit))
        return false;
    unitsRead().append(*unit);
    return true;
}

void HttpCompetitionReader::countReply(int &pendingReplies)
{
    // Delivery happens at zero or below, so a surplus reply also delivers.
    --pendingReplies;
    if (pendingReplies <= 0)
        deliverCompetitions(competitionCache());
}

void HttpCompetitionReader::takeYearPage(
    QNetworkReply *reply, int &pendingReplies,
    const std::function<QList<HttpCompetition>(const QByteArray &body, int year, bool *recognised)> &parse,
    const std::function<QString(int year)> &address)
{
    QByteArray body;
    QVariant year;
    if (takeUnit(reply, &body, &year)) {
        bool recognised = false;
        competitionCache() += parse(body, year.toInt(), &recognised);
        if (!recognised)
            noteWrongForm(address(year.toInt()));
    }
    // Counted for every reply, failed or not, so failed pages do not hold back delivery.
    countReply(pendingReplies);
}

void HttpCompetitionReader::deliverCompetitions(QList<HttpCompetition> &cache)
{
    // A refused access with no other trouble leaves incomplete and refused set but trouble empty,
    // so no notice appears.
    const bool onlyRefused = refused && trouble.isEmpty();
    if (incomplete && !dontInformAgain && !onlyRefused) {
        QString text = tr("Es konnten nicht alle Daten von <b>%1</b> gelesen werden.").arg(name().toHtmlEscaped());
        if (!trouble.isEmpty())
            text += QStringLiteral("<p>") + trouble.join(QStringLiteral("<br>"));
        QMessageBox box(QMessageBox::Information, QStringLiteral("CompetitionReader"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::RichText);
        box.setDefaultButton(QMessageBox::Ok);
        auto *check = new QCheckBox(tr("nicht erneut informieren."), &box);
        box.setCheckBox(check);
        // The notice waits for the user while other replies keep coming; the lookup it
        // belongs to may be overtaken meanwhile, and the reader released.
        const quint64 lookup = generation;
        WebWait wait(this);
        // When the wait is cancelled, nothing more is done with this reader.
        if (wait.exec(&box) == WebWait::Cancelled)
            return;
        // The choice is stored even when the lookup was overtaken, and holds for this reader's
        // later lookups.
        dontInformAgain = check->isChecked();
        if (lookup != generation)
            return;
    }
    QList<HttpCompetition> result;
    for (const HttpCompetition &competition : qAsConst(cache)) {
        // The cache keeps everything read for the class; only this lookup's range narrows what is
        // emitted.
        if (inRange(competition.date))
            result.append(competition);
    }
    emit competitionsReceived(result);
}
