#include "mPrint_findspots.h"

#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/SymbolFont.h"
#include "frmPrint.h"
#include "mPrint.h"

#include <QDate>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <cmath>
#include <memory>

namespace mPrint {
namespace {

// Drawing on the printable area in millimetres from its top-left corner,
// each text in a box that ends 8 mm above the bottom edge.
class MmPainter
{
public:
    explicit MmPainter(QPrinter &printer) : m_printer(printer)
    {
        if (!m_p.begin(&printer))
            throw SedimoError(482, QStringLiteral("Druckerfehler"), QStringLiteral("mPrint"));
        m_perMm = printer.resolution() / 25.4;
        m_p.setPen(Qt::black);
    }
    ~MmPainter()
    {
        if (m_p.isActive())
            m_p.end();
    }

    double width() const { return m_printer.width() / m_perMm; }
    double height() const { return m_printer.height() / m_perMm; }

    void font(const QString &family, double pt, bool bold = false)
    {
        QFont f(family);
        f.setPointSizeF(pt);
        f.setBold(bold);
        m_p.setFont(f);
    }
    QString fontFamily() const { return QFontInfo(m_p.font()).family(); }

    // Draws the text word-wrapped from x to right, starting at top, each
    // CR LF starting a new line; answers the bottom of its last line (the
    // cursor of the next element). A text that does not fit above the
    // bottom margin ends with "..." after the last line that fits.
    double text(double x, double right, double top, const QString &s,
                Qt::Alignment align = Qt::AlignLeft)
    {
        const double left = x * m_perMm;
        const double width = std::max(0.0, right - x) * m_perMm;
        const double limit = (height() - 8) * m_perMm;
        const QFontMetricsF metrics(m_p.font(), m_p.device());
        const double lineHeight = metrics.height();
        double y = top * m_perMm;
        QPointF lastEnd;
        bool any = false;
        for (const QString &paragraph : s.split(kCrLf)) {
            for (const QString &line : wrapped(paragraph, width)) {
                if (y + lineHeight > limit) {
                    if (any)
                        m_p.drawText(lastEnd, QStringLiteral("..."));
                    return y / m_perMm;
                }
                const double w = metrics.horizontalAdvance(line);
                const double at = align & Qt::AlignRight ? left + width - w : left;
                m_p.drawText(QPointF(at, y + metrics.ascent()), line);
                lastEnd = QPointF(at + w, y + metrics.ascent());
                any = true;
                y += lineHeight;
            }
        }
        return y / m_perMm;
    }

    void rule(double x1, double x2, double y)
    {
        m_p.drawLine(QPointF(x1 * m_perMm, y * m_perMm), QPointF(x2 * m_perMm, y * m_perMm));
    }

    void newPage() { m_printer.newPage(); }

    // The picture as large as it fits between left and right below top,
    // above the bottom margin, its proportions kept; answers its bottom.
    double image(double left, double right, double top, const QImage &picture)
    {
        if (picture.isNull())
            return top;
        const double width = std::max(0.0, right - left);
        const double room = std::max(0.0, height() - 8 - top);
        const double scale = std::min(width / picture.width(), room / picture.height());
        const QRectF target(left * m_perMm, top * m_perMm, picture.width() * scale * m_perMm,
                            picture.height() * scale * m_perMm);
        m_p.drawImage(target, picture);
        return top + picture.height() * scale;
    }

private:
    // The lines of one paragraph in the current font at this width, broken
    // between words where possible.
    QStringList wrapped(const QString &paragraph, double width) const
    {
        QStringList lines;
        QTextLayout layout(paragraph, m_p.font(), m_p.device());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        return lines;
    }

    QPrinter &m_printer;
    QPainter m_p;
    double m_perMm = 1;
};

QString arial()
{
    return QStringLiteral("Arial");
}

// Asks for the printer in the plain print dialog; false when cancelled. The
// printer current before is noted for restorePrinter.
bool choosePrinter(QString &remembered)
{
    remembered = currentPrinterName();
    return frmPrint::GetPrinter(true, false, false) >= 0;
}

void restorePrinter(const QString &remembered)
{
    if (remembered.isEmpty() || !selectPrinterByName(remembered))
        setCurrentPrinterName(remembered);
}

QString orDash(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(QStringLiteral("-"))).toString();
}

// The first column of a one-value query on a map sheet, "-" when none.
QString sheetName(const QString &sql, const FieldValue &id)
{
    Recordset rs = Navigation::executeSQL(sql, {QVariant(Module1::nzLong(id))});
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mPrint"));
    return rs.isEOF() ? QStringLiteral("-") : orDash(rs.field(0));
}

} // namespace

