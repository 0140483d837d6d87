/*
 * Drives one TuMoApplication through its menus, window switching, database changes and close path.
 * initTestCase writes a DE language folder and the settings, builds the application once, and
 * shows it. Every later test uses that shared window and its database object, whose path changes
 * while the object stays the same. Questions to the user go through ScriptedPrompter: a test
 * scripts the answers before an action, then reads asked, last or wasAsked, and cleanup resets it.
 * Tests that change shared state undo it at the end so later tests find the standard database, the
 * DE language and the master-data window. These include settings, registered dialogs, the
 * exporter, the sound player and the current directory.
 */
#include "actiontextlist.h"
#include "club.h"
#include "databasecopy.h"
#include "faketranslator.h"
#include "helpviewer.h"
#include "kesudialog.h"
#include "kesuprops.h"
#include "languageselector.h"
#include "peltotitle.h"
#include "soundplayer.h"
#include "tumoapplication.h"
#include "tumoclubdatawindow.h"
#include "tumocompetition.h"
#include "tumomasterdatawindow.h"
#include "tumoproperties.h"
#include "tumostartwindow.h"
#include "tumotest.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

#include <sys/stat.h>

// An editor that holds unsaved changes or not, as the test says.
class FakeEditor : public KesuDialog
{
    Q_OBJECT

public:
    // A parentless KesuDialog whose unsaved-changes state is set by the test, for the close-path
    // tests.
    FakeEditor(AddressDB *db, bool modified) : KesuDialog(nullptr, db, 0), modified(modified)
    {
        // A close deletes the editor, which the tests observe through QPointer.
        setAttribute(Qt::WA_DeleteOnClose);
    }
    bool isModified() override { return modified; }
    // Public so a test can drop the changes before closing the editor.
    bool modified;
};

// Stands in for the venue administration of a later build.
class TuMoLocationAdmin : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;
};

class TestTuMoApplication : public QObject
{
    Q_OBJECT

private:
    // Created in initTestCase and deleted in cleanupTestCase; every test shares it.
    TuMoApplication *app = nullptr;
    static ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

    // Writes a red 30x18 flag.png into the folder, creating it if needed; with lang.txt this makes
    // DE a language folder the application finds.
    static void writeFlag(const QString &folder)
    {
        QDir().mkpath(folder);
        QPixmap flag(30, 18);
        flag.fill(Qt::red);
        QVERIFY(flag.save(folder + QStringLiteral("/flag.png")));
    }
    // Answers the database file dialog with a name.
    static void chooseFile(const QString &name)
    {
        // Any dialog other than a file dialog is rejected, so a stray question can't accept a
        // file.
        prompter()->answerDialog([name](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files)
                return int(QDialog::Rejected);
            // Selects the name as an absolute path in the current directory; the application adds
            // .ldb where it is missing, as with "turnier".
            files->selectFile(QDir::current().absoluteFilePath(name));
            return int(QDialog::Accepted);
        });
    }
    static int clubCount(TuMoDB *db)
    {
        KesuDBList<Club> clubs;
        // Counts the clubs of whatever file the database object has open at the moment.
        db->getVereine(clubs);
        return clubs.size();
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void menusAfterStartUp();
    void helpOpensOnADatabaseWithoutClubs();
    void tutorialsTellWhenNoBrowserOpens_data();
    void tutorialsTellWhenNoBrowserOpens();
    void languageChangeRelabelsTheMenus();
    void storedLanguageMustNameAFolder_data();
    void storedLanguageMustNameAFolder();
    void nameFormatAndDecimalSeparatorAreStored();
    void documentLayoutAndEndSignals();
    void endSignalCancelledPlaysTheStoredFile();
    void mainWindowSwitching();
    void masterDataWindowRunsOneDialogAtATime();
    void clubDataWindowOpensItsAdministration();
    void alternativeDatabaseRoundTrip();
    void centralCompetitionIsExportedBeforeTheSwitchBack();
    void failedSwitchKeepsThePreviousDatabase();
    void aPipeAsDatabaseIsRefusedAtOnce();
    void standardDatabaseIsReplacedOnlyByACheckedCopy();
    void backupCopyOfTheDatabaseInUse();
    void closeRoadWaitsForEditorsWithChanges();
    void closeRoadClosesOnceTheEditorHasGone();
    void closeRoadClosesUnchangedEditors();
    void startWithoutADatabase_data();
    void startWithoutADatabase();
    void damagedRowsOfTheDatabaseAreTold();
};

