#include "vandor.h"

#include "cycleballdialog.h"
#include "cycleballpages.h"
#include "httpengine.h"
#include "httpstatus.h"
#include "invalidreply.h"
#include "prompter.h"
#include "webaddresses.h"
#include "webwait.h"

#include <QLabel>
#include <QMessageBox>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QVBoxLayout>
#include <QWidget>

namespace {

int waitLimitOverride = 0;

// Marks are unique across all clients, so that no reply is ever taken for another's.
quint64 nextTicket()
{
    static quint64 counter = 0;
    return ++counter;
}

} // namespace

const QString Vandor::outOfCompetitionSuffix = QStringLiteral(" a.K.");

Vandor::Vandor(QWidget *parent) : QObject(nullptr), m_parent(parent)
{
}

Vandor::~Vandor()
{
    for (QString &pin : m_pins)
        pin.fill(QLatin1Char(' '));
}

QString Vandor::serviceDomain()
{
    return WebAddresses::value(WebAddresses::ResultsService);
}

QString Vandor::federationAddress(const QString &subdomain)
{
    if (!CycleballPages::isPlainIdentifier(subdomain))
        return QString();
    return WebAddresses::value(WebAddresses::ResultsServiceSite).arg(subdomain, serviceDomain());
}

void Vandor::setUrl(const QString &url)
{
    QString text = url;
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    m_url = QUrl(text);
    if (m_url.scheme().isEmpty())
        m_url = QUrl(QStringLiteral("https://") + text);
}

int Vandor::waitLimitMs()
{
    if (waitLimitOverride > 0)
        return waitLimitOverride;
    // Every try may run into the engine's time-out and is followed by its retry pause.
    const int tries = qMax(1, HttpEngine::tries());
    return qMax(10000, HttpEngine::timeoutMs() * tries + 1000 * tries + 2000);
}

void Vandor::setWaitLimitMs(int ms)
{
    waitLimitOverride = qMax(0, ms);
}

void Vandor::dataFromHttp(QNetworkReply *reply)
{
    if (reply) {
        const quint64 mark = reply->property(HttpEngine::tagProperty).toULongLong();
        if (m_ticket == 0 || mark != m_ticket) {
            qDebug("Vandor: a late reply (request %llu) is dropped", static_cast<unsigned long long>(mark));
            return;
        }
        m_requestId = 0;
        if (reply->error() != QNetworkReply::NoError) {
            m_errorCode = int(reply->error());
            // The service's words in an error may repeat the PIN.
            m_error = masked(reply->errorString());
            m_data.clear();
        } else {
            QByteArray body = reply->readAll();
            const int zero = body.indexOf('\0');
            if (zero >= 0)
                body.truncate(zero);
            m_data = QString::fromUtf8(body);
            m_error.clear();
            m_errorCode = 0;
        }
    }
    if (m_processor)
        (this->*m_processor)();
    m_ticket = 0;
    m_done = true;
    if (m_wait)
        m_wait->answer();
}

void Vandor::processSendMatchResponse(QNetworkReply *reply)
{
    qDebug("processSendMatchResponse");
    if (!reply || reply->error() == QNetworkReply::NoError)
        return;
    const QString text = QString::number(int(reply->error())) + QStringLiteral(": ") + masked(reply->errorString());
    qDebug().noquote() << "processSendMatchResponse: ERROR" << text;
    emit error(text);
}

bool Vandor::waitForData(bool silent)
{
    // An answer given before the wait (web access switched off) needs no wait.
    if (m_done)
        return true;
    if (!m_waitWindow) {
        m_waitWindow = std::make_unique<QWidget>();
        m_waitWindow->setWindowTitle(QStringLiteral("Vandor"));
        auto *layout = new QVBoxLayout(m_waitWindow.get());
        layout->addWidget(new QLabel(tr("Die Daten werden geladen.<br>Bitte warten.."), m_waitWindow.get()));
    }
    if (!silent)
        m_waitWindow->show();
    WebWait wait(this);
    WebWait *outer = m_wait;
    m_wait = &wait;
    const WebWait::Outcome outcome = wait.wait(waitLimitMs());
    m_wait = outer;
    m_waitWindow->hide();
    if (m_done) {
        // A request started meanwhile (inside this wait) has taken the fields over.
        if (outer)
            outer->answer();
        return true;
    }
    // Nobody takes its answer any more: a reply that still comes is recognised as a late
    // one, and the engine drops the request at once instead of holding the next behind it.
    m_ticket = 0;
    giveUpRequest();
    if (outcome == WebWait::Cancelled) {
        m_error = tr("manuell abgebrochen");
        m_errorCode = int(QNetworkReply::OperationCanceledError);
        return false;
    }
    if (m_error.isEmpty()) {
        m_error = QStringLiteral("timeout geeting data");
        return false;
    }
    return true;
}

