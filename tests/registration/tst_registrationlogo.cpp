#include "busycore.h"
#include "craftedimage.h"
#include "craftedpng.h"
#include "imagereader.h"
#include "importfixtures.h"
#include "kesuprops.h"
#include "pictureworker.h"
#include "registrationfixtures.h"
#include "shownprogress.h"
#include "standinworker.h"
#include "tumocompetition.h"
#include "tumodateidialog.h"
#include "tumoimportdialog.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"
#include "tumoxmlimport.h"
#include "vereinlisting.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

// A club's logo in a registration file: a picture over the cap refuses the whole file
// before anything is asked or stored, naming the element and its line (the refusal of the
// reader is checked beside the other bounds in tst_tumoxmlconverter); a picture larger
// than the club view keeps is scaled down to what the view would store. The picture
// worker checks each logo once, all of a file's logos within one bound of time, with the
// window running and a progress dialog that can be cancelled; without a worker nothing
// is stored unchecked.

using importfix::chooseImportFile;

namespace {

// The name of the club of the logo of that index: "RV Nord", "RV Ab", "RV Ac", …
QString clubName(int index)
{
    if (index == 0)
        return QStringLiteral("RV Nord");
    return QStringLiteral("RV ") + QChar('A' + index / 26) + QChar('a' + index % 26);
}

// A club for each logo, the first with its icon element on line 8.
QByteArray registrationOf(const QVector<QByteArray> &logos)
{
    QString clubs;
    for (int i = 0; i < logos.size(); ++i)
        clubs += QStringLiteral("<club>\n"
                                "<name>%1</name>\n"
                                "<nation>GER</nation>\n"
                                "<icon>%2</icon>\n"
                                "</club>\n")
                     .arg(clubName(i), QString::fromLatin1(logos.at(i).toBase64()));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<cycleball_notification><version>1</version>\n"
                          "<responsible><firstname>Hans</firstname><familyname>Muster</familyname>"
                          "<email>hans@example.org</email><nation>GER</nation><club>RV Nord</club></responsible>\n"
                          "<clubs>\n"
                          "%1"
                          "</clubs>\n"
                          "</cycleball_notification>\n")
        .arg(clubs)
        .toUtf8();
}

QByteArray registration(const QByteArray &logo)
{
    return registrationOf({logo});
}

// Logos no test of the run has shown before: the picture reader keeps what it decoded.
QVector<QByteArray> freshLogos(int count)
{
    static int made = 0;
    QVector<QByteArray> logos;
    for (int i = 0; i < count; ++i)
        logos << crafted::picture(40, 40 + ++made);
    return logos;
}

// Logos as clubs send them, each different: PNGs of 200 x 200 and 300 x 300, a JPEG of
// 1280 x 960 and a PNG of 1200 x 1200 as exported for print, and every fifth an SVG of
// 600 x 300. Decoded whole, the large ones alone take more than the picture cache holds.
QVector<QByteArray> realLogos(int count)
{
    QVector<QByteArray> logos;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "RV " + QByteArray::number(i) + " " + QByteArray::number(QCoreApplication::applicationPid());
        if (i % 5 == 4) {
            logos << crafted::svgLogo(600, 300).replace("RV Nord", name);
            continue;
        }
        const QSize sizes[] = {QSize(200, 200), QSize(300, 300), QSize(1280, 960), QSize(1200, 1200)};
        const QSize size = sizes[i % 4];
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient gradient(size.width() / 2.0, size.height() / 2.0, size.width() / 2.0);
        gradient.setColorAt(0, QColor::fromHsv(i * 37 % 360, 200, 230));
        gradient.setColorAt(1, QColor::fromHsv(i * 53 % 360, 255, 120));
        painter.setBrush(gradient);
        painter.setPen(QPen(Qt::black, size.width() / 60.0));
        painter.drawEllipse(QRectF(QPointF(0, 0), size).adjusted(8, 8, -8, -8));
        QFont font;
        font.setPixelSize(size.height() / 6);
        painter.setFont(font);
        painter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignCenter, QString::fromUtf8(name));
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, i % 4 == 2 ? "JPEG" : "PNG");
        logos << bytes;
    }
    return logos;
}

