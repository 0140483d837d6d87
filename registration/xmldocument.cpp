#include "xmldocument.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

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

// A DOCTYPE or ENTITY declaration anywhere in the file. Files in UTF-16 or UTF-32 are
// decoded first; everything else is searched as bytes, which finds the ASCII words in
// UTF-8 and in the 8-bit encodings alike.
bool hasDeclaration(const QByteArray &data)
{
    const bool wide = data.left(4).contains('\0') || data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
    if (!wide)
        return containsDeclaration(data);
    QTextCodec *codec = QTextCodec::codecForUtfText(data, QTextCodec::codecForName("UTF-16"));
    return containsDeclaration(codec->toUnicode(data));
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

bool XmlDocument::setContent(const QByteArray &data)
{
    clear();
    if (data.size() > maxFileSize) {
        fail(TooLarge, tr("Die Datei ist größer als %1 MiB und wird nicht gelesen.").arg(maxFileSize / (1024 * 1024)));
        return false;
    }
    const QString declarationText =
        tr("Die Datei enthält eine DOCTYPE- oder ENTITY-Deklaration und wird aus Sicherheitsgründen nicht gelesen.");
    if (hasDeclaration(data)) {
        fail(Declarations, declarationText);
        return false;
    }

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
            fail(Declarations, declarationText);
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
    if (!file.open(QIODevice::ReadOnly)) {
        fail(CannotOpen, tr("Die Datei '%1' kann nicht geöffnet werden: %2").arg(fileName, file.errorString()));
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
