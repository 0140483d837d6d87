/*
 * Builds the program's main window. The constructor opens the database, the alternative one first
 * and else the standard file, and only if that succeeds adds its menus, starts the web access,
 * places itself and shows the master-data window. Competition opening, competition export and
 * registration import come in as hooks held in function-local statics; each use is skipped while
 * its hook is empty. When an alternative database holds exactly one competition, that
 * competition's editor opens shortly after start, and closing the window offers to export it and
 * switch back to the standard data instead of ending.
 */
#include "tumoapplication.h"

#include "club.h"
#include "damagedrownotice.h"
#include "kesuaction.h"
#include "kesudialog.h"
#include "kesuicon.h"
#include "kesuprops.h"
#include "prompter.h"
#include "showmessage.h"
#include "soundplayer.h"
#include "terminationsignals.h"
#include "texthelpers.h"
#include "tumoclubdatawindow.h"
#include "tumocompetitioncreator.h"
#include "tumomasterdatawindow.h"
#include "tumoproperties.h"
#include "tumostartwindow.h"
#include "webaccess.h"
#include "windowplacement.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

namespace {

// Function-local statics, so the hooks can be set before any window exists without depending on
// the order in which static objects of different files are built.
TuMoApplication::CompetitionOpener &competitionOpener()
{
    static TuMoApplication::CompetitionOpener opener;
    return opener;
}

TuMoApplication::CompetitionExporter &competitionExporter()
{
    static TuMoApplication::CompetitionExporter exporter;
    return exporter;
}

TuMoApplication::Importer &importer()
{
    static TuMoApplication::Importer hook;
    return hook;
}

// Indexed by end-signal IDs 0 to 2, the same IDs storedEndSignal and storeEndSignal use; the texts
// are only marked here and translated in languageChanged.
const char *const endSignalNames[] = {
    QT_TRANSLATE_NOOP("TuMoApplication", "Spielzeit"),
    QT_TRANSLATE_NOOP("TuMoApplication", "Verletzung"),
    QT_TRANSLATE_NOOP("TuMoApplication", "Pause"),
};

QString storedEndSignal(int id)
{
    // IDs 1 and 2 pick the injury and pause files; any other ID, 0 included, the plain end-signal
    // file.
    switch (id) {
    case 1: return getInjuryEndSignalFile();
    case 2: return getPauseEndSignalFile();
    default: return getEndSignalFile();
    }
}

void storeEndSignal(int id, const QString &file)
{
    switch (id) {
    case 1: setInjuryEndSignalFile(file); break;
    case 2: setPauseEndSignalFile(file); break;
    default: setEndSignalFile(file); break;
    }
}

} // namespace

