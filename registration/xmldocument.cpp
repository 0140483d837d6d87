#include "xmldocument.h"

#include "filehelpers.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// The chunks in which the bytes are scanned, and a file is read.
constexpr int scanChunk = 1 << 20;

bool isBlank(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The codec of UTF-16 or UTF-32 the parser reads the file with, told from the first four
// bytes as the parser tells it: a byte-order mark, or the first '<' in the shape of one of
// them. Null for any other file, which the parser reads as UTF-8 unless its declaration
// names another encoding.
QTextCodec *wideCodec(const QByteArray &head)
{
    if (head.size() < 4)
        return nullptr;
    const auto b = [&head](int i) { return uchar(head.at(i)); };
    int mib = 0;
    if ((b(0) == 0 && b(1) == 0 && b(2) == 0xFE && b(3) == 0xFF) || (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0 && b(3) == 0))
        mib = 1017;  // UTF-32 with a byte-order mark
    else if (b(0) == '<' && b(1) == 0 && b(2) == 0 && b(3) == 0)
        mib = 1019;  // UTF-32LE
    else if (b(0) == 0 && b(1) == 0 && b(2) == 0 && b(3) == '<')
        mib = 1018;  // UTF-32BE
    else if ((b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0xFF && b(1) == 0xFE))
        mib = 1015;  // UTF-16 with a byte-order mark
    else if (b(0) == '<' && b(1) == 0)
        mib = 1014;  // UTF-16LE
    else if (b(0) == 0 && b(1) == '<')
        mib = 1013;  // UTF-16BE
    return mib ? QTextCodec::codecForMib(mib) : nullptr;
}

// Whether XML 1.0 allows the character at all, raw or as a reference.
bool allowedInXml(uint c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

constexpr bool isForbiddenControl(uint c)
{
    return c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
}

// What a character of the text between tags is to the scan, as bits.
enum CharKind : uint {
    Unit = 1,       // one UTF-16 unit of the parsed text: no UTF-8 continuation byte
    ExtraUnit = 2,  // a UTF-8 lead byte of a character beyond the BMP, which takes two units
    Blank = 4,      // blank to the parser: space, tab, line feed
    Visible = 8,    // printable ASCII, a character that is surely no space
    NonAscii = 16,  // the first unit of a character beyond ASCII
    LineFeed = 32,
    Special = 64,   // '<', '&', a carriage return, a control XML does not allow: one by one
    TagBreak = 128, // what ends a name in a tag: a blank, '/', '>', '=', a quote
    // Decoded text only: the halves of a character beyond the BMP, looked at one by one.
    HighSurrogate = 256,
    LowSurrogate = 512
};

struct ByteKinds
{
    uchar of[256] = {};
    constexpr ByteKinds()
    {
        for (uint c = 0; c < 256; ++c) {
            uint kind = 0;
            if (c < 0x80 || c >= 0xC0)
                kind |= Unit;
            if (c >= 0xC0)
                kind |= NonAscii;
            if (c >= 0xF0)
                kind |= ExtraUnit;
            if (c == ' ' || c == '\t' || c == '\n')
                kind |= Blank;
            if (c > 0x20 && c < 0x80)
                kind |= Visible;
            if (c == '\n')
                kind |= LineFeed;
            if (c == '<' || c == '&' || c == '\r' || isForbiddenControl(c))
                kind |= Special;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>' || c == '=' || c == '"'
                || c == '\'')
                kind |= TagBreak;
            of[c] = uchar(kind);
        }
    }
};

constexpr ByteKinds byteKinds;

inline uint codeOf(char c)
{
    return uchar(c);
}

inline uint codeOf(QChar c)
{
    return c.unicode();
}

inline uint kindOf(char c)
{
    return byteKinds.of[uchar(c)];
}

// U+FFFE and U+FFFF, which XML does not allow either, are found in UTF-8 by Utf8Check, and
// so are surrogates, which are no UTF-8. Decoded text may hold them: UTF-16 and UTF-7 carry
// a lone one as it stands, and UTF-32 turns a code point beyond U+10FFFF into one.
inline uint kindOf(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return byteKinds.of[u];
    if (u >= 0xD800 && u < 0xE000)
        return Special | Unit | NonAscii | (u < 0xDC00 ? HighSurrogate : LowSurrogate);
    return u >= 0xFFFE ? uint(Special) : uint(Unit | NonAscii);
}

// Whether a run of text holds a character beyond ASCII that is no space (a sequence cut
// off at either end of the run is passed over).
bool holdsNonSpace(const char *from, const char *to)
{
    for (const char *p = from; p < to; ++p) {
        const uchar c = uchar(*p);
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (length == 0 || to - p < length)
            continue;
        uint code = c & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            code = (code << 6) | (uchar(p[k]) & 0x3F);
        if (!QChar::isSpace(code))
            return true;
    }
    return false;
}

bool holdsNonSpace(const QChar *from, const QChar *to)
{
    for (const QChar *p = from; p < to; ++p) {
        if (p->unicode() >= 0x80 && !QChar::isSpace(p->unicode()))
            return true;
    }
    return false;
}

// The first characters of an element's or attribute's name, enough to tell whether it is
// longer than a message shows (41 characters of up to four bytes).
template <class Char>
struct NameStart
{
    static constexpr int capacity = 164;
    Char text[capacity];
    int length = 0;

    void clear() { length = 0; }
    void add(Char c)
    {
        if (length < capacity)
            text[length++] = c;
    }
    void assign(const NameStart &other)
    {
        length = other.length;
        std::copy(other.text, other.text + length, text);
    }
    QString toString() const;
    int limit(const XmlTextLimits &limits) const;
};

template <>
QString NameStart<char>::toString() const
{
    return QString::fromUtf8(text, length);
}

template <>
QString NameStart<QChar>::toString() const
{
    return QString(text, length);
}

template <>
int NameStart<char>::limit(const XmlTextLimits &limits) const
{
    return limits.forElement(QLatin1String(text, length));
}

template <>
int NameStart<QChar>::limit(const XmlTextLimits &limits) const
{
    return limits.forElement(QStringView(text, length));
}

} // namespace

