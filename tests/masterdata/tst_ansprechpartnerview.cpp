/*
 * Tests the contact box built over a club's contact person: with true as its third argument, the
 * fields are frameless and read-only and any click in the box emits focused exactly once, and with
 * false they have frames and write typed text straight into club.contact(). One fresh database is
 * opened for the whole test case, since the name format the box uses is read from its properties,
 * and it is released in cleanupTestCase. Each test builds its own club from contactClub and its
 * own view, so no test sees another's edits.
 */
#include "ansprechpartnerview.h"
#include "club.h"
#include "kesulineedit.h"
#include "kesuprops.h"
#include "masterdatafixtures.h"
#include "tumotest.h"

#include <QSignalSpy>

using namespace masterdata;

class TestAnsprechpartnerView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void readOnlyFieldsReportEveryClickOnce_data();
    void readOnlyFieldsReportEveryClickOnce();
    void editableFieldsTakeTypedText();
    void showsTheContact();
    void showingKeepsBothNamesAsStored();
    void typedNameIsSplit_data();
    void typedNameIsSplit();
    void zipContainerWidthIsFixed();

private:
    // A first name of two words, so that the tests can tell how the box splits typed names and
    // that it leaves stored names as they are.
    Club contactClub() const;
    // Owned for the whole test case; its DbCloser unbinds the property store from it before
    // deleting it.
    DbPointer db;
};

void TestAnsprechpartnerView::initTestCase()
{
    // The name format lives in the database's properties.
    db = freshDb();
    QVERIFY(db);
}

void TestAnsprechpartnerView::cleanupTestCase()
{
    // Deleted here rather than by the object's destructor, so the property store is unbound while
    // the application still runs.
    db.reset();
}

Club TestAnsprechpartnerView::contactClub() const
{
    Club club;
    club.setName(QStringLiteral("RV Adler"));
    Athlete &contact = club.contact();
    contact.setFirstName(QStringLiteral("Hans Peter"));
    contact.setFamilyName(QStringLiteral("Meier"));
    contact.setZip(QStringLiteral("12345"));
    contact.setCity(QStringLiteral("Adlerstadt"));
    contact.setStreet(QStringLiteral("Hauptstr. 1"));
    contact.setPhone(QStringLiteral("0123 4567"));
    contact.setFax(QStringLiteral("0123 4568"));
    contact.setEmail(QStringLiteral("hp@adler.example"));
    return club;
}

void TestAnsprechpartnerView::readOnlyFieldsReportEveryClickOnce_data()
{
    QTest::addColumn<QString>("field");
    // The empty name makes the row named "box", which clicks the box itself instead of one of its
    // fields.
    for (const char *name : {"contactName", "contactStreet", "contactZip", "contactCity", "contactPhone",
                             "contactFax", "contactEmail", ""})
        QTest::newRow(*name ? name : "box") << QString::fromLatin1(name);
}

void TestAnsprechpartnerView::readOnlyFieldsReportEveryClickOnce()
{
    QFETCH(QString, field);
    Club club = contactClub();
    AnsprechpartnerView view(nullptr, &club, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &AnsprechpartnerView::focused);
    if (field.isEmpty()) {
        // Half the width across and 3 pixels down, a point on the box that lies outside every line
        // edit.
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(view.width() / 2, 3));
    } else {
        KesuLineEdit *edit = view.findChild<KesuLineEdit *>(field);
        QVERIFY(edit);
        QVERIFY(edit->isReadOnly());
        QVERIFY(!edit->hasFrame());
        QTest::mouseClick(edit, Qt::LeftButton);
        const QString before = edit->text();
        // Typed after the click: a read-only field must keep its text, and the keys must not add a
        // second focused signal.
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        QCOMPARE(edit->text(), before);
    }
    // One emission for one click, whether it landed on a field or on the box.
    QCOMPARE(spy.count(), 1);
}

