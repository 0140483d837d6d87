/*
 * Checks how the program decides on touch input and how it styles itself for touch. FakeDevices
 * and FakeKeyboard install themselves as the device source and the on-screen keyboard when
 * constructed and remove themselves when destroyed, so each test's fakes act only within its own
 * scope. ScriptedPrompter records every question shown and supplies scripted answers. init()
 * clears the remembered decision and the prompter, so every test starts undecided and with no
 * questions asked.
 */
#include "onscreenkeyboard.h"
#include "touchdevices.h"
#include "touchinput.h"
#include "tumotest.h"
#include "vkimevent.h"

#include <QFile>
#include <QScreen>
#include <QStyle>

namespace {

// Replaces the real device list while it lives; types() returns exactly what the test stores in
// devices.
class FakeDevices : public TouchDevices
{
public:
    FakeDevices() { TouchDevices::install(this); }
    ~FakeDevices() override { TouchDevices::install(nullptr); }
    QList<QTouchDevice::DeviceType> types() const override { return devices; }
    QList<QTouchDevice::DeviceType> devices;
};

// Replaces the real on-screen keyboard and records what is asked of it: installed and creatable
// steer the answers, creations counts attempts, sent collects every event.
class FakeKeyboard : public OnScreenKeyboard
{
public:
    FakeKeyboard() { OnScreenKeyboard::install(this); }
    ~FakeKeyboard() override { OnScreenKeyboard::install(nullptr); }
    bool isInstalled() const override { return installed; }
    // Counts every attempt, even a failing one, and leaves created at the outcome, so exists()
    // reports the result of the last attempt.
    bool create() override
    {
        ++creations;
        created = creatable;
        return created;
    }
    bool exists() const override { return created; }
    void send(int type, const QString &text) override { sent << qMakePair(type, text); }

    bool installed = true;
    bool creatable = true;
    bool created = false;
    int creations = 0;
    QList<QPair<int, QString>> sent;
};

} // namespace

class TestTouchInput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void withoutTouchScreenNoQuestion_data();
    void withoutTouchScreenNoQuestion();
    void touchScreenWithoutKeyboardPlugin();
    void answerDecides_data();
    void answerDecides();
    void keyboardThatCannotBeCreatedStillMeansTouch();
    void languageGoesToAnExistingKeyboard();
    void realKeyboardIsAbsentAndDoesNothing();
    void eventCarriesTypeAndText();
    void touchUnitAndStyleSheet();
    void touchStyleIsApplied();
};

// Without forget() the decision made in one test would be reused by the next, and no question
// would be asked there.
void TestTouchInput::init()
{
    TouchInput::forget();
    ScriptedPrompter::current()->reset();
}

// Neither an empty device list nor a touch pad alone counts as a touch screen.
void TestTouchInput::withoutTouchScreenNoQuestion_data()
{
    QTest::addColumn<QList<QTouchDevice::DeviceType>>("devices");
    QTest::newRow("none") << QList<QTouchDevice::DeviceType>{};
    QTest::newRow("touch pad") << QList<QTouchDevice::DeviceType>{QTouchDevice::TouchPad};
}

void TestTouchInput::withoutTouchScreenNoQuestion()
{
    QFETCH(QList<QTouchDevice::DeviceType>, devices);
    FakeDevices fake;
    fake.devices = devices;
    FakeKeyboard keyboard;
    // The decision is -1 before any call and 0 once useTouchInput() has declined; no question is
    // asked and no keyboard is created.
    QCOMPARE(TouchInput::decision(), -1);
    QVERIFY(!TouchInput::useTouchInput());
    QCOMPARE(TouchInput::decision(), 0);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    QCOMPARE(keyboard.creations, 0);
}

void TestTouchInput::touchScreenWithoutKeyboardPlugin()
{
    FakeDevices fake;
    fake.devices = {QTouchDevice::TouchScreen};
    FakeKeyboard keyboard;
    keyboard.installed = false;
    // With a touch screen but no keyboard plugin, the answer is no, and the user is told so in a
    // box titled "Toucheingabe" instead of being asked.
    QVERIFY(!TouchInput::useTouchInput());
    const PromptRecord box = ScriptedPrompter::current()->last();
    QCOMPARE(box.title, QStringLiteral("Toucheingabe"));
    QVERIFY(box.text.contains(QStringLiteral("<b>virturelle Tastatur nicht gefunden</b>")));
    QCOMPARE(keyboard.creations, 0);
}

void TestTouchInput::answerDecides_data()
{
    QTest::addColumn<int>("answer"); // -1: the box is closed without a click
    QTest::addColumn<bool>("touch");
    // A 0 means keyboard (false), 1 means touch (true), and a box closed without an answer counts
    // as keyboard.
    QTest::newRow("keyboard") << 0 << false;
    QTest::newRow("touch") << 1 << true;
    QTest::newRow("closed") << -1 << false;
}

void TestTouchInput::answerDecides()
{
    QFETCH(int, answer);
    QFETCH(bool, touch);
    FakeDevices fake;
    fake.devices = {QTouchDevice::TouchPad, QTouchDevice::TouchScreen};
    FakeKeyboard keyboard;
    if (answer >= 0)
        ScriptedPrompter::current()->answerChoice(answer);
    QCOMPARE(TouchInput::useTouchInput(), touch);
    const PromptRecord question = ScriptedPrompter::current()->last();
    QCOMPARE(question.title, QStringLiteral("Toucheingabe / Touchinput"));
    QCOMPARE(question.icon, QMessageBox::Question);
    // The recorded question has two buttons, both with empty text.
    QCOMPARE(question.buttons, QStringList({QString(), QString()}));
    // Only a touch answer creates the keyboard, once, and sends it a single event of type 1000
    // (SetupType) with empty text.
    QCOMPARE(keyboard.creations, touch ? 1 : 0);
    if (touch)
        QCOMPARE(keyboard.sent, (QList<QPair<int, QString>>{qMakePair(1000, QString())}));
    else
        QVERIFY(keyboard.sent.isEmpty());

    // Asked once per run.
    QCOMPARE(TouchInput::useTouchInput(), touch);
    // The second call returns the stored decision, so the prompter still holds just one question.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
}

