/*
 * Checks NameIcon entries and their Nations and Federations tables against a database that is
 * reopened for each test. init creates the LOGOS/Nationen and LOGOS/Verband folders. A test can
 * drop a PNG named after a short code into one of them before createTable, and that default row
 * then carries the file as its icon. cleanup closes the database and deletes the folders, so
 * neither rows nor flags carry over to the next test. The tests cover default rows, taking in
 * icons, lookups by id and short name, the fallback code list, remove, update, equality across
 * kinds and how texts are stored.
 */
#include "craftedimage.h"
#include "craftedpng.h"
#include "federations.h"
#include "kesudb.h"
#include "nameicon.h"
#include "nations.h"
#include "registerfixtures.h"
#include "tumocoretest.h"

#include <QDir>

using fixtures::rawRows;

class TestNameIcon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nationsTableWithDefaultRowsAndFlags();
    void federationsTableWithUmlautLogo();
    void aFlagOfTheFolderIsTakenInWhole_data();
    void aFlagOfTheFolderIsTakenInWhole();
    void existingTableGetsNoSecondSetOfRows();
    void entryWithoutTableOwnsNothing();
    void selectUsesIdBeforeName();
    void lookupsByShortName_data();
    void lookupsByShortName();
    void codesFallBackToTheBuiltInList();
    void removeClearsTheEntry();
    void updateNeedsAnId();
    void equalityIgnoresTheKind();
    void textsAreSimplifiedAndStoredAsTyped();

private:
    // Opened in init and closed in cleanup, so each test works on its own connection to
    // "names.ldb".
    KesuDB db;
};

void TestNameIcon::init()
{
    // Both folders must exist before a test writes a flag into them; createTable takes the icons
    // of its default rows from here.
    QDir().mkpath(QStringLiteral("LOGOS/Nationen"));
    QDir().mkpath(QStringLiteral("LOGOS/Verband"));
    QVERIFY(fixtures::openPlain(db, QStringLiteral("names.ldb")));
}

void TestNameIcon::cleanup()
{
    db.close();
    // Without this, a flag written by one test would turn up as an icon in the next test's default
    // rows.
    QDir(QStringLiteral("LOGOS")).removeRecursively();
}

void TestNameIcon::nationsTableWithDefaultRowsAndFlags()
{
    const QByteArray flag = fixtures::pngBytes(Qt::black);
    QFile file(QStringLiteral("LOGOS/Nationen/GER.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(flag);
    file.close();

    Nations nations;
    QVERIFY(nations.createTable(&db));
    KesuDBList<NameIcon> rows;
    QVERIFY(nations.select(&db, rows, nullptr));
    // createTable fills 36 default rows, numbered from 1 in the order of Nations::defaultCodes.
    QCOMPARE(rows.size(), 36);
    QStringList defaults;
    Nations::defaultCodes(defaults);
    QCOMPARE(defaults.size(), 36);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).id(), i + 1);
        QCOMPARE(rows.at(i).name(), defaults.at(i));
        QCOMPARE(rows.at(i).tableName(), QStringLiteral("Nations"));
        // Only GER.png was written, so only the GER row has an icon and every other row's icon is
        // empty.
        QCOMPARE(rows.at(i).icon().isEmpty(), rows.at(i).name() != QLatin1String("GER"));
    }
    // Index 12 is id 13, the GER row; the bytes are stored unchanged because the file is a whole
    // PNG.
    QCOMPARE(rows.at(12).icon(), flag);
    QCOMPARE(rows.at(35).longName(), QStringLiteral("United States of Amerika"));
}