void TestTuMoApplication::initTestCase()
{
    writeFlag(QStringLiteral("DE"));
    QFile names(QStringLiteral("DE/lang.txt"));
    QVERIFY(names.open(QIODevice::WriteOnly));
    names.write("Deutsch\n");
    names.close();
    // Organization and application names choose where QSettings stores its values, so they must be
    // set before the settings below.
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    QSettings().setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    // No update check and no web access in the middle of these tests' questions.
    QSettings().setValue(QStringLiteral("lastUpdateCheck"), -1);
    QSettings().setValue(QStringLiteral("HTTP_enabled"), false);

    app = new TuMoApplication;
    QVERIFY(app->hasDatabase());
    // The standard database is the relative TuMo.ldb in the current directory.
    QCOMPARE(app->database()->path(), QStringLiteral("TuMo.ldb"));
    QCOMPARE(app->language(), QStringLiteral("DE"));
    // Only the question-free start: the language came from the settings.
    QVERIFY(prompter()->asked.isEmpty());
    // Shown so the close-path tests can tell whether the window is still visible.
    app->show();
}

void TestTuMoApplication::cleanupTestCase()
{
    delete app;
}

void TestTuMoApplication::cleanup()
{
    prompter()->reset();
}

void TestTuMoApplication::menusAfterStartUp()
{
    QCOMPARE(app->windowTitle(), QStringLiteral("TuMo - Qt"));
    QCOMPARE(app->objectName(), QStringLiteral("TuMo - Qt"));
    QCOMPARE(actionTextList(app->menuBar()->actions()),
             (QStringList{QStringLiteral("Datei"), QStringLiteral("Einstellungen"),
                          QStringLiteral("Werkzeuge"), QStringLiteral("Help")}));
    QCOMPARE(actionTextList(app->menuFile()->actions()),
             (QStringList{QStringLiteral("Import..."), QStringLiteral("Open..."), QStringLiteral("Save..."),
                          QStringLiteral("--"), QStringLiteral("Quit"), QStringLiteral("--")}));
    const QStringList settings = actionTextList(app->menuSettings()->actions());
    QCOMPARE(settings,
             (QStringList{QStringLiteral("Schrift"), QStringLiteral("Style"), QStringLiteral("Sprache..."),
                          QStringLiteral("Namen Format"), QStringLiteral("Dezimal Trennzeichen"),
                          QStringLiteral("Layout"), QStringLiteral("--"), QStringLiteral("Ende Signal"),
                          QStringLiteral("--"), QStringLiteral("Aktualisierung"), QStringLiteral("Internetzugriff")}));
    QCOMPARE(actionTextList(app->menuTools()->actions()), QStringList{QStringLiteral("Aktualisierung")});
    QCOMPARE(actionTextList(app->menuHelp()->actions()),
             (QStringList{QStringLiteral("Help"), QStringLiteral("überTuMo"), QStringLiteral("Tutorials"),
                          QStringLiteral("About Qt"), QStringLiteral("Tooltipps")}));
    QCOMPARE(actionTextList(app->endSignals()->actions()),
             (QStringList{QStringLiteral("Spielzeit"), QStringLiteral("Verletzung"), QStringLiteral("Pause")}));
    QVERIFY(app->tooltipEntry()->isChecked());
    QCOMPARE(app->languageCornerButton()->text(), QStringLiteral("Deutsch"));
    // At start there is no label about an alternative database in the status bar.
    QVERIFY(!app->statusBar()->isVisible() || app->statusBar()->findChildren<QLabel *>().isEmpty());
    QVERIFY(qobject_cast<TuMoMasterDataWindow *>(app->centralWidget()));
}

// A new database has no clubs yet: the help comes up by itself to show how to begin.
void TestTuMoApplication::helpOpensOnADatabaseWithoutClubs()
{
    // Runs before any test adds clubs, so the fresh database still has none.
    QCOMPARE(clubCount(app->database()), 0);
    // The help window appears later through the event loop, hence the retrying check.
    QTRY_VERIFY(HelpViewer::instance()->isVisible());
    // Above the main window, and both fully on the screen.
    HelpViewer *help = HelpViewer::instance();
    QCOMPARE(help->windowHandle()->transientParent(), app->windowHandle());
    const QRect area = app->screen()->availableGeometry();
    QTRY_VERIFY(area.contains(help->frameGeometry()));
    QTRY_VERIFY(area.contains(app->frameGeometry()));
}

void TestTuMoApplication::tutorialsTellWhenNoBrowserOpens_data()
{
    QTest::addColumn<bool>("browserMissing");
    QTest::newRow("browser") << false;
    QTest::newRow("no browser") << true;
}

