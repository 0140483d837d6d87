/*
 * Builds the program's icons from a table that maps each icon number to an optional desktop theme
 * name, an SVG drawing compiled into the resources, an optional drawing for the checked state and
 * a natural size. kesuIcon() prefers the theme icon and falls back to a DrawingIconEngine, which
 * renders the drawings only on first use. Every rendering goes through renderDrawing(), which
 * caches pixmaps per drawing and size for the life of the program. The other functions answer
 * questions about a table row or render one drawing directly.
 */
#include "kesuicon.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// One icon: its number, where to look for it in the desktop theme and in the resources, and the
// size its drawing is rendered at, along with twice that size.
struct IconRow
{
    int id;
    const char *themeName;   // nullptr: the program's drawing only
    const char *image;       // drawing in the resources, without folder and suffix
    const char *alternative; // drawing for the "on" state, or nullptr
    // Natural size in pixels; it is also the default size of kesuIconPixmap().
    int width;
    int height;
};

// Each row's id equals its position, but lookups compare the id field, so the order does not
// matter. Rows with a theme name can look different on desktops whose icon theme has that name.
const IconRow iconRows[KesuIconCount] = {
    {0, "edit-cut", "cut", nullptr, 32, 32},
    {1, "edit-copy", "copy", nullptr, 32, 32},
    {2, "edit-paste", "paste", nullptr, 32, 32},
    {3, "edit-undo", "undo", nullptr, 32, 32},
    {4, "edit-redo", "redo", nullptr, 32, 32},
    {5, "edit-delete", "delete", nullptr, 32, 32},
    {6, "edit-clear", "clear", nullptr, 32, 32},
    {7, "edit-find", "find", nullptr, 32, 32},
    {8, nullptr, "pencil", "pencil-off", 32, 32},
    {9, nullptr, "swap", nullptr, 32, 32},
    {10, "format-text-bold", "bold", nullptr, 32, 32},
    {11, "format-text-italic", "italic", nullptr, 32, 32},
    {12, "format-text-underline", "underline", nullptr, 32, 32},
    {13, "format-text-strikethrough", "strikethrough", nullptr, 32, 32},
    {14, "format-justify-left", "justify-left", nullptr, 32, 32},
    {15, "format-justify-center", "justify-center", nullptr, 32, 32},
    {16, "format-justify-right", "justify-right", nullptr, 32, 32},
    {17, nullptr, "list-bullets", nullptr, 21, 17},
    {18, nullptr, "list-bars", nullptr, 21, 17},
    {19, "document-open", "open", nullptr, 32, 32},
    {20, "document-new", "new", nullptr, 32, 32},
    {21, "window-close", "close", nullptr, 32, 32},
    {22, nullptr, "export", nullptr, 32, 32},
    {23, nullptr, "import", nullptr, 32, 32},
    {24, nullptr, "player-save", nullptr, 64, 64},
    {25, "document-save", "save", nullptr, 22, 22},
    {26, "document-print", "print", nullptr, 35, 34},
    {27, "document-print-preview", "preview", nullptr, 34, 34},
    {28, "system-help", "help", nullptr, 34, 34},
    {29, "go-home", "home", nullptr, 16, 16},
    {30, nullptr, "check", nullptr, 33, 34},
    {31, nullptr, "enter", nullptr, 32, 32},
    {32, nullptr, "leave", nullptr, 32, 32},
    {33, nullptr, "mast", "mast-off", 64, 64},
    {34, "media-playback-start", "play", nullptr, 32, 32},
    {35, "go-down", "down", nullptr, 32, 31},
    {36, "go-up", "up", nullptr, 32, 31},
    {37, "go-next", "next", nullptr, 32, 32},
    {38, "go-previous", "previous", nullptr, 32, 32},
    {39, "zoom-in", "zoom-in", nullptr, 32, 32},
    {40, "zoom-out", "zoom-out", nullptr, 32, 32},
    {41, nullptr, "fit-page", nullptr, 32, 32},
    {42, nullptr, "fit-width", nullptr, 32, 32},
    {43, "view-fullscreen", "fullscreen", nullptr, 32, 32},
    {44, "input-keyboard", "keyboard", nullptr, 128, 128},
    {45, "input-tablet", "touch", nullptr, 128, 128},
    {46, nullptr, "tools", nullptr, 48, 48},
    {47, nullptr, "federation", nullptr, 129, 92},
    {48, "x-office-document", "document", nullptr, 53, 52},
    {49, "x-office-spreadsheet", "spreadsheet", nullptr, 128, 128},
    {50, nullptr, "envelope", nullptr, 64, 64},
    {51, nullptr, "pdf", nullptr, 32, 32},
    {52, "video-x-generic", "projector", nullptr, 32, 32},
    {53, "image-x-generic", "picture", nullptr, 32, 32},
    {54, "applications-internet", "internet", nullptr, 32, 32},
    {55, "folder", "folder", nullptr, 32, 32},
    {56, nullptr, "speaker", "speaker-off", 48, 48},
    {57, nullptr, "alarm-clock", nullptr, 48, 48},
    {58, nullptr, "clock-reset", nullptr, 34, 34},
    {59, nullptr, "euro", nullptr, 57, 55},
    {60, nullptr, "page-pencil", "page-pencil-off", 48, 48},
    // The scoreboard toggle shows the crossed-out easel while off.
    {61, nullptr, "easel-off", "easel", 32, 32},
    {62, nullptr, "wand", nullptr, 48, 48},
    {63, nullptr, "timeout", nullptr, 32, 32},
    {64, nullptr, "writing-pad", nullptr, 32, 32},
    {65, nullptr, "coffee", nullptr, 32, 32},
    {66, nullptr, "sad-forbidden", nullptr, 32, 32},
    {67, nullptr, "exit", nullptr, 29, 32},
    {68, nullptr, "unicycle", nullptr, 64, 64},
    {69, nullptr, "artistic", nullptr, 64, 64},
    {70, nullptr, "medal", nullptr, 64, 63},
    {71, nullptr, "trophy", nullptr, 64, 64},
    {72, nullptr, "monitor", nullptr, 48, 48},
    {73, nullptr, "board", "board-off", 48, 48},
    {74, nullptr, "toolkit", nullptr, 32, 32},
    {75, nullptr, "notebook", nullptr, 38, 38},
    {76, nullptr, "club", nullptr, 78, 86},
    {77, nullptr, "head", nullptr, 64, 64},
    {78, nullptr, "cyclist", nullptr, 32, 32},
    {79, nullptr, "whistle", nullptr, 51, 32},
    {80, nullptr, "man-suit", nullptr, 32, 28},
    {81, nullptr, "licence", nullptr, 96, 96},
    {82, nullptr, "group", nullptr, 64, 64},
    {83, nullptr, "curved-arrow", nullptr, 19, 32},
    {84, nullptr, "world", nullptr, 64, 44},
    {85, nullptr, "lock-closed", "lock-open", 32, 32},
    {86, nullptr, "disc-red", nullptr, 48, 48},
    {87, nullptr, "disc-lightgreen", nullptr, 48, 48},
    {88, nullptr, "disc-blue", nullptr, 48, 48},
    {89, nullptr, "disc-green", nullptr, 48, 48},
    {90, nullptr, "disc-yellow", nullptr, 48, 48},
    {91, nullptr, "ball", nullptr, 48, 48},
};

} // namespace

