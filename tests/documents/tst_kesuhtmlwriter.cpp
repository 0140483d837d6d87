/*
 * Checks the HTML that KesuHtmlWriter produces for small documents, comparing the bytes exactly.
 * The fixed head, the default-font style and the page end are shared constants. written writes a
 * document to a file and reads it back, and bodyOf cuts off everything up to the body tag and the
 * page end, so most tests compare only the body. The cases cover font size, character formats,
 * escaping, tables, lists, links, images, alignment and page breaks, plus writing to a caller's
 * device and a failing file.
 */
#include "kesuhtmlwriter.h"
#include "tumotest.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

const QByteArray head("<!DOCTYPE html>\n<html>\n<head>\n<title></title>\n"
                      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
// Expected for a 10 pt Arial default font; a pixel-sized default font gives no style block at all.
const QByteArray style10("<style>\nbody { \n font-size: 10pt;\n font-family: Arial, sans-serif;\n}\n </style>\n");
const QByteArray bodyStart("</head>\n<body>\n");
const QByteArray pageEnd("<p></p>\n\n</body></html>");

QTextCharFormat sized(qreal points)
{
    QTextCharFormat format;
    format.setFontPointSize(points);
    return format;
}

} // namespace

class TestKesuHtmlWriter : public QObject
{
    Q_OBJECT

private slots:
    void twoParagraphsGiveTheWholePage();
    void pixelFontGivesNoStyleAndNoSizeTags();
    void fontSizesBecomeBigAndSmall();
    void characterFormatsBecomeTags();
    void textIsEscapedAndLineBreaksKept();
    void tableCells();
    void numberedListAfterAParagraph();
    void linksAndAnchorsAreEscaped();
    void floatedImage();
    void alignmentAndPageBreaks();
    void writesToACallersDevice();
    void unwritableFileIsReported();

private:
    static QByteArray written(QTextDocument *doc);
    static QByteArray bodyOf(QTextDocument *doc);
};

QByteArray TestKesuHtmlWriter::written(QTextDocument *doc)
{
    // Always the same file in the current directory, overwritten by each call.
    const QString name = QDir::current().filePath(QStringLiteral("out.html"));
    KesuHtmlWriter writer;
    if (!writer.write(name, doc))
        return QByteArrayLiteral("<failed>");
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The page between the body tag and the page end.
QByteArray TestKesuHtmlWriter::bodyOf(QTextDocument *doc)
{
    const QByteArray page = written(doc);
    const int start = page.indexOf(bodyStart);
    // Without the expected frame the whole page is returned, so the following QCOMPARE prints what
    // was actually written.
    if (start < 0 || !page.endsWith(pageEnd))
        return page;
    // Starts after bodyStart and leaves out pageEnd, so the result begins with the content of the
    // first paragraph.
    return page.mid(start + bodyStart.size(), page.size() - start - bodyStart.size() - pageEnd.size());
}

void TestKesuHtmlWriter::twoParagraphsGiveTheWholePage()
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("A"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("B"));
    // The first paragraph's text follows the body tag directly, and every later paragraph is its
    // own p element.
    QCOMPARE(written(&doc), head + style10 + bodyStart + "A</p>\n<p>B</p>\n" + pageEnd);
}

void TestKesuHtmlWriter::pixelFontGivesNoStyleAndNoSizeTags()
{
    QTextDocument doc;
    QFont font;
    font.setPixelSize(14);
    doc.setDefaultFont(font);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("gross"), sized(20));
    cursor.insertText(QStringLiteral("klein"), sized(6));
    // A pixel-sized default font gives no point size to compare against. Neither the style block
    // nor big or small tags appear, even for 20 and 6 point text.
    QCOMPARE(written(&doc), head + bodyStart + "grossklein</p>\n" + pageEnd);
}

void TestKesuHtmlWriter::fontSizesBecomeBigAndSmall()
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("x"), sized(14));
    cursor.insertText(QStringLiteral("y"), sized(10));
    cursor.insertText(QStringLiteral("z"), sized(7));
    cursor.insertText(QStringLiteral("w"), QTextCharFormat());
    // Relative to the 10 pt default, 14 pt gives two big tags and 7 pt one small tag. 10 pt, or no
    // size at all, gives none.
    QCOMPARE(bodyOf(&doc), QByteArray("<big><big>x</big></big>y<small>z</small>w</p>\n"));
}