void PrintSymbols()
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"), QStringLiteral("Public Sub PrintSymbols()"));
    QString remembered;
    bool chosen = false;
    scope.step([&] { chosen = choosePrinter(remembered); });
    if (!chosen || scope.left())
        return;
    {
        QPrinter printer(QPrinter::HighResolution);
        useCurrentPrinter(printer);
        std::unique_ptr<MmPainter> out;
        Recordset rs;
        double ruleEnd = 0;
        scope.step([&] {
            // Without the symbol font the symbols would come out as letters of
            // another font: no catalogue rather than a wrong one.
            if (!SymbolFont::registerFont())
                throw SedimoError::fileNotFound(SymbolFont::filePath(), QStringLiteral("mPrint"));
            // The rows before the job: a failed query leaves no empty catalogue.
            rs = Navigation::openRowsOrFail(QStringLiteral("SELECT * FROM tbSignaturen"));
            auto page = std::make_unique<MmPainter>(printer);
            page->font(SymbolFont::family(), 18);
            if (page->fontFamily() != SymbolFont::family())
                throw SedimoError::fileNotFound(SymbolFont::filePath(), QStringLiteral("mPrint"));
            ruleEnd = std::round(page->width() - 8) - 12;
            out = std::move(page);
        });
        double y = 10;
        int onPage = 0;
        while (out && rs.isOpen() && !rs.isEOF() && !scope.left()) {
            scope.step([&] {
                const FieldValue name = rs.field(1);
                if (name.isNull())
                    throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                                      QStringLiteral("mPrint"));
                const QChar symbol = SymbolFont::symbolChar(Module1::nzLong(rs.field(2)));
                if (symbol.isNull())
                    throw SedimoError::invalidArgument(QStringLiteral("mPrint"));
                out->font(arial(), 12);
                double cursor =
                    out->text(20, out->width() - 20, std::round(y + 3), name.toString());
                out->font(SymbolFont::family(), 18);
                cursor = out->text(20, out->width() - 20, std::round(cursor + 2), QString(symbol));
                y = cursor + 2;
                out->rule(20, ruleEnd, y);
                if (++onPage == 10) {
                    out->newPage();
                    onPage = 0;
                    y = 0;
                }
            });
            rs.moveNext();
        }
    }
    restorePrinter(remembered);
}

