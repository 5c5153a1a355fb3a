// The object documentation's data page, picture page and page breaks,
// drawn on a surface with fixed metrics (2 mm a character, 4 mm a line),
// and the groupings of its sources and restoration details.
#include "FindLabelStub.h"
#include "RecordedPage.h"
#include "core/TextLiterals.h"
#include "reports/RecordingSurface.h"
#include "reports/mPrint_objdoc.h"
#include "testsupport/FixedMetricsSurface.h"

#include <gtest/gtest.h>

// Stands outside the unnamed namespace because it defines a member of a struct that the header
// declares in global scope.
void FindLabelStub::nextRecord()
{
    ++steps;
}

namespace {

using Op = RecordingSurface::Op;
using ObjDoc::Group;
using ObjDoc::Page;

// Adds the drawn pictures to the recorded page; texts and lines are looked up through the base and
// its surface s.
struct Sheet : RecordedPage
{
    QList<Op> pictures() const
    {
        QList<Op> out;
        for (const Op &op : s.ops())
            if (op.kind == RecordingSurface::Picture)
                out.append(op);
        return out;
    }
};

// Sample page whose texts each fit on one 4 mm line, so the y values expected below are plain sums
// of lines and gaps. It has no archive row, sources or details; a test sets what it needs on its
// own copy.
Page page()
{
    Page p;
    p.firm = u("Grabungsfirma");
    p.today = QDate(2026, 12, 19);
    p.fundstelle = u("Nordfeld - M 12");
    p.fund = u("17 - 3");
    p.objekt = u("Topf");
    p.material = u("Keramik");
    p.masse = u("H 12 cm");
    p.herstellung = u("Gedreht");
    p.beschreibung = u("Scherbe");
    p.zustand = u("Rissig");
    p.weitereMassnahmen = u("Festigen");
    p.name = u("Meier");
    return p;
}

// Print and preview go through the same drawing function and differ in the layout passed, so a
// change to that function has to hold for both sets of numbers.
void drawPrinted(Sheet &sh, const Page &p)
{
    mPrint::drawObjDocPage(sh.s, p, mPrint::ObjDocLayout::printed());
}
void drawPreview(Sheet &sh, const Page &p)
{
    mPrint::drawObjDocPage(sh.s, p, mPrint::ObjDocLayout::previewed(1));
}

} // namespace

TEST(ObjDocGroups, SourcesJoinNamesPerCategoryWithBildForAnEmptyOne)
{
    const FieldValue null = FieldValue::null();
    // Rows arrive sorted by category, and neighbours with the same one form a group. A null and an
    // empty category count as the same, which puts "skizze" and "plan" together under "Bild".
    const QList<Group> g = ObjDoc::sourceGroups({{u("Röntgenbild"), u("x 12")},
                                                 {u("Röntgenbild"), u("X 13")},
                                                 {null, u("skizze")},
                                                 {u(""), u("plan")},
                                                 {u("Zeichnung"), null},
                                                 {u("Zeichnung"), u("z 2")},
                                                 {u("Foto"), null}});
    // Four categories go in and three groups come out: "Foto" has no name at all and is dropped.
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].caption, u("Röntgenbild"));
    EXPECT_EQ(g[0].values, u("X 12, X 13"));
    EXPECT_TRUE(g[0].captionShown);
    EXPECT_EQ(g[1].caption, u("Bild"));
    EXPECT_EQ(g[1].values, u("Skizze, plan"));
    // The first row without a name: the names without a caption.
    EXPECT_FALSE(g[2].captionShown);
    EXPECT_EQ(g[2].values, u("Z 2"));
    EXPECT_TRUE(ObjDoc::sourceGroups({}).isEmpty());
}

