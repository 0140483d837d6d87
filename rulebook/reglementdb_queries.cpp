/*
 * Runs the rulebook's read queries with bound values. Each result row becomes a record in a
 * caller's list, which is switched to owning its entries, or becomes an UebungEntry value.
 * Discipline and age class numbers are turned into the one-character codes the tables store.
 * getFigures falls back to built-in limits and getDisziplinen to built-in disciplines. The
 * disciplines are cached until reloadDisciplines is set again.
 */
#include "reglementdb.h"

#include "rulebookcodes.h"
#include "texthelpers.h"

#include <QDebug>

#include <cmath>
#include <new>

namespace {

// The one-character code of a discipline or age class as the tables store it.
QString codeText(char code)
{
    return QString(QLatin1Char(code));
}

// What a number or text prefix matches with LIKE.
QString prefixPattern(const QString &prefix)
{
    // Example: "1" becomes "1%", which matches every number starting with 1.
    return prefix + QLatin1Char('%');
}

char firstByte(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // An empty text gives '\0'. Otherwise the first byte of its UTF-8 form is used.
    return bytes.isEmpty() ? '\0' : bytes.at(0);
}

// A point value as the search compares it: rounded to hundredths. NaN stays NaN (bound
// as NULL, it matches nothing).
double searchPoints(double value)
{
    // Example: 4.567 becomes 456.7, rounds to 457, and gives 4.57.
    return std::isfinite(value) ? std::round(value * 100.0) / 100.0 : value;
}

// The built-in disciplines, for a rulebook without its own table. There is no
// discipline 3.
DisziplinRecord *defaultDisciplines(int *count)
{
    // The table is static because the non-owning discipline list keeps pointers into it beyond
    // this call.
    static DisziplinRecord table[] = {
        {1, QStringLiteral("1er Kunst")},  {2, QStringLiteral("2er Kunst")},
        {4, QStringLiteral("4er Kunst")},  {5, QStringLiteral("4er Einrad")},
        {6, QStringLiteral("6er Kunst")},  {7, QStringLiteral("6er Einrad")},
    };
    *count = int(sizeof table / sizeof table[0]);
    return table;
}

struct FigureLimits
{
    int count;
    int minOneWheel;  // -1: not set by the built-in table
    int maxOneWheel;
};

// The exercise limits the rules prescribe when the rulebook file does not define them.
FigureLimits builtInFigures(bool rules2008, int diszi, int ak)
{
    // Age classes above 5 use the higher limits.
    const bool older = ak > 5;
    switch (diszi) {
    case 1:
        // A minimum or maximum of -1 leaves the caller's one-wheel values as already set.
        return rules2008 ? FigureLimits{older ? 30 : 25, -1, -1} : FigureLimits{older ? 28 : 22, -1, -1};
    case 2:
        if (rules2008)
            return older ? FigureLimits{25, 8, 15} : FigureLimits{20, 4, 12};
        return older ? FigureLimits{22, 11, 13} : FigureLimits{18, 9, 11};
    case 4:
    case 5:
    case 6:
    case 7:
        return rules2008 ? FigureLimits{25, -1, -1} : FigureLimits{older ? 25 : 22, -1, -1};
    default:
        return FigureLimits{-1, -1, -1};
    }
}
}

bool ReglementDB::getTaktisch(KesuPtrList<TaktischRecord> &out, const QByteArray &nr)
{
    // setAutoDelete clears what the list held before. A failed query therefore leaves it empty.
    out.setAutoDelete(true);
    KesuDBResult result;
    if (!query(QStringLiteral("SELECT anzahl, Ziffer FROM taktisch WHERE Nr=? ORDER BY anzahl;"),
               {QString::fromUtf8(nr)}, &result)) {
        qDebug() << "getTaktisch failed: " << lastErrorText();
        return false;
    }
    for (const QStringList &row : qAsConst(result.rows)) {
        TaktischRecord *record = out.allocate();
        // When allocation fails, the list is emptied but the call still returns true.
        if (!record) {
            out.clear();
            return true;
        }
        record->nr = nr;
        record->anzahl = stringToInt(row.value(0));
        record->points = pointsFromString(row.value(1));
        out.append(record);
    }
    return true;
}

