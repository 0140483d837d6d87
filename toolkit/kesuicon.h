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

// The pictures by name; the number is the row of the table and what settings store.
enum KesuIconName : KesuIconId {
    KesuIconCut = 0,
    KesuIconCopy = 1,
    KesuIconPaste = 2,
    KesuIconUndo = 3,
    KesuIconRedo = 4,
    KesuIconDelete = 5,
    KesuIconClear = 6,
    KesuIconFind = 7,
    KesuIconPencil = 8,
    KesuIconSwap = 9,
    KesuIconBold = 10,
    KesuIconItalic = 11,
    KesuIconUnderline = 12,
    KesuIconStrikethrough = 13,
    KesuIconJustifyLeft = 14,
    KesuIconJustifyCenter = 15,
    KesuIconJustifyRight = 16,
    KesuIconListBullets = 17,
    KesuIconListBars = 18,
    KesuIconOpen = 19,
    KesuIconNew = 20,
    KesuIconClose = 21,
    KesuIconExport = 22,
    KesuIconImport = 23,
    KesuIconPlayerSave = 24,
    KesuIconSave = 25,
    KesuIconPrint = 26,
    KesuIconPreview = 27,
    KesuIconHelp = 28,
    KesuIconHome = 29,
    KesuIconCheck = 30,
    KesuIconEnter = 31,
    KesuIconLeave = 32,
    KesuIconMast = 33,
    KesuIconPlay = 34,
    KesuIconDown = 35,
    KesuIconUp = 36,
    KesuIconNext = 37,
    KesuIconPrevious = 38,
    KesuIconZoomIn = 39,
    KesuIconZoomOut = 40,
    KesuIconFitPage = 41,
    KesuIconFitWidth = 42,
    KesuIconFullscreen = 43,
    KesuIconKeyboard = 44,
    KesuIconTouch = 45,
    KesuIconTools = 46,
    KesuIconFederation = 47,
    KesuIconDocument = 48,
    KesuIconSpreadsheet = 49,
    KesuIconEnvelope = 50,
    KesuIconPdf = 51,
    KesuIconProjector = 52,
    KesuIconPicture = 53,
    KesuIconInternet = 54,
    KesuIconFolder = 55,
    KesuIconSpeaker = 56,
    KesuIconAlarmClock = 57,
    KesuIconClockReset = 58,
    KesuIconEuro = 59,
    KesuIconPagePencil = 60,
    KesuIconEasel = 61,
    KesuIconWand = 62,
    KesuIconTimeout = 63,
    KesuIconWritingPad = 64,
    KesuIconCoffee = 65,
    KesuIconSadForbidden = 66,
    KesuIconExit = 67,
    KesuIconUnicycle = 68,
    KesuIconArtistic = 69,
    KesuIconMedal = 70,
    KesuIconTrophy = 71,
    KesuIconMonitor = 72,
    KesuIconBoard = 73,
    KesuIconToolkit = 74,
    KesuIconNotebook = 75,
    KesuIconClub = 76,
    KesuIconHead = 77,
    KesuIconCyclist = 78,
    KesuIconWhistle = 79,
    KesuIconManSuit = 80,
    KesuIconLicence = 81,
    KesuIconGroup = 82,
    KesuIconCurvedArrow = 83,
    KesuIconWorld = 84,
    KesuIconLock = 85,
    KesuIconDiscRed = 86,
    KesuIconDiscLightgreen = 87,
    KesuIconDiscBlue = 88,
    KesuIconDiscGreen = 89,
    KesuIconDiscYellow = 90,
    KesuIconBall = 91,
};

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
