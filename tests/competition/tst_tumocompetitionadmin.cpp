/*
 * Drives the competition and template administrations through their widgets, their dialogs and the
 * ScriptedPrompter. It covers tab and button states, the new-competition dialog, imports from
 * stored templates and from files, and the moves between states. Every dialog is answered by a
 * queued callback or value, and the tests then check the prompts asked, the listings and the
 * stored headers. init empties the sender, match-plan reader and results site of TemplateImport,
 * so the outside sources only report that they are not available. cleanup destroys any open
 * editors and the administration before freeing the database.
 */
#include "competitionfixture.h"
#include "kesudbselector.h"
#include "kesucombobox.h"
#include "templateimport.h"
#include "tumocompetitionadmin.h"
#include "tumocompetitionadmin_dialognew.h"
#include "tumocompetitionedit.h"
#include "tumocompetitionlisting.h"
#include "tumocompetitiontemplateadmin.h"
#include "tumotest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

// The competition and template administrations: new competitions from stored templates
// and template files, templates from files, the buttons per tab, and the outside
// sources that this version cannot reach yet.
class TestTuMoCompetitionAdmin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tabsFollowTheStates();
    void buttonsBelongToTheirTab();
    void newDialogDisablesTheRowNotChosen();
    void newCompetitionFromEachKindOfTemplate_data();
    void newCompetitionFromEachKindOfTemplate();
    void newCompetitionFromATemplateFile();
    void noTemplateChosenDoesNothing_data();
    void noTemplateChosenDoesNothing();
    void escapeLeavesTheNewDialogMakingNothing_data();
    void escapeLeavesTheNewDialogMakingNothing();
    void closingTheEditorUnsavedLeavesNothing();
    void competitionMovesThroughItsStates();
    void templateWithResultsIsNotPrepared();
    void templatesAreImportedFromFiles_data();
    void templatesAreImportedFromFiles();
    void malformedFileOpensNothing_data();
    void malformedFileOpensNothing();
    void pipeChosenAsTemplateIsRefusedAtOnce_data();
    void pipeChosenAsTemplateIsRefusedAtOnce();
    void templateAdminOffersOnlyImport();
    void outsideSourcesSayTheyAreNotAvailable();
    void sendingUsesOnlyTheCheckedRowsOfItsTab();
    void closingIsRefusedWhileAnEditorHoldsChanges();

private:
    // Stores a template imported from file under the given name and returns its id, or 0 if the
    // import or the save fails.
    int storeTemplate(const QString &file, const QString &name);
    // Path of a shipped game-system file in the templates folder of the working directory.
    QString shipped(const QString &name) const { return templates.filePath(name); }
    // Column-0 texts of all top-level rows, sorted so that checks do not depend on the listing
    // order.
    QStringList names(TuMoCompetitionListing *listing) const;
    // Answers the next modal run of the competition editor: saves it under that name.
    void saveEditorAs(const QString &name);
    // Answers the new-competition dialog with its row "from a file", then the file dialog.
    void answerNewFromFile(const QString &file);

    // Fresh database per test, filled with teams by cupfixture::prepare.
    TuMoDB *db = nullptr;
    // The seven team ids that init checks; tests take their first three with mid(0, 3).
    QList<int> teams;
    QDir templates;
    // A QPointer, so cleanup can delete the administration only if it still exists.
    QPointer<TuMoCompetitionAdmin> admin;
};

void TestTuMoCompetitionAdmin::initTestCase()
{
    // Resolved with QFINDTESTDATA, so the tests find the shipped templates wherever they are run
    // from.
    templates = QDir(QFINDTESTDATA("../../workdir/TUMO_Templates"));
    QVERIFY(templates.exists());
}

void TestTuMoCompetitionAdmin::init()
{
    ScriptedPrompter::current()->reset();
    // Empty sender and reader, and a results site without an address, make the outside sources
    // answer that they are not available.
    TemplateImport::setCompetitionSender({});
    TemplateImport::setMatchPlanReader({});
    TemplateImport::setResultsSite({QStringLiteral("Liga-Ergebnisseite"), QString(), {}});
    db = new TuMoDB;
    teams = cupfixture::prepare(db, QStringLiteral("admin.ldb"));
    QCOMPARE(teams.size(), 7);
}

