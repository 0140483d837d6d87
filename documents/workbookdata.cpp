/*
 * Cleans a wanted sheet name and numbers it until no other sheet already uses it.
 */
#include "workbookdata.h"

QString WorkbookData::acceptableSheetName(const QString &wanted, int ignoredSheet) const
{
    QString base = wanted;
    for (QChar &c : base) {
        if (QStringLiteral(":\\/?*[]").contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    base = base.trimmed();
    // Only quotes at either end go; a quote inside the name stays.
    while (base.startsWith(QLatin1Char('\'')))
        base.remove(0, 1);
    while (base.endsWith(QLatin1Char('\'')))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("sheet");
    base = base.left(31);
    // The sheet at ignoredSheet never counts, so renaming a sheet does not clash with its own
    // name.
    auto taken = [this, ignoredSheet](const QString &name) {
        for (int i = 0; i < sheets.size(); ++i) {
            if (i != ignoredSheet && sheets.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QString name = base;
    // With "Results" taken, n = 2 gives "Results (2)"; the base is cut so the tail still fits in
    // 31 characters.
    for (int n = 2; taken(name); ++n) {
        const QString tail = QStringLiteral(" (%1)").arg(n);
        name = base.left(31 - tail.size()) + tail;
    }
    return name;
}
