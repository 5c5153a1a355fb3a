// The find labels' texts, geometry and runs on a stand-in finds window,
// drawn on a surface of fixed metrics and recorded.
#include "FindLabelStub.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "reports/RecordingSurface.h"
#include "reports/mPrint_finds.h"
#include "testsupport/FixedMetricsSurface.h"
#include "testsupport/TestFixtures.h"

#include <gtest/gtest.h>

// Drives the find labels' printing code and compares what it draws with worked positions and
// texts. The stub below plays the window's list of groups: a run draws the shown group, calls
// nextRecord, and ends when the shown group has not changed. Afterwards it goes back to its
// starting group with a single goto, which the stub logs in gotos. The small labels go eight to a
// sheet through drawSmallLabelRun, the full-page label through drawFundZettel3. Both get their
// wording from FindLabelTexts, which is also tested directly. The recorded operations are then
// searched by text, kind, page or line style.
void FindLabelStub::nextRecord()
{
    // Counted before the checks below, so a step that throws or stays put is in the total too. It
    // also makes throwingStep and failingStep count from 1: a failingStep of 3 is the third call.
    ++steps;
    if (steps == throwingStep)
        throw SedimoError(3021, QStringLiteral("Kein aktueller Datensatz."),
                          QStringLiteral("frmFndGruppen"));
    // Returning without moving pos is how a refused step looks to the caller: no error, just the
    // same group still shown.
    if (mode == QLatin1String("Auswertung") || steps == failingStep)
        return;
    // The last group has no successor, so pos stays put there as well. With 30 groups pos stops at
    // 29, and a run ends there the same way as after a refused step.
    if (pos + 1 < ids.size())
        ++pos;
}

namespace {

using Op = RecordingSurface::Op;
using namespace mPrint;

// The date is fixed so that the labels' 19.12.2026 does not depend on the day of the run. The
// captions are settings too: fundlage becomes "Lage:" in the context line and fundnotiz "Notiz:"
// in the note.
LabelContext context()
{
    LabelContext c;
    c.today = QDate(2026, 12, 19);
    c.user = u("Meier");
    c.firm = u("Grabungsfirma");
    c.excavationTerm = u("Ausgrabung");
    c.schnitt = u("Schnitt");
    c.flaeche = u("Fläche");
    c.profil = u("Profil");
    c.fundlage = u("Lage");
    c.fundnotiz = u("Notiz");
    return c;
}

// The field mkz stays empty here. Tests that need it set it on their own copy, because it changes
// the site text and the header.
FindExcavation excavation()
{
    FindExcavation e;
    e.txt = u("Marktplatz");
    e.knr = u("2025/17");
    e.stadt = u("Altstadt");
    e.ort = u("Nord");
    return e;
}

// Matches by prefix and skips lines and boxes, so "InventarNr: " gives the number of labels drawn
// and "InventarNr: 120" the number for one group.
int count(const QList<Op> &ops, const QString &prefix)
{
    int n = 0;
    for (const Op &op : ops)
        n += op.kind == RecordingSurface::Text && op.text.startsWith(prefix) ? 1 : 0;
    return n;
}

class FindLabels : public SedimoTest
{
};

} // namespace

// The last label has to end inside the printable area. On paper that is 104 + 90 = 194 of 200 mm
// across and 220 + 62 = 282 of 287 mm down. The rows are not evenly spaced: the first step is 68
// mm, the next two are 72 mm.
TEST_F(FindLabels, SheetGeometryOnPaperAndPreview)
{
    const SmallSheet paper = smallSheet(200, 287, false);
    EXPECT_EQ(paper.width, 90);
    EXPECT_EQ(paper.height, 62);
    EXPECT_EQ((QList<int>{paper.left[0], paper.left[1]}), (QList<int>{8, 104}));
    EXPECT_EQ((QList<int>{paper.top[0], paper.top[1], paper.top[2], paper.top[3]}),
              (QList<int>{8, 76, 148, 220}));
    // The preview's size is given in twips, 1440 to the inch: 10525 make 185.65 mm and 15000 make
    // 264.58 mm. The labels shrink with it, and the last one ends at 96 + 85 = 181 mm across and
    // 201 + 58 = 259 mm down.
    const SmallSheet preview = smallSheet(10525 * 25.4 / 1440, 15000 * 25.4 / 1440, true);
    EXPECT_EQ(preview.width, 85);
    EXPECT_EQ(preview.height, 58);
    EXPECT_EQ((QList<int>{preview.left[0], preview.left[1]}), (QList<int>{6, 96}));
    EXPECT_EQ((QList<int>{preview.top[0], preview.top[1], preview.top[2], preview.top[3]}),
              (QList<int>{6, 69, 135, 201}));
}

