// The restoration report: its texts, its blocks on paper and in the
// preview, page breaks, and the run over the finds of a search result,
// drawn on a surface with fixed metrics (2 mm a character, 4 mm a line).
#include "FindLabelStub.h"
#include "RecordedPage.h"
#include "core/Navigation_lookup.h"
#include "core/TextLiterals.h"
#include "core/mHelper.h"
#include "core_ui/PrinterService.h"
#include "reports/RecordingSurface.h"
#include "reports/mPrint_restoration.h"
#include "testsupport/FixedMetricsSurface.h"
#include "testsupport/TestFixtures.h"

#include <gtest/gtest.h>

// Only counts the call. The window's fndID stays as it is, so stepping loads no other find in
// these tests.
void FindLabelStub::nextRecord()
{
    ++steps;
}

namespace {

using Op = RecordingSurface::Op;
using mPrint::RestorationReport;
namespace T = mPrint::RestorationReportTexts;

// The page with the texts drawn at the value column on a caption's line.
struct Page : RecordedPage
{
    // Walks the texts in the order they were drawn, not by position. Collecting starts behind the
    // caption with the same text, page and y, takes what stands at the value column, and ends at
    // the first text left of it, which is the next caption. A value that wraps gives one entry per
    // line, also where it goes on over a page break.
    QStringList valueOf(const QString &caption) const
    {
        const Op c = text(caption);
        QStringList out;
        bool after = false;
        for (const Op &op : s.texts()) {
            // The caption itself stands left of 56, so without the continue below it would end the
            // loop at once and each value would come back empty.
            if (op.text == caption && op.page == c.page && op.y == c.y) {
                after = true;
                continue;
            }
            // Values begin at 56 mm; the 1 mm window keeps out texts further right, such as the
            // date, which are passed over without ending the value.
            if (after && op.x >= 56 && op.x < 57)
                out.append(op.text);
            else if (after && op.x < 56)
                break;
        }
        return out;
    }
};

// The record the layout tests start from. The texts differ from each other, so a test can find a
// value on the page by its text alone. formHaupt is left empty, which is why the object prints as
// ", Rand", and weitereMassnahmen is left empty too, so a test that needs measures sets them
// itself.
RestorationReport report()
{
    RestorationReport r;
    r.fndID = 7;
    r.firm = u("Grabungsfirma");
    r.today = QDate(2026, 12, 19);
    r.findSpot = u("Nordfeld - M 12");
    r.fndNr = u("17");
    r.t.fndEinzelNr = u("3");
    r.schnittCaption = u("Schnitt");
    r.schnitt = u("S1");
    r.befund = u("B4");
    r.t.formUnter = u("Rand");
    r.t.materialHaupt = u("Keramik");
    r.t.memo = u("Scherbe");
    r.t.zustand = u("Rissig");
    r.t.herstellung = u("Gedreht");
    r.t.restBemerk = u("Bemerkung");
    r.t.verbleib = u("Magazin");
    r.t.altBemerkung = u("Alte Bemerkung");
    r.bearbeitung = u("Schritt");
    r.user = u("Meier");
    return r;
}

} // namespace

// Zero and null mean different things here. A zero drops only its own part: id 0 drops the word, a
// zero year leaves the other year alone. A null in one of the three arguments empties the whole
// text. Equal years print once, so 5, 100, 100 gives the same text as 5, 100, 0.
TEST(RestorationTexts, DatingFollowsTheTableAndNullEmptiesIt)
{
    // The lookup is shared by the whole program, so the one in place is kept and put back at the
    // end. The replacement knows only id 5.
    const auto previous = Navigation::setAuswahlTextLookup(
        [](qint32 id, qint32) { return id == 5 ? u("Römisch") : QString(); });
    const QVariant null;
    const struct
    {
        QVariant d, v, b;
        const char *expect;
    } cases[] = {
        {5, -50, 100, "Römisch, 50 v. Chr. bis 100 n. Chr."},
        {5, 100, 100, "Römisch, 100 n. Chr."},
        {5, 100, 0, "Römisch, 100 n. Chr."},
        {5, 0, 100, "Römisch, 100 n. Chr."},
        {5, 0, 0, "Römisch"},
        {0, -50, 100, "50 v. Chr. bis 100 n. Chr."},
        {0, 100, 100, "100 n. Chr."},
        {0, 0, 100, "100 n. Chr."},
        {0, 0, 0, ""},
        {null, 0, 100, ""},
        {5, null, 100, ""},
        {5, -50, null, ""},
    };
    for (const auto &c : cases) {
        // The table holds QVariant values; an invalid one has to become a null field explicitly,
        // since the cases tell null and 0 apart.
        const auto fv = [&](const QVariant &v) {
            return v.isNull() ? FieldValue::null() : FieldValue::fromVariant(v);
        };
        // EXPECT and not ASSERT: a failing case must not leave the function before the lookup is
        // restored.
        EXPECT_EQ(T::dating(fv(c.d), fv(c.v), fv(c.b)), u(c.expect))
            << c.d.toString().toStdString() << "/" << c.v.toString().toStdString() << "/"
            << c.b.toString().toStdString();
    }
    Navigation::setAuswahlTextLookup(previous);
}