int ReglementDB::getFigures(int diszi, int ak, int *maxOneWheel, int *minOneWheel)
{
    // Both outputs start at 0, so they are defined whatever the file holds.
    if (maxOneWheel)
        *maxOneWheel = 0;
    if (minOneWheel)
        *minOneWheel = 0;
    KesuDBResult result;
    if (query(QStringLiteral("SELECT * FROM Figures WHERE diszi = ? AND ak = ?;"),
              {codeText(disziToChar(diszi)), codeText(akToChar(ak))}, &result)
        && !result.rows.isEmpty()) {
        // Column 2 holds the most exercises, column 4 the fewest on one wheel, and column 5 the
        // most on one wheel. Only the first matching row counts.
        const QStringList &row = result.rows.first();
        if (minOneWheel && row.size() > 4)
            *minOneWheel = stringToInt(row.at(4));
        if (maxOneWheel && row.size() > 5)
            *maxOneWheel = stringToInt(row.at(5));
        if (row.size() > 2) {
            const int most = stringToInt(row.at(2));
            // A -1 in column 2 falls through to the built-in limits, which keep the row's
            // one-wheel values unless they set their own.
            if (most != -1)
                return most;
        }
    }
    // Example: discipline 2, age class 6 under the 2008 rules gives 25, with at most 15 and at
    // least 8 on one wheel.
    const FigureLimits limits = builtInFigures(seasonYear(), diszi, ak);
    if (maxOneWheel && limits.maxOneWheel >= 0)
        *maxOneWheel = limits.maxOneWheel;
    if (minOneWheel && limits.minOneWheel >= 0)
        *minOneWheel = limits.minOneWheel;
    return limits.count;
}

int ReglementDB::numberList(const char *table, KesuPtrList<NummerRecord> &out, int diszi, const char *failure)
{
    out.setAutoDelete(true);
    KesuDBResult result;
    if (!query(QStringLiteral("SELECT * FROM %1 WHERE Nr LIKE ?; ").arg(QLatin1String(table)),
               {prefixPattern(codeText(disziToChar(diszi)))}, &result)) {
        qDebug() << failure << lastErrorText();
        return -1;
    }
    int allowed = 0;
    for (const QStringList &row : qAsConst(result.rows)) {
        const QString first = row.value(0);
        const int number = stringToInt(first);
        // Short numbers are no exercises: their last digit is how many the routine may hold.
        if (number <= 999) {
            allowed = number % 10;
            continue;
        }
        NummerRecord *record = out.allocate();
        if (!record) {
            out.clear();
            // When allocation fails, the numbers are dropped but the count read so far is
            // returned.
            return allowed;
        }
        record->nr = first.toUtf8();
        out.append(record);
    }
    return allowed;
}

int ReglementDB::getEinzeln(KesuPtrList<NummerRecord> &out, int diszi)
{
    return numberList("einzeln", out, diszi, "getEinzeln failed: ");
}

int ReglementDB::getStanddrehungen(KesuPtrList<NummerRecord> &out, int diszi)
{
    return numberList("Standdrehungen", out, diszi, "getStanddrehungen failed: ");
}