void TestKesuHtmlWriter::characterFormatsBecomeTags()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italicRed;
    italicRed.setFontItalic(true);
    italicRed.setForeground(QColor(255, 0, 0));
    QTextCharFormat underlinedStruck;
    underlinedStruck.setFontUnderline(true);
    underlinedStruck.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("b"), bold);
    cursor.insertText(QStringLiteral("i"), italicRed);
    cursor.insertText(QStringLiteral("u"), underlinedStruck);
    // Every tag of the first paragraph is closed before its </p>, so the second paragraph starts
    // plain.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("n"), QTextCharFormat());
    // Each kind is switched on its own, in the order underline, strike-out, italic, bold, colour.
    QCOMPARE(bodyOf(&doc), QByteArray("<b>b<i></b><font color=\"#ff0000\" >i<u><s></i></font>u</u></s></p>\n<p>n</p>\n"));
}

void TestKesuHtmlWriter::textIsEscapedAndLineBreaksKept()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // Every HTML-special character is escaped, including an already escaped &amp;, which becomes
    // &amp;amp;.
    cursor.insertText(QStringLiteral("a<b & c>d \"q\" 'a' &amp;"));
    cursor.insertBlock();
    const QString separator(KesuDocWriter::lineSeparator);
    // Each lineSeparator becomes <br> plus a newline, and the noBreakSpace becomes &nbsp;.
    cursor.insertText(QStringLiteral("x") + separator + QStringLiteral("y") + separator);
    cursor.insertText(QString(KesuDocWriter::noBreakSpace));
    QCOMPARE(bodyOf(&doc), QByteArray("a&lt;b &amp; c&gt;d &quot;q&quot; &#039;a&#039; &amp;amp;</p>\n"
                                      "<p>x<br>\ny<br>\n&nbsp;</p>\n"));
}

void TestKesuHtmlWriter::tableCells()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // The cell widths come from these constraints, and the 100% table width goes on the table tag.
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 25),
                                      QTextLength(QTextLength::PercentageLength, 75)});
    QTextTable *table = cursor.insertTable(3, 2, format);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCursor head = table->cellAt(0, 0).firstCursorPosition();
    head.setBlockFormat(centred);
    head.insertText(QStringLiteral("Name"));
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    QTextCursor number = table->cellAt(1, 1).firstCursorPosition();
    number.setBlockFormat(right);
    number.insertText(QStringLiteral("7"));
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("links"));
    table->mergeCells(2, 0, 1, 2);
    table->cellAt(2, 0).firstCursorPosition().insertText(QStringLiteral("breit"));
    // The header row goes into thead with th cells. The empty header cell gets align=left, while
    // body cells without an alignment get none. The merged last row is a single td with colspan 2.
    // The empty paragraph before the table is closed with </p>, and an empty paragraph follows the
    // table.
    QCOMPARE(bodyOf(&doc), QByteArray("</p>\n"
                                      "<table width=\"100%\">\n"
                                      "\t<thead><tr>\n"
                                      "\t\t<th width=\"25%\"  align=\"center\">\nName\t\t</th>\n"
                                      "\t\t<th width=\"75%\"  align=\"left\">\n\t\t</th>\n"
                                      "\t</tr></thead>\n"
                                      "\t<tr>\n"
                                      "\t\t<td>\nlinks\t\t</td>\n"
                                      "\t\t<td align=\"right\">\n7\t\t</td>\n"
                                      "\t</tr>\n"
                                      "\t<tr>\n"
                                      "\t\t<td colspan=\"2\">\nbreit\t\t</td>\n"
                                      "\t</tr>\n"
                                      "</table>\n"
                                      "<p></p>\n"));
}

void TestKesuHtmlWriter::numberedListAfterAParagraph()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Vorher"));
    cursor.insertBlock();
    cursor.createList(QTextListFormat::ListDecimal);
    cursor.insertText(QStringLiteral("eins"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("zwei"));
    // A plain block format takes the cursor out of the list, so Nachher is an ordinary paragraph
    // after the closing ol.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("Nachher"));
    QCOMPARE(bodyOf(&doc), QByteArray("Vorher</p>\n<p><ol><li>eins</li>\n<li>zwei</li>\n</ol><p>Nachher</p>\n"));
}

