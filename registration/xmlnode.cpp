/*
 * Gives XmlNode handles their behaviour by reading and writing the owning document's node vector
 * at the handle's index. Index 0 is the document node, and parent, child and sibling links are
 * indices with -1 for none. Each accessor checks the handle first, so a null handle reads as empty
 * and ignores writes. Trees are built by creating an element in the document and then linking it
 * under a parent with appendChild.
 */
#include "xmlnode.h"

#include "xmldocument.h"


const QString &XmlNode::tagName() const
{
    // A static empty string, so that the returned reference stays valid for the document node and
    // the null node.
    static const QString none;
    return isElement() ? m_doc->m_nodes.at(m_index).tag : none;
}

void XmlNode::setTagName(const QString &tag)
{
    if (isElement())
        m_doc->m_nodes[m_index].tag = tag;
}

QString XmlNode::text() const
{
    if (isNull())
        return QString();
    const auto &nodes = m_doc->m_nodes;
    const int first = nodes.at(m_index).firstChild;
    if (first < 0)
        return nodes.at(m_index).text;
    // Depth-first through the subtree, without recursion.
    QString result;
    // Each node's own text is added before its children's texts; for an element with text x and
    // children holding y and z, the result is xyz.
    int node = m_index;
    while (true) {
        result += nodes.at(node).text;
        // A child index is never 0, the document node, so > 0 means the node has a child.
        if (nodes.at(node).firstChild > 0) {
            node = nodes.at(node).firstChild;
            continue;
        }
        // With no child, climb to the first ancestor below the start that has a next sibling;
        // reaching the start itself ends the walk, so nodes after it are never visited.
        while (node != m_index && nodes.at(node).next < 0)
            node = nodes.at(node).parent;
        if (node == m_index)
            break;
        node = nodes.at(node).next;
    }
    return result;
}

QString XmlNode::ownText() const
{
    return isNull() ? QString() : m_doc->m_nodes.at(m_index).text;
}

void XmlNode::setText(const QString &text)
{
    if (isElement())
        m_doc->m_nodes[m_index].text = text;
}

bool XmlNode::hasAttribute(const QString &name) const
{
    if (!isElement())
        return false;
    for (const auto &attribute : m_doc->m_nodes.at(m_index).attributes) {
        if (attribute.first == name)
            return true;
    }
    return false;
}

QString XmlNode::attribute(const QString &name, const QString &defaultValue) const
{
    if (isElement()) {
        for (const auto &attribute : m_doc->m_nodes.at(m_index).attributes) {
            if (attribute.first == name)
                return attribute.second;
        }
    }
    return defaultValue;
}

void XmlNode::setAttribute(const QString &name, const QString &value)
{
    if (!isElement())
        return;
    auto &attributes = m_doc->m_nodes[m_index].attributes;
    // Replaces the value of the first attribute of that name in place, keeping its position; a new
    // name goes at the end.
    for (auto &attribute : attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    attributes.append(qMakePair(name, value));
}

const XmlAttributes &XmlNode::attributes() const
{
    static const XmlAttributes none;
    return isElement() ? m_doc->m_nodes.at(m_index).attributes : none;
}

int XmlNode::lineNumber() const
{
    return isElement() ? m_doc->m_nodes.at(m_index).line : 0;
}

XmlNode XmlNode::parentNode() const
{
    // A parent index of -1, as the document node has, gives the null node.
    return isNull() ? XmlNode() : XmlNode(m_doc, m_doc->m_nodes.at(m_index).parent);
}

XmlNode XmlNode::firstChild() const
{
    return isNull() ? XmlNode() : XmlNode(m_doc, m_doc->m_nodes.at(m_index).firstChild);
}

XmlNode XmlNode::nextSibling() const
{
    return isNull() ? XmlNode() : XmlNode(m_doc, m_doc->m_nodes.at(m_index).next);
}

XmlNode XmlNode::firstChildElement(const QString &tag) const
{
    for (XmlNode child = firstChild(); !child.isNull(); child = child.nextSibling()) {
        // There are no text nodes, so with an empty name the first child itself is returned.
        if (tag.isEmpty() || child.tagName() == tag)
            return child;
    }
    return XmlNode();
}

XmlNode XmlNode::appendChild(const XmlNode &child)
{
    // Refused for a null parent, for a node of another document, or when link refuses the pair;
    // the caller then gets the null node.
    if (isNull() || child.m_doc != m_doc || !m_doc->link(m_index, child.m_index))
        return XmlNode();
    return child;
}

XmlNode XmlNode::appendTextElement(const QString &tag, const QString &text)
{
    if (isNull())
        return XmlNode();
    XmlNode element = m_doc->createElement(tag);
    element.setText(text);
    return appendChild(element);
}
