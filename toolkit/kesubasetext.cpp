/*
 * Keeps one row per KesuBaseTextId: the translation context and the untranslated text.
 * kesuBaseText() looks the row up by the enum's number and translates it. The array is indexed
 * directly, so its rows must follow the enum's numbering. Moving or inserting a row without
 * renumbering the enum gives every later label the wrong text.
 */
#include "kesubasetext.h"

#include <QCoreApplication>

namespace {

// QT_TRANSLATE_NOOP only marks the text for extraction into translation files and yields the
// literal unchanged; the lookup happens in kesuBaseText().
struct BaseTextRow
{
    const char *context;
    const char *source;
};

// Contexts and source texts must match Qt's translation files literally.
const BaseTextRow baseTexts[KesuBaseTextCount] = {
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Save")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Open")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Close")},
    {"QLineEdit", QT_TRANSLATE_NOOP("QLineEdit", "Delete")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel")},
    {"QLineEdit", QT_TRANSLATE_NOOP("QLineEdit", "&Copy")},
    {"QLineEdit", QT_TRANSLATE_NOOP("QLineEdit", "Cu&t")},
    {"QLineEdit", QT_TRANSLATE_NOOP("QLineEdit", "&Paste")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Discard")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Ok")},
    {"KesuBaseText", QT_TRANSLATE_NOOP("KesuBaseText", "Duplizieren")},
    {"KesuBaseText", QT_TRANSLATE_NOOP("KesuBaseText", "Bearbeiten")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Help")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Print")},
    {"QPrintWidget", QT_TRANSLATE_NOOP("QPrintWidget", "Printer")},
    {"QPrintPreviewDialog", QT_TRANSLATE_NOOP("QPrintPreviewDialog", "Print Preview")},
    {"KesuBaseText", QT_TRANSLATE_NOOP("KesuBaseText", "Reglement")},
    {"KesuBaseText", QT_TRANSLATE_NOOP("KesuBaseText", "Browse...")},
    {"KesuBaseText", QT_TRANSLATE_NOOP("KesuBaseText", "Prüfen")},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Abort")},
    {"KesuBaseText", QT_TRANSLATE_NOOP("KesuBaseText", "Tauschen")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "%1 already exists.\nDo you want to replace it?")},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Are sure you want to delete '%1'?")},
    {"KesuBaseText", QT_TRANSLATE_NOOP("KesuBaseText", "DE")},
};

} // namespace

QString kesuBaseText(int id)
{
    if (id < 0 || id >= KesuBaseTextCount)
        return QStringLiteral("????");
    // Translated at every call, so that a text fetched after a language change is new.
    return QCoreApplication::translate(baseTexts[id].context, baseTexts[id].source);
}
