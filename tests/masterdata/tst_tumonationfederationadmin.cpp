/*
 * Checks TuMoNationFederationAdmin, a window with three tabs for leagues, federations and nations,
 * together with the NameIconEdit editors it opens and the NameIconListing rows that follow stored
 * records. Each test starts from freshDb() and a reset ScriptedPrompter. The prompter's queued
 * answers reply, in order, to the questions the code asks, and the tests check its record of asked
 * messages. cleanup() closes every editor before it releases the database, so no editor outlives
 * the connection it was opened with. The helpers find editors among all application widgets by
 * record kind and ID, and read a listing column sorted so that row order does not matter.
 */
#include "craftedimage.h"
#include "craftedpng.h"
#include "federations.h"
#include "leagues.h"
#include "logoinput.h"
#include "masterdatafixtures.h"
#include "nameiconedit.h"
#include "nameiconlisting.h"
#include "nations.h"
#include "nationslisting.h"
#include "tumonationfederationadmin.h"
#include "tumotest.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace masterdata;

namespace {

// Gives the one ScriptedPrompter the tests share. Answers are queued on it before an action, and
// asked and last() are read after it.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// Finds the push button by its object name and clicks it, which emits clicked at once, as a user's
// click would.
void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// Scans every application widget for a NameIconEdit with this ID whose record is the same kind as
// the given one. The kind must match because a league, a federation and a nation can share an ID.
// ID 0 finds an unsaved new editor, and nullptr means none is open.
NameIconEdit *editorOf(const NameIcon &kind, int id)
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *editor = qobject_cast<NameIconEdit *>(widget);
        if (editor && editor->currentID() == id && editor->record().isSameKind(kind))
            return editor;
    }
    return nullptr;
}

// Collects column c of each top-level row and sorts the texts, so comparisons hold whatever order
// the listing uses.
QStringList column(NameIconListing *listing, int c)
{
    QStringList texts;
    for (int i = 0; i < listing->treeWidget()->topLevelItemCount(); ++i)
        texts << listing->treeWidget()->topLevelItem(i)->text(c);
    texts.sort();
    return texts;
}

} // namespace

class TestTuMoNationFederationAdmin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsLeaguesFederationsAndNations();
    void nameIsRequired_data();
    void nameIsRequired();
    void newFederationIsStoredAndListed();
    void anIconChosenIsStoredAsAWholePng_data();
    void anIconChosenIsStoredAsAWholePng();
    void copyOfANationStartsClean();
    void copyOfALeagueWithoutShortName();
    void equalIdsOfDifferentTablesGetTheirOwnEditors();
    void otherTablesDoNotDisturbAnEditor();
    void removalElsewhereAsks_data();
    void removalElsewhereAsks();
    void storedRecordOpensAndSavesUnchanged_data();
    void storedRecordOpensAndSavesUnchanged();
    void nationInUseIsRemoved();
    void changedEditorHoldsTheAdministrationOpen();

private:
    // Replaced with a fresh database in every init() and released in cleanup() after the editors
    // are closed.
    DbPointer db;
};

void TestTuMoNationFederationAdmin::init()
{
    // Resetting first keeps answers and questions left by a previous test from leaking into this
    // one.
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
}

void TestTuMoNationFederationAdmin::cleanup()
{
    // Editors were opened with db.get(), so they must be gone before the database is released.
    closeAllEditors();
    db.reset();
}

