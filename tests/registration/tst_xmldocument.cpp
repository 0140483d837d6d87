/*
 * Tests XmlDocument, which reads bytes or a file into a tree of XmlNode, writes a tree back as
 * UTF-8, and refuses a file before parsing when a scan finds it too large, too deep, too crowded,
 * too long or holding characters or declarations it does not accept. After a refusal, failure()
 * gives the category, and errorText(), errorLine() and errorColumn() say where and why; a scan
 * refusal leaves no document element. Many rows are run both through load() on a file written to
 * the working directory and through setContent() on the same bytes, and both must agree. A few
 * rows build text in other encodings with Qt's codecs and the regfix helpers, so that the scan is
 * checked against the decoding the parser itself will use.
 */
#include "registrationfixtures.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"
#include "xmldocument.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <sys/stat.h>

// QtTest runs each private slot as a test function; a slot ending in _data fills a table whose
// rows the slot of the same name reads with QFETCH, once per row.
class TestXmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void readsElementsAttributesAndText();
    void textOfAnElementIncludesItsChildren();
    void writtenTextReadsBackExactly_data();
    void writtenTextReadsBackExactly();
    void writesDeclarationAndIndentsByOneBlank();
    void builtTreeRefusesCycles();
    void declarationsAreRefusedBeforeParsing_data();
    void declarationsAreRefusedBeforeParsing();
    void oversizedFileIsRefusedUnread();
    void tooDeepNestingIsRefused();
    void syntaxErrorKeepsWhatCameBefore();
    void badUtf8IsRefusedWhereItStands_data();
    void badUtf8IsRefusedWhereItStands();
    void missingFileSaysSo();
    void crowdedElementIsRefusedBeforeParsing_data();
    void crowdedElementIsRefusedBeforeParsing();
    void otherThanAFileIsRefusedAtOnce();
    void characterXmlDoesNotAllowRefusesTheFile_data();
    void characterXmlDoesNotAllowRefusesTheFile();
    void scanDecodesTheFileAsTheParserDoes_data();
    void scanDecodesTheFileAsTheParserDoes();
    void declarationMustEndWithinItsBound_data();
    void declarationMustEndWithinItsBound();
    void textPastItsBoundIsRefusedBeforeParsing_data();
    void textPastItsBoundIsRefusedBeforeParsing();
    void hugeTextIsRefusedFromTheFile();
};

// The comment before <b/> and the whitespace between elements must not become nodes, so a's next
// sibling is b and root has no own text.
void TestXmlDocument::readsElementsAttributesAndText()
{
    XmlDocument doc;
    QVERIFY(doc.setContent("<?xml version=\"1.0\"?>\n<root>\n <a x=\"1\" y='zwei'>Text &amp; mehr</a>\n"
                           " <!-- note --><b/><c>  </c>\n</root>\n"));
    const XmlNode root = doc.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("root"));
    QVERIFY(root.parentNode().isDocument());
    const XmlNode a = root.firstChild();
    QCOMPARE(a.tagName(), QStringLiteral("a"));
    QCOMPARE(a.attribute(QStringLiteral("x")), QStringLiteral("1"));
    QCOMPARE(a.attribute(QStringLiteral("y")), QStringLiteral("zwei"));
    QVERIFY(!a.hasAttribute(QStringLiteral("z")));
    // With a default given, a missing attribute yields that default rather than an empty string.
    QCOMPARE(a.attribute(QStringLiteral("z"), QStringLiteral("-")), QStringLiteral("-"));
    QCOMPARE(a.text(), QStringLiteral("Text & mehr"));
    QCOMPARE(a.nextSibling().tagName(), QStringLiteral("b"));
    QCOMPARE(a.nextSibling().text(), QString());
    // Blanks that are an element's whole content are content; blanks between elements
    // are indentation.
    QCOMPARE(root.firstChildElement(QStringLiteral("c")).text(), QStringLiteral("  "));
    QCOMPARE(root.ownText(), QString());
    // c is the last child: the line break after it is indentation, not a text node.
    QVERIFY(root.firstChildElement(QStringLiteral("c")).nextSibling().isNull());
}

// text() joins the text of the element and all its descendants in document order: "ab", "cd",
// "ef", "gh" give "abcdefgh".
void TestXmlDocument::textOfAnElementIncludesItsChildren()
{
    XmlDocument doc;
    QVERIFY(doc.setContent("<r>ab<x>cd<y>ef</y></x><z>gh</z></r>"));
    QCOMPARE(doc.documentElement().text(), QStringLiteral("abcdefgh"));
    // firstChild() lands on the element x, not on the leading text "ab", so it counts elements
    // only.
    QCOMPARE(doc.documentElement().firstChild().text(), QStringLiteral("cdef"));
}

// A null expected value means the text must come back unchanged; otherwise it is what survives
// after the writer drops characters XML cannot hold.
void TestXmlDocument::writtenTextReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("markup characters") << QStringLiteral("<a href=\"x\">&amp;</a> ; \\ '") << QString();
    QTest::newRow("umlauts and beyond the BMP") << QStringLiteral("Müller & Söhne \U0001F6B2") << QString();
    // An XML reader turns raw carriage returns into line feeds, so an exact read-back of "\r\n"
    // and a lone "\r" shows that the writer encodes them in both text and attribute.
    QTest::newRow("line breaks") << QStringLiteral("eins\nzwei\r\ndrei\r") << QString();
    QTest::newRow("blanks around") << QStringLiteral("  innen  ") << QString();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
    // The literal is split so that "\x01b" is not read as one hex escape; \x01 and \x1f are
    // dropped and the tab kept, leaving "abc\td".
    QTest::newRow("controls are dropped") << QStringLiteral("a\x01" "b\x1f" "c\td") << QStringLiteral("abc\td");
    QTest::newRow("lone surrogate is dropped") << QString(QChar(0xD800)) + QStringLiteral("x") << QStringLiteral("x");
}

