#include "craftedimage.h"
#include "eventloopstall.h"
#include "listingcolumns.h"
#include "logoinput.h"
#include "masterdatafixtures.h"
#include "picturefill.h"
#include "picturehash.h"
#include "pictureworker.h"
#include "standinworker.h"
#include "tumotest.h"
#include "vereinedit.h"
#include "vereinlisting.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QImage>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace masterdata;

namespace {

ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

QStringList names(const VereinListing &listing)
{
    QStringList list;
    for (int i = 0; i < listing.treeWidget()->topLevelItemCount(); ++i)
        list << listing.treeWidget()->topLevelItem(i)->text(VereinListing::NameColumn);
    return list;
}

QByteArray png()
{
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A small PNG logo of its own for each number, as the register keeps them.
QByteArray pngLogo(int n)
{
    QImage image(40 + n, 20, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((n * 37) % 360, 200, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The rows of the listing that show a logo.
int logosShown(const VereinListing &listing)
{
    int shown = 0;
    for (int i = 0; i < listing.treeWidget()->topLevelItemCount(); ++i)
        shown += listing.treeWidget()->topLevelItem(i)->icon(VereinListing::LogoColumn).isNull() ? 0 : 1;
    return shown;
}

} // namespace

class TestVereinListing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsEveryClubWithItsColumns();
    void logoColumnShowsThePictureOrABlank();
    void rowsKeepTheirLogosNoLargerThanTheyShowThem();
    void tickedClubStaysTickedWhenChanged();
    void newClubAppearsInNameOrderWithoutAReload();
    void deletingSeveralReportsOnlyTheRefusal();
    void removingEveryClubEmptiesTheList();
    void opensEditors();
    void namesFitTheirColumn_data();
    void namesFitTheirColumn();
    void logosStoredAsTheyCameHoldTheWindowAboutASecond();
    void clubsAddedWhileLogosComeShareTheListingsSecond();
    void lateLogosCostTheHashOfWhatArrivedOnly();
    void anEditorOpenedMeanwhileWaitsForThePictureUnderWayAtMost();

private:
    // Clubs whose logos are stored as an earlier version stored them, as SVG drawn anew at
    // every view; their IDs. `salt` keeps their bytes apart from other tests' logos, which
    // the picture reader keeps for the run.
    QList<int> addOlderFormatClubs(int count, int salt, qint64 *bytes = nullptr);

    DbPointer db;
    int adler = 0;
    int zebra = 0;
    int moewe = 0;
};

void TestVereinListing::init()
{
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"), QStringLiteral("SUI"), QStringLiteral("SRB"));
    adler = storeClub(db.get(), QStringLiteral("RV Adler"), QStringLiteral("GER"), QStringLiteral("BDR"));
    moewe = storeClub(db.get(), QStringLiteral("RV Möwe"), QStringLiteral("AUT"));
}

void TestVereinListing::cleanup()
{
    standin::useWorker(QString());
    closeAllEditors();
    db.reset();
}

void TestVereinListing::listsEveryClubWithItsColumns()
{
    VereinListing listing(nullptr, db.get());
    QCOMPARE(listing.title(), QStringLiteral("Vereine"));
    QTreeWidgetItem *header = listing.treeWidget()->headerItem();
    QCOMPARE(header->text(0), QStringLiteral("Vereinsname"));
    QCOMPARE(header->text(1), QStringLiteral("Nation"));
    QCOMPARE(header->text(2), QStringLiteral("Verband:"));
    QCOMPARE(header->text(3), QStringLiteral("Logo"));
    QCOMPARE(names(listing), (QStringList{"RV Adler", "RV Möwe", "RV Zebra"}));
    QTreeWidgetItem *row = listing.findItem(adler);
    QCOMPARE(row->type(), int(VereinListing::ItemType));
    QCOMPARE(row->text(1), QStringLiteral("GER"));
    QCOMPARE(row->text(2), QStringLiteral("BDR"));
    QCOMPARE(row->checkState(0), Qt::Unchecked);
}

void TestVereinListing::logoColumnShowsThePictureOrABlank()
{
    Club club;
    QVERIFY(db->getVerein(club, adler));
    club.setLogo(png());
    QVERIFY(db->updateVerein(club));
    QVERIFY(db->getVerein(club, zebra));
    club.setLogo(QByteArray("kein Bild"));
    QVERIFY(db->updateVerein(club));
    VereinListing listing(nullptr, db.get());
    // At once, unless the worker's start takes longer than the listing waits (a loaded
    // machine, the sanitizers): then as soon as it has read the logo.
    QTRY_VERIFY(!listing.findItem(adler)->icon(3).isNull());
    QCOMPARE(listing.findItem(adler)->text(3), QString());
    QCOMPARE(listing.findItem(zebra)->text(3), QStringLiteral(" "));
    QVERIFY(listing.findItem(zebra)->icon(3).isNull());
    QCOMPARE(listing.findItem(moewe)->text(3), QStringLiteral(" "));
}

// Logos stored far larger than the listing shows them (by an earlier version, or by
// another program) are kept by the rows fitted into what the club view keeps, so that the
// listing's memory grows with its rows; a logo stored at that size is shown as it is.
void TestVereinListing::rowsKeepTheirLogosNoLargerThanTheyShowThem()
{
    const QImage pattern = crafted::logoPicture(300).convertToFormat(QImage::Format_RGB32);
    const QVector<QPair<QImage, QSize>> logos = {
        {QImage(4096, 4096, QImage::Format_RGB32), QSize(300, 300)},
        {QImage(4000, 1000, QImage::Format_RGB32), QSize(300, 75)},
        {pattern, QSize(300, 300)},
        {QImage(64, 32, QImage::Format_RGB32), QSize(64, 32)},
    };
    QVector<int> ids;
    for (int i = 0; i < logos.size(); ++i) {
        QImage image = logos.at(i).first;
        if (image != pattern)
            image.fill(QColor::fromHsv(i * 70, 200, int(QCoreApplication::applicationPid() % 200)));
        Club club;
        club.setName(QStringLiteral("RV Groß %1").arg(i));
        club.setLogo(crafted::encoded(image));
        ids << db->addVerein(club);
    }
    VereinListing listing(nullptr, db.get());
    QTRY_COMPARE_WITH_TIMEOUT(logosShown(listing), logos.size(), 60000);
    for (int i = 0; i < logos.size(); ++i) {
        const QIcon icon = listing.findItem(ids.at(i))->icon(VereinListing::LogoColumn);
        QCOMPARE(icon.availableSizes(), QList<QSize>{logos.at(i).second});
    }
    const QIcon unscaled = listing.findItem(ids.at(2))->icon(VereinListing::LogoColumn);
    QCOMPARE(unscaled.pixmap(QSize(300, 300)).toImage().convertToFormat(QImage::Format_RGB32), pattern);
}

void TestVereinListing::tickedClubStaysTickedWhenChanged()
{
    VereinListing listing(nullptr, db.get());
    listing.findItem(moewe)->setCheckState(0, Qt::Checked);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, moewe, false);
    QTest::keyClicks(editor->findChild<QLineEdit *>(QStringLiteral("clubFederation")), QStringLiteral("ÖRV"));
    QVERIFY(editor->save());
    QCOMPARE(listing.findItem(moewe)->text(2), QStringLiteral("ÖRV"));
    QCOMPARE(listing.findItem(moewe)->checkState(0), Qt::Checked);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 3);
}

void TestVereinListing::newClubAppearsInNameOrderWithoutAReload()
{
    VereinListing listing(nullptr, db.get());
    QTreeWidgetItem *adlerRow = listing.findItem(adler);
    const int bär = storeClub(db.get(), QStringLiteral("RV Bär"));
    QVERIFY(listing.findItem(bär));
    QCOMPARE(listing.findItem(adler), adlerRow);
    QTRY_COMPARE(names(listing), (QStringList{"RV Adler", "RV Bär", "RV Möwe", "RV Zebra"}));
}

void TestVereinListing::deletingSeveralReportsOnlyTheRefusal()
{
    storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    VereinListing listing(nullptr, db.get());
    listing.setWindowTitle(QStringLiteral("Vereinsliste"));
    listing.selectAll();
    prompter()->answerButton(QMessageBox::Yes);
    listing.delSelected();
    QCOMPARE(prompter()->asked.size(), 2);
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(prompter()->last().title, QStringLiteral("Vereinsliste"));
    QCOMPARE(prompter()->last().text, QStringLiteral("Löschen nicht möglich:\nDem Verein sind noch Sportler zugeordnet!"));
    QCOMPARE(names(listing), QStringList{"RV Adler"});
    QCOMPARE(listing.findItem(adler)->checkState(0), Qt::Checked);
}

void TestVereinListing::removingEveryClubEmptiesTheList()
{
    VereinListing listing(nullptr, db.get());
    QVERIFY(db->removeAllVereine());
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 0);
}

