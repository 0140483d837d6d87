/*
 * Builds the audience scoreboard: a vertical splitter with the stage and clock labels over a grid
 * of team names, logos and goals, and below it a text view for the ranking or the match name. Live
 * entry drives it through the slots, which set the labels, run the count-down clock in the time
 * label and swap the sides. The lower view shows the match name while that is enabled and not
 * empty; otherwise it asks for the ranking through requestRanking. The context menu, built once,
 * changes font, colours, frames, wrapping, the split and the ranking type. Font and colours are
 * stored under this board's keys and read back at construction and on reset.
 */
#include "tumoscoreboard.h"

#include "actiontexts.h"
#include "gridswap.h"
#include "kesuicon.h"
#include "keptmenu.h"
#include "kesutextview.h"
#include "peltoclock.h"
#include "prompter.h"
#include "resizelabel.h"
#include "windowplacement.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDebug>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Every scoreboard shows the ranking the same way: the choice in one board's menu holds
// for all boards, also for those opened later.
int sharedRankingType = 0;

// Every fitted label is vertically centred whatever horizontal alignment is passed; the parent
// widget owns the label.
ResizeLabel *fittedLabel(const QString &text, QWidget *parent, int width, int height, Qt::Alignment alignment)
{
    ResizeLabel *label = new ResizeLabel(text, parent);
    label->setContentSize(QSize(width, height));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

} // namespace

TuMoScoreBoard::TuMoScoreBoard(int number)
    : QWidget(nullptr), boardNumber(number)
{
    // Boards are numbered from 0 but titled from 1: board 0 is "Anzeige 1".
    setWindowTitle(tr("Anzeige %1").arg(number + 1));
    QHBoxLayout *outer = new QHBoxLayout(this);
    splitter = new QSplitter(Qt::Vertical, this);
    outer->addWidget(splitter);

    QWidget *upper = new QWidget(splitter);
    QVBoxLayout *upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->setSpacing(0);
    QHBoxLayout *top = new QHBoxLayout;
    halfLabel = fittedLabel(QStringLiteral("Half"), upper, 60, 16, Qt::AlignLeft);
    top->addWidget(halfLabel);
    top->addStretch(10);
    timeLabel = fittedLabel(QStringLiteral("6:00"), upper, 40, 25, Qt::AlignRight);
    top->addWidget(timeLabel);
    upperLayout->addLayout(top);

    // Row 0 holds the names, each spanning two columns (0–1 and 3–4) around the "-" in column 2;
    // row 1 holds logo, goals, ":", goals and logo in columns 0 to 4. exchangeSides and its
    // alignment checks depend on exactly these cells.
    scoreGrid = new QGridLayout;
    team1Label = fittedLabel(QStringLiteral("Team 1"), upper, 47, 36, Qt::AlignRight);
    team1Label->setTextFormat(Qt::RichText);
    team1Label->setWordWrap(true);
    scoreGrid->addWidget(team1Label, 0, 0, 1, 2, Qt::AlignRight);
    scoreGrid->addWidget(fittedLabel(QStringLiteral("-"), upper, 5, 36, Qt::AlignHCenter), 0, 2);
    team2Label = fittedLabel(QStringLiteral("Team 2 "), upper, 47, 36, Qt::AlignLeft);
    team2Label->setTextFormat(Qt::RichText);
    team2Label->setWordWrap(true);
    scoreGrid->addWidget(team2Label, 0, 3, 1, 2, Qt::AlignLeft);
    logo1Label = fittedLabel(QString(), upper, 18, 28, Qt::AlignHCenter);
    scoreGrid->addWidget(logo1Label, 1, 0);
    goals1Label = fittedLabel(QStringLiteral("0"), upper, 30, 36, Qt::AlignRight);
    scoreGrid->addWidget(goals1Label, 1, 1, Qt::AlignRight);
    scoreGrid->addWidget(fittedLabel(QStringLiteral(":"), upper, 5, 36, Qt::AlignHCenter), 1, 2);
    goals2Label = fittedLabel(QStringLiteral("0"), upper, 30, 36, Qt::AlignLeft);
    scoreGrid->addWidget(goals2Label, 1, 3, Qt::AlignLeft);
    logo2Label = fittedLabel(QString(), upper, 18, 28, Qt::AlignHCenter);
    scoreGrid->addWidget(logo2Label, 1, 4);
    upperLayout->addLayout(scoreGrid);

    // The clock writes its count-down into the time label; the destructor deletes it explicitly.
    clock = new PeltoClock(timeLabel);
    clock->setCountDown(true);

    rankingView = new KesuTextView(splitter, -1);
    rankingView->setFitMode(2);
    rankingView->setFrameStyle(QFrame::Panel);
    rankingView->setLineWidth(0);

    buildMenu();
    readSettings();

    setFocusPolicy(Qt::ClickFocus);
    resize(800, 600);
    // On the screen of the live entry that opens it; the user takes it on to the
    // audience's screen from there.
    placeOnScreen(this, QApplication::activeWindow());
    // The first split is set 100 ms later, when the splitter usually has a size; setContent also
    // copes if it has none yet.
    QTimer::singleShot(100, this, qOverload<>(&TuMoScoreBoard::setContent));
}