// joined puts its comma in front of a second part that has text, whether or not the first part has
// any. An empty first part therefore gives ", Rand", and an empty second part gives the first part
// alone. The layout tests rely on this for the object line.
TEST(RestorationTexts, FindSpotObjectAndMaterial)
{
    EXPECT_EQ(T::findSpot(u("Nordfeld"), QString(), u("M 12")), u("Nordfeld - M 12"));
    EXPECT_EQ(T::findSpot(u("Nordfeld"), u("2025/1"), QString()), u("Nordfeld - 2025/1"));
    EXPECT_EQ(T::findSpot(QString(), QString(), QString()), QString());
    EXPECT_EQ(T::joined(QString(), u("Rand")), u(", Rand"));
    EXPECT_EQ(T::joined(u("Keramik"), QString()), u("Keramik"));
    EXPECT_EQ(T::joined(u("Topf"), u("Rand")), u("Topf, Rand"));
}

TEST(RestorationTexts, SourceGroupsByCategory)
{
    const FieldValue null = FieldValue::null();
    const auto row = [](const FieldValue &cat, const FieldValue &name, const FieldValue &drive,
                        const FieldValue &folder) {
        return T::SourceRow{cat, name, drive, folder};
    };
    // Seven rows become four groups. Rows with the same category share a list, and the first
    // letter of the list is made upper case: "c:\fotos\f1.jpg" starts with "C:", while the second
    // entry keeps its "c:". The "Text" row has a null name and no other row beside it, so it makes
    // no group.
    const QList<T::SourceGroup> g = T::sourceGroups({
        row(u("Foto"), u("f1.jpg"), u("c:"), u("\\fotos\\")),
        row(u("Foto"), u("f2.jpg"), u("c:"), u("\\fotos\\")),
        row(u("Plan"), null, u("d:"), u("\\p\\")),
        row(u("Plan"), u("p2.tif"), u("d:"), u("\\p\\")),
        row(u(""), u("q.pdf"), null, null),
        row(u("Zeichnung"), u(""), u("e:"), u("\\z\\")),
        row(u("Text"), null, u("x:"), u("\\y\\")),
    });
    // ASSERT, because the lines below index the list up to 3.
    ASSERT_EQ(g.size(), 4);
    EXPECT_EQ(g[0].caption, u("Foto"));
    EXPECT_EQ(g[0].list, u("C:\\fotos\\f1.jpg, c:\\fotos\\f2.jpg"));
    EXPECT_EQ(g[1].caption, QString()); // the first row has no file name
    EXPECT_EQ(g[1].list, u("D:\\p\\p2.tif"));
    // An empty category gets the caption "Quelle". With drive and folder null, the entry is just
    // the name, and its first letter is raised like that of a path.
    EXPECT_EQ(g[2].caption, u("Quelle"));
    EXPECT_EQ(g[2].list, u("Q.pdf"));
    EXPECT_EQ(g[3].caption, u("Zeichnung"));
    // An empty name is not a null one: the row keeps its caption and lists the bare folder.
    EXPECT_EQ(g[3].list, u("E:\\z\\"));
    EXPECT_TRUE(T::sourceGroups({}).isEmpty());
}