void TestXmlDocument::writtenTextReadsBackExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Every row without an expected value uses a null QString, which isNull() tells apart from the
    // empty text being tested.
    if (expected.isNull())
        expected = text;
    XmlDocument out;
    XmlNode root = out.documentNode().appendChild(out.createElement(QStringLiteral("root")));
    // The same text goes into the element's content and into an attribute, so both escaping paths
    // are checked.
    XmlNode field = root.appendTextElement(QStringLiteral("field"), text);
    field.setAttribute(QStringLiteral("label"), text);
    // A following sibling shows that the field's content did not run past its end tag.
    root.appendTextElement(QStringLiteral("after"), QStringLiteral("x"));

    XmlDocument in;
    // The reader's message is printed if the written bytes do not parse.
    QVERIFY2(in.setContent(out.toByteArray()), qPrintable(in.errorText()));
    const XmlNode read = in.documentElement().firstChild();
    QCOMPARE(read.text(), expected);
    QCOMPARE(read.attribute(QStringLiteral("label")), expected);
    QCOMPARE(read.nextSibling().text(), QStringLiteral("x"));
}

// The output is compared byte for byte: a declaration naming UTF-8, one blank per nesting level, a
// line break after each element, an empty text element as a start and end tag, and the name in
// UTF-8.
void TestXmlDocument::writesDeclarationAndIndentsByOneBlank()
{
    XmlDocument doc;
    XmlNode root = doc.documentNode().appendChild(doc.createElement(QStringLiteral("root")));
    XmlNode inner = root.appendChild(doc.createElement(QStringLiteral("inner")));
    inner.appendTextElement(QStringLiteral("leer"), QString());
    inner.appendTextElement(QStringLiteral("name"), QStringLiteral("Jürgen"));
    const QByteArray bytes = doc.toByteArray();
    QCOMPARE(bytes,
             QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n <inner>\n  <leer></leer>\n"
                        "  <name>J\xC3\xBCrgen</name>\n </inner>\n</root>\n"));
}

// appendChild() returns a null node when it refuses: placing an ancestor under its descendant,
// placing a node that already has a parent, or taking a node from another document.
void TestXmlDocument::builtTreeRefusesCycles()
{
    XmlDocument doc;
    XmlNode root = doc.documentNode().appendChild(doc.createElement(QStringLiteral("root")));
    XmlNode child = root.appendChild(doc.createElement(QStringLiteral("child")));
    QVERIFY(!child.isNull());
    QVERIFY(child.appendChild(root).isNull());
    QVERIFY(root.appendChild(child).isNull());  // already placed
    XmlDocument other;
    QVERIFY(root.appendChild(other.createElement(QStringLiteral("fremd"))).isNull());
    // After the refused calls the tree still serializes.
    QVERIFY(!doc.toByteArray().isEmpty());
}

// Each row carries a DOCTYPE or ENTITY declaration in a different guise: a lower-case doctype, a
// mixed-case ENTITY inside an element, and a UTF-16 file, so the check must ignore case and look
// at decoded text.
void TestXmlDocument::declarationsAreRefusedBeforeParsing_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("doctype") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ELEMENT r ANY>]><r/>");
    QTest::newRow("billion laughs") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                                                  "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]><lolz>&lol2;</lolz>");
    QTest::newRow("external entity") << QByteArray("<!doctype r SYSTEM \"file:///etc/passwd\"><r>&x;</r>");
    QTest::newRow("entity alone") << QByteArray("<r><!EnTiTy x \"y\"></r>");
    QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    QTest::newRow("UTF-16") << (QByteArray("\xFF\xFE")
                                + utf16->fromUnicode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                                                                    "<!DOCTYPE r><r/>")));
}

void TestXmlDocument::declarationsAreRefusedBeforeParsing()
{
    QFETCH(QByteArray, data);
    XmlDocument doc;
    // The scan refuses these before parsing, and the document keeps no element.
    QVERIFY(!doc.setContent(data));
    QCOMPARE(doc.failure(), XmlDocument::Declarations);
    QVERIFY(doc.errorText().contains(QStringLiteral("DOCTYPE- oder ENTITY-Deklaration")));
    QVERIFY(doc.documentElement().isNull());
}

