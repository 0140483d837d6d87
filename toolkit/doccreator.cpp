/*
 * Serves as the base for documents that can be printed, previewed or exported as PDF, spreadsheet
 * or word-processor files. A subclass fills body (and optionally header, html and sheetNames) in
 * build(), or draws in paint() when body stays empty. Each output path first gets its target,
 * either from a print dialog or from askSaveFileName, then calls buildWhole and hands body to a
 * writer chosen by the file's suffix. finishWrite then opens the written file or reports the
 * failure. The folder last saved to is kept in the properties under printPathKey and is offered
 * again next time.
 */
#include "doccreator.h"

#include "filehelpers.h"
#include "filereplacer.h"
#include "kesubasetext.h"
#include "kesucsvwriter.h"
#include "kesudocprinter.h"
#include "kesuexcelwriter.h"
#include "kesuhtmlwriter.h"
#include "kesuicon.h"
#include "kesuprops.h"
#include "kesurtfwriter.h"
#include "pageheader.h"
#include "picturefill.h"
#include "printpreview.h"
#include "printqueue.h"
#include "prompter.h"
#include "showmessage.h"

#include <QApplication>
#include <QBuffer>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocumentWriter>
#include <QUrl>

namespace {

// The key under which askSaveFileName saves the chosen folder and reads it back for the next
// dialog.
const char *const printPathKey = "PrintPath";

// The extensions named by name filters such as "Excel 2007  - xslx( *.xlsx )".
QStringList filterExtensions(const QStringList &filters)
{
    QStringList extensions;
    for (const QString &filter : filters) {
        QString patterns = filter.mid(filter.indexOf(QLatin1Char('(')) + 1);
        patterns.remove(QLatin1Char('*'));
        patterns.remove(QLatin1Char('.'));
        patterns.remove(QLatin1Char(')'));
        extensions += patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return extensions;
}

// The page of the word-processor and header documents: A4 less 30 points on every side.
QSizeF wordPageSize(int orientation)
{
    const QSizeF page(DocCreator::defaultPageSize.width() - 60, DocCreator::defaultPageSize.height() - 60);
    return orientation == QPageLayout::Landscape ? page.transposed() : page;
}

// Any value other than Landscape maps to Portrait.
QPageLayout::Orientation layoutOrientation(int orientation)
{
    return orientation == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

const QSizeF DocCreator::defaultPageSize = QPageSize(QPageSize::A4).sizePoints();
// An HTML fragment that starts a new page before the paragraph it opens.
const QString DocCreator::pageBreak = QStringLiteral("\n<p style='page-break-before:always'>\n");

DocCreator::DocCreator(int param)
    : orientation(QPageLayout::Portrait), param(param)
{
}

DocCreator::~DocCreator() = default;

void DocCreator::setParam(int value)
{
    param = value;
}

QString DocCreator::title()
{
    return QStringLiteral("Title");
}

// The widget is made once, as an empty label; later calls return the same widget, and their parent
// argument is ignored.
QWidget *DocCreator::optionsWidget(QWidget *parent)
{
    if (!options)
        options = new QLabel(QString(), parent);
    return options;
}

int DocCreator::capabilities()
{
    return CanPrint | CanPreview | CanPdf | CanSpreadsheet | CanWordProcessor;
}

QString DocCreator::fileName()
{
    return QString();
}

QString DocCreator::heading()
{
    return title();
}

void DocCreator::build()
{
    body.clear();
}

// build runs while a PictureFill::WholeScope object exists; the object is destroyed when
// buildWhole returns.
void DocCreator::buildWhole()
{
    const PictureFill::WholeScope whole;
    build();
}

int DocCreator::paint(QPainter *)
{
    return 0;
}

// The header takes the page size of the orientation current at this call. A later change of
// orientation does not resize it, so orientation must be set first.
void DocCreator::createHeader(const Competition &competition)
{
    const QString text = pageHeaderHtml(heading(), competition);
    header.clear();
    QFont font = QApplication::font();
    font.setPointSize(10);
    header.setDefaultFont(font);
    header.setPageSize(wordPageSize(orientation));
    header.setHtml(text);
    qDebug().noquote() << "page header:" << text;
}

// The document is built only after the dialog is accepted, so cancelling costs no build. The
// second print is skipped when printerTakesJobs returns false.
void DocCreator::print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle(tr("Print Document"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(layoutOrientation(orientation));
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    buildWhole();
    if (!printerTakesJobs(&printer) || !print(&printer))
        showMessage(tr("Das Dokument konnte nicht gedruckt werden!"), QMessageBox::Critical);
}

// The window emits paintRequested whenever it needs pages; the QOverload picks print(QPrinter *)
// over the slot without arguments. body is built once, before the window opens.
void DocCreator::preview()
{
    PrintPreview window(nullptr, Qt::WindowFlags());
    connect(&window, &PrintPreview::paintRequested, this, QOverload<QPrinter *>::of(&DocCreator::print));
    buildWhole();
    Prompter::instance()->exec(&window);
}

// The document's own orientation is applied to every printer, whatever the print dialog chose.
bool DocCreator::print(QPrinter *printer)
{
    printer->setPageOrientation(layoutOrientation(orientation));
    // The print queue lists the job by this name.
    if (printer->docName().isEmpty())
        printer->setDocName(title());
    // An empty body means a document drawn with paint(). Success then depends on begin and end;
    // paint's return value is not used.
    if (body.isEmpty()) {
        QPainter painter;
        if (!painter.begin(printer))
            return false;
        paint(&painter);
        return painter.end();
    }
    KesuDocPrinter writer;
    return writer.print(printer, &body, &header, footer);
}

void DocCreator::pdf()
{
    const QString name = chooseFile(tr("Export PDF"), {QStringLiteral("PDF document ( *.pdf )")});
    if (name.isEmpty())
        return;
    // The PDF printer writes straight into its file: it writes beside the old one, which
    // is replaced only by a complete document.
    FileReplacer target(name);
    bool written = false;
    // An empty temporary name skips writing, and written stays false, so the failure is reported.
    // The three steps run in order, and commit is reached only after both the print and the PDF
    // check succeed.
    if (!target.temporaryName().isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.temporaryName());
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(layoutOrientation(orientation));
        buildWhole();
        written = print(&printer) && isWholePdf(target.temporaryName()) && target.commit();
    }
    finishWrite(name, written);
}

// A ".csv" suffix, in any case, goes to the CSV writer; every other name goes to the spreadsheet
// writer.
void DocCreator::excel()
{
    const QString name = chooseFile(tr("Export Excel"), {QStringLiteral("Excel 2007  - xslx( *.xlsx )"),
                                                         QStringLiteral("Excel 2003   - xls( *.xls  )"),
                                                         QStringLiteral("CSV Text document ( *.csv  )")});
    if (name.isEmpty())
        return;
    buildWhole();
    // The spreadsheet writer chooses its paper by this size, in inches.
    const QSizeF a4(8.26, 11.69);
    body.setPageSize(orientation == QPageLayout::Landscape ? a4.transposed() : a4);
    const bool csv = QFileInfo(name).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    finishWrite(name, csv ? writeCsv(name) : writeSpreadsheet(name));
}

void DocCreator::word()
{
    const QString name = chooseFile(tr("Export Word"), {QStringLiteral("RichText  - rtf( *.rtf )"),
                                                        QStringLiteral("Office 2003  - odt( *.odt  )"),
                                                        QStringLiteral("HTML document ( *.html  )")});
    if (name.isEmpty())
        return;
    buildWhole();
    qDebug() << "document size:" << body.size() << "pageSize:" << body.pageSize();
    // Set after buildWhole, so this page size replaces any that build() set.
    body.setPageSize(wordPageSize(orientation));
    const QString suffix = QFileInfo(name).suffix();
    bool written;
    // RTF and ODT are picked by suffix, in any case; every other suffix is written as HTML.
    if (suffix.compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0)
        written = writeRtf(name);
    else if (suffix.compare(QLatin1String("odt"), Qt::CaseInsensitive) == 0)
        written = writeOdt(name);
    else
        written = writeHtml(name);
    finishWrite(name, written);
}

// filters must not be empty, because its first entry is preselected.
QString DocCreator::chooseFile(const QString &caption, const QStringList &filters)
{
    QFileDialog dialog(nullptr, caption);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    return askSaveFileName(&dialog);
}

void DocCreator::finishWrite(const QString &fileName, bool written)
{
    if (written)
        Prompter::instance()->openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    else
        showMessage(tr("Die Daten %1 konnten nicht erstellt werden!").arg(fileName), QMessageBox::Critical);
}

// The proposal comes from fileName(), with slashes replaced, and starts in the last saved folder.
// Overwrite confirmation is turned off because the method asks itself further below.
QString DocCreator::askSaveFileName(QFileDialog *dialog)
{
    // The proposal is made from record names: a slash in one must not lead into another folder.
    QString proposed = fileName();
    proposed.replace(QLatin1Char('/'), QLatin1Char('_'));

    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setDirectory(KesuProps::instance()->get(printPathKey, "."));
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(proposed);
    dialog->setModal(true);
    dialog->setWindowIcon(kesuIcon(KesuIconDiscGreen));

    if (Prompter::instance()->exec(dialog) != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return QString();
    QString name = chosen.first();

    const QFileInfo named(name);
    // The suffix counts only when the file name contains a dot. A name with no suffix, or one not
    // in the dialog's filters, gets the selected filter's extension: with the xlsx filter
    // selected, "ergebnis" and "ergebnis.backup" both go to addSuffix with "xlsx", while
    // "ergebnis.csv" is kept.
    const QString suffix = named.fileName().contains(QLatin1Char('.')) ? named.suffix() : QString();
    bool known = false;
    if (!suffix.isEmpty()) {
        const QStringList extensions = filterExtensions(dialog->nameFilters());
        qDebug() << suffix << "extentions:" << extensions;
        known = extensions.contains(suffix, Qt::CaseInsensitive);
    }
    if (!known) {
        const QStringList selected = filterExtensions({dialog->selectedNameFilter()});
        if (!selected.isEmpty())
            addSuffix(name, selected.first());
    }

    const QFileInfo info(name);
    // An unwritable folder ends the method before the folder is saved in the properties.
    if (!QFileInfo(info.absolutePath()).isWritable()) {
        Prompter::instance()->message(
            nullptr, QMessageBox::Warning, QStringLiteral("Dir"),
            tr("Das Verzeichnis ist <b>schreibgeschützt</b>.<br>Die Datei kann nicht angelegt werden!"),
            QMessageBox::Ok, QMessageBox::Ok);
        return QString();
    }
    // The folder is remembered even if the user then refuses to overwrite an existing file.
    KesuProps::instance()->setString(printPathKey, info.absolutePath());

    if (info.exists()) {
        // No is the preselected answer, so an accidental Return does not replace the file.
        const QMessageBox::StandardButton answer = Prompter::instance()->message(
            nullptr, QMessageBox::Warning, QStringLiteral("Datei existiert"),
            kesuBaseText(KesuTextFileExists).arg(info.fileName()), QMessageBox::Yes | QMessageBox::No,
            QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return QString();
    }
    return name;
}

bool DocCreator::writeRtf(const QString &fileName)
{
    KesuRtfWriter writer;
    return writer.write(fileName, &body, &header, footer);
}

bool DocCreator::writeOdt(const QString &fileName)
{
    // The ODF writer closes its device when done, which a QSaveFile must not be: the
    // document is made in memory and saved in one piece.
    QBuffer buffer;
    QTextDocumentWriter writer(&buffer, "ODF");
    return writer.write(&body) && saveWhole(fileName, buffer.data());
}

bool DocCreator::writeSpreadsheet(const QString &fileName)
{
    KesuExcelWriter writer;
    writer.setSheetNames(sheetNames);
    return writer.write(fileName, &body);
}

bool DocCreator::writeCsv(const QString &fileName)
{
    KesuCsvWriter writer;
    return writer.write(fileName, &body);
}

bool DocCreator::writeHtml(const QString &fileName)
{
    // Without html, the writer turns body into HTML. Given html is written as it is, preceded by
    // the writer's page start unless it already has a head. html is then cleared, so the next
    // export uses body unless build() sets html again.
    if (html.isEmpty()) {
        KesuHtmlWriter writer;
        return writer.write(fileName, &body);
    }
    const QByteArray text = html.toUtf8();
    const bool hasHead = html.contains(QLatin1String("<head>"), Qt::CaseInsensitive);
    html = QString();

    const QByteArray start = hasHead ? QByteArray() : KesuHtmlWriter::pageStart(body.defaultFont().pointSize()).toUtf8();
    return saveWhole(fileName, start + text);
}
