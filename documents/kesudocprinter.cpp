/*
 * Prints a rich-text document with a header and a dated footer on every page. print clones the
 * body and the header, builds the footer, and runs the KesuDocWriter walk over each copy in a
 * scaling pass, where open, frame, beginTable and image scale fonts, margins, table widths and
 * pictures from screen to printer resolution. printPages then sets the page sizes, walks the body
 * again with scalingPass off so that beginTable adds page breaks, and paints page by page. The
 * copies live in members between these steps and are deleted when printing ends or fails.
 */
#include "kesudocprinter.h"

#include "clock.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace {

const qreal minimumMargin = 28.346456692913385; // 10 mm in points

QTextLength scaledLength(const QTextLength &length, double factor)
{
    // Only fixed lengths are in pixels; percentage and variable lengths pass through unchanged.
    if (length.type() == QTextLength::FixedLength)
        return QTextLength(QTextLength::FixedLength, length.rawValue() * factor);
    return length;
}

} // namespace

KesuDocPrinter::KesuDocPrinter()
    : scale(1.0)
    , scalingPass(false)
    , paragraphSpacing(0)
{
}

KesuDocPrinter::~KesuDocPrinter()
{
    deleteCopies();
}

void KesuDocPrinter::deleteCopies()
{
    bodyCopy.reset();
    headerCopy.reset();
    footerDocument.reset();
}

bool KesuDocPrinter::print(QPrinter *printer, QTextDocument *body, QTextDocument *header, const QString &footerText)
{
    deleteCopies();
    // Any earlier copies are gone before this early return.
    if (!body || !printer)
        return false;

    // The resolution the copies are laid out at, having no paint device of their own.
    const QScreen *primary = QGuiApplication::primaryScreen();
    const double screen = QCoreApplication::testAttribute(Qt::AA_Use96Dpi) || !primary
                              ? 96.0
                              : primary->logicalDotsPerInchX();
    const double dpi = printer->logicalDpiX();
    // For example, a 600 dpi printer and a 96 dpi screen give a scale of 6.25.
    scale = dpi / screen;
    qDebug() << "scale:" << scale;
    qDebug() << "resolutions: " << screen << dpi;

    const QPageLayout layout = printer->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF printable = layout.paintRect(QPageLayout::Point);
    // Each margin is at least 10 mm. The printable area already offsets the painter, so bodyRect
    // starts at the extra margin beyond it: a printable left of 12 pt gives 16.35 pt, which is
    // int(16.35 / 72 × 600) = 136 px at 600 dpi.
    const qreal left = qMax(printable.left(), minimumMargin);
    const qreal top = qMax(printable.top(), minimumMargin);
    const qreal right = qMax(full.width() - printable.right(), minimumMargin);
    const qreal bottom = qMax(full.height() - printable.bottom(), minimumMargin);
    auto pixels = [dpi](qreal points) { return int(points / 72 * dpi); };
    bodyRect = QRect(pixels(left - printable.left()), pixels(top - printable.top()),
                     pixels(full.width() - left - right), pixels(full.height() - top - bottom));

    // Must be true before the walks so that the hooks scale; printPages turns it off for the
    // pagination pass.
    scalingPass = true;
    bodyCopy.reset(body->clone());
    // Keeping the base URL lets image() resolve relative picture names; the header gets an empty
    // one, so its names stay as they are.
    bodyCopy->setBaseUrl(body->baseUrl());
    scaleCopy(bodyCopy.get());

    if (header && !header->isEmpty()) {
        headerCopy.reset(header->clone());
        headerCopy->setBaseUrl(QUrl());
        scaleCopy(headerCopy.get());
    }

    // The date cell does not wrap: a date broken over two lines helps nobody.
    QString footerHtml =
        QStringLiteral("<table width=\"100%\" boder=\"0\"><tr><td width=\"9%\" valign=\"bottom\" style=\"white-space:nowrap\">");
    footerHtml += Clock::instance()->today().toString(QStringLiteral("dd.MM.yyyy"));
    footerHtml += QStringLiteral("</td><td align=\"center\" valign=\"bottom\">");
    if (!footerText.isEmpty())
        footerHtml += QString(footerText).replace(QLatin1Char('\n'), QLatin1String("<br>"));
    else
        footerHtml += bodyCopy->metaInformation(QTextDocument::DocumentTitle).toHtmlEscaped();
    footerHtml += QStringLiteral("</td><td width=\"7%\"></td></tr></table");
    footerDocument = std::make_unique<QTextDocument>();
    // Links in the footer are not underlined.
    footerDocument->setDefaultStyleSheet(QStringLiteral("a { text-decoration: none}"));
    footerDocument->setHtml(footerHtml);
    scaleCopy(footerDocument.get());

    return printPages(printer);
}

