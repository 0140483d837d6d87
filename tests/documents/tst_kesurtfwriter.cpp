/*
 * Checks the RTF bytes that KesuRtfWriter writes for Qt text documents: paragraphs and character
 * formats, escapes, lists, links, tables with spans and nesting, pictures, and the page header and
 * footer. Each case builds a QTextDocument with the page set up by preparePage, writes it to a
 * file through written, and compares the whole file with prologue plus the expected body, or
 * checks parts of it. The fixed pieces at the top hold what every document repeats, so only the
 * body differs from case to case.
 */
#include "bytecompare.h"
#include "craftedimage.h"
#include "kesurtfwriter.h"
#include "tumotest.h"

#include <QBuffer>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

namespace {

// Everything the writer puts before the body of an A4 portrait document of 10 points.
QByteArray prologue(const QByteArray &footerParagraphs = "\n\\pard \\qc erstellt mit Pelto-Qt\\par\n",
                    const QByteArray &header = QByteArray())
{
    return QByteArray("{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}}\n"
                      "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
                      "{\\info{\\author Pelto-Qt}}\n"
                      "\\paperw11900\\paperh16840\\margl600\\margr600\\margt600\\margb600\\pgnstarts1\\pgndec\n"
                      "{\\footer\n{\n\\trowd\\trkeep\\trgaph50\\trautofit1\n"
                      "\\clftsWidth2\\clwWidth500\\cellx1070\n"
                      "\\clvertalc\\clftsWidth2\\clwWidth4000\\cellx9630\n"
                      "\\clftsWidth0\\cellx10700\n"
                      "{\n\\intbl\\ql\\fs16\\chdate\\cell\n\\intbl")
        + footerParagraphs
        + QByteArray("\\cell\n\\intbl\\qr\\fs16 \\chpgn  / {\\field {\\*\\fldinst NUMPAGES \\\\*MERGEFORMAT}}\\cell\n}\n"
                     "\\row }\n\\pard\\par}\n")
        + header + QByteArray("\\fs20 \n");
}

// The default font and page size must match prologue, or the page, margin and fs values in the
// expected bytes would differ.
void preparePage(QTextDocument *doc)
{
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    doc->setPageSize(QSizeF(535, 782));
}

// Puts a single border of 20 twips in colour 1 on all four sides of a cell, which is how a table
// border of 1 point comes out.
const QByteArray border20("\\clbrdrt\\brdrs\\brdrw20\\brdrcf1 \\clbrdrl\\brdrs\\brdrw20\\brdrcf1 "
                          "\\clbrdrb\\brdrs\\brdrw20\\brdrcf1 \\clbrdrr\\brdrs\\brdrw20\\brdrcf1\n");
// Opens a table row whose padding is set to zero on every side, the form each table row in these
// cases takes.
const QByteArray rowStart("\n\\trowd\\trkeep\\trgaph50\\trautofit1\n"
                          "\\trpaddfb3\\trpaddb0 \\trpaddft3\\trpaddt0 \\trpaddfl3\\trpaddl0 \\trpaddfr3\\trpaddr0\n");

} // namespace

class TestKesuRtfWriter : public QObject
{
    Q_OBJECT

private slots:
    void paragraphsFontsAndEscapes();
    void lists();
    void links();
    void tableWithSpans();
    void nestedTable();
    void tableWithoutWidthsSharesTheRow();
    void image();
    void pictureOverTheCapIsLeftOut_data();
    void pictureOverTheCapIsLeftOut();
    void headerAndFooterText();
    void unwritableFileIsReported();

private:
    // Writes doc to out.rtf in the current folder and returns the file's bytes.
    static QByteArray written(QTextDocument *doc, QTextDocument *header = nullptr, const QString &footer = QString());
};

