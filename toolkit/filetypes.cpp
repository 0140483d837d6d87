#include "filetypes.h"

#include "filehelpers.h"

#include <QFile>

namespace {

// The marker word of the sibling program's CSV files.
const char siblingMarker[] = "Pelto";

// The first bytes of the file as text, ended at the first NUL; empty when unreadable or
// not a regular file (the file dialog asks this of every entry it shows, and a named pipe
// would keep it waiting for a writer).
QString leadingText(const QFileInfo &file, qint64 bytes)
{
    QFile in(file.absoluteFilePath());
    if (!openRegularFile(in))
        return QString();
    const QByteArray head = in.read(bytes);
    const int nul = head.indexOf('\0');
    return QString::fromUtf8(nul >= 0 ? head.left(nul) : head);
}

bool holds(const QString &text, const char *marker)
{
    return text.contains(QLatin1String(marker), Qt::CaseInsensitive);
}

} // namespace

const char *fileTypeSuffix(int type)
{
    switch (type) {
    case 1: return "me5";
    case 2:
    case 3:
    case 5:
    case 15: return "xml";
    case 4: return "xqz";
    case 7: return "pdf";
    case 8:
    case 13:
    case 14: return "csv";
    case 9:
    case 12: return "xls";
    case 10: return "ldb";
    case 11: return "txt";
    default: return "";
    }
}

QString fileTypeName(int type)
{
    switch (type) {
    case 1: return QStringLiteral("Verbandsmeldesystem (ME5)");
    case 2: return QStringLiteral("Verbandsmeldesystem (XML)");
    case 3:
    case 4:
    case 5: return QStringLiteral("DaGi  (XML,XQZ)");
    case 7: return QStringLiteral("PDF");
    case 8:
    case 9: return QStringLiteral("DaGi judgement (CSV,XLS)");
    case 10: return QStringLiteral("Datenbank (LDB)");
    case 11: return QStringLiteral("Ergebnisdienst (TXT)");
    case 12: return QStringLiteral("HKG (XLS,XLSX)");
    case 13: return QStringLiteral("Pelto (CSV)");
    case 14:
    case 15: return QStringLiteral("TuMo (XML,CSV)");
    default: return QStringLiteral("unknown");
    }
}

int fileTypeOf(const QFileInfo &file)
{
    const QString suffix = file.suffix().toLower();
    if (suffix == QLatin1String("xqz"))
        return 5;
    if (suffix == QLatin1String("ldb"))
        return 10;
    if (suffix == QLatin1String("xml")) {
        const QString text = leadingText(file, 10000);
        if (holds(text, "cycleball_notification"))
            return 15;
        if (holds(text, "Dedivorimeldung"))
            return 2;
        if (holds(text, "Meldung"))
            return holds(text, "Wertungsblatt") ? 8 : 5;
        return 0;
    }
    if (suffix == QLatin1String("me5"))
        return 1;
    if (suffix == QLatin1String("pdf"))
        return 7;
    if (suffix == QLatin1String("txt"))
        return holds(leadingText(file, 100), "Meldung;") ? 11 : 0;
    if (suffix == QLatin1String("xls") || suffix == QLatin1String("xlsx"))
        return 12;
    if (suffix == QLatin1String("csv"))
        return holds(leadingText(file, 100), siblingMarker) ? 13 : 14;
    return 0;
}
