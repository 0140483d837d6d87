/*
 * Writes a copy of a SQLite database, either from an open connection or from a file opened
 * read-only. The copy is written into a temporary file in the target's folder through the backup
 * API and checked with quick_check, and only then renamed onto the target. Each failure leaves a
 * message in error, and the temporary file is removed when its QTemporaryFile goes out of scope.
 */
#include "databasecopy.h"

#include "filehelpers.h"
#include "kesudb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

QString sqliteError(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("SQLite");
}

bool quickCheck(sqlite3 *db, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    bool ok = false;
    // quick_check returns the single row "ok" when it finds no problem; otherwise its first row
    // holds the first problem found, and that becomes the error.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW) {
        const auto *result = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        ok = result && qstrcmp(result, "ok") == 0;
        if (!ok)
            *error = QString::fromUtf8(result ? result : "quick_check");
    } else {
        *error = sqliteError(db);
    }
    sqlite3_finalize(statement);
    return ok;
}

bool copyConnection(sqlite3 *source, const QString &target, QString *error)
{
    if (!source) {
        *error = QCoreApplication::translate("KesuDB", "Keine Datenbank geöffnet.");
        return false;
    }
    const QFileInfo info(target);
    // The temporary file lies in the target's folder, so the final rename stays within one file
    // system.
    QTemporaryFile temporary(info.absolutePath() + QLatin1Char('/') + info.fileName()
                             + QStringLiteral(".XXXXXX"));
    if (!temporary.open()) {
        *error = temporary.errorString();
        return false;
    }
    const QString temporaryName = temporary.fileName();
    // Only the name is kept; the file stays on disk until the QTemporaryFile object is destroyed,
    // so SQLite can open it by name.
    temporary.close();

    sqlite3 *copyDb = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(temporaryName).constData(), &copyDb,
                              SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup *backup = sqlite3_backup_init(copyDb, "main", source, "main");
        // A page count of -1 copies every page in one step; SQLITE_DONE means the copy is
        // complete.
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // finish releases the backup in every case, including after a failed step.
        if (backup)
            sqlite3_backup_finish(backup);
        if (!ok)
            *error = sqliteError(copyDb);
        else
            ok = quickCheck(copyDb, error);
    } else {
        *error = sqliteError(copyDb);
    }
    // The copy is closed before the rename, so that the target gets a finished file.
    sqlite3_close(copyDb);

    if (ok && std::rename(QFile::encodeName(temporaryName).constData(),
                          QFile::encodeName(target).constData()) != 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        ok = false;
    }
    // After a successful rename the temporary name no longer exists, so automatic removal is
    // turned off; after any failure the destructor deletes the partial copy.
    if (ok)
        temporary.setAutoRemove(false);
    return ok;
}

} // namespace

bool DatabaseCopy::copy(KesuDB &source, const QString &target, QString *error)
{
    QString ignored;
    // A caller that passes no error pointer still gets the result; the message goes into a local
    // string.
    return copyConnection(source.connection(), target, error ? error : &ignored);
}

bool DatabaseCopy::copy(const QString &source, const QString &target, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    if (!isRegularFile(source, error))
        return false;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *error = sqliteError(db);
        // The handle is closed even when opening fails, since SQLite may hand one back together
        // with the error.
        sqlite3_close(db);
        return false;
    }
    const bool ok = copyConnection(db, target, error);
    sqlite3_close(db);
    return ok;
}