// The walk calls the hooks on the copy; image() only collects new formats in imageEdits, and they
// are applied after the walk.
void KesuDocPrinter::scaleCopy(QTextDocument *copy)
{
    imageEdits.clear();
    write(QString(), copy);
    // The new image sizes go into the copy only now, so that the walk never runs over a
    // document that changes under it.
    for (const QPair<int, QTextImageFormat> &edit : qAsConst(imageEdits)) {
        QTextCursor cursor(copy);
        // An image takes one character, so selecting position to position + 1 and setting the
        // format replaces that image's format.
        cursor.setPosition(edit.first);
        cursor.setPosition(edit.first + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(edit.second);
    }
    // Cleared so that the next copy's walk starts with no edits.
    imageEdits.clear();
}

bool KesuDocPrinter::open()
{
    // The pagination pass leaves fonts and spacing alone, since they were scaled once already.
    if (!scalingPass)
        return true;
    QFont font = document->defaultFont();
    // A size in points is scaled as a real number; a size in pixels is rounded.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * scale));
    document->setDefaultFont(font);
    document->setIndentWidth(document->indentWidth() * scale);
    scaleFragmentFonts();

    int spacing = 0;
    const QFontMetrics metrics(font);
    // Setting 1 gives half a line below each paragraph and 2 a full line; any other value gives
    // none. The margin goes on every block.
    if (paragraphSpacing == 1)
        spacing = metrics.height() / 2;
    else if (paragraphSpacing == 2)
        spacing = metrics.height();
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat margin;
    margin.setBottomMargin(spacing);
    cursor.mergeBlockFormat(margin);
    return true;
}

// Text given an explicit size is scaled like the default font, or it would print at a
// fraction of its size.
void KesuDocPrinter::scaleFragmentFonts()
{
    // The changes are collected first and applied afterwards, so that no cursor edit alters the
    // blocks being iterated.
    QVector<QPair<QPair<int, int>, QTextCharFormat>> changes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            QTextCharFormat change;
            // The point size is preferred. Fragments with no size of their own follow the default
            // font, which is already scaled.
            if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
                change.setFontPointSize(format.fontPointSize() * scale);
            else if (format.hasProperty(QTextFormat::FontPixelSize) && format.intProperty(QTextFormat::FontPixelSize) > 0)
                change.setProperty(QTextFormat::FontPixelSize,
                                   qRound(format.intProperty(QTextFormat::FontPixelSize) * scale));
            else
                continue;
            changes.append(qMakePair(qMakePair(fragment.position(), fragment.length()), change));
        }
    }
    for (const auto &change : qAsConst(changes)) {
        QTextCursor cursor(document);
        cursor.setPosition(change.first.first);
        cursor.setPosition(change.first.first + change.first.second, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(change.second);
    }
}

void KesuDocPrinter::frame(QTextFrame *frame)
{
    if (!scalingPass)
        return;
    QTextFrameFormat format = frame->frameFormat();
    format.setHeight(scaledLength(format.height(), scale));
    format.setWidth(scaledLength(format.width(), scale));
    format.setLeftMargin(format.leftMargin() * scale);
    format.setRightMargin(format.rightMargin() * scale);
    format.setTopMargin(format.topMargin() * scale);
    format.setBottomMargin(format.bottomMargin() * scale);
    format.setPadding(format.padding() * scale);
    // The border grows by only a third of the scale: at scale 6 it doubles.
    format.setBorder(format.border() * scale / 3);
    frame->setFrameFormat(format);
}

