/*
 * Drives PrintDialog, which lists DocCreator objects as radio buttons, lets one be chosen and
 * starts print, preview, PDF, Office or Excel output through the chosen one. The tests check that
 * the five output buttons follow the chosen creator's capability bits, that only the chosen
 * creator's options widget is enabled, and that the dialog's parameter reaches creators added
 * before and after it changes. They also check that creators without a parent are deleted with the
 * dialog and that keyboard focus runs from the document list down to the buttons. The prompter is
 * reset before each test so records from one test do not reach the next.
 */
#include "doccreator.h"
#include "printdialog.h"
#include "tumotest.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

// A creator that only records which output was started.
class RecordingCreator : public DocCreator
{
public:
    // Records its title and capability bits as given, so each test sets the bits the dialog reads
    // through capabilities().
    RecordingCreator(const QString &name, int bits) : name(name), bits(bits) {}

    QString name;
    int bits;
    // Every value passed to setParam, in call order, so a test can see when the dialog handed on
    // its parameter.
    QList<int> params;

    QString title() override { return name; }
    int capabilities() override { return bits; }
    void setParam(int value) override
    {
        // The base call comes first so parameter() still returns the value;
        // parameterReachesEveryCreator reads it back.
        DocCreator::setParam(value);
        params << value;
    }
};

// Clicks a creator's radio button on its indicator, as a user does.
void chooseCreator(PrintDialog &dialog, int id)
{
    QAbstractButton *button = dialog.choiceGroup()->button(id);
    // x = 6 lands on the radio indicator at the button's left edge, away from the label text, and
    // half the height centres the click vertically.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

class TestPrintDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void looksAsExpected();
    void emptyDialogLeavesButtonsEnabled();
    void buttonsFollowTheCapabilities_data();
    void buttonsFollowTheCapabilities();
    void choosingEnablesOnlyThatCreatorsOptions();
    void parameterReachesEveryCreator();
    void buttonsStartTheChosenOutput_data();
    void buttonsStartTheChosenOutput();
    void creatorsGoWithTheDialog();
    void keyboardGoesFromTopToBottom();
};

void TestPrintDialog::init()
{
    ScriptedPrompter::current()->reset();
}

