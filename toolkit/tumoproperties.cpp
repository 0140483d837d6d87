/*
 * Keeps the document layout and the three signal-sound paths in KesuProps under fixed keys. Each
 * sound getter falls back to one shared default file.
 */
#include "tumoproperties.h"

#include "kesuprops.h"

#include <QDir>

namespace {

// The sound files default to the same file in the working directory the program runs in.
QString storedSignalFile(const char *key)
{
    // Being static, the fallback is computed at the first getter call only, so later changes of
    // the working directory don't move it; the byte array keeps constData() valid for every call.
    static const QByteArray fallback = (QDir::currentPath() + QStringLiteral("/WAVE/ENDE.wav")).toUtf8();
    return KesuProps::instance()->get(key, fallback.constData());
}

} // namespace

void setDocumentLayout(int layout)
{
    KesuProps::instance()->setInt("TuMoDocumentLayout", layout);
}

int getDocumentLayout()
{
    // A layout that was never set reads as 0.
    return KesuProps::instance()->getInt("TuMoDocumentLayout", 0);
}

void setEndSignalFile(const QString &file)
{
    KesuProps::instance()->setString("EndSignal", file);
}

QString getEndSignalFile()
{
    return storedSignalFile("EndSignal");
}

void setPauseEndSignalFile(const QString &file)
{
    KesuProps::instance()->setString("PauseEndSignal", file);
}

QString getPauseEndSignalFile()
{
    return storedSignalFile("PauseEndSignal");
}

void setInjuryEndSignalFile(const QString &file)
{
    KesuProps::instance()->setString("InjuryEndSignal", file);
}

QString getInjuryEndSignalFile()
{
    return storedSignalFile("InjuryEndSignal");
}
