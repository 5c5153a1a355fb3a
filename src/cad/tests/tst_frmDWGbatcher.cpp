// The DWG batch window: its two layouts, the drawing list of the current
// excavation, opening a listed drawing, the list buttons, the shared
// helpers and the drawing selection filters.

#include "cad/frmDWGbatcher.h"
#include "core/ErrPtnr.h"
#include "core/Navigation_values.h"
#include "core_ui/ListView.h"
#include "core_ui/Twips.h"
#include "testsupport/CaptionCheck.h"
#include "testsupport/FakeCad.h"
#include "testsupport/TestDb.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Decodes a literal as UTF-8, which the labels with umlauts further down need, such as
// "Attributbezeichnung für Befund-Nr." and "&Schließen", since they are compared character by
// character.
QString dwgU(const char *s) { return QString::fromUtf8(s); }

// Runs the window in its list mode against a database with two excavations. Excavation 1 is the
// current one and owns features 1 and 2; feature 3 belongs to excavation 2, so a drawing hung on
// it must stay out of the list.
class DwgBatcherList : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the inserts run.
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(dwgU("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgZeit) VALUES (1, 'Markt', 1), "
                  "(2, 'Hafen', 1)"));
        // Ids and numbers run against each other: id 1 has number 10 and id 2 has number 9. An
        // order by id or by the number as text would put 10 first, and only the numeric Sort1
        // gives 9 before 10.
        execRaw(dwgU("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, Sort1, Sort2, Sort3) VALUES "
                  "(1, '10', 1, 10, ' ', 0), (2, '9', 1, 9, ' ', 0), (3, '1', 2, 1, ' ', 0)"));
        Navigation::setAktAsgID(1);
    }
    // Stores one drawing row. The Y extent is fixed at 2 to 4, so every centre has Y 3, and the
    // caller moves the X centre through x0 and x1. The name goes into the statement as it is and
    // must not hold an apostrophe.
    void drawing(int id, int feature, const char *name, double x0, double x1)
    {
        execRaw(dwgU("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADPfad, tbCADName, tbCADXMin, "
                  "tbCADYMin, tbCADXMax, tbCADYMax, tbCADZMin, tbCADZMax) VALUES "
                  "(%1, %2, '/plaene/', '%3', %4, 2, %5, 4, 0, 0)")
                    .arg(id)
                    .arg(feature)
                    .arg(dwgU(name))
                    .arg(x0)
                    .arg(x1));
    }
    // Joins the cells of each row with "|" so that one comparison checks content, number
    // formatting and row order together.
    static QStringList rows(const ListView *list)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(dwgU("|"));
        }
        return out;
    }
    static QStringList headers(const ListView *list)
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->headerItem()->text(c);
        return out;
    }
};

} // namespace

TEST_P(DwgBatcherList, ListsTheExcavationsDrawingsInFeatureOrderWithCentres)
{
    drawing(1, 1, "b.dwg", 10, 21);
    drawing(2, 2, "z.dwg", 0, 1);
    drawing(3, 1, "a.dwg", 0, 1);
    drawing(4, 3, "fremd.dwg", 0, 1);
    frmDWGbatcher w(2);
    EXPECT_TRUE(w.LVKoord->isVisibleTo(&w));
    EXPECT_EQ(headers(w.LVKoord),
              (QStringList{dwgU(" "), dwgU("Befund"), dwgU("DWG-Name"), dwgU("X-Koord"), dwgU("Y-Koord"), dwgU("Pfad")}));
    // Feature 9 comes before 10, and within feature 10 the names decide, so drawing 3 (a.dwg)
    // precedes drawing 1 (b.dwg). The coordinates are box centres with a decimal comma: (10 + 21)
    // / 2 gives 15,50 and (2 + 4) / 2 gives 3,00. Drawing 4 is missing because its feature is in
    // excavation 2.
    EXPECT_EQ(rows(w.LVKoord), (QStringList{dwgU("2|9|z.dwg|0,50|3,00|/plaene/"),
                                           dwgU("3|10|a.dwg|0,50|3,00|/plaene/"),
                                           dwgU("1|10|b.dwg|15,50|3,00|/plaene/")}));
    EXPECT_EQ(w.LVKoord->header()->sectionSize(1), Twips::toPixels(800));
}