void ReglementDB::getAltersklassen(KesuPtrList<AltersklasseRecord> &out, int diszi, int ak)
{
    out.setAutoDelete(true);
    QString sql = QStringLiteral("SELECT * FROM Altersklassen ");
    QVariantList values;
    if (diszi != 0) {
        // Rows of discipline "0" apply to every discipline.
        sql += QStringLiteral(" WHERE ( diszi = ? OR diszi = ? ) ");
        values << codeText(disziToChar(diszi)) << QStringLiteral("0");
    }
    if (ak != 0) {
        // The clauses are joined with AND when a discipline filter comes first, and start with
        // WHERE otherwise.
        sql += diszi != 0 ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ");
        sql += QStringLiteral(" Ak = ?");
        values << codeText(akToChar(ak));
    }
    sql += QLatin1Char(';');

    KesuDBResult result;
    if (!query(sql, values, &result))
        return;
    for (const QStringList &row : qAsConst(result.rows)) {
        AltersklasseRecord *record = out.allocate();
        if (!record) {
            out.clear();
            return;
        }
        // Columns used: 0 age class code, 1 and 2 the age range, 4 the limit, 5 and 6 the male and
        // female names.
        record->ak = charToAk(firstByte(row.value(0)));
        record->minAge = stringToInt(row.value(1));
        record->maxAge = stringToInt(row.value(2));
        record->limit = stringToInt(row.value(4));
        record->maleName = row.value(5);
        record->femaleName = row.value(6);
        if (!keepAllAgeClasses && diszi >= 4 && record->ak <= 4) {
            // The record is not in the list yet, so it is released here.
            delete record;
            continue;
        }
        out.append(record);
        // With no discipline given, only the first kept row is returned.
        if (diszi == 0)
            break;
    }
}

KesuPtrList<DisziplinRecord> *ReglementDB::getDisziplinen()
{
    if (!reloadDisciplines)
        return &disciplines;
    reloadDisciplines = false;
    disciplines.clear();
    // The records are owned by loadedDisciplines; the list only refers to them.
    loadedDisciplines.clear();

    KesuDBResult result;
    // A query that succeeds returns its rows even when there are none. Only a failed query uses
    // the built-in table.
    if (query(QStringLiteral("SELECT * FROM Disziplinen ORDER BY art;"), &result)) {
        for (const QStringList &row : qAsConst(result.rows)) {
            DisziplinRecord *record = new (std::nothrow) DisziplinRecord();
            if (!record)
                break;
            loadedDisciplines.emplace_back(record);
            record->id = charToDiszi(firstByte(row.value(0)));
            record->name = row.value(1);
            disciplines.append(record);
            qDebug().noquote() << QStringLiteral("got'%1' = '%2' from DB").arg(record->id).arg(record->name);
        }
        return &disciplines;
    }
    int count = 0;
    DisziplinRecord *table = defaultDisciplines(&count);
    for (int i = 0; i < count; ++i)
        disciplines.append(&table[i]);
    return &disciplines;
}

QString ReglementDB::uebungenStatement(const UebungFilter *filter, QVariantList *values)
{
    values->clear();
    QString sql = QStringLiteral("SELECT Nr, Text, Ziffer FROM uebungen");
    if (filter) {
        sql += QStringLiteral(" WHERE Nr LIKE ? ");
        if (!filter->nr.isEmpty()) {
            *values << prefixPattern(filter->nr);
        } else {
            // With no number given, a discipline outside 1 to 7 gives the prefix "0%". Discipline
            // 4 gives "4%".
            const int diszi = (filter->diszi >= 1 && filter->diszi <= 7) ? filter->diszi : 0;
            *values << prefixPattern(QString::number(diszi));
        }
        if (!filter->text.isEmpty()) {
            sql += QStringLiteral("AND Text LIKE ? ");
            *values << prefixPattern(filter->text);
            qDebug() << "Querytext=" << filter->text << "->" << sql;
        }
        // A value that is not a number counts as given.
        const bool exact = filter->points != 0.0;
        const bool lower = filter->minPoints != 0.0;
        const bool upper = filter->maxPoints != 0.0;
        // An exact value wins over a range. A minimum of 3 with no maximum gives "Ziffer >= ?".
        if (exact) {
            sql += QStringLiteral("AND Ziffer = ? ");
            *values << searchPoints(filter->points);
        } else if (lower && upper) {
            sql += QStringLiteral("AND Ziffer BETWEEN ? and ? ");
            *values << searchPoints(filter->minPoints) << searchPoints(filter->maxPoints);
        } else if (lower) {
            sql += QStringLiteral("AND Ziffer >= ? ");
            *values << searchPoints(filter->minPoints);
        } else if (upper) {
            sql += QStringLiteral("AND Ziffer <= ? ");
            *values << searchPoints(filter->maxPoints);
        }
    }
    return sql + QStringLiteral(" ORDER BY Nr;");
}

