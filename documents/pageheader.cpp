#include "pageheader.h"

#include "competition.h"
#include "filehelpers.h"
#include "kesuprops.h"

#include <QImage>

namespace {

const char *const leftLogoFile = "logo_left.png";
const char *const rightLogoFile = "logo_right.png";
const char *const bannerLogoFile = "logo_banner.png";

QString imageTag(const QString &file, QSize size)
{
    // A sliver of a picture still shows as one pixel.
    size = size.expandedTo(QSize(1, 1));
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">").arg(file).arg(size.width()).arg(size.height());
}

// The header logo, written to its file as the PNG the picture worker made of it (fitted
// into the banner's 730 x 730 pixels); a null image without one.
QImage writtenLogo(int n, const char *file)
{
    QByteArray png;
    const QImage logo = KesuProps::headerLogo(n, &png);
    if (!logo.isNull())
        saveWhole(QLatin1String(file), png);
    return logo;
}

// The tag of a table-layout logo, empty without one; the file keeps the image as the
// banner would show it, only the tag's size is scaled.
QString sideLogo(int n, const char *file)
{
    const QImage logo = writtenLogo(n, file);
    if (logo.isNull())
        return QString();
    const QSize shown = logo.size().scaled(150, 64, Qt::KeepAspectRatio);
    return imageTag(QLatin1String(file), shown);
}

} // namespace

QString pageHeaderHtml(const QString &heading, const Competition &competition)
{
    const QString headingPiece = QStringLiteral("<H2>") + heading.toHtmlEscaped() + QStringLiteral("</H2>");
    const QString namePiece = QStringLiteral("<big>") + competition.name.toHtmlEscaped() + QStringLiteral("</big>\n");
    const QString placePiece = QStringLiteral("<big>") + competition.place.toHtmlEscaped()
                               + QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;")
                               + competition.date.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("</big>\n");

    QString html;
    if (!KesuProps::headerLayout()) {
        const QString left = sideLogo(0, leftLogoFile);
        const QString right = sideLogo(1, rightLogoFile);
        html = QStringLiteral("<table width=\"100%\">\n<tr><td width=\"20%\" align=\"left\">\n") + left
               + QStringLiteral("</td><td width=\"60%\" align=\"center\" valign=\"middle\">\n") + headingPiece
               + namePiece + QStringLiteral("<br>") + placePiece
               + QStringLiteral("</td><td width=\"20%\" align=\"right\">\n") + right
               + QStringLiteral("</td></tr></table>\n");
        return html;
    }

    const int content = KesuProps::headerContent();
    html = QStringLiteral("<p align=\"center\">\n");
    const QImage banner = writtenLogo(2, bannerLogoFile);
    if (!banner.isNull()) {
        if (KesuProps::bannerLayout()) {
            const QSize shown = banner.size().scaled(730, KesuProps::headerMaxHeight(), Qt::KeepAspectRatio);
            html += imageTag(QLatin1String(bannerLogoFile), shown);
        } else {
            html += QStringLiteral("<img src=\"%1\" >").arg(QLatin1String(bannerLogoFile));
        }
    }
    if (content & 1)
        html += headingPiece;
    if (content & 2) {
        html += namePiece;
        if (content & 4)
            html += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;") + placePiece;
    } else if (content & 4) {
        html += placePiece;
    }
    html += QStringLiteral("</p>");
    return html;
}
