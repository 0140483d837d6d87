/*
 * Checks how numeric file kinds map to suffixes and display names, and how fileTypeOf picks a kind
 * from a file's suffix and, for some suffixes, from its first bytes. Each data function feeds
 * QtTest rows to the slot of the same name. recognition writes each row's content to a file in the
 * working directory before asking for its kind. The last two tests expect a kind from the suffix
 * alone when the file cannot be read, and expect a named pipe behind a listed name never to be
 * read or waited on.
 */
#include "filetypes.h"
#include "localfiletrap.h"
#include "tumotest.h"

#include <QFile>

class TestFileTypes : public QObject
{
    Q_OBJECT

private slots:
    void suffixes_data();
    void suffixes();
    void recognition_data();
    void recognition();
    void unreadableFiles();
    void pipesAreNotReadForTheirKind();
};

void TestFileTypes::suffixes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<QString>("name");
    // Type 0 has no suffix and is named unknown, the same as the out-of-range rows at the end of
    // the table.
    QTest::newRow("0") << 0 << QByteArray("") << "unknown";
    QTest::newRow("1") << 1 << QByteArray("me5") << "Verbandsmeldesystem (ME5)";
    QTest::newRow("3") << 3 << QByteArray("xml") << "DaGi  (XML,XQZ)";
    QTest::newRow("4") << 4 << QByteArray("xqz") << "DaGi  (XML,XQZ)";
    QTest::newRow("6") << 6 << QByteArray("") << "unknown";
    QTest::newRow("7") << 7 << QByteArray("pdf") << "PDF";
    // Suffixes are shared between kinds: 8 and 14 both answer csv, and 9 and 12 both answer xls,
    // so a suffix alone cannot be turned back into one type.
    QTest::newRow("8") << 8 << QByteArray("csv") << "DaGi judgement (CSV,XLS)";
    QTest::newRow("9") << 9 << QByteArray("xls") << "DaGi judgement (CSV,XLS)";
    QTest::newRow("10") << 10 << QByteArray("ldb") << "Datenbank (LDB)";
    QTest::newRow("11") << 11 << QByteArray("txt") << "Ergebnisdienst (TXT)";
    QTest::newRow("12") << 12 << QByteArray("xls") << "HKG (XLS,XLSX)";
    QTest::newRow("14") << 14 << QByteArray("csv") << "TuMo (XML,CSV)";
    QTest::newRow("15") << 15 << QByteArray("xml") << "TuMo (XML,CSV)";
    // Values past the table on either side, 16 and -1, fall back to an empty suffix and the name
    // unknown rather than failing.
    QTest::newRow("16") << 16 << QByteArray("") << "unknown";
    QTest::newRow("-1") << -1 << QByteArray("") << "unknown";
}

void TestFileTypes::suffixes()
{
    QFETCH(int, type);
    QFETCH(QByteArray, suffix);
    QFETCH(QString, name);
    // Wrapping the result in QByteArray makes QCOMPARE compare bytes, so an empty suffix must come
    // back with zero length.
    QCOMPARE(QByteArray(fileTypeSuffix(type)), suffix);
    QCOMPARE(fileTypeName(type), name);
}

