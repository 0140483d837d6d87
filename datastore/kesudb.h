#ifndef KESUDB_H
#define KESUDB_H

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// The result of a query: column names, declared column types and rows of texts
// (an SQL NULL is a null text).
struct KesuDBResult
{
    QStringList columns;
    QStringList types;
    QList<QStringList> rows;

    void clear()
    {
        columns.clear();
        types.clear();
        rows.clear();
    }
};

// One row of a query while it is read (KesuDB::queryRows): numbers come as numbers,
// texts as the rows of KesuDBResult carry them.
//
// A column read as an integer holds one exactly or the row is damaged: a value read as
// something else (its leading digits, its integral part) would be written back as that
// at the next save. The query that hands out a damaged row fails with damagedText().
class KesuRow
{
public:
    int size() const;
    bool isNull(int column) const;
    // The stored integer: an INTEGER, a REAL that is an integer exactly, or a text of an
    // optional sign and decimal digits and nothing else. NULL and the empty text (which
    // older files hold for "none") read as 0. Any other value reads as 0 and marks the
    // row damaged.
    qint64 toInt64(int column) const;
    // The same within 32 bits: a value beyond them marks the row damaged too.
    int toInt(int column) const;
    QString text(int column) const;
    // Whether a value read as an integer so far was none.
    bool isDamaged() const { return damagedColumn >= 0; }
    // The first column read as an integer that was none, or -1.
    int firstDamagedColumn() const { return damagedColumn; }
    // The first damaged value with its table and column, as the user reads it.
    QString damagedText() const;
    // Marks the row damaged at a column whose text holds numbers (a list of them) of which
    // the reader found one to be none, as a damaged integer column does.
    void markDamaged(int column) const;

private:
    friend class KesuDB;
    explicit KesuRow(sqlite3_stmt *statement) : statement(statement) {}
    bool readInteger(int column, qint64 min, qint64 max, qint64 *value) const;
    sqlite3_stmt *statement;
    // Set by the reads, cleared for every row.
    mutable int damagedColumn = -1;
};

// Something the user should be told once, for example that opening a file upgraded it.
// The data store only collects notices; the window that opened the file shows them.
struct KesuNotice
{
    QString title;
    QString text;
};

// One SQLite database file. It recognises what kind of database a file is through its
// Descriptor table (schema magic number, version text, read and write password hashes),
// derives read and write locks from that table and the file's access rights, and keeps
// a numbered, translated text of the last failure. It never shows anything itself: a
// failed open() leaves its message in openError(), an upgrade its notice in notices().
//
// Values always travel bound to '?' placeholders (the overloads taking a QVariantList);
// the text-only operations are for fixed statements of the program's own. A statement
// with placeholders is prepared once and kept for the next call with the same text, so
// that a loop of inserts or reads does not parse its statement again for every row.
class KesuDB : public QObject
{
    Q_OBJECT

public:
    enum ErrorCode {
        ErrorOk = 0,
        ErrorNoDatabase = 1,
        ErrorAccessLocked = 2,
        ErrorReadLocked = 3,
        ErrorWriteLocked = 4,
        ErrorLayout = 5,
        ErrorResults = 7,
        ErrorWrongType = 8,
        ErrorInvalidIndex = 9
    };

    KesuDB();
    ~KesuDB() override;

    bool open(const QString &path, bool readOnly = false);
    // Why the last open() failed, as the user reads it: the path, "<br>" and the reason;
    // empty after an open() that succeeded.
    QString openError() const { return openFailure; }
    void close();
    bool isOpen() const { return handle != nullptr; }
    QString path() const { return fileName; }

    // The file-recognition hook of open(); derived databases compare the magic number,
    // set new files up and lock files of the wrong kind.
    virtual bool checkType();

    static QString errorText(int code);
    static QString sqliteVersion();

    QString lastErrorText() const { return lastError; }
    void setLastError(const QString &text) { lastError = text; }
    void setLastError(int code) { lastError = errorText(code); }
    // Notices collected since they were last taken (by open() and the upgrades it runs).
    void addNotice(const QString &title, const QString &text) { pendingNotices << KesuNotice{title, text}; }
    QList<KesuNotice> takeNotices();
    bool isReadLocked() const { return readLocked; }
    bool isWriteLocked() const { return writeLocked; }

