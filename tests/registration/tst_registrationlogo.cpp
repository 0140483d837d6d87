#include "craftedimage.h"
#include "imagereader.h"
#include "importfixtures.h"
#include "kesuprops.h"
#include "registrationfixtures.h"
#include "tumocompetition.h"
#include "tumodateidialog.h"
#include "tumoimportdialog.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"
#include "tumoxmlimport.h"

// A club's logo in a registration file: a picture over the cap refuses the whole file
// before anything is asked or stored, naming the element and its line (the refusal of the
// reader is checked beside the other bounds in tst_tumoxmlconverter); a picture larger
// than the club view keeps is scaled down to what the view would store.

using importfix::chooseImportFile;

namespace {

// The icon element stands on line 8.
QByteArray registration(const QByteArray &logo)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<cycleball_notification><version>1</version>\n"
                          "<responsible><firstname>Hans</firstname><familyname>Muster</familyname>"
                          "<email>hans@example.org</email><nation>GER</nation><club>RV Nord</club></responsible>\n"
                          "<clubs>\n"
                          "<club>\n"
                          "<name>RV Nord</name>\n"
                          "<nation>GER</nation>\n"
                          "<icon>%1</icon>\n"
                          "</club>\n"
                          "</clubs>\n"
                          "</cycleball_notification>\n")
        .arg(QString::fromLatin1(logo.toBase64()))
        .toUtf8();
}

QString tooLarge(int width, int height)
{
    return QStringLiteral("Das Bild im Element 'icon' in Zeile 8 ist zu groß (%1 × %2 Pixel, höchstens 4096 × 4096). "
                          "Die Datei wird nicht gelesen.")
        .arg(width)
        .arg(height);
}

QSize pictureSize(const QByteArray &bytes)
{
    return ImageReader(bytes).read().size();
}

} // namespace

class TestRegistrationLogo : public QObject
{
    Q_OBJECT

private:
    TuMoDB *db = nullptr;
    int counter = 0;

private slots:
    void init()
    {
        delete db;
        db = new TuMoDB;
        QVERIFY(db->open(fixtures::fresh(QStringLiteral("ziel%1.ldb").arg(++counter))));
        KesuProps::instance()->setDB(db);
        ScriptedPrompter::current()->reset();
    }
    void cleanupTestCase() { delete db; }

    void clubReadAloneRefusesALogoOverTheCap();
    void largeLogoIsScaledToWhatTheClubViewStores_data();
    void largeLogoIsScaledToWhatTheClubViewStores();
    void importStoresNothingOfARefusedFile_data();
    void importStoresNothingOfARefusedFile();
};

// Read without the check of the whole file before it, a club is refused for its logo too.
void TestRegistrationLogo::clubReadAloneRefusesALogoOverTheCap()
{
    XmlDocument document;
    QVERIFY(document.setContent(registration(crafted::pngClaiming(20000, 20000))));
    TuMoXmlConverter converter;
    Club club;
    KesuDBList<TuMoLocationData> venues;
    const XmlNode clubs = TuMoXmlConverter::findElement(document.documentNode(), QStringLiteral("clubs"));
    QVERIFY(!converter.readClub(TuMoXmlConverter::findElement(clubs, QStringLiteral("club")), club, venues));
    QCOMPARE(converter.errorText, tooLarge(20000, 20000));
    QVERIFY(club.logo().isEmpty());
}

void TestRegistrationLogo::largeLogoIsScaledToWhatTheClubViewStores_data()
{
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<QSize>("stored"); // invalid: the bytes are kept as they came
    QTest::newRow("1000 x 1000") << crafted::picture(1000, 1000) << QSize(300, 300);
    QTest::newRow("jpeg of 1000 x 500") << crafted::picture(1000, 500, "JPEG") << QSize(300, 150);
    QTest::newRow("at the cap, 4096 x 2048") << crafted::picture(4096, 2048) << QSize(300, 150);
    QTest::newRow("a sliver of 4000 x 1") << crafted::picture(4000, 1) << QSize(300, 1);
    QTest::newRow("300 x 300") << crafted::picture(300, 300) << QSize();
    QTest::newRow("jpeg of 120 x 80") << crafted::picture(120, 80, "JPEG") << QSize();
    QTest::newRow("gif") << crafted::gifClaiming(1, 1) << QSize();
    // A vector picture is drawn at the size the view keeps.
    QTest::newRow("svg of 4000 x 2000") << crafted::svgLogo(4000, 2000) << QSize(300, 150);
    QTest::newRow("svgz of 4000 x 2000") << crafted::gzip(crafted::svgLogo(4000, 2000)) << QSize(300, 150);
    QTest::newRow("svg of 120 x 80") << crafted::svgLogo(120, 80) << QSize();
    // A camera's photo is decoded at an eighth, then scaled as any other.
    QTest::newRow("camera photo of 6000 x 4000") << crafted::photo(6000, 4000) << QSize(300, 200);
    // No display decodes what no reader takes.
    QTest::newRow("no picture") << QByteArray("PNG") << QSize();
}

