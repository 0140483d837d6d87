// Opens the competition editor on a generated competition, to look at (not a test):
//   competitiondemo league       a league of 20 teams home and away, the first day open
//   competitiondemo tournament   a tournament day with four groups side by side
// The database lives in a temporary folder and is thrown away at the end.

#include "../../benchmarks/generatedcompetitions.h"
#include "detailtogglebutton.h"
#include "tumocompetitionedit.h"
#include "tumodb.h"
#include "tumomatchdayedit.h"
#include "tumomatchgroupedit.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// addTeams cycles through these twenty names; team n gets name n % 20 and number 1 + n / 20.
const char *const towns[] = {"Frankfurt-Oberrad", "Schwarzach", "Gärtringen", "Ehrenberg", "Oberbrüden",
                             "Reichenbach", "Waldrems", "Kemnat", "Altdorf", "Mörfelden",
                             "Obernfeld", "Großkoschen", "Naurod", "Sangerhausen", "Stein",
                             "Hechtsheim", "Erlenbach", "Zscherben", "Ailingen", "Iserlohn"};

QList<int> addTeams(TuMoDB *db, int count)
{
    QList<int> ids;
    for (int n = 0; n < count; ++n) {
        TuMoTeamData team;
        // For example, n = 0 gives "RV Frankfurt-Oberrad 1" and n = 20 would give "RV
        // Frankfurt-Oberrad 2".
        team.setName(QStringLiteral("RV %1 %2").arg(QString::fromUtf8(towns[n % 20])).arg(1 + n / 20));
        team.discipline = TuMoDB::Radball2;
        ids << db->addTeam(team);
    }
    return ids;
}

TuMoCompetition tournamentDay(TuMoDB *db)
{
    TuMoCompetition c(db, QStringLiteral("Deutschlandpokal Halbfinale"));
    c.type = TuMoCompetition::Tournament;
    int number = 1;
    for (int group = 1; group <= 4; ++group) {
        // Four groups of four slots each play all six pairings. base shifts the slots, so group 3
        // uses slots -9 to -12; match numbers run from 1 to 24 across groups.
        const int base = (group - 1) * 4;
        const int pairs[6][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4}, {2, 3}};
        for (const auto &pair : pairs) {
            TuMoMatch m = generated::played(number, -(base + pair[0]), -(base + pair[1]), number);
            // Matches 5, 10, 15 and 20 are replaced by an empty match. When its number reads 0,
            // the next block puts back the number and pairing.
            if (number % 5 == 0)
                m = TuMoMatch();
            if (m.number() == 0) {
                m.setNumber(number);
                m.setTeam1(-(base + pair[0]));
                m.setTeam2(-(base + pair[1]));
            }
            c.addMatch(1, group, m);
            ++number;
        }
    }
    return c;
}

// Opens the first days editors: the day's detail toggle if it has one, then each group's teams and
// matches toggles. Each toggle is clicked only when unchecked, so this opens and never closes.
void unfold(TuMoCompetitionEdit *editor, int days)
{
    for (int d = 0; d < days && d < editor->dayEditors().size(); ++d) {
        TuMoMatchDayEdit *day = editor->dayEditors().at(d);
        if (day->detailToggle() && !day->detailToggle()->isChecked())
            day->detailToggle()->click();
        for (TuMoMatchGroupEdit *group : day->groupEditors()) {
            if (!group->teamsToggle()->isChecked())
                group->teamsToggle()->click();
            if (!group->matchesToggle()->isChecked())
                group->matchesToggle()->click();
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Any first argument other than "tournament", or none, shows the league.
    const bool league = argc < 2 || QString::fromLocal8Bit(argv[1]) != QLatin1String("tournament");
    QTemporaryDir dir;
    TuMoDB db;
    if (!db.open(QDir(dir.path()).filePath(QStringLiteral("demo.ldb"))))
        return 1;
    const QList<int> teams = addTeams(&db, 20);
    TuMoCompetition c = league ? generated::league(&db) : tournamentDay(&db);
    if (league)
        c.setName(QStringLiteral("2. Bundesliga Nord 2025/26"));
    // Maps placeholder slots -1 to -n onto the created teams: 20 for the league, and 16 for the
    // tournament's four groups of four.
    for (int n = 1; n <= (league ? 20 : 16); ++n)
        c.mapTeam(-n, teams.at(n - 1));
    c.state = TuMoCompetition::Current;
    c.save();
    TuMoCompetitionEdit *editor = TuMoCompetitionEdit::open(&db, c);
    // After the editors folded themselves up.
    QTimer::singleShot(300, editor, [editor, league]() {
        unfold(editor, 1);
        if (league)
            editor->resize(1100, 1000);
        else
            editor->resize(1880, 1000);
        editor->move(10, 10);
    });
    const int code = app.exec();
    return code;
}
