#ifndef KESUPROPS_H
#define KESUPROPS_H

#include "blobhelpers.h"
#include "imagereader.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

class KesuDB;

// The settings that belong to a database file rather than to the user: key/value rows
// of the table KesuProps in the open file. One instance per process, bound to the
// database right after it is opened; until then reads give their defaults and writes
// fail. Every write runs in its own numbered transaction.
class KesuProps : public QObject
{
    Q_OBJECT

public:
    KesuProps();

    static KesuProps *instance();

    void setDB(KesuDB *db);
    KesuDB *database() const { return db; }
    void createTable();

    QString get(const char *key, const char *defaultValue = nullptr, bool *found = nullptr);
    int getInt(const char *key, int defaultValue = 0, bool *found = nullptr);
    bool getBool(const char *key, bool defaultValue = false, bool *found = nullptr);
    // A null value removes the key.
    bool set(const char *key, const char *value);
    bool setInt(const char *key, int value);
    bool setString(const char *key, const QString &value);
    // A stored picture through the capped ImageReader, in the form asked for: null when it
    // is over the cap. A vector picture is drawn to fit into the form's size; with the
    // form's png, `png` (when given) receives the picture as PNG.
    QImage getImage(const char *key, bool *found = nullptr, const ImageReader::Form &form = ImageReader::Form(),
                    QByteArray *png = nullptr);
    bool setImage(const char *key, const QImage &image);

    // Typed keys.
    static bool nameFormat();
    static void setNameFormat(int format);
    // The name format as last read or set, without touching the database.
    static bool cachedNameFormat();
    static bool isStartgemeinschaft(int n);
    static void setStartgemeinschaft(int n, bool on);
    static int defaultClub();
    static void setDefaultClub(int id);
    static bool headerLayout();
    static void setHeaderLayout(int layout);
    static int headerContent();
    static void setHeaderContent(int content);
    static bool bannerLayout();
    static void setBannerLayout(int layout);
    static int headerMaxHeight();
    static void setHeaderMaxHeight(int height);
    static char decimalSeparator();
    static void setDecimalSeparator(char separator);
    // A page header's logo, fitted into the 730 x 730 pixels of the header's banner;
    // `png` (when given) receives it as PNG, made by the picture worker and kept with the
    // picture, which the header's logo files are written from.
    static QImage headerLogo(int n, QByteArray *png = nullptr);
    static void setHeaderLogo(int n, const QImage &image);

private:
    bool write(const char *key, const QString *value);

    KesuDB *db;
    int counter;
};

#endif // KESUPROPS_H
