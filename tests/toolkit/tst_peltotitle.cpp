/*
 * Checks PeltoTitle, a label that wraps whatever text it is given in HTML making it large, white
 * and bold and centres it both ways, and that fills its background with the same dark green in
 * every palette colour group. The second test grabs a title without text to show the bar still
 * paints.
 */
#include "peltotitle.h"
#include "tumotest.h"

class TestPeltoTitle : public QObject
{
    Q_OBJECT

private slots:
    void textIsLargeWhiteAndBold();
    void barIsDarkGreenEvenWithoutText();
};

void TestPeltoTitle::textIsLargeWhiteAndBold()
{
    PeltoTitle title(QStringLiteral("Spielplan"));
    QCOMPARE(title.text(), QStringLiteral("<HTML><font size=\"+2\" color=\"#FFFFFF\"><b>Spielplan</b></font></html>"));
    QCOMPARE(title.alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    title.setText(QStringLiteral("Tabelle"));
    QVERIFY(title.text().contains(QStringLiteral("<b>Tabelle</b>")));
    // Through the base class's slot name as well (signal connections use it).
    QMetaObject::invokeMethod(&title, "setText", Q_ARG(QString, QStringLiteral("Runde")));
    QVERIFY(title.text().contains(QStringLiteral("<b>Runde</b>")));
}

void TestPeltoTitle::barIsDarkGreenEvenWithoutText()
{
    PeltoTitle title;
    title.resize(200, 30);
    QVERIFY(title.autoFillBackground());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(title.palette().color(group, title.backgroundRole()), QColor(1, 80, 5));
    const QImage shot = title.grab().toImage();
    // Pixel (3,3) lies inside the 200x30 widget and away from any text, so its colour can only
    // come from the background fill.
    QCOMPARE(QColor(shot.pixel(3, 3)), QColor(1, 80, 5));
}

TUMO_TEST_MAIN(TestPeltoTitle)
#include "tst_peltotitle.moc"
