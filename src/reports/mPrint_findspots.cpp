/*
 * Prints the symbol catalogue and two kinds of two-page record sheets, one for a find spot and one
 * for a city-register record. The print entry points share one path: ask for the printer, read
 * what is needed from the database, open the job, draw, end the job. Readers turn rows into plain
 * structs and the draw functions take those structs, so drawing needs no database. On a sheet,
 * positions flow downwards: a text box leaves the surface's cursor below itself, and the next top
 * is computed from that cursor or from the running bottom R. The one shared state is the
 * registered map source, which has to be set before a city-register sheet can be printed.
 */
#include "mPrint_findspots.h"

#include "PrintRun.h"
#include "PrintSurface.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/SymbolFont.h"
#include "frmPrint.h"
#include "mPrint_primitives.h"
#include "mPrint_sourcepics.h"

#include <QDate>
#include <QFont>
#include <QFontInfo>

#include <algorithm>
#include <cmath>

namespace mPrint {
namespace {

// Right-hand header text on both pages of the find-spot sheet. The city-register sheet takes both
// header texts from the caption table instead.
const QString kOffice = QStringLiteral("Amt für Bodendenkmalpflege Tarnholm");

// Returns a reference to the one static pointer, so the setter and the getter below work on the
// same slot. It is null until a source is registered, and nothing here owns or deletes the source.
FindSpotMapSource *&registeredMap()
{
    static FindSpotMapSource *source = nullptr;
    return source;
}

// Asks for the printer in the plain print dialog (no label options, no
// preview); false when cancelled or the procedure is left.
bool askForSheetPrinter(ErrPtnr::Scope &scope, PrintRun &run)
{
    // Starts as false, so a dialog call that fails before the assignment counts as a cancelled
    // one.
    bool chosen = false;
    scope.step([&] { chosen = run.ask([] { return frmPrint::GetPrinter(true, false, false); }); });
    return chosen && !scope.left();
}

// Supplies the "-" for missing place and sheet values, so the drawing code needs no case of its
// own for them.
QString orDash(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(QStringLiteral("-"))).toString();
}

// The first column of a one-value query on a map sheet, "-" when none.
QString sheetName(const QString &sql, const FieldValue &id)
{
    // The id passes through nzLong before it is bound, so the query gets a plain number even where
    // the find spot names no map sheet.
    Recordset rs = Navigation::executeSQL(sql, {QVariant(Module1::nzLong(id))});
    // A query that does not open is an error, while an open one without rows is an ordinary case
    // and prints "-". sheetRow treats both as errors.
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mPrint"));
    return rs.isEOF() ? QStringLiteral("-") : orDash(rs.field(0));
}

// The rows of a sheet's query for the find spot (bound); a failed query or
// no row is an error: no sheet is printed without its record.
Recordset sheetRow(const QString &sql, qint32 fndStID)
{
    Recordset rs = Navigation::executeSQL(sql, {QVariant(fndStID)});
    if (!rs.isOpen())
        throw SedimoError::objectNotSet(QStringLiteral("mPrint"));
    if (rs.isEOF())
        throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                          QStringLiteral("mPrint"));
    // The set is handed over still on its first row, so callers can read fields at once and have
    // to move on themselves.
    return rs;
}

// Tests the text rather than the number, so a coordinate of 0 is not mistaken for a missing one.
bool present(const FieldValue &v)
{
    return !Module1::nzValue(v).toString().isEmpty();
}

} // namespace