const QString overBudget = QStringLiteral("Die Bilder der Datei brauchen zusammen zu lange, um geprüft zu werden (mehr "
                                          "als 10 Sekunden). Die Datei wird nicht gelesen.");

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
    void cleanup() { standin::useWorker(QString()); }

    void clubReadAloneRefusesALogoOverTheCap();
    void largeLogoIsScaledToWhatTheClubViewStores_data();
    void largeLogoIsScaledToWhatTheClubViewStores();
    void importStoresNothingOfARefusedFile_data();
    void importStoresNothingOfARefusedFile();
    void logosThatCannotBeCheckedInTimeStoreNothing_data();
    void logosThatCannotBeCheckedInTimeStoreNothing();
    void cancellingTheLogoChecksStoresNothing();
    void aBusyMachineTakesLongerOverLogosWithinTheirBound();
    void realLogosAreDecodedOnceAndStoredAsChecked();
    void drawnLogosAreStoredAsPngsThatTheClubListingReadsAtOnce();

private:
    // Imports the file through the import's window; whether it was stored.
    bool importFile(const QString &file, bool answerQuestion);
    void expectNothingStored();
};

bool TestRegistrationLogo::importFile(const QString &file, bool answerQuestion)
{
    chooseImportFile(file);
    if (answerQuestion)
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    TuMoImportDialog dialog(false);
    return dialog.import(db, false);
}

void TestRegistrationLogo::expectNothingStored()
{
    KesuDBList<Club> stored;
    QVERIFY(db->getVereine(stored));
    QVERIFY(stored.isEmpty());
    QCOMPARE(db->count("sportler"), 0);
}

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
    QTest::addColumn<QSize>("stored"); // of the PNG stored; invalid: none
    QTest::addColumn<bool>("asItCame");
    QTest::addColumn<QImage>("pixels"); // what Qt's reader reads of what is stored; null: not compared
    QTest::newRow("1000 x 1000") << crafted::picture(1000, 1000) << QSize(300, 300) << false << QImage();
    QTest::newRow("jpeg of 1000 x 500") << crafted::picture(1000, 500, "JPEG") << QSize(300, 150) << false << QImage();
    QTest::newRow("at the cap, 4096 x 2048") << crafted::picture(4096, 2048) << QSize(300, 150) << false << QImage();
    QTest::newRow("a sliver of 4000 x 1") << crafted::picture(4000, 1) << QSize(300, 1) << false << QImage();
    QTest::newRow("300 x 300") << crafted::picture(300, 300) << QSize(300, 300) << true << QImage();
    // Any other format is stored as the PNG of what the worker read, so that no view reads
    // it again.
    QTest::newRow("jpeg of 120 x 80") << crafted::picture(120, 80, "JPEG") << QSize(120, 80) << false << QImage();
    QTest::newRow("bmp of 120 x 80") << crafted::picture(120, 80, "BMP") << QSize(120, 80) << false << QImage();
    QTest::newRow("gif") << crafted::gifClaiming(1, 1) << QSize(1, 1) << false << QImage();
    QTest::newRow("icon") << crafted::icon(crafted::picture(16, 16)) << QSize(16, 16) << false << QImage();
    // A vector picture is drawn at the size the view keeps.
    QTest::newRow("svg of 4000 x 2000") << crafted::svgLogo(4000, 2000) << QSize(300, 150) << false << QImage();
    QTest::newRow("svgz of 4000 x 2000") << crafted::gzip(crafted::svgLogo(4000, 2000)) << QSize(300, 150) << false
                                         << QImage();
    QTest::newRow("svg of 120 x 80") << crafted::svgLogo(120, 80) << QSize(120, 80) << false << QImage();
    // A camera's photo is decoded at an eighth, then scaled as any other.
    QTest::newRow("camera photo of 6000 x 4000") << crafted::photo(6000, 4000) << QSize(300, 200) << false << QImage();
    // A PNG that holds far more than its pixels is written anew.
    QTest::newRow("png of 4 x 4 with 3000 texts") << crafted::pngWithTexts(3000) << QSize(4, 4) << false << QImage();
    // What no reader takes is no logo: the club is read without it.
    QTest::newRow("no picture") << QByteArray("PNG") << QSize() << false << QImage();
    // A PNG is handed on in every registration exported as it is stored: one that is not
    // whole is stored as a whole one of its pixels, one whose image data do not check is
    // no logo.
    const QByteArray logo = crafted::logo();
    const QImage pixels = crafted::logoPicture();
    QTest::newRow("whole logo") << logo << QSize(256, 256) << true << pixels;
    QTest::newRow("logo whose last 8 bytes are cut") << logo.chopped(8) << QSize(256, 256) << false << pixels;
    QTest::newRow("logo whose last 12 bytes are cut") << logo.chopped(12) << QSize(256, 256) << false << pixels;
    QTest::newRow("logo with bytes after its end") << logo + QByteArray("\0\0\0\0IEND", 8) << QSize(256, 256) << false
                                                   << pixels;
    QTest::newRow("logo whose image data were changed under a new CRC") << crafted::pngWithImageDataChanged(logo)
                                                                        << QSize() << false << QImage();
    QTest::newRow("logo whose Adler-32 is wrong") << crafted::pngWithAdlerWrong(logo) << QSize() << false << QImage();
    // One larger than the view keeps, written anew in any case, is not taken either.
    const QByteArray large = crafted::logo(400);
    QTest::newRow("large logo whose image data were changed under a new CRC")
        << crafted::pngWithImageDataChanged(large) << QSize() << false << QImage();
    QTest::newRow("large logo whose Adler-32 is wrong") << crafted::pngWithAdlerWrong(large) << QSize() << false
                                                        << QImage();
    // A decoder has every row before it meets a checksum in a chunk of its own.
    const QByteArray larger = crafted::logo(600);
    QTest::newRow("larger logo whose image data were changed, its Adler-32 apart")
        << crafted::pngWithAdlerApart(crafted::pngWithImageDataChanged(larger)) << QSize() << false << QImage();
    QTest::newRow("larger whole logo, its Adler-32 apart")
        << crafted::pngWithAdlerApart(larger) << QSize(300, 300) << false << QImage();
    QTest::newRow("logo cut inside its image data")
        << logo.left(crafted::pngChunksAt(logo, "IDAT").first() + 3000) << QSize() << false << QImage();
    // Only this check runs on a registration's logo, at every size: image data that do not
    // inflate to their end with their Adler-32 right are no logo, whatever chunks they lie
    // in; their whole twins are taken.
    for (const crafted::DamagedPng &png : crafted::damagedPngs()) {
        const QImage fitted = crafted::fittedAsTheWorkerFitsIt(png.whole.pixels);
        QTest::newRow(png.name.constData()) << png.png << (png.damaged ? QSize() : fitted.size())
                                            << (!png.damaged && fitted.size() == png.whole.pixels.size())
                                            << (png.damaged ? QImage() : fitted);
    }
}

