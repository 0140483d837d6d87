/*
 * Opens a master-data window on its own database and checks, for each of the four left buttons,
 * which administration dialog class and window title it opens. While that dialog is being
 * answered, the button panel must be disabled, and clicks on the other buttons must open nothing,
 * so exactly one prompt is recorded. After the dialog is rejected, the panel is enabled again and
 * no sub-window remains in the window's area.
 */
#include "kesuprops.h"
#include "masterdataadmins.h"
#include "tumodb.h"
#include "tumomasterdatawindow.h"
#include "tumotest.h"

#include <QDialog>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>

// The left buttons of the master-data window open the master-data administrations, one
// at a time.
class TestMasterDataAdmins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonsOpenTheirAdministrations_data();
    void buttonsOpenTheirAdministrations();

private:
    TuMoDB *db = nullptr;
    TuMoMasterDataWindow *window = nullptr;
};

void TestMasterDataAdmins::initTestCase()
{
    db = new TuMoDB;
    // The database file is created in the test's working directory, and KesuProps is bound to it
    // before the administrations are registered and the window is built.
    QVERIFY(db->open(QStringLiteral("admins.ldb")));
    KesuProps::instance()->setDB(db);
    registerMasterDataAdministrations();
    window = new TuMoMasterDataWindow(nullptr, db);
    window->show();
}

void TestMasterDataAdmins::cleanupTestCase()
{
    delete window;
    // KesuProps is unbound before the database it points to is deleted.
    KesuProps::instance()->setDB(nullptr);
    delete db;
}

void TestMasterDataAdmins::buttonsOpenTheirAdministrations_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    // The button column indexes the list from findChildren, so these rows rely on the buttons
    // being found in this order.
    QTest::newRow("club data") << 0 << "TuMoClubDataAdmin" << "Vereinsdaten bearbeiten";
    QTest::newRow("leagues, federations, nations") << 1 << "TuMoNationFederationAdmin" << "Stammdaten bearbeiten";
    QTest::newRow("venues") << 2 << "TuMoLocationAdmin" << "Spielstätten bearbeiten";
    QTest::newRow("card reasons") << 3 << "TuMoCardReasonAdmin" << "Karten Ursachen bearbeiten";
}

void TestMasterDataAdmins::buttonsOpenTheirAdministrations()
{
    QFETCH(int, button);
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    prompter->reset();
    const QList<QPushButton *> buttons = window->buttons()->findChildren<QPushButton *>();
    QStringList opened;
    bool panelDisabled = false;
    // The answer is registered before the click that opens the dialog. It runs while the dialog is
    // up, which is the only moment the disabled panel and the blocked buttons can be observed.
    prompter->answerDialog([&](QDialog *shown) {
        opened << QString::fromLatin1(shown->metaObject()->className()) << shown->windowTitle();
        panelDisabled = !window->buttons()->isEnabled();
        // The other buttons open nothing while one administration runs.
        for (QPushButton *other : buttons)
            QTest::mouseClick(other, Qt::LeftButton);
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(buttons.at(button), Qt::LeftButton);
    QCOMPARE(opened, (QStringList{dialog, title}));
    QVERIFY(panelDisabled);
    // A single entry proves that the extra clicks made inside the callback opened no second
    // administration.
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(window->buttons()->isEnabled());
    // Polled rather than checked once, because the sub-windows may only go away after further
    // event processing.
    QTRY_VERIFY(window->subWindowArea()->subWindowList().isEmpty());
}

TUMO_TEST_MAIN(TestMasterDataAdmins)
#include "tst_masterdataadmins.moc"
