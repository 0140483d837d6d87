#ifndef TESTAUTHORITY_H
#define TESTAUTHORITY_H

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A certificate authority of the tests, made with openssl at test time into the test's
// own temporary folder (once per test program), and a server certificate it signed for
// 127.0.0.1 and localhost. Nothing of it is kept beyond the test run.
class TestAuthority
{
public:
    // Makes the files on first use; false with `error` filled when openssl failed.
    static bool ensure(QString *error = nullptr);

    static QString folder();
    static QString certificatePath();
    static QSslCertificate certificate();
    static QSslCertificate serverCertificate();
    static QSslKey serverKey();
};

#endif // TESTAUTHORITY_H
