/*
 * Picks the icons of the file dialogs. Folders are matched by their cleaned absolute path against
 * the root, "/media", the program's default data folder and the download folder. Other entries are
 * matched by the kind number that fileTypeOf() gives them. Anything unmatched gets the platform's
 * icon from the base class.
 */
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
        // cleanPath() drops a trailing slash and "." or ".." parts, so "/media/" and "/media/x/.."
        // both compare equal to "/media".
        const QString path = QDir::cleanPath(info.absoluteFilePath());
        if (path == QDir::rootPath())
            return QFileIconProvider::icon(QFileIconProvider::Computer);
        if (path == QLatin1String("/media"))
            return QFileIconProvider::icon(QFileIconProvider::Drive);
        // A slash is added to the path and case is ignored, so this matches only when
        // DateiDialog::defaultDir() is given with a trailing slash.
        if ((path + QLatin1Char('/')).compare(DateiDialog::defaultDir(), Qt::CaseInsensitive) == 0)
            return kesuIcon(KesuIconImport);
        if (path == QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
            return kesuIcon(KesuIconInternet);
        return QFileIconProvider::icon(info);
    }
    // Kind numbers without a case here fall to the platform icon.
    switch (fileTypeOf(info)) {
    case 1: return kesuIcon(KesuIconArtistic);
    case 2:
    case 11: return kesuIcon(KesuIconFederation);
    case 3:
    case 4:
    case 5: return kesuIcon(KesuIconDiscYellow);
    case 7: return kesuIcon(KesuIconPdf);
    case 8: return kesuIcon(KesuIconDiscLightgreen);
    case 10: return kesuDatabaseIcon();
    case 12: return kesuEmblemIcon();
    case 13: return kesuIcon(KesuIconDiscBlue);
    case 14:
    case 15: return kesuIcon(KesuIconBall);
    default: return QFileIconProvider::icon(info);
    }
}
