// Trees on the page and as text: where the title, lines, pictures and node
// texts of a tree print stand (in twips, read from a recording surface),
// where it breaks pages, and the indented text form.
#include "core/TextLiterals.h"
#include "reports/PainterSurface.h"
#include "reports/RecordingSurface.h"
#include "reports/mPrintTreeview.h"
#include "reports/modTreeViewContents.h"
#include "testsupport/FixedMetricsSurface.h"
#include "testsupport/TestFixtures.h"

#include <QIcon>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QPrinter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

using Op = RecordingSurface::Op;
// The title's line on the fixed metrics: 4 mm.
const double kTitleLine = 4 * 1440 / 25.4;

// Rounds to the nearest twip, 1440 to the inch of 25.4 mm. The recorded positions are in
// millimetres, and whole twips let the tests compare them with plain integers.
int twips(double mm)
{
    return int(std::lround(mm * 1440 / 25.4));
}

QIcon picture()
{
    QPixmap p(16, 16);
    p.fill(Qt::darkRed);
    return QIcon(p);
}

// Key in the item's data: a node without is a placeholder.
QTreeWidgetItem *node(QTreeWidgetItem *parent, const QString &text, bool icon = false)
{
    auto *n = new QTreeWidgetItem(parent, QStringList{text});
    n->setData(0, Qt::UserRole, text);
    if (icon)
        n->setIcon(0, picture());
    return n;
}

// Like node(), but the item becomes a top-level one of the tree. The text doubles as the key, so
// an item with an empty text would count as a placeholder.
QTreeWidgetItem *root(QTreeWidget &tree, const QString &text, bool icon = false)
{
    auto *n = new QTreeWidgetItem(&tree, QStringList{text});
    n->setData(0, Qt::UserRole, text);
    if (icon)
        n->setIcon(0, picture());
    return n;
}

// Handed to printTreeView() as its test for nodes to leave out. An item made without node() or
// root() has no user-role data, which reads as an empty string and gives true.
bool placeholder(const QTreeWidgetItem *n)
{
    return n->data(0, Qt::UserRole).toString().isEmpty();
}

class TreePrint : public SedimoTest
{
protected:
    // Must stay declared before rec, which is constructed with a reference to it. The last
    // argument makes the surface act as a printer, the kind that breaks pages.
    FixedMetricsSurface page{200, 287, true};
    RecordingSurface rec{page};

    void print(const QTreeWidget &tree, PrintSurface &target)
    {
        // Sets the unit before anything is drawn. The recording is still read in millimetres,
        // hence the twips() calls round its values.
        target.setScaleMode(PrintSurface::Twips);
        mPrintTreeview::printTreeView(tree, target, u("Grabung Nord"), placeholder);
    }
    // x of the text, in twips.
    int textX(const QString &text) const
    {
        // The first match wins, so the node texts of a test have to differ. A text that is missing
        // fails the test without ending it, and -1 then fails the caller's comparison too.
        for (const Op &op : rec.texts())
            if (op.text == text)
                return twips(op.x);
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return -1;
    }
    const Op *textOp(const QString &text) const
    {
        // Null when the text was not printed. The tests dereference the result at once, so they
        // ask only for texts that must be there.
        for (const Op &op : rec.ops())
            if (op.kind == RecordingSurface::Text && op.text == text)
                return &op;
        return nullptr;
    }
    // Every line as (x1, y1, x2, y2) in twips, y from the first root's top.
    QList<std::tuple<int, int, int, int>> linesFrom(double topMm) const
    {
        QList<std::tuple<int, int, int, int>> out;
        // Each y carries the same fraction from the title line of 226.77 twips, so both terms
        // round alike and the difference comes out whole. The title's short line starts at 1226.77
        // and the first root at 1526.77: 1227 - 1527 = -300.
        const int top = twips(topMm);
        for (const Op &op : rec.lines())
            out.append({twips(op.x), twips(op.y) - top, twips(op.x2), twips(op.y2) - top});
        return out;
    }
};

