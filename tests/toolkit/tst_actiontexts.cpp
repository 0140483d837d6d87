/*
 * Tests the action text table through its public functions. The checks cover each listed id
 * against its German default text, the full id list with its bounds and the restart notice, and
 * the fallback for ids outside the table. Further tests cover lookup through an installed
 * translator in several contexts, and relabel on a menu of mixed actions. TUMO_TEST_MAIN runs the
 * class with the test environment and the scripted prompter in place.
 */
#include "actiontexts.h"
#include "faketranslator.h"
#include "kesuaction.h"
#include "tumotest.h"

#include <QAction>
#include <QMenu>

class TestActionTexts : public QObject
{
    Q_OBJECT

private slots:
    void table_data();
    void table();
    void tableHoldsSixtySixIds();
    void unknownIds_data();
    void unknownIds();
    void translatedInTheirContextsNow();
    void relabelGivesEveryIdItsText();
};

// 65 ids are listed here, each row named by its id so that a failure reports it;
// tableHoldsSixtySixIds checks the remaining id, 1000, only for not being unknown.
void TestActionTexts::table_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    const struct { int id; const char *text; } rows[] = {
        {0, "Datei"}, {1, "Neu"}, {2, "Verein"}, {3, "Sportler"}, {4, "Wertungsbogen"},
        {10, "Import..."}, {11, "Verbinden..."}, {12, "Open..."}, {13, "Save..."},
        {14, "Vergleichen..."}, {15, "Schützen..."}, {16, "Export..."}, {90, "Print..."},
        {99, "Quit"}, {100, "Einstellungen"}, {101, "Schrift"}, {103, "Style"},
        {104, "Vordergrund"}, {105, "Hintergrund"}, {110, "Sprache..."}, {120, "Tastenbelegung"},
        {130, "Fullscreen"}, {140, "Namen Format"}, {141, "Vorname Nachname"},
        {142, "Nachname, Vorname"}, {145, "Dezimal Trennzeichen"}, {146, ",  (Komma)"},
        {147, ".  (Punkt)"}, {150, "Startgemeinschaften ..."}, {151, "Mannschaften U13/U11"},
        {155, "Layout"}, {156, "ÜbungsNr."}, {157, "Punkte"}, {160, "Printer..."},
        {170, "Wettbewerb..."}, {171, "Jury"}, {172, "aktuelle Übung"}, {180, "Ende Signal"},
        {181, "Netzwerkwarnungen"}, {182, "Aktualisierung"}, {183, "Stammverein"},
        {198, "Internetzugriff"}, {199, "Windows Bugfix"}, {200, "Werkzeuge"},
        {201, "Reglement"}, {202, "Formulare"}, {203, "alle WB prüfen"}, {204, "Teams melden"},
        {205, "Netzwerk rücksetzen"}, {206, "Aktualisierung"}, {207, "InternetAdapter"},
        {300, "Application"}, {301, "Chief:"}, {302, "Sportler"}, {303, "Korrigieren"},
        {304, "WB Senden"}, {305, "Sync Dialog"}, {900, "Help"}, {901, "Help"},
        {910, "über DaGi"}, {912, "über Pelto"}, {913, "überTuMo"}, {980, "Tutorials"},
        {990, "About Qt"}, {991, "Tooltipps"},
    };
    for (const auto &row : rows)
        QTest::addRow("%d", row.id) << row.id << QString::fromUtf8(row.text);
}

void TestActionTexts::table()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QCOMPARE(ActionTexts::text(id), text);
}

void TestActionTexts::tableHoldsSixtySixIds()
{
    const QList<int> ids = ActionTexts::ids();
    // Besides the count, the first and last ids fix the range at 0 to 1000, and the loop requires
    // a real text for every id rather than the fallback.
    QCOMPARE(ids.size(), 66);
    QCOMPARE(ids.first(), 0);
    QCOMPARE(ids.last(), 1000);
    for (int id : ids)
        QVERIFY2(ActionTexts::text(id) != QLatin1String("unknown id"), qPrintable(QString::number(id)));
    // Only the start, one middle fragment and the end of the notice are compared, so the rest of
    // its wording can change without failing this test.
    const QString notice = ActionTexts::text(KesuActionRestartNotice);
    QVERIFY(notice.startsWith(QStringLiteral("Wenn Sie die <b>online-Hilfe</b>")));
    QVERIFY(notice.contains(QStringLiteral("<br><br>Bei einigen wenigen Programmen z.B. <b>")));
    QVERIFY(notice.endsWith(QStringLiteral(" müssen Sie das <b>Programm neu starten</b> damit auch das "
                                           "<b>Hauptfenster die neue Einstellung übernimmt</b>!")));
}

