// Times the start of TuMo as a whole process beside a bare Qt program that shows one empty
// main window of the same size, on two databases:
//
//   bench_startup [runs=15]
//
// "empty": the database that a first start creates; "realistic": a register of 300 clubs,
// 5,000 persons and 600 teams with 200 competitions (leagues and tournaments, most of them
// finished), as a club keeps it over the years. The programs run offscreen with
// TUMO_STARTUP_PROBE set, which makes each print one line once its first window is shown
// and painted (with the window's size), and then end. TuMo starts in a working directory
// prepared from the build's shipped files, with the language chosen, so no question holds
// it up. Each TuMo start is paired with a start of the bare window right before or after
// it (in turns), so that both meet the same load of the machine; the ratio is the median
// of the pairs' ratios; beside it the ratio of the processes' processor time (user and
// system), which the load of a busy machine disturbs less. "shown" is the time from
// starting the process to the line, "process" the time to its end. The last line, for
// scripts:
//
//   RATIO bench_startup empty=… realistic=… empty_cpu=… realistic_cpu=…

#include "athlete.h"
#include "benchstats.h"
#include "club.h"
#include "generatedcompetitions.h"
#include "kesudb.h"
#include "tumodb.h"
#include "tumoteamdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

#include <sys/resource.h>

namespace {

using bench::median;

struct Timing
{
    double shown = 0;
    double process = 0;
    double cpu = 0; // user and system time of the whole process
};

double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// One start to the probe line and to the end; the probe line, or an empty text when the
// program did not get there.
QString timeOnce(const QString &binary, const QStringList &arguments, const QString &workDir,
                 const QProcessEnvironment &environment, Timing *timing)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childrenCpuMs();
    QElapsedTimer timer;
    timer.start();
    process.start(binary, arguments);
    qint64 shown = -1;
    QByteArray output;
    QString line;
    while (shown < 0 && process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        const int at = output.indexOf("TUMO_STARTUP_PROBE shown");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            shown = timer.nsecsElapsed();
            line = QString::fromLatin1(output.mid(at, output.indexOf('\n', at) - at));
        }
    }
    if (!process.waitForFinished(30000) || shown < 0 || process.exitCode() != 0) {
        QTextStream(stderr) << binary << ": no start (exit code " << process.exitCode() << ")\n";
        return QString();
    }
    timing->shown = shown / 1e6;
    timing->process = timer.nsecsElapsed() / 1e6;
    // The process has been waited for: its times count among the children's.
    timing->cpu = childrenCpuMs() - cpuBefore;
    return line;
}

// The register and the competitions of a club's database after some seasons.
bool fillRealistic(const QString &path)
{
    TuMoDB db;
    if (!db.open(path))
        return false;
    QList<int> clubs, persons, teams;
    {
        KesuTransaction transaction(&db);
        for (int c = 0; c < 300; ++c) {
            Club club;
            club.setName(QStringLiteral("RV Verein %1").arg(c, 3, 10, QLatin1Char('0')));
            club.setNation(QStringLiteral("GER"));
            club.setFederation(QStringLiteral("BDR"));
            clubs << db.addVerein(club);
        }
        for (int p = 0; p < 5000; ++p) {
            Athlete a;
            a.setFirstName(QStringLiteral("Vorname%1").arg(p % 97));
            a.setFamilyName(QStringLiteral("Nachname%1").arg(p, 5, 10, QLatin1Char('0')));
            a.setClubId(clubs.at(p % clubs.size()));
            a.setBirthday(QDate(1970 + p % 40, 1 + p % 12, 1 + p % 28));
            a.setGender(1 + p % 2);
            a.setNation(QStringLiteral("GER"));
            a.setUciId(QStringLiteral("100%1").arg(p, 8, 10, QLatin1Char('0')));
            persons << db.addAthlete(a);
        }
        for (int t = 0; t < 600; ++t) {
            TuMoTeamData team;
            team.setName(QStringLiteral("RV Verein %1 %2").arg(t / 2, 3, 10, QLatin1Char('0')).arg(t % 2 + 1));
            team.discipline = TuMoDB::Radball2;
            team.regulars << persons.at(2 * t) << persons.at(2 * t + 1);
            teams << db.addTeam(team);
        }
        if (clubs.contains(-1) || persons.contains(-1) || teams.contains(-1) || !transaction.commit())
            return false;
    }
    // Every fourth a league of 20 teams home and away, the others one-day tournaments of
    // four groups.
    for (int n = 0; n < 200; ++n) {
        TuMoCompetition c = n % 4 == 0 ? generated::league(&db) : TuMoCompetition(&db, QString());
        if (n % 4 != 0) {
            c.type = TuMoCompetition::Tournament;
            int number = 1;
            for (int group = 1; group <= 4; ++group) {
                for (int i = 0; i < 6; ++i, ++number)
                    c.addMatch(1, group, generated::played(number, -((group - 1) * 4 + i % 4 + 1),
                                                           -((group - 1) * 4 + (i + 1) % 4 + 1), number));
            }
        }
        c.name = QStringLiteral("%1 %2").arg(n % 4 == 0 ? QStringLiteral("Liga") : QStringLiteral("Turnier")).arg(n + 1);
        for (int slot = 1; slot <= 20; ++slot)
            c.mapTeam(-slot, teams.at((n * 7 + slot * 13) % teams.size()));
        c.state = n >= 190 ? TuMoCompetition::Current : TuMoCompetition::Finished;
        if (!c.save()) {
            QTextStream(stderr) << "saving a competition failed: " << c.message << "\n";
            return false;
        }
    }
    return true;
}

