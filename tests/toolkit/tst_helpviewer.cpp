/*
 * Drives the single help window through the static calls setSource and showHelp, and through
 * checkAnchorClicked, using small pages that initTestCase writes under DE and EN. QtTest runs the
 * slots in the order they are declared, and they share one HelpViewer instance, so each slot
 * starts from the state the one before it left: the source set first, then the visible window, the
 * cursor and the history. ScriptedPrompter records what would have been opened or shown,
 * FakeTranslator triggers language changes, and a KesuDB on help.ldb backs KesuProps for the
 * stored-language rows.
 */
#include "faketranslator.h"
#include "helpviewer.h"
#include "kesudb.h"
#include "kesuprops.h"
#include "tumotest.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>

class TestHelpViewer : public QObject
{
    Q_OBJECT

private:
    // Opened in initTestCase and used only by the stored-language test, as the store behind
    // KesuProps.
    KesuDB db;

    // Creates the folder first so that a relative path such as DE/help.html can be written. If the
    // file cannot be opened, QVERIFY fails the test and returns from this void helper.
    static void writePage(const QString &path, const QString &body)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<html><body>%1</body></html>").arg(body).toUtf8());
    }
    static QTextBrowser *browser() { return HelpViewer::instance()->textBrowser(); }

private slots:
    void initTestCase();
    void sourceFollowsTheSearchPaths();
    void oneWindowForAllRequests();
    void openingLeavesTheKeyboardToTheMainWindow();
    void searchWrapsOnceAtTheEnd();
    void historyButtonsFollowTheBrowser();
    void languageLinksSwitchTheFolder();
    void outsideAddressesGoToTheDesktop_data();
    void outsideAddressesGoToTheDesktop();
    void languageChangeReloadsFromTheNewFolder();
    void storedLanguageNamesOnlyAFolder_data();
    void storedLanguageNamesOnlyAFolder();
};

void TestHelpViewer::initTestCase()
{
    // The 80 filler paragraphs before and after the middle anchor make the page tall enough that
    // jumping to TuMoApplication has to scroll. They also give "Zeile 7" many hits: Zeile 7 and
    // Zeile 70 to 79 in each block, 22 in all.
    QString filler;
    for (int i = 0; i < 80; ++i)
        filler += QStringLiteral("<p>Zeile %1</p>").arg(i);
    // The German page has the anchor Anfang at the top, TuMoApplication in the middle followed by
    // a link to page2.html, and the word Torwart once near the top.
    writePage(QStringLiteral("DE/help.html"),
              QStringLiteral("<a name=\"Anfang\"></a><p>Deutsche Hilfe Torwart</p>") + filler
                  + QStringLiteral("<a name=\"TuMoApplication\"></a><p>Hauptfenster</p>"
                                   "<a href=\"page2.html\">weiter</a>") + filler);
    writePage(QStringLiteral("DE/page2.html"), QStringLiteral("<p>Zweite Seite</p>"));
    // EN has only help.html. The language tests use it to see which folder a page was loaded from.
    writePage(QStringLiteral("EN/help.html"), QStringLiteral("<p>English help</p>"));
    QVERIFY(db.open(QStringLiteral("help.ldb")));
}

void TestHelpViewer::sourceFollowsTheSearchPaths()
{
    // There is no NL folder, yet the German text is shown. The expected search paths are NL, the
    // working directory, then DE twice, so a page missing from the first folder comes from DE.
    HelpViewer::setSource(QStringLiteral("NL"), QStringLiteral("help.html"));
    HelpViewer *viewer = HelpViewer::instance();
    // setSource alone creates the instance but does not show it.
    QVERIFY(!viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("TuMo HelpViewer"));
    QCOMPARE(viewer->size(), QSize(640, 700));
    QCOMPARE(browser()->searchPaths(), QStringList({"NL", ".", "DE", "DE"}));
    QVERIFY(browser()->toPlainText().contains(QStringLiteral("Deutsche Hilfe")));
}

void TestHelpViewer::oneWindowForAllRequests()
{
    // Jumping to the middle anchor scrolls down. The scroll value is kept so it can be compared
    // with the later jump to the top.
    HelpViewer::showHelp(QStringLiteral("TuMoApplication"));
    HelpViewer *viewer = HelpViewer::instance();
    QVERIFY(viewer->isVisible());
    const int scrolled = browser()->verticalScrollBar()->value();
    QVERIFY(scrolled > 0);
    // Asking for help while the window is minimized must give back the same window, restored, not
    // a second one.
    viewer->showMinimized();
    HelpViewer::showHelp("Anfang");
    QCOMPARE(HelpViewer::instance(), viewer);
    QVERIFY(!viewer->isMinimized());
    // Anfang lies above TuMoApplication, so the scroll bar moves up.
    QVERIFY(browser()->verticalScrollBar()->value() < scrolled);
    HelpViewer::showHelp(QString()); // no anchor: stays where it is
    QVERIFY(viewer->isVisible());
}

