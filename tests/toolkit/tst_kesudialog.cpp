/*
 * Drives KesuDialog through NameEditor, a small subclass whose working copy is one line edit and
 * whose saved copy is a string. Counters on the subclass let the tests check closing, undo,
 * saving, button layout, Enter navigation, window lookup, printing and help. ScriptedPrompter
 * answers every message box and dialog in place of a user: each test queues answers before the
 * click and afterwards reads back, in order, what was asked. init empties the prompter and cleanup
 * deletes every top-level KesuDialog left over, so no state passes from one test to the next.
 */
#include "helpviewer.h"
#include "kesubasetext.h"
#include "kesudialog.h"
#include "pdftools.h"
#include "printpreview.h"
#include "testprintqueue.h"
#include "tumotest.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// A small editor of one name: the working copy is the line edit, the saved copy a string.
class NameEditor : public KesuDialog
{
    Q_OBJECT

public:
    // The database pointer goes to the base as its second argument. buttons goes straight to
    // buttonRow, and the default 40 is the row the button test expects to show help, save and
    // close.
    NameEditor(AddressDB *db, int id, int buttons = 40)
        : KesuDialog(nullptr, db, 0), id(id)
    {
        // The tests expect this title on every prompt the editor raises, and printContents draws
        // it into each printed page.
        setWindowTitle(QStringLiteral("Name %1").arg(id));
        QVBoxLayout *layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        // The row is given the editor's own layout, so it lands under the two fields.
        buttonRow(layout, buttons);
    }

    // The opening convention of the program's editors.
    static NameEditor *open(int id, bool copy)
    {
        // Only an existing record opened normally may reuse a window. Id 0 and copies always get a
        // new editor, and a copy gets id 0.
        if (id != 0 && !copy) {
            // findOpen is searched by class name and id. The tests show the name must match
            // exactly, including case, and a subclass counts under its own name only.
            if (NameEditor *found = qobject_cast<NameEditor *>(findOpen("NameEditor", id))) {
                found->activate();
                return found;
            }
        }
        NameEditor *editor = new NameEditor(nullptr, copy ? 0 : id);
        editor->activate();
        return editor;
    }

    int currentID() override { return id; }
    // Only the first field is compared with the saved string, so text typed into second never
    // makes the editor modified.
    bool isModified() override { return first->text() != saved; }
    bool save() override
    {
        // Every attempt is counted before saveWorks is checked, so a failed save still raises
        // saves. The retry row expects 1.
        ++saves;
        if (!saveWorks)
            return false;
        // On success the current text becomes the point that undoAll returns to.
        saved = first->text();
        return true;
    }
    void undoAll() override
    {
        // Counts each call. Restoring the saved text makes isModified false again.
        ++undos;
        first->setText(saved);
    }

    QPushButton *button(int text) const
    {
        // Matches a caption against kesuBaseText(text) and returns nullptr when none matches, as
        // for the hidden buttons with empty captions.
        const QList<QPushButton *> buttons = findChildren<QPushButton *>();
        for (QPushButton *b : buttons) {
            if (b->text() == kesuBaseText(text))
                return b;
        }
        return nullptr;
    }

    int id;
    QString saved;
    // Lets a test make save() fail so the base's failure prompt appears.
    bool saveWorks = true;
    int saves = 0;
    int undos = 0;
    // The page number handed to each printContents call, in call order.
    QList<int> printedPages;
    QLineEdit *first;
    QLineEdit *second;

protected:
    // The test requires an active painter and preview set to true on both the print and the
    // preview path. It draws the title a quarter of the way into the device: a 400 by 600 device
    // puts the text at (100, 150).
    void printContents(QPainter *painter, int *page, bool preview) override
    {
        QVERIFY(painter->isActive());
        QVERIFY(preview);
        printedPages << *page;
        painter->drawText(QPointF(painter->device()->width() / 4.0, painter->device()->height() / 4.0),
                          windowTitle());
    }
};

// Another editor class, to see that findOpen tells classes apart.
class OtherEditor : public NameEditor
{
    Q_OBJECT

public:
    using NameEditor::NameEditor;
};

} // namespace

class TestKesuDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closingFollowsTheAnswers_data();
    void closingFollowsTheAnswers();
    void undoAsksFirst_data();
    void undoAsksFirst();
    void buttonRowPlacesItsButtons_data();
    void buttonRowPlacesItsButtons();
    void buttonRowWithoutLayoutSitsOnTheDialog();
    void enterMovesToTheNextField_data();
    void enterMovesToTheNextField();
    void openingAgainFindsTheOpenEditor();
    void baseHoldsNoRecord();
    void printingPaintsThroughTheEditor();
    void printsThroughAQueue_data();
    void printsThroughAQueue();
    void editorClosedWhileThePrinterIsChosenPrintsNothing();
    void helpOpensTheEditorsChapter();
    void windowIsAFreeStandingEditor();
};

