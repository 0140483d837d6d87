#include "tumohttpimport.h"

#include "httpengine.h"
#include "invalidreply.h"
#include "pagescraping.h"
#include "webwait.h"

#include <QDebug>
#include <QMessageBox>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace {

int waitLimitMs = 40000;

// A team number as the page writes it counts as 0 only when it is all zeros, so that an
// absurdly long number is passed on for the template reader to refuse, not taken for
// the group separator.
bool isZero(const QString &digits)
{
    for (const QChar c : digits) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return true;
}

} // namespace

TuMoHttpImport::TuMoHttpImport() = default;

TuMoHttpImport::~TuMoHttpImport() = default;

void TuMoHttpImport::setWaitLimit(int ms)
{
    waitLimitMs = ms;
}

bool TuMoHttpImport::load(const QString &url, QList<QStringList> &rows)
{
    m_error.clear();
    m_done = false;
    m_rows.clear();

    const QUrl address = QUrl::fromUserInput(url.trimmed());
    if (!isWebAddress(address)) {
        m_error = tr("Die Adresse \"%1\" ist keine http- oder https-Adresse.").arg(url.toHtmlEscaped());
        return false;
    }

    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Information, tr("Import"),
                                                tr("hole Daten von") + QStringLiteral("<br>")
                                                    + address.toString().toHtmlEscaped(),
                                                QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setModal(false);
    box->show();

    QPointer<TuMoHttpImport> self(this);
    WebWait wait(this);
    m_wait = &wait;
    const quint64 request = HttpEngine::instance()->get(address, this, SLOT(dataFromHttp(QNetworkReply *)));
    if (request == 0 && !m_done) {
        m_error = tr("Die Anfrage an %1 konnte nicht gestellt werden.").arg(address.toString().toHtmlEscaped());
        m_done = true;
    }
    // An answer given before get() returned (web access switched off) needs no wait.
    const WebWait::Outcome outcome = m_done ? WebWait::Answered : wait.wait(waitLimitMs);
    if (self)
        m_wait = nullptr;
    // Given up here, given up in the queue: the next web request need not wait for it.
    // (Only the engine and the request's number are touched; this object may be gone.)
    if (outcome != WebWait::Answered)
        HttpEngine::instance()->cancel(request);
    if (outcome == WebWait::Cancelled) {
        delete box.data();
        return false;
    }
    if (outcome == WebWait::TimedOut)
        m_error = tr("Keine Antwort von %1 (Zeitüberschreitung).").arg(address.host().toHtmlEscaped());

    if (m_error.isEmpty())
        rows = m_rows;
    delete box.data();
    return m_error.isEmpty();
}

void TuMoHttpImport::dataFromHttp(QNetworkReply *reply)
{
    m_error.clear();
    if (!reply) {
        m_error = QStringLiteral("netwok failed");
    } else if (reply->error() != QNetworkReply::NoError) {
        // The text may carry the site's own words; errorText() is shown as rich text.
        m_error = InvalidReply::errorHtml(reply->errorString());
    } else {
        parse(pageText(reply->readAll()));
    }
    m_done = true;
    if (m_wait)
        m_wait->answer();
}

void TuMoHttpImport::parse(const QString &html)
{
    m_rows.clear();
    const QStringList lines = html.split(QLatin1Char('\n'));
    qDebug("TuMoHttpImport %d lines of HTML", int(lines.size()));
    static const QRegularExpression pattern(QStringLiteral("^m[a|b](\\d+).(\\d+).=(\\d+)"));
    int group = 1;
    int match = 1;
    int i = 0;
    while (i + 1 < lines.size()) {
        const QRegularExpressionMatch a = pattern.match(lines.at(i));
        if (!a.hasMatch()) {
            ++i;
            continue;
        }
        const QRegularExpressionMatch b = pattern.match(lines.at(i + 1));
        if (!b.hasMatch()) {
            ++i;
            continue;
        }
        if (a.captured(1).toLongLong() == 1)
            group = 1;
        if (!isZero(a.captured(3))) {
            m_rows.append({a.captured(2), QString::number(group), QString::number(match), a.captured(3), b.captured(3)});
            ++match;
        } else {
            group = 2;
        }
        i += 2;
    }
    qDebug("TuMoHttpImport %d rows", int(m_rows.size()));
}
