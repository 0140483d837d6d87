#include "craftedimage.h"
#include "craftedpng.h"
#include "foreignpicture.h"
#include "logoimage.h"
#include "logoinput.h"
#include "pictureworker.h"
#include "shownprogress.h"
#include "standinworker.h"
#include "tumotest.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

namespace {

QImage picture(int width, int height, QColor colour = Qt::darkGreen)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return QFileInfo(file).absoluteFilePath();
}

ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// A picture the worker works on until its bound on processor time ends it (2 s), with
// bytes no test of the run has shown before: the reader keeps its verdict.
QString costlyPictureFile()
{
    static int made = 0;
    const int number = ++made;
    return writeFile(QStringLiteral("costly%1.svg").arg(number),
                     crafted::svgNestedUnderRules(1500, 1000) + "<!-- " + QByteArray::number(number) + " -->");
}

int fileDialogsAsked()
{
    int count = 0;
    for (const PromptRecord &record : qAsConst(prompter()->asked))
        count += record.kind == QLatin1String("open") ? 1 : 0;
    return count;
}

// What a widget made of the data dragged onto it and dropped there as a copy.
struct DragAndDrop {
    bool entered = false;
    bool dropped = false;
};

DragAndDrop dragAndDrop(QWidget *target, QMimeData *data)
{
    DragAndDrop result;
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    result.entered = enter.isAccepted();
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    result.dropped = drop.isAccepted();
    return result;
}

// Chooses that entry of the field's context menu.
void triggerMenu(LogoInput *input, const char *action)
{
    QMenu *menu = input->createContextMenu();
    menu->findChild<QAction *>(QLatin1String(action))->trigger();
    delete menu;
}

} // namespace

class TestLogoInput : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void picturesShrinkIntoTheMaximum_data();
    void picturesShrinkIntoTheMaximum();
    void emptyFieldShowsLogoAndTheMaximum();
    void everyNewPictureIsAnnounced();
    void logoDataRoundTrips();
    void undecodableStoredBytesShowNoLogo();
    void fileDialogLoadsAPicture();
    void aCameraPhotoIsTakenAsALogo();
    void unreadableFilesKeepTheLogoAndSayWhy_data();
    void unreadableFilesKeepTheLogoAndSayWhy();
    void clickOnThePictureOpensTheDialog();
    void pressAtTheTopLeftPixelIsNoPress();
    void contextMenuFollowsTheState();
    void copyAndPasteGoThroughTheClipboard();
    void dropOfATextFileIsAcceptedButIgnored();
    void dropsOfPicturesAreTaken_data();
    void dropsOfPicturesAreTaken();
    void oversizedDroppedBytesAreRefused();
    void buttonsOpenAndRemove();
    void aCostlyPictureKeepsTheWindowRunning();
    void theWaitForAPictureCanBeCancelled();
    void aSecondChoiceWhileOneIsReadIsNotTaken();
    void aPictureNotCheckedSaysWhy_data();
    void aPictureNotCheckedSaysWhy();
    void everyWayInHoldsThePictureAsPng_data();
    void everyWayInHoldsThePictureAsPng();
    void anotherProgramsPictureGivesWhatItsFileGives_data();
    void anotherProgramsPictureGivesWhatItsFileGives();
    void aPictureOfferedInManyTypesIsAskedForUntilOneIsRead_data();
    void aPictureOfferedInManyTypesIsAskedForUntilOneIsRead();
    void aPasteFromTheMenuEndsWithTheEditorClosedUnderIt_data();
    void aPasteFromTheMenuEndsWithTheEditorClosedUnderIt();
};

void TestLogoInput::init()
{
    prompter()->reset();
    QApplication::clipboard()->clear();
}

void TestLogoInput::picturesShrinkIntoTheMaximum_data()
{
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("held");
    QTest::newRow("wide") << QSize(300, 300) << QSize(600, 300) << QSize(300, 150);
    QTest::newRow("tall") << QSize(300, 300) << QSize(100, 900) << QSize(33, 300);
    QTest::newRow("small stays") << QSize(300, 300) << QSize(100, 50) << QSize(100, 50);
    QTest::newRow("no limit") << QSize(-1, 300) << QSize(600, 300) << QSize(600, 300);
}

void TestLogoInput::picturesShrinkIntoTheMaximum()
{
    QFETCH(QSize, maximum);
    QFETCH(QSize, given);
    QFETCH(QSize, held);
    LogoInput input(nullptr, QSize(75, 75), false);
    input.setMaxSize(maximum);
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    input.setPixmap(QPixmap::fromImage(picture(given.width(), given.height())));
    QCOMPARE(input.pixmap().size(), held);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().value(0).value<QPixmap>().size(), held);
    // The field shows it at the display size, without text.
    QVERIFY(input.pictureField()->text().isEmpty());
    QVERIFY(input.pictureField()->pixmap(Qt::ReturnByValue).width() <= 75);
}

