#include "mStringFunctions.h"

#include "Cp1252.h"
#include "ErrPtnr.h"
#include "FieldValue.h"
#include "OutputFile.h"
#include "PathParts.h"
#include "SedimoError.h"
#include "TextLiterals.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace mStringFunctions {
namespace {

const QString kModule = QStringLiteral("mStringFunctions");

// The Windows-1252 code of a character; characters the code page cannot hold
// get their Unicode value (above 255), so that no limit lets them through as
// the "?" they would be written as.
int ansiCode(QChar c)
{
    const QString one(c);
    if (!Cp1252::canEncode(one))
        return c.unicode() > 255 ? c.unicode() : 256;
    return static_cast<unsigned char>(Cp1252::encode(one).at(0));
}

// A character a UTF-8 reading may plausibly give: the Latin and general
// punctuation blocks without the C1 controls, and what Windows-1252 holds.
bool plausibleInUtf8(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF)
        || (c >= 0x2000 && c <= 0x206F))
        return true;
    return c > 0x9F && Cp1252::canEncode(QString(QChar(c)));
}

// A character that stands in a word as a letter does (a modifier letter
// such as "ˆ" is an accent standing alone, as punctuation does).
bool wordLetter(QChar c)
{
    return c.isLetter() && c.category() != QChar::Letter_Modifier;
}

// Whether bytes that are valid UTF-8 and read so as plausible text were
// written as Windows-1252 after all. A character beyond Latin-1 in two bytes
// reads in Windows-1252 as a letter and the next character; when that is
// punctuation, a symbol or a digit ("Ä–" are the bytes of "Ė", "Ç…" those of
// "ǅ"), the text was typed so in Windows-1252, unless the bytes also hold a
// sign that only UTF-8 writes: a Latin-1 character ("ä" reads "Ã¤" in
// Windows-1252, which no one types) or a character of three or four bytes.
bool looksWindows1252(const QByteArray &utf8)
{
    bool windows1252 = false;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8.at(i));
        if (lead < 0x80)
            continue;
        if (lead >= 0xE0 || lead <= 0xC3)
            return false;
        const QString read = Cp1252::decode(utf8.mid(i, 2));
        if (wordLetter(read.at(0)) && read.at(1).unicode() > 0x9F && !wordLetter(read.at(1)))
            windows1252 = true;
        ++i;
    }
    return windows1252;
}

} // namespace

QString replaceUmlauts(const QString &text)
{
    // Most texts hold none of the seven letters: those are handed back as
    // they are, without building a copy.
    const auto umlaut = [](QChar c) {
        const char16_t u = c.unicode();
        return u == u'ä' || u == u'ö' || u == u'ü' || u == u'Ä' || u == u'Ö' || u == u'Ü' ||
               u == u'ß';
    };
    qsizetype first = 0;
    while (first < text.size() && !umlaut(text.at(first)))
        ++first;
    if (first == text.size() && !text.isNull())
        return text;
    QString out;
    out.reserve(text.size() + 8);
    out += QStringView(text).left(first);
    for (QChar c : QStringView(text).mid(first)) {
        switch (c.unicode()) {
        case u'ä':
            out += QLatin1String("ae");
            break;
        case u'ö':
            out += QLatin1String("oe");
            break;
        case u'ü':
            out += QLatin1String("ue");
            break;
        case u'Ä':
            out += QLatin1String("Ae");
            break;
        case u'Ö':
            out += QLatin1String("Oe");
            break;
        case u'Ü':
            out += QLatin1String("Ue");
            break;
        case u'ß':
            out += QLatin1String("ss");
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

qint32 countOccurrences(const QString &text, const QString &part, qint32 compareMode)
{
    if (text.isEmpty() || part.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = compareMode == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    qint32 n = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(part, from, cs);
        if (at < 0)
            break;
        ++n;
        from = at + part.size(); // no overlap: "aaa" holds "aa" once
    }
    return n;
}

QString getLineAt(const QString &text, qint32 position)
{
    if (text.isEmpty() || position <= 0)
        return QString();
    // A position behind the end lies on the last line.
    const qsizetype pos = qMin<qsizetype>(position, text.size());
    // The last CR LF that lies wholly within the first pos characters.
    const qsizetype before = text.left(pos).lastIndexOf(kCrLf);
    const qsizetype start = before < 0 ? 0 : before + 2;
    const qsizetype after = text.indexOf(kCrLf, pos - 1);
    const qsizetype end = after < 0 ? text.size() : after;
    QString line = end > start ? text.mid(start, end - start) : QString();
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    return line;
}

QString repeatString(qint32 count, const QString &text)
{
    if (count <= 0 || text.isEmpty())
        return QString();
    return text.repeated(count);
}

QString checkAllowedChars(const QString &text, qint32 maxAnsiCode)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (ansiCode(c) > maxAnsiCode) {
            // A character outside the basic plane is named whole.
            const QString shown =
                c.isHighSurrogate() && i + 1 < text.size() ? text.mid(i, 2) : QString(c);
            return QStringLiteral("Sie dürfen das Zeichen '") + shown +
                   QStringLiteral("' nicht benutzen");
        }
    }
    return QString();
}

QString quoteCSV(const QString &text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString cleanFileName(const QString &text, const QString &replacement)
{
    static const QString forbidden = QStringLiteral("\\/:?*^\"<>|()");
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (forbidden.contains(c))
            out += replacement;
        else
            out += c;
    }
    return out;
}

bool isValidName(const QString &text)
{
    static const QString forbidden = QStringLiteral(" \\/:?*^\"<>|-");
    for (QChar c : text)
        if (forbidden.contains(c))
            return false;
    return true;
}

QString addBackslash(const QString &path)
{
    if (PathParts::endsWithSeparator(path))
        return path;
    return path + QLatin1Char('/');
}

QString getFolder(const QString &path)
{
    const PathParts p = PathParts::split(path);
    return p.lastSeparator < 0 ? path : path.left(p.lastSeparator);
}

QString getPathPart(const QString &path, bool wantFolder)
{
    if (path.trimmed().isEmpty())
        return QString();
    if (wantFolder && QFileInfo(path).isDir())
        return path;
    const PathParts p = PathParts::split(path);
    if (p.lastSeparator < 0) {
        // A bare drive means its root; the drive's own separator is "\".
        if (PathParts::isBareDrive(path))
            return path + QLatin1Char('\\');
        return path;
    }
    if (wantFolder)
        return p.folder;
    if (p.lastSeparator == path.size() - 1)
        return path.left(p.lastSeparator);
    return p.fileName;
}

void writeTextFile(const QString &text, const QString &path, bool append)
{
    if (!append) {
        // Written aside and put in place whole: an interrupted write leaves
        // the earlier file as it was.
        OutputFile::writeWhole(path, Cp1252::encode(text), OutputFile::Earlier::Replace, kModule);
        return;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw SedimoError::fileAccess(path, kModule);
    QByteArray bytes = Cp1252::encode(text);
    if (f.size() > 0)
        bytes.prepend("\r\n");
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw SedimoError::fileAccess(path, kModule);
}

QString decodeText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError() &&
        std::all_of(text.cbegin(), text.cend(),
                    [](QChar c) { return plausibleInUtf8(c.unicode()); }) &&
        !looksWindows1252(bytes))
        return text;
    return Cp1252::decode(bytes);
}

