#include "core_ui/RtfWriter.h"

#include "core/Cp1252.h"
#include "core_ui/RichTextSink.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <cmath>

namespace RtfWriter {

namespace {

class Writer
{
public:
    explicit Writer(const QTextDocument &doc) : m_doc(doc)
    {
        // Takes index 0, which the header's \deff0 names as the default font.
        m_fonts.append(QStringLiteral("Arial"));
        m_baseFamily = doc.defaultFont().family();
        // pointSizeF() is -1 for a font sized in pixels, so a fixed size takes its place.
        m_baseSize = doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() : 8.25;
    }

    QByteArray run()
    {
        // Has to run before the header below, as it fills m_fonts and m_colors.
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next())
            block(b);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031";
        out += "{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + text(m_fonts.at(i))
                   + ";}";
        // The lone ';' is entry 0, the automatic colour, so the collected colours start at index
        // 1.
        out += "}\r\n{\\colortbl ;";
        for (const QColor &c : m_colors)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
                   + "\\blue" + QByteArray::number(c.blue()) + ";";
        out += "}\r\n\\viewkind4\\uc1\r\n";
        out += m_body;
        out += "}\r\n";
        return out;
    }

private:
    int fontIndex(const QString &family)
    {
        int i = m_fonts.indexOf(family);
        if (i < 0) {
            m_fonts.append(family);
            i = int(m_fonts.size()) - 1;
        }
        return i;
    }

    int colorIndex(const QColor &c)
    {
        // Comparing rgb() leaves out transparency, so colours that differ only in alpha share an
        // entry.
        const QColor rgb = c.toRgb();
        // The index is one higher than the list position: the first colour collected is \cf1.
        for (int i = 0; i < m_colors.size(); ++i)
            if (m_colors.at(i).rgb() == rgb.rgb())
                return i + 1;
        m_colors.append(rgb);
        return int(m_colors.size());
    }

    // Text with the RTF escapes: 7-bit, Windows-1252 characters as \'hh,
    // every other UTF-16 unit as \uN with a blank and the stand-in "?".
    static QByteArray text(const QString &s)
    {
        QByteArray out;
        out.reserve(s.size());
        for (const QChar ch : s) {
            const char16_t u = ch.unicode();
            // These three characters carry RTF syntax and would open groups or commands if written
            // bare.
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u == 0x2028 || u == '\n') {
                out += "\\line ";
            } else if (u >= 0x20 && u < 0x7F) {
                out += char(u);
            } else if (u < 0x20 || u == 0x7F) {
                // other control characters have no place in the text
            } else if (Cp1252::canEncode(QString(ch))) {
                const QByteArray b = Cp1252::encode(QString(ch));
                out += "\\'" + QByteArray::number(uchar(b.at(0)), 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(qint16(u)) + " ?";
            }
        }
        return out;
    }

    void block(const QTextBlock &b)
    {
        const QTextBlockFormat bf = b.blockFormat();
        const RichTextFormat::Indents in = RichTextFormat::indents(bf);
        // Resets the paragraph settings, which is why zero indents can be left out below.
        m_body += "\\pard";
        if (in.left)
            m_body += "\\li" + QByteArray::number(in.left);
        if (in.first)
            m_body += "\\fi" + QByteArray::number(in.first);
        if (in.right)
            m_body += "\\ri" + QByteArray::number(in.right);
        for (int t : in.tabs)
            m_body += "\\tx" + QByteArray::number(t);
        const int a = RichTextFormat::alignment(bf);
        m_body += a == 1 ? "\\qr" : a == 2 ? "\\qc" : "\\ql";
        for (auto it = b.begin(); !it.atEnd(); ++it)
            fragment(it.fragment());
        m_body += "\\par\r\n";
    }

    // Has a side effect: fontIndex and colorIndex add to the tables on first use.
    QByteArray charProps(const QTextCharFormat &f)
    {
        const QStringList families = f.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? m_baseFamily : families.first();
        const double size = f.fontPointSize() > 0 ? f.fontPointSize() : m_baseSize;
        // \fs counts half points, so sizes are rounded to them: 8.25 pt gives 16.5 and is written
        // as 17.
        QByteArray p = "\\f" + QByteArray::number(fontIndex(family)) + "\\fs"
                       + QByteArray::number(qRound(size * 2));
        if (f.fontWeight() >= QFont::Bold)
            p += "\\b";
        if (f.fontItalic())
            p += "\\i";
        if (f.fontUnderline())
            p += "\\ul";
        if (f.fontStrikeOut())
            p += "\\strike";
        // Text without a colour of its own gets no \cf and so keeps the automatic colour.
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush &&
            f.foreground().color().isValid())
            p += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
        return p;
    }

    void fragment(const QTextFragment &frag)
    {
        const QTextCharFormat f = frag.charFormat();
        if (f.isImageFormat()) {
            const QTextImageFormat img = f.toImageFormat();
            // One picture per object character of the fragment.
            for (int i = 0; i < frag.length(); ++i)
                picture(img);
            return;
        }
        QString t = frag.text();
        t.remove(QChar(0xFFFC));
        if (t.isEmpty())
            return;
        // The group ends the formatting with the fragment, so nothing has to be switched off. The
        // blank ends the last control word; without it bold text "12" would read as \b12.
        m_body += "{" + charProps(f) + " " + text(t) + "}";
    }

    void picture(const QTextImageFormat &img)
    {
        const QByteArray bytes = RichTextFormat::pictureBytes(m_doc, img);
        const QString kind = RichTextFormat::pictureKindOf(bytes);
        // Bytes of an unrecognised kind are left out of the output.
        if (kind.isEmpty())
            return;
        // A placeholder stands for a picture of the size its bytes say.
        const QSize pixels =
            img.boolProperty(RichTextFormat::PicturePlaceholder)
                ? RichTextFormat::pictureSizeOf(bytes)
                : m_doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>().size();
        int wTw = img.intProperty(RichTextFormat::PictureWidthTw);
        int hTw = img.intProperty(RichTextFormat::PictureHeightTw);
        // Without a stored size in twips the pixel size is used at 15 twips each, which is 96 dpi:
        // 100 pixels become 1500. If one side is missing, both are worked out anew to match.
        if (wTw <= 0 || hTw <= 0) {
            wTw = int(std::lround(img.width() * 15));
            hTw = int(std::lround(img.height() * 15));
        }
        m_body += "{\\pict";
        m_body += kind == QLatin1String("png") ? "\\pngblip" : "\\jpegblip";
        // The line end after \pichgoal is needed, as the first hex digits could otherwise be read
        // as part of its number.
        m_body += "\\picw" + QByteArray::number(pixels.width()) + "\\pich"
                  + QByteArray::number(pixels.height()) + "\\picwgoal" + QByteArray::number(wTw)
                  + "\\pichgoal" + QByteArray::number(hTw) + "\r\n";
        const QByteArray hex = bytes.toHex();
        // Wraps the digits at 128 to a line, or 64 bytes; the reader passes over the line ends.
        for (qsizetype i = 0; i < hex.size(); i += 128) {
            m_body += hex.mid(i, 128);
            m_body += "\r\n";
        }
        m_body += "}";
    }

    const QTextDocument &m_doc;
    QString m_baseFamily;
    double m_baseSize = 8.25;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QByteArray m_body;
};

} // namespace

QByteArray write(const QTextDocument &document)
{
    return Writer(document).run();
}

} // namespace RtfWriter