// What the scan before parsing found that refuses the file.
struct XmlDocument::ScanFinding
{
    enum Kind { None, Declaration, Crowded, LongText, LongAttribute, BadCharacter, BadEncoding, LongDeclaration };
    Kind kind = None;
    QString element;
    QString attribute;
    int line = 0;
    int column = 0;
    int limit = 0;
    uint character = 0;
};

namespace {

using Finding = XmlDocument::ScanFinding;

// The scan of the text before it is parsed, fed chunk by chunk, in one pass and without
// holding on to what it has seen. It knows just enough XML not to be misled: what stands
// in comments, CDATA sections and processing instructions is no markup, and a quoted
// attribute value may hold a '>'. It refuses, where they stand:
// - a DOCTYPE or ENTITY declaration;
// - a start tag of more than maxAttributes attributes. Every attribute needs one '=' outside
//   quotes, so counting those never counts fewer attributes than the parser would take;
// - a character XML does not allow (a control other than tab, line feed and carriage
//   return), raw or as a character reference, wherever it stands. In a text the parser
//   stops at it, and what it read of the text before would be stored as the whole;
// - an element's own text or an attribute's value longer than its bound. Counted is the
//   least the parser can make of the raw text, never more than it will hand over: a
//   reference counts as the one character it stands for, a carriage return not at all
//   (the parser drops it or reads it as a line feed), a UTF-8 character as the units of
//   its QString. Text before the element's first child counts only when it surely holds
//   more than blanks (the tree drops blanks there as indentation), text after it only
//   without its blanks (the tree drops blank pieces between children); text in CDATA
//   sections counts as any other. So no file is refused for a text the tree would take
//   within its bound, and one refused here fails the converter's check after parsing too.
// Where the file is not well-formed the scan may go wrong, but only behind the place where
// the parser stops anyway; a text past its bound there still refuses the file.
template <class Char>
class MarkupScan
{
public:
    // `line` is the line the text begins in.
    MarkupScan(const XmlTextLimits &limits, Finding *finding, int line = 1)
        : m_limits(limits), m_finding(finding), m_line(line)
    {
        m_open.resize(XmlDocument::maxDepth);
    }

    // False once something refuses the file.
    bool feed(const Char *p, const Char *end)
    {
        while (p < end && !refused()) {
            // What needs no look of its own is passed over in a run: the text between tags,
            // names and values in tags, end tags.
            if (!m_afterReturn && !m_high) {
                switch (m_state) {
                case Content:
                    p = scanText(p, end);
                    break;
                case TagName:
                case InTag:
                    p = scanName(p, end);
                    break;
                case Value:
                    p = scanValue(p, end);
                    break;
                case Skip:
                    if (!m_closing[1])
                        p = scanToClosing(p, end);
                    break;
                default:
                    break;
                }
                if (p == end)
                    break;
            }
            step(*p);
            ++p;
        }
        return !refused();
    }

    // Whether the file is sure to be refused once the tag being read ends: its line is still
    // to come.
    bool refusing() const { return m_longAttribute; }

    // After the last chunk: an attribute value past its bound in a tag that never ends, or a
    // high surrogate that ends the text.
    bool finish()
    {
        if (!refused() && m_high)
            refuseCharacter(m_high, m_highLine);
        if (!refused() && m_longAttribute)
            refuseAttribute();
        return !refused();
    }

private:
    enum State { Content, Less, Bang, BangDash, BangCData, BangWord, Skip, CData, TagName, InTag, Value, Reference };
    enum ReferenceState { RefStart, RefHash, RefDecimal, RefHex, RefName };

    struct OpenElement
    {
        NameStart<Char> name;
        int line = 0;
        int limit = 0;
        qint64 before = 0;  // units of text before the first child
        qint64 after = 0;   // units of text after it that are not blank
        bool child = false;
        bool sure = false;  // the text before the first child holds a character that is no space
    };