TuMoScoreBoard::~TuMoScoreBoard()
{
    delete clock;
}

int TuMoScoreBoard::rankingType()
{
    return sharedRankingType;
}

void TuMoScoreBoard::setRankingType(int type)
{
    sharedRankingType = type;
}

// For example, "Font" is the key of board 0, and "Font2" that of board 2; negative numbers also
// get the bare key.
QString TuMoScoreBoard::settingsKey(const QString &key) const
{
    return boardNumber >= 1 ? key + QString::number(boardNumber) : key;
}

void TuMoScoreBoard::buildMenu()
{
    // The colours are chosen in a dialog inside the menu; the live entry that owns the
    // board may close meanwhile and take the board with it.
    menu = KeptMenu::create(this);
    fullScreen = menu->addAction(kesuIcon(KesuIconFullscreen), ActionTexts::text(KesuActionFullScreen));
    fullScreen->setData(130);
    fullScreen->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_F));
    connect(fullScreen, &QAction::triggered, this, &TuMoScoreBoard::toggleFullScreen);
    // Added to the widget as well, so Ctrl+F works while the menu is closed.
    addAction(fullScreen);

    QMenu *styleMenu = menu->addMenu(ActionTexts::text(KesuActionStyle));
    QMenu *fonts = styleMenu->addMenu(ActionTexts::text(KesuActionFont));
    const QFontDatabase database;
    // Only Latin families that scale smoothly are offered; each entry carries its family name as
    // data for selectFont.
    for (const QString &family : database.families(QFontDatabase::Latin)) {
        if (database.isSmoothlyScalable(family)) {
            QAction *entry = fonts->addAction(family);
            entry->setData(family);
        }
    }
    // One connection on the submenu serves every font entry through the triggered action.
    connect(fonts, &QMenu::triggered, this, &TuMoScoreBoard::selectFont);
    QAction *foreground = styleMenu->addAction(ActionTexts::text(KesuActionForeground));
    KeptMenu::connectEntry(menu, foreground, this, [this] { selectForeground(); });
    foreground->setData(104);
    QAction *background = styleMenu->addAction(ActionTexts::text(KesuActionBackground));
    KeptMenu::connectEntry(menu, background, this, [this] { selectBackground(); });
    background->setData(105);
    styleMenu->addSeparator();
    styleMenu->addAction(tr("zurücksetzen"), this, &TuMoScoreBoard::reset);

    QAction *swapAction = menu->addAction(kesuIcon(KesuIconSwap), tr("Fläche tauschen"));
    swapAction->setCheckable(true);
    swapAction->setChecked(localSwap);
    connect(swapAction, &QAction::toggled, this, &TuMoScoreBoard::swapLocal);
    QAction *frame = menu->addAction(tr("Logos mit Rahmen"));
    frame->setCheckable(true);
    connect(frame, &QAction::toggled, this, &TuMoScoreBoard::showFrame);
    QAction *multiline = menu->addAction(tr("Teamnamen mehrzeilig"));
    multiline->setCheckable(true);
    // Checked to match the word wrap the team labels get in the constructor.
    multiline->setChecked(true);
    connect(multiline, &QAction::toggled, this, &TuMoScoreBoard::setMultiline);

    QMenu *content = menu->addMenu(tr("Anzeige Inhalt"));
    // Not exclusive and not checkable: the entries only trigger setContent with their index 0, 1
    // or 2, which picks the split.
    QActionGroup *split = new QActionGroup(content);
    split->setExclusive(false);
    const QStringList splits{tr("Spiel + Rangliste"), tr("nur akt. Spiel"), tr("nur Rangliste")};
    for (int i = 0; i < splits.size(); ++i) {
        QAction *entry = split->addAction(splits.at(i));
        entry->setData(i);
        content->addAction(entry);
    }
    connect(split, &QActionGroup::triggered, this, qOverload<QAction *>(&TuMoScoreBoard::setContent));
    content->addSeparator();
    // Exclusive entries with data 0 and 1, the values of the shared ranking type; contextMenuEvent
    // re-checks them before every popup.
    rankingTypeGroup = new QActionGroup(content);
    rankingTypeGroup->setExclusive(true);
    const QStringList types{tr("Gesamtrangliste"), tr("Tages-/Gruppenrangliste")};
    for (int i = 0; i < types.size(); ++i) {
        QAction *entry = rankingTypeGroup->addAction(types.at(i));
        entry->setCheckable(true);
        entry->setData(i);
        content->addAction(entry);
    }
    connect(rankingTypeGroup, &QActionGroup::triggered, this, &TuMoScoreBoard::rankingTypeSelected);
    QAction *name = content->addAction(tr("Spielname"));
    name->setCheckable(true);
    connect(name, &QAction::toggled, this, &TuMoScoreBoard::enableMatchName);
    // Checked after connecting, so the toggle runs enableMatchName(true) and the board starts with
    // the match name enabled although the member defaults to false.
    name->setChecked(true);
}