TEST(RestorationReportLayout, HeaderFindDataAndValueColumns)
{
    Page p;
    RestorationReport r = report();
    // 44 characters, too long for one line of the material box, so the wrap can be checked below.
    r.t.materialHaupt = u("Keramik mit sehr feiner Magerung und Glimmer");
    mPrint::drawRestBericht(p.s, r, false, 1, {});
    const Op firm = p.text(u("Grabungsfirma"));
    EXPECT_DOUBLE_EQ(firm.x, 20);
    EXPECT_DOUBLE_EQ(firm.y, 8);
    // firm 8..12, rule at 13, the title at 19
    const Op title = p.text(u("Restaurierungsbericht "));
    EXPECT_DOUBLE_EQ(title.y, 19);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.font.size, 11);
    const Op date = p.text(u("19.12.2026"));
    EXPECT_DOUBLE_EQ(date.y, 19);
    // Ten characters at 2 mm are 20 mm wide. The right edge is 200 - 20 = 180, so the date has to
    // start at 160.
    EXPECT_DOUBLE_EQ(date.x + 20, 180); // right-aligned at E20
    // the date line ends at 23: the find data start at 31
    const Op site = p.text(u("Fundstelle"));
    EXPECT_DOUBLE_EQ(site.y, 31);
    EXPECT_DOUBLE_EQ(site.x, 20);
    EXPECT_DOUBLE_EQ(p.text(u("Nordfeld - M 12")).x, 56);
    // The first find data line starts at 31, is 4 high, and is followed by a gap of 3, which puts
    // the next block at 38.
    EXPECT_DOUBLE_EQ(p.text(u("Fund ")).y, 31 + 4 + 3);
    EXPECT_EQ(p.valueOf(u("Fund ")), QStringList{u("17 - 3")});
    EXPECT_EQ(p.valueOf(u("Objekt ")), QStringList{u(", Rand")});
    EXPECT_EQ(p.valueOf(u("Schnitt")), QStringList{u("S1")});
    // Empty values print a blank so the block keeps its line.
    EXPECT_DOUBLE_EQ(p.text(u("Fundausgang")).y, p.text(u("Fundeingang")).y + 4 + 3);
    // The record has no dating, yet the description stands a full line and a gap below its
    // caption. A skipped empty value would pull the blocks below upwards.
    EXPECT_DOUBLE_EQ(p.text(u("Beschreibung ")).y, p.text(u("Datierung ")).y + 4 + 3);
    // "Material " ends at E70: 200 - 70 - 56 = 74 mm, 37 characters.
    const QStringList material = p.valueOf(u("Material "));
    ASSERT_EQ(material.size(), 2);
    // The blank at the wrap stays on the first line: 37 characters with it, which fills the 74 mm
    // exactly. "Glimmer" goes to the second line.
    EXPECT_EQ(material[0], u("Keramik mit sehr feiner Magerung und "));
    EXPECT_TRUE(p.text(u("Fundeingang")).font.bold);
    EXPECT_EQ(p.text(u("S1")).font.size, 9);
}

TEST(RestorationReportLayout, FindDataValueBoxesEndAtTheirEdges)
{
    const QString words = u("aaaa bbbb cccc dddd eeee ffff gggg hhhh"); // 39 characters
    const struct
    {
        // The number behind the E is the distance of the box's right edge from 200. For E72 that
        // is 200 - 72 - 56 = 72 mm or 36 characters, for E20 it is 124 mm or 62 characters, so the
        // 39 characters wrap in the first two boxes and fit in the third.
        const char *caption;
        int lines; // E72: 36 characters a line, E70: 37, E20: 62
    } cases[] = {{"Befund ", 2}, {"Material ", 2}, {"Objekt ", 1}};
    for (const auto &c : cases) {
        Page p;
        RestorationReport r = report();
        r.befund = words;
        r.t.materialHaupt = words;
        // Cleared so that the object value is exactly the 39 characters; joined would add ", Rand"
        // to it.
        r.t.formUnter.clear();
        r.t.formHaupt = words;
        mPrint::drawRestBericht(p.s, r, false, 1, {});
        EXPECT_EQ(p.valueOf(u(c.caption)).size(), c.lines) << c.caption;
    }
    // 36 + 2 characters: "Befund " wraps (E72) where "Material " (E70) does not.
    Page p;
    RestorationReport r = report();
    // The text is wider than 72 mm but not wider than 74 mm. One character is 2 mm, so this value
    // tells the two edges apart, which the 39 characters above cannot do.
    r.befund = u("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx yyy");
    r.t.materialHaupt = r.befund;
    mPrint::drawRestBericht(p.s, r, false, 1, {});
    EXPECT_EQ(p.valueOf(u("Befund ")).size(), 2);
    EXPECT_EQ(p.valueOf(u("Material ")).size(), 1);
}