    bool refused() const { return m_finding->kind != Finding::None; }

    OpenElement *current()
    {
        return m_depth > 0 && m_depth <= int(m_open.size()) ? &m_open[size_t(m_depth - 1)] : nullptr;
    }

    // Text between tags up to the next character that needs a look of its own.
    const Char *scanText(const Char *p, const Char *end)
    {
        const Char *start = p;
        qint64 units = 0;
        qint64 blanks = 0;
        int lines = 0;
        uint seen = 0;
        for (; p < end; ++p) {
            const uint kind = kindOf(*p);
            if (kind & Special)
                break;
            units += (kind & Unit) + ((kind & ExtraUnit) >> 1);
            blanks += (kind & Blank) >> 2;
            lines += (kind & LineFeed) >> 5;
            seen |= kind;
        }
        m_line += lines;
        if (p > start) {
            bool sure = seen & Visible;
            const OpenElement *element = current();
            if (!sure && (seen & NonAscii) && element && !element->child && !element->sure)
                sure = holdsNonSpace(start, p);
            addText(units, blanks, sure);
        }
        return p;
    }

    // The name of the element or of an attribute in a start tag.
    const Char *scanName(const Char *p, const Char *end)
    {
        const Char *start = p;
        while (p < end && !(kindOf(*p) & (TagBreak | Special)))
            ++p;
        if (p == start)
            return p;
        if (m_state == TagName) {
            for (const Char *c = start; c < p; ++c)
                m_tag.add(*c);
            return p;
        }
        if (!m_inName)
            m_attribute.clear();
        m_inName = true;
        m_slash = false;
        for (const Char *c = start; c < p; ++c)
            m_attribute.add(*c);
        return p;
    }

    const Char *scanValue(const Char *p, const Char *end)
    {
        qint64 units = 0;
        for (; p < end; ++p) {
            const uint kind = kindOf(*p);
            if ((kind & (Special | LineFeed)) || codeOf(*p) == m_quote)
                break;
            units += (kind & Unit) + ((kind & ExtraUnit) >> 1);
        }
        if (units > 0)
            addValue(units);
        return p;
    }

    // Up to the '>' that ends an end tag or a declaration.
    const Char *scanToClosing(const Char *p, const Char *end)
    {
        while (p < end && !(kindOf(*p) & (Special | LineFeed)) && codeOf(*p) != '>')
            ++p;
        return p;
    }

    void addText(qint64 units, qint64 blanks, bool sure)
    {
        OpenElement *element = current();
        if (!element)
            return;
        if (element->child) {
            element->after += units - blanks;
        } else {
            element->before += units;
            element->sure = element->sure || sure;
        }
        if (element->after + (element->sure ? element->before : 0) > element->limit)
            refuseText(*element);
    }

    void addValue(qint64 units)
    {
        m_valueLength += units;
        if (!m_longAttribute && m_valueLength > m_limits.forAttribute()) {
            m_longAttribute = true;
            m_longAttributeName = m_attribute.toString();
        }
    }

    // One character that is not passed over with the text around it.
    void step(Char ch)
    {
        const uint c = codeOf(ch);
        if (c == '\n') {
            if (!m_afterReturn)
                ++m_line;
            m_afterReturn = false;
        } else if (c == '\r') {
            ++m_line;
            m_afterReturn = true;
        } else {
            m_afterReturn = false;
        }
        const uint kind = kindOf(ch);
        if constexpr (std::is_same<Char, QChar>::value) {
            // A high surrogate takes the low one that follows; a surrogate without its other
            // half is a character XML does not allow.
            if (m_high && !(kind & LowSurrogate)) {
                refuseCharacter(m_high, m_highLine);
                return;
            }
            if (kind & (HighSurrogate | LowSurrogate)) {
                if (kind & LowSurrogate && !m_high) {
                    refuseCharacter(c, m_line);
                    return;
                }
                m_high = kind & HighSurrogate ? c : 0;
                m_highLine = m_line;
                handle(ch);
                return;
            }
        }
        if (kind & Special && c != '<' && c != '&' && c != '\r') {
            refuseCharacter(c, m_line);
            return;
        }
        handle(ch);
    }

