/*
 * Draws the documentation pages of finds and runs them as a print job or a one-page preview.
 * PrintObjDoc settles the categories and the printer, then drawObjDocRun moves the finds window to
 * one find after another, reads its page and draws the data page and the picture page.
 * PreviewObjDoc draws the first find on a painter surface with another layout and may pass on to
 * PrintObjDoc. The drawing helpers communicate through the surface's cursor: they read currentY()
 * after a text to learn where it ended, so the order of the drawing calls decides the spacing.
 */
#include "mPrint_objdoc.h"

#include "PainterSurface.h"
#include "PrintRun.h"
#include "PrintSurface.h"
#include "core/ErrPtnr.h"
#include "core/GermanFormat.h"
#include "core/SedimoError.h"
#include "frmBeschreibung.h"
#include "frmChkRestKat.h"
#include "frmPrint.h"
#include "mPrint_finds.h"
#include "mPrint_primitives.h"
#include "mPrint_sourcepics.h"

#include <algorithm>

namespace mPrint {
namespace {

constexpr int L = 20;
constexpr int X = L + 36;
// The preview picture: about 210 by 290 mm at zoom 1.
constexpr int kPreviewWidthTwips = 11947;
// Twips are 1/1440 inch: 16440 / 1440 * 25.4 is about 290 mm. PreviewObjDoc multiplies both sides
// by the zoom.
constexpr int kPreviewHeightTwips = 16440;

} // namespace

ObjDocLayout ObjDocLayout::printed()
{
    return {};
}

// Font sizes grow with the zoom while the gaps stay as they are: zoom 2 gives text in 18 pt but
// still 4 mm before the title. PreviewObjDoc passes at least 1.
ObjDocLayout ObjDocLayout::previewed(int zoom)
{
    ObjDocLayout l;
    l.preview = true;
    l.firmSize = 9.5 * zoom;
    l.titleSize = 11.5 * zoom;
    l.textSize = 9 * zoom;
    l.titleGap = 4;
    l.rowsGap = 6;
    l.herstellungLabel = QStringLiteral("Literatur ");
    l.massnahmenLabel = QStringLiteral("Bemerkungen ");
    l.archiveGapAfterValue = false;
    l.herstellungGap = 2;
    l.zustandGap = 2;
    return l;
}

// Both branches end the rule 20 mm before the right edge, the border docText keeps too: a width of
// 210 gives 190.
int objDocRuleRight(const PrintSurface &s, const ObjDocLayout &layout)
{
    return layout.preview ? wholeMm(s.scaleWidth() - 10) - 10 : wholeMm(s.scaleWidth() - 8) - 12;
}

void docText(PrintSurface &s, bool preview, const QString &text, int left, int top, bool bold,
             int align)
{
    if (preview)
        printMultilineTextPic(text, s, left, top, -20, -8, false, align, bold);
    else
        PrintMultilineText(s, text, left, top, -20, -8, false, align, bold);
}

void docRule(PrintSurface &s, const ObjDocLayout &l)
{
    const double y = s.currentY() + 1;
    s.line(L, y, objDocRuleRight(s, l), y);
}

int docHeader(PrintSurface &s, const ObjDocLayout &l, const QString &firm, const QString &title,
              const QDate &today, bool firmInTextSize)
{
    if (!firmInTextSize)
        s.setFontSize(l.firmSize);
    docText(s, l.preview, firm, L, 8, false);
    docRule(s, l);
    const int y = wholeMm(s.currentY() + l.titleGap);
    s.setFontSize(l.titleSize);
    docText(s, l.preview, title, L, y, true);
    // Title and date share y, and the date is drawn last, in the text size. The first row is
    // therefore measured from the date's line: a cursor at 23.2 with a rowsGap of 8 gives 31. The
    // size set here stays in force for the rows.
    s.setFontSize(l.textSize);
    docText(s, l.preview, GermanFormat::date(today), L, y, false, AlignRight);
    return wholeMm(s.currentY() + l.rowsGap);
}

// The value is drawn last, so the cursor marks its end. With y 40, a label ending at 44 and a
// value ending at 52, a gap of 3 and AfterValue both lead to 55, but AfterValue leaves bottom at
// the label's 44. With a gap of 3 and an empty value the cursor stands at 40, and the max keeps
// the next row clear of the label, at 47.
void DocRows::row(const QString &label, const QString &value, int gap)
{
    docText(s, preview, label, L, y, true);
    bottom = wholeMm(s.currentY());
    docText(s, preview, value, X, y, false);
    if (gap == AfterValue) {
        y = wholeMm(s.currentY()) + 3;
        return;
    }
    bottom = std::max(bottom, wholeMm(s.currentY()));
    y = bottom + gap;
}

QImage sourcePicture(qint32 quelleId)
{
    QString path;
    return quelleId == 0 ? QImage() : loadSourcePicture(quelleId, path);
}

void refuseCategory(const QString &item)
{
    throw SedimoError(13, QStringLiteral("Typen unverträglich: Kategorie \"%1\" ist keine Zahl")
                              .arg(item));
}

int drawRuledGroups(PrintSurface &s, const ObjDocLayout &l, const QList<ObjDoc::Group> &groups,
                    int &y)
{
    int bottom = y;
    for (const ObjDoc::Group &g : groups) {
        docText(s, l.preview, g.caption, L, y, true);
        const int captionBottom = wholeMm(s.currentY());
        bottom = captionBottom;
        docRule(s, l);
        // With a caption ending at 60 the rule lies at 61; values start at 64 on paper but at 62
        // in the preview, which counts from the caption. A group without values leaves y there for
        // the next caption. An empty list leaves y unchanged and answers it.
        y = l.preview ? captionBottom + 2 : wholeMm(s.currentY()) + 3;
        if (!g.values.isEmpty()) {
            docText(s, l.preview, g.values, X, y, false);
            bottom = std::max(bottom, wholeMm(s.currentY()));
            y = bottom + (l.preview ? 2 : 3);
        }
    }
    return bottom;
}

void drawObjDocPage(PrintSurface &s, const ObjDoc::Page &p, const ObjDocLayout &l)
{
    s.setScaleMode(PrintSurface::Millimetres);
    s.setFontName(QStringLiteral("Arial"));
    DocRows rows{s, l.preview,
                 docHeader(s, l, p.firm, QStringLiteral("Objektdokumentation "), p.today, false), 0};
    int &y = rows.y;
    constexpr int AfterValue = DocRows::AfterValue;
    const auto row = [&](const QString &label, const QString &value, int gap) {
        rows.row(label, value, gap);
    };
    int &bottom = rows.bottom;
    row(QStringLiteral("Fundstelle"), p.fundstelle, AfterValue);
    row(QStringLiteral("Fund "), p.fund, 3);
    row(QStringLiteral("Objekt "), p.objekt, 3);
    row(QStringLiteral("Material "), p.material, 3);
    row(QStringLiteral("Maße "), p.masse, 3);
    const int archiveGap = l.archiveGapAfterValue ? AfterValue : 3;
    if (p.archive && p.eigentuemerWanted)
        row(QStringLiteral("Eigentümer"), p.eigentuemer, archiveGap);
    if (p.archive && p.versWWanted)
        row(QStringLiteral("Versicherungswert"), p.versW, archiveGap);
    // Sources form one running value column: a group whose caption is not shown starts its values
    // at the y left by the groups before it.
    for (const ObjDoc::Group &g : p.sources) {
        bottom = y;
        if (g.captionShown) {
            docText(s, l.preview, g.caption, L, y, true);
            bottom = wholeMm(s.currentY());
        }
        if (!g.values.isEmpty()) {
            docText(s, l.preview, g.values, X, y, false);
            bottom = std::max(bottom, wholeMm(s.currentY()));
            y = bottom + 3;
        }
    }
    row(l.herstellungLabel, p.herstellung, l.herstellungGap);
    row(QStringLiteral("Beschreibung "), p.beschreibung, 2);
    row(QStringLiteral("Zustand "), p.zustand, l.zustandGap);
    if (p.detailsWanted) {
        // Without details the next row keeps 2 mm from the "Zustand " row.
        if (!p.details.isEmpty())
            bottom = drawRuledGroups(s, l, p.details, y);
        if (l.preview)
            y = std::max(bottom, wholeMm(s.currentY() + 1));
        else
            y = std::max(bottom, wholeMm(s.currentY())) + 2;
    }
    row(l.massnahmenLabel, p.weitereMassnahmen, 2);
    row(QStringLiteral("Name "), p.name, 0);
}

ObjectPictureHeader pictureHeader(const ObjDoc::Page &p)
{
    return {p.firm, p.today, p.fundstelle, p.fund, 0};
}

void drawObjectPicturePage(PrintSurface &s, const ObjectPictureHeader &p, const QImage &picture)
{
    ObjDocLayout l = ObjDocLayout::printed();
    s.newPage();
    s.setScaleMode(PrintSurface::Millimetres);
    s.setFontName(QStringLiteral("Arial"));
    if (p.firmSize > 0)
        l.firmSize = p.firmSize;
    int y = docHeader(s, l, p.firm, QStringLiteral("Objektbild "), p.today, p.firmSize <= 0);
    docText(s, false, QStringLiteral("Fundstelle"), L, y, true);
    docText(s, false, p.fundstelle, X, y, false);
    y = wholeMm(s.currentY()) + 3;
    docText(s, false, QStringLiteral("Fund "), L, y, true);
    docText(s, false, p.fund, X, y, false);
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    // A square picture counts as upright. 4000 by 3000 pixels become 170 by 128 mm, 3000 by 4000
    // become 150 by 200 mm; the check for a null or zero-sized picture above keeps the divisions
    // defined.
    const bool landscape = picture.width() > picture.height();
    const int w = landscape ? 170 : wholeMm(200.0 * picture.width() / picture.height());
    const int h = landscape ? wholeMm(170.0 * picture.height() / picture.width()) : 200;
    const int x = wholeMm((s.scaleWidth() - w) / 2);
    s.paintPicture(printResolution(picture, w, h), x, y + 10, w, h);
}

QImage objectPicture(qint32 fndId)
{
    return sourcePicture(ObjDoc::objectPictureId(fndId));
}

// A page begun for the next find is reused when that find is skipped: the continue comes before
// the trailing newPage(), so a missing find costs no blank sheet. drawn goes up before the picture
// is loaded, so a run left at the picture still counts the data page.
int drawObjDocRun(PrintSurface &s, FindsWindowPrintSource &frm, const QList<qint32> &fndIds,
                  const ObjDocReader &reader, const ObjDocPictures &pictures,
                  const ObjDocStep &step)
{
    int drawn = 0;
    for (qint32 id : fndIds) {
        if (!step([&] { frm.GotoFund(id, true, true); }))
            return drawn;
        // A find that is gone leaves the window on another one, whose page
        // would go out under this find's place in the list.
        if (id == 0 || frm.printFndID() != id)
            continue;
        if (!step([&] { frm.leseDatenAltRest(); }))
            return drawn;
        s.setScaleMode(PrintSurface::Millimetres);
        s.setFontName(QStringLiteral("Arial"));
        s.setFontSize(10);
        ObjDoc::Page page;
        if (!step([&] { page = reader(frm); }) ||
            !step([&] { drawObjDocPage(s, page, ObjDocLayout::printed()); }))
            return drawn;
        ++drawn;
        QImage picture;
        // A picture that cannot be read, once reported, leaves its page out.
        if (!step([&] { picture = pictures(frm.printFndID()); }))
            return drawn;
        if (!picture.isNull() && !step([&] { drawObjectPicturePage(s, pictureHeader(page), picture); }))
            return drawn;
        // A page begun after the last find is never drawn on: no empty sheet.
        if (fndIds.size() > 1)
            s.newPage();
    }
    return drawn;
}

void PrintObjDoc(FindsWindowPrintSource &frm, const QList<qint32> &fndIds, QString &restKat)
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"), QStringLiteral("Sub PrintObjDoc()  "));
    PrintRun run;
    if (restKat.isEmpty() && !scope.step([&] { restKat = frmChkRestKat::getList(); }))
        return;
    const ObjDocChoice choice = ObjDocChoice::parse(restKat);
    if (choice.status == ObjDocChoice::Status::None)
        return;
    if (choice.status == ObjDocChoice::Status::Refused) {
        scope.step([&] { refuseCategory(choice.refusedItem); });
        return;
    }
    bool chosen = false;
    scope.step([&] {
        chosen = run.ask([&] {
            return frmPrint::GetPrinter(false, false, true, fndIds, restKat, &frm);
        });
    });
    if (!chosen || scope.left())
        return;
    PrintSurface *s = nullptr;
    scope.step([&] { s = &run.open(QStringLiteral("Objektdokumentation")); });
    if (!s || scope.left())
        return;
    // Taken once, so the pages of a long run carry the same date even past midnight.
    const QDate today = QDate::currentDate();
    const auto reader = [&](FindsWindowPrintSource &f) {
        return ObjDoc::readPage(f, choice, false, today);
    };
    // Answers by left(), not by the step's own result, so the run continues after a failed step
    // that has not left the scope.
    drawObjDocRun(*s, frm, fndIds, reader, objectPicture, [&](const std::function<void()> &f) {
        scope.step(f);
        return !scope.left();
    });
    if (scope.left())
        return;
    scope.step([&] { run.end(); });
}

