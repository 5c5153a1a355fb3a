#include "IniFile.h"

#include "Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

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

bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// The file's lines without their line ends; false when it exists but cannot
// be read. A missing file gives no lines.
bool loadLines(const QString &path, QStringList &lines)
{
    lines.clear();
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString text = Cp1252::decode(f.readAll());
    if (text.isEmpty())
        return true;
    lines = text.split(QLatin1Char('\n'));
    // A final line end is no start of another line.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString &l : lines) {
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    return true;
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
    QStringList lines;
    if (!loadLines(m_path, lines))
        return QString();
    bool inSection = false;
    for (const QString &text : lines) {
        const Line line = parseLine(text);
        if (line.kind == Line::Kind::Section)
            inSection = sameName(line.name, section);
        else if (inSection && line.kind == Line::Kind::Entry && sameName(line.name, key))
            return profileValue(line.value);
    }
    return QString();
}

bool IniFile::write(const QString &section, const QString &key, const QString &value)
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    if (m_path.isEmpty() || sec.isEmpty() || k.isEmpty() || hasLineBreak(sec)
        || sec.contains(QLatin1Char(']')) || hasLineBreak(k) || k.contains(QLatin1Char('='))
        || k.startsWith(QLatin1Char('[')) || k.startsWith(QLatin1Char(';'))
        || hasLineBreak(value))
        return false;

    QStringList lines;
    if (!loadLines(m_path, lines))
        return false;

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
    for (const QString &l : lines)
        text += l + QLatin1String("\r\n");

    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Cp1252::encode(text);
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