void KesuDocPrinter::beginTable(QTextTable *table)
{
    if (scalingPass) {
        QTextTableFormat format = table->format();
        // Every printed table gets solid black borders, whatever the screen showed.
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QBrush(Qt::black, Qt::SolidPattern));
        format.setCellPadding(format.cellPadding() * scale);
        // Fixed column widths are screen pixels like everything else.
        QVector<QTextLength> widths = format.columnWidthConstraints();
        for (QTextLength &width : widths)
            width = scaledLength(width, scale);
        format.setColumnWidthConstraints(widths);
        table->setFormat(format);
        // Margins, padding and border are then scaled like those of any frame.
        frame(table);
        return;
    }

    // Pagination: tables are measured in the layout as it stands, after the breaks that
    // earlier tables and rows have already received.
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const qreal pageHeight = document->pageSize().height();
    // Without a page size from printPages there is nothing to paginate.
    if (pageHeight <= 0)
        return;
    const QRectF bounds = layout->frameBoundingRect(table);
    // With a page height of 1000, a table at 950 that is 300 tall spans pages 0 and 1.
    const int first = int(bounds.top() / pageHeight);
    const int end = int((bounds.top() + bounds.height()) / pageHeight);
    if (first == end)
        return;
    // In that example 1000 - 950 = 50, which is 5 % of the page and below 10 %, so the whole table
    // starts on the next page.
    if (((first + 1) * pageHeight - bounds.top()) * 100 / pageHeight < 10) {
        // Starting in the last tenth of a page: the whole table goes to the next one.
        QTextTableFormat format = table->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(format);
    }
    // Walks the table's child frames and blocks and checks each one for a page boundary inside it.
    for (QTextFrame::iterator it = table->begin(); !it.atEnd(); ++it) {
        QRectF box;
        int row = -1;
        if (QTextFrame *child = it.currentFrame()) {
            box = layout->frameBoundingRect(child);
            row = table->cellAt(child->firstPosition()).row();
            if (int(box.top() / pageHeight) != int((box.top() + box.height()) / pageHeight))
                qDebug() << "is a frame";
        } else {
            const QTextBlock block = it.currentBlock();
            box = layout->blockBoundingRect(block);
            row = table->cellAt(block.position()).row();
        }
        const int topPage = int(box.top() / pageHeight);
        const int bottomPage = int((box.top() + box.height()) / pageHeight);
        // Items that fit on one page, or that lie in no cell, need nothing.
        if (topPage == bottomPage || row < 0)
            continue;
        qDebug().noquote() << QString::asprintf("break inside: %5.3f / %5.3f \t\t %5.3f / %5.3f \tbottom: %5.3f  page: %d row: %d",
                                                box.left(), box.top(), box.width(), box.height(), pageHeight,
                                                bottomPage, row);
        QTextBlockFormat breakAfter;
        breakAfter.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
        // With a break in row 0, 1 or 2, the block before the table gets a break after it, which
        // moves the whole table to the next page.
        if (row < 3) {
            // Fewer than three rows would stay on this page: the table starts on the next.
            qDebug() << "insert pagebreak before table";
            QTextCursor cursor(document);
            cursor.setPosition(table->firstPosition());
            cursor.movePosition(QTextCursor::PreviousBlock);
            cursor.mergeBlockFormat(breakAfter);
        } else {
            // A page break after the row's first paragraph would only split the row and
            // leave most of a page empty with this layout. The layout itself moves a
            // row whose first line does not fit to the next page and carries a taller one
            // over line by line, so the row is left to it.
            qDebug() << "add pagebreak to block";
        }
    }
}

void KesuDocPrinter::image(QTextImageFormat &format)
{
    if (!scalingPass)
        return;
    QString name = format.name();
    const QUrl base = document->baseUrl();
    // Only relative file names are resolved, against the folder of the local base URL (or the base
    // itself when it is a folder); data URIs and absolute paths are left alone.
    if (base.isLocalFile() && !base.toLocalFile().isEmpty() && !name.isEmpty()
        && !name.startsWith(QLatin1String("data:")) && QFileInfo(name).isRelative()) {
        QString folder = base.toLocalFile();
        if (!QFileInfo(folder).isDir())
            folder = QFileInfo(folder).path();
        const QString resolved = QFileInfo(folder + QLatin1Char('/') + name).canonicalFilePath();
        // A picture the document already holds as a resource stays where it is.
        if (!resolved.isEmpty() || pictureNamed(name).isNull()) {
            name = resolved;
            format.setName(name);
        }
    }

    qreal height = format.height();
    qreal width = format.width();
    if (height <= 0 || width <= 0) {
        const QImage picture = pictureNamed(name);
        if (!picture.isNull()) {
            qDebug().noquote() << QString::asprintf("height: %f / %d  width: %f / %d", height, picture.height(), width,
                                                    picture.width());
            // A missing dimension follows from the other one and the picture's ratio. A 200×100
            // picture with width 50 and no height gets factor scale / 4, which gives 50 × scale by
            // 25 × scale; with neither given, it prints at its pixel size times the scale.
            double factor = scale;
            if (height > 0)
                factor /= picture.height() / height;
            else if (width > 0)
                factor /= picture.width() / width;
            height = picture.height() * factor;
            width = picture.width() * factor;
        }
    } else {
        height *= scale;
        width *= scale;
    }
    // A picture larger than the body area shrinks to fit, keeping its aspect ratio.
    if (height > bodyRect.height() || width > bodyRect.width()) {
        const qreal fit = qMin(bodyRect.height() / height, bodyRect.width() / width);
        height *= fit;
        width *= fit;
    }
    if (height > 0)
        format.setHeight(height);
    if (width > 0)
        format.setWidth(width);
    // Only images whose fragment position is known are changed later by scaleCopy.
    if (fragmentPosition >= 0)
        imageEdits.append(qMakePair(fragmentPosition, format));
}