void PreviewObjDoc(FindsWindowPrintSource &frm, const QList<qint32> &fndIds,
                   const QString &restKat, qint16 &zoom)
{
    ErrPtnr::Scope scope(QStringLiteral("mPrint"),
                         QStringLiteral("Public Sub PreviewObjDoc(frm As Form, objListArray As "
                                        "Variant, RestKat As String, zoom As Integer)"));
    const ObjDocChoice choice = ObjDocChoice::parse(restKat);
    // A refused category ends the preview without a report; PrintObjDoc hands the same case to the
    // error reporter.
    if (choice.status != ObjDocChoice::Status::Ok || fndIds.isEmpty())
        return;
    const int z = std::max<int>(1, zoom);
    PainterSurface picture(kPreviewWidthTwips * z, kPreviewHeightTwips * z);
    picture.setScaleMode(PrintSurface::Millimetres);
    ObjDoc::Page page;
    // Here one failed step ends the preview, unlike the print run, which goes on until the scope
    // is left.
    if (!scope.step([&] { frm.GotoFund(fndIds.first(), true, true); }) ||
        !scope.step([&] { frm.leseDatenAltRest(); }) ||
        !scope.step([&] { page = ObjDoc::readPage(frm, choice, true, QDate::currentDate()); }) ||
        !scope.step([&] { drawObjDocPage(picture, page, ObjDocLayout::previewed(z)); }))
        return;
    showPreviewPicture(picture);
    if (frmBeschreibung::instance()->showPPreview()) {
        // A copy, because PrintObjDoc may write the dialog's answer into its argument and restKat
        // is const here.
        QString kat = restKat;
        PrintObjDoc(frm, fndIds, kat);
    }
}

} // namespace mPrint