void TestTuMoApplication::tutorialsTellWhenNoBrowserOpens()
{
    QFETCH(bool, browserMissing);
    // When set, opening a URL fails as if no browser were set up.
    prompter()->failOpeningUrls = browserMissing;
    QAction *tutorials = nullptr;
    for (QAction *entry : app->menuHelp()->actions()) {
        // Found by its data value 980 rather than by text or position.
        if (entry->data() == 980)
            tutorials = entry;
    }
    QVERIFY(tutorials);
    tutorials->trigger();
    // The URL attempt is recorded either way; only a failure adds the warning as the last record.
    QCOMPARE(prompter()->openedUrls.size(), 1);
    QCOMPARE(prompter()->openedUrls.first().path(), QStringLiteral("/Tutorials"));
    QCOMPARE(prompter()->last().kind, QString::fromLatin1(browserMissing ? "message" : "url"));
    if (browserMissing) {
        QCOMPARE(prompter()->last().title, QStringLiteral("TuMo - Qt"));
        QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
        QVERIFY(prompter()->last().text.endsWith(QStringLiteral(
            "konnte nicht geöffnet werden.<br><br>Wahrscheinlich ist auf dem Computer <b>kein Web-Browser</b> "
            "eingerichtet.")));
    }
}

void TestTuMoApplication::languageChangeRelabelsTheMenus()
{
    FakeTranslator english;
    english.add("ApplicationWindow", "Datei", QStringLiteral("File"));
    english.add("ApplicationWindow", "Einstellungen", QStringLiteral("Settings"));
    english.add("ApplicationWindow", "überTuMo", QStringLiteral("about TuMo"));
    english.add("TuMoApplication", "Pause", QStringLiteral("Break"));
    // The translator matches by context and source text; processEvents delivers the language
    // change so the menus relabel themselves.
    QCoreApplication::installTranslator(&english);
    QCoreApplication::processEvents();
    QCOMPARE(app->menuBar()->actions().at(0)->text(), QStringLiteral("File"));
    QCOMPARE(app->menuBar()->actions().at(1)->text(), QStringLiteral("Settings"));
    QCOMPARE(app->menuHelp()->actions().at(1)->text(), QStringLiteral("about TuMo"));
    QCOMPARE(app->endSignals()->actions().at(2)->text(), QStringLiteral("Break"));
    // Style names carry no ID and keep their text.
    QCOMPARE(app->menuSettings()->actions().at(1)->text(), QStringLiteral("Style"));

    // After removal, the labels go back to their source texts.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::processEvents();
    QCOMPARE(app->menuBar()->actions().at(0)->text(), QStringLiteral("Datei"));
    QCOMPARE(app->endSignals()->actions().at(2)->text(), QStringLiteral("Pause"));
}

void TestTuMoApplication::storedLanguageMustNameAFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("applied");
    QTest::newRow("installed") << QStringLiteral("DE") << QStringLiteral("DE");
    QTest::newRow("no folder") << QStringLiteral("XX") << QStringLiteral("DE");
    // ../.. is an existing folder yet still falls back to DE: the stored value must be a folder
    // name, not a path.
    QTest::newRow("outside") << QStringLiteral("../..") << QStringLiteral("DE");
    QTest::newRow("path") << QStringLiteral("/etc") << QStringLiteral("DE");
}

void TestTuMoApplication::storedLanguageMustNameAFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, applied);
    KesuProps::instance()->setString("LANGUAGE", stored);
    // nullptr makes setLanguage reread the stored value; no row may lead to a question.
    app->setLanguage(nullptr);
    QCOMPARE(app->language(), applied);
    QVERIFY(prompter()->asked.isEmpty());
    // Puts DE back for the tests that follow.
    KesuProps::instance()->setString("LANGUAGE", QStringLiteral("DE"));
}

void TestTuMoApplication::nameFormatAndDecimalSeparatorAreStored()
{
    QMenu *settings = app->menuSettings();
    // Indices 3 and 4 are the Namen Format and Dezimal Trennzeichen submenus, in the order checked
    // in menusAfterStartUp.
    QMenu *names = settings->actions().at(3)->menu();
    QMenu *decimal = settings->actions().at(4)->menu();
    names->actions().at(1)->trigger();
    QCOMPARE(KesuProps::instance()->getInt("NAMEFORMAT"), 1);
    names->actions().at(0)->trigger();
    QCOMPARE(KesuProps::instance()->getInt("NAMEFORMAT"), 0);
    decimal->actions().at(1)->trigger();
    QCOMPARE(KesuProps::decimalSeparator(), '.');
    decimal->actions().at(0)->trigger();
    // Index 0 stores NAMEFORMAT 0 and a comma separator; index 1 stores 1 and a point.
    QCOMPARE(KesuProps::decimalSeparator(), ',');
}

