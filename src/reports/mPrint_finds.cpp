/*
 * Prints and previews find labels in two layouts: a full-page label and sheets of eight small
 * ones. Printing asks for a printer, draws inside ErrPtnr steps and ends the run only if no step
 * left the procedure. A preview draws the same layout on a picture in millimetres and goes on to
 * printing when the viewer answers true. The texts are built apart from the drawing, from the
 * window's ticket, the excavation and a LabelContext. Vertical positions come from the surface's
 * current y, so the order of the drawing calls is the layout.
 */
#include "mPrint_finds.h"

#include "PainterSurface.h"
#include "PrintRun.h"
#include "PrintSurface.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "frmBeschreibung.h"
#include "frmPrint.h"
#include "mPrint_primitives.h"
#include "mPrint_sourcepics.h"

#include <QHash>
#include <QLabel>
#include <QPixmap>

#include <cmath>

namespace mPrint {
namespace {

// The preview picture: 10525 by 15000 twips at zoom 1.
constexpr int kPreviewWidthTwips = 10525;
constexpr int kPreviewHeightTwips = 15000;

// One static date shared by setTodayForTests and LabelContext::current; while it is invalid the
// system date counts.
QDate &todayOverride()
{
    static QDate day;
    return day;
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Pads a value or stands in for a missing one: with 4 and 8, "12" becomes "12" and four blanks, an
// empty value eight blanks.
QString orBlanks(const QString &value, int after, int whenEmpty)
{
    return value.isEmpty() ? blanks(whenEmpty) : value + blanks(after);
}

// A coordinate box holds a coordinate when it is not empty and not 0.
bool coordinatePresent(const QString &shown)
{
    const QString t = shown.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    // A decimal comma is read as a point, so "0,00" is absent and "3,5" present. Text that is no
    // number counts as present.
    const double v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return !ok || v != 0.0;
}

// Takes the excavation from the current row and closes rs, so every column must be read before
// that. A closed recordset or one without a row gives an excavation of empty texts, and the label
// is then drawn with its captions alone.
FindExcavation excavationFrom(Recordset &rs)
{
    FindExcavation e;
    if (!rs.isOpen() || rs.isEOF())
        return e;
    auto text = [&](const char *column) {
        return Module1::nzValue(rs.field(QLatin1String(column)), FieldValue(QString())).toString();
    };
    e.mkz = text("AsgMKZ");
    e.txt = text("AsgTxt");
    e.knr = text("AsgKNr");
    e.kreis = text("AsgKreis");
    e.stadt = text("AsgStadt");
    e.ort = text("AsgOrt");
    e.regBez = text("AsgRegBez");
    rs.close();
    return e;
}

// One rule between elements of the full-page label: at the cursor + 2,
// and the next element 2 below it.
int ruleBefore(PrintSurface &s, int right)
{
    // The cursor is read again after the line is drawn, so the distance to the next element counts
    // from where the line left it.
    const double y = s.currentY() + 2;
    s.setForeColor(Qt::black);
    s.line(11, y, right, y);
    return wholeMm(s.currentY() + 2);
}

using StepRunner = std::function<bool(const std::function<void()> &)>;

// The print dialog of a label run, with the window's preview; false when
// it was cancelled (or its preview chosen) or the procedure is left.
bool askForLabelPrinter(ErrPtnr::Scope &scope, PrintRun &run, FindsWindowPrintSource &frm,
                        bool small)
{
    bool chosen = false;
    // chosen is assigned when the dialog call returns; a step that fails before that leaves it
    // false and nothing is printed.
    scope.step([&] {
        chosen =
            run.ask([&] { return frmPrint::GetPrinter(false, small, false, {}, QString(), &frm); });
    });
    return chosen && !scope.left();
}

// Fills sheets of two columns by four rows, left to right and then down, and returns the number of
// labels drawn. Every piece of work goes through step, whose false ends the run. The labels come
// from the window itself at first, and from rows read in one go as soon as labelRows delivers
// them.
int smallRun(PrintSurface &s, FindsWindowPrintSource &frm, const LabelContext &c, int sheets,
             bool preview, int zoom, const ExcavationReader &reader, const StepRunner &step)
{
    const SmallSheet g = smallSheet(s.scaleWidth(), s.scaleHeight(), preview);
    const qint32 start = frm.printFndGrpID();
    const double sw = s.scaleWidth();
    const double sh = s.scaleHeight();
    int labels = 0;
    bool stopped = false;
    // After the first step (which asks about unsaved edits), the labels of
    // the groups that follow come from their rows, read at once, when the
    // window has them: the window stays where the step left it.
    QList<FindsWindowPrintSource::LabelRow> rows;
    int row = -1; // the next label's row; -1 while the window is stepped
    bool rowsAsked = false;
    QHash<qint32, FindExcavation> excavations;
    // Labels of one run often share an excavation, so each id is queried once. The result is
    // returned by value, so a later insert into the hash cannot disturb it.
    const auto excavationOfRow = [&](qint32 asgId) {
        auto it = excavations.constFind(asgId);
        if (it == excavations.constEnd())
            it = excavations.insert(asgId, excavationByAsg(asgId));
        return *it;
    };
    for (int sheet = 0; sheet < sheets && !stopped; ++sheet) {
        // The first sheet uses the page that is already open; a new one is begun before each later
        // sheet.
        if (sheet > 0 && !step([&] { s.newPage(); }))
            break;
        // One vertical and three horizontal lines part the page into the eight places. The style
        // goes back to Solid because the labels draw their own rules with it.
        if (!step([&] {
                s.setDrawStyle(PrintSurface::DashDotDot);
                s.line(sw / 2, 0, sw / 2, sh);
                s.line(0, sh / 4, sw, sh / 4);
                s.line(0, sh / 2, sw, sh / 2);
                s.line(0, sh / 2 + sh / 4, sw, sh / 2 + sh / 4);
                s.setDrawStyle(PrintSurface::Solid);
            }))
            break;
        for (int k = 0; k < 8; ++k) {
            // The group about to be drawn, kept to be compared with the one found after moving on.
            const qint32 shown = row >= 0 ? rows.at(row).fndGrpID : frm.printFndGrpID();
            if (!step([&] {
                    if (row >= 0)
                        drawSmallLabel(s, rows.at(row).texts,
                                       excavationOfRow(rows.at(row).fndAsgNr), c, g.left[k % 2],
                                       g.top[k / 2], g.width, g.height, preview, zoom);
                    else
                        drawSmallLabel(s, frm.ticketTexts(), reader(frm), c, g.left[k % 2],
                                       g.top[k / 2], g.width, g.height, preview, zoom);
                }))
                return labels;
            ++labels;
            // The last place of the preview is filled: moving on would step the window for a label
            // that is not drawn.
            if (preview && k == 7)
                break;
            if (row >= 0) {
                // The end of the list, or the same group again, ends the run.
                ++row;
                if (row >= rows.size() || rows.at(row).fndGrpID == shown) {
                    stopped = true;
                    break;
                }
                continue;
            }
            if (!step([&] { frm.nextRecord(); }))
                return labels;
            // A step that stays on the same group (end of the list, a failed
            // save, single finds of one group) would print it again: the
            // run ends, the places left stay empty.
            if (frm.printFndGrpID() == shown) {
                stopped = true;
                break;
            }
            // Asked once, after the first successful step. If no rows come back, row stays -1 and
            // the window is stepped for all the remaining labels.
            if (!rowsAsked) {
                rowsAsked = true;
                // The places still free: for two sheets 16 - 1 = 15 after the first label, for the
                // preview 8 - 1 = 7.
                const int left = (preview ? 8 : 8 * sheets) - labels;
                if (!step([&] {
                        if (frm.labelRows(left, rows) && !rows.isEmpty())
                            row = 0;
                    }))
                    return labels;
            }
        }
    }
    // Brings the window back to the group it showed at the start. Runs that end at a repeated
    // group or at the end of the rows come here too, as they set stopped instead of returning.
    step([&] { frm.GotoFund(start, false, false); });
    return labels;
}

} // namespace

void setTodayForTests(const QDate &day)
{
    todayOverride() = day;
}

// Collects date, user and captions in one go. A run takes this once and hands it to every label,
// so all its labels carry the same date even if midnight passes.
LabelContext LabelContext::current()
{
    LabelContext c;
    c.today = todayOverride().isValid() ? todayOverride() : QDate::currentDate();
    c.user = Navigation::getUserName(0);
    c.asgZeit = Module1::asgZeit();
    c.firm = Module1::ncFirmenname();
    c.excavationTerm = Module1::ncAusgrabungsbezeichnung();
    c.schnitt = Module1::ncSchnitt();
    c.flaeche = Module1::ncFlaeche();
    c.profil = Module1::ncProfil();
    c.fundlage = Module1::ncFundlage();
    c.fundnotiz = Module1::ncFundnotiz();
    c.addr1 = Module1::ncTitel_Asg_Addr1();
    c.addr2 = Module1::ncTitel_Asg_Addr2();
    c.addr3 = Module1::ncTitel_Asg_Addr3();
    c.addr4 = Module1::ncTitel_Asg_Addr4();
    return c;
}

namespace FindLabelTexts {

QString date(const QDate &d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QString findLine(const Ticket &t)
{
    return QStringLiteral("Fund: ") + t.fndNr;
}

// Each " - " depends on the part beside it: "A1", "Kirchplatz" and "7" give "A1 - Kirchplatz - 7"
// after the term, while without the first and last only "Kirchplatz" follows.
QString header(const FindExcavation &e, const Ticket &t, const LabelContext &c)
{
    QString first = c.excavationTerm + QStringLiteral(": ") + e.mkz;
    if (!e.mkz.isEmpty())
        first += QStringLiteral(" - ");
    first += e.txt;
    if (!e.knr.isEmpty())
        first += QStringLiteral(" - ") + e.knr;
    // The captions do not follow their numbers: addr3 belongs to kreis, addr2 to stadt, addr1 to
    // ort and addr4 to regBez.
    return QStringList{first,
                       c.addr3 + QStringLiteral(": ") + e.kreis,
                       c.addr2 + QStringLiteral(": ") + e.stadt,
                       c.addr1 + QStringLiteral(": ") + e.ort,
                       c.addr4 + QStringLiteral(": ") + e.regBez,
                       QStringLiteral("Funddatum: ") + t.datum,
                       QStringLiteral("Bearbeiter: ") + c.user}
        .join(kCrLf);
}

// Builds the line in one of two wordings chosen by asgZeit; filler has an effect in the second one
// alone.
QString location(const Ticket &t, const LabelContext &c, int filler)
{
    if (c.asgZeit == 1)
        return c.schnitt + QStringLiteral(": ") + orBlanks(t.schnitt, 4, 8) + c.flaeche +
               QStringLiteral("/") + c.profil + QStringLiteral(": ") + orBlanks(t.flaeche, 4, 8) +
               QStringLiteral("Befund: ") + orBlanks(t.bfnNr, 4, 4) + blanks(4) + c.fundlage +
               QStringLiteral(": ") + t.lage;
    // Here t.schnitt appears under the caption "Quadrant", and lage is left out. An empty value
    // leaves filler blanks, 5 in the preview and 7 in print.
    return QStringLiteral("Befund: ") + orBlanks(t.bfnNr, 4, filler) +
           QStringLiteral("Quadrant: ") + orBlanks(t.schnitt, 4, filler) + c.flaeche +
           QStringLiteral("/") + c.profil + QStringLiteral(": ") +
           (t.flaeche.isEmpty() ? QStringLiteral(" ") : t.flaeche);
}

// Joins the filled ones of six values, each after its caption: "Stück" with "3" and "Gramm" with
// "12" give "Stück 3, Gramm 12" under the heading. With none filled the result is empty, without
// the heading.
QString quantities(const Ticket &t)
{
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        if (!t.angabe[i].isEmpty())
            parts.append(t.angabeCaption[i] + QLatin1Char(' ') + t.angabe[i]);
    return parts.isEmpty() ? QString() : QStringLiteral("Mengen: ") + kCrLf + parts.join(u", ");
}

// An empty result, here as in quantities and note, makes drawFundZettel3 drop the element together
// with its rule.
QString description(const Ticket &t)
{
    return t.sonstiges.isEmpty() ? QString()
                                 : QStringLiteral("Beschreibung:") + kCrLf + t.sonstiges;
}

QString note(const Ticket &t, const LabelContext &c)
{
    return t.bemerkung.isEmpty() ? QString()
                                 : c.fundnotiz + QStringLiteral(":") + kCrLf + t.bemerkung;
}

// Puts mkz last, unlike header, which begins with it: "Kirchplatz - 7 - A1".
QString siteText(const FindExcavation &e)
{
    QString s = e.txt;
    if (!e.knr.isEmpty())
        s += QStringLiteral(" - ") + e.knr;
    if (!e.mkz.isEmpty())
        s += QStringLiteral(" - ") + e.mkz;
    return s;
}

QString placeLine(const FindExcavation &e)
{
    return QStringLiteral("Gemeinde: ") + e.stadt + blanks(2) + QStringLiteral("Gemarkung: ") +
           e.ort;
}

// The small label's counterpart of location, with narrower gaps. For asgZeit 1 the order differs
// as well: lage comes before flaeche, and bfnNr ends the line without padding.
QString contextLine(const Ticket &t, const LabelContext &c)
{
    if (c.asgZeit == 1)
        return c.schnitt + QStringLiteral(": ") + orBlanks(t.schnitt, 2, 4) + c.fundlage +
               QStringLiteral(": ") + orBlanks(t.lage, 2, 2) + c.flaeche + QStringLiteral("/") +
               c.profil + QStringLiteral(": ") + orBlanks(t.flaeche, 2, 4) +
               QStringLiteral("Befund: ") + t.bfnNr;
    return QStringLiteral("Befund: ") + orBlanks(t.bfnNr, 2, 5) + QStringLiteral("Quadrant: ") +
           orBlanks(t.schnitt, 2, 5) + c.flaeche + QStringLiteral("/") + c.profil +
           QStringLiteral(": ") + (t.flaeche.isEmpty() ? QStringLiteral(" ") : t.flaeche);
}

// Chooses between two sets of coordinates, k[3] to k[5] before k[0] to k[2], judging each by its
// "Hoch" value alone. With k[4] empty and k[0] to k[2] "10", "20", "1,5" the line reads Rechts 10,
// Hoch 20, Niv 1,5; a k[5] of "87,2" would replace the 1,5 by "87,2 üNN". With neither "Hoch"
// value a height alone is shown, and with no height either the result is empty.
QString coordinatesLine(const Ticket &t)
{
    const QString *k = t.koord;
    const QString nn = coordinatePresent(k[5]) ? k[5] + QStringLiteral(" üNN") : k[2];
    if (coordinatePresent(k[4]))
        return QStringLiteral("Rechts: ") + k[3] + blanks(2) + QStringLiteral("Hoch: ") + k[4] +
               blanks(2) + QStringLiteral("Niv: ") + k[5] + blanks(2);
    if (coordinatePresent(k[1]))
        return QStringLiteral("Rechts: ") + k[0] + blanks(2) + QStringLiteral("Hoch: ") + k[1] +
               blanks(2) + QStringLiteral("Niv: ") + nn + blanks(2);
    if (coordinatePresent(k[5]) || coordinatePresent(k[2]))
        return QStringLiteral("Höhe: ") + nn + blanks(2);
    return {};
}

} // namespace FindLabelTexts

// The first three conditions must hold together; either of the last two is enough by itself.
bool smallLabelsChosen()
{
    return (mHelper::modRestaurierung() && Module1::hasRest() && Module1::hasGemarkung()) ||
           Module1::isLVX() || Module1::isFndStMode();
}

// Works out the boxes of the eight labels inside their places. A printed page of 210 by 296 gives
// width 105 - 10 = 95, height 74 - 10 = 64, left edges 8 and 109, and tops 8, 78, 152 and 226,
// each 4 below the top edge of its place.
SmallSheet smallSheet(double scaleWidth, double scaleHeight, bool preview)
{
    SmallSheet g;
    const int inset = preview ? 8 : 10;
    g.width = wholeMm(scaleWidth / 2 - inset);
    g.height = wholeMm(scaleHeight / 4 - inset);
    if (preview) {
        g.left[0] = 6;
        g.left[1] = g.width + 11;
        const int tops[4] = {6, g.height + 11, 2 * g.height + 19, 3 * g.height + 27};
        std::copy(tops, tops + 4, g.top);
    } else {
        g.left[0] = 8;
        g.left[1] = g.width + 14;
        const int tops[4] = {8, g.height + 14, 2 * g.height + 24, 3 * g.height + 34};
        std::copy(tops, tops + 4, g.top);
    }
    return g;
}

// Reaches the excavation through the stored row of the group, where excavationById uses the id the
// window reports. An unknown group gives empty texts.
FindExcavation excavationOfGroup(const FindsWindowPrintSource &frm)
{
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbAusgrab.* FROM TbAusgrab WHERE AsgID IN (SELECT "
                       "tbFundGrp.FndAsgNr FROM tbFundGrp WHERE tbFundGrp.FndGrpID = ?)"),
        QVariantList{frm.printFndGrpID()});
    return excavationFrom(rs);
}

FindExcavation excavationById(const FindsWindowPrintSource &frm)
{
    return excavationByAsg(frm.printFndAsgNr());
}

FindExcavation excavationByAsg(qint32 asgId)
{
    Recordset rs =
        Navigation::executeSQL(QStringLiteral("SELECT tbAusgrab.* FROM TbAusgrab WHERE AsgID = ?"),
                               QVariantList{asgId});
    return excavationFrom(rs);
}

void drawFundZettel3(PrintSurface &s, const FindsWindowPrintSource::TicketTexts &t,
                     const FindExcavation &e, const LabelContext &c, bool preview, int zoom)
{
    s.setFontName(QStringLiteral("Arial"));
    // The preview's picture grows with zoom, so its font must grow too: 9.5 at zoom 1, 19 at zoom
    // 2. The margins of 11 and 8 stay the same at every zoom.
    s.setFontSize(preview ? 9.5 * zoom : 11);
    const int r = preview ? wholeMm(s.scaleWidth() - 10) : wholeMm(s.scaleWidth() - 8);
    const int longRule = preview ? r + 1 : r;
    const int shortRule = preview ? r + 1 : r - 3;
    auto text = [&](const QString &value, int top, bool newPage, int align, bool bold) {
        if (preview)
            printMultilineTextPic(value, s, 11, top, -11, -8, newPage, align, bold);
        else
            PrintMultilineText(s, value, 11, top, -11, -8, newPage, align, bold);
    };
    // Number and date share the top at 8, one on the left and one on the right. The first rule
    // below is placed from the cursor the date leaves.
    text(FindLabelTexts::findLine(t), 8, false, AlignLeft, true);
    text(FindLabelTexts::date(c.today), 8, false, AlignRight, false);
    const int filler = preview ? 5 : 7;
    // Each element with its two choices: whether the rule above it is the long one, and the
    // newPage flag for its text, set for the last element in print alone.
    const struct
    {
        QString value;
        bool longRule;
        bool newPage;
    } elements[] = {
        {FindLabelTexts::header(e, t, c), true, false},
        {FindLabelTexts::location(t, c, filler), false, false},
        {FindLabelTexts::quantities(t), true, false},
        {FindLabelTexts::description(t), false, false},
        {FindLabelTexts::note(t, c), false, false},
        {QStringLiteral("Ergänzungen:"), false, !preview},
    };
    for (const auto &el : elements) {
        if (el.value.isEmpty())
            continue;
        // The rule belongs to the element below it and is drawn once the text is known not to be
        // empty, so dropped elements leave no double rules.
        const int top = ruleBefore(s, el.longRule ? longRule : shortRule);
        text(el.value, top, el.newPage, AlignLeft, false);
    }
}

// Draws one label into the box at left and top. The font size must be set beforehand (8 in print,
// 6.5 * zoom in the preview), since the first lines are drawn in whatever size the surface has.
void drawSmallLabel(PrintSurface &s, const FindsWindowPrintSource::TicketTexts &t,
                    const FindExcavation &e, const LabelContext &c, int left, int top, int width,
                    int height, bool preview, int zoom)
{
    auto text = [&](const QString &value, int boxTop, int box, int align, bool bold) {
        if (preview)
            printMultilineTextPic(value, s, left, boxTop, width, box, false, align, bold);
        else
            PrintMultilineText(s, value, left, boxTop, width, box, false, align, bold);
    };
    const double gap = preview ? 0.6 : 1;
    auto rule = [&] {
        const double y = s.currentY() + gap;
        s.line(left, y, left + width, y);
    };
    // Reads the cursor at the moment of the call, so it has to be used right after the element it
    // is to follow.
    auto below = [&](double by) { return wholeMm(s.currentY() + by); };

    // The date on the right and the firm's lines on the left start at the same top. The left block
    // is drawn second, because the place line below continues from its cursor.
    text(FindLabelTexts::date(c.today) + kCrLf, top, height, AlignRight, false);
    text(c.firm + kCrLf + QStringLiteral("Fundstelle: ") + FindLabelTexts::siteText(e), top, height,
         AlignLeft, true);
    text(FindLabelTexts::placeLine(e), below(0), height, AlignLeft, false);
    rule();
    s.setFontSize(preview ? zoom * 8.0 : 10);
    text(QStringLiteral("InventarNr: ") + t.fndNr, below(preview ? 0 : 1), height, AlignLeft, true);
    // Back to the size the callers set before the run; the rest of this label and the first lines
    // of the next one depend on it.
    s.setFontSize(preview ? zoom * 6.5 : 8);
    text(QStringLiteral("Fundzeit: ") + t.datum + blanks(2) + QStringLiteral("Bearbeiter: ") +
             c.user,
         below(0), height, AlignLeft, false);
    rule();
    text(FindLabelTexts::contextLine(t, c), below(0.6), height, AlignLeft, false);
    // Without coordinates the line is left out and everything after it moves up.
    const QString coordinates = FindLabelTexts::coordinatesLine(t);
    if (!coordinates.isEmpty())
        text(coordinates, below(gap), height, AlignLeft, false);
    rule();
    // The note gets a box of its own height, 10 or 15 instead of the label's, and the description
    // below likewise 15 or 20.
    text(c.fundnotiz + QStringLiteral(": ") + t.bemerkung, below(gap), preview ? 10 : 15, AlignLeft,
         false);
    rule();
    text(QStringLiteral("Beschreibung: ") + t.sonstiges, below(gap), preview ? 15 : 20, AlignLeft,
         false);
    rule();
    const QString captions = preview ? QStringLiteral("Foto  Film/Bildnr.  Zeich.  Restaurierung")
                                     : QStringLiteral("Foto\tFilm/Bildnr.\tZeich.\tRestaurierung");
    text(captions, below(1), 10, AlignLeft, false);
    // The tick boxes under "Foto" and "Zeich.": the second is placed by the
    // measured width of the captions before it.
    const double b = preview ? 0.5 : 1;
    const double d = preview ? 2.5 : 4;
    const double y = s.currentY();
    // Both boxes are square: 3 by 3 in print (y + 1 to y + 4), 2 by 2 in the preview (y + 0.5 to y
    // + 2.5).
    s.rectangle(left + 2, y + b, left + (preview ? 4 : 5), y + d);
    // Goes back up by d, the offset of the first box's lower edge, before the second box takes its
    // y from the cursor.
    s.setCurrentY(s.currentY() - d);
    // Measures a copy of the captions' beginning, with blanks for the preview and tabs for print.
    // A change to the captions above has to be made here too, or the second box no longer stands
    // under "Zeich.".
    const int m = preview ? getPictureTextWidth(QStringLiteral("Foto  Film/Bildnr.   "), s)
                          : getPrinterTextWidth(s, QStringLiteral("Foto\tFilm/Bildnr.\t "));
    const double y2 = s.currentY();
    s.rectangle(left + m + (preview ? 2 : 4), y2 + b, left + m + (preview ? 4 : 7), y2 + d);
}

// Turns a number of labels into sheets of eight, rounded up. A wish for 20 with 13 left becomes
// 13, which is two sheets; a count of 0 stands for all that are left, so 17 left make three.
// Without countOption it is one sheet, and with nothing left and countOption set it is none.
int smallSheetCount(int count, int left, bool countOption)
{
    if (left < count)
        count = left;
    if (!countOption)
        return 1;
    const int n = count > 0 ? count : std::max(left, 0);
    return (n + 7) / 8;
}

int smallSheetsToPrint(const FindsWindowPrintSource &frm, int count, bool countOption)
{
    // The current group counts as left: in a list of 10 at position 4 there are 10 - 4 + 1 = 7.
    const int left = frm.printListCount() - frm.printListPosition() + 1;
    return smallSheetCount(count, left, countOption);
}

int drawSmallLabelRun(PrintSurface &s, FindsWindowPrintSource &frm, const LabelContext &c,
                      int sheets, bool preview, int zoom, const ExcavationReader &reader)
{
    // This step simply runs the work and says to go on, so an exception reaches the caller instead
    // of an ErrPtnr scope.
    return smallRun(s, frm, c, sheets, preview, zoom, reader, [](const std::function<void()> &f) {
        f();
        return true;
    });
}

void showPreviewPicture(PainterSurface &picture)
{
    frmBeschreibung *viewer = frmBeschreibung::instance();
    viewer->picGraphiz->setPixmap(QPixmap::fromImage(picture.picture()));
    // Makes the label as large as the new picture, which varies with zoom.
    viewer->picGraphiz->adjustSize();
}

// Asks for the printer, reads all texts from the window and the database, and then draws. Because
// the reading is finished first, the drawing step works on copies and does not touch the window.
void PrintFundZettel3(FindsWindowPrintSource &frm)
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"),
                         QStringLiteral("Public Sub PrintFundZettel3(frm As Form)"));
    PrintRun run;
    if (!askForLabelPrinter(scope, run, frm, false))
        return;
    PrintSurface *s = nullptr;
    FindsWindowPrintSource::TicketTexts t;
    FindExcavation e;
    LabelContext c;
    // s stays null if the run cannot be opened, which the check below tests before anything is
    // drawn.
    scope.step([&] { s = &run.open(QStringLiteral("Fundzettel")); });
    scope.step([&] {
        c = LabelContext::current();
        t = frm.ticketTexts();
        e = excavationOfGroup(frm);
    });
    if (!s || scope.left())
        return;
    scope.step([&] { drawFundZettel3(*s, t, e, c, false); });
    if (scope.left())
        return;
    scope.step([&] { run.end(); });
}