TEST(RestorationReportLayout, RestorationBlocksByVariant)
{
    // The order column lists captions that must follow one another, the absent column those that
    // must not be drawn. A caption in neither list is not checked in that case.
    const struct
    {
        const char *name;
        bool fndSt;
        const char *measures;
        QStringList order;
        QStringList absent;
    } cases[] = {
        {"find-spot register, measures",
         true,
         "Festigen",
         {u("Beschreibung "), u("Zustand "), u("Bearbeitung "), u("Bemerkungen "), u("Name ")},
         {u("Herstellungstechnik "), u("Weitere Maßnahmen ")}},
        {"find-spot register, no measures",
         true,
         "",
         {u("Bearbeitung "), u("Bemerkungen "), u("Name ")},
         {u("Herstellungstechnik "), u("Weitere Maßnahmen ")}},
        {"normal, no measures",
         false,
         "",
         {u("Zustand "), u("Herstellungstechnik "), u("Bearbeitung "), u("Bemerkungen "),
          u("Name ")},
         {u("Weitere Maßnahmen ")}},
        {"normal, measures",
         false,
         "Festigen",
         {u("Herstellungstechnik "), u("Bearbeitung "), u("Weitere Maßnahmen "), u("Bemerkungen "),
          u("Name ")},
         {}},
    };
    for (const auto &c : cases) {
        Page p;
        RestorationReport r = report();
        r.fndStMode = c.fndSt;
        // An empty text counts as no measures, which is how two of the cases ask for the shorter
        // layout.
        r.t.weitereMassnahmen = u(c.measures);
        mPrint::drawRestBericht(p.s, r, false, 1, {});
        // Starts below index 0, so a caption drawn as the very first text still counts as in
        // order.
        int last = -1;
        for (const QString &caption : c.order) {
            const int at = p.index(caption);
            EXPECT_GT(at, last) << c.name << " " << caption.toStdString();
            last = at;
        }
        for (const QString &caption : c.absent)
            EXPECT_FALSE(p.drawn(caption)) << c.name << " " << caption.toStdString();
        // This caption belongs to the preview; on paper it must be missing in each variant,
        // although the record has a value for it.
        EXPECT_FALSE(p.drawn(u("Verbleib "))) << c.name;
        if (c.fndSt) {
            // In the find-spot register the remark moves up into the "Bearbeitung " block as its
            // first line, with the step below it. That frees "Bemerkungen " for the measures or,
            // without any, for the old remark. In the normal variant the remark stays under
            // "Bemerkungen " and measures have a caption of their own.
            EXPECT_EQ(p.valueOf(u("Bearbeitung ")), (QStringList{u("Bemerkung"), u("Schritt")}))
                << c.name;
            EXPECT_EQ(p.valueOf(u("Bemerkungen ")),
                      QStringList{*c.measures ? u(c.measures) : u("Alte Bemerkung")})
                << c.name;
        } else {
            EXPECT_EQ(p.valueOf(u("Herstellungstechnik ")), QStringList{u("Gedreht")}) << c.name;
            EXPECT_EQ(p.valueOf(u("Bemerkungen ")), QStringList{u("Bemerkung")}) << c.name;
        }
        EXPECT_EQ(p.valueOf(u("Name ")), QStringList{u("Meier")}) << c.name;
    }
}

TEST(RestorationReportLayout, EmptyDescriptionFallsBackToTheLegacyOne)
{
    Page p;
    RestorationReport r = report();
    // The base record fills memo with "Scherbe"; it has to be empty before the older description
    // can be expected in its place.
    r.t.memo.clear();
    r.t.altBeschreibung = u("Altbestand");
    mPrint::drawRestBericht(p.s, r, false, 1, {});
    EXPECT_EQ(p.valueOf(u("Beschreibung ")), QStringList{u("Altbestand")});
}

