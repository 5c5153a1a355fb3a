#include "core_ui/RtfText.h"

#include "core/Cp1252.h"

#include <QSet>
#include <QVector>

namespace RtfText {

namespace {

// Destinations whose text is no part of the document's body.
bool isSkippedDestination(const QByteArray &word)
{
    static const QSet<QByteArray> words{
        "fonttbl",   "colortbl",     "stylesheet", "info",      "pict",
        "header",    "headerl",      "headerr",    "headerf",   "footer",
        "footerl",   "footerr",      "footerf",    "listtable", "listoverridetable",
        "revtbl",    "rsidtbl",      "filetbl",    "themedata", "colorschememapping",
        "datastore", "latentstyles", "xmlnsbl",    "object",    "generator"};
    return words.contains(word);
}

QString specialChar(const QByteArray &word)
{
    if (word == "par" || word == "line" || word == "row" || word == "sect" || word == "page")
        return QStringLiteral("\n");
    if (word == "tab" || word == "cell")
        return QStringLiteral("\t");
    if (word == "emdash")
        return QString(QChar(0x2014));
    if (word == "endash")
        return QString(QChar(0x2013));
    if (word == "bullet")
        return QString(QChar(0x2022));
    if (word == "lquote")
        return QString(QChar(0x2018));
    if (word == "rquote")
        return QString(QChar(0x2019));
    if (word == "ldblquote")
        return QString(QChar(0x201C));
    if (word == "rdblquote")
        return QString(QChar(0x201D));
    return QString();
}

struct Group
{
    bool skip = false;
    int uc = 1; // stand-in characters after \uN
};

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

class Reader
{
public:
    explicit Reader(const QByteArray &rtf) : m_in(rtf) { m_groups.append(Group()); }

    QString run()
    {
        while (m_pos < m_in.size()) {
            const char c = m_in.at(m_pos++);
            switch (c) {
            case '{':
                m_groups.append(m_groups.last());
                break;
            case '}':
                if (m_groups.size() > 1)
                    m_groups.removeLast();
                m_pendingSkip = 0;
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
                break;
            default:
                textByte(c);
            }
        }
        return m_out;
    }

private:
    Group &group() { return m_groups.last(); }

    // A character of the body, unless it stands in for a \uN character.
    void put(const QString &text)
    {
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        if (!group().skip)
            m_out += text;
    }
    void textByte(char c) { put(Cp1252::decode(QByteArray(1, c))); }

    void controlSequence()
    {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in.at(m_pos);
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        case '\'': {
            const int hi = m_pos < m_in.size() ? hexValue(m_in.at(m_pos)) : -1;
            const int lo = m_pos + 1 < m_in.size() ? hexValue(m_in.at(m_pos + 1)) : -1;
            if (hi < 0 || lo < 0)
                return;
            m_pos += 2;
            textByte(char(hi * 16 + lo));
            return;
        }
        case '\\':
        case '{':
        case '}':
            put(QString(QLatin1Char(c)));
            return;
        case '~':
            put(QString(QChar(0x00A0)));
            return;
        case '_':
            put(QStringLiteral("-"));
            return;
        case '*':
            group().skip = true;
            return;
        case '\r':
        case '\n':
            put(QStringLiteral("\n"));
            return;
        default: // \- (optional hyphen) and unknown symbols
            return;
        }
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    void controlWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in.at(m_pos)))
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_in.size() && m_in.at(m_pos) >= '0' && m_in.at(m_pos) <= '9') {
            hasParam = true;
            param = param * 10 + (m_in.at(m_pos) - '0');
            ++m_pos;
        }
        if (negative)
            param = -param;
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos; // the delimiter belongs to the control word

        if (isSkippedDestination(word)) {
            group().skip = true;
            return;
        }
        if (word == "uc" && hasParam) {
            group().uc = int(qMax(0LL, param));
            return;
        }
        if (word == "u" && hasParam) {
            const qint64 code = param < 0 ? param + 65536 : param;
            put(QString(QChar(char16_t(code))));
            m_pendingSkip = group().uc;
            return;
        }
        const QString special = specialChar(word);
        if (!special.isEmpty())
            put(special);
    }

    const QByteArray &m_in;
    qsizetype m_pos = 0;
    QVector<Group> m_groups;
    int m_pendingSkip = 0;
    QString m_out;
};

} // namespace

QString toPlainText(const QByteArray &rtf)
{
    return Reader(rtf).run();
}

} // namespace RtfText