// resize() on a file opened for writing sets its length without writing data, so the size check
// can be tested on a file of maxFileSize + 1 bytes cheaply.
void TestXmlDocument::oversizedFileIsRefusedUnread()
{
    // A sparse file: its size is known without a single byte written.
    const QString path = QStringLiteral("gross.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(XmlDocument::maxFileSize + 1));
    file.close();
    XmlDocument doc;
    QVERIFY(!doc.load(path));
    QCOMPARE(doc.failure(), XmlDocument::TooLarge);
    // The message states the limit in words; a change to maxFileSize also needs this text changed.
    QVERIFY(doc.errorText().contains(QStringLiteral("größer als 64 MiB")));
    QFile::remove(path);

    // setContent() applies the same size bound to bytes in memory: maxFileSize + 1 blanks are
    // refused as TooLarge, not as a syntax error.
    QVERIFY(!doc.setContent(QByteArray(int(XmlDocument::maxFileSize) + 1, ' ')));
    QCOMPARE(doc.failure(), XmlDocument::TooLarge);
}

// maxDepth + 1 nested elements are refused with no tree left, while maxDepth nesting levels are
// read, so the bound is inclusive.
void TestXmlDocument::tooDeepNestingIsRefused()
{
    const int depth = XmlDocument::maxDepth + 1;
    const QByteArray deep = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
    XmlDocument doc;
    QVERIFY(!doc.setContent(deep));
    QCOMPARE(doc.failure(), XmlDocument::TooComplex);
    QVERIFY(doc.documentElement().isNull());

    const QByteArray allowed = QByteArray("<a>").repeated(depth - 1) + QByteArray("</a>").repeated(depth - 1);
    QVERIFY(doc.setContent(allowed));
}

void TestXmlDocument::syntaxErrorKeepsWhatCameBefore()
{
    XmlDocument doc;
    QVERIFY(!doc.setContent("<root>\n<a>eins</a>\n<b>zwei</b>\n<c>dr"));
    QCOMPARE(doc.failure(), XmlDocument::SyntaxError);
    // The message begins with a fixed prefix and ends with the position in the form "(line N,
    // column M)".
    QVERIFY(doc.errorText().startsWith(QStringLiteral("XML-Syntax-Error ")));
    QVERIFY(doc.errorText().contains(QStringLiteral("(line 4, column")));
    QCOMPARE(doc.errorLine(), 4);
    const XmlNode root = doc.documentElement();
    QCOMPARE(root.firstChild().text(), QStringLiteral("eins"));
    QCOMPARE(root.firstChildElement(QStringLiteral("b")).text(), QStringLiteral("zwei"));

    // Empty input is a syntax error too, and then there is no element at all.
    QVERIFY(!doc.setContent(QByteArray()));
    QCOMPARE(doc.failure(), XmlDocument::SyntaxError);
    QVERIFY(doc.documentElement().isNull());
}

void TestXmlDocument::badUtf8IsRefusedWhereItStands_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");  // 0: the file is read
    QTest::addColumn<int>("column");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    QTest::newRow("Latin-1 byte on line 3") << head + " <a>M\xFCller</a>\n</root>\n" << 3 << 6;
    QTest::newRow("after an umlaut") << head + " <a>\xC3\xBC\xFC</a>\n</root>\n" << 3 << 6;
    // The last line ends in the first two bytes of a three-byte sequence; the place reported is
    // where the sequence starts.
    QTest::newRow("sequence cut off") << head + "</root>\n<!-- \xE2\x82" << 4 << 6;
    // An overlong two-byte form and an encoded surrogate are both invalid UTF-8 and must be caught
    // though each byte alone could start a sequence.
    QTest::newRow("overlong slash") << head + "<a>\xC0\xAF</a></root>" << 3 << 4;
    QTest::newRow("surrogate") << head + "<a>\xED\xA0\x80</a></root>" << 3 << 4;
    QTest::newRow("no declaration") << QByteArray("<root>\n\n\n\xFF</root>") << 4 << 1;
    // Declared Latin-1, the same byte is a valid character and the file is read.
    QTest::newRow("declared Latin-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root>M\xFCller</root>")
                                      << 0 << 0;
    QTest::newRow("valid beyond the BMP") << head + "<a>\xF0\x9F\x9A\xB2</a></root>" << 0 << 0;
}

// The parser decodes the whole file at once and would name the end of the declaration;
// the user needs the place of the byte.
void TestXmlDocument::badUtf8IsRefusedWhereItStands()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(int, column);
    XmlDocument doc;
    const bool read = doc.setContent(file);
    QCOMPARE(read, line == 0);
    if (read)
        return;
    QCOMPARE(doc.failure(), XmlDocument::BadEncoding);
    QCOMPARE(doc.errorLine(), line);
    QCOMPARE(doc.errorColumn(), column);
    // The parser's own words for such a byte.
    QXmlStreamReader parser(QByteArray("<a>\xFF</a>"));
    // The reader has its error string only after it has run into the bad byte.
    while (!parser.atEnd())
        parser.readNext();
    QCOMPARE(doc.errorText(), QStringLiteral("XML-Syntax-Error %1 (line %2, column %3)")
                                  .arg(parser.errorString())
                                  .arg(line)
                                  .arg(column));
    QVERIFY(doc.documentElement().isNull());
}

// A missing file fails with CannotOpen, and the message names the path so the user can see which
// file.
void TestXmlDocument::missingFileSaysSo()
{
    XmlDocument doc;
    QVERIFY(!doc.load(QStringLiteral("gibtsnicht.xml")));
    QCOMPARE(doc.failure(), XmlDocument::CannotOpen);
    QVERIFY(doc.errorText().contains(QStringLiteral("gibtsnicht.xml")));
}

namespace {

// `count` attributes with distinct names, each one holding `value`.
QByteArray attributes(int count, const QByteArray &value = QByteArray())
{
    QByteArray text;
    // attributes(2, "v") gives ` a0="v" a1="v"`: distinct names, so the parser does not stop on a
    // repeated name first.
    for (int i = 0; i < count; ++i)
        text += " a" + QByteArray::number(i) + "=\"" + value + "\"";
    return text;
}

} // namespace