void TestTuMoNationFederationAdmin::showsLeaguesFederationsAndNations()
{
    TuMoNationFederationAdmin admin(nullptr, db.get());
    QCOMPARE(admin.windowTitle(), QStringLiteral("Stammdaten bearbeiten"));
    QCOMPARE(admin.editorClassNames(), QStringList{QStringLiteral("NameIconEdit")});
    QCOMPARE(admin.tabs()->count(), 3);
    QCOMPARE(admin.tabs()->tabText(0), QStringLiteral("Spielklassen"));
    QCOMPARE(admin.tabs()->tabText(1), QStringLiteral("Verbände"));
    QCOMPARE(admin.tabs()->tabText(2), QStringLiteral("Nationen"));

    NameIconListing *leagues = admin.listing(0);
    QCOMPARE(leagues->treeWidget()->columnCount(), 1);
    QCOMPARE(leagues->treeWidget()->headerItem()->text(0), QStringLiteral("Spielklassen"));
    // freshDb() provides exactly these four leagues; column() sorts both sides of the comparison
    // alike.
    QCOMPARE(column(leagues, 0), (QStringList{"1. Bundesliga", "2. Bundesliga", "Oberliga", "Verbandsliga"}));

    NameIconListing *nations = admin.listing(2);
    QCOMPARE(nations->treeWidget()->columnCount(), 3);
    QCOMPARE(nations->treeWidget()->headerItem()->text(0), QStringLiteral("Nationen"));
    QCOMPARE(nations->treeWidget()->headerItem()->text(1), QStringLiteral("lange Bezeichnung"));
    QCOMPARE(nations->treeWidget()->headerItem()->text(2), QStringLiteral("Icon"));
    KesuDBList<NameIcon> stored;
    QVERIFY(Nations().select(db.get(), stored, nullptr));
    // The nations tab lists one row for each record that Nations().select() returns.
    QCOMPARE(nations->treeWidget()->topLevelItemCount(), stored.size());
}

// The rows show which field is required. A federation needs its short name, and a missing long
// name is allowed. A league has no name field, so its long name is required, and "   " counts as
// empty.
void TestTuMoNationFederationAdmin::nameIsRequired_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<bool>("stored");
    QTest::newRow("federation without short name") << 1 << QString() << "Bund Deutscher Radfahrer" << false;
    QTest::newRow("federation without long name") << 1 << "BDR" << QString() << true;
    QTest::newRow("league without name") << 0 << QString() << "   " << false;
    QTest::newRow("league") << 0 << QString() << "Landesliga" << true;
}

void TestTuMoNationFederationAdmin::nameIsRequired()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, longName);
    QFETCH(bool, stored);
    TuMoNationFederationAdmin admin(nullptr, db.get());
    admin.tabs()->setCurrentIndex(tab);
    click(&admin, "newButton");
    // A new editor has ID 0, and templateRecord() of the current tab's listing picks the table it
    // writes to.
    NameIconEdit *editor = editorOf(admin.listing(tab)->templateRecord(), 0);
    QVERIFY(editor);
    // A new name/icon editor opens unmodified, unlike a new team editor.
    QVERIFY(!editor->isModified());
    // Leagues have no "name" field, so the short name is only set where the field exists.
    if (QLineEdit *field = child<QLineEdit>(editor, "name"))
        field->setText(name);
    child<QLineEdit>(editor, "longName")->setText(longName);
    QCOMPARE(editor->save(), stored);
    // A refused save shows a critical message and keeps ID 0, so nothing was stored.
    if (!stored) {
        QCOMPARE(prompter()->last().text, QStringLiteral("Der Name MUSS eingetragen sein!"));
        QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
        QCOMPARE(editor->currentID(), 0);
        return;
    }
    // A save that succeeds lists the new row at once and asks nothing.
    QVERIFY(admin.listing(tab)->findItem(editor->currentID()));
    QVERIFY(prompter()->asked.isEmpty());
}

void TestTuMoNationFederationAdmin::newFederationIsStoredAndListed()
{
    TuMoNationFederationAdmin admin(nullptr, db.get());
    admin.tabs()->setCurrentIndex(1);
    click(&admin, "newButton");
    NameIconEdit *editor = editorOf(Federations(), 0);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Verbände"));
    // The leading and trailing blanks are expected to go, as is the run of blanks inside the long
    // name below (see the row texts checked after saving).
    child<QLineEdit>(editor, "name")->setText(QStringLiteral(" RSB  "));
    child<QLineEdit>(editor, "longName")->setText(QStringLiteral("Radsportverband   Berlin"));
    // A 30×30 red image is given as the logo, so column 2 of the listing row must end up with an
    // icon.
    QImage red(30, 30, QImage::Format_ARGB32);
    red.fill(Qt::red);
    editor->logoInput()->setPixmap(QPixmap::fromImage(red));
    QVERIFY(editor->save());
    const int id = editor->currentID();
    QTreeWidgetItem *row = admin.listing(1)->findItem(id);
    QVERIFY(row);
    QCOMPARE(row->text(0), QStringLiteral("RSB"));
    QCOMPARE(row->text(1), QStringLiteral("Radsportverband Berlin"));
    // At once, unless the worker's start takes longer than the listing waits.
    QTRY_VERIFY(!admin.listing(1)->findItem(id)->icon(2).isNull());
}

