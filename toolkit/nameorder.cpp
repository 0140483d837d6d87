/*
 * Keeps one collator for sorting names, built on first use from the program's LANGUAGE property
 * (German by default); followProgramLanguage rebuilds it only when the text of that property
 * changes.
 */
#include "nameorder.h"

#include "kesuprops.h"

namespace {

struct NameOrder
{
    QString code;
    QCollator collator;
};

QString programLanguage()
{
    return KesuProps::instance()->get("LANGUAGE", "DE");
}

NameOrder &current()
{
    static NameOrder order{programLanguage(), QCollator(nameOrderLocale(programLanguage()))};
    return order;
}

} // namespace

QLocale nameOrderLocale(const QString &languageCode)
{
    const QString code = languageCode.trimmed().toLower();
    // The folder of the English texts is named after the country.
    if (code == QLatin1String("gb"))
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    const QLocale named(code);
    // A code that QLocale cannot read gives the C locale, so such a code, like an empty one, falls
    // back to German.
    if (code.isEmpty() || named.language() == QLocale::C)
        return QLocale(QLocale::German, QLocale::Germany);
    return named;
}

const QCollator &nameCollator()
{
    return current().collator;
}

void followProgramLanguage()
{
    NameOrder &order = current();
    const QString code = programLanguage();
    if (code == order.code)
        return;
    order.code = code;
    order.collator = QCollator(nameOrderLocale(code));
}
