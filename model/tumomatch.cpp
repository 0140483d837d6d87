/*
 * Holds one match of a competition: its two team slots, the score of each stage, the team
 * conditions, both teams' cards and a label. From these it derives final scores, result texts,
 * condition icons and ranking entries. A slot above -1000 is resolved through the
 * TuMoMatchContext. A slot below -1000 is symbolic: the winner or loser of another match, or a
 * place in a lettered group. The constructor loads the match's property rows and card rows, both
 * keyed by competition ID and match number. write() replaces both sets of rows inside one
 * transaction.
 */
#include "tumomatch.h"

#include "kesudb.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumomatchcontext.h"
#include "tumorankinglist.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <QtDebug>

#include <iterator>

namespace {

// Letters of the symbolic references and the base value of each, in the order in
// which template texts are tried.
struct RefLetter
{
    char letter;
    int base;
};

// Bases are 1000 apart, so teamRefText() can recover both the number and the letter from a
// reference. The list's last entry gives the lowest reference isReferenceInRange() accepts.
const RefLetter refLetters[] = {
    {'W', -1000}, {'L', -2000}, {'A', -3000}, {'B', -4000},
    {'C', -5000}, {'D', -6000}, {'E', -7000},
};

QImage newIcon(int width, int height)
{
    // A new QImage holds undefined pixels; the transparent fill keeps the corners around the
    // drawing empty.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A playing card with rounded corners; the yellow-red card is split along its diagonal.
QImage cardIcon(const QColor &upper, const QColor &lower)
{
    QImage image = newIcon(25, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card(2.5, 1.5, 20, 29);
    QPainterPath outline;
    outline.addRoundedRect(card, 2.5, 2.5);
    // The clip keeps both colour fills inside the rounded corners. Clipping is switched off before
    // the outline is drawn, so its stroke is not cut in half.
    painter.setClipPath(outline);
    painter.fillRect(card, lower);
    QPolygonF upperPart;
    // The triangle top-left, top-right, bottom-left covers the upper-left half, so the diagonal
    // runs from top-right to bottom-left.
    upperPart << card.topLeft() << card.topRight() << card.bottomLeft();
    painter.setPen(Qt::NoPen);
    painter.setBrush(upper);
    painter.drawPolygon(upperPart);
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(60, 60, 60), 1));
    painter.drawPath(outline);
    return image;
}

QImage crossIcon()
{
    QImage image = newIcon(32, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(210, 20, 20), 6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5, 5), QPointF(27, 27));
    painter.drawLine(QPointF(27, 5), QPointF(5, 27));
    return image;
}

QImage signIcon()
{
    QImage image = newIcon(32, 22);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(50, 50, 50), 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(1, 1, 30, 20), 3, 3);
    painter.setPen(QPen(QColor(210, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(10, 5), QPointF(22, 17));
    painter.drawLine(QPointF(22, 5), QPointF(10, 17));
    return image;
}

} // namespace

// setCompetition() must run first, because loading needs the context's database. Property rows are
// applied only when the query succeeded.
TuMoMatch::TuMoMatch(TuMoMatchContext *competition, int number)
    : m_number(number)
{
    setCompetition(competition);
    if (!m_db)
        return;
    QList<TuMoMatchProperty> rows;
    if (loadProperties(rows))
        setProperties(rows);
    loadCards();
}

TuMoMatch::~TuMoMatch() = default;

bool TuMoMatch::isValid() const
{
    // A slot value of 0 means the slot is unfilled; a match with number 0 or below cannot be
    // stored.
    return m_number >= 1 && m_team1 != 0 && m_team2 != 0;
}

void TuMoMatch::setCompetition(TuMoMatchContext *competition)
{
    m_competition = competition;
    m_db = competition ? competition->database() : nullptr;
}

bool TuMoMatch::sameFixture(const TuMoMatch &other) const
{
    // The competitions are compared only when both matches have one, so a detached match can equal
    // an attached one.
    if (m_number != other.m_number || m_team1 != other.m_team1 || m_team2 != other.m_team2
        || m_decisive != other.m_decisive)
        return false;
    if (m_competition && other.m_competition)
        return m_competition->competitionID() == other.m_competition->competitionID();
    return true;
}

