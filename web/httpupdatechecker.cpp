/*
 * Runs the weekly update check. check() reads the lastUpdateCheck setting and then does one of
 * three things: it asks for consent through dialog(), does nothing when checks are off, or calls
 * requestVersion() once a week has passed. checkVerbose() asks at once and also reports when
 * nothing is newer. requestVersion() sends the package and platform names to the version server.
 * dataFromHttp() compares the answer with the running version, offers a newer one through
 * offerUpdate(), and writes back when the next check falls due and how many checks have failed in
 * a row. m_verbose is set before each request and decides whether quiet outcomes are shown.
 */
#include "httpupdatechecker.h"

#include "clock.h"
#include "httpengine.h"
#include "invalidreply.h"
#include "versionnumber.h"
#include "webaddresses.h"
#include "webprompts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QNetworkReply>
#include <QSettings>
#include <QSysInfo>
#include <QUrl>

namespace {

const char lastCheckKey[] = "lastUpdateCheck";
const char lastVersionKey[] = "lastUpdateVersion";
const char failsKey[] = "updateFails";
// Seconds in seven days: 7 × 86400 = 604800.
const qint64 week = 604800;

// The version answer is one short line of text; whatever is longer is not it, and its
// reader never walks more than this.
const qint64 versionAnswerBytes = 64 * 1024;

qint64 nowSeconds()
{
    return Clock::instance()->nowUtc().toSecsSinceEpoch();
}

// Maps osNumber values to the platform name sent to the version server; an unlisted number gives
// an empty name, which goes out as an empty os value.
QString osName(int os)
{
    switch (os) {
    case 1: case 2: return QStringLiteral("Linux");
    case 3: case 4: return QStringLiteral("Windows");
    case 5: return QStringLiteral("OSX");
    case 6: return QStringLiteral("Raspbian");
    case 7: case 8: case 9: return QStringLiteral("Android");
    default: return QString();
    }
}

// This application's row of the maker's product table; other names stand for themselves
// and have no installer.
bool isThisApplication()
{
    return QCoreApplication::applicationName() == QLatin1String("TuMo");
}

QString newsLink()
{
    return QStringLiteral("<a href=\"%1\">%1</a>").arg(HttpUpdateChecker::newsUrl().toHtmlEscaped());
}

} // namespace

HttpUpdateChecker::HttpUpdateChecker()
{
    connect(HttpEngine::instance(), &HttpEngine::downloadProgress, this, &HttpUpdateChecker::downloadProgress);
}

HttpUpdateChecker::~HttpUpdateChecker() = default;

int HttpUpdateChecker::osNumber()
{
    // Worked out once and kept for the program's life: 2 when the build CPU architecture name
    // contains "64" (as x86_64 does), otherwise 1.
    static int os = 0;
    if (os == 0) {
        os = QSysInfo::buildCpuArchitecture().contains(QLatin1String("64")) ? 2 : 1;
        qDebug("OS=%d", os);
    }
    return os;
}

QString HttpUpdateChecker::versionUrl()
{
    return WebAddresses::value(WebAddresses::UpdateServer) + QStringLiteral("/packageVersion.php");
}

QString HttpUpdateChecker::downloadUrl()
{
    return WebAddresses::value(WebAddresses::UpdateServer) + QStringLiteral("/download.php?file=");
}

QString HttpUpdateChecker::archiveUrl()
{
    return WebAddresses::value(WebAddresses::UpdateServer) + QStringLiteral("/ARCHIVE/");
}

QString HttpUpdateChecker::newsUrl()
{
    if (!isThisApplication())
        return QString();
    return WebAddresses::value(WebAddresses::UpdateServer) + QStringLiteral("/index_tumo.html#News");
}

QString HttpUpdateChecker::installerName()
{
    if (!isThisApplication())
        return QString();
    switch (osNumber()) {
    case 1: return QStringLiteral("TuMoLinux.tgz");
    case 2: return QStringLiteral("TuMoLinux_64.tgz");
    case 3: return QStringLiteral("TuMoInstall.exe");
    case 4: return QStringLiteral("TuMoInstall_64.exe");
    case 5: return QStringLiteral("TuMo.dmg");
    default: return QString();
    }
}

bool HttpUpdateChecker::autoCheckEnabled()
{
    // Checks count as on only once consent has stored a positive time; both 0 (never asked) and -1
    // (declined) read as off.
    return QSettings().value(QLatin1String(lastCheckKey), 0).toInt() > 0;
}

void HttpUpdateChecker::check()
{
    qDebug("check normal ...");
    const qint64 last = QSettings().value(QLatin1String(lastCheckKey), 0).toInt();
    if (last == 0) {
        dialog();
        return;
    }
    if (last < 0)
        return;
    // Due once at least a week has passed. A check 604799 s ago is not yet due, but one 604800 s
    // ago is. The value 1 stored by the consent dialog makes any current time due.
    if (nowSeconds() - last > week - 1) {
        m_verbose = false;
        requestVersion();
    }
}

void HttpUpdateChecker::checkVerbose()
{
    qDebug("check verbose ...");
    m_verbose = true;
    requestVersion();
}

