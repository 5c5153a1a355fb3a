#include "IniFile.h"

#include "Cp1252.h"
#include "OutputFile.h"
#include "SedimoError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

// One line of the file as the profile rules see it; the names and the value
// point into the line.
struct Line
{
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    QStringView name;  // section name or key, trimmed
    QStringView value; // entry value, trimmed (quotes still on)
};

Line parseLine(QStringView text)
{
    Line line;
    const QStringView t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line; // comment
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq > 0) {
        line.kind = Line::Kind::Entry;
        line.name = t.left(eq).trimmed();
        line.value = t.mid(eq + 1).trimmed();
    }
    return line;
}

// Calls f for each line of the text, without its line end (LF or CR LF); a
// final line end starts no further line.
template <class F> void forEachLine(QStringView text, F f)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(start, end - start);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        f(line);
        start = end + 1;
    }
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The form under which a name is looked up: folded per character as the
// case-insensitive comparison above folds it.
QString foldedName(QStringView name)
{
    QString out = name.toString();
    QChar *c = out.data();
    const qsizetype n = out.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (c[i].isHighSurrogate() && i + 1 < n && c[i + 1].isLowSurrogate()) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c[i], c[i + 1]));
            c[i] = QChar(QChar::highSurrogate(f));
            c[i + 1] = QChar(QChar::lowSurrogate(f));
            ++i;
        } else if (c[i].unicode() < 0x80) {
            if (c[i].unicode() >= 'A' && c[i].unicode() <= 'Z')
                c[i] = QChar(c[i].unicode() + ('a' - 'A'));
        } else {
            c[i] = QChar(QChar::toCaseFolded(c[i].unicode()));
        }
    }
    return out;
}

bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// What tells one state of a file from another without reading it.
struct Stamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool operator==(const Stamp &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modifiedNs == o.modifiedNs && changedNs == o.changedNs;
    }
};

qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// False when the file's state cannot be told (a missing file is a state).
bool stampOf(const QString &path, Stamp &stamp)
{
    stamp = Stamp();
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    stamp.exists = true;
    stamp.device = quint64(st.st_dev);
    stamp.inode = quint64(st.st_ino);
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    return true;
}

// A file's text and, for the reads, the first value of each key of each
// section.
struct Content
{
    Stamp stamp;
    // False while a change of the same size could still keep the stamp: the
    // file system keeps its times in steps (two seconds on some), so a file
    // read soon after it was modified is read again at each read until its
    // modification lies longer back than that.
    bool settled = true;
    QString text;
    QHash<QString, QHash<QString, QString>> values;
};

constexpr qint64 SettleNs = 2000000000;
constexpr int MaxCachedFiles = 32;

struct Cache
{
    QMutex mutex;
    QHash<QString, std::shared_ptr<const Content>> files;
    quint64 loads = 0;
};

Cache &cache()
{
    static Cache c;
    return c;
}

QString cacheKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void indexValues(Content &content)
{
    QHash<QString, QString> *section = nullptr;
    forEachLine(content.text, [&](QStringView text) {
        const Line line = parseLine(text);
        if (line.kind == Line::Kind::Section) {
            section = &content.values[foldedName(line.name)];
        } else if (section && line.kind == Line::Kind::Entry) {
            const QString key = foldedName(line.name);
            if (!section->contains(key))
                section->insert(key, line.value.toString());
        }
    });
}

void remember(const QString &key, std::shared_ptr<const Content> content)
{
    Cache &c = cache();
    if (c.files.size() >= MaxCachedFiles && !c.files.contains(key))
        c.files.clear();
    c.files.insert(key, std::move(content));
}

// The file's content as it is now, from memory when the file has not changed
// since it was read; nullptr when it exists but cannot be read. The caller
// holds the cache's lock.
std::shared_ptr<const Content> currentContent(const QString &path)
{
    Cache &c = cache();
    const QString key = cacheKey(path);
    Stamp stamp;
    if (!stampOf(path, stamp)) {
        c.files.remove(key);
        return nullptr;
    }
    const auto known = c.files.constFind(key);
    if (known != c.files.constEnd() && (*known)->settled && (*known)->stamp == stamp)
        return *known;

    // The stamp is taken before the content: a change while reading shows at
    // the next read as another stamp.
    auto content = std::make_shared<Content>();
    content->stamp = stamp;
    if (stamp.exists) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            c.files.remove(key);
            return nullptr;
        }
        content->text = Cp1252::decode(f.readAll());
        ++c.loads;
        const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
        content->settled = now - stamp.modifiedNs > SettleNs;
        indexValues(*content);
    }
    remember(key, content);
    return content;
}

// The value as the Windows reader hands it out: a pair of enclosing quotes
// (double or single) removed, at most MaxValueLength characters.
QString profileValue(QString value)
{
    if (value.size() >= 2) {
        const QChar q = value.front();
        if ((q == QLatin1Char('"') || q == QLatin1Char('\'')) && value.back() == q)
            value = value.mid(1, value.size() - 2);
    }
    return value.left(IniFile::MaxValueLength);
}

} // namespace

IniFile::IniFile(const QString &path) : m_path(path) {}

