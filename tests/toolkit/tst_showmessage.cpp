/*
 * Tests that the GUI reports of the data store go through ScriptedPrompter::current(), which
 * records each box it is asked for (title, text, icon, buttons) in its asked list. The reports
 * come from showMessage, from openDatabaseFile on failure or with notices, and from KesuDBList's
 * question about similar records. The prompter is reset before every test so each count starts at
 * zero.
 */
#include "fakerecord.h"
#include "kesudb.h"
#include "kesudblist.h"
#include "showmessage.h"
#include "tumotest.h"


namespace {
// A database kind whose opening has something to tell, as an upgrade does.
class NoticingDB : public KesuDB
{
public:
    // Queues one notice and reports success, so opening a NoticingDB leaves exactly one notice for
    // openDatabaseFile to show.
    bool checkType() override
    {
        addNotice(QStringLiteral("Sportler Daten"), QStringLiteral("Das Datenfeld wurde verallgemeinert."));
        return true;
    }
};
}

using Item = FakeRecord;

// The GUI side of the data store's reports: the same boxes the user saw when the data
// store still showed them itself.
class TestShowMessage : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before each test function and before each of its data rows, so
    // asked.size() counts only that test's boxes.
    void init() { ScriptedPrompter::current()->reset(); }
    void showMessageGoesThroughThePrompter();
    void failedOpenIsShownWithPathAndReason();
    void noticesOfAnOpenAreShownOnce();
    void similarRecordsAreAskedThroughThePrompter_data();
    void similarRecordsAreAskedThroughThePrompter();
    void namesInTheQuestionNeverPassForMarkup();
};

void TestShowMessage::showMessageGoesThroughThePrompter()
{
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    showMessage(QStringLiteral("Hallo"), QMessageBox::Critical);
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->last().title, QStringLiteral("DaGi - Qt"));
    QCOMPARE(prompter->last().text, QStringLiteral("Hallo"));
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter->last().buttons, QStringList{QStringLiteral("Ok")});
}

void TestShowMessage::failedOpenIsShownWithPathAndReason()
{
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    KesuDB db;
    // The open fails, and the box shows db.openError(), which begins with the path and a "<br>"
    // before the reason.
    QVERIFY(!openDatabaseFile(&db, QStringLiteral("fehlt.ldb"), true));
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->last().title, QStringLiteral("DaGi - Qt"));
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter->last().text, db.openError());
    QVERIFY(prompter->last().text.startsWith(QStringLiteral("fehlt.ldb<br>")));

    // Without this reset, the box from the failed open would still be counted when the open that
    // succeeds is checked.
    prompter->reset();
    QVERIFY(openDatabaseFile(&db, QStringLiteral("neu.ldb")));
    QVERIFY(prompter->asked.isEmpty());
}

void TestShowMessage::noticesOfAnOpenAreShownOnce()
{
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    NoticingDB db;
    QVERIFY(openDatabaseFile(&db, QStringLiteral("alt.ldb")));
    QCOMPARE(prompter->asked.size(), 1);
    // The notice's first string becomes the title and its second the text of an Information box.
    QCOMPARE(prompter->last().title, QStringLiteral("Sportler Daten"));
    QCOMPARE(prompter->last().icon, QMessageBox::Information);
    QCOMPARE(prompter->last().text, QStringLiteral("Das Datenfeld wurde verallgemeinert."));
    // openDatabaseFile has already taken the notices, so a later showNotices finds none and the
    // count stays at 1.
    QVERIFY(db.takeNotices().isEmpty());
    showNotices(&db);
    QCOMPARE(prompter->asked.size(), 1);
}

void TestShowMessage::similarRecordsAreAskedThroughThePrompter_data()
{
    // Rows: Yes makes find return 1, No and an unscripted answer make it return 0.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("found");
    QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("no") << int(QMessageBox::No) << 0;
    QTest::newRow("default is no") << int(QMessageBox::NoButton) << 0;
}

void TestShowMessage::similarRecordsAreAskedThroughThePrompter()
{
    QFETCH(int, answer);
    QFETCH(int, found);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    // The NoButton row scripts nothing, so the prompter's own default decides, and it is expected
    // to act as No.
    if (answer != QMessageBox::NoButton)
        prompter->answerButton(QMessageBox::StandardButton(answer));
    KesuDBList<Item> list;
    list << Item{1, "Anton"};
    // On Yes, find returns 1, the first value Anton's item was built with; otherwise it returns 0.
    QCOMPARE(list.find(Item{0, "Axel"}, true), found);
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->last().title, QStringLiteral("findSimilar"));
    QCOMPARE(prompter->last().icon, QMessageBox::Question);
    QCOMPARE(prompter->last().text,
             QStringLiteral("Die Verein <b>Axel</b> und <b>Anton</b> sind sehr ähnlich.<p>Handelt es sich um den gleichen Verein ?"));
    QCOMPARE(prompter->last().buttons, QStringList({"Yes", "No"}));
}

void TestShowMessage::namesInTheQuestionNeverPassForMarkup()
{
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    KesuDBList<Item> list;
    // The characters <, > and & in either name are escaped inside the question's <b> tags, while
    // its own <b> and <p> stay markup.
    list << Item{1, "<b>Anton</b> & Co"};
    list.findSimilar(Item{0, "<i>A"});
    QCOMPARE(prompter->last().text, QStringLiteral("Die Verein <b>&lt;i&gt;A</b> und <b>&lt;b&gt;Anton&lt;/b&gt; &amp; Co</b> "
                                                   "sind sehr ähnlich.<p>Handelt es sich um den gleichen Verein ?"));
}

TUMO_TEST_MAIN(TestShowMessage)
#include "tst_showmessage.moc"
