/*
 * Turns RTF bytes into edits on a text cursor in one forward pass. Reader::run hands each byte to
 * the group stack, the control-word parser or textByte, and the destination of the innermost group
 * decides where content goes. Body text passes through two buffers: raw bytes wait in m_bytes
 * until they are decoded, then gather in m_text until the format changes or the paragraph ends. A
 * buffer has to be flushed before the state it depends on changes, hence the many flush calls.
 * Reading goes on after a fault unless groups nest too deep or the input runs out.
 */
#include "core_ui/RtfReader.h"

#include "core/Cp1252.h"
#include "core_ui/RichTextSink.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>

#include <memory>

namespace RtfReader {

namespace {

// Where a group's content goes. A nested group inherits it from its parent, so whatever stands
// inside a Skip group is skipped as well.
enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

// A new field must also enter operator==, because put() relies on that comparison to notice a
// format change and would otherwise merge two differently formatted runs.
struct CharState
{
    bool bold = false, italic = false, underline = false, strike = false;
    // The number given by \fN, a key into m_fonts and not a position in the font table.
    int font = 0;
    // The default of 24 half points is 12 pt.
    int halfPoints = 24;
    int color = 0;
    bool operator==(const CharState &o) const
    {
        return bold == o.bold && italic == o.italic && underline == o.underline &&
               strike == o.strike &&
               font == o.font && halfPoints == o.halfPoints && color == o.color;
    }
    bool operator!=(const CharState &o) const { return !(*this == o); }
};

struct ParaState
{
    // Lengths are in twips; align is 0 for left, 1 for right and 2 for centred.
    int left = 0, first = 0, right = 0, align = 0;
    QList<int> tabs;
};

struct Picture
{
    QString kind; // "png", "jpeg" or "" (another kind: dropped quietly)
    int goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
    // Digits as they came in, two to a byte, with blanks and line ends already left out.
    QByteArray hex;
    QByteArray raw; // \bin data
    // Set by a character that is no hex digit, or by an unsupported kind; it is reported only when
    // kind is set.
    bool bad = false;
    bool tooLarge = false;
};

// The state that '{' copies and '}' throws away, which is how formatting set inside a group ends
// with it.
struct Group
{
    CharState ch;
    ParaState para;
    Dest dest = Dest::Text;
    int uc = 1;
    // True only for the group that holds the \pict word itself, so closing a group nested inside
    // the picture does not finish it early.
    bool ownsPicture = false;
};

// Returns -1 for anything that is no hex digit; callers test for a negative value.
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

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Destinations whose content is no part of the body (read past).
bool isSkippedDestination(const QByteArray &w)
{
    // \fldinst is listed and \fldrslt is not, so of a field only the result reaches the text. The
    // whole word must match, in exact case.
    static const QList<QByteArray> words{
        "stylesheet", "info",      "header",    "headerl",    "headerr",   "headerf",
        "footer",     "footerl",   "footerr",   "footerf",    "listtable", "listoverridetable",
        "revtbl",     "rsidtbl",   "filetbl",   "themedata",  "colorschememapping",
        "datastore",  "latentstyles", "xmlnstbl", "object",   "generator", "fldinst",
        "nonshppict", "footnote",  "annotation", "pgdsctbl",  "xe",        "tc",
        "bkmkstart",  "bkmkend",   "txe",       "objdata",    "shpinst",   "sp",
        "pntext",     "pntxta",    "pntxtb",    "userprops",  "docvar",    "template"};
    return words.contains(w);
}

// One instance reads one input, since buffers and tables are not reset between runs. Input and
// cursor are held by reference and must outlive it.
class Reader
{
public:
    Reader(const QByteArray &in, QTextCursor &cursor) : m_in(in), m_cursor(cursor)
    {
        m_base = RichTextFormat::baseFormat(*cursor.document());
    }