void TestVereinListing::opensEditors()
{
    VereinListing listing(nullptr, db.get());
    listing.neu();
    VereinEdit *fresh = qobject_cast<VereinEdit *>(KesuDialog::findOpen("VereinEdit", 0));
    QVERIFY(fresh);
    QVERIFY(fresh->record().name().isEmpty());
    listing.treeWidget()->setCurrentItem(listing.findItem(zebra));
    listing.openSelected();
    VereinEdit *editor = qobject_cast<VereinEdit *>(KesuDialog::findOpen("VereinEdit", zebra));
    QVERIFY(editor);
    QCOMPARE(editor->record().name(), QStringLiteral("RV Zebra"));
    listing.dupSelected();
    QVERIFY(KesuDialog::findOpen("VereinEdit", zebra) == editor);
    int copies = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        VereinEdit *other = qobject_cast<VereinEdit *>(widget);
        if (other && other->record().name() == QLatin1String("Kopie: RV Zebra"))
            ++copies;
    }
    QCOMPARE(copies, 1);
}

void TestVereinListing::namesFitTheirColumn_data()
{
    addColumnCheckMoments();
}

void TestVereinListing::namesFitTheirColumn()
{
    QFETCH(QString, when);
    // Long names of narrow letters and a short one of wide letters.
    const QStringList clubs{"RSV Illiliil-Lilliill 1911", "RV Lilliilli-Iliilli 1912", "RC Iliilliil-Illilil 1913",
                            "RSV WMWMW Wöm"};
    const QString widest = QStringLiteral("RSV WMWMW Wöm");
    if (when == QLatin1String("filled"))
        QVERIFY(db->removeAllVereine());
    else
        for (const QString &club : clubs)
            QVERIFY(storeClub(db.get(), club) > 0);

    QWidget window;
    auto *listing = new VereinListing(&window, db.get());
    QVERIFY(showInWindow(window, listing, 300));
    QTreeWidget *tree = listing->treeWidget();
    if (when == QLatin1String("filled")) {
        QCOMPARE(tree->topLevelItemCount(), 0);
        for (const QString &club : clubs)
            QVERIFY(storeClub(db.get(), club) > 0);
        QCOMPARE(tree->topLevelItemCount(), clubs.size());
    }
    if (when == QLatin1String("enlarged"))
        QVERIFY(columnGrowsWithTheWindow(window, tree, VereinListing::NameColumn));
    QVERIFY2(tree->columnWidth(VereinListing::NameColumn) >= widthNeeded(tree, widest, true),
             qPrintable(QString::number(tree->columnWidth(VereinListing::NameColumn))));
}