void TestTuMoApplication::documentLayoutAndEndSignals()
{
    // Without stored files, every end signal is WAVE/ENDE.wav under the current directory.
    const QString fallback = QDir::currentPath() + QStringLiteral("/WAVE/ENDE.wav");
    QCOMPARE(getDocumentLayout(), 0);
    QCOMPARE(getEndSignalFile(), fallback);
    // Index 5 is the Layout submenu; its first entry, swiss-iuc, is layout 0.
    QMenu *layouts = app->menuSettings()->actions().at(5)->menu();
    QCOMPARE(actionTextList(layouts->actions()), (QStringList{QStringLiteral("swiss-iuc"), QStringLiteral("BDR")}));
    QVERIFY(layouts->actions().at(0)->isChecked());
    layouts->actions().at(1)->trigger();
    QCOMPARE(getDocumentLayout(), 1);
    setDocumentLayout(0);

    setPauseEndSignalFile(QStringLiteral("/tmp/pause.wav"));
    QCOMPARE(getPauseEndSignalFile(), QStringLiteral("/tmp/pause.wav"));
    // A pause file changes only the pause signal; the injury signal and the general one keep the
    // fallback.
    QCOMPARE(getInjuryEndSignalFile(), fallback);
    QCOMPARE(getEndSignalFile(), fallback);
    // Clears the stored pause file so the fallback applies again.
    KesuProps::instance()->set("PauseEndSignal", nullptr);
}

void TestTuMoApplication::endSignalCancelledPlaysTheStoredFile()
{
    // Records the file names it is given instead of playing them.
    struct Recorder : SoundPlayer {
        QStringList played;
        void play(const QString &file) override { played << file; }
    } recorder;
    SoundPlayer::install(&recorder);
    QAction *injury = app->endSignals()->actions().at(1);
    // A cancelled file dialog still plays the injury signal, here the fallback file.
    prompter()->answerCancel();
    injury->trigger();
    QCOMPARE(prompter()->last().kind, QStringLiteral("open"));
    QCOMPARE(prompter()->last().title, QStringLiteral("Ende Signal"));
    QCOMPARE(recorder.played, QStringList{getInjuryEndSignalFile()});

    // A chosen file is stored and played at once.
    prompter()->answerFile(QStringLiteral("/tmp/injury.wav"));
    injury->trigger();
    QCOMPARE(getInjuryEndSignalFile(), QStringLiteral("/tmp/injury.wav"));
    QCOMPARE(recorder.played.last(), QStringLiteral("/tmp/injury.wav"));
    // Removes the recorder and the stored injury file before other tests run.
    SoundPlayer::install(nullptr);
    KesuProps::instance()->set("InjuryEndSignal", nullptr);
}

void TestTuMoApplication::mainWindowSwitching()
{
    QWidget *master = app->centralWidget();
    // Index 4 leaves the current window in place.
    app->setMainWindow(4);
    QCOMPARE(app->centralWidget(), master);
    app->openStartWindow();
    auto *start = qobject_cast<TuMoStartWindow *>(app->centralWidget());
    QVERIFY(start);
    QVERIFY(start->findChild<PeltoTitle *>()->text().contains(QStringLiteral("<b>TuMo-Qt Startmenü</b>")));
    // Button 4 of the start window switches nothing; button 2 opens the master data.
    QTest::mouseClick(start->choices()->button(4), Qt::LeftButton);
    QCOMPARE(app->centralWidget(), start);
    QTest::mouseClick(start->choices()->button(2), Qt::LeftButton);
    auto *masterWindow = qobject_cast<TuMoMasterDataWindow *>(app->centralWidget());
    QVERIFY(masterWindow);
    QVERIFY(masterWindow->findChild<PeltoTitle *>()->text().contains(QStringLiteral("<b>TuMo-Qt</b>")));
    // The master-data window's way back is its close().
    QVERIFY(masterWindow->close());
    QVERIFY(qobject_cast<TuMoStartWindow *>(app->centralWidget()));
    // Puts the master-data window back in the centre, where the next test looks for it.
    app->setMainWindow(2);
}