QString fndStNumber(double value)
{
    // 15 significant digits hide the binary rest of a decimal value.
    QString s = QString::number(value, 'g', 15);
    // QString::number writes a point whatever the locale, so the decimal comma is put in here:
    // 3456789.5 becomes "3456789,5", and 0.1 + 0.2 becomes "0,3".
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

namespace {

// A coordinate as the sheet prints it; "" when it is empty.
QString coordinate(const FieldValue &v)
{
    return present(v) ? fndStNumber(v.toDouble()) : QString();
}

// The version is the caller's, since the two sheets carry different ones. The date is the day of
// drawing.
QString printedOn(const QString &version)
{
    return QStringLiteral("gedruckt am: ") + GermanFormat::date(QDate::currentDate()) +
           QStringLiteral(" aus Sedimo ") + version;
}

// Drawing of one sheet: the text boxes end 8 mm above the bottom, the
// rules run from 15 to W - 2.
struct Sheet
{
    // Borrowed, so a Sheet must not outlive the surface it draws on. The layout beside it is a
    // copy.
    PrintSurface &s;
    FndStLayout g;

    // right is an absolute edge in mm from the left, which widthTo turns into the negative
    // distance that the print primitive is given. Size and weight are passed on each call, so no
    // text depends on the one drawn before it. Callers read cursor() directly afterwards to learn
    // where the box ended.
    void text(const QString &value, int left, int top, double right, double size, bool bold,
              int align = AlignLeft)
    {
        s.setFontSize(size);
        PrintMultilineText(s, value, left, top, g.widthTo(right), -8, false, align, bold);
    }
    double cursor() const { return s.currentY(); }
    // Gives back y so that a caller can go on calculating from the rule, as header() does.
    double rule(double y)
    {
        s.line(15, y, g.W - 2, y);
        return y;
    }
    // The office header of both pages and the rule under it; answers the
    // title row's top.
    int header(const QString &left, const QString &right)
    {
        text(left, 15, 8, g.M, 9, false);
        text(right, 15, 8, g.M, 9, false, AlignRight);
        // The cursor here is the one after the right-hand text. If it stands at 12.4, the rule
        // goes to 13.4 and the title row to 19.4, rounded to 19.
        return wholeMm(rule(cursor() + 1) + 6);
    }
    // The map of page 2 at x, keepAspect, no wider than the printable area
    // and no lower than 8 mm above its bottom.
    void map(const QImage &picture, int left, int top, int width, bool centred)
    {
        // Leaves the space empty for a missing picture. The width test also protects the division
        // below.
        if (picture.isNull() || picture.width() <= 0)
            return;
        const double room = s.scaleHeight() - 8 - top;
        // The height the picture would have at full width decides which side limits it. A picture
        // of 1000 x 2000 pixels at 190 mm would be 380 mm high; with 260 mm of room the first
        // branch is taken, giving a height of 260 and a width of 130. Without any room left below
        // top, the full width is used.
        const double height = width * double(picture.height()) / picture.width();
        if (height > room && room > 0)
            printPictureFitted(
                s, printResolution(picture, room * picture.width() / picture.height(), room), left,
                top, 0, wholeMm(room), true, centred, false, false, 0);
        else
            printPictureFitted(s, printResolution(picture, width, height), left, top, width, 0,
                               true, centred, false, false, 0);
    }
};

} // namespace

int FndStLayout::widthTo(double e) const
{
    // The exact comparison works because callers pass the stored M itself, not a recalculated
    // value. Other edges become their distance from the right of the printable area: with P = 200,
    // an edge at 69 gives -131.
    return e == M ? -15 : -wholeMm(P - e);
}

FndStLayout fndStLayout(double printableWidth)
{
    // For P = 200 this gives W = 192, C = 57 (from 57.33) and M = 185, with labels at 15, 77 and
    // 131 and values at 35, 96 and 147. C is rounded before the columns are derived from it, so
    // all column positions are whole millimetres.
    FndStLayout g;
    g.P = printableWidth;
    g.W = wholeMm(g.P - 8);
    g.C = wholeMm((g.W - 20) / 3.0);
    g.M = g.P - 15;
    g.labelX[0] = 15;
    g.labelX[1] = g.C + 20;
    g.labelX[2] = 2 * g.C + 17;
    g.valueX[0] = 35;
    g.valueX[1] = g.C + 39;
    g.valueX[2] = 2 * g.C + 33;
    return g;
}

int fndStBlockBottom(int R, double cursorY, bool first)
{
    // The first element ignores the R passed in. After that R can only grow: with R = 50, a cursor
    // at 47.6 keeps 50 and one at 53.2 gives 53, so a short value beside a tall one cannot pull
    // the next row up.
    if (first)
        return cursorY > 0 ? wholeMm(cursorY) : 0;
    return cursorY > R ? wholeMm(cursorY) : R;
}

FndStExtent fndStExtent(const QList<FndStSheet::Point> &points)
{
    FndStExtent e;
    if (points.size() <= 1) {
        if (points.isEmpty())
            return e;
        // The easting alone decides whether a single point is shown. If just the northing is
        // missing, the row still prints with an empty text after "H.".
        const FieldValue &x = points.first().x;
        if (Module1::nzValue(x, FieldValue(0)).toDouble() == 0)
            return e;
        e.rows.append({QStringLiteral("R."), coordinate(x), QStringLiteral("H."),
                       coordinate(points.first().y)});
        return e;
    }
    // The extent starts at the first point with both values; every other
    // point widens it by the values it has.
    const auto start = std::find_if(points.begin(), points.end(), [](const FndStSheet::Point &p) {
        return present(p.x) && present(p.y);
    });
    // Several points of which none has both values give no rows at all, even if single eastings or
    // northings exist.
    if (start == points.end())
        return e;
    double minX = start->x.toDouble(), maxX = minX;
    double minY = start->y.toDouble(), maxY = minY;
    // Runs over the whole list, so points before the start count too. For (10, empty), (20, 5),
    // (30, 2) the second point is the start, and the result is MIN 10 / 2 and MAX 30 / 5. The two
    // minima may therefore come from different points.
    for (auto it = points.begin(); it != points.end(); ++it) {
        if (it == start)
            continue;
        if (present(it->x)) {
            minX = std::min(minX, it->x.toDouble());
            maxX = std::max(maxX, it->x.toDouble());
        }
        if (present(it->y)) {
            minY = std::min(minY, it->y.toDouble());
            maxY = std::max(maxY, it->y.toDouble());
        }
    }
    e.rows.append(
        {QStringLiteral("MIN R."), fndStNumber(minX), QStringLiteral("MIN H."), fndStNumber(minY)});
    e.rows.append(
        {QStringLiteral("MAX R."), fndStNumber(maxX), QStringLiteral("MAX H."), fndStNumber(maxY)});
    return e;
}

void setFindSpotMapSource(FindSpotMapSource *source)
{
    // Stores the bare pointer, so the source has to take itself out by passing null before it is
    // destroyed. With null stored, printFndStBlattZr prints nothing.
    registeredMap() = source;
}

FindSpotMapSource *findSpotMapSource()
{
    return registeredMap();
}

void PrintSymbols()
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"), QStringLiteral("Public Sub PrintSymbols()"));
    PrintRun run;
    if (!askForSheetPrinter(scope, run))
        return;
    // Declared outside the step because the row loop needs them later. s stays null if the step
    // fails before the job is open, and the test after the step then ends the procedure.
    PrintSurface *s = nullptr;
    Recordset rs;
    double ruleEnd = 0;
    // Qt replaces a missing font family without an error. QFontInfo reports the family actually
    // chosen, so comparing it with the wanted one catches that even when registering succeeded.
    scope.step([&] {
        // Without the symbol font the symbols would come out as letters of
        // another font: no catalogue rather than a wrong one.
        if (!SymbolFont::registerFont() ||
            QFontInfo(QFont(SymbolFont::family())).family() != SymbolFont::family())
            throw SedimoError::fileNotFound(SymbolFont::filePath(), QStringLiteral("mPrint"));
        // The rows before the job: a failed query leaves no empty catalogue.
        rs = Navigation::openRowsOrFail(QStringLiteral("SELECT * FROM tbSignaturen"));
        s = &run.open(QStringLiteral("Symbole"));
        // The rules end 12 mm before the rounded width: a surface 200 mm wide gives 192 - 12 =
        // 180.
        ruleEnd = wholeMm(s->scaleWidth() - 8) - 12;
    });
    if (!s || scope.left())
        return;
    double y = 10;
    int onPage = 0;
    while (rs.isOpen() && !rs.isEOF() && !scope.left()) {
        // Each row has its own step, so one bad row need not end the catalogue. Both checks throw
        // before anything is drawn, leaving y and onPage as they were, so the next row takes the
        // place of the rejected one.
        scope.step([&] {
            // Fields are read by position from a SELECT *, which ties this code to the column
            // order of tbSignaturen: 1 holds the name, 2 the character number.
            const FieldValue name = rs.field(1);
            if (name.isNull())
                throw SedimoError(94, QStringLiteral("Unzulässige Verwendung von Null"),
                                  QStringLiteral("mPrint"));
            const QChar symbol = SymbolFont::symbolChar(Module1::nzLong(rs.field(2)));
            if (symbol.isNull())
                throw SedimoError::invalidArgument(QStringLiteral("mPrint"));
            // Has to be set again for each row, because the symbol below leaves the surface in the
            // symbol font.
            s->setFontName(QStringLiteral("Arial"));
            s->setFontSize(12);
            PrintMultilineText(*s, name.toString(), 20, wholeMm(y + 3), -20, -20);
            s->setFontName(SymbolFont::family());
            s->setFontSize(18);
            PrintMultilineText(*s, QString(symbol), 20, wholeMm(s->currentY() + 2), -20, -20);
            // Taken after the symbol, so a name that wraps pushes its symbol, the rule and the
            // following rows down with it.
            y = s->currentY() + 2;
            s->line(20, y, ruleEnd, y);
            // On the first page y starts at 10 and the first name stands at 13; after a page break
            // y starts at 0 and the first name stands at 3.
            if (++onPage == 10) {
                s->newPage();
                onPage = 0;
                y = 0;
            }
        });
        // Stands outside the step on purpose: a row that throws is still passed over, whereas
        // inside the step it would be read again without end.
        rs.moveNext();
    }
    if (!scope.left())
        scope.step([&] { run.end(); });
}