void TestLogoInput::emptyFieldShowsLogoAndTheMaximum()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    QCOMPARE(input.pictureField()->text(), QStringLiteral("LOGO"));
    input.setMaxSize(QSize(300, 300));
    QCOMPARE(input.pictureField()->text(), QStringLiteral("LOGO\n300x300"));
    QCOMPARE(input.pictureField()->size(), QSize(75, 75));
    QCOMPARE(input.pictureField()->toolTip(), QStringLiteral("Bild per Drag&Drop oder über das Contextmenü einfügen"));
    QVERIFY(input.acceptDrops());
}

void TestLogoInput::everyNewPictureIsAnnounced()
{
    LogoInput input(nullptr, QSize(75, 75), false);
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    input.removeLogo();
    input.removeLogo();
    const QPixmap same = QPixmap::fromImage(picture(10, 10));
    input.setPixmap(same);
    input.setPixmap(same);
    QCOMPARE(spy.count(), 4);
    QVERIFY(spy.at(0).value(0).value<QPixmap>().isNull());
}

void TestLogoInput::logoDataRoundTrips()
{
    LogoInput input(nullptr, QSize(75, 75), false);
    QVERIFY(input.logoData().isEmpty());
    input.setLogo(png(picture(40, 20, Qt::red)));
    const QByteArray bytes = input.logoData("PNG");
    QVERIFY(bytes.startsWith("\x89PNG"));
    QImage back;
    QVERIFY(back.loadFromData(bytes));
    QCOMPARE(back.size(), QSize(40, 20));
    QCOMPARE(back.pixelColor(5, 5), QColor(Qt::red));
    QVERIFY(input.logoData("JPG").startsWith("\xFF\xD8"));
}

void TestLogoInput::undecodableStoredBytesShowNoLogo()
{
    LogoInput input(nullptr, QSize(75, 75), false);
    input.setLogo(png(picture(10, 10)));
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    input.setLogo(QByteArray("no picture at all"));
    QVERIFY(input.pixmap().isNull());
    QCOMPARE(spy.count(), 1);
    // Stored bytes are the record's, not the user's choice: no question about them.
    QVERIFY(prompter()->asked.isEmpty());
    input.setLogo(crafted::pngClaiming(100000, 100000));
    QVERIFY(input.pixmap().isNull());
}

void TestLogoInput::fileDialogLoadsAPicture()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setMaxSize(QSize(300, 300));
    const QString file = writeFile(QStringLiteral("logo.png"), png(picture(600, 300)));
    prompter()->answerFile(file);
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    input.loadLogo();
    QCOMPARE(prompter()->last().kind, QStringLiteral("open"));
    QCOMPARE(prompter()->last().title, QStringLiteral("Open File"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(input.pixmap().size(), QSize(300, 150));

    prompter()->answerCancel();
    input.loadLogo();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(input.pixmap().size(), QSize(300, 150));
}

// A photo as a camera or phone takes it, beyond the cap on pixels, is decoded at a reduced
// scale and kept at the logo's size.
void TestLogoInput::aCameraPhotoIsTakenAsALogo()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setMaxSize(QSize(300, 300));
    const QByteArray photo = crafted::photo(6000, 4000);
    QVERIFY(photo.size() < maxLogoBytes);
    prompter()->answerFile(writeFile(QStringLiteral("foto.jpg"), photo));
    input.loadLogo();
    QCOMPARE(input.pixmap().size(), QSize(300, 200));
    const QColor middle = input.pixmap().toImage().pixelColor(150, 100);
    QVERIFY2(qAbs(middle.red() - 40) + qAbs(middle.green() - 90) + qAbs(middle.blue() - 160) < 8,
             qPrintable(middle.name()));
}

void TestLogoInput::unreadableFilesKeepTheLogoAndSayWhy_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text") << QByteArray("just text\n") << qint64(-1) << "Die Daten sind kein lesbares Bild.";
    QTest::newRow("too many pixels") << crafted::pngClaiming(5000, 100) << qint64(-1)
                                     << "Das Bild ist zu groß (5000 × 100 Pixel, höchstens 4096 × 4096).";
    QTest::newRow("huge claim") << crafted::pngClaiming(100000, 100000) << qint64(-1)
                                << "Das Bild ist zu groß (100000 × 100000 Pixel, höchstens 4096 × 4096).";
    QTest::newRow("signature without header") << QByteArray("\x89PNG\r\n\x1a\n", 8) << qint64(-1)
                                              << "Die Daten sind kein lesbares Bild.";
    QTest::newRow("empty") << QByteArray() << qint64(-1) << "Die Daten sind kein lesbares Bild.";
    QTest::newRow("too many bytes") << png(picture(10, 10)) << qint64(17 * 1024 * 1024)
                                    << "Die Datei ist zu groß (mehr als 16 MiB).";
    // Pictures whose header tells less than they hold.
    QTest::newRow("icon holding a png of 20000 x 20000")
        << crafted::icon(crafted::pngClaiming(20000, 20000)) << qint64(-1)
        << "Das Bild ist zu groß (20000 × 20000 Pixel, höchstens 4096 × 4096).";
    QTest::newRow("svgz inflating beyond 16 MiB")
        << crafted::gzip(crafted::svg(30, 30, "<!--" + QByteArray(17 * 1024 * 1024, ' ') + "-->")) << qint64(-1)
        << "Die Datei ist zu groß (mehr als 16 MiB).";
    // Ended by the picture worker's bound on processor time.
    QTest::newRow("svg of style rules over deep nesting") << crafted::svgNestedUnderRules(1500, 1000) << qint64(-1)
                                                          << "Das Bild ist zu aufwendig aufgebaut.";
    QTest::newRow("jpeg claiming 40000 x 40000") << crafted::jpegClaiming(40000, 40000) << qint64(-1)
                                                 << "Das Bild ist zu groß (40000 × 40000 Pixel, höchstens 4096 × 4096).";
    QTest::newRow("svg embedding a png of 20000 x 20000")
        << crafted::svg(30, 30, "<image width=\"30\" height=\"30\" xlink:href=\"data:image/png;base64,"
                                    + crafted::pngClaiming(20000, 20000).toBase64() + "\"/>")
        << qint64(-1) << "Das Bild ist zu groß (20000 × 20000 Pixel, höchstens 4096 × 4096).";
    // A named pipe would keep the image reader waiting for a writer; %1 is the file.
    QTest::newRow("named pipe") << QByteArray() << qint64(-2) << "Die Datei '%1' kann nicht gelesen werden.";
}

