/*
 * Checks how ResizeLabel sizes itself from a percentage share of its parent and fits its text or
 * picture into that space, and how ResizeLine splits a row into two such labels. A negative share
 * turns the fitting off while the earlier shares are kept for later. The fits helper lays out the
 * label's rich text again at its chosen font to compare the result with a box.
 */
#include "resizelabel.h"
#include "resizeline.h"
#include "tumotest.h"

#include <QHBoxLayout>
#include <QTextDocument>

class TestResizeLabel : public QObject
{
    Q_OBJECT

private:
    // Whether the rich text fits the box at the label's font, as the label lays it out.
    static bool fits(const ResizeLabel &label, QSizeF box)
    {
        QTextDocument document;
        // The font is set after the HTML so it applies to text without a font of its own;
        // adjustSize then wraps at the document's preferred width so size() gives the laid-out
        // extent.
        document.setHtml(label.text());
        document.setDefaultFont(label.font());
        document.adjustSize();
        return document.size().width() <= box.width() && document.size().height() <= box.height();
    }
    static QImage picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }

private slots:
    void claimsItsShareOfTheParent();
    void textGetsTheLargestFittingFont();
    void textThatNeverFitsGetsTwoPoints();
    void emptyTextLeavesTheFont();
    void negativeShareSwitchesFittingOff();
    void missingImageClaimsNothing();
    void pictureKeepsItsAspectRatio();
    void framedPictureLeavesRoomForTheFrame();
    void resizingRefits();
    void lineSplitsSeventyThirty();
    void lineWithoutHeightIsPlain();
};

void TestResizeLabel::claimsItsShareOfTheParent()
{
    QWidget parent;
    parent.resize(1000, 500);
    auto *layout = new QHBoxLayout(&parent);
    layout->setSpacing(6);
    auto *label = new ResizeLabel(&parent);
    layout->addWidget(label);
    label->setContentSize(QSize(47, 36));
    QVERIFY(label->hasScaledContents());
    // In integers, (1000 - 6) * 47 / 100 = 467 and (500 - 6) * 36 / 100 = 177: the share is taken
    // of the parent size less the layout spacing.
    QCOMPARE(label->sizeHint(), QSize(467, 177));
    QCOMPARE(label->contentPercent(), QSize(47, 36));
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

void TestResizeLabel::textGetsTheLargestFittingFont()
{
    QWidget parent;
    parent.resize(1000, 500);
    auto *label = new ResizeLabel(&parent);
    QFont font = label->font();
    font.setPointSize(10);
    label->setFont(font);
    label->setContentSize(QSize(50, 50));
    label->setText(QStringLiteral("<b>3 : 2</b>"));
    // 95 % of the half share of the 1000 x 500 parent, 475 x 237.5.
    const QSizeF box(500 * 0.95, 250 * 0.95);
    QVERIFY(label->font().pointSize() > 30);
    QVERIFY(fits(*label, box));
    // A little larger would not fit any more.
    ResizeLabel bigger(QStringLiteral("<b>3 : 2</b>"));
    QFont grown = label->font();
    // Growing by 15 % plus one point, say from 40 to 47, must overflow, so the chosen size lies
    // within that step of the largest that fits.
    grown.setPointSize(label->font().pointSize() * 115 / 100 + 1);
    bigger.setFont(grown);
    QVERIFY(!fits(bigger, box));
}

void TestResizeLabel::textThatNeverFitsGetsTwoPoints()
{
    QWidget parent;
    parent.resize(20, 10);
    auto *label = new ResizeLabel(&parent);
    label->setContentSize(QSize(10, 10));
    label->setText(QStringLiteral("Ein viel zu langer Mannschaftsname"));
    // A 10 % share of a 20 x 10 parent leaves a box of a few pixels that no size fits; the label
    // then settles at 2 points.
    QCOMPARE(label->font().pointSize(), 2);
}

void TestResizeLabel::emptyTextLeavesTheFont()
{
    QWidget parent;
    parent.resize(1000, 500);
    auto *label = new ResizeLabel(&parent);
    const int before = label->font().pointSize();
    label->setContentSize(QSize(50, 50));
    label->setText(QString());
    QCOMPARE(label->font().pointSize(), before);
}

void TestResizeLabel::negativeShareSwitchesFittingOff()
{
    QWidget parent;
    parent.resize(1000, 500);
    auto *label = new ResizeLabel(QStringLiteral("Tor"), &parent);
    const QFont before = label->font();
    // A negative share in either dimension turns scaling off, leaving font and size hint as a
    // plain QLabel with the same alignment has them.
    label->setContentSize(QSize(-1, 40));
    QVERIFY(!label->hasScaledContents());
    QCOMPARE(label->font(), before);
    QLabel plain(QStringLiteral("Tor"));
    plain.setAlignment(label->alignment());
    QCOMPARE(label->sizeHint(), plain.sizeHint());
    // The shares set before stay for a later switch back.
    label->setContentSize(QSize(30, 20));
    label->setContentSize(QSize(10, -1));
    QCOMPARE(label->contentPercent(), QSize(30, 20));
}

void TestResizeLabel::missingImageClaimsNothing()
{
    QWidget parent;
    parent.resize(300, 300);
    auto *label = new ResizeLabel(&parent);
    label->setContentSize(QSize(0, 0));
    label->setImage(QStringLiteral("fehlt.png"));
    QVERIFY(label->sourceImage().isNull());
    QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label->sizeHint(), QSize(0, 0));
}