TuMoApplication::TuMoApplication()
    : ApplicationWindow(QStringLiteral("TuMo"), QStringLiteral("1.2.4.3"), "TuMoHelp.html", false),
      endSignalMenu(nullptr), databaseOpen(false)
{
    QApplication::setWindowIcon(kesuIcon(KesuIconBall));
    setWindowIcon(kesuIcon(KesuIconBall));
    aboutAction->setData(913);

    connect(&db, &KesuDB::newDB, this, &TuMoApplication::showAlternativeDB);
    // Before the file opens, so that the reads of the start are told too.
    new DamagedRowNotice(&db, this);
    // Without a database, or after a termination signal, the constructor stops here with no menus
    // and no central widget; main then deletes the window without showing it.
    databaseOpen = openAtStart();
    if (!databaseOpen || TerminationSignals::received())
        return;
    // Released in the destructor only if it still points at this database.
    KesuProps::instance()->setDB(&db);
    setLanguage(nullptr);

    new KesuAction(fileMenu, kesuIcon(KesuIconSave), QStringLiteral("&SaveAs ..."), this, SLOT(saveAs()), QKeySequence(), 13);
    new KesuAction(fileMenu, kesuIcon(KesuIconOpen), QStringLiteral("&Open ..."), this, SLOT(open()), QKeySequence(), 12);
    new KesuAction(fileMenu, kesuIcon(KesuIconImport), QStringLiteral("&Import ..."), this, SLOT(import()), QKeySequence(), 10);

    auto *layoutMenu = new QMenu(QString(), this);
    KesuAction::insertMenu(settingsMenu, layoutMenu, 155);
    auto *layoutGroup = new QActionGroup(layoutMenu);
    layoutGroup->setExclusive(true);
    const int storedLayout = getDocumentLayout();
    for (const auto &layout : documentLayouts()) {
        auto *entry = new QAction(layout.second, layoutGroup);
        entry->setCheckable(true);
        entry->setData(layout.first);
        // The entry whose ID matches the stored layout starts checked; if none matches, none is
        // checked until the user picks one.
        entry->setChecked(layout.first == storedLayout);
        layoutMenu->addAction(entry);
    }
    connect(layoutGroup, &QActionGroup::triggered, this, &TuMoApplication::layoutSelected);

    endSignalMenu = new QMenu(QString(), this);
    KesuAction::insertMenu(settingsMenu, endSignalMenu, 180);
    // Three actions, one per end signal; setEndSignal and languageChanged tell them apart by their
    // data, which must lie in 0 to 2, and they get their texts only in languageChanged.
    for (int id = 0; id < 3; ++id)
        new KesuAction(endSignalMenu, QString(), this, SLOT(setEndSignal()), QKeySequence(), id);

    // The update checker (its first check a second after start) and the internet access.
    settingsMenu->addSeparator();
    // Created without receiver or slot and handed to WebAccess::start.
    auto *updateSettings = new KesuAction(settingsMenu, QString(), nullptr, nullptr, QKeySequence(), 182);
    auto *checkNow = new KesuAction(toolsMenu, QString(), nullptr, nullptr, QKeySequence(), 206);
    auto *internetAccess = new KesuAction(settingsMenu, QString(), nullptr, nullptr, QKeySequence(), 198);
    WebAccess::start(this, updateSettings, checkNow, internetAccess);

    const QRect available = availableArea(this);
    // Example: an available area of 1280 by 984 gives a minimum of 1100 by 800; one of 1024 by 728
    // gives 1024 by 688.
    setMinimumSize(qMin(available.width(), 1100), qMin(available.height() - 40, 800));

    setMainWindow(2);
    readSettings();
    placeOnScreen(this);
    // The timer fires only once the event loop runs, which is after main has shown the window.
    QTimer::singleShot(500, this, &TuMoApplication::initAlternativeExecution);

    // A database without clubs is new: the help shows how to begin.
    if (db.count(Club::tableName()) == 0)
        QTimer::singleShot(500, this, &ApplicationWindow::help);
}

TuMoApplication::~TuMoApplication()
{
    // Another database set in the shared properties meanwhile is left alone.
    if (KesuProps::instance()->database() == &db)
        KesuProps::instance()->setDB(nullptr);
}

// The alternative database when one is named and opens, else the standard file. Without
// any database the program cannot run, and says so.
bool TuMoApplication::openAtStart()
{
    databaseFile = getFullDBName("TuMo.ldb");
    // Ended during the notice of the alternative database: nothing is opened any more.
    if (TerminationSignals::received())
        return false;
    // An open database counts as success even when the opening call reports failure.
    if (openDatabaseFile(&db, databaseFile) || db.isOpen())
        return true;
    if (alternativeDB()) {
        const QString failed = databaseFile;
        Prompter::instance()->message(nullptr, QMessageBox::Warning, QStringLiteral("TuMo"),
            tr("Die alternative Datenbank '%1' kann nicht geöffnet werden.<br>"
               "Es wird die Standard Datenbank verwendet.").arg(failed));
        // The failed alternative is dropped from the settings, so later starts go straight to the
        // standard file.
        QSettings().remove(QStringLiteral("ALTERNATIVE_DB"));
        databaseFile = QStringLiteral("TuMo.ldb");
        if (openDatabaseFile(&db, databaseFile) || db.isOpen())
            return true;
    }
    Prompter::instance()->message(nullptr, QMessageBox::Critical, QStringLiteral("TuMo"),
        tr("Die Datenbank '%1' kann nicht geöffnet werden:<br><b>%2</b><br><br>Das Programm wird beendet.")
            .arg(databaseFile, db.lastErrorText()));
    return false;
}