// A coordinate of "0,000000" counts as absent, just like an empty one. Without a global northing
// the line falls back to the local pair, but a global height still takes precedence over the local
// one and is then marked "üNN". A missing global easting leaves its caption with nothing behind
// it.
TEST_F(FindLabels, CoordinatesLineByWhatIsPresent)
{
    const struct
    {
        const char *name;
        QStringList koord; // local x, y, z, global easting, northing, height
        QString line;
    } cases[] = {
        {"global northing",
         {u("1,500000"), u("2,500000"), u("3,500000"), u("3500100,000000"), u("5600200,000000"),
          u("98,250000")},
         u("Rechts: 3500100,000000  Hoch: 5600200,000000  Niv: 98,250000  ")},
        {"local northing, global height",
         {u("1,500000"), u("2,500000"), u("3,500000"), u(""), u("0,000000"), u("98,250000")},
         u("Rechts: 1,500000  Hoch: 2,500000  Niv: 98,250000 üNN  ")},
        {"local northing only",
         {u("1,500000"), u("2,500000"), u("3,500000"), u(""), u("0,000000"), u("")},
         u("Rechts: 1,500000  Hoch: 2,500000  Niv: 3,500000  ")},
        // The northing decides whether the global line is written.
        {"global easting without northing",
         {u("1,500000"), u("2,500000"), u("3,500000"), u("3500100,000000"), u("0,000000"),
          u("98,250000")},
         u("Rechts: 1,500000  Hoch: 2,500000  Niv: 98,250000 üNN  ")},
        {"global northing without easting",
         {u("1,500000"), u("2,500000"), u("3,500000"), u(""), u("5600200,000000"), u("98,250000")},
         u("Rechts:   Hoch: 5600200,000000  Niv: 98,250000  ")},
        {"local height only",
         {u(""), u(""), u("3,500000"), u(""), u(""), u("")},
         u("Höhe: 3,500000  ")},
        {"none", {u(""), u("0,000000"), u(""), u(""), u(""), u("")}, u("")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FindsWindowPrintSource::TicketTexts t;
        for (int i = 0; i < 6; ++i)
            t.koord[i] = c.koord[i];
        EXPECT_EQ(FindLabelTexts::coordinatesLine(t), c.line);
    }
}

// Empty values keep their captions and blanks, so a label printed without data can be filled in by
// hand.
TEST_F(FindLabels, SmallLabelTexts)
{
    FindExcavation e = excavation();
    e.knr.clear();
    e.mkz = u("M 12");
    EXPECT_EQ(FindLabelTexts::siteText(e), u("Marktplatz - M 12"));
    EXPECT_EQ(FindLabelTexts::placeLine(e), u("Gemeinde: Altstadt  Gemarkung: Nord"));
    FindsWindowPrintSource::TicketTexts t;
    LabelContext c = context();
    EXPECT_EQ(FindLabelTexts::contextLine(t, c),
              u("Schnitt:     Lage:   Fläche/Profil:     Befund: "));
    // An asgZeit of 0 selects the other wording: Befund comes first, Quadrant appears, and Schnitt
    // and Lage drop out.
    c.asgZeit = 0;
    t.bfnNr = u("5");
    EXPECT_EQ(FindLabelTexts::contextLine(t, c), u("Befund: 5  Quadrant:      Fläche/Profil:  "));
}

// The label's corner is at (8, 8), so texts with y equal to 8 make up its first line. An empty
// firm name must leave no empty text there, or the list would hold two entries instead of the date
// alone.
TEST_F(FindLabels, SmallLabelWithoutFirmNameShowsOnlyTheDateOnItsFirstLine)
{
    FixedMetricsSurface device(200, 287);
    RecordingSurface s(device);
    s.setScaleMode(PrintSurface::Millimetres);
    LabelContext c = context();
    c.firm.clear();
    FindsWindowPrintSource::TicketTexts t;
    t.fndNr = u("17");
    drawSmallLabel(s, t, excavation(), c, 8, 8, 90, 62, false);
    QStringList firstLine;
    for (const Op &op : s.texts())
        if (op.y == 8)
            firstLine.append(op.text);
    EXPECT_EQ(firstLine, QStringList{u("19.12.2026")});
    EXPECT_EQ(count(s.ops(), u("InventarNr: 17")), 1);
    // Both tick boxes, the second after the captions' beginning.
    QList<Op> boxes;
    for (const Op &op : s.ops())
        if (op.kind == RecordingSurface::Rect)
            boxes.append(op);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_DOUBLE_EQ(boxes[0].x, 10);
    EXPECT_DOUBLE_EQ(boxes[0].x2 - boxes[0].x, 3);
    EXPECT_DOUBLE_EQ(boxes[1].y, boxes[0].y);
    // "Foto", tab to 10, "Film/Bildnr." (24 mm) to 34, tab to 40, a blank: 42.
    EXPECT_DOUBLE_EQ(boxes[1].x, 8 + 42 + 4);
}

// The number of sheets is the smaller of count and groups left, divided by eight and rounded up; a
// count of 0 means all that are left. From group 26 of 30 with a count of 20, five are left, which
// gives one sheet with five labels. With the option off it is one sheet whatever the count. Sheets
// are filled, so a count of 9 gives 16 labels.
TEST_F(FindLabels, CountDecidesTheSheetsAndEveryLabelIsAnotherGroup)
{
    const struct
    {
        int groups, startAt, count;
        bool option;
        int sheets, labels;
    } cases[] = {
        {30, 1, 8, true, 1, 8},   {30, 1, 9, true, 2, 16},  {30, 1, 4, true, 1, 8},
        {30, 1, 12, true, 2, 16}, {30, 1, 16, true, 2, 16}, {30, 1, 20, true, 3, 24},
        {30, 26, 20, true, 1, 5}, {30, 20, 0, true, 2, 11}, {30, 1, 20, false, 1, 8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.groups << " from " << c.startAt << " count " << c.count
                                        << (c.option ? "" : " option off"));
        FindLabelStub w(c.groups, c.startAt);
        // The list position counts from 1 and the shown group is itself still to be printed, hence
        // the + 1: 30 - 26 + 1 = 5.
        const int left = w.printListCount() - w.printListPosition() + 1;
        const int sheets = smallSheetCount(c.count, left, c.option);
        EXPECT_EQ(sheets, c.sheets);
        FixedMetricsSurface device(200, 287);
        RecordingSurface s(device);
        s.setScaleMode(PrintSurface::Millimetres);
        const int labels =
            drawSmallLabelRun(s, w, context(), sheets, false, 1,
                              [](const FindsWindowPrintSource &) { return excavation(); });
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(count(s.ops(), u("InventarNr: ")), c.labels);
        EXPECT_EQ(device.pages(), c.sheets);
        // Each label another group, in list order from the shown one.
        QStringList numbers;
        // The prefix "InventarNr: " is 12 characters long, so mid(12) leaves the bare number.
        for (const Op &op : s.texts())
            if (op.text.startsWith(u("InventarNr: ")))
                numbers.append(op.text.mid(12));
        for (int i = 0; i < numbers.size(); ++i)
            EXPECT_EQ(numbers[i], QString::number(100 + c.startAt + i));
        // On paper the window is stepped after the last label as well, so steps equals labels. The
        // single goto then undoes the stepping and pos is back at its start.
        EXPECT_EQ(w.steps, c.labels);
        EXPECT_EQ(w.gotos, QStringList{QStringLiteral("%1 0 0").arg(100 + c.startAt)});
        EXPECT_EQ(w.pos, c.startAt - 1);
    }
}

// Goes through smallSheetsToPrint, which works out the groups left from the window itself. From
// group 12 of 20 nine are left, so the second sheet holds a single label. The last group must
// appear exactly once: a step that stays on it must not fill the remaining places with copies.
TEST_F(FindLabels, ACountOfNoneLabelsEveryGroupLeftFromTheShownOne)
{
    // The shown group and those after it, as the print asks the window.
    const struct { int groups, startAt; int sheets, labels; } cases[] = {
        {20, 12, 2, 9}, {20, 20, 1, 1}, {20, 13, 1, 8}, {20, 1, 3, 20}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.groups << " from " << c.startAt);
        FindLabelStub w(c.groups, c.startAt);
        const int sheets = smallSheetsToPrint(w, 0, true);
        EXPECT_EQ(sheets, c.sheets);
        FixedMetricsSurface device(200, 287);
        RecordingSurface s(device);
        s.setScaleMode(PrintSurface::Millimetres);
        EXPECT_EQ(drawSmallLabelRun(s, w, context(), sheets, false, 1,
                                    [](const FindsWindowPrintSource &) { return excavation(); }),
                  c.labels);
        EXPECT_EQ(count(s.ops(), u("InventarNr: ")), c.labels);
        EXPECT_EQ(count(s.ops(), u("InventarNr: %1").arg(100 + c.groups)), 1) << "the last group";
        EXPECT_EQ(device.pages(), c.sheets);
    }
    // A count asks for that many, bounded by what is left.
    EXPECT_EQ(smallSheetsToPrint(FindLabelStub(20, 12), 4, true), 1);
    // The 12 asked for are cut to the nine groups left, which still need two sheets.
    EXPECT_EQ(smallSheetsToPrint(FindLabelStub(20, 12), 12, true), 2);
}

