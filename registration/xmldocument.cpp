#include "xmldocument.h"

#include "filehelpers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>

namespace {

bool isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

ushort codeAt(const QByteArray &text, int i)
{
    return uchar(text.at(i));
}

ushort codeAt(const QString &text, int i)
{
    return text.at(i).unicode();
}

int indexOfMarkup(const QByteArray &text, int from)
{
    return text.indexOf("<!", from);
}

int indexOfMarkup(const QString &text, int from)
{
    return text.indexOf(QLatin1String("<!"), from);
}

// Whether the text at `at` starts with the lower-case ASCII word, ignoring case.
template <class Text>
bool startsWithWord(const Text &text, int at, const char *word)
{
    for (int i = 0; word[i]; ++i) {
        if (at + i >= text.size())
            return false;
        const ushort c = codeAt(text, at + i);
        const ushort lower = c >= 'A' && c <= 'Z' ? ushort(c + 32) : c;
        if (lower != ushort(word[i]))
            return false;
    }
    return true;
}

template <class Text>
bool containsDeclaration(const Text &text)
{
    for (int i = indexOfMarkup(text, 0); i >= 0; i = indexOfMarkup(text, i + 2)) {
        if (startsWithWord(text, i + 2, "doctype") || startsWithWord(text, i + 2, "entity"))
            return true;
    }
    return false;
}

// Whether the file begins as UTF-16 or UTF-32 does.
bool isWide(const QByteArray &data)
{
    return data.left(4).contains('\0') || data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
}

// The encoding the declaration names, empty without one.
QByteArray declaredEncoding(const QByteArray &data)
{
    const int start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (data.mid(start, 5) != "<?xml")
        return QByteArray();
    const int end = data.indexOf("?>", start);
    if (end < 0)
        return QByteArray();
    const QByteArray declaration = data.mid(start, end - start);
    const int at = declaration.indexOf("encoding");
    if (at < 0)
        return QByteArray();
    int i = at + 8;
    while (i < declaration.size() && (declaration.at(i) == ' ' || declaration.at(i) == '=' || declaration.at(i) == '\t'
                                      || declaration.at(i) == '\r' || declaration.at(i) == '\n'))
        ++i;
    if (i >= declaration.size() || (declaration.at(i) != '"' && declaration.at(i) != '\''))
        return QByteArray();
    const int close = declaration.indexOf(declaration.at(i), i + 1);
    return close < 0 ? QByteArray() : declaration.mid(i + 1, close - i - 1).trimmed().toLower();
}

// Whether the file is read as UTF-8: without a byte-order mark of UTF-16 or UTF-32 and
// without another encoding named.
bool isUtf8(const QByteArray &data)
{
    if (isWide(data))
        return false;
    const QByteArray encoding = declaredEncoding(data);
    return encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8";
}

// The codec through which the parser will see the file, where its markup cannot be found
// in the bytes: UTF-16 and UTF-32, and any other encoding the declaration names (UTF-7,
// for one, writes '<' as "+ADw-"). Null for UTF-8 and for an encoding the parser does not
// know either (it refuses such a file itself). The 8-bit encodings are decoded too: their
// markup would be found in the bytes, but nothing tells them apart from those whose isn't.
QTextCodec *markupCodec(const QByteArray &data)
{
    if (isWide(data))
        return QTextCodec::codecForUtfText(data, QTextCodec::codecForName("UTF-16"));
    return isUtf8(data) ? nullptr : QTextCodec::codecForName(declaredEncoding(data));
}

template <class Text>
bool startsWith(const Text &text, int at, const char *word)
{
    for (int i = 0; word[i]; ++i) {
        if (at + i >= text.size() || codeAt(text, at + i) != ushort(uchar(word[i])))
            return false;
    }
    return true;
}

QString slice(const QByteArray &text, int from, int to)
{
    return QString::fromUtf8(text.constData() + from, to - from);
}

QString slice(const QString &text, int from, int to)
{
    return text.mid(from, to - from);
}

// A start tag with more attributes than allowed: its element's name (cut short) and the
// line the tag begins on; line 0 when there is none.
struct CrowdedTag
{
    QString name;
    int line = 0;
};

// The next '<' from `from` (the size when there is none), counting the line breaks on
// the way: text between tags is passed over in one search.
int nextMarkup(const QByteArray &text, int from, int *line)
{
    const char *data = text.constData();
    const void *found = memchr(data + from, '<', size_t(text.size() - from));
    const int at = found ? int(static_cast<const char *>(found) - data) : text.size();
    *line += int(std::count(data + from, data + at, '\n'));
    return at;
}

int nextMarkup(const QString &text, int from, int *line)
{
    int at = text.indexOf(QLatin1Char('<'), from);
    if (at < 0)
        at = text.size();
    *line += int(std::count(text.constData() + from, text.constData() + at, QLatin1Char('\n')));
    return at;
}

// The scan knows just enough XML not to be misled: what stands in comments, CDATA sections
// and processing instructions is no markup, and a quoted attribute value may hold a '>'.
// Every attribute needs one '=' outside quotes, so counting those never counts fewer
// attributes than the parser would take. Where the file is not well-formed the counts may
// go wrong, but only behind the place where the parser stops anyway.
template <class Text>
CrowdedTag findCrowdedTag(const Text &text, int maxAttributes)
{
    // What is skipped up to its end, without a line break in its opening or closing.
    static const struct
    {
        const char *opening;
        const char *closing;
    } skipped[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}, {"</", ">"}};
    enum State { Content, Tag, Value, Skipped };
    State state = Content;
    const char *closing = nullptr;
    ushort quote = 0;
    int attributes = 0;
    int tagStart = 0;
    int tagLine = 0;
    int line = 1;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        if (state == Content) {
            i = nextMarkup(text, i, &line);
            if (i >= size)
                break;
            state = Tag;
            // Only these begin with more than a start tag's '<'.
            const ushort next = i + 1 < size ? codeAt(text, i + 1) : 0;
            if (next == '!' || next == '?' || next == '/') {
                for (const auto &markup : skipped) {
                    if (startsWith(text, i, markup.opening)) {
                        state = Skipped;
                        closing = markup.closing;
                        i += int(qstrlen(markup.opening)) - 1;
                        break;
                    }
                }
            }
            attributes = 0;
            tagStart = i + 1;
            tagLine = line;
            continue;
        }
        const ushort c = codeAt(text, i);
        if (c == '\n')
            ++line;
        switch (state) {
        case Content:
            break;
        case Tag:
            if (c == '"' || c == '\'') {
                quote = c;
                state = Value;
            } else if (c == '>') {
                state = Content;
            } else if (c == '=' && ++attributes > maxAttributes) {
                int end = tagStart;
                while (end < size && end - tagStart < 120 && !QChar(codeAt(text, end)).isSpace()
                       && codeAt(text, end) != '/' && codeAt(text, end) != '>' && codeAt(text, end) != '=')
                    ++end;
                CrowdedTag crowded;
                crowded.name = slice(text, tagStart, end);
                if (crowded.name.size() > 40)
                    crowded.name = crowded.name.left(40) + QStringLiteral("…");
                crowded.line = tagLine;
                return crowded;
            }
            break;
        case Value:
            if (c == quote)
                state = Tag;
            break;
        case Skipped:
            if (c == ushort(uchar(closing[0])) && startsWith(text, i, closing)) {
                state = Content;
                i += int(qstrlen(closing)) - 1;
            }
            break;
        }
    }
    return CrowdedTag();
}