FndStSheet readFndStSheet(qint32 fndStID, const QString &description, const QString &parcel)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral(
            "SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, tbSignaturen.Denkmaltyp, "
            "tbSignaturen.ASCIIzeichenNr, tbFundstellen.Beschreibung, TbLandKreis.Landkreis, "
            "tbRegBez.RegBez, tbGemeinde.Gemeinde, tbGemarkung.Gemarkung, tbFundstellen.Flur, "
            "tbFundstellen.Flurstueck, tbFundstellen.FDORT, tbFundstellen.Schluesselnummer, "
            "TK25ID, DGK5ID, tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY, "
            "tbFndStKoord.FndStKoordArt FROM (((((tbFundstellen LEFT JOIN tbGemeinde ON "
            "tbFundstellen.GemeindeNr = tbGemeinde.GemeindeID) LEFT JOIN TbLandKreis ON "
            "tbFundstellen.LdkkNr = TbLandKreis.LandkreisID) LEFT JOIN tbRegBez ON "
            "tbFundstellen.Reg_BezkNr = tbRegBez.RegBezID) LEFT JOIN tbSignaturen ON "
            "tbFundstellen.SignatID = tbSignaturen.SigID) LEFT JOIN tbFndStKoord ON "
            "tbFundstellen.FndStID = tbFndStKoord.FndStID) LEFT JOIN tbGemarkung ON "
            "tbFundstellen.GemarkNr = tbGemarkung.GemarkungID WHERE (tbFundstellen.FndStID = ?) "
            "ORDER BY tbFundstellen.FndStNr"),
        {QVariant(fndStID)});
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mPrint"));
    if (rs.isEOF())
        throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                          QStringLiteral("mPrint"));
    FndStSheet s;
    s.fndStNr = rs.field(QStringLiteral("FndStNr")).toString();
    s.gemarkung = orDash(rs.field(QStringLiteral("Gemarkung")));
    s.gemeinde = orDash(rs.field(QStringLiteral("Gemeinde")));
    s.landkreis = orDash(rs.field(QStringLiteral("Landkreis")));
    s.ortsteil = orDash(rs.field(QStringLiteral("FDORT")));
    s.regBez = orDash(rs.field(QStringLiteral("RegBez")));
    s.flur = orDash(rs.field(QStringLiteral("Flur")));
    s.flurstNr = orDash(rs.field(QStringLiteral("Flurstueck")));
    s.identNr = orDash(rs.field(QStringLiteral("Schluesselnummer")));
    s.bezeichnung = orDash(rs.field(QStringLiteral("Beschreibung")));
    const FieldValue tk25 = rs.field(QStringLiteral("TK25ID"));
    const FieldValue dgk5 = rs.field(QStringLiteral("DGK5ID"));
    for (; !rs.isEOF(); rs.moveNext()) {
        const FieldValue x = rs.field(QStringLiteral("FndStKoordX"));
        const FieldValue y = rs.field(QStringLiteral("FndStKoordY"));
        if (!(x.isNull() && y.isNull()))
            s.points.append({x, y});
    }
    s.tk25 = sheetName(
        QStringLiteral("SELECT Blattnr & ' ' & Bezeichnung FROM tbTK25 WHERE ID = ?"), tk25);
    s.dgk5 = sheetName(
        QStringLiteral("SELECT Tk25 & '/' & DGK5 & ' ' & Bezeichnung FROM tbDGK5 WHERE ID = ?"),
        dgk5);
    s.description = description;
    s.parcel = parcel.isEmpty() ? QStringLiteral("-") : parcel;
    return s;
}