void TestActionTexts::unknownIds_data()
{
    // Ids around the table: -1 below it, 5 in the gap after 4, 98 in the gap before 99, 999 just
    // under the last id 1000, and 1001 past it.
    QTest::addColumn<int>("id");
    QTest::newRow("-1") << -1;
    QTest::newRow("5") << 5;
    QTest::newRow("98") << 98;
    QTest::newRow("999") << 999;
    QTest::newRow("1001") << 1001;
}

void TestActionTexts::unknownIds()
{
    QFETCH(int, id);
    QCOMPARE(ActionTexts::text(id), QStringLiteral("unknown id"));
}

// The expected results show that suffixes such as "..." are added after translation, and that the
// name-order texts are built from translated pieces: "Vorname:" and "Nachname:" become "First name
// Last name".
void TestActionTexts::translatedInTheirContextsNow()
{
    FakeTranslator english;
    english.add("ApplicationWindow", "Datei", QStringLiteral("File"));
    english.add("ApplicationWindow", "Sprache", QStringLiteral("Language"));
    english.add("AddressDB", "Vorname:", QStringLiteral("First name:"));
    english.add("AddressDB", "Nachname:", QStringLiteral("Last name:"));
    english.add("Wertungsbogen", "Wettbewerb:", QStringLiteral("Event:"));
    english.add("QPlatformTheme", "Save", QStringLiteral("Store"));
    english.add("QMessageBox", "About Qt", QStringLiteral("Über Qt"));
    QCoreApplication::installTranslator(&english);
    QCOMPARE(ActionTexts::text(KesuActionFile), QStringLiteral("File"));
    QCOMPARE(ActionTexts::text(KesuActionLanguage), QStringLiteral("Language..."));
    QCOMPARE(ActionTexts::text(KesuActionFirstNameFirst), QStringLiteral("First name Last name"));
    QCOMPARE(ActionTexts::text(KesuActionFamilyNameFirst), QStringLiteral("Last name, First name"));
    QCOMPARE(ActionTexts::text(KesuActionCompetition), QStringLiteral("Event..."));
    QCOMPARE(ActionTexts::text(KesuActionSave), QStringLiteral("Store..."));
    QCOMPARE(ActionTexts::text(KesuActionAboutQt), QStringLiteral("Über Qt"));
    // After the translator is removed the German text comes back, so texts are looked up on each
    // call and not cached.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(ActionTexts::text(KesuActionFile), QStringLiteral("Datei"));
}

void TestActionTexts::relabelGivesEveryIdItsText()
{
    QMenu menu;
    // Id 13 turns the text "&SaveAs ..." into the table's "Save...".
    auto *saveAs = new KesuAction(&menu, QStringLiteral("&SaveAs ..."), nullptr, nullptr, QKeySequence(), 13);
    auto *style = menu.addAction(QStringLiteral("Fusion")); // no ID: keeps its text
    QAction *separator = menu.addSeparator();
    // The separator carries 98, an id not in the table, yet its text stays empty, unlike the
    // KesuAction with unknown id 5, which gets the fallback text.
    separator->setData(98);
    auto *unknown = new KesuAction(&menu, QStringLiteral("x"), nullptr, nullptr, QKeySequence(), 5);
    ActionTexts::relabel(menu.actions());
    QCOMPARE(saveAs->text(), QStringLiteral("Save..."));
    QCOMPARE(style->text(), QStringLiteral("Fusion"));
    QVERIFY(separator->text().isEmpty());
    QCOMPARE(unknown->text(), QStringLiteral("unknown id"));
}

// Expands to main(), which sets up the test environment and the QApplication before this object is
// made.
TUMO_TEST_MAIN(TestActionTexts)
#include "tst_actiontexts.moc"