    void handle(Char ch)
    {
        const uint c = codeOf(ch);
        switch (m_state) {
        case Content:
            if (c == '<') {
                m_state = Less;
                m_tagLine = m_line;
            } else if (c == '&') {
                startReference(Content);
            } else if (c != '\r') {
                // Half of a character beyond the BMP, none of which is a space.
                const uint kind = kindOf(ch);
                addText((kind & Unit) + ((kind & ExtraUnit) >> 1), (kind & Blank) >> 2,
                        kind & (Visible | HighSurrogate | LowSurrogate));
            }
            break;
        case Less:
            if (c == '!') {
                m_state = Bang;
            } else if (c == '?') {
                skipTo("?>");
            } else if (c == '/') {
                skipTo(">");
                m_endTag = true;
            } else {
                m_tag.clear();
                m_attribute.clear();
                m_attributes = 0;
                m_slash = false;
                m_inName = false;
                m_longAttribute = false;
                m_state = TagName;
                handle(ch);
            }
            break;
        case Bang:
            if (c == '-') {
                m_state = BangDash;
            } else if (c == '[') {
                matchWord("CDATA[", BangCData);
            } else if (c == 'd' || c == 'D') {
                matchWord("octype", BangWord);
            } else if (c == 'e' || c == 'E') {
                matchWord("ntity", BangWord);
            } else {
                skipTo(">");
                handle(ch);
            }
            break;
        case BangDash:
            if (c == '-') {
                skipTo("-->");
            } else {
                skipTo(">");
                handle(ch);
            }
            break;
        case BangCData:
        case BangWord: {
            const uint expected = uchar(m_word[m_wordAt]);
            const uint lower = m_state == BangWord && c >= 'A' && c <= 'Z' ? c + 32 : c;
            if (lower != expected) {
                skipTo(">");
                handle(ch);
            } else if (!m_word[++m_wordAt]) {
                if (m_state == BangWord) {
                    m_finding->kind = Finding::Declaration;
                } else {
                    m_state = CData;
                    m_closing = "]]>";
                    m_closingAt = 0;
                }
            }
            break;
        }
        case Skip:
            if (matchClosing(c)) {
                m_state = Content;
                if (m_endTag)
                    endElement();
                m_endTag = false;
            }
            break;
        case CData: {
            // The brackets that may begin the end of the section count once it is clear that
            // they do not.
            const int before = m_closingAt;
            const bool ended = matchClosing(c);
            if (ended) {
                m_state = Content;
                break;
            }
            const int left = before + 1 - m_closingAt;
            if (left > 0) {
                const bool leftToo = m_closingAt == 0;
                const int brackets = leftToo ? before : left;
                if (brackets > 0)
                    addText(brackets, 0, true);
                if (leftToo && c != '\r') {
                    const uint kind = kindOf(ch);
                    addText((kind & Unit) + ((kind & ExtraUnit) >> 1), (kind & Blank) >> 2, kind & Visible);
                }
            }
            break;
        }
        case TagName:
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '/' || c == '>' || c == '=') {
                m_state = InTag;
                handle(ch);
            } else {
                m_tag.add(ch);
            }
            break;
        case InTag:
            if (c == '"' || c == '\'') {
                m_quote = c;
                m_valueLength = 0;
                m_state = Value;
                m_inName = false;
                m_slash = false;
            } else if (c == '>') {
                endStartTag();
            } else if (c == '=') {
                m_inName = false;
                m_slash = false;
                if (++m_attributes > XmlDocument::maxAttributes && !m_longAttribute) {
                    m_finding->kind = Finding::Crowded;
                    m_finding->element = m_tag.toString();
                    m_finding->line = m_tagLine;
                }
            } else if (c == '/') {
                m_inName = false;
                m_slash = true;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                m_inName = false;
                m_slash = false;
            } else {
                if (!m_inName)
                    m_attribute.clear();
                m_inName = true;
                m_slash = false;
                m_attribute.add(ch);
            }
            break;
        case Value:
            if (c == m_quote) {
                m_state = InTag;
            } else if (c == '&') {
                startReference(Value);
            } else if (c != '\r') {
                const uint kind = kindOf(ch);
                addValue((kind & Unit) + ((kind & ExtraUnit) >> 1));
            }
            break;
        case Reference:
            reference(ch);
            break;
        }
    }

    void startReference(State context)
    {
        m_referenceContext = context;
        m_state = Reference;
        m_reference = RefStart;
        m_referenceValue = 0;
        m_referenceDigits = 0;
        m_upperHex = false;
        m_referenceName.clear();
    }