FndStSheet readFndStSheet(qint32 fndStID, const QString &description, const QString &parcel)
{
    // The LEFT JOINs keep the find spot even when a unit, symbol or coordinate is missing. The
    // coordinate join yields one row per coordinate, so the other fields repeat and are read from
    // the first row alone.
    Recordset rs = sheetRow(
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
        fndStID);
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
    // Both sheet ids must be read before the loop, which leaves the set behind its last row, where
    // there is no field to read.
    const FieldValue tk25 = rs.field(QStringLiteral("TK25ID"));
    const FieldValue dgk5 = rs.field(QStringLiteral("DGK5ID"));
    for (; !rs.isEOF(); rs.moveNext()) {
        const FieldValue x = rs.field(QStringLiteral("FndStKoordX"));
        const FieldValue y = rs.field(QStringLiteral("FndStKoordY"));
        // A find spot without coordinates still yields one joined row with both values Null, and
        // this keeps it out of the list. A row with just one value stays, since the extent can use
        // it.
        if (!(x.isNull() && y.isNull()))
            s.points.append({x, y});
    }
    s.tk25 = sheetName(
        QStringLiteral("SELECT Blattnr & ' ' & Bezeichnung FROM tbTK25 WHERE ID = ?"), tk25);
    s.dgk5 = sheetName(
        QStringLiteral("SELECT Tk25 & '/' & DGK5 & ' ' & Bezeichnung FROM tbDGK5 WHERE ID = ?"),
        dgk5);
    s.description = description;
    // An empty parcel becomes "-" like the place values, while the description is passed on
    // unchanged and may be empty.
    s.parcel = parcel.isEmpty() ? QStringLiteral("-") : parcel;
    return s;
}