// The help opens above the window that asked and fully on its screen (the help's 700
// pixels are more than the test screen has), while the keyboard stays with that window.
void TestHelpViewer::openingLeavesTheKeyboardToTheMainWindow()
{
    // Hidden first so that showHelp opens the window again while the new main window is the active
    // one.
    HelpViewer::instance()->hide();
    QMainWindow main;
    auto *quit = new QAction(QStringLiteral("Beenden"), &main);
    main.addAction(quit);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Counts the triggers of the Ctrl+Q action; the spy is checked at the end to show the keyboard
    // stayed with the main window.
    QSignalSpy quitting(quit, &QAction::triggered);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    HelpViewer::showHelp(QStringLiteral("TuMoApplication"));
    QVERIFY(QTest::qWaitForWindowExposed(HelpViewer::instance()));
    // Lets the events that follow showing run before the test checks that activation did not move
    // to the help.
    QCoreApplication::processEvents();
    QVERIFY(HelpViewer::instance()->isVisible());
    QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&main));
    HelpViewer *viewer = HelpViewer::instance();
    // The help's window is transient for the main window, which keeps it above the window that
    // asked.
    QCOMPARE(viewer->windowHandle()->transientParent(), main.windowHandle());
    // QTRY keeps processing events until the window manager has placed the frame inside the
    // available area; the 700-pixel height has to be fitted onto the screen.
    QTRY_VERIFY(main.screen()->availableGeometry().contains(viewer->frameGeometry()));
    // The main window's shortcuts go on working.
    QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(quitting.count(), 1);
}

void TestHelpViewer::searchWrapsOnceAtTheEnd()
{
    auto *line = HelpViewer::instance()->findChild<QLineEdit *>(QStringLiteral("searchLine"));
    // The cursor is put at the end of the document. Torwart occurs only near the top, so finding
    // it needs the search to go round to the start.
    QTextCursor end = browser()->textCursor();
    end.movePosition(QTextCursor::End);
    browser()->setTextCursor(end);
    line->setText(QStringLiteral("Torwart"));
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(browser()->textCursor().selectedText(), QStringLiteral("Torwart"));

    // A word that is not on the page leaves no selection, and the cursor ends no further on than
    // the previous hit.
    const int position = browser()->textCursor().position();
    line->setText(QStringLiteral("Schiedsrichter"));
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(browser()->textCursor().selectedText().isEmpty());
    QVERIFY(browser()->textCursor().position() <= position);

    // Repeated Return steps through the hits.
    line->setText(QStringLiteral("Zeile 7"));
    // With 22 hits for Zeile 7, a second Return has to move to a later hit rather than select the
    // same one again.
    QTest::keyClick(line, Qt::Key_Return);
    const int first = browser()->textCursor().position();
    QTest::keyClick(line, Qt::Key_Return);
    QVERIFY(browser()->textCursor().position() > first);
}

void TestHelpViewer::historyButtonsFollowTheBrowser()
{
    HelpViewer::setSource(QStringLiteral("DE"), QStringLiteral("help.html"));
    // Clearing the history right after reloading means the back button starts out disabled.
    browser()->clearHistory();
    auto *back = HelpViewer::instance()->findChild<QToolButton *>(QStringLiteral("backButton"));
    auto *forward = HelpViewer::instance()->findChild<QToolButton *>(QStringLiteral("forwardButton"));
    QVERIFY(!back->isEnabled());
    // Called directly, as a clicked link would call it. The relative page2.html is found through
    // the DE search path.
    HelpViewer::instance()->checkAnchorClicked(QUrl(QStringLiteral("page2.html")));
    QVERIFY(browser()->toPlainText().contains(QStringLiteral("Zweite Seite")));
    QVERIFY(back->isEnabled());
    // Going back returns to the German start page and enables the forward button.
    QTest::mouseClick(back, Qt::LeftButton);
    QVERIFY(browser()->toPlainText().contains(QStringLiteral("Deutsche Hilfe")));
    QVERIFY(forward->isEnabled());
}

