#ifndef KESUDB_H
#define KESUDB_H

#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariant>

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
// the text-only operations are for fixed statements of the program's own.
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

    bool columns(const char *table, KesuDBResult *out);
    // Adds every column of the list (name, declaration) that the table lacks.
    bool addMissingColumns(const char *table, const QList<QPair<QString, QString>> &wanted);
    QStringList tables();
    bool hasTable(const QString &name);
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

protected:
    int requiredMagic;
    bool hasDescriptor;

private:
    friend class KesuStatement;
    bool canWrite();
    int countOf(const QString &sql, const QVariantList &values);
    bool canRead();
    bool prepareBound(const QString &sql, const QVariantList &values, sqlite3_stmt **statement);
    void logFailure(const QString &sql);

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

private:
    Q_DISABLE_COPY(KesuStatement)
    KesuDB *db;
    QString sql;
    sqlite3_stmt *statement = nullptr;
};

#endif // KESUDB_H