TEST(ObjDocGroups, DetailsCaptionParentAndMainAndKeepAGroupWithoutValues)
{
    const FieldValue null = FieldValue::null();
    // A row is parent, main entry and value. A null and an empty parent both lead to a caption
    // made of the main entry alone.
    const QList<Group> g = ObjDoc::detailGroups({{u("Reinigung"), u("mechanisch"), u("skalpell")},
                                                 {u("Reinigung"), u("mechanisch"), u("Pinsel")},
                                                 {null, u("Festigung"), null},
                                                 {u(""), u("ßchutz"), u("ölen")}});
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].caption, u("Reinigung - mechanisch"));
    // The values keep the order of the rows; sorting them is the task of the read, not of the
    // grouping.
    EXPECT_EQ(g[0].values, u("Skalpell, Pinsel"));
    EXPECT_EQ(g[1].caption, u("Festigung"));
    // A details group without any value stays, with its caption, whereas a source group without
    // names is dropped.
    EXPECT_EQ(g[1].values, QString());
    EXPECT_EQ(g[2].caption, u("ßchutz"));
    // Raising the first letter also has to work outside ASCII, hence the ö; the ß in the caption
    // must stay as it is.
    EXPECT_EQ(g[2].values, u("Ölen"));
}

TEST(ObjDocPage, HeaderRowsAndColumnsOnPaper)
{
    Sheet sh;
    drawPrinted(sh, page());
    const Op firm = sh.text(u("Grabungsfirma"));
    EXPECT_DOUBLE_EQ(firm.x, 20);
    EXPECT_DOUBLE_EQ(firm.y, 8);
    EXPECT_EQ(firm.font.size, 10);
    // firm 8..12, the rule at 13 from 20 to 200 - 8 - 12
    const QList<Op> lines = sh.s.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_DOUBLE_EQ(lines[0].y, 13);
    EXPECT_DOUBLE_EQ(lines[0].x, 20);
    EXPECT_DOUBLE_EQ(lines[0].x2, 180);
    const Op title = sh.text(u("Objektdokumentation "));
    EXPECT_DOUBLE_EQ(title.y, 19);
    EXPECT_TRUE(title.font.bold);
    EXPECT_EQ(title.font.size, 11);
    const Op date = sh.text(u("19.12.2026"));
    EXPECT_DOUBLE_EQ(date.y, 19);
    // Ten characters at 2 mm make 20 mm, so the date ends flush with the right end of the rule at
    // 180.
    EXPECT_DOUBLE_EQ(date.x + 20, 180);
    // the date's line ends at 23: the rows from 31, 4 mm a line and 3 between
    const char *labels[] = {"Fundstelle", "Fund ", "Objekt ", "Material ", "Maße "};
    for (int i = 0; i < 5; ++i) {
        const Op l = sh.text(u(labels[i]));
        EXPECT_DOUBLE_EQ(l.x, 20) << labels[i];
        // The five rows start at 31, 38, 45, 52 and 59, which puts the next free row at 66.
        EXPECT_DOUBLE_EQ(l.y, 31 + 7 * i) << labels[i];
        EXPECT_TRUE(l.font.bold) << labels[i];
        EXPECT_EQ(l.font.size, 9) << labels[i];
    }
    for (const char *value : {"Nordfeld - M 12", "17 - 3", "Topf", "Keramik", "H 12 cm"}) {
        EXPECT_DOUBLE_EQ(sh.text(u(value)).x, 56) << value;
        EXPECT_FALSE(sh.text(u(value)).font.bold) << value;
    }
    // Herstellungstechnik +3, Beschreibung +2, Zustand +3, then Weitere Maßnahmen
    EXPECT_DOUBLE_EQ(sh.text(u("Herstellungstechnik ")).y, 66);
    EXPECT_DOUBLE_EQ(sh.text(u("Beschreibung ")).y, 73);
    EXPECT_DOUBLE_EQ(sh.text(u("Zustand ")).y, 79);
    EXPECT_DOUBLE_EQ(sh.text(u("Weitere Maßnahmen ")).y, 86);
    EXPECT_DOUBLE_EQ(sh.text(u("Name ")).y, 92);
    EXPECT_DOUBLE_EQ(sh.text(u("Meier")).x, 56);
    EXPECT_FALSE(sh.drawn(u("Eigentümer")));
    EXPECT_FALSE(sh.drawn(u("Literatur ")));
}

