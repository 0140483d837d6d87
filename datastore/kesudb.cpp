#include "kesudb.h"

#include "filehelpers.h"
#include "texthelpers.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include <crypt.h>
#include <climits>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>

namespace {
const char *const descriptorTable =
    "CREATE TABLE Descriptor (  magic INTEGER, version VARCHAR(128),  rdPasswd VARCHAR(16), wrPasswd VARCHAR(16) ); ";

// A magic number no stored descriptor carries: a database type that names none
// closes every file whose type check fails.
const int noRequiredMagic = INT_MIN;

// The program runs a few dozen statements with placeholders; statements built with
// values of their own (legacy where-clauses) must not fill memory with prepared ones.
const int statementCacheSize = 64;

QString latin1(const char *text)
{
    return text ? QString::fromLatin1(text) : QString();
}

// Texts and blobs are bound without a copy: `keep` holds their bytes until the statement
// has run and its bindings are cleared (a loop of inserts binds thousands of texts).
bool bindValue(sqlite3_stmt *statement, int index, const QVariant &value, QVector<QByteArray> &keep)
{
    if (!value.isValid())
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    switch (int(value.type())) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        keep.append(value.toByteArray());
        const QByteArray &data = keep.last();
        return sqlite3_bind_blob(statement, index, data.constData(), data.size(), SQLITE_STATIC) == SQLITE_OK;
    }
    default: {
        // A null QString is an empty text, as it always was between quotes.
        keep.append(value.toString().toUtf8());
        const QByteArray &text = keep.last();
        return sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_STATIC) == SQLITE_OK;
    }
    }
}

// Binds the values to the statement's placeholders, one for one; false with the reason
// in error.
bool bindValues(sqlite3 *handle, sqlite3_stmt *statement, const QVariantList &values, QString *error,
                QVector<QByteArray> &keep)
{
    const int placeholders = sqlite3_bind_parameter_count(statement);
    if (placeholders != values.size()) {
        *error = QStringLiteral("%1 values for %2 placeholders").arg(values.size()).arg(placeholders);
        return false;
    }
    keep.reserve(keep.size() + values.size());
    for (int i = 0; i < values.size(); ++i) {
        if (!bindValue(statement, i + 1, values.at(i), keep)) {
            *error = fromUtf8OrLatin1(sqlite3_errmsg(handle));
            return false;
        }
    }
    return true;
}

// Ready for the next run: reset, and no binding left that points into released bytes.
void release(sqlite3_stmt *statement, QVector<QByteArray> &kept)
{
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    kept.clear();
}

// Steps a writing statement through whatever rows it yields; false on a runtime error.
bool runToEnd(sqlite3_stmt *statement)
{
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    return step == SQLITE_DONE;
}

QString columnText(sqlite3_stmt *statement, int column)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return fromUtf8OrLatin1(text, sqlite3_column_bytes(statement, column));
}

// Reads all rows of a prepared statement; false on a runtime error of the statement.
bool readRows(sqlite3_stmt *statement, KesuDBResult *out)
{
    // The first step comes before the column names: a kept statement is prepared anew
    // there when its table has changed since (a column added), and names the columns of
    // the table as it is now.
    int step = sqlite3_step(statement);
    const int columnCount = sqlite3_column_count(statement);
    for (int i = 0; i < columnCount; ++i) {
        out->columns << latin1(sqlite3_column_name(statement, i));
        out->types << latin1(sqlite3_column_decltype(statement, i));
    }
    for (; step == SQLITE_ROW; step = sqlite3_step(statement)) {
        const int n = sqlite3_data_count(statement);
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << columnText(statement, i);
        out->rows << row;
    }
    return step == SQLITE_DONE;
}

// The IDs a record can have: the program holds them as int, and 0 or below names none (a
// club's contact person is named by the club's negative ID).
bool isUsableId(sqlite3_int64 id)
{
    return id >= 1 && id <= INT_MAX;
}

// The savepoint around an insert whose new row's ID is taken.
const char *const newRowRollback = "ROLLBACK TO SAVEPOINT kesu_new_row;";
const char *const newRowRelease = "RELEASE SAVEPOINT kesu_new_row;";