void TestNameIcon::federationsTableWithUmlautLogo()
{
    const QByteArray logo = fixtures::pngBytes(Qt::darkGreen);
    // The umlaut name is built with fromUtf8, so the file is named "THÜ.png" and the THÜ row must
    // still find it.
    QFile file(QString::fromUtf8("LOGOS/Verband/THÜ.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(logo);
    file.close();

    Federations federations;
    QVERIFY(federations.createTable(&db));
    QStringList names;
    federations.getNames(&db, names);
    // getNames lists the 17 federation short names in id order, so index 15 is id 16.
    QCOMPARE(names.size(), 17);
    QCOMPARE(names.first(), QStringLiteral("BAD"));
    QCOMPARE(names.at(15), QString::fromUtf8("THÜ"));
    const Federations thu = Federations::fromName(&db, QString::fromUtf8("THÜ"));
    QCOMPARE(thu.id(), 16);
    QCOMPARE(thu.longName(), QString::fromUtf8("Thüringen"));
    QCOMPARE(thu.icon(), logo);
    // fromId reaches the last default row, id 17.
    QCOMPARE(Federations::fromId(&db, 17).name(), QStringLiteral("WTB"));
}

void TestNameIcon::aFlagOfTheFolderIsTakenInWhole_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("asItCame");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("pixels");
    for (const crafted::TakenIn &logo : crafted::takenInCases())
        QTest::newRow(logo.name) << logo.png << logo.taken << logo.asItCame << logo.size << logo.pixels;
    // PNGs damaged in ways libpng does not notice: an intact one is expected back re-encoded as
    // the fitted image rather than as it came, and a damaged one gives no icon and a null image,
    // which skips the pixel comparison.
    for (const crafted::DamagedPng &png : crafted::damagedPngsLibpngMisses()) {
        const QImage fitted = crafted::fittedAsTheWorkerFitsIt(png.whole.pixels).convertToFormat(QImage::Format_ARGB32);
        QTest::newRow(png.name.constData()) << png.png << !png.damaged << false << fitted.size()
                                            << (png.damaged ? QImage() : fitted);
    }
}

// The icons of the folder are taken in as a file the user chooses is: a whole PNG as it
// came, one whose end is missing as a whole PNG of its pixels, none whose pixels cannot
// be trusted.
void TestNameIcon::aFlagOfTheFolderIsTakenInWhole()
{
    QFETCH(QByteArray, flag);
    QFETCH(bool, taken);
    QFETCH(bool, asItCame);
    QFETCH(QSize, size);
    QFETCH(QImage, pixels);
    QFile file(QStringLiteral("LOGOS/Nationen/GER.png"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(flag);
    file.close();
    Nations nations;
    QVERIFY(nations.createTable(&db));
    const QByteArray icon = Nations::fromName(&db, QStringLiteral("GER")).icon();
    // An empty icon means the folder's file was refused.
    QCOMPARE(!icon.isEmpty(), taken);
    if (!taken)
        return;
    // asItCame tells whether the stored bytes are the file itself or a new encoding of its pixels.
    QCOMPARE(icon == flag, asItCame);
    const QImage read = QImage::fromData(icon, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(read.size(), size);
    // A null expected image means only the size is checked.
    if (!pixels.isNull())
        QCOMPARE(read, pixels);
}

void TestNameIcon::existingTableGetsNoSecondSetOfRows()
{
    Federations federations;
    QVERIFY(federations.createTable(&db));
    // A second createTable on an existing table returns false and adds no rows, while checkTable
    // accepts the table and the count stays 17.
    QVERIFY(!federations.createTable(&db));
    QVERIFY(federations.checkTable(&db));
    QCOMPARE(db.count("Federations"), 17);
    Nations nations;
    // checkTable on a Nations table that does not exist yet creates it with its 36 default rows.
    QVERIFY(nations.checkTable(&db));
    QCOMPARE(db.count("Nations"), 36);
}

void TestNameIcon::entryWithoutTableOwnsNothing()
{
    // Without a table name, every database call fails and insert returns -1.
    NameIcon bare;
    QVERIFY(!bare.createTable(&db));
    QVERIFY(!bare.checkTable(&db));
    KesuDBList<NameIcon> rows;
    QVERIFY(!bare.select(&db, rows, nullptr));
    QCOMPARE(bare.insert(&db), -1);
    NameIcon odd;
    // A table name that is not a plain name is refused by createTable.
    odd.setTableName(QStringLiteral("x; DROP TABLE Nations"));
    QVERIFY(!odd.createTable(&db));
}

void TestNameIcon::selectUsesIdBeforeName()
{
    Nations nations;
    QVERIFY(nations.createTable(&db));
    Nations filter;
    // When both id and name are set, the id decides: id 3 selects AUT, not GER.
    filter.setId(3);
    filter.setName(QStringLiteral("GER"));
    KesuDBList<NameIcon> rows;
    QVERIFY(nations.select(&db, rows, &filter));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().name(), QStringLiteral("AUT"));
    // A zero id and a null name filter nothing, so all 36 rows come back.
    filter.setId(0);
    filter.setName(QString());
    QVERIFY(nations.select(&db, rows, &filter));
    QCOMPARE(rows.size(), 36);
    NameIcon out;
    // get fails for id 0 and for an id beyond the rows; for id 13 it also sets the out entry's
    // table name.
    QVERIFY(!nations.get(&db, out, 0));
    QVERIFY(!nations.get(&db, out, 99));
    QVERIFY(nations.get(&db, out, 13));
    QCOMPARE(out.longName(), QStringLiteral("Germany"));
    QCOMPARE(out.tableName(), QStringLiteral("Nations"));
}

void TestNameIcon::lookupsByShortName_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("longName");
    QTest::newRow("GER") << "GER" << 13 << "Germany";
    // Blanks around the code are dropped before the lookup.
    QTest::newRow("surrounding blanks") << " GER " << 13 << "Germany";
    QTest::newRow("unknown") << "XYZ" << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
    // A column name must not match as a column; it is looked up as a value and finds no row.
    QTest::newRow("column name") << "Name" << 0 << "";
    QTest::newRow("quote trick") << "x\" OR \"1\"=\"1" << 0 << "";
}

void TestNameIcon::lookupsByShortName()
{
    QFETCH(QString, code);
    QFETCH(int, id);
    QFETCH(QString, longName);
    QVERIFY(Nations().createTable(&db));
    // fromName returns an entry even when nothing matches: id 0, empty name, but still table name
    // Nations.
    const Nations found = Nations::fromName(&db, code);
    QCOMPARE(found.id(), id);
    QCOMPARE(found.longName(), longName);
    QCOMPARE(found.tableName(), QStringLiteral("Nations"));
    if (id == 0)
        QVERIFY(found.name().isEmpty());
}

void TestNameIcon::codesFallBackToTheBuiltInList()
{
    Nations nations;
    QStringList codes;
    // With no table at all, getCodes fills the 36 built-in codes and returns true.
    QVERIFY(nations.getCodes(&db, codes));
    QCOMPARE(codes.size(), 36);
    // The qualified call creates an empty table without the Nations default rows, so getCodes
    // still falls back to the built-in list.
    QVERIFY(nations.NameIcon::createTable(&db));
    QVERIFY(nations.getCodes(&db, codes));
    QCOMPARE(codes.size(), 36);
    Nations one;
    one.setName(QStringLiteral("XYZ"));
    QVERIFY(one.insert(&db) > 0);
    // Once the table has a row, getCodes returns false and lists only the stored codes.
    QVERIFY(!nations.getCodes(&db, codes));
    QCOMPARE(codes, QStringList{QStringLiteral("XYZ")});
    Federations federations;
    QStringList names = {QStringLiteral("old")};
    // getNames empties the list first, so a missing Federations table leaves it empty rather than
    // keeping "old".
    federations.getNames(&db, names);
    QVERIFY(names.isEmpty());
}

void TestNameIcon::removeClearsTheEntry()
{
    Nations nations;
    QVERIFY(nations.createTable(&db));
    Nations entry = Nations::fromName(&db, QStringLiteral("GER"));
    NameIcon unsaved;
    unsaved.setTableName(QStringLiteral("Nations"));
    // An entry that was never saved has no id and cannot be removed.
    QVERIFY(!unsaved.remove(&db));
    // remove clears the id and the name but keeps the table name, so a second remove fails; one of
    // the 36 rows is gone.
    QVERIFY(entry.remove(&db));
    QCOMPARE(entry.id(), 0);
    QVERIFY(entry.name().isEmpty());
    QCOMPARE(entry.tableName(), QStringLiteral("Nations"));
    QVERIFY(!entry.remove(&db));
    QCOMPARE(db.count("Nations"), 35);
}

void TestNameIcon::updateNeedsAnId()
{
    Nations nations;
    QVERIFY(nations.createTable(&db));
    Nations entry;
    entry.setName(QStringLiteral("XYZ"));
    // update without an id fails and inserts nothing.
    QVERIFY(!entry.update(&db));
    Nations ger = Nations::fromName(&db, QStringLiteral("GER"));
    ger.setLongName(QStringLiteral("Deutschland"));
    // The change is written to id 13 and the row count stays 36.
    QVERIFY(ger.update(&db));
    QCOMPARE(Nations::fromId(&db, 13).longName(), QStringLiteral("Deutschland"));
    QCOMPARE(db.count("Nations"), 36);
}

void TestNameIcon::equalityIgnoresTheKind()
{
    Nations nation;
    Federations federation;
    for (NameIcon *entry : {static_cast<NameIcon *>(&nation), static_cast<NameIcon *>(&federation)}) {
        entry->setId(3);
        entry->setName(QStringLiteral("BRA"));
        entry->setLongName(QStringLiteral("Brazil"));
        entry->setIcon(fixtures::pngBytes(Qt::yellow));
    }
    // A Nations and a Federations entry with the same values compare equal through NameIcon; only
    // isSameKind tells the kinds apart.
    QVERIFY(static_cast<const NameIcon &>(nation) == federation);
    QVERIFY(!nation.isSameKind(federation));
    federation.setIcon(QByteArray());
    // A different icon alone makes the entries unequal.
    QVERIFY(static_cast<const NameIcon &>(nation) != federation);
    // Taking another entry keeps the own table.
    federation = static_cast<const NameIcon &>(nation);
    QCOMPARE(federation.tableName(), QStringLiteral("Federations"));
    QCOMPARE(federation.icon(), nation.icon());
}

void TestNameIcon::textsAreSimplifiedAndStoredAsTyped()
{
    Nations nations;
    // The plain NameIcon table has no default rows, so the inserted entry is the first row.
    QVERIFY(nations.NameIcon::createTable(&db));
    Nations entry;
    // Runs of blanks inside the name are collapsed and the ends trimmed, giving "XY Z".
    entry.setName(QStringLiteral("  XY   Z "));
    entry.setLongName(QStringLiteral("Land \"Mitte\" & Co"));
    QVERIFY(entry.isValid());
    QVERIFY(entry.insert(&db) > 0);
    // rawRows reads the stored columns directly, showing that quotes and & are kept as typed and
    // not escaped.
    QCOMPARE(rawRows(db.path(), "SELECT Name, LongName FROM Nations;").value(0),
             (QStringList{QStringLiteral("XY Z"), QStringLiteral("Land \"Mitte\" & Co")}));
    // An entry without a name is not valid.
    QVERIFY(!Nations().isValid());
}

TUMO_CORE_TEST_MAIN(TestNameIcon)
#include "tst_nameicon.moc"
