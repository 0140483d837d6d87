/*
 * Decides once whether the program takes touch input and sets up the touch look. useTouchInput()
 * checks the touch devices, the on-screen keyboard and the user's answer, and keeps the result in
 * touchDecision until forget(). setupTouchStyle() derives a touch unit from the screen and stores
 * it for globalStrut(). It then enlarges the application font and applies touchStyleSheet(), which
 * needs the arrow image it saves first. languageChanged() passes a language code to a keyboard
 * that exists.
 */
#include "touchinput.h"

#include "kesuicon.h"
#include "onscreenkeyboard.h"
#include "prompter.h"
#include "touchdevices.h"
#include "vkimevent.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QtDebug>

namespace {

// -1 while undecided, 0 for keyboard, 1 for touch input.
int touchDecision = -1;
// The touch unit from setupTouchStyle(); empty until it has run.
QSize touchStrut;

QIcon questionIcon(int id)
{
    // The pixmap may come back smaller than asked, so it is scaled up to 64 pixels, keeping its
    // aspect.
    const QPixmap pixmap = kesuIcon(id).pixmap(64, 64)
                               .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QIcon(pixmap);
}

// The question is bilingual on purpose: the language may not be set up yet.
bool askForTouch()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Toucheingabe / Touchinput"),
                    QStringLiteral("Ihr PC verfügt über einen Touchbildschirm.<br> Wollen Sie die Eingaben mittels "
                                   "<b>Toucheingabe</b> oder <b>Tastatur</b> vornehmen?<br><br>"
                                   "Your PC has an touchscreen.<br>Do you want to use the <b>touchscreen</b> "
                                   "or only the <b>keyboard</b>?"),
                    QMessageBox::NoButton);
    auto *keyboardButton = new QPushButton;
    keyboardButton->setIcon(questionIcon(44));
    keyboardButton->setIconSize(QSize(64, 64));
    auto *touchButton = new QPushButton;
    touchButton->setIcon(questionIcon(45));
    touchButton->setIconSize(QSize(64, 64));
    box.addButton(keyboardButton, QMessageBox::ActionRole);
    box.addButton(touchButton, QMessageBox::ActionRole);
    Prompter::instance()->exec(&box);
    // Closing the box any way but the touch button counts as keyboard.
    return box.clickedButton() == touchButton;
}

} // namespace

int TouchInput::decision()
{
    return touchDecision;
}

void TouchInput::forget()
{
    // The next useTouchInput() checks and asks again.
    touchDecision = -1;
}

bool TouchInput::useTouchInput()
{
    if (touchDecision == 0 || touchDecision == 1)
        return touchDecision == 1;
    // Keyboard until answered, so that a call made while the question is open says so.
    touchDecision = 0;

    // Without a touch screen or without the keyboard plugin, the decision stays 0, so the question
    // is not asked again until forget().
    const QList<QTouchDevice::DeviceType> types = TouchDevices::instance()->types();
    qDebug("%d touch devices found", int(types.size()));
    if (!types.contains(QTouchDevice::TouchScreen))
        return false;

    OnScreenKeyboard *keyboard = OnScreenKeyboard::instance();
    if (!keyboard->isInstalled()) {
        Prompter::instance()->message(
            nullptr, QMessageBox::Information,
            QCoreApplication::translate("ApplicationWindow", "Toucheingabe"),
            QCoreApplication::translate("ApplicationWindow",
                "Ihr PC verfügt über einen Touchbildschirm.<br><br> Jedoch konnte das benötigte plugin für die "
                "<b>virturelle Tastatur nicht gefunden</b> werden!<br>Entweder die <b>Installation war "
                "unvollständig</b>, oder auf dem PC befindet sich noch eine <b>andere QT Installation</b> "
                "(die irrtümlicher Weise verwendet wird).<br><br>Die Toucheingabe ist somit leider nicht möglich."),
            QMessageBox::Ok, QMessageBox::Ok);
        return false;
    }

    // The decision stays 1 even when the keyboard cannot be created; only the setup event is
    // skipped.
    touchDecision = askForTouch() ? 1 : 0;
    if (touchDecision == 1 && keyboard->create())
        keyboard->send(VkImEvent::SetupType, QString());
    return touchDecision == 1;
}

QSize TouchInput::globalStrut()
{
    return touchStrut;
}

QSize TouchInput::touchUnit(qreal dpiX, qreal dpiY)
{
    // Pixels in 5 mm, at 25.4 mm per inch: at 96 dpi, 96 * 5 / 25.4 = 18.9, truncated to 18.
    return QSize(int(dpiX * 5 / 25.4), int(dpiY * 5 / 25.4));
}

