// Builds the match plan of a large tournament (64 teams, 12 match days of 8 groups with
// 12 matches each: one group page per group, about 100 printed pages) and prints, in one run:
//   the time to build the document,
//   the time to write it as PDF through the program's printer (page header, footer,
//   scaling and table breaks), and
//   beside them the time Qt alone needs to print the same finished HTML to PDF
//   (QTextDocument::print on a QPrinter with PDF output).
//
//   bench_compdocs [forms]     "forms" prints the match report forms instead
//
// Debug lines are dropped, as they would only time the log.

#include "kesuprops.h"
#include "tumocompetitioncreator.h"
#include "tumodb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

const int teamCount = 64;
const int dayCount = 12;
const int groupsPerDay = 8;
const int matchesPerGroup = 12;

QList<int> addTeams(TuMoDB *db)
{
    Club club;
    club.setName(QStringLiteral("RV Musterstadt"));
    const int clubId = db->addVerein(club);
    QList<int> teams;
    for (int t = 0; t < teamCount; ++t) {
        TuMoTeamData team;
        team.setName(QStringLiteral("Musterstadt %1").arg(t + 1));
        team.discipline = TuMoDB::Radball2;
        team.ageClass = 6;
        for (int p = 0; p < 2; ++p) {
            Athlete a;
            a.setFirstName(QStringLiteral("Spieler%1").arg(p + 1));
            a.setFamilyName(QStringLiteral("Team%1").arg(t + 1));
            a.setClubId(clubId);
            a.setBirthday(QDate(1990 + t % 10, 1 + p, 10));
            a.setUciId(QStringLiteral("100%1").arg(t * 10 + p, 8, 10, QLatin1Char('0')));
            team.regulars << db->addAthlete(a);
        }
        teams << db->addTeam(team);
    }
    return teams;
}

TuMoCompetition tournament(TuMoDB *db, const QList<int> &teams)
{
    TuMoCompetition c(db, QStringLiteral("Hallenturnier"));
    c.type = TuMoCompetition::Tournament;
    c.discipline = TuMoDB::Radball2;
    c.ageClass = 6;
    for (int n = 1; n <= teams.size(); ++n)
        c.mapTeam(-n, teams.at(n - 1));
    int number = 1;
    for (int d = 1; d <= dayCount; ++d) {
        for (int g = 1; g <= groupsPerDay; ++g) {
            // Four teams per group, each against each twice.
            const int first = ((d + g) * 4) % teamCount;
            for (int m = 0; m < matchesPerGroup; ++m) {
                TuMoMatch match;
                match.setNumber(number++);
                const int a = first + m % 4;
                const int b = first + (m + 1 + m / 4) % 4;
                match.setTeam1(-(a + 1));
                match.setTeam2(-(b + 1));
                if (d <= dayCount / 2) {
                    match.setStageResult(0, m % 3, m % 2);
                    match.setStageResult(1, m % 5, (m / 3) % 4);
                }
                c.addMatch(d, g, match);
            }
            c.m_matchDays[d - 1].m_groups[g - 1].dateTime = QDateTime(QDate(2025, 1, d), QTime(9 + g, 0));
        }
        c.m_matchDays[d - 1].name = QStringLiteral("%1. Spieltag").arg(d);
    }
    return c;
}

int pageCount(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    if (!process.waitForFinished(30000))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void pdfPrinter(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const bool forms = argc > 1 && qstrcmp(argv[1], "forms") == 0;
    QTextStream out(stdout);

    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    TuMoDB db;
    if (!db.open(QStringLiteral("bench.ldb"))) {
        out << "cannot open the database\n";
        return 1;
    }
    KesuProps::instance()->setDB(&db);
    const TuMoCompetition competition = tournament(&db, addTeams(&db));

    TuMoCompetitionCreator plan(&db, competition);
    QWidget holder;
    plan.optionsWidget(&holder);
    plan.layoutChooser()->setCurrentIndex(forms ? 1 : 0);
    plan.groupChooser()->setCurrentIndex(plan.groupChooser()->findData(-1));

    QElapsedTimer timer;
    timer.start();
    plan.build();
    const qint64 buildMs = timer.elapsed();

    const QString ours = dir.filePath(QStringLiteral("program.pdf"));
    qint64 programMs = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, ours);
        timer.restart();
        plan.print(&printer);
        programMs = timer.elapsed();
    }

    // Qt alone, on the finished HTML of the same body.
    QTextDocument document;
    timer.restart();
    document.setDefaultFont(plan.bodyDocument()->defaultFont());
    document.setDefaultStyleSheet(plan.bodyDocument()->defaultStyleSheet());
    document.setHtml(plan.bodyText());
    const qint64 layoutMs = timer.elapsed();
    const QString plain = dir.filePath(QStringLiteral("qt.pdf"));
    qint64 qtMs = 0;
    {
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, plain);
        timer.restart();
        document.print(&printer);
        qtMs = timer.elapsed();
    }

    int matches = 0;
    for (const TuMoMatchDay &day : competition.m_matchDays) {
        for (const TuMoMatchGroup &group : day.m_groups)
            matches += group.m_matchList.size();
    }
    out << "match plan (" << (forms ? "match report forms" : "group pages") << ") of " << teamCount << " teams, "
        << dayCount * groupsPerDay << " groups, " << matches << " matches, " << plan.bodyText().size() / 1024
        << " KiB of HTML\n";
    out << "  build the document:            " << buildMs << " ms\n";
    out << "  PDF through the program:       " << programMs << " ms, " << pageCount(ours) << " pages, "
        << QFileInfo(ours).size() / 1024 << " KiB\n";
    out << "  PDF through Qt alone:          " << qtMs << " ms, " << pageCount(plain) << " pages, "
        << QFileInfo(plain).size() / 1024 << " KiB (reading the HTML: " << layoutMs << " ms)\n";
    out << "  program / Qt alone:            " << QString::number(double(programMs) / qMax<qint64>(1, qtMs), 'f', 2)
        << "\n";
    return 0;
}