// Each row puts a club element with a given number of attributes into the file; line is where that
// element's tag opens.
void TestXmlDocument::crowdedElementIsRefusedBeforeParsing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");  // of the refused element; 0: the file is read
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cycleball_notification>\n";
    const QByteArray tail = "/>\n</cycleball_notification>\n";
    const int most = XmlDocument::maxAttributes;
    // The parser compares every attribute's name with those before it: 24 s for these.
    QTest::newRow("100,000 attributes") << head + "<club" + attributes(100000) + tail << 3;
    QTest::newRow("one too many") << head + "<club" + attributes(most + 1) + tail << 3;
    QTest::newRow("as many as allowed") << head + "<club" + attributes(most) + tail << 0;
    // A line break before a9 spreads the tag over two lines; the element is still reported at the
    // line where it opens.
    QTest::newRow("tag over several lines") << head + "<club\n" + attributes(most + 1).replace(" a9=", "\n a9=") + tail
                                            << 3;
    // Values holding ">" and "/>" must not end the tag for the scan, or it would stop counting
    // early.
    QTest::newRow("values holding '>'") << head + "<club" + attributes(most + 1, ">/>") + tail << 3;
    // Single and double quotes and "=" inside values of the other quote type; b, c and most - 1
    // more give most + 1 attributes.
    QTest::newRow("values holding quotes and '='")
        << head + "<club b='\"=' c=\"'\"" + attributes(most - 1, "x=y") + tail << 3;
    QTest::newRow("after a comment holding a quote") << head + "<!-- <x a=' > -->\n<club" + attributes(most + 1) + tail
                                                     << 4;
    QTest::newRow("after a CDATA section holding a quote")
        << head + "<version><![CDATA[ <x a=\" > ]]></version>\n<club" + attributes(most + 1) + tail << 4;
    // tail.mid(2) drops the "/>" that the row already wrote, keeping the closing root; attributes
    // inside a comment, CDATA section or processing instruction are not counted.
    QTest::newRow("in a comment") << head + "<!-- <club" + attributes(most + 1) + "/> -->" + tail.mid(2) << 0;
    QTest::newRow("in a CDATA section")
        << head + "<version><![CDATA[<club" + attributes(most + 1) + "/> ]>]]></version>" + tail.mid(2) << 0;
    QTest::newRow("in a processing instruction")
        << head + "<?note <club" + attributes(most + 1) + "/> > ?>" + tail.mid(2) << 0;
    // Runs of "=" in a value and in text are not attributes and must not raise the count.
    QTest::newRow("'=' in values and text")
        << head + "<club a=\"" + QByteArray(500, '=') + "\">" + QByteArray(500, '=') + "</club>" + tail.mid(2) << 0;
    // The same crowded element in UTF-16 must be found after decoding, at the same line.
    QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    const QString wide = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<cycleball_notification>\n<club")
                         + QString::fromLatin1(attributes(most + 1) + tail);
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE") + utf16->fromUnicode(wide) << 3;
    // UTF-7 hides the markup from the bytes: '<' is "+ADw-".
    QTest::newRow("UTF-7") << "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n<cycleball_notification>\n+ADw-club"
                                  + attributes(most + 1) + tail
                           << 3;
}

// The timer checks that refusal is fast: the 100,000-attribute row would keep the parser busy for
// far longer than the 10 seconds allowed.
void TestXmlDocument::crowdedElementIsRefusedBeforeParsing()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    XmlDocument doc;
    QElapsedTimer timer;
    timer.start();
    const bool read = doc.setContent(file);
    QVERIFY2(read == (line == 0), qPrintable(doc.errorText()));
    if (read) {
        QCOMPARE(doc.documentElement().tagName(), QStringLiteral("cycleball_notification"));
        return;
    }
    QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(doc.failure(), XmlDocument::TooComplex);
    QCOMPARE(doc.errorLine(), line);
    // The message names the element, its line and the limit.
    QCOMPARE(doc.errorText(), QStringLiteral("Das Element 'club' in Zeile %1 hat mehr als %2 Attribute. Die Datei wird "
                                             "nicht gelesen.")
                                  .arg(line)
                                  .arg(XmlDocument::maxAttributes));
    QVERIFY(doc.documentElement().isNull());
}

// A named pipe would keep the program waiting in open() for a writer that never comes.
void TestXmlDocument::otherThanAFileIsRefusedAtOnce()
{
    // A directory and a named pipe both carry the .xml ending, so only their file type tells them
    // apart from a file.
    QVERIFY(QDir().mkpath(QStringLiteral("ordner.xml")));
    QCOMPARE(::mkfifo("pipe.xml", 0600), 0);
    // Each must fail with NotAFile and a message naming it, without waiting in open().
    for (const QString &name : {QStringLiteral("ordner.xml"), QStringLiteral("pipe.xml")}) {
        XmlDocument doc;
        QVERIFY(!doc.load(name));
        QCOMPARE(doc.failure(), XmlDocument::NotAFile);
        QVERIFY2(doc.errorText().contains(QStringLiteral("'%1' ist keine gewöhnliche Datei").arg(name)),
                 qPrintable(doc.errorText()));
    }
    QFile::remove(QStringLiteral("pipe.xml"));
}