void drawFndStSheet(PrintSurface &surface, const FndStSheet &d, const QImage &map)
{
    // Must come before the layout is built, because scaleWidth() is then read as millimetres.
    surface.setScaleMode(PrintSurface::Millimetres);
    surface.setFontName(QStringLiteral("Arial"));
    surface.setForeColor(Qt::black);
    Sheet sh{surface, fndStLayout(surface.scaleWidth())};
    const FndStLayout &g = sh.g;
    const int C = g.C;
    struct Cell
    {
        int col;
        double right;
        QString label, value;
    };
    // Running bottom of the values printed so far, shared with the row lambda. firstOfBlock holds
    // for the very first value on the page only; from then on R never decreases.
    int R = 0;
    bool firstOfBlock = true;
    // One row of label/value pairs at top; the values set the block bottom.
    const auto row = [&](int top, const QList<Cell> &cells) {
        for (const Cell &c : cells) {
            // The label is drawn before its value, so the cursor read afterwards belongs to the
            // value and labels do not count towards R. All cells of a row share one top, and the
            // next row starts below the tallest value.
            sh.text(c.label, g.labelX[c.col], top, g.M, 9, true);
            sh.text(c.value, g.valueX[c.col], top, c.right, 9, false);
            R = fndStBlockBottom(R, sh.cursor(), firstOfBlock);
            firstOfBlock = false;
        }
    };

    const int T = sh.header(QStringLiteral("Archäologische Denkmalpflege"), kOffice);
    sh.text(QStringLiteral("Fundstelle"), 15, T, g.M, 10, true);
    sh.text(d.fndStNr, 35, T, g.M, 10, true);
    const double rule6 = sh.rule(sh.cursor() + 1);
    // The first row hangs from the rule under the title; the later ones hang from R, so a wrapped
    // value moves everything below it down.
    row(wholeMm(rule6 + 3), {{0, C + 20.0, QStringLiteral("Gemarkung:"), d.gemarkung},
                             {1, 2.0 * C + 22, QStringLiteral("Gemeinde:"), d.gemeinde},
                             {2, g.M, QStringLiteral("Landkr.:"), d.landkreis}});
    row(R + 2, {{0, g.M, QStringLiteral("Ortsteil:"), d.ortsteil},
                {2, g.M, QStringLiteral("Reg.-Bez.:"), d.regBez}});
    row(R + 2, {{0, C + 20.0, QStringLiteral("Flur:"), d.flur},
                {1, 2.0 * C + 22, QStringLiteral("Flurst.-Nr:"), d.flurstNr},
                {2, g.M, QStringLiteral("Flurstück:"), d.parcel}});
    sh.rule(R + 1);
    row(R + 2, {{0, C + 20.0, QStringLiteral("TK 25:"), d.tk25},
                {1, 2.0 * C + 18, QStringLiteral("DGK 5:"), d.dgk5},
                {2, g.M, QStringLiteral("Ident.Nr.:"), d.identNr}});
    const FndStExtent extent = fndStExtent(d.points);
    for (const FndStExtent::Row &r : extent.rows)
        row(R + 2,
            {{0, C + 18.0, r.eastCaption, r.east}, {1, 2.0 * C + 18, r.northCaption, r.north}});
    // Without coordinates there are no rows, and the closing rule is left out as well, so the
    // designation moves up directly under the map-sheet row.
    if (!extent.rows.isEmpty())
        sh.rule(R + 1);
    sh.text(d.bezeichnung, 15, R + 5, g.M, 9, true);
    R = fndStBlockBottom(R, sh.cursor(), false);
    sh.text(d.description, 15, R + 3, g.M, 9, false);
    R = fndStBlockBottom(R, sh.cursor(), false);
    sh.rule(R + 1);
    sh.text(printedOn(QStringLiteral("1.5")), 15, R + 2, g.M, 9, false, AlignRight);

    // Page 2 takes its positions from its own header; R belongs to page 1 and is not used again.
    surface.newPage();
    const int T2 = sh.header(QStringLiteral("Archäologische Denkmalpflege"), kOffice);
    sh.text(QStringLiteral("Fundstelle"), 15, T2, g.M, 10, true);
    sh.text(d.fndStNr + QStringLiteral(" - Karte"), 35, T2, g.M, 10, true);
    // 190 mm at x 15 would run past the printable area of every A4 printer.
    sh.map(map, 15, T2 + 10, std::min(190, wholeMm(g.P - 30)), false);
}