QString readTextFile(const QString &path)
{
    QFile f(path);
    if (!f.exists())
        throw SedimoError::fileNotFound(path, kModule);
    if (!f.open(QIODevice::ReadOnly))
        throw SedimoError::fileAccess(path, kModule);
    return decodeText(f.readAll());
}

QStringList splitToArray(const QString &text, const QString &delimiter)
{
    if (text.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {text}; // QString::split would cut between every character
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString unsplitArray(const QList<FieldValue> &list, const QString &delimiter, const QString &find,
                     const QString &replacement)
{
    ErrPtnr::Scope scope(kModule, QStringLiteral("Function unsplitArray() s String"));
    const bool escape = !find.isEmpty() && !replacement.isEmpty();
    QString joined;
    for (const FieldValue &e : list) {
        scope.step([&] {
            // A nested list or an object has no text form to join.
            if (e.isList() || e.isObject())
                throw SedimoError::typeMismatch(kModule);
            QString t = e.toString();
            if (escape)
                t.replace(find, replacement);
            joined += t + delimiter;
        });
    }
    scope.step([&] {
        if (!joined.isEmpty())
            joined.chop(qMin(delimiter.size(), joined.size()));
    });
    return joined;
}

QString unsplitArray(const QStringList &list, const QString &delimiter, const QString &find,
                     const QString &replacement)
{
    QList<FieldValue> values;
    values.reserve(list.size());
    for (const QString &s : list)
        values.append(FieldValue(s));
    return unsplitArray(values, delimiter, find, replacement);
}

qint32 indexInArray(const FieldValue &value, const QList<FieldValue> &list, qint32 lowerBound)
{
    const bool wantObject = value.isObject();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const FieldValue &e = list.at(i);
        if (e.isObject() != wantObject)
            continue;
        if (wantObject ? e.toObject() == value.toObject() : e == value)
            return lowerBound + static_cast<qint32>(i);
    }
    return lowerBound - 1;
}

qint32 indexInList(const FieldValue &value, const QList<FieldValue> &further)
{
    if (further.isEmpty())
        return -1;
    if (further.first().isList())
        return indexInArray(value, further.first().toList());
    return indexInArray(value, further);
}

void removeFromLongArray(QList<qint32> &list, qint32 index, qint32 upperIndex, qint32 fill)
{
    if (upperIndex < index)
        upperIndex = static_cast<qint32>(list.size()) - 1;
    // A block move over indexes outside the list would overwrite foreign memory.
    if (index < 0 || upperIndex < 0 || upperIndex >= list.size() || index > upperIndex)
        throw SedimoError::outOfRange(kModule);
    for (qint32 i = index; i < upperIndex; ++i)
        list[i] = list.at(i + 1);
    list[upperIndex] = fill;
}

QString trimBlanks(const QString &s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

QString htmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            continue;
        case '<':
            out += QStringLiteral("&lt;");
            continue;
        case '>':
            out += QStringLiteral("&gt;");
            continue;
        case '"':
            out += QStringLiteral("&quot;");
            continue;
        default:
            break;
        }
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        uint code = c.unicode();
        int len = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            len = 2;
        }
        const QString one = text.mid(i, len);
        if (len == 1 && Cp1252::canEncode(one))
            out += c;
        else
            out += QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
        i += len - 1;
    }
    return out;
}

QString oneLine(const QString &text, const QString &replacement)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += replacement;
        } else if (c == QLatin1Char('\n')) {
            out += replacement;
        } else {
            out += c;
        }
    }
    return out;
}

const QStringList &htmlPageHead()
{
    static const QStringList head = {
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
        QStringLiteral("<STYLE TYPE=\"Text/css\">"),
        QStringLiteral("<!--"),
        QStringLiteral("TABLE {font-family: Verdana; font-size: 8pt;}"),
        QStringLiteral("TH {background: #FFFFC0; color: #000000;}"),
        QStringLiteral("-->"),
        QStringLiteral("</STYLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY>"),
    };
    return head;
}

} // namespace mStringFunctions