void TestKesuDialog::init()
{
    // Clears queued answers and the record of what was asked, so counts start from zero.
    ScriptedPrompter::current()->reset();
}

// Uses delete rather than close, so no unsaved-changes question is raised while tearing down.
void TestKesuDialog::cleanup()
{
    // Nothing of one test may stay open for the next.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (qobject_cast<KesuDialog *>(widget))
            delete widget;
    }
}

// how picks the way of closing: "button", "escape", or any other value for close(). answers are
// queued in order and questions are the texts expected in that order. saves is only checked when
// the editor stays open.
void TestKesuDialog::closingFollowsTheAnswers_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("saveWorks");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<int>("saves");
    QTest::addColumn<bool>("closed");

    const QString changed = QStringLiteral("Die Daten wurden bearbeitet, aber noch nicht gespeichert.<br><br>Was wollen Sie tun?");
    const QString failed = QStringLiteral("Die Daten konnten nicht gespeichert werden!");
    using B = QMessageBox;
    QTest::newRow("unmodified closes without asking") << "button" << false << true << QList<int>() << QStringList() << 0 << true;
    QTest::newRow("save, saved") << "button" << true << true << QList<int>{B::Save} << QStringList{changed} << 1 << true;
    // Save is answered, save() fails, and a critical question offers Retry and Discard. Retry
    // leaves saves at 1 and keeps the window open, still modified.
    QTest::newRow("save fails, retry keeps it open") << "window" << true << false << QList<int>{B::Save, B::Retry}
                                                     << QStringList{changed, failed} << 1 << false;
    QTest::newRow("save fails, discard closes") << "escape" << true << false << QList<int>{B::Save, B::Discard}
                                                << QStringList{changed, failed} << 1 << true;
    QTest::newRow("discard closes unsaved") << "escape" << true << true << QList<int>{B::Discard} << QStringList{changed} << 0 << true;
    QTest::newRow("abort keeps it open") << "button" << true << true << QList<int>{B::Abort} << QStringList{changed} << 0 << false;
    // NoButton stands for a question box closed without any of its buttons.
    QTest::newRow("box closed otherwise keeps it open") << "window" << true << true << QList<int>{B::NoButton}
                                                        << QStringList{changed} << 0 << false;
}

void TestKesuDialog::closingFollowsTheAnswers()
{
    QFETCH(QString, how);
    QFETCH(bool, modified);
    QFETCH(bool, saveWorks);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, questions);
    QFETCH(int, saves);
    QFETCH(bool, closed);

    // Id 7 makes the editor findable and titled "Name 7". The QPointer turns null once the
    // self-deleting dialog is gone.
    QPointer<NameEditor> editor = NameEditor::open(7, false);
    editor->saveWorks = saveWorks;
    // Typing into first makes it differ from the empty saved string, so closing must ask.
    if (modified)
        QTest::keyClicks(editor->first, QStringLiteral("Neu"));
    // Answers are queued before closing because the prompts are answered from the queue as they
    // come.
    for (int answer : qAsConst(answers))
        ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));

    if (how == QLatin1String("button"))
        QTest::mouseClick(editor->button(KesuTextClose), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(editor->first, Qt::Key_Escape);
    else
        editor->close();

    const QList<PromptRecord> &asked = ScriptedPrompter::current()->asked;
    QCOMPARE(asked.size(), questions.size());
    for (int i = 0; i < asked.size(); ++i) {
        QCOMPARE(asked.at(i).text, questions.at(i));
        QCOMPARE(asked.at(i).title, QStringLiteral("Name 7"));
    }
    if (!asked.isEmpty()) {
        QCOMPARE(asked.at(0).icon, QMessageBox::Warning);
        // The buttons are sorted so that only their set is compared, not their order.
        QStringList buttons = asked.at(0).buttons;
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Abort", "Discard", "Save"}));
    }
    if (asked.size() > 1) {
        QCOMPARE(asked.at(1).icon, QMessageBox::Critical);
        QStringList buttons = asked.at(1).buttons;
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"Discard", "Retry"}));
    }
    // Every queued answer was consumed, so no question was skipped or added.
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);

    if (closed) {
        // WA_DeleteOnClose deletes through deleteLater, so the pointer only clears once events
        // run. QTRY waits for that.
        QTRY_VERIFY(editor.isNull());
    } else {
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->saves, saves);
        QCOMPARE(editor->isModified(), modified);
        // An editor that stays open is still found under its class name and id.
        QCOMPARE(KesuDialog::findOpen("NameEditor", 7), editor.data());
    }
}