void TestTuMoApplication::masterDataWindowRunsOneDialogAtATime()
{
    auto *window = qobject_cast<TuMoMasterDataWindow *>(app->centralWidget());
    QVERIFY(window);
    const QList<QPushButton *> buttons = window->buttons()->findChildren<QPushButton *>();
    QStringList labels;
    for (QPushButton *button : buttons)
        labels << button->text();
    QCOMPARE(labels, (QStringList{QStringLiteral("Vereinsdaten"), QStringLiteral("Spielklassen\nVerbände\nNationen"),
                                  QStringLiteral("Spielstätten"), QStringLiteral("Karten-Ursachen"),
                                  QStringLiteral("Rangpunkte-\nSysteme"), QStringLiteral("Turnier-Systeme\nLiga-Systeme"),
                                  QStringLiteral("Wettbewerbe")}));

    QSignalSpy updates(window, &TuMoMainWindow::updateWettkampf);
    // With no dialog, execModal returns -1 and still asks for one competition update.
    QCOMPARE(window->execModal(nullptr), -1);
    QCOMPARE(updates.size(), 1);
    // A button whose administration is not built yet opens nothing.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QVERIFY(prompter()->asked.isEmpty());

    // Registering a factory under the class name makes the same button open that dialog.
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoLocationAdmin"),
                                   [](QWidget *parent, TuMoDB *) { return new TuMoLocationAdmin(parent); });
    bool panelWasDisabled = false;
    QString anchor;
    QString refusal;
    // Runs while the dialog is open: it records whether the button panel is disabled, the help
    // anchor of the active sub window, and the message that refuses closing the window.
    prompter()->answerDialog([&](QDialog *dialog) {
        panelWasDisabled = !window->buttons()->isEnabled();
        window->subWindowArea()->setActiveSubWindow(window->subWindowArea()->subWindowList().value(0));
        anchor = window->helpAnchor();
        window->close();
        refusal = prompter()->last().text;
        Q_UNUSED(dialog);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    // Unregistered right away so later tests find no such dialog.
    TuMoMainWindow::unregisterDialog(QStringLiteral("TuMoLocationAdmin"));
    QVERIFY(panelWasDisabled);
    QVERIFY(window->buttons()->isEnabled());
    QCOMPARE(anchor, QStringLiteral("TuMoMasterDataWindow_TuMoLocationAdmin"));
    QVERIFY(refusal.startsWith(QStringLiteral("Die aktuelle Aktion kann nicht unterbrochen werden!")));
    QCOMPARE(app->centralWidget(), window);
    // The sub window goes away only after the event loop runs again.
    QTRY_VERIFY(window->subWindowArea()->subWindowList().isEmpty());
    QCOMPARE(window->helpAnchor(), QStringLiteral("TuMoMasterDataWindow"));
}

void TestTuMoApplication::clubDataWindowOpensItsAdministration()
{
    int opened = 0;
    // Counts calls so the test can see the club-data window open its administration by itself.
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoClubDataAdmin"), [&opened](QWidget *parent, TuMoDB *) {
        ++opened;
        return new QDialog(parent);
    });
    // The rejected answer closes that dialog again.
    prompter()->answerDialog(int(QDialog::Rejected));
    app->setMainWindow(1);
    auto *window = qobject_cast<TuMoClubDataWindow *>(app->centralWidget());
    QVERIFY(window);
    QVERIFY(window->findChild<PeltoTitle *>()->text().contains(QStringLiteral("<b>Vereinsdaten</b>")));
    QTRY_COMPARE(opened, 1);
    TuMoMainWindow::unregisterDialog(QStringLiteral("TuMoClubDataAdmin"));
    // Back to the master-data window for the following tests.
    app->setMainWindow(2);
}

