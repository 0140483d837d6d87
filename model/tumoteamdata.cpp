/*
 * Maps a team record to one row of TuMoTeams: up to seven regulars in s0 to s6 and four
 * substitutes in r1, r2, r3, r4, then name, discipline, age class and class text. sqlValues() and
 * the row reader both follow columnList. checkTable() appends later columns at the end of older
 * tables so that this order still holds. check() adds the discipline's player limits to the base
 * checks. select() filters in SQL and, for a negative age class, filters again in memory from the
 * athletes' ages.
 */
#include "tumoteamdata.h"

#include "addressdb.h"
#include "clock.h"
#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "texthelpers.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumoteam.h"

#include <QCoreApplication>
#include <QDebug>
#include <QStringList>

namespace {
// The columns in the order of the table and of the rows read.
const char *const columnList = "ID, s0, s1, s2, s3, s4, s5, s6, r1, r2, Name, Diszi, ak, class, r3, r4";

QVariant storedId(const QList<int> &ids, int index)
{
    // Places past the end of the list are written as 0, which the row reader drops again.
    return index < ids.size() ? ids.at(index) : 0;
}
}

TuMoTeamData::TuMoTeamData()
{
    TuMoTeamData::clear();
}

TuMoTeamData::TuMoTeamData(const TeamDataBase &team)
    : TeamDataBase(team)
{
    storedClass = team.teamClass;
}

TuMoTeamData::~TuMoTeamData() = default;

void TuMoTeamData::clear()
{
    TeamDataBase::clear();
    storedClass.clear();
}

bool TuMoTeamData::check()
{
    // A team that fails the base checks returns at once, without the player-limit flags being
    // added.
    if (!TeamDataBase::check())
        return false;
    // Example: with a minimum and a maximum of 2, three regulars set NoRegulars, and so do one or
    // none.
    if (regulars.size() < minPlayers() || regulars.size() > maxPlayers())
        errorFlags |= NoRegulars;
    if (substitutes.size() > maxSubstitutes())
        errorFlags |= BadSubstitutes;
    // The team passes only when no flag from either check is set.
    return errorFlags == 0;
}

bool TuMoTeamData::operator==(const TuMoTeamData &other) const
{
    return TeamDataBase::operator==(other) && storedClass == other.storedClass;
}

int TuMoTeamData::minPlayers() const
{
    return TuMoDB::minPlayers(discipline);
}

int TuMoTeamData::maxPlayers() const
{
    return TuMoDB::maxPlayers(discipline);
}

int TuMoTeamData::maxSubstitutes() const
{
    return TuMoDB::maxSubstitutes(discipline);
}

QString TuMoTeamData::sqlText()
{
    sql = QStringLiteral("INSERT OR REPLACE INTO %1 ( %2 ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? );")
              .arg(QLatin1String(tableName()), QLatin1String(columnList));
    qDebug().noquote() << sql;
    return sql;
}

QVariantList TuMoTeamData::sqlValues() const
{
    QVariantList values;
    // The values follow columnList: ID, s0 to s6, r1, r2, name, discipline, age class, class, r3,
    // r4. Substitutes {11, 12, 13} give r1 11, r2 12, r3 13 and r4 0.
    values << (id < 1 ? QVariant() : QVariant(id));
    // Regulars beyond the seventh are not written.
    for (int i = 0; i < storedRegulars; ++i)
        values << storedId(regulars, i);
    values << storedId(substitutes, 0) << storedId(substitutes, 1);
    values << name << discipline << ageClass << storedClass;
    values << storedId(substitutes, 2) << storedId(substitutes, 3);
    return values;
}

int TuMoTeamData::insert(KesuDB *db)
{
    return insertRecord(db, id, sqlText(), [this] { return sqlValues(); });
}

bool TuMoTeamData::update(KesuDB *db)
{
    // A stored ID clears lastError before the update; without an ID the error is left to
    // updateRecord.
    if (id >= 1)
        lastError = KesuDB::ErrorOk;
    return updateRecord(db, id, sqlText(), sqlValues(), &lastError);
}

bool TuMoTeamData::createTable(KesuDB *db)
{
    return db->exec(QStringLiteral("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,s0 INTEGER,s1 INTEGER,s2 INTEGER,s3 INTEGER,s4 INTEGER,s5 INTEGER,s6 INTEGER,r1 INTEGER,r2 INTEGER,Name VARCHAR(32),Diszi INTEGER,ak INTEGER,class VARCHAR(32),r3 INTEGER,r4 INTEGER ) ;")
                        .arg(QLatin1String(tableName())));
}