void printFndStBlatt(qint32 fndStID, const QString &description, const QString &parcel,
                     const std::function<QImage()> &map)
{
    ErrPtnr::Scope scope(
        QStringLiteral("mPrint"),
        QStringLiteral("Public Sub printFndStBlatt(lFndStID As Long, sBeschreibung "
                       "As String, sFlurName As String)"));
    scope.param(QStringLiteral("lFndStID"), FieldValue(fndStID));
    PrintRun run;
    if (!askForSheetPrinter(scope, run))
        return;
    scope.step([&] {
        // Read before the job starts: a find spot that is gone prints no
        // empty sheet.
        const FndStSheet sheet = readFndStSheet(fndStID, description, parcel);
        // An empty function object would throw when called, so it is tested first; the null image
        // then leaves page 2 without a map. The map is fetched before the job opens, so a failure
        // there starts no job.
        const QImage picture = map ? map() : QImage();
        drawFndStSheet(run.open(QStringLiteral("Fundstellenblatt")), sheet, picture);
        run.end();
    });
}

FndStZrSheet readFndStZrSheet(qint32 fndStID)
{
    Recordset rs = sheetRow(
        QStringLiteral("SELECT tbFundstellen.FndStID, tbFundstellen.FndStNr, "
                       "tbFundstellen.Beschreibung, tbFundstellen.Erfassung FROM tbFundstellen "
                       "WHERE tbFundStellen.FndStID = ?"),
        fndStID);
    FndStZrSheet s;
    s.fndStNr = rs.field(QStringLiteral("FndStNr")).toString();
    s.bezeichnung = orDash(rs.field(QStringLiteral("Beschreibung")));
    // Stays empty rather than becoming "-", because any text here switches on the red banner, and
    // a dash would print as "*** - ***".
    s.erfassung = Module1::nzValue(rs.field(QStringLiteral("Erfassung"))).toString();
    return s;
}