// Two sources of rows. Crafted cases bring their own expectations. For the damaged PNGs, an
// undamaged file must come back as the image fittedAsTheWorkerFitsIt() produces and is never
// stored byte for byte, while a damaged one must not be taken at all.
void TestTuMoNationFederationAdmin::anIconChosenIsStoredAsAWholePng_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("asItCame");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("pixels");
    for (const crafted::TakenIn &logo : crafted::takenInCases())
        QTest::newRow(logo.name) << logo.png << logo.taken << logo.asItCame << logo.size << logo.pixels;
    for (const crafted::DamagedPng &png : crafted::damagedPngsLibpngMisses()) {
        const QImage fitted = crafted::fittedAsTheWorkerFitsIt(png.whole.pixels).convertToFormat(QImage::Format_ARGB32);
        QTest::newRow(png.name.constData()) << png.png << !png.damaged << false << fitted.size()
                                            << (png.damaged ? QImage() : fitted);
    }
}

// The editor takes an icon through the field the club editor has: what it stores, and a
// registration hands on, is a whole PNG of the icon's pixels; an icon whose pixels cannot
// be trusted is not taken.
void TestTuMoNationFederationAdmin::anIconChosenIsStoredAsAWholePng()
{
    // The chosen bytes go to icon.png in the working directory. The prompter answers the file
    // dialog with that path, and loadLogo() reads it from there.
    QFETCH(QByteArray, chosen);
    QFETCH(bool, taken);
    QFETCH(bool, asItCame);
    QFETCH(QSize, size);
    QFETCH(QImage, pixels);
    QFile file(QStringLiteral("icon.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(chosen);
    file.close();
    NameIcon record{Federations()};
    NameIconEdit *editor = NameIconEdit::open(db.get(), record, 7, QStringLiteral("Verbände"));
    child<QLineEdit>(editor, "name")->setText(QStringLiteral("RSB"));
    prompter()->answerFile(QFileInfo(file).absoluteFilePath());
    editor->logoInput()->loadLogo();
    QVERIFY(editor->save());
    // The copy keeps the record's kind, so get() reads back from the same table.
    NameIcon stored = record;
    QVERIFY(record.get(db.get(), stored, editor->currentID()));
    if (!taken) {
        QVERIFY(stored.icon().isEmpty());
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Das Bild wurde nicht übernommen.\nDie Daten sind kein lesbares Bild."));
        return;
    }
    // asItCame tells whether the stored bytes are the chosen file unchanged or were encoded again.
    QCOMPARE(stored.icon() == chosen, asItCame);
    // The stored icon is decoded as PNG whatever came in, so any other format would give a null
    // image and fail the size check.
    const QImage read = QImage::fromData(stored.icon(), "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(read.size(), size);
    // A null expected image means only the size is checked.
    if (!pixels.isNull())
        QCOMPARE(read, pixels);
}

// A nation with a JPEG icon is copied with openSelected(true). Its names get the "Kopie: " prefix
// and its icon is dropped. Closing the untouched copy stores no row and asks nothing.
void TestTuMoNationFederationAdmin::copyOfANationStartsClean()
{
    Nations nation;
    nation.setName(QStringLiteral("XYZ"));
    nation.setLongName(QStringLiteral("Xyzland"));
    nation.setIcon(imageBytes(40, 20, "JPG"));
    QVERIFY(db->addNameIcon(nation) > 0);
    TuMoNationFederationAdmin admin(nullptr, db.get());
    admin.tabs()->setCurrentIndex(2);
    admin.listing(2)->treeWidget()->setCurrentItem(admin.listing(2)->findItem(nation.id()));
    admin.openSelected(true);
    // QPointer clears itself when the editor is destroyed, and QTRY_VERIFY lets the event loop run
    // until that happens.
    QPointer<NameIconEdit> copy = editorOf(Nations(), 0);
    QVERIFY(copy);
    QCOMPARE(copy->record().name(), QStringLiteral("Kopie: XYZ"));
    QCOMPARE(copy->record().longName(), QStringLiteral("Kopie: Xyzland"));
    QVERIFY(copy->record().icon().isEmpty());
    QVERIFY(!copy->isModified());
    const int before = admin.listing(2)->treeWidget()->topLevelItemCount();
    copy->close();
    QTRY_VERIFY(!copy);
    QCOMPARE(admin.listing(2)->treeWidget()->topLevelItemCount(), before);
    QVERIFY(prompter()->asked.isEmpty());
}

void TestTuMoNationFederationAdmin::copyOfALeagueWithoutShortName()
{
    TuMoNationFederationAdmin admin(nullptr, db.get());
    NameIconListing *leagues = admin.listing(0);
    // League 3 is "Oberliga", as the copied long name shows. Leagues have no short name, so the
    // copied name is the bare prefix "Kopie:".
    leagues->treeWidget()->setCurrentItem(leagues->findItem(3));
    admin.openSelected(true);
    NameIconEdit *copy = editorOf(Leagues(), 0);
    QVERIFY(copy);
    QCOMPARE(copy->record().name(), QStringLiteral("Kopie:"));
    QCOMPARE(copy->record().longName(), QStringLiteral("Kopie: Oberliga"));
    QVERIFY(!child<QLineEdit>(copy, "name"));
}

// Three federations are added so that federation 3 exists next to league 3. Each gets its own
// editor, and opening league 3 again returns the editor already open.
void TestTuMoNationFederationAdmin::equalIdsOfDifferentTablesGetTheirOwnEditors()
{
    for (int i = 0; i < 3; ++i) {
        Federations federation;
        federation.setName(QStringLiteral("F%1").arg(i));
        QVERIFY(db->addNameIcon(federation) > 0);
    }
    TuMoNationFederationAdmin admin(nullptr, db.get());
    KesuDialog *league = admin.listing(0)->openEntry(3, false);
    QVERIFY(league);
    KesuDialog *federation = admin.listing(1)->openEntry(3, false);
    QVERIFY(federation && federation != league);
    QCOMPARE(editorOf(Federations(), 3), federation);
    QCOMPARE(admin.listing(0)->openEntry(3, false), league);
}

// Signals for a nation with the federation's ID are emitted directly. The editor must ignore
// records of another kind, keep its unsaved long name and stay open.
void TestTuMoNationFederationAdmin::otherTablesDoNotDisturbAnEditor()
{
    Federations federation;
    federation.setName(QStringLiteral("BDR"));
    QVERIFY(db->addNameIcon(federation) > 0);
    NameIconEdit *editor = NameIconEdit::open(db.get(), federation, 7, QStringLiteral("Verbände"));
    child<QLineEdit>(editor, "longName")->setText(QStringLiteral("Bund"));
    // A nation under the same ID changes and goes: the federation's editor stays as it is.
    Nations stored;
    stored.setId(federation.id());
    stored.setName(QStringLiteral("QQQ"));
    emit db->signalNameIconChanged(stored);
    emit db->signalNameIconRemoved(stored);
    QVERIFY(prompter()->asked.isEmpty());
    QCOMPARE(editor->record().longName(), QStringLiteral("Bund"));
    QVERIFY(editor->isVisible());
}

void TestTuMoNationFederationAdmin::removalElsewhereAsks_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("discard") << false;
    QTest::newRow("save") << true;
}

// League 4 is edited and then deleted from the listing. The first answer (Yes) confirms the
// deletion, and the second answers the editor's question about its removed record. Save stores the
// edits as a new record. Discard lets the editor close.
void TestTuMoNationFederationAdmin::removalElsewhereAsks()
{
    QFETCH(bool, keep);
    TuMoNationFederationAdmin admin(nullptr, db.get());
    QPointer<NameIconEdit> editor = qobject_cast<NameIconEdit *>(admin.listing(0)->openEntry(4, false));
    QVERIFY(editor);
    child<QLineEdit>(editor, "longName")->setText(QStringLiteral("Landesliga"));
    admin.listing(0)->treeWidget()->setCurrentItem(admin.listing(0)->findItem(4));
    prompter()->answerButton(QMessageBox::Yes);
    prompter()->answerButton(keep ? QMessageBox::Save : QMessageBox::Discard);
    click(&admin, "deleteButton");
    QVERIFY(prompter()->wasAsked(QStringLiteral("Der Datensatz wurde in der Datenbank gelöscht!")));
    if (keep) {
        // Stored anew (SQLite may give the freed ID again).
        QVERIFY(editor);
        QVERIFY(editor->currentID() > 0);
        QVERIFY(!editor->isModified());
        QCOMPARE(admin.listing(0)->findItem(editor->currentID())->text(0), QStringLiteral("Landesliga"));
    } else {
        QVERIFY(!admin.listing(0)->findItem(4));
        QTRY_VERIFY(!editor);
    }
}

// The icon rows cover none, PNG, JPEG, a 600×300 picture and bytes that decode to no image.
void TestTuMoNationFederationAdmin::storedRecordOpensAndSavesUnchanged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("icon");
    QTest::newRow("league") << "league" << QByteArray();
    QTest::newRow("federation without icon") << "federation" << QByteArray();
    QTest::newRow("federation with a PNG icon") << "federation" << imageBytes(40, 20, "PNG");
    QTest::newRow("nation with a JPEG icon") << "nation" << imageBytes(40, 20, "JPG");
    QTest::newRow("nation with an icon beyond the maximum") << "nation" << imageBytes(600, 300, "PNG");
    QTest::newRow("federation with bytes that are no picture") << "federation" << QByteArray("no picture");
}

// Showing a record feeds nothing back: icon bytes other than what the logo input would
// write stay as stored, the editor holds no change, closes without a question and
// stores the record as it was.
void TestTuMoNationFederationAdmin::storedRecordOpensAndSavesUnchanged()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, icon);
    NameIcon record = kind == QLatin1String("league") ? NameIcon(Leagues())
        : kind == QLatin1String("nation")             ? NameIcon(Nations())
                                                      : NameIcon(Federations());
    const int fields = kind == QLatin1String("league") ? 2 : 7;
    record.setName(QStringLiteral("MUS"));
    record.setLongName(QStringLiteral("Muster-Verband"));
    record.setIcon(icon);
    QVERIFY(db->addNameIcon(record) > 0);
    // Reading the record back gives before the stored form, so the comparison after saving is
    // against what the database holds.
    NameIcon before = record;
    QVERIFY(record.get(db.get(), before, record.id()));

    QPointer<NameIconEdit> editor = NameIconEdit::open(db.get(), before, fields, QStringLiteral("Muster"));
    QVERIFY(!editor->isModified());
    QCOMPARE(editor->record().icon(), icon);
    QVERIFY(editor->save());
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    NameIcon after = record;
    QVERIFY(record.get(db.get(), after, record.id()));
    // Saving an editor that was only opened must leave the stored record equal in every field, the
    // icon bytes included.
    QVERIFY(after == before);

    QVERIFY(closesWithoutQuestion(editor));
}

