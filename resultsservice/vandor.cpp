#include "vandor.h"

#include "cycleballdialog.h"
#include "cycleballpages.h"
#include "httpengine.h"
#include "prompter.h"
#include "webaddresses.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkReply>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

int waitLimitOverride = 0;

} // namespace

const QString Vandor::outOfCompetitionSuffix = QStringLiteral(" a.K.");

Vandor::Vandor(QWidget *parent) : QObject(nullptr), m_parent(parent)
{
}

Vandor::~Vandor()
{
    delete m_waitWindow;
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
        const quint64 id = reply->property(HttpEngine::requestIdProperty).toULongLong();
        if (id != m_requestId) {
            qDebug("Vandor: a late reply (request %llu) is dropped", static_cast<unsigned long long>(id));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            m_errorCode = int(reply->error());
            m_error = reply->errorString();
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
    m_requestId = 0;
    m_done = true;
}

void Vandor::processSendMatchResponse(QNetworkReply *reply)
{
    qDebug("processSendMatchResponse");
    if (!reply || reply->error() == QNetworkReply::NoError)
        return;
    const QString text = QString::number(int(reply->error())) + QStringLiteral(": ") + reply->errorString();
    qDebug().noquote() << "processSendMatchResponse: ERROR" << text;
    emit error(text);
}

bool Vandor::waitForData(bool silent)
{
    if (!m_waitWindow) {
        m_waitWindow = new QWidget;
        m_waitWindow->setWindowTitle(QStringLiteral("Vandor"));
        auto *layout = new QVBoxLayout(m_waitWindow);
        layout->addWidget(new QLabel(tr("Die Daten werden geladen.<br>Bitte warten.."), m_waitWindow));
    }
    if (!silent)
        m_waitWindow->show();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    const int limit = waitLimitMs();
    while (!m_done && clock.elapsed() < limit) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
        if (m_done)
            break;
        timer.start(100);
        loop.exec();
    }
    m_waitWindow->hide();
    if (m_done)
        return true;
    // The request stays queued; its reply, when it comes, is recognised as a late one.
    m_requestId = 0;
    if (m_error.isEmpty()) {
        m_error = QStringLiteral("timeout geeting data");
        return false;
    }
    return true;
}

void Vandor::read(const QString &path, Processor processor, bool silent)
{
    m_processor = processor;
    m_done = false;
    const QUrl address(m_url.toString() + path);
    m_requestId = HttpEngine::instance()->get(address, this, SLOT(dataFromHttp(QNetworkReply *)));
    if (m_requestId == 0) {
        m_error = tr("Die Anfrage konnte nicht gestellt werden.");
        m_done = true;
    }
    waitForData(silent);
    m_processor = nullptr;
}

const QUrl &Vandor::selectFederation()
{
    if (!m_url.isEmpty())
        return m_url;
    m_processor = &Vandor::processFederationPage;
    CycleballDialog dialog(m_parent);
    m_dialog = &dialog;
    dialog.setText(tr("Einen Moment bitte, es werden die möglichen Verbände ermittelt ..."));
    m_done = false;
    m_requestId = HttpEngine::instance()->get(QUrl(QStringLiteral("https://") + serviceDomain() + QLatin1Char('/')),
                                              this, SLOT(dataFromHttp(QNetworkReply *)));
    if (Prompter::instance()->exec(&dialog) == QDialog::Accepted && !dialog.value().isEmpty()) {
        m_url = QUrl(dialog.value());
    } else {
        m_error = tr("manuell abgebrochen");
    }
    m_processor = nullptr;
    m_dialog = nullptr;
    if (!m_done)
        m_requestId = 0;
    return m_url;
}

bool Vandor::selectLeague()
{
    CycleballDialog dialog(m_parent);
    m_dialog = &dialog;
    dialog.setText(tr("Einen Moment bitte, es werden die möglichen Ligen/Turniere ermittelt ..."));
    m_processor = &Vandor::processCompetitionPage;
    m_done = false;
    m_leagues.clear();
    m_requestId = HttpEngine::instance()->get(QUrl(m_url.toString() + QStringLiteral("api/leagues")), this,
                                              SLOT(dataFromHttp(QNetworkReply *)));
    bool chosen = false;
    if (Prompter::instance()->exec(&dialog) == QDialog::Accepted && !dialog.value().isEmpty()) {
        m_leagueOid = dialog.value();
        chosen = true;
    } else {
        m_error = tr("manuell abgebrochen");
    }
    m_processor = nullptr;
    m_dialog = nullptr;
    if (!m_done)
        m_requestId = 0;
    return chosen;
}

void Vandor::processFederationPage()
{
    QStringList choices = CycleballPages::federationChoices(m_data, serviceDomain());
    if (!m_dialog)
        return;
    if (choices.isEmpty()) {
        m_dialog->setText(tr("Es konnten keine Verbände ermittelt werden!") + QStringLiteral("<p>")
                          + m_error.toHtmlEscaped());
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
