// Downloading, verifying and handing over an installer: the rest of HttpUpdateChecker.
#include "httpupdatechecker.h"

#include "crc32.h"
#include "dateidialog.h"
#include "httpengine.h"
#include "invalidreply.h"
#include "versionnumber.h"
#include "webprompts.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <limits>

namespace {

// The CRC file is three short lines and the counter's answer is not read: neither is
// ever near these.
const qint64 checksumBytes = 4 * 1024;
const qint64 counterBytes = 64 * 1024;
// Installers are some tens of MiB.
const qint64 installerCeilingBytes = qint64(1024) * 1024 * 1024;
// A line slower than this (under 1 Mbit/s) would take hours for an installer.
const qint64 slowestBytesPerSecond = 100 * 1024;

// Only a reply that came over HTTPS has had its certificate checked (the engine never
// lets an unchecked certificate through).
bool cameOverVerifiedTls(const QNetworkReply *reply)
{
    // Needs both the https scheme and a non-null peer certificate; a plain http reply carries no
    // certificate, so it fails here.
    return reply->url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
           && !reply->sslConfiguration().peerCertificate().isNull();
}

} // namespace

QString HttpUpdateChecker::updateDir()
{
    const QString dir = DateiDialog::defaultDir() + QStringLiteral("update/");
    QDir().mkpath(dir);
    return dir;
}

HttpLimits HttpUpdateChecker::installerLimits(qint64 size)
{
    // A size of zero or less means the size is unknown, and the 1 GiB ceiling is used in its
    // place.
    if (size <= 0)
        size = installerCeilingBytes;
    // The time allowed is the engine's total timeout plus the size at 100 KiB/s, clamped to int.
    // For 30 MiB that adds 31457280 × 1000 / 102400 = 307200 ms; at the ceiling it adds 10485760
    // ms.
    return HttpLimits{size, int(qMin<qint64>(std::numeric_limits<int>::max(),
                                             HttpEngine::totalTimeoutMs() + size * 1000 / slowestBytesPerSecond))};
}

QString HttpUpdateChecker::updaterPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/updater");
}

void HttpUpdateChecker::download(const QString &version)
{
    const QString name = installerName();
    // installerName is empty for another application or an OS number it has no file for; nothing
    // is requested then.
    if (name.isEmpty()) {
        WebPrompts::instance()->notice(WebPrompts::Icon::Warning, QStringLiteral("Update"),
                                       tr("Für dieses Betriebssystem ist keine Update bekannt."));
        return;
    }
    // Each expectation from a previous download is cleared, so stale values can't let a new file
    // pass checkDownloadedFile.
    m_version = version;
    m_expectedSize = -1;
    m_expectedCrc = 0;
    m_crcOverTls = false;
    m_archiveOverTls = false;
    m_crcFailure.clear();
    WebPrompts::instance()->setProgressMaximum(-1);
    WebPrompts::instance()->showProgress();

    HttpEngine *engine = HttpEngine::instance();
    // The download counter's request has no receiver, so nothing waits on its answer.
    engine->get(QUrl(downloadUrl() + name), nullptr, nullptr, QVariant(), HttpLimits{counterBytes});
    // The CRC file carries the name, size and checksum the installer is checked against, and its
    // size narrows the installer's bounds through m_archiveRequest.
    engine->get(QUrl(archiveUrl() + name + QStringLiteral(".crc32")), this, SLOT(crcFromHttp(QNetworkReply *)),
                QVariant(), HttpLimits{checksumBytes});
    m_downloadPath = updateDir() + name;
    // Until the CRC file has announced the size, the ceiling holds.
    m_archiveRequest = engine->get(QUrl(archiveUrl() + name), m_downloadPath, this,
                                   SLOT(httpDownloadFinished(QNetworkReply *)), QVariant(), installerLimits(0));
}

