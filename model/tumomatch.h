#ifndef TUMOMATCH_H
#define TUMOMATCH_H

#include "tumomatchcard.h"
#include "tumomatchproperty.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

class KesuDB;
class TuMoDB;
class TuMoMatchContext;
class TuMoRankingList;

// One match of a competition: its number, its two teams as team references, an optional
// label, the running score at the end of up to four stages, a condition and the cards of
// each team, and the decisive flag. From these it derives the final score with the
// forfeit rule, each team's condition level, goal counts and the result texts that every
// table, document and scoreboard shows.
//
// Team references: 0 no team; -1 … -999 the competition's team slot 1 … 999;
// -1000 - n the winner and -2000 - n the loser of match n; -3000 - n … -7000 - n
// place n of group A … E of the first day.
//
// A match of a stored competition keeps its own rows in two tables, found by the
// competition's ID and the match number: MATCH_DATA holds its property rows, MATCH_CARDS
// its cards and its label. A match made with a competition that has a database reads
// them when it is constructed.
class TuMoMatch
{
    Q_DECLARE_TR_FUNCTIONS(TuMoMatch)

public:
    // Stages of a match; each holds the running score at its end. Final is only ever
    // an argument: the score that counts.
    enum resultType { FirstHalf = 0, SecondHalf = 1, Overtime = 2, Shootout = 3, Final = 4 };
    static constexpr int StageCount = 4;

    // A team's condition level: its condition, raised by its cards. The levels 1, 2, 4
    // and 5 lose the match by forfeit.
    enum ConditionLevel { NoCondition = 0, Condition1 = 1, Condition2 = 2,
                          YellowCard = 3, YellowRedCard = 4, RedCard = 5 };

    // The goals a forfeit awards; a loser who was already behind by more keeps the score.
    static constexpr int ForfeitGoals = 5;

    // The highest match number and the highest number a team reference names (slot,
    // match of a winner or loser, place in a group). Numbers come from files and are
    // counted on from, so beyond these a file is refused rather than followed.
    static constexpr int MaxNumber = 100000;
    static constexpr int MaxReferenceNumber = 999;

    // With a competition that has a database, the match reads its stored rows.
    explicit TuMoMatch(TuMoMatchContext *competition = nullptr, int number = 0);
    TuMoMatch(const TuMoMatch &) = default;
    TuMoMatch &operator=(const TuMoMatch &) = default;
    virtual ~TuMoMatch();

    virtual bool isValid() const;

    // The competition the match belongs to, and the database taken from it.
    void setCompetition(TuMoMatchContext *competition);
    TuMoMatchContext *competition() const { return m_competition; }
    TuMoDB *database() const { return m_db; }

    bool sameFixture(const TuMoMatch &other) const;
    bool operator==(const TuMoMatch &other) const;
    bool operator!=(const TuMoMatch &other) const { return !(*this == other); }

    // Fills the match from one line of a template file.
    bool setFromTemplate(const QString &number, const QString &team1, const QString &team2,
                         const QString &label);

    int number() const { return m_number; }
    void setNumber(int number) { m_number = number; }
    int team1() const { return m_team1; }
    int team2() const { return m_team2; }
    void setTeam1(int ref) { m_team1 = ref; }
    void setTeam2(int ref) { m_team2 = ref; }
    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    bool isDecisive() const { return m_decisive; }
    void setDecisive(bool decisive) { m_decisive = decisive; }

    // The conditions as set (0 none, 1 and 2 the two team conditions); condition1() and
    // condition2() give the levels that count.
    int teamCondition1() const { return m_condition1; }
    int teamCondition2() const { return m_condition2; }
    void setTeamCondition1(int condition) { m_condition1 = condition; }
    void setTeamCondition2(int condition) { m_condition2 = condition; }

    const QList<TuMoMatchCard> &cards1() const { return m_cards1; }
    const QList<TuMoMatchCard> &cards2() const { return m_cards2; }
    void setCards1(const QList<TuMoMatchCard> &cards) { m_cards1 = cards; }
    void setCards2(const QList<TuMoMatchCard> &cards) { m_cards2 = cards; }
    void addCard1(const TuMoMatchCard &card) { m_cards1.append(card); }
    void addCard2(const TuMoMatchCard &card) { m_cards2.append(card); }