void TestTuMoCompetitionAdmin::cleanup()
{
    // Editors are first collected into QPointers: deleting one editor can destroy others, and a
    // destroyed one then turns to null, whose delete does nothing.
    QList<QPointer<TuMoCompetitionEdit>> editors;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *editor = qobject_cast<TuMoCompetitionEdit *>(w))
            editors << editor;
    }
    for (const QPointer<TuMoCompetitionEdit> &editor : qAsConst(editors))
        delete editor.data();
    // The administration is deleted before db, because it was built on it.
    delete admin.data();
    delete db;
    db = nullptr;
}

int TestTuMoCompetitionAdmin::storeTemplate(const QString &file, const QString &name)
{
    TuMoCompetition t(db, name);
    // Both steps must succeed; a file that cannot be imported is never saved.
    if (!t.importFile(file) || !t.save())
        return 0;
    return t.ID;
}

QStringList TestTuMoCompetitionAdmin::names(TuMoCompetitionListing *listing) const
{
    QStringList out;
    for (int i = 0; i < listing->treeWidget()->topLevelItemCount(); ++i)
        out << listing->treeWidget()->topLevelItem(i)->text(0);
    out.sort();
    return out;
}

void TestTuMoCompetitionAdmin::saveEditorAs(const QString &name)
{
    ScriptedPrompter::current()->answerDialog([name](QDialog *dialog) {
        auto *editor = qobject_cast<TuMoCompetitionEdit *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        // An empty name keeps the name the editor suggests.
        if (!name.isEmpty())
            editor->nameField()->setText(name);
        editor->save();
        editor->close();
        return int(QDialog::Accepted);
    });
}

void TestTuMoCompetitionAdmin::answerNewFromFile(const QString &file)
{
    ScriptedPrompter::current()->answerDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TuMoCompetitionAdmin_DialogNew *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        // Button 1 of the choice group is the row "from a file".
        dialog->choice()->button(1)->click();
        return int(QDialog::Accepted);
    });
    // Queued after the dialog answer, because the file dialog is only asked once the new dialog
    // has been accepted.
    ScriptedPrompter::current()->answerFile(file);
}

void TestTuMoCompetitionAdmin::tabsFollowTheStates()
{
    TuMoCompetition c = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    QVERIFY(c.ID > 0);
    // A stored template must not appear in the "Vorbereitung" tab.
    storeTemplate(shipped(QStringLiteral("Turnier 4 Mannschaften jeder gegen jeden.csv")), QStringLiteral("T4"));
    admin = new TuMoCompetitionAdmin(nullptr, db);
    QCOMPARE(admin->windowTitle(), QStringLiteral("Wettbewerbe bearbeiten"));
    QTabWidget *tabs = admin->findChild<QTabWidget *>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Vorbereitung"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("aktuell"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("beendet"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(!tabs->tabIcon(i).isNull());
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY(names(admin->listing(0)).isEmpty());
    QCOMPARE(names(admin->listing(1)), QStringList{QStringLiteral("Pokal")});
    // Nothing is checked at first, so the status line of the current tab counts zero.
    QCOMPARE(admin->listing(1)->statusLine()->text(), QStringLiteral("0 aktuell ausgewählt"));
}

void TestTuMoCompetitionAdmin::buttonsBelongToTheirTab()
{
    admin = new TuMoCompetitionAdmin(nullptr, db);
    QTabWidget *tabs = admin->findChild<QTabWidget *>();
    QPushButton *send = admin->sendButton();
    // The send button carries the target's name and a tooltip saying what it creates.
    QCOMPARE(send->text(), QStringLiteral("Vandor"));
    QCOMPARE(send->toolTip(), QStringLiteral("erstellt die Stammdaten der ausgewählten Wettbewerbe für Vandor"));
    // New records are possible only on tab 0 and sending only on tab 1; the last switch back to 0
    // checks that both states are restored.
    QVERIFY(admin->newRecordButton()->isEnabled());
    QVERIFY(!send->isEnabled());
    tabs->setCurrentIndex(1);
    QVERIFY(!admin->newRecordButton()->isEnabled());
    QVERIFY(send->isEnabled());
    tabs->setCurrentIndex(2);
    QVERIFY(!admin->newRecordButton()->isEnabled());
    QVERIFY(!send->isEnabled());
    tabs->setCurrentIndex(0);
    QVERIFY(admin->newRecordButton()->isEnabled());
    QVERIFY(!send->isEnabled());
}

