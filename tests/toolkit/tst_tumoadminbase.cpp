/*
 * Checks the administration dialog: tabs of listings, a button row that acts on whichever listing
 * is current, and a close check against open editors. NoteAdmin builds two NoteListing tabs plus a
 * plain label tab. NoteListing records each call the frame makes instead of touching data.
 * NoteEditor lets a test set its unsaved state and whether it refuses its own close. The editor
 * classes named to NoteAdmin decide which open windows the close check looks at. A modified or
 * refusing editor keeps the dialog open, and a warning follows later through ScriptedPrompter.
 * Editors the tests create are tracked with QPointer and deleted in cleanup().
 */
#include "kesubasetext.h"
#include "kesudblisting.h"
#include "kesudialog.h"
#include "tumoadminbase.h"
#include "tumotest.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// The start of the warning shown when the dialog refuses to close; tests look for exactly this
// text.
const QString refusal = QStringLiteral("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.");

// An editor whose unsaved state and whose own answer to a close the test sets.
class NoteEditor : public KesuDialog
{
    Q_OBJECT

public:
    NoteEditor() : KesuDialog(nullptr, nullptr, 0) {}
    bool isModified() override { return modified; }
    bool modified = false;
    bool refuseClose = false;

protected:
    // Ignoring the event makes this editor refuse its close even when it holds no changes.
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            KesuDialog::closeEvent(event);
    }
};

// An editor of a kind derived from a listed one.
class SpecialNoteEditor : public NoteEditor
{
    Q_OBJECT
};

// A listing of three fixed rows that records what the frame asked of it.
class NoteListing : public KesuDBListing
{
    Q_OBJECT

public:
    // initList() runs in the constructor so the rows exist before a test selects one.
    explicit NoteListing(QWidget *parent, const QString &name) : KesuDBListing(parent, nullptr), name(name)
    {
        initList();
    }
    QString title() override { return name; }
    QIcon icon() override { return QIcon(QPixmap(8, 8)); }
    // Fills three rows with ids 1 to 3 stored under Qt::UserRole, each unchecked, then leaves the
    // rest to the base class.
    void initList() override
    {
        tree->clear();
        for (int id = 1; id <= 3; ++id) {
            QTreeWidgetItem *row = new QTreeWidgetItem(tree, {QStringLiteral("Notiz %1").arg(id)});
            row->setData(0, Qt::UserRole, id);
            row->setCheckState(0, Qt::Unchecked);
        }
        KesuDBListing::initList();
    }
    void neu() override { calls << QStringLiteral("neu"); }
    // Records the id and the copy flag (0 or 1) and opens nothing, so no editor window appears.
    KesuDialog *openEntry(int id, bool copy) override
    {
        calls << QStringLiteral("open %1 %2").arg(id).arg(copy);
        return nullptr;
    }
    void deleteEntry(int id) override { calls << QStringLiteral("delete %1").arg(id); }

    QString name;
    QStringList calls;
};

// The smallest administration: two listings of notes and a plain tab.
class NoteAdmin : public TuMoAdminBase
{
    Q_OBJECT

public:
    // The names given become the editor classes searched on close. The two listings are inserted
    // in order as tabs 0 and 1, and the label becomes tab 2, which holds no listing.
    explicit NoteAdmin(const QStringList &editors) : TuMoAdminBase(nullptr, nullptr)
    {
        setWindowTitle(QStringLiteral("Notizen bearbeiten"));
        editorClasses << editors;
        first = new NoteListing(tabWidget, QStringLiteral("Notizen"));
        insertListing(first);
        second = new NoteListing(tabWidget, QStringLiteral("Zettel"));
        insertListing(second);
        tabWidget->addTab(new QLabel(QStringLiteral("keine Liste"), tabWidget), QStringLiteral("Info"));
    }
    QHBoxLayout *row() const { return buttonRow; }
    NoteListing *first;
    NoteListing *second;
};

// Finds the button by object name and clicks it; a missing name would dereference null, so every
// dialog must have all three buttons.
void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

} // namespace

class TestTuMoAdminBase : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buildsTabsAndButtonRow();
    void buttonsActOnTheCurrentListing_data();
    void buttonsActOnTheCurrentListing();
    void buttonsDoNothingWithoutAListing();
    void closesAtOnceWithoutEditors();
    void changedEditorKeepsTheDialogOpen_data();
    void changedEditorKeepsTheDialogOpen();
    void editorRefusingItsCloseKeepsTheDialogOpen();
    void coversDerivedEditorsAndSkipsOtherWidgets();
    void dialogWithoutEditorClassesClosesUnconditionally();