void TestTouchInput::keyboardThatCannotBeCreatedStillMeansTouch()
{
    FakeDevices fake;
    fake.devices = {QTouchDevice::TouchScreen};
    FakeKeyboard keyboard;
    // A keyboard that cannot be created does not change the answer. Because exists() stays false,
    // neither the setup event nor a later language change is sent.
    keyboard.creatable = false;
    ScriptedPrompter::current()->answerChoice(1);
    QVERIFY(TouchInput::useTouchInput());
    QVERIFY(keyboard.sent.isEmpty());
    TouchInput::languageChanged(QStringLiteral("GB"));
    QVERIFY(keyboard.sent.isEmpty());
}

void TestTouchInput::languageGoesToAnExistingKeyboard()
{
    FakeKeyboard keyboard;
    // A language change reaches the keyboard only once it exists; it is sent as type 1001 carrying
    // the language code.
    TouchInput::languageChanged(QStringLiteral("DE"));
    QVERIFY(keyboard.sent.isEmpty());
    keyboard.created = true;
    TouchInput::languageChanged(QStringLiteral("GB"));
    QCOMPARE(keyboard.sent, (QList<QPair<int, QString>>{qMakePair(1001, QStringLiteral("GB"))}));
}

void TestTouchInput::realKeyboardIsAbsentAndDoesNothing()
{
    // With no fake installed, instance() returns the built-in keyboard. It reports no plugin and
    // cannot be created, and send() must return without effect.
    OnScreenKeyboard *keyboard = OnScreenKeyboard::instance();
    QCOMPARE(OnScreenKeyboard::pluginKey(), QStringLiteral("vkim"));
    QVERIFY(!keyboard->isInstalled());
    QVERIFY(!keyboard->create());
    QVERIFY(!keyboard->exists());
    keyboard->send(VkImEvent::LanguageType, QStringLiteral("DE"));
}

void TestTouchInput::eventCarriesTypeAndText()
{
    VkImEvent setup(VkImEvent::SetupType, QString());
    QCOMPARE(int(setup.type()), 1000);
    VkImEvent language(VkImEvent::LanguageType, QStringLiteral("DE"));
    QCOMPARE(int(language.type()), 1001);
    QCOMPARE(language.text, QStringLiteral("DE"));
}

void TestTouchInput::touchUnitAndStyleSheet()
{
    // Width follows the horizontal and height the vertical resolution: 96×96 dpi gives 18×18, and
    // 120×72 gives 23×14.
    QCOMPARE(TouchInput::touchUnit(96, 96), QSize(18, 18));
    QCOMPARE(TouchInput::touchUnit(120, 72), QSize(23, 14));
    const QString sheet = TouchInput::touchStyleSheet(18, 18);
    // No '%' remaining shows that every placeholder in the sheet was filled in.
    QVERIFY(!sheet.contains(QLatin1Char('%')));
    QVERIFY(sheet.startsWith(QStringLiteral("QRadioButton::indicator { width: 18px; height: 18px; } ")));
    QVERIFY(sheet.contains(QStringLiteral("QMenuBar::item:selected { background: #308cc6; }")));
    QVERIFY(sheet.contains(QStringLiteral("QMenu::icon { position: absolute; top: 0px; left: 5px; width: 13px; height: 13px; }")));
    QVERIFY(sheet.contains(QStringLiteral("QComboBox::down-arrow { image: url(arrowDown.png); }")));
    QVERIFY(sheet.contains(QStringLiteral("padding: 1px 13px 1px 5px;")));
    QVERIFY(sheet.endsWith(QStringLiteral("QScrollBar:horizontal { border: 6px solid #eeeeee; background: #cccccc; height: 18px; } "
                                          "QScrollBar:vertical { border: 6px solid #eeeeee; background: #cccccc; width: 18px; }")));
}

void TestTouchInput::touchStyleIsApplied()
{
    // The frame font is set to 6 points. Afterwards the application font must lie between 6 and 16
    // points.
    QFont frame = QApplication::font();
    frame.setPointSize(6);
    // Sets the global strut and the style sheet from the primary screen's physical resolution, and
    // writes arrowDown.png to the working directory, where the sheet's url() looks for it.
    TouchInput::setupTouchStyle(frame);
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize unit = TouchInput::touchUnit(screen->physicalDotsPerInchX(), screen->physicalDotsPerInchY());
    QCOMPARE(TouchInput::globalStrut(), unit);
    QCOMPARE(qApp->styleSheet(), TouchInput::touchStyleSheet(unit.width(), unit.height()));
    QVERIFY(QFile::exists(QStringLiteral("arrowDown.png")));
    QVERIFY(QApplication::font().pointSize() >= 6);
    QVERIFY(QApplication::font().pointSize() <= 16);
    // Clears the application-wide sheet so later tests do not inherit it.
    qApp->setStyleSheet(QString());
}

TUMO_TEST_MAIN(TestTouchInput)
#include "tst_touchinput.moc"