    // Fixed statements given as text (one or more statements for execSql/exec).
    //
    // Where the new row's ID is taken (rowId, insert(), execInsert()), it is one a record
    // can have: a row the file gives an ID outside 1 to INT_MAX is taken back with all
    // its statement did, and the write fails with a text naming the table.
    bool execSql(const char *sql, int *rowId = nullptr);
    bool exec(const QString &sql, int *rowId = nullptr);
    int insert(const QString &sql);
    int execInsert(const char *sql);
    bool querySql(const char *sql, KesuDBResult *out);
    bool query(const QString &sql, KesuDBResult *out);

    // One statement with '?' placeholders and the values bound to them. A null or
    // invalid QVariant binds NULL, numbers bind as numbers, QByteArray as a blob and
    // everything else as UTF-8 text.
    bool exec(const QString &sql, const QVariantList &values, int *rowId = nullptr);
    int insert(const QString &sql, const QVariantList &values);
    bool query(const QString &sql, const QVariantList &values, KesuDBResult *out);
    // The same query, each row handed to `row` as it is read instead of being collected
    // as texts. `row` must not use the database. False (with lastError) as query(), and
    // at the first row in which `row` read a damaged integer (KesuRow::damagedText()).
    bool queryRows(const QString &sql, const QVariantList &values, const std::function<void(const KesuRow &)> &row);
    // The same while `row` returns true: the rows after the one it refused are not read,
    // so that a reader that has seen enough of a large table stops at once. Stopping is
    // no failure.
    bool queryRowsWhile(const QString &sql, const QVariantList &values, const std::function<bool(const KesuRow &)> &row);
    // A list of records (a register table): as queryRows, but a row in which `row` read a
    // damaged value is left out and the rows after it are read on, so that one damaged row
    // does not hide every other; `row` keeps what it made of a row only while
    // KesuRow::isDamaged() is false. The row stays in the file as it is, and is told once
    // through damagedRowFound() after the read. Inside readWhole() the read fails at a
    // damaged row instead, as queryRows does.
    bool queryList(const QString &sql, const QVariantList &values, const std::function<void(const KesuRow &)> &row);
    // Runs `reads` (and returns what it returns) with every list read failing at a damaged
    // row: for a caller that reads a record by its key, or writes on the strength of a
    // whole list (a merge against the stored records, a check that nothing uses a record),
    // which must not take a list that lacks a row for all there is.
    bool readWhole(const std::function<bool()> &reads);

    // The damaged rows told since the file was opened; past this many, list reads leave
    // further ones out without telling them.
    static constexpr int maxToldDamage = 100;

    bool columns(const char *table, KesuDBResult *out);
    // Adds every column of the list (name, declaration) that the table lacks.
    bool addMissingColumns(const char *table, const QList<QPair<QString, QString>> &wanted);
    QStringList tables();
    bool hasTable(const QString &name);
    // Adds an index on the column ("<table>_<column>") unless the table has it; indexes
    // are SQLite's own business, so a file that gains one stays readable as before.
    bool ensureIndex(const char *table, const char *column);
    int count(const char *table, const char *where = nullptr);
    int count(const char *table, const QString &where, const QVariantList &values);
    bool vacuum();

    // Several writes as one: a savepoint, so that transactions may nest.
    bool beginTransaction(const QString &name);
    bool commitTransaction(const QString &name);
    bool rollbackTransaction(const QString &name);

    void readDescriptor();
    int magic();
    QString version();
    bool ensureDescriptor();
    bool setMagic(int magic);
    bool setVersion(const char *version);
    bool setReadPassword(const char *password);
    bool setWritePassword(const char *password);
    bool checkReadPassword(const char *password);
    bool checkWritePassword(const char *password);

    // Password hashes: new ones in a modern salted scheme; stored ones (old DES hashes
    // too) verified with crypt() and compared in constant time.
    static QString hashPassword(const char *password);
    static bool verifyPassword(const char *password, const QString &storedHash);

