/*
 * Tests KesuProps, a singleton settings store kept in the KesuProps table of one KesuDB file. Each
 * slot checks one area: defaults before a database is bound, fallback reads and strict number
 * parsing, and insert, update and delete through set. Other slots cover typed accessors with their
 * cached values, image storage, and header logos, which may come from a file or the store and are
 * size-capped, fitted and PNG-encoded. All slots share the db member and the singleton, and QtTest
 * runs slots in declaration order. So defaultsBeforeBinding must run before setDB, and every later
 * slot relies on that binding and on values written earlier.
 */
#include "craftedimage.h"
#include "filehelpers.h"
#include "imagereader.h"
#include "kesudb.h"
#include "kesuprops.h"
#include "tumocoretest.h"

#include <QFile>
#include <QPainter>

class TestKesuProps : public QObject
{
    Q_OBJECT

private:
    // Opened once in initTestCase and bound to the singleton in defaultsBeforeBinding; the
    // locked-file slot rebinds to it at the end.
    KesuDB db;

    // The key is passed as a bound parameter, so keys containing quotes are counted exactly.
    int rowsOf(const char *key)
    {
        return db.count("KesuProps", QStringLiteral("WHERE key = ?"), {QString::fromLatin1(key)});
    }

private slots:
    void initTestCase();
    void defaultsBeforeBinding();
    void readsFallBackToDefaults();
    void damagedNumberReadsAsTheDefault_data();
    void damagedNumberReadsAsTheDefault();
    void setInsertsUpdatesAndDeletes();
    void quotesAreStoredExactly();
    void typedAccessorsHaveTheirDefaults();
    void decimalSeparatorAndNameFormat();
    void imagesRoundTrip();
    void headerLogoIsReadOnceFromItsFile();
    void headerLogoOverTheCapIsNotDecoded_data();
    void headerLogoOverTheCapIsNotDecoded();
    void headerLogoIsFittedToTheBannerAsPng_data();
    void headerLogoIsFittedToTheBannerAsPng();
    void lockedFileRefusesWrites();
};

void TestKesuProps::initTestCase()
{
    QVERIFY(db.open(QStringLiteral("props.ldb")));
}

void TestKesuProps::defaultsBeforeBinding()
{
    // With no database bound, reads give built-in defaults such as 64 and writes fail.
    QVERIFY(!KesuProps::nameFormat());
    QCOMPARE(KesuProps::headerMaxHeight(), 64);
    QVERIFY(!KesuProps::instance()->set("x", "1"));
    QVERIFY(!KesuProps::instance()->setImage("x", QImage()));
    KesuProps::instance()->setDB(&db);
    // Binding the database creates the table.
    QVERIFY(db.hasTable(QStringLiteral("KesuProps")));
}

void TestKesuProps::readsFallBackToDefaults()
{
    KesuProps *props = KesuProps::instance();
    bool found = true;
    // A missing key returns the given default and sets found to false. Without a default the
    // result is a null string.
    QCOMPARE(props->get("never", "vorgabe", &found), QStringLiteral("vorgabe"));
    QVERIFY(!found);
    QVERIFY(props->get("never").isNull());
    QVERIFY(props->set("empty", ""));
    // An empty value is found but is not a number, so getInt falls back to 17.
    QCOMPARE(props->getInt("empty", 17, &found), 17);
    QVERIFY(found);
    QVERIFY(props->setInt("number", 42));
    QCOMPARE(props->getInt("number", 0), 42);
    // 42 is stored, but getBool reads it as false even with a default of true; the value 1 reads
    // as true.
    QVERIFY(!props->getBool("number", true));
    QVERIFY(props->setInt("flag", 1));
    QVERIFY(props->getBool("flag"));
}

void TestKesuProps::damagedNumberReadsAsTheDefault_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("read");
    // Each row gives the raw SQL literal, the text get returns and the value getInt returns with
    // default 17. For example, the integer 1e300 comes back as the text "1.0e+300" and reads 17.
    // The quoted '+7' reads 7, and 2147483648 is too large for an int, so it reads 17.
    QTest::newRow("integer") << "42" << "42" << 42;
    QTest::newRow("signed") << "'+7'" << "+7" << 7;
    QTest::newRow("real 1e300") << "1e300" << "1.0e+300" << 17;
    QTest::newRow("text of a real") << "'1e300'" << "1e300" << 17;
    QTest::newRow("fraction") << "2.5" << "2.5" << 17;
    QTest::newRow("letters after") << "'12abc'" << "12abc" << 17;
    QTest::newRow("blank before") << "' 7'" << " 7" << 17;
    QTest::newRow("hexadecimal") << "'0x10'" << "0x10" << 17;
    QTest::newRow("beyond 32 bits") << "2147483648" << "2147483648" << 17;
}

