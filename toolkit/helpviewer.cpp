#include "helpviewer.h"

#include "kesubasetext.h"
#include "kesuicon.h"
#include "kesuprops.h"
#include "prompter.h"
#include "windowplacement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolButton>
#include <QWindow>
#include <QtDebug>

namespace {
HelpViewer *theViewer = nullptr;

// The source named before the window exists: the program names it at start, and the
// window (a text browser laying out the page) is made only when the help is first wanted.
struct PendingSource
{
    bool named = false;
    QStringList searchPaths;
    QString file;
};

PendingSource &pendingSource()
{
    static PendingSource pending;
    return pending;
}
} // namespace

HelpViewer *HelpViewer::instance()
{
    if (!theViewer) {
        theViewer = new HelpViewer;
        const PendingSource &pending = pendingSource();
        if (pending.named) {
            theViewer->browser->setSearchPaths(pending.searchPaths);
            theViewer->browser->setSource(QUrl(pending.file));
        }
    }
    return theViewer;
}

HelpViewer::HelpViewer()
    : QFrame(nullptr)
{
    setWindowTitle(QStringLiteral("%1 HelpViewer").arg(QStringLiteral("TuMo")));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);

    auto *row = new QHBoxLayout;
    backButton = new QToolButton(this);
    backButton->setObjectName(QStringLiteral("backButton"));
    backButton->setIcon(kesuIcon(KesuIconPrevious));
    backButton->setEnabled(false);
    forwardButton = new QToolButton(this);
    forwardButton->setObjectName(QStringLiteral("forwardButton"));
    forwardButton->setIcon(kesuIcon(KesuIconNext));
    forwardButton->setEnabled(false);
    auto *homeButton = new QToolButton(this);
    homeButton->setObjectName(QStringLiteral("homeButton"));
    homeButton->setIcon(kesuIcon(KesuIconHome));
    searchLine = new QLineEdit(this);
    searchLine->setObjectName(QStringLiteral("searchLine"));
    row->addWidget(backButton);
    row->addWidget(forwardButton);
    row->addWidget(homeButton);
    row->addStretch();
    row->addSpacing(20);
    row->addWidget(new QLabel(tr("Suchtext:  "), this));
    row->addWidget(searchLine);
    row->addSpacing(10);
    layout->addLayout(row);

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("browser"));
    // Every click comes to checkAnchorClicked, which hands outside addresses to the
    // desktop's browser through the prompter and navigates the rest itself.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    layout->addWidget(browser);

    connect(browser, &QTextBrowser::backwardAvailable, this, &HelpViewer::setBackwardAvailable);
    connect(browser, &QTextBrowser::forwardAvailable, this, &HelpViewer::setForwardAvailable);
    connect(browser, &QTextBrowser::anchorClicked, this, &HelpViewer::checkAnchorClicked);
    connect(backButton, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(forwardButton, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(homeButton, &QToolButton::clicked, browser, &QTextBrowser::home);
    connect(searchLine, &QLineEdit::returnPressed, this, &HelpViewer::search);

    resize(640, 700);
    browser->setFocus();
}

void HelpViewer::showHelp(const QString &anchor, QWidget *owner)
{
    HelpViewer *viewer = instance();
    if (!anchor.isEmpty())
        viewer->browser->scrollToAnchor(anchor);
    if (viewer->isMinimized())
        viewer->setWindowState(viewer->windowState() & ~Qt::WindowMinimized);
    // Shown and raised, but the keyboard stays with the window the user works in: the help
    // also opens by itself at start, and the main window's shortcuts must go on working.
    QWidget *active = QApplication::activeWindow();
    if (!owner)
        owner = active;
    if (owner)
        owner = owner->window();
    if (owner == viewer)
        owner = nullptr;
    viewer->keepAbove(owner);
    placeOnScreen(viewer, owner);
    viewer->setAttribute(Qt::WA_ShowWithoutActivating);
    viewer->show();
    viewer->raise();
    // Where the window system activates a new window anyway, the activation goes back.
    if (active && active != viewer)
        active->activateWindow();
}

void HelpViewer::showHelp(const char *anchor)
{
    showHelp(QString::fromUtf8(anchor));
}

// A window opened without taking the keyboard is put below the active window by many
// window systems, and the active window is raised again when it gets the keyboard back:
// as a window that belongs to the asking one, the help stays above it.
void HelpViewer::keepAbove(QWidget *owner)
{
    if (!owner)
        return;
    winId();
    QWindow *ownerWindow = owner->windowHandle();
    if (ownerWindow && windowHandle() && windowHandle()->transientParent() != ownerWindow)
        windowHandle()->setTransientParent(ownerWindow);
}

bool HelpViewer::isPlainFolderName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    return plain.match(name).hasMatch();
}

void HelpViewer::setSource(const QString &folder, const QString &file)
{
    if (theViewer) {
        theViewer->applySource(folder, file);
        return;
    }
    qDebug() << "HelpViewer::setSource" << folder << file;
    PendingSource &pending = pendingSource();
    pending.named = true;
    pending.searchPaths = searchPaths(folder);
    pending.file = file;
}

void HelpViewer::applySource(const QString &folder, const QString &file)
{
    qDebug() << "HelpViewer::setSource" << folder << file;
    browser->setSearchPaths(searchPaths(folder));
    browser->setSource(QUrl(file));
}

QStringList HelpViewer::searchPaths(const QString &folder)
{
    QStringList paths;
    if (!folder.isEmpty())
        paths << folder;
    paths << QStringLiteral(".");
    // The stored language is a setting of the database file: it may only name a folder.
    const QString stored = KesuProps::instance()->get("ZEZ_LANGUAGE", "de").toUpper();
    if (isPlainFolderName(stored))
        paths << stored;
    paths << QStringLiteral("DE");
    return paths;
}

QString HelpViewer::currentFile() const
{
    return browser->source().fileName();
}

void HelpViewer::setBackwardAvailable(bool available)
{
    backButton->setEnabled(available);
}

void HelpViewer::setForwardAvailable(bool available)
{
    forwardButton->setEnabled(available);
}

void HelpViewer::search()
{
    const QString text = searchLine->text();
    if (browser->find(text))
        return;
    // Not found below the cursor: once more from the top.
    QTextCursor cursor = browser->textCursor();
    cursor.movePosition(QTextCursor::Start);
    browser->setTextCursor(cursor);
    browser->find(text);
}

void HelpViewer::checkAnchorClicked(const QUrl &anchor)
{
    const QString scheme = anchor.scheme();
    if (scheme.compare(QLatin1String("setlang"), Qt::CaseInsensitive) == 0) {
        // The language comes from a help page: it names a folder beside the help, no path.
        const QString lang = anchor.fileName();
        if (!isPlainFolderName(lang)) {
            qDebug() << "HelpViewer: ignored language link" << anchor.toString();
            return;
        }
        const QString current = currentFile();
        applySource(lang, current);
        browser->setSource(QUrl(QStringLiteral("dummy")));
        browser->setSource(QUrl(current));
        return;
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto") || scheme == QLatin1String("ftp")) {
        if (scheme == QLatin1String("mailto"))
            Prompter::instance()->openUrl(anchor);
        else
            Prompter::instance()->openWebPage(this, anchor);
        return;
    }
    browser->setSource(anchor);
}

void HelpViewer::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        qDebug() << "languageChanged: " << "HelpViewer";
        const QString code = kesuBaseText(KesuTextLanguageCode);
        if (isPlainFolderName(code)) {
            const QString current = currentFile();
            applySource(code, QStringLiteral("dummy"));
            applySource(code, current);
        }
    }
    QFrame::changeEvent(event);
}