TEST(ObjDocPage, OwnerAndInsuranceOnlyWithAnArchiveRowAndTheNextRowKeepsItsY)
{
    const struct
    {
        bool archive, owner, insurance;
        double herstellungY;
    } cases[] = {
        {false, true, true, 66}, {true, false, false, 66}, {true, true, false, 73},
        {true, false, true, 73}, {true, true, true, 80},
    };
    for (const auto &c : cases) {
        Sheet sh;
        Page p = page();
        p.archive = c.archive;
        p.eigentuemerWanted = c.owner;
        p.versWWanted = c.insurance;
        p.eigentuemer = u("Land");
        p.versW = u("-");
        drawPrinted(sh, p);
        const std::string trace = std::to_string(c.archive) + std::to_string(c.owner) +
                                  std::to_string(c.insurance);
        EXPECT_EQ(sh.drawn(u("Eigentümer")), c.archive && c.owner) << trace;
        EXPECT_EQ(sh.drawn(u("Versicherungswert")), c.archive && c.insurance)
            << trace;
        EXPECT_DOUBLE_EQ(sh.text(u("Herstellungstechnik ")).y, c.herstellungY)
            << trace;
        if (c.archive && c.insurance) {
            EXPECT_DOUBLE_EQ(sh.text(u("-")).x, 56);
        }
    }
}

TEST(ObjDocPage, EmptyDescriptionLeavesTheLabelAloneAndTheNextRowTwoBelow)
{
    Sheet sh;
    Page p = page();
    p.beschreibung.clear();
    drawPrinted(sh, p);
    // The label's own 4 mm line still counts, so an empty description takes as much room as one of
    // a single line.
    EXPECT_DOUBLE_EQ(sh.text(u("Zustand ")).y, sh.text(u("Beschreibung ")).y + 4 + 2);
}

TEST(ObjDocPage, EmptyFirmNamePutsTheRuleAtNine)
{
    Sheet sh;
    Page p = page();
    p.firm.clear();
    drawPrinted(sh, p);
    ASSERT_FALSE(sh.s.lines().isEmpty());
    // No line is reserved for an empty name: the rule stands 1 below the top at 8, and the title
    // keeps its 6 mm below the rule.
    EXPECT_DOUBLE_EQ(sh.s.lines()[0].y, 9);
    EXPECT_DOUBLE_EQ(sh.text(u("Objektdokumentation ")).y, 15);
}

TEST(ObjDocPage, SourceGroupsStandBesideTheirCaptionsBeforeTheRestorationTexts)
{
    Sheet sh;
    Page p = page();
    p.sources = {{u("Röntgenbild"), u("X 12, X 13"), true}, {u("Bild"), u("Plan"), true}};
    drawPrinted(sh, p);
    const Op caption = sh.text(u("Röntgenbild"));
    // 66 is where "Herstellungstechnik " stands without sources. Two groups of 7 mm push it to 80.
    EXPECT_DOUBLE_EQ(caption.y, 66);
    EXPECT_TRUE(caption.font.bold);
    const Op names = sh.text(u("X 12, X 13"));
    EXPECT_DOUBLE_EQ(names.x, 56);
    EXPECT_DOUBLE_EQ(names.y, 66);
    EXPECT_DOUBLE_EQ(sh.text(u("Bild")).y, 73);
    EXPECT_DOUBLE_EQ(sh.text(u("Herstellungstechnik ")).y, 80);
}

