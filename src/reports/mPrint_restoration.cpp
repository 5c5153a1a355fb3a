/*
 * Collects what a restoration report shows of one find into a plain record, then lays the record
 * out as caption and value blocks down the page, on paper or in the preview. Reading depends on
 * the find the window stands on, so a run over several finds moves the window first, reads next
 * and draws last. One loop serves both run variants and gets a step function that executes a piece
 * of work and tells whether to go on. Pictures come in as replaceable functions, so the layout
 * itself holds no query.
 */
#include "mPrint_restoration.h"

#include "PainterSurface.h"
#include "PrintRun.h"
#include "PrintSurface.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_measures.h"
#include "core/db/Navigation_quellname.h"
#include "core/db/Navigation_records.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "frmBeschreibung.h"
#include "frmPrint.h"
#include "mPrint_finds.h"
#include "mPrint_primitives.h"
#include "mPrint_sourcepics.h"
#include "pictures/FreeImageAdapter.h"

#include <algorithm>

namespace mPrint {
namespace {

// The preview picture: about 210 by 290 mm at zoom 1.
constexpr int kPreviewWidthTwips = 11947;
constexpr int kPreviewHeightTwips = 16440;
// Captions start 20 mm from the left edge, their values at 20 + 36 = 56 mm.
constexpr int L = 20;
constexpr int X = L + 36;

QString text(const FieldValue &v)
{
    return Module1::nzValue(v, FieldValue(QString())).toString();
}

using StepRunner = std::function<bool(const std::function<void()> &)>;

// Every action that can fail goes through step; when it answers false the run stops there and
// returns the count of reports drawn up to then.
int restRun(PrintSurface &s, FindsWindowPrintSource &frm, bool several,
            const RestorationReader &reader, const RestorationPictures &pictures, bool extended,
            const StepRunner &step)
{
    const mHelper::ValueTable &rows = mHelper::searchRows();
    // Only rows of single finds name finds to visit; rows of find groups
    // (or of unknown kind) would print other finds under their ids.
    const bool visit = several && !rows.isEmpty() && rows.rowCount() > 1 &&
                       mHelper::searchRowsKind() == mHelper::SearchRowsKind::SingleFinds;
    // Without a visit both bounds are 0, so the loop body runs once for the find the window
    // already shows. A search result with a single row is printed this way too.
    const int first = visit ? rows.rowLow() : 0;
    const int last = visit ? rows.rowHigh() : 0;
    int drawn = 0;
    for (int i = first; i <= last; ++i) {
        if (visit) {
            const qint32 id = Module1::nzLong(rows.at(rows.colLow(), i));
            if (!step([&] { frm.GotoFund(id, true, true); }))
                return drawn;
            // A find that is gone leaves the window where it was.
            if (frm.printFndID() != id || id == 0)
                continue;
            // Has to follow the move and precede the reader, which takes its texts from the
            // window.
            if (!step([&] { frm.leseDatenAltRest(); }))
                return drawn;
        }
        RestorationReport r;
        if (!step([&] { r = reader(frm); }))
            return drawn;
        // Tests the reports drawn, not the row index: if the first row's find is gone, the second
        // row's report still starts on the job's first page instead of after a blank one.
        if (drawn > 0 && !step([&] { s.newPage(); }))
            return drawn;
        if (!step([&] { drawRestBericht(s, r, false, 1, pictures); }))
            return drawn;
        // Counted before the picture pages, so a report whose pictures fail is still in the
        // answer.
        ++drawn;
        if (!extended && pictures.pages && !step([&] { pictures.pages(s, r); }))
            return drawn;
    }
    return drawn;
}

} // namespace

namespace RestorationReportTexts {

QString dating(const FieldValue &D, const FieldValue &V, const FieldValue &B)
{
    // One missing value drops the whole text: an entry with a first year but a Null last year
    // gives an empty dating, not half a range.
    for (const FieldValue *v : {&D, &V, &B})
        if (v->isNull() || v->isEmpty())
            return {};
    return mHelper::getDatierungText(Module1::nzLong(D), Module1::nzLong(V), Module1::nzLong(B));
}

// "Markt", "12" and an empty third part give "Markt - 12"; without the number but with "K7" the
// result is "Markt - K7".
QString findSpot(const QString &name, const QString &knr, const QString &mkz)
{
    QString s = name;
    if (!knr.isEmpty())
        s += QStringLiteral(" - ") + knr;
    if (!mkz.isEmpty())
        s += QStringLiteral(" - ") + mkz;
    return s;
}

QString joined(const QString &main, const QString &sub)
{
    return sub.isEmpty() ? main : main + QStringLiteral(", ") + sub;
}

// Groups neighbouring rows only, so the rows must arrive sorted by category; otherwise a category
// prints once for every separate run of its rows.
QList<SourceGroup> sourceGroups(const QList<SourceRow> &rows)
{
    QList<SourceGroup> out;
    for (qsizetype i = 0; i < rows.size();) {
        const QString category = text(rows[i].category);
        qsizetype end = i;
        // Row i equals its own category, so end moves at least one past i and the outer loop
        // advances. Null and empty categories compare equal because text() turns both into "".
        while (end < rows.size() && text(rows[end].category) == category)
            ++end;
        SourceGroup g;
        if (!rows[i].name.isNull() && !rows[i].name.isEmpty())
            g.caption = category.isEmpty() ? QStringLiteral("Quelle") : category;
        QString list;
        for (qsizetype k = i; k < end; ++k) {
            const SourceRow &r = rows[k];
            if (r.name.isNull() || r.name.isEmpty())
                continue;
            // The three parts are joined as they are: "c:", "\Bilder\" and "a.jpg" become
            // "c:\Bilder\a.jpg", so the separators must be in the data.
            list += text(r.drive) + text(r.folder) + text(r.name) + QStringLiteral(", ");
        }
        if (!list.isEmpty()) {
            // Takes off the ", " that follows the last path; the first letter is then raised,
            // which turns "c:\Bilder" into "C:\Bilder".
            list.chop(2);
            if (!list.isEmpty())
                list[0] = list[0].toUpper();
            g.list = list;
            out.append(g);
        }
        i = end;
    }
    return out;
}

} // namespace RestorationReportTexts

// The window must already stand on the wanted find: the id, texts and dating come from it, and the
// database lookups use that id.
RestorationReport readRestReport(FindsWindowPrintSource &frm)
{
    RestorationReport r;
    r.fndID = frm.printFndID();
    r.firm = Module1::ncFirmenname();
    r.today = QDate::currentDate();
    const FindExcavation e = excavationById(frm);
    r.findSpot = RestorationReportTexts::findSpot(e.txt, e.knr, e.mkz);
    const FindsWindowPrintSource::TicketTexts ticket = frm.ticketTexts();
    r.fndNr = ticket.fndNr;
    r.schnitt = ticket.schnitt;
    r.befund = ticket.bfnNr;
    r.schnittCaption = Module1::ncSchnitt();
    r.t = frm.restorationTexts();
    const FindsWindowPrintSource::FindDating d = frm.printFndDating();
    r.dating = RestorationReportTexts::dating(d.datierung, d.jahrVon, d.jahrBis);
    r.masse = Module1::getFndMasseText(r.fndID);
    r.bearbeitung = Module1::getRestBearbFromFnd(r.fndID);
    r.user = Navigation::getUserName(0);
    r.fndStMode = Module1::isFndStMode();
    // The category leads the sort order because sourceGroups relies on it; the remaining keys
    // order the files inside a group. The field order matches SourceRow, which is filled by
    // position below.
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT tbAuswahl.AuswahlKategorie AS Kategorie, tbQuelle.Name AS Name, "
                       "tbQuelle.Laufwerk, tbQuelle.Pfad FROM tbQuelle, tbQuellenBezug, tbAuswahl "
                       "WHERE ? = tbQuellenBezug.BezugID AND tbQuelle.QuelleID = "
                       "tbQuellenBezug.QuellenID AND tbAuswahl.AuswahlID = tbQuelle.QuellenkatID "
                       "AND tbQuellenBezug.QuellenBezugKategorie = 395 ORDER BY "
                       "tbAuswahl.AuswahlKategorie, Sort1, Sort2, Sort3, BezName"),
        {QVariant(r.fndID)});
    QList<RestorationReportTexts::SourceRow> rows;
    // A recordset that is not open counts as no rows, and the report then has no source blocks.
    for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
        rows.append({rs.field(0), rs.field(1), rs.field(2), rs.field(3)});
    r.sources = RestorationReportTexts::sourceGroups(rows);
    return r;
}