void TuMoScoreBoard::readSettings()
{
    QSettings settings;
    const QString family = settings.value(settingsKey(QStringLiteral("Font"))).toString();
    // An empty or missing family keeps the current font.
    if (!family.isEmpty())
        setFont(QFont(family));
    const QColor foreground = settings.value(settingsKey(QStringLiteral("FgColor"))).value<QColor>();
    qDebug() << "FG_clolor" << foreground;
    // A missing key gives an invalid colour, which applyForeground and applyBackground ignore, so
    // the palette stays as it is.
    applyForeground(foreground);
    const QColor background = settings.value(settingsKey(QStringLiteral("BgColor"))).value<QColor>();
    qDebug() << "BG_clolor" << background;
    applyBackground(background);
}

void TuMoScoreBoard::applyForeground(const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette p = palette();
    // Only the active and inactive groups change, so disabled text keeps its own colour; the Text
    // role is set too for widgets that paint text with it.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setBrush(group, foregroundRole(), color);
        p.setBrush(group, QPalette::Text, color);
    }
    setPalette(p);
}

void TuMoScoreBoard::applyBackground(const QColor &color)
{
    if (!color.isValid())
        return;
    QPalette p = palette();
    // All three groups and the Base role change, and auto-fill makes the widget actually paint its
    // background colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setBrush(group, backgroundRole(), color);
        p.setBrush(group, QPalette::Base, color);
    }
    setPalette(p);
    setAutoFillBackground(true);
}

void TuMoScoreBoard::stopClock()
{
    clock->stop();
}

void TuMoScoreBoard::resetClock()
{
    clock->resetClock();
}

void TuMoScoreBoard::startClock(int time)
{
    clock->start(time);
}

void TuMoScoreBoard::setMaxTime(uint time)
{
    clock->setMaxTime(time);
}

void TuMoScoreBoard::newResult(int goals1, int goals2)
{
    goals1Label->setText(QString::number(goals1));
    goals2Label->setText(QString::number(goals2));
}