void TestLogoInput::unreadableFilesKeepTheLogoAndSayWhy()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setLogo(png(picture(30, 30, Qt::blue)));
    const QString file = writeFile(QStringLiteral("broken.png"), content);
    if (size > 0) {
        QFile grow(file);
        QVERIFY(grow.resize(size));
    } else if (size == -2) {
        QVERIFY(QFile::remove(file));
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        reason = reason.arg(file);
    }
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    prompter()->answerFile(file);
    input.loadLogo();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(input.pixmap().size(), QSize(30, 30));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(prompter()->last().text, QStringLiteral("Das Bild wurde nicht übernommen.\n") + reason);
    QFile::remove(file);
}

void TestLogoInput::clickOnThePictureOpensTheDialog()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    const QPoint inside = input.pictureField()->geometry().center();
    prompter()->answerCancel();
    QTest::mouseClick(&input, Qt::LeftButton, Qt::NoModifier, inside);
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().kind, QStringLiteral("open"));
    // A click beside the picture (on the buttons' side) asks nothing.
    QTest::mouseClick(&input, Qt::LeftButton, Qt::NoModifier, QPoint(input.width() - 1, input.height() / 2));
    QCOMPARE(prompter()->asked.size(), 1);
}

void TestLogoInput::pressAtTheTopLeftPixelIsNoPress()
{
    LogoInput input(nullptr, QSize(75, 75), false);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    QCOMPARE(input.pictureField()->geometry().topLeft(), QPoint(0, 0));
    // Sent by hand: the test library reads a null position as the widget's centre.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&input, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&input, &release);
    QVERIFY(prompter()->asked.isEmpty());
    // One pixel further in, it is a click on the picture.
    prompter()->answerCancel();
    QTest::mouseClick(&input, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QCOMPARE(prompter()->asked.size(), 1);
}

void TestLogoInput::contextMenuFollowsTheState()
{
    LogoInput input(nullptr, QSize(75, 75), false);
    auto actions = [&input]() {
        QMenu *menu = input.createContextMenu();
        QStringList names;
        for (QAction *action : menu->actions())
            names << action->objectName() + (action->isEnabled() ? QString() : QStringLiteral(" off"));
        delete menu;
        return names;
    };
    QCOMPARE(actions(), (QStringList{"copyLogo off", "pasteLogo off"}));
    QApplication::clipboard()->setImage(picture(5, 5));
    QCOMPARE(actions(), (QStringList{"copyLogo off", "pasteLogo"}));
    input.setPixmap(QPixmap::fromImage(picture(5, 5)));
    QCOMPARE(actions(), (QStringList{"copyLogo", "pasteLogo", "deleteLogo"}));
}

void TestLogoInput::copyAndPasteGoThroughTheClipboard()
{
    LogoInput source(nullptr, QSize(75, 75), false);
    source.setPixmap(QPixmap::fromImage(picture(20, 10, Qt::yellow)));
    triggerMenu(&source, "copyLogo");
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(20, 10));
    // Another program reads the PNG the field holds.
    QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/png")), source.logoData());

    LogoInput target(nullptr, QSize(75, 75), false);
    QSignalSpy spy(&target, &LogoInput::logoChanged);
    triggerMenu(&target, "pasteLogo");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(target.pixmap().toImage().pixelColor(3, 3), QColor(Qt::yellow));

    triggerMenu(&target, "deleteLogo");
    QVERIFY(target.pixmap().isNull());
    QCOMPARE(spy.count(), 2);

    // A pasted picture over the cap is refused and the field keeps what it holds.
    target.setPixmap(QPixmap::fromImage(picture(8, 8)));
    QApplication::clipboard()->setMimeData(new ForeignPicture(png(picture(4100, 2))));
    triggerMenu(&target, "pasteLogo");
    QCOMPARE(target.pixmap().size(), QSize(8, 8));
    QVERIFY(prompter()->wasAsked(QStringLiteral("4100 × 2 Pixel")));
}

