#ifndef XMLDOCUMENT_H
#define XMLDOCUMENT_H

#include "xmlnode.h"
#include "xmltextlimits.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVector>

#include <vector>

class QIODevice;

// A small element tree for the registration and competition files: read from bytes with
// QXmlStreamReader, built by the writer, and written with QXmlStreamWriter. The readers of
// the format look fields up by name anywhere below a record, which needs a tree; this one
// holds elements, their attributes and their text and nothing else (no comments, no
// processing instructions, no DTD).
//
// Reading refuses, before parsing, a file over maxFileSize, any DOCTYPE or ENTITY
// declaration (entity expansion is the classic way to make a small file huge), any
// element with more than maxAttributes attributes (the parser compares each attribute's
// name with all before it, so that one element of a million attributes keeps it busy for
// most of an hour), any text longer than its bound in XmlTextLimits (the tree would hold
// it whole first) and any character XML does not allow, raw or as a reference, a lone
// surrogate among them (in a text the parser stops at it, and the text cut short would be
// taken for the whole), in the encoding the parser will read the file in; and a declaration
// longer than maxDeclaration characters, as the encoding is not known before its end. It
// stops at maxDepth levels or maxElements elements. These checks scan the bytes once, as a
// file is read, so that a file refused is read no further than what refuses it. A syntax
// error keeps what was parsed up to it, so that a reader may still look at a file that
// breaks off. A UTF-8 file with a byte that is no UTF-8 is refused whole, with the place of
// that byte (the parser would name the end of the declaration, as it decodes the whole file
// at once).
class XmlDocument
{
    Q_DECLARE_TR_FUNCTIONS(XmlDocument)

public:
    static constexpr qint64 maxFileSize = 64 * 1024 * 1024;
    static constexpr int maxDepth = 256;
    static constexpr int maxElements = 2000000;
    // Our own files give an element three attributes at most.
    static constexpr int maxAttributes = 64;
    // The parser takes the encoding from the declaration only once it has read all of it;
    // ours is 38 characters long.
    static constexpr int maxDeclaration = 1024;

    // Why the last read failed.
    enum Failure {
        NoFailure = 0,
        CannotOpen,    // the file could not be opened or read
        TooLarge,      // more than maxFileSize bytes
        Declarations,  // a DOCTYPE or ENTITY declaration
        TooComplex,    // deeper than maxDepth, more than maxElements elements, or an element
                       // with more than maxAttributes attributes (errorLine() is its line)
        SyntaxError,   // not well-formed; the tree holds what came before the error
        BadEncoding,   // a byte sequence that is no UTF-8 in a UTF-8 file; nothing is read
        NotAFile,      // the name is that of a folder, a pipe or a device, which is not opened
        TooLong,       // an element's text or an attribute's value past its bound (errorLine()
                       // is the element's); nothing is read
        BadCharacter,  // a character XML does not allow, such as NUL, raw or as a reference
                       // (errorLine() is its line); nothing is read
        LongDeclaration // the XML declaration does not end within maxDeclaration characters
                        // (errorLine() is the line there); nothing is read
    };

    XmlDocument();
    ~XmlDocument();

    // Empties the tree (the document node stays) and forgets the last failure.
    void clear();
    // The bounds of the texts for the reads that follow.
    void setTextLimits(const XmlTextLimits &limits) { m_textLimits = limits; }

    XmlNode documentNode() const { return XmlNode(const_cast<XmlDocument *>(this), 0); }
    // The first element below the document, the null node when there is none.
    XmlNode documentElement() const;
    // A new element that is not yet part of the tree (see XmlNode::appendChild).
    XmlNode createElement(const QString &tag);

    // Parses the bytes into the tree, replacing what it held. False on failure, with the
    // failure, its message and, for a syntax error, the line and column kept.
    bool setContent(const QByteArray &data);
    // The same for a file, which is checked for its size before it is read. Only a
    // regular file is opened: a named pipe would keep the program waiting for a writer.
    bool load(const QString &fileName);

    Failure failure() const { return m_failure; }
    QString errorText() const { return m_errorText; }
    int errorLine() const { return m_errorLine; }
    int errorColumn() const { return m_errorColumn; }

    // The tree with an XML declaration (version 1.0, UTF-8), indented by `indent` blanks
    // per level. False when the device refuses the bytes.
    bool write(QIODevice *device, int indent = 1) const;
    QByteArray toByteArray(int indent = 1) const;

    // The number of elements in the tree, those created but never appended included.
    int elementCount() const { return int(m_nodes.size()) - 1; }

    // The scan before parsing and what it found; defined with the reading.
    struct ScanFinding;
    class PreScan;

private:
    Q_DISABLE_COPY(XmlDocument)
    friend class XmlNode;

    struct Node
    {
        QString tag;
        QString text;
        XmlAttributes attributes;
        int line = 0;
        int parent = -1;
        int firstChild = -1;
        int lastChild = -1;
        int next = -1;
    };

    static QString declarationText();
    // False, with the failure kept, when the scan found something that refuses the file.
    bool refuse(const ScanFinding &finding);
    // Parses bytes that passed the scan into the tree.
    bool parse(const QByteArray &data);
    int newNode(const QString &tag);
    bool link(int parent, int child);
    QString internedTag(const QStringRef &name);
    void fail(Failure failure, const QString &text);

    std::vector<Node> m_nodes;
    // One shared string per tag name met while parsing, so that the many elements of a
    // large file share their names.
    QMultiHash<uint, QString> m_tags;
    XmlTextLimits m_textLimits;
    Failure m_failure = NoFailure;
    QString m_errorText;
    int m_errorLine = 0;
    int m_errorColumn = 0;
};

#endif // XMLDOCUMENT_H
