/*
 * Checks how KesuDBList looks for an existing entry that matches a record, using the smallest
 * record type Item and a ScriptedPrompter. The prompter queues answers and records every question
 * and message shown. An exact name match is returned silently, before any question about similar
 * names. Similar entries are offered one by one in list order until one is accepted. The tests
 * also check which entries are skipped and how names are escaped in the rich-text messages. init
 * resets the shared prompter before each slot, so no slot inherits another's questions or leftover
 * answers.
 */
#include "kesudblist.h"
#include "tumotest.h"

#include <QTextDocument>

namespace {
// A record kind of the smallest form: the same means equal names, similar means
// the same first letter.
struct Item
{
    int id;
    QString name;
    int listId() const { return id; }
    QString listName() const { return name; }
    static QString listKind() { return QStringLiteral("Verein"); }
    bool isSame(const Item &other) const { return name == other.name; }
    // at(0) reads the first character unchecked, so every name used with this type must be
    // non-empty.
    bool isSimilar(const Item &other) const { return name.at(0) == other.name.at(0); }
};
}

class TestKesuDBList : public QObject
{
    Q_OBJECT

private slots:
    // Without this reset, asked would still hold earlier questions and the isEmpty checks would
    // fail.
    void init() { ScriptedPrompter::current()->reset(); }
    void emptyListFindsNothingWithoutAsking();
    void ownEntryIsNeverReported();
    void sameWinsBeforeSimilar();
    void similarEntriesAreAskedInOrder_data();
    void similarEntriesAreAskedInOrder();
    void findSameTellsOnlyWhenAsked();
    void namesNeverPassForMarkup();
};

void TestKesuDBList::emptyListFindsNothingWithoutAsking()
{
    KesuDBList<Item> list;
    // find returns the ID of the match, so 0 means no match; with an empty list no question is
    // raised either.
    QCOMPARE(list.find(Item{0, "A"}, true), 0);
    QVERIFY(!list.findSimilar(Item{0, "A"}));
    QVERIFY(!list.findSame(Item{0, "A"}, true));
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestKesuDBList::ownEntryIsNeverReported()
{
    KesuDBList<Item> list;
    list << Item{5, "Alpha"} << Item{0, "Alpha"};
    // The searched record's own ID 5 is skipped, and so is the unsaved ID 0 entry, so the
    // identical name is not found.
    QCOMPARE(list.find(Item{5, "Alpha"}, true), 0);
    // A new record (ID 0) skips the other unsaved entries too.
    QCOMPARE(list.find(Item{0, "Alpha"}, true), 5);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestKesuDBList::sameWinsBeforeSimilar()
{
    KesuDBList<Item> list;
    list << Item{1, "Anton"} << Item{2, "Alpha"};
    // Anton is similar and comes first, yet the exact match Alpha is returned with ID 2 and
    // nothing is asked.
    QCOMPARE(list.find(Item{0, "Alpha"}, true), 2);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestKesuDBList::similarEntriesAreAskedInOrder_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("questions");
    // Columns are the queued answers, the ID find returns and the number of questions. For
    // example, "no then yes" refuses Anton and accepts Arno, giving 2 after two questions. Bert
    // never qualifies because it starts with B. With no answers queued, both questions get No.
    QTest::newRow("yes to the first") << QList<int>{QMessageBox::Yes} << 1 << 1;
    QTest::newRow("no then yes") << QList<int>{QMessageBox::No, QMessageBox::Yes} << 2 << 2;
    QTest::newRow("no twice") << QList<int>{QMessageBox::No, QMessageBox::No} << 0 << 2;
    QTest::newRow("default is no") << QList<int>{} << 0 << 2;
}

void TestKesuDBList::similarEntriesAreAskedInOrder()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, found);
    QFETCH(int, questions);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    for (int answer : answers)
        prompter->answerButton(QMessageBox::StandardButton(answer));
    KesuDBList<Item> list;
    list << Item{1, "Anton"} << Item{2, "Arno"} << Item{3, "Bert"};
    QCOMPARE(list.find(Item{0, "Axel"}, true), found);
    QCOMPARE(prompter->asked.size(), questions);
    // The first question is always about Anton, the first similar entry. Its text is built from
    // listKind and the two names.
    QCOMPARE(prompter->asked.first().title, QStringLiteral("findSimilar"));
    QCOMPARE(prompter->asked.first().text,
             QStringLiteral("Die Verein <b>Axel</b> und <b>Anton</b> sind sehr ähnlich.<p>Handelt es sich um den gleichen Verein ?"));
    QCOMPARE(prompter->asked.first().buttons, QStringList({"Yes", "No"}));
}

void TestKesuDBList::findSameTellsOnlyWhenAsked()
{
    KesuDBList<Item> list;
    list << Item{7, "Bert"};
    // With false the match is returned without any message. With true the same match comes back,
    // together with a critical message.
    QCOMPARE(list.findSame(Item{0, "Bert"}, false)->id, 7);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    QCOMPARE(list.findSame(Item{0, "Bert"}, true)->id, 7);
    QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Verein 'Bert' existiert bereits!\n"));
    QCOMPARE(ScriptedPrompter::current()->last().icon, QMessageBox::Critical);
}

void TestKesuDBList::namesNeverPassForMarkup()
{
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    KesuDBList<Item> list;
    // Both names contain markup characters, so the similar question must escape them to stay
    // readable HTML.
    list << Item{1, "<b>Anton</b> & Co"};
    list.findSimilar(Item{0, "<i>A"});
    QCOMPARE(prompter->last().text, QStringLiteral("Die Verein <b>&lt;i&gt;A</b> und <b>&lt;b&gt;Anton&lt;/b&gt; &amp; Co</b> "
                                                   "sind sehr ähnlich.<p>Handelt es sich um den gleichen Verein ?"));
    // The plain message shows the name's characters as they are.
    list.findSame(Item{0, "<b>Anton</b> & Co"}, true);
    // A name that could pass for markup makes the duplicate message rich text, which renders back
    // to the literal characters.
    QVERIFY(Qt::mightBeRichText(prompter->last().text));
    QTextDocument shown;
    shown.setHtml(prompter->last().text);
    QCOMPARE(shown.toPlainText().trimmed(), QStringLiteral("Verein '<b>Anton</b> & Co' existiert bereits!"));
    // An ordinary name stays a plain text as it was.
    list << Item{2, "Müller & Söhne"};
    list.findSame(Item{0, "Müller & Söhne"}, true);
    // An ordinary name, even one with an ampersand, keeps the plain message with its trailing
    // newline.
    QCOMPARE(prompter->last().text, QStringLiteral("Verein 'Müller & Söhne' existiert bereits!\n"));
}

TUMO_TEST_MAIN(TestKesuDBList)
#include "tst_kesudblist.moc"