QByteArray TestKesuRtfWriter::written(QTextDocument *doc, QTextDocument *header, const QString &footer)
{
    const QString name = QDir::current().filePath(QStringLiteral("out.rtf"));
    KesuRtfWriter writer;
    // Returning a marker rather than empty bytes makes a failed write show up plainly in the byte
    // comparison.
    if (!writer.write(name, doc, header, footer))
        return QByteArrayLiteral("<failed>");
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void TestKesuRtfWriter::paragraphsFontsAndEscapes()
{
    QTextDocument doc;
    preparePage(&doc);
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("Hallo "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(12);
    cursor.insertText(QStringLiteral("Welt"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QString::fromUtf8("M\xc3\xbcller \xe2\x82\xac ~ a{b}\\c") + KesuDocWriter::lineSeparator
                      + QStringLiteral("x") + KesuDocWriter::noBreakSpace + QStringLiteral("y")
                      + QString::fromUtf8("\xf0\x9f\x9a\xb2"));
    cursor.insertBlock(QTextBlockFormat());
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    breakBefore.setAlignment(Qt::AlignRight);
    cursor.insertBlock(breakBefore);
    QTextCharFormat decorated;
    decorated.setFontItalic(true);
    decorated.setFontUnderline(true);
    decorated.setFontStrikeOut(true);
    cursor.insertText(QStringLiteral("Neu"), decorated);
    // The plain first block gets ql. The bold 12-point run opens with b then fs24, and closes in
    // reverse order, back to fs20 then b0. The italic, underlined and struck run closes its
    // control words in the reverse of the order it opened them.
    COMPARE_BYTES(written(&doc), prologue()
                                + "\n\\pard \\ql Hallo \\b \\fs24 Welt\\fs20 \\b0 \\par\n"
                                  "\n\\pard \\qc M\\u252?ller \\u8364? \\'98 a\\{b\\}\\\\c\\line x y\\u-10179?\\u-8526?\\par\n"
                                  "\n\\pard\\page\\par\n"
                                  "\n\\pard \\qr \\ul \\strike \\i Neu\\i0 \\strike0 \\ul0 \\par\n"
                                  "}");
}

void TestKesuRtfWriter::lists()
{
    QTextDocument doc;
    preparePage(&doc);
    QTextCursor cursor(&doc);
    QTextListFormat decimal;
    decimal.setStyle(QTextListFormat::ListDecimal);
    // Indent 1 gives li650 and indent 2 gives li1050 in the expected bytes, so each level adds 400
    // twips. fi-300 pulls the number back into the margin, and a tab follows it.
    decimal.setIndent(1);
    decimal.setNumberSuffix(QString());
    cursor.createList(decimal);
    cursor.insertText(QStringLiteral("eins"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("zwei"));
    // Inserting a block with a blank format takes the next paragraph out of the list, so the
    // lower-alpha list starts at a) rather than carrying on the decimal count.
    cursor.insertBlock(QTextBlockFormat());
    QTextListFormat alpha;
    alpha.setStyle(QTextListFormat::ListLowerAlpha);
    alpha.setIndent(2);
    alpha.setNumberSuffix(QString());
    cursor.createList(alpha);
    cursor.insertText(QStringLiteral("a1"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("a2"));
    cursor.insertBlock(QTextBlockFormat());
    // A disc list writes bullet in place of a number.
    cursor.createList(QTextListFormat::ListDisc);
    cursor.insertText(QStringLiteral("Punkt"));
    COMPARE_BYTES(written(&doc), prologue()
                                + "\\pard\\fi-300\\li650 1.\\tab eins\\par\n"
                                  "\\pard\\fi-300\\li650 2.\\tab zwei\\par\n"
                                  "\\pard\\fi-300\\li1050 a)\\tab a1\\par\n"
                                  "\\pard\\fi-300\\li1050 b)\\tab a2\\par\n"
                                  "\\pard\\fi-300\\li650\\bullet\\tab Punkt\\par\n"
                                  "}");
}

void TestKesuRtfWriter::links()
{
    QTextDocument doc;
    preparePage(&doc);
    QTextCursor cursor(&doc);
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref(QStringLiteral("#tab2"));
    cursor.insertText(QStringLiteral("Tabelle"), anchor);
    QTextCharFormat web;
    web.setAnchor(true);
    web.setAnchorHref(QString::fromUtf8("http://x.test/\"a\"\\b{c}\xc3\xa4"));
    web.setAnchorNames({QStringLiteral("ziel")});
    cursor.insertText(QStringLiteral("Web"), web);
    // An href starting with # becomes a local HYPERLINK with the l switch and without the #. In a
    // web address, quotes become %22, a backslash is doubled and then doubled again for the field
    // instruction, braces are escaped and non-ASCII goes out as u. Anchor names become an empty
    // bookmark start and end inside the field result.
    COMPARE_BYTES(written(&doc), prologue()
                                + "\n\\pard \\ql "
                                  "\n{\\field{\\*\\fldinst HYPERLINK \\\\l \"tab2\"}{\\fldrslt Tabelle}} "
                                  "\n{\\field{\\*\\fldinst HYPERLINK \"http://x.test/%22a%22\\\\\\\\b\\{c\\}\\u228?\"}"
                                  "{\\fldrslt Web{\\*\\bkmkstart ziel}{\\*\\bkmkend ziel}}} "
                                  "\\par\n}");
}

void TestKesuRtfWriter::tableWithSpans()
{
    QTextDocument doc;
    preparePage(&doc);
    QTextCursor cursor(&doc);
    QTextTableFormat format;
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setBorder(1);
    format.setCellPadding(0);
    format.setHeaderRowCount(1);
    // With format widths of 1500 and 5000 at fts 2, in fiftieths of a percent, the table is 100
    // percent wide and the first column 30 percent. The first column ends at cellx3210, which is
    // 30 percent of 10700. The last column always gets fts 0 and runs to 10700.
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                      QTextLength(QTextLength::PercentageLength, 70)});
    QTextTable *table = cursor.insertTable(3, 2, format);
    // Joins rows 1 and 2 of the second column, so row 1 marks that cell with clvmgf as the first
    // of the merge and row 2 with clvmrg as merged into it.
    table->mergeCells(1, 1, 2, 1);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Kopf"));
    table->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("a"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("lang"));
    table->cellAt(2, 0).firstCursorPosition().insertText(QStringLiteral("c"));
    const QByteArray columns = "\\clftsWidth2\\clwWidth1500\\cellx3210\n";
    COMPARE_BYTES(written(&doc), prologue()
                                + "\n{" + rowStart + "\\trftsWidth2\\trwWidth5000\n\\trhdr\\trkeepfollow" + border20
                                + columns + border20 + "\\clftsWidth0\\cellx10700\n"
                                + "{\n\\intbl\\itap1\\ql Kopf\\cell\n\\intbl\\itap1\\ql \\cell\n}\\row "
                                + rowStart + border20 + columns + "\\clvmgf" + border20 + "\\clftsWidth0\\cellx10700\n"
                                + "{\n\\intbl\\itap1\\ql a\\cell\n\\intbl\\itap1\\ql lang\\cell\n}\\row "
                                + rowStart + border20 + columns + "\\clvmrg" + border20 + "\\clftsWidth0\\cellx10700\n"
                                + "{\n\\intbl\\itap1\\ql c\\cell\n\\cell}\\row }\n\\pard\\itap0}");
}

void TestKesuRtfWriter::nestedTable()
{
    QTextDocument doc;
    preparePage(&doc);
    QTextCursor cursor(&doc);
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 50),
                                      QTextLength(QTextLength::PercentageLength, 50)});
    QTextTable *outer = cursor.insertTable(1, 2, format);
    QTextCursor inCell = outer->cellAt(0, 0).firstCursorPosition();
    inCell.insertText(QStringLiteral("a"));
    QTextTable *inner = inCell.insertTable(1, 1, format);
    inner->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("n"));
    outer->cellAt(0, 0).lastCursorPosition().insertText(QStringLiteral("b"));
    outer->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("c"));
    // The inner table takes half of the outer cell's half of the text width, shared out
    // by its nesting level; after it the outer cell goes on as table content.
    COMPARE_BYTES(written(&doc), prologue()
                                + "\n{" + rowStart + "\\clftsWidth2\\clwWidth2500\\cellx5350\n\\clftsWidth0\\cellx10700\n"
                                + "{\n\\intbl\\itap1\\ql a\n{\\intbl\\itap2\\ql n{\\nestcell{\\nonesttables\\par}\\pard} \n"
                                + " {\\*\\nesttableprops " + rowStart + "\\clftsWidth0\\cellx1337\n\\nestrow}}\n\\intbl\\itap1"
                                + "\n\\line\\pard \\ql b\\par\n\\cell\n\\intbl\\itap1\\ql c\\cell\n}\\row }\n\\pard\\itap0}");
}