// Logos stored in another format than the register keeps them in (by an earlier version, or
// by another program), each keeping the worker 0.1 s: opening the listing holds the window
// for about the second of its fill, not for all of them; the others are shown as the
// worker reads them, and the next fill shows every one at once.
void TestVereinListing::logosStoredAsTheyCameHoldTheWindowAboutASecond()
{
    if (!standin::useSpendingWorker(0.1))
        QSKIP("python3 is needed for a worker of known cost");
    const int logos = 69;
    for (int i = 0; i < logos; ++i) {
        Club club;
        club.setName(QStringLiteral("RV %1").arg(i));
        club.setLogo(crafted::svgLogo(100 + i, int(QCoreApplication::applicationPid() % 1000) + 100));
        QVERIFY(db->addVerein(club) > 0);
    }

    EventLoopStall probe;
    probe.start();
    std::unique_ptr<VereinListing> listing;
    QTimer::singleShot(0, [&] { listing.reset(new VereinListing(nullptr, db.get())); });
    QTRY_VERIFY(listing);
    const qint64 opening = probe.stop();
    qInfo("opening held the window %lld ms, %d logos shown", opening, logosShown(*listing));
    QCOMPARE(listing->treeWidget()->topLevelItemCount(), logos + 3);
    // Far beyond the fill's second only on a machine many times overloaded; 69 logos read
    // at once would hold it seven seconds.
    QVERIFY2(opening < PictureFill::allowanceMs + 2000, qPrintable(QString::number(opening)));
    QVERIFY(logosShown(*listing) < logos);

    probe.start();
    QTRY_COMPARE_WITH_TIMEOUT(logosShown(*listing), logos, 120000);
    const qint64 meanwhile = probe.stop();
    qInfo("while the rest came the window stood still %lld ms at the most", meanwhile);
    QVERIFY2(meanwhile < 2000, qPrintable(QString::number(meanwhile)));

    QElapsedTimer timer;
    timer.start();
    listing->initList();
    QCOMPARE(logosShown(*listing), logos);
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
}

QList<int> TestVereinListing::addOlderFormatClubs(int count, int salt, qint64 *bytes)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i) {
        Club club;
        club.setName(QStringLiteral("RV Alt %1").arg(i));
        club.setLogo(crafted::svgLogo(100 + i, salt + int(QCoreApplication::applicationPid() % 1000)));
        if (bytes)
            *bytes += club.logo().size();
        ids << db->addVerein(club);
    }
    return ids;
}

