/*
 * Tests for the club form in its two modes, chosen by the constructor's last argument. In editing
 * mode, name, nation, federation, number and logo inputs show the Club passed in and write typed
 * input straight back into it. In selecting mode a club selector and a single-club box take the
 * place of the name, nation and logo inputs. The chosen club is then loaded into the record, with
 * federation and number shown read only. Each test starts from a fresh database holding the two
 * clubs stored in init.
 */
#include "kesulineedit.h"
#include "logoinput.h"
#include "masterdatafixtures.h"
#include "nationselector.h"
#include "tumotest.h"
#include "vereinselector.h"
#include "vereinview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace masterdata;

class TestVereinView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editingModeShowsTheFields();
    void showingKeepsTheTexts();
    void showingKeepsTheLogo_data();
    void showingKeepsTheLogo();
    void typedInputReachesTheRecord();
    void selectingModeLoadsTheChosenClub();
    void singleClubBoxNarrowsToTheClub();
    void clickOnTheBoxIsReported();

private:
    DbPointer db;
    int adler = 0;
    int zebra = 0;
};

void TestVereinView::init()
{
    db = freshDb();
    QVERIFY(db);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"), QStringLiteral("GER"), QStringLiteral("BDR"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"), QStringLiteral("SUI"), QStringLiteral("SRB"));
}

void TestVereinView::cleanup()
{
    db.reset();
}

void TestVereinView::editingModeShowsTheFields()
{
    Club club;
    QVERIFY(db->getVerein(club, adler));
    VereinView view(nullptr, db.get(), &club, false);
    QCOMPARE(view.title(), QStringLiteral("Verein:"));
    QCOMPARE(view.nameEdit()->text(), QStringLiteral("RV Adler"));
    QCOMPARE(view.nationSelector()->currentText(), QStringLiteral("GER"));
    QCOMPARE(view.federationEdit()->text(), QStringLiteral("BDR"));
    QVERIFY(!view.federationEdit()->isReadOnly());
    QVERIFY(view.logoInput());
    // The logo input is limited to 300 × 300; the "larger than the maximum" data row shows the
    // effect.
    QCOMPARE(view.logoInput()->maxSize(), QSize(300, 300));
    QVERIFY(!view.clubSelector());
    QVERIFY(!view.singleClubBox());
}

void TestVereinView::showingKeepsTheTexts()
{
    Club club;
    club.setId(7);
    // As a record read from an old file may hold them.
    club.setFederation(QStringLiteral("  B  D R "));
    club.setNumber(QStringLiteral(" 12 "));
    club.setNation(QStringLiteral("XYZ"));
    // A copy taken before the view exists, so the check below proves that showing the record left
    // every field untouched, spaces and unknown nation included.
    const Club before = club;
    VereinView view(nullptr, db.get(), &club, false);
    QCOMPARE(club.federation(), QStringLiteral("  B  D R "));
    QCOMPARE(club.number(), QStringLiteral(" 12 "));
    QCOMPARE(club.nation(), QStringLiteral("XYZ"));
    QVERIFY(!(club != before));
    QCOMPARE(view.federationEdit()->text(), QStringLiteral("  B  D R "));
    QCOMPARE(view.nationSelector()->currentText(), QStringLiteral("XYZ"));
    QCOMPARE(club.id(), 7);
}

void TestVereinView::showingKeepsTheLogo_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("small") << imageBytes(50, 40) << QSize(50, 40);
    // 600 × 300 is scaled into 300 × 300 with its aspect kept: halved to 300 × 150.
    QTest::newRow("larger than the maximum") << imageBytes(600, 300) << QSize(300, 150);
    // Bytes that are no picture give a null pixmap, expected as an invalid size.
    QTest::newRow("no picture") << QByteArray("garbage") << QSize();
}

// The logo shows as the logo input holds it; the record keeps its bytes until the user
// gives another picture.
void TestVereinView::showingKeepsTheLogo()
{
    QFETCH(QByteArray, stored);
    QFETCH(QSize, shown);
    Club club;
    club.setLogo(stored);
    VereinView view(nullptr, db.get(), &club, false);
    // The record keeps exactly the stored bytes, even when the input scaled them or could not read
    // them.
    QCOMPARE(club.logo(), stored);
    QCOMPARE(view.logoInput()->pixmap().isNull(), !shown.isValid());
    if (shown.isValid())
        QCOMPARE(view.logoInput()->pixmap().size(), shown);
}