TEST_F(TreePrint, RootAndChildTextsStandByRootLinesAndPictures)
{
    // The left edge is 1000. Root lines add 600, pictures add 300, and a child stands 600 right of
    // its parent. With both, the root is at 1000 + 600 + 300 = 1900 and the child at 2500.
    const struct
    {
        bool rootLines, icons;
        int rootX, childX;
    } cases[] = {{true, true, 1900, 2500},
                 {false, true, 1300, 1900},
                 {true, false, 1600, 2200},
                 {false, false, 1000, 1600}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rootLines << c.icons);
        QTreeWidget tree;
        tree.setRootIsDecorated(c.rootLines);
        node(root(tree, u("Schnitt 1"), c.icons), u("Fläche 1"), c.icons);
        // The recording is shared by the four cases. Without clearing it, the count of three texts
        // would be wrong from the second case on, and textX() would find the first case's nodes.
        rec.clear();
        print(tree, rec);
        const QList<Op> texts = rec.texts();
        // Ends the test when a text is missing, because the lines below index the list.
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts[0].text, u("Grabung Nord"));
        EXPECT_TRUE(texts[0].font.bold);
        EXPECT_EQ(twips(texts[0].x), 1000);
        EXPECT_EQ(twips(texts[0].y), 1000);
        EXPECT_FALSE(texts[1].font.bold);
        EXPECT_EQ(textX(u("Schnitt 1")), c.rootX);
        EXPECT_EQ(textX(u("Fläche 1")), c.childX);
        // The title's line, then one 300-twip line per node.
        EXPECT_EQ(twips(texts[1].y), int(std::lround(1000 + kTitleLine + 300)));
        EXPECT_EQ(twips(texts[2].y - texts[1].y), 300);
    }
}

TEST_F(TreePrint, ConnectorsJoinTheTitleLineAndTheLastSiblingGetsHalfOfOne)
{
    QTreeWidget tree;
    tree.setRootIsDecorated(true);
    QTreeWidgetItem *r1 = root(tree, u("R1"));
    node(r1, u("C1"));
    node(r1, u("C2"));
    root(tree, u("R2"));
    print(tree, rec);
    const double top = textOp(u("R1"))->y;
    using L = std::tuple<int, int, int, int>;
    // The list is compared in drawing order: for each node first its verticals from left to right,
    // then its horizontal stub. Rows are 300 high, so R1, C1, C2 and R2 begin at 0, 300, 600 and
    // 900. Verticals stand at 1150 for roots and 1750 for children. A stub runs 450 to the right
    // in the middle of its row and ends where the text begins, at 1600 or 2200.
    const QList<L> expected = {
        {1150, -300, 1150, 0},                             // the title's short line
        {1150, 0, 1150, 300},                              // R1: R2 follows
        {1150, 150, 1600, 150},   {1150, 300, 1150, 600},  // C1: R1's branch goes on
        {1750, 300, 1750, 600},                            // C2 follows
        {1750, 450, 2200, 450},   {1150, 600, 1150, 900},  // C2
        {1750, 600, 1750, 750},                            // the last child: half
        {1750, 750, 2200, 750},   {1150, 900, 1150, 1050}, // R2, the last root: half
        {1150, 1050, 1600, 1050},
    };
    EXPECT_EQ(linesFrom(top), expected);
    for (const Op &op : rec.lines())
        EXPECT_EQ(op.color, QColor(Qt::black));
}

TEST_F(TreePrint, NodeWithoutPictureKeepsThePictureSpaceAndTextsKeepTheirColour)
{
    QTreeWidget tree;
    tree.setRootIsDecorated(true);
    QTreeWidgetItem *r = root(tree, u("Schnitt 1"), true);
    r->setForeground(0, QColor(192, 0, 0));
    node(r, u("ohne Bild"));
    print(tree, rec);
    // 1000 + 600 for the root lines + 300 for the picture space + 600 for the level. Without the
    // kept space the text would begin at 2200.
    EXPECT_EQ(textX(u("ohne Bild")), 2500);
    EXPECT_EQ(textOp(u("Schnitt 1"))->color, QColor(192, 0, 0));
    EXPECT_EQ(textOp(u("ohne Bild"))->color, QColor(Qt::black));
    QList<Op> pictures;
    for (const Op &op : rec.ops())
        if (op.kind == RecordingSurface::Picture)
            pictures.append(op);
    ASSERT_EQ(pictures.size(), 1);
    // At its own size: 16 pixels of 15 twips each, beside the connector.
    EXPECT_EQ(twips(pictures[0].x), 1600);
    EXPECT_EQ(twips(pictures[0].x2 - pictures[0].x), 240);
    EXPECT_EQ(twips(pictures[0].y2 - pictures[0].y), 240);
}