void TestKesuRtfWriter::tableWithoutWidthsSharesTheRow()
{
    QTextDocument doc;
    preparePage(&doc);
    QTextCursor cursor(&doc);
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    cursor.insertTable(1, 4, format);
    const QByteArray rtf = written(&doc);
    // With no width constraints, four columns share the 10700 twips evenly at 2675 each, so the
    // first three boundaries are 2675, 5350 and 8025, with fts 1. The last column again takes fts
    // 0 and ends at 10700.
    QVERIFY2(rtf.contains("\\clftsWidth1\\cellx2675\n\\clftsWidth1\\cellx5350\n\\clftsWidth1\\cellx8025\n"
                          "\\clftsWidth0\\cellx10700\n"),
             rtf.constData());
}

void TestKesuRtfWriter::image()
{
    QImage picture(10, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QStringLiteral("bild.png")));
    QTextDocument doc;
    preparePage(&doc);
    QTextCursor cursor(&doc);
    QTextImageFormat sized;
    sized.setName(QStringLiteral("bild.png"));
    sized.setWidth(50);
    sized.setHeight(25);
    cursor.insertImage(sized);
    QTextImageFormat natural;
    natural.setName(QStringLiteral("bild.png"));
    cursor.insertImage(natural);
    QTextImageFormat missing;
    missing.setName(QStringLiteral("fehlt.png"));
    // This picture file does not exist, so it writes no shppict, and the count below stays at two.
    cursor.insertImage(missing);
    const QByteArray rtf = written(&doc);
    const QByteArray body = rtf.mid(prologue().size());
    // The 50 by 25 picture gives 720 by 360 and the natural 10 by 5 gives 144 by 72. In both, one
    // unit of the format or one pixel maps to 14.4 twips.
    QVERIFY2(body.startsWith("\n\\pard \\ql {\\*\\shppict{\\pict\\picwgoal720\\pichgoal360\\pngblip \n89504e47"), body.constData());
    QVERIFY(body.contains("}}\n{\\*\\shppict{\\pict\\picwgoal144\\pichgoal72\\pngblip \n89504e47"));
    QCOMPARE(body.count("\\shppict"), 2);
    QVERIFY(body.endsWith("}}\n\\par\n}"));
    // The picture comes back from its hexadecimal bytes, 64 bytes to a line.
    const int start = body.indexOf("\\pngblip ") + 9;
    const QByteArray hex = body.mid(start, body.indexOf("}}", start) - start);
    const QList<QByteArray> lines = hex.split('\n');
    QVERIFY(lines.size() > 2);
    QCOMPARE(lines.at(1).size(), 128);
    QImage back;
    QVERIFY(back.loadFromData(QByteArray::fromHex(QByteArray(hex).replace('\n', ""))));
    QCOMPARE(back.size(), QSize(10, 5));
}

