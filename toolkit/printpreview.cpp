/*
 * Shows the pages of a document in a dialog whose tool bar prints, exports to PDF, moves between
 * pages, zooms and fits, over a QPrintPreviewWidget drawing on the printer. The view's
 * paintRequested is relayed as the dialog's own signal, so the caller's routine draws the preview
 * pages, and print() emits the same signal straight onto the printer for real output. Each change
 * the view reports runs previewChanged, which refreshes navigation, page count and zoom text; the
 * tool bar slots move the view and update the controls they touch. The printer is either the
 * caller's or one made by the second constructor and deleted after the view.
 */
#include "printpreview.h"

#include "filehelpers.h"
#include "filereplacer.h"
#include "kesubasetext.h"
#include "kesuicon.h"
#include "printerdialog.h"
#include "printqueue.h"
#include "prompter.h"
#include "windowplacement.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

// A trailing percent sign is taken off for the base check and put back, so "125%" is judged as
// "125"; only an Intermediate result is tightened further.
QValidator::State ZoomFactorValidator::validate(QString &input, int &pos) const
{
    State state;
    if (input.endsWith(QLatin1Char('%'))) {
        input.chop(1);
        state = QDoubleValidator::validate(input, pos);
        input += QLatin1Char('%');
    } else {
        state = QDoubleValidator::validate(input, pos);
    }
    // Acceptable and Invalid results pass through unchanged.
    if (state != Intermediate)
        return state;
    // QDoubleValidator lets any number of digits pass as intermediate; a factor of at
    // most 1000 per cent never has more than four before the point.
    const int point = input.indexOf(QLocale::system().decimalPoint());
    // The point is the system locale's decimal point: "12345" has five digits and no point, so it
    // is refused at once, while "999.5" with its point at index 3 stays Intermediate.
    if ((point < 0 && input.size() > 4) || point >= 5)
        return Invalid;
    return Intermediate;
}

PrintPreview::PrintPreview(QPrinter *printer, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), ownsPrinter(false), printer(printer)
{
    setup();
}

PrintPreview::PrintPreview(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), ownsPrinter(true), printer(new QPrinter(QPrinter::HighResolution))
{
    setup();
}

PrintPreview::~PrintPreview()
{
    // QDialog hides the window after this destructor has run; a field that has the focus
    // then finishes its editing and would call into what is already gone.
    pageNumEdit->disconnect(this);
    zoomFactor->disconnect(this);
    zoomFactor->lineEdit()->disconnect(this);
    // The page view draws on the printer until it goes.
    delete previewWidget;
    previewWidget = nullptr;
    // Only the printer made by the second constructor belongs to the dialog; the caller's printer
    // is left alone.
    if (ownsPrinter)
        delete printer;
}

