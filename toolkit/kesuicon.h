#ifndef KESUICON_H
#define KESUICON_H

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The numbered pictures of the program. Every caller names a picture by its number; where
// the desktop's icon theme has a picture of the same meaning, the theme's is shown, else
// the program's own drawing. Some rows are two-state: a second drawing for the "on" state
// of a checkable button.
using KesuIconId = int;

constexpr int KesuIconCount = 92;

// The icon of the number; a null icon for a number outside the table. `plain` asks for a
// one-state icon even where the row has a drawing for the "on" state.
QIcon kesuIcon(int id, bool plain = false);

// The table's own parts, for those who need a single picture rather than an icon.
QString kesuIconThemeName(int id);        // empty where the row has no theme name
QSize kesuIconSize(int id);               // the drawing's size; invalid outside the table
bool kesuIconHasAlternative(int id);
// The program's own drawing at its table size (or at `size` when given).
QPixmap kesuIconPixmap(int id, bool alternative = false, QSize size = QSize());

// Two pictures that only the file dialogs' icon provider uses.
QIcon kesuDatabaseIcon();
QIcon kesuEmblemIcon();

#endif // KESUICON_H