TEST(RestorationReportLayout, SourceGroupsPrintCaptionAndListAfterTheDating)
{
    Page p;
    RestorationReport r = report();
    // The second group has no caption, as sourceGroups returns it when the first row of a category
    // lacks a file name.
    r.sources = {{u("Foto"), u("C:\\f1.jpg")}, {QString(), u("D:\\p2.tif")}};
    mPrint::drawRestBericht(p.s, r, false, 1, {});
    EXPECT_GT(p.index(u("Foto")), p.index(u("Datierung ")));
    // Only the first entry is compared. valueOf collects until a text left of the value column,
    // and the list of a group without a caption may follow before one comes.
    EXPECT_EQ(p.valueOf(u("Foto")).value(0), u("C:\\f1.jpg"));
    // This list is found by its own text because it has no caption to look it up by. It must still
    // stand at the value column, one line and one gap below the list before it.
    const Op list2 = p.text(u("D:\\p2.tif"));
    EXPECT_DOUBLE_EQ(list2.x, 56);
    EXPECT_DOUBLE_EQ(list2.y, p.text(u("Foto")).y + 4 + 3);
}

TEST(RestorationReportLayout, PictureAtTheRightOnPaperOnly)
{
    struct Call
    {
        qint32 id;
        int top, left;
    };
    QList<Call> calls;
    mPrint::RestorationPictures pictures;
    // Stands in for the picture helper and notes where it is asked to draw. It also moves the
    // cursor far down, so a report that went on from there would put its next block near the foot
    // of the page.
    pictures.newest = [&](PrintSurface &s, qint32 id, int top, int left) {
        calls.append({id, top, left});
        s.setCurrentY(250); // the helper's cursor does not move the report
    };
    Page paper;
    mPrint::drawRestBericht(paper.s, report(), false, 1, pictures);
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].id, 7);
    // The picture's top is the line where the find data start, just below the header.
    EXPECT_EQ(calls[0].top, 31);
    EXPECT_EQ(calls[0].left, 20);
    // The same 38 as in a report without a picture, although the helper left the cursor at 250.
    EXPECT_DOUBLE_EQ(paper.text(u("Fund ")).y, 38);

    calls.clear();
    Page preview;
    // In the preview the title size follows the surface's own size: 9.5 gives 11.5 below, where
    // the paper title has 11.
    preview.s.setFontSize(9.5);
    mPrint::drawRestBericht(preview.s, report(), true, 1, pictures);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(preview.valueOf(u("Verbleib ")), QStringList{u("Magazin")});
    EXPECT_GT(preview.index(u("Verbleib ")), preview.index(u("Bemerkungen ")));
    EXPECT_LT(preview.index(u("Verbleib ")), preview.index(u("Name ")));
    EXPECT_EQ(preview.text(u("Restaurierungsbericht ")).font.size, 11.5);
}

// The report with a description of n lines: from about 35 on the
// restoration texts reach the bottom of page 1.
void drawWithDescriptionLines(Page &p, int n)
{
    RestorationReport r = report();
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << u("Zeile %1").arg(i);
    // One line break per entry, so each step of n moves the blocks below the description down by 4
    // mm. The two tests that follow use this to slide a caption over the page end.
    r.t.memo = lines.join(kCrLf);
    mPrint::drawRestBericht(p.s, r, false, 1, {});
}

TEST(RestorationReportLayout, CaptionThatMayBreakStartsThePageWithItsValueBeside)
{
    int found = 0;
    // The line count at which the page ends between the two captions is searched, not written
    // down, so a small change of the layout above does not break the test. Counts that place the
    // break elsewhere are skipped.
    for (int n = 25; n <= 45; ++n) {
        Page p;
        drawWithDescriptionLines(p, n);
        if (!p.drawn(u("Zustand ")) || p.text(u("Zustand ")).page != 1)
            continue;
        const Op caption = p.text(u("Herstellungstechnik "));
        if (caption.page != 2)
            continue;
        ++found;
        // 10 is the top of a new page. The caption and its value must share that line, the value
        // at its usual column.
        EXPECT_DOUBLE_EQ(caption.y, 10) << n;
        const Op value = p.text(u("Gedreht"));
        EXPECT_EQ(value.page, 2) << n;
        EXPECT_DOUBLE_EQ(value.y, 10) << n;
        EXPECT_DOUBLE_EQ(value.x, 56) << n;
    }
    // Without this the test would pass even if no line count had led to the wanted page break.
    EXPECT_GT(found, 0);
}