void TestRegistrationLogo::largeLogoIsScaledToWhatTheClubViewStores()
{
    QFETCH(QByteArray, logo);
    QFETCH(QSize, stored);
    TuMoXmlImport reader{QString()};
    reader.readBytes(registration(logo));
    QVERIFY2(reader.m_message.isEmpty(), qPrintable(reader.m_message));
    QVERIFY(reader.run());
    QCOMPARE(reader.m_clubs.size(), 1);
    const QByteArray kept = reader.m_clubs.at(0).logo();
    if (!stored.isValid()) {
        QCOMPARE(kept, logo);
        return;
    }
    QVERIFY(kept.startsWith("\x89PNG"));
    QCOMPARE(pictureSize(kept), stored);
}

void TestRegistrationLogo::importStoresNothingOfARefusedFile_data()
{
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<QString>("message"); // empty: imported
    QTest::newRow("claiming 20000 x 20000") << crafted::pngClaiming(20000, 20000) << tooLarge(20000, 20000);
    QTest::newRow("icon holding a png of 20000 x 20000") << crafted::icon(crafted::pngClaiming(20000, 20000))
                                                         << tooLarge(20000, 20000);
    QTest::newRow("svg of style rules over deep nesting")
        << crafted::svgNestedUnderRules(1500, 1000)
        << QStringLiteral("Das Bild im Element 'icon' in Zeile 8 ist zu aufwendig aufgebaut. Die Datei wird nicht "
                          "gelesen.");
    QTest::newRow("svg embedding a png of 20000 x 20000")
        << crafted::svg(30, 30, "<image width=\"30\" height=\"30\" xlink:href=\"data:image/png;base64,"
                                    + crafted::pngClaiming(20000, 20000).toBase64() + "\"/>")
        << tooLarge(20000, 20000);
    QTest::newRow("1000 x 1000") << crafted::picture(1000, 1000) << QString();
}

void TestRegistrationLogo::importStoresNothingOfARefusedFile()
{
    QFETCH(QByteArray, logo);
    QFETCH(QString, message);
    Club sued;
    sued.setName(QStringLiteral("RV Süd"));
    sued.setNation(QStringLiteral("GER"));
    sued.setLogo(crafted::picture(30, 30));
    QVERIFY(db->addVerein(sued) > 0);

    QVERIFY(regfix::writeBytes(QStringLiteral("meldung.xml"), registration(logo)));
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    chooseImportFile(QStringLiteral("meldung.xml"));
    prompter->answerButton(QMessageBox::Yes);
    TuMoImportDialog dialog(false);
    const bool imported = dialog.import(db, false);
    if (!message.isEmpty()) {
        QVERIFY(!imported);
        QCOMPARE(prompter->asked.size(), 2); // the file, then why it was refused: no question
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QCOMPARE(prompter->last().text, QStringLiteral("<html>") + message + QStringLiteral("</html>"));
    }
    KesuDBList<Club> stored;
    QVERIFY(db->getVereine(stored));
    if (!message.isEmpty()) {
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).logo(), sued.logo());
        QCOMPARE(db->count("sportler"), 0);
        return;
    }
    QVERIFY(imported);
    QCOMPARE(stored.size(), 2);
    for (const Club &club : qAsConst(stored))
        QCOMPARE(pictureSize(club.logo()), club.name() == QStringLiteral("RV Nord") ? QSize(300, 300) : QSize(30, 30));
}

TUMO_TEST_MAIN(TestRegistrationLogo)
#include "tst_registrationlogo.moc"
