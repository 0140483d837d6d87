#include "registrationfixtures.h"
#include "tumotest.h"
#include "xmldocument.h"

#include <QBuffer>
#include <QTextCodec>
#include <QXmlStreamReader>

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
};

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
    QCOMPARE(a.attribute(QStringLiteral("z"), QStringLiteral("-")), QStringLiteral("-"));
    QCOMPARE(a.text(), QStringLiteral("Text & mehr"));
    QCOMPARE(a.nextSibling().tagName(), QStringLiteral("b"));
    QCOMPARE(a.nextSibling().text(), QString());
    // Blanks that are an element's whole content are content; blanks between elements
    // are indentation.
    QCOMPARE(root.firstChildElement(QStringLiteral("c")).text(), QStringLiteral("  "));
    QCOMPARE(root.ownText(), QString());
    QVERIFY(root.firstChildElement(QStringLiteral("c")).nextSibling().isNull());
}

void TestXmlDocument::textOfAnElementIncludesItsChildren()
{
    XmlDocument doc;
    QVERIFY(doc.setContent("<r>ab<x>cd<y>ef</y></x><z>gh</z></r>"));
    QCOMPARE(doc.documentElement().text(), QStringLiteral("abcdefgh"));
    QCOMPARE(doc.documentElement().firstChild().text(), QStringLiteral("cdef"));
}

void TestXmlDocument::writtenTextReadsBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("markup characters") << QStringLiteral("<a href=\"x\">&amp;</a> ; \\ '") << QString();
    QTest::newRow("umlauts and beyond the BMP") << QStringLiteral("Müller & Söhne \U0001F6B2") << QString();
    QTest::newRow("line breaks") << QStringLiteral("eins\nzwei\r\ndrei\r") << QString();
    QTest::newRow("blanks around") << QStringLiteral("  innen  ") << QString();
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
    QTest::newRow("controls are dropped") << QStringLiteral("a\x01" "b\x1f" "c\td") << QStringLiteral("abc\td");
    QTest::newRow("lone surrogate is dropped") << QString(QChar(0xD800)) + QStringLiteral("x") << QStringLiteral("x");
}

void TestXmlDocument::writtenTextReadsBackExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    if (expected.isNull())
        expected = text;
    XmlDocument out;
    XmlNode root = out.documentNode().appendChild(out.createElement(QStringLiteral("root")));
    XmlNode field = root.appendTextElement(QStringLiteral("field"), text);
    field.setAttribute(QStringLiteral("label"), text);
    root.appendTextElement(QStringLiteral("after"), QStringLiteral("x"));

    XmlDocument in;
    QVERIFY2(in.setContent(out.toByteArray()), qPrintable(in.errorText()));
    const XmlNode read = in.documentElement().firstChild();
    QCOMPARE(read.text(), expected);
    QCOMPARE(read.attribute(QStringLiteral("label")), expected);
    QCOMPARE(read.nextSibling().text(), QStringLiteral("x"));
}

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
    QVERIFY(!doc.toByteArray().isEmpty());
}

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
    QVERIFY(!doc.setContent(data));
    QCOMPARE(doc.failure(), XmlDocument::Declarations);
    QVERIFY(doc.errorText().contains(QStringLiteral("DOCTYPE- oder ENTITY-Deklaration")));
    QVERIFY(doc.documentElement().isNull());
}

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
    QVERIFY(doc.errorText().contains(QStringLiteral("größer als 64 MiB")));
    QFile::remove(path);

    QVERIFY(!doc.setContent(QByteArray(int(XmlDocument::maxFileSize) + 1, ' ')));
    QCOMPARE(doc.failure(), XmlDocument::TooLarge);
}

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
    QVERIFY(doc.errorText().startsWith(QStringLiteral("XML-Syntax-Error ")));
    QVERIFY(doc.errorText().contains(QStringLiteral("(line 4, column")));
    QCOMPARE(doc.errorLine(), 4);
    const XmlNode root = doc.documentElement();
    QCOMPARE(root.firstChild().text(), QStringLiteral("eins"));
    QCOMPARE(root.firstChildElement(QStringLiteral("b")).text(), QStringLiteral("zwei"));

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
    QTest::newRow("sequence cut off") << head + "</root>\n<!-- \xE2\x82" << 4 << 6;
    QTest::newRow("overlong slash") << head + "<a>\xC0\xAF</a></root>" << 3 << 4;
    QTest::newRow("surrogate") << head + "<a>\xED\xA0\x80</a></root>" << 3 << 4;
    QTest::newRow("no declaration") << QByteArray("<root>\n\n\n\xFF</root>") << 4 << 1;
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
    while (!parser.atEnd())
        parser.readNext();
    QCOMPARE(doc.errorText(), QStringLiteral("XML-Syntax-Error %1 (line %2, column %3)")
                                  .arg(parser.errorString())
                                  .arg(line)
                                  .arg(column));
    QVERIFY(doc.documentElement().isNull());
}

void TestXmlDocument::missingFileSaysSo()
{
    XmlDocument doc;
    QVERIFY(!doc.load(QStringLiteral("gibtsnicht.xml")));
    QCOMPARE(doc.failure(), XmlDocument::CannotOpen);
    QVERIFY(doc.errorText().contains(QStringLiteral("gibtsnicht.xml")));
}

TUMO_TEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