void HttpUpdateChecker::crcFromHttp(QNetworkReply *reply)
{
    qDebug("crcFromHttp");
    // Without a usable CRC file m_crcOverTls stays false, and checkDownloadedFile refuses the
    // installer.
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        m_crcFailure = reply->errorString();
        return;
    }
    const QString first = readReplyLine(reply).trimmed();
    // The first line must name this platform's installer; a CRC file for another file is ignored.
    if (first.isEmpty() || first != installerName()) {
        qDebug().noquote() << "invalid/wrong CRC file" << first;
        return;
    }
    bool ok = false;
    // The second line is the size in decimal; if it doesn't parse, 0 is stored, and the downloaded
    // file is then compared against that.
    const int size = readReplyLine(reply).trimmed().toInt(&ok);
    m_expectedSize = ok ? size : 0;
    // The third line is the checksum in hexadecimal, for example "1a2b3c4d"; if it doesn't parse,
    // 0 is stored.
    const quint32 crc = readReplyLine(reply).trimmed().toUInt(&ok, 16);
    m_expectedCrc = ok ? crc : 0;
    // The transport is recorded only after the name has matched, so a foreign CRC file never
    // counts as verified.
    m_crcOverTls = cameOverVerifiedTls(reply);
    // The installer may be no larger than announced, and gets the time its size needs.
    if (m_expectedSize > 0)
        HttpEngine::instance()->setLimits(m_archiveRequest, installerLimits(m_expectedSize));
    WebPrompts::instance()->setProgressMaximum(m_expectedSize);
    WebPrompts::instance()->setProgressValue(0);
}

void HttpUpdateChecker::downloadProgress(QString filename, qlonglong size)
{
    // The engine reports progress for every file it saves; only the current installer's path moves
    // the bar, and an empty path matches nothing.
    if (filename == m_downloadPath && !m_downloadPath.isEmpty())
        WebPrompts::instance()->setProgressValue(int(size));
}

void HttpUpdateChecker::httpDownloadFinished(QNetworkReply *reply)
{
    // Hiding the progress bar first ends it on every path below, including a null reply.
    WebPrompts::instance()->hideProgress();
    if (!reply)
        return;
    if (reply->error() != QNetworkReply::NoError) {
        QString reason = reply->errorString();
        // When Qt gives no error text, the start of the body up to its first NUL byte is used as
        // the reason.
        if (reason.isEmpty()) {
            QByteArray body = reply->readAll();
            const int nul = body.indexOf('\0');
            if (nul >= 0)
                body.truncate(nul);
            reason = QString::fromUtf8(body);
        }
        WebPrompts::instance()->notice(WebPrompts::Icon::Warning, QStringLiteral("Download"),
                                       QStringLiteral("<b>")
                                           + tr("Das Herunterladen der benötigten Updatedatei ist fehlgeschlagen.")
                                           + QStringLiteral("</b><br><br>") + InvalidReply::errorHtml(reason));
        return;
    }
    // Recorded before the check, which needs both this and the CRC file's transport.
    m_archiveOverTls = cameOverVerifiedTls(reply);
    if (checkDownloadedFile()) {
        emit downloadVerified(m_downloadPath);
        // The windows close whether or not the box below has been acknowledged; the
        // installer is handed over once the program has ended.
        QTimer::singleShot(5000, QCoreApplication::instance(), [] {
            QMetaObject::invokeMethod(QCoreApplication::instance(), "closeAllWindows");
        });
        WebPrompts::instance()->notice(
            WebPrompts::Icon::Information, QStringLiteral("Update"),
            tr("Die nötige Datei wurde erfolgreich heruntergeladen.<br><br><b>%1 wird jetzt geschlossen, "
               "und die Aktualisierung gestartet.</b>")
                .arg(QCoreApplication::applicationName()));
    } else {
        QString text = tr("Beim Herunterladen der benötigten Updatedatei ist ein Fehler aufgetreten.");
        // Any reason the CRC file failed is shown, since that usually explains why the file was
        // refused.
        if (!m_crcFailure.isEmpty())
            text += QStringLiteral("<br><br>") + InvalidReply::errorHtml(m_crcFailure);
        WebPrompts::instance()->notice(WebPrompts::Icon::Warning, QStringLiteral("Download"), text);
    }
}