// character is the refused code point as the message writes it: upper-case hex with at least four
// digits, so decimal 27 is "001B" and decimal 1114112, one past U+10FFFF, is "110000".
void TestXmlDocument::characterXmlDoesNotAllowRefusesTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");  // 0: the file is read
    QTest::addColumn<QString>("character");
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
    const QByteArray nul(1, '\0');
    QTest::newRow("raw in a text") << head + "<name>RV" + nul + "Nord</name></root>" << 3 << "0000";
    QTest::newRow("raw in an attribute") << head + "\n<a v=\"RV" + nul + "Nord\"/></root>" << 4 << "0000";
    QTest::newRow("raw in a comment") << head + "<!-- " + nul + " --></root>" << 3 << "0000";
    QTest::newRow("raw behind the root") << head + "</root>\n" + nul << 4 << "0000";
    QTest::newRow("raw in the fourth byte") << QByteArray("<r>") + nul + "</r>" << 1 << "0000";
    // References are judged by the code point they name, so "&#0;" is refused like a raw NUL,
    // whatever the number of leading zeros.
    QTest::newRow("decimal reference") << head + "<name>RV&#0;Nord</name></root>" << 3 << "0000";
    QTest::newRow("hexadecimal reference") << head + "<name>RV&#x0;Nord</name></root>" << 3 << "0000";
    QTest::newRow("reference with zeros") << head + "<a v='&#x0000000000;'/></root>" << 3 << "0000";
    // "&#X0;" with an upper-case X is treated like the lower-case form and refused the same way.
    QTest::newRow("upper-case X") << head + "<name>RV&#X0;Nord</name></root>" << 3 << "0000";
    QTest::newRow("other control") << head + "\n\n<name>RV\x01Nord</name></root>" << 5 << "0001";
    QTest::newRow("control as reference") << head + "<name>&#27;</name></root>" << 3 << "001B";
    QTest::newRow("U+FFFE") << head + "<name>RV\xEF\xBF\xBENord</name></root>" << 3 << "FFFE";
    QTest::newRow("U+FFFF as reference") << head + "<name>&#xFFFF;</name></root>" << 3 << "FFFF";
    QTest::newRow("surrogate as reference") << head + "<name>&#xD800;</name></root>" << 3 << "D800";
    QTest::newRow("beyond Unicode") << head + "<name>&#1114112;</name></root>" << 3 << "110000";
    QTest::newRow("after carriage returns") << QByteArray("<root>\r\r\n\r<a>&#0;</a></root>") << 4 << "0000";
    QTextCodec *latin1 = QTextCodec::codecForName("ISO-8859-1");
    QTest::newRow("declared Latin-1")
        << latin1->fromUnicode(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<root>M\u00FCller")
                               + QChar(0) + QStringLiteral("</root>"))
        << 2 << "0000";
    // The text in an encoding, with `raw` standing for what "%1" stands for in it. A
    // declaration that names another encoding than the bytes show would be read in that one.
    const auto in = [](const char *codec, const char *declared, const QByteArray &raw, const QString &text) {
        const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n");
        return regfix::encodedWith(codec, declaration.arg(QLatin1String(declared)) + text, raw);
    };
    const QString name = QStringLiteral("<root>\n<name>RV%1Nord</name></root>");
    // Qt's codecs write a byte-order mark first.
    QTest::newRow("UTF-16 with a byte-order mark") << in("UTF-16LE", "UTF-16", nul.repeated(2), name) << 3 << "0000";
    // mid(2) strips the byte-order mark, so the encoding has to be found from the bytes of the
    // first "<".
    QTest::newRow("UTF-16BE without one") << in("UTF-16BE", "UTF-16BE", nul.repeated(2), name).mid(2) << 3 << "0000";
    QTest::newRow("UTF-32LE without one") << in("UTF-32LE", "UTF-32LE", nul.repeated(4), name).mid(4) << 3 << "0000";
    // A surrogate without its other half. UTF-16 and UTF-7 carry it as it stands, and so
    // does UTF-32 a surrogate's code point; one beyond U+10FFFF becomes two low ones.
    QTest::newRow("high surrogate in UTF-16LE") << in("UTF-16LE", "UTF-16", QByteArray("\x00\xD8", 2), name) << 3
                                                << "D800";
    QTest::newRow("low surrogate in UTF-16BE") << in("UTF-16BE", "UTF-16BE", "\xDC\x00", name).mid(2) << 3 << "DC00";
    // In little-endian order these bytes give two high surrogates and one low one: the first high
    // surrogate has no partner and is reported, the second pairs with the low one.
    QTest::newRow("two high surrogates") << in("UTF-16LE", "UTF-16", "\x3D\xD8\x3D\xD8\x00\xDE", name) << 3 << "D83D";
    QTest::newRow("high surrogate before a line break")
        << in("UTF-16BE", "UTF-16", "\xD8\x00", QStringLiteral("<root>\n<a v='%1\n'/></root>")) << 3 << "D800";
    // A high surrogate with nothing after it, after the root has closed, is reported on the line
    // it stands on.
    QTest::newRow("high surrogate at the end")
        << in("UTF-16LE", "UTF-16", QByteArray("\x00\xD8", 2), QStringLiteral("<root/>\n\n%1")) << 4 << "D800";
    QTest::newRow("surrogate in UTF-32") << in("UTF-32LE", "UTF-32", QByteArray("\x00\xD8\0\0", 4), name) << 3
                                         << "D800";
    QTest::newRow("beyond Unicode in UTF-32") << in("UTF-32BE", "UTF-32", QByteArray("\0\x11\0\0", 4), name) << 3
                                              << "DC00";
    QTest::newRow("surrogate in UTF-7") << in("UTF-7", "UTF-7", "+2AA-", name) << 3 << "D800";
    // What XML allows, and what only looks like a reference.
    QTest::newRow("tab, line feed and carriage return") << head + "<a v='&#9;&#10;&#13;'>\t&#9;&#xA;&#13;</a></root>"
                                                        << 0 << "";
    // Inside a comment or a CDATA section "&#0;" is plain text, not a reference, and the file is
    // read.
    QTest::newRow("in a comment") << head + "<!-- &#0; --></root>" << 0 << "";
    QTest::newRow("in a CDATA section") << head + "<a><![CDATA[&#0;]]></a></root>" << 0 << "";
    // UTF-32 text holds many zero bytes but no NUL character, so the scan must decode before
    // judging.
    QTest::newRow("UTF-32 without NUL") << QTextCodec::codecForName("UTF-32BE")
                                               ->fromUnicode(QStringLiteral("<root><a>M\u00FCller</a></root>"))
                                               .mid(4)
                                        << 0 << "";
    QTest::newRow("beyond the BMP in UTF-16") << in("UTF-16BE", "UTF-16", "\xD8\x3D\xDE\xB2", name) << 0 << "";
    QTest::newRow("beyond the BMP in UTF-7") << in("UTF-7", "UTF-7", "+2D3esg-", name) << 0 << "";
    // The scan reads 1 MiB at a time: a character split between two reads is judged whole.
    const auto across = [](const char *codec, const QByteArray &raw, int before) {
        QTextCodec *encoding = QTextCodec::codecForName(codec);
        const QString head = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<root>\n<!--%2-->\n<name>RV")
                                 .arg(QLatin1String(codec));
        const auto encoded = [&](int pad) { return encoding->fromUnicode(head.arg(QString(pad, QLatin1Char('x')))); };
        // perChar is the number of bytes each padding character adds: two in UTF-16LE, one in
        // UTF-7.
        const int perChar = encoded(2).size() - encoded(1).size();
        const QByteArray start = encoded((1024 * 1024 - before - encoded(0).size()) / perChar);
        // The integer division must leave no remainder; otherwise the split would not fall where
        // the row needs it, and the run stops.
        if (start.size() + before != 1024 * 1024)
            qFatal("%s: the split is not at the end of the first read", codec);
        // IgnoreHeader keeps the encoder from writing a second byte-order mark in the middle of
        // the file.
        QTextEncoder tail(encoding, QTextCodec::IgnoreHeader);
        return start + raw + tail.fromUnicode(QStringLiteral("Nord</name></root>"));
    };
    QTest::newRow("pair across two reads in UTF-16") << across("UTF-16LE", "\x3D\xD8\xB2\xDE", 2) << 0 << "";
    QTest::newRow("lone surrogate ending a read") << across("UTF-16LE", QByteArray("\x00\xD8", 2), 2) << 4 << "D800";
    QTest::newRow("pair across two reads in UTF-7") << across("UTF-7", "+2D3esg-", 3) << 0 << "";
    QTest::newRow("lone surrogate across two reads in UTF-7") << across("UTF-7", "+2AA-", 3) << 4 << "D800";
}