void TestRegistrationLogo::largeLogoIsScaledToWhatTheClubViewStores()
{
    QFETCH(QByteArray, logo);
    QFETCH(QSize, stored);
    QFETCH(bool, asItCame);
    QFETCH(QImage, pixels);
    TuMoXmlImport reader{QString()};
    reader.readBytes(registration(logo));
    QVERIFY2(reader.m_message.isEmpty(), qPrintable(reader.m_message));
    QVERIFY(reader.run());
    QCOMPARE(reader.m_clubs.size(), 1);
    const QByteArray kept = reader.m_clubs.at(0).logo();
    if (!stored.isValid()) {
        QVERIFY(kept.isEmpty());
        return;
    }
    QVERIFY(kept.startsWith("\x89PNG"));
    QCOMPARE(pictureSize(kept), stored);
    QCOMPARE(kept == logo, asItCame);
    const QImage byQt = QImage::fromData(kept, "PNG");
    QCOMPARE(byQt.size(), stored);
    if (!pixels.isNull())
        QCOMPARE(byQt.convertToFormat(pixels.format()), pixels);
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

void TestRegistrationLogo::logosThatCannotBeCheckedInTimeStoreNothing_data()
{
    QTest::addColumn<QString>("worker");
    QTest::addColumn<int>("logos");
    QTest::addColumn<QString>("message");
    // Each logo costs the worker a second of its processor time, within its bounds:
    // fourteen seconds in all.
    QTest::newRow("logos that each cost a second") << "spending" << 14 << overBudget;
    QTest::newRow("no picture worker")
        << "/nonexistent/tumopictures" << 3
        << QStringLiteral("Das Bild im Element 'icon' in Zeile 8 wurde nicht geprüft. Die Bilder können nicht geprüft "
                          "werden, weil das Prüfprogramm für Bilder (/nonexistent/tumopictures) nicht läuft. Die "
                          "Datei wird nicht gelesen.");
    // A worker that runs but is stopped under every check (and the one started in its
    // place) did not finish it: the user may try again, and is not told that none runs.
    QTest::newRow("every worker stopped as it starts")
        << "stopped" << 1
        << QStringLiteral("Das Bild im Element 'icon' in Zeile 8 konnte nicht fertig geprüft werden. Die Datei wird "
                          "nicht gelesen; bitte versuchen Sie es noch einmal.");
}

// The import and the reader alone (as the fuzz targets and tools read) refuse the file
// alike, within the bound on its pictures' time, and store nothing.
void TestRegistrationLogo::logosThatCannotBeCheckedInTimeStoreNothing()
{
    QFETCH(QString, worker);
    QFETCH(int, logos);
    QFETCH(QString, message);
    QVERIFY(regfix::writeBytes(QStringLiteral("meldung.xml"), registrationOf(freshLogos(logos))));
    if (worker == QLatin1String("spending")) {
        const QByteArray spending = standin::spendingWorker(1);
        if (spending.isEmpty())
            QSKIP("python3 is needed for a worker of known cost");
        worker = standin::workerScript(QStringLiteral("spending-worker"), "exec " + spending);
    } else if (worker == QLatin1String("stopped")) {
        worker = standin::workerScript(QStringLiteral("stopped-worker"), standin::stoppedWorker());
    }
    standin::useWorker(worker);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!importFile(QStringLiteral("meldung.xml"), false));
    // Far beyond the bound only on a machine many times overloaded.
    QVERIFY2(timer.elapsed() < 120000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(prompter->asked.size(), 2); // the file, then why it was refused: no question
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter->last().text, QStringLiteral("<html>") + message + QStringLiteral("</html>"));
    expectNothingStored();

    // Logos not checked before: the reader keeps the verdicts of the import's.
    QVERIFY(regfix::writeBytes(QStringLiteral("allein.xml"), registrationOf(freshLogos(logos))));
    timer.restart();
    TuMoXmlImport reader(QStringLiteral("allein.xml"));
    QVERIFY2(timer.elapsed() < 120000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(reader.m_message, message);
    QVERIFY(!reader.run());
    QVERIFY(reader.m_clubs.isEmpty());
}

// The checks of a file's logos show their progress while the window runs; cancelled, the
// import ends and nothing is stored.
void TestRegistrationLogo::cancellingTheLogoChecksStoresNothing()
{
    QVERIFY(regfix::writeBytes(QStringLiteral("meldung.xml"), registrationOf(freshLogos(20))));
    if (!standin::useSpendingWorker(1, true))
        QSKIP("python3 is needed for a worker that takes its time");
    QString label;
    QTimer canceller;
    connect(&canceller, &QTimer::timeout, [&] {
        QProgressDialog *dialog = shownProgress();
        if (!dialog)
            return;
        canceller.stop();
        label = dialog->labelText();
        QPushButton *cancel = dialog->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
    });
    canceller.start(20);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!importFile(QStringLiteral("meldung.xml"), false));
    QVERIFY2(timer.elapsed() < 9000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY2(QRegularExpression(QStringLiteral("^Logo \\d+ von 20 …$")).match(label).hasMatch(), qPrintable(label));
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->last().text, QStringLiteral("<html>Der Import wurde abgebrochen</html>"));
    expectNothingStored();
    QVERIFY(!shownProgress());
}