void TestTuMoApplication::alternativeDatabaseRoundTrip()
{
    TuMoDB *db = app->database();
    // Set on the standard database to show that stored properties carry over to the alternative
    // one.
    KesuProps::instance()->setString("ZEZ_LANGUAGE", QStringLiteral("de"));

    // Cancelled while the standard database is in use: nothing at all happens.
    prompter()->answerDialog(int(QDialog::Rejected));
    // The rejected file dialog is the only question, and the path stays the same.
    app->open();
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));

    // A new name becomes a new file, after the question, and the alternative database.
    prompter()->reset();
    chooseFile(QStringLiteral("turnier"));
    // Yes answers the question whether to create the missing file.
    prompter()->answerButton(QMessageBox::Yes);
    app->open();
    const QString alternative = QDir::current().absoluteFilePath(QStringLiteral("turnier.ldb"));
    QVERIFY(prompter()->wasAsked(QStringLiteral("existiert nicht.<p><b>Soll sie neu angelegt")));
    QVERIFY(prompter()->wasAsked(QStringLiteral("Sie verwenden die <b>alternative Datenbank</b>")));
    QCOMPARE(db->path(), alternative);
    QVERIFY(ApplicationWindow::alternativeDB());
    // The absolute path of the alternative database is kept in the settings under ALTERNATIVE_DB.
    QCOMPARE(QSettings().value(QStringLiteral("ALTERNATIVE_DB")).toString(), alternative);
    QCOMPARE(KesuProps::instance()->get("LANGUAGE"), QStringLiteral("DE"));
    QCOMPARE(KesuProps::instance()->get("ZEZ_LANGUAGE"), QStringLiteral("de"));
    QLabel *label = app->statusBar()->findChild<QLabel *>();
    QVERIFY(label);
    QVERIFY(label->text().contains(QStringLiteral("alternative Datenbank")));
    QVERIFY(label->text().contains(alternative));

    // Closing offers the way back; the program stays open on the standard database.
    prompter()->reset();
    prompter()->answerButton(QMessageBox::Yes);
    // Agreeing to switch back makes close return false; the window stays open on TuMo.ldb, and the
    // alternative file remains.
    QVERIFY(!app->close());
    QVERIFY(prompter()->wasAsked(QStringLiteral("Sie verwenden gerade eine alternative Datenbank.")));
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));
    QVERIFY(!ApplicationWindow::alternativeDB());
    QVERIFY(app->findChildren<QStatusBar *>().isEmpty() || !app->statusBar()->findChild<QLabel *>());
    QVERIFY(app->isVisible());
    QVERIFY(QFileInfo::exists(alternative));
}

void TestTuMoApplication::centralCompetitionIsExportedBeforeTheSwitchBack()
{
    TuMoDB *db = app->database();
    chooseFile(QStringLiteral("zentral"));
    prompter()->answerButton(QMessageBox::Yes);
    app->open();
    QVERIFY(ApplicationWindow::alternativeDB());
    // The competition is saved in the alternative database zentral.ldb.
    TuMoCompetition cup(db, QStringLiteral("Landespokal"));
    QVERIFY2(cup.save(), qPrintable(cup.message));

    QList<int> exported;
    bool exportSucceeds = false;
    // Stub exporter that records each competition ID and fails or succeeds as exportSucceeds says.
    TuMoApplication::setCompetitionExporter([&](TuMoDB *, int id) {
        exported << id;
        return exportSucceeds;
    });

    // A failed export keeps the competition's database for another try.
    prompter()->reset();
    prompter()->answerButton(QMessageBox::Yes);
    QVERIFY(!app->close());
    QVERIFY(prompter()->wasAsked(QStringLiteral("den zentral verwalteten Wettkampf <b>Landespokal</b>")));
    QCOMPARE(exported, QList<int>{cup.ID});
    QVERIFY(prompter()->wasAsked(QStringLiteral("Bei der Sicherung der Daten scheint etwas schiefgegangen")));
    QVERIFY(ApplicationWindow::alternativeDB());
    QVERIFY(db->path().endsWith(QStringLiteral("zentral.ldb")));

    // Exported, the program switches back to the user's own data and stays open.
    exportSucceeds = true;
    prompter()->reset();
    prompter()->answerButton(QMessageBox::Yes);
    QVERIFY(!app->close());
    // The second close exports again, so two IDs have been recorded in all.
    QCOMPARE(exported.size(), 2);
    QVERIFY(prompter()->wasAsked(QStringLiteral("Die Datenbank wurde erfolgreich zurückgeschaltet")));
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));
    QVERIFY(!ApplicationWindow::alternativeDB());
    QVERIFY(app->isVisible());
    // An empty function removes the stub.
    TuMoApplication::setCompetitionExporter({});
}

void TestTuMoApplication::failedSwitchKeepsThePreviousDatabase()
{
    TuMoDB *db = app->database();
    QFile junk(QStringLiteral("junk.ldb"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of 'j', which SQLite can't read as a database.
    junk.write(QByteArray(4096, 'j'));
    junk.close();

    // The switch fails, the database stays open on TuMo.ldb, and a critical message is shown.
    QVERIFY(!ApplicationWindow::switchDB(db, QStringLiteral("junk.ldb"), false));
    QVERIFY(db->isOpen());
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));
    QVERIFY(!ApplicationWindow::alternativeDB());
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);

    // The same file chosen in the dialog is refused after the probe, with the reason.
    prompter()->reset();
    chooseFile(QStringLiteral("junk.ldb"));
    QVERIFY(!ApplicationWindow::openDatabase(app, db));
    QVERIFY(prompter()->wasAsked(QStringLiteral("Die angegebenen Datei kann nicht verwendet werden!")));
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));
    QVERIFY(db->isOpen());
}

