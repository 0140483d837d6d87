// Shows the competition documents of the test league so that they can be looked at: the
// print preview of the match plan ("plan", group pages of every match day), of the match
// report form of the first group ("form"), of the licence-control sheet ("licence"), of the
// entry-fee receipts ("receipts"), or the competition print dialog ("dialog", the default).
// A number after the document's name shows that page first.
// It works in a temporary folder of its own.
#include "compdocsfixture.h"
#include "printpreview.h"
#include "tumocompetitioncreator.h"
#include "tumoentryfeecreator.h"
#include "tumolicencecreator.h"
#include "tumoprintdialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QScopedPointer>
#include <QTemporaryDir>

namespace {

void quiet(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("dialog");
    QScopedPointer<TuMoDB> db(compdocsfixture::openDatabase(QStringLiteral("demo.ldb")));
    if (!db)
        return 1;
    compdocsfixture::League league = compdocsfixture::league(db.data());

    if (what == QLatin1String("dialog")) {
        TuMoPrintDialog dialog(nullptr, db.data(), league.competition);
        dialog.move(40, 40);
        dialog.show();
        return app.exec();
    }

    QWidget holder;
    QScopedPointer<DocCreator> document;
    if (what == QLatin1String("licence")) {
        document.reset(new TuMoLicenceCreator(db.data(), league.competition));
    } else if (what == QLatin1String("receipts")) {
        auto *fees = new TuMoEntryFeeCreator(db.data(), league.competition);
        document.reset(fees);
        fees->optionsWidget(&holder);
        fees->clubChooser()->setCurrentIndex(1);
    } else {
        auto *plan = new TuMoCompetitionCreator(db.data(), league.competition);
        document.reset(plan);
        plan->optionsWidget(&holder);
        const bool form = what == QLatin1String("form");
        plan->layoutChooser()->setCurrentIndex(form ? 1 : 0);
        plan->groupChooser()->setCurrentIndex(plan->groupChooser()->findData(form ? 0 : -1));
        plan->teamsCheck()->setChecked(!form);
        plan->rankingCheck()->setChecked(!form);
    }
    PrintPreview window(nullptr);
    QObject::connect(&window, &PrintPreview::paintRequested, document.data(), QOverload<QPrinter *>::of(&DocCreator::print));
    document->build();
    window.move(0, 0);
    window.resize(1100, 1040);
    window.show();
    // A whole page at once: the first, or the one named after the document.
    window.fitPageButton()->trigger();
    for (int page = argc > 2 ? atoi(argv[2]) : 1; page > 1; --page)
        window.nextAction()->trigger();
    return app.exec();
}
