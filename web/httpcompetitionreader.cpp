#include "httpcompetitionreader.h"

#include "calendarpage.h"
#include "clock.h"
#include "httpengine.h"
#include "prompter.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QNetworkReply>
#include <QUrl>
#include <QVariantMap>

namespace {

const char lookupKey[] = "lookup";
const char unitKey[] = "unit";

// Lookup numbers are unique across all readers, so that no reply is ever taken for
// another reader's or another lookup's.
quint64 nextLookupNumber()
{
    static quint64 counter = 0;
    return ++counter;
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

void HttpCompetitionReader::abandon()
{
    generation = nextLookupNumber();
    HttpEngine::instance()->withdraw(this);
}

void HttpCompetitionReader::beginLookup(const QDate &first, const QDate &last, bool calendarYearDefaults)
{
    abandon();
    from = first;
    to = last;
    if (calendarYearDefaults) {
        if (!from.isValid())
            from = QDate(to.isValid() ? to.year() : Clock::instance()->today().year(), 1, 1);
        if (!to.isValid())
            to = QDate(from.year(), 12, 31);
    }
    incomplete = false;
    trouble.clear();
}

void HttpCompetitionReader::queueGet(const QUrl &url, const char *slot, const QVariant &unit)
{
    QVariantMap tag;
    tag.insert(QLatin1String(lookupKey), generation);
    tag.insert(QLatin1String(unitKey), unit);
    HttpEngine::instance()->get(url, this, slot, tag);
}

bool HttpCompetitionReader::isCurrent(QNetworkReply *reply) const
{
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

bool HttpCompetitionReader::answerFromCache(QList<HttpCompetition> &cache)
{
    if (cache.isEmpty())
        return false;
    deliverCompetitions(cache);
    return true;
}

QByteArray HttpCompetitionReader::pageOrFallback(QNetworkReply *reply, QString *where)
{
    QByteArray body;
    if (readReply(reply, &body))
        return body;
    body = fallbackCalendar(where);
    if (body.isEmpty())
        noteProblem(tr("Die Ersatzdatei %1 fehlt oder ist leer.").arg(where->toHtmlEscaped()));
    return body;
}

int HttpCompetitionReader::queueYears(const QList<int> &yearsRead, QUrl (*pageOf)(int), const char *slot)
{
    int queued = 0;
    for (int year = from.year(); year <= to.year(); ++year) {
        if (yearsRead.contains(year))
            continue;
        ++queued;
        queueGet(pageOf(year), slot, year);
    }
    return queued;
}

bool HttpCompetitionReader::takeYear(QNetworkReply *reply, QList<int> &yearsRead, QByteArray *body, int *year)
{
    // The year travels with the request; the address is never read back for it.
    const QVariant unit = unitOf(reply);
    *year = unit.isValid() ? unit.toInt() : -1;
    if (!readReply(reply, body) || *year <= 0 || yearsRead.contains(*year))
        return false;
    yearsRead.append(*year);
    return true;
}

void HttpCompetitionReader::countReply(int &pendingReplies, QList<HttpCompetition> &cache)
{
    --pendingReplies;
    if (pendingReplies <= 0)
        deliverCompetitions(cache);
}

void HttpCompetitionReader::deliverCompetitions(QList<HttpCompetition> &cache)
{
    if (incomplete && !dontInformAgain) {
        QString text = tr("Es konnten nicht alle Daten von <b>%1</b> gelesen werden.").arg(name().toHtmlEscaped());
        if (!trouble.isEmpty())
            text += QStringLiteral("<p>") + trouble.join(QStringLiteral("<br>"));
        QMessageBox box(QMessageBox::Information, QStringLiteral("CompetitionReader"), text, QMessageBox::Ok);
        box.setTextFormat(Qt::RichText);
        box.setDefaultButton(QMessageBox::Ok);
        auto *check = new QCheckBox(tr("nicht erneut informieren."), &box);
        box.setCheckBox(check);
        // The notice waits for the user while other replies keep coming; the lookup it
        // belongs to may be overtaken meanwhile.
        const quint64 lookup = generation;
        Prompter::instance()->exec(&box);
        dontInformAgain = check->isChecked();
        if (lookup != generation)
            return;
    }
    QList<HttpCompetition> result;
    for (const HttpCompetition &competition : qAsConst(cache)) {
        if (inRange(competition.date))
            result.append(competition);
    }
    emit competitionsReceived(result);
}