bool KesuDocPrinter::printPages(QPrinter *printer)
{
    const QPrinter::PrintRange range = printer->printRange();
    // Printing a selection or the current page prints nothing, yet reports success.
    if (range == QPrinter::Selection || range == QPrinter::CurrentPage) {
        deleteCopies();
        return true;
    }
    // In the checks below, 0 means no limit on that side.
    const int from = printer->fromPage();
    const int to = printer->toPage();

    QPainter painter;
    if (!painter.begin(printer)) {
        qWarning() << "KesuDocPrinter: the printer did not start" << printer->outputFileName();
        deleteCopies();
        return false;
    }
    const qreal width = bodyRect.width();
    qreal height = bodyRect.height();

    QRect headerRect;
    if (headerCopy) {
        // The header and the footer are laid out at the body width, and their heights are taken
        // from the page height left for the body.
        headerCopy->setPageSize(QSizeF(width, height));
        const QSizeF size = headerCopy->documentLayout()->documentSize();
        headerRect = QRect(0, 0, qRound(size.width()), qRound(size.height()));
        height -= size.height();
    }
    QRect footerRect;
    if (footerDocument) {
        footerDocument->setPageSize(QSizeF(width, height));
        const QSizeF size = footerDocument->documentLayout()->documentSize();
        footerRect = QRect(0, 0, qRound(size.width()), qRound(size.height()));
        height -= size.height();
    }
    // The body's page height is set before the second walk, so beginTable measures against it.
    bodyCopy->setPageSize(QSizeF(width, height));
    scalingPass = false;
    write(QString(), bodyCopy.get());

    const QSizeF docSize = bodyCopy->documentLayout()->documentSize();
    const QRectF doc(0, 0, docSize.width(), docSize.height());
    QRectF view(0, 0, width, height);
    const int pageCount = bodyCopy->pageCount();
    // Each page shows a window of the body one page height tall, moved down page by page until it
    // leaves the document.
    for (int page = 1; view.intersects(doc); ++page) {
        // Pages outside from and to are not drawn, but the window still moves on, so page numbers
        // stay right.
        const bool printablePage = (to == 0 || page <= to) && (from == 0 || page >= from);
        painter.resetTransform();
        painter.translate(bodyRect.topLeft());
        if (headerCopy) {
            if (printablePage)
                headerCopy->drawContents(&painter, headerRect);
            painter.translate(0, headerRect.height());
        }
        if (footerDocument) {
            // The footer is drawn below the body area, and then the painter returns.
            painter.translate(0, height);
            if (printablePage) {
                footerDocument->drawContents(&painter, footerRect);
                painter.drawText(footerRect, Qt::AlignRight | Qt::AlignBottom,
                                 QStringLiteral("%1 / %2").arg(page).arg(pageCount));
            }
            painter.translate(0, -height);
        }
        // Moves the window's top to the painter's origin, so the page's part of the body lands in
        // the body area.
        painter.translate(0, -view.top());
        if (printablePage) {
            bodyCopy->drawContents(&painter, view);
            view.translate(0, height);
            // A new page is started only when another page follows within the range.
            if ((page < to || to == 0) && view.intersects(doc))
                printer->newPage();
        } else {
            view.translate(0, height);
        }
    }
    // The copies are dropped before the result of ending the painter is returned.
    deleteCopies();
    return painter.end();
}