RestorationPictures RestorationPictures::ofSources()
{
    return {[](PrintSurface &s, qint32 id, int top, int left) {
                printNewestSourcePicture(s, id, top, left);
            },
            [](PrintSurface &s, const RestorationReport &r) { printSourcePicturePages(s, r.fndID); }};
}

// Works down the page through y, the top of the next block in whole millimetres. Font sizes grow
// with zoom in the preview, while the paper sizes are fixed.
void drawRestBericht(PrintSurface &s, const RestorationReport &r, bool preview, int zoom,
                     const RestorationPictures &pictures)
{
    s.setScaleMode(PrintSurface::Millimetres);
    s.setFontName(QStringLiteral("Arial"));
    // Gaps are handed on as negative widths, so rightGap 20 ends the text 20 mm before the right
    // edge, and -8 ends it 8 mm above the bottom. The preview ignores newPage.
    const auto box = [&](const QString &value, int left, int top, int rightGap, bool bold,
                         bool newPage, int align = AlignLeft) {
        if (preview)
            printMultilineTextPic(value, s, left, top, -rightGap, -8, false, align, bold);
        else
            PrintMultilineText(s, value, left, top, -rightGap, -8, newPage, align, bold);
    };
    s.setFontSize(preview ? 9.5 * zoom : 10);
    box(r.firm, L, 8, 20, false, false);
    const double ruleY = s.currentY() + 1;
    s.line(L, ruleY, s.scaleWidth() - 20, ruleY);
    int y = wholeMm(ruleY + (preview ? 4 : 6));
    s.setFontSize(preview ? 11.5 * zoom : 11);
    box(QStringLiteral("Restaurierungsbericht "), L, y, 20, true, false);
    // This size stays in force for the date and all blocks that follow, since block() sets no size
    // of its own.
    s.setFontSize(preview ? int(9 * zoom) : 9);
    // Shares the title's y and so stands in the same row at the right; the next y is measured from
    // the cursor the date leaves.
    box(GermanFormat::date(r.today), L, y, 20, false, false, AlignRight);
    y = wholeMm(s.currentY() + (preview ? 6 : 8));

    // A caption in bold and its value beside it; y goes below the value (in
    // the preview below the lower of the two) plus the gap.
    struct Block
    {
        QString caption, value;
        // A valueGap of 72 keeps values clear of the picture box, which is at most 50 mm wide and
        // ends 20 mm before the right edge: 50 + 20 leaves 2 mm of air.
        int captionGap = 20, valueGap = 72;
        // With blank, an empty value is sent to paper as a single space; lower matters in the
        // preview alone.
        bool captionBreaks = false, valueBreaks = false, blank = true, lower = true;
        int after = 3;
    };
    const auto block = [&](const Block &b) {
        // Remembered before the caption is drawn, as drawing it may start a new page and make y
        // meaningless for the value.
        const int page = s.page();
        box(b.caption, L, y, b.captionGap, true, b.captionBreaks);
        // The cursor stands below the caption. If that is at 14 mm on a new page and the caption
        // is 4 mm high, the value starts at 14 - 4 = 10 mm.
        const double captionCursor = s.currentY();
        // A caption that began a new page has its value beside it there.
        const int top = s.page() != page ? wholeMm(captionCursor - s.textHeight(b.caption)) : y;
        QString value = b.value;
        if (value.isEmpty() && b.blank && !preview)
            value = QStringLiteral(" ");
        // The preview shows no picture, so its values may run up to 20 mm before the right edge
        // whatever valueGap says.
        box(value, X, top, preview ? 20 : b.valueGap, false, b.valueBreaks);
        double cursor = s.currentY();
        if (preview && b.lower)
            cursor = std::max(cursor, captionCursor);
        y = wholeMm(cursor) + b.after;
    };
    // For the short data lines in the upper part: the caption never breaks the page and 3 mm
    // follow.
    const auto find = [](const QString &caption, const QString &value, int valueGap, bool breaks) {
        Block b;
        b.caption = caption;
        b.value = value;
        b.valueGap = valueGap;
        b.valueBreaks = breaks;
        return b;
    };
    // For the long texts in the lower part: the value uses the full width, may go on over a new
    // page, and 2 mm follow.
    const auto rest = [](const QString &caption, const QString &value, bool captionBreaks) {
        Block b;
        b.caption = caption;
        b.value = value;
        b.valueGap = 20;
        b.captionBreaks = captionBreaks;
        b.valueBreaks = true;
        b.after = 2;
        return b;
    };

    // Kept because block() moves y on, while the picture has to line up with the top of this first
    // block.
    const int top5 = y;
    Block site = find(QStringLiteral("Fundstelle"), r.findSpot, 72, false);
    site.blank = false;
    site.lower = false;
    block(site);
    if (!preview && pictures.newest) {
        const int next = y;
        // Later blocks take their top from y, not from the cursor, so the cursor movements of the
        // picture box do not shift them.
        pictures.newest(s, r.fndID, top5, L);
        y = next;
    }
    Block fund =
        find(QStringLiteral("Fund "), r.fndNr + QStringLiteral(" - ") + r.t.fndEinzelNr, 72, true);
    fund.blank = false;
    block(fund);
    block(find(QStringLiteral("Fundeingang"), r.t.datVon, 72, false));
    block(find(QStringLiteral("Fundausgang"), r.t.datBis, 72, false));
    block(find(r.schnittCaption, r.schnitt, 72, false));
    block(find(QStringLiteral("Befund "), r.befund, 72, false));
    Block object = find(QStringLiteral("Objekt "),
                        RestorationReportTexts::joined(r.t.formHaupt, r.t.formUnter), 20, false);
    object.captionGap = 72;
    block(object);
    block(find(QStringLiteral("Material "),
               RestorationReportTexts::joined(r.t.materialHaupt, r.t.materialUnter), 70, false));
    block(find(QStringLiteral("Maße "), r.masse, 72, true));
    block(find(QStringLiteral("Datierung "), r.dating, 72, true));
    for (const RestorationReportTexts::SourceGroup &g : r.sources) {
        Block b = find(g.caption, g.list, 20, true);
        block(b);
    }

    // The older description stands in when the memo is empty; the remarks below fall back in the
    // same way.
    block(rest(QStringLiteral("Beschreibung "), r.t.memo.isEmpty() ? r.t.altBeschreibung : r.t.memo,
               false));
    block(rest(QStringLiteral("Zustand "), r.t.zustand, false));
    if (r.fndStMode) {
        // The line break is added only behind an existing remark, so without one the working steps
        // start on the first line.
        const QString steps =
            (r.t.restBemerk.isEmpty() ? QString() : r.t.restBemerk + kCrLf) + r.bearbeitung;
        block(rest(QStringLiteral("Bearbeitung "), steps, true));
        block(rest(QStringLiteral("Bemerkungen "),
                   r.t.weitereMassnahmen.isEmpty() ? r.t.altBemerkung : r.t.weitereMassnahmen,
                   true));
    } else {
        block(rest(QStringLiteral("Herstellungstechnik "), r.t.herstellung, true));
        block(rest(QStringLiteral("Bearbeitung "), r.bearbeitung, true));
        // Left out entirely when empty, whereas the neighbouring blocks print their caption even
        // without a value.
        if (!r.t.weitereMassnahmen.isEmpty())
            block(rest(QStringLiteral("Weitere Maßnahmen "), r.t.weitereMassnahmen, true));
        block(rest(QStringLiteral("Bemerkungen "), r.t.restBemerk, true));
    }
    if (preview)
        block(rest(QStringLiteral("Verbleib "), r.t.verbleib, false));
    block(rest(QStringLiteral("Name "), r.user, true));
}