void TestTuMoApplication::aPipeAsDatabaseIsRefusedAtOnce()
{
    // SQLite would wait in its first read for a writer of the pipe that never comes.
    TuMoDB *db = app->database();
    QFile::remove(QStringLiteral("pipe.ldb"));
    // mkfifo fails on an existing name, hence the removal first; mode 0600.
    QCOMPARE(mkfifo("pipe.ldb", 0600), 0);

    // switchDB, openDatabase and replaceStandardDB all refuse the pipe with the same reason.
    QVERIFY(!ApplicationWindow::switchDB(db, QStringLiteral("pipe.ldb"), false));
    QVERIFY(prompter()->wasAsked(QStringLiteral("keine gewöhnliche Datei")));
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));
    QVERIFY(db->isOpen());
    QVERIFY(!ApplicationWindow::alternativeDB());

    prompter()->reset();
    chooseFile(QStringLiteral("pipe.ldb"));
    QVERIFY(!ApplicationWindow::openDatabase(app, db));
    QVERIFY(prompter()->wasAsked(QStringLiteral("Die angegebenen Datei kann nicht verwendet werden!")));
    QVERIFY(prompter()->wasAsked(QStringLiteral("keine gewöhnliche Datei")));
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));

    prompter()->reset();
    QVERIFY(!ApplicationWindow::replaceStandardDB(db, QStringLiteral("pipe.ldb")));
    QVERIFY(prompter()->wasAsked(QStringLiteral("keine gewöhnliche Datei")));
    QVERIFY(db->isOpen());
}

