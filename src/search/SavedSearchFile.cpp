/*
 * Holds named sections of key and value pairs in memory and converts them to and from the bytes of
 * an INI-like text file. Sections and entries live in ordered lists, while two hashes keyed by
 * case-folded names give their positions, so both must be changed together. save checks each entry
 * before it writes, and its tests mirror the way parse splits and trims lines. The remaining
 * functions read and write the text forms of single values and filter a section by a rule on its
 * items.
 */
#include "search/SavedSearchFile.h"

#include "core/Cp1252.h"
#include "core/OutputFile.h"
#include "core/SedimoError.h"

#include <QFile>

namespace {

// A line break inside the text would end the entry early and turn the rest into a line of its own
// when read back.
bool ssfLineSafe(const QString &text)
{
    return Cp1252::canEncode(text) && !text.contains(QLatin1Char('\r')) &&
           !text.contains(QLatin1Char('\n'));
}

// Each test guards against one step of parse: "=" would end the key early, a leading "[" can be
// taken for a section header, ";" makes the line a comment, and outer blanks are trimmed away.
bool ssfKeySafe(const QString &key)
{
    return !key.isEmpty() && ssfLineSafe(key) && !key.contains(QLatin1Char('=')) &&
           !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';')) &&
           key.trimmed() == key;
}

} // namespace

int SavedSearchFile::sectionIndex(const QString &name) const
{
    return m_sectionByName.value(name.toCaseFolded(), -1);
}

// m_sections and m_entryByKey run in parallel: index s means the same section in both, so they
// grow together. The caller must have checked that the name is not there yet, or the hash would
// point to the new section and hide the earlier one.
int SavedSearchFile::appendSection(const QString &name)
{
    m_sections.append(Section{name, {}});
    m_entryByKey.append(QHash<QString, int>());
    const int s = int(m_sections.size()) - 1;
    m_sectionByName.insert(name.toCaseFolded(), s);
    return s;
}

void SavedSearchFile::add(const QString &section, const QString &key, const QString &value)
{
    int s = sectionIndex(section);
    if (s < 0)
        s = appendSection(section);
    // Taken only after a possible appendSection, since appending to m_sections can move its
    // elements and leave an earlier reference dangling.
    QList<Entry> &entries = m_sections[s].entries;
    const auto known = m_entryByKey[s].constFind(key.toCaseFolded());
    if (known != m_entryByKey[s].constEnd()) {
        entries[known.value()].value = value;
        return;
    }
    // The size before the append is the index the new entry gets, so this must come first.
    m_entryByKey[s].insert(key.toCaseFolded(), int(entries.size()));
    entries.append(Entry{key, value});
}

QList<SavedSearchFile::Entry> SavedSearchFile::section(const QString &name) const
{
    const int s = sectionIndex(name);
    return s < 0 ? QList<Entry>() : m_sections.at(s).entries;
}

QStringList SavedSearchFile::sectionNames() const
{
    QStringList names;
    for (const Section &s : m_sections)
        if (!s.entries.isEmpty())
            names.append(s.name);
    return names;
}

QString SavedSearchFile::firstUnstorable(Entry *entry) const
{
    for (const Section &s : m_sections) {
        for (const Entry &e : s.entries) {
            if (!ssfKeySafe(e.key) || !ssfLineSafe(e.value)) {
                if (entry)
                    *entry = e;
                // The slash keeps this from being empty even for an empty key, so an empty result
                // can stand for success.
                return s.name + QLatin1Char('/') + e.key;
            }
        }
    }
    return QString();
}