    Result run()
    {
        // Tested before the edit block opens, so input without this header inserts nothing at the
        // cursor.
        if (!m_in.startsWith("{\\rtf")) {
            fail(m_in.isEmpty() ? QStringLiteral("Die Datei ist leer.")
                                : QStringLiteral("Die Datei ist kein RTF-Dokument."));
            return m_result;
        }
        // Makes the whole insertion one undo step. The loop below has no return in it, so the
        // matching endEditBlock is always reached.
        m_cursor.beginEditBlock();
        m_groups.reserve(kMaxDepth + 2);
        // A bottom group outside the document's own one. It is never removed, so group() stays
        // valid even after the last '}'.
        m_groups.append(Group());
        // Each pass consumes at least one byte, so the loop ends on any input.
        while (m_pos < m_in.size() && !m_stop) {
            const char c = m_in.at(m_pos++);
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
                break;
            case '\0':
                fail(QStringLiteral("Die Datei enthält ungültige Zeichen."));
                break;
            default:
                textByte(c);
            }
        }
        // More than the bottom group left here means that a '}' is missing. What was read is still
        // written out below.
        if (!m_stop && m_groups.size() > 1)
            fail(QStringLiteral("Die Datei endet vorzeitig."));
        flushBytes();
        flushText();
        // After a proper end closeGroup has already formatted the last paragraph; by now its group
        // is gone and the bottom group's defaults would overwrite that.
        if (!m_finished)
            finishParagraph();
        m_cursor.endEditBlock();
        return m_result;
    }

private:
    Group &group() { return m_groups.last(); }

    // Keeps only the first fault and does not stop the reading; a caller that wants to stop sets
    // m_stop or moves m_pos itself.
    void fail(const QString &why)
    {
        if (m_result.ok) {
            m_result.ok = false;
            m_result.error = why;
        }
    }

    // ------------------------------------------------------------ groups

    void openGroup()
    {
        flushBytes();
        // The size includes the bottom group, so 200 nested groups are accepted and the 201st ends
        // the reading.
        if (m_groups.size() > kMaxDepth) {
            fail(QStringLiteral("Die Datei ist zu tief verschachtelt."));
            m_stop = true;
            return;
        }
        endFallback();
        Group g = group();
        // The copy takes over the parent's destination and formats, but not the duty to finish its
        // picture.
        g.ownsPicture = false;
        m_groups.append(g);
    }

    void closeGroup()
    {
        // Must come before the group is removed, as waiting bytes belong to its destination and
        // format.
        flushBytes();
        endFallback();
        if (m_groups.size() <= 2) {
            // The document's own group ends: its last paragraph takes the
            // paragraph format in force, and nothing after it is read.
            flushText();
            finishParagraph();
            m_finished = true;
            m_stop = true;
            m_groups.resize(1);
            return;
        }
        // From here on group() is the parent, whose destination decides whether a finished picture
        // is shown.
        const Group closed = m_groups.takeLast();
        if (closed.ownsPicture)
            finishPicture();
        // Catches a last font name without a closing ';' when the table itself ends.
        if (closed.dest == Dest::FontTable && !m_fontName.isEmpty() &&
            group().dest != Dest::FontTable)
            storeFont();
    }

    // A \uN's stand-in characters were cut short by a group or the end.
    void endFallback()
    {
        if (m_fallback > 0)
            fail(QStringLiteral("Ein Unicode-Zeichen ist unvollständig."));
        m_fallback = 0;
    }

    // ------------------------------------------------------------ text

    void textByte(char c)
    {
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        const Dest d = group().dest;
        if (d == Dest::Skip)
            return;
        if (d == Dest::Picture) {
            pictureHex(c);
            return;
        }
        if (d == Dest::ColorTable) {
            if (c == ';') {
                // For "\colortbl ;\red255\green0\blue0;" the first ';' appends an invalid colour
                // as entry 0 and the second appends red as entry 1, which \cf1 then picks.
                m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_colorSet = false;
            }
            return;
        }
        // Bytes from 0x80 up wait in m_bytes, so that a character made of several bytes is decoded
        // in one piece.
        if (uchar(c) < 0x80) {
            flushBytes();
            put(QString(QLatin1Char(c)));
        } else {
            m_bytes += c;
        }
    }

