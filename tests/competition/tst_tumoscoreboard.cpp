/*
 * Tests the audience scoreboard through accessors to its grid, labels, splitter, lower text view
 * and context menu. Each test starts from cleared QSettings, ranking type 0 and a reset prompter.
 * Boards are built with a number that decides which settings keys they use. Menu entries are found
 * by their German text. Dialogs are answered by scripted callbacks rather than by a user.
 */
#include "kesutextview.h"
#include "peltoclock.h"
#include "resizelabel.h"
#include "tumoscoreboard.h"
#include "tumotest.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>

// The audience scoreboard: what a new board shows, full screen, sides, match name and
// ranking, and the font and colours kept per board.
class TestTuMoScoreBoard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newBoardShowsItsDefaults();
    void fullScreenTogglesAndEscapeLeaves();
    void sidesFollowRemoteAndLocalSwaps_data();
    void sidesFollowRemoteAndLocalSwaps();
    void matchNameHidesTheRanking();
    void emptyMatchNameAsksForTheRanking();
    void rankingTypeIsSharedAndDisabledWhileHidden();
    void contentSplitsTheHeight_data();
    void contentSplitsTheHeight();
    void coloursAndFontAreKeptPerBoard();
    void cancelledColourStoresNothing();
    void resetBringsBackTheStyle();
    void namesAreShownAsWritten();

private:
    // Returns the first context-menu action whose text matches exactly, or null. The first loop
    // finds actions owned by the menu. The second loop reads each submenu's action list, which
    // also holds actions the menu does not own, such as members of an action group.
    QAction *menuAction(TuMoScoreBoard &board, const QString &text)
    {
        const QList<QAction *> all = board.contextMenu()->findChildren<QAction *>();
        for (QAction *action : all) {
            if (action->text() == text)
                return action;
        }
        for (QMenu *sub : board.contextMenu()->findChildren<QMenu *>()) {
            for (QAction *action : sub->actions()) {
                if (action->text() == text)
                    return action;
            }
        }
        return nullptr;
    }
};

void TestTuMoScoreBoard::init()
{
    ScriptedPrompter::current()->reset();
    // Clears stored colours, fonts and window keys so one test's choices do not reach the next
    // board.
    QSettings().clear();
    // The ranking type is shared by every board, so it is put back to 0 before each test.
    TuMoScoreBoard::setRankingType(0);
}

void TestTuMoScoreBoard::newBoardShowsItsDefaults()
{
    TuMoScoreBoard board(0);
    board.show();
    // 800 × 600, less what the screen lacks: the board with its frame opens fully on it.
    const QRect area = board.screen()->availableGeometry();
    QTRY_VERIFY(area.contains(board.frameGeometry()));
    // frame is what the window frame adds around the client area. For example, an area of 800 ×
    // 600 with a 30-pixel title bar bounds the board to 800 × 570, while a larger screen leaves it
    // at 800 × 600.
    const QSize frame = board.frameGeometry().size() - board.size();
    QCOMPARE(board.size(), QSize(800, 600).boundedTo(area.size() - frame));
    QCOMPARE(board.stageLabel()->text(), QStringLiteral("Half"));
    QCOMPARE(board.clockLabel()->text(), QStringLiteral("5:00"));
    QCOMPARE(board.teamLabel(true)->text(), QStringLiteral("Team 1"));
    QCOMPARE(board.teamLabel(false)->text(), QStringLiteral("Team 2 "));
    QCOMPARE(board.goalsLabel(true)->text(), QStringLiteral("0"));
    QCOMPARE(board.goalsLabel(false)->text(), QStringLiteral("0"));
    // Column 2 of the grid holds the separators: "-" beside the team names and ":" between the
    // goals.
    QCOMPARE(static_cast<QLabel *>(board.grid()->itemAtPosition(0, 2)->widget())->text(), QStringLiteral("-"));
    QCOMPARE(static_cast<QLabel *>(board.grid()->itemAtPosition(1, 2)->widget())->text(), QStringLiteral(":"));
    QVERIFY(board.matchNameShown());
    // True when the upper pane is within one pixel of 60 % of the splitter height; a total of 500
    // expects 300. It is polled because the split is applied after the board is built.
    const auto upperShare = [&board]() {
        const QList<int> sizes = board.split()->sizes();
        return qAbs(sizes.at(0) - (sizes.at(0) + sizes.at(1)) * 6 / 10) <= 1;
    };
    QTRY_VERIFY(upperShare());
    // The score is the board's largest text.
    QVERIFY(board.goalsLabel(true)->font().pointSize() > 40);
}