    void reference(Char ch)
    {
        const uint c = codeOf(ch);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        switch (m_reference) {
        case RefStart:
            if (c == '#') {
                m_reference = RefHash;
                return;
            }
            if (letter || c == '_' || c == ':' || c >= 0x80) {
                m_reference = RefName;
                m_referenceName.add(ch);
                return;
            }
            break;
        case RefHash:
            if (c == 'x' || c == 'X') {
                m_reference = RefHex;
                m_upperHex = c == 'X';
                return;
            }
            if (digit) {
                m_reference = RefDecimal;
                reference(ch);
                return;
            }
            break;
        case RefDecimal:
        case RefHex: {
            const bool hex = m_reference == RefHex;
            int value = -1;
            if (digit)
                value = int(c - '0');
            else if (hex && c >= 'a' && c <= 'f')
                value = int(c - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                value = int(c - 'A' + 10);
            if (value >= 0) {
                m_referenceValue = std::min<uint>(m_referenceValue * (hex ? 16 : 10) + uint(value), 0x110000);
                ++m_referenceDigits;
                return;
            }
            if (c == ';' && m_referenceDigits > 0) {
                m_state = m_referenceContext;
                characterReference(m_referenceValue);
                return;
            }
            break;
        }
        case RefName:
            if (letter || digit || c == '_' || c == ':' || c == '-' || c == '.' || c >= 0x80) {
                m_referenceName.add(ch);
                return;
            }
            if (c == ';') {
                m_state = m_referenceContext;
                const QString name = m_referenceName.toString();
                // Any other entity is undeclared: the parser stops there.
                if (name == QLatin1String("amp") || name == QLatin1String("lt") || name == QLatin1String("gt")
                    || name == QLatin1String("quot") || name == QLatin1String("apos"))
                    referenced(1, false, true);
                return;
            }
            break;
        }
        // No reference: the parser stops there. The character is read where the reference
        // began.
        m_state = m_referenceContext;
        handle(ch);
    }

    void characterReference(uint value)
    {
        if (!allowedInXml(value)) {
            refuseCharacter(value, m_line);
            return;
        }
        // "&#X…;" is no reference to the parser; it stops there.
        if (m_upperHex)
            return;
        const bool blank = value == ' ' || value == '\t' || value == '\n' || value == '\r';
        referenced(value > 0xFFFF ? 2 : 1, blank, value > 0xFFFF || !QChar::isSpace(value));
    }

    void referenced(int units, bool blank, bool sure)
    {
        if (m_referenceContext == Content)
            addText(units, blank ? units : 0, sure);
        else
            addValue(units);
    }

    void matchWord(const char *word, State state)
    {
        m_word = word;
        m_wordAt = 0;
        m_state = state;
    }

    void skipTo(const char *closing)
    {
        m_state = Skip;
        m_closing = closing;
        m_closingAt = 0;
    }

    // Whether the character ends what m_closing ends. Each closing begins with a run of one
    // character ("-->", "]]>", "?>", ">"), so after a mismatch what is still matched is the
    // part of that run the character continues.
    bool matchClosing(uint c)
    {
        if (c == uchar(m_closing[m_closingAt])) {
            if (!m_closing[++m_closingAt]) {
                m_closingAt = 0;
                return true;
            }
        } else if (c == uchar(m_closing[0])) {
            m_closingAt = m_closingAt == 2 && m_closing[1] == m_closing[0] ? 2 : 1;
        } else {
            m_closingAt = 0;
        }
        return false;
    }

    void endStartTag()
    {
        m_state = Content;
        if (m_longAttribute) {
            refuseAttribute();
            return;
        }
        if (OpenElement *parent = current())
            parent->child = true;
        if (m_slash)
            return;
        ++m_depth;
        if (OpenElement *element = current()) {
            *element = OpenElement();
            element->name.assign(m_tag);
            element->line = m_line;
            element->limit = m_tag.limit(m_limits);
        }
    }

    void endElement()
    {
        if (m_depth == 0)
            return;
        // Without a child the whole text is the element's, blanks and all.
        const OpenElement *element = current();
        if (element && !element->child && element->before > element->limit) {
            refuseText(*element);
            return;
        }
        --m_depth;
    }

    void refuseText(const OpenElement &element)
    {
        m_finding->kind = Finding::LongText;
        m_finding->element = element.name.toString();
        m_finding->line = element.line;
        m_finding->limit = element.limit;
    }

    void refuseAttribute()
    {
        m_finding->kind = Finding::LongAttribute;
        m_finding->element = m_tag.toString();
        m_finding->attribute = m_longAttributeName;
        m_finding->line = m_line;
        m_finding->limit = m_limits.forAttribute();
    }

    void refuseCharacter(uint c, int line)
    {
        m_finding->kind = Finding::BadCharacter;
        m_finding->character = c;
        m_finding->line = line;
    }

    const XmlTextLimits m_limits;
    Finding *m_finding;
    State m_state = Content;
    int m_line;
    bool m_afterReturn = false;
    // A high surrogate waiting for its low one, and its line
    uint m_high = 0;
    int m_highLine = 0;
    // Markup
    const char *m_word = "";
    int m_wordAt = 0;
    const char *m_closing = ">";
    int m_closingAt = 0;
    bool m_endTag = false;
    // The start tag being read
    NameStart<Char> m_tag;
    NameStart<Char> m_attribute;
    int m_tagLine = 0;
    int m_attributes = 0;
    bool m_slash = false;
    bool m_inName = false;
    uint m_quote = 0;
    qint64 m_valueLength = 0;
    bool m_longAttribute = false;
    QString m_longAttributeName;
    // A reference
    State m_referenceContext = Content;
    ReferenceState m_reference = RefStart;
    uint m_referenceValue = 0;
    int m_referenceDigits = 0;
    bool m_upperHex = false;
    NameStart<Char> m_referenceName;
    // The elements open, as deep as the parser goes
    std::vector<OpenElement> m_open;
    int m_depth = 0;
};

// The check that a UTF-8 file is UTF-8, fed chunk by chunk: each byte begins or continues
// a valid sequence (overlong forms, surrogates and code points above U+10FFFF are not),
// and no character is U+FFFE or U+FFFF, which XML does not allow. The place of a fault is
// that of the character it begins, with its line and column (from 1, the column in
// characters), as the parser counts them: it names the end of the declaration for such a
// byte, as it decodes the whole file at once.
class Utf8Check
{
public:
    explicit Utf8Check(Finding *finding) : m_finding(finding) {}