// A stored setting that is no number exactly reads as its default, as a missing one does,
// not as its leading digits; the stored value stays as it is.
void TestKesuProps::damagedNumberReadsAsTheDefault()
{
    QFETCH(QString, sql);
    QFETCH(QString, stored);
    QFETCH(int, read);
    // Inserting raw SQL bypasses set, so the value keeps the type its literal gives it: integer,
    // real or text.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM KesuProps WHERE key = 'damaged'; "
                                   "INSERT INTO KesuProps VALUES ( 'damaged', %1 );").arg(sql)));
    KesuProps *props = KesuProps::instance();
    QCOMPARE(props->getInt("damaged", 17), read);
    // A flag reads as its default too, not as set or unset by the digits.
    QCOMPARE(props->getBool("damaged", true), read == 17);
    QCOMPARE(props->get("damaged"), stored);
    // Reading a damaged value neither rewrites nor removes its row.
    QCOMPARE(rowsOf("damaged"), 1);
}

void TestKesuProps::setInsertsUpdatesAndDeletes()
{
    KesuProps *props = KesuProps::instance();
    QVERIFY(props->set("PrintPath", "/tmp/a"));
    QVERIFY(props->set("PrintPath", "/tmp/b"));
    QCOMPARE(rowsOf("PrintPath"), 1);
    QCOMPARE(props->get("PrintPath"), QStringLiteral("/tmp/b"));
    // A null value deletes the row; deleting a missing key still counts as success.
    QVERIFY(props->set("PrintPath", nullptr));
    QCOMPARE(rowsOf("PrintPath"), 0);
    QVERIFY(props->set("PrintPath", nullptr));
    QVERIFY(!props->set(nullptr, "x"));
    // set rejects a value of 1100 bytes, while setString stores the same length cut to 1023
    // characters.
    QVERIFY(!props->set("long", QByteArray(1100, 'x').constData()));
    QVERIFY(props->setString("long", QString(1100, QLatin1Char('y'))));
    QCOMPARE(props->get("long").size(), 1023);
}

void TestKesuProps::quotesAreStoredExactly()
{
    KesuProps *props = KesuProps::instance();
    // Single and double quotes must survive in values and in keys alike.
    QVERIFY(props->setString("MELDE_IMPORT_PATH", QStringLiteral("/home/O'Brien/\"Meldungen\"")));
    QCOMPARE(props->get("MELDE_IMPORT_PATH"), QStringLiteral("/home/O'Brien/\"Meldungen\""));
    QVERIFY(props->set("key'with' quote", "v"));
    QCOMPARE(props->get("key'with' quote"), QStringLiteral("v"));
    QCOMPARE(rowsOf("key'with' quote"), 1);
}

void TestKesuProps::typedAccessorsHaveTheirDefaults()
{
    // The default differs by index: false for 1 and true for 2, until a value is stored.
    QVERIFY(!KesuProps::isStartgemeinschaft(1));
    QVERIFY(KesuProps::isStartgemeinschaft(2));
    KesuProps::setStartgemeinschaft(2, false);
    QVERIFY(!KesuProps::isStartgemeinschaft(2));
    QCOMPARE(KesuProps::defaultClub(), 0);
    QVERIFY(!KesuProps::headerLayout());
    QCOMPARE(KesuProps::headerContent(), 7);
    QVERIFY(KesuProps::bannerLayout());
    KesuProps::setHeaderMaxHeight(80);
    QCOMPARE(KesuProps::headerMaxHeight(), 80);
}

void TestKesuProps::decimalSeparatorAndNameFormat()
{
    QCOMPARE(KesuProps::decimalSeparator(), ',');
    KesuProps::setDecimalSeparator('.');
    QCOMPARE(KesuProps::decimalSeparator(), '.');
    KesuProps::setNameFormat(1);
    // setInt on NAMEFORMAT bypasses the cache, so cachedNameFormat keeps the old value. nameFormat
    // rereads the store and refreshes the cache, so the cache is false afterwards.
    QVERIFY(KesuProps::cachedNameFormat());
    QVERIFY(KesuProps::nameFormat());
    KesuProps::instance()->setInt("NAMEFORMAT", 0);
    QVERIFY(KesuProps::cachedNameFormat());
    QVERIFY(!KesuProps::nameFormat());
    QVERIFY(!KesuProps::cachedNameFormat());
}