    // Takes decoded text to the font name or the body; other destinations drop it.
    void put(const QString &text)
    {
        const Dest d = group().dest;
        if (d == Dest::FontTable) {
            for (const QChar ch : text) {
                if (ch == QLatin1Char(';'))
                    storeFont();
                else
                    m_fontName += ch;
            }
            return;
        }
        if (d != Dest::Text)
            return;
        startContent();
        // m_text holds a single format at a time. Text of another format forces out the old run
        // first, under the format it was gathered with.
        if (m_textState != group().ch)
            flushText();
        m_textState = group().ch;
        // The tab is written only when text follows, so "a\cell b\cell\row" gives "a", a tab and
        // "b" without a trailing tab.
        if (m_cellPending) {
            m_text += QLatin1Char('\t');
            m_cellPending = false;
        }
        m_text += text;
    }

    // Decodes the waiting bytes under the present group and format. Call it before changing
    // either, or earlier characters take on the later state.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QByteArray bytes = m_bytes;
        m_bytes.clear();
        // Without a decoder the bytes are read as Windows-1252.
        if (m_decoder && m_decoder->isValid()) {
            put(m_decoder->decode(bytes));
            return;
        }
        put(Cp1252::decode(bytes));
    }

    QTextCharFormat formatOf(const CharState &s) const
    {
        // Starts from the document's base format, so whatever is not set below keeps its value
        // from there. An unknown font number leaves the family alone.
        QTextCharFormat f = m_base;
        const QString family = m_fonts.value(s.font);
        if (!family.isEmpty())
            f.setFontFamilies({family});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        f.setFontStrikeOut(s.strike);
        // Entry 0 of the table is the automatic colour.
        if (s.color > 0 && s.color < m_colors.size() && m_colors.at(s.color).isValid())
            f.setForeground(m_colors.at(s.color));
        return f;
    }

    void flushText()
    {
        if (m_text.isEmpty())
            return;
        m_cursor.insertText(m_text, formatOf(m_textState));
        m_text.clear();
    }

    // ------------------------------------------------------------ paragraphs

    // Content arrives: a paragraph ended before it begins a new one.
    void startContent()
    {
        // The block is inserted late, on the first content after a paragraph end, so a closing
        // \par leaves no empty paragraph behind. While m_parPending is set, m_text is empty, which
        // lets callers start the block before they flush.
        if (!m_parPending)
            return;
        m_parPending = false;
        m_cursor.insertBlock();
    }

    void setBlockFormat()
    {
        // Uses the paragraph state at the moment the paragraph ends, so settings made in the
        // middle of it count for all of it. Block properties not set here are kept.
        QTextBlockFormat f = m_cursor.blockFormat();
        const ParaState &p = group().para;
        RichTextFormat::Indents in;
        in.left = p.left;
        in.first = p.first;
        in.right = p.right;
        in.tabs = p.tabs;
        RichTextFormat::setIndents(f, in);
        RichTextFormat::setAlignment(f, p.align);
        m_cursor.setBlockFormat(f);
    }

    void endParagraph()
    {
        flushBytes();
        // A second \par in a row starts the block that the first left pending: "a\par\par b" gives
        // "a", an empty paragraph and "b".
        startContent();
        flushText();
        setBlockFormat();
        m_cellPending = false;
        m_parPending = true;
    }

    void finishParagraph()
    {
        // The last paragraph has already been formatted by endParagraph, and no new one has begun.
        if (m_parPending)
            return;
        setBlockFormat();
    }

    // ------------------------------------------------------------ tables

    void storeFont()
    {
        // Clears the collected name even when it is blank, so the next entry starts empty. A
        // repeated font number replaces the earlier name.
        QString name = m_fontName.trimmed();
        m_fontName.clear();
        if (!name.isEmpty())
            m_fonts.insert(m_fontNumber, name);
    }