    // The offset in the chunk of the byte that ended the check, -1 when the chunk passed.
    int feed(const char *data, int size)
    {
        for (int i = 0; i < size; ++i) {
            if (m_need == 0) {
                // Eight bytes at a time while they are ASCII without a line break.
                while (i + 8 <= size && plainAscii(data + i)) {
                    m_column += 8;
                    m_afterReturn = false;
                    i += 8;
                }
                if (i == size)
                    break;
            }
            const uchar c = uchar(data[i]);
            if (m_need == 0) {
                if (c < 0x80) {
                    if (c == '\n') {
                        if (!m_afterReturn)
                            ++m_line;
                        m_column = 0;
                    } else if (c == '\r') {
                        ++m_line;
                        m_column = 0;
                    } else {
                        ++m_column;
                    }
                    m_afterReturn = c == '\r';
                    continue;
                }
                m_afterReturn = false;
                ++m_column;
                m_startLine = m_line;
                m_startColumn = m_column;
                if (c >= 0xC2 && c <= 0xDF) {
                    m_need = 1;
                    m_lowest = 0x80;
                    m_code = c & 0x1F;
                } else if (c >= 0xE0 && c <= 0xEF) {
                    m_need = 2;
                    m_lowest = 0x800;
                    m_code = c & 0x0F;
                } else if (c >= 0xF0 && c <= 0xF4) {
                    m_need = 3;
                    m_lowest = 0x10000;
                    m_code = c & 0x07;
                } else {
                    return fail(i, Finding::BadEncoding);
                }
                continue;
            }
            if ((c & 0xC0) != 0x80)
                return fail(i, Finding::BadEncoding);
            m_code = (m_code << 6) | (c & 0x3F);
            if (--m_need > 0)
                continue;
            if (m_code < m_lowest || m_code > 0x10FFFF || (m_code >= 0xD800 && m_code <= 0xDFFF))
                return fail(i, Finding::BadEncoding);
            if (m_code == 0xFFFE || m_code == 0xFFFF)
                return fail(i, Finding::BadCharacter);
        }
        return -1;
    }

    // False when the text ends inside a sequence.
    bool finish()
    {
        if (m_need > 0)
            fail(0, Finding::BadEncoding);
        return m_need == 0;
    }

private:
    static bool plainAscii(const char *bytes)
    {
        quint64 word;
        std::memcpy(&word, bytes, sizeof word);
        const quint64 ones = 0x0101010101010101ULL;
        const quint64 highs = 0x8080808080808080ULL;
        const auto holdsZero = [=](quint64 v) { return ((v - ones) & ~v & highs) != 0; };
        return (word & highs) == 0 && !holdsZero(word ^ ('\n' * ones)) && !holdsZero(word ^ ('\r' * ones));
    }

    int fail(int at, Finding::Kind kind)
    {
        m_finding->kind = kind;
        m_finding->line = m_startLine;
        m_finding->column = m_startColumn;
        m_finding->character = m_code;
        return at;
    }

    Finding *m_finding;
    int m_need = 0;
    uint m_code = 0;
    uint m_lowest = 0;
    int m_line = 1;
    int m_column = 0;
    int m_startLine = 1;
    int m_startColumn = 1;
    bool m_afterReturn = false;
};

// The bytes that hold a declaration of maxDeclaration characters in any encoding the
// parser tells from the first bytes (four bytes a character in UTF-32, a byte-order mark),
// and some to spare.
constexpr int headBytes = 4 * XmlDocument::maxDeclaration + 8;

// How the parser decodes a file: the first bytes choose UTF-8, UTF-16 or UTF-32 (see
// wideCodec), and a declaration at the very start that names another encoding makes it
// decode the whole file anew in that one and go on after as many characters (UTF-16 units)
// as the declaration took in the first decoding, whatever stands there now. Which encoding
// a declaration names is the parser's to say (its values may hold references, a later
// encoding attribute overrides an earlier one), so a parser of its own reads it.
struct ParserDecoding
{
    QTextCodec *codec = nullptr;    // null: UTF-8 from the first byte on, scanned as bytes
    int skip = 0;                   // the characters of the decoding the parser passes over
    int line = 1;                   // the line it goes on in
    int longDeclaration = 0;        // the line in which a declaration is still not done at its bound
    bool faultyDeclaration = false; // the parser reads no further and names the fault itself
};

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The line the text has reached after `units` characters, counted as the parser counts
// them: a carriage return, a line feed and the two together are one line break each.
int lineAfter(const QString &text, int units)
{
    int line = 1;
    for (int i = 0; i < units && i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n') ? i == 0 || text.at(i - 1) != QLatin1Char('\r')
                                            : text.at(i) == QLatin1Char('\r'))
            ++line;
    }
    return line;
}