void TestLogoInput::dropOfATextFileIsAcceptedButIgnored()
{
    LogoInput input(nullptr, QSize(75, 75), false);
    input.setPixmap(QPixmap::fromImage(picture(12, 12)));
    const QString file = writeFile(QStringLiteral("notes.txt"), "no picture");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&input, &enter);
    QVERIFY(enter.isAccepted());
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&input, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(input.pixmap().size(), QSize(12, 12));

    QMimeData nothing;
    nothing.setText(QStringLiteral("hello"));
    QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &nothing, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&input, &other);
    QVERIFY(!other.isAccepted());
}

void TestLogoInput::dropsOfPicturesAreTaken_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("another program's picture") << "image";
    QTest::newRow("file url") << "url";
    QTest::newRow("text naming a file") << "text";
    QTest::newRow("raw png bytes") << "bytes";
}

void TestLogoInput::dropsOfPicturesAreTaken()
{
    QFETCH(QString, source);
    const QImage image = picture(40, 30, Qt::magenta);
    const QString file = writeFile(QStringLiteral("dropped.png"), png(image));
    ForeignPicture foreign(png(image));
    QMimeData data;
    if (source == QLatin1String("url"))
        data.setUrls({QUrl::fromLocalFile(file)});
    else if (source == QLatin1String("text"))
        data.setText(QUrl::fromLocalFile(file).toString() + QStringLiteral("\r\n"));
    else if (source == QLatin1String("bytes"))
        data.setData(QStringLiteral("image/png"), png(image));

    LogoInput input(nullptr, QSize(75, 75), false);
    const DragAndDrop dropped = dragAndDrop(&input, source == QLatin1String("image") ? &foreign : &data);
    QVERIFY(dropped.entered);
    QVERIFY(dropped.dropped);
    QCOMPARE(input.pixmap().size(), QSize(40, 30));
}

void TestLogoInput::oversizedDroppedBytesAreRefused()
{
    LogoInput input(nullptr, QSize(75, 75), false);
    input.setPixmap(QPixmap::fromImage(picture(9, 9)));
    QMimeData data;
    data.setData(QStringLiteral("image/png"), crafted::pngClaiming(60000, 60000));
    const DragAndDrop dropped = dragAndDrop(&input, &data);
    QVERIFY(dropped.entered);
    QVERIFY(!dropped.dropped);
    QCOMPARE(input.pixmap().size(), QSize(9, 9));
    QVERIFY(prompter()->wasAsked(QStringLiteral("60000 × 60000 Pixel")));

    QImage decoded;
    QString why;
    QVERIFY(!readLogoData(QByteArray(maxLogoBytes + 1, 'x'), &decoded, &why));
    QCOMPARE(why, QStringLiteral("Die Datei ist zu groß (mehr als 16 MiB)."));
}

void TestLogoInput::buttonsOpenAndRemove()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setPixmap(QPixmap::fromImage(picture(9, 9)));
    QPushButton *remove = input.findChild<QPushButton *>(QStringLiteral("removeLogo"));
    QPushButton *open = input.findChild<QPushButton *>(QStringLiteral("openLogo"));
    QVERIFY(remove && open);
    QCOMPARE(remove->toolTip(), QStringLiteral("Löscht as Logo"));
    QCOMPARE(open->toolTip(), QStringLiteral("Öffnet Dialog zur Dateiauswahl"));
    remove->click();
    QVERIFY(input.pixmap().isNull());
    prompter()->answerCancel();
    open->click();
    QCOMPARE(prompter()->last().kind, QStringLiteral("open"));
}

// The picture is read while the window goes on: its timers keep their pace, and a dialog
// says what it waits for.
void TestLogoInput::aCostlyPictureKeepsTheWindowRunning()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    QString label;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
        if (QProgressDialog *dialog = shownProgress())
            label = dialog->labelText();
    });
    prompter()->answerFile(costlyPictureFile());
    clock.start();
    ticker.start(10);
    input.loadLogo();
    const qint64 waited = clock.elapsed();
    ticker.stop();
    longest = qMax(longest, waited - last);
    QVERIFY2(waited >= 1500, qPrintable(QString::number(waited)));
    QVERIFY2(longest < 500, qPrintable(QStringLiteral("%1 ms without events in %2 ms").arg(longest).arg(waited)));
    QCOMPARE(label, QStringLiteral("Das Bild wird geprüft …"));
    QCOMPARE(prompter()->last().text, QStringLiteral("Das Bild wurde nicht übernommen.\nDas Bild ist zu aufwendig aufgebaut."));
    QVERIFY(!shownProgress());
}