void TestFileTypes::recognition_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("type");
    // Neither the suffix's case nor the marker's case matters: a.XML whose content has
    // Cycleball_Notification in mixed case still gives 15, like the lowercase marker rows below.
    QTest::newRow("own xml, mixed case") << "a.XML" << QByteArray("<?xml?><Cycleball_Notification>") << 15;
    QTest::newRow("federation xml") << "b.xml" << QByteArray("<Dedivorimeldung/>") << 2;
    QTest::newRow("registration xml") << "c.xml" << QByteArray("<Meldung/>") << 5;
    QTest::newRow("judgement xml") << "d.xml" << QByteArray("<Meldung><Wertungsblatt/></Meldung>") << 8;
    QTest::newRow("other xml") << "e.xml" << QByteArray("<liste/>") << 0;
    // The marker starts at byte 10000, after the part of the file that is examined, so the file
    // stays 0 even though the marker is there.
    QTest::newRow("marker after 10000 bytes") << "f.xml" << QByteArray(10000, ' ') + "cycleball_notification" << 0;
    // The explicit length keeps the bytes after the embedded zero, which construction from a plain
    // char pointer would cut off. A zero byte ahead of the marker leaves the file as type 0.
    QTest::newRow("zero byte before marker") << "g.xml" << QByteArray("<a>\0cycleball_notification", 27) << 0;
    // Rows with empty content show that these suffixes decide the kind without any content; XQZ in
    // capitals gives 5, the same as the registration xml row.
    QTest::newRow("xqz in capitals") << "h.XQZ" << QByteArray() << 5;
    QTest::newRow("database") << "i.ldb" << QByteArray() << 10;
    QTest::newRow("me5") << "j.me5" << QByteArray() << 1;
    QTest::newRow("pdf") << "k.pdf" << QByteArray() << 7;
    // A txt file needs its content: "Meldung;Team" gives 11, while "Hallo" on the next row gives
    // 0.
    QTest::newRow("results text") << "l.txt" << QByteArray("Meldung;Team") << 11;
    QTest::newRow("other text") << "m.txt" << QByteArray("Hallo") << 0;
    QTest::newRow("xlsx") << "n.xlsx" << QByteArray() << 12;
    // Both csv rows have the same suffix, and the first bytes split them between 13 and 14.
    QTest::newRow("sibling csv") << "o.csv" << QByteArray("Pelto;Export") << 13;
    QTest::newRow("address csv") << "p.csv" << QByteArray("Name;Verein") << 14;
    // Without a suffix the content is not enough, even though the word Meldung appears in other
    // rows' markers.
    QTest::newRow("no suffix") << "q" << QByteArray("Meldung") << 0;
}

void TestFileTypes::recognition()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, type);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
    // Closing before the lookup puts the content on disk by the time fileTypeOf opens the file;
    // each row uses its own file name, so no row reads another row's content.
    out.close();
    QCOMPARE(fileTypeOf(QFileInfo(file)), type);
}

void TestFileTypes::unreadableFiles()
{
    // None of these files exist. csv still gives 14, while xml and txt, whose kinds need content,
    // give 0.
    QCOMPARE(fileTypeOf(QFileInfo(QStringLiteral("missing.csv"))), 14);
    QCOMPARE(fileTypeOf(QFileInfo(QStringLiteral("missing.xml"))), 0);
    QCOMPARE(fileTypeOf(QFileInfo(QStringLiteral("missing.txt"))), 0);
}

void TestFileTypes::pipesAreNotReadForTheirKind()
{
    // The file dialog asks the kind of every entry it lists and of the one typed; a named
    // pipe among them must not keep it waiting for a writer.
    LocalFileTrap trap;
    // If the trap cannot be set up, the test fails with the trap's own error text.
    QVERIFY2(trap.isReady(), qPrintable(trap.errorText()));
    const QList<QPair<QString, int>> entries{{QStringLiteral("liste.csv"), 14},
                                             {QStringLiteral("meldung.xml"), 0},
                                             {QStringLiteral("ergebnis.txt"), 0}};
    // The trap is armed only around the three lookups and disarmed before its report is read.
    trap.arm(1000);
    for (const auto &entry : entries) {
        // Removes any file of that name from an earlier run so that the link can be created.
        QFile::remove(entry.first);
        // Each name carries a csv, xml or txt suffix but points at the trap's pipe. The expected
        // kinds match unreadableFiles: 14 for csv and 0 for the others.
        QVERIFY(QFile::link(trap.fifoPath(), entry.first));
        QCOMPARE(fileTypeOf(QFileInfo(entry.first)), entry.second);
    }
    trap.disarm();
    // Looked at without waiting, never read.
    QVERIFY(!trap.hadToUnblock());
}

TUMO_TEST_MAIN(TestFileTypes)
#include "tst_filetypes.moc"