void TuMoScoreBoard::newTeams(QString team1, QString team2, QImage logo1, QImage logo2)
{
    // Names from the register are shown as they are written, never read as markup.
    team1Label->setText(team1.toHtmlEscaped());
    team2Label->setText(team2.toHtmlEscaped());
    logo1Label->setImage(logo1);
    logo2Label->setImage(logo2);
}

void TuMoScoreBoard::newHalf(QString name)
{
    halfLabel->setText(name.toHtmlEscaped());
}

void TuMoScoreBoard::swap(bool s)
{
    // The match's swap and the board's local swap combine by exclusive or: with s true and a local
    // swap, the target is false and the sides stay as built. Calls that don't change the target do
    // nothing, so repeats are harmless.
    const bool target = s != localSwap;
    if (target == sidesSwapped)
        return;
    sidesSwapped = !sidesSwapped;
    exchangeSides();
}

void TuMoScoreBoard::swapLocal(bool on)
{
    // Exchanges at once and records it; after that swap() computes against the new local value.
    // For example, from the built state a local swap leaves sidesSwapped true, and a later
    // swap(false) gives target true, so nothing moves.
    exchangeSides();
    sidesSwapped = !sidesSwapped;
    localSwap = on;
}

void TuMoScoreBoard::exchangeSides()
{
    // Names, logos and goals change sides; the left side stays aligned to the right and
    // the right side to the left, and the "-" and ":" stay in the middle.
    exchangeGridCells(scoreGrid, 0, 0, 3);
    exchangeGridCells(scoreGrid, 1, 0, 4);
    exchangeGridCells(scoreGrid, 1, 1, 3);
    // Each label gets its alignment from the cell it now sits in: the one in the left cell leans
    // right, toward the middle, the other leans left.
    team1Label->setAlignment((team1Label == scoreGrid->itemAtPosition(0, 0)->widget() ? Qt::AlignRight : Qt::AlignLeft)
                             | Qt::AlignVCenter);
    team2Label->setAlignment((team2Label == scoreGrid->itemAtPosition(0, 0)->widget() ? Qt::AlignRight : Qt::AlignLeft)
                             | Qt::AlignVCenter);
    goals1Label->setAlignment((goals1Label == scoreGrid->itemAtPosition(1, 1)->widget() ? Qt::AlignRight : Qt::AlignLeft)
                              | Qt::AlignVCenter);
    goals2Label->setAlignment((goals2Label == scoreGrid->itemAtPosition(1, 1)->widget() ? Qt::AlignRight : Qt::AlignLeft)
                              | Qt::AlignVCenter);
}

void TuMoScoreBoard::setRanking(QString text, int count)
{
    Q_UNUSED(count)
    setRanking(text);
}

void TuMoScoreBoard::setRanking(QString text)
{
    // While a match name is shown, ranking text is dropped so it cannot overwrite the name.
    if (matchNameEnabled && !matchName.isEmpty())
        return;
    rankingView->newText(text);
}

void TuMoScoreBoard::setMatchname(QString name)
{
    // The name is kept even while disabled, so enabling shows it later; an empty name asks for the
    // ranking to fill the view again.
    matchName = name;
    if (!matchNameEnabled)
        return;
    if (name.isEmpty())
        emit requestRanking();
    else
        rankingView->newText(QStringLiteral("<p align=\"center\">") + name.toHtmlEscaped());
}

void TuMoScoreBoard::enableMatchName(bool on)
{
    matchNameEnabled = on;
    if (on)
        setMatchname(matchName);
    else
        emit requestRanking();
}

void TuMoScoreBoard::rankingTypeSelected(QAction *action)
{
    if (action)
        sharedRankingType = action->data().toInt();
    emit requestRanking();
}