// The parser stops at such a character, and what it read before would be taken for the
// whole text: "RV" for "RV\\0Nord". The file is refused whole instead, naming the line.
void TestXmlDocument::characterXmlDoesNotAllowRefusesTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QFETCH(QString, character);
    // Each row runs twice, from bytes and from a file on disk, since the file is scanned in reads
    // of 1 MiB and the bytes at once.
    for (const bool fromFile : {false, true}) {
        XmlDocument doc;
        bool read = false;
        if (fromFile) {
            QVERIFY(regfix::writeBytes(QStringLiteral("zeichen.xml"), file));
            read = doc.load(QStringLiteral("zeichen.xml"));
        } else {
            read = doc.setContent(file);
        }
        QVERIFY2(read == (line == 0), qPrintable(doc.errorText()));
        if (read) {
            QCOMPARE(doc.documentElement().tagName(), QStringLiteral("root"));
            continue;
        }
        QCOMPARE(doc.failure(), XmlDocument::BadCharacter);
        QCOMPARE(doc.errorLine(), line);
        QCOMPARE(doc.errorText(), QStringLiteral("Die Datei ist fehlerhaft: Zeile %1 enthält das Zeichen U+%2, das XML "
                                                 "nicht erlaubt. Die Datei wird nicht gelesen.")
                                      .arg(line)
                                      .arg(character));
        QVERIFY(doc.documentElement().isNull());
    }
}

// failure is stored as an int so that rows can expect different XmlDocument categories; character
// is empty where no character is named.
void TestXmlDocument::scanDecodesTheFileAsTheParserDoes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("character");  // the one refused
    const auto declaration = [](const char *attributes) {
        return QStringLiteral("<?xml version=\"1.0\" %1?>").arg(QLatin1String(attributes));
    };
    const QString control = QStringLiteral("\n<root>\n<name>RV\u0001Nord</name></root>");
    const auto utf16 = [](const char *codec, const QString &text) {
        return QTextCodec::codecForName(codec)->fromUnicode(text).mid(2);
    };
    const int bad = XmlDocument::BadCharacter;
    // In UTF-7, "+AAA-" stands for a NUL; read as UTF-8 it is plain text, so a refusal shows which
    // encoding the scan used.
    const QByteArray nul = "\n<root>\n<name>RV+AAA-Nord</name></root>";
    // The encoding written with a character reference still names UTF-7 for the parser, so the NUL
    // is found.
    QTest::newRow("encoding written with a reference") << declaration("encoding=\"UTF&#45;7\"").toLatin1() + nul << bad
                                                       << 3 << "0000";
    // With two encoding attributes the later one is the one used.
    QTest::newRow("the later of two encodings")
        << declaration("encoding=\"UTF-8\" encoding=\"UTF-7\"").toLatin1() + nul << bad << 3 << "0000";
    // Not the declaration: the file is UTF-8.
    QTest::newRow("encoding in a processing instruction")
        << QByteArray("<?xml-stylesheet encoding=\"UTF-7\"?>\n<root>\n<name>RV\x01Nord</name></root>") << bad << 3
        << "0001";
    // The parser begins in the byte order of the first '<' and goes on in the one declared.
    QTest::newRow("UTF-16LE declaring UTF-16BE")
        << utf16("UTF-16LE", declaration("encoding=\"UTF-16BE\"")) + utf16("UTF-16BE", control) << bad << 3 << "0001";
    // Without a byte-order mark UTF-16 is read in the machine's byte order.
    QTest::newRow("UTF-16BE declaring UTF-16")
        << utf16("UTF-16BE", declaration("encoding=\"UTF-16\"")) + utf16("UTF-16LE", control) << bad << 3 << "0001";
    // Decoded anew, the parser goes on after as many characters as the declaration took
    // before: here in the middle of the bytes, with 42 of them it passes over.
    const QString crowded = QString::fromLatin1("\n<root" + attributes(XmlDocument::maxAttributes + 1) + "/>");
    // "<!--" in UTF-16LE takes 8 bytes, padded with blanks to 42; in UTF-8 these bytes are
    // skipped, and decoding as UTF-16LE starts after them.
    const QByteArray comment = utf16("UTF-16LE", QStringLiteral("<!--")).leftJustified(42, ' ');
    QTest::newRow("UTF-8 declaring UTF-16LE")
        << declaration("encoding=\"UTF-16LE\" ").toLatin1() + comment + utf16("UTF-16LE", crowded)
        << int(XmlDocument::TooComplex) << 2 << "";
}

// Where the parser decodes the file otherwise than its first bytes show, the scan reads it
// as the parser does: what would have been cut short or kept it busy is refused.
void TestXmlDocument::scanDecodesTheFileAsTheParserDoes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, failure);
    QFETCH(int, line);
    QFETCH(QString, character);
    XmlDocument doc;
    // Every row is refused, with no element left.
    QVERIFY(!doc.setContent(file));
    QCOMPARE(int(doc.failure()), failure);
    QCOMPARE(doc.errorLine(), line);
    if (!character.isEmpty())
        QVERIFY2(doc.errorText().contains(QStringLiteral("U+") + character), qPrintable(doc.errorText()));
    QVERIFY(doc.documentElement().isNull());
}