void drawFndStZrSheet(PrintSurface &surface, const FndStZrSheet &d, const QImage &map)
{
    surface.setScaleMode(PrintSurface::Millimetres);
    surface.setFontName(QStringLiteral("Arial"));
    surface.setForeColor(Qt::black);
    Sheet sh{surface, fndStLayout(surface.scaleWidth())};
    const FndStLayout &g = sh.g;
    const auto caption = [](int i) { return Module1::ncNameFndSt.value(i); };
    // Status 2 gives "Fundstelle", and any other value the monument title.
    const QString title =
        d.status == 2 ? QStringLiteral("Fundstelle") : QStringLiteral("Bodendenkmal");
    // Size and weight are set before measuring because the width has to match the title as it is
    // drawn, in bold 10 pt. The title starts at 15, so a width of 20.3 puts the number at 36.
    surface.setFontSize(10);
    surface.setFontBold(true);
    const int N = wholeMm(getPrinterTextWidth(surface, title) + 16);

    // The title row with the sensitivity banner above it; answers the
    // cursor after the number.
    const auto titleRow = [&](int T, const QString &number) {
        // The banner is drawn before the title and number, so the cursor that places the rule
        // below is the one left by the number.
        if (!d.erfassung.isEmpty()) {
            const QColor noted = surface.foreColor();
            surface.setForeColor(QColor(255, 0, 0));
            sh.text(QStringLiteral("*** ") + d.erfassung + QStringLiteral(" ***"), 15, T - 3, g.M,
                    12, true, AlignRight);
            surface.setFontSize(10);
            // Without putting the colour back, the rest of the page would print in red.
            surface.setForeColor(noted);
        }
        sh.text(title, 15, T, g.M, 10, true);
        sh.text(number, N, T, g.M, 10, true);
    };

    const int T = sh.header(caption(14), caption(15));
    titleRow(T, d.fndStNr);
    const double ruleY = sh.rule(sh.cursor() + 1);
    const int c = ruleY > 0 ? wholeMm(ruleY) : 0;

    struct Column
    {
        int x;
        double right;
        QString caption;
    };
    // Text starts 1 mm right of the vertical line of its column: 16 beside the line at 15, 70
    // beside the one at 69. Changing a column means changing the list of lines further down too.
    // With status 1 the third column takes caption 6, otherwise 5.
    const Column cols[5] = {{16, 69, caption(3)},
                            {70, 100, caption(4)},
                            {101, 144, caption(d.status == 1 ? 6 : 5)},
                            {145, 169, caption(13)},
                            {170, g.M, QStringLiteral("Typ")}};
    for (int i = 0; i < 5; ++i) {
        sh.text(cols[i].caption, cols[i].x, c + 5, g.M, 9, true);
        // One rule under the whole caption row, placed by the height of the first caption.
        if (i == 0)
            sh.rule(sh.cursor() + 0.3);
    }
    // Common top of the five values, taken from the cursor after the last caption.
    const int V = sh.cursor() > c ? wholeMm(sh.cursor()) : c;
    // Starting from V keeps the frame below the captions even if all five texts are empty.
    int R = V;
    for (int i = 0; i < 5; ++i) {
        sh.text(d.column[i], cols[i].x, V, cols[i].right, 9, false);
        R = fndStBlockBottom(R, sh.cursor(), false);
    }
    // The frame is drawn after the values because its height is known only then. If the tallest
    // column ends at 60, the vertical lines and the closing rule reach 61.
    sh.rule(c + 5);
    for (double x : {15.0, 69.0, 100.0, 144.0, 169.0, double(g.W - 2)})
        surface.line(x, c + 5, x, R + 1);
    sh.rule(R + 1);
    // Moves R onto the closing rule, so the gap to the designation is counted from the frame and
    // not from the text above it.
    R += 1;
    sh.text(d.bezeichnung, 15, R + 5, g.M, 9, true);
    R = fndStBlockBottom(R, sh.cursor(), false);
    sh.text(d.description, 15, R + 3, g.M, 9, false);
    R = fndStBlockBottom(R, sh.cursor(), false);
    sh.rule(R + 1);
    sh.text(printedOn(QStringLiteral("1.6")), 15, R + 2, g.M, 9, false, AlignRight);

    surface.newPage();
    const int T2 = sh.header(caption(14), caption(15));
    // Goes through the same lambda as page 1, so a banner appears on the map page as well.
    titleRow(T2, d.fndStNr + QStringLiteral(" - Karte"));
    sh.map(map, 1, T2 + 10, 176, true);
}

