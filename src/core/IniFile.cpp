#include "IniFile.h"

#include "Cp1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

namespace {

// One line of the file as the profile rules see it.
struct Line
{
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    QString name;  // section name or key, trimmed
    QString value; // entry value, trimmed (quotes still on)
};

Line parseLine(const QString &text)
{
    Line line;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const int close = t.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line; // comment
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq > 0) {
        line.kind = Line::Kind::Entry;
        line.name = t.left(eq).trimmed();
        line.value = t.mid(eq + 1).trimmed();
    }
    return line;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The form under which a name is looked up: folded per character as the
// case-insensitive comparison above folds it.
QString foldedName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const uint c : name.toUcs4()) {
        const char32_t f = QChar::toCaseFolded(char32_t(c));
        if (QChar::requiresSurrogates(f)) {
            out += QChar(QChar::highSurrogate(f));
            out += QChar(QChar::lowSurrogate(f));
        } else {
            out += QChar(char16_t(f));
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

// A file's lines and, for the reads, the first value of each key of each
// section (names folded).
struct Content
{
    Stamp stamp;
    // False while a change of the same size could still keep the stamp: the
    // file system keeps its times in steps (two seconds on some), so a file
    // read soon after it was modified is read again at each read until its
    // modification lies longer back than that.
    bool settled = true;
    QStringList lines;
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
    for (const QString &text : std::as_const(content.lines)) {
        const Line line = parseLine(text);
        if (line.kind == Line::Kind::Section) {
            section = &content.values[foldedName(line.name)];
        } else if (section && line.kind == Line::Kind::Entry) {
            const QString key = foldedName(line.name);
            if (!section->contains(key))
                section->insert(key, line.value);
        }
    }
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
        const QString text = Cp1252::decode(f.readAll());
        ++c.loads;
        if (!text.isEmpty()) {
            content->lines = text.split(QLatin1Char('\n'));
            // A final line end is no start of another line.
            if (text.endsWith(QLatin1Char('\n')))
                content->lines.removeLast();
            for (QString &l : content->lines) {
                if (l.endsWith(QLatin1Char('\r')))
                    l.chop(1);
            }
        }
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
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    if (m_path.isEmpty() || sec.isEmpty() || k.isEmpty() || !canStore(sec) ||
        sec.contains(QLatin1Char(']')) || !canStore(k) || k.contains(QLatin1Char('=')) ||
        k.startsWith(QLatin1Char('[')) || k.startsWith(QLatin1Char(';')) || !canStore(value))
        return false;

    // One write at a time, so that none builds on a state another replaces.
    QMutexLocker lock(&cache().mutex);
    const std::shared_ptr<const Content> current = currentContent(m_path);
    if (!current)
        return false;
    QStringList lines = current->lines;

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
                storedKey = line.name;
            }
        }
        if (keyLine >= 0)
            break;
    }

    if (keyLine >= 0) {
        lines[keyLine] = storedKey + QLatin1Char('=') + value;
    } else if (sectionLine >= 0) {
        lines.insert(lastEntryLine + 1, k + QLatin1Char('=') + value);
    } else {
        lines.append(QLatin1Char('[') + sec + QLatin1Char(']'));
        lines.append(k + QLatin1Char('=') + value);
    }

    QString text;
    for (const QString &l : std::as_const(lines))
        text += l + QLatin1String("\r\n");

    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Cp1252::encode(text);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;

    // The copy in memory becomes what was written; the changed line is the
    // first of its key in that section, the one every read finds.
    auto written = std::make_shared<Content>(*current);
    written->lines = std::move(lines);
    written->values[foldedName(sec)][foldedName(k)] = value.trimmed();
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

quint64 IniFile::fileLoads()
{
    QMutexLocker lock(&cache().mutex);
    return cache().loads;
}