// The offset of the first byte that does not begin a valid UTF-8 sequence (overlong
// forms, surrogates and code points above U+10FFFF included), -1 when there is none.
int firstInvalidUtf8(const QByteArray &data)
{
    const int size = data.size();
    int i = 0;
    while (i < size) {
        const uchar c = uchar(data.at(i));
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        uint lowest = 0;
        uint code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            lowest = 0x80;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            lowest = 0x800;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            lowest = 0x10000;
            code = c & 0x07;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        for (int k = 1; k < length; ++k) {
            const uchar next = uchar(data.at(i + k));
            if ((next & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return -1;
}

// Line and column (both from 1, the column in characters) of a byte offset of UTF-8 text.
void placeOf(const QByteArray &data, int offset, int *line, int *column)
{
    *line = 1;
    int lineStart = 0;
    for (int i = 0; i < offset; ++i) {
        if (data.at(i) == '\n') {
            ++*line;
            lineStart = i + 1;
        }
    }
    *column = 1;
    for (int i = lineStart; i < offset; ++i) {
        // Continuation bytes belong to the character before them.
        if ((uchar(data.at(i)) & 0xC0) != 0x80)
            ++*column;
    }
}

// XML 1.0 cannot carry every character: controls other than tab, line feed and carriage
// return, lone surrogates and U+FFFE/U+FFFF are dropped on the way out.
bool isXmlChar(const QString &text, int i)
{
    const ushort c = text.at(i).unicode();
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c == 0xFFFE || c == 0xFFFF)
        return false;
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode());
    if (QChar::isLowSurrogate(c))
        return i > 0 && QChar::isHighSurrogate(text.at(i - 1).unicode());
    return true;
}

QString xmlSafe(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (isXmlChar(text, i))
            continue;
        QString clean = text.left(i);
        for (int j = i + 1; j < text.size(); ++j) {
            if (isXmlChar(text, j))
                clean += text.at(j);
        }
        return clean;
    }
    return text;
}

// Carriage returns go out as character references: written raw, a reader would turn
// them into line feeds.
void writeText(QXmlStreamWriter &writer, const QString &text)
{
    const QString safe = xmlSafe(text);
    if (!safe.contains(QLatin1Char('\r'))) {
        writer.writeCharacters(safe);
        return;
    }
    const QStringList parts = safe.split(QLatin1Char('\r'));
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            writer.writeEntityReference(QStringLiteral("#13"));
        writer.writeCharacters(parts.at(i));
    }
}

} // namespace