void TestTuMoScoreBoard::fullScreenTogglesAndEscapeLeaves()
{
    TuMoScoreBoard board(0);
    board.show();
    // Escape on a board that is not full screen neither changes its state nor closes it.
    QTest::keyClick(&board, Qt::Key_Escape);
    QVERIFY(!(board.windowState() & Qt::WindowFullScreen));
    QVERIFY(board.isVisible());
    board.fullScreenAction()->trigger();
    QVERIFY(board.windowState() & Qt::WindowFullScreen);
    QCOMPARE(board.fullScreenAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    // The full-screen action is added to the board itself, so Ctrl+F works without opening the
    // menu.
    QVERIFY(board.actions().contains(board.fullScreenAction()));
    QTest::keyClick(&board, Qt::Key_Escape);
    QVERIFY(!(board.windowState() & Qt::WindowFullScreen));
    QVERIFY(board.isVisible());
}

void TestTuMoScoreBoard::sidesFollowRemoteAndLocalSwaps_data()
{
    QTest::addColumn<QList<int>>("steps"); // 1 swap(true), 0 swap(false), 2 swapLocal(true), 3 swapLocal(false)
    QTest::addColumn<bool>("swapped");
    // Going by these rows, a remote swap sets the state, so repeating it changes nothing, and a
    // local swap flips whatever the remote state is. Local then remote therefore ends unswapped.
    QTest::newRow("remote once") << QList<int>{1} << true;
    QTest::newRow("remote twice the same") << QList<int>{1, 1} << true;
    QTest::newRow("remote there and back") << QList<int>{1, 0} << false;
    QTest::newRow("local then remote") << QList<int>{2, 1} << false;
    QTest::newRow("local alone") << QList<int>{2} << true;
    QTest::newRow("local on and off") << QList<int>{2, 3} << false;
}

void TestTuMoScoreBoard::sidesFollowRemoteAndLocalSwaps()
{
    QFETCH(QList<int>, steps);
    QFETCH(bool, swapped);
    TuMoScoreBoard board(0);
    for (int step : steps) {
        if (step < 2)
            board.swap(step == 1);
        else
            board.swapLocal(step == 2);
    }
    QCOMPARE(board.sidesAreSwapped(), swapped);
    QGridLayout *grid = board.grid();
    // Once swapped, the right team's name and goals move to the left columns, and the left team's
    // logo moves to column 4.
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), swapped ? board.teamLabel(false) : board.teamLabel(true));
    QCOMPARE(grid->itemAtPosition(1, 1)->widget(), swapped ? board.goalsLabel(false) : board.goalsLabel(true));
    QCOMPARE(grid->itemAtPosition(1, 4)->widget(), swapped ? board.logoLabel(true) : board.logoLabel(false));
    // The left side leans right, towards the middle.
    QVERIFY(static_cast<QLabel *>(grid->itemAtPosition(0, 0)->widget())->alignment() & Qt::AlignRight);
    QVERIFY(static_cast<QLabel *>(grid->itemAtPosition(0, 3)->widget())->alignment() & Qt::AlignLeft);
    QCOMPARE(static_cast<QLabel *>(grid->itemAtPosition(1, 2)->widget())->text(), QStringLiteral(":"));
}

void TestTuMoScoreBoard::matchNameHidesTheRanking()
{
    TuMoScoreBoard board(0);
    QSignalSpy asks(&board, &TuMoScoreBoard::requestRanking);
    // The match name is shown as plain text: "<1>" appears literally instead of being read as
    // markup.
    board.setMatchname(QStringLiteral("Finale <1>"));
    QVERIFY(board.lowerView()->toPlainText().contains(QStringLiteral("Finale <1>")));
    board.setRanking(QStringLiteral("<p>Rangliste"), 3);
    // While the match name is shown, a ranking arriving later does not replace it, and no ranking
    // is requested.
    QVERIFY(board.lowerView()->toPlainText().contains(QStringLiteral("Finale")));
    QCOMPARE(asks.size(), 0);
    // Unchecking the match-name entry asks for the ranking once; the next setRanking then fills
    // the lower view.
    menuAction(board, QStringLiteral("Spielname"))->setChecked(false);
    QCOMPARE(asks.size(), 1);
    board.setRanking(QStringLiteral("<p>Rangliste"), 3);
    QCOMPARE(board.lowerView()->toPlainText().trimmed(), QStringLiteral("Rangliste"));
}