bool TuMoMatch::operator==(const TuMoMatch &other) const
{
    // The raw conditions are compared, not the levels raised by cards; the cards themselves are
    // compared below.
    if (!sameFixture(other) || m_condition1 != other.m_condition1
        || m_condition2 != other.m_condition2)
        return false;
    for (int stage = 0; stage < StageCount; ++stage) {
        if (!(m_stages[stage] == other.m_stages[stage]))
            return false;
    }
    return m_cards1 == other.m_cards1 && m_cards2 == other.m_cards2 && m_label == other.m_label;
}

bool TuMoMatch::setFromTemplate(const QString &number, const QString &team1,
                                const QString &team2, const QString &label)
{
    // Team slots and label are taken only when the number parses above 0. isValid() then also
    // demands both slots nonzero, so a text that gives no reference fails the template row.
    m_number = stringToInt(number);
    if (m_number > 0) {
        m_team1 = parseTeamRef(team1);
        m_team2 = parseTeamRef(team2);
        m_label = label;
    }
    return isValid();
}

void TuMoMatch::setStageResult(int stage, int goals1, int goals2)
{
    // Out-of-range stages are ignored, so rows from setProperties() cannot write past m_stages.
    if (stage < 0 || stage >= StageCount)
        return;
    m_stages[stage].goals1 = goals1;
    m_stages[stage].goals2 = goals2;
}

bool TuMoMatch::hasSymbolicTeam() const
{
    // Only references of the lettered kinds count, W5 for example being -1005; plain slots from -1
    // to -999 do not.
    return m_team1 < -1000 || m_team2 < -1000;
}

int TuMoMatch::team1ID() const
{
    return m_competition ? m_competition->teamID(m_team1) : 0;
}

int TuMoMatch::team2ID() const
{
    return m_competition ? m_competition->teamID(m_team2) : 0;
}

QString TuMoMatch::teamName(bool first) const
{
    const int ref = first ? m_team1 : m_team2;
    if (ref < -1000)
        return teamRefText(ref);
    if (!m_competition)
        return QStringLiteral("???");
    return m_competition->teamName(ref);
}

QImage TuMoMatch::team1Logo() const
{
    // An empty image when the context shows no logos (kind 0), so callers draw no logo at all.
    if (!m_competition || !m_db || m_competition->teamLogoKind() == 0)
        return QImage();
    return m_competition->teamLogo(m_team1);
}

QImage TuMoMatch::team2Logo() const
{
    if (!m_competition || !m_db || m_competition->teamLogoKind() == 0)
        return QImage();
    return m_competition->teamLogo(m_team2);
}

int TuMoMatch::conditionLevel(int condition, const QList<TuMoMatchCard> &cards)
{
    // A yellow card never hides a team condition; a yellow-red or red card lifts every
    // lower level.
    int level = condition;
    // The loop keeps the highest level seen. With no condition, one yellow card gives YellowCard.
    // A red card lifts any lower condition to Red, compared by the card's type value. A yellow
    // card over Condition1 leaves Condition1.
    for (const TuMoMatchCard &card : cards) {
        if (card.type == TuMoMatchCard::Yellow) {
            if (level == NoCondition)
                level = YellowCard;
        } else if (card.type == TuMoMatchCard::YellowRed || card.type == TuMoMatchCard::Red) {
            if (card.type > level)
                level = card.type;
        }
    }
    return level;
}

int TuMoMatch::condition1() const
{
    return conditionLevel(m_condition1, m_cards1);
}

int TuMoMatch::condition2() const
{
    return conditionLevel(m_condition2, m_cards2);
}

bool TuMoMatch::losesByForfeit(int level)
{
    // Team conditions, yellow-red and red all lose the match by forfeit; only a yellow card or
    // nothing leaves the result standing.
    return level != NoCondition && level != YellowCard;
}