void TestTuMoCompetitionAdmin::newDialogDisablesTheRowNotChosen()
{
    {
        TuMoCompetitionAdmin_DialogNew empty(nullptr, db);
        // With no stored template, templateID() reports 0.
        QCOMPARE(empty.templateID(), 0);
    }
    storeTemplate(shipped(QStringLiteral("Turnier 3 Mannschaften jeder gegen jeden.csv")), QStringLiteral("T3"));
    const int id = storeTemplate(shipped(QStringLiteral("Turnier 4 Mannschaften jeder gegen jeden.csv")), QStringLiteral("T4"));
    TuMoCompetitionAdmin_DialogNew dialog(nullptr, db);
    KesuDBSelector *selector = dialog.templateSelector();
    QVERIFY(selector->isEnabled());
    QCOMPARE(selector->list().size(), 2);
    selector->setCurrentID(id);
    QCOMPARE(dialog.templateID(), id);
    // Choosing the file row disables the selector and makes templateID() report -1.
    dialog.choice()->button(1)->click();
    QVERIFY(!selector->isEnabled());
    QCOMPARE(dialog.templateID(), -1);
    // Going back to the template row restores the id that was chosen before.
    dialog.choice()->button(0)->click();
    QCOMPARE(dialog.templateID(), id);
}

void TestTuMoCompetitionAdmin::newCompetitionFromEachKindOfTemplate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("type");
    // The type column holds the expected TuMoCompetition type number: 2 for a tournament, 1 for a
    // league, 3 for a preliminary and final round.
    QTest::newRow("tournament") << "Turnier 4 Mannschaften jeder gegen jeden.csv" << 2;
    QTest::newRow("league") << "Liga 6 Mannschaften Hin- und Rückrunde.lig" << 1;
    QTest::newRow("preliminary and final") << "Vor- und Finalrunde 8 Mannschaften in 2 Gruppen.tumo" << 3;
}

void TestTuMoCompetitionAdmin::newCompetitionFromEachKindOfTemplate()
{
    QFETCH(QString, file);
    QFETCH(int, type);
    const int templateId = storeTemplate(shipped(file), QStringLiteral("System"));
    QVERIFY(templateId > 0);
    TuMoCompetitionHeader before;
    QVERIFY(db->getCompetitionHeader(before, templateId));

    admin = new TuMoCompetitionAdmin(nullptr, db);
    // First answer: the new dialog with the stored template chosen and accepted.
    ScriptedPrompter::current()->answerDialog([templateId](QDialog *d) {
        auto *dialog = qobject_cast<TuMoCompetitionAdmin_DialogNew *>(d);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->templateSelector()->setCurrentID(templateId);
        return int(QDialog::Accepted);
    });
    TuMoCompetition seen;
    // Second answer: the editor opened on the copy; it is recorded, saved and closed.
    ScriptedPrompter::current()->answerDialog([&seen](QDialog *dialog) {
        auto *editor = qobject_cast<TuMoCompetitionEdit *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        seen = editor->workingCopy();
        editor->save();
        editor->close();
        return int(QDialog::Accepted);
    });
    admin->newRecordButton()->click();
    // No queued answer is left, so both the new dialog and the editor ran.
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
    // The copy is named after the template, prefixed with the state name.
    QCOMPARE(seen.name, QStringLiteral("Vorbereitung: System"));
    QCOMPARE(seen.state, int(TuMoCompetition::Preparation));
    QCOMPARE(seen.type, type);
    // The copy gets a uuid of its own, not the template's.
    QVERIFY(seen.uuid != before.uuid);
    QCOMPARE(names(admin->listing(0)), QStringList{QStringLiteral("Vorbereitung: System")});

    TuMoCompetitionHeader after;
    QVERIFY(db->getCompetitionHeader(after, templateId));
    // The template's stored header is unchanged, and only the template and the new copy exist.
    QCOMPARE(after, before);
    QList<TuMoCompetitionHeader> all;
    QVERIFY(db->getCompetitionHeaders(all));
    QCOMPARE(all.size(), 2);
}

