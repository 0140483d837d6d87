#ifndef HTTPUPDATECHECKER_H
#define HTTPUPDATECHECKER_H

#include "httprequest.h"

#include <QObject>
#include <QString>

class QNetworkReply;

// Asks the update server, at most once a week and only with the user's consent, whether
// a newer version exists for this platform, offers it, downloads the installer into the
// update folder and checks it against the CRC file published beside it. At exit
// checkInstallUpdate() hands the newest verified installer to the updater program.
//
// An installer is only handed over when it and its CRC file came over HTTPS (the engine
// verifies every certificate), its size and checksum match, and its version is a plain
// version; versions compare numerically, part by part.
//
// The settings lastUpdateCheck (0: never asked, -1: off, else the time of the last check),
// lastUpdateVersion (a version not to be offered again) and updateFails (failed checks in
// a row) carry the schedule across program starts.
class HttpUpdateChecker : public QObject
{
    Q_OBJECT

public:
    HttpUpdateChecker();
    ~HttpUpdateChecker() override;

    // While false an offer only informs, with an OK button alone.
    bool offerDownload = false;

    void requestVersion();
    // The offer box; true when it ended another way than with its buttons.
    bool offerUpdate(const QString &version);
    // The notice after failed checks; `reason` is why the last one failed, when known.
    void failureNotice(const QString &reason = QString());
    void download(const QString &version);
    // Size, checksum and transport of the downloaded file; renames a good one to carry
    // its version, deletes a bad one.
    bool checkDownloadedFile();

    static int osNumber();
    static QString newsUrl();
    static QString installerName();
    static bool autoCheckEnabled();
    static QString versionUrl();
    static QString downloadUrl();
    static QString archiveUrl();
    // "<home>/Dedivori/update/", created when missing.
    static QString updateDir();
    // The updater program, beside the program's own executable.
    static QString updaterPath();
    // Tidies the update folder and starts the updater with the newest installer that is
    // newer than the running version. Called by main after the event loop.
    static void checkInstallUpdate();

    QString downloadPath() const { return m_downloadPath; }
    // The bounds of an installer's download: its size, and a minute more than it takes at
    // the slowest rate accepted; without a known size a ceiling no installer comes near.
    static HttpLimits installerLimits(qint64 size);

signals:
    // A downloaded installer passed its checks; the windows close 5000 ms later.
    void downloadVerified(const QString &path);

public slots:
    void dialog();
    void check();
    void checkVerbose();
    void dataFromHttp(QNetworkReply *reply);
    void crcFromHttp(QNetworkReply *reply);
    void httpDownloadFinished(QNetworkReply *reply);
    void downloadProgress(QString filename, qlonglong size);

private:
    QString m_version;
    int m_expectedSize = -1;
    quint32 m_expectedCrc = 0;
    QString m_downloadPath;
    bool m_verbose = false;
    // Why the CRC file could not be read, for the notice on the download.
    QString m_crcFailure;
    bool m_crcOverTls = false;
    bool m_archiveOverTls = false;
    // The installer's request in the web queue, whose bounds the CRC file narrows.
    quint64 m_archiveRequest = 0;
};

#endif // HTTPUPDATECHECKER_H