// `head` is the file's first bytes, up to headBytes of them.
ParserDecoding parserDecoding(const QByteArray &head)
{
    ParserDecoding decoding;
    decoding.codec = wideCodec(head);
    QTextCodec *first = decoding.codec ? decoding.codec : QTextCodec::codecForMib(106);
    const std::unique_ptr<QTextDecoder> decoder(first->makeDecoder());
    const QString text = decoder->toUnicode(head);
    // The parser takes "<?xml" and a blank at the very start for a declaration, and nothing
    // else (a later one is an error).
    if (!text.startsWith(QLatin1String("<?xml")) || text.size() < 6 || !isXmlSpace(text.at(5)))
        return decoding;
    QXmlStreamReader reader(head);
    reader.readNext();
    if (reader.tokenType() == QXmlStreamReader::StartDocument && !reader.hasError()) {
        const int length = int(reader.characterOffset());
        if (length > XmlDocument::maxDeclaration) {
            decoding.longDeclaration = lineAfter(text, XmlDocument::maxDeclaration);
            return decoding;
        }
        const QStringRef encoding = reader.documentEncoding();
        QTextCodec *named = encoding.isEmpty() ? nullptr : QTextCodec::codecForName(encoding.toLatin1());
        if (named && named != first) {
            decoding.codec = named;
            decoding.skip = length;
            decoding.line = int(reader.lineNumber());
        }
        return decoding;
    }
    // A declaration that breaks off where the head ends is past its bound.
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && text.size() > XmlDocument::maxDeclaration)
        decoding.longDeclaration = lineAfter(text, XmlDocument::maxDeclaration);
    else
        decoding.faultyDeclaration = true;
    return decoding;
}

} // namespace

// The checks of the bytes before they are parsed, fed chunk by chunk as the file is read.
// The text is scanned as the parser will decode it (see ParserDecoding), which is told from
// the first bytes, the declaration with them: a declaration that does not end within
// maxDeclaration characters refuses the file. UTF-8 is scanned as bytes and checked to be
// UTF-8; any other encoding (UTF-7, for one, writes '<' as "+ADw-") is decoded first. The
// 8-bit encodings are decoded too: their markup would be found in the bytes, but nothing
// tells them apart from those whose isn't.
class XmlDocument::PreScan
{
public:
    PreScan(const XmlTextLimits &limits, ScanFinding *finding) : m_limits(limits), m_finding(finding), m_utf8(finding) {}

    // False once something refuses the file.
    bool feed(const char *data, int size)
    {
        if (m_started)
            return scan(data, size);
        if (m_head.isEmpty() && size >= headBytes)
            return start(QByteArray::fromRawData(data, headBytes)) && scan(data, size);
        // The first bytes wait until there are enough of them to tell the encoding.
        m_head.append(data, size);
        if (m_head.size() < headBytes)
            return true;
        return startWithHead();
    }

    bool refusing() const { return m_chars ? m_chars->refusing() : m_bytes && m_bytes->refusing(); }

    bool finish()
    {
        if (!m_started && !startWithHead())
            return false;
        if (m_chars ? !m_chars->finish() : !m_bytes->finish())
            return false;
        return !m_checkUtf8 || m_utf8.finish();
    }

private:
    bool startWithHead()
    {
        const QByteArray head = m_head;
        m_head.clear();
        return start(head.left(headBytes)) && scan(head.constData(), head.size());
    }

    bool start(const QByteArray &head)
    {
        m_started = true;
        const ParserDecoding decoding = parserDecoding(head);
        if (decoding.longDeclaration > 0) {
            m_finding->kind = ScanFinding::LongDeclaration;
            m_finding->line = decoding.longDeclaration;
            return false;
        }
        if (decoding.codec) {
            m_decoder.reset(decoding.codec->makeDecoder());
            m_skip = decoding.skip;
            m_chars = std::make_unique<MarkupScan<QChar>>(m_limits, m_finding, decoding.line);
        } else {
            // An encoding the parser does not know is its to name, not a byte that is no UTF-8.
            m_checkUtf8 = !decoding.faultyDeclaration;
            m_bytes = std::make_unique<MarkupScan<char>>(m_limits, m_finding);
        }
        return true;
    }

    bool scan(const char *data, int size)
    {
        if (m_decoder) {
            const QString text = m_decoder->toUnicode(data, size);
            const int skipped = std::min(m_skip, text.size());
            m_skip -= skipped;
            return m_chars->feed(text.constData() + skipped, text.constData() + text.size());
        }
        if (!m_checkUtf8)
            return m_bytes->feed(data, data + size);
        const int bad = m_utf8.feed(data, size);
        // What comes before the fault may refuse the file first.
        const ScanFinding fault = *m_finding;
        *m_finding = ScanFinding();
        if (!m_bytes->feed(data, data + (bad < 0 ? size : bad)))
            return false;
        *m_finding = fault;
        return bad < 0;
    }

