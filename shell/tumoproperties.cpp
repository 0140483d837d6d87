/*
 * Reads and writes the document layout and the three end-signal sound files through the shared
 * property store, one key each.
 */
#include "tumoproperties.h"

#include "kesuprops.h"

#include <QDir>

namespace {

QByteArray defaultSignalFile()
{
    // Built from the working directory as it is at the time of the call.
    return (QDir::currentPath() + QStringLiteral("/WAVE/ENDE.wav")).toUtf8();
}

} // namespace

void setDocumentLayout(int layout)
{
    KesuProps::instance()->setInt("TuMoDocumentLayout", layout);
}

int getDocumentLayout()
{
    return KesuProps::instance()->getInt("TuMoDocumentLayout", 0);
}

void setEndSignalFile(const QString &file)
{
    KesuProps::instance()->setString("EndSignal", file);
}

QString getEndSignalFile()
{
    // Static, so the default is fixed at the first call and later changes of the working directory
    // do not move it; the QByteArray also keeps constData() valid.
    static const QByteArray fallback = defaultSignalFile();
    return KesuProps::instance()->get("EndSignal", fallback.constData());
}

void setPauseEndSignalFile(const QString &file)
{
    KesuProps::instance()->setString("PauseEndSignal", file);
}

QString getPauseEndSignalFile()
{
    static const QByteArray fallback = defaultSignalFile();
    return KesuProps::instance()->get("PauseEndSignal", fallback.constData());
}

void setInjuryEndSignalFile(const QString &file)
{
    KesuProps::instance()->setString("InjuryEndSignal", file);
}

QString getInjuryEndSignalFile()
{
    static const QByteArray fallback = defaultSignalFile();
    return KesuProps::instance()->get("InjuryEndSignal", fallback.constData());
}