// Given up, the wait ends at once, the held picture stays and nothing is told.
void TestLogoInput::theWaitForAPictureCanBeCancelled()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setLogo(png(picture(30, 30, Qt::blue)));
    QTimer canceller;
    connect(&canceller, &QTimer::timeout, [&] {
        if (QProgressDialog *dialog = shownProgress()) {
            canceller.stop();
            dialog->findChild<QPushButton *>()->click();
        }
    });
    canceller.start(20);
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    prompter()->answerFile(costlyPictureFile());
    input.loadLogo();
    QVERIFY(!canceller.isActive());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(input.pixmap().size(), QSize(30, 30));
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().kind, QStringLiteral("open"));
    QVERIFY(!shownProgress());
}

// While a picture is read, another choice (the file dialog, a drop, a paste) is not taken
// in; a picture set meanwhile, as when the editor shows another record, gives up the one
// being read.
void TestLogoInput::aSecondChoiceWhileOneIsReadIsNotTaken()
{
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setMaxSize(QSize(300, 300));
    const QString other = writeFile(QStringLiteral("other.png"), png(picture(20, 20, Qt::red)));
    bool triedDuringTheWait = false;
    bool dropAccepted = true;
    QTimer::singleShot(100, &input, [&] {
        triedDuringTheWait = true;
        input.loadLogo();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(other)});
        const DragAndDrop dropped = dragAndDrop(&input, &data);
        dropAccepted = dropped.entered || dropped.dropped;
        QApplication::clipboard()->setMimeData(new ForeignPicture(png(picture(12, 12))));
        triggerMenu(&input, "pasteLogo");
    });
    prompter()->answerFile(costlyPictureFile());
    input.loadLogo();
    QVERIFY(triedDuringTheWait);
    QVERIFY(!dropAccepted);
    QCOMPARE(fileDialogsAsked(), 1);
    QVERIFY(input.pixmap().isNull());
    QCOMPARE(prompter()->last().text, QStringLiteral("Das Bild wurde nicht übernommen.\nDas Bild ist zu aufwendig aufgebaut."));

    // A record shown meanwhile keeps its picture, and the one chosen before is not told.
    prompter()->reset();
    QTimer::singleShot(100, &input, [&] { input.setLogo(png(picture(25, 25, Qt::yellow))); });
    prompter()->answerFile(costlyPictureFile());
    input.loadLogo();
    QCOMPARE(input.pixmap().size(), QSize(25, 25));
    QCOMPARE(prompter()->asked.size(), 1);
}

void TestLogoInput::aPictureNotCheckedSaysWhy_data()
{
    QTest::addColumn<QByteArray>("worker"); // a path, or the command of a script
    QTest::addColumn<QString>("reason");
    QTest::newRow("no picture worker") << QByteArray("/nonexistent/tumopictures")
                                       << "Die Bilder können nicht geprüft werden, weil das Prüfprogramm für Bilder "
                                          "(/nonexistent/tumopictures) nicht läuft.";
    QTest::newRow("every worker stopped as it starts")
        << standin::stoppedWorker() << "Das Bild konnte nicht fertig geprüft werden. Bitte versuchen Sie es noch einmal.";
}

// Without a picture worker the user reads that pictures cannot be checked, and with a
// worker whose check did not finish, that it may be tried again: neither is told as a
// broken picture, nor the one as the other.
void TestLogoInput::aPictureNotCheckedSaysWhy()
{
    QFETCH(QByteArray, worker);
    QFETCH(QString, reason);
    LogoInput input(nullptr, QSize(75, 75), true);
    standin::useWorker(worker.startsWith('/') ? QString::fromLocal8Bit(worker)
                                              : standin::workerScript(QStringLiteral("worker"), worker));
    prompter()->answerFile(writeFile(QStringLiteral("unchecked.png"), png(picture(31, 17))));
    input.loadLogo();
    standin::useWorker(QString());
    QVERIFY(input.pixmap().isNull());
    QCOMPARE(prompter()->last().text, QStringLiteral("Das Bild wurde nicht übernommen.\n") + reason);
}