void HttpUpdateChecker::dialog()
{
    const bool agreed = WebPrompts::instance()->askYesNo(
        WebPrompts::Icon::Question, QStringLiteral("updates"),
        tr("Die Software bietet die Möglichkeit, regelmäßig auf Aktualisierungen zu prüfen.<br><br>"
           "Möchten Sie die automatische Prüfung aktivieren?"),
        true);
    QSettings settings;
    if (agreed) {
        // The value 1 is a time long past, so the check() just below finds a check due at once;
        // resetting lastUpdateVersion means no version is held back.
        settings.setValue(QLatin1String(lastCheckKey), qint64(1));
        settings.setValue(QLatin1String(lastVersionKey), QStringLiteral("none"));
        settings.sync();
        check();
    } else {
        // The value -1 turns checks off for good: check() returns early from then on, and dialog()
        // is not shown again.
        settings.setValue(QLatin1String(lastCheckKey), qint64(-1));
    }
}

void HttpUpdateChecker::requestVersion()
{
    qDebug("requestVersion ...");
    const QString package = isThisApplication() ? QStringLiteral("TuMo") : QCoreApplication::applicationName();
    QUrl url(versionUrl());
    // The query's values are encoded as query values, whatever they hold.
    url.setQuery(QStringLiteral("package=%1&os=%2")
                     .arg(QString::fromLatin1(QUrl::toPercentEncoding(package)),
                          QString::fromLatin1(QUrl::toPercentEncoding(osName(osNumber())))));
    // The answer is cut off at versionAnswerBytes and arrives in dataFromHttp.
    HttpEngine::instance()->get(url, this, SLOT(dataFromHttp(QNetworkReply *)), QVariant(), HttpLimits{versionAnswerBytes});
}

void HttpUpdateChecker::dataFromHttp(QNetworkReply *reply)
{
    const QString running = QCoreApplication::applicationVersion();
    QString found;
    QString reason;
    bool failed = false;
    bool dismissed = false;
    // A null reply and a network error both count as failures; a reason is only available when
    // there is a reply.
    if (!reply || reply->error() != QNetworkReply::NoError) {
        failed = true;
        if (reply)
            reason = reply->errorString();
    } else {
        found = versionFromReply(reply);
        qDebug().noquote() << "running version" << running << "found" << found;
        if (!found.isEmpty() && !isPlainVersion(found)) {
            // A version text that is not digits and dots is not taken: it would end up
            // in a file name, and it can't be compared.
            qDebug().noquote() << "malformed version" << found;
            found.clear();
        }
        if (!found.isEmpty()) {
            // A negative comparison means the running version is older than the one found.
            if (compareVersions(running, found) < 0) {
                dismissed = offerUpdate(found);
            } else if (m_verbose) {
                WebPrompts::instance()->notice(
                    WebPrompts::Icon::Information, QStringLiteral("updates"),
                    tr("Es steht keine neuere Version zur Verfügung. Die Software ist auf dem aktuellen Stand."));
            }
        } else {
            qDebug("no version found");
            failed = true;
        }
    }

    // Works out when the next check falls due: check() runs one once now minus the stored time
    // reaches a week.
    const qint64 now = nowSeconds();
    QSettings settings;
    int fails = settings.value(QLatin1String(failsKey), 0).toInt();
    qint64 last;
    if (dismissed) {
        // A dismissed offer stores now - week, so the check is already due again at the next
        // check() and the offer returns.
        last = now - week;
    } else if (!failed) {
        fails = 0;
        last = now;
    } else if (m_verbose || fails > 10) {
        failureNotice(reason);
        fails = 0;
        last = now;
    } else {
        ++fails;
        // A quiet failure is counted and the time is set 518400 s (six days) back, so the next
        // attempt is due after one more day instead of seven.
        last = now - 518400;
    }
    settings.setValue(QLatin1String(failsKey), fails);
    settings.setValue(QLatin1String(lastCheckKey), last);
}

bool HttpUpdateChecker::offerUpdate(const QString &version)
{
    // A version the user asked not to hear about again shows no box, and returns false just as a
    // decline would.
    if (QSettings().value(QLatin1String(lastVersionKey)).toString() == version)
        return false;
    QString text = tr("Es steht die neue Software Version <b>%1</b> zur Verfügung.<br><br>"
                      "Informationen zur neuen Version finden Sie unter:<br>%2<br>")
                       .arg(version.toHtmlEscaped(), newsLink());
    if (offerDownload)
        text += QStringLiteral("<br>") + tr("Möchten Sie das <b>Update jetzt herunterladen und installieren?</b>")
                + QStringLiteral("<br>");
    bool ticked = false;
    const WebPrompts::Offer answer = WebPrompts::instance()->offerUpdate(
        QStringLiteral("updates"), text, tr("über diese Version nicht mehr informieren."), offerDownload, &ticked);
    bool result = false;
    switch (answer) {
    case WebPrompts::Offer::Declined:
        qDebug("NO");
        break;
    case WebPrompts::Offer::Accepted:
        qDebug("YES");
        download(version);
        break;
    case WebPrompts::Offer::Dismissed:
        qDebug("DEFAULT");
        // Closing the box without its buttons ignores the checkbox and returns true, so
        // dataFromHttp makes the check due again at once.
        ticked = false;
        result = true;
        break;
    }
    // The "don't inform me again" tick is kept only after the Declined or Accepted button.
    if (ticked)
        QSettings().setValue(QLatin1String(lastVersionKey), version);
    return result;
}

void HttpUpdateChecker::failureNotice(const QString &reason)
{
    QString text = tr("Die Prüfung auf Aktualisierungen ist mehrfach fehlgeschlagen.<br><br>"
                      "Informationen zu aktuellen updates finden Sie unter:<br>%1")
                       .arg(newsLink());
    if (!reason.isEmpty())
        text += QStringLiteral("<br><br>") + InvalidReply::errorHtml(reason);
    WebPrompts::instance()->notice(WebPrompts::Icon::Information, QStringLiteral("updates"), text);
}