// The file's bound counts the worker's processor time, not the time the check takes: logos
// that need half of it, checked by a worker that gets a third of a processor, take half
// as long again as the bound, and the file is read with all of them.
void TestRegistrationLogo::aBusyMachineTakesLongerOverLogosWithinTheirBound()
{
    const QByteArray spending = standin::spendingWorker(0.4);
    if (spending.isEmpty())
        QSKIP("python3 is needed for a worker of known cost");
    const QVector<QByteArray> logos = freshLogos(12);
    QVERIFY(regfix::writeBytes(QStringLiteral("meldung.xml"), registrationOf(logos)));
    BusyCore busy(2);
    standin::useWorker(standin::workerScript(QStringLiteral("pinned-spending"), busy.pinned(spending)));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(importFile(QStringLiteral("meldung.xml"), true));
    qInfo("12 logos of 0.4 s checked in %lld ms", timer.elapsed());
    KesuDBList<Club> stored;
    QVERIFY(db->getVereine(stored));
    QCOMPARE(stored.size(), logos.size());
    for (int i = 0; i < logos.size(); ++i) {
        bool found = false;
        for (const Club &club : qAsConst(stored))
            found = found || (club.name() == clubName(i) && club.logo() == logos.at(i));
        QVERIFY2(found, qPrintable(clubName(i)));
    }
}