private:
    // QPointer turns null when the dialog's close check has already deleted an editor, so
    // cleanup() skips it.
    QList<QPointer<NoteEditor>> editors;
    // Shows the editor as its own top-level window, where the dialog's close check finds it.
    NoteEditor *editor(bool modified)
    {
        NoteEditor *e = new NoteEditor;
        e->modified = modified;
        e->show();
        editors << e;
        return e;
    }
};

void TestTuMoAdminBase::init()
{
    prompter()->reset();
}

void TestTuMoAdminBase::cleanup()
{
    // Deleting the data of a null QPointer deletes nothing.
    for (const QPointer<NoteEditor> &e : qAsConst(editors))
        delete e.data();
    editors.clear();
}

void TestTuMoAdminBase::buildsTabsAndButtonRow()
{
    NoteAdmin admin({});
    // The three tabs are the two listings plus "Info".
    QCOMPARE(admin.tabs()->count(), 3);
    QCOMPARE(admin.tabs()->tabText(0), QStringLiteral("Notizen"));
    QCOMPARE(admin.tabs()->tabText(1), QStringLiteral("Zettel"));
    QVERIFY(!admin.tabs()->tabIcon(0).isNull());
    QCOMPARE(admin.tabs()->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(admin.tabs()->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(admin.currentListing(), admin.first);

    // stretch, open, delete, new, stretch
    QCOMPARE(admin.row()->count(), 5);
    QVERIFY(admin.row()->itemAt(0)->spacerItem());
    QVERIFY(admin.row()->itemAt(4)->spacerItem());
    // The buttons sit between two stretches of factor 10, so they stay centred.
    QCOMPARE(admin.row()->stretch(0), 10);
    QCOMPARE(admin.row()->stretch(4), 10);
    const QStringList texts = {kesuBaseText(KesuTextEdit), kesuBaseText(KesuTextDelete), QStringLiteral("Neu")};
    const QStringList names = {QStringLiteral("openButton"), QStringLiteral("deleteButton"), QStringLiteral("newButton")};
    for (int i = 0; i < 3; ++i) {
        QPushButton *button = qobject_cast<QPushButton *>(admin.row()->itemAt(i + 1)->widget());
        QVERIFY(button);
        QCOMPARE(button->text(), texts.at(i));
        QCOMPARE(button->objectName(), names.at(i));
    }
    QCOMPARE(admin.newRecordButton()->objectName(), QStringLiteral("newButton"));
    // A bare base dialog gets no window title.
    QCOMPARE(TuMoAdminBase(nullptr, nullptr).windowTitle(), QString());
}

void TestTuMoAdminBase::buttonsActOnTheCurrentListing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("call");
    // Each button acts on row 2 of the second listing; open passes no copy flag.
    QTest::newRow("open") << "openButton" << "open 2 0";
    QTest::newRow("new") << "newButton" << "neu";
    QTest::newRow("delete") << "deleteButton" << "delete 2";
}

void TestTuMoAdminBase::buttonsActOnTheCurrentListing()
{
    QFETCH(QString, button);
    QFETCH(QString, call);
    NoteAdmin admin({});
    admin.tabs()->setCurrentIndex(1);
    admin.second->treeWidget()->setCurrentItem(admin.second->findItem(2));
    // A Yes is queued for any confirmation a button asks for.
    prompter()->answerButton(QMessageBox::Yes);
    click(&admin, button.toLatin1().constData());
    QCOMPARE(admin.second->calls, QStringList{call});
    QVERIFY(admin.first->calls.isEmpty());

    // A copy is opened through the slot with its flag.
    admin.second->calls.clear();
    // openSelected(true) passes the copy flag, recorded as 1.
    admin.openSelected(true);
    QCOMPARE(admin.second->calls, QStringList{QStringLiteral("open 2 1")});
}

void TestTuMoAdminBase::buttonsDoNothingWithoutAListing()
{
    NoteAdmin admin({});
    // On the label tab there is no current listing, so neither the buttons nor openSelected() do
    // anything, and nothing is asked.
    admin.tabs()->setCurrentIndex(2);
    QVERIFY(!admin.currentListing());
    for (const char *button : {"openButton", "newButton", "deleteButton"})
        click(&admin, button);
    admin.openSelected(true);
    QVERIFY(admin.first->calls.isEmpty());
    QVERIFY(admin.second->calls.isEmpty());
    QVERIFY(prompter()->asked.isEmpty());

    // A dialog with no listing at all must take clicks on its buttons without failing.
    TuMoAdminBase empty(nullptr, nullptr);
    QVERIFY(!empty.currentListing());
    click(&empty, "openButton");
    click(&empty, "deleteButton");
    click(&empty, "newButton");
}

void TestTuMoAdminBase::closesAtOnceWithoutEditors()
{
    QPointer<NoteAdmin> admin = new NoteAdmin({QStringLiteral("NoteEditor")});
    // With WA_DeleteOnClose, a successful close destroys the dialog, which QPointer then shows as
    // null.
    admin->setAttribute(Qt::WA_DeleteOnClose);
    admin->show();
    QVERIFY(admin->close());
    QTRY_VERIFY(!admin);
    // The wait leaves time for any delayed warning to appear, and none must.
    QTest::qWait(600);
    QVERIFY(prompter()->asked.isEmpty());
}

void TestTuMoAdminBase::changedEditorKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("escape") << true;
}

