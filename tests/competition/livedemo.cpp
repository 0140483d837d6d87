// Live result entry during a match, to look at (not a test):
//   livedemo live      the live entry dialog in the second half, a card given, clock running
//   livedemo board     the audience scoreboard beside it, with the group ranking
//   livedemo result    the result dialog of a played match with a forfeit and cards
//   livedemo substitutes  the substitutes of the group, one of them chosen
// The database lives in a temporary folder and is thrown away at the end.

#include "athlete.h"
#include "club.h"
#include "peltoclock.h"
#include "tumocardinput.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumomatchconditionedit.h"
#include "tumomatchedit.h"
#include "tumomatchgroupedit.h"
#include "tumomatchliveedit.h"
#include "tumoscoreboard.h"
#include "tumoteamdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

// Builds a throwaway database with one club, nine players and four two-player teams. It stores a
// current tournament of six matches in one group and opens one of the competition dialogs, chosen
// by the first argument. It then runs the event loop until the window is closed. The group editor
// is made from the stored group. The "substitutes" and "result" modes return early, and any other
// argument, or none, falls through to the live dialog, which "board" extends with the audience
// scoreboard. Nothing is checked; what is shown is for a person to look at.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("live");
    QTemporaryDir dir;
    TuMoDB db;
    if (!db.open(QDir(dir.path()).filePath(QStringLiteral("demo.ldb"))))
        return 1;
    TuMoCompetition c(&db, QStringLiteral("Landespokal Hessen"));
    c.type = TuMoCompetition::Tournament;
    c.regularTime = 7;
    const QStringList names{QStringLiteral("RSV Frankfurt-Oberrad 1"), QStringLiteral("RV Großkoschen-Sangerhausen 2"),
                            QStringLiteral("RMC Mörfelden 1"), QStringLiteral("SG Naurod/Erlenbach")};
    Club club;
    club.setName(QStringLiteral("RSV Frankfurt-Oberrad 1921"));
    db.addVerein(club);
    const QStringList players{QStringLiteral("Jonas Weißenberger"), QStringLiteral("Lukas Brandstätter"),
                              QStringLiteral("Felix Aumüller"), QStringLiteral("Timo Kerschbaumer"),
                              QStringLiteral("Max Oberländer"), QStringLiteral("Jan Schwarzwälder"),
                              QStringLiteral("Nico Heidenreich"), QStringLiteral("Paul Zimmermann"),
                              QStringLiteral("Erik Sonnleitner")};
    QList<int> persons;
    for (const QString &player : players) {
        Athlete a;
        a.setFirstName(player.section(QLatin1Char(' '), 0, 0));
        a.setFamilyName(player.section(QLatin1Char(' '), 1));
        a.setClubId(club.id());
        a.setAttributeBits(Athlete::RoleAthlete);
        persons << db.addAthlete(a);
    }
    for (int n = 1; n <= names.size(); ++n) {
        TuMoTeamData team;
        team.setName(names.at(n - 1));
        team.discipline = TuMoDB::Radball2;
        // Team n gets the players at indexes 2n-2 and 2n-1. Team 1 gets 0 and 1 and team 4 gets 6
        // and 7, so index 8, the ninth player, belongs to no team.
        team.regulars << persons.at(2 * n - 2) << persons.at(2 * n - 1);
        // Negative numbers are the competition's team slots: mapTeam binds slot -n to the stored
        // team's ID, and the matches below name teams only by these slots.
        c.mapTeam(-n, db.addTeam(team));
    }
    // Each of the four slots meets every other one once, which makes six pairs.
    const int pairs[6][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4}, {2, 3}};
    for (int i = 0; i < 6; ++i) {
        TuMoMatch m;
        m.setNumber(i + 1);
        m.setTeam1(-pairs[i][0]);
        m.setTeam2(-pairs[i][1]);
        // Only the second match, slots 3 and 4, gets results, set for indexes 0 and 1.
        if (i == 1) {
            m.setResult(QStringLiteral("2:1"), 0);
            m.setResult(QStringLiteral("4:3"), 1);
        }
        if (i == 0)
            m.setLabel(QStringLiteral("Gruppe A – Spiel 1"));
        c.addMatch(1, 1, m);
    }
    c.discipline = TuMoDB::Radball2;
    c.state = TuMoCompetition::Current;
    // The substitute entry for the team in slot 2 pairs persons.at(3), one of that team's regulars
    // (indexes 2 and 3), with persons.at(8), the player no team has.
    c.m_matchDays[0].m_groups[0].substitudes().set(TuMoSubstitude(c.teamID(-2), persons.at(3), persons.at(8)));
    c.save();

    // The editor works on the first group of the first day with the competition's type and state.
    TuMoMatchGroupEdit editor(nullptr, c.m_matchDays.at(0).m_groups.at(0), c.type, c.state);
    if (what == QLatin1String("substitutes")) {
        // Deferred to the first turn of the event loop, so the substitutes dialog opens after
        // exec() has started.
        QTimer::singleShot(0, &editor, [&editor]() { editor.editSubstitudes(); });
        return app.exec();
    }
    if (what == QLatin1String("result")) {
        editor.requestEditor(1);
        TuMoMatchEdit *dialog = editor.resultDialog();
        dialog->conditionEdit(false)->conditionButton(1)->click();
        TuMoCardInput *card = dialog->conditionEdit(true)->addCard();
        card->setKind(TuMoMatchCard::YellowRed);
        card->setPerson(QStringLiteral("Jonas Weißenberger"));
        card->setReason(QStringLiteral("wiederholtes Foulspiel"));
        dialog->move(40, 40);
        return app.exec();
    }
    editor.live();
    TuMoMatchLiveEdit *live = editor.liveDialog();
    live->stageButton(1)->click();
    live->incrementGoals1();
    live->incrementGoals1();
    live->incrementGoals2();
    TuMoCardInput *card = live->conditionEdit(false)->addCard();
    card->setPerson(QStringLiteral("Lukas Brandstätter"));
    card->setReason(QStringLiteral("Ballwegschlagen"));
    live->matchClock()->start(128);
    live->move(20, 20);
    if (what == QLatin1String("board")) {
        TuMoScoreBoard::setRankingType(1);
        live->boardToggle(0)->click();
        TuMoScoreBoard *board = live->scoreBoard(0);
        board->move(1000, 60);
        // Emitted 300 ms later from the event loop, after the board has been toggled on and moved.
        QTimer::singleShot(300, live, [live]() { emit live->requestRanking(); });
    }
    return app.exec();
}