// While the listing still reads logos stored in another format (each keeping the worker
// 0.1 s), a dozen clubs are added one after another, as an import writes them: they share
// what is left of the listing's second rather than each waiting a second of its own
// behind the listing's queue (twelve seconds). Every row shows its logo once the worker
// has read it.
void TestVereinListing::clubsAddedWhileLogosComeShareTheListingsSecond()
{
    if (!standin::useSpendingWorker(0.1))
        QSKIP("python3 is needed for a worker of known cost");
    const int older = 60;
    const int added = 12;
    QVERIFY(addOlderFormatClubs(older, 1200).size() == older);
    VereinListing listing(nullptr, db.get());
    QVERIFY(logosShown(listing) < older);
    const qint64 worker = PictureWorker::processId();
    QVERIFY(worker > 0);

    EventLoopStall probe;
    probe.start();
    const qint64 spentBefore = standin::processorMs(worker);
    bool written = false;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < added; ++i) {
            Club club;
            club.setName(QStringLiteral("RV Neu %1").arg(i));
            club.setLogo(pngLogo(i + int(QCoreApplication::applicationPid() % 1000)));
            db->addVerein(club);
        }
        written = true;
    });
    QTRY_VERIFY(written);
    const qint64 held = probe.stop();
    const qint64 spent = standin::processorMs(worker) - spentBefore;
    qInfo("the additions held the window %lld ms while the worker spent %lld ms", held, spent);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), older + added + 3);
    // The worker's work the window sat through, whatever the machine's load.
    QVERIFY2(spent < PictureFill::allowanceMs, qPrintable(QString::number(spent)));
    QVERIFY2(held < PictureFill::allowanceMs + 2000, qPrintable(QString::number(held)));
    QTRY_COMPARE_WITH_TIMEOUT(logosShown(listing), older + added, 120000);
}

// Logos that come after the listing's second are found again by the key kept for their
// rows: each arrival costs the hash of what arrived, not of every row still waiting.
void TestVereinListing::lateLogosCostTheHashOfWhatArrivedOnly()
{
    if (!standin::useSpendingWorker(0.05))
        QSKIP("python3 is needed for a worker of known cost");
    const int logos = 50;
    qint64 logoBytes = 0;
    QVERIFY(addOlderFormatClubs(logos, 3000, &logoBytes).size() == logos);
    VereinListing listing(nullptr, db.get());
    const int first = logosShown(listing);
    QVERIFY(first < logos - 10);
    const quint64 hashedBefore = PictureHash::bytesHashed();
    QTRY_COMPARE_WITH_TIMEOUT(logosShown(listing), logos, 120000);
    const quint64 hashed = PictureHash::bytesHashed() - hashedBefore;
    qInfo("%d late logos hashed %llu bytes, all logos hold %lld", logos - first, hashed, logoBytes);
    // The reading thread hashes each late logo once as it reads it; hashing every waiting
    // row again at each arrival took several times that.
    QVERIFY2(hashed <= quint64(2 * logoBytes), qPrintable(QString::number(hashed)));
}

// The club editor opened while the listing reads logos in the background (each keeping
// the worker 0.4 s) waits for the picture under way and for its own logo, not for the
// listing's pictures, which give way to it. The editor is opened as the listing's next
// picture begins, so the one under way costs its whole 0.4 s.
void TestVereinListing::anEditorOpenedMeanwhileWaitsForThePictureUnderWayAtMost()
{
    if (!standin::useSpendingWorker(0.4))
        QSKIP("python3 is needed for a worker of known cost");
    const QList<int> clubs = addOlderFormatClubs(20, 2300);
    VereinListing listing(nullptr, db.get());
    const qint64 worker = PictureWorker::processId();
    QVERIFY(worker > 0);
    QSignalSpy arrived(PictureArrivals::instance(), &PictureArrivals::arrived);
    for (int attempt = 0; attempt < 3; ++attempt) {
        QVERIFY(arrived.wait(20000));
        EventLoopStall probe;
        probe.start();
        const qint64 spentBefore = standin::processorMs(worker);
        VereinEdit *editor = nullptr;
        QTimer::singleShot(0, [&] { editor = VereinEdit::open(db.get(), 0, clubs.at(15 - attempt), false); });
        QTRY_VERIFY(editor);
        const qint64 held = probe.stop();
        const qint64 spent = standin::processorMs(worker) - spentBefore;
        qInfo("the editor held the window %lld ms while the worker spent %lld ms", held, spent);
        QVERIFY(!editor->findChild<LogoInput *>()->logoData(nullptr).isEmpty());
        // The picture under way and the editor's own, and what the worker does around
        // them; one more of the listing's took it to 1.2 s.
        QVERIFY2(spent < 2 * 400 + 250, qPrintable(QString::number(spent)));
        closeAllEditors();
    }
    QVERIFY(logosShown(listing) < 20);
}

TUMO_TEST_MAIN(TestVereinListing)
#include "tst_vereinlisting.moc"