void TestKesuDialog::undoAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("undos");
    QTest::newRow("yes undoes") << int(QMessageBox::Yes) << 1;
    QTest::newRow("no keeps the changes") << int(QMessageBox::No) << 0;
}

void TestKesuDialog::undoAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, undos);

    // The editor needs the undo and save buttons for this test. The discard-captioned button asks
    // the undo question.
    NameEditor editor(nullptr, 3, KesuDialog::UndoButton | KesuDialog::SaveButton);
    editor.show();
    QTest::keyClicks(editor.first, QStringLiteral("Meier"));
    ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));
    QTest::mouseClick(editor.button(KesuTextDiscard), Qt::LeftButton);

    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Sollen alle Eingaben seit dem letzten 'Speichern' gelöscht werden ?"));
    QCOMPARE(ScriptedPrompter::current()->last().buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(editor.undos, undos);
    // Yes calls undoAll once, which puts back the empty saved text. No leaves the typed text.
    QCOMPARE(editor.first->text(), undos ? QString() : QStringLiteral("Meier"));
    // Saving through the row's button makes the text the new undo point.
    QTest::mouseClick(editor.button(KesuTextSave), Qt::LeftButton);
    QVERIFY(!editor.isModified());
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
}

void TestKesuDialog::buttonRowPlacesItsButtons_data()
{
    QTest::addColumn<int>("flags");
    // Each QPoint holds (row, column) in its x and y, not screen coordinates.
    QTest::addColumn<QList<int>>("texts");      // in focus order
    QTest::addColumn<QList<QPoint>>("cells");   // (row, column) of each

    QTest::newRow("editors: save and help") << 40 << QList<int>{KesuTextHelp, KesuTextSave, KesuTextClose}
                                            << QList<QPoint>{{2, 3}, {2, 4}, {2, 5}};
    QTest::newRow("competition editor: print, save, help")
        << 41 << QList<int>{KesuTextPrint, KesuTextHelp, KesuTextSave, KesuTextClose}
        << QList<QPoint>{{2, 0}, {2, 3}, {2, 4}, {2, 5}};
    // With 63, help moves up to row 1, column 5, while save and close stay in row 2.
    QTest::newRow("undo moves help up")
        << 63
        << QList<int>{KesuTextPrint, KesuTextPrintPreview, KesuTextCheck, KesuTextDiscard, KesuTextHelp, KesuTextSave,
                      KesuTextClose}
        << QList<QPoint>{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {1, 5}, {2, 4}, {2, 5}};
    // Even with no flags the two hidden buttons exist; the test checks this.
    QTest::newRow("none") << 0 << QList<int>() << QList<QPoint>();
}

void TestKesuDialog::buttonRowPlacesItsButtons()
{
    QFETCH(int, flags);
    QFETCH(QList<int>, texts);
    QFETCH(QList<QPoint>, cells);

    NameEditor editor(nullptr, 1, flags);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();

    QList<QPushButton *> visible;
    const QList<QPushButton *> all = editor.findChildren<QPushButton *>();
    for (QPushButton *button : all) {
        // Laid-out buttons have a width. Any button without width must have no caption.
        if (button->width() > 0)
            visible << button;
        else
            QVERIFY(button->text().isEmpty());
    }
    QCOMPARE(all.size() - visible.size(), 2);  // the hidden Enter and help buttons
    QCOMPARE(visible.size(), texts.size());
    // Visible buttons are compared in the order findChildren returns them against the data's list.
    for (int i = 0; i < visible.size(); ++i) {
        QCOMPARE(visible.at(i)->text(), kesuBaseText(texts.at(i)));
        QVERIFY(!visible.at(i)->icon().isNull());
        // Each button's parent widget carries the grid, and getItemPosition gives its cell.
        QGridLayout *grid = qobject_cast<QGridLayout *>(visible.at(i)->parentWidget()->layout());
        QVERIFY(grid);
        int row, column, rowSpan, columnSpan;
        grid->getItemPosition(grid->indexOf(visible.at(i)), &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QPoint(row, column), cells.at(i));
    }
}