void printFndStBlattZr(qint32 fndStID, const QString &description, const QString &c1,
                       const QString &c3, const QString &c4, const QString &c5, int status,
                       const QString &c2)
{
    ErrPtnr::Scope scope(
        QStringLiteral("mPrint"),
        QStringLiteral("Public Sub printFndStBlattZr(lFndStID As Long, sBeschreibung As String, "
                       "sC1 As String, sC3 As String, sC4 As String, sC5 As String, iStatus As "
                       "Integer, sC2 As String)"));
    scope.param(QStringLiteral("lFndStID"), FieldValue(fndStID));
    // Checked before the printer dialog, so the user is not asked for a printer when no sheet can
    // be made.
    FindSpotMapSource *source = findSpotMapSource();
    if (!source) {
        // Without the register's map page 2 would be empty: no sheet.
        DialogService::msgBox(QStringLiteral("Die Karte des Fundstellenregisters ist nicht "
                                             "geöffnet; das Fundstellenblatt wird nicht "
                                             "gedruckt."),
                              MsgStyle::OKOnly | MsgStyle::Exclamation, mHelper::appTitle());
        return;
    }
    PrintRun run;
    if (!askForSheetPrinter(scope, run))
        return;
    scope.step([&] {
        FndStZrSheet sheet = readFndStZrSheet(fndStID);
        sheet.description = description;
        // c2 arrives as the last parameter but belongs in the second column, so the texts are put
        // back into column order here.
        const QString texts[5] = {c1, c2, c3, c4, c5};
        std::copy(texts, texts + 5, sheet.column);
        sheet.status = status;
        int widthMm = 0;
        // Record and map are both fetched before run.open, so a failure in either leaves no empty
        // job behind.
        const QImage picture = source->getUebersichtMap(widthMm);
        drawFndStZrSheet(run.open(QStringLiteral("Fundstellenblatt")), sheet, picture);
        run.end();
    });
}

} // namespace mPrint
