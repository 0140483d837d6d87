// A stored competition as a damaged or hostile database file may hold it: each line of the
// input is one row of the competition's skeleton, option or match tables, or its header,
// with numbers as large as SQLite keeps them. The competition is loaded as the program
// loads it and, when it loads, ranked and written out in its exchange form.
//
//   S day area match seqnum          a skeleton row
//   O day area idx value             an option row
//   D match type team1 team2         a property row of a match
//   C match team type person reason  a card row
//   H type state                     the header's type and state
//   R id type points                 a ranking-points system (an option 2 names its id)
//
// A number field that is an integer is stored as one, one that reads as a real number as
// a REAL (2.5, 1e300), and any other as a text; a field starting with ' is the text after
// it, with _ for a space (so that '_7 is " 7").

#include "fuzzdatabase.h"
#include "fuzzsupport.h"
#include "texthelpers.h"
#include "tumocompetition.h"
#include "tumorankinglist.h"

#include <QStringList>

namespace {

constexpr int competitionId = 77;

bool storeRow(TuMoDB *db, const QStringList &fields)
{
    const QString kind = fields.value(0);
    const auto number = [&fields](int i) {
        const QString field = fields.value(i);
        if (field.startsWith(QLatin1Char('\'')))
            return QVariant(field.mid(1).replace(QLatin1Char('_'), QLatin1Char(' ')));
        qint64 integer = 0;
        if (exactInteger(field, &integer))
            return QVariant(integer);
        bool real = false;
        const double value = field.toDouble(&real);
        return real ? QVariant(value) : QVariant(field);
    };
    if (kind == QLatin1String("S"))
        return db->exec(QStringLiteral("INSERT INTO TUMO_SKELETON VALUES ( ?, ?, ?, ?, ? );"),
                        {competitionId, number(1), number(2), number(3), number(4)});
    if (kind == QLatin1String("O"))
        return db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( ?, ?, ?, ?, ? );"),
                        {competitionId, number(1), number(2), number(3), fields.mid(4).join(QLatin1Char(' '))});
    if (kind == QLatin1String("D"))
        return db->exec(QStringLiteral("INSERT INTO MATCH_DATA VALUES ( ?, ?, ?, ?, ? );"),
                        {competitionId, number(1), number(2), number(3), number(4)});
    if (kind == QLatin1String("H"))
        return db->exec(QStringLiteral("UPDATE TUMO_COMPETITIONS SET Type = ?, state = ? WHERE ID = ?;"),
                        {number(1), number(2), competitionId});
    if (kind == QLatin1String("R"))
        return db->exec(QStringLiteral("INSERT INTO RankingPoints VALUES ( ?, 'Fuzz', ?, ? );"),
                        {number(1), fields.mid(3).join(QLatin1Char(' ')), number(2)});
    if (kind == QLatin1String("C"))
        return db->exec(QStringLiteral("INSERT INTO MATCH_CARDS VALUES ( ?, ?, ?, ?, ?, ? );"),
                        {competitionId, number(1), number(2), number(3), fields.value(4), fields.value(5)});
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    TuMoDB *db = fuzzDatabase();
    // Lowered, so that inputs of a few hundred rows reach the totals (still above the 1000
    // groups one row may make).
    static const bool limited = [db] {
        TuMoCompetition::TemplateLimits limits;
        limits.matches = 200;
        limits.groups = 1500;
        TuMoCompetition::setTemplateLimits(limits);
        // The file is rewritten for every input and thrown away at the end.
        db->exec(QStringLiteral("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;"));
        return true;
    }();
    Q_UNUSED(limited)
    if (size > 64 * 1024)
        return 0;
    {
        KesuTransaction transaction(db);
        TuMoCompetition::remove(db, competitionId);
        // The systems of the last input; the default ones stay, which no input replaces.
        db->exec(QStringLiteral("DELETE FROM RankingPoints WHERE name = 'Fuzz';"));
        db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITIONS ( ID, Name, Type, state, uuid ) VALUES ( ?, 'Fuzz', 2, 3, ? );"),
                 {competitionId, QStringLiteral("fuzz.host.0123456789")});
        const QStringList lines = fuzzText(data, size).split(QLatin1Char('\n'));
        for (const QString &line : lines)
            storeRow(db, line.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        transaction.commit();
    }
    TuMoCompetition competition(db);
    if (!TuMoCompetition::load(db, competition, competitionId))
        return 0;
    TuMoRankingList ranking;
    competition.ranking(ranking);
    QString html;
    ranking.toHtml(html, -1, -1, competition.rankingPoints());
    QVector<QVariant> options;
    competition.getOptions(options, true);
    for (const TuMoMatchDay &day : qAsConst(competition.m_matchDays)) {
        for (const TuMoMatchGroup &group : day.m_groups) {
            group.getOptions(options, true);
            group.locationText(true);
            for (const TuMoMatch &match : group.m_matchList)
                match.resultText(TuMoMatch::Final);
        }
    }
    competition.organiserContacts();
    competition.nextMatchNumber();
    return 0;
}