TEST_F(TreePrint, PlaceholdersAreLeftOutWithTheirBranchAndTextsHoldingIdArePrinted)
{
    QTreeWidget tree;
    tree.setRootIsDecorated(true);
    QTreeWidgetItem *r = root(tree, u("Schnitt 1"));
    QTreeWidgetItem *eisen = node(r, u("Eisenoxid"));
    node(eisen, u("Fund-Id 12"));
    // Made without node(), so neither item has a key. The text "(BfnID)" plays no part in leaving
    // it out, as the printed "Fund-Id 12" shows.
    auto *hidden = new QTreeWidgetItem(r, QStringList{u("(BfnID)")});
    new QTreeWidgetItem(hidden, QStringList{u("darunter")});
    print(tree, rec);
    QStringList printed;
    for (const Op &op : rec.texts())
        printed.append(op.text);
    EXPECT_EQ(printed,
              (QStringList{u("Grabung Nord"), u("Schnitt 1"), u("Eisenoxid"), u("Fund-Id 12")}));
    // Only a placeholder follows "Eisenoxid": no line leads past it.
    const double top = textOp(u("Eisenoxid"))->y;
    // A vertical of 150 is half a row, the form for a last sibling. Were the placeholder counted
    // as a sibling, the line would run the full 300.
    EXPECT_TRUE(linesFrom(top).contains(std::make_tuple(1750, 0, 1750, 150)));
}

TEST_F(TreePrint, DeepTreesPrintEveryLevel)
{
    QTreeWidget tree;
    tree.setRootIsDecorated(true);
    QTreeWidgetItem *n = root(tree, u("Ebene 0"));
    // n moves down with every turn, so the tree is a single chain of 15 levels, 0 to 14, and not
    // 14 children of one root.
    for (int level = 1; level <= 14; ++level)
        n = node(n, u("Ebene %1").arg(level));
    root(tree, u("Ende"));
    print(tree, rec);
    // Level 0 stands at 1600 and each further level adds 600: 1600 + 14 * 600 = 10000, the same as
    // the sum here.
    EXPECT_EQ(textX(u("Ebene 14")), 1000 + 15 * 600);
    // The first root's sibling keeps its line going down beside every level.
    const double top = textOp(u("Ebene 14"))->y;
    EXPECT_TRUE(linesFrom(top).contains(std::make_tuple(1150, 0, 1150, 300)));
    // After the deepest level the next root is back at the left, so the indentation is undone on
    // the way up.
    EXPECT_EQ(textX(u("Ende")), 1600);
}

TEST_F(TreePrint, OnlyAPrinterBreaksPagesAndTheTitleIsNotRepeated)
{
    QTreeWidget tree;
    // Enough nodes for three pages. The first takes 46, from 1527 to 15027. The second starts at
    // 1000 and takes 48, up to 15100. The remaining 26 go on the third.
    for (int i = 1; i <= 120; ++i)
        root(tree, u("Knoten %1").arg(i));
    print(tree, rec);
    // 287 mm printable = 16271 twips: a line below 15271 breaks the page.
    QList<Op> firsts;
    // Pages count from 1, so 0 makes the very first text, the title, count as the start of a page.
    int lastPage = 0;
    for (const Op &op : rec.texts()) {
        if (op.page != lastPage)
            firsts.append(op);
        lastPage = op.page;
        // The slack absorbs the rounding of 287 mm to whole twips and of the way through
        // millimetres.
        EXPECT_LE(op.y * 1440 / 25.4, 15271.5 + 0.01) << op.text.toStdString();
    }
    ASSERT_EQ(firsts.size(), 3);
    EXPECT_EQ(firsts[0].text, u("Grabung Nord"));
    EXPECT_EQ(firsts[1].page, 2);
    EXPECT_EQ(twips(firsts[1].y), 1000);
    EXPECT_TRUE(firsts[1].text.startsWith(u("Knoten ")));
    EXPECT_EQ(rec.texts().last().text, u("Knoten 120"));
    EXPECT_EQ(rec.texts().last().page, 3);

    // The same size, but not a printer: the 120 rows run on over the lower edge on page 1. The
    // last stands at 1527 + 119 * 300 = 37227.
    FixedMetricsSurface picture(200, 287, false);
    RecordingSurface onPicture(picture);
    print(tree, onPicture);
    EXPECT_EQ(onPicture.texts().last().page, 1);
    EXPECT_GT(twips(onPicture.texts().last().y), 30000);
}

// A sheet whose paper is higher than its printable area.
class Sheet : public FixedMetricsSurface
{
public:
    // The base class gets the printable height alone, and pageHeightMm() answers with the paper's.
    // That lets a test set the two limits apart.
    Sheet(double paperMm, double printableMm)
        : FixedMetricsSurface(200, printableMm), m_paper(paperMm)
    {
    }
    double pageHeightMm() const override { return m_paper; }

private:
    double m_paper;
};

