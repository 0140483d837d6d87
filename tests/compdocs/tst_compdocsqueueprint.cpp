#include "compdocsfixture.h"
#include "pdftools.h"
#include "testprintqueue.h"
#include "tumocompetitioncreator.h"
#include "tumoprintdialog.h"
#include "tumotest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>

#include <algorithm>

using namespace compdocsfixture;

// The competition documents printed as an official prints them: the competition's print
// dialog, its print output, the printer chosen by name in the platform's print dialog with
// page range and copies. The PDF the CUPS queue made is read back and laid beside the
// program's own PDF output of the same document: a printer gets the same pages.
class TestCompDocsQueuePrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void printsThroughTheQueue_data();
    void printsThroughTheQueue();

private:
    void choose(const QString &variant);

    TuMoDB *db = nullptr;
    League f;
    QScopedPointer<TuMoPrintDialog> dialog;
    TestPrintQueue queue;
};

namespace {

// A page's text without the layout's spaces and line breaks. The CUPS-PDF printer writes
// its fonts anew in the Windows encoding and draws a glyph outside it, such as the "ff"
// ligature, as a picture: on paper the same, to a text reader a control character. Such
// glyphs are left out of the text on both sides.
QString squeezed(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("[\\s\\p{Cc}\\x{FB00}-\\x{FB06}]+")));
}

// The letters of a page in sorted order. The rewritten fonts also tell other heights, so
// a text reader may take words that stand side by side in another order.
QString letters(const QString &text)
{
    QString sorted = squeezed(text);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

} // namespace

void TestCompDocsQueuePrint::initTestCase()
{
    db = openDatabase(QStringLiteral("queueprint.ldb"));
    QVERIFY(db);
    f = league(db);
    QVERIFY(f.competition.save());
}

void TestCompDocsQueuePrint::init()
{
    ScriptedPrompter::current()->reset();
    QDir(QStringLiteral("out")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("out")));
    dialog.reset(new TuMoPrintDialog(nullptr, db, f.competition));
}

void TestCompDocsQueuePrint::cleanup()
{
    dialog.reset();
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
}

// The match plan with all groups, as group pages or as match report forms.
void TestCompDocsQueuePrint::choose(const QString &variant)
{
    dialog->choiceGroup()->button(2)->click();
    auto *plan = static_cast<TuMoCompetitionCreator *>(dialog->creatorList().at(2));
    plan->layoutChooser()->setCurrentIndex(variant == QLatin1String("forms") ? 1 : 0);
    plan->groupChooser()->setCurrentIndex(plan->groupChooser()->findData(-1));
}

void TestCompDocsQueuePrint::printsThroughTheQueue_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("pages"); // the document's pages in the printout
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("onEveryPage");

    QTest::newRow("match plan, pages 2 to 3, two copies")
        << "pages" << 2 << 2 << 3 << QList<int>{2, 3, 2, 3}
        << QStringList{"1. Spieltag", "2. Spieltag", "Spielort:", "Hallenweg 3"} << "Kreisliga 2024/25";
    QTest::newRow("match report forms") << "forms" << 1 << 0 << 0 << QList<int>{1, 2, 3}
                                        << QStringList{"Spieltag: 1.1", "Spieltag: 2.1", "Chief-Kommissär:",
                                                       "Otto Oberschiri", "Unterschrift", "Tätlichkeit"}
                                        << "Spielberichtsbogen Radball";
}

void TestCompDocsQueuePrint::printsThroughTheQueue()
{
    QFETCH(QString, variant);
    QFETCH(int, copies);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, pages);
    QFETCH(QStringList, texts);
    QFETCH(QString, onEveryPage);
    TUMO_REQUIRE_PRINT_QUEUE(queue);
    const int before = queue.outputFiles().size();

    choose(variant);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    QString offered;
    prompter->answerDialog([&](QDialog *shown) {
        offered = shown->windowTitle();
        return answerPrintDialog(shown, PrintChoice{queue.name(), copies, from, to});
    });
    QVERIFY(dialog->printOutput()->isEnabled());
    dialog->printOutput()->click();
    QCOMPARE(offered, QStringLiteral("Print Document"));
    QCOMPARE(prompter->asked.size(), 1); // the print dialog, and no message after it

    // The program's own PDF of the same document, for comparison.
    const QString own = QDir::current().absoluteFilePath(QStringLiteral("out/own.pdf"));
    answerSave(own, 0);
    dialog->pdfOutput()->click();
    QCOMPARE(pdfPages(own), 3);

    const QStringList files = queue.waitForOutput(before + 1);
    QVERIFY2(files.size() == before + 1, qPrintable(queue.failure()));
    const QString printed = files.last();
    QVERIFY2(QFileInfo(printed).fileName().startsWith(QLatin1String("Spielplan")), qPrintable(printed));
    QCOMPARE(pdfPages(printed), pages.size());
    for (const QString &size : pdfPageSizes(printed))
        QCOMPARE(size, QStringLiteral("595 x 842"));

    QString whole;
    for (int i = 0; i < pages.size(); ++i) {
        const int page = pages.at(i);
        const QString text = pdfPageText(printed, i + 1);
        whole += text;
        QVERIFY2(text.contains(onEveryPage), qPrintable(text));
        QVERIFY2(squeezed(text).contains(QStringLiteral("%1/3").arg(page)), qPrintable(text));
        // Letter for letter the page of the PDF output, and on the same spot of the sheet:
        // the printer's paper, margins and resolution change nothing.
        const QString ownText = pdfPageText(own, page);
        QVERIFY2(letters(text) == letters(ownText),
                 qPrintable(QStringLiteral("printed: %1\nPDF output: %2").arg(squeezed(text), squeezed(ownText))));
        const QString word = onEveryPage.section(QLatin1Char(' '), 0, 0);
        const QRectF there = pdfWordBox(printed, i + 1, word);
        const QRectF here = pdfWordBox(own, page, word);
        QVERIFY(!there.isEmpty());
        // The rewritten fonts tell a smaller ascent: the words' bottoms are compared.
        QVERIFY2(qAbs(there.left() - here.left()) < 1 && qAbs(there.bottom() - here.bottom()) < 1
                     && qAbs(there.width() - here.width()) < 1,
                 qPrintable(QStringLiteral("printed at %1,%2 (%3 wide), PDF output at %4,%5 (%6 wide)")
                                .arg(there.left()).arg(there.bottom()).arg(there.width())
                                .arg(here.left()).arg(here.bottom()).arg(here.width())));
    }
    whole = whole.simplified();
    for (const QString &part : qAsConst(texts))
        QVERIFY2(whole.contains(part), qPrintable(part + QStringLiteral(" missing in\n") + whole));
}

TUMO_TEST_MAIN(TestCompDocsQueuePrint)
#include "tst_compdocsqueueprint.moc"