// The step function here answers true every time, so nothing but an exception ends the run early,
// and it reaches the caller.
int drawRestRun(PrintSurface &s, FindsWindowPrintSource &frm, bool several,
                const RestorationReader &reader, const RestorationPictures &pictures, bool extended)
{
    return restRun(s, frm, several, reader, pictures, extended, [](const std::function<void()> &f) {
        f();
        return true;
    });
}

void PrintRestBericht(FindsWindowPrintSource &frm, bool several)
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"),
                         QStringLiteral("Public Sub PrintRestBericht(frm As Form, bMehrere As "
                                        "Boolean)"));
    PrintRun run;
    bool chosen = false;
    scope.step([&] {
        chosen =
            run.ask([&] { return frmPrint::GetPrinter(false, false, false, {}, QString(), &frm); });
    });
    // A cancelled dialog or a reported error ends here, before a job is opened.
    if (!chosen || scope.left())
        return;
    PrintSurface *s = nullptr;
    scope.step([&] { s = &run.open(QStringLiteral("Restaurierungsbericht")); });
    if (!s || scope.left())
        return;
    restRun(*s, frm, several, readRestReport, RestorationPictures::ofSources(),
            Module1::isExtendedMode(), [&](const std::function<void()> &f) {
                // The scope runs the step, and its state afterwards decides whether the loop
                // continues.
                scope.step(f);
                return !scope.left();
            });
    if (scope.left())
        return;
    // Reached only if no step left the scope; it closes the job after the last report and its
    // picture pages.
    scope.step([&] { run.end(); });
}

void previewRestBericht(FindsWindowPrintSource &frm, int zoom)
{
    PainterSurface picture(kPreviewWidthTwips * zoom, kPreviewHeightTwips * zoom);
    picture.setScaleMode(PrintSurface::Millimetres);
    // Done before readRestReport, which reads from the window; the single print run does not do
    // this itself.
    frm.leseDatenAltRest();
    drawRestBericht(picture, readRestReport(frm), true, zoom, {});
    showPreviewPicture(picture);
    // Asked after the preview has been shown; printing then brings its own printer dialog and
    // reads the find afresh.
    if (frmBeschreibung::instance()->showPPreview())
        PrintRestBericht(frm, false);
}

} // namespace mPrint