void TuMoApplication::setCompetitionOpener(const CompetitionOpener &opener)
{
    competitionOpener() = opener;
}

void TuMoApplication::setCompetitionExporter(const CompetitionExporter &exporter)
{
    competitionExporter() = exporter;
}

void TuMoApplication::setImporter(const Importer &hook)
{
    importer() = hook;
}

QList<QPair<int, QString>> TuMoApplication::documentLayouts()
{
    // The match plan's own layouts, so that menu and document never differ.
    QList<QPair<int, QString>> entries;
    const QList<TuMoCompetitionCreator::Layout> layouts = TuMoCompetitionCreator::layouts();
    for (const TuMoCompetitionCreator::Layout &layout : layouts)
        entries << qMakePair(layout.id, fromUtf8OrLatin1(layout.name));
    return entries;
}

void TuMoApplication::open()
{
    openDatabase(this, &db);
    setLanguage(nullptr);
}

void TuMoApplication::import()
{
    if (!importer())
        return;
    QString message;
    // A failed import without a message stays silent.
    if (!importer()(&db, &message) && !message.isEmpty())
        Prompter::instance()->message(this, QMessageBox::Information, QStringLiteral("import"), message,
                                      QMessageBox::Ok, QMessageBox::NoButton);
}

void TuMoApplication::layoutSelected(QAction *action)
{
    if (action)
        setDocumentLayout(action->data().toInt());
}

void TuMoApplication::setEndSignal()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const int id = action->data().toInt();
    // The dialog starts on the stored sound, so cancelling it (an empty result) stores nothing and
    // replays the current sound.
    QString file = storedEndSignal(id);
    const QString chosen = Prompter::instance()->openFileName(this, tr("Ende Signal"), file, QString());
    if (!chosen.isEmpty()) {
        storeEndSignal(id, chosen);
        file = chosen;
    }
    SoundPlayer::instance()->play(file);
}

void TuMoApplication::about()
{
    aboutBox(this, QStringLiteral("<p>")
                       + tr("Dieses Programm ermöglicht sowohl die Verwaltung der Vereinsdaten, als auch die "
                            "Durchführung von Wettkämpfen im Radball und Radpolo"));
}

void TuMoApplication::languageChanged()
{
    ApplicationWindow::languageChanged();
    db.languageChanged();
    // The menu exists only after the constructor's first setLanguage, and not at all without a
    // database.
    if (!endSignalMenu)
        return;
    for (QAction *action : endSignalMenu->actions()) {
        if (!action->data().isValid() || action->isSeparator())
            continue;
        const int id = action->data().toInt();
        // Keeps the index inside endSignalNames' three entries.
        if (id >= 0 && id < 3)
            action->setText(tr(endSignalNames[id]));
    }
}

void TuMoApplication::setMainWindow(int which)
{
    // which is 0 for the start window, 1 for club data, 2 for master data; any other value keeps
    // the current central widget untouched.
    QWidget *window = nullptr;
    switch (which) {
    case 0: window = new TuMoStartWindow(this); break;
    case 1: window = new TuMoClubDataWindow(this, &db); break;
    case 2: window = new TuMoMasterDataWindow(this, &db); break;
    default: return;
    }
    window->setFocus(Qt::OtherFocusReason);
    // The old window may be the one whose button asked for the switch: it goes once the
    // event loop runs again.
    QWidget *old = takeCentralWidget();
    if (old) {
        old->hide();
        old->deleteLater();
    }
    setCentralWidget(window);
}