QImage TuMoMatch::conditionIcon(int level)
{
    // Levels without an icon, NoCondition among them, get a null image.
    switch (level) {
    case Condition1:
        return crossIcon();
    case Condition2:
        return signIcon();
    case YellowCard:
        return cardIcon(QColor(250, 215, 20), QColor(250, 215, 20));
    case YellowRedCard:
        return cardIcon(QColor(215, 25, 25), QColor(250, 215, 20));
    case RedCard:
        return cardIcon(QColor(215, 25, 25), QColor(215, 25, 25));
    default:
        return QImage();
    }
}

QString TuMoMatch::stageName(int stage)
{
    switch (stage) {
    case FirstHalf:
        return QStringLiteral("1. %1").arg(tr("Halbzeit"));
    case SecondHalf:
        return QStringLiteral("2. %1").arg(tr("Halbzeit"));
    case Overtime:
        return tr("Verlängerung");
    case Shootout:
        return tr("4m Schießen");
    case Final:
        return tr("Endergebnis");
    default:
        return QString();
    }
}

bool TuMoMatch::setResult(const QString &text, int stage)
{
    if (stage < 0 || stage >= StageCount)
        return false;
    // Empty parts are dropped, so "3:" or ":" yields one part or none. Such a text clears the
    // stage and returns false, while "3:1" stores 3 and 1.
    const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        clearStage(stage);
        return false;
    }
    setStageResult(stage, stringToInt(parts.at(0)), stringToInt(parts.at(1)));
    return true;
}

QPair<int, int> TuMoMatch::finalScore(bool first, int *stageUsed) const
{
    // The final score is the running score of the latest complete stage, never a sum.
    int stage = StageCount - 1;
    // The search runs from the highest stage down. When no stage is complete, stage 0 is used
    // anyway, and its partly entered or negative values pass through unchanged.
    while (stage >= 0 && !m_stages[stage].isComplete())
        --stage;
    if (stage < 0)
        stage = 0;
    if (stageUsed)
        *stageUsed = stage;

    const StageScore &score = m_stages[stage];
    const int own = first ? score.goals1 : score.goals2;
    const int other = first ? score.goals2 : score.goals1;
    const bool ownOut = losesByForfeit(first ? condition1() : condition2());
    const bool otherOut = losesByForfeit(first ? condition2() : condition1());

    // A forfeit is lost 0 : 5, unless the team was already beaten by more on the pitch.
    // Only a complete score can stand: a half-entered one counts as no result.
    if (ownOut) {
        // With a complete score of 1 : 8 against a team that forfeits, 7 goals exceed
        // ForfeitGoals, so the real score stands instead of 0 : ForfeitGoals.
        if (score.isComplete() && other - own > ForfeitGoals)
            return qMakePair(own, other);
        return qMakePair(0, ForfeitGoals);
    }
    if (otherOut) {
        if (score.isComplete() && own - other > ForfeitGoals)
            return qMakePair(own, other);
        return qMakePair(ForfeitGoals, 0);
    }
    return qMakePair(own, other);
}

QPair<int, int> TuMoMatch::finalScore1(int *stageUsed) const
{
    return finalScore(true, stageUsed);
}

QPair<int, int> TuMoMatch::finalScore2(int *stageUsed) const
{
    return finalScore(false, stageUsed);
}

int TuMoMatch::goals(bool first, int stage, bool carry) const
{
    // Stage indices at or beyond Final ask for the final score. A carried request turns a missing
    // final score into 0.
    if (stage >= Final) {
        const int value = finalScore(first, nullptr).first;
        return carry && value < 0 ? 0 : value;
    }
    // Uncarried, a stage below 0 yields -1 and any other stage its raw value. Carried, the lookup
    // walks back from the stage: if the team's overtime is empty and its second half holds 2, the
    // result is 2. A stage below 0, or one with nothing entered, gives 0.
    if (!carry) {
        if (stage < 0)
            return -1;
        return first ? m_stages[stage].goals1 : m_stages[stage].goals2;
    }
    // Carried: the team's latest entered value up to this stage; the other team's
    // value is not looked at.
    for (int s = stage; s >= 0; --s) {
        const int value = first ? m_stages[s].goals1 : m_stages[s].goals2;
        if (value >= 0)
            return value;
    }
    return 0;
}

