#include "uid.h"

#include "clock.h"

#include <QHostInfo>
#include <QRegularExpression>

QString createUid()
{
    // Two competitions made within one millisecond must not share an identity, so a
    // repeated time moves on to the next unused millisecond.
    static qint64 lastMs = 0;
    qint64 ms = Clock::instance()->nowUtc().toMSecsSinceEpoch();
    if (ms <= lastMs)
        ms = lastMs + 1;
    lastMs = ms;
    return QHostInfo::localHostName() + QLatin1Char('.') + QString::number(ms, 16).toUpper();
}

QString ensureUid(const QString &uid)
{
    return isAcceptableUid(uid) ? uid : createUid();
}

const QString &uidText(const QString &uid)
{
    return uid;
}

QString uidHost(const QString &uid)
{
    return uid.section(QLatin1Char('.'), 0, 0);
}

bool isAcceptableUid(const QString &uid)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9._-]{10,128}$"));
    return pattern.match(uid).hasMatch();
}