void TestResizeLabel::pictureKeepsItsAspectRatio()
{
    QWidget parent;
    parent.resize(300, 300);
    auto *label = new ResizeLabel(&parent);
    label->setContentSize(QSize(0, 0));
    label->setImage(picture(400, 200));
    QCOMPARE(label->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // The picture is scaled into the 300 x 300 parent keeping its ratio: 400 x 200 at 300 / 400
    // gives 300 x 150.
    QCOMPARE(label->sizeHint(), QSize(300, 150));
    QCOMPARE(label->displayedImage().size(), QSize(300, 150));
    QCOMPARE(label->pixmap(Qt::ReturnByValue).size(), QSize(300, 150));
    // Loaded from a file as well.
    QVERIFY(picture(200, 400).save(QStringLiteral("logo.png")));
    label->setImage(QStringLiteral("logo.png"));
    QCOMPARE(label->sizeHint(), QSize(150, 300));
}

void TestResizeLabel::framedPictureLeavesRoomForTheFrame()
{
    QWidget parent;
    parent.resize(300, 300);
    auto *label = new ResizeLabel(&parent);
    label->setContentSize(QSize(0, 0));
    label->setFrameStyle(QFrame::Box);
    label->setPixmap(QPixmap::fromImage(picture(400, 200)));
    QCOMPARE(label->lineWidth(), 5);
    // The frame costs the picture 20 pixels of width, four line widths, and the height follows at
    // 2:1, giving 280 x 140.
    QCOMPARE(label->displayedImage().size(), QSize(280, 140));
    // Active and disabled frame colour are the same grey, so disabling the label leaves its frame
    // unchanged.
    QCOMPARE(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(160, 160, 160));
    QCOMPARE(label->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(160, 160, 160));
    // A text removes the frame, but the picture stays what the label fits.
    label->setText(QStringLiteral("x"));
    QCOMPARE(label->frameStyle(), int(QFrame::NoFrame));
    QVERIFY(!label->sourceImage().isNull());
}

void TestResizeLabel::resizingRefits()
{
    QWidget parent;
    parent.resize(1000, 500);
    auto *label = new ResizeLabel(&parent);
    label->setContentSize(QSize(50, 50));
    label->setText(QStringLiteral("Halle"));
    const int large = label->font().pointSize();
    parent.show();
    parent.resize(300, 150);
    label->resize(150, 75); // the layout would do this
    // Posted events from the resizes are delivered here, before the font is compared.
    QCoreApplication::sendPostedEvents();
    QVERIFY(label->font().pointSize() < large);
}

void TestResizeLabel::lineSplitsSeventyThirty()
{
    QWidget parent;
    parent.resize(1000, 500);
    ResizeLine line(&parent, 20);
    line.resize(800, 400);
    const int spacing = line.layout()->spacing();
    // With a spacing of 6, the 800 x 400 line gives left 794 * 70 / 100 = 555 and right 238 pixels
    // of width, both 394 * 20 / 100 = 78 high.
    QCOMPARE(line.left()->sizeHint(), QSize((800 - spacing) * 70 / 100, (400 - spacing) * 20 / 100));
    QCOMPARE(line.right()->sizeHint(), QSize((800 - spacing) * 30 / 100, (400 - spacing) * 20 / 100));
    QVERIFY(line.left()->text().isEmpty());
}

void TestResizeLabel::lineWithoutHeightIsPlain()
{
    // A height share of -1 turns fitting off for both halves, and no parent is needed for that.
    ResizeLine line(nullptr, -1);
    QVERIFY(!line.left()->hasScaledContents());
    QVERIFY(!line.right()->hasScaledContents());
}

TUMO_TEST_MAIN(TestResizeLabel)
#include "tst_resizelabel.moc"
