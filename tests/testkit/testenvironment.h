#ifndef TESTENVIRONMENT_H
#define TESTENVIRONMENT_H

#include <QString>
#include <QTemporaryDir>

// Gives a test program its own temporary working directory, HOME, XDG_CONFIG_HOME and
// TMPDIR, the offscreen platform and a UTF-8 C locale. Made before the application object.
class TestEnvironment
{
public:
    TestEnvironment();
    ~TestEnvironment();

    static QString root();
    static QString workDir();
    static QString homeDir();

private:
    QTemporaryDir dir;
    QByteArray previousDir;
};

#endif // TESTENVIRONMENT_H
