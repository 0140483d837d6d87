#include "testauthority.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QTemporaryDir &directory()
{
    // Under TMPDIR, which the test environment points into the test's own folder.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/test-authority-XXXXXX"));
    return dir;
}

// Shared by all callers: once either is set, ensure does no more work.
bool made = false;
QString lastError;

bool runOpenssl(const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(directory().path());
    // Merged channels let the error text carry what openssl wrote to standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // A missing openssl ends up here too, with QProcess's error string in the message.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        lastError = QStringLiteral("openssl %1 failed: %2 %3")
                        .arg(arguments.join(QLatin1Char(' ')), process.errorString(),
                             QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

QByteArray readFile(const QString &name)
{
    QFile file(directory().filePath(name));
    // A missing or unreadable file gives empty bytes, which give a null certificate or key.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool TestAuthority::ensure(QString *error)
{
    // A failure stays: later calls return false with the same error and do not run openssl again.
    if (!made && lastError.isEmpty()) {
        if (!directory().isValid()) {
            lastError = QStringLiteral("no temporary folder for the test authority");
        } else {
            QFile extensions(directory().filePath(QStringLiteral("server.ext")));
            if (extensions.open(QIODevice::WriteOnly)) {
                extensions.write("basicConstraints=CA:FALSE\n"
                                 "keyUsage=critical,digitalSignature,keyEncipherment\n"
                                 "extendedKeyUsage=serverAuth\n"
                                 "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1,DNS:localhost\n");
                extensions.close();
            }
            // P-256 keys; -nodes leaves them without a passphrase, so QSslKey can load them as
            // they are.
            const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
            // The && chain stops at the first failing step, whose message stays in lastError.
            made = runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
                              + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                                            QStringLiteral("-out"), QStringLiteral("ca.pem"),
                                            QStringLiteral("-days"), QStringLiteral("2"),
                                            QStringLiteral("-subj"), QStringLiteral("/CN=TuMo Test Authority"),
                                            QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                                            QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
                   && runOpenssl(QStringList{QStringLiteral("req")} + ec
                                 + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                               QStringLiteral("-out"), QStringLiteral("server.csr"),
                                               QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")})
                   && runOpenssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                                  QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                                  QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                                  QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                                  QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")});
            // Loading each file once proves that what openssl wrote can be used.
            if (made && (certificate().isNull() || serverCertificate().isNull() || serverKey().isNull())) {
                made = false;
                lastError = QStringLiteral("the test authority's files cannot be read");
            }
        }
    }
    // Written even on success, when lastError is empty.
    if (error)
        *error = lastError;
    return made;
}

QString TestAuthority::folder()
{
    return directory().path();
}

QString TestAuthority::certificatePath()
{
    return directory().filePath(QStringLiteral("ca.pem"));
}

QSslCertificate TestAuthority::certificate()
{
    return QSslCertificate(readFile(QStringLiteral("ca.pem")), QSsl::Pem);
}

QSslCertificate TestAuthority::serverCertificate()
{
    return QSslCertificate(readFile(QStringLiteral("server.pem")), QSsl::Pem);
}

QSslKey TestAuthority::serverKey()
{
    // Read as an EC key, to match the keys made above.
    return QSslKey(readFile(QStringLiteral("server.key")), QSsl::Ec, QSsl::Pem);
}