void TestTuMoCompetitionAdmin::newCompetitionFromATemplateFile()
{
    admin = new TuMoCompetitionAdmin(nullptr, db);
    answerNewFromFile(shipped(QStringLiteral("Liga 6 Mannschaften Hin- und Rückrunde.lig")));
    saveEditorAs(QString());
    admin->openNew();
    // Prompt 0 is the new dialog and prompt 1 the file question; for an open question the text
    // holds its starting folder.
    const PromptRecord fileQuestion = ScriptedPrompter::current()->asked.at(1);
    QCOMPARE(fileQuestion.kind, QStringLiteral("open"));
    QCOMPARE(fileQuestion.title, QStringLiteral("Vorlagen Import"));
    // The shipped game systems of the working directory, whatever folder the file
    // dialog saw last.
    QVERIFY2(QFileInfo(fileQuestion.text).isAbsolute(), qPrintable(fileQuestion.text));
    QCOMPARE(fileQuestion.text, QDir::current().absoluteFilePath(QStringLiteral("TUMO_Templates")));
    // With no other name given, the competition is named after the file's base name with the state
    // prefix.
    QCOMPARE(names(admin->listing(0)),
             QStringList{QStringLiteral("Vorbereitung: Liga 6 Mannschaften Hin- und Rückrunde")});
}

void TestTuMoCompetitionAdmin::noTemplateChosenDoesNothing_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("Ok without any template") << true;
    QTest::newRow("dialog closed") << false;
}

void TestTuMoCompetitionAdmin::noTemplateChosenDoesNothing()
{
    QFETCH(bool, accept);
    // Accepting with no template stored must do nothing; rejecting with one stored must leave only
    // that template.
    if (!accept)
        storeTemplate(shipped(QStringLiteral("Turnier 4 Mannschaften jeder gegen jeden.csv")), QStringLiteral("T4"));
    admin = new TuMoCompetitionAdmin(nullptr, db);
    ScriptedPrompter::current()->answerDialog(accept ? int(QDialog::Accepted) : int(QDialog::Rejected));
    admin->openNew();
    // Only the new dialog was asked: no editor and no warning followed.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QList<TuMoCompetitionHeader> all;
    QVERIFY(db->getCompetitionHeaders(all));
    QCOMPARE(all.size(), accept ? 0 : 1);
}

void TestTuMoCompetitionAdmin::escapeLeavesTheNewDialogMakingNothing_data()
{
    QTest::addColumn<bool>("storedTemplate");
    QTest::addColumn<int>("row");
    QTest::newRow("fresh installation") << false << 0;
    QTest::newRow("stored template chosen") << true << 0;
    QTest::newRow("template file chosen") << true << 1;
}

void TestTuMoCompetitionAdmin::escapeLeavesTheNewDialogMakingNothing()
{
    QFETCH(bool, storedTemplate);
    QFETCH(int, row);
    const int id = storedTemplate ? storeTemplate(shipped(QStringLiteral("Turnier 3 Mannschaften jeder gegen jeden.csv")),
                                                  QStringLiteral("T3"))
                                  : 0;
    admin = new TuMoCompetitionAdmin(nullptr, db);
    bool closed = false;
    ScriptedPrompter::current()->answerDialog([&closed, id, row](QDialog *d) {
        auto *dialog = qobject_cast<TuMoCompetitionAdmin_DialogNew *>(d);
        if (!dialog)
            return int(QDialog::Accepted);
        // A real Escape key needs a shown and active window; if activation fails, Accepted is
        // returned while closed stays false, so the check after openNew fails.
        dialog->show();
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowActive(dialog))
            return int(QDialog::Accepted);
        if (id > 0)
            dialog->templateSelector()->setCurrentID(id);
        dialog->choice()->button(row)->click();
        // Escape where the user left the focus: in the template choice or on the file row.
        if (row == 1)
            dialog->choice()->button(row)->setFocus();
        else if (id > 0)
            dialog->templateSelector()->setFocus();
        QWidget *focus = QApplication::focusWidget();
        // Without a focused widget, the key goes to the dialog itself.
        QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
        closed = dialog->isHidden();
        // After Escape the dialog's result is Rejected, and that is what openNew receives.
        return dialog->result();
    });
    admin->openNew();
    QVERIFY(closed);
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QList<TuMoCompetitionHeader> all;
    QVERIFY(db->getCompetitionHeaders(all));
    // Afterwards only the stored template, if any, remains, and the preparation tab stays empty.
    QCOMPARE(all.size(), storedTemplate ? 1 : 0);
    QVERIFY(names(admin->listing(0)).isEmpty());
}