void TestLogoInput::everyWayInHoldsThePictureAsPng_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("mimeType");
    QTest::addColumn<QSize>("held"); // invalid: refused as no picture
    QTest::addColumn<bool>("asItCame");
    QTest::addColumn<QImage>("pixels"); // what Qt's reader reads of what is held; null: not compared
    static int made = 0;
    const int run = ++made;
    const QByteArray small = png(picture(40, 30 + run, Qt::cyan));
    const QByteArray large = png(picture(600, 300 + run, Qt::cyan));
    const QByteArray jpeg = crafted::picture(120, 80 + run, "JPEG");
    const QByteArray svg = crafted::svgLogo(120, 80 + run);
    const QByteArray logo = crafted::logo();
    const QImage logoPixels = crafted::logoPicture();
    const QByteArray largeLogo = crafted::logo(400);
    const QByteArray logo600 = crafted::logo(600);
    for (const QString &way : {QStringLiteral("file"), QStringLiteral("drop"), QStringLiteral("paste")}) {
        QTest::addRow("%s of a png within the maximum", qPrintable(way))
            << way << small << QByteArray("image/png") << QSize(40, 30 + run) << true << QImage();
        QTest::addRow("%s of a larger png", qPrintable(way))
            << way << large << QByteArray("image/png") << QSize(300, 150) << false << QImage();
        QTest::addRow("%s of a jpeg", qPrintable(way))
            << way << jpeg << QByteArray("image/jpeg") << QSize(120, 80 + run) << false << QImage();
        QTest::addRow("%s of an svg", qPrintable(way)) << way << svg << QByteArray("image/svg+xml")
                                                       << QSize(120, 80 + run) << false << QImage();
        // A PNG that is not whole is kept only as a whole one of its pixels; one whose
        // image data do not check has no pixels to trust.
        QTest::addRow("%s of a whole logo", qPrintable(way))
            << way << logo << QByteArray("image/png") << QSize(256, 256) << true << logoPixels;
        QTest::addRow("%s of a logo whose last 8 bytes are cut", qPrintable(way))
            << way << logo.chopped(8) << QByteArray("image/png") << QSize(256, 256) << false << logoPixels;
        QTest::addRow("%s of a logo whose last 12 bytes are cut", qPrintable(way))
            << way << logo.chopped(12) << QByteArray("image/png") << QSize(256, 256) << false << logoPixels;
        QTest::addRow("%s of a logo with bytes after its end", qPrintable(way))
            << way << logo + QByteArray("\0\0\0\0IEND", 8) << QByteArray("image/png") << QSize(256, 256) << false
            << logoPixels;
        QTest::addRow("%s of a logo whose image data were changed under a new CRC", qPrintable(way))
            << way << crafted::pngWithImageDataChanged(logo) << QByteArray("image/png") << QSize() << false << QImage();
        QTest::addRow("%s of a logo whose Adler-32 is wrong", qPrintable(way))
            << way << crafted::pngWithAdlerWrong(logo) << QByteArray("image/png") << QSize() << false << QImage();
        QTest::addRow("%s of a larger logo whose image data were changed", qPrintable(way))
            << way << crafted::pngWithImageDataChanged(largeLogo) << QByteArray("image/png") << QSize() << false
            << QImage();
        // A decoder has every row before it meets a checksum in a chunk of its own.
        QTest::addRow("%s of a logo whose image data were changed, its Adler-32 apart", qPrintable(way))
            << way << crafted::pngWithAdlerApart(crafted::pngWithImageDataChanged(logo)) << QByteArray("image/png")
            << QSize() << false << QImage();
        QTest::addRow("%s of a larger logo whose image data were changed, its Adler-32 apart", qPrintable(way))
            << way << crafted::pngWithAdlerApart(crafted::pngWithImageDataChanged(logo600))
            << QByteArray("image/png") << QSize() << false << QImage();
        QTest::addRow("%s of a larger whole logo, its Adler-32 apart", qPrintable(way))
            << way << crafted::pngWithAdlerApart(logo600) << QByteArray("image/png") << QSize(300, 300) << false
            << QImage();
        // Whatever chunks hold the checksum, however the stream is damaged, and whatever
        // the PNG's kind.
        for (const crafted::DamagedPng &damaged : crafted::damagedPngsLibpngMisses()) {
            const QImage fitted = crafted::fittedAsTheWorkerFitsIt(damaged.whole.pixels);
            QTest::addRow("%s of %s", qPrintable(way), damaged.name.constData())
                << way << damaged.png << QByteArray("image/png") << (damaged.damaged ? QSize() : fitted.size())
                << false << (damaged.damaged ? QImage() : fitted);
        }
    }
    // What a field of this program copied, pasted into another.
    QTest::newRow("paste of a copied picture") << "copied" << QByteArray() << QByteArray() << QSize(50, 20) << true
                                               << QImage();
}

// However a picture comes in, the field holds it as the register stores logos and icons:
// a whole PNG within the maximum as it came, any other picture as the PNG of what was
// read, fitted into the maximum; a record shown again hands its PNG out as it is stored.
// Data that are no picture the field does not take, and the user is told. Pasted and
// dropped pictures come as another program offers them: their bytes are read, and Qt's
// decoding of them in this process is never asked for.
void TestLogoInput::everyWayInHoldsThePictureAsPng()
{
    QFETCH(QString, way);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, mimeType);
    QFETCH(QSize, held);
    QFETCH(bool, asItCame);
    QFETCH(QImage, pixels);
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setMaxSize(QSize(300, 300));
    QSignalSpy spy(&input, &LogoInput::logoChanged);
    if (way == QLatin1String("file")) {
        prompter()->answerFile(writeFile(QStringLiteral("logo.") + QString::fromLatin1(mimeType.mid(6, 3)), bytes));
        input.loadLogo();
    } else if (way == QLatin1String("drop")) {
        ForeignPicture data(bytes, QString::fromLatin1(mimeType));
        const DragAndDrop dropped = dragAndDrop(&input, &data);
        QVERIFY(dropped.entered);
        QCOMPARE(dropped.dropped, held.isValid());
        QCOMPARE(data.decodes(), 0);
    } else if (way == QLatin1String("copied")) {
        LogoInput source(nullptr, QSize(75, 75), true);
        source.setPixmap(QPixmap::fromImage(picture(50, 20, Qt::cyan)));
        bytes = source.logoData();
        triggerMenu(&source, "copyLogo");
        triggerMenu(&input, "pasteLogo");
    } else {
        auto *foreign = new ForeignPicture(bytes, QString::fromLatin1(mimeType));
        QApplication::clipboard()->setMimeData(foreign);
        triggerMenu(&input, "pasteLogo");
        QCOMPARE(foreign->decodes(), 0);
    }
    if (!held.isValid()) {
        QCOMPARE(spy.count(), 0);
        QVERIFY(input.logoData().isEmpty());
        QCOMPARE(prompter()->last().text,
                 QStringLiteral("Das Bild wurde nicht übernommen.\nDie Daten sind kein lesbares Bild."));
        return;
    }
    QCOMPARE(spy.count(), 1);
    const QByteArray stored = input.logoData();
    QVERIFY(stored.startsWith("\x89PNG"));
    const QImage byQt = QImage::fromData(stored, "PNG");
    QCOMPARE(byQt.size(), held);
    if (!pixels.isNull())
        QCOMPARE(byQt.convertToFormat(pixels.format()), pixels);
    QCOMPARE(stored == bytes, asItCame);
    QCOMPARE(input.logoData("PNG"), stored);

    LogoInput shown(nullptr, QSize(75, 75), true);
    shown.setMaxSize(QSize(300, 300));
    shown.setLogo(stored);
    QCOMPARE(shown.logoData(), stored);
}

