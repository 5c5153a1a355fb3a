/*
 * Builds an XML tree in memory and writes it out in one pass. Elements are handles of document
 * pointer and node index; nodes and attributes are chained by index, with -1 as the end, because
 * the arrays may move while they grow. Names are kept once and compared by id, and values are
 * ranges of a shared text buffer that only grows. The handles do not own the document, so it has
 * to outlive them. Both toUtf8() and save() go through write(), which starts at node 0, the root.
 */
#include "VeldamarDocument.h"

#include "core/OutputFile.h"
#include "core/SedimoError.h"
#include "core/XmlText.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamWriter>

namespace {
const char kDeclaration[] = "<?xml version='1.0' encoding='UTF-8'?>";

// A text as element content: a CR goes as a character reference, since a
// reader turns a raw CR (with its LF) into a lone LF.
void writeContent(QXmlStreamWriter &w, const QString &text)
{
    // Start of the part not yet written. For "a\r\nb" the loop writes "a" and the reference for
    // the CR, sets this to 2, and the rest "\nb" follows after the loop.
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0;
         cr = text.indexOf(QLatin1Char('\r'), from)) {
        if (cr > from)
            w.writeCharacters(text.mid(from, cr - from));
        w.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    // Still 0 only if there was no CR, since one moves it to at least 1; the text then goes out
    // whole without a copy. A text ending in a CR has nothing left to write.
    if (from == 0)
        w.writeCharacters(text);
    else if (from < text.size())
        w.writeCharacters(text.mid(from));
}
} // namespace

// ------------------------------------------------------------- the element

VeldamarDocument &VeldamarElement::doc() const
{
    if (isNull())
        throw SedimoError::objectNotSet(QStringLiteral("VeldamarDocument"));
    return *m_doc;
}

QString VeldamarElement::name() const
{
    VeldamarDocument &d = doc();
    return d.m_names.at(d.m_nodes[size_t(m_index)].name);
}

VeldamarElement VeldamarElement::appendChild(const QString &name)
{
    VeldamarDocument &d = doc();
    VeldamarDocument::Node node;
    node.name = d.intern(name);
    // The index the new node is about to get. The parent is looked up only after the push_back,
    // which may move the array and leave an earlier reference dangling.
    const qint32 child = qint32(d.m_nodes.size());
    d.m_nodes.push_back(node);
    VeldamarDocument::Node &parent = d.m_nodes[size_t(m_index)];
    if (parent.lastChild < 0)
        parent.firstChild = child;
    else
        d.m_nodes[size_t(parent.lastChild)].next = child;
    parent.lastChild = child;
    return VeldamarElement(m_doc, child);
}

void VeldamarElement::setAttribute(const QString &name, const QString &value)
{
    VeldamarDocument &d = doc();
    const qint32 nameId = d.intern(name);
    qint32 len = 0;
    // A replaced value is not overwritten in the buffer, as the new one may be longer; the
    // attribute is pointed at the new range and the old bytes stay unused.
    const qint64 pos = d.store(value, len);
    VeldamarDocument::Node &node = d.m_nodes[size_t(m_index)];
    for (qint32 a = node.firstAttr; a >= 0; a = d.m_attrs[size_t(a)].next) {
        if (d.m_attrs[size_t(a)].name == nameId) {
            d.m_attrs[size_t(a)].valuePos = pos;
            d.m_attrs[size_t(a)].valueLen = len;
            return;
        }
    }
    VeldamarDocument::Attr attr;
    attr.name = nameId;
    attr.valuePos = pos;
    attr.valueLen = len;
    const qint32 id = qint32(d.m_attrs.size());
    d.m_attrs.push_back(attr);
    if (node.lastAttr < 0)
        node.firstAttr = id;
    else
        d.m_attrs[size_t(node.lastAttr)].next = id;
    node.lastAttr = id;
}

void VeldamarElement::appendText(const QString &text)
{
    VeldamarDocument &d = doc();
    VeldamarDocument::Node &node = d.m_nodes[size_t(m_index)];
    // A node has one contiguous range, so old and new text are joined and stored again: "ab"
    // followed by "c" adds "abc" to the buffer. Many small appends to one element therefore cost
    // far more buffer than one large one.
    const QString whole =
        node.textLen > 0 ? d.textAt(node.textPos, node.textLen) + text : text;
    qint32 len = 0;
    const qint64 pos = d.store(whole, len);
    VeldamarDocument::Node &again = d.m_nodes[size_t(m_index)];
    again.textPos = pos;
    again.textLen = len;
}

// ------------------------------------------------------------ the document

