/*
 * Qt Test cases for the card reason administration, a window with one tab per card type each
 * holding a listing, and for the editor of a single reason. Each case starts from a fresh database
 * with one yellow reason, and cleanup closes the editors left open before releasing it. The cases
 * press the window's buttons by object name or open editors directly, then check stored records,
 * the rows of each tab, the editor's modified flag and the questions the scripted prompter
 * records. Several cases change the database behind an open editor to see how the editor and the
 * listings react.
 */
#include "kesudbselector.h"
#include "masterdatafixtures.h"
#include "tumocardreasonadmin.h"
#include "tumocardreasonedit.h"
#include "tumocardreasonlisting.h"
#include "tumotest.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace masterdata;

namespace {

// Returns the scripted prompter of the running case, reset in init so answers and recorded
// questions do not carry over.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// Clicks the push button with that object name among the dialog's children; the cases use
// newButton, openButton and deleteButton.
void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// Finds the open editor of the reason with that id, where id 0 means a reason not yet saved; the
// cases check the result is not null before using it.
TuMoCardReasonEdit *openEditor(int id)
{
    return qobject_cast<TuMoCardReasonEdit *>(KesuDialog::findOpen("TuMoCardReasonEdit", id));
}

// Collects the first column text of every row in one tab, the reason's text.
QStringList rowTexts(TuMoCardReasonListing *listing)
{
    QStringList texts;
    for (int i = 0; i < listing->treeWidget()->topLevelItemCount(); ++i)
        texts << listing->treeWidget()->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

class TestTuMoCardReasonAdmin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsOneTabPerCardType();
    void newReasonIsStoredSimplified();
    void emptyTextIsRefused_data();
    void emptyTextIsRefused();
    void copyStartsWithKopie();
    void changedTypeMovesTheRow();
    void deletingAReasonOpenInAnEditorAsks_data();
    void deletingAReasonOpenInAnEditorAsks();
    void changeElsewhereReplacesTheEdits();
    void failedSaveKeepsTheTypedText();
    void changedEditorKeepsTheAdministrationOpen();
    void storedReasonOpensAndSavesUnchanged_data();
    void storedReasonOpensAndSavesUnchanged();

private:
    // Stores a reason of the given type and returns the id addCardReason gives it; init requires
    // it to be above 0.
    int addReason(int type, const QString &text)
    {
        TuMoCardReason reason(type);
        reason.setText(text);
        return db->addCardReason(reason);
    }

    DbPointer db;
    int foul = 0;
};

void TestTuMoCardReasonAdmin::init()
{
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    // Yellow is type 1, as showsOneTabPerCardType shows by finding foul in listing(1).
    foul = addReason(TuMoCardReason::Yellow, QStringLiteral("Foulspiel am Gegner"));
    QVERIFY(foul > 0);
}

void TestTuMoCardReasonAdmin::cleanup()
{
    closeAllEditors();
    db.reset();
}

void TestTuMoCardReasonAdmin::showsOneTabPerCardType()
{
    TuMoCardReasonAdmin admin(nullptr, db.get());
    QCOMPARE(admin.windowTitle(), QStringLiteral("Karten Ursachen bearbeiten"));
    QCOMPARE(admin.editorClassNames(), QStringList{QStringLiteral("TuMoCardReasonEdit")});
    QCOMPARE(admin.tabs()->count(), 3);
    const QStringList titles = {QStringLiteral("gelbe Karte"), QStringLiteral("gelb-rote Karte"),
                                QStringLiteral("rote Karte")};
    // Types 1 to 3 sit at tab indexes 0 to 2, each titled and carrying a 25 by 32 icon.
    for (int type = 1; type <= 3; ++type) {
        QCOMPARE(admin.tabs()->tabText(type - 1), titles.at(type - 1));
        QVERIFY(!admin.tabs()->tabIcon(type - 1).isNull());
        QCOMPARE(admin.tabs()->tabIcon(type - 1).availableSizes().value(0), QSize(25, 32));
        TuMoCardReasonListing *listing = admin.listing(type);
        QCOMPARE(listing->cardType(), type);
        QCOMPARE(listing->treeWidget()->headerItem()->text(0), QStringLiteral("Karten Ursache"));
        KesuDBList<TuMoCardReason> stored;
        QVERIFY(db->getCardReasonsOfType(stored, type));
        // Each tab must list exactly as many rows as the database holds reasons of its type.
        QCOMPARE(listing->treeWidget()->topLevelItemCount(), stored.size());
    }
    QVERIFY(admin.listing(1)->findItem(foul));
    // Type 4 lies outside the three card types and gets no icon.
    QVERIFY(TuMoCardReasonListing::cardIcon(4).isNull());
}

void TestTuMoCardReasonAdmin::newReasonIsStoredSimplified()
{
    TuMoCardReasonAdmin admin(nullptr, db.get());
    // Index 2 is the red tab, type 3, so the new reason must be preset to type 3.
    admin.tabs()->setCurrentIndex(2);
    click(&admin, "newButton");
    TuMoCardReasonEdit *editor = openEditor(0);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Karten Ursache"));
    QCOMPARE(editor->typeSelector()->currentID(), 3);
    QVERIFY(!editor->isModified());
    // Leading and trailing blanks go and each run of blanks and line breaks becomes one space,
    // giving the stored text checked below.
    editor->textField()->setPlainText(QStringLiteral("  grobe\n Unsportlichkeit   gegenüber  dem Schiedsrichter "));
    QVERIFY(editor->isModified());
    QVERIFY(editor->save());
    const int id = editor->currentID();
    QVERIFY(id > 0);
    TuMoCardReason stored;
    QVERIFY(db->getCardReason(stored, id));
    QCOMPARE(stored.text(), QStringLiteral("grobe Unsportlichkeit gegenüber dem Schiedsrichter"));
    QCOMPARE(stored.type(), 3);
    QVERIFY(!editor->isModified());
    QVERIFY(admin.listing(3)->findItem(id));
    QVERIFY(!admin.listing(1)->findItem(id));
    // The editor's own save is no change made elsewhere.
    QVERIFY(prompter()->asked.isEmpty());
    // Opening a reason already shown in an editor returns that editor instead of a second one.
    QCOMPARE(TuMoCardReasonEdit::open(db.get(), stored), editor);
}

void TestTuMoCardReasonAdmin::emptyTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks and line breaks") << QStringLiteral("  \n\t ");
}