void TestLogoInput::anotherProgramsPictureGivesWhatItsFileGives_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("refusal"); // empty: taken
    QImage deep(300, 300, QImage::Format_RGBA64);
    for (int y = 0; y < deep.height(); ++y) {
        for (int x = 0; x < deep.width(); ++x)
            deep.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 217), quint16(y * 211), quint16((x ^ y) * 257), 60000));
    }
    QTest::newRow("png of 16 bits a channel") << crafted::encoded(deep) << "image/png" << QString();
    QTest::newRow("jpeg") << crafted::photo(640, 480) << "image/jpeg" << QString();
    QTest::newRow("svg") << crafted::svgLogo(400, 200) << "image/svg+xml" << QString();
    QTest::newRow("png of 10000 x 10000") << crafted::pngClaiming(10000, 10000) << "image/png"
                                          << "Das Bild ist zu groß (10000 × 10000 Pixel, höchstens 4096 × 4096).";
}

// Another program's picture, pasted or dropped, is read by the worker from the bytes it
// offers, as the same bytes from a file: the same PNG is held, a whole one within the
// maximum as it came, and a picture beyond the worker's bounds is refused without ever
// being decoded in the program's process.
void TestLogoInput::anotherProgramsPictureGivesWhatItsFileGives()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, type);
    QFETCH(QString, refusal);
    const auto check = [&](LogoInput &input, const char *way) {
        if (refusal.isEmpty()) {
            QVERIFY2(!input.logoData().isEmpty(), way);
            return;
        }
        QVERIFY2(input.logoData().isEmpty(), way);
        QCOMPARE(prompter()->last().text, QStringLiteral("Das Bild wurde nicht übernommen.\n") + refusal);
        prompter()->reset();
    };
    LogoInput byFile(nullptr, QSize(75, 75), true);
    byFile.setMaxSize(QSize(300, 300));
    prompter()->answerFile(writeFile(QStringLiteral("foreign"), bytes));
    byFile.loadLogo();
    check(byFile, "file");
    if (type == QLatin1String("image/png") && refusal.isEmpty())
        QCOMPARE(byFile.logoData(), bytes);

    LogoInput pasted(nullptr, QSize(75, 75), true);
    pasted.setMaxSize(QSize(300, 300));
    auto *clip = new ForeignPicture(bytes, type);
    QApplication::clipboard()->setMimeData(clip);
    triggerMenu(&pasted, "pasteLogo");
    check(pasted, "paste");
    QCOMPARE(clip->decodes(), 0);
    QCOMPARE(pasted.logoData(), byFile.logoData());

    LogoInput dropped(nullptr, QSize(75, 75), true);
    dropped.setMaxSize(QSize(300, 300));
    ForeignPicture drag(bytes, type);
    QCOMPARE(dragAndDrop(&dropped, &drag).dropped, refusal.isEmpty());
    check(dropped, "drop");
    QCOMPARE(drag.decodes(), 0);
    QCOMPARE(dropped.logoData(), byFile.logoData());
}

void TestLogoInput::aPictureOfferedInManyTypesIsAskedForUntilOneIsRead_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QVector<int>>("asked");
    QTest::addColumn<bool>("taken");
    const QStringList pngFirst{"image/png", "image/bmp", "image/jpeg"};
    const QStringList brokenFirst{"image/x-broken", "image/png", "image/bmp"};
    const QStringList tooLargeFirst{"image/x-too-large", "image/bmp", "image/png"};
    for (const char *way : {"paste", "drop"}) {
        QTest::addRow("%s of a png offered first", way) << way << pngFirst << QVector<int>{1, 0, 0} << true;
        QTest::addRow("%s of a png after data that are no picture", way)
            << way << brokenFirst << QVector<int>{1, 1, 0} << true;
        // The other types hold the same picture, or a smaller copy of it (an icon).
        QTest::addRow("%s of a picture refused as too large", way)
            << way << tooLargeFirst << QVector<int>{1, 0, 0} << false;
    }
}

