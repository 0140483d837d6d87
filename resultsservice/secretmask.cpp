#include "secretmask.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace {

// The secret as a JSON writer that escapes everything outside printable ASCII writes it.
QString jsonEscaped(const QString &secret)
{
    QString out;
    for (const QChar c : secret) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace

QString maskSecret(const QString &text, const QString &secret)
{
    if (secret.isEmpty() || text.isEmpty())
        return text;
    QStringList forms;
    for (const QString &form : {secret, secret.trimmed()}) {
        forms << form << form.toHtmlEscaped() << QString::fromLatin1(QUrl::toPercentEncoding(form))
              << jsonEscaped(form);
    }
    forms.removeAll(QString());
    forms.removeDuplicates();
    // A longer form may hold a shorter one; it goes first, so that no part of it is left.
    std::sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    QString masked = text;
    for (const QString &form : qAsConst(forms))
        masked.replace(form, QStringLiteral("***"), Qt::CaseInsensitive);
    return masked;
}