void TestVereinView::typedInputReachesTheRecord()
{
    Club club;
    VereinView view(nullptr, db.get(), &club, false);
    // Leading, trailing and doubled spaces reach the record trimmed and collapsed: "  RSV   Blau "
    // becomes "RSV Blau".
    QTest::keyClicks(view.nameEdit(), QStringLiteral("  RSV   Blau "));
    QCOMPARE(club.name(), QStringLiteral("RSV Blau"));
    // Cleared first so that the typed letters are the whole text; they reach the record
    // upper-cased.
    view.nationSelector()->lineEdit()->clear();
    QTest::keyClicks(view.nationSelector()->lineEdit(), QStringLiteral("aut"));
    QCOMPARE(club.nation(), QStringLiteral("AUT"));
    QTest::keyClicks(view.federationEdit(), QStringLiteral("ÖRV"));
    QCOMPARE(club.federation(), QStringLiteral("ÖRV"));
    QTest::keyClicks(view.numberEdit(), QStringLiteral("4711"));
    QCOMPARE(club.number(), QStringLiteral("4711"));
    view.logoInput()->setLogo(imageBytes(20, 20));
    // A logo given as a picture is stored in the record as PNG bytes, recognised here by the PNG
    // signature.
    QVERIFY(club.logo().startsWith("\x89PNG"));
    view.logoInput()->removeLogo();
    QVERIFY(club.logo().isEmpty());
}

void TestVereinView::selectingModeLoadsTheChosenClub()
{
    // The default club is set before construction, so the selecting view starts on Zebra; it is
    // set back to 0 at the end so later tests don't inherit it.
    KesuProps::setDefaultClub(zebra);
    Club club;
    VereinView view(nullptr, db.get(), &club, true);
    QVERIFY(view.clubSelector());
    QVERIFY(!view.nameEdit());
    QVERIFY(!view.nationSelector());
    QVERIFY(!view.logoInput());
    QCOMPARE(club.id(), zebra);
    QCOMPARE(view.federationEdit()->text(), QStringLiteral("SRB"));
    QVERIFY(view.federationEdit()->isReadOnly());
    QVERIFY(view.numberEdit()->isReadOnly());

    // qOverload<> picks the vereinSelected signal that has no arguments; the count is only checked
    // to be at least one.
    QSignalSpy spy(&view, qOverload<>(&VereinView::vereinSelected));
    view.clubSelector()->setCurrentVerein(adler);
    QVERIFY(spy.count() >= 1);
    QCOMPARE(club.id(), adler);
    QCOMPARE(club.nation(), QStringLiteral("GER"));
    QCOMPARE(view.federationEdit()->text(), QStringLiteral("BDR"));
    KesuProps::setDefaultClub(0);
}

void TestVereinView::singleClubBoxNarrowsToTheClub()
{
    Club club;
    VereinView view(nullptr, db.get(), &club, true);
    view.clubSelector()->setCurrentVerein(adler);
    // While the box is ticked, each change to another club reports that club; choosing the same
    // club again reports nothing, and unticking reports 0.
    QSignalSpy spy(&view, &VereinView::singleVerein);
    view.singleClubBox()->setChecked(true);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().value(0).toInt(), adler);
    view.clubSelector()->setCurrentVerein(zebra);
    QCOMPARE(spy.last().value(0).toInt(), zebra);
    const int before = spy.count();
    view.clubSelector()->setCurrentVerein(zebra);
    QCOMPARE(spy.count(), before);
    view.singleClubBox()->setChecked(false);
    QCOMPARE(spy.last().value(0).toInt(), 0);
}

void TestVereinView::clickOnTheBoxIsReported()
{
    Club club;
    VereinView view(nullptr, db.get(), &club, false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &VereinView::focused);
    QTest::mouseClick(view.nameEdit(), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    // A click on the name edit does not count; a click on the view itself, three pixels below the
    // middle of its top edge, emits focused once.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(view.width() / 2, 3));
    QCOMPARE(spy.count(), 1);
}

TUMO_TEST_MAIN(TestVereinView)
#include "tst_vereinview.moc"
