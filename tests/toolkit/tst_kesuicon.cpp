/*
 * Checks the icon table behind kesuIcon and its helpers. Every id below KesuIconCount must give a
 * non-null icon and a non-blank drawing of its listed size, and ids outside the table give null or
 * invalid results. Chosen rows are pinned to their theme name, size, and whether they have a
 * second drawing. Two-state icons must show that second drawing for the On state. init names a
 * theme that doesn't exist, so icons fall back to the program's own drawings except where the
 * theme test switches to the desktop's.
 */
#include "kesuicon.h"
#include "tumotest.h"

#include <QIcon>
#include <QImage>

class TestKesuIcon : public QObject
{
    Q_OBJECT

private:
    // Converting to ARGB32 lets rendered icons be compared pixel for pixel with kesuIconPixmap
    // images whatever their source format.
    static QImage picture(const QIcon &icon, QIcon::State state, int edge = 32)
    {
        return icon.pixmap(edge, edge, QIcon::Normal, state).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // Reports blank only when every pixel has zero alpha. A 0 by 0 image counts as blank because
    // the loops never run.
    static bool isBlank(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 0)
                    return false;
        return true;
    }

private slots:
    void init();
    void everyRowHasADrawingOfItsSize();
    void outsideTheTableIsNull_data();
    void outsideTheTableIsNull();
    void rows_data();
    void rows();
    void twoStateRowsShowTheirPairs_data();
    void twoStateRowsShowTheirPairs();
    void plainAsksForOneState();
    void themeIconsComeFromTheDesktopTheme();
    void providerPictures();
};

void TestKesuIcon::init()
{
    // No desktop theme: the program's own drawings.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
}

void TestKesuIcon::everyRowHasADrawingOfItsSize()
{
    // The drawing's size must equal kesuIconSize. The second drawing is checked only for rows that
    // have one.
    for (int id = 0; id < KesuIconCount; ++id) {
        const QIcon icon = kesuIcon(id);
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(id)));
        const QPixmap own = kesuIconPixmap(id);
        QCOMPARE(own.size(), kesuIconSize(id));
        QVERIFY2(!isBlank(own.toImage()), qPrintable(QString::number(id)));
        if (kesuIconHasAlternative(id))
            QVERIFY(!isBlank(kesuIconPixmap(id, true).toImage()));
    }
}

void TestKesuIcon::outsideTheTableIsNull_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("-1") << -1;
    QTest::newRow("92") << 92;
    QTest::newRow("1000") << 1000;
}

void TestKesuIcon::outsideTheTableIsNull()
{
    QFETCH(int, id);
    // Ids such as -1 and 1000 must give null icons with or without the second argument, a null
    // pixmap and an invalid size.
    QVERIFY(kesuIcon(id).isNull());
    QVERIFY(kesuIcon(id, true).isNull());
    QVERIFY(kesuIconPixmap(id).isNull());
    QVERIFY(!kesuIconSize(id).isValid());
}

void TestKesuIcon::rows_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("twoState");
    QTest::newRow("cut") << 0 << "edit-cut" << QSize(32, 32) << false;
    QTest::newRow("pencil") << 8 << "" << QSize(32, 32) << true;
    QTest::newRow("list") << 17 << "" << QSize(21, 17) << false;
    QTest::newRow("close") << 21 << "window-close" << QSize(32, 32) << false;
    QTest::newRow("save") << 25 << "document-save" << QSize(22, 22) << false;
    QTest::newRow("print") << 26 << "document-print" << QSize(35, 34) << false;
    QTest::newRow("help") << 28 << "system-help" << QSize(34, 34) << false;
    QTest::newRow("home") << 29 << "go-home" << QSize(16, 16) << false;
    QTest::newRow("check") << 30 << "" << QSize(33, 34) << false;
    QTest::newRow("mast") << 33 << "" << QSize(64, 64) << true;
    QTest::newRow("down") << 35 << "go-down" << QSize(32, 31) << false;
    QTest::newRow("up") << 36 << "go-up" << QSize(32, 31) << false;
    QTest::newRow("keyboard") << 44 << "input-keyboard" << QSize(128, 128) << false;
    QTest::newRow("touch") << 45 << "input-tablet" << QSize(128, 128) << false;
    QTest::newRow("federation") << 47 << "" << QSize(129, 92) << false;
    QTest::newRow("document") << 48 << "x-office-document" << QSize(53, 52) << false;
    QTest::newRow("folder") << 55 << "folder" << QSize(32, 32) << false;
    QTest::newRow("speaker") << 56 << "" << QSize(48, 48) << true;
    QTest::newRow("alarm") << 57 << "" << QSize(48, 48) << false;
    QTest::newRow("euro") << 59 << "" << QSize(57, 55) << false;
    QTest::newRow("easel") << 61 << "" << QSize(32, 32) << true;
    QTest::newRow("exit") << 67 << "" << QSize(29, 32) << false;
    QTest::newRow("medal") << 70 << "" << QSize(64, 63) << false;
    QTest::newRow("board") << 73 << "" << QSize(48, 48) << true;
    QTest::newRow("club") << 76 << "" << QSize(78, 86) << false;
    QTest::newRow("whistle") << 79 << "" << QSize(51, 32) << false;
    QTest::newRow("suit") << 80 << "" << QSize(32, 28) << false;
    QTest::newRow("arrow") << 83 << "" << QSize(19, 32) << false;
    QTest::newRow("world") << 84 << "" << QSize(64, 44) << false;
    QTest::newRow("padlock") << 85 << "" << QSize(32, 32) << true;
    QTest::newRow("ball") << 91 << "" << QSize(48, 48) << false;
}