TEST(RestorationReportLayout, CaptionThatMayNotBreakIsCutAndItsValueGoesOn)
{
    int found = 0;
    for (int n = 25; n <= 45; ++n) {
        Page p;
        drawWithDescriptionLines(p, n);
        // The case is recognised by its effect: the value is drawn, but its caption is nowhere in
        // full, because it was shortened at the page end.
        if (p.drawn(u("Zustand ")) || !p.drawn(u("Rissig")))
            continue;
        ++found;
        bool cut = false;
        // The dots have to stand on page 1, where the caption was cut; dots on a later page would
        // not count.
        for (const Op &op : p.all(u("...")))
            cut = cut || op.page == 1;
        EXPECT_TRUE(cut) << n;
        const Op value = p.text(u("Rissig"));
        EXPECT_EQ(value.page, 2) << n;
        EXPECT_DOUBLE_EQ(value.y, 10) << n;
    }
    EXPECT_GT(found, 0);
}

// --- the run over several finds --------------------------------------------

namespace {

// A finds window whose single finds 1..5 exist except those removed.
struct RestStub : FindLabelStub
{
    RestStub() : FindLabelStub(1)
    {
        mode = u("Restaurierung");
        // Every run starts with the window on find 1 unless a test sets another.
        fndID = 1;
    }
    QList<qint32> gone;
    void GotoFund(qint32 id, bool einzelFund, bool rest) override
    {
        // Each request is noted, also one for a find that is gone. The flags print as digits, so
        // "2 1 1" is find 2 with both flags set.
        gotos.append(u("%1 %2 %3").arg(id).arg(einzelFund).arg(rest));
        // For a vanished find the window keeps the one it showed before. The run has to notice
        // this from the id, since GotoFund returns nothing.
        if (!gone.contains(id))
            fndID = id;
    }
};

void searchRows(const QList<qint32> &ids, mHelper::SearchRowsKind kind)
{
    mHelper::ValueTable t;
    // An empty list leaves the table without bounds; the upper row bound would otherwise be -1.
    if (!ids.isEmpty()) {
        t.resize(0, 1, 0, int(ids.size()) - 1);
        for (int i = 0; i < ids.size(); ++i)
            t.at(0, i) = FieldValue(ids[i]);
    }
    mHelper::setSearchRows(t, kind);
}

// Draws a run and records what it did: reported holds the finds whose texts were fetched,
// pictureRuns the finds whose picture pages were asked for, both in order.
struct RunLog
{
    Page p;
    QList<qint32> reported;
    QList<qint32> pictureRuns;
    int draw(RestStub &frm, bool several, bool extended = false, int picturePages = 0)
    {
        mPrint::RestorationPictures pictures;
        pictures.pages = [&](PrintSurface &s, const RestorationReport &r) {
            pictureRuns.append(r.fndID);
            for (int i = 0; i < picturePages; ++i) {
                // Each picture opens its own page first, so it never lands on the report's page
                // and the page count shows how many were drawn.
                s.newPage();
                s.print(u("Bild %1").arg(i));
            }
        };
        return mPrint::drawRestRun(
            p.s, frm, several,
            [&](FindsWindowPrintSource &f) {
                RestorationReport r = report();
                // The id is read from the window at this moment, so reported shows where the run
                // had really moved it, not what the search rows hold.
                r.fndID = f.printFndID();
                r.fndNr = QString::number(r.fndID);
                reported.append(r.fndID);
                return r;
            },
            pictures, extended);
    }
};

} // namespace

class RestorationRun : public ::testing::Test
{
protected:
    // The search rows outlive a test; left in place, they could turn the next test's single report
    // into a run.
    void TearDown() override { mHelper::setSearchRows({}); }
};

TEST_F(RestorationRun, SeveralSingleFindsEachOnANewPageWithTheirPicturePages)
{
    searchRows({1, 2, 3}, mHelper::SearchRowsKind::SingleFinds);
    RestStub frm;
    RunLog run;
    EXPECT_EQ(run.draw(frm, true, false, 2), 3);
    EXPECT_EQ(run.reported, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(run.pictureRuns, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(frm.gotos, (QStringList{u("1 1 1"), u("2 1 1"), u("3 1 1")}));
    EXPECT_EQ(frm.legacyReloads, 3);
    // The run leaves the window on the last find and does not go back to the first.
    EXPECT_EQ(frm.printFndID(), 3);
    // 3 reports and 2 picture pages each, no page left empty at the end
    EXPECT_EQ(run.p.s.page(), 9);
    const QList<Op> titles = run.p.all(u("Restaurierungsbericht "));
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0].page, 1);
    EXPECT_EQ(titles[1].page, 4);
    EXPECT_EQ(titles[2].page, 7);
}