void TestPrintDialog::looksAsExpected()
{
    // The null parent makes a top-level dialog; the 0 is the starting parameter, which
    // parameterReachesEveryCreator shows is passed to each creator on adding.
    PrintDialog dialog(nullptr, 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pelto PrintDialog - Qt"));
    QVERIFY(!dialog.windowIcon().isNull());
    QCOMPARE(dialog.pdfOutput()->text(), QStringLiteral("PDF"));
    QCOMPARE(dialog.officeOutput()->text(), QStringLiteral("Office"));
    QCOMPARE(dialog.excelOutput()->text(), QStringLiteral("Excel"));
    QStringList boxes;
    for (const QGroupBox *box : dialog.findChildren<QGroupBox *>())
        boxes << box->title();
    // Order matters: the choice box comes before the output box.
    QCOMPARE(boxes, (QStringList{QStringLiteral("Auswahl"), QStringLiteral("Ausgabe")}));
}

void TestPrintDialog::emptyDialogLeavesButtonsEnabled()
{
    PrintDialog dialog(nullptr, 0);
    for (QPushButton *button : {dialog.printOutput(), dialog.previewOutput(), dialog.pdfOutput(),
                                dialog.officeOutput(), dialog.excelOutput()})
        QVERIFY(button->isEnabled());
    // With no creator to start, clicking an output button must open nothing, so the prompter
    // records no question.
    QTest::mouseClick(dialog.pdfOutput(), Qt::LeftButton);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestPrintDialog::buttonsFollowTheCapabilities_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QList<bool>>("enabled"); // print, preview, pdf, excel, office

    // 31 = 1+2+4+8+16 enables all five; 7 = 1+2+4 enables exactly print, preview and pdf, as the
    // rows below show.
    QTest::newRow("all") << 31 << QList<bool>{true, true, true, true, true};
    QTest::newRow("print, preview, pdf") << 7 << QList<bool>{true, true, true, false, false};
    QTest::newRow("spreadsheet only") << 8 << QList<bool>{false, false, false, true, false};
    QTest::newRow("word processor only") << 16 << QList<bool>{false, false, false, false, true};
    QTest::newRow("none") << 0 << QList<bool>{false, false, false, false, false};
}

void TestPrintDialog::buttonsFollowTheCapabilities()
{
    QFETCH(int, bits);
    QFETCH(QList<bool>, enabled);

    PrintDialog dialog(nullptr, 0);
    dialog.addCreator(new RecordingCreator(QStringLiteral("Alles"), 31));
    // The creator under test gets id 1; the first creator, with all bits, lets the loop below
    // check that choosing id 0 enables every button again.
    dialog.addCreator(new RecordingCreator(QStringLiteral("Teil"), bits));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    chooseCreator(dialog, 1);
    const QList<bool> shown{dialog.printOutput()->isEnabled(), dialog.previewOutput()->isEnabled(),
                            dialog.pdfOutput()->isEnabled(), dialog.excelOutput()->isEnabled(),
                            dialog.officeOutput()->isEnabled()};
    QCOMPARE(shown, enabled);

    chooseCreator(dialog, 0);
    for (QPushButton *button : {dialog.printOutput(), dialog.previewOutput(), dialog.pdfOutput(),
                                dialog.officeOutput(), dialog.excelOutput()})
        QVERIFY(button->isEnabled());
}

void TestPrintDialog::choosingEnablesOnlyThatCreatorsOptions()
{
    PrintDialog dialog(nullptr, 0);
    auto *first = new RecordingCreator(QStringLiteral("Übersicht"), 31);
    auto *second = new RecordingCreator(QStringLiteral("Spielplan"), 31);
    dialog.addCreator(first);
    // The first creator added is checked at once, so the dialog always has a chosen creator once
    // it has any.
    QCOMPARE(dialog.choiceGroup()->checkedId(), 0);
    dialog.addCreator(second);
    // Adding a second creator leaves the choice on the first.
    QCOMPARE(dialog.choiceGroup()->checkedId(), 0);

    QWidget *firstOptions = first->optionsWidget(nullptr);
    QWidget *secondOptions = second->optionsWidget(nullptr);
    QVERIFY(firstOptions->isEnabled());
    // The options widget of a creator that is not chosen is disabled before the dialog is ever
    // shown.
    QVERIFY(!secondOptions->isEnabled());
    QCOMPARE(qobject_cast<QRadioButton *>(dialog.choiceGroup()->button(1))->text(), QStringLiteral("Spielplan"));
    // Options widgets are placed inside a group box in the dialog.
    QVERIFY(firstOptions->parentWidget()->inherits("QGroupBox"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    chooseCreator(dialog, 1);
    QCOMPARE(dialog.choiceGroup()->checkedId(), 1);
    QVERIFY(!firstOptions->isEnabled());
    QVERIFY(secondOptions->isEnabled());
}

void TestPrintDialog::parameterReachesEveryCreator()
{
    PrintDialog dialog(nullptr, 4);
    auto *first = new RecordingCreator(QStringLiteral("A"), 31);
    dialog.addCreator(first);
    dialog.setParam(9);
    auto *second = new RecordingCreator(QStringLiteral("B"), 31);
    dialog.addCreator(second);
    // first gets 4 when it is added and 9 from setParam; second, added later, gets only the
    // current value 9.
    QCOMPARE(first->params, (QList<int>{4, 9}));
    QCOMPARE(second->params, QList<int>{9});
    QCOMPARE(second->parameter(), 9);
}

void TestPrintDialog::buttonsStartTheChosenOutput_data()
{
    QTest::addColumn<int>("button"); // print, preview, pdf, office, excel
    QTest::addColumn<QString>("caption");

    // The integer indexes the buttons array below, so the rows must stay in the same order as that
    // array.
    QTest::newRow("print") << 0 << "Print Document";
    QTest::newRow("preview") << 1 << "Print Preview";
    QTest::newRow("pdf") << 2 << "Export PDF";
    QTest::newRow("office") << 3 << "Export Word";
    QTest::newRow("excel") << 4 << "Export Excel";
}

void TestPrintDialog::buttonsStartTheChosenOutput()
{
    QFETCH(int, button);
    QFETCH(QString, caption);

    PrintDialog dialog(nullptr, 0);
    dialog.addCreator(new RecordingCreator(QStringLiteral("A"), 31));
    dialog.addCreator(new RecordingCreator(QStringLiteral("B"), 31));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    chooseCreator(dialog, 1);

    QString shownCaption;
    bool fromSecond = false;
    // Each dialog the chosen output brings up comes here; its caption shows which output ran, and
    // Rejected cancels it.
    ScriptedPrompter::current()->answerDialog([&](QDialog *shown) {
        shownCaption = shown->windowTitle();
        fromSecond = true;
        return int(QDialog::Rejected);
    });
    QPushButton *buttons[] = {dialog.printOutput(), dialog.previewOutput(), dialog.pdfOutput(),
                              dialog.officeOutput(), dialog.excelOutput()};
    QTest::mouseClick(buttons[button], Qt::LeftButton);
    QVERIFY(fromSecond);
    QCOMPARE(shownCaption, caption);
    // Cancelling the output leaves the print dialog open.
    QVERIFY(dialog.isVisible());
}

void TestPrintDialog::creatorsGoWithTheDialog()
{
    // QPointer turns null once the creator is deleted, so the test can see the dialog destroyed
    // it.
    QPointer<DocCreator> owned = new RecordingCreator(QStringLiteral("A"), 31);
    QObject owner;
    auto *kept = new RecordingCreator(QStringLiteral("B"), 31);
    kept->setParent(&owner);
    {
        PrintDialog dialog(nullptr, 0);
        dialog.addCreator(owned);
        dialog.addCreator(kept);
    }
    // A creator without a parent is deleted with the dialog; one with a parent keeps it and
    // outlives the dialog.
    QVERIFY(owned.isNull());
    QCOMPARE(kept->parent(), &owner);
    // The options widget went with the dialog; the creator makes a new one when asked.
    QWidget parent;
    QWidget *options = kept->optionsWidget(&parent);
    QVERIFY(options);
    QCOMPARE(options->parentWidget(), &parent);
}

void TestPrintDialog::keyboardGoesFromTopToBottom()
{
    PrintDialog dialog(nullptr, 0);
    dialog.addCreator(new RecordingCreator(QStringLiteral("A"), 31));
    dialog.addCreator(new RecordingCreator(QStringLiteral("B"), 31));
    dialog.show();
    // The window must be active, not only exposed, before it holds keyboard focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // The keyboard starts at the documents, and the arrow keys choose one.
    QCOMPARE(dialog.focusWidget(), dialog.choiceGroup()->button(0));
    // The arrow key moves within the exclusive radio group and checks the next creator, B.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Down);
    QCOMPARE(dialog.choiceGroup()->checkedId(), 1);
    // Tab leaves the radio group for the first output button.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), dialog.printOutput());
}

TUMO_TEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
