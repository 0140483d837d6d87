// Draws every picture of the icon table (and the "on" drawings) into one PNG, so that
// the drawings can be looked at together: iconsheet OUT.png
#include "kesuicon.h"

#include <QApplication>
#include <QPainter>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int cell = 80;
    const int columns = 12;
    // The sheet has room for KesuIconCount + 10 cells, which must cover the "on" drawings plus the
    // database and emblem pictures.
    const int count = KesuIconCount + 10;
    // Rows are rounded up: for example, 70 cells in 12 columns give 6 rows, 480 pixels high.
    QImage sheet(columns * cell, ((count + columns - 1) / columns) * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int slot = 0;
    auto put = [&](const QPixmap &pixmap, const QString &label) {
        const QPoint corner((slot % columns) * cell, (slot / columns) * cell);
        const QPixmap fitted = pixmap.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Each picture is scaled into 64×64 keeping its aspect, centred across its cell 2 px below
        // the top, with its label in the 14 px band starting at y 66.
        painter.drawPixmap(corner + QPoint((cell - fitted.width()) / 2, 2), fitted);
        painter.drawText(QRect(corner + QPoint(0, 66), QSize(cell, 14)), Qt::AlignCenter, label);
        ++slot;
    };
    for (int id = 0; id < KesuIconCount; ++id) {
        put(kesuIconPixmap(id), QString::number(id));
        if (kesuIconHasAlternative(id))
            put(kesuIconPixmap(id, true), QString::number(id) + QStringLiteral(" on"));
    }
    put(kesuDatabaseIcon().pixmap(32, 32), QStringLiteral("database"));
    put(kesuEmblemIcon().pixmap(56, 70), QStringLiteral("emblem"));
    painter.end();
    // Exit code 1 when the PNG cannot be written; without an argument the sheet goes to
    // iconsheet.png in the current directory.
    return sheet.save(QString::fromLocal8Bit(argc > 1 ? argv[1] : "iconsheet.png")) ? 0 : 1;
}