void TestTuMoCompetitionAdmin::closingTheEditorUnsavedLeavesNothing()
{
    const int id = storeTemplate(shipped(QStringLiteral("Turnier 3 Mannschaften jeder gegen jeden.csv")), QStringLiteral("T3"));
    admin = new TuMoCompetitionAdmin(nullptr, db);
    ScriptedPrompter::current()->answerDialog([id](QDialog *d) {
        auto *dialog = qobject_cast<TuMoCompetitionAdmin_DialogNew *>(d);
        dialog->templateSelector()->setCurrentID(id);
        return int(QDialog::Accepted);
    });
    ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
        // Discard is queued before close(), so the question about edited data finds its answer.
        ScriptedPrompter::current()->answerButton(QMessageBox::Discard);
        dialog->close();
        return int(QDialog::Rejected);
    });
    admin->openNew();
    // Closing the unsaved editor must ask the question about edited data.
    QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("Die Daten wurden bearbeitet")));
    QList<TuMoCompetitionHeader> all;
    QVERIFY(db->getCompetitionHeaders(all));
    // Only the template is stored; the discarded copy left nothing behind.
    QCOMPARE(all.size(), 1);
    QVERIFY(names(admin->listing(0)).isEmpty());
}

void TestTuMoCompetitionAdmin::competitionMovesThroughItsStates()
{
    const int id = storeTemplate(shipped(QStringLiteral("Turnier 3 Mannschaften jeder gegen jeden.csv")), QStringLiteral("T3"));
    admin = new TuMoCompetitionAdmin(nullptr, db);
    ScriptedPrompter::current()->answerDialog([id](QDialog *d) {
        qobject_cast<TuMoCompetitionAdmin_DialogNew *>(d)->templateSelector()->setCurrentID(id);
        return int(QDialog::Accepted);
    });
    // In the editor: three teams, a name, saved.
    const QList<int> slotTeams = teams.mid(0, 3);
    ScriptedPrompter::current()->answerDialog([slotTeams](QDialog *dialog) {
        auto *editor = qobject_cast<TuMoCompetitionEdit *>(dialog);
        for (int i = 0; i < slotTeams.size(); ++i)
            editor->mapTeam(i, slotTeams.at(i));
        editor->nameField()->setText(QStringLiteral("Kreismeisterschaft"));
        editor->save();
        editor->close();
        return int(QDialog::Accepted);
    });
    admin->openNew();
    TuMoCompetitionListing *preparation = admin->listing(0);
    QCOMPARE(names(preparation), QStringList{QStringLiteral("Kreismeisterschaft")});
    // The competition id is held in column 0 under Qt::UserRole.
    const int competition = preparation->treeWidget()->topLevelItem(0)->data(0, Qt::UserRole).toInt();

    // On to "aktuell", and from there to "beendet": each step saves, closes and moves the row.
    for (int step = 0; step < 2; ++step) {
        // Step 0 moves the competition from tab 0 to tab 1, step 1 from tab 1 to tab 2.
        TuMoCompetitionListing *from = admin->listing(step);
        TuMoCompetitionListing *to = admin->listing(step + 1);
        QPointer<TuMoCompetitionEdit> editor = qobject_cast<TuMoCompetitionEdit *>(from->openEntry(competition, false));
        QVERIFY(editor);
        // The last state button moves the competition on to the next state.
        QToolButton *next = editor->stateButtons().last();
        next->click();
        // The editor closes itself after the move, and not at once, so the test waits until the
        // QPointer turns null.
        QTRY_VERIFY(editor.isNull());
        QVERIFY(!from->findItem(competition));
        QVERIFY(to->findItem(competition));
    }
    TuMoCompetitionHeader header;
    QVERIFY(db->getCompetitionHeader(header, competition));
    // After two steps the stored state is Finished.
    QCOMPARE(header.state, int(TuMoCompetition::Finished));

    QTabWidget *tabs = admin->findChild<QTabWidget *>();
    tabs->setCurrentIndex(2);
    // Deletion works on checked rows; the queued Yes answers its confirmation.
    admin->listing(2)->findItem(competition)->setCheckState(0, Qt::Checked);
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    admin->delSelected();
    QVERIFY(!admin->listing(2)->findItem(competition));
    // The row and the stored header are both gone.
    QVERIFY(!db->getCompetitionHeader(header, competition));
}

