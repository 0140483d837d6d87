#include "craftedimage.h"
#include "picturefill.h"
#include "standinworker.h"
#include "tumocoretest.h"

#include <QCoreApplication>
#include <QSet>

namespace {

// Pictures no other test of the run has shown, so that none is known before it is read.
QVector<QByteArray> freshPictures(int count)
{
    static int made = 0;
    QVector<QByteArray> pictures;
    for (int i = 0; i < count; ++i)
        pictures << crafted::svgLogo(100 + ++made, 100 + int(QCoreApplication::applicationPid() % 1000));
    return pictures;
}

// Asks the fill for each picture without waiting; the keys their arrivals are told by.
QSet<QByteArray> askLater(PictureFill &fill, const QVector<QByteArray> &pictures)
{
    QSet<QByteArray> keys;
    for (const QByteArray &data : pictures) {
        QByteArray later;
        fill.picture(data, ImageReader::Form::fittedInto(), "logo", &later, PictureFill::NoWait);
        keys << later;
    }
    return keys;
}

QSet<QByteArray> keysOf(const QVector<PictureFill::Arrival> &arrivals)
{
    QSet<QByteArray> keys;
    for (const PictureFill::Arrival &arrival : arrivals) {
        if (!arrival.image.isNull())
            keys << arrival.key;
    }
    return keys;
}

} // namespace

// What a fill holds of the pictures it gave as none for now: those that arrived until
// they are taken, and not one after.
class TestPictureFill : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aFillHoldsNoPictureItHandedOver();
    void aCopyIsHandedWhatTheFillWaitsFor();
};

void TestPictureFill::init()
{
    if (!standin::useSpendingWorker(0.05))
        QSKIP("python3 is needed for a worker of known cost");
}

void TestPictureFill::cleanup()
{
    standin::useWorker(QString());
}

void TestPictureFill::aFillHoldsNoPictureItHandedOver()
{
    PictureFill fill;
    const QSet<QByteArray> asked = askLater(fill, freshPictures(12));
    QCOMPARE(asked.size(), 12);
    QVERIFY(!asked.contains(QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(fill.picturesHeld(), 12, 60000);
    QCOMPARE(keysOf(fill.arrivals()), asked);
    QCOMPARE(fill.picturesHeld(), 0);
    QVERIFY(fill.arrivals().isEmpty());

    // A new fill drops what arrived for the one before and was not taken.
    askLater(fill, freshPictures(3));
    QTRY_COMPARE_WITH_TIMEOUT(fill.picturesHeld(), 3, 60000);
    fill.begin();
    QCOMPARE(fill.picturesHeld(), 0);
}

// A copy (a competition copied for a table or a document) waits for what the fill waits
// for and is handed it as the fill is: what one takes, the other still gets.
void TestPictureFill::aCopyIsHandedWhatTheFillWaitsFor()
{
    PictureFill fill;
    const QSet<QByteArray> asked = askLater(fill, freshPictures(6));
    PictureFill copy(fill);
    QTRY_COMPARE_WITH_TIMEOUT(fill.picturesHeld(), 6, 60000);
    PictureFill later;
    later = fill;
    QCOMPARE(keysOf(fill.arrivals()), asked);
    QCOMPARE(fill.picturesHeld(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(copy.picturesHeld(), 6, 60000);
    QCOMPARE(keysOf(copy.arrivals()), asked);
    QCOMPARE(keysOf(later.arrivals(PictureFill::Whole)), asked);
    QCOMPARE(later.picturesHeld(), 0);
}

TUMO_CORE_TEST_MAIN(TestPictureFill)
#include "tst_picturefill.moc"