TEST(ObjDocPage, RestorationDetailsCaptionRuleAndValuesAndTheGapsAfterThem)
{
    // The second group has a caption and no values, so nothing is drawn under its rule. In print
    // the steps are 94 + 4 + 3 = 101 for its caption, 106 for its rule and 108 for the next row.
    const struct
    {
        const char *name;
        bool preview, wanted;
        QList<Group> details;
        // the y of: the first values, the second caption, the row after
        double values, second, after;
    } cases[] = {
        // printed: caption at 86 (Zustand 79..83 + 3), rule at 91, values at 94;
        // the second group's rule at 106, the next row 2 below it
        {"printed",
         false,
         true,
         {{u("Reinigung - mechanisch"), u("Skalpell, Pinsel"), true},
          {u("Festigung"), QString(), true}},
         94,
         101,
         108},
        // printed without details: 2 mm below "Zustand "
        {"printed, none", false, true, {}, 0, 0, 85},
        {"printed, not wanted", false, false, {}, 0, 0, 86},
        // preview: Zustand at 74..78 + 2: caption at 80, values 2 below its bottom
        // (86), the second caption 2 below theirs, the next row 1 below its rule
        {"preview",
         true,
         true,
         {{u("Reinigung - mechanisch"), u("Skalpell, Pinsel"), true},
          {u("Festigung"), QString(), true}},
         86,
         92,
         98},
    };
    for (const auto &c : cases) {
        Sheet sh;
        Page p = page();
        p.detailsWanted = c.wanted;
        p.details = c.details;
        if (c.preview)
            drawPreview(sh, p);
        else
            drawPrinted(sh, p);
        const QString after = c.preview ? u("Bemerkungen ") : u("Weitere Maßnahmen ");
        EXPECT_DOUBLE_EQ(sh.text(after).y, c.after) << c.name;
        // The cases without details have no caption or values to look up; their zeros are fillers.
        if (c.details.isEmpty())
            continue;
        const Op caption = sh.text(u("Reinigung - mechanisch"));
        EXPECT_TRUE(caption.font.bold) << c.name;
        bool ruled = false;
        // The header's rule is among the lines too, so the loop looks for one that lies 1 mm below
        // the caption's line.
        for (const Op &l : sh.s.lines())
            ruled = ruled || l.y == caption.y + 4 + 1;
        EXPECT_TRUE(ruled) << c.name;
        const Op values = sh.text(u("Skalpell, Pinsel"));
        EXPECT_DOUBLE_EQ(values.x, 56) << c.name;
        EXPECT_DOUBLE_EQ(values.y, c.values) << c.name;
        EXPECT_DOUBLE_EQ(sh.text(u("Festigung")).y, c.second) << c.name;
    }
}

TEST(ObjDocPage, PreviewSizesGapsAndCaptions)
{
    Sheet sh;
    Page p = page();
    // The owner adds a sixth row, so the rows run from 27 in steps of 7 up to "Literatur " at 69.
    p.archive = p.eigentuemerWanted = true;
    p.eigentuemer = u("Land");
    drawPreview(sh, p);
    EXPECT_EQ(sh.text(u("Grabungsfirma")).font.size, 9.5);
    const Op title = sh.text(u("Objektdokumentation "));
    EXPECT_EQ(title.font.size, 11.5);
    // firm 8..12, rule 13, title 4 below it; rows 6 below the date's line
    EXPECT_DOUBLE_EQ(title.y, 17);
    EXPECT_DOUBLE_EQ(sh.text(u("Fundstelle")).y, 27);
    EXPECT_DOUBLE_EQ(sh.text(u("Eigentümer")).y, 27 + 5 * 7);
    EXPECT_DOUBLE_EQ(sh.text(u("Literatur ")).y, 27 + 6 * 7);
    // The text of herstellung is still drawn although its print label is absent, and so is
    // weitereMassnahmen ("Festigen") further down: the preview captions the page differently.
    EXPECT_DOUBLE_EQ(sh.text(u("Gedreht")).x, 56);
    EXPECT_DOUBLE_EQ(sh.text(u("Beschreibung ")).y, 27 + 6 * 7 + 6);
    EXPECT_TRUE(sh.drawn(u("Bemerkungen ")));
    EXPECT_FALSE(sh.drawn(u("Herstellungstechnik ")));
    EXPECT_FALSE(sh.drawn(u("Weitere Maßnahmen ")));
    EXPECT_EQ(sh.text(u("Festigen")).font.size, 9);
    EXPECT_DOUBLE_EQ(sh.s.lines()[0].x2, 180); // 200 - 10 - 10
}