struct Database
{
    QString name;
    QString workDir;
    QString size; // "WxH" of TuMo's first window
    QVector<double> tumoShown, bareShown, tumoProcess, bareProcess, ratios, cpuRatios;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTextStream out(stdout);

    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    // Settings, the debug log and caches stay inside the temporary folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        const QString folder = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        environment.insert(QString::fromLatin1(name), folder);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TUMO_STARTUP_PROBE"), QStringLiteral("1"));
    {
        QSettings settings(root.filePath(QStringLiteral("XDG_CONFIG_HOME/ZaDe_Revud/TuMo.conf")),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    }

    Database databases[] = {{QStringLiteral("empty"), root.filePath(QStringLiteral("empty")), {}, {}, {}, {}, {}, {}, {}},
                            {QStringLiteral("realistic"), root.filePath(QStringLiteral("realistic")), {}, {}, {}, {}, {}, {}, {}}};
    const QString tumo = QStringLiteral(TUMO_BINARY);
    const QString bare = QStringLiteral(BARE_WINDOW_BINARY);
    const QRegularExpression sizePattern(QStringLiteral("(\\d+)x(\\d+)"));
    for (Database &database : databases) {
        QProcess prepare;
        prepare.start(QStringLiteral(TUMO_PREPARE_WORKDIR), {QStringLiteral(TUMO_BUILT_WORKDIR), database.workDir});
        if (!prepare.waitForFinished(60000) || prepare.exitCode() != 0) {
            QTextStream(stderr) << "cannot prepare " << database.workDir << "\n";
            return 1;
        }
        const QString file = QDir(database.workDir).filePath(QStringLiteral("TuMo.ldb"));
        if (database.name == QLatin1String("realistic")) {
            QElapsedTimer filling;
            filling.start();
            if (!fillRealistic(file)) {
                QTextStream(stderr) << "cannot fill the realistic database\n";
                return 1;
            }
            out << "realistic database made in " << filling.elapsed() / 1000 << " s, "
                << QFileInfo(file).size() / (1024 * 1024) << " MiB\n";
            out.flush();
        }
        // The first start creates or upgrades the database; it and one start of each
        // program warm the caches.
        Timing warm;
        const QString probe = timeOnce(tumo, {}, database.workDir, environment, &warm);
        if (probe.isEmpty() || !QFileInfo::exists(file)) {
            QTextStream(stderr) << "no start on the " << database.name << " database\n";
            return 1;
        }
        const QRegularExpressionMatch size = sizePattern.match(probe);
        database.size = size.captured(0);
        if (timeOnce(bare, {size.captured(1), size.captured(2)}, database.workDir, environment, &warm).isEmpty()
            || timeOnce(tumo, {}, database.workDir, environment, &warm).isEmpty())
            return 1;
    }

    for (int i = 0; i < runs; ++i) {
        for (Database &database : databases) {
            const QStringList size = database.size.split(QLatin1Char('x'));
            Timing bareRun, tumoRun;
            // Which of the two goes first changes from pair to pair, so that neither
            // always meets what the other left behind.
            const bool bareFirst = i % 2 == 0;
            if ((bareFirst && timeOnce(bare, size, database.workDir, environment, &bareRun).isEmpty())
                || timeOnce(tumo, {}, database.workDir, environment, &tumoRun).isEmpty()
                || (!bareFirst && timeOnce(bare, size, database.workDir, environment, &bareRun).isEmpty()))
                return 1;
            database.bareShown << bareRun.shown;
            database.bareProcess << bareRun.process;
            database.tumoShown << tumoRun.shown;
            database.tumoProcess << tumoRun.process;
            database.ratios << tumoRun.shown / bareRun.shown;
            database.cpuRatios << tumoRun.cpu / qMax(0.001, bareRun.cpu);
        }
    }

    out << "start-up to the first painted window, medians of " << runs << " pairs (offscreen)\n";
    out << QStringLiteral("  %1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("database"), -10)
               .arg(QStringLiteral("window"), 8)
               .arg(QStringLiteral("TuMo shown/process ms"), 22)
               .arg(QStringLiteral("bare shown/process ms"), 22)
               .arg(QStringLiteral("ratio shown"), 12)
               .arg(QStringLiteral("ratio CPU"), 10);
    for (const Database &database : databases) {
        out << QStringLiteral("  %1 %2 %3 %4 %5 %6\n")
                   .arg(database.name, -10)
                   .arg(database.size, 8)
                   .arg(QStringLiteral("%1 / %2").arg(median(database.tumoShown), 0, 'f', 1).arg(median(database.tumoProcess), 0, 'f', 1), 22)
                   .arg(QStringLiteral("%1 / %2").arg(median(database.bareShown), 0, 'f', 1).arg(median(database.bareProcess), 0, 'f', 1), 22)
                   .arg(median(database.ratios), 12, 'f', 2)
                   .arg(median(database.cpuRatios), 10, 'f', 2);
    }
    out << "(ratio shown: time to the first painted window; ratio CPU: user and system time of the\n"
           " whole process; each the median of the pairs' ratios)\n";
    out << "RATIO bench_startup empty=" << QString::number(median(databases[0].ratios), 'f', 2)
        << " realistic=" << QString::number(median(databases[1].ratios), 'f', 2)
        << " empty_cpu=" << QString::number(median(databases[0].cpuRatios), 'f', 2)
        << " realistic_cpu=" << QString::number(median(databases[1].cpuRatios), 'f', 2) << "\n";
    return 0;
}