bool ReglementDB::getUebungen(QList<UebungEntry> &out, const UebungFilter *filter)
{
    out.clear();
    QVariantList values;
    const QString sql = uebungenStatement(filter, &values);
    KesuDBResult result;
    if (!query(sql, values, &result)) {
        qDebug() << "getUebungen failed: " << lastErrorText();
        return false;
    }
    for (const QStringList &row : qAsConst(result.rows)) {
        // The points are pointsFromString's value divided by 100.
        const UebungEntry entry(row.value(0), row.value(1), pointsFromString(row.value(2)) / 100.0);
        out.append(entry);
        if (entry.text.isEmpty())
            qDebug() << entry.nr << "no data";
    }
    return true;
}

bool ReglementDB::getFolgeuebungen(KesuPtrList<FolgeuebungRecord> &out, int diszi)
{
    out.setAutoDelete(true);
    KesuDBResult result;
    if (!query(QStringLiteral("SELECT * FROM Folgeuebungen WHERE Nr LIKE ?; "),
               {prefixPattern(codeText(disziToChar(diszi)))}, &result)) {
        qDebug() << "getUebergänge failed: " << lastErrorText();
        return false;
    }
    for (const QStringList &row : qAsConst(result.rows)) {
        FolgeuebungRecord *record = out.allocate();
        if (!record) {
            out.clear();
            return true;
        }
        record->nr = row.value(0).toUtf8();
        for (int i = 0; i < int(record->next.size()); ++i)
            record->next[i] = qint16(stringToInt(row.value(i + 1)));
        out.append(record);
    }
    return true;
}

void ReglementDB::getCategories(KesuDBStringList &out)
{
    // This is a non-owning copy of the cached list, so releasing it never releases the cached
    // records.
    const KesuPtrList<DisziplinRecord> list(*getDisziplinen());
    out.setAutoDelete(true);
    for (const DisziplinRecord *discipline : list) {
        KesuPtrList<AltersklasseRecord> classes;
        getAltersklassen(classes, discipline->id, 0);
        int previous = 0;
        for (const AltersklasseRecord *ageClass : classes) {
            // Consecutive rows with the same age class, such as a discipline's own row and one of
            // discipline "0", add only one pair.
            if (ageClass->ak == previous)
                continue;
            auto *female = new (std::nothrow) KesuDBString(
                discipline->name + QLatin1Char(' ') + ageClass->femaleName, categoryId(discipline->id, 2, ageClass->ak));
            auto *male = new (std::nothrow) KesuDBString(
                discipline->name + QLatin1Char(' ') + ageClass->maleName, categoryId(discipline->id, 1, ageClass->ak));
            // One failed allocation empties all of out, not just the current pair.
            if (!female || !male) {
                delete female;
                delete male;
                out.clear();
                return;
            }
            out.append(female);
            out.append(male);
            previous = ageClass->ak;
        }
    }
}

QString ReglementDB::categoryName(int diszi, int gender, int ak)
{
    QString name;
    // An unknown discipline leaves the name empty, so the result starts with a space.
    for (const DisziplinRecord *discipline : *getDisziplinen()) {
        if (discipline->id == diszi) {
            name = discipline->name;
            break;
        }
    }
    KesuPtrList<AltersklasseRecord> classes;
    getAltersklassen(classes, diszi, ak);
    name += QLatin1Char(' ');
    if (!classes.isEmpty())
        name += gender == 1 ? classes.first()->maleName : classes.first()->femaleName;
    return name;
}

QString ReglementDB::categoryName(int id)
{
    int diszi = 0, gender = 0, ak = 0;
    splitCategoryId(&diszi, &gender, &ak, id);
    return categoryName(diszi, gender, ak);
}