void drawFndStSheet(QPrinter &printer, const FndStSheet &s)
{
    MmPainter out(printer);
    const double P = out.width();
    const double W = std::nearbyint(P - 8);
    const double C = std::nearbyint((W - 20) / 3);
    const double M = P - 15;
    const auto rule = [&](double y) {
        out.rule(15, W - 2, y);
        return y;
    };
    // One row of up to three label/value pairs at top; answers the row's
    // bottom (labels do not count).
    struct Cell
    {
        double labelX, valueX, valueRight;
        QString label, value;
    };
    const auto row = [&](double top, const QList<Cell> &cells) {
        double bottom = 0;
        for (const Cell &c : cells) {
            out.font(arial(), 9, true);
            out.text(c.labelX, M, top, c.label);
            out.font(arial(), 9);
            bottom = std::max(bottom, std::round(out.text(c.valueX, c.valueRight, top, c.value)));
        }
        return bottom;
    };

    out.font(arial(), 9);
    out.text(15, M, 8, QStringLiteral("Archäologische Denkmalpflege"));
    double cursor =
        out.text(15, M, 8, QStringLiteral("Amt für Bodendenkmalpflege Tarnholm"), Qt::AlignRight);
    const double T = std::round(rule(cursor + 1) + 6);
    out.font(arial(), 10, true);
    out.text(15, M, T, QStringLiteral("Fundstelle"));
    cursor = out.text(35, M, T, s.fndStNr);
    double R = rule(cursor + 1);
    R = row(std::round(R + 3),
            {{15, 35, C + 20, QStringLiteral("Gemarkung:"), s.gemarkung},
             {C + 20, C + 39, 2 * C + 22, QStringLiteral("Gemeinde:"), s.gemeinde},
             {2 * C + 17, 2 * C + 33, M, QStringLiteral("Landkr.:"), s.landkreis}});
    R = row(R + 2, {{15, 35, M, QStringLiteral("Ortsteil:"), s.ortsteil},
                    {2 * C + 17, 2 * C + 33, M, QStringLiteral("Reg.-Bez.:"), s.regBez}});
    R = row(R + 2, {{15, 35, C + 20, QStringLiteral("Flur:"), s.flur},
                    {C + 20, C + 39, 2 * C + 22, QStringLiteral("Flurst.-Nr:"), s.flurstNr},
                    {2 * C + 17, 2 * C + 33, M, QStringLiteral("Flurstück:"), s.parcel}});
    rule(R + 1);
    R = row(R + 2, {{15, 35, C + 20, QStringLiteral("TK 25:"), s.tk25},
                    {C + 20, C + 39, 2 * C + 18, QStringLiteral("DGK 5:"), s.dgk5},
                    {2 * C + 17, 2 * C + 33, M, QStringLiteral("Ident.Nr.:"), s.identNr}});
    // The extent of the coordinates: one point as easting and northing,
    // several as their smallest and largest values.
    if (s.points.size() == 1) {
        const double x = Module1::nzValue(s.points[0].x, FieldValue(0)).toDouble();
        if (x != 0) {
            R = row(R + 2, {{15, 35, C + 18, QStringLiteral("R."), GermanFormat::number(x)},
                            {C + 20, C + 39, 2 * C + 18, QStringLiteral("H."),
                             Module1::nzValue(s.points[0].y).isEmpty()
                                 ? QString()
                                 : GermanFormat::number(s.points[0].y.toDouble())}});
            rule(R + 1);
        }
    } else if (s.points.size() > 1) {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        bool haveX = false, haveY = false;
        for (const FndStSheet::Point &pt : s.points) {
            if (!Module1::nzValue(pt.x).toString().isEmpty()) {
                const double v = pt.x.toDouble();
                minX = haveX ? std::min(minX, v) : v;
                maxX = haveX ? std::max(maxX, v) : v;
                haveX = true;
            }
            if (!Module1::nzValue(pt.y).toString().isEmpty()) {
                const double v = pt.y.toDouble();
                minY = haveY ? std::min(minY, v) : v;
                maxY = haveY ? std::max(maxY, v) : v;
                haveY = true;
            }
        }
        R = row(R + 2, {{15, 35, C + 18, QStringLiteral("MIN R."), GermanFormat::number(minX)},
                        {C + 20, C + 39, 2 * C + 18, QStringLiteral("MIN H."),
                         GermanFormat::number(minY)}});
        R = row(R + 2, {{15, 35, C + 18, QStringLiteral("MAX R."), GermanFormat::number(maxX)},
                        {C + 20, C + 39, 2 * C + 18, QStringLiteral("MAX H."),
                         GermanFormat::number(maxY)}});
        rule(R + 1);
    }
    out.font(arial(), 9, true);
    R = std::round(out.text(15, M, R + 5, s.bezeichnung));
    out.font(arial(), 9);
    R = std::round(out.text(15, M, R + 3, s.description));
    rule(R + 1);
    out.text(15, M, R + 2,
             QStringLiteral("gedruckt am: ") + GermanFormat::date(QDate::currentDate()) +
                 QStringLiteral(" aus Sedimo 1.5"),
             Qt::AlignRight);
    if (s.map.isNull())
        return;
    out.newPage();
    out.font(arial(), 10, true);
    const double mapTop = rule(out.text(15, M, 8, s.fndStNr + QStringLiteral(" - Karte")) + 1);
    out.image(15, W - 2, mapTop + 4, s.map);
}

void printFndStBlatt(qint32 fndStID, const QString &description, const QString &parcel,
                     const std::function<QImage()> &map)
{
    ErrPtnr::Scope scope(
        QStringLiteral("mPrint"),
        QStringLiteral("Public Sub printFndStBlatt(lFndStID As Long, sBeschreibung "
                       "As String, sFlurName As String)"));
    scope.param(QStringLiteral("lFndStID"), FieldValue(fndStID));
    QString remembered;
    bool chosen = false;
    scope.step([&] { chosen = choosePrinter(remembered); });
    if (!chosen || scope.left())
        return;
    scope.step([&] {
        // Read before the job starts: a find spot that is gone prints no
        // empty sheet.
        FndStSheet sheet = readFndStSheet(fndStID, description, parcel);
        if (map)
            sheet.map = map();
        QPrinter printer(QPrinter::HighResolution);
        useCurrentPrinter(printer);
        drawFndStSheet(printer, sheet);
    });
    restorePrinter(remembered);
}

} // namespace mPrint