QString TouchInput::touchStyleSheet(int w, int h)
{
    // With w = h = 18, %1 and %2 become 18, %3 and %4 become 13 (three quarters), %7 and %8 become
    // 6 (a third), and %5 becomes the selection colour.
    const QString sheet = QStringLiteral(
        "QRadioButton::indicator { width: %1px; height: %2px; } "
        "QCheckBox::indicator { width: %1px; height: %2px; } "
        "QMenuBar::item { padding: 7px 10px 7px 10px; border: 1px solid transparent; } "
        "QMenuBar::item:selected { background: %5; } "
        "QMenu::item { padding: 2px 10px 2px 30px; border: 1px solid transparent; height: %2px; } "
        "QMenu::item:selected { background: %5; } "
        "QMenu::icon { position: absolute; top: 0px; left: 5px; width: %3px; height: %4px; } "
        "QTreeWidget::indicator { width: %3px; height: %4px; } "
        "QTreeWidget::item { height: %2px; } "
        "QTreeWidget::scroller { height: %4px; } "
        "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: top right; width: %1px; "
        "border-left-width: 1px; border-left-color: darkgray; border-left-style: solid; "
        "border-top-right-radius: 3px; border-bottom-right-radius: 3px; } "
        "QComboBox::down-arrow { image: url(arrowDown.png); } "
        "QComboBox { subcontrol-origin: padding; subcontrol-position: top right; selection-background-color: #111; "
        "border: 1px solid #1e1e1e; border-radius: 3px; padding: 1px %3px 1px 5px; } "
        "QScrollBar:horizontal { border: %7px solid #eeeeee; background: #cccccc; height: %1px; } "
        "QScrollBar:vertical { border: %8px solid #eeeeee; background: #cccccc; width: %2px; }");
    // One placeholder at a time: the template has no %6.
    return QString(sheet)
        .replace(QLatin1String("%1"), QString::number(w))
        .replace(QLatin1String("%2"), QString::number(h))
        .replace(QLatin1String("%3"), QString::number(w * 3 / 4))
        .replace(QLatin1String("%4"), QString::number(h * 3 / 4))
        .replace(QLatin1String("%5"), QStringLiteral("#308cc6"))
        .replace(QLatin1String("%7"), QString::number(w / 3))
        .replace(QLatin1String("%8"), QString::number(h / 3));
}

void TouchInput::setupTouchStyle(const QFont &frameFont)
{
    const QStringList styles = QStyleFactory::keys();
    for (const QString &name : styles) {
        // The first style whose key contains fusion is taken; the search stops there even when
        // that style cannot be created.
        if (name.contains(QLatin1String("fusion"), Qt::CaseInsensitive)) {
            if (QStyle *style = QStyleFactory::create(name)) {
                QApplication::setStyle(style);
                qDebug("prefered style found %s", qPrintable(name));
            }
            break;
        }
    }

    QSize unit;
    // Without a primary screen, the unit is the frame font's line height plus 4.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        unit = touchUnit(screen->physicalDotsPerInchX(), screen->physicalDotsPerInchY());
    else
        unit = QSize(QFontMetrics(frameFont).height() + 4, QFontMetrics(frameFont).height() + 4);
    const int w = unit.width();
    const int h = unit.height();
    touchStrut = QSize(w, h);

    QFont font(frameFont);
    // Grows the font a point at a time, at most 10 points, until a line plus 3 pixels fills the
    // unit height. With h = 18, a 13-pixel line grows until it reaches 15.
    for (int step = 0; step < 10 && QFontMetrics(font).height() + 3 < h; ++step)
        font.setPointSize(font.pointSize() + 1);
    QApplication::setFont(font);

    const QIcon arrow = QIcon::fromTheme(QStringLiteral("go-down"),
                                         QApplication::style()->standardIcon(QStyle::SP_ArrowDown));
    // The style sheet's down arrow loads this file by its relative name, so the file is written
    // before the sheet is applied.
    arrow.pixmap(w * 3 / 4, h * 3 / 4).save(QStringLiteral("arrowDown.png"), "png");

    const QString sheet = touchStyleSheet(w, h);
    qDebug("%s", qPrintable(sheet));
    qApp->setStyleSheet(sheet);
}

void TouchInput::languageChanged(const QString &code)
{
    OnScreenKeyboard *keyboard = OnScreenKeyboard::instance();
    // A keyboard not yet created gets no language event.
    if (keyboard->exists())
        keyboard->send(VkImEvent::LanguageType, code);
}
