// Opens the program's master-data window on a database with a dozen competitions and
// presses one of its administration buttons, to look at (not a test):
//   compadmindemo [competitions|templates|points|new|pointsedit] [tab]
// The working directory is a temporary folder, thrown away at the end.

#include "administrations.h"
#include "helpviewer.h"
#include "tumoapplication.h"
#include "tumocompetition.h"
#include "tumocompetitionadmin.h"
#include "tumorankingpointsedit.h"
#include "tumomasterdatawindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Twelve competition names; fill pairs each one in turn with a template file and gives it a state
// by its position.
const char *const names[] = {"Bezirksliga Süd 2026",     "Kreispokal Schwarzach",   "Deutschlandpokal Halbfinale",
                             "Oberliga Nord 2026",       "Jugendturnier Ostern",    "Verbandsliga West 2025/26",
                             "Hallenmasters Gärtringen", "Radpolo Pokal Naurod",    "2. Bundesliga Nord 2025/26",
                             "Schülerliga Mörfelden",    "Ehrenberg Cup",           "Landesmeisterschaft U19"};

// The shipped language folders, so that the program starts without questions.
void copyTree(const QString &from, const QString &to)
{
    // Every file below from, at any depth, is copied with its relative path; QFile::copy leaves an
    // existing target unchanged.
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // mid(from.size()) keeps the part after the source root, leading separator included, so
        // the subfolder layout is rebuilt under to.
        const QString target = to + file.mid(from.size());
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

// Creates twelve competitions from the template files in name order, reusing the files in turn
// when there are fewer than twelve, then stores each template once more as a record of its own.
void fill(TuMoDB *db, const QDir &templates)
{
    const QStringList files = templates.entryList(QDir::Files, QDir::Name);
    for (int n = 0; n < 12; ++n) {
        TuMoCompetition c(db, QString::fromUtf8(names[n]));
        c.importFile(templates.filePath(files.at(n % files.size())));
        // The first four are in preparation, the next five current and the last three finished, so
        // each of the administration's three tabs has entries.
        c.state = n < 4 ? TuMoCompetition::Preparation : n < 9 ? TuMoCompetition::Current : TuMoCompetition::Finished;
        c.save();
    }
    for (const QString &file : files) {
        TuMoCompetition t(db);
        t.importFile(templates.filePath(file));
        t.save();
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // Settings of its own, away from the user's.
    QTemporaryDir dir;
    // Set before QApplication and before any QSettings use, so the settings written below land in
    // the temporary folder.
    qputenv("XDG_CONFIG_HOME", QDir(dir.path()).filePath(QStringLiteral(".config")).toLocal8Bit());
    QApplication app(argc, argv);
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("competitions");
    // The tab index defaults to 1; an argument that is no number gives 0.
    const int tab = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1;
    const QDir templates(QStringLiteral(TUMO_TEMPLATES));
    // The language folders are copied, and the directory changed, before TuMoApplication is built
    // in this folder.
    copyTree(QStringLiteral(TUMO_BUILT_WORKDIR), dir.path());
    QDir::setCurrent(dir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    // Written after organisation and application names are set, so they go to the program's own
    // settings file; German fixes the button labels matched below.
    QSettings().setValue(QStringLiteral("lastUpdateCheck"), -1);
    QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
    QSettings().setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));

    registerCompetitionAdministrations();
    TuMoApplication window;
    if (!window.hasDatabase())
        return 1;
    fill(window.database(), templates);
    // 2 selects the master-data window, whose buttons are searched below.
    window.setMainWindow(2);
    window.resize(1300, 850);
    window.show();
    // The help is hidden at 1.5 s, before the button is pressed at 2 s.
    QTimer::singleShot(1500, [] { HelpViewer::instance()->hide(); });
    QTimer::singleShot(2000, [&window, which, tab] {
        // The first argument picks the button by its German label: anything starting with points
        // opens the ranking-point systems, templates the game systems, and everything else, new
        // included, the competitions.
        const QString label = which.startsWith(QLatin1String("points")) ? QStringLiteral("Rangpunkte-\nSysteme")
                              : which == QLatin1String("templates") ? QStringLiteral("Turnier-Systeme\nLiga-Systeme")
                                                                    : QStringLiteral("Wettbewerbe");
        // Scheduled before the click, so it still fires 300 ms later if the click blocks inside a
        // dialog's event loop; it then selects the given tab on every tab widget that has enough
        // tabs.
        QTimer::singleShot(300, [tab, which, &window] {
            for (QWidget *w : QApplication::allWidgets()) {
                if (auto *tabs = qobject_cast<QTabWidget *>(w); tabs && tabs->count() > tab)
                    tabs->setCurrentIndex(tab);
            }
            if (which == QLatin1String("new")) {
                for (QWidget *w : QApplication::allWidgets()) {
                    if (auto *admin = qobject_cast<TuMoCompetitionAdmin *>(w))
                        QTimer::singleShot(0, admin, &TuMoCompetitionAdmin::openNew);
                }
            } else if (which == QLatin1String("pointsedit")) {
                TuMoRankingPointsEdit::open(window.database(), 4, false)->move(700, 150);
            }
        });
        // Only the first button whose text matches is clicked.
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->text() == label) {
                button->click();
                break;
            }
        }
    });
    return app.exec();
}