// line is where the bound is passed; the root holds "+AAA-", which would be a NUL if the file were
// read as UTF-7.
void TestXmlDocument::declarationMustEndWithinItsBound_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("line");  // where the bound is passed; 0: the file is read
    const int most = XmlDocument::maxDeclaration;
    // A declaration of `length` characters.
    const auto declaration = [](int length, const QByteArray &blank = " ") {
        const QByteArray start = "<?xml version=\"1.0\"";
        return start + blank.repeated(length - start.size() - 2) + "?>";
    };
    const QByteArray root = "\n<root>RV+AAA-Nord</root>\n";
    QTest::newRow("as long as allowed") << declaration(most) + root << 0;
    QTest::newRow("one character more") << declaration(most + 1) + root << 1;
    // A UTF-8 byte-order mark does not count toward the bound.
    QTest::newRow("after a byte-order mark") << "\xEF\xBB\xBF" + declaration(most) + root << 0;
    // With line feeds as filler, character 20 onward are line breaks; the bound is passed at
    // character most + 1, the (most - 18)th line break, which ends line most - 18.
    QTest::newRow("over many lines") << declaration(2 * most, "\n") + root << most - 18;
    // UTF-7 past the first chunk of the scan: the parser would have read a NUL there.
    QTest::newRow("encoding named late")
        << "<?xml version=\"1.0\"" + QByteArray(2 * 1024 * 1024, ' ') + "encoding=\"UTF-7\"?>" + root << 1;
    // Counted in characters, not bytes.
    const auto wide = [root](const char *codec, const QByteArray &text) {
        return QTextCodec::codecForName(codec)->fromUnicode(QString::fromLatin1(text + root.left(8) + "</root>"));
    };
    QTest::newRow("UTF-16 as long as allowed") << wide("UTF-16LE", declaration(most)) << 0;
    QTest::newRow("UTF-16 one character more") << wide("UTF-16BE", declaration(most + 1)) << 1;
    QTest::newRow("UTF-32 as long as allowed") << wide("UTF-32LE", declaration(most)) << 0;
    // mid(4) strips the byte-order mark, so UTF-32 must be found from the bytes of the first "<".
    QTest::newRow("UTF-32 without a mark one more") << wide("UTF-32BE", declaration(most + 1)).mid(4) << 1;
}

// The parser takes the encoding from the declaration once it has read all of it, however
// long; a declaration that does not end soon refuses the file before any character of it
// is judged in an encoding that is not yet sure.
void TestXmlDocument::declarationMustEndWithinItsBound()
{
    QFETCH(QByteArray, file);
    QFETCH(int, line);
    QVERIFY(regfix::writeBytes(QStringLiteral("deklaration.xml"), file));
    XmlDocument fromFile;
    const bool read = fromFile.load(QStringLiteral("deklaration.xml"));
    XmlDocument fromBytes;
    // File and bytes must agree on whether the file is read.
    QCOMPARE(fromBytes.setContent(file), read);
    QVERIFY2(read == (line == 0), qPrintable(fromFile.errorText()));
    for (const XmlDocument *doc : {&fromFile, &fromBytes}) {
        if (read) {
            QCOMPARE(doc->documentElement().tagName(), QStringLiteral("root"));
            continue;
        }
        QCOMPARE(doc->failure(), XmlDocument::LongDeclaration);
        QCOMPARE(doc->errorLine(), line);
        QCOMPARE(doc->errorText(), QStringLiteral("Die Datei ist fehlerhaft: Die XML-Deklaration am Anfang ist in "
                                                  "Zeile %1 nach 1024 Zeichen noch nicht zu Ende. Die Datei wird nicht "
                                                  "gelesen.")
                                       .arg(line));
        QVERIFY(doc->documentElement().isNull());
    }
}

// Rows pair a text at its bound with one just beyond: the scan and the converter both take the
// first and refuse the second.
void TestXmlDocument::textPastItsBoundIsRefusedBeforeParsing_data()
{
    QTest::addColumn<QByteArray>("file");
    // Whether the scan refuses it, and whether the converter's check after parsing does.
    QTest::addColumn<bool>("scanRefuses");
    QTest::addColumn<bool>("converterRefuses");
    const int field = XmlTextLimits::maxField;
    const auto text = [](int count, const QByteArray &piece) { return piece.repeated(count); };
    const auto root = [](const QByteArray &inner) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cycleball_notification>\n<club>\n" + inner
               + "\n</club>\n</cycleball_notification>\n";
    };
    const auto name = [root](const QByteArray &content) { return root("<name>" + content + "</name>"); };
    const auto both = [](const char *row, const QByteArray &at, const QByteArray &beyond) {
        QTest::newRow(qPrintable(QStringLiteral("%1 at the bound").arg(QLatin1String(row)))) << at << false << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 beyond").arg(QLatin1String(row)))) << beyond << true << true;
    };
    both("ASCII", name(text(field, "x")), name(text(field + 1, "x")));
    both("umlauts", name(text(field, "\xC3\xBC")), name(text(field + 1, "\xC3\xBC")));
    // Each four-byte character counts as two units, so field / 2 of them reach the bound and one
    // more "x" passes it.
    both("beyond the BMP, two units each", name(text(field / 2, "\xF0\x9F\x9A\xB2")),
         name(text(field / 2, "\xF0\x9F\x9A\xB2") + "x"));
    // An entity counts as the one character it stands for, not its five bytes.
    both("entities", name(text(field, "&amp;")), name(text(field + 1, "&lt;")));
    both("character references beyond the BMP", name(text(field / 2, "&#x1F6B2;")),
         name(text(field / 2, "&#128690;") + "&#x20;"));
    // "x\r\n" counts as two characters, since CR LF reads as one line feed: field / 2 copies give
    // exactly field.
    both("line breaks of two bytes", name(text(field / 2, "x\r\n")), name(text(field / 2, "x\r\n") + "x"));
    // An umlaut and a predefined entity make two characters, so field / 2 pairs reach the bound.
    both("umlauts and entities", name(text(field / 2, "\xC3\xBC&quot;")), name(text(field / 2, "&apos;\xC3\xBC") + "y"));
    both("blanks only", name(text(field, " ")), name(text(field + 1, " ")));
    // The CDATA content is the x's or brackets plus the one "]" before "]]>": field - 1 + 1
    // reaches the bound, field + 1 passes it.
    both("CDATA section", name("<![CDATA[" + text(field - 1, "x") + "]]]>"), name("<![CDATA[" + text(field, "]") + "]]]>"));
    // A child element between two pieces keeps them apart, while a comment between them does not:
    // 1000 and 1001 characters are then counted as one text.
    both("pieces after a child", root("<a><b/>" + text(1000, "x") + "<c/>" + text(1000, "y") + "</a>"),
         root("<a><b/>" + text(1000, "x") + "<!-- -->" + text(1001, "y") + "</a>"));
    both("attribute", root("<a v=\"" + text(field, "\xC3\xBC") + "\"/>"), root("<a v='" + text(field + 1, "&amp;") + "'/>"));
    // Blanks before the first child are indentation, no part of the text.
    QTest::newRow("blanks before a child") << root("<a>" + text(2 * field, " \n") + "<b/></a>") << false << false;
    // No-break spaces before a child are treated like the blanks above and do not count.
    QTest::newRow("no-break spaces before a child") << root("<a>" + text(2 * field, "\xC2\xA0") + "<b/></a>") << false
                                                    << false;
    // Letters before a child count: two characters for each of 2 * field umlauts passes the bound.
    QTest::newRow("letters before a child") << root("<a>" + text(2 * field, "\xC3\xBC") + "<b/></a>") << true << true;
    // Text inside a child counts for the child only, so each element stays at its own bound.
    QTest::newRow("nested texts are their own") << name(text(field, "x") + "<b>" + text(field, "y") + "</b>") << false
                                                << false;
    // A piece after a child is taken whole when it holds more than blanks: the scan, which
    // cannot see the pieces, leaves it to the converter.
    QTest::newRow("blanks in a piece after a child") << root("<a><b/>" + text(field, " ") + "x</a>") << false << true;
}