void previewFundZettel3(FindsWindowPrintSource &frm, int zoom)
{
    PainterSurface picture(kPreviewWidthTwips * zoom, kPreviewHeightTwips * zoom);
    // Set before drawing, as the layout's margins and distances are millimetres while the
    // picture's size is given in twips.
    picture.setScaleMode(PrintSurface::Millimetres);
    drawFundZettel3(picture, frm.ticketTexts(), excavationById(frm), LabelContext::current(), true,
                    zoom);
    showPreviewPicture(picture);
    // Printing draws the label afresh on the printer with its own sizes; the picture is not
    // reused.
    if (frmBeschreibung::instance()->showPPreview())
        PrintFundZettel3(frm);
}

void PrintFundZettelKlein(FindsWindowPrintSource &frm, bool countOption)
{
    ErrPtnr::Scope scope(
        QStringLiteral("mPrint"),
        QStringLiteral("Public Sub PrintFundZettelKlein(frm As Form, bAnzahl As Boolean)"));
    PrintRun run;
    if (!askForLabelPrinter(scope, run, frm, countOption))
        return;
    PrintSurface *s = nullptr;
    LabelContext c;
    int sheets = 0;
    scope.step([&] {
        s = &run.open(QStringLiteral("Fundzettel-klein"));
        // Font and size are set before the run because drawSmallLabel begins with the size it
        // finds.
        s->setFontName(QStringLiteral("Arial"));
        s->setFontSize(8);
        c = LabelContext::current();
        // The number of labels comes from the print dialog, so this has to follow
        // askForLabelPrinter.
        sheets = smallSheetsToPrint(frm, run.count(), countOption);
    });
    if (!s || scope.left())
        return;
    // Each piece of the run is a step of this scope, and the run goes on until one of them leaves
    // the procedure.
    smallRun(*s, frm, c, sheets, false, 1, excavationOfGroup, [&](const std::function<void()> &f) {
        scope.step(f);
        return !scope.left();
    });
    if (scope.left())
        return;
    scope.step([&] { run.end(); });
}

void previewFundZettelKlein(FindsWindowPrintSource &frm, int zoom, bool countOption)
{
    PainterSurface picture(kPreviewWidthTwips * zoom, kPreviewHeightTwips * zoom);
    picture.setScaleMode(PrintSurface::Millimetres);
    picture.setFontName(QStringLiteral("Arial"));
    picture.setFontSize(zoom * 6.5);
    // One sheet is drawn from the window, which is stepped for it and then returned to its first
    // group. A print started from the viewer therefore begins with the same label as the preview.
    drawSmallLabelRun(picture, frm, LabelContext::current(), 1, true, zoom, excavationOfGroup);
    showPreviewPicture(picture);
    if (frmBeschreibung::instance()->showPPreview())
        PrintFundZettelKlein(frm, countOption);
}

} // namespace mPrint