TEST_F(TreePrint, PrinterBreaksBelowThePaperHeightLessAThousandTwipsAndInsideThePrintableArea)
{
    QTreeWidget tree;
    for (int i = 1; i <= 40; ++i)
        root(tree, u("Knoten %1").arg(i));
    // Nodes stand at 1527 + 300 k twips.
    const struct
    {
        double paperMm, printableMm;
        int lowest;
    } cases[] = {{127, 120, 6027}, {200, 120, 6327}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paperMm);
        Sheet sheet(c.paperMm, c.printableMm);
        RecordingSurface paper(sheet);
        print(tree, paper);
        double lowest = 0;
        // Only the first page counts. The title is at 1000, above every node, so the maximum is
        // the last node's y.
        for (const Op &op : paper.texts())
            if (op.page == 1)
                lowest = std::max(lowest, op.y);
        EXPECT_EQ(twips(lowest), c.lowest);
    }
    // A printer's paper is its whole sheet.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dataPath(u("klein.pdf")));
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(5, 8, 5, 8),
                                      QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0)));
    // The sheet is 150 mm high with 8 mm margins above and below. The page height must include
    // them, and the height for drawing is 150 - 16 = 134.
    const PainterSurface onPaper(printer);
    EXPECT_NEAR(onPaper.pageHeightMm(), 150, 0.01);
    EXPECT_NEAR(onPaper.heightMm(), 134, 0.01);
}

TEST_F(TreePrint, EmptyTreeSaysSoAndDrawsNothing)
{
    QTreeWidget tree;
    // The reply has to be in place before print(), because the message box comes up during that
    // call.
    script({u("msgbox: OK")});
    print(tree, rec);
    EXPECT_EQ(lastDialogText(), u("Es sind keine Daten vorhanden!"));
    // Not even the title may be recorded, so the tree has to be found empty before drawing starts.
    EXPECT_TRUE(rec.ops().isEmpty());
}

TEST(TreeText, StartNodeIndentsByItsLevelAndExpandedOnlyStopsAtACollapsedNode)
{
    QTreeWidget tree;
    auto *a = new QTreeWidgetItem(&tree, QStringList{u("A")});
    auto *b = new QTreeWidgetItem(a, QStringList{u("B")});
    auto *c = new QTreeWidgetItem(b, QStringList{u("C")});
    auto *d = new QTreeWidgetItem(c, QStringList{u("D")});
    new QTreeWidgetItem(d, QStringList{u("E")});
    const struct
    {
        bool withDepth, expandedOnly, cExpanded;
        const char *text;
    } cases[] = {
        {true, false, false, "__C|___D|____E|"},
        {false, false, false, "C|_D|__E|"},
        {true, true, false, "__C|"},
        {false, true, false, "C|"},
        {true, true, true, "__C|___D|"},
        {false, true, true, "C|_D|"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.text);
        // A and B stay collapsed in every case, yet C is always given: only the start node and
        // what lies below it are asked for their state. C is at level 2, so withDepth puts two
        // indents before it, and without it the count starts at none. With C expanded and D
        // collapsed, the text ends at D and E is missing.
        c->setExpanded(k.cExpanded);
        d->setExpanded(false);
        EXPECT_EQ(modTreeViewContents::getTreeViewText(&tree, u("_"), u("|"), c, k.withDepth,
                                                       k.expandedOnly),
                  u(k.text));
    }
}

TEST(TreeText, CollapsedRootGivesItsLineOnlyAndTextsHoldingIdAreIncluded)
{
    QTreeWidget tree;
    auto *a = new QTreeWidgetItem(&tree, QStringList{u("Schnitt 1")});
    new QTreeWidgetItem(a, QStringList{u("Fund-Id 12")});
    auto *b = new QTreeWidgetItem(&tree, QStringList{u("Schnitt 2")});
    new QTreeWidgetItem(b, QStringList{u("Eisenoxid")});
    b->setExpanded(true);
    // A null start node takes in all roots. "Schnitt 1" was never expanded and so gives only its
    // own line, while "Schnitt 2" gives its child too.
    EXPECT_EQ(modTreeViewContents::getTreeViewText(&tree, u("\t"), u("\r\n"), nullptr, false, true),
              u("Schnitt 1\r\nSchnitt 2\r\n\tEisenoxid\r\n"));
    // With the remaining arguments left at their defaults the expanded state does not matter, and
    // the child of the collapsed root appears.
    EXPECT_EQ(modTreeViewContents::getTreeViewText(&tree, u("\t"), u("\r\n")),
              u("Schnitt 1\r\n\tFund-Id 12\r\nSchnitt 2\r\n\tEisenoxid\r\n"));
    QString text = u("vorher|");
    // The text is added to, not replaced, and begins with the children of a, without a's own line.
    // The third argument stands before the fourth in front of each child, hence ">-".
    modTreeViewContents::appendChildNodesText(a, text, u(">"), u("-"), u("|"), false);
    EXPECT_EQ(text, u("vorher|>-Fund-Id 12|"));
}

} // namespace