void TestHelpViewer::languageLinksSwitchTheFolder()
{
    HelpViewer::setSource(QStringLiteral("DE"), QStringLiteral("help.html"));
    // A setlang: link puts the named folder first in the search paths and reloads the page from
    // there.
    HelpViewer::instance()->checkAnchorClicked(QUrl(QStringLiteral("setlang:EN")));
    QCOMPARE(browser()->searchPaths().first(), QStringLiteral("EN"));
    QVERIFY(browser()->toPlainText().contains(QStringLiteral("English help")));

    // A link names a folder beside the help, never a way out of it.
    HelpViewer::instance()->checkAnchorClicked(QUrl(QStringLiteral("SETLANG:..")));
    // With ".." the folder stays EN.
    QCOMPARE(browser()->searchPaths().first(), QStringLiteral("EN"));
    // A path that climbs out of the help folder still ends up as the plain folder DE, and the
    // German page is loaded.
    HelpViewer::instance()->checkAnchorClicked(QUrl(QStringLiteral("setlang:../../DE")));
    QCOMPARE(browser()->searchPaths().first(), QStringLiteral("DE"));
    QVERIFY(browser()->toPlainText().contains(QStringLiteral("Deutsche Hilfe")));
}

void TestHelpViewer::outsideAddressesGoToTheDesktop_data()
{
    QTest::addColumn<bool>("browserMissing");
    QTest::newRow("browser") << false;
    QTest::newRow("no browser") << true;
}

void TestHelpViewer::outsideAddressesGoToTheDesktop()
{
    QFETCH(bool, browserMissing);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    // The prompter is shared by all tests, so it is reset first. failOpeningUrls makes opening a
    // web address fail, as if no browser were installed.
    prompter->reset();
    prompter->failOpeningUrls = browserMissing;
    const QString before = browser()->toPlainText();
    // An http(s) link goes to the prompter exactly once and leaves the help page unchanged in both
    // rows.
    HelpViewer::instance()->checkAnchorClicked(QUrl(QStringLiteral("https://example.org/regeln")));
    QCOMPARE(prompter->openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/regeln"))});
    QCOMPARE(browser()->toPlainText(), before);
    // A page that could not be opened is told, not dropped without a word.
    QCOMPARE(prompter->last().kind, QString::fromLatin1(browserMissing ? "message" : "url"));
    if (browserMissing) {
        QCOMPARE(prompter->last().title, QStringLiteral("TuMo HelpViewer"));
        QCOMPARE(prompter->last().text,
                 QStringLiteral("Die Seite https://example.org/regeln konnte nicht geöffnet werden.<br><br>"
                                "Wahrscheinlich ist auf dem Computer <b>kein Web-Browser</b> eingerichtet."));
    }
    // Reset again so later tests do not see this test's recorded prompts.
    prompter->reset();
}

void TestHelpViewer::languageChangeReloadsFromTheNewFolder()
{
    HelpViewer::setSource(QStringLiteral("DE"), QStringLiteral("help.html"));
    FakeTranslator english;
    // Translating the language code DE to EN in the KesuBaseText context is enough to move the
    // help to the EN folder.
    english.add("KesuBaseText", "DE", QStringLiteral("EN"));
    QCoreApplication::installTranslator(&english); // sends LanguageChange to every widget
    // Delivers any LanguageChange that went through the event queue before the folder is checked.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(browser()->searchPaths().first(), QStringLiteral("EN"));
    QVERIFY(browser()->toPlainText().contains(QStringLiteral("English help")));
    // Removing the translator and delivering the change again brings the folder back to DE.
    QCoreApplication::removeTranslator(&english);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(browser()->searchPaths().first(), QStringLiteral("DE"));
}

void TestHelpViewer::storedLanguageNamesOnlyAFolder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("paths");
    // The stored value gb becomes the folder GB, placed after the working directory and before DE.
    // The DE entry then appears once instead of twice.
    QTest::newRow("gb") << "gb" << QStringList({"NL", ".", "GB", "DE"});
    // Stored values that are paths, whether relative ones climbing out or absolute ones, are
    // dropped, leaving only three search paths.
    QTest::newRow("way out") << "../../etc" << QStringList({"NL", ".", "DE"});
    QTest::newRow("absolute") << "/tmp" << QStringList({"NL", ".", "DE"});
}

void TestHelpViewer::storedLanguageNamesOnlyAFolder()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, paths);
    // KesuProps needs the database before setString can store the language. Each row overwrites
    // the value stored by the row before it.
    KesuProps::instance()->setDB(&db);
    QVERIFY(KesuProps::instance()->setString("ZEZ_LANGUAGE", stored));
    HelpViewer::setSource(QStringLiteral("NL"), QStringLiteral("help.html"));
    QCOMPARE(browser()->searchPaths(), paths);
}

TUMO_TEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