void TestKesuIcon::rows()
{
    QFETCH(int, id);
    QFETCH(QString, theme);
    QFETCH(QSize, size);
    QFETCH(bool, twoState);
    // Each row pins the desktop theme name, the drawing's size and whether a second drawing
    // exists.
    QCOMPARE(kesuIconThemeName(id), theme);
    QCOMPARE(kesuIconSize(id), size);
    QCOMPARE(kesuIconHasAlternative(id), twoState);
}

void TestKesuIcon::twoStateRowsShowTheirPairs_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("pencil") << 8;
    QTest::newRow("mast") << 33;
    QTest::newRow("speaker") << 56;
    QTest::newRow("page") << 60;
    QTest::newRow("easel") << 61;
    QTest::newRow("board") << 73;
    QTest::newRow("padlock") << 85;
}

void TestKesuIcon::twoStateRowsShowTheirPairs()
{
    QFETCH(int, id);
    const QIcon icon = kesuIcon(id);
    // Rendering at the drawing's own width keeps it unscaled, so it equals kesuIconPixmap exactly.
    const int edge = kesuIconSize(id).width();
    QCOMPARE(picture(icon, QIcon::Off, edge), kesuIconPixmap(id).toImage().convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(picture(icon, QIcon::On, edge),
             kesuIconPixmap(id, true).toImage().convertToFormat(QImage::Format_ARGB32));
    // On and Off must really differ, not both fall back to one drawing.
    QVERIFY(picture(icon, QIcon::On, edge) != picture(icon, QIcon::Off, edge));
}

void TestKesuIcon::plainAsksForOneState()
{
    // With true as second argument the icon has one picture for both states, the same as the
    // default icon's Off picture.
    const QIcon plain = kesuIcon(KesuIconPencil, true);
    QCOMPARE(picture(plain, QIcon::On), picture(plain, QIcon::Off));
    QCOMPARE(picture(plain, QIcon::On), picture(kesuIcon(KesuIconPencil), QIcon::Off));
}

void TestKesuIcon::themeIconsComeFromTheDesktopTheme()
{
    // Without a theme the drawing stands in.
    QCOMPARE(picture(kesuIcon(KesuIconClose), QIcon::Off), kesuIconPixmap(KesuIconClose).toImage().convertToFormat(QImage::Format_ARGB32));
    // With the desktop's theme, its picture of the same name. (The offscreen platform
    // knows no icon folders; a desktop session names the system's.)
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // Without the theme's window-close picture the comparison can't be made, so the test is
    // skipped.
    if (!QIcon::hasThemeIcon(QStringLiteral("window-close")))
        QSKIP("the Adwaita icon theme is not installed");
    // A theme icon reports its theme name, and its picture differs from the drawing.
    QCOMPARE(kesuIcon(KesuIconClose).name(), QStringLiteral("window-close"));
    QVERIFY(picture(kesuIcon(KesuIconClose), QIcon::Off) != kesuIconPixmap(KesuIconClose).toImage().convertToFormat(QImage::Format_ARGB32));
    // A row without theme name always shows the drawing.
    QCOMPARE(picture(kesuIcon(KesuIconAlarmClock), QIcon::Off, 48),
             kesuIconPixmap(KesuIconAlarmClock).toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestKesuIcon::providerPictures()
{
    QVERIFY(!kesuDatabaseIcon().isNull());
    // The database icon's first size is 32 by 32 and the emblem's is 56 by 70.
    QCOMPARE(kesuDatabaseIcon().availableSizes().first(), QSize(32, 32));
    QCOMPARE(kesuEmblemIcon().availableSizes().first(), QSize(56, 70));
}

TUMO_TEST_MAIN(TestKesuIcon)
#include "tst_kesuicon.moc"