TEST_P(DwgBatcherList, NoDrawingsGiveTheSixHeadersAndModeOneNoList)
{
    {
        frmDWGbatcher w(2);
        EXPECT_EQ(w.LVKoord->columnCount(), 6);
        EXPECT_EQ(w.LVKoord->topLevelItemCount(), 0);
    }
    // A drawing now exists, so the empty list below comes from mode 1 and not from an empty table.
    drawing(1, 1, "b.dwg", 10, 21);
    frmDWGbatcher w(1);
    EXPECT_FALSE(w.LVKoord->isVisibleTo(&w));
    EXPECT_EQ(w.LVKoord->columnCount(), 0);
    EXPECT_EQ(w.LVKoord->topLevelItemCount(), 0);
    EXPECT_EQ(w.size(), Twips::size(5295, 5985));
    EXPECT_FALSE(w.btnAlleKeine->isVisibleTo(&w));
}

TEST_P(DwgBatcherList, DoubleClickOpensTheRowsDrawingZoomedToItsBox)
{
    drawing(7, 1, "plan.dwg", 10.5, 21);
    writeBytes(dataPath(dwgU("plan.dwg")), "x");
    // The stored folder must end in a slash, because the folder and the name joined have to give
    // exactly the key under which the scripted drawing is entered below.
    execRaw(dwgU("UPDATE tbCad SET tbCADPfad = '%1/' WHERE tbCADID = 7").arg(dataDir()));
    FakeCad::Script s;
    s.drawings.insert(dataPath(dwgU("plan.dwg")), CadDrawing{});
    // The fake writes its log into this very script object, which is why s.log can be read later.
    // The script therefore has to live until uninstall.
    FakeCad::install(s);
    frmDWGbatcher w(2);
    w.show();
    ASSERT_EQ(w.LVKoord->topLevelItemCount(), 1);
    // Without a selected row nothing opens.
    emit w.LVKoord->itemDoubleClicked(w.LVKoord->topLevelItem(0), 0);
    EXPECT_TRUE(s.log.filter(dwgU("Open")).isEmpty());
    const QRect cell = w.LVKoord->visualItemRect(w.LVKoord->topLevelItem(0));
    // The first click selects the row, because a double click signal without a selection opens
    // nothing, as just checked. The position is in viewport coordinates, as visualItemRect returns
    // them.
    QTest::mouseClick(w.LVKoord->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w.LVKoord->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(s.log.contains(dwgU("Open ") + dataPath(dwgU("plan.dwg"))));
    // The corners are the stored extent, minimum first, with Z 0 from the Z columns: X 10.5 to 21
    // and Y 2 to 4.
    EXPECT_TRUE(s.log.contains(dwgU("ZoomWindow (10.5, 2, 0) (21, 4, 0)")));
    FakeCad::uninstall();
}

TEST_P(DwgBatcherList, FirstFeatureButtonAndAllNoneButtonSetTheChecks)
{
    drawing(1, 1, "a.dwg", 0, 1);
    drawing(2, 1, "a.dwg", 0, 1);
    drawing(3, 1, "b.dwg", 0, 1);
    drawing(4, 2, "b.dwg", 0, 1);
    // With the numbers from SetUp feature 2 would be listed first. Numbers 1 and 2 bring the rows
    // into the order of the drawing ids, which the check patterns below rely on.
    execRaw(dwgU("UPDATE tbBefund SET BfnNr = '1', Sort1 = 1 WHERE BfnID = 1"));
    execRaw(dwgU("UPDATE tbBefund SET BfnNr = '2', Sort1 = 2 WHERE BfnID = 2"));
    frmDWGbatcher w(2);
    // Gives the check boxes as one character per row from top to bottom, "x" for checked and "-"
    // for unchecked.
    auto checks = [&w] {
        QString out;
        for (int i = 0; i < w.LVKoord->topLevelItemCount(); ++i)
            out += w.LVKoord->topLevelItem(i)->checkState(0) == Qt::Checked ? dwgU("x") : dwgU("-");
        return out;
    };
    w.btnErsterBfn->click();
    // Row 2 repeats both feature and name of row 1 and stays unchecked. Row 4 repeats only the
    // name b.dwg of row 3 under another feature, so it is checked.
    EXPECT_EQ(checks(), dwgU("x-xx"));
    EXPECT_TRUE(w.btnKoorToBeschreibung->isEnabled());
    w.btnAlleKeine->click();
    // From a mixed state the button first checks everything and then offers the opposite, so its
    // caption names what the next click does.
    EXPECT_EQ(checks(), dwgU("xxxx"));
    EXPECT_EQ(w.btnAlleKeine->text(), dwgU("Keine"));
    w.btnAlleKeine->click();
    EXPECT_EQ(checks(), dwgU("----"));
    EXPECT_EQ(w.btnAlleKeine->text(), dwgU("Alle"));
    EXPECT_FALSE(w.btnKoorToBeschreibung->isEnabled());
    // A user's check enables it again.
    w.LVKoord->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(w.btnKoorToBeschreibung->isEnabled());
}

// Both layouts at their design size cut no caption. The small one also has no
// control over another; in the large one the drawing list lies over the option
// controls by design, so there only the captions are checked.
TEST_P(DwgBatcherList, EveryCaptionFitsInBothLayouts)
{
    frmDWGbatcher small(1);
    small.show();
    expectCaptionsFit(&small);
    frmDWGbatcher large(2);
    large.show();
    // The clipped captions are joined into a string and compared with an empty one, so a failure
    // prints which captions are cut.
    EXPECT_EQ(clippedCaptions(&large).join(QStringLiteral("\n")).toStdString(), "");
}

SEDIMO_DB_BACKENDS(DwgBatcherList);

using DwgBatcherWindow = SedimoTest;

TEST_F(DwgBatcherWindow, ListedNamesAreWholeAndCaseIgnored)
{
    frmDWGbatcher w(1);
    // A new window with no names entered restricts nothing, so an arbitrary name counts as listed.
    EXPECT_TRUE(w.isListedName(dwgU("irgendwas")));
    struct Case { const char *box; const char *name; bool listed; };
    for (const Case &c : {Case{"Befund;Bef", "befund", true}, Case{"Befund;Bef", "BEF", true},
                          Case{"Befund;Bef", "Befunde", false}, Case{"Bef; Bef2", " Bef2", true},
                          Case{"Bef; Bef2", "Bef2", false}}) {
        SCOPED_TRACE(std::string(c.box) + " / " + c.name);
        w.txtblknamen->setText(dwgU(c.box));
        // The names are split at ";" without trimming. "Bef; Bef2" gives "Bef" and " Bef2", so the
        // name with the leading blank is listed and the one without it is not. "Befunde" fails
        // because a name must match as a whole.
        w.nameList = dwgU(c.box).split(QLatin1Char(';'));
        EXPECT_EQ(w.isListedName(dwgU(c.name)), c.listed);
    }
}

TEST(DwgBatcherHelpers, NumericCoreRunsFromFirstToLastDigit)
{
    struct Case { const char *in; const char *out; };
    // Everything between the first and the last digit is kept, letters and signs included: "Bef.
    // 12a-3 x" runs from the 1 to the 3 and gives "12a-3". Text without a digit comes back
    // unchanged, and a single digit is both ends at once.
    for (const Case &c : {Case{"Bef. 12a-3 x", "12a-3"}, Case{"abc", "abc"}, Case{"", ""},
                          Case{"7", "7"}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(frmDWGbatcher::getNumericCore(dwgU(c.in)), dwgU(c.out));
    }
}

TEST_F(DwgBatcherWindow, OptionsSwitchOnlyTheLabelsAndCancelClosesOrFlags)
{
    frmDWGbatcher w(1);
    w.show();
    w.txtblknamen->setText(dwgU("Bef"));
    w.optBlock[1]->click();
    EXPECT_EQ(w.findChild<QLabel *>(dwgU("lbltxt"))->text(), dwgU("Layername(n) getrennt durch ';'"));
    EXPECT_EQ(w.findChild<QLabel *>(dwgU("Label1"))->text(), dwgU("nicht genutzt"));
    EXPECT_EQ(w.txtblknamen->text(), dwgU("Bef"));
    w.optBlock[0]->click();
    EXPECT_EQ(w.findChild<QLabel *>(dwgU("Label1"))->text(), dwgU("Attributbezeichnung für Befund-Nr."));
    // The button acts by its caption. With "Cancel" it only raises cancelRequested and leaves the
    // window open; with "&Schließen" it closes the window. Changing either text therefore changes
    // behaviour.
    w.btnCancel->setText(dwgU("Cancel"));
    w.btnCancel->click();
    EXPECT_TRUE(w.cancelRequested);
    EXPECT_TRUE(w.isVisible());
    w.btnCancel->setText(dwgU("&Schließen"));
    w.btnCancel->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(DwgBatcherWindow, ClosingShowsAndReleasesTheHeldProgram)
{
    FakeCad::Script s;
    FakeCad::install(s);
    frmDWGbatcher w(1);
    w.show();
    w.cadApp = CadConnector::getRunning(dwgU("AutoCAD.Application"));
    w.close();
    // The whole log is compared, so closing may do nothing to the program except make it visible.
    EXPECT_EQ(s.log, QStringList{dwgU("Visible 1")});
    EXPECT_FALSE(w.cadApp);
    FakeCad::uninstall();
}

namespace {

// Gives each filter test a window already connected to a fake program with one open drawing: an
// insert of block a, an insert of block c and one text. There is no block b, which the block name
// test uses.
class DwgBatcherFilters : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        CadDrawing d;
        d.model << FakeCad::insert(dwgU("0"), dwgU("a"), 1, 1) << FakeCad::insert(dwgU("0"), dwgU("c"), 2, 2)
                << FakeCad::text(dwgU("0"), dwgU("T"), 3, 3);
        s.drawings.insert(dwgU("/d.dwg"), d);
        FakeCad::install(s);
        window = std::make_unique<frmDWGbatcher>(1);
        window->cadApp = CadConnector::getRunning(dwgU("AutoCAD.Application"));
        window->cadApp->DocumentsOpen(dwgU("/d.dwg"));
        // Removes what opening the drawing logged, so the tests see only their own calls.
        s.log.clear();
    }
    void TearDown() override
    {
        // The window holds a reference to the fake program and is destroyed before the fake is
        // taken away.
        window.reset();
        FakeCad::uninstall();
        SedimoTest::TearDown();
    }
    CadDocumentPtr doc() const { return window->cadApp->ActiveDocument(); }
    // The names of the drawing's sets, in order.
    QStringList sets() const
    {
        QStringList out;
        for (qint32 i = 0; i < doc()->SelectionSetsCount(); ++i)
            out << doc()->SelectionSetsItem(i)->name();
        return out;
    }
    FakeCad::Script s;
    std::unique_ptr<frmDWGbatcher> window;
};

} // namespace

TEST_F(DwgBatcherFilters, BlockNamesGiveTheirPairsAndSelectTheInserts)
{
    struct Case { const char *names; const char *filter; int found; };
    // Code 0 is the entity type, 2 the block name, and the -4 pairs bracket the logical groups.
    // Each name between semicolons adds a pair to the OR group, even the empty one after "a;".
    // "a;b" finds 1 insert as the drawing has no b, while "a;c" finds 2.
    for (const Case &c : {Case{"a;b", "-4=<AND 0=Insert -4=<OR 2=a 2=b -4=OR> -4=AND>", 1},
                          Case{"a", "-4=<AND 0=Insert -4=<OR 2=a -4=OR> -4=AND>", 1},
                          Case{"a;", "-4=<AND 0=Insert -4=<OR 2=a 2= -4=OR> -4=AND>", 1},
                          Case{"a;c", "-4=<AND 0=Insert -4=<OR 2=a 2=c -4=OR> -4=AND>", 2}}) {
        SCOPED_TRACE(c.names);
        window->SelAllInsertByName(dwgU(c.names));
        // Still one set in every round, because the set of the round before is replaced under the
        // same name.
        ASSERT_EQ(sets(), QStringList{dwgU("All")});
        EXPECT_EQ(doc()->SelectionSetsItem(dwgU("All"))->Count(), c.found);
        EXPECT_EQ(s.log.filter(dwgU("Select ")), QStringList{dwgU("Select All ") + dwgU(c.filter)});
        s.log.clear();
    }
}

TEST_F(DwgBatcherFilters, EachFamilyMemberFillsItsSetWithItsPair)
{
    struct Case { const char *set; const char *pair; std::function<void()> call; };
    // Code 8 filters by layer where the others filter by entity type. The star in *POLYLINE also
    // takes in LWPOLYLINE, so one pair covers both kinds of polyline.
    const Case cases[] = {
        {"All", "0=Multileader", [this] { window->SelAllMLByName(); }},
        {"Lines", "0=LINE", [this] { window->SelAllLine(); }},
        {"Polylines", "0=*POLYLINE", [this] { window->SelAllPolyLine(); }},
        {"LayerSSL", "8=Grenzen", [this] { window->SelAllOnLayer(dwgU("Grenzen")); }},
        {"Text", "0=TEXT", [this] { window->SelAllText(); }},
        {"MText", "0=MTEXT", [this] { window->SelAllMText(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.set);
        s.log.clear();
        c.call();
        EXPECT_EQ(s.log.filter(dwgU("Select ")),
                  QStringList{dwgU("Select ") + dwgU(c.set) + QLatin1Char(' ') + dwgU(c.pair)});
        EXPECT_TRUE(sets().contains(dwgU(c.set)));
    }
}

TEST_F(DwgBatcherFilters, EmptyNamesBuildNoSetAndKeepAnEarlierOne)
{
    window->SelAllInsertByName(dwgU("a"));
    s.log.clear();
    window->SelAllInsertByName(QString());
    // An empty log shows that the call returns before it touches the program, which is why the
    // earlier set survives.
    EXPECT_TRUE(s.log.isEmpty());
    EXPECT_EQ(sets(), QStringList{dwgU("All")});
    EXPECT_EQ(doc()->SelectionSetsItem(dwgU("All"))->Count(), 1);
}

TEST_F(DwgBatcherFilters, ReplacingASetLeavesTheOthers)
{
    window->SelAllInsertByName(dwgU("a;c"));
    window->SelAllText();
    window->SelAllText();
    EXPECT_EQ(sets(), (QStringList{dwgU("All"), dwgU("Text")}));
    EXPECT_EQ(doc()->SelectionSetsItem(dwgU("Text"))->Count(), 1);
    EXPECT_EQ(doc()->SelectionSetsItem(dwgU("All"))->Count(), 2);
    // Two logged selections show that the second call fills the set afresh and does not reuse the
    // first result.
    EXPECT_EQ(s.log.filter(dwgU("Select Text 0=TEXT")).size(), 2);
}

TEST_F(DwgBatcherFilters, AFailingSelectGoesToTheErrorDialogAndContinueGoesOn)
{
    // Set after the fake was installed in SetUp and still effective, because the fake reads the
    // same script object.
    s.failingMembers.insert(dwgU("Select"), 5);
    script({dwgU("error: 1")}); // "weiter"
    window->SelAllText();
    EXPECT_EQ(dialogs().transcript().last().value(dwgU("kind")).toString(), dwgU("error"));
    // The set is created before the selection runs, so after the failure it remains in the
    // drawing, empty.
    EXPECT_EQ(sets(), QStringList{dwgU("Text")});
    EXPECT_EQ(doc()->SelectionSetsItem(dwgU("Text"))->Count(), 0);
    // The logged routine is the shared Select_All_Filter, not SelAllText, as the error is caught
    // in the helper. The two trailing blanks belong to the entry.
    EXPECT_TRUE(ErrPtnr::entries().first().endsWith(dwgU("[frmDWGbatcher] Sub Select_All_Filter()  ")));
}