QStringList IniFile::sectionEntries(const QString &section) const
{
    QMutexLocker lock(&cache().mutex);
    const std::shared_ptr<const Content> content = currentContent(m_path);
    QStringList entries;
    if (!content)
        return entries;
    const QString wanted = foldedName(section);
    enum { Before, Inside, After } where = Before;
    forEachLine(content->text, [&](QStringView text) {
        if (where == After)
            return;
        const Line line = parseLine(text);
        if (line.kind == Line::Kind::Section) {
            if (where == Inside)
                where = After;
            else if (foldedName(line.name) == wanted)
                where = Inside;
            return;
        }
        const QStringView t = text.trimmed();
        if (where == Inside && !t.isEmpty() && !t.startsWith(QLatin1Char(';')))
            entries.append(t.toString());
    });
    return entries;
}

QString IniFile::read(const QString &section, const QString &key) const
{
    QMutexLocker lock(&cache().mutex);
    const std::shared_ptr<const Content> content = currentContent(m_path);
    if (!content)
        return QString();
    const auto sec = content->values.constFind(foldedName(section));
    if (sec == content->values.constEnd())
        return QString();
    const auto value = sec->constFind(foldedName(key));
    return value == sec->constEnd() ? QString() : profileValue(*value);
}

bool IniFile::write(const QString &section, const QString &key, const QString &value)
{
    return write(section, {{key, value}});
}

bool IniFile::write(const QString &section, const QList<std::pair<QString, QString>> &entries)
{
    const QString sec = section.trimmed();
    if (m_path.isEmpty() || entries.isEmpty() || sec.isEmpty() || !canStore(sec) ||
        sec.contains(QLatin1Char(']')))
        return false;
    for (const auto &[key, value] : entries) {
        const QString k = key.trimmed();
        if (k.isEmpty() || !canStore(k) || k.contains(QLatin1Char('=')) ||
            k.startsWith(QLatin1Char('[')) || k.startsWith(QLatin1Char(';')) || !canStore(value))
            return false;
    }

    // One write at a time, so that none builds on a state another replaces.
    QMutexLocker lock(&cache().mutex);
    const std::shared_ptr<const Content> current = currentContent(m_path);
    if (!current)
        return false;
    QStringList lines;
    forEachLine(current->text, [&](QStringView l) { lines.append(l.toString()); });

    // Each entry in turn, on the lines as the one before left them.
    bool changed = false;
    for (const auto &[key, value] : entries) {
        const QString k = key.trimmed();
        int sectionLine = -1;   // header of the first section of that name
        int lastEntryLine = -1; // last entry under a header of that name
        int keyLine = -1;
        QString storedKey;
        bool inSection = false;
        for (int i = 0; i < lines.size(); ++i) {
            const Line line = parseLine(lines.at(i));
            if (line.kind == Line::Kind::Section) {
                inSection = sameName(line.name, sec);
                if (inSection && sectionLine < 0) {
                    sectionLine = i;
                    lastEntryLine = i;
                }
            } else if (inSection && line.kind == Line::Kind::Entry) {
                lastEntryLine = i;
                if (keyLine < 0 && sameName(line.name, k)) {
                    keyLine = i;
                    storedKey = line.name.toString();
                }
            }
            if (keyLine >= 0)
                break;
        }

        if (keyLine >= 0) {
            const QString entry = storedKey + QLatin1Char('=') + value;
            // The file would be written as it stands (the map saves its
            // position at every redraw, most keys unchanged).
            if (lines.at(keyLine) == entry)
                continue;
            lines[keyLine] = entry;
        } else if (sectionLine >= 0) {
            lines.insert(lastEntryLine + 1, k + QLatin1Char('=') + value);
        } else {
            lines.append(QLatin1Char('[') + sec + QLatin1Char(']'));
            lines.append(k + QLatin1Char('=') + value);
        }
        changed = true;
    }
    if (!changed)
        return true;

    QString text;
    for (const QString &l : std::as_const(lines))
        text += l + QLatin1String("\r\n");

    try {
        OutputFile::writeWhole(m_path, Cp1252::encode(text), OutputFile::Earlier::Replace,
                               QStringLiteral("IniFile"));
    } catch (const SedimoError &) {
        return false;
    }

    // The copy in memory becomes what was written; the changed line is the
    // first of its key in that section, the one every read finds.
    auto written = std::make_shared<Content>(*current);
    written->text = std::move(text);
    for (const auto &[key, value] : entries)
        written->values[foldedName(sec)][foldedName(key.trimmed())] = value.trimmed();
    // Written just now from this very content: no need to read it back.
    written->settled = true;
    if (stampOf(m_path, written->stamp) && written->stamp.exists)
        remember(cacheKey(m_path), std::move(written));
    else
        cache().files.remove(cacheKey(m_path));
    return true;
}

bool IniFile::canStore(const QString &text)
{
    return !hasLineBreak(text) && Cp1252::canEncode(text);
}

bool IniFile::readsBackUnchanged(const QString &value)
{
    return canStore(value) && value.size() <= MaxValueLength &&
           profileValue(value.trimmed()) == value;
}

quint64 IniFile::fileLoads()
{
    QMutexLocker lock(&cache().mutex);
    return cache().loads;
}