XmlDocument::XmlDocument()
{
    clear();
}

XmlDocument::~XmlDocument() = default;

void XmlDocument::clear()
{
    m_nodes.clear();
    m_nodes.emplace_back();
    m_failure = NoFailure;
    m_errorText.clear();
    m_errorLine = 0;
    m_errorColumn = 0;
}

XmlNode XmlDocument::documentElement() const
{
    return documentNode().firstChild();
}

XmlNode XmlDocument::createElement(const QString &tag)
{
    return XmlNode(this, newNode(tag));
}

int XmlDocument::newNode(const QString &tag)
{
    m_nodes.emplace_back();
    m_nodes.back().tag = tag;
    return int(m_nodes.size()) - 1;
}

bool XmlDocument::link(int parent, int child)
{
    const int size = int(m_nodes.size());
    if (parent < 0 || child <= 0 || parent >= size || child >= size || parent == child || m_nodes.at(child).parent >= 0)
        return false;
    // An element may not become its own descendant.
    for (int up = parent; up >= 0; up = m_nodes.at(up).parent) {
        if (up == child)
            return false;
    }
    Node &p = m_nodes[parent];
    if (p.lastChild >= 0)
        m_nodes[p.lastChild].next = child;
    else
        p.firstChild = child;
    p.lastChild = child;
    m_nodes[child].parent = parent;
    return true;
}

QString XmlDocument::internedTag(const QStringRef &name)
{
    const uint hash = qHash(name);
    for (auto it = m_tags.constFind(hash); it != m_tags.constEnd() && it.key() == hash; ++it) {
        if (*it == name)
            return *it;
    }
    const QString tag = name.toString();
    m_tags.insert(hash, tag);
    return tag;
}

void XmlDocument::fail(Failure failure, const QString &text)
{
    m_failure = failure;
    m_errorText = text;
}

QString XmlDocument::declarationText()
{
    return tr("Die Datei enthält eine DOCTYPE- oder ENTITY-Deklaration und wird aus Sicherheitsgründen nicht gelesen.");
}

bool XmlDocument::checkMarkup(const QByteArray &data)
{
    QTextCodec *codec = markupCodec(data);
    const QString decoded = codec ? codec->toUnicode(data) : QString();
    if (codec ? containsDeclaration(decoded) : containsDeclaration(data)) {
        fail(Declarations, declarationText());
        return false;
    }
    if (isUtf8(data)) {
        const int bad = firstInvalidUtf8(data);
        if (bad >= 0) {
            placeOf(data, bad, &m_errorLine, &m_errorColumn);
            // In the parser's own words for such a byte, at the byte's place.
            const QString what = QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.");
            fail(BadEncoding, QStringLiteral("XML-Syntax-Error %1 (line %2, column %3)")
                                  .arg(what)
                                  .arg(m_errorLine)
                                  .arg(m_errorColumn));
            return false;
        }
    }
    const CrowdedTag crowded =
        codec ? findCrowdedTag(decoded, maxAttributes) : findCrowdedTag(data, maxAttributes);
    if (crowded.line > 0) {
        m_errorLine = crowded.line;
        fail(TooComplex, tr("Das Element '%1' in Zeile %2 hat mehr als %3 Attribute. Die Datei wird nicht gelesen.")
                             .arg(crowded.name)
                             .arg(crowded.line)
                             .arg(maxAttributes));
        return false;
    }
    return true;
}