bool HttpUpdateChecker::checkDownloadedFile()
{
    const QFileInfo info(m_downloadPath);
    // m_expectedSize is still -1 when no usable CRC file arrived, and no file size equals that.
    const bool sizeOk = info.size() == qint64(m_expectedSize);
    const bool crcOk = crc32OfFile(m_downloadPath) == m_expectedCrc;
    const bool tlsOk = m_crcOverTls && m_archiveOverTls;
    const bool versionOk = isPlainVersion(m_version);
    // All four checks must hold, and the log shows which one failed.
    if (!(sizeOk && crcOk && tlsOk && versionOk)) {
        qDebug() << "checkDownloadedFile: refused, size" << sizeOk << "crc" << crcOk << "tls" << tlsOk
                 << "version" << versionOk;
        // A file that failed its checks must not be taken for an installer later.
        QFile::remove(m_downloadPath);
        return false;
    }
    // The version goes into the name: for example update/App.tgz with version 2.1 becomes
    // update/App-2.1.tgz, the pattern checkInstallUpdate looks for.
    const QString target = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-')
                           + m_version + QLatin1Char('.') + info.suffix();
    qDebug().noquote() << ":checkDownloadedFile: rename" << m_downloadPath << target;
    bool ok = true;
    // QFile::rename does not overwrite an existing file, so an earlier copy is removed first; the
    // result is false if either step fails.
    if (QFileInfo::exists(target))
        ok = QFile::remove(target);
    ok = QFile::rename(m_downloadPath, target) && ok;
    return ok;
}

void HttpUpdateChecker::checkInstallUpdate()
{
    const QDir folder(updateDir());
    const QString installer = installerName();
    if (installer.isEmpty())
        return;
    const QFileInfo installerInfo(installer);
    // Installer App.tgz gives the prefix "App-", so only renamed, verified downloads are listed
    // below.
    const QString prefix = installerInfo.completeBaseName() + QLatin1Char('-');
    const QString running = QCoreApplication::applicationVersion();
    const QFileInfoList entries = folder.entryInfoList({prefix + QLatin1Char('*')},
                                                        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    qDebug().noquote() << "HttpUpdateChecker::checkInstallUpdate()" << prefix;

    QString newest;
    QString newestVersion;
    for (const QFileInfo &entry : entries) {
        QString v = entry.completeBaseName();
        // For App-2.1.tgz the complete base name App-2.1 becomes the version text "2.1".
        v.remove(prefix);
        qDebug().noquote() << entry.fileName() << entry.suffix() << v;
        // Leftover partial downloads among the matches are deleted.
        if (entry.suffix() == QLatin1String("part")) {
            QFile::remove(entry.absoluteFilePath());
            continue;
        }
        // Entries are compared only when they are files with the installer's suffix and both
        // versions are plain.
        if (entry.suffix() != installerInfo.suffix() || !entry.isFile() || !isPlainVersion(v)
            || !isPlainVersion(running))
            continue;
        // Installers older than the running version are deleted. One equal to it is kept but not
        // chosen. Among newer ones the highest version wins, so with 2.1 and 2.3 present 2.3 is
        // handed over.
        const int order = compareVersions(v, running);
        if (order < 0) {
            QFile::remove(entry.absoluteFilePath());
        } else if (order > 0 && (newest.isEmpty() || compareVersions(newestVersion, v) < 0)) {
            newest = entry.fileName();
            newestVersion = v;
        }
    }
    if (!newest.isEmpty()) {
        const QString path = folder.absoluteFilePath(newest);
        qDebug().noquote() << path;
        // A tgz archive is given to the updater program as its argument, started detached so that
        // it outlives this process; any other installer is opened through WebPrompts.
        if (QFileInfo(newest).suffix() == QLatin1String("tgz")) {
            if (!QProcess::startDetached(updaterPath(), {path}))
                qWarning().noquote() << "the updater could not be started:" << updaterPath();
        } else {
            WebPrompts::instance()->openFile(path);
        }
    }
    qDebug().noquote() << "new version found" << newest;
}