int TuMoMatch::goals1(int stage, bool carry) const
{
    return goals(true, stage, carry);
}

int TuMoMatch::goals2(int stage, bool carry) const
{
    return goals(false, stage, carry);
}

QString TuMoMatch::resultText(int stage) const
{
    // Stages below 0 and incomplete stages both show the bare ":"; indices from StageCount on ask
    // for the final result.
    if (stage < 0)
        return QStringLiteral(":");
    if (stage < StageCount) {
        const StageScore &score = m_stages[stage];
        if (score.isComplete())
            return QString::asprintf("%d : %d", score.goals1, score.goals2);
        return QStringLiteral(":");
    }

    int used = 0;
    const QPair<int, int> view1 = finalScore1(&used);
    const QPair<int, int> view2 = finalScore2();
    QString text;
    // Normally team 2's view mirrors team 1's; they differ only when both teams forfeit and each
    // view reads 0 : ForfeitGoals.
    if (view1.first != view2.second || view1.second != view2.first) {
        // Both teams lost by forfeit: each team's view shows it losing.
        text = QString::asprintf("%d : %d\n%d : %d", view1.first, view1.second,
                                 view2.second, view2.first);
    } else if (view1.first >= 0 && view1.second >= 0) {
        text = QString::asprintf("%d : %d", view1.first, view1.second);
    } else {
        text = QStringLiteral(":");
    }
    // The suffix names the stage that supplied the final score, here overtime or shootout.
    if (used == Overtime)
        text += QStringLiteral(" (O)");
    else if (used == Shootout)
        text += QStringLiteral(" (P)");
    return text;
}

void TuMoMatch::getProperties(QList<TuMoMatchProperty> &out) const
{
    // One row per kind, each carrying two values. Decisive writes its flag into both values;
    // setProperties() reads only the first.
    out.append({TuMoMatchProperty::Teams, m_team1, m_team2});
    for (int stage = 0; stage < StageCount; ++stage)
        out.append({TuMoMatchProperty::Stage0 + stage, m_stages[stage].goals1,
                    m_stages[stage].goals2});
    out.append({TuMoMatchProperty::Conditions, m_condition1, m_condition2});
    out.append({TuMoMatchProperty::Decisive, m_decisive ? 1 : 0, m_decisive ? 1 : 0});
}

void TuMoMatch::setProperties(const QList<TuMoMatchProperty> &rows)
{
    // Rows are applied in list order, so a later row of the same type overwrites an earlier one.
    // Unknown types are skipped.
    for (int i = 0; i < rows.size(); ++i) {
        const TuMoMatchProperty &row = rows.at(i);
        switch (row.type) {
        case TuMoMatchProperty::Teams:
            m_team1 = row.t1;
            m_team2 = row.t2;
            break;
        case TuMoMatchProperty::Stage0:
        case TuMoMatchProperty::Stage1:
        case TuMoMatchProperty::Stage2:
        case TuMoMatchProperty::Stage3:
            setStageResult(row.type - TuMoMatchProperty::Stage0, row.t1, row.t2);
            break;
        case TuMoMatchProperty::Conditions:
            m_condition1 = row.t1;
            m_condition2 = row.t2;
            break;
        case TuMoMatchProperty::Decisive:
            m_decisive = row.t1 != 0;
            break;
        default:
            break;
        }
    }
}