VeldamarDocument::VeldamarDocument()
{
    // Has to be the first node: root(), section() and write() all take index 0 for the root.
    Node root;
    root.name = intern(QStringLiteral("request"));
    m_nodes.push_back(root);
    VeldamarElement r = this->root();
    r.setAttribute(QStringLiteral("xmlns:xsd"),
                   QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    r.setAttribute(QStringLiteral("type"), QStringLiteral("datasync"));
    r.setAttribute(QStringLiteral("xsd:schemaLocation"), QStringLiteral("datensicherung.xsd"));
}

VeldamarElement VeldamarDocument::root()
{
    return VeldamarElement(this, 0);
}

VeldamarElement VeldamarDocument::section(const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The path must be absolute and begin with the root's own name; "/request" alone gives the
    // root, as the loop below then has no step to take.
    if (!path.startsWith(QLatin1Char('/')) || parts.isEmpty() ||
        m_names.at(m_nodes[0].name) != parts.first())
        return {};
    qint32 at = 0;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        // A name never used in the document gives -1, which matches no node, so the search ends in
        // a null element. Each level takes the first match and does not go back to try a later
        // sibling of the same name.
        const qint32 wanted = m_nameIds.value(parts.at(i), -1);
        qint32 c = m_nodes[size_t(at)].firstChild;
        while (c >= 0 && m_nodes[size_t(c)].name != wanted)
            c = m_nodes[size_t(c)].next;
        if (c < 0)
            return {};
        at = c;
    }
    return VeldamarElement(this, at);
}

qint32 VeldamarDocument::intern(const QString &name)
{
    const auto it = m_nameIds.constFind(name);
    if (it != m_nameIds.constEnd())
        return it.value();
    // The id is the name's position in m_names, so names must not be removed or reordered.
    const qint32 id = qint32(m_names.size());
    m_names.append(name);
    m_nameIds.insert(name, id);
    return id;
}

qint64 VeldamarDocument::store(const QString &text, qint32 &len)
{
    const QString safe = XmlText::filtered(text);
    // The resize below reserves the worst case of three bytes per UTF-16 unit; a surrogate pair
    // needs four for its two units. An "ä" reserves three, uses two, and the spare byte is cut off
    // after encoding.
    const qint64 pos = m_text.size();
    // Encoded straight into the buffer: no text of its own per value.
    m_text.resize(pos + safe.size() * 3);
    QStringEncoder encoder(QStringEncoder::Utf8);
    char *end = encoder.appendToBuffer(m_text.data() + pos, safe);
    m_text.resize(end - m_text.constData());
    len = qint32(m_text.size() - pos);
    return pos;
}

QString VeldamarDocument::textAt(qint64 pos, qint32 len) const
{
    return QString::fromUtf8(m_text.constData() + pos, len);
}

const QString &VeldamarDocument::textInto(QString &buffer, qint64 pos, qint32 len) const
{
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so len is enough room; the two
    // bytes of "ä" leave one character after the truncate. The returned reference is the buffer
    // itself and holds only until the next call with it.
    buffer.resize(len);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QChar *end = decoder.appendToBuffer(buffer.data(), QByteArrayView(m_text.constData() + pos, len));
    buffer.truncate(end - buffer.constData());
    return buffer;
}

bool VeldamarDocument::write(QIODevice &device) const
{
    // Goes to the device directly, before the stream writer has put out anything; the size leaves
    // out the terminating zero.
    if (device.write(kDeclaration, qint64(sizeof kDeclaration - 1)) !=
        qint64(sizeof kDeclaration - 1))
        return false;
    QXmlStreamWriter w(&device);
    w.setAutoFormatting(false);
    // Depth-first without recursion: each open element's next sibling waits
    // on the stack until its children are written.
    std::vector<qint32> open;
    QString text; // one buffer for every value, reused
    qint32 at = 0;
    for (;;) {
        const Node &n = m_nodes[size_t(at)];
        w.writeStartElement(m_names.at(n.name));
        // Attributes have to come before text and children, as the stream writer closes the start
        // tag with the first content.
        for (qint32 a = n.firstAttr; a >= 0; a = m_attrs[size_t(a)].next) {
            const Attr &attr = m_attrs[size_t(a)];
            w.writeAttribute(m_names.at(attr.name), textInto(text, attr.valuePos, attr.valueLen));
        }
        // An element's text comes before all its children, whatever the order in which they were
        // appended.
        if (n.textLen > 0)
            writeContent(w, textInto(text, n.textPos, n.textLen));
        if (n.firstChild >= 0) {
            open.push_back(at);
            at = n.firstChild;
            continue;
        }
        w.writeEndElement();
        // Up until an element with a sibling still to write.
        qint32 next = n.next;
        // Each pop closes a parent whose children are all written. For a root 0 with children 1
        // and 2, element 1 leads on to 2; after 2 there is no sibling, so 0 is popped and closed,
        // and next stays -1, which ends the outer loop.
        while (next < 0 && !open.empty()) {
            const qint32 parent = open.back();
            open.pop_back();
            w.writeEndElement();
            next = open.empty() && parent == 0 ? -1 : m_nodes[size_t(parent)].next;
            if (parent == 0)
                break;
        }
        if (next < 0)
            break;
        at = next;
    }
    return !w.hasError();
}

QByteArray VeldamarDocument::toUtf8() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    write(buffer);
    return bytes;
}

void VeldamarDocument::save(const QString &path) const
{
    OutputFile file(path, OutputFile::Earlier::Replace, QStringLiteral("VeldamarDocument"));
    // A short write of the declaration and an error of the stream writer both come back as false
    // and end in fail().
    if (!write(file.device()))
        file.fail();
    file.commit();
}