TEST(ObjDocPicture, SizeFromTheAspectCentredTenBelowTheFindRow)
{
    // A picture wider than high gets 170 mm of width, any other 200 mm of height, a square
    // included. The other side follows from the aspect in whole millimetres: 170 * 2000 / 3000
    // gives 113. On the 200 mm page x is (200 - 170) / 2 = 15, and 33.5 becomes 34.
    const struct
    {
        int w, h;
        double x, width, height;
    } cases[] = {{3000, 2000, 15, 170, 113}, {2000, 3000, 34, 133, 200}, {500, 500, 0, 200, 200}};
    for (const auto &c : cases) {
        Sheet sh;
        sh.s.setFontSize(9);
        // A tenth of the pixels with the same aspect: the size on paper must follow from the
        // ratio, not from the pixel count.
        QImage picture(c.w / 10, c.h / 10, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        mPrint::drawObjectPicturePage(sh.s, mPrint::pictureHeader(page()), picture);
        // The function starts the new page itself, so on a fresh surface the picture lands on page
        // 2. A caller that began a page first would get an empty sheet.
        EXPECT_EQ(sh.s.page(), 2);
        const Op title = sh.text(u("Objektbild "));
        EXPECT_EQ(title.page, 2);
        EXPECT_EQ(title.font.size, 11);
        // The firm name is expected in size 9, as set on the surface above, while the data page
        // writes it in 10.
        EXPECT_EQ(sh.text(u("Grabungsfirma")).font.size, 9);
        const Op fund = sh.text(u("Fund "));
        const QList<Op> pics = sh.pictures();
        ASSERT_EQ(pics.size(), 1) << c.w;
        EXPECT_DOUBLE_EQ(pics[0].x, c.x) << c.w;
        EXPECT_DOUBLE_EQ(pics[0].x2 - pics[0].x, c.width) << c.w;
        EXPECT_DOUBLE_EQ(pics[0].y2 - pics[0].y, c.height) << c.w;
        EXPECT_DOUBLE_EQ(pics[0].y, fund.y + 10) << c.w;
        EXPECT_DOUBLE_EQ(sh.text(u("17 - 3")).y, fund.y);
    }
}

namespace {

// A finds window whose single finds are the ids it is moved to.
struct ObjDocStub : FindLabelStub
{
    ObjDocStub() : FindLabelStub(1) { mode = u("Restaurierung"); }
    QList<qint32> gone;
    // A refused move is silent, like the void signature implies: fndID simply stays on the
    // previous find, and comparing ids is the way to notice it. The call is logged before the
    // check, so refused moves show up in gotos too.
    void GotoFund(qint32 id, bool einzelFund, bool rest) override
    {
        gotos.append(u("%1 %2 %3").arg(id).arg(einzelFund).arg(rest));
        if (!gone.contains(id))
            fndID = id;
    }
};

struct DocRun
{
    Sheet sh;
    ObjDocStub frm;
    QList<qint32> pictured;
    int draw(const QList<qint32> &ids, const QList<qint32> &withPicture,
             const std::function<bool(const std::function<void()> &)> &step = {})
    {
        return mPrint::drawObjDocRun(
            sh.s, frm, ids,
            [](FindsWindowPrintSource &f) {
                Page p = page();
                // The find's id serves as its number, so a drawn page tells which find it belongs
                // to.
                p.fund = QString::number(f.printFndID());
                return p;
            },
            [&](qint32 id) {
                // Noted before the throw, so pictured lists the attempts, failed ones included. Id
                // 99 plays the unreadable picture.
                pictured.append(id);
                if (id == 99)
                    throw std::runtime_error("unreadable");
                QImage img(30, 20, QImage::Format_RGB32);
                return withPicture.contains(id) ? img : QImage();
            },
            step ? step : [](const std::function<void()> &f) {
                // The default step runs the work and reports success; an exception would pass
                // straight through to the test.
                f();
                return true;
            });
    }
};

} // namespace

TEST(ObjDocRun, EachFindOnANewPageWithItsPicturePageAndNoEmptySheetAtTheEnd)
{
    const struct
    {
        QList<qint32> ids, withPicture;
        int pages;
        QList<int> dataPages;
    } cases[] = {
        {{1, 2, 3}, {1, 2}, 5, {1, 3, 5}},
        {{1, 2, 3}, {}, 3, {1, 2, 3}},
        {{7}, {7}, 2, {1}},
        {{7}, {}, 1, {1}},
    };
    for (const auto &c : cases) {
        DocRun r;
        EXPECT_EQ(r.draw(c.ids, c.withPicture), int(c.ids.size()));
        EXPECT_EQ(r.sh.s.page(), c.pages);
        r.sh.s.endDoc();
        // Counted again after endDoc(), because a page begun too early after the last find would
        // come out as an empty sheet.
        EXPECT_EQ(r.sh.device.pages(), c.pages);
        QList<int> dataPages;
        for (const Op &op : r.sh.all(u("Objektdokumentation ")))
            dataPages.append(op.page);
        EXPECT_EQ(dataPages, c.dataPages);
        // The picture reader is asked once for each find, in order, also for those that turn out
        // to have none.
        EXPECT_EQ(r.pictured, c.ids);
        EXPECT_EQ(r.frm.legacyReloads, int(c.ids.size()));
        EXPECT_EQ(r.frm.gotos.last(), u("%1 1 1").arg(c.ids.last()));
    }
}

TEST(ObjDocRun, AFindTheWindowCannotMoveToIsLeftOut)
{
    DocRun r;
    r.frm.gone = {2};
    // The result counts the finds drawn, not the ids passed in.
    EXPECT_EQ(r.draw({1, 2, 3}, {}), 2);
    QStringList funds;
    // Values stand at x 56, so position and text together pick out the find numbers.
    for (const Op &op : r.sh.s.texts())
        if (op.x == 56 && (op.text == u("1") || op.text == u("2") || op.text == u("3")))
            funds << op.text;
    EXPECT_EQ(funds, (QStringList{u("1"), u("3")}));
    // The find left out must not cost a page, nor, as the next check shows, a reload of the old
    // texts.
    EXPECT_EQ(r.sh.s.page(), 2);
    EXPECT_EQ(r.frm.legacyReloads, 2);
}

TEST(ObjDocRun, APictureThatCannotBeReadIsReportedAndOnGoingOnLeftOut)
{
    DocRun r;
    int failures = 0;
    // The error reporter's "continue": the step is counted and the run goes on.
    r.draw({99, 2}, {2}, [&](const std::function<void()> &f) {
        // Catching here and returning true lets the loop carry on after the failure, with find 2
        // still to come.
        try {
            f();
        } catch (const std::exception &) {
            ++failures;
        }
        return true;
    });
    EXPECT_EQ(failures, 1);
    // The data page of find 99 stays. Its picture fails before a picture page is begun, otherwise
    // there would be four pages.
    EXPECT_EQ(r.sh.s.page(), 3); // find 99, find 2 and its picture
    EXPECT_EQ(r.sh.all(u("Objektbild ")).size(), 1);
}