QByteArray SavedSearchFile::toBytes() const
{
    QString text;
    for (const Section &s : m_sections) {
        if (s.entries.isEmpty())
            continue;
        text += QLatin1Char('[') + s.name + QStringLiteral("]\r\n");
        for (const Entry &e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + QStringLiteral("\r\n");
    }
    return Cp1252::encode(text);
}

bool SavedSearchFile::save(const QString &path, QString *error) const
{
    // Checked before the file is opened for writing, so an entry that cannot be stored leaves an
    // existing file as it was.
    const QString bad = firstUnstorable();
    if (!bad.isEmpty()) {
        if (error)
            *error = bad;
        return false;
    }
    try {
        OutputFile::writeWhole(path, toBytes(), OutputFile::Earlier::Replace,
                               QStringLiteral("SavedSearchFile"));
    } catch (const SedimoError &e) {
        if (error)
            *error = e.description();
        return false;
    }
    return true;
}

SavedSearchFile SavedSearchFile::parse(const QByteArray &bytes, QStringList *badLines)
{
    SavedSearchFile f;
    const QString text = Cp1252::decode(bytes);
    // -1 means no section has begun, -2 means inside a repeated section whose lines are skipped;
    // from 0 on it is an index into m_sections.
    int current = -1;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        // A line with "[" but no "]" is not a header and falls through to be read as an entry of
        // the current section.
        if (trimmed.startsWith(QLatin1Char('['))) {
            const int close = trimmed.indexOf(QLatin1Char(']'));
            if (close > 0) {
                const QString name = trimmed.mid(1, close - 1).trimmed();
                // Only the first section of a name is read, as the profile
                // functions do.
                current = f.sectionIndex(name) >= 0 ? -2 : f.appendSection(name);
                continue;
            }
        }
        if (current == -1 || current == -2)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0) {
            if (badLines)
                badLines->append(f.m_sections.at(current).name + QStringLiteral(": ") + trimmed);
            continue;
        }
        // Only the key is trimmed. The value keeps its blanks and any further "=", so " a = b=c"
        // gives the key "a" and the value " b=c".
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1);
        QList<Entry> &entries = f.m_sections[current].entries;
        // A key that stands twice: the first line counts.
        const QString folded = key.toCaseFolded();
        if (!f.m_entryByKey[current].contains(folded)) {
            f.m_entryByKey[current].insert(folded, int(entries.size()));
            entries.append(Entry{key, value});
        }
    }
    return f;
}

bool SavedSearchFile::load(const QString &path, SavedSearchFile *out, QStringList *badLines,
                           QString *error)
{
    QFile in(path);
    if (!in.exists()) {
        if (error)
            *error = QStringLiteral("Die Datei existiert nicht.");
        return false;
    }
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = in.errorString();
        return false;
    }
    *out = parse(in.readAll(), badLines);
    return true;
}

QString SavedSearchFile::trueText()
{
    return QStringLiteral("Wahr");
}

QString SavedSearchFile::dateText(const QDateTime &value)
{
    // Midnight itself is therefore not written out; readDate restores it from the short form.
    if (value.time() == QTime(0, 0))
        return value.date().toString(QStringLiteral("dd.MM.yyyy"));
    return value.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// ok is written without a null check, so the caller must pass a valid pointer. The result false
// means something only when ok is true.
bool SavedSearchFile::readBool(const QString &text, bool *ok)
{
    const QString t = text.trimmed();
    for (const char *yes : {"Wahr", "True", "-1"}) {
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) {
            *ok = true;
            return true;
        }
    }
    for (const char *no : {"Falsch", "False", "0"}) {
        if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) {
            *ok = true;
            return false;
        }
    }
    *ok = false;
    return false;
}

QDateTime SavedSearchFile::readDate(const QString &text)
{
    const QString t = text.trimmed();
    // The long form is tried first; a text with a date alone does not match it and goes on to the
    // short form, which gets midnight as its time.
    QDateTime d = QDateTime::fromString(t, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    if (d.isValid())
        return d;
    const QDate day = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

bool SavedSearchFile::isWholeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    // toLongLong alone would also accept surrounding blanks and a leading "+", so the characters
    // are checked first. A lone "-" fails through the size test.
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) &&
            !(i == 0 && ch == QLatin1Char('-') && text.size() > 1))
            return false;
    }
    // Digits alone can still be too large: "9223372036854775808" is one above the 64-bit range and
    // gives false.
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

QString SavedSearchFile::withExtension(const QString &fileName)
{
    if (fileName.endsWith(QLatin1String(".ast"), Qt::CaseInsensitive))
        return fileName;
    // Another extension is kept in front, so "list.txt" becomes "list.txt.ast".
    return fileName + QStringLiteral(".ast");
}

QList<SavedSearchFile::CollectionEntry>
SavedSearchFile::collection(const QString &sectionName, ItemRule rule, QStringList *rejected) const
{
    QList<CollectionEntry> out;
    for (const Entry &e : section(sectionName)) {
        bool take = isWholeNumber(e.value) && !e.key.isEmpty();
        bool byName = false;
        // The comparison is by text, not by number: under SameId "12=12" is taken and "012=12" is
        // rejected, while under IdOrName "012=12" is taken with byName set.
        if (take && rule == ItemRule::SameId)
            take = e.key == e.value;
        else if (take && rule == ItemRule::IdOrName)
            byName = e.key != e.value;
        if (!take) {
            if (rejected)
                rejected->append(sectionName + QStringLiteral(": ") + e.key + QLatin1Char('=') +
                                 e.value);
            continue;
        }
        out.append(CollectionEntry{e.key, e.value, byName});
    }
    return out;
}