void TestTuMoAdminBase::changedEditorKeepsTheDialogOpen()
{
    QFETCH(bool, escape);
    NoteAdmin admin({QStringLiteral("NoteEditor")});
    admin.show();
    // On close, the unchanged editor is closed and deleted, while the changed one stays open and
    // keeps the dialog open.
    QPointer<NoteEditor> unchanged = editor(false);
    QPointer<NoteEditor> changed = editor(true);
    if (escape)
        QTest::keyClick(&admin, Qt::Key_Escape);
    else
        QVERIFY(!admin.close());
    QVERIFY(admin.isVisible());
    QTRY_VERIFY(!unchanged);
    QVERIFY(changed && changed->isVisible());
    // The refusal comes later, outside the close handling.
    QVERIFY(!prompter()->wasAsked(refusal));
    QTRY_VERIFY(prompter()->wasAsked(refusal));
    QCOMPARE(prompter()->last().title, QStringLiteral("TuMo-Qt"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    // Whether closed by the close button or by Escape, exactly one warning appears.
    QCOMPARE(prompter()->asked.size(), 1);

    // Once nothing is modified the dialog closes, and so does the last editor.
    changed->modified = false;
    QVERIFY(admin.close());
    QTRY_VERIFY(!changed);
}

void TestTuMoAdminBase::editorRefusingItsCloseKeepsTheDialogOpen()
{
    NoteAdmin admin({QStringLiteral("NoteEditor")});
    admin.show();
    NoteEditor *stubborn = editor(false);
    // An unmodified editor that ignores its close still keeps the dialog open, and the same
    // warning follows.
    stubborn->refuseClose = true;
    QVERIFY(!admin.close());
    QVERIFY(admin.isVisible());
    QTRY_VERIFY(prompter()->wasAsked(refusal));
    QVERIFY(stubborn->isVisible());
}

void TestTuMoAdminBase::coversDerivedEditorsAndSkipsOtherWidgets()
{
    // "QLabel" names plain widgets (the listing's own labels among them): they are no
    // editors and are left alone; the derived editor is taken as a NoteEditor.
    NoteAdmin admin({QStringLiteral("QLabel"), QStringLiteral("NoteEditor")});
    admin.show();
    // SpecialNoteEditor is not named in the list, but as a NoteEditor its unsaved state still
    // blocks the close.
    SpecialNoteEditor *special = new SpecialNoteEditor;
    special->modified = true;
    special->show();
    editors << special;
    QVERIFY(!admin.close());
    QTRY_VERIFY(prompter()->wasAsked(refusal));
    // The listing's own label is a QLabel yet stays visible, so widgets that are not editors are
    // not closed.
    QVERIFY(admin.first->statusLine()->isVisible());
}

void TestTuMoAdminBase::dialogWithoutEditorClassesClosesUnconditionally()
{
    // With no editor classes the close check looks at nothing: the dialog closes despite a
    // modified editor, which stays open, and no warning appears.
    NoteAdmin admin({});
    admin.show();
    QPointer<NoteEditor> changed = editor(true);
    QVERIFY(admin.close());
    QVERIFY(changed && changed->isVisible());
    QTest::qWait(600);
    QVERIFY(prompter()->asked.isEmpty());
}

TUMO_TEST_MAIN(TestTuMoAdminBase)
#include "tst_tumoadminbase.moc"