bool isOnlyWhiteSpace(const char *text)
{
    for (; text && *text; ++text) {
        if (!isspace(static_cast<unsigned char>(*text)))
            return false;
    }
    return true;
}
}

KesuDB::KesuDB()
    : requiredMagic(noRequiredMagic), hasDescriptor(false), handle(nullptr), readLocked(false),
      writeLocked(false), magicNumber(-1)
{
}

KesuDB::~KesuDB()
{
    close();
}

bool KesuDB::open(const QString &path, bool readOnly)
{
    if (handle)
        close();
    lastError = errorText(ErrorOk);
    openFailure.clear();
    fileName = path;
    toldDamage.clear();

    // A named pipe or a device in the file's place would block SQLite's first read for
    // ever; a missing file is still created.
    QString notAFile;
    if (QFileInfo::exists(path) && !isRegularFile(path, &notAFile)) {
        lastError = notAFile;
        openFailure = path + QStringLiteral("<br>") + lastError;
        return false;
    }

    const int flags = (readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
                      | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
    sqlite3 *opened = nullptr;
    if (sqlite3_open_v2(path.toLocal8Bit().constData(), &opened, flags, nullptr) != SQLITE_OK) {
        if (opened) {
            lastError = fromUtf8OrLatin1(sqlite3_errmsg(opened));
            sqlite3_close(opened);
        }
        handle = nullptr;
        openFailure = path + QStringLiteral("<br>") + lastError;
        return false;
    }
    handle = opened;
    // A second program (a backup tool, a viewer) may hold the file for a moment.
    sqlite3_busy_timeout(handle, 2000);
    // Every commit reaches the disk before it counts: a crash or power cut must not
    // corrupt a club's file, whatever default the SQLite library was built with.
    sqlite3_exec(handle, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);

    const bool writable = !readOnly && access(path.toLocal8Bit().constData(), R_OK | W_OK) == 0;
    readLocked = false;
    writeLocked = false;
    readDescriptor();
    readLocked = !readHash.isEmpty();
    writeLocked = !writeHash.isEmpty() || !writable;

    if (hasDescriptor || writable) {
        if (checkType()) {
            emit newDB();
            return true;
        }
    }
    if (magic() == requiredMagic)
        writeLocked = true;
    else
        close();
    openFailure = path + QStringLiteral("<br>") + lastError;
    emit newDB();
    return false;
}

QList<KesuNotice> KesuDB::takeNotices()
{
    QList<KesuNotice> taken;
    taken.swap(pendingNotices);
    return taken;
}

void KesuDB::close()
{
    QMutexLocker locker(&mutex);
    finalizeStatements();
    if (handle)
        sqlite3_close_v2(handle);
    handle = nullptr;
    transactionSavepoint.clear();
    qDebug("KesuDB::close()");
}

bool KesuDB::checkType()
{
    return true;
}

QString KesuDB::errorText(int code)
{
    switch (code) {
    case ErrorOk: return QStringLiteral("Ok");
    case ErrorNoDatabase: return QCoreApplication::translate("KesuDB", "Keine Datenbank geöffnet.");
    case ErrorAccessLocked: return QCoreApplication::translate("KesuDB", "Die Datenbank ist Zugriffgeschützt.");
    case ErrorReadLocked: return QCoreApplication::translate("KesuDB", "Die Datenbank ist lesegeschützt.");
    case ErrorWriteLocked: return QCoreApplication::translate("KesuDB", "Die Datenbank ist schreibgeschützt.");
    case ErrorLayout: return QCoreApplication::translate("KesuDB", "Das Layout konnte nicht gelesen werden.");
    case ErrorResults: return QCoreApplication::translate("KesuDB", "Die Ergebnisse konnten nicht gelesen werden.");
    case ErrorWrongType: return QCoreApplication::translate("KesuDB", "Dies ist keine Datenbank vom erforderlichen Typ!");
    case ErrorInvalidIndex: return QCoreApplication::translate("KesuDB", "Der angegebene Index ist ungültig (<=0).");
    default: return QStringLiteral("????");
    }
}

QString KesuDB::sqliteVersion()
{
    return QString::fromLatin1(sqlite3_libversion());
}

bool KesuDB::canWrite()
{
    if (!handle) {
        lastError = errorText(ErrorNoDatabase);
        return false;
    }
    if (readLocked || writeLocked) {
        lastError = errorText(ErrorAccessLocked);
        return false;
    }
    return true;
}

bool KesuDB::canRead()
{
    if (!handle) {
        lastError = errorText(ErrorNoDatabase);
        return false;
    }
    if (readLocked) {
        lastError = errorText(ErrorReadLocked);
        return false;
    }
    return true;
}

void KesuDB::logFailure(const QString &sql)
{
    qDebug() << "SQL FAILED: '" << sql.toUtf8().constData() << "': " << lastError;
}

bool KesuDB::execSql(const char *sql, int *rowId)
{
    QMutexLocker locker(&mutex);
    if (!canWrite())
        return false;
    const auto write = [this, sql] {
        char *message = nullptr;
        if (sqlite3_exec(handle, sql, nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        if (message) {
            lastError = fromUtf8OrLatin1(message);
            sqlite3_free(message);
        } else {
            lastError = fromUtf8OrLatin1(sqlite3_errmsg(handle));
        }
        logFailure(QString::fromUtf8(sql));
        return false;
    };
    return rowId ? writeNewRow(QString::fromUtf8(sql), write, rowId) : write();
}

bool KesuDB::exec(const QString &sql, int *rowId)
{
    return execSql(sql.toUtf8().constData(), rowId);
}

int KesuDB::insert(const QString &sql)
{
    int rowId = -1;
    return exec(sql, &rowId) ? rowId : -1;
}

int KesuDB::execInsert(const char *sql)
{
    int rowId = -1;
    return execSql(sql, &rowId) ? rowId : -1;
}

bool KesuDB::querySql(const char *sql, KesuDBResult *out)
{
    return query(QString::fromUtf8(sql), QVariantList(), out);
}

bool KesuDB::query(const QString &sql, KesuDBResult *out)
{
    return query(sql, QVariantList(), out);
}

void KesuDB::finalizeStatements()
{
    for (const CachedStatement &cached : qAsConst(statementCache))
        sqlite3_finalize(cached.statement);
    statementCache.clear();
}

// The prepared statement of the text with the values bound: from the cache, or prepared
// and kept. It is reset after each use, so that no statement holds the file between
// calls. A null statement without failure is an empty text.
bool KesuDB::prepareBound(const QString &sql, const QVariantList &values, sqlite3_stmt **statement)
{
    *statement = nullptr;
    auto cached = statementCache.find(sql);
    if (cached == statementCache.end()) {
        const QByteArray text = sql.toUtf8();
        const char *tail = nullptr;
        sqlite3_stmt *prepared = nullptr;
        if (sqlite3_prepare_v2(handle, text.constData(), text.size() + 1, &prepared, &tail) != SQLITE_OK) {
            lastError = fromUtf8OrLatin1(sqlite3_errmsg(handle));
            logFailure(sql);
            sqlite3_finalize(prepared);
            return false;
        }
        if (!prepared) {
            // An empty statement: nothing to run.
            return true;
        }
        if (statementCache.size() >= statementCacheSize) {
            auto oldest = statementCache.begin();
            for (auto it = statementCache.begin(); it != statementCache.end(); ++it) {
                if (it->lastUse < oldest->lastUse)
                    oldest = it;
            }
            sqlite3_finalize(oldest->statement);
            statementCache.erase(oldest);
        }
        cached = statementCache.insert(sql, CachedStatement{prepared, isOnlyWhiteSpace(tail), 0});
    }
    cached->lastUse = ++statementUses;
    if (!values.isEmpty() && !cached->single) {
        lastError = QStringLiteral("only one statement may carry values");
        logFailure(sql);
        return false;
    }
    *statement = cached->statement;
    if (!bindValues(handle, *statement, values, &lastError, boundData)) {
        logFailure(sql);
        release(*statement, boundData);
        *statement = nullptr;
        return false;
    }
    return true;
}

bool KesuDB::exec(const QString &sql, const QVariantList &values, int *rowId)
{
    QMutexLocker locker(&mutex);
    if (!canWrite())
        return false;
    const auto write = [&] {
        sqlite3_stmt *statement = nullptr;
        bool ok = prepareBound(sql, values, &statement);
        if (ok && statement) {
            if (!runToEnd(statement)) {
                lastError = fromUtf8OrLatin1(sqlite3_errmsg(handle));
                logFailure(sql);
                ok = false;
            }
            release(statement, boundData);
        }
        return ok;
    };
    return rowId ? writeNewRow(sql, write, rowId) : write();
}

// The new row is written inside a savepoint of its own, so that a row given an ID the
// program cannot hold is taken back whole, together with whatever else the statement did
// (the rows a REPLACE deleted, what triggers wrote), inside a caller's transaction as
// well as on its own. An ID beyond int would be read truncated: 4294967297 as club 1,
// which the next save of the new club would overwrite.
bool KesuDB::writeNewRow(const QString &sql, const std::function<bool()> &write, int *rowId)
{
    // Prepared once, as the inserts are: an import writes thousands of rows.
    static const QString savepoint = QStringLiteral("SAVEPOINT kesu_new_row;");
    static const QString release = QString::fromLatin1(newRowRelease);
    const bool outermost = sqlite3_get_autocommit(handle) != 0;
    if (!runKept(savepoint))
        return false;
    const sqlite3_int64 previous = sqlite3_last_insert_rowid(handle);
    bool ok = write();
    const sqlite3_int64 id = sqlite3_last_insert_rowid(handle);
    // A statement that inserted nothing names the last row written before, as SQLite does,
    // and 0 when no row was written yet.
    const bool noRowYet = id == 0 && sqlite3_changes(handle) == 0;
    if (ok && !isUsableId(id) && !noRowYet) {
        lastError = QCoreApplication::translate("KesuDB", "Die Tabelle %1 vergibt keine Nummer mehr, die das Programm "
                                                          "verwenden kann (höchstens %2). Der Eintrag wurde nicht "
                                                          "gespeichert.")
                        .arg(storedTableName(sql), QString::number(INT_MAX));
        logFailure(sql);
        ok = false;
    }
    // Outside a transaction the release is the commit: one that fails (the file busy)
    // leaves the row uncommitted, and it is taken back.
    ok = ok && runKept(release);
    if (!ok) {
        const QString cause = lastError;
        takeBack(outermost, newRowRollback, newRowRelease);
        lastError = cause;
        sqlite3_set_last_insert_rowid(handle, previous);
        return false;
    }
    *rowId = int(id);
    return true;
}

bool KesuDB::runKept(const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    if (!prepareBound(sql, QVariantList(), &statement) || !statement)
        return false;
    const bool ok = runToEnd(statement);
    if (!ok) {
        lastError = fromUtf8OrLatin1(sqlite3_errmsg(handle));
        logFailure(sql);
    }
    release(statement, boundData);
    return ok;
}

// A savepoint that began the transaction is rolled back as the transaction: released after
// a rollback to it, it would be committed, writing the pages it had changed back as they
// were (a write to the file that waits for the disk and moves its change counter).
bool KesuDB::takeBack(bool outermost, const char *rollbackTo, const char *release)
{
    bool ok;
    if (outermost && !sqlite3_get_autocommit(handle)) {
        ok = sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr) == SQLITE_OK;
    } else {
        ok = sqlite3_exec(handle, rollbackTo, nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = sqlite3_exec(handle, release, nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }
    if (!ok)
        lastError = fromUtf8OrLatin1(sqlite3_errmsg(handle));
    return ok;
}

// The table an insert writes into, spelled as the file holds it (a statement may name it
// in other case).
QString KesuDB::storedTableName(const QString &sql)
{
    static const QRegularExpression into(QStringLiteral("\\bINTO\\s+([A-Za-z_][A-Za-z0-9_]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QString named = into.match(sql).captured(1);
    if (named.isEmpty())
        return QStringLiteral("?");
    QString stored = named;
    sqlite3_stmt *statement = nullptr;
    const QByteArray name = named.toUtf8();
    if (sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE;",
                           -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_bind_text(statement, 1, name.constData(), name.size(), SQLITE_TRANSIENT) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        stored = columnText(statement, 0);
    sqlite3_finalize(statement);
    return stored;
}

int KesuDB::insert(const QString &sql, const QVariantList &values)
{
    int rowId = -1;
    return exec(sql, values, &rowId) ? rowId : -1;
}

bool KesuDB::query(const QString &sql, const QVariantList &values, KesuDBResult *out)
{
    if (out)
        out->clear();
    KesuDBResult scratch;
    KesuDBResult *target = out ? out : &scratch;
    return runQuery(sql, values, [target](sqlite3_stmt *statement, QString *) {
        if (readRows(statement, target))
            return true;
        target->rows.clear();
        return false;
    });
}

bool KesuDB::queryRows(const QString &sql, const QVariantList &values,
                       const std::function<void(const KesuRow &)> &row)
{
    return queryRowsWhile(sql, values, [&row](const KesuRow &current) {
        row(current);
        return true;
    });
}

bool KesuDB::queryRowsWhile(const QString &sql, const QVariantList &values,
                            const std::function<bool(const KesuRow &)> &row)
{
    return stepRows(sql, values, row, nullptr);
}

bool KesuDB::queryList(const QString &sql, const QVariantList &values,
                       const std::function<void(const KesuRow &)> &row)
{
    const auto every = [&row](const KesuRow &current) {
        row(current);
        return true;
    };
    if (wholeReads > 0)
        return stepRows(sql, values, every, nullptr);
    QStringList leftOut;
    const bool ok = stepRows(sql, values, every, &leftOut);
    // Told with the lock released and the rows read, so that a listener may use the
    // database and no reader is interrupted. While the signals are held back, a later read
    // tells them.
    if (signalsBlocked())
        return ok;
    toldDamage += leftOut;
    for (const QString &text : qAsConst(leftOut))
        emit damagedRowFound(text);
    return ok;
}

bool KesuDB::readWhole(const std::function<bool()> &reads)
{
    ++wholeReads;
    const bool ok = reads();
    --wholeReads;
    return ok;
}

bool KesuDB::stepRows(const QString &sql, const QVariantList &values, const std::function<bool(const KesuRow &)> &row,
                      QStringList *leftOut)
{
    return runQuery(sql, values, [&](sqlite3_stmt *statement, QString *failure) {
        KesuRow current(statement);
        int step;
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
            current.damagedColumn = -1;
            const bool more = row(current);
            if (current.isDamaged()) {
                if (!leftOut) {
                    *failure = current.damagedText();
                    return false;
                }
                // A table full of damage is told by its first rows; the text of the others
                // is not even made.
                if (toldDamage.size() + leftOut->size() < maxToldDamage) {
                    const QString text = current.damagedText();
                    if (!toldDamage.contains(text) && !leftOut->contains(text))
                        *leftOut << text;
                }
            }
            if (!more)
                return true;
        }
        return step == SQLITE_DONE;
    });
}

bool KesuDB::runQuery(const QString &sql, const QVariantList &values,
                      const std::function<bool(sqlite3_stmt *, QString *)> &read)
{
    QMutexLocker locker(&mutex);
    if (!canRead())
        return false;
    lastError = errorText(ErrorOk);
    sqlite3_stmt *statement = nullptr;
    bool ok = prepareBound(sql, values, &statement);
    if (ok && statement) {
        QString failure;
        if (!read(statement, &failure)) {
            // A statement that fails while stepping (a damaged file, a constraint) is a
            // failure, not a shorter result; so is a row the reader found damaged.
            lastError = failure.isEmpty() ? fromUtf8OrLatin1(sqlite3_errmsg(handle)) : failure;
            logFailure(sql);
            ok = false;
        }
        release(statement, boundData);
    }
    return ok;
}

int KesuRow::size() const
{
    return sqlite3_data_count(statement);
}

// A column the row does not have reads as NULL, as a missing cell of a text row does.
bool KesuRow::isNull(int column) const
{
    return column < 0 || column >= size() || sqlite3_column_type(statement, column) == SQLITE_NULL;
}

bool KesuRow::readInteger(int column, qint64 min, qint64 max, qint64 *value) const
{
    *value = 0;
    if (column < 0 || column >= size())
        return true;
    qint64 n = 0;
    bool exact = true;
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        n = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_NULL:
        return true;
    case SQLITE_FLOAT: {
        // 2^63 is the first double beyond 64 bits; the integral doubles below it are exact.
        const double real = sqlite3_column_double(statement, column);
        exact = real >= -9223372036854775808.0 && real < 9223372036854775808.0 && real == double(qint64(real));
        n = exact ? qint64(real) : 0;
        break;
    }
    case SQLITE_TEXT: {
        const char *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const int length = sqlite3_column_bytes(statement, column);
        if (length == 0)
            return true;
        exact = exactInteger(bytes, length, &n);
        break;
    }
    default:
        exact = false;
        break;
    }
    if (!exact || n < min || n > max) {
        if (damagedColumn < 0)
            damagedColumn = column;
        return false;
    }
    *value = n;
    return true;
}

qint64 KesuRow::toInt64(int column) const
{
    qint64 value;
    readInteger(column, LLONG_MIN, LLONG_MAX, &value);
    return value;
}

int KesuRow::toInt(int column) const
{
    qint64 value;
    readInteger(column, INT_MIN, INT_MAX, &value);
    return int(value);
}

void KesuRow::markDamaged(int column) const
{
    if (damagedColumn < 0 && column >= 0 && column < size())
        damagedColumn = column;
}

QString KesuRow::damagedText() const
{
    if (damagedColumn < 0)
        return QString();
    const char *table = sqlite3_column_table_name(statement, damagedColumn);
    // As the file holds it, cut short: a damaged text may be long. The type is asked
    // before the text, which converts the value.
    const bool blob = sqlite3_column_type(statement, damagedColumn) == SQLITE_BLOB;
    QString value = blob ? QStringLiteral("BLOB") : text(damagedColumn);
    if (value.size() > 40)
        value = value.left(40) + QChar(0x2026);
    return QCoreApplication::translate("KesuDB", "Ein Eintrag der Tabelle %1 ist beschädigt: „%2“ in der Spalte %3 ist keine gültige Zahl.")
        .arg(table ? latin1(table) : QStringLiteral("?"), value, latin1(sqlite3_column_name(statement, damagedColumn)));
}

QString KesuRow::text(int column) const
{
    return column < 0 || column >= size() ? QString() : columnText(statement, column);
}

bool KesuDB::columns(const char *table, KesuDBResult *out)
{
    return query(QStringLiteral("SELECT *  FROM %1  LIMIT 0;").arg(QLatin1String(table)), out);
}

bool KesuDB::addMissingColumns(const char *table, const QList<QPair<QString, QString>> &wanted)
{
    KesuDBResult present;
    if (!columns(table, &present))
        return false;
    bool ok = true;
    for (const auto &column : wanted) {
        if (present.columns.contains(column.first, Qt::CaseInsensitive))
            continue;
        ok = exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;")
                      .arg(QLatin1String(table), column.first, column.second)) && ok;
    }
    return ok;
}

QStringList KesuDB::tables()
{
    KesuDBResult result;
    if (!query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='table';"), &result))
        return QStringList();
    QStringList names;
    for (const QStringList &row : qAsConst(result.rows))
        names << row.value(0);
    return names;
}

bool KesuDB::hasTable(const QString &name)
{
    return tables().contains(name, Qt::CaseSensitive);
}

bool KesuDB::ensureIndex(const char *table, const char *column)
{
    return exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 ( %2 );")
                    .arg(QLatin1String(table), QLatin1String(column)));
}

int KesuDB::count(const char *table, const char *where)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 ").arg(QLatin1String(table));
    if (where)
        sql += QString::fromUtf8(where);
    return countOf(sql + QLatin1Char(';'), QVariantList());
}

int KesuDB::count(const char *table, const QString &where, const QVariantList &values)
{
    return countOf(QStringLiteral("SELECT COUNT(*) FROM %1 %2;").arg(QLatin1String(table), where), values);
}

int KesuDB::countOf(const QString &sql, const QVariantList &values)
{
    KesuDBResult result;
    if (!query(sql, values, &result) || result.rows.isEmpty())
        return 0;
    const QString value = result.rows.first().value(0);
    return value.isEmpty() ? 0 : stringToInt(value);
}

bool KesuDB::vacuum()
{
    if (!handle || readLocked || writeLocked) {
        lastError = errorText(ErrorWriteLocked);
        return false;
    }
    return execSql("VACUUM;");
}

bool KesuDB::beginTransaction(const QString &name)
{
    const bool outermost = handle && sqlite3_get_autocommit(handle);
    if (!exec(QStringLiteral("SAVEPOINT %1;").arg(name)))
        return false;
    if (outermost)
        transactionSavepoint = name;
    return true;
}

bool KesuDB::commitTransaction(const QString &name)
{
    if (!exec(QStringLiteral("RELEASE SAVEPOINT %1;").arg(name)))
        return false;
    if (name == transactionSavepoint)
        transactionSavepoint.clear();
    return true;
}

bool KesuDB::rollbackTransaction(const QString &name)
{
    QMutexLocker locker(&mutex);
    if (!canWrite())
        return false;
    const bool outermost = name == transactionSavepoint;
    if (outermost)
        transactionSavepoint.clear();
    const QByteArray rollbackTo = QStringLiteral("ROLLBACK TO SAVEPOINT %1;").arg(name).toUtf8();
    const QByteArray release = QStringLiteral("RELEASE SAVEPOINT %1;").arg(name).toUtf8();
    return takeBack(outermost, rollbackTo.constData(), release.constData());
}

void KesuDB::readDescriptor()
{
    const QString savedError = lastError;
    const bool savedReadLock = readLocked;
    hasDescriptor = false;
    readLocked = false;
    KesuDBResult result;
    // Quietly: a file without the table is simply not of our family.
    {
        QMutexLocker locker(&mutex);
        sqlite3_stmt *statement = nullptr;
        if (handle && sqlite3_prepare_v2(handle, "SELECT * FROM Descriptor;", -1, &statement, nullptr) == SQLITE_OK)
            readRows(statement, &result);
        sqlite3_finalize(statement);
    }
    readLocked = savedReadLock;
    lastError = savedError;
    if (!result.rows.isEmpty() && result.rows.first().size() == 4) {
        const QStringList &row = result.rows.first();
        // A magic number that is no integer is no kind of ours, not the one it starts with.
        qint64 magic = -1;
        magicNumber = exactInteger(row.at(0), &magic) && magic >= INT_MIN && magic <= INT_MAX ? int(magic) : -1;
        versionText = row.at(1);
        readHash = row.at(2);
        writeHash = row.at(3);
        hasDescriptor = true;
    } else {
        magicNumber = -1;
        versionText.clear();
        readHash.clear();
        writeHash.clear();
    }
}

int KesuDB::magic()
{
    readDescriptor();
    return magicNumber;
}

QString KesuDB::version()
{
    readDescriptor();
    return versionText;
}

bool KesuDB::ensureDescriptor()
{
    if (!handle || readLocked || writeLocked) {
        lastError = errorText(ErrorWriteLocked);
        return false;
    }
    if (hasDescriptor)
        return true;
    // Made once and as a whole: a second call would drop the row the first one's caller
    // has just written, and a file left without its descriptor is no longer recognised.
    KesuTransaction transaction(this);
    hasDescriptor = transaction.isActive() && exec(QStringLiteral("DROP TABLE IF EXISTS Descriptor;"))
                    && exec(QString::fromLatin1(descriptorTable))
                    && exec(QStringLiteral("INSERT INTO Descriptor VALUES ( ?, ?, ?, ? );"),
                            {magicNumber, versionText, readHash, writeHash})
                    && transaction.commit();
    return hasDescriptor;
}

bool KesuDB::setMagic(int magic)
{
    return ensureDescriptor() && exec(QStringLiteral("UPDATE Descriptor SET magic = ?;"), {magic});
}

bool KesuDB::setVersion(const char *version)
{
    return ensureDescriptor()
           && exec(QStringLiteral("UPDATE Descriptor SET version = ?;"),
                   {QString::fromUtf8(version ? version : "").left(128)});
}

bool KesuDB::setReadPassword(const char *password)
{
    const QString hash = password ? hashPassword(password) : QString();
    if (password && hash.isEmpty())
        return false;
    return ensureDescriptor() && exec(QStringLiteral("UPDATE Descriptor SET rdPasswd = ?;"), {hash});
}

bool KesuDB::setWritePassword(const char *password)
{
    const QString hash = password ? hashPassword(password) : QString();
    if (password && hash.isEmpty())
        return false;
    return ensureDescriptor() && exec(QStringLiteral("UPDATE Descriptor SET wrPasswd = ?;"), {hash});
}

bool KesuDB::checkReadPassword(const char *password)
{
    if (!password) {
        readLocked = true;
        return false;
    }
    readDescriptor();
    readLocked = !verifyPassword(password, readHash);
    return !readLocked;
}

bool KesuDB::checkWritePassword(const char *password)
{
    if (!password) {
        writeLocked = true;
        return false;
    }
    readDescriptor();
    writeLocked = !verifyPassword(password, writeHash);
    return !writeLocked;
}

QString KesuDB::hashPassword(const char *password)
{
    if (!password)
        return QString();
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting))
        return QString();
    auto data = std::make_unique<crypt_data>();
    const char *hash = crypt_r(password, setting, data.get());
    if (!hash || hash[0] == '*')
        return QString();
    return QString::fromLatin1(hash);
}

bool KesuDB::verifyPassword(const char *password, const QString &storedHash)
{
    if (!password || storedHash.isEmpty())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    auto data = std::make_unique<crypt_data>();
    const char *hash = crypt_r(password, stored.constData(), data.get());
    if (!hash || hash[0] == '*')
        return false;
    const QByteArray computed(hash);
    if (computed.size() != stored.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < stored.size(); ++i)
        difference |= static_cast<unsigned char>(computed.at(i) ^ stored.at(i));
    return difference == 0;
}

KesuTransaction::KesuTransaction(KesuDB *db)
    : db(db), active(false)
{
    static int counter = 0;
    name = QStringLiteral("kesu_tx_%1").arg(counter++);
    active = db && db->beginTransaction(name);
}

KesuTransaction::~KesuTransaction()
{
    if (active)
        rollback();
}

bool KesuTransaction::commit()
{
    if (!active)
        return false;
    if (db->commitTransaction(name)) {
        active = false;
        return true;
    }
    rollback();
    return false;
}

void KesuTransaction::rollback()
{
    if (!active)
        return;
    // Keep the error that made us roll back, not one of the rollback itself.
    const QString cause = db->lastErrorText();
    db->rollbackTransaction(name);
    db->setLastError(cause);
    active = false;
}

KesuStatement::KesuStatement(KesuDB *db, const QString &sql)
    : db(db), sql(sql)
{
    QMutexLocker locker(&db->mutex);
    if (!db->canWrite())
        return;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db->handle, text.constData(), text.size() + 1, &statement, nullptr) != SQLITE_OK) {
        db->lastError = fromUtf8OrLatin1(sqlite3_errmsg(db->handle));
        db->logFailure(sql);
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

KesuStatement::~KesuStatement()
{
    sqlite3_finalize(statement);
}

bool KesuStatement::start(int count)
{
    db->mutex.lock();
    if (sqlite3_bind_parameter_count(statement) != count) {
        db->lastError = QStringLiteral("%1 values for %2 placeholders").arg(count).arg(sqlite3_bind_parameter_count(statement));
        db->logFailure(sql);
        db->mutex.unlock();
        return false;
    }
    return true;
}

bool KesuStatement::bind(int index, int value)
{
    return sqlite3_bind_int64(statement, index, value) == SQLITE_OK;
}

bool KesuStatement::bind(int index, const QString &value)
{
    db->boundData.append(value.toUtf8());
    const QByteArray &text = db->boundData.last();
    return sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_STATIC) == SQLITE_OK;
}

bool KesuStatement::finish(bool bound)
{
    bool ok = bound;
    if (!ok) {
        db->lastError = fromUtf8OrLatin1(sqlite3_errmsg(db->handle));
        db->logFailure(sql);
    } else if (!runToEnd(statement)) {
        db->lastError = fromUtf8OrLatin1(sqlite3_errmsg(db->handle));
        db->logFailure(sql);
        ok = false;
    }
    release(statement, db->boundData);
    db->mutex.unlock();
    return ok;
}

bool KesuStatement::exec(const QVariantList &values)
{
    if (!statement || !start(values.size()))
        return false;
    return finish(bindValues(db->handle, statement, values, &db->lastError, db->boundData));
}