void TuMoApplication::openStartWindow()
{
    setMainWindow(0);
}

void TuMoApplication::showAlternativeDB()
{
    if (!alternativeDB()) {
        // Without an alternative database any earlier status bar is removed.
        setStatusBar(nullptr);
        return;
    }
    auto *bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    auto *label = new QLabel(QStringLiteral("<p align=\"center\"><b>") + tr("alternative Datenbank")
                                 + QStringLiteral("</b> --- ") + db.path(),
                             bar);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(Qt::red));
    label->setPalette(palette);
    // Without auto-fill the red window colour of the palette would not be painted.
    label->setAutoFillBackground(true);
    bar->addPermanentWidget(label, 10);
    setStatusBar(bar);
}

bool TuMoApplication::singleCompetition(TuMoCompetitionHeader *header)
{
    QList<TuMoCompetitionHeader> headers;
    db.getCompetitionHeaders(headers);
    // No competitions or several of them count as none, so neither the start opener nor the export
    // on close applies.
    if (headers.size() != 1)
        return false;
    *header = headers.first();
    return true;
}

void TuMoApplication::initAlternativeExecution()
{
    if (!alternativeDB())
        return;
    TuMoCompetitionHeader header;
    if (singleCompetition(&header) && competitionOpener())
        competitionOpener()(&db, header.ID);
}

void TuMoApplication::closeEvent(QCloseEvent *event)
{
    if (!alternativeDB()) {
        ApplicationWindow::closeEvent(event);
        return;
    }
    TuMoCompetitionHeader header;
    if (!singleCompetition(&header)) {
        const auto answer = Prompter::instance()->message(this, QMessageBox::Question, QString(),
            tr("Sie verwenden gerade eine alternative Datenbank.<p> Wollen jetzt auf ihre Standard Daten wechseln?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::Yes) {
            // The event is ignored after the switch, so the window stays open on the standard
            // data.
            switchDB(&db, QString(), false);
            event->ignore();
            return;
        }
        ApplicationWindow::closeEvent(event);
        return;
    }

    const auto answer = Prompter::instance()->message(this, QMessageBox::Question, tr("Wettkampf"),
        tr("Sie scheinen gerade den zentral verwalteten Wettkampf <b>%1</b> durchzuführen.<p>Haben Sie den "
           "Wettkampf beendet und wollen jetzt auf ihre eigenen Daten wechseln?").arg(header.name.toHtmlEscaped()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes) {
        ApplicationWindow::closeEvent(event);
        return;
    }
    // Ignored before any question or export, so the window stays open whatever the export and the
    // switch give.
    event->ignore();
    QString message;
    if (!switchDBpossible()) {
        message = tr("Bitte schliessen Sie alle Editorfenster und versuche es danach noch einmal.");
    } else {
        Prompter::instance()->message(this, QMessageBox::Information, QString(),
            tr("Bitte exportieren Sie die Daten jetzt und senden diese an den Verantwortlichen.<p>"
               "Nach erfolgreicher Speicherung wird auf ihre Daten zurückgeschaltet."));
        // The switch is tried only after a successful export; a failed export and a failed switch
        // get the same message, and closing again retries both.
        const bool exported = competitionExporter() && competitionExporter()(&db, header.ID);
        message = (exported && switchDB(&db, QString(), true))
            ? tr("Die Datenbank wurde erfolgreich zurückgeschaltet es stehen ihnen wieder ihre eigenen Daten zur Verfügung")
            : tr("Bei der Sicherung der Daten scheint etwas schiefgegangen zu sein.<p>Bitte versuchen Sie es erneut.");
    }
    Prompter::instance()->message(this, QMessageBox::Information, QString(), message, QMessageBox::Ok,
                                  QMessageBox::NoButton);
}
