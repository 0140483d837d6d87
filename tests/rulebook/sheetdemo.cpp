// Prints a filled score sheet of the test rulebook into files to look at:
//   sheetdemo OUTDIR
// writes OUTDIR/wertungsbogen.pdf (the sheets of a jury of three, then a blank form),
// OUTDIR/wertungsbogen.png (judge 1's sheet at 150 dpi) and OUTDIR/training.pdf (the
// landscape layout with two judges). The databases are made in OUTDIR too.

#include "reglementdb.h"
#include "rulebookfixture.h"
#include "sheetfixture.h"
#include "wertungsbogen.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <cstdio>

// Declared with Q_OBJECT, so moc processes this file, hence the include of sheetdemo.moc at the
// end.
class WertungListeDB : public AddressDB
{
    Q_OBJECT
};

namespace {
// A blank white page of the given pixel size; the equal dots-per-meter on both axes set the
// resolution stored in the saved PNG.
QImage page(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    return image;
}

// The painter is ended when the function returns, which finishes a printer's document. The page
// count starts at 0 for each device.
void paintInto(QPaintDevice *device, Wertungsbogen &sheet)
{
    QPainter painter(device);
    int pages = 0;
    sheet.paint(&painter, &pages);
}
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A missing output directory exits with 2, apart from the 1 used for a failed setup.
    if (argc < 2) {
        fprintf(stderr, "usage: sheetdemo OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());

    WertungListeDB melde;
    sheetfixture::Register reg;
    ReglementDB rules;
    // Each step runs only if the one before succeeded; the rulebook file is written before
    // openRulebook reads it.
    if (!sheetfixture::fill(melde, out.filePath(QStringLiteral("Melde.ldb")), reg)
        || !rulebookfixture::writeRulebook(out.filePath(QStringLiteral("Reglement.ldb")), QStringLiteral("1.1.2017"))
        || !rules.openRulebook(out.filePath(QStringLiteral("Reglement.ldb")))) {
        fprintf(stderr, "could not set the databases up\n");
        return 1;
    }
    Competition championship;
    championship.name = QStringLiteral("Landesmeisterschaft");
    championship.place = QStringLiteral("Kirchdorf");
    championship.organiser = QStringLiteral("RSV Morgenrot");
    championship.date = QDate(2026, 6, 13);
    melde.addCompetition(championship);

    WertungsbogenData data;
    sheetfixture::fillPairSheet(data, reg);
    std::array<WertungData, 3> jury;
    sheetfixture::fillJury(jury, championship.id, 0);
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    sheet.checkExercises();
    // These lists only point into jury, which lives until main returns and so outlasts every use
    // by the sheet.
    KesuPtrList<WertungData> all;
    for (WertungData &judge : jury)
        all.append(&judge);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(out.filePath(QStringLiteral("wertungsbogen.pdf")));
    {
        // The painter lives in its own block, so its destruction ends painting and closes
        // wertungsbogen.pdf before the other outputs begin.
        QPainter painter(&printer);
        int pages = 0;
        sheet.setWertungen(all);
        // Both paint calls share the painter and the page counter, so both passes go into the one
        // PDF.
        sheet.paint(&painter, &pages);
        sheet.paint(&painter, &pages);
    }

    QImage portrait = page(1240, 1754);
    KesuPtrList<WertungData> first;
    first.append(&jury[0]);
    sheet.setWertungen(first);
    paintInto(&portrait, sheet);
    portrait.save(out.filePath(QStringLiteral("wertungsbogen.png")));

    // Four judges side by side need a printer turned to landscape.
    jury[1].time = quint32(QDateTime(QDate(2026, 3, 7), QTime(18, 45)).toSecsSinceEpoch());
    // Judge 2's record now differs from judge 1's in both time and competition id.
    jury[1].wettkampf = 0;
    KesuPtrList<WertungData> two;
    two.append(&jury[0]);
    two.append(&jury[1]);
    sheet.setWertungen(two);
    QPrinter wide(QPrinter::HighResolution);
    wide.setOutputFormat(QPrinter::PdfFormat);
    wide.setPageSize(QPageSize(QPageSize::A4));
    wide.setPageOrientation(QPageLayout::Landscape);
    wide.setOutputFileName(out.filePath(QStringLiteral("training.pdf")));
    paintInto(&wide, sheet);
    printf("%s\n", qPrintable(out.path()));
    return 0;
}

#include "sheetdemo.moc"
