/*
 * Keeps the settings of the open database file as key/value text rows in one table, with typed
 * getters and setters over them. The one instance is reached through instance(). setDB() binds it
 * and creates the table; before that, get() hands back defaults and writes fail. Every read goes
 * through get() and every text write through write(). write() looks the key up to choose between
 * delete, update and insert, and runs that statement inside its own numbered savepoint. Pictures
 * are stored as base64 PNG text and read back through ImageReader.
 */
#include "kesuprops.h"

#include "filehelpers.h"
#include "imagereader.h"
#include "kesudb.h"
#include "texthelpers.h"

#include <QBuffer>
#include <QDebug>

namespace {
const char *const propsTable = "KesuProps";
// The object instance() returns. Each constructor sets it, so the most recently constructed
// KesuProps wins.
KesuProps *designated = nullptr;
// Cache behind cachedNameFormat(), refreshed by nameFormat() and setNameFormat().
bool nameFormatFlag = false;
// The longest value, in UTF-8 bytes, that write() accepts; setString() cuts its text to this
// length.
const int largestValue = 1023;

// Builds a per-number key: prefix "HEADER_LOGO_" and n = 1 give "HEADER_LOGO_1".
QByteArray numbered(const char *prefix, int n)
{
    return QByteArray(prefix) + QByteArray::number(n);
}
}

KesuProps::KesuProps()
    : db(nullptr), counter(0)
{
    designated = this;
}

KesuProps *KesuProps::instance()
{
    // The constructor stores itself in designated, so the new object needs no assignment here.
    if (!designated)
        new KesuProps;
    return designated;
}

void KesuProps::setDB(KesuDB *database)
{
    db = database;
    createTable();
}

void KesuProps::createTable()
{
    if (db && !db->hasTable(QString::fromLatin1(propsTable)))
        db->exec(QStringLiteral("CREATE TABLE %1 ( key VARCHAR(64), value VARCHAR(1024));")
                     .arg(QLatin1String(propsTable)));
}

QString KesuProps::get(const char *key, const char *defaultValue, bool *found)
{
    if (found)
        *found = false;
    // With no database or no key, the default comes back and found stays false; a failed query
    // also counts as not found.
    if (db && key) {
        KesuDBResult result;
        if (db->query(QStringLiteral("SELECT value FROM %1 WHERE key = ?;").arg(QLatin1String(propsTable)),
                      {QString::fromUtf8(key)}, &result)
            && !result.rows.isEmpty()) {
            if (found)
                *found = true;
            // The first matching row wins, and an SQL NULL comes back as a null text.
            return result.rows.first().value(0);
        }
    }
    return fromUtf8OrLatin1(defaultValue);
}

int KesuProps::getInt(const char *key, int defaultValue, bool *found)
{
    bool exists = false;
    const QString value = get(key, nullptr, &exists);
    if (found)
        *found = exists;
    // A value that is no number exactly is damaged and reads as the default, as an empty
    // one does: read as its leading digits it would be a setting nobody made.
    int number = 0;
    return exists && exactInt(value, &number) ? number : defaultValue;
}

bool KesuProps::getBool(const char *key, bool defaultValue, bool *found)
{
    // Only a stored 1 is true, so a stored "2" reads false. A damaged value falls back to the
    // default, so a default of true gives 1.
    return getInt(key, defaultValue ? 1 : 0, found) == 1;
}

bool KesuProps::write(const char *key, const QString *value)
{
    if (!db || !key)
        return false;
    if (value && value->toUtf8().size() > largestValue) {
        qDebug("KesuProps: value of %s too long", key);
        return false;
    }
    // The table has no unique key, so this lookup decides between UPDATE and INSERT; inserting
    // without it would add a second row for the same key.
    bool exists = false;
    get(key, nullptr, &exists);
    // Removing a key that is absent changes nothing and succeeds without opening a transaction.
    if (!value && !exists)
        return true;

    const QString table = QLatin1String(propsTable);
    QString statement;
    QVariantList values;
    if (!value) {
        statement = QStringLiteral("DELETE FROM %1 WHERE key = ?;").arg(table);
        values << QString::fromUtf8(key);
    } else if (exists) {
        statement = QStringLiteral("UPDATE %1 SET value = ? WHERE key = ? ;").arg(table);
        values << *value << QString::fromUtf8(key);
    } else {
        statement = QStringLiteral("INSERT INTO %1 VALUES ( ?, ? );").arg(table);
        values << QString::fromUtf8(key) << *value;
    }
    // Each write takes a fresh savepoint name from the counter, for example props_0 and then
    // props_1.
    const int n = counter++;
    const QString transaction = QStringLiteral("props_%1").arg(n);
    // The key is named in the log; values may be personal and stay out of it.
    qDebug("%s", qPrintable(QStringLiteral("BEGIN TRANSACTION %1;%2 [%3]").arg(transaction, statement, QString::fromUtf8(key))));
    const bool ok = db->beginTransaction(transaction) && db->exec(statement, values);
    if (ok) {
        qDebug("COMMIT TRANSACTION %s;", qPrintable(transaction));
        // The commit's own result is returned, so a failed commit still reports failure.
        return db->commitTransaction(transaction);
    }
    qDebug("ROLLBACK TRANSACTION %s;", qPrintable(transaction));
    db->rollbackTransaction(transaction);
    return false;
}

bool KesuProps::set(const char *key, const char *value)
{
    if (!value)
        return write(key, nullptr);
    const QString text = QString::fromUtf8(value);
    return write(key, &text);
}

bool KesuProps::setInt(const char *key, int value)
{
    return set(key, QByteArray::number(value).constData());
}