// On paper two sheets are asked for, yet the run ends on the first as soon as a step leaves the
// group unchanged. The label already drawn stays, so a failure at step 3 gives three labels. The
// preview takes no step after its eighth label, hence seven steps.
TEST_F(FindLabels, AStepThatStaysOnItsGroupEndsTheRun)
{
    const struct
    {
        const char *name;
        QString mode;
        int failingStep;
        bool preview;
        int labels, steps;
    } cases[] = {
        {"save fails at step 3", u("Zettel"), 3, false, 3, 3},
        {"evaluation steps single finds", u("Auswertung"), -1, false, 1, 1},
        {"preview: eight places, seven steps", u("Zettel"), -1, true, 8, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FindLabelStub w(30, 2);
        w.mode = c.mode;
        w.failingStep = c.failingStep;
        FixedMetricsSurface device(c.preview ? 185.65 : 200, c.preview ? 264.58 : 287, !c.preview);
        RecordingSurface s(device);
        s.setScaleMode(PrintSurface::Millimetres);
        const int labels =
            drawSmallLabelRun(s, w, context(), c.preview ? 1 : 2, c.preview, 1,
                              [](const FindsWindowPrintSource &) { return excavation(); });
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(count(s.ops(), u("InventarNr: ")), c.labels);
        EXPECT_EQ(w.steps, c.steps);
        EXPECT_EQ(device.pages(), 1);
        EXPECT_EQ(w.gotos, QStringList{u("102 0 0")});
        // The cutting lines are dash-dot-dot, the rules solid.
        int dashed = 0;
        // The four cutting lines belong to the sheet, not to the labels: the count is the same for
        // one, three or eight labels.
        for (const Op &op : s.lines())
            dashed += op.style == PrintSurface::DashDotDot ? 1 : 0;
        EXPECT_EQ(dashed, 4);
    }
}

namespace {

// The device must be declared before the surface, because members are initialised in that order
// and s is built on device.
struct Layout3
{
    FixedMetricsSurface device;
    RecordingSurface s{device};
    explicit Layout3(bool preview)
        : device(preview ? 10525 * 25.4 / 1440 : 200, preview ? 15000 * 25.4 / 1440 : 287, !preview)
    {
        s.setScaleMode(PrintSurface::Millimetres);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Op &op : s.texts())
            out.append(op.text);
        return out;
    }
};

} // namespace