void TestAnsprechpartnerView::editableFieldsTakeTypedText()
{
    Club club = contactClub();
    AnsprechpartnerView view(nullptr, &club, false);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy spy(&view, &AnsprechpartnerView::focused);
    QVERIFY(view.cityEdit()->hasFrame());
    QTest::mouseClick(view.cityEdit(), Qt::LeftButton);
    // An editable field reports no click; only the empty part of the box does.
    QCOMPARE(spy.count(), 0);
    view.cityEdit()->clear();
    // Runs of spaces are collapsed and the ends trimmed as the text goes into the contact: "  Neu
    // Stadt " is stored as "Neu Stadt".
    QTest::keyClicks(view.cityEdit(), QStringLiteral("  Neu   Stadt "));
    QCOMPARE(club.contact().city(), QStringLiteral("Neu Stadt"));
    view.emailEdit()->clear();
    QTest::keyClicks(view.emailEdit(), QStringLiteral("neu@adler.example"));
    QCOMPARE(club.contact().email(), QStringLiteral("neu@adler.example"));
    view.faxEdit()->clear();
    QTest::keyClicks(view.faxEdit(), QStringLiteral("99"));
    QCOMPARE(club.contact().fax(), QStringLiteral("99"));
    // The empty part of the box still reports a click.
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(view.width() / 2, 3));
    QCOMPARE(spy.count(), 1);
}

void TestAnsprechpartnerView::showsTheContact()
{
    Club club = contactClub();
    AnsprechpartnerView view(nullptr, &club, true);
    QCOMPARE(view.title(), QStringLiteral("Anprechpartner:"));
    QCOMPARE(view.zipEdit()->text(), QStringLiteral("12345"));
    QCOMPARE(view.cityEdit()->text(), QStringLiteral("Adlerstadt"));
    QCOMPARE(view.streetEdit()->text(), QStringLiteral("Hauptstr. 1"));
    QCOMPARE(view.phoneEdit()->text(), QStringLiteral("0123 4567"));
    QCOMPARE(view.faxEdit()->text(), QStringLiteral("0123 4568"));
    QCOMPARE(view.emailEdit()->text(), QStringLiteral("hp@adler.example"));
    // The cursor is at position 0, so the start of the address is what shows.
    QCOMPARE(view.emailEdit()->cursorPosition(), 0);

    club.contact().setCity(QStringLiteral("Anderswo"));
    // The club was changed behind the view's back, so the fields are reread from it here.
    view.updateAll();
    QCOMPARE(view.cityEdit()->text(), QStringLiteral("Anderswo"));
}

void TestAnsprechpartnerView::showingKeepsBothNamesAsStored()
{
    // With format 0 the name is shown as the first name followed by the family name.
    KesuProps::setNameFormat(0);
    Club club = contactClub();
    AnsprechpartnerView view(nullptr, &club, false);
    QCOMPARE(view.nameEdit()->text(), QStringLiteral("Hans Peter Meier"));
    // Shown, not re-split: a second word of the first name stays in the first name.
    QCOMPARE(club.contact().firstName(), QStringLiteral("Hans Peter"));
    QCOMPARE(club.contact().familyName(), QStringLiteral("Meier"));
}

void TestAnsprechpartnerView::typedNameIsSplit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    // With a comma, the family name is what comes before it; without one, the first word is the
    // first name and everything after it is the family name.
    QTest::newRow("comma") << "Meier, Hans Peter" << "Hans Peter" << "Meier";
    QTest::newRow("first word first") << "Hans Peter Meier" << "Hans" << "Peter Meier";
}

void TestAnsprechpartnerView::typedNameIsSplit()
{
    QFETCH(QString, typed);
    QFETCH(QString, first);
    QFETCH(QString, family);
    Club club = contactClub();
    AnsprechpartnerView view(nullptr, &club, false);
    view.nameEdit()->clear();
    QTest::keyClicks(view.nameEdit(), typed);
    QCOMPARE(club.contact().firstName(), first);
    QCOMPARE(club.contact().familyName(), family);
}

void TestAnsprechpartnerView::zipContainerWidthIsFixed()
{
    Club club = contactClub();
    AnsprechpartnerView view(nullptr, &club, false);
    QWidget *container = view.zipEdit()->parentWidget();
    const QFontMetrics metrics(view.font());
    // Each part is scaled and truncated on its own: advances of 30 and 70 pixels give 36 + 84 =
    // 120.
    const int expected = int(1.2 * metrics.horizontalAdvance(QStringLiteral("PLZ:")))
                         + int(1.2 * metrics.horizontalAdvance(QStringLiteral("D-888888")));
    QCOMPARE(container->minimumWidth(), expected);
    QCOMPARE(container->maximumWidth(), expected);
    QFont bigger = view.font();
    bigger.setPointSize(bigger.pointSize() * 2);
    view.setFont(bigger);
    // Doubling the font leaves the width alone, so the width is fixed from the font the view had
    // when it was built.
    QCOMPARE(container->maximumWidth(), expected);
}

TUMO_TEST_MAIN(TestAnsprechpartnerView)
#include "tst_ansprechpartnerview.moc"