void TuMoScoreBoard::setContent(QAction *action)
{
    // The current total of both parts is split again; if that is not positive, the splitter's
    // height is used.
    const QList<int> sizes = splitter->sizes();
    int sum = 0;
    for (int size : sizes)
        sum += size;
    // Before the splitter was first laid out its parts have no size yet.
    if (sum <= 0)
        sum = splitter->height();
    const int kind = action ? action->data().toInt() : 0;
    // For example, a total of 500 gives 300 above and 200 below; "only match" gives 500 and 0,
    // "only ranking" 0 and 500. A null action, as from the deferred call in the constructor, gives
    // the default split.
    int upper = sum * 6 / 10;
    if (kind == 1)
        upper = sum;
    else if (kind == 2)
        upper = 0;
    splitter->setSizes({upper, sum - upper});
}

void TuMoScoreBoard::setContent()
{
    setContent(nullptr);
}

void TuMoScoreBoard::showFrame(bool on)
{
    for (ResizeLabel *logo : {logo1Label, logo2Label}) {
        logo->setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
        // Refitted after the frame changes, because the frame changes the space left inside the
        // label.
        logo->refit();
    }
}

void TuMoScoreBoard::setMultiline(bool on)
{
    team1Label->setWordWrap(on);
    team2Label->setWordWrap(on);
}

void TuMoScoreBoard::toggleFullScreen()
{
    // The exclusive or flips full screen only and keeps the other state flags, such as maximised.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void TuMoScoreBoard::selectFont(QAction *action)
{
    if (!action)
        return;
    // The family comes from the entry's data, falling back to its text; it is stored under this
    // board's key.
    const QString family = action->data().isValid() ? action->data().toString() : action->text();
    setFont(QFont(family));
    QSettings().setValue(settingsKey(QStringLiteral("Font")), family);
}

void TuMoScoreBoard::chooseColor(const QColor &start, const QString &key, void (TuMoScoreBoard::*apply)(const QColor &))
{
    // The dialog always starts at the given colour, not the current one, and runs through the
    // shared Prompter; cancelling changes neither palette nor settings.
    QColorDialog dialog(start, this);
    dialog.setWindowTitle(QString());
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    const QColor color = dialog.currentColor();
    (this->*apply)(color);
    QSettings().setValue(settingsKey(key), color);
}

void TuMoScoreBoard::selectBackground()
{
    chooseColor(QColor(QStringLiteral("white")), QStringLiteral("BgColor"), &TuMoScoreBoard::applyBackground);
}

void TuMoScoreBoard::selectForeground()
{
    chooseColor(QColor(QStringLiteral("black")), QStringLiteral("FgColor"), &TuMoScoreBoard::applyForeground);
}

void TuMoScoreBoard::reset()
{
    QSettings settings;
    // Invalid colours are stored so readSettings leaves the palette alone, and the application
    // font is stored so readSettings sets that font.
    settings.setValue(settingsKey(QStringLiteral("FgColor")), QColor());
    settings.setValue(settingsKey(QStringLiteral("BgColor")), QColor());
    settings.setValue(settingsKey(QStringLiteral("Font")), QApplication::font().family());
    readSettings();
    // Only then is the standard palette set and auto-fill turned off, which removes any custom
    // colours.
    setPalette(style()->standardPalette());
    setAutoFillBackground(false);
}

void TuMoScoreBoard::keyPressEvent(QKeyEvent *event)
{
    // Escape only leaves full screen; every key, Escape included, is passed on to QWidget.
    if (event->key() == Qt::Key_Escape && (windowState() & Qt::WindowFullScreen))
        toggleFullScreen();
    QWidget::keyPressEvent(event);
}

void TuMoScoreBoard::contextMenuEvent(QContextMenuEvent *event)
{
    // The ranking types are enabled only while the lower view can be seen, not in the "match only"
    // split.
    rankingTypeGroup->setEnabled(rankingView->isVisible() && rankingView->height() > 0);
    {
        // The checks are synced to the shared value, which another board may have changed, with
        // the group's signals blocked so this sync sends no ranking request.
        const QSignalBlocker blocker(rankingTypeGroup);
        for (QAction *entry : rankingTypeGroup->actions())
            entry->setChecked(entry->data().toInt() == sharedRankingType);
    }
    menu->popup(event->globalPos());
    event->accept();
}