void PrintPreview::setup()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Keeps the dialog a window of its own also when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(kesuBaseText(KesuTextPrintPreview));
    // A dialog with a parent takes the parent's icon, so it looks like part of that window.
    setWindowIcon(parentWidget() ? parentWidget()->windowIcon() : kesuIcon(KesuIconDiscYellow));

    auto *toolBar = new QToolBar(this);
    toolBar->setFloatable(false);
    toolBar->setMovable(false);
    toolBar->setOrientation(Qt::Horizontal);
    layout->addWidget(toolBar);

    printAction = toolBar->addAction(kesuIcon(KesuIconPrint), kesuBaseText(KesuTextPrint), this, &PrintPreview::selectPrinter);
    pdfAction = toolBar->addAction(kesuIcon(KesuIconPdf), QStringLiteral("PDF"), this, &PrintPreview::pdf);
    toolBar->addSeparator();

    navGroup = new QActionGroup(this);
    // The two page actions are plain, not checkable; navigate tells them apart by comparing the
    // triggered action.
    navGroup->setExclusive(false);
    nextPageAction = navGroup->addAction(kesuIcon(KesuIconNext), QStringLiteral("Next page"));
    prevPageAction = navGroup->addAction(kesuIcon(KesuIconPrevious), QStringLiteral("Previous page"));
    connect(navGroup, &QActionGroup::triggered, this, &PrintPreview::navigate);
    toolBar->addAction(prevPageAction);
    toolBar->addAction(nextPageAction);

    pageNumEdit = new QLineEdit(toolBar);
    pageNumEdit->setAlignment(Qt::AlignRight);
    connect(pageNumEdit, &QLineEdit::editingFinished, this, &PrintPreview::pageNumEdited);
    toolBar->addWidget(pageNumEdit);
    pageNumLabel = new QLabel(toolBar);
    toolBar->addWidget(pageNumLabel);
    toolBar->addSeparator();

    zoomGroup = new QActionGroup(this);
    zoomInAction = zoomGroup->addAction(kesuIcon(KesuIconZoomIn), QStringLiteral("Zoom in"));
    zoomOutAction = zoomGroup->addAction(kesuIcon(KesuIconZoomOut), QStringLiteral("Zoom out"));
    connect(zoomInAction, &QAction::triggered, this, &PrintPreview::zoomIn);
    connect(zoomOutAction, &QAction::triggered, this, &PrintPreview::zoomOut);
    toolBar->addAction(zoomOutAction);
    toolBar->addAction(zoomInAction);

    zoomFactor = new QComboBox(toolBar);
    zoomFactor->setEditable(true);
    // Seven characters fit the widest text updateZoomText writes, "1000.0%".
    zoomFactor->setMinimumContentsLength(7);
    // Typed factors never become entries of the list.
    zoomFactor->setInsertPolicy(QComboBox::NoInsert);
    auto *zoomEdit = new QLineEdit;
    // Range and one decimal match what zoomFactorChanged clamps to and updateZoomText shows.
    zoomEdit->setValidator(new ZoomFactorValidator(1, 1000, 1, zoomEdit));
    zoomFactor->setLineEdit(zoomEdit);
    for (const int percent : {50, 75, 90, 100, 110, 125, 150})
        zoomFactor->addItem(QStringLiteral("%1%").arg(percent));
    // Both finishing an edit and picking an entry run zoomFactorChanged, which reads the line
    // edit's text in either case.
    connect(zoomEdit, &QLineEdit::editingFinished, this, &PrintPreview::zoomFactorChanged);
    connect(zoomFactor, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PrintPreview::zoomFactorChanged);
    toolBar->addWidget(zoomFactor);
    toolBar->addSeparator();

    fitGroup = new QActionGroup(this);
    fitWidthAction = fitGroup->addAction(kesuIcon(KesuIconFitWidth), QStringLiteral("Fit width"));
    fitPageAction = fitGroup->addAction(kesuIcon(KesuIconFitPage), QStringLiteral("Fit page"));
    fitWidthAction->setCheckable(true);
    fitPageAction->setCheckable(true);
    connect(fitGroup, &QActionGroup::triggered, this, &PrintPreview::fit);
    toolBar->addAction(fitWidthAction);
    toolBar->addAction(fitPageAction);

    // Page size and margins are set before the view exists, so its first layout already uses A4.
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(false);

    previewWidget = new QPrintPreviewWidget(printer, this);
    // A signal-to-signal connection: the view's request reaches whatever the opener connected to
    // paintRequested.
    connect(previewWidget, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paintRequested);
    connect(previewWidget, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::previewChanged);
    layout->addWidget(previewWidget);

    // QDialog centres it over its parent on that parent's screen.
    const QRect available = availableArea(parentWidget());
    // For an available area of 1920 by 1080 the window becomes min(800, 1728) = 800 wide and
    // min(1200, 972) = 972 high.
    resize(qMin(800, int(available.width() * 0.9)), qMin(1200, int(available.height() * 0.9)));

    // The preview starts fitted to width, with that button checked.
    fit(fitWidthAction);
}

void PrintPreview::previewChanged()
{
    updateNavigation();
    updatePageCount();
    updateZoomText();
}

void PrintPreview::updateNavigation()
{
    const int current = previewWidget->currentPage();
    const int count = previewWidget->pageCount();
    // Pages count from 1: on the last page next is disabled, and a single page disables both.
    nextPageAction->setEnabled(current < count);
    prevPageAction->setEnabled(current > 1);
    pageNumEdit->setText(QString::number(current));
}

void PrintPreview::updatePageCount()
{
    const int count = previewWidget->pageCount();
    pageNumLabel->setText(QStringLiteral("/ %1").arg(count));
    // A string of eights as long as the page count's digits, "888" for 120 pages, widens the field
    // just enough for any page number.
    const QString digits(QString::number(count).size(), QLatin1Char('8'));
    pageNumEdit->setFixedWidth(pageNumEdit->minimumSizeHint().width()
                               + QFontMetrics(font()).horizontalAdvance(digits));
    // The old validator is deleted only after the new one is installed, so the field never keeps a
    // deleted one; the range follows the current page count.
    const QValidator *old = pageNumEdit->validator();
    pageNumEdit->setValidator(new QIntValidator(1, count, pageNumEdit));
    delete old;
}

void PrintPreview::updateZoomText()
{
    // A zoom factor of 1.25 is shown as "125.0%".
    zoomFactor->lineEdit()->setText(QString::asprintf("%.1f%%", previewWidget->zoomFactor() * 100));
}

void PrintPreview::pageNumEdited()
{
    bool ok = false;
    // Empty or non-numeric text is ignored; the validator keeps typed numbers within 1 to the page
    // count.
    const int page = pageNumEdit->text().toInt(&ok);
    if (!ok)
        return;
    previewWidget->setCurrentPage(page);
    // The view reports no change for a page it was sent to.
    updateNavigation();
}

