/*
 * Base main window for the programs: the constructor fixes the application's identity for
 * QSettings, builds the File, Settings, Tools, Application and Help menus with a numeric id in
 * each action's data, and ties a tooltip filter to the Help menu's checkable entry. readSettings
 * must follow construction, since it relabels through languageChanged and checks the name-format,
 * decimal and tooltip entries made by createMenus. Language changes relabel all collected actions
 * again. Closing is refused while an editor dialog is modified or will not close; otherwise all
 * windows close shortly after.
 */
#include "applicationwindow.h"

#include "helpviewer.h"
#include "kesuaction.h"
#include "kesubasetext.h"
#include "kesudialog.h"
#include "kesuicon.h"
#include "kesuprops.h"
#include "prompter.h"
#include "terminationsignals.h"
#include "tooltipeater.h"
#include "touchinput.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyleFactory>
#include <QSysInfo>
#include <QTimer>
#include <QUrl>

namespace {

// Where users reach the makers; one place, so that a later build can change them.
const char organisationDomain[] = "tumo.example.org";
const char supportAddress[] = "support@tumo.example.org";
const char homePage[] = "https://tumo.example.org";

} // namespace

// Collects every KesuDialog among the application's widgets; QPointer lets callers see one deleted
// in the meantime as null.
QList<QPointer<KesuDialog>> ApplicationWindow::openEditors()
{
    QList<QPointer<KesuDialog>> editors;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (auto *editor = qobject_cast<KesuDialog *>(widget))
            editors.append(editor);
    }
    return editors;
}

ApplicationWindow::ApplicationWindow(const QString &name, const QString &version,
                                     const char *helpFile, bool withRulebook)
    : QMainWindow(nullptr),
      helpMenu(nullptr), fileMenu(nullptr), settingsMenu(nullptr), toolsMenu(nullptr),
      applicationMenu(nullptr), nameFormatMenu(nullptr), decimalMenu(nullptr),
      extraActionsWidget(nullptr), tooltipAction(nullptr), aboutAction(nullptr),
      languageInfoBox(nullptr), nameFormatGroup(nullptr),
      decimalGroup(nullptr), languageDialog(nullptr), languageButton(nullptr),
      withRulebook(withRulebook), virtualStoreAction(nullptr)
{
    // Touch mode sets its style from the current font before any menu is built.
    if (useTouchInput()) {
        setAttribute(Qt::WA_AcceptTouchEvents);
        TouchInput::setupTouchStyle(font());
    }
    QApplication::setAttribute(Qt::AA_DontShowIconsInMenus, false);

    setObjectName(QStringLiteral("%1 - Qt").arg(name));
    // Without a help file the window name is used, e.g. "Demo" gives "DemoHelp.html".
    this->helpFile = helpFile ? QString::fromUtf8(helpFile) : name + QStringLiteral("Help.html");

    // The organisation and application names set here decide where the default-constructed
    // QSettings in readSettings keeps its values.
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setOrganizationDomain(QString::fromLatin1(organisationDomain));
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
    setWindowTitle(objectName());

    setMenuBar(new QMenuBar(this));
    createMenus();

    // The filter sees every event of the application; tooltipAction exists only after createMenus,
    // so the connection must follow it.
    auto *eater = new TooltipEater(this);
    qApp->installEventFilter(eater);
    connect(tooltipAction, &QAction::toggled, eater, &TooltipEater::setTooltip);

    // The language button is shown beside the menus only when one exists.
    if (languageButton)
        menuBar()->setCornerWidget(languageButton, Qt::TopRightCorner);

    setupUnixSignals();
}

ApplicationWindow::~ApplicationWindow() = default;

QString ApplicationWindow::supportAddress()
{
    return QString::fromLatin1(::supportAddress);
}

bool ApplicationWindow::useTouchInput()
{
    return TouchInput::useTouchInput();
}

namespace {

// Top-level menu whose menu-bar action carries id as data, with its title looked up from the same
// id.
QMenu *topMenu(QMenuBar *bar, QWidget *parent, int id)
{
    auto *menu = new QMenu(ApplicationWindow::actionText(id), parent);
    bar->addMenu(menu)->setData(id);
    return menu;
}

QAction *separatorWithId(QMenu *menu, int id)
{
    QAction *separator = menu->addSeparator();
    separator->setData(id);
    return separator;
}

// Exclusive checkable entries, one per id, each with its id as data so that readSettings can check
// the matching one.
QActionGroup *checkGroup(QMenu *menu, std::initializer_list<int> ids)
{
    auto *group = new QActionGroup(menu);
    group->setExclusive(true);
    for (int id : ids) {
        QAction *entry = menu->addAction(ApplicationWindow::actionText(id));
        entry->setCheckable(true);
        entry->setData(id);
        group->addAction(entry);
    }
    return group;
}

} // namespace