void TestKesuDialog::buttonRowWithoutLayoutSitsOnTheDialog()
{
    KesuDialog dialog(nullptr, nullptr, 0);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    // A null layout makes buttonRow install a bottom-aligned grid with no margins directly on the
    // dialog.
    dialog.buttonRow(nullptr, KesuDialog::SaveButton);
    QGridLayout *grid = qobject_cast<QGridLayout *>(dialog.layout());
    QVERIFY(grid);
    QCOMPARE(grid->alignment(), Qt::AlignBottom);
    QCOMPARE(grid->contentsMargins(), QMargins());
    QCOMPARE(grid->count(), 2);  // save and close
    dialog.show();

    // Save in the row reaches the default save(), which succeeds; Close then closes.
    QPushButton *save = nullptr;
    QPushButton *close = nullptr;
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == kesuBaseText(KesuTextSave))
            save = button;
        else if (button->text() == kesuBaseText(KesuTextClose))
            close = button;
    }
    QVERIFY(save && close);
    // The base save() succeeds and leaves the dialog open. Close then hides it with result 1,
    // QDialog::Accepted.
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), 1);
}

void TestKesuDialog::enterMovesToTheNextField_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("with buttons") << 40;
    QTest::newRow("without buttons") << 0;
}

void TestKesuDialog::enterMovesToTheNextField()
{
    QFETCH(int, flags);
    NameEditor *editor = new NameEditor(nullptr, 11, flags);
    QPointer<NameEditor> guard = editor;
    // Activation and waiting for the active window are needed before focus and key clicks reach
    // the fields.
    editor->activate();
    QApplication::setActiveWindow(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    editor->first->setFocus();
    QTest::keyClicks(editor->first, QStringLiteral("Abc"));
    // Return in first moves focus to second. Enter in second moves focus on without closing the
    // editor or asking anything, with or without a button row.
    QTest::keyClick(editor->first, Qt::Key_Return);
    QVERIFY(editor->second->hasFocus());
    QTest::keyClick(editor->second, Qt::Key_Enter);
    QVERIFY(!editor->second->hasFocus());
    QVERIFY(editor->isVisible());
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    QVERIFY(!guard.isNull());
    // Puts back the saved empty text so the editor is unmodified when it is removed.
    editor->first->setText(QString());
}

void TestKesuDialog::openingAgainFindsTheOpenEditor()
{
    NameEditor *first = NameEditor::open(5, false);
    QCOMPARE(NameEditor::open(5, false), first);
    NameEditor *copy = NameEditor::open(5, true);
    QVERIFY(copy != first);
    QCOMPARE(copy->currentID(), 0);
    // Id 0 skips the lookup, so each new record gets its own window.
    QVERIFY(NameEditor::open(0, false) != copy);  // a new record always gets its own window

    // Same id, other class: lookups by each class name find only their own editor. The base's name
    // and a lowercase name find nothing.
    OtherEditor *other = new OtherEditor(nullptr, 5);
    QCOMPARE(KesuDialog::findOpen("OtherEditor", 5), other);
    QCOMPARE(KesuDialog::findOpen("NameEditor", 5), first);
    QCOMPARE(KesuDialog::findOpen("NameEditor", 6), nullptr);
    QCOMPARE(KesuDialog::findOpen("KesuDialog", 5), nullptr);
    QCOMPARE(KesuDialog::findOpen("nameeditor", 5), nullptr);

    // Once closed, the record opens in a new window.
    QPointer<NameEditor> guard = first;
    // The close deletes the editor via deleteLater. After that, the record is no longer found and
    // would open in a new window.
    first->close();
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(KesuDialog::findOpen("NameEditor", 5), nullptr);
}

void TestKesuDialog::baseHoldsNoRecord()
{
    KesuDialog plain(nullptr, nullptr, 0);
    // A plain base dialog reports id -1 and never reports itself modified.
    QCOMPARE(plain.currentID(), -1);
    QVERIFY(!plain.isModified());
}

void TestKesuDialog::printingPaintsThroughTheEditor()
{
    NameEditor editor(nullptr, 2, 41 | KesuDialog::PreviewButton);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();

    // Print: the printer chooser is accepted after choosing a file as the printer.
    const QString pdf = QDir::current().filePath(QStringLiteral("editor.pdf"));
    // The callback gets each shown dialog. Giving the chooser a file name makes an accepted print
    // write a PDF and call printContents once with page 0.
    ScriptedPrompter::current()->answerDialog([pdf](QDialog *dialog) {
        QPrintDialog *chooser = qobject_cast<QPrintDialog *>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(editor.button(KesuTextPrint), Qt::LeftButton);
    QCOMPARE(editor.printedPages, QList<int>{0});

    // A cancelled chooser prints nothing.
    ScriptedPrompter::current()->answerDialog(QDialog::Rejected);
    QTest::mouseClick(editor.button(KesuTextPrint), Qt::LeftButton);
    QCOMPARE(editor.printedPages, QList<int>{0});

    // The preview asks the editor for its pages whenever it needs them.
    ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
        PrintPreview *preview = qobject_cast<PrintPreview *>(dialog);
        if (!preview)
            return int(QDialog::Accepted);
        preview->previewPrinter()->setOutputFormat(QPrinter::PdfFormat);
        preview->previewPrinter()->setOutputFileName(QStringLiteral("preview.pdf"));
        emit preview->paintRequested(preview->previewPrinter());
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(editor.button(KesuTextPrintPreview), Qt::LeftButton);
    // Only the preview's single request adds a second entry with page 0.
    QCOMPARE(editor.printedPages, (QList<int>{0, 0}));
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
}

void TestKesuDialog::printsThroughAQueue_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("ready queue") << false;
    QTest::newRow("stopped queue") << true;
}

void TestKesuDialog::printsThroughAQueue()
{
    QFETCH(bool, stopped);
    TestPrintQueue queue;
    TUMO_REQUIRE_PRINT_QUEUE(queue);
    if (stopped)
        QVERIFY(queue.stop());

    NameEditor editor(nullptr, 7, 41);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    // answerPrintDialog chooses the test queue as the printer in the chooser.
    prompter->answerDialog([&](QDialog *shown) { return answerPrintDialog(shown, PrintChoice{queue.name()}); });
    QTest::mouseClick(editor.button(KesuTextPrint), Qt::LeftButton);

    if (stopped) {
        // A stopped queue gives two prompts: the chooser, then a critical failure message. Nothing
        // is painted or queued.
        QCOMPARE(prompter->asked.size(), 2);
        QCOMPARE(prompter->last().text, QStringLiteral("Das Dokument konnte nicht gedruckt werden!"));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QVERIFY(editor.printedPages.isEmpty());
        QCOMPARE(queue.pendingJobs(), 0);
        QVERIFY(queue.outputFiles().isEmpty());
        return;
    }
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(editor.printedPages, QList<int>{0});
    // Waits for the one expected output file; queue.failure() explains a miss.
    const QStringList files = queue.waitForOutput(1);
    QVERIFY2(files.size() == 1, qPrintable(queue.failure()));
    // The output must be a single page of 595 x 842 containing the title drawn by printContents.
    QCOMPARE(pdfPageSizes(files.first()), QStringList{QStringLiteral("595 x 842")});
    QVERIFY(pdfText(files.first()).contains(QStringLiteral("Name 7")));
}

// The editor goes while its printer dialog is open (the program closing every window):
// the print ends there, without touching the editor or telling of a failed print.
void TestKesuDialog::editorClosedWhileThePrinterIsChosenPrintsNothing()
{
    QPointer<NameEditor> editor = new NameEditor(nullptr, 8);
    editor->show();
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    // The callback deletes the editor while its chooser is open and then accepts. print() must
    // return without using the editor.
    prompter->answerDialog([&editor](QDialog *) {
        delete editor.data();
        return int(QDialog::Accepted);
    });
    editor->print();
    QVERIFY(!editor);
    // The printer dialog only, no message after it.
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->last().kind, QStringLiteral("dialog"));
}

void TestKesuDialog::helpOpensTheEditorsChapter()
{
    NameEditor editor(nullptr, 4);
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    editor.show();
    QTest::mouseClick(editor.button(KesuTextHelp), Qt::LeftButton);
    // Help shows the shared HelpViewer. It is hidden again so later tests start with it closed.
    QVERIFY(HelpViewer::instance()->isVisible());
    HelpViewer::instance()->hide();
}

void TestKesuDialog::windowIsAFreeStandingEditor()
{
    NameEditor editor(nullptr, 9);
    // By default the editor deletes itself on close, is modeless, is a top-level window with no
    // size grip, and offers maximize and close but no minimize.
    QVERIFY(editor.testAttribute(Qt::WA_DeleteOnClose));
    editor.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(!editor.isModal());
    QVERIFY(editor.isWindow());
    QVERIFY(!editor.isSizeGripEnabled());
    const Qt::WindowFlags flags = editor.windowFlags();
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
}

TUMO_TEST_MAIN(TestKesuDialog)
#include "tst_kesudialog.moc"