void TestTuMoCardReasonAdmin::emptyTextIsRefused()
{
    QFETCH(QString, text);
    // A new reason of type 2 that has never been saved.
    TuMoCardReasonEdit *editor = TuMoCardReasonEdit::open(db.get(), TuMoCardReason(2));
    editor->textField()->setPlainText(text);
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().text, QStringLiteral("Der Text darf nicht LEER sein."));
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter()->last().title, QStringLiteral("Karten Ursache"));
    // The refused save stores nothing, so the id stays 0.
    QCOMPARE(editor->currentID(), 0);
}

void TestTuMoCardReasonAdmin::copyStartsWithKopie()
{
    TuMoCardReasonAdmin admin(nullptr, db.get());
    TuMoCardReasonListing *yellow = admin.listing(1);
    const int before = yellow->treeWidget()->topLevelItemCount();
    yellow->treeWidget()->setCurrentItem(yellow->findItem(foul));
    // Passing true opens a copy rather than the reason itself.
    admin.openSelected(true);
    TuMoCardReasonEdit *copy = openEditor(0);
    QVERIFY(copy);
    // The prefix "Kopie:" has no space after it, unlike the person listing's copy.
    QCOMPARE(copy->record().text(), QStringLiteral("Kopie:Foulspiel am Gegner"));
    QCOMPARE(copy->textField()->toPlainText(), QStringLiteral("Kopie:Foulspiel am Gegner"));
    QCOMPARE(copy->record().type(), 1);
    // The prefixed text alone does not count as a change, yet the copy can be saved as a new
    // reason.
    QVERIFY(!copy->isModified());
    QVERIFY(copy->save());
    QVERIFY(copy->currentID() != foul);
    QCOMPARE(yellow->treeWidget()->topLevelItemCount(), before + 1);
    TuMoCardReason original;
    QVERIFY(db->getCardReason(original, foul));
    QCOMPARE(original.text(), QStringLiteral("Foulspiel am Gegner"));
}