// Another program offers its picture in many types, each encoded anew when it is asked
// for: the types are asked for in the order they are offered, none after the first that
// gives a picture, and none after one refused for what the picture is.
void TestLogoInput::aPictureOfferedInManyTypesIsAskedForUntilOneIsRead()
{
    QFETCH(QString, way);
    QFETCH(QStringList, types);
    QFETCH(QVector<int>, asked);
    QFETCH(bool, taken);
    const QByteArray logo = crafted::logo();
    const auto bytesOf = [&logo](const QString &type) {
        return type == QLatin1String("image/png")   ? logo
               : type == QLatin1String("image/bmp") ? crafted::encoded(crafted::logoPicture(), "BMP")
               : type == QLatin1String("image/jpeg") ? crafted::encoded(crafted::logoPicture(), "JPEG")
               : type == QLatin1String("image/x-too-large") ? crafted::pngClaiming(10000, 10000)
                                                            : QByteArray("no picture at all");
    };
    auto *offered = new ForeignPicture(bytesOf(types.first()), types.first());
    for (const QString &type : types.mid(1))
        offered->offer(type, bytesOf(type));
    LogoInput input(nullptr, QSize(75, 75), true);
    input.setMaxSize(QSize(300, 300));
    if (way == QLatin1String("paste")) {
        QApplication::clipboard()->setMimeData(offered);
        triggerMenu(&input, "pasteLogo");
    } else {
        QCOMPARE(dragAndDrop(&input, offered).dropped, taken);
    }
    QCOMPARE(input.logoData(), taken ? logo : QByteArray());
    QVector<int> counted;
    for (const QString &type : types)
        counted << offered->asked(type);
    QCOMPARE(counted, asked);
    QCOMPARE(offered->decodes(), 0);
    if (way == QLatin1String("drop"))
        delete offered;
}

void TestLogoInput::aPasteFromTheMenuEndsWithTheEditorClosedUnderIt_data()
{
    QTest::addColumn<bool>("allWindows"); // as the program closes them on SIGTERM and after an update
    QTest::addColumn<bool>("dialogShown"); // closed once the wait shows its dialog, else at once
    QTest::newRow("editor closed at once") << false << false;
    QTest::newRow("editor closed under the wait's dialog") << false << true;
    QTest::newRow("all windows closed at once") << true << false;
    QTest::newRow("all windows closed under the wait's dialog") << true << true;
}

// A paste chosen from the field's context menu waits for the picture worker with the window
// running, inside the menu's own event loop; the editor closed meanwhile goes away with
// the field, the paste is given up, nothing is told (a read that failed would be), and
// the editor's record never sees the pasted picture.
void TestLogoInput::aPasteFromTheMenuEndsWithTheEditorClosedUnderIt()
{
    QFETCH(bool, allWindows);
    QFETCH(bool, dialogShown);
    QPointer<QDialog> editor = new QDialog;
    editor->setAttribute(Qt::WA_DeleteOnClose);
    auto *input = new LogoInput(editor, QSize(75, 75), true);
    input->setLogo(png(picture(30, 30, Qt::blue)));
    const QByteArray before = input->logoData();
    QVERIFY(!before.isEmpty());
    QByteArray record = before;
    connect(input, &LogoInput::logoChanged, editor, [&record, input] { record = input->logoData(); });
    // A worker that sleeps on the picture is taken for one standing still after a few
    // seconds, and so is the fresh one tried after it: the paste waits that long twice.
    if (!standin::useSpendingWorker(60, true))
        QSKIP("no Python for the stand-in picture worker");
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QApplication::clipboard()->setMimeData(new ForeignPicture(png(picture(12, 12, Qt::red))));

    QPointer<QMenu> menu;
    bool chosen = false;
    bool closed = false;
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, [&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *paste = menu ? menu->findChild<QAction *>(QStringLiteral("pasteLogo")) : nullptr;
        if (!paste || !paste->isEnabled())
            return;
        chooser.stop();
        chosen = true;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    });
    // Runs while the paste waits: the menu closed as it was chosen, and is still there.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (!chosen || !menu || menu->isVisible() || (dialogShown && !shownProgress()))
            return;
        closer.stop();
        closed = true;
        if (allWindows)
            QApplication::closeAllWindows();
        else
            editor->close();
    });
    chooser.start(10);
    closer.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, input->pictureField()->geometry().center(),
                            input->mapToGlobal(input->pictureField()->geometry().center()));
    QApplication::sendEvent(input, &event);
    standin::useWorker(QString());
    QVERIFY(chosen);
    QVERIFY(closed);
    QTRY_VERIFY(!editor);
    QVERIFY(!menu);
    QCOMPARE(record, before);
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
}

TUMO_TEST_MAIN(TestLogoInput)
#include "tst_logoinput.moc"