// The drawings are compiled into this static library; the resource must be registered
// explicitly, or the linker drops it because nothing refers to it.
static void ensureIconResources()
{
    // The static local is initialised once, on the first call, so the resource is registered once
    // however many drawings are rendered.
    static const bool registered = [] {
        Q_INIT_RESOURCE(kesuicons);
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

const IconRow *findRow(int id)
{
    // The table is small; a scan keeps the table free of any ordering assumption.
    for (const IconRow &row : iconRows) {
        if (row.id == id)
            return &row;
    }
    // An unknown id gives nullptr, which every caller turns into an empty icon, pixmap, size or
    // name.
    return nullptr;
}

QPixmap renderDrawing(const char *name, QSize size)
{
    // A window with many buttons asks for the same few drawings again and again;
    // each is rendered once per size (pixmaps are shared, never changed).
    static QHash<QString, QPixmap> rendered;
    // Example: drawing "save" at 22 by 22 gives the key "save@22x22"; its doubled rendering
    // "save@44x44" is a separate entry.
    const QString key = QStringLiteral("%1@%2x%3").arg(QLatin1String(name)).arg(size.width()).arg(size.height());
    const auto found = rendered.constFind(key);
    if (found != rendered.constEnd())
        return found.value();
    ensureIconResources();
    // A drawing missing from the resources still yields a transparent pixmap of the asked size,
    // and that blank pixmap is cached too.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/kesuicons/%1.svg").arg(QLatin1String(name)));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    rendered.insert(key, pixmap);
    return pixmap;
}

// The drawing at its own size and twice that, so that large buttons stay sharp.
void addDrawing(QIcon &icon, const char *name, QSize size, QIcon::State state)
{
    // With both sizes QIcon can pick the nearer one: a 22 by 22 save drawing is also held at 44 by
    // 44 for large buttons or dense screens.
    icon.addPixmap(renderDrawing(name, size), QIcon::Normal, state);
    icon.addPixmap(renderDrawing(name, size * 2), QIcon::Normal, state);
}

// An icon of the table whose drawings are rendered when it is first shown or asked for
// its sizes, not when it is made: a window makes many icons (its menus, its buttons)
// before it shows any, and rendering them all held up the program's start. It then
// answers as the icon of the rendered pictures would.
class DrawingIconEngine : public QIconEngine
{
public:
    // plain leaves out the alternative drawing, so the icon looks the same checked or unchecked.
    DrawingIconEngine(const IconRow *row, bool plain) : row(row), plain(plain) {}

    // Every request forwards to the QIcon built by drawings(), which renders on its first call, so
    // the first pixmap(), paint() or size query pays the rendering cost.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawings().pixmap(size, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawings().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawings().actualSize(size, mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        drawings().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        drawings().addFile(fileName, size, mode, state);
    }
    QString key() const override { return QStringLiteral("KesuDrawingIconEngine"); }
    // A clone takes over the rendered icon, if any, so copies of a shown icon do not render again;
    // an unrendered clone renders on its own.
    QIconEngine *clone() const override
    {
        auto *copy = new DrawingIconEngine(row, plain);
        copy->rendered = rendered;
        return copy;
    }
    // QIcon::availableSizes() reaches the engine through this hook; answering from the rendered
    // icon reports the sizes added by addDrawing().
    void virtual_hook(int id, void *data) override
    {
        switch (id) {
        case AvailableSizesHook: {
            auto &argument = *static_cast<AvailableSizesArgument *>(data);
            argument.sizes = drawings().availableSizes(argument.mode, argument.state);
            break;
        }
        default:
            QIconEngine::virtual_hook(id, data);
        }
    }

private:
    QIcon &drawings()
    {
        // A null QIcon means nothing is rendered yet; the first call always adds at least the
        // normal drawing, so the rendering runs once per engine.
        if (rendered.isNull()) {
            const QSize size(row->width, row->height);
            addDrawing(rendered, row->image, size, QIcon::Off);
            // The alternative drawing becomes the On state, which QIcon shows for checked buttons
            // such as the edit toggle.
            if (!plain && row->alternative)
                addDrawing(rendered, row->alternative, size, QIcon::On);
        }
        return rendered;
    }

    const IconRow *row;
    bool plain;
    QIcon rendered;
};

} // namespace