    // The rows of the cards table: team 1 or 2 for a card, team 0 for the label, which
    // travels as the reason of a card of no team.
    struct CardRow
    {
        int team;
        TuMoMatchCard card;
    };
    QList<CardRow> cardRows() const;
    void addCardRow(const CardRow &row);

    // The stored score of one stage (0 to 3), -1 for a value not entered. Other stages
    // are ignored.
    void setStageResult(int stage, int goals1, int goals2);
    void clearStage(int stage) { setStageResult(stage, -1, -1); }

    bool hasSymbolicTeam() const;
    int team1ID() const;
    int team2ID() const;
    QString teamName(bool first) const;
    QString team1Name() const { return teamName(true); }
    QString team2Name() const { return teamName(false); }
    QImage team1Logo() const;
    QImage team2Logo() const;

    int condition1() const;
    int condition2() const;
    static QImage conditionIcon(int level);
    static QString stageName(int stage);

    // A typed score "goals1:goals2" for one stage (0 to 3).
    bool setResult(const QString &text, int stage);
    // The final score from team 1's view {team 1, team 2} and from team 2's view
    // {team 2, team 1}, forfeits applied. `stageUsed` receives the stage it came from.
    QPair<int, int> finalScore1(int *stageUsed = nullptr) const;
    QPair<int, int> finalScore2(int *stageUsed = nullptr) const;
    int goals1(int stage, bool carry) const;
    int goals2(int stage, bool carry) const;
    QString resultText(int stage) const;

    void getProperties(QList<TuMoMatchProperty> &out) const;
    void setProperties(const QList<TuMoMatchProperty> &rows);

    void addToRanking(TuMoRankingList &list) const;

    // The match tables. Creating adds whichever is missing, and each table's index by
    // competition, the one column that every read and rewrite of a whole competition
    // names. The match beside it would make the file larger and a competition's load
    // slower (its rows are read in the order they were written) for a faster rewrite of
    // one match, which takes a few milliseconds either way. The upgrade is the same, as
    // both tables have kept their first columns.
    static bool createTables(KesuDB *db);
    static bool upgradeTables(KesuDB *db);
    // Deletes every row of one competition from both tables, or none.
    static bool removeAll(KesuDB *db, int competitionID);
    static const char *dataTable() { return "MATCH_DATA"; }
    static const char *cardsTable() { return "MATCH_CARDS"; }

    // The stored property rows of the match; false without a stored competition.
    bool loadProperties(QList<TuMoMatchProperty> &out) const;
    // Replaces the cards (and the label, when one is stored) by the stored ones.
    bool loadCards();
    // Each replaces the match's stored rows as a whole: the old rows are deleted and the
    // new ones written in one transaction, so a failure leaves the old rows untouched.
    bool save(const QList<TuMoMatchProperty> &rows) const;
    bool saveCards() const;
    // The whole match (property, card and label rows) or nothing; false for an invalid
    // match.
    bool write() const;

    // 0 (no team) for a text whose number lies beyond what a reference can name.
    static int parseTeamRef(const QString &text);
    // Whether a reference lies within what the references name, down to the last place
    // of group E (either sign: a template's leading minus makes a positive one).
    static bool isReferenceInRange(int ref);
    static QString teamRefText(int ref);

private:
    struct StageScore
    {
        int goals1 = -1;
        int goals2 = -1;
        bool isComplete() const { return goals1 >= 0 && goals2 >= 0; }
        bool operator==(const StageScore &other) const
        {
            return goals1 == other.goals1 && goals2 == other.goals2;
        }
    };

    static int conditionLevel(int condition, const QList<TuMoMatchCard> &cards);
    static bool losesByForfeit(int level);
    QPair<int, int> finalScore(bool first, int *stageUsed) const;
    int goals(bool first, int stage, bool carry) const;
    void addTeamToRanking(TuMoRankingList &list, bool first, const QPair<int, int> &view,
                          bool outOfCompetition) const;

    QList<TuMoMatchCard> m_cards1;
    QList<TuMoMatchCard> m_cards2;
    int m_number = 0;
    int m_team1 = 0;
    int m_team2 = 0;
    QString m_label;
    int m_condition1 = 0;
    int m_condition2 = 0;
    StageScore m_stages[StageCount];
    TuMoMatchContext *m_competition = nullptr;
    TuMoDB *m_db = nullptr;
    bool m_decisive = false;
};

Q_DECLARE_METATYPE(TuMoMatch)

#endif // TUMOMATCH_H