// The last argument of location sets the blanks between the parts: here 7 gives eight of them and
// 5 gives six. The tail after the last caption does not change with it.
TEST_F(FindLabels, FullPageLabelTexts)
{
    FindsWindowPrintSource::TicketTexts t;
    LabelContext c = context();
    EXPECT_EQ(FindLabelTexts::location(t, c, 7),
              u("Schnitt:         Fläche/Profil:         Befund:         Lage: "));
    c.asgZeit = 0;
    EXPECT_EQ(FindLabelTexts::location(t, c, 7),
              u("Befund:        Quadrant:        Fläche/Profil:  "));
    EXPECT_EQ(FindLabelTexts::location(t, c, 5), u("Befund:      Quadrant:      Fläche/Profil:  "));
    EXPECT_EQ(FindLabelTexts::quantities(t), QString());
    t.angabe[0] = u("3");
    t.angabe[4] = u("1");
    t.angabeCaption[0] = u("Keramik");
    t.angabeCaption[4] = u("Stein");
    // Slots 1 to 3 are empty and leave no stray comma; without any quantity even the heading is
    // dropped.
    EXPECT_EQ(FindLabelTexts::quantities(t), u("Mengen: \r\nKeramik 3, Stein 1"));
    t.bemerkung = u("x");
    EXPECT_EQ(FindLabelTexts::note(t, c), u("Notiz:\r\nx"));
    FindExcavation e = excavation();
    EXPECT_TRUE(
        FindLabelTexts::header(e, t, c).startsWith(u("Ausgrabung: Marktplatz - 2025/17\r\n")));
    // In the header mkz goes before the site's name and takes the place of knr, while siteText
    // puts it after the name.
    e.mkz = u("M 12");
    EXPECT_TRUE(FindLabelTexts::header(e, t, c).startsWith(u("Ausgrabung: M 12 - Marktplatz")));
}

