// The calendars' icons, compiled into the program as XPM pictures.
#include "calendarflags.h"

#include <QPixmap>

namespace {

// XPM picture: the first string gives width 46, height 32, 17 colours and two characters per
// pixel, so each pixel row is a 92-character string.
const char *const hongKongXpm[] = {
    "46 32 17 2",
    "aa c #de2910",
    "ab c #e0361f",
    "ac c #e2442e",
    "ad c #e4513d",
    "ae c #e65e4c",
    "af c #e86c5b",
    "ag c #ea796a",
    "ah c #ec8779",
    "ai c #ee9488",
    "aj c #f1a196",
    "ak c #f3afa5",
    "al c #f5bcb4",
    "am c #f7cac3",
    "an c #f9d7d2",
    "ao c #fbe4e1",
    "ap c #fdf2f0",
    "aq c #ffffff",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaacacaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaajaqaqajaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaafaqaqaqaqafaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaanaqaqaqaqanaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaacaqaqanaeaqaqacaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaeaqaqamagaqaqaeaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaahaqaqakaiaqaqahaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaabahaiaiaiafabahaqaqaiakaqaqahabafaiaiaiahabaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaadapaqaqaqaqaqaqamaqaqagamaqaqamaqaqaqaqaqaqapadaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaalaqaqanaoaqaqaqaqaqaqaeanaqaqaqaqaqaqaqaqaqaqalaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaakaqaqamadaeamaqaqaqaqaqaqaqaqaqapamaiafaiaqaqakaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaacapaqaqaqamaeaeakaqaqaqaqaqanacadagajamaqaqapacaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaadapaqaqaqaqanagapaqaqaqaqapaqaqaqaqaqaqapadaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaabakaqaqaqaqaqaqaqaqaqaqaqaqaqaqaqaqakabaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaacahaoaqaqaqaqaqaqaqaqaqaqaoahacaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabapaqaqapalaqaqaoafaqaqapabaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaamaqaqapadakaqaqaqaeamaqaqamaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaeaqaqapadakaqaqaqaqanacaqaqaqaeaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaalaqaqafajaqaqapapaqaqagakaqaqalaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaqaqahagaqaqaqaiaiaqaqaoacapaqaqaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaqaqaoaqaqaqalaaaaalaqaqakaoaqaqaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaqaqaqaqaqalabaaaaabalaqaqaqaqaqaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaajaqaqapaiaaaaaaaaaaaaaiapaqaqajaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaadaeaaaaaaaaaaaaaaaaaaaaaeadaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
};

// XPM picture of 32 × 32 pixels with 2 colours at one character per pixel; the 32 row strings
// follow the colour lines.
const char *const swissXpm[] = {
    "32 32 2 1",
    "a c #c8102e",
    "b c #ffffff",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaabbbbbbbbbbbbbbbbbbbbaaaaaa",
    "aaaaaabbbbbbbbbbbbbbbbbbbbaaaaaa",
    "aaaaaabbbbbbbbbbbbbbbbbbbbaaaaaa",
    "aaaaaabbbbbbbbbbbbbbbbbbbbaaaaaa",
    "aaaaaabbbbbbbbbbbbbbbbbbbbaaaaaa",
    "aaaaaabbbbbbbbbbbbbbbbbbbbaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaabbbbbbaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
};

// XPM picture of 48 × 32 pixels with 3 colours at one character per pixel. Each row must keep
// exactly 48 characters, or the picture may not load.
const char *const austriaXpm[] = {
    "48 32 3 1",
    "a c #5a5a5a",
    "b c #ed2939",
    "c c #ffffff",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "acccccccccccccccccccccccccccccccccccccccccccccca",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "abbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbba",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
};

} // namespace

// Builds a new pixmap from the XPM data on every call; nothing is cached. Like any QPixmap, it
// needs a running GUI application.
QPixmap hongKongFlag()
{
    return QPixmap(hongKongXpm);
}

// Builds a new pixmap from the XPM data on every call; nothing is cached.
QPixmap swissFlag()
{
    return QPixmap(swissXpm);
}

// Builds a new pixmap from the XPM data on every call; nothing is cached.
QPixmap austriaFlag()
{
    return QPixmap(austriaXpm);
}
