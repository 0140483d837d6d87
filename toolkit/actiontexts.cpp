/*
 * Turns numeric action IDs into menu texts, translated at the moment of the call. Plain IDs come
 * from a table of source strings in the "ApplicationWindow" context, and composed IDs are built
 * from labels of other translation contexts and from kesuBaseText(). text() searches the table
 * first and then the composed cases. ids() merges the table's IDs with composedIds, which must
 * list exactly the cases of composedText() by hand. relabel() feeds each action's stored ID back
 * through text().
 */
#include "actiontexts.h"

#include "kesubasetext.h"

#include <QAction>
#include <QCoreApplication>

#include <algorithm>

namespace {

// QT_TRANSLATE_NOOP only marks the string for extraction and keeps the German source, so
// translation happens in text() and follows a later language change.
struct PlainRow
{
    int id;
    const char *source;
};

// text() scans this linearly and returns on the first match, so an ID listed twice would only ever
// show its first text; 182 and 206 carry the same source text under different IDs.
const PlainRow plainRows[] = {
    {0, QT_TRANSLATE_NOOP("ApplicationWindow", "Datei")},
    {1, QT_TRANSLATE_NOOP("ApplicationWindow", "Neu")},
    {10, QT_TRANSLATE_NOOP("ApplicationWindow", "Import...")},
    {11, QT_TRANSLATE_NOOP("ApplicationWindow", "Verbinden...")},
    {14, QT_TRANSLATE_NOOP("ApplicationWindow", "Vergleichen...")},
    {15, QT_TRANSLATE_NOOP("ApplicationWindow", "Schützen...")},
    {16, QT_TRANSLATE_NOOP("ApplicationWindow", "Export...")},
    {99, QT_TRANSLATE_NOOP("ApplicationWindow", "Quit")},
    {100, QT_TRANSLATE_NOOP("ApplicationWindow", "Einstellungen")},
    {101, QT_TRANSLATE_NOOP("ApplicationWindow", "Schrift")},
    {103, QT_TRANSLATE_NOOP("ApplicationWindow", "Style")},
    {104, QT_TRANSLATE_NOOP("ApplicationWindow", "Vordergrund")},
    {105, QT_TRANSLATE_NOOP("ApplicationWindow", "Hintergrund")},
    {120, QT_TRANSLATE_NOOP("ApplicationWindow", "Tastenbelegung")},
    {130, QT_TRANSLATE_NOOP("ApplicationWindow", "Fullscreen")},
    {140, QT_TRANSLATE_NOOP("ApplicationWindow", "Namen Format")},
    {145, QT_TRANSLATE_NOOP("ApplicationWindow", "Dezimal Trennzeichen")},
    {146, QT_TRANSLATE_NOOP("ApplicationWindow", ",  (Komma)")},
    {147, QT_TRANSLATE_NOOP("ApplicationWindow", ".  (Punkt)")},
    {150, QT_TRANSLATE_NOOP("ApplicationWindow", "Startgemeinschaften ...")},
    {151, QT_TRANSLATE_NOOP("ApplicationWindow", "Mannschaften U13/U11")},
    {155, QT_TRANSLATE_NOOP("ApplicationWindow", "Layout")},
    {171, QT_TRANSLATE_NOOP("ApplicationWindow", "Jury")},
    {172, QT_TRANSLATE_NOOP("ApplicationWindow", "aktuelle Übung")},
    {180, QT_TRANSLATE_NOOP("ApplicationWindow", "Ende Signal")},
    {181, QT_TRANSLATE_NOOP("ApplicationWindow", "Netzwerkwarnungen")},
    {182, QT_TRANSLATE_NOOP("ApplicationWindow", "Aktualisierung")},
    {183, QT_TRANSLATE_NOOP("ApplicationWindow", "Stammverein")},
    {198, QT_TRANSLATE_NOOP("ApplicationWindow", "Internetzugriff")},
    {199, QT_TRANSLATE_NOOP("ApplicationWindow", "Windows Bugfix")},
    {200, QT_TRANSLATE_NOOP("ApplicationWindow", "Werkzeuge")},
    {202, QT_TRANSLATE_NOOP("ApplicationWindow", "Formulare")},
    {203, QT_TRANSLATE_NOOP("ApplicationWindow", "alle WB prüfen")},
    {204, QT_TRANSLATE_NOOP("ApplicationWindow", "Teams melden")},
    {205, QT_TRANSLATE_NOOP("ApplicationWindow", "Netzwerk rücksetzen")},
    {206, QT_TRANSLATE_NOOP("ApplicationWindow", "Aktualisierung")},
    {207, QT_TRANSLATE_NOOP("ApplicationWindow", "InternetAdapter")},
    {300, QT_TRANSLATE_NOOP("ApplicationWindow", "Application")},
    {303, QT_TRANSLATE_NOOP("ApplicationWindow", "Korrigieren")},
    {304, QT_TRANSLATE_NOOP("ApplicationWindow", "WB Senden")},
    {305, QT_TRANSLATE_NOOP("ApplicationWindow", "Sync Dialog")},
    {910, QT_TRANSLATE_NOOP("ApplicationWindow", "über DaGi")},
    {912, QT_TRANSLATE_NOOP("ApplicationWindow", "über Pelto")},
    {913, QT_TRANSLATE_NOOP("ApplicationWindow", "überTuMo")},
    {980, QT_TRANSLATE_NOOP("ApplicationWindow", "Tutorials")},
    {991, QT_TRANSLATE_NOOP("ApplicationWindow", "Tooltipps")},
};

// IDs whose text is put together from other tables at the time of the call.
const int composedIds[] = {2, 3, 4, 12, 13, 90, 110, 141, 142, 156, 157, 160, 170,
                           201, 301, 302, 900, 901, 990, 1000};

// Qt's translate() gives back the source text itself when the installed translators have no entry,
// so an untranslated build shows the German.
QString windowText(const char *source)
{
    return QCoreApplication::translate("ApplicationWindow", source);
}

// Labels of the address database and of the score sheet, in their own translation
// contexts; the texts are those of the labels' own tables.
QString addressLabel(int number)
{
    // Numbers not listed give an empty string, which the composed texts would then silently
    // concatenate.
    switch (number) {
    case 9: return QCoreApplication::translate("AddressDB", "Nachname:");
    case 10: return QCoreApplication::translate("AddressDB", "Vorname:");
    case 14: return QCoreApplication::translate("AddressDB", "Sportler");
    default: return QString();
    }
}

// Same contract as addressLabel(): only the listed numbers have text, others are empty.
QString sheetLabel(int number)
{
    switch (number) {
    case 0: return QCoreApplication::translate("Wertungsbogen", "Wertungsbogen");
    case 11: return QCoreApplication::translate("Wertungsbogen", "Verein:");
    case 12: return QCoreApplication::translate("Wertungsbogen", "Wettbewerb:");
    case 18: return QCoreApplication::translate("Wertungsbogen", "Übungs\nNr.");
    case 29: return QCoreApplication::translate("Wertungsbogen", "Chief:");
    case 42: return QCoreApplication::translate("Wertungsbogen", "Punkte");
    default: return QString();
    }
}

// The parameter is a copy, so the caller's string is untouched; every colon is removed, not only a
// trailing one.
QString withoutColon(QString text)
{
    return text.remove(QLatin1Char(':'));
}

// The flag separates an ID without a case from a case whose text is empty. For example, 141 gives
// "Vorname" + " " + "Nachname", and 142 reverses them with ", ".
QString composedText(int id, bool *found)
{
    *found = true;
    const QString dots = QStringLiteral("...");
    switch (id) {
    case 2: return withoutColon(sheetLabel(11));
    case 3:
    case 302: return addressLabel(14);
    case 4: return sheetLabel(0);
    case 12: return kesuBaseText(KesuTextOpen) + dots;
    case 13: return kesuBaseText(KesuTextSave) + dots;
    case 90: return kesuBaseText(KesuTextPrint) + dots;
    case 110: return windowText(QT_TRANSLATE_NOOP("ApplicationWindow", "Sprache")) + dots;
    case 141: return withoutColon(addressLabel(10)) + QLatin1Char(' ') + withoutColon(addressLabel(9));
    case 142: return withoutColon(addressLabel(9)) + QStringLiteral(", ") + withoutColon(addressLabel(10));
    // For 156, "Übungs\nNr." loses its line break and becomes "ÜbungsNr.", which fits on one menu
    // line.
    case 156: return sheetLabel(18).remove(QLatin1Char('\n'));
    case 157: return sheetLabel(42);
    case 160: return kesuBaseText(KesuTextPrinter) + dots;
    // For 170, "Wettbewerb:" becomes "Wettbewerb..." because the colon is swapped for the dots.
    case 170: return sheetLabel(12).replace(QLatin1Char(':'), dots);
    case 201: return kesuBaseText(KesuTextReglement);
    case 301: return sheetLabel(29);
    case 900: return kesuBaseText(KesuTextHelp);
    case 901: return QCoreApplication::translate("QMessageBox", "Help");
    case 990: return QCoreApplication::translate("QMessageBox", "About Qt");
    case 1000:
        // One text for the translators, as the notice is read as a whole.
        return windowText(QT_TRANSLATE_NOOP("ApplicationWindow",
            "Wenn Sie die <b>online-Hilfe</b> oder die <b>Reglementtexte</b> geöffnet haben, "
            "kann es etwas dauern, bis die Dokumente gelesen werden."
            "<br><br>"
            "Bei einigen wenigen Programmen z.B. "
            "<b>DaGi und Pelto</b>"
            " müssen Sie das <b>Programm neu starten</b> damit auch das "
            "<b>Hauptfenster die neue Einstellung übernimmt</b>!"));
    // Reached for every ID missing from both this switch and the plain table; text() then reports
    // it as unknown.
    default:
        *found = false;
        return QString();
    }
}

} // namespace

// A plain-table hit wins over a composed case with the same ID; the "unknown id" fallback is not
// passed through translation.
QString ActionTexts::text(int id)
{
    for (const PlainRow &row : plainRows) {
        if (row.id == id)
            return windowText(row.source);
    }
    bool found = false;
    // found starts false but composedText() always sets it before returning.
    const QString composed = composedText(id, &found);
    return found ? composed : QStringLiteral("unknown id");
}

// The plain IDs and composedIds are appended and then sorted; an ID present in both lists would
// appear twice, since nothing removes duplicates.
QList<int> ActionTexts::ids()
{
    QList<int> result;
    for (const PlainRow &row : plainRows)
        result << row.id;
    for (int id : composedIds)
        result << id;
    std::sort(result.begin(), result.end());
    return result;
}

// Each action is relabelled independently, so the order of the list does not matter.
void ActionTexts::relabel(const QList<QAction *> &actions)
{
    for (QAction *action : actions) {
        // QVariant::toInt() yields 0 for data that is valid but not numeric, so such an action
        // would get the text of ID 0.
        if (action && action->data().isValid() && !action->isSeparator())
            action->setText(text(action->data().toInt()));
    }
}