// The scan counts no more characters than the tree will hold, so it refuses no file the
// converter would take; where it refuses, it says what the converter would.
void TestXmlDocument::textPastItsBoundIsRefusedBeforeParsing()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, scanRefuses);
    QFETCH(bool, converterRefuses);
    XmlDocument doc;
    QCOMPARE(doc.setContent(file), !scanRefuses);
    if (scanRefuses) {
        // A scan refusal is TooLong and keeps no tree.
        QCOMPARE(doc.failure(), XmlDocument::TooLong);
        QVERIFY(doc.documentElement().isNull());
    }

    // A second document with no text bounds parses every row, so the converter can be asked about
    // the same tree.
    XmlTextLimits unbounded;
    unbounded.field = unbounded.longText = unbounded.icon = INT_MAX;
    XmlDocument parsed;
    parsed.setTextLimits(unbounded);
    QVERIFY2(parsed.setContent(file), qPrintable(parsed.errorText()));
    TuMoXmlConverter converter;
    QCOMPARE(!converter.checkTextLengths(parsed), converterRefuses);
    if (scanRefuses)
        QCOMPARE(doc.errorText().toHtmlEscaped(), converter.errorText);
}

// Lowered bounds stand for the real ones: a text far beyond its bound is refused where it
// begins, in a file read from the disk as in bytes, and the long texts have their own.
void TestXmlDocument::hugeTextIsRefusedFromTheFile()
{
    // Bounds far below the real ones keep the files small enough to write for each case.
    XmlTextLimits limits;
    limits.field = 100;
    limits.longText = 200;
    limits.icon = 300;
    const QByteArray head = "<cycleball_notification>\n<club\n n=\"1\"\n>\n";
    const QByteArray long1 = "<option idx=\"1\">" + QByteArray(200, 'o') + "</option>\n";
    const QByteArray icon = "<icon>" + QByteArray(300, 'i') + "</icon>\n";
    const QString message = QStringLiteral("Das Element '%1' in Zeile %2 enthält mehr als %3 Zeichen. Die Datei wird "
                                           "nicht gelesen.");
    struct Case
    {
        QByteArray file;
        QString message;
    } cases[] = {
        {head + long1 + icon + "<name>" + QByteArray(8 * 1024 * 1024, 'n'), message.arg("name").arg(7).arg(100)},
        {head + "<option>" + QByteArray(201, 'o') + "</option>", message.arg("option").arg(5).arg(200)},
        {head + "<icon>" + QByteArray(301, 'i') + "</icon>", message.arg("icon").arg(5).arg(300)},
        {head + "<" + QByteArray(50, 'e') + ">" + QByteArray(101, 'e'),
         message.arg(QString(40, QLatin1Char('e')) + QStringLiteral("…")).arg(5).arg(100)},
        {"<r a='1'\n\n" + QByteArray(3 * 1024 * 1024, ' ') + "b='" + QByteArray(3 * 1024 * 1024, 'b') + "'\n/>",
         QStringLiteral("Das Attribut 'b' des Elements 'r' in Zeile 4 enthält mehr als 100 Zeichen. Die Datei wird nicht "
                        "gelesen.")},
    };
    // Each case is written to disk and also given as bytes, and both documents must give the same
    // category and message.
    for (const Case &c : cases) {
        QVERIFY(regfix::writeBytes(QStringLiteral("riesig.xml"), c.file));
        XmlDocument fromFile;
        fromFile.setTextLimits(limits);
        QVERIFY(!fromFile.load(QStringLiteral("riesig.xml")));
        XmlDocument fromBytes;
        fromBytes.setTextLimits(limits);
        QVERIFY(!fromBytes.setContent(c.file));
        for (const XmlDocument *doc : {&fromFile, &fromBytes}) {
            QCOMPARE(doc->failure(), XmlDocument::TooLong);
            QCOMPARE(doc->errorText(), c.message);
        }
    }
}

TUMO_TEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