void TestTuMoCompetitionAdmin::templateWithResultsIsNotPrepared()
{
    TuMoCompetition played(db, QStringLiteral("Gespielt"));
    QVERIFY(played.importFile(shipped(QStringLiteral("Turnier 3 Mannschaften jeder gegen jeden.csv"))));
    // A result on the first match of the first group marks the template as played.
    QVERIFY(played.m_matchDays[0].m_groups[0].m_matchList[0].setResult(QStringLiteral("1:0"), TuMoMatch::FirstHalf));
    QVERIFY(played.save());
    admin = new TuMoCompetitionAdmin(nullptr, db);
    const int id = played.ID;
    ScriptedPrompter::current()->answerDialog([id](QDialog *d) {
        qobject_cast<TuMoCompetitionAdmin_DialogNew *>(d)->templateSelector()->setCurrentID(id);
        return int(QDialog::Accepted);
    });
    admin->openNew();
    const PromptRecord warning = ScriptedPrompter::current()->last();
    QCOMPARE(warning.title, QStringLiteral("New competition"));
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QVERIFY2(warning.text.contains(QStringLiteral("Es liegen bereits Ergebnisse vor.")), qPrintable(warning.text));
    // Only the new dialog and the warning were asked; no editor opened.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 2);
}

void TestTuMoCompetitionAdmin::templatesAreImportedFromFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("type");
    QTest::newRow("tournament") << "Turnier 5 Mannschaften jeder gegen jeden.csv" << "Turnier";
    QTest::newRow("league") << "Liga 8 Mannschaften Hin- und Rückrunde.lig" << "Liga";
    QTest::newRow("preliminary and final") << "Vor- und Finalrunde 8 Mannschaften in 2 Gruppen.tumo"
                                           << "Vor- und Finalrunde";
}

void TestTuMoCompetitionAdmin::templatesAreImportedFromFiles()
{
    QFETCH(QString, file);
    QFETCH(QString, type);
    QPointer<TuMoCompetitionTemplateAdmin> templateAdmin = new TuMoCompetitionTemplateAdmin(nullptr, db);
    QCOMPARE(templateAdmin->windowTitle(), QStringLiteral("Spielsysteme bearbeiten"));
    // Twice the same file: two templates, each listed once saved.
    for (int round = 1; round <= 2; ++round) {
        ScriptedPrompter::current()->answerFile(shipped(file));
        saveEditorAs(QString());
        templateAdmin->Import();
        QCOMPARE(templateAdmin->listing()->treeWidget()->topLevelItemCount(), round);
    }
    const QTreeWidgetItem *row = templateAdmin->listing()->treeWidget()->topLevelItem(0);
    // Column 0 shows completeBaseName(), e.g. "Liga 8 Mannschaften Hin- und Rückrunde"; column 1
    // shows the type name.
    QCOMPARE(row->text(0), QFileInfo(file).completeBaseName());
    QCOMPARE(row->text(1), type);
    delete templateAdmin.data();
}