bool KesuProps::setString(const char *key, const QString &value)
{
    // The text is cut to largestValue bytes first, so write() never refuses a long string for its
    // length.
    return set(key, value.toUtf8().left(largestValue).constData());
}

QImage KesuProps::getImage(const char *key, bool *found, const ImageReader::Form &form, QByteArray *png)
{
    bool exists = false;
    const QString value = get(key, nullptr, &exists);
    if (found)
        *found = exists;
    // Cleared first, so a caller is not left with the bytes of an earlier picture when nothing is
    // read.
    if (png)
        png->clear();
    // A key holding an empty text, as setImage() stores for a null image, counts as found but
    // yields a null picture.
    if (!exists || value.isEmpty())
        return QImage();
    return ImageReader::readData(QByteArray::fromBase64(value.toUtf8()), key, form, png);
}

bool KesuProps::setImage(const char *key, const QImage &image)
{
    if (!db || !key)
        return false;
    QByteArray png;
    // A null image leaves png empty, so an empty text is stored rather than the key being removed.
    if (!image.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // Same update-or-insert choice as write(), because the table has no unique key.
    bool exists = false;
    get(key, nullptr, &exists);
    const QString table = QLatin1String(propsTable);
    const QString encoded = QString::fromLatin1(png.toBase64());
    const int n = counter++;
    const QString transaction = QStringLiteral("props_%1").arg(n);
    bool ok = db->beginTransaction(transaction);
    if (exists)
        ok = ok && db->exec(QStringLiteral("UPDATE %1 SET value = ? WHERE key = ? ;").arg(table),
                            {encoded, QString::fromUtf8(key)});
    else
        ok = ok && db->exec(QStringLiteral("INSERT INTO %1 VALUES ( ?, ? );").arg(table),
                            {QString::fromUtf8(key), encoded});
    if (ok)
        return db->commitTransaction(transaction);
    db->rollbackTransaction(transaction);
    return false;
}

bool KesuProps::nameFormat()
{
    // Only a stored 1 selects the alternative format, and each read also refreshes the cache.
    nameFormatFlag = instance()->getInt("NAMEFORMAT", 0) == 1;
    return nameFormatFlag;
}

void KesuProps::setNameFormat(int format)
{
    nameFormatFlag = format == 1;
    instance()->setInt("NAMEFORMAT", format);
}

bool KesuProps::cachedNameFormat()
{
    return nameFormatFlag;
}

bool KesuProps::isStartgemeinschaft(int n)
{
    // Without a stored value, numbers above 1 default to on and 0 and 1 to off. Any positive
    // stored value counts as on.
    return instance()->getInt(numbered("STARTGEMEINSCHAFT_", n).constData(), n > 1 ? 1 : 0) > 0;
}

void KesuProps::setStartgemeinschaft(int n, bool on)
{
    instance()->setInt(numbered("STARTGEMEINSCHAFT_", n).constData(), on ? 1 : 0);
}

int KesuProps::defaultClub() { return instance()->getInt("DEFAULT_CLUB", 0); }
void KesuProps::setDefaultClub(int id) { instance()->setInt("DEFAULT_CLUB", id); }
bool KesuProps::headerLayout() { return instance()->getInt("HEADER_LAYOUT", 0) == 1; }
void KesuProps::setHeaderLayout(int layout) { instance()->setInt("HEADER_LAYOUT", layout); }
int KesuProps::headerContent() { return instance()->getInt("HEADER_CONTENT", 7); }
void KesuProps::setHeaderContent(int content) { instance()->setInt("HEADER_CONTENT", content); }
bool KesuProps::bannerLayout() { return instance()->getInt("BANNER_LAYOUT", 1) != 0; }
void KesuProps::setBannerLayout(int layout) { instance()->setInt("BANNER_LAYOUT", layout); }
int KesuProps::headerMaxHeight() { return instance()->getInt("HEADER_MAX_HEIGHT", 64); }
void KesuProps::setHeaderMaxHeight(int height) { instance()->setInt("HEADER_MAX_HEIGHT", height); }

char KesuProps::decimalSeparator()
{
    const QString value = instance()->get("DEZIMALSEPARATION", ",");
    // An empty stored text gives '\0'. setDecimalSeparator('\0') produces exactly that by storing
    // an empty text.
    return value.isEmpty() ? '\0' : value.at(0).toLatin1();
}

void KesuProps::setDecimalSeparator(char separator)
{
    const char text[2] = {separator, '\0'};
    instance()->set("DEZIMALSEPARATION", text);
}

QImage KesuProps::headerLogo(int n, QByteArray *png)
{
    const QByteArray key = numbered("HEADER_LOGO_", n);
    // A page header shows its logos at most as wide as its banner: the worker fits them
    // into it and encodes the PNG that each document's header writes, so that neither is
    // done again for every document.
    ImageReader::Form form(QSize(730, 730));
    form.fit = true;
    form.png = true;
    bool found = false;
    // found tells a missing key from one stored with an empty or unreadable picture; only a
    // missing key leads on to the files.
    QImage image = instance()->getImage(key.constData(), &found, form, png);
    if (found)
        return image;
    qDebug("logo %s not present", key.constData());
    // The pictures a page header starts with, when the folder holds them as files.
    const QString file = n == 0 ? QStringLiteral("logo_left.png") : n == 1 ? QStringLiteral("logo_right.png") : QString();
    if (!file.isEmpty() && isRegularFile(file))
        image = ImageReader::readFile(file, key.constData(), form, png);
    // Stored even when null, so the next call finds the key and does not look for the file again.
    setHeaderLogo(n, image);
    return image;
}

void KesuProps::setHeaderLogo(int n, const QImage &image)
{
    instance()->setImage(numbered("HEADER_LOGO_", n).constData(), image);
}
