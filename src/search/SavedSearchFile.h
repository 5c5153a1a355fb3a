#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A saved search (".ast"): a profile file as Windows peers write it, in
// Windows-1252 with CR LF, sections in the order they were added, each line
// "key=value" with the value unescaped up to the line end. Keys are matched
// without regard to case; a key added again keeps its first place and
// spelling and takes the later value. Nothing here knows the search window.
class SavedSearchFile
{
public:
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Entry> entries;
    };

    void add(const QString &section, const QString &key, const QString &value);
    const QList<Section> &sections() const { return m_sections; }
    // The entries of the first section of that name (any letter case), in
    // file order; none when it is missing.
    QList<Entry> section(const QString &name) const;
    QStringList sectionNames() const;

    // The first key or value that cannot be written so that it reads back
    // unchanged (a character outside Windows-1252, a line break; for keys
    // also "=", a leading "[" or ";", surrounding blanks or an empty key),
    // as "section/key"; "" when everything can be written.
    QString firstUnstorable(Entry *entry = nullptr) const;

    // The file's bytes; sections without entries are left out.
    QByteArray toBytes() const;
    // Writes the whole file at once (nothing of it when any part fails or
    // firstUnstorable is not empty). error gets the reason.
    bool save(const QString &path, QString *error = nullptr) const;

    // Reads the bytes: section headers, entries split at their first "=".
    // Blank lines, comments (";") and text before the first section are
    // passed over; a line without "=" inside a section goes to badLines.
    static SavedSearchFile parse(const QByteArray &bytes, QStringList *badLines = nullptr);
    // False (and the file untouched) when the file does not exist or
    // cannot be read.
    static bool load(const QString &path, SavedSearchFile *out, QStringList *badLines = nullptr,
                     QString *error = nullptr);

    // The text forms of values: the Boolean true as German installations
    // write it, dates "dd.MM.yyyy" with " hh:mm:ss" when the time is not
    // midnight.
    static QString trueText();
    static QString dateText(const QDateTime &value);
    // "Wahr", "True", "-1" read as true; "Falsch", "False", "0" as false
    // (any letter case); anything else: ok false.
    static bool readBool(const QString &text, bool *ok);
    // Both date forms; an invalid QDateTime when the text is neither.
    static QDateTime readDate(const QString &text);
    // True for an entry id: an optional "-" and digits only, in range.
    static bool isWholeNumber(const QString &text);
    // The ".ast" name for a chosen file name: the extension compared
    // without regard to case and appended only when missing.
    static QString withExtension(const QString &fileName);

    // An entry of a collection section: the INI key is the item, the value
    // the collection key (an entry id).
    struct CollectionEntry
    {
        QString item;
        QString key;
        bool byName = false;
    };
    enum class ItemRule {
        AnyText,      // the criteria lines: any item, the key an id
        IdOrName,     // the ticked details: the item an id equal to the key, or a name
        SameId,       // restoration steps, requirements: the item equals the key
    };
    // The entries of a section that may be taken under the rule; the lines
    // passed over go to rejected as "section: line".
    QList<CollectionEntry> collection(const QString &sectionName, ItemRule rule,
                                      QStringList *rejected) const;

private:
    // The section of a name and, per section, the entry of a key, by the
    // name's or key's case-folded form: a file of many keys is read and
    // built without comparing each key with every other.
    int sectionIndex(const QString &name) const;
    int appendSection(const QString &name);

    QList<Section> m_sections;
    QHash<QString, int> m_sectionByName;
    QList<QHash<QString, int>> m_entryByKey;
};