// Ids follow the menus: 0 File, 100 Settings, 200 Tools, 300 Application, 900 Help, with entries
// and separators numbered inside their menu's hundred.
void ApplicationWindow::createMenus()
{
    QMenuBar *bar = menuBar();
    fileMenu = topMenu(bar, this, 0);
    settingsMenu = topMenu(bar, this, 100);
    toolsMenu = topMenu(bar, this, 200);
    applicationMenu = topMenu(bar, this, 300);
    helpMenu = topMenu(bar, this, 900);

    separatorWithId(fileMenu, 98);
    new KesuAction(fileMenu, kesuIcon(KesuIconClose), actionText(KesuActionQuit), qApp, SLOT(closeAllWindows()),
                   QKeySequence(QKeySequence::Quit), 99);

    const bool touch = useTouchInput();
    // Font and style choices exist only without touch input; the style menu lists each style
    // QStyleFactory knows and hands the chosen action to styleSelected.
    if (!touch) {
        new KesuAction(settingsMenu, actionText(KesuActionFont), this, SLOT(chooseFont()), QKeySequence(), 101);
        auto *styleMenu = new QMenu(actionText(KesuActionStyle), this);
        const QStringList styles = QStyleFactory::keys();
        for (const QString &style : styles)
            styleMenu->addAction(style);
        connect(styleMenu, &QMenu::triggered, this, &ApplicationWindow::styleSelected);
        settingsMenu->addMenu(styleMenu)->setData(103);
    }
    createLanguageDialog();
    new KesuAction(settingsMenu, actionText(KesuActionLanguage), this, SLOT(chooseLang()), QKeySequence(), 110);

    nameFormatMenu = new QMenu(actionText(KesuActionNameFormat), this);
    nameFormatGroup = checkGroup(nameFormatMenu, {141, 142});
    connect(nameFormatGroup, &QActionGroup::triggered, this, &ApplicationWindow::nameFormatSelected);
    settingsMenu->addMenu(nameFormatMenu)->setData(140);

    decimalMenu = new QMenu(actionText(KesuActionDecimalSeparator), this);
    decimalGroup = checkGroup(decimalMenu, {146, 147});
    connect(decimalGroup, &QActionGroup::triggered, this, &ApplicationWindow::dezimalTrennerSelected);
    settingsMenu->addMenu(decimalMenu)->setData(145);

    separatorWithId(settingsMenu, 179);
    separatorWithId(fileMenu, 109);

    new KesuAction(helpMenu, kesuIcon(KesuIconHelp), actionText(KesuActionHelpContents), this, SLOT(help()),
                   QKeySequence(QKeySequence::HelpContents), 901);
    aboutAction = new KesuAction(helpMenu, kesuIcon(KesuIconDiscGreen), actionText(KesuActionAboutPelto), this, SLOT(about()),
                                 QKeySequence(Qt::CTRL | Qt::Key_F1), 912);
    new KesuAction(helpMenu, kesuIcon(KesuIconProjector), actionText(KesuActionTutorials), this, SLOT(tutorials()), QKeySequence(), 980);
    new KesuAction(helpMenu, kesuIcon(KesuIconToolkit), actionText(KesuActionAboutQt), this, SLOT(aboutQt()), QKeySequence(), 990);
    tooltipAction = helpMenu->addAction(actionText(KesuActionTooltips));
    tooltipAction->setCheckable(true);
    tooltipAction->setData(991);
}

void ApplicationWindow::languageChanged()
{
    QList<QAction *> actions = menuBar()->actions();
    for (QMenu *menu : {fileMenu, settingsMenu, helpMenu, toolsMenu, applicationMenu}) {
        if (menu)
            actions += menu->actions();
    }
    // The two check groups are used without a null check, so createMenus must have run first.
    actions += nameFormatGroup->actions();
    actions += decimalGroup->actions();
    if (extraActionsWidget)
        actions += extraActionsWidget->actions();
    ActionTexts::relabel(actions);
    if (aboutAction)
        aboutAction->setIcon(windowIcon());

    // An empty Tools or Application menu leaves the menu bar for good.
    for (QMenu *menu : {toolsMenu, applicationMenu}) {
        if (menu && menu->actions().isEmpty()) {
            menu->setTitle(QString());
            menuBar()->removeAction(menu->menuAction());
        }
    }
}