void TestTuMoScoreBoard::emptyMatchNameAsksForTheRanking()
{
    TuMoScoreBoard board(0);
    QSignalSpy asks(&board, &TuMoScoreBoard::requestRanking);
    // An empty match name asks for the ranking at once.
    board.setMatchname(QString());
    QCOMPARE(asks.size(), 1);
    board.setRanking(QStringLiteral("<p>Tabelle"));
    QCOMPARE(board.lowerView()->toPlainText().trimmed(), QStringLiteral("Tabelle"));
}

void TestTuMoScoreBoard::rankingTypeIsSharedAndDisabledWhileHidden()
{
    TuMoScoreBoard board(0);
    TuMoScoreBoard other(1);
    board.show();
    // The lower pane must have height before the ranking entries count as usable.
    QTRY_VERIFY(board.split()->sizes().at(1) > 0);
    QSignalSpy asks(&board, &TuMoScoreBoard::requestRanking);
    QAction *group = menuAction(board, QStringLiteral("Tages-/Gruppenrangliste"));
    // The type is shared by every board: triggering it on one board sets it to 1 everywhere and
    // asks that board for a fresh ranking.
    group->trigger();
    QCOMPARE(TuMoScoreBoard::rankingType(), 1);
    QCOMPARE(asks.size(), 1);
    QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(10, 10), board.mapToGlobal(QPoint(10, 10)));
    // Opening the other board's menu shows the shared type already checked.
    QApplication::sendEvent(&other, &open);
    other.contextMenu()->close();
    QVERIFY(menuAction(other, QStringLiteral("Tages-/Gruppenrangliste"))->isChecked());
    board.setContent(menuAction(board, QStringLiteral("nur akt. Spiel")));
    // With only the match shown, the lower pane drops to zero height. The ranking-type entries are
    // then disabled when the menu next opens.
    QTRY_COMPARE(board.split()->sizes().at(1), 0);
    QApplication::sendEvent(&board, &open);
    board.contextMenu()->close();
    QVERIFY(!board.rankingTypes()->isEnabled());
}

void TestTuMoScoreBoard::contentSplitsTheHeight_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("upperShare");
    // The upper pane's percentage of the height: 60 for both parts, 100 for the match alone and 0
    // for the ranking alone.
    QTest::newRow("both") << QStringLiteral("Spiel + Rangliste") << 60;
    QTest::newRow("match") << QStringLiteral("nur akt. Spiel") << 100;
    QTest::newRow("ranking") << QStringLiteral("nur Rangliste") << 0;
}

void TestTuMoScoreBoard::contentSplitsTheHeight()
{
    QFETCH(QString, entry);
    QFETCH(int, upperShare);
    TuMoScoreBoard board(0);
    board.show();
    // First the board's own split, 100 ms after it was built.
    QTRY_VERIFY(qAbs(board.split()->sizes().at(0) - (board.split()->sizes().at(0) + board.split()->sizes().at(1)) * 6 / 10) <= 1);
    QAction *action = menuAction(board, entry);
    QVERIFY(action);
    action->trigger();
    const QList<int> sizes = board.split()->sizes();
    const int sum = sizes.at(0) + sizes.at(1);
    // For a height of 570 with share 60, the upper pane must be 342 ± 1.
    QVERIFY(qAbs(sizes.at(0) - sum * upperShare / 100) <= 1);
}

