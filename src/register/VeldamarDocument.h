#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;
class VeldamarDocument;

// One element of a Veldamar backup under construction: a handle into its
// document, cheap to copy. A null element (section() finding nothing) makes
// every call on it fail with SedimoError 91, as using an unset object does.
class VeldamarElement
{
public:
    VeldamarElement() = default;
    bool isNull() const { return m_doc == nullptr || m_index < 0; }
    QString name() const;

    // A new child element after the existing ones; returned for filling.
    VeldamarElement appendChild(const QString &name);
    // A new section element below this one (the root): the same as
    // appendChild, named for what the writers do with it.
    VeldamarElement appendSection(const QString &name) { return appendChild(name); }
    // Attributes stay in the order of their first setting; setting one again
    // replaces its value in place.
    void setAttribute(const QString &name, const QString &value);
    // Adds to the element's text. Characters XML 1.0 cannot hold are left out.
    void appendText(const QString &text);

private:
    friend class VeldamarDocument;
    VeldamarElement(VeldamarDocument *doc, qint32 index) : m_doc(doc), m_index(index) {}
    VeldamarDocument &doc() const;

    VeldamarDocument *m_doc = nullptr;
    qint32 m_index = -1;
};

// The XML data backup for the records system Veldamar, held in memory until
// it is saved whole. The elements keep the order in which they were appended
// and their attributes the order in which they were set; the file carries
// the declaration `<?xml version='1.0' encoding='UTF-8'?>`, no byte-order
// mark and no whitespace between elements. The nodes sit in flat arrays with
// their texts in one UTF-8 buffer, so a backup of some hundred megabytes
// needs little more memory than its file.
class VeldamarDocument
{
public:
    // The skeleton: the root `request` with `xmlns:xsd` (the schema instance
    // namespace), `type` "datasync" and `xsd:schemaLocation`
    // "datensicherung.xsd", in that order.
    VeldamarDocument();
    VeldamarDocument(const VeldamarDocument &) = delete;
    VeldamarDocument &operator=(const VeldamarDocument &) = delete;

    VeldamarElement root();
    // The element at an absolute path of first matching children
    // ("/request/dokumentationsschritte"); a null element when there is none.
    VeldamarElement section(const QString &path);

    QByteArray toUtf8() const;
    // Writes the document as an OutputFile: a failed save leaves no file
    // (and an earlier file as it was) and throws SedimoError 75.
    void save(const QString &path) const;

private:
    friend class VeldamarElement;
    struct Node
    {
        qint32 name;
        qint32 firstChild = -1, lastChild = -1, next = -1;
        qint32 firstAttr = -1, lastAttr = -1;
        qint64 textPos = 0;
        qint32 textLen = 0;
    };
    struct Attr
    {
        qint32 name;
        qint32 next = -1;
        qint64 valuePos = 0;
        qint32 valueLen = 0;
    };

    qint32 intern(const QString &name);
    qint64 store(const QString &text, qint32 &len);
    bool write(QIODevice &device) const;
    QString textAt(qint64 pos, qint32 len) const;
    // The same into a buffer kept by the caller.
    const QString &textInto(QString &buffer, qint64 pos, qint32 len) const;

    std::vector<Node> m_nodes;
    std::vector<Attr> m_attrs;
    QByteArray m_text;
    QStringList m_names;
    QHash<QString, qint32> m_nameIds;
};