void TestTuMoCardReasonAdmin::changedTypeMovesTheRow()
{
    TuMoCardReasonAdmin admin(nullptr, db.get());
    admin.listing(1)->treeWidget()->setCurrentItem(admin.listing(1)->findItem(foul));
    // With no tick set, the open button acts on the current row, foul.
    admin.listing(1)->findItem(foul)->setCheckState(0, Qt::Unchecked);
    click(&admin, "openButton");
    TuMoCardReasonEdit *editor = openEditor(foul);
    QVERIFY(editor);
    // Choosing another type in the selector counts as a change; saving must move the row from the
    // yellow tab to the red one.
    editor->typeSelector()->setCurrentID(3);
    QVERIFY(editor->isModified());
    QVERIFY(editor->save());
    QVERIFY(!admin.listing(1)->findItem(foul));
    QVERIFY(admin.listing(3)->findItem(foul));
    QVERIFY(rowTexts(admin.listing(3)).contains(QStringLiteral("Foulspiel am Gegner")));
}

void TestTuMoCardReasonAdmin::deletingAReasonOpenInAnEditorAsks_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("discard") << false;
    QTest::newRow("save") << true;
}

void TestTuMoCardReasonAdmin::deletingAReasonOpenInAnEditorAsks()
{
    QFETCH(bool, keep);
    TuMoCardReasonAdmin admin(nullptr, db.get());
    // QPointer is used because the editor may be deleted when its record is deleted.
    QPointer<TuMoCardReasonEdit> editor = TuMoCardReasonEdit::open(db.get(), [this] {
        TuMoCardReason r;
        db->getCardReason(r, foul);
        return r;
    }());
    editor->textField()->setPlainText(QStringLiteral("Foul von hinten"));
    admin.listing(1)->treeWidget()->setCurrentItem(admin.listing(1)->findItem(foul));
    // Two answers are queued in order: Yes for the deletion, then Save or Discard for the editor's
    // question about the values it holds.
    prompter()->answerButton(QMessageBox::Yes);
    prompter()->answerButton(keep ? QMessageBox::Save : QMessageBox::Discard);
    click(&admin, "deleteButton");
    QVERIFY(prompter()->wasAsked(QStringLiteral("Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen mit den "
                                                "hier angezeigten/eingegebenen Werten passieren? ")));
    // The question about the deleted record offers exactly two buttons.
    QCOMPARE(prompter()->last().buttons.size(), 2);
    if (keep) {
        QVERIFY(editor);
        // Stored anew (SQLite may give the freed ID again).
        const int id = editor->currentID();
        QVERIFY(id > 0);
        QVERIFY(!editor->isModified());
        QVERIFY(admin.listing(1)->findItem(id));
        QCOMPARE(admin.listing(1)->findItem(id)->text(0), QStringLiteral("Foul von hinten"));
    } else {
        QVERIFY(!admin.listing(1)->findItem(foul));
        // QTRY_VERIFY waits until the editor has been deleted and the pointer is null.
        QTRY_VERIFY(!editor);
        // No question about unsaved changes on the way out.
        QCOMPARE(prompter()->asked.size(), 2);
    }
}

