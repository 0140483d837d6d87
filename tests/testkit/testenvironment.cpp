/*
 * Builds a private tree under a temporary folder (home, home/.config, tmp and work), points HOME,
 * XDG_CONFIG_HOME and TMPDIR at it, fixes the platform and the locale, and makes work the current
 * directory until the object is destroyed. The root path is kept in a file-level variable, so the
 * static accessors answer without an instance, but only after the constructor has run.
 */
#include "testenvironment.h"

#include <QDir>

#include <cstdlib>
#include <unistd.h>

namespace {
QString rootPath;
}

TestEnvironment::TestEnvironment()
    : dir(QDir::tempPath() + QStringLiteral("/tumo-test-XXXXXX"))
{
    rootPath = dir.path();
    const QString home = rootPath + QStringLiteral("/home");
    const QString config = home + QStringLiteral("/.config");
    const QString tmp = rootPath + QStringLiteral("/tmp");
    const QString work = rootPath + QStringLiteral("/work");
    for (const QString &path : {home, config, tmp, work})
        QDir().mkpath(path);
    setenv("HOME", home.toLocal8Bit().constData(), 1);
    setenv("XDG_CONFIG_HOME", config.toLocal8Bit().constData(), 1);
    setenv("TMPDIR", tmp.toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // The last argument 0 keeps a TUMO_PICTURE_WORKER the caller already set; the other variables
    // are always overwritten.
    setenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT, 0);
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd))
        previousDir = cwd;
    if (chdir(work.toLocal8Bit().constData()) != 0)
        qFatal("cannot enter %s", qPrintable(work));
}

TestEnvironment::~TestEnvironment()
{
    // This runs before the member dir is destroyed, so the process leaves work before the
    // temporary tree is deleted.
    if (!previousDir.isEmpty() && chdir(previousDir.constData()) != 0)
        qWarning("cannot go back to %s", previousDir.constData());
}

QString TestEnvironment::root() { return rootPath; }
QString TestEnvironment::workDir() { return rootPath + QStringLiteral("/work"); }
QString TestEnvironment::homeDir() { return rootPath + QStringLiteral("/home"); }
