#include "masterdatafixtures.h"
#include "sportleredit.h"
#include "sportlerlisting.h"
#include "tumoclubdataadmin.h"
#include "kesucombobox.h"
#include "tumotest.h"
#include "vereinedit.h"
#include "vereinlisting.h"
#include "vereinselector.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace masterdata;

namespace {

ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

} // namespace

class TestTuMoClubDataAdmin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsPersonsAndClubs();
    void buttonsActOnTheCurrentTab();
    void clubFilterNarrowsThePersons();
    void closesUnchangedEditors();
    void changedEditorKeepsTheDialogOpen_data();
    void changedEditorKeepsTheDialogOpen();

private:
    DbPointer db;
    int adler = 0;
    int zebra = 0;
    int anna = 0;
};

void TestTuMoClubDataAdmin::init()
{
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"));
    anna = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    storePerson(db.get(), QStringLiteral("Bert"), QStringLiteral("Zorn"), zebra);
}

void TestTuMoClubDataAdmin::cleanup()
{
    closeAllEditors();
    db.reset();
}

void TestTuMoClubDataAdmin::showsPersonsAndClubs()
{
    TuMoClubDataAdmin admin(nullptr, db.get());
    QCOMPARE(admin.windowTitle(), QStringLiteral("Vereinsdaten bearbeiten"));
    QCOMPARE(admin.tabs()->count(), 2);
    QCOMPARE(admin.tabs()->tabText(0), QStringLiteral("Personen"));
    QCOMPARE(admin.tabs()->tabText(1), QStringLiteral("Vereine"));
    QCOMPARE(admin.tabs()->currentIndex(), 0);
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItemCount(), 2);
    QCOMPARE(admin.clubListing()->treeWidget()->topLevelItemCount(), 2);
    QCOMPARE(admin.clubFilter()->currentID(), 0);
}

void TestTuMoClubDataAdmin::buttonsActOnTheCurrentTab()
{
    TuMoClubDataAdmin admin(nullptr, db.get());
    click(&admin, "newButton");
    QVERIFY(qobject_cast<SportlerEdit *>(KesuDialog::findOpen("SportlerEdit", 0)));

    admin.tabs()->setCurrentIndex(1);
    click(&admin, "newButton");
    QVERIFY(qobject_cast<VereinEdit *>(KesuDialog::findOpen("VereinEdit", 0)));

    QTreeWidget *clubs = admin.clubListing()->treeWidget();
    clubs->setCurrentItem(admin.clubListing()->findItem(zebra));
    click(&admin, "openButton");
    QVERIFY(KesuDialog::findOpen("VereinEdit", zebra));
    click(&admin, "copyButton");

    prompter()->answerButton(QMessageBox::Yes);
    click(&admin, "deleteButton");
    QCOMPARE(prompter()->last().text, QStringLiteral("Löschen nicht möglich:\nDem Verein sind noch Sportler zugeordnet!"));

    admin.tabs()->setCurrentIndex(0);
    admin.personListing()->treeWidget()->setCurrentItem(admin.personListing()->findItem(anna));
    prompter()->answerButton(QMessageBox::Yes);
    click(&admin, "deleteButton");
    QVERIFY(!admin.personListing()->findItem(anna));
    QCOMPARE(db->count("sportler"), 1);
}

void TestTuMoClubDataAdmin::clubFilterNarrowsThePersons()
{
    TuMoClubDataAdmin admin(nullptr, db.get());
    admin.clubFilter()->setCurrentVerein(zebra);
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItemCount(), 1);
    QCOMPARE(admin.clubListing()->treeWidget()->topLevelItemCount(), 2);
    admin.personListing()->neu();
    SportlerEdit *editor = qobject_cast<SportlerEdit *>(KesuDialog::findOpen("SportlerEdit", 0));
    QVERIFY(editor);
    QCOMPARE(editor->record().clubId(), zebra);
    // A club changed elsewhere leaves the filtered rows as they are.
    QTreeWidgetItem *row = admin.personListing()->treeWidget()->topLevelItem(0);
    Club club;
    QVERIFY(db->getVerein(club, adler));
    club.setFederation(QStringLiteral("BDR"));
    QVERIFY(db->updateVerein(club));
    QCOMPARE(admin.clubFilter()->currentID(), zebra);
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItem(0), row);
    admin.clubFilter()->comboBox()->setCurrentIndex(0);
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItemCount(), 2);
}

void TestTuMoClubDataAdmin::closesUnchangedEditors()
{
    QPointer<TuMoClubDataAdmin> admin = new TuMoClubDataAdmin(nullptr, db.get());
    admin->setAttribute(Qt::WA_DeleteOnClose);
    admin->show();
    QPointer<KesuDialog> person = SportlerEdit::open(db.get(), 0, anna, false, 0);
    QPointer<KesuDialog> club = VereinEdit::open(db.get(), 0, adler, false);
    QVERIFY(admin->close());
    QTRY_VERIFY(!person && !club && !admin);
    QVERIFY(prompter()->asked.isEmpty());
}

void TestTuMoClubDataAdmin::changedEditorKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("escape") << true;
}

void TestTuMoClubDataAdmin::changedEditorKeepsTheDialogOpen()
{
    QFETCH(bool, escape);
    TuMoClubDataAdmin admin(nullptr, db.get());
    admin.show();
    QPointer<SportlerEdit> changed = SportlerEdit::open(db.get(), 0, anna, false, 0);
    changed->findChild<QLineEdit *>(QStringLiteral("city"))->setText(QStringLiteral("Neustadt"));
    QPointer<KesuDialog> unchanged = VereinEdit::open(db.get(), 0, zebra, false);
    if (escape)
        QTest::keyClick(&admin, Qt::Key_Escape);
    else
        QVERIFY(!admin.close());
    QVERIFY(admin.isVisible());
    QTRY_VERIFY(!unchanged);
    QVERIFY(changed);
    QCOMPARE(changed->record().city(), QStringLiteral("Neustadt"));
    QTRY_VERIFY(prompter()->wasAsked(QStringLiteral("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.")));
    QCOMPARE(prompter()->last().title, QStringLiteral("TuMo-Qt"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
}

TUMO_TEST_MAIN(TestTuMoClubDataAdmin)
#include "tst_tumoclubdataadmin.moc"
