/*
 * Tests TuMoPrintDialog, which offers four document creators through a radio button group and a
 * set of output buttons. Covered: the order and titles of the creators for each competition type,
 * and that the overview is preselected. Also that the output buttons and options panels follow the
 * chosen document, and that the creators are destroyed with the dialog. Creators keep the
 * competition as it was loaded when the dialog opened. run() shows the dialog through
 * ScriptedPrompter, whose answers init resets before each test.
 */
#include "compdocsfixture.h"
#include "tumocompetitioncreator.h"
#include "tumoentryfeecreator.h"
#include "tumolicencecreator.h"
#include "tumooverviewcreator.h"
#include "tumoprintdialog.h"
#include "tumotest.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace compdocsfixture;

class TestTuMoPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsTheDocumentsInOrder_data();
    void listsTheDocumentsInOrder();
    void overviewIsPreselected();
    void outputsFollowTheChosenDocument();
    void documentsGoWithTheDialog();
    void documentsKeepTheCompetitionAsItWasOpened();
    void runGoesThroughThePrompter();

private:
    TuMoDB *db = nullptr;
};

void TestTuMoPrintDialog::init()
{
    ScriptedPrompter::current()->reset();
    db = openDatabase(QStringLiteral("printdialog.ldb"));
    QVERIFY(db);
}

void TestTuMoPrintDialog::cleanup()
{
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

void TestTuMoPrintDialog::listsTheDocumentsInOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("byId");
    // The competition type and whether the dialog is opened by ID; the creator list must be the
    // same in every case.
    QTest::newRow("league") << int(TuMoCompetition::League) << false;
    QTest::newRow("tournament") << int(TuMoCompetition::Tournament) << false;
    QTest::newRow("world cup by ID") << int(TuMoCompetition::WorldCup) << true;
}

void TestTuMoPrintDialog::listsTheDocumentsInOrder()
{
    QFETCH(int, type);
    QFETCH(bool, byId);
    League f = league(db);
    f.competition.type = type;
    // Saving gives the competition an ID the dialog can load it by.
    QVERIFY(f.competition.save());

    QScopedPointer<TuMoPrintDialog> dialog(byId ? new TuMoPrintDialog(nullptr, db, f.competition.ID)
                                                : new TuMoPrintDialog(nullptr, db, f.competition));
    const QList<DocCreator *> creators = dialog->creatorList();
    QCOMPARE(creators.size(), 4);
    QVERIFY(dynamic_cast<TuMoOverviewCreator *>(creators.at(0)));
    QVERIFY(dynamic_cast<TuMoLicenceCreator *>(creators.at(1)));
    QVERIFY(dynamic_cast<TuMoCompetitionCreator *>(creators.at(2)));
    QVERIFY(dynamic_cast<TuMoEntryFeeCreator *>(creators.at(3)));
    const QStringList titles{QStringLiteral("Übersicht"), QStringLiteral("Lizenzkontrolle"), QStringLiteral("Spielplan"),
                             QStringLiteral("Nenngeld")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(dialog->choiceGroup()->button(i)->text(), titles.at(i));
        // Each creator's parameter is the competition ID, and its competition data carries the
        // same name.
        QCOMPARE(creators.at(i)->parameter(), f.competition.ID);
        QCOMPARE(static_cast<TuMoDocCreator *>(creators.at(i))->competitionData().name, f.competition.name);
    }
}

void TestTuMoPrintDialog::overviewIsPreselected()
{
    League f = league(db);
    TuMoPrintDialog dialog(nullptr, db, f.competition);
    // Button ID 0, the overview, is checked first. Only the chosen creator's options panel is
    // enabled.
    QCOMPARE(dialog.choiceGroup()->checkedId(), 0);
    const QList<DocCreator *> creators = dialog.creatorList();
    QVERIFY(creators.at(0)->optionsWidget(nullptr)->isEnabled());
    for (int i = 1; i < 4; ++i)
        QVERIFY(!creators.at(i)->optionsWidget(nullptr)->isEnabled());
}

void TestTuMoPrintDialog::outputsFollowTheChosenDocument()
{
    League f = league(db);
    TuMoPrintDialog dialog(nullptr, db, f.competition);
    auto outputs = [&dialog]() {
        return QList<bool>{dialog.printOutput()->isEnabled(), dialog.previewOutput()->isEnabled(),
                           dialog.pdfOutput()->isEnabled(), dialog.excelOutput()->isEnabled(),
                           dialog.officeOutput()->isEnabled()};
    };
    const QList<bool> all{true, true, true, true, true};
    QCOMPARE(outputs(), all);
    // Choosing the entry-fee document (ID 3) turns off the Excel and office outputs and moves the
    // enabled options panel to it. Choosing ID 2 turns all five outputs back on.
    dialog.choiceGroup()->button(3)->click();
    QCOMPARE(outputs(), (QList<bool>{true, true, true, false, false}));
    QVERIFY(dialog.creatorList().at(3)->optionsWidget(nullptr)->isEnabled());
    QVERIFY(!dialog.creatorList().at(0)->optionsWidget(nullptr)->isEnabled());
    dialog.choiceGroup()->button(2)->click();
    QCOMPARE(outputs(), all);
}

void TestTuMoPrintDialog::documentsGoWithTheDialog()
{
    League f = league(db);
    // QPointer turns null when its object is deleted. After the dialog's scope ends, every creator
    // must be null, which shows the dialog owns them.
    QList<QPointer<DocCreator>> creators;
    {
        TuMoPrintDialog dialog(nullptr, db, f.competition);
        for (DocCreator *creator : dialog.creatorList())
            creators << creator;
    }
    for (const QPointer<DocCreator> &creator : qAsConst(creators))
        QVERIFY(creator.isNull());
}

void TestTuMoPrintDialog::documentsKeepTheCompetitionAsItWasOpened()
{
    League f = league(db);
    QVERIFY(f.competition.save());
    TuMoPrintDialog dialog(nullptr, db, f.competition.ID);
    auto *overview = static_cast<TuMoOverviewCreator *>(dialog.creatorList().at(0));
    overview->build();
    const QString first = overview->bodyText();
    QVERIFY(first.contains(QStringLiteral("1. Spieltag")));

    // The change is saved to the database after the dialog opened, yet rebuilding yields the same
    // text, so the creator works on the copy it loaded.
    f.competition.m_matchDays[0].name = QStringLiteral("Geändert");
    QVERIFY(f.competition.save());
    overview->build();
    QCOMPARE(overview->bodyText(), first);
}

void TestTuMoPrintDialog::runGoesThroughThePrompter()
{
    League f = league(db);
    QStringList seen;
    // The scripted answer receives the dialog instead of a user, records the button titles and
    // rejects it.
    ScriptedPrompter::current()->answerDialog([&seen](QDialog *dialog) {
        if (auto *print = qobject_cast<TuMoPrintDialog *>(dialog)) {
            for (QAbstractButton *button : print->choiceGroup()->buttons())
                seen << button->text();
        }
        return int(QDialog::Rejected);
    });
    TuMoPrintDialog::run(nullptr, db, f.competition);
    QCOMPARE(seen.size(), 4);
    // run() consumed the one queued answer.
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
}

TUMO_TEST_MAIN(TestTuMoPrintDialog)
#include "tst_tumoprintdialog.moc"