void TuMoMatch::addToRanking(TuMoRankingList &list) const
{
    // Without a context, neither team counts as out of competition.
    bool out1 = false;
    bool out2 = false;
    if (m_competition) {
        out1 = m_competition->isOutOfCompetition(m_team1, false);
        out2 = m_competition->isOutOfCompetition(m_team2, false);
    }
    // An unplayed match against an out-of-competition team is still added, with a game and no
    // result, since the check below needs a score.
    const QPair<int, int> view1 = finalScore1();
    // A played match against a team out of competition counts for neither side.
    if ((out1 || out2) && view1.first >= 0 && view1.second >= 0)
        return;
    const QPair<int, int> view2 = finalScore2();
    addTeamToRanking(list, true, view1, out1);
    addTeamToRanking(list, false, view2, out2);
}

void TuMoMatch::addTeamToRanking(TuMoRankingList &list, bool first, const QPair<int, int> &view,
                                 bool outOfCompetition) const
{
    // The opponent's slot reference, not its team ID, is what a decisive win records as beaten.
    const int ref = first ? m_team1 : m_team2;
    const int opponent = first ? m_team2 : m_team1;
    TuMoRankingEntry entry;
    // A symbolic team stays an empty placeholder (reference 0).
    if (ref >= -999) {
        entry.ref = ref;
        if (m_competition) {
            entry.teamID = m_competition->teamID(ref);
            entry.outOfCompetition = outOfCompetition;
        }
        entry.games = 1;
        // A negative goal value means no result: the game counts, but no win, draw, loss or goal
        // is added.
        const bool hasResult = view.first >= 0 && view.second >= 0;
        if (hasResult) {
            entry.goalsFor = view.first;
            entry.goalsAgainst = view.second;
            if (view.first > view.second)
                entry.won = 1;
            else if (view.first < view.second)
                entry.lost = 1;
            else
                entry.drawn = 1;
        }
        // A decisive match only records who beat whom: no game, goal or point. The team
        // ID stays, so that the team's line keeps it whichever match comes first.
        if (m_decisive) {
            // entry.clear() resets the entry, so won and teamID are saved first and restored after
            // it.
            const bool won = entry.won == 1;
            const int teamID = entry.teamID;
            entry.clear();
            entry.ref = ref;
            entry.teamID = teamID;
            if (won)
                entry.beaten.append(opponent);
        }
    }
    // Name and logo are worked out only for an entry the list does not hold yet.
    if (!list.contains(entry)) {
        entry.name = teamName(first);
        entry.logo = first ? team1Logo() : team2Logo();
    }
    list.add(entry);
}

bool TuMoMatch::isReferenceInRange(int ref)
{
    // The range is symmetric around 0, from the last letter's base minus MaxReferenceNumber up to
    // its negation, so a bare number in it is accepted with either sign.
    const int lowest = refLetters[std::size(refLetters) - 1].base - MaxReferenceNumber;
    return ref >= lowest && ref <= -lowest;
}

int TuMoMatch::parseTeamRef(const QString &text)
{
    // A bare number is the reference negated.
    const int n = stringToInt(text);
    // A bare number is stored negated, so "3" becomes slot -3. A nonzero number outside the range
    // gives 0 rather than trying letters.
    if (n != 0)
        return isReferenceInRange(n) ? -n : 0;
    qDebug() << "atoi failed" << text;
    if (text.isEmpty())
        return 0;
    // Only the first character picks the letter; the rest must be the number, so "W5" gives -1000
    // - 5 = -1005.
    const QChar firstChar = text.at(0);
    for (const RefLetter &entry : refLetters) {
        if (firstChar != QLatin1Char(entry.letter))
            continue;
        // Beyond its range a number would name a reference of another letter.
        const int m = stringToInt(text.mid(1));
        // Numbers from 1 to MaxReferenceNumber are allowed. W0 would equal the base itself, which
        // hasSymbolicTeam() does not treat as symbolic.
        if (m < 1 || m > MaxReferenceNumber)
            return 0;
        return entry.base - m;
    }
    return 0;
}