void TestKesuHtmlWriter::linksAndAnchorsAreEscaped()
{
    QTextDocument doc;
    doc.setBaseUrl(QUrl::fromLocalFile(QStringLiteral("/data/list.html")));
    QTextCursor cursor(&doc);
    QTextCharFormat link;
    link.setAnchor(true);
    // This link points into the document's own file, so only #tab2 is kept.
    link.setAnchorHref(QStringLiteral("/data/list.html#tab2"));
    cursor.insertText(QStringLiteral("Tabelle"), link);
    QTextCharFormat outside;
    outside.setAnchor(true);
    outside.setAnchorHref(QStringLiteral("http://x.test/?a=1&b=\"2\"><script>"));
    // A quote in an anchor name must be escaped. Names are written as an empty a element before
    // the link itself.
    outside.setAnchorNames({QStringLiteral("n\"1")});
    cursor.insertText(QStringLiteral("A&B"), outside);
    QCOMPARE(bodyOf(&doc), QByteArray("<a href=\"#tab2\">Tabelle</a>"
                                      "<a name=\"n&quot;1\"></a>"
                                      "<a href=\"http://x.test/?a=1&amp;b=&quot;2&quot;&gt;&lt;script&gt;\">A&amp;B</a></p>\n"));
}

void TestKesuHtmlWriter::floatedImage()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextImageFormat image;
    image.setName(QStringLiteral("logo.png"));
    image.setWidth(40);
    // A left-floated image gets align, spacing and border attributes; the width that was set does
    // not appear in the output.
    cursor.insertImage(image, QTextFrameFormat::FloatLeft);
    QTextImageFormat inlineImage;
    inlineImage.setName(QStringLiteral("a\"b.png"));
    // An inline image carries only src, with its quote escaped.
    cursor.insertImage(inlineImage);
    QCOMPARE(bodyOf(&doc), QByteArray("<img src=\"logo.png\" border=\"0\" align=\"left\" hspace=\"10\" vspace=\"10\" >"
                                      "<img src=\"a&quot;b.png\" ></p>\n"));
}

void TestKesuHtmlWriter::alignmentAndPageBreaks()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("erst"));
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignJustify);
    // Page-break policies become an inline style on the paragraph's p tag, one for before and one
    // for after.
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(format);
    cursor.insertText(QStringLiteral("mitte"));
    format.setAlignment(Qt::AlignRight);
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysAfter);
    cursor.insertBlock(format);
    cursor.insertText(QStringLiteral("rechts"));
    QCOMPARE(bodyOf(&doc), QByteArray("erst</p>\n"
                                      "<p align=\"center\" style='page-break-before:always'>mitte</p>\n"
                                      "<p align=\"right\" style='page-break-after:always'>rechts</p>\n"));
}

void TestKesuHtmlWriter::writesToACallersDevice()
{
    QTextDocument doc(QStringLiteral("A"));
    doc.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    KesuHtmlWriter writer;
    // writeTo opens the unopened buffer itself and must close it again afterwards.
    QVERIFY(writer.writeTo(&buffer, &doc));
    QVERIFY(!buffer.isOpen());
    QCOMPARE(bytes, head + style10 + bodyStart + "A</p>\n" + pageEnd);

    QBuffer readOnly;
    // A device open only for reading cannot be written to, so writeTo fails.
    readOnly.open(QIODevice::ReadOnly);
    KesuHtmlWriter second;
    QVERIFY(!second.writeTo(&readOnly, &doc));
}

void TestKesuHtmlWriter::unwritableFileIsReported()
{
    QTextDocument doc(QStringLiteral("A"));
    KesuHtmlWriter writer;
    // The folder does not exist, so the file cannot be created and write reports false.
    QVERIFY(!writer.write(QDir::current().filePath(QStringLiteral("no/such/folder/out.html")), &doc));
}

TUMO_TEST_MAIN(TestKesuHtmlWriter)
#include "tst_kesuhtmlwriter.moc"