void ApplicationWindow::readSettings()
{
    // Relabels first, so the entries checked below already carry their current texts.
    languageChanged();

    // Touch input hides the tooltip switch; otherwise it is checked when TOOLTIP is missing or
    // non-zero, which through the toggled connection turns tooltips on.
    if (useTouchInput()) {
        tooltipAction->setChecked(false);
        tooltipAction->setVisible(false);
    } else if (KesuProps::instance()->getInt("TOOLTIP", 1) != 0) {
        tooltipAction->setChecked(true);
    }

    const bool surnameFirst = KesuProps::nameFormat();
    qDebug("NameFormat=%d", int(surnameFirst));
    // Id 142 means surname first, 141 otherwise.
    for (QAction *entry : nameFormatGroup->actions())
        entry->setChecked(entry->data().toInt() == (surnameFirst ? 142 : 141));
    const bool point = KesuProps::decimalSeparator() == '.';
    // Id 147 means a decimal point, 146 any other separator.
    for (QAction *entry : decimalGroup->actions())
        entry->setChecked(entry->data().toInt() == (point ? 147 : 146));

    // A temporary action carrying the stored style name is handed to styleSelected as if it had
    // been chosen from the style menu.
    QAction stored(KesuProps::instance()->get("STYLE", ""), nullptr);
    styleSelected(&stored);

    QSettings settings;
    const QVariant fontValue = settings.value(QStringLiteral("GlobalFont"));
    const QFont font = fontValue.canConvert<QFont>() ? fontValue.value<QFont>() : QFont();
    // A stored font equal to the default QFont is not applied.
    if (font != QFont())
        QApplication::setFont(font);

    // Fits the window to its contents after the font and style changes above.
    adjustSize();
    updateGeometry();
    resize(sizeHint());
    qDebug("height: hint=%d / %d", sizeHint().height(), sizeHint().width());
}

void ApplicationWindow::changeEvent(QEvent *event)
{
    // Qt sends LanguageChange to windows when a translator is installed or removed; the texts are
    // redone before the base class sees the event.
    if (event->type() == QEvent::LanguageChange) {
        qDebug() << "languageChanged: " << "ApplicationWindow";
        languageChanged();
    }
    QMainWindow::changeEvent(event);
}

void ApplicationWindow::help()
{
    HelpViewer::showHelp(objectName(), this);
    HelpViewer::instance()->setWindowIcon(windowIcon());
}

void ApplicationWindow::about()
{
    aboutBox(this, QString());
}

// Builds a rich-text box with name, version, kernel type and build architecture, the caller's
// programText, a mail link to the support address and a home-page link shown by its host. The
// title is the parent's object name, empty without a parent.
void ApplicationWindow::aboutBox(QWidget *parent, const QString &programText)
{
    const QString support = supportAddress();
    const QUrl home(QString::fromLatin1(homePage));
    QString text = QStringLiteral("<b>") + QCoreApplication::applicationName()
                   + QStringLiteral("</b><br><br>");
    text += QCoreApplication::translate("ApplicationWindow", "Programm Version") + QStringLiteral(": <b>")
            + QCoreApplication::applicationVersion() + QStringLiteral("</b> ");
    text += QStringLiteral("&nbsp;&nbsp;(") + QSysInfo::kernelType() + QLatin1Char(' ')
            + QSysInfo::buildCpuArchitecture() + QStringLiteral(")<br>");
    text += programText;
    text += QStringLiteral("<br><br>") + QCoreApplication::translate("ApplicationWindow", "Bug-Reports bitte an")
            + QStringLiteral(": <a href=\"mailto:%1\">%1</a><br>").arg(support);
    text += QCoreApplication::translate("ApplicationWindow", "Homepage")
            + QStringLiteral(" : <a href=\"%1\">%2</a>").arg(home.toString(), home.host());
    const QString title = parent ? parent->objectName() : QString();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::RichText);
    box.setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    Prompter::instance()->exec(&box);
}

void ApplicationWindow::aboutQt()
{
    QMessageBox::aboutQt(this, objectName());
}

void ApplicationWindow::tutorials()
{
    Prompter::instance()->openWebPage(this, QUrl(QString::fromLatin1(homePage) + QStringLiteral("/Tutorials")));
}

void ApplicationWindow::toggleFullScreen()
{
    // XOR flips only the full-screen flag and keeps any maximised or minimised state.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

void ApplicationWindow::setupUnixSignals()
{
    TerminationSignals::install();
    TerminationSignals::watch();
}

// A modified editor counts as refusing without being asked to close; an unmodified one is closed
// here and refuses only if close() returns false. On refusal the close is ignored and the message
// follows after 500 ms; otherwise all windows close 100 ms later, after this event returns.
void ApplicationWindow::closeEvent(QCloseEvent *event)
{
    bool refused = false;
    const QList<QPointer<KesuDialog>> editors = openEditors();
    for (const QPointer<KesuDialog> &editor : editors) {
        if (editor && (editor->isModified() || !editor->close()))
            refused = true;
    }
    if (refused) {
        event->ignore();
        QTimer::singleShot(500, this, &ApplicationWindow::tellCloseFailed);
        return;
    }
    event->accept();
    QTimer::singleShot(100, qApp, &QApplication::closeAllWindows);
}

void ApplicationWindow::tellCloseFailed()
{
    qDebug("tellCloseFailed()");
    // If the editors are gone by now, the close is tried again, which runs closeEvent anew.
    if (openEditors().isEmpty()) {
        close();
        return;
    }
    Prompter::instance()->message(this, QMessageBox::Warning, QStringLiteral("DaGi-Qt"),
        QCoreApplication::translate("ApplicationWindow",
                                    "<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten."),
        QMessageBox::Ok, QMessageBox::Ok);
}