TEST_F(RestorationRun, WhatIsPrintedWithoutAVisit)
{
    // A run over the rows needs all three: the flag, rows that are single finds, and more than one
    // row. Each case misses one of these and prints just the find in the window.
    const struct
    {
        const char *name;
        QList<qint32> rows;
        mHelper::SearchRowsKind kind;
        bool several;
    } cases[] = {
        {"one row", {4}, mHelper::SearchRowsKind::SingleFinds, true},
        {"flag clear", {1, 2, 3}, mHelper::SearchRowsKind::SingleFinds, false},
        {"find-group rows", {1, 2, 3}, mHelper::SearchRowsKind::FindGroups, true},
        {"rows of unknown kind", {1, 2, 3}, mHelper::SearchRowsKind::Unknown, true},
        {"no rows", {}, mHelper::SearchRowsKind::SingleFinds, true},
    };
    for (const auto &c : cases) {
        searchRows(c.rows, c.kind);
        RestStub frm;
        // 5 is in none of the row lists, so a report taken from the rows would show up as a wrong
        // id.
        frm.fndID = 5;
        RunLog run;
        EXPECT_EQ(run.draw(frm, c.several), 1) << c.name;
        EXPECT_EQ(run.reported, QList<qint32>{5}) << c.name;
        EXPECT_TRUE(frm.gotos.isEmpty()) << c.name;
        EXPECT_EQ(frm.legacyReloads, 0) << c.name;
        EXPECT_EQ(run.p.s.page(), 1) << c.name;
    }
}

TEST_F(RestorationRun, AVanishedFindIsSkippedAndNotPrintedTwice)
{
    const struct
    {
        // Each position matters. With 2 gone the window still shows 1, which must not print again;
        // with 1 gone it still shows 9, which is not in the rows at all; with 3 gone no empty page
        // may follow the last report.
        QList<qint32> gone;
        QList<qint32> expect;
    } cases[] = {{{2}, {1, 3}}, {{1}, {2, 3}}, {{3}, {1, 2}}};
    for (const auto &c : cases) {
        searchRows({1, 2, 3}, mHelper::SearchRowsKind::SingleFinds);
        RestStub frm;
        frm.fndID = 9;
        frm.gone = c.gone;
        RunLog run;
        EXPECT_EQ(run.draw(frm, true), int(c.expect.size()));
        EXPECT_EQ(run.reported, c.expect);
        EXPECT_EQ(run.p.s.page(), 2); // no page for the vanished find
    }
}

TEST_F(RestorationRun, ExtendedVariantHasNoPicturePages)
{
    searchRows({1, 2}, mHelper::SearchRowsKind::SingleFinds);
    RestStub frm;
    RunLog run;
    // Two picture pages are on offer, so a run that drew them would end with 6 pages instead of 2.
    run.draw(frm, true, true, 2);
    EXPECT_TRUE(run.pictureRuns.isEmpty());
    EXPECT_EQ(run.p.s.page(), 2);
}

TEST_F(RestorationRun, CancelPrintsNothingVisitsNothingAndKeepsPrinterAndUnit)
{
    searchRows({1, 2, 3}, mHelper::SearchRowsKind::SingleFinds);
    // Printer and unit are read before the call, because the dialog is where they could change;
    // both must be the same after a cancel.
    const QString printer = PrinterService::currentPrinterName();
    const int unit = PrinterService::scaleMode();
    RestStub frm;
    dialogs().addScript({u("dialog: frmPrint click btnCancel")});
    mPrint::PrintRestBericht(frm, true);
    // An empty rest of the script shows that the print dialog really appeared and was cancelled.
    EXPECT_TRUE(dialogs().remaining().isEmpty());
    EXPECT_TRUE(frm.gotos.isEmpty());
    EXPECT_EQ(frm.legacyReloads, 0);
    EXPECT_EQ(PrinterService::currentPrinterName(), printer);
    EXPECT_EQ(PrinterService::scaleMode(), unit);
}