bool XmlDocument::setContent(const QByteArray &data)
{
    clear();
    if (data.size() > maxFileSize) {
        fail(TooLarge, tr("Die Datei ist größer als %1 MiB und wird nicht gelesen.").arg(maxFileSize / (1024 * 1024)));
        return false;
    }
    if (!checkMarkup(data))
        return false;

    // About one element for every 20 bytes of a registration file.
    m_nodes.reserve(std::min<size_t>(size_t(data.size() / 20) + 16, size_t(maxElements) + 1));
    QXmlStreamReader reader(data);
    reader.setNamespaceProcessing(false);
    int current = 0;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (depth >= maxDepth || elementCount() >= maxElements) {
                clear();
                fail(TooComplex, tr("Die Datei ist zu tief verschachtelt oder enthält zu viele Elemente und wird nicht gelesen."));
                return false;
            }
            const int node = newNode(internedTag(reader.qualifiedName()));
            m_nodes[node].line = int(reader.lineNumber());
            const QXmlStreamAttributes attributes = reader.attributes();
            m_nodes[node].attributes.reserve(attributes.size());
            for (const QXmlStreamAttribute &attribute : attributes)
                m_nodes[node].attributes.append(qMakePair(attribute.qualifiedName().toString(), attribute.value().toString()));
            // Blanks before the first child are the writer's indentation, not content.
            Node &parent = m_nodes[current];
            if (parent.firstChild < 0 && !parent.text.isEmpty() && isBlank(parent.text))
                parent.text.clear();
            link(current, node);
            current = node;
            ++depth;
            break;
        }
        case QXmlStreamReader::EndElement:
            current = qMax(0, m_nodes.at(current).parent);
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (current > 0 && !(reader.isWhitespace() && m_nodes.at(current).firstChild >= 0))
                m_nodes[current].text += reader.text();
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            clear();
            fail(Declarations, declarationText());
            return false;
        default:
            break;
        }
    }
    if (reader.hasError()) {
        m_errorLine = int(reader.lineNumber());
        m_errorColumn = int(reader.columnNumber());
        fail(SyntaxError, QStringLiteral("XML-Syntax-Error %1 (line %2, column %3)")
                              .arg(reader.errorString())
                              .arg(m_errorLine)
                              .arg(m_errorColumn));
        return false;
    }
    return true;
}

bool XmlDocument::load(const QString &fileName)
{
    clear();
    QFile file(fileName);
    QString reason;
    if (!openRegularFile(file, &reason)) {
        const QFileInfo info(fileName);
        fail(info.exists() && !info.isFile() ? NotAFile : CannotOpen, reason);
        return false;
    }
    const QString tooLarge =
        tr("Die Datei '%1' ist größer als %2 MiB und wird nicht gelesen.").arg(fileName).arg(maxFileSize / (1024 * 1024));
    if (file.size() > maxFileSize) {
        fail(TooLarge, tooLarge);
        return false;
    }
    // One byte more than the size: a file that has grown past the limit meanwhile is
    // still caught.
    const QByteArray data = file.read(file.size() + 1);
    if (data.size() > maxFileSize) {
        fail(TooLarge, tooLarge);
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        fail(CannotOpen, tr("Die Datei '%1' kann nicht geöffnet werden: %2").arg(fileName, file.errorString()));
        return false;
    }
    return setContent(data);
}

bool XmlDocument::write(QIODevice *device, int indent) const
{
    QXmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(indent);
    writer.writeStartDocument();
    // Depth-first without recursion: a built tree can be as deep as its author likes.
    int node = m_nodes.at(0).firstChild;
    while (node > 0) {
        const Node &n = m_nodes.at(node);
        writer.writeStartElement(n.tag);
        for (const auto &attribute : n.attributes)
            writer.writeAttribute(attribute.first, xmlSafe(attribute.second));
        if (n.firstChild < 0 || !isBlank(n.text))
            writeText(writer, n.text);
        if (n.firstChild > 0) {
            node = n.firstChild;
            continue;
        }
        writer.writeEndElement();
        // Up until an element with a next sibling, closing each one left.
        while (node > 0 && m_nodes.at(node).next < 0) {
            node = m_nodes.at(node).parent;
            if (node > 0)
                writer.writeEndElement();
        }
        if (node > 0)
            node = m_nodes.at(node).next;
    }
    writer.writeEndDocument();
    return !writer.hasError();
}

QByteArray XmlDocument::toByteArray(int indent) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(&buffer, indent);
    return bytes;
}