    // ------------------------------------------------------------ pictures

    void pictureHex(char c)
    {
        if (!m_picture)
            return; // a picture nested in another ended it
        Picture &p = *m_picture;
        if (c == ' ' || c == '\t')
            return;
        if (p.bad || p.tooLarge)
            return;
        if (hexValue(c) < 0) {
            p.bad = true;
            return;
        }
        // Two digits make a byte, so the limit is twice the byte limit. Clearing the buffer gives
        // up the data already gathered, and later digits are ignored.
        if (p.hex.size() >= 2 * kMaxPictureBytes) {
            p.tooLarge = true;
            p.hex.clear();
            return;
        }
        p.hex += c;
    }

    // Runs once the picture's group is off the stack. Moving m_picture out leaves it null, ready
    // for the next \pict.
    void finishPicture()
    {
        std::unique_ptr<Picture> p = std::move(m_picture);
        if (!p || group().dest == Dest::Skip)
            return;
        // Tested before the faults below, so an unsupported picture raises no error even though it
        // is marked bad.
        if (p->kind.isEmpty())
            return; // a kind this program does not show (metafiles, bitmaps)
        if (p->tooLarge) {
            fail(QStringLiteral("Ein Bild ist zu groß."));
            return;
        }
        if (p->bad || p->hex.size() % 2 != 0) {
            fail(QStringLiteral("Ein Bild ist beschädigt."));
            return;
        }
        // Data from \bin takes precedence over hex digits.
        const QByteArray bytes = p->raw.isEmpty() ? QByteArray::fromHex(p->hex) : p->raw;
        int w = p->goalW, h = p->goalH;
        // A size beyond a few metres of paper is no size: the picture's own.
        constexpr int kMaxTw = 1440 * 100;
        // If either side is unusable both are set to 0, so that one good side does not distort the
        // picture.
        if (w <= 0 || h <= 0 || w > kMaxTw || h > kMaxTw)
            w = h = 0;
        else {
            // A goal width of 1440 twips at \picscalex50 becomes 720. The scale is held between 1
            // and 1000 percent.
            w = int(qint64(w) * qBound(1, p->scaleX, 1000) / 100);
            h = int(qint64(h) * qBound(1, p->scaleY, 1000) / 100);
        }
        const QTextImageFormat f =
            RichTextFormat::addPicture(*m_cursor.document(), bytes, w, h);
        // An empty name is how addPicture reports that it could not use the bytes.
        if (f.name().isEmpty()) {
            fail(QStringLiteral("Ein Bild ist beschädigt."));
            return;
        }
        // Text read earlier must be in the document before the picture, or the two would change
        // places.
        flushBytes();
        startContent();
        flushText();
        m_cursor.insertImage(f);
        ++m_result.pictures;
    }

    // ------------------------------------------------------------ control