TEST_F(FindLabels, FullPageLabelRulesAndOrder)
{
    FindsWindowPrintSource::TicketTexts t;
    t.fndNr = u("17");
    {
        Layout3 paper(false);
        drawFundZettel3(paper.s, t, excavation(), context(), false);
        const QStringList texts = paper.texts();
        // The size is asserted first because the checks below read the list by index.
        ASSERT_GE(texts.size(), 11);
        EXPECT_EQ(texts[0], u("Fund: 17"));
        EXPECT_EQ(texts[1], u("19.12.2026"));
        EXPECT_EQ(texts[2], u("Ausgrabung: Marktplatz - 2025/17"));
        EXPECT_EQ(texts.last(), u("Ergänzungen:"));
        const QList<Op> rules = paper.s.lines();
        ASSERT_EQ(rules.size(), 3);
        // On 200 mm the first rule stops 8 mm before the right edge and the other two 11 mm before
        // it. In the preview the three end together at 177.
        EXPECT_EQ(rules[0].x2, 192);
        EXPECT_EQ(rules[1].x2, 189);
        EXPECT_EQ(rules[2].x2, 189);
        for (const Op &r : rules)
            EXPECT_EQ(r.x, 11);
        // The date ends at the box's right edge, 11 mm before the area's.
        EXPECT_DOUBLE_EQ(paper.s.texts()[1].x2, 189);
    }
    {
        Layout3 preview(true);
        drawFundZettel3(preview.s, t, excavation(), context(), true);
        for (const Op &r : preview.s.lines())
            EXPECT_EQ(r.x2, 177);
    }
}

// The 1200 words cannot fit on one page. The description is cut there and closed by "...",
// recorded as a text of its own, and is not continued overleaf. The additions caption then opens
// page 2, 10 mm from the top.
TEST_F(FindLabels, LongDescriptionMovesTheAdditionsToPageTwo)
{
    FindsWindowPrintSource::TicketTexts t;
    t.fndNr = u("17");
    t.sonstiges = QStringList(1200, u("Scherbe")).join(u(" "));
    Layout3 paper(false);
    drawFundZettel3(paper.s, t, excavation(), context(), false);
    const QList<Op> texts = paper.s.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last().text, u("Ergänzungen:"));
    EXPECT_EQ(texts.last().page, 2);
    EXPECT_DOUBLE_EQ(texts.last().y, 10);
    EXPECT_EQ(texts[texts.size() - 2].text, u("..."));
    EXPECT_EQ(texts[texts.size() - 2].page, 1);
}