void Vandor::sendRequest(const QNetworkRequest &request, const QByteArray *putBody)
{
    // The mark is given before the request is queued: the engine may answer at once.
    m_ticket = nextTicket();
    m_done = false;
    HttpEngine *engine = HttpEngine::instance();
    const QVariant mark(m_ticket);
    m_requestId = 0;
    m_requestEngine = engine;
    const quint64 queued = putBody ? engine->put(request, *putBody, this, SLOT(dataFromHttp(QNetworkReply *)), mark)
                                   : engine->get(request.url(), this, SLOT(dataFromHttp(QNetworkReply *)), mark);
    // An answer given at once has been taken already.
    if (!m_done)
        m_requestId = queued;
    if (queued == 0 && !m_done) {
        m_ticket = 0;
        m_error = tr("Die Anfrage konnte nicht gestellt werden.");
        m_errorCode = int(QNetworkReply::UnknownNetworkError);
        m_data.clear();
        dataFromHttp();
    }
}

void Vandor::giveUpRequest()
{
    const quint64 id = m_requestId;
    m_requestId = 0;
    // The engine that gave the ID: IDs count per engine.
    if (id != 0 && m_requestEngine)
        m_requestEngine->cancel(id);
}

QString Vandor::masked(const QString &text) const
{
    return maskSecrets(text, m_pins);
}

void Vandor::read(const QString &path, Processor processor, bool silent)
{
    // What the caller finds in m_error afterwards is about this read alone.
    m_error.clear();
    m_errorCode = 0;
    m_processor = processor;
    sendRequest(QNetworkRequest(QUrl(m_url.toString() + path)), nullptr);
    waitForData(silent);
    m_processor = nullptr;
}

QString Vandor::choose(const QString &waitingText, const QUrl &address, Processor processor)
{
    // On the heap: the dialog goes with its parent window, should that close meanwhile.
    QPointer<CycleballDialog> dialog = new CycleballDialog(m_parent);
    m_dialog = dialog;
    dialog->setText(waitingText);
    m_processor = processor;
    WebWait wait(this);
    sendRequest(QNetworkRequest(address), nullptr);
    int result = QDialog::Rejected;
    const bool answered = wait.exec(dialog, &result) == WebWait::Answered;
    const QString value = answered && result == QDialog::Accepted && dialog ? dialog->value() : QString();
    m_processor = nullptr;
    m_dialog = nullptr;
    // Closed before the answer came: the request is given up as after a wait.
    if (!m_done) {
        m_ticket = 0;
        giveUpRequest();
    }
    delete dialog.data();
    if (value.isEmpty())
        m_error = tr("manuell abgebrochen");
    return value;
}

const QUrl &Vandor::selectFederation()
{
    if (!m_url.isEmpty())
        return m_url;
    const QString chosen = choose(tr("Einen Moment bitte, es werden die möglichen Verbände ermittelt ..."),
                                  QUrl(QStringLiteral("https://") + serviceDomain() + QLatin1Char('/')),
                                  &Vandor::processFederationPage);
    if (!chosen.isEmpty())
        m_url = QUrl(chosen);
    return m_url;
}

bool Vandor::selectLeague()
{
    m_leagues.clear();
    const QString chosen = choose(tr("Einen Moment bitte, es werden die möglichen Ligen/Turniere ermittelt ..."),
                                  QUrl(m_url.toString() + QStringLiteral("api/leagues")), &Vandor::processCompetitionPage);
    if (chosen.isEmpty())
        return false;
    m_leagueOid = chosen;
    return true;
}

void Vandor::processFederationPage()
{
    QStringList choices = CycleballPages::federationChoices(m_data, serviceDomain());
    if (!m_dialog)
        return;
    if (choices.isEmpty()) {
        m_dialog->setText(tr("Es konnten keine Verbände ermittelt werden!") + QStringLiteral("<p>")
                          + InvalidReply::errorHtml(m_error));
        return;
    }
    choices << QStringLiteral("TEST|") + federationAddress(QStringLiteral("test"));
    m_dialog->setChoices(choices);
}

bool Vandor::checkParameters(const CycleballParameters &p, QWidget *parent, bool silent)
{
    if (!p.isComplete()) {
        if (!silent)
            Prompter::instance()->message(parent, QMessageBox::Information, tr("Cycleball export"),
                                          tr("Die Cycleball <b>Parameter</b> sind <b>nicht vollständig</b>!<p>Bitte geben Sie alle Parameter an."));
        return false;
    }
    // Both become parts of host and file names.
    if (!CycleballPages::isPlainIdentifier(p.subdomain) || !CycleballPages::isPlainIdentifier(p.leagueOid)) {
        if (!silent)
            Prompter::instance()->message(parent, QMessageBox::Information, tr("Cycleball export"),
                                          tr("Die Cycleball <b>Parameter</b> Domäne und Kürzel dürfen nur <b>Buchstaben, Ziffern und \"-\"</b> enthalten."));
        return false;
    }
    return true;
}

QString Vandor::leagueUrl(const CycleballParameters &p)
{
    if (!checkParameters(p, nullptr, true))
        return QString();
    return federationAddress(p.subdomain) + QStringLiteral("leagues/") + p.leagueOid;
}
