/*
 * Opens the program's main window on its master-data view and clicks the administration buttons,
 * found by their German labels. The scripted prompter answers each opened dialog through a
 * callback that records its title, tabs and listing state for the checks after the click.
 * initTestCase sets language and update and HTTP settings, registers the administrations and
 * builds the window once for all tests; cleanupTestCase deletes it. The last test triggers the
 * file menu's import and checks that the template import's outside sources are set.
 */
#include "administrations.h"
#include "kesuaction.h"
#include "templateimport.h"
#include "tumoapplication.h"
#include "tumocompetitionadmin.h"
#include "tumocompetitionedit.h"
#include "tumocompetitionlisting.h"
#include "tumocompetitiontemplateadmin.h"
#include "tumomasterdatawindow.h"
#include "tumorankingpointsadmin.h"
#include "tumorankingpointslisting.h"
#include "tumotest.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

// The competition administrations as the program reaches them: from the buttons of the
// real master-data window, with their outside sources connected.
class TestCompetitionAdministration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void competitionButtonOpensTheAdministration();
    void rankingPointsButtonOpensTheAdministration();
    void templateButtonOpensTheAdministration();
    void outsideSourcesAreConnected();

private:
    QPushButton *button(const QString &label);
    // The process-wide scripted prompter; answerDialog installs the callback that receives the
    // dialogs a click opens and returns their result.
    static ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

    // Built once in initTestCase and shared by all tests, so a competition saved by one test stays
    // for the next.
    TuMoApplication *app = nullptr;
};

void TestCompetitionAdministration::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    QSettings().setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    QSettings().setValue(QStringLiteral("lastUpdateCheck"), -1);
    QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
    // Registered before the window is built, whose buttons open these administrations.
    registerCompetitionAdministrations();
    app = new TuMoApplication;
    QVERIFY(app->hasDatabase());
    // 2 is the main window that button() expects: it casts centralWidget to TuMoMasterDataWindow.
    app->setMainWindow(2);
    app->show();
    prompter()->reset();
}

void TestCompetitionAdministration::cleanupTestCase()
{
    delete app;
}

QPushButton *TestCompetitionAdministration::button(const QString &label)
{
    // Searches only the buttons of the master-data window's button area and matches the whole
    // text, line break included; without such a window or button the result is nullptr.
    auto *window = qobject_cast<TuMoMasterDataWindow *>(app->centralWidget());
    if (!window)
        return nullptr;
    for (QPushButton *b : window->buttons()->findChildren<QPushButton *>()) {
        if (b->text() == label)
            return b;
    }
    return nullptr;
}

void TestCompetitionAdministration::competitionButtonOpensTheAdministration()
{
    TuMoCompetition running(app->database(), QStringLiteral("Bezirksliga"));
    // QFINDTESTDATA resolves the template path relative to the test source; a failed import stops
    // the test.
    QVERIFY(running.importFile(QFINDTESTDATA("../../workdir/TUMO_Templates/Liga 6 Mannschaften Hin- und Rückrunde.lig")));
    running.state = TuMoCompetition::Current;
    QVERIFY(running.save());

    QString title;
    QStringList tabs;
    QString status;
    QString shownTab;
    // Everything the dialog shows is copied into locals inside the callback, since the dialog is
    // closed before the click returns.
    prompter()->answerDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        auto *admin = qobject_cast<TuMoCompetitionAdmin *>(dialog);
        if (!admin)
            return int(QDialog::Rejected);
        QTabWidget *tabWidget = admin->findChild<QTabWidget *>();
        for (int i = 0; i < tabWidget->count(); ++i)
            tabs << tabWidget->tabText(i);
        // Selecting the second tab, aktuell, reads listing 1, whose first row must be the
        // competition saved above.
        tabWidget->setCurrentIndex(1);
        status = admin->listing(1)->statusLine()->text();
        shownTab = admin->listing(1)->treeWidget()->topLevelItem(0)->text(0);
        admin->close();
        return int(QDialog::Accepted);
    });
    QPushButton *competitions = button(QStringLiteral("Wettbewerbe"));
    QVERIFY(competitions);
    QTest::mouseClick(competitions, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Wettbewerbe bearbeiten"));
    QCOMPARE(tabs, (QStringList{QStringLiteral("Vorbereitung"), QStringLiteral("aktuell"), QStringLiteral("beendet")}));
    // The status line counts the selected current competitions, and nothing is selected yet.
    QCOMPARE(status, QStringLiteral("0 aktuell ausgewählt"));
    QCOMPARE(shownTab, QStringLiteral("Bezirksliga"));
}

void TestCompetitionAdministration::rankingPointsButtonOpensTheAdministration()
{
    int rows = 0;
    QString title;
    prompter()->answerDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        if (auto *admin = qobject_cast<TuMoRankingPointsAdmin *>(dialog))
            rows = admin->listing()->treeWidget()->topLevelItemCount();
        dialog->close();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button(QStringLiteral("Rangpunkte-\nSysteme")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Rangpunkte bearbeiten"));
    // Twelve ranking-point systems are expected in the listing of the program's database.
    QCOMPARE(rows, 12);
}

void TestCompetitionAdministration::templateButtonOpensTheAdministration()
{
    QString title;
    prompter()->answerDialog([&](QDialog *dialog) {
        title = dialog->windowTitle();
        dialog->close();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(button(QStringLiteral("Turnier-Systeme\nLiga-Systeme")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Spielsysteme bearbeiten"));
}

void TestCompetitionAdministration::outsideSourcesAreConnected()
{
    // The file menu's import belongs to the registration import, which the program
    // installs on its own; the administrations leave it alone.
    prompter()->reset();
    QAction *import = nullptr;
    for (QAction *action : app->findChildren<QAction *>()) {
        // The action is picked by its data value and its text; when several match, the last one
        // wins.
        if (action->data().toInt() == 10 && action->text().contains(QStringLiteral("Import")))
            import = action;
    }
    QVERIFY(import);
    import->trigger();
    // Triggering the import must not raise any prompt through the scripted prompter.
    QVERIFY(prompter()->asked.isEmpty());

    // Each outside source must already be set once the window is built.
    QVERIFY(TemplateImport::competitionSender());
    QVERIFY(TemplateImport::matchPlanReader());
    QVERIFY(TemplateImport::resultsSite().read);
    // A link that is no web address is refused before anything is fetched.
    QList<QStringList> rows;
    QString error;
    QVERIFY(!TemplateImport::resultsSite().read(QStringLiteral("file:///etc/passwd"), rows, &error));
    QVERIFY2(error.contains(QStringLiteral("keine http- oder https-Adresse")), qPrintable(error));
}

TUMO_TEST_MAIN(TestCompetitionAdministration)
#include "tst_competitionadministration.moc"