void TestKesuRtfWriter::pictureOverTheCapIsLeftOut_data()
{
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("inFile");
    QTest::addColumn<bool>("kept");
    // Each picture is tried once as a file on disk and once as a base64 data URL, so both ways of
    // loading it must keep to the same limit. The rows expect the 10 by 5 picture to be kept, and
    // both the picture claiming 20000 by 20000 and the one 4097 pixels wide to be left out.
    for (const bool inFile : {false, true}) {
        const char *where = inFile ? "file" : "embedded";
        QTest::addRow("%s of 10 x 5", where) << crafted::picture(10, 5) << inFile << true;
        QTest::addRow("%s claiming 20000 x 20000", where) << crafted::pngClaiming(20000, 20000) << inFile << false;
        QTest::addRow("%s a pixel wider than the cap", where) << crafted::picture(4097, 1) << inFile << false;
    }
}

void TestKesuRtfWriter::pictureOverTheCapIsLeftOut()
{
    QFETCH(QByteArray, picture);
    QFETCH(bool, inFile);
    QFETCH(bool, kept);
    QTextDocument doc;
    preparePage(&doc);
    QTextImageFormat image;
    if (inFile) {
        QFile file(QStringLiteral("bild.png"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size());
        image.setName(QStringLiteral("bild.png"));
    } else {
        image.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(picture.toBase64()));
    }
    // The size is set, so whether a picture is kept depends on the picture's own data, not on the
    // size shown.
    image.setWidth(50);
    image.setHeight(25);
    QTextCursor(&doc).insertImage(image);
    QCOMPARE(written(&doc).contains("\\shppict"), kept);
}

void TestKesuRtfWriter::headerAndFooterText()
{
    QTextDocument header;
    header.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    header.setHtml(QStringLiteral("<p align=\"center\">Kopf</p>"));
    QTextDocument doc(QStringLiteral("x"));
    preparePage(&doc);
    // The footer text is read as markup. Its newline becomes line, and the bold tags become b and
    // b0. The space ending b0 plus the literal space give the two spaces before 2. The header
    // document goes into a header group that ends with an empty paragraph.
    COMPARE_BYTES(written(&doc, &header, QStringLiteral("Zeile 1\n<b>Zeile</b> 2")),
             prologue("\n\\pard \\qc Zeile 1\\line \\b Zeile\\b0  2\\par\n", "{\\header \n\\pard \\qc Kopf\\par\n\\pard\\par}\n")
                 + "\n\\pard \\ql x\\par\n}");
}

void TestKesuRtfWriter::unwritableFileIsReported()
{
    QTextDocument doc(QStringLiteral("x"));
    KesuRtfWriter writer;
    // The folder does not exist, so opening the file fails and write must return false.
    QVERIFY(!writer.write(QDir::current().filePath(QStringLiteral("no/folder/out.rtf")), &doc, nullptr, QString()));
}

TUMO_TEST_MAIN(TestKesuRtfWriter)
#include "tst_kesurtfwriter.moc"