QIcon kesuIcon(int id, bool plain)
{
    const IconRow *row = findRow(id);
    if (!row)
        return QIcon();
    // A new engine is made for every call; the shared cache in renderDrawing() keeps repeated
    // icons cheap.
    const QIcon builtIn(new DrawingIconEngine(row, plain));
    // The desktop theme's icon wins when the theme has that name; otherwise QIcon::fromTheme
    // returns the built-in icon.
    if (row->themeName)
        return QIcon::fromTheme(QLatin1String(row->themeName), builtIn);
    return builtIn;
}

QString kesuIconThemeName(int id)
{
    const IconRow *row = findRow(id);
    // Empty for unknown numbers and for rows drawn only by the program.
    return row && row->themeName ? QLatin1String(row->themeName) : QString();
}

QSize kesuIconSize(int id)
{
    const IconRow *row = findRow(id);
    // An unknown number gives an invalid QSize.
    return row ? QSize(row->width, row->height) : QSize();
}

bool kesuIconHasAlternative(int id)
{
    const IconRow *row = findRow(id);
    return row && row->alternative;
}

QPixmap kesuIconPixmap(int id, bool alternative, QSize size)
{
    const IconRow *row = findRow(id);
    if (!row)
        return QPixmap();
    // Asking for the alternative of a row without one gives the normal drawing.
    const char *name = alternative && row->alternative ? row->alternative : row->image;
    // An invalid size, such as a default QSize(), renders at the row's natural size.
    return renderDrawing(name, size.isValid() ? size : QSize(row->width, row->height));
}

QIcon kesuDatabaseIcon()
{
    QIcon icon;
    // These drawings are not in the table; they are rendered right away, at the same two sizes as
    // table icons.
    addDrawing(icon, "database", QSize(32, 32), QIcon::Off);
    return icon;
}

QIcon kesuEmblemIcon()
{
    QIcon icon;
    addDrawing(icon, "emblem", QSize(56, 70), QIcon::Off);
    return icon;
}