// The nation is referred to by a club and by a person of that club. After the listing's question
// is answered Yes, the row is still expected to go.
void TestTuMoNationFederationAdmin::nationInUseIsRemoved()
{
    Nations nation;
    nation.setName(QStringLiteral("XYZ"));
    QVERIFY(db->addNameIcon(nation) > 0);
    const int club = storeClub(db.get(), QStringLiteral("RV Xyz"), QStringLiteral("XYZ"));
    storePerson(db.get(), QStringLiteral("Xaver"), QStringLiteral("Yz"), club);
    NationsListing listing(nullptr, db.get());
    listing.treeWidget()->setCurrentItem(listing.findItem(nation.id()));
    prompter()->answerButton(QMessageBox::Yes);
    listing.delSelected();
    QVERIFY(!listing.findItem(nation.id()));
}

// The administration is shown and one league editor has an unsaved change. close() is refused, and
// the user is asked to close the windows with edited data.
void TestTuMoNationFederationAdmin::changedEditorHoldsTheAdministrationOpen()
{
    TuMoNationFederationAdmin admin(nullptr, db.get());
    admin.show();
    NameIconEdit *editor = qobject_cast<NameIconEdit *>(admin.listing(0)->openEntry(1, false));
    child<QLineEdit>(editor, "longName")->setText(QStringLiteral("Erste Liga"));
    QVERIFY(!admin.close());
    QTRY_VERIFY(prompter()->wasAsked(QStringLiteral("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.")));
}

TUMO_TEST_MAIN(TestTuMoNationFederationAdmin)
#include "tst_tumonationfederationadmin.moc"