void TestTuMoCompetitionAdmin::malformedFileOpensNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    // The expected text names the format fault and then the line on which it was found.
    QTest::newRow("league line among tournament lines") << QByteArray("1;1;2\n2;3;4\n1;1;1;2;3;4;5\n")
                                                        << "falsches Dateiformat\nfehlerhafter Eintrag auf Zeile 3";
    QTest::newRow("text") << QByteArray("Hallo Welt\n") << "falsches Dateiformat\nfehlerhafter Eintrag auf Zeile 1";
    QTest::newRow("groups beyond the total")
        << QByteArray("1;1000;1;1;2\n2;1000;2;2;1\n3;1000;3;1;2\n")
        << QStringLiteral("Die Vorlage legt mehr als %1 Gruppen an (jeder Spieltag erhält alle Gruppen bis zur höchsten "
                          "genannten Nummer).\nfehlerhafter Eintrag auf Zeile 3")
               .arg(TuMoCompetition::templateLimits().groups);
}

void TestTuMoCompetitionAdmin::malformedFileOpensNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    // Written into the current folder, and opened through its absolute path.
    QFile file(QStringLiteral("kaputt.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QPointer<TuMoCompetitionTemplateAdmin> templateAdmin = new TuMoCompetitionTemplateAdmin(nullptr, db);
    ScriptedPrompter::current()->answerFile(QFileInfo(file).absoluteFilePath());
    templateAdmin->Import();
    const PromptRecord warning = ScriptedPrompter::current()->last();
    QCOMPARE(warning.kind, QStringLiteral("message"));
    QCOMPARE(warning.title, QStringLiteral("Import"));
    QCOMPARE(warning.text, expected);
    // Only the file dialog and the warning: no editor opened, and nothing was listed.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 2);
    QCOMPARE(templateAdmin->listing()->treeWidget()->topLevelItemCount(), 0);
    delete templateAdmin.data();
}

void TestTuMoCompetitionAdmin::pipeChosenAsTemplateIsRefusedAtOnce_data()
{
    QTest::addColumn<bool>("newCompetition");
    QTest::newRow("template administration") << false;
    QTest::newRow("new competition from a file") << true;
}

// A named pipe chosen in the file dialog would block the program for ever in open().
void TestTuMoCompetitionAdmin::pipeChosenAsTemplateIsRefusedAtOnce()
{
    QFETCH(bool, newCompetition);
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("system.tumo"));
    // Mode 0600 creates a FIFO that only the owner may use; the call returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Remains null in the new-competition branch, where the delete at the end does nothing.
    QPointer<TuMoCompetitionTemplateAdmin> templateAdmin;
    if (newCompetition) {
        admin = new TuMoCompetitionAdmin(nullptr, db);
        answerNewFromFile(pipe);
        admin->openNew();
    } else {
        templateAdmin = new TuMoCompetitionTemplateAdmin(nullptr, db);
        ScriptedPrompter::current()->answerFile(pipe);
        templateAdmin->Import();
    }
    const PromptRecord warning = ScriptedPrompter::current()->last();
    QCOMPARE(warning.kind, QStringLiteral("message"));
    QCOMPARE(warning.title, QStringLiteral("Import"));
    // The warning names the path and says it is not a regular file, and no read is attempted.
    QVERIFY2(warning.text.startsWith(
                 QStringLiteral("Die Datei kann nicht gelesen werden!\n'%1' ist keine gewöhnliche Datei").arg(pipe)),
             qPrintable(warning.text));
    // No editor was opened on anything.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), newCompetition ? 3 : 2);
    QList<TuMoCompetitionHeader> all;
    QVERIFY(db->getCompetitionHeaders(all));
    // Neither a template nor a competition was stored.
    QVERIFY(all.isEmpty());
    delete templateAdmin.data();
}

