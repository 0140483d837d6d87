/*
 * Checks which icon IconProvider gives folders and files. Both the actual and the expected icon
 * are rendered at 32×32 into ARGB32 images, so the comparison is by picture, not by how each icon
 * was made. folders covers the root, /media, the default import folder and a DEDIVORI folder in
 * home, the downloads location and an ordinary folder. fileKinds writes one file per row and
 * compares its icon with the one chosen for that kind.
 */
#include "dateidialog.h"
#include "iconprovider.h"
#include "kesuicon.h"
#include "tumotest.h"

#include <QDir>
#include <QStandardPaths>

class TestIconProvider : public QObject
{
    Q_OBJECT

private:
    // Converting to one pixel format makes QCOMPARE compare pixels even if the two pixmaps come in
    // different formats.
    static QImage picture(const QIcon &icon)
    {
        return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Creates or overwrites the file in the working directory; the file is closed when out goes
    // out of scope.
    static void write(const QString &file, const QByteArray &content)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }

private slots:
    void initTestCase();
    void folders();
    void fileKinds_data();
    void fileKinds();
};

void TestIconProvider::initTestCase()
{
    // A theme name that no installed theme has keeps the expected pictures from following whatever
    // icon theme the machine uses.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
}

void TestIconProvider::folders()
{
    IconProvider provider;
    QFileIconProvider plain;
    // The root folder gets the plain provider's Computer icon.
    QCOMPARE(picture(provider.icon(QFileInfo(QStringLiteral("/")))), picture(plain.icon(QFileIconProvider::Computer)));
    // Checked only where /media exists as a folder; it then gets the Drive icon.
    if (QFileInfo(QStringLiteral("/media")).isDir())
        QCOMPARE(picture(provider.icon(QFileInfo(QStringLiteral("/media")))), picture(plain.icon(QFileIconProvider::Drive)));

    QCOMPARE(picture(provider.icon(QFileInfo(DateiDialog::defaultDir()))), picture(kesuIcon(KesuIconImport)));
    // A folder named DEDIVORI in the home folder also gets the import icon; mkpath creates it if
    // it is absent.
    const QString otherCase = QDir::homePath() + QStringLiteral("/DEDIVORI");
    QDir().mkpath(otherCase);
    QCOMPARE(picture(provider.icon(QFileInfo(otherCase))), picture(kesuIcon(KesuIconImport)));

    // Created first because the downloads location need not exist on the test machine; it gets the
    // internet icon.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(downloads);
    QCOMPARE(picture(provider.icon(QFileInfo(downloads))), picture(kesuIcon(KesuIconInternet)));

    // A folder with no special meaning gets exactly the plain provider's icon, and so does the
    // type-based overload for Folder.
    QDir().mkpath(QStringLiteral("gewoehnlich"));
    QCOMPARE(picture(provider.icon(QFileInfo(QStringLiteral("gewoehnlich")))),
             picture(plain.icon(QFileInfo(QStringLiteral("gewoehnlich")))));
    QCOMPARE(picture(provider.icon(QFileIconProvider::Folder)), picture(plain.icon(QFileIconProvider::Folder)));
}

void TestIconProvider::fileKinds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("icon"); // -1 database, -2 emblem, -3 the plain file icon
    // Positive values go straight to kesuIcon. Kinds may share an icon: 47 serves both the
    // federation xml and the results text, and 91 serves both the address csv and the own xml.
    QTest::newRow("me5") << "a.me5" << QByteArray() << 69;
    QTest::newRow("federation xml") << "b.xml" << QByteArray("Dedivorimeldung") << 47;
    QTest::newRow("results text") << "c.txt" << QByteArray("Meldung;") << 47;
    QTest::newRow("xqz") << "d.xqz" << QByteArray() << 90;
    QTest::newRow("pdf") << "e.pdf" << QByteArray() << 51;
    QTest::newRow("judgement") << "f.xml" << QByteArray("Meldung Wertungsblatt") << 87;
    QTest::newRow("database") << "g.ldb" << QByteArray() << -1;
    QTest::newRow("spreadsheet") << "h.xlsx" << QByteArray() << -2;
    QTest::newRow("sibling csv") << "i.csv" << QByteArray("Pelto") << 88;
    QTest::newRow("address csv") << "j.csv" << QByteArray("Name") << 91;
    QTest::newRow("own xml") << "k.xml" << QByteArray("cycleball_notification") << 91;
    // .dat has no kind of its own, so the icon must be the plain provider's icon for that file.
    QTest::newRow("other") << "l.dat" << QByteArray() << -3;
}

void TestIconProvider::fileKinds()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, icon);
    // The file has to exist with its content before the provider looks, because some kinds depend
    // on the first bytes.
    write(file, content);
    IconProvider provider;
    QIcon expected;
    switch (icon) {
    case -1: expected = kesuDatabaseIcon(); break;
    case -2: expected = kesuEmblemIcon(); break;
    case -3: expected = QFileIconProvider().icon(QFileInfo(file)); break;
    default: expected = kesuIcon(icon);
    }
    QCOMPARE(picture(provider.icon(QFileInfo(file))), picture(expected));
}

TUMO_TEST_MAIN(TestIconProvider)
#include "tst_iconprovider.moc"
