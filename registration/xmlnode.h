#ifndef XMLNODE_H
#define XMLNODE_H

#include <QPair>
#include <QString>
#include <QVector>

class XmlDocument;

// An element's attributes, name and value, in the order of the file.
using XmlAttributes = QVector<QPair<QString, QString>>;

// A handle on one node of an XmlDocument: the document node itself or an element. It is
// as cheap to copy as an index and stays valid as long as its document lives; a
// default-constructed handle is the null node. Element text is kept with its element
// (there are no separate text nodes), so walking siblings meets elements only.
class XmlNode
{
public:
    XmlNode() = default;

    bool isNull() const { return !m_doc || m_index < 0; }
    bool isDocument() const { return !isNull() && m_index == 0; }
    bool isElement() const { return !isNull() && m_index > 0; }

    // The element's name; empty for the document and the null node.
    const QString &tagName() const;
    void setTagName(const QString &tag);
    // The text of the element and of all elements below it, in document order.
    QString text() const;
    // The element's own text, without that of its children.
    QString ownText() const;
    void setText(const QString &text);

    bool hasAttribute(const QString &name) const;
    QString attribute(const QString &name, const QString &defaultValue = QString()) const;
    void setAttribute(const QString &name, const QString &value);
    const XmlAttributes &attributes() const;

    // The line of the file in which the element's start tag ends; 0 for an element that
    // was built, not read.
    int lineNumber() const;

    XmlNode parentNode() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    // The first child element of that name (any element for an empty name).
    XmlNode firstChildElement(const QString &tag = QString()) const;
    bool hasChildNodes() const { return !firstChild().isNull(); }

    // Appends a node of the same document that is not yet part of the tree; returns it,
    // or the null node when it cannot be appended.
    XmlNode appendChild(const XmlNode &child);
    // Creates an element of that name with the text and appends it.
    XmlNode appendTextElement(const QString &tag, const QString &text);

    XmlDocument *ownerDocument() const { return m_doc; }

    bool operator==(const XmlNode &other) const { return m_doc == other.m_doc && m_index == other.m_index; }
    bool operator!=(const XmlNode &other) const { return !(*this == other); }

private:
    friend class XmlDocument;
    XmlNode(XmlDocument *doc, int index) : m_doc(doc), m_index(index) {}

    XmlDocument *m_doc = nullptr;
    int m_index = -1;
};

#endif // XMLNODE_H