    // Direct access for the backup copy; null while closed.
    sqlite3 *connection() const { return handle; }

signals:
    void newDB();
    // A list read left out a damaged row not told before since the file was opened;
    // `text` is its KesuRow::damagedText(). Emitted once the read is over, never inside it.
    void damagedRowFound(const QString &text);

protected:
    int requiredMagic;
    bool hasDescriptor;

private:
    friend class KesuStatement;
    bool canWrite();
    int countOf(const QString &sql, const QVariantList &values);
    bool canRead();
    bool prepareBound(const QString &sql, const QVariantList &values, sqlite3_stmt **statement);
    bool runQuery(const QString &sql, const QVariantList &values,
                  const std::function<bool(sqlite3_stmt *, QString *)> &read);
    // The rows handed to `row`; a damaged one fails the read, or is left out and its text
    // collected in `leftOut` (when not told before) while one is given.
    bool stepRows(const QString &sql, const QVariantList &values, const std::function<bool(const KesuRow &)> &row,
                  QStringList *leftOut);
    void finalizeStatements();
    void logFailure(const QString &sql);
    // Runs `write`, an insert whose new row's ID the caller takes into `rowId`; a row whose
    // ID is none the program can hold (outside 1 to INT_MAX) is taken back and refused.
    bool writeNewRow(const QString &sql, const std::function<bool()> &write, int *rowId);
    QString storedTableName(const QString &sql);
    // Runs a fixed statement of one's own, kept prepared; false with SQLite's message.
    bool runKept(const QString &sql);
    // Rolls a savepoint back and releases it; `outermost` when it began the transaction.
    bool takeBack(bool outermost, const char *rollbackTo, const char *release);

    // Prepared statements by their text, kept until the file is closed; the one used
    // longest ago goes when the cache is full.
    struct CachedStatement
    {
        sqlite3_stmt *statement;
        bool single;
        quint64 lastUse;
    };
    QHash<QString, CachedStatement> statementCache;
    quint64 statementUses = 0;
    // The bytes of the texts bound to the statement that runs now.
    QVector<QByteArray> boundData;

    QString lastError;
    QString openFailure;
    QList<KesuNotice> pendingNotices;
    sqlite3 *handle;
    QString fileName;
    bool readLocked;
    bool writeLocked;
    int magicNumber;
    QString versionText;
    QString readHash;
    QString writeHash;
    QMutex mutex;
    // The savepoint of beginTransaction() that began the open transaction, if any.
    QString transactionSavepoint;
    // The damaged rows told since the file was opened, and how deep readWhole() runs.
    QStringList toldDamage;
    int wholeReads = 0;
};

// Runs a group of writes as one transaction: rolled back unless commit() was called.
class KesuTransaction
{
public:
    explicit KesuTransaction(KesuDB *db);
    ~KesuTransaction();
    bool isActive() const { return active; }
    // Makes the writes permanent; false (and rolled back) when that fails.
    bool commit();
    void rollback();

private:
    Q_DISABLE_COPY(KesuTransaction)
    KesuDB *db;
    QString name;
    QString savedError;
    bool active;
};

// One writing statement prepared once and run many times with different values, for
// the bulk writes of a whole competition inside one transaction.
class KesuStatement
{
public:
    KesuStatement(KesuDB *db, const QString &sql);
    ~KesuStatement();
    bool isValid() const { return statement != nullptr; }
    // Binds the values and runs the statement; false (with SQLite's message as the
    // database's last error) when it fails.
    bool exec(const QVariantList &values);
    // The same with the values given one by one (integers and texts), without a list of
    // variants to build for every row.
    template <typename... Values>
    bool run(const Values &...values)
    {
        if (!statement || !start(int(sizeof...(Values))))
            return false;
        int index = 0;
        const bool bound = (bind(++index, values) && ...);
        return finish(bound);
    }

private:
    Q_DISABLE_COPY(KesuStatement)
    bool start(int count);
    bool bind(int index, int value);
    bool bind(int index, const QString &value);
    bool finish(bool bound);

    KesuDB *db;
    QString sql;
    sqlite3_stmt *statement = nullptr;
};

#endif // KESUDB_H