void TestTuMoScoreBoard::coloursAndFontAreKeptPerBoard()
{
    {
        // Board 1 appends its number to each key: "FgColor" becomes "FgColor1". The settings are
        // read only after this board is destroyed at the end of the scope.
        TuMoScoreBoard board(1);
        QCOMPARE(board.settingsKey(QStringLiteral("FgColor")), QStringLiteral("FgColor1"));
        // The callback receives the colour dialog, sets the colour and accepts, as if the user had
        // picked yellow.
        ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
            static_cast<QColorDialog *>(dialog)->setCurrentColor(QColor(Qt::yellow));
            return int(QDialog::Accepted);
        });
        board.selectForeground();
        ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
            static_cast<QColorDialog *>(dialog)->setCurrentColor(QColor(Qt::darkBlue));
            return int(QDialog::Accepted);
        });
        board.selectBackground();
        // The font is chosen through an action whose text is the family name.
        QAction font(QStringLiteral("DejaVu Serif"), nullptr);
        board.selectFont(&font);
        QCOMPARE(board.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::yellow));
    }
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("FgColor1")).value<QColor>(), QColor(Qt::yellow));
    QCOMPARE(settings.value(QStringLiteral("BgColor1")).value<QColor>(), QColor(Qt::darkBlue));
    QCOMPARE(settings.value(QStringLiteral("Font1")).toString(), QStringLiteral("DejaVu Serif"));
    // Board 1 leaves the unnumbered keys, which board 0 reads, untouched.
    QVERIFY(!settings.contains(QStringLiteral("FgColor")));
    QVERIFY(!settings.contains(QStringLiteral("BgColor")));
    // The next board 1 starts with them; board 0 does not.
    TuMoScoreBoard again(1);
    QCOMPARE(again.palette().color(QPalette::Active, QPalette::Window), QColor(Qt::darkBlue));
    QCOMPARE(again.font().family(), QStringLiteral("DejaVu Serif"));
    TuMoScoreBoard first(0);
    QVERIFY(first.palette().color(QPalette::Active, QPalette::Window) != QColor(Qt::darkBlue));
}

void TestTuMoScoreBoard::cancelledColourStoresNothing()
{
    TuMoScoreBoard board(0);
    const QPalette before = board.palette();
    // A rejected dialog stores no key and leaves the palette as it was.
    ScriptedPrompter::current()->answerDialog(int(QDialog::Rejected));
    board.selectBackground();
    QVERIFY(!QSettings().contains(QStringLiteral("BgColor")));
    QCOMPARE(board.palette().color(QPalette::Window), before.color(QPalette::Window));
}

void TestTuMoScoreBoard::resetBringsBackTheStyle()
{
    // Board 0 reads the unnumbered keys, so it starts with a black background and the stored font.
    QSettings().setValue(QStringLiteral("BgColor"), QColor(Qt::black));
    QSettings().setValue(QStringLiteral("Font"), QStringLiteral("DejaVu Serif"));
    TuMoScoreBoard board(0);
    QCOMPARE(board.palette().color(QPalette::Window), QColor(Qt::black));
    // Reset restores the style's standard palette and clears the stored colour. The next board,
    // checked below, also starts with the application font.
    menuAction(board, QStringLiteral("zurücksetzen"))->trigger();
    QCOMPARE(board.palette().color(QPalette::Window), board.style()->standardPalette().color(QPalette::Window));
    QVERIFY(!QSettings().value(QStringLiteral("BgColor")).value<QColor>().isValid());
    TuMoScoreBoard next(0);
    QCOMPARE(next.font().family(), QApplication::font().family());
    QVERIFY(next.palette().color(QPalette::Window) != QColor(Qt::black));
}

void TestTuMoScoreBoard::namesAreShownAsWritten()
{
    TuMoScoreBoard board(0);
    board.newTeams(QStringLiteral("A & <B>"), QStringLiteral("C"), QImage(), QImage());
    // Team names are escaped before they reach the label, so "A & <B>" shows literally instead of
    // as markup.
    QCOMPARE(board.teamLabel(true)->text(), QStringLiteral("A &amp; &lt;B&gt;"));
    board.newResult(12, 3);
    QCOMPARE(board.goalsLabel(true)->text(), QStringLiteral("12"));
    QCOMPARE(board.goalsLabel(false)->text(), QStringLiteral("3"));
    board.newHalf(QStringLiteral("Verlängerung"));
    QCOMPARE(board.stageLabel()->text(), QStringLiteral("Verlängerung"));
}

TUMO_TEST_MAIN(TestTuMoScoreBoard)
#include "tst_tumoscoreboard.moc"
