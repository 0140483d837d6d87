#include "iconprovider.h"

#include "dateidialog.h"
#include "filetypes.h"
#include "kesuicon.h"

#include <QDir>
#include <QStandardPaths>

IconProvider::IconProvider() = default;

IconProvider::~IconProvider() = default;

QIcon IconProvider::icon(IconType type) const
{
    return QFileIconProvider::icon(type);
}

QIcon IconProvider::icon(const QFileInfo &info) const
{
    if (info.isDir()) {
        const QString path = QDir::cleanPath(info.absoluteFilePath());
        if (path == QDir::rootPath())
            return QFileIconProvider::icon(QFileIconProvider::Computer);
        if (path == QLatin1String("/media"))
            return QFileIconProvider::icon(QFileIconProvider::Drive);
        if ((path + QLatin1Char('/')).compare(DateiDialog::defaultDir(), Qt::CaseInsensitive) == 0)
            return kesuIcon(23);
        if (path == QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
            return kesuIcon(54);
        return QFileIconProvider::icon(info);
    }
    switch (fileTypeOf(info)) {
    case 1: return kesuIcon(69);
    case 2:
    case 11: return kesuIcon(47);
    case 3:
    case 4:
    case 5: return kesuIcon(90);
    case 7: return kesuIcon(51);
    case 8: return kesuIcon(87);
    case 10: return kesuDatabaseIcon();
    case 12: return kesuEmblemIcon();
    case 13: return kesuIcon(88);
    case 14:
    case 15: return kesuIcon(91);
    default: return QFileIconProvider::icon(info);
    }
}