void PrintPreview::navigate(QAction *action)
{
    const int current = previewWidget->currentPage();
    // The ends need no check here, as updateNavigation disables an action that would leave the
    // page range.
    if (action == prevPageAction)
        previewWidget->setCurrentPage(current - 1);
    else if (action == nextPageAction)
        previewWidget->setCurrentPage(current + 1);
    updateNavigation();
}

void PrintPreview::fit(QAction *action)
{
    // Any action other than fit page fits the width, including the one setup passes; the check is
    // set here because setup calls fit without a trigger.
    if (action == fitPageAction) {
        previewWidget->fitInView();
        fitPageAction->setChecked(true);
    } else {
        previewWidget->fitToWidth();
        fitWidthAction->setChecked(true);
    }
}

void PrintPreview::zoomIn()
{
    // Zooming by hand leaves fit mode; each step multiplies the factor by 1.1, so 100% becomes
    // 110%.
    fitWidthAction->setChecked(false);
    fitPageAction->setChecked(false);
    previewWidget->zoomIn(1.1);
    updateZoomText();
}

void PrintPreview::zoomOut()
{
    fitWidthAction->setChecked(false);
    fitPageAction->setChecked(false);
    previewWidget->zoomOut(1.1);
    updateZoomText();
}

void PrintPreview::zoomFactorChanged()
{
    // The system locale is tried first and then the C notation, so both "12,5" in a German locale
    // and "12.5" read as 12.5 per cent.
    QString text = zoomFactor->lineEdit()->text();
    text.remove(QLatin1Char('%'));
    bool ok = false;
    double percent = QLocale::system().toDouble(text, &ok);
    if (!ok)
        percent = text.toDouble(&ok);
    if (!ok)
        return;
    // Values outside the range are clamped, so "0.5" becomes 1 per cent and the box then shows
    // "1%".
    percent = qBound(1.0, percent, 1000.0);
    previewWidget->setZoomFactor(percent / 100);
    zoomFactor->setEditText(QStringLiteral("%1%").arg(percent));
    fitWidthAction->setChecked(false);
    fitPageAction->setChecked(false);
}

void PrintPreview::selectPrinter()
{
    // Made once as a child of the dialog and reused, so the print dialog keeps its last settings.
    if (!printerDialog)
        printerDialog = new PrinterDialog(printer, this);
    // Prints only after the print dialog was accepted, and reports a failed print.
    if (printerDialog->exec() == QDialog::Accepted && !print())
        Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(),
                                      tr("Das Dokument konnte nicht gedruckt werden!"), QMessageBox::Ok,
                                      QMessageBox::Ok);
}

void PrintPreview::pdf()
{
    // The format stays PDF after the export; PrinterDialog::exec sets the native format again
    // before the next print.
    printer->setOutputFormat(QPrinter::PdfFormat);
    QString name = Prompter::instance()->saveFileName(this, QStringLiteral("Export to PDF"),
                                                      printer->outputFileName(), QStringLiteral("*.pdf"));
    // An empty name means the user cancelled.
    if (name.isEmpty())
        return;
    // "bericht" becomes "bericht.pdf", while "bericht.txt" is kept as it is.
    if (QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".pdf");
    // Written beside an older file of that name, which only a complete document replaces.
    FileReplacer target(name);
    bool written = false;
    // Without a temporary name nothing is written, and the failure message follows.
    if (!target.temporaryName().isEmpty()) {
        printer->setOutputFileName(target.temporaryName());
        // The older file is replaced only when printing succeeded; commit is not reached
        // otherwise.
        written = print() && target.commit();
    }
    // The chosen name is put back, so the next export proposes it again.
    printer->setOutputFileName(name);
    if (!written)
        Prompter::instance()->message(this, QMessageBox::Critical, windowTitle(),
                                      tr("Die Daten %1 konnten nicht erstellt werden!").arg(name), QMessageBox::Ok,
                                      QMessageBox::Ok);
}

bool PrintPreview::print()
{
    // Margins and creator are set as PrinterDialog::exec sets them, since print() is also reached
    // without that dialog.
    printer->setFullPage(false);
    printer->setCreator(QStringLiteral("DaGi"));
    // When printerTakesJobs refuses the printer nothing is drawn and the print counts as failed.
    if (!printerTakesJobs(printer))
        return false;
    emit paintRequested(printer);
    if (printer->printerState() == QPrinter::Error)
        return false;
    // For a PDF the written file itself decides, through isWholePdf.
    if (printer->outputFormat() == QPrinter::PdfFormat)
        return isWholePdf(printer->outputFileName());
    return true;
}

void PrintPreview::picture()
{
}