void TestTuMoCardReasonAdmin::changeElsewhereReplacesTheEdits()
{
    TuMoCardReason stored;
    QVERIFY(db->getCardReason(stored, foul));
    TuMoCardReasonEdit *editor = TuMoCardReasonEdit::open(db.get(), stored);
    // The editor holds typed, unsaved text when the stored record is changed elsewhere.
    editor->textField()->setPlainText(QStringLiteral("Halten"));
    stored.setText(QStringLiteral("Stoßen"));
    QVERIFY(db->updateCardReason(stored));
    QCOMPARE(prompter()->last().text, QStringLiteral("Daten NEU aus der Datenbank übernommen !"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    // The editor takes the stored text and drops the typed one, with a warning, and holds no
    // change afterwards.
    QCOMPARE(editor->textField()->toPlainText(), QStringLiteral("Stoßen"));
    QVERIFY(!editor->isModified());
}

void TestTuMoCardReasonAdmin::failedSaveKeepsTheTypedText()
{
    TuMoCardReasonEdit *editor = TuMoCardReasonEdit::open(db.get(), TuMoCardReason(1));
    editor->textField()->setPlainText(QStringLiteral("Ball gehalten"));
    // Dropping the table makes the save fail inside the database; the error text names the table.
    QVERIFY(db->exec(QStringLiteral("DROP TABLE CardReason;")));
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QVERIFY(prompter()->last().text.contains(QStringLiteral("CardReason")));
    QCOMPARE(editor->currentID(), 0);
    // After the failure the typed text stays and still counts as a change, so nothing is lost.
    QCOMPARE(editor->textField()->toPlainText(), QStringLiteral("Ball gehalten"));
    QVERIFY(editor->isModified());
}

void TestTuMoCardReasonAdmin::changedEditorKeepsTheAdministrationOpen()
{
    TuMoCardReasonAdmin admin(nullptr, db.get());
    admin.show();
    TuMoCardReasonEdit *editor = TuMoCardReasonEdit::open(db.get(), TuMoCardReason(2));
    editor->textField()->setPlainText(QStringLiteral("Zeitspiel"));
    // Escape on the window must not close it while an editor holds unsaved changes; QTRY_VERIFY
    // waits for the request to close those windows first.
    QTest::keyClick(&admin, Qt::Key_Escape);
    QVERIFY(admin.isVisible());
    QTRY_VERIFY(prompter()->wasAsked(QStringLiteral("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.")));
}

void TestTuMoCardReasonAdmin::storedReasonOpensAndSavesUnchanged_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("yellow") << int(TuMoCardReason::Yellow) << "Foulspiel am Gegner";
    QTest::newRow("yellow-red") << int(TuMoCardReason::YellowRed) << "Wiederholtes Foulspiel";
    // A text with a line break and a double space would change if the editor simplified it on
    // opening, so this row checks that it does not.
    QTest::newRow("red, stored over two lines") << int(TuMoCardReason::Red) << "Tätlichkeit\ngegen  den Gegner";
}

// Showing a card reason feeds nothing back: an editor that was only opened holds no
// change, closes without a question and stores the reason as it was.
void TestTuMoCardReasonAdmin::storedReasonOpensAndSavesUnchanged()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    const int id = addReason(type, QStringLiteral("Platzhalter"));
    // Written past the record, as an older file may hold it.
    QVERIFY(db->exec(QStringLiteral("UPDATE CardReason SET text = ? WHERE ID = ?;"), {text, id}));
    TuMoCardReason before;
    QVERIFY(db->getCardReason(before, id));

    QPointer<TuMoCardReasonEdit> editor = TuMoCardReasonEdit::open(db.get(), before);
    QVERIFY(!editor->isModified());
    QVERIFY(editor->save());
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    TuMoCardReason after;
    QVERIFY(db->getCardReason(after, id));
    // The saved record must equal the one read before, line break and double space included.
    QVERIFY(after == before);

    QVERIFY(closesWithoutQuestion(editor));
}

TUMO_TEST_MAIN(TestTuMoCardReasonAdmin)
#include "tst_tumocardreasonadmin.moc"