bool TuMoTeamData::checkTable(KesuDB *db)
{
    if (!db->hasTable(QLatin1String(tableName())))
        return createTable(db);
    KesuDBResult present;
    if (!db->columns(tableName(), &present))
        return false;
    // Older files lack the class text and the third and fourth substitute; appended at
    // the end they keep the column order the rows are read in.
    const char *const later[][2] = {{"class", "VARCHAR(32)"}, {"r3", "INTEGER"}, {"r4", "INTEGER"}};
    // Each missing column is added in turn; the first failing ALTER stops the loop and leaves the
    // later columns missing.
    for (const auto &column : later) {
        if (present.columns.contains(QLatin1String(column[0]), Qt::CaseSensitive))
            continue;
        qDebug("ALTE DB update TEAMS");
        if (!db->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;")
                          .arg(QLatin1String(tableName()), QLatin1String(column[0]), QLatin1String(column[1]))))
            return false;
    }
    return true;
}

bool TuMoTeamData::remove(KesuDB *db, int id)
{
    return deleteUnusedRecord(
        db, tableName(), id,
        [db, id](bool *readable) { return TuMoCompetition::competitionsOfTeam(db, id, 0, readable); },
        QCoreApplication::translate("TuMoDB", "Das Team ist in aktiven Wettbewerben enthalten."));
}

bool TuMoTeamData::select(KesuDB *db, KesuDBList<TuMoTeamData> &out, const TuMoTeamData *filter)
{
    // out is emptied even when the query later fails.
    out.clear();
    QString statement = QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columnList), QLatin1String(tableName()));
    RecordConditions conditions;
    if (filter) {
        if (filter->discipline != 0)
            conditions.add(QStringLiteral("Diszi = ?"), filter->discipline);
        // Each positive regular in the filter must sit in the same column: a filter with regulars
        // {0, 12} asks only for s1 = 12.
        for (int i = 0; i < filter->regulars.size() && i < storedRegulars; ++i) {
            if (filter->regulars.at(i) > 0)
                conditions.add(QStringLiteral("s%1 = ?").arg(i), filter->regulars.at(i));
        }
        if (filter->id >= 1)
            conditions.add(QStringLiteral("ID = ?"), filter->id);
        if (!filter->storedClass.isEmpty())
            conditions.add(QStringLiteral("class = ?"), filter->storedClass);
        // Only positive age classes are compared in SQL; negative ones are handled after the rows
        // are read.
        if (filter->ageClass >= 1)
            conditions.add(QStringLiteral("ak = ?"), filter->ageClass);
    }
    KesuDBList<TuMoTeamData> stored;
    if (!conditions.select(db, statement, stored, [](const KesuRow &row) {
            TuMoTeamData team;
            team.id = row.toInt(0);
            // Columns 1 to 7 are s0 to s6, and zero places are dropped, so a row holding 5, 0, 7
            // gives regulars {5, 7}.
            for (int column = 1; column <= 7; ++column) {
                const int athlete = row.toInt(column);
                if (athlete > 0)
                    team.regulars << athlete;
            }
            // The substitutes keep the order r1, r2, r3, r4; empty places close up.
            for (int column : {8, 9, 14, 15}) {
                const int athlete = row.toInt(column);
                if (athlete > 0)
                    team.substitutes << athlete;
            }
            team.name = row.text(10);
            team.discipline = row.toInt(11);
            team.ageClass = row.toInt(12);
            team.storedClass = row.text(13);
            return team;
        }))
        return false;

    // A non-negative age class skips the age check. A negative one becomes the wanted class ID
    // through signedReference and negation.
    const int wantedClass = filter && filter->ageClass < 0 ? -AddressDB::signedReference(filter->ageClass) : 0;
    if (wantedClass == 0) {
        out = stored;
        return true;
    }
    // The age classes a team may play in come from its persons' birthdays, read after the
    // teams themselves.
    AddressDB *athletes = qobject_cast<AddressDB *>(db);
    // Ages are taken at the application clock's date, so the same query can give a different
    // result on another day.
    const QDate today = Clock::instance()->today();
    for (const TuMoTeamData &team : qAsConst(stored)) {
        bool fits = false;
        const QList<TuMoAgeClass> possible = TuMoTeam::possibleAgeClasses(athletes, team, today);
        for (const TuMoAgeClass &ageClass : possible)
            fits = fits || ageClass.id == wantedClass;
        if (fits)
            out << team;
    }
    return true;
}

bool TuMoTeamData::selectDiscipline(KesuDB *db, KesuDBList<TuMoTeamData> &out, int discipline)
{
    TuMoTeamData filter;
    // Only the discipline is set, on an otherwise cleared filter.
    filter.discipline = discipline;
    return select(db, out, &filter);
}

bool TuMoTeamData::get(KesuDB *db, TuMoTeamData &out, int id)
{
    if (selectById(
            db, id, out, [](int id) { TuMoTeamData filter; filter.id = id; return filter; },
            [db](KesuDBList<TuMoTeamData> &found, const TuMoTeamData &filter) { return select(db, found, &filter); }))
        return true;
    // A miss clears out, so the caller never keeps a previous team's data.
    out.clear();
    return false;
}