void TestTuMoCompetitionAdmin::templateAdminOffersOnlyImport()
{
    QPointer<TuMoCompetitionTemplateAdmin> templateAdmin = new TuMoCompetitionTemplateAdmin(nullptr, db);
    // New records and export are disabled; import is the only way to add templates.
    QVERIFY(!templateAdmin->newRecordButton()->isEnabled());
    QVERIFY(!templateAdmin->exportButton()->isEnabled());
    QVERIFY(templateAdmin->importButton()->isEnabled());
    // The import button opens the same menu that importMenu() returns.
    QCOMPARE(templateAdmin->importButton()->menu(), templateAdmin->importMenu());
    const QList<QAction *> entries = templateAdmin->importMenu()->actions();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Datei"));
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Vandor"));
    QTabWidget *tabs = templateAdmin->findChild<QTabWidget *>();
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Vorlage"));
    delete templateAdmin.data();
}

void TestTuMoCompetitionAdmin::outsideSourcesSayTheyAreNotAvailable()
{
    QPointer<TuMoCompetitionTemplateAdmin> templateAdmin = new TuMoCompetitionTemplateAdmin(nullptr, db);
    // Each entry reports exactly one message, so two prompts are asked in all.
    templateAdmin->importMenu()->actions().at(1)->trigger();
    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Der Import von Liga-Ergebnisseiten ist in dieser Version noch nicht verfügbar."));
    templateAdmin->importMenu()->actions().at(2)->trigger();
    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Der Spielplan-Import von Vandor ist in dieser Version noch nicht verfügbar."));
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 2);
    delete templateAdmin.data();

    admin = new TuMoCompetitionAdmin(nullptr, db);
    // With the sender empty, send on tab 1 reports that it is not available, even though no row is
    // checked.
    admin->findChild<QTabWidget *>()->setCurrentIndex(1);
    admin->sendButton()->click();
    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Die Übergabe an Vandor ist in dieser Version noch nicht verfügbar."));
}

void TestTuMoCompetitionAdmin::sendingUsesOnlyTheCheckedRowsOfItsTab()
{
    TuMoCompetition running = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    TuMoCompetition other = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    TuMoCompetition finished = cupfixture::storedCup(db, teams, TuMoCompetition::Finished, QFINDTESTDATA("cup.tumo"));
    QList<QList<int>> sent;
    // Records every id list the send button passes on, and reports success.
    TemplateImport::setCompetitionSender([&sent](QWidget *, TuMoDB *, const QList<int> &ids) {
        sent << ids;
        return true;
    });
    admin = new TuMoCompetitionAdmin(nullptr, db);
    // A checked row on the "beendet" tab must not be sent from the "aktuell" tab.
    admin->listing(2)->findItem(finished.ID)->setCheckState(0, Qt::Checked);
    admin->findChild<QTabWidget *>()->setCurrentIndex(1);
    // The current row alone is no choice.
    admin->listing(1)->treeWidget()->setCurrentItem(admin->listing(1)->findItem(running.ID));
    // With nothing checked, the sender is still called, with an empty list; this gives the first
    // entry of sent.
    admin->sendButton()->click();
    admin->listing(1)->findItem(other.ID)->setCheckState(0, Qt::Checked);
    admin->sendButton()->click();
    // The two clicks send an empty list first, then only the checked current row.
    QCOMPARE(sent, (QList<QList<int>>{{}, {other.ID}}));
}

void TestTuMoCompetitionAdmin::closingIsRefusedWhileAnEditorHoldsChanges()
{
    TuMoCompetition running = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    admin = new TuMoCompetitionAdmin(nullptr, db);
    // Shown, so that isVisible() can tell whether the close was refused.
    admin->show();
    admin->findChild<QTabWidget *>()->setCurrentIndex(1);
    QPointer<TuMoCompetitionEdit> editor = qobject_cast<TuMoCompetitionEdit *>(admin->listing(1)->openEntry(running.ID, false));
    QVERIFY(editor);
    editor->nameField()->setText(QStringLiteral("Geändert"));
    // Refused while the editor holds a changed name, so the administration stays visible.
    admin->close();
    QVERIFY(admin->isVisible());
    editor->undoAll();
    admin->close();
    // Once the changes are undone, the close goes through and the editor is destroyed, which is
    // not immediate, hence the waiting check.
    QTRY_VERIFY(editor.isNull());
}

TUMO_TEST_MAIN(TestTuMoCompetitionAdmin)
#include "tst_tumocompetitionadmin.moc"
