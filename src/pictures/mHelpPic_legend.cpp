/*
 * Builds an SVG legend from the shape tags stored in the database. The comma-separated names
 * become the bound values of one query, whose rows arrive sorted, and each row turns into two
 * colour swatches and a caption at a height derived from its index. Names are escaped and colours
 * converted before they reach the small markup helpers, which insert their arguments as they
 * stand. The document head is put together after the rows, because its viewBox height needs the
 * final row count.
 */
#include "pictures/mHelpPic_legend.h"

#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

#include <QStringList>
#include <QVariantList>

namespace mHelpPic {

namespace {

// A name as element text: markup characters as entity references, and every
// character the declared ISO-8859-1 cannot hold (a pair of surrogates as the
// one character it is) as a character reference.
QString xmlTextOf(const QString &name)
{
    QString out;
    const QList<uint> codes = name.toUcs4();
    for (uint code : codes) {
        // Quotation marks pass unchanged, because the result is used as element content and not
        // inside an attribute. Of the characters beyond ASCII, ü (U+00FC) is kept, while the euro
        // sign (U+20AC) becomes a reference with the hexadecimal number 20AC.
        if (code == '&')
            out += QLatin1String("&amp;");
        else if (code == '<')
            out += QLatin1String("&lt;");
        else if (code == '>')
            out += QLatin1String("&gt;");
        else if (code > 0xFF || (code >= 0x80 && code < 0xA0))
            out += QLatin1String("&#x") + QString::number(code, 16).toUpper() + QLatin1Char(';');
        else
            out += QChar(char16_t(code));
    }
    return out;
}

QString legendNumber(qint64 n)
{
    return QLatin1Char('"') + QString::number(n) + QLatin1Char('"');
}

QString heading(int x, const QString &text)
{
    return QStringLiteral("<text font-family=\"Arial\" font-size=\"13\" x=") + legendNumber(x) +
           QStringLiteral(" y=\"15\">") + text + QStringLiteral("</text>");
}

// The start tag is spread over four list entries, which works because a line break between
// attributes counts as white space. The title goes in unescaped, so a name in it must have been
// through xmlTextOf.
QStringList swatch(const QString &colour, int x, int y, const QString &title)
{
    return {
        QStringLiteral("<rect fill = \"") + colour + QLatin1Char('"'),
        QStringLiteral("fill-opacity = \"1.0\" stroke = \"") + colour + QLatin1Char('"'),
        QStringLiteral("stroke-opacity = \"1.0\" stroke-width = \"1px\""),
        QStringLiteral("x =") + legendNumber(x) + QStringLiteral(" y=") + legendNumber(y) +
            QStringLiteral(" width=\"75\" height=\"30\">"),
        QStringLiteral("<title>") + title + QStringLiteral("</title>"),
        QStringLiteral("</rect>"),
    };
}

} // namespace

QString svgColor(qint32 color)
{
    const quint32 v = quint32(color) & 0xFFFFFFu;
    const auto hex2 = [](quint32 byte) {
        return QStringLiteral("%1").arg(byte & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    // The lowest byte is red and comes first: 0x000080FF gives FF, 80 and 00, thus "#FF8000".
    return QLatin1Char('#') + hex2(v) + hex2(v >> 8) + hex2(v >> 16);
}

QString createTagLegendSVG(const QString &tags)
{
    // Splitting an empty text still gives one empty name, so the IN list has at least one
    // placeholder. Spaces beside a comma stay part of the name.
    const QStringList names = tags.split(QLatin1Char(','));
    QStringList marks;
    QVariantList binds;
    for (const QString &name : names) {
        marks << QStringLiteral("?");
        binds << name;
    }
    Recordset rs = Navigation::executeSQL(
        QStringLiteral(
            "SELECT DISTINCT Tag, ForeColor, BackColor FROM tbShapeTags WHERE Tag IN (") +
            marks.join(QStringLiteral(", ")) +
            QStringLiteral(") ORDER BY Tag, ForeColor, BackColor"),
        binds);
    QStringList rows;
    int k = 0;
    // k is the row index and, after the loop, the row count. Row 0 has its swatches at y 35 and
    // its caption at 55, row 1 at 85 and 105.
    for (; !rs.isEOF(); rs.moveNext(), ++k) {
        const QString name = xmlTextOf(rs.field(0).toString());
        const QString fore = svgColor(qint32(rs.field(1).toLongLong()));
        const QString back = svgColor(qint32(rs.field(2).toLongLong()));
        rows << swatch(fore, 10, 50 * k + 35, name + QStringLiteral(" Konturfarbe"))
             << swatch(back, 95, 50 * k + 35, name + QStringLiteral(" Füllfarbe"))
             << QStringLiteral("<text font-family=\"Arial\" font-size=\"11\" x=\"180\" y=") +
                    legendNumber(50 * k + 55) + QLatin1Char('>') + name + QStringLiteral("</text>")
             << QString();
    }
    if (k == 0)
        return QString();
    // Two rows give a viewBox height of 200, while their lower swatches end at 115.
    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>"),
        QStringLiteral("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\""),
        QStringLiteral("\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"),
        QStringLiteral("<svg viewBox=\"0 0 1000 ") + QString::number(50 * k + 100) +
            QLatin1Char('"'),
        QStringLiteral("    xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\""),
        QStringLiteral("    xmlns:xlink=\"http://www.w3.org/1999/xlink\""),
        QStringLiteral("    xml:lang=\"de\"> <title>Legende aus Sedimo 1.6</title>"),
        heading(10, QStringLiteral("Konturfarbe")),
        QString(),
        heading(95, QStringLiteral("Füllfarbe")),
        QString(),
        heading(180, QStringLiteral("Bezeichnung")),
        QString(),
    };
    lines << rows << QStringLiteral("</svg>");
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace mHelpPic