    const XmlTextLimits m_limits;
    ScanFinding *m_finding;
    bool m_started = false;
    QByteArray m_head;
    Utf8Check m_utf8;
    bool m_checkUtf8 = false;
    std::unique_ptr<QTextDecoder> m_decoder;
    int m_skip = 0;
    std::unique_ptr<MarkupScan<char>> m_bytes;
    std::unique_ptr<MarkupScan<QChar>> m_chars;
};

namespace {

// XML 1.0 cannot carry every character: controls other than tab, line feed and carriage
// return, lone surrogates and U+FFFE/U+FFFF are dropped on the way out.
bool isXmlChar(const QString &text, int i)
{
    const ushort c = text.at(i).unicode();
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode());
    if (QChar::isLowSurrogate(c))
        return i > 0 && QChar::isHighSurrogate(text.at(i - 1).unicode());
    return allowedInXml(c);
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

bool XmlDocument::refuse(const ScanFinding &finding)
{
    m_errorLine = finding.line;
    switch (finding.kind) {
    case ScanFinding::None:
        return true;
    case ScanFinding::Declaration:
        fail(Declarations, declarationText());
        break;
    case ScanFinding::Crowded:
        fail(TooComplex, tr("Das Element '%1' in Zeile %2 hat mehr als %3 Attribute. Die Datei wird nicht gelesen.")
                             .arg(XmlTextLimits::shortName(finding.element))
                             .arg(finding.line)
                             .arg(maxAttributes));
        break;
    case ScanFinding::LongText:
        fail(TooLong, XmlTextLimits::elementTooLong(finding.element, finding.line, finding.limit));
        break;
    case ScanFinding::LongAttribute:
        fail(TooLong, XmlTextLimits::attributeTooLong(finding.attribute, finding.element, finding.line, finding.limit));
        break;
    case ScanFinding::BadCharacter:
        fail(BadCharacter, tr("Die Datei ist fehlerhaft: Zeile %1 enthält das Zeichen U+%2, das XML nicht erlaubt. Die "
                              "Datei wird nicht gelesen.")
                               .arg(finding.line)
                               .arg(QString::number(finding.character, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        break;
    case ScanFinding::BadEncoding: {
        m_errorColumn = finding.column;
        // In the parser's own words for such a byte, at the byte's place.
        const QString what = QCoreApplication::translate("QXmlStream", "Encountered incorrectly encoded content.");
        fail(BadEncoding, QStringLiteral("XML-Syntax-Error %1 (line %2, column %3)")
                              .arg(what)
                              .arg(m_errorLine)
                              .arg(m_errorColumn));
        break;
    }
    case ScanFinding::LongDeclaration:
        fail(LongDeclaration, tr("Die Datei ist fehlerhaft: Die XML-Deklaration am Anfang ist in Zeile %1 nach %2 "
                                 "Zeichen noch nicht zu Ende. Die Datei wird nicht gelesen.")
                                  .arg(finding.line)
                                  .arg(maxDeclaration));
        break;
    }
    return false;
}

bool XmlDocument::setContent(const QByteArray &data)
{
    clear();
    if (data.size() > maxFileSize) {
        fail(TooLarge, tr("Die Datei ist größer als %1 MiB und wird nicht gelesen.").arg(maxFileSize / (1024 * 1024)));
        return false;
    }
    ScanFinding finding;
    PreScan scan(m_textLimits, &finding);
    bool passed = true;
    for (int at = 0; passed && at < data.size(); at += scanChunk)
        passed = scan.feed(data.constData() + at, qMin(scanChunk, data.size() - at));
    if (!passed || !scan.finish())
        return refuse(finding);
    return parse(data);
}

bool XmlDocument::parse(const QByteArray &data)
{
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
    // Read chunk by chunk, each chunk scanned as it comes: a file that is refused is read no
    // further than what refuses it, and what is read once it is sure to be refused (to the
    // end of a tag, whose line the message names) is not kept. One byte more than the size
    // is asked for: a file that has grown past the limit meanwhile is still caught.
    QByteArray data;
    data.reserve(int(file.size()) + 1);
    QByteArray passedOver;
    ScanFinding finding;
    PreScan scan(m_textLimits, &finding);
    qint64 total = 0;
    bool passed = true;
    while (passed) {
        QByteArray &into = scan.refusing() ? passedOver : data;
        const int at = &into == &data ? data.size() : 0;
        into.resize(at + int(std::min<qint64>(scanChunk, maxFileSize + 1 - total)));
        const qint64 got = file.read(into.data() + at, into.size() - at);
        into.resize(at + int(std::max<qint64>(got, 0)));
        if (got <= 0)
            break;
        total += got;
        if (total > maxFileSize) {
            fail(TooLarge, tooLarge);
            return false;
        }
        passed = scan.feed(into.constData() + at, int(got));
    }
    if (file.error() != QFileDevice::NoError) {
        fail(CannotOpen, tr("Die Datei '%1' kann nicht geöffnet werden: %2").arg(fileName, file.errorString()));
        return false;
    }
    if (!passed || !scan.finish())
        return refuse(finding);
    return parse(data);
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