void TestKesuProps::imagesRoundTrip()
{
    QImage image(8, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    KesuProps *props = KesuProps::instance();
    QVERIFY(props->setImage("IMG", image));
    // Saving the same key twice keeps a single row.
    QVERIFY(props->setImage("IMG", image));
    QCOMPARE(rowsOf("IMG"), 1);
    bool found = false;
    const QImage back = props->getImage("IMG", &found);
    QVERIFY(found);
    QCOMPARE(back.size(), QSize(8, 4));
    QCOMPARE(back.pixelColor(3, 2), QColor(Qt::red));
    props->getImage("NONE", &found);
    QVERIFY(!found);
}

void TestKesuProps::headerLogoIsReadOnceFromItsFile()
{
    QImage logo(10, 10, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QVERIFY(logo.save(QStringLiteral("logo_left.png")));
    QCOMPARE(KesuProps::headerLogo(0).size(), QSize(10, 10));
    QVERIFY(QFile::remove(QStringLiteral("logo_left.png")));
    // The file has been removed, yet the size is unchanged, so the logo was read once and kept.
    QCOMPARE(KesuProps::headerLogo(0).size(), QSize(10, 10));
    // Index 2 has no logo, but after this call the store holds an HEADER_LOGO_2 entry.
    QVERIFY(KesuProps::headerLogo(2).isNull());
    bool found = false;
    KesuProps::instance()->getImage("HEADER_LOGO_2", &found);
    QVERIFY(found);
}

void TestKesuProps::headerLogoOverTheCapIsNotDecoded_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("shown");
    // Every case runs twice: once with the picture stored under the key and once as a file.
    for (const bool fromFile : {false, true}) {
        const char *source = fromFile ? "file" : "stored";
        QTest::addRow("%s, 40 x 30", source) << fromFile << crafted::picture(40, 30) << true;
        // One pixel over ImageReader::maxSide on the height alone is enough to refuse the picture.
        QTest::addRow("%s, a pixel higher than the cap", source)
            << fromFile << crafted::picture(1, ImageReader::maxSide + 1) << false;
        QTest::addRow("%s, claiming 20000 x 20000", source) << fromFile << crafted::pngClaiming(20000, 20000) << false;
    }
}

void TestKesuProps::headerLogoOverTheCapIsNotDecoded()
{
    QFETCH(bool, fromFile);
    QFETCH(QByteArray, picture);
    QFETCH(bool, shown);
    KesuProps *props = KesuProps::instance();
    QFile::remove(QStringLiteral("logo_right.png"));
    if (fromFile) {
        // The file row clears the stored key, and the file was removed above, so only one source
        // exists.
        QVERIFY(props->set("HEADER_LOGO_1", nullptr));
        QFile file(QStringLiteral("logo_right.png"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size());
    } else {
        // A stored logo is kept as Base64 text.
        QVERIFY(props->set("HEADER_LOGO_1", picture.toBase64().constData()));
    }
    // A refused logo must log this debug line; QTest fails the slot if an ignored message never
    // arrives.
    if (!shown)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral(
                                             "^HEADER_LOGO_1 not shown: larger than 4096 x 4096 pixels")));
    const QImage logo = KesuProps::headerLogo(1);
    QCOMPARE(!logo.isNull(), shown);
    if (shown)
        QCOMPARE(logo.size(), QSize(40, 30));
}

void TestKesuProps::headerLogoIsFittedToTheBannerAsPng_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QSize>("size");
    for (const bool fromFile : {false, true}) {
        const char *source = fromFile ? "file" : "stored";
        // The longer side is fitted to 730, keeping the ratio. For example, 1460 x 256 becomes 730
        // x 128, and 900 x 1800 becomes 365 x 730, while 40 x 30 is not enlarged.
        QTest::addRow("%s, 1460 x 256", source) << fromFile << crafted::picture(1460, 256) << QSize(730, 128);
        QTest::addRow("%s, photo of 900 x 1800", source) << fromFile << crafted::photo(900, 1800) << QSize(365, 730);
        QTest::addRow("%s, 40 x 30", source) << fromFile << crafted::picture(40, 30) << QSize(40, 30);
    }
}

// A page header shows its logos at most 730 pixels wide and writes them as PNG for every
// document: the picture worker fits the logo and encodes it once.
void TestKesuProps::headerLogoIsFittedToTheBannerAsPng()
{
    QFETCH(bool, fromFile);
    QFETCH(QByteArray, picture);
    QFETCH(QSize, size);
    KesuProps *props = KesuProps::instance();
    QFile::remove(QStringLiteral("logo_left.png"));
    if (fromFile) {
        QVERIFY(props->set("HEADER_LOGO_0", nullptr));
        QVERIFY(saveWhole(QStringLiteral("logo_left.png"), picture));
    } else {
        // The stored case goes through setHeaderLogo with the decoded image, not through the raw
        // bytes.
        KesuProps::setHeaderLogo(0, QImage::fromData(picture));
    }
    QByteArray png;
    // headerLogo also fills png, which must carry the PNG signature and decode to the same fitted
    // size.
    const QImage logo = KesuProps::headerLogo(0, &png);
    QCOMPARE(logo.size(), size);
    QVERIFY(png.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(png, "PNG").size(), size);
}

void TestKesuProps::lockedFileRefusesWrites()
{
    // Once db sets a write password, a second connection to the same file cannot write.
    QVERIFY(db.setWritePassword("pw"));
    KesuDB locked;
    QVERIFY(locked.open(QStringLiteral("props.ldb")));
    KesuProps::instance()->setDB(&locked);
    QVERIFY(!KesuProps::instance()->set("PrintPath", "x"));
    // The failed write left nothing behind, so get returns the default.
    QCOMPARE(KesuProps::instance()->get("PrintPath", "none"), QStringLiteral("none"));
    // Rebinding restores the writable connection for anything that uses the singleton afterwards.
    KesuProps::instance()->setDB(&db);
}

TUMO_CORE_TEST_MAIN(TestKesuProps)
#include "tst_kesuprops.moc"