void TestTuMoApplication::standardDatabaseIsReplacedOnlyByACheckedCopy()
{
    TuMoDB *db = app->database();
    Club ours;
    ours.setName(QStringLiteral("RV Eigene Daten"));
    // The standard database holds one club before the replacement.
    QVERIFY(db->addVerein(ours) > 0);

    {
        // Scoped so this second connection to sicherung.ldb is gone before the file is copied.
        TuMoDB other;
        QVERIFY(other.open(QStringLiteral("sicherung.ldb")));
        Club theirs;
        theirs.setName(QStringLiteral("RSV Sicherung"));
        QVERIFY(other.addVerein(theirs) > 0);
        Club second;
        second.setName(QStringLiteral("RC Zwei"));
        QVERIFY(other.addVerein(second) > 0);
    }

    // A damaged file never replaces the standard database.
    QFile junk(QStringLiteral("kaputt.ldb"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // Starts with the SQLite header text, but the rest is garbage.
    junk.write(QByteArray("SQLite format 3") + QByteArray(4000, '\x07'));
    junk.close();
    QVERIFY(!ApplicationWindow::replaceStandardDB(db, QStringLiteral("kaputt.ldb")));
    QVERIFY(db->isOpen());
    QCOMPARE(clubCount(db), 1);
    // The failed replacement leaves no TuMo.ldb.* files behind.
    QVERIFY(QDir().entryList({QStringLiteral("TuMo.ldb.*")}, QDir::Files | QDir::Hidden).isEmpty());

    // "Standard" in the dialog: the standard file becomes a copy of the chosen one.
    prompter()->reset();
    chooseFile(QStringLiteral("sicherung.ldb"));
    // Choice 1 is Standard: the chosen file's content replaces TuMo.ldb instead of becoming the
    // alternative.
    prompter()->answerChoice(1);
    QVERIFY(ApplicationWindow::openDatabase(app, db));
    QVERIFY(prompter()->wasAsked(QStringLiteral("Wie wollen Sie die Datenbank verwenden?")));
    QCOMPARE(db->path(), QStringLiteral("TuMo.ldb"));
    // Two clubs now: the copy's, not the one added above.
    QCOMPARE(clubCount(db), 2);
    QVERIFY(!ApplicationWindow::alternativeDB());
    QVERIFY(QFileInfo::exists(QStringLiteral("sicherung.ldb")));
}

void TestTuMoApplication::backupCopyOfTheDatabaseInUse()
{
    TuMoDB *db = app->database();
    const int clubs = clubCount(db);
    QString error;
    // Copies the database that is open and in use into kopie.ldb.
    QVERIFY(DatabaseCopy::copy(*db, QStringLiteral("kopie.ldb"), &error));
    {
        TuMoDB copy;
        QVERIFY(copy.open(QStringLiteral("kopie.ldb"), true));
        // The copy holds the same number of clubs as the original.
        QCOMPARE(clubCount(&copy), clubs);
    }

    // Through the File menu; a cancelled dialog copies nothing and reports true.
    prompter()->answerDialog(int(QDialog::Rejected));
    // A cancelled dialog copies nothing, yet saveAs returns true.
    QVERIFY(app->saveAs());
}

void TestTuMoApplication::closeRoadWaitsForEditorsWithChanges()
{
    QPointer<FakeEditor> editor(new FakeEditor(app->database(), true));
    editor->show();
    // An editor with changes refuses the close; the message about it comes later through the event
    // loop.
    QVERIFY(!app->close());
    QVERIFY(app->isVisible());
    QTRY_VERIFY(prompter()->wasAsked(QStringLiteral("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.")));
    QCOMPARE(prompter()->last().title, QStringLiteral("DaGi-Qt"));
    QVERIFY(editor->isVisible());
    QVERIFY(app->isVisible());

    editor->modified = false;
    editor->close();
    // Unmodified and closed, the editor deletes itself; the main window stays, since the earlier
    // close was refused.
    QTRY_VERIFY(editor.isNull());
    QVERIFY(app->isVisible());
}

void TestTuMoApplication::closeRoadClosesOnceTheEditorHasGone()
{
    QPointer<FakeEditor> editor(new FakeEditor(app->database(), true));
    editor->show();
    QVERIFY(!app->close());
    editor->modified = false;
    // Closed before the event loop runs, so the waiting close finds no changes and closes the
    // window without the message.
    editor->close();
    QTRY_VERIFY(!app->isVisible());
    QVERIFY(!prompter()->wasAsked(QStringLiteral("Bitte schliessen Sie die Fenster")));
    // Shown again for the tests that follow.
    app->show();
}

void TestTuMoApplication::closeRoadClosesUnchangedEditors()
{
    QPointer<FakeEditor> editor(new FakeEditor(app->database(), false));
    editor->show();
    // An unchanged editor doesn't hold up the close; it is closed and deleted with the window.
    QVERIFY(app->close());
    QTRY_VERIFY(editor.isNull());
    QTRY_VERIFY(!app->isVisible());
    app->show();
}

void TestTuMoApplication::startWithoutADatabase_data()
{
    QTest::addColumn<QString>("alternative");
    QTest::addColumn<bool>("standardBroken");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("told");
    QTest::newRow("alternative fails, standard opens") << QStringLiteral("fehlt/alt.ldb") << false << true
        << QStringLiteral("Es wird die Standard Datenbank verwendet.");
    // No alternative is stored, and the standard file can't be opened, so the program must stop.
    QTest::newRow("nothing opens") << QString() << true << false
        << QStringLiteral("Das Programm wird beendet.");
}

// Start-up never runs on no database: it falls back to the standard file, or stops.
void TestTuMoApplication::startWithoutADatabase()
{
    QFETCH(QString, alternative);
    QFETCH(bool, standardBroken);
    QFETCH(bool, runs);
    QFETCH(QString, told);
    const QString here = QDir::currentPath();
    // A folder per data row with spaces replaced, so each row starts from empty files.
    const QString folder = QStringLiteral("start-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir::setCurrent(folder));
    if (standardBroken)
        QVERIFY(QDir().mkpath(QStringLiteral("TuMo.ldb")));
    QSettings().setValue(QStringLiteral("ALTERNATIVE_DB"), alternative);
    {
        // Scoped so this second application is destroyed before the directory and settings are
        // restored.
        TuMoApplication second;
        QCOMPARE(second.hasDatabase(), runs);
        QVERIFY(prompter()->wasAsked(told));
        // A second application that does run has fallen back to the standard database, not the
        // alternative.
        QVERIFY(!ApplicationWindow::alternativeDB() || !runs);
    }
    QSettings().remove(QStringLiteral("ALTERNATIVE_DB"));
    QVERIFY(QDir::setCurrent(here));
    // Points the shared properties back at the first application's database.
    KesuProps::instance()->setDB(app->database());
}

// The damaged rows that reads of the program's database leave out are told to the user
// once the event loop runs again.
void TestTuMoApplication::damagedRowsOfTheDatabaseAreTold()
{
    TuMoDB *db = app->database();
    const QString named = QStringLiteral("Ein Eintrag der Tabelle TuMoTeams ist beschädigt: „6a“ in der Spalte ak ist "
                                         "keine gültige Zahl.");
    // Emitted by hand; the message must not come up inside the emit.
    emit db->damagedRowFound(named);
    QVERIFY(prompter()->asked.isEmpty());
    // Exactly one warning appears once the event loop has run.
    QTRY_COMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QVERIFY(prompter()->last().text.endsWith(QStringLiteral("<p>") + named + QStringLiteral("</html>")));
}

TUMO_TEST_MAIN(TestTuMoApplication)
#include "tst_tumoapplication.moc"