// Forty logos as clubs send them: each reaches the worker once (a larger one is not read
// again to be stored, whatever the picture cache still holds) and is stored as the check
// found it: within 300 x 300 as it came, a larger one as the worker's PNG fitted into it.
void TestRegistrationLogo::realLogosAreDecodedOnceAndStoredAsChecked()
{
    const QString python = standin::pythonInterpreter();
    if (python.isEmpty())
        QSKIP("python3 is needed to count the worker's pictures");
    const QString counted = QFileInfo(QStringLiteral("decodes.txt")).absoluteFilePath();
    QFile::remove(counted);
    standin::useWorker(standin::workerScript(QStringLiteral("counting-worker"),
                                    "exec '" + QFile::encodeName(python) + "' '" + TUMO_COUNTING_WORKER + "' "
                                        + standin::builtWorker() + " '" + QFile::encodeName(counted) + "'"));
    const QVector<QByteArray> logos = realLogos(40);
    QVERIFY(regfix::writeBytes(QStringLiteral("meldung.xml"), registrationOf(logos)));
    QVERIFY(importFile(QStringLiteral("meldung.xml"), true));
    QFile counts(counted);
    QVERIFY(counts.open(QIODevice::ReadOnly));
    QCOMPARE(counts.readAll().count('\n'), 40);

    KesuDBList<Club> stored;
    QVERIFY(db->getVereine(stored));
    QCOMPARE(stored.size(), 40);
    for (int i = 0; i < logos.size(); ++i) {
        const QByteArray &logo = logos.at(i);
        Club club;
        for (const Club &entry : qAsConst(stored)) {
            if (entry.name() == clubName(i))
                club = entry;
        }
        QVERIFY2(!club.logo().isEmpty(), qPrintable(clubName(i)));
        const QSize sent = QImage::fromData(logo).size();
        if (i % 5 != 4 && sent.width() <= 300 && sent.height() <= 300) {
            QCOMPARE(club.logo(), logo);
            continue;
        }
        QVERIFY2(club.logo().startsWith("\x89PNG"), qPrintable(club.name()));
        const QSize fitted = i % 5 == 4 ? QSize(300, 150) : sent.scaled(300, 300, Qt::KeepAspectRatio);
        QCOMPARE(QImage::fromData(club.logo(), "PNG").size(), fitted);
    }
}

// Crests exported from a drawing program, each keeping the worker about 0.4 s: what is
// stored is the PNG the check drew, so that the club listing filled from them costs the
// worker what reading small PNGs costs, and the same registration imported again finds
// every logo unchanged.
void TestRegistrationLogo::drawnLogosAreStoredAsPngsThatTheClubListingReadsAtOnce()
{
    static int made = 0;
    QVector<QByteArray> logos;
    for (int i = 0; i < 12; ++i)
        logos << crafted::svgNestedUnderRules(480, 250 + 12 * made + i);
    ++made;
    QVERIFY(regfix::writeBytes(QStringLiteral("meldung.xml"), registrationOf(logos)));
    QVERIFY(importFile(QStringLiteral("meldung.xml"), true));
    KesuDBList<Club> stored;
    QVERIFY(db->getVereine(stored));
    QCOMPARE(stored.size(), logos.size());
    for (const Club &club : qAsConst(stored)) {
        QVERIFY2(club.logo().startsWith("\x89PNG"), qPrintable(club.name()));
        QCOMPARE(pictureSize(club.logo()), QSize(300, 300));
    }

    const qint64 worker = PictureWorker::processId();
    const qint64 before = standin::processorMs(worker);
    QVERIFY(before >= 0);
    {
        VereinListing listing(nullptr, db);
        QTreeWidget *tree = listing.treeWidget();
        QCOMPARE(tree->topLevelItemCount(), logos.size());
        const auto shown = [tree] {
            int logos = 0;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                logos += tree->topLevelItem(i)->icon(VereinListing::LogoColumn).isNull() ? 0 : 1;
            return logos;
        };
        QTRY_COMPARE(shown(), logos.size());
    }
    QCOMPARE(PictureWorker::processId(), worker);
    const qint64 spent = standin::processorMs(worker) - before;
    qInfo("the listing of 12 logos cost the worker %lld ms", spent);
    // A drawing read again would cost 400 ms each; small PNGs a millisecond or two.
    QVERIFY2(spent < 300, qPrintable(QString::number(spent)));

    ScriptedPrompter::current()->reset();
    QVERIFY(importFile(QStringLiteral("meldung.xml"), true));
    for (const PromptRecord &asked : ScriptedPrompter::current()->asked)
        QVERIFY2(!asked.text.contains(QStringLiteral("Logo")), qPrintable(asked.text));
    QVERIFY2(ScriptedPrompter::current()->last().text.contains(QStringLiteral("<b>12 identische</b> Vereine")),
             qPrintable(ScriptedPrompter::current()->last().text));
    KesuDBList<Club> again;
    QVERIFY(db->getVereine(again));
    QCOMPARE(again.size(), stored.size());
    for (int i = 0; i < again.size(); ++i)
        QCOMPARE(again.at(i).logo(), stored.at(i).logo());
}

TUMO_TEST_MAIN(TestRegistrationLogo)
#include "tst_registrationlogo.moc"