QString TuMoMatch::teamRefText(int ref)
{
    // The arithmetic runs in 64 bits, so negating the smallest int cannot overflow. For -4002: n =
    // 4002 % 1000 = 2 and base = -4000, the base of B, giving the second place of group B.
    const qint64 value = ref;
    const int n = int((-value) % 1000);
    const qint64 base = value + n;
    if (base == -2000)
        return tr("Verlierer Spiel") + QLatin1Char(' ') + QString::number(n);
    if (base == -1000)
        return tr("Gewinner Spiel") + QLatin1Char(' ') + QString::number(n);
    QChar letter = QLatin1Char('?');
    for (const RefLetter &entry : refLetters) {
        if (entry.base == base) {
            letter = QLatin1Char(entry.letter);
            break;
        }
    }
    // A base that matches no letter, as for an unknown reference, prints "?" as the group letter.
    return QString::number(n) + QStringLiteral(".  ") + tr("Gruppe") + QStringLiteral(" %1").arg(letter);
}

// Match tables --------------------------------------------------------------------------

namespace {
QLatin1String dataTableName()
{
    return QLatin1String(TuMoMatch::dataTable());
}

QLatin1String cardsTableName()
{
    return QLatin1String(TuMoMatch::cardsTable());
}

// A match's rows of one table are written as a whole: the old ones deleted and the new
// ones inserted, in one transaction. `columns` names the columns after competition and
// match; every row gives one value for each.
bool replaceMatchRows(KesuDB *db, QLatin1String table, int competitionID, int match, const QString &columns,
                      const QList<QVariantList> &rows)
{
    // The delete and the inserts succeed or fail together; any failed step returns false before
    // commit() is reached.
    KesuTransaction transaction(db);
    if (!transaction.isActive()
        || !db->exec(QStringLiteral("DELETE FROM %1 WHERE competition = ? AND match = ?;").arg(table),
                     {competitionID, match}))
        return false;
    // One placeholder per named column: "type, team1, team2" has 2 commas, gives 3, and yields ",
    // ?, ?, ?" after the competition and match placeholders.
    const int count = columns.count(QLatin1Char(',')) + 1;
    const QString insert = QStringLiteral("INSERT INTO %1 ( competition, match, %2 ) VALUES ( ?, ?%3 );")
                               .arg(table, columns, QStringLiteral(", ?").repeated(count));
    for (const QVariantList &row : rows) {
        if (!db->exec(insert, QVariantList{competitionID, match} + row))
            return false;
    }
    return transaction.commit();
}
}

bool TuMoMatch::createTables(KesuDB *db)
{
    // Each table is created only when missing, so the call can be repeated on an existing file;
    // upgradeTables() relies on that.
    if (!db->hasTable(dataTableName())
        && !db->exec(QStringLiteral("CREATE TABLE %1 ( competition  INTEGER,match        INTEGER,type         INTEGER,team1        INTEGER,team2        INTEGER ) ;")
                         .arg(dataTableName())))
        return false;
    if (!db->hasTable(cardsTableName())
        && !db->exec(QStringLiteral("CREATE TABLE %1 ( competition  INTEGER,match        INTEGER,team         INTEGER,type         INTEGER,person       VARCHAR(64),reason       VARCHAR(128) ) ;")
                         .arg(cardsTableName())))
        return false;
    // Both tables are looked up by competition, hence the index on that column in each.
    return db->ensureIndex(TuMoMatch::dataTable(), "competition") && db->ensureIndex(TuMoMatch::cardsTable(), "competition");
}

bool TuMoMatch::upgradeTables(KesuDB *db)
{
    return createTables(db);
}

bool TuMoMatch::removeAll(KesuDB *db, int competitionID)
{
    KesuTransaction transaction(db);
    // A competition's rows in both tables go together in one transaction.
    return transaction.isActive()
        && db->exec(QStringLiteral("DELETE FROM %1 WHERE competition = ?;").arg(dataTableName()), {competitionID})
        && db->exec(QStringLiteral("DELETE FROM %1 WHERE competition = ?;").arg(cardsTableName()), {competitionID})
        && transaction.commit();
}