    void controlSequence()
    {
        if (m_pos >= m_in.size()) {
            fail(QStringLiteral("Die Datei endet vorzeitig."));
            return;
        }
        const char c = m_in.at(m_pos);
        // The letter is not consumed here; controlWord starts at m_pos and needs it.
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        case '\'': {
            if (m_pos + 1 >= m_in.size()) {
                m_pos = m_in.size();
                fail(QStringLiteral("Die Datei endet vorzeitig."));
                return;
            }
            // \'e4 gives 14 * 16 + 4 = 228. If a digit is wrong, m_pos stays put and the two
            // characters are read again as ordinary input.
            const int hi = hexValue(m_in.at(m_pos));
            const int lo = hexValue(m_in.at(m_pos + 1));
            if (hi < 0 || lo < 0) {
                fail(QStringLiteral("Ein Zeichen ist ungültig kodiert."));
                return;
            }
            m_pos += 2;
            if (m_fallback > 0) {
                --m_fallback;
                return;
            }
            const Dest d = group().dest;
            // Values below 0x80 are gathered too, since the second byte of a double-byte character
            // may lie there.
            if (d == Dest::Text || d == Dest::FontTable)
                m_bytes += char(hi * 16 + lo);
            return;
        }
        case '\\':
        case '{':
        case '}':
            symbol(QString(QLatin1Char(c)));
            return;
        case '~':
            symbol(QString(QChar(0x00A0)));
            return;
        case '_':
            symbol(QStringLiteral("-"));
            return;
        case '*':
            // Stays set until the next control word, which reads and clears it.
            m_starred = true;
            return;
        case '\r':
        case '\n':
            // A backslash before a line end means the same as \par.
            if (group().dest == Dest::Text)
                endParagraph();
            return;
        case '\0':
            fail(QStringLiteral("Die Datei enthält ungültige Zeichen."));
            return;
        default: // \- (optional hyphen), \: and other symbols
            return;
        }
    }

    // For characters that arrive already decoded. Waiting bytes go out first to keep the order.
    void symbol(const QString &text)
    {
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        if (group().dest == Dest::Picture || group().dest == Dest::ColorTable)
            return;
        flushBytes();
        put(text);
    }

    // Reads letters, an optional signed number and one blank, then acts by destination. The order
    // of the tests below matters, as earlier ones keep words from later ones.
    void controlWord()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in.at(m_pos)) && m_pos - start < 32)
            ++m_pos;
        while (m_pos < m_in.size() && isLetter(m_in.at(m_pos)))
            ++m_pos; // an overlong word is read past
        const QByteArray word = m_in.mid(start, qMin<qsizetype>(m_pos - start, 32));
        bool hasParam = false;
        bool negative = false;
        qint64 param = 0;
        if (m_pos < m_in.size() && m_in.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && m_in.at(m_pos) >= '0' && m_in.at(m_pos) <= '9') {
            hasParam = true;
            // Ten digits fit easily in 64 bits; further ones are consumed but not added, so the
            // value cannot overflow.
            if (++digits <= 10)
                param = param * 10 + (m_in.at(m_pos) - '0');
            ++m_pos;
        }
        if (digits > 10)
            fail(QStringLiteral("Ein Zahlenwert ist zu lang."));
        if (negative)
            param = -param;
        // Only one blank is swallowed; a second one is text.
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos; // the delimiter belongs to the control word
        const bool starred = m_starred;
        m_starred = false;
        const int p = int(qBound<qint64>(-2147483647LL, param, 2147483647LL));

        if (word == "bin") {
            binary(hasParam ? param : 0);
            return;
        }
        if (m_fallback > 0) {
            // A control word stands in for one character of a \uN.
            --m_fallback;
            return;
        }
        Group &g = group();
        if (g.dest == Dest::Skip)
            return;
        // An optional destination is skipped as a whole, even when its word is otherwise known,
        // with \shppict as the one exception.
        if (starred && word != "shppict") {
            flushBytes();
            g.dest = Dest::Skip;
            return;
        }
        if (g.dest == Dest::Picture) {
            pictureWord(word, hasParam, p);
            return;
        }
        if (word == "shppict")
            return; // its picture is read; the \nonshppict copy is not
        if (word == "fonttbl") {
            flushBytes();
            g.dest = Dest::FontTable;
            return;
        }
        if (word == "colortbl") {
            g.dest = Dest::ColorTable;
            return;
        }
        if (word == "pict") {
            flushBytes();
            if (m_picture)
                fail(QStringLiteral("Ein Bild ist beschädigt."));
            g.dest = Dest::Picture;
            g.ownsPicture = true;
            m_picture = std::make_unique<Picture>();
            return;
        }
        if (isSkippedDestination(word)) {
            flushBytes();
            g.dest = Dest::Skip;
            return;
        }
        if (g.dest == Dest::ColorTable) {
            // Components outside 0 to 255 are clamped, so QColor gets valid values.
            const int v = qBound(0, p, 255);
            if (word == "red")
                m_red = v, m_colorSet = true;
            else if (word == "green")
                m_green = v, m_colorSet = true;
            else if (word == "blue")
                m_blue = v, m_colorSet = true;
            return;
        }
        if (g.dest == Dest::FontTable) {
            if (word == "f") {
                // A new \f while a name is waiting means that the previous entry had no ';', so it
                // is stored under its own number first.
                if (!m_fontName.isEmpty())
                    storeFont();
                m_fontNumber = p;
            }
            return;
        }
        textWord(word, hasParam, p);
    }

    void binary(qint64 count)
    {
        flushBytes();
        if (count < 0)
            count = 0;
        // Checked against what is left before anything is copied, so a made-up length can neither
        // read past the end nor reserve memory.
        const qint64 left = m_in.size() - m_pos;
        if (count > left) {
            m_pos = m_in.size();
            fail(QStringLiteral("Die Datei endet vorzeitig."));
            return;
        }
        // Data over the size limit is stepped over without being kept.
        if (group().dest == Dest::Picture && m_picture && count <= kMaxPictureBytes)
            m_picture->raw += m_in.mid(m_pos, count);
        m_pos += count;
    }

    void pictureWord(const QByteArray &word, bool hasParam, int p)
    {
        if (!m_picture)
            return;
        Picture &pic = *m_picture;
        if (word == "pngblip")
            pic.kind = QStringLiteral("png");
        else if (word == "jpegblip")
            pic.kind = QStringLiteral("jpeg");
        else if (word == "emfblip" || word == "wmetafile" || word == "dibitmap" ||
                 word == "wbitmap" || word == "macpict" || word == "pmmetafile")
            pic.kind.clear(), pic.bad = true;
        else if (word == "picwgoal" && hasParam)
            pic.goalW = p;
        else if (word == "pichgoal" && hasParam)
            pic.goalH = p;
        else if (word == "picscalex" && hasParam)
            pic.scaleX = p;
        else if (word == "picscaley" && hasParam)
            pic.scaleY = p;
    }

    // Handles words in body text; unknown ones are ignored. Character properties flush waiting
    // bytes before they change, while paragraph properties need no flush because they are read
    // only at the paragraph's end.
    void textWord(const QByteArray &word, bool hasParam, int p)
    {
        Group &g = group();
        CharState &ch = g.ch;
        ParaState &para = g.para;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !hasParam || p != 0;
        if (word == "par" || word == "sect" || word == "page") {
            endParagraph();
        } else if (word == "line") {
            symbol(QString(QChar::LineSeparator));
        } else if (word == "tab") {
            symbol(QStringLiteral("\t"));
        } else if (word == "cell" || word == "nestcell") {
            flushBytes();
            m_cellPending = true;
        } else if (word == "row" || word == "nestrow") {
            endParagraph();
        } else if (word == "u") {
            unicode(hasParam, p);
        } else if (word == "uc") {
            g.uc = qBound(0, p, 10);
        } else if (word == "b") {
            flushBytes(), ch.bold = on;
        } else if (word == "i") {
            flushBytes(), ch.italic = on;
        } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" ||
                   word == "uldash" || word == "ulth" || word == "ulwave") {
            flushBytes(), ch.underline = on;
        } else if (word == "strike") {
            flushBytes(), ch.strike = on;
        } else if (word == "ulnone") {
            flushBytes(), ch.underline = false;
        } else if (word == "plain") {
            flushBytes();
            // The font goes back to the one named by \deff, not to number 0.
            ch = CharState();
            ch.font = m_defaultFont;
        } else if (word == "f") {
            flushBytes(), ch.font = p;
        } else if (word == "fs") {
            flushBytes(), ch.halfPoints = hasParam ? qBound(2, p, 3276) : 24;
        } else if (word == "cf") {
            flushBytes(), ch.color = qMax(0, p);
        } else if (word == "pard") {
            para = ParaState();
        } else if (word == "li") {
            para.left = qBound(-31680, p, 31680);
        } else if (word == "fi") {
            para.first = qBound(-31680, p, 31680);
        } else if (word == "ri") {
            para.right = qBound(-31680, p, 31680);
        } else if (word == "tx") {
            // Bounds both the number and the position of the tab stops.
            if (para.tabs.size() < 64)
                para.tabs.append(qBound(0, p, 31680));
        } else if (word == "ql" || word == "qj" || word == "qd") {
            para.align = 0;
        } else if (word == "qr") {
            para.align = 1;
        } else if (word == "qc") {
            para.align = 2;
        } else if (word == "deff") {
            m_defaultFont = p;
            // Also set in the present group, so that text before any \f uses it; groups opened
            // later inherit it.
            ch.font = p;
        } else if (word == "ansicpg") {
            codePage(p);
        } else if (word == "emdash") {
            symbol(QString(QChar(0x2014)));
        } else if (word == "endash") {
            symbol(QString(QChar(0x2013)));
        } else if (word == "bullet") {
            symbol(QString(QChar(0x2022)));
        } else if (word == "lquote") {
            symbol(QString(QChar(0x2018)));
        } else if (word == "rquote") {
            symbol(QString(QChar(0x2019)));
        } else if (word == "ldblquote") {
            symbol(QString(QChar(0x201C)));
        } else if (word == "rdblquote") {
            symbol(QString(QChar(0x201D)));
        }
    }

    void unicode(bool hasParam, int p)
    {
        flushBytes();
        if (!hasParam || p < -32768 || p > 65535) {
            fail(QStringLiteral("Ein Unicode-Zeichen ist ungültig."));
        } else {
            const char16_t unit = char16_t(p < 0 ? p + 65536 : p);
            if (unit != 0)
                put(QString(QChar(unit)));
        }
        m_fallback = group().uc;
    }

    void codePage(int cp)
    {
        if (cp == 1252 || cp <= 0) {
            // A null decoder stands for Windows-1252; flushBytes depends on that.
            m_decoder.reset();
            return;
        }
        // Tries two spellings of the name, for example "windows-1250" and then "cp1250". If
        // neither is known, reading falls back to Windows-1252.
        const QByteArray name = "windows-" + QByteArray::number(cp);
        auto decoder = std::make_unique<QStringDecoder>(name.constData());
        if (!decoder->isValid()) {
            const QByteArray cpName = "cp" + QByteArray::number(cp);
            decoder = std::make_unique<QStringDecoder>(cpName.constData());
        }
        if (decoder->isValid())
            m_decoder = std::move(decoder);
        else
            m_decoder.reset();
    }

    const QByteArray &m_in;
    QTextCursor &m_cursor;
    QTextCharFormat m_base;
    qsizetype m_pos = 0;
    QList<Group> m_groups;
    Result m_result;
    bool m_stop = false;
    bool m_finished = false;
    bool m_starred = false;
    int m_fallback = 0;
    QByteArray m_bytes;
    std::unique_ptr<QStringDecoder> m_decoder;
    QString m_text;
    // The format of the text in m_text, which may differ from the present group's.
    CharState m_textState;
    bool m_parPending = false;
    bool m_cellPending = false;
    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    int m_defaultFont = 0;
    QString m_fontName;
    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    std::unique_ptr<Picture> m_picture;
};

} // namespace

Result read(const QByteArray &rtf, QTextCursor &cursor)
{
    return Reader(rtf, cursor).run();
}

Result read(const QByteArray &rtf, QTextDocument &document)
{
    // Happens before the input is looked at, so input that is not RTF leaves the document empty.
    document.clear();
    QTextCursor c(&document);
    return read(rtf, c);
}

QString toPlainText(const QByteArray &rtf)
{
    RichTextDocument doc;
    // The result is ignored on purpose of the return type: a damaged text still yields whatever
    // was read before the fault.
    read(rtf, doc);
    QString t = RichTextFormat::plainText(doc);
    // Qt puts U+FFFC where an inline object such as a picture stands.
    t.remove(QChar(0xFFFC));
    return t;
}

} // namespace RtfReader
