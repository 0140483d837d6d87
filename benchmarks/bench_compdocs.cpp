// Builds the match plan of a large tournament (64 teams, 12 match days of 8 groups with
// 12 matches each: one group page per group, about 100 printed pages) and prints, in one run:
//   the time to build the document,
//   the time to write it as PDF through the program's printer (page header, footer,
//   scaling and table breaks), and
//   beside them the time Qt alone needs to print the same finished HTML to PDF
//   (QTextDocument::print on a QPrinter with PDF output) on the same pages: laid out at the
//   printer's resolution on the page area the program leaves to the body, its height
//   matched (untimed, within 3 %) so that Qt prints as many pages as the program.
//
//   bench_compdocs [forms]     "forms" prints the match report forms instead
//
// The last line, for scripts: RATIO bench_compdocs pages=… (or forms=…), the program's PDF
// time over Qt's.
//
// Debug lines are dropped, as they would only time the log.

#include "kesuprops.h"
#include "tumocompetitioncreator.h"
#include "tumodb.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

#include <memory>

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

// The body's page in the printer's pixels: A4 less 10 mm on every side, less the heights of
// the page header and of the footer line, each laid out at the printer's resolution.
QSizeF pageBodyArea(QPrinter *printer, const QTextDocument *header, const QString &title)
{
    const qreal dpi = printer->logicalDpiY();
    const qreal margin = 10 / 25.4 * dpi;
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch) * dpi;
    QSizeF area(a4.width() - 2 * margin, a4.height() - 2 * margin);
    std::unique_ptr<QTextDocument> headerCopy(header->clone());
    QTextDocument footer;
    footer.setHtml(QStringLiteral("<table width=\"100%\"><tr><td>01.01.2025</td><td>%1</td></tr></table>")
                       .arg(title.toHtmlEscaped()));
    for (QTextDocument *part : {headerCopy.get(), &footer}) {
        if (part->isEmpty())
            continue;
        part->documentLayout()->setPaintDevice(printer);
        part->setPageSize(area);
        area.rheight() -= part->documentLayout()->documentSize().height();
    }
    return area;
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

    // Qt alone, on the finished HTML of the same body, laid out on the page area the
    // program's printer leaves to the body: A4 less its margins of 10 mm, its page header
    // and its one-line footer. Left to itself, Qt would print within margins of 2 cm and
    // break the same pages in other places.
    QTextDocument document;
    timer.restart();
    document.setDefaultFont(plan.bodyDocument()->defaultFont());
    document.setDefaultStyleSheet(plan.bodyDocument()->defaultStyleSheet());
    document.setHtml(plan.bodyText());
    const qint64 layoutMs = timer.elapsed();
    {
        // The program's printer sets paragraphs without space below them.
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        QTextBlockFormat noSpaceBelow;
        noSpaceBelow.setBottomMargin(0);
        cursor.mergeBlockFormat(noSpaceBelow);
    }
    const QString plain = dir.filePath(QStringLiteral("qt.pdf"));
    qint64 qtMs = 0;
    qreal pageStretch = 1;
    {
        QPrinter printer(QPrinter::HighResolution);
        pdfPrinter(printer, plain);
        QSizeF bodyArea = pageBodyArea(&printer, plan.headerDocument(),
                                       plan.bodyDocument()->metaInformation(QTextDocument::DocumentTitle));
        // The program's printer also scales the copy's table spacing and borders and keeps
        // a table from starting at the foot of a page; Qt's layout comes out a little taller
        // or shorter. Untimed, on a copy: the page height nearest to the estimate (in steps
        // of 0.25 %, up to 3 %) on which Qt breaks the body into as many pages as the program.
        const int programPages = pageCount(ours);
        {
            std::unique_ptr<QTextDocument> trial(document.clone());
            trial->documentLayout()->setPaintDevice(&printer);
            const qreal estimate = bodyArea.height();
            for (int step = 0; step <= 12; ++step) {
                bool found = false;
                for (int sign : {1, -1}) {
                    const qreal height = estimate * (1 + sign * step * 0.0025);
                    trial->setPageSize(QSizeF(bodyArea.width(), height));
                    if (trial->pageCount() == programPages) {
                        pageStretch = height / estimate;
                        bodyArea.setHeight(height);
                        found = true;
                        break;
                    }
                }
                if (found)
                    break;
            }
        }
        timer.restart();
        // Laid out at the printer's resolution, as the program lays out its copy: at the
        // screen's, whole-pixel line heights would make every page hold less.
        document.documentLayout()->setPaintDevice(&printer);
        document.setPageSize(bodyArea);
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
        << QFileInfo(plain).size() / 1024 << " KiB (reading the HTML: " << layoutMs << " ms; page height "
        << QString::number(100 * (pageStretch - 1), 'f', 2) << " % beside the estimate)\n";
    const QString ratio = QString::number(double(programMs) / qMax<qint64>(1, qtMs), 'f', 2);
    out << "  program / Qt alone:            " << ratio << "\n";
    out << "RATIO bench_compdocs " << (forms ? "forms=" : "pages=") << ratio << "\n";
    return 0;
}