bool TuMoMatch::loadProperties(QList<TuMoMatchProperty> &out) const
{
    out.clear();
    // An unstored competition (ID 0 or below) has no rows, like in loadCards().
    if (!m_db || !m_competition || m_competition->competitionID() <= 0)
        return false;
    const bool read = m_db->queryRows(QStringLiteral("SELECT type, team1, team2 FROM %1 WHERE competition = ? AND match = ?;")
                                          .arg(dataTableName()),
                                      {m_competition->competitionID(), m_number}, [&out](const KesuRow &row) {
                                          out.append({row.toInt(0), row.toInt(1), row.toInt(2)});
                                      });
    // On a failed query, rows already appended are dropped, so the constructor applies nothing
    // partial.
    if (!read)
        out.clear();
    return read;
}

QList<TuMoMatch::CardRow> TuMoMatch::cardRows() const
{
    // Cards of team 1 and team 2 are tagged 1 and 2. A nonempty label travels as a team-0 row with
    // type 0, its text in the reason field.
    QList<CardRow> rows;
    for (const TuMoMatchCard &card : m_cards1)
        rows.append({1, card});
    for (const TuMoMatchCard &card : m_cards2)
        rows.append({2, card});
    if (!m_label.isEmpty())
        rows.append({0, {0, QString(), m_label}});
    return rows;
}

void TuMoMatch::addCardRow(const CardRow &row)
{
    // The reverse of cardRows(): team 1 and 2 get cards, and any other team value sets the label
    // from the reason.
    if (row.team == 1)
        m_cards1.append(row.card);
    else if (row.team == 2)
        m_cards2.append(row.card);
    else
        m_label = row.card.reason;
}

bool TuMoMatch::loadCards()
{
    // A competition that is not stored yet has no rows; rows under ID 0 would belong to
    // every new competition at once.
    if (!m_db || !m_competition || m_competition->competitionID() <= 0)
        return false;
    // Rows are collected first and the lists cleared only after the query succeeds, so a failed
    // read keeps the current cards.
    QList<CardRow> rows;
    if (!m_db->queryRows(QStringLiteral("SELECT team, type, person, reason FROM %1 WHERE competition = ? AND match = ?;")
                             .arg(cardsTableName()),
                         {m_competition->competitionID(), m_number}, [&rows](const KesuRow &row) {
                             rows.append({row.toInt(0), {row.toInt(1), row.text(2), row.text(3)}});
                         }))
        return false;
    m_cards1.clear();
    m_cards2.clear();
    for (const CardRow &row : qAsConst(rows))
        addCardRow(row);
    return true;
}

bool TuMoMatch::save(const QList<TuMoMatchProperty> &rows) const
{
    // Writes need a stored competition for the same reason as loadCards(): rows under ID 0 would
    // be shared by every new competition.
    if (!m_db || !m_competition || m_competition->competitionID() <= 0)
        return false;
    QList<QVariantList> values;
    // Each property gives the three values named in the column list below, in that order.
    for (const TuMoMatchProperty &row : rows)
        values << QVariantList{row.type, row.t1, row.t2};
    return replaceMatchRows(m_db, dataTableName(), m_competition->competitionID(), m_number,
                            QStringLiteral("type, team1, team2"), values);
}

bool TuMoMatch::saveCards() const
{
    if (!m_db || !m_competition || m_competition->competitionID() <= 0)
        return false;
    QList<QVariantList> values;
    // The label row from cardRows() is written with the cards, so saving cards also saves the
    // label.
    for (const CardRow &row : cardRows())
        values << QVariantList{row.team, row.card.type, row.card.person, row.card.reason};
    return replaceMatchRows(m_db, cardsTableName(), m_competition->competitionID(), m_number,
                            QStringLiteral("team, type, person, reason"), values);
}

bool TuMoMatch::write() const
{
    // An invalid match, without a number or with an unfilled slot, is never written.
    if (!isValid())
        return false;
    QList<TuMoMatchProperty> rows;
    getProperties(rows);
    // Properties and cards are replaced within this one transaction, so a failure in saveCards()
    // leaves write() false without committing.
    KesuTransaction transaction(m_db);
    return transaction.isActive() && save(rows) && saveCards() && transaction.commit();
}
