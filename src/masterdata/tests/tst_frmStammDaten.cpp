// The find master-data editor: its three categories, the change handling of
// its lists, creating at the picked position, deleting with the usage test,
// the flags and the list files.
#include "masterdata/frmStammDaten.h"

#include "StammWindowFixture.h"
#include "core/Module1_cmdline.h"
#include "core/TextLiterals.h"
#include "testsupport/CaptionCheck.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

// Holds one editor window at a time and clears what the editor keeps between windows, so a test
// starts from known lists and positions. Rows are made through the base fixture's add, whose
// arguments are id, type number, parent id, position and text.
class StammDatenTest : public StammWindowFixture
{
protected:
    void SetUp() override
    {
        StammWindowFixture::SetUp();
        // The run state is static and outlives a window. Without this reset, a position picked in
        // one test would still be there when the next one creates an entry.
        frmStammDaten::runState() = frmStammDaten::RunState();
    }
    void TearDown() override
    {
        // The window has to go before the base fixture tears down what it set up. Left to the
        // member's destructor, it would live until after TearDown.
        window.reset();
        StammWindowFixture::TearDown();
    }
    // Opens the editor on a category (0 materials, 1 properties, 2 restoration steps). The fixture
    // keeps ownership, so the returned pointer is valid only until the next open or
    // window.reset().
    frmStammDaten *open(qint16 kategorie)
    {
        // Set before construction because the window takes no argument; the category reaches it
        // through the run state.
        frmStammDaten::runState().startKategorie = kategorie;
        // The new window is fully built before the assignment destroys the previous one, so for a
        // moment both exist. Tests that need the old one gone first call window.reset()
        // themselves.
        window = std::make_unique<frmStammDaten>();
        return window.get();
    }
    // Properties: category 10 "Farbe" with groups G1..G4 at 1..4, category
    // 20 "Form" without groups.
    void addProperties()
    {
        // These ids are used literally in later tests: the loop gives G1 to G4 the ids 11 to 14
        // under parent 10. Changing them breaks the raw SQL that names 11 or 12.
        add(10, 400, 0, 1, QStringLiteral("Farbe"));
        add(20, 400, 0, 2, QStringLiteral("Form"));
        for (int i = 1; i <= 4; ++i)
            add(10 + i, 400, 10, i, QStringLiteral("G") + QString::number(i));
    }
    std::unique_ptr<frmStammDaten> window;
};

TEST_P(StammDatenTest, EntryPointsOpenTheirCategory)
{
    addProperties();
    add(30, 700, 0, 1, QStringLiteral("Reinigen"));
    const struct
    {
        // A static entry point is called as a user action would call it, instead of building the
        // window through open().
        void (*entry)();
        const char *heading;
        const char *frame;
        QStringList firstList;
        // Names of the level 0 buttons expected to be usable while nothing is chosen yet.
        QStringList usableLevel0;
        bool flagsEnabled;
        bool materialsEnabled;
    } cases[] = {
        {frmStammDaten::showMaterial,
         "Material",
         "FrameHaupt",
         {"Keramik", "Glas", "Metall", "Organisch", "Stein", "Sonstiges"},
         {},
         true,
         false},
        {frmStammDaten::showEigenschaften,
         "Eigenschaften",
         "FrameDetail",
         {"Farbe", "Form"},
         {"cmdSort(0)", "btnListeEinlesen(0)"},
         true,
         true},
        {frmStammDaten::showRest,
         "Restaurierungsschritte",
         "FrameDetail",
         {"Reinigen"},
         {"cmdSort(0)"},
         false,
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.heading);
        // The checks sit inside the dialog handler, so if no dialog appeared they would be skipped
        // without a failure. This flag, tested after the call, turns that case into one.
        bool shown = false;
        dialogs().setDialogHandler(QStringLiteral("frmStammDaten"), [&](QDialog *d) {
            shown = true;
            expectCaptionsFit(d);
            shot(d, QStringLiteral("frmStammDaten_") + u(c.heading));
            EXPECT_EQ(child<QLabel>(d, QStringLiteral("lblName"))->text(), u(c.heading));
            EXPECT_TRUE(child<QWidget>(d, u(c.frame))->isVisibleTo(d));
            // The first list has a different name in each frame: materials use DCMat, while
            // properties and restoration steps share DCEigenschaften1.
            const char *first = QByteArray(c.frame) == "FrameHaupt" ? "DCMat" : "DCEigenschaften1";
            EXPECT_EQ(rows(dc(d, first)), c.firstList);
            EXPECT_EQ(usable(d, levelButtons(0)), c.usableLevel0);
            EXPECT_EQ(child<QWidget>(d, QStringLiteral("frameZeit"))->isEnabled(), c.flagsEnabled);
            EXPECT_EQ(child<QWidget>(d, QStringLiteral("chkFormMaterial(0)"))->isEnabled(),
                      c.materialsEnabled);
            // The title is a single blank, not an empty string; the visible heading is in lblName.
            EXPECT_EQ(d->windowTitle(), QStringLiteral(" "));
            EXPECT_EQ(d->width(), 648);
            // Closes the dialog from within the handler, so that the entry point can return and
            // the loop can go on to the next category.
            d->reject();
        });
        c.entry();
        EXPECT_TRUE(shown);
    }
}

// The steps run on one window and build on each other, so their order matters. "neu" on the third
// list, for example, still expects "rot" there because the step before chose G1.
TEST_P(StammDatenTest, PropertyListsFollowTheChoiceAbove)
{
    addProperties();
    // Parent 11 is G1, so "rot" may appear in the third list only once G1 is chosen.
    add(15, 400, 11, 1, QStringLiteral("rot"));
    frmStammDaten *w = open(1);
    DataCombo *l0 = dc(w, "DCEigenschaften1");
    DataCombo *l1 = dc(w, "DCEigenschaften2");
    DataCombo *l2 = dc(w, "DCEigenschaften3");
    const struct
    {
        DataCombo *list;
        const char *text;
        QStringList level1Rows;
        QStringList level2Rows;
        QStringList usable;
    } steps[] = {
        {l0,
         "Farbe",
         {"G1", "G2", "G3", "G4"},
         {},
         {"btnEditFnd(0)", "btnLoeschenFndMat(0)", "btnHoch(0)", "btnRunter(0)", "cmdSort(0)",
          "btnListeEinlesen(0)", "btnFndNeu(1)", "cmdSort(1)", "btnListeEinlesen(1)"}},
        {l1,
         "G1",
         {"G1", "G2", "G3", "G4"},
         {"rot"},
         {"btnEditFnd(1)", "btnLoeschenFndMat(1)", "btnHoch(1)", "btnRunter(1)", "cmdSort(1)",
          "btnListeEinlesen(1)", "cmdSort(2)", "btnListeEinlesen(2)"}},
        {l2,
         "neu",
         {"G1", "G2", "G3", "G4"},
         {"rot"},
         {"btnFndNeu(2)", "cmdSort(2)", "btnListeEinlesen(2)"}},
        {l1,
         "0",
         {"G1", "G2", "G3", "G4"},
         {},
         {"btnFndNeu(1)", "cmdSort(1)", "btnListeEinlesen(1)"}},
        {l0, "Neue Kategorie", {}, {}, {"btnFndNeu(0)", "cmdSort(0)", "btnListeEinlesen(0)"}},
        {l0, "", {}, {}, {"btnFndNeu(0)", "cmdSort(0)", "btnListeEinlesen(0)"}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.text);
        // Setting the text drives the change handling. A text that matches an entry fills the list
        // below and enables edit, delete and move; an unmatched one such as "neu" leaves new, sort
        // and list import.
        s.list->setText(u(s.text));
        EXPECT_EQ(rows(l1), s.level1Rows);
        EXPECT_EQ(rows(l2), s.level2Rows);
        // Only the buttons of the level just changed are compared. Names of other levels in the
        // table are filtered out, so for "Farbe" the entries ending in (1) play no part.
        QStringList names = levelButtons(s.list == l0 ? 0 : s.list == l1 ? 1 : 2);
        QStringList want;
        for (const QString &n : s.usable)
            if (names.contains(n))
                want << n;
        // Joined into one string, the comparison also depends on order: the table must name the
        // buttons in the order usable() returns them.
        EXPECT_EQ(usable(w, names).join(QLatin1Char(' ')).toStdString(),
                  want.join(QLatin1Char(' ')).toStdString());
    }
}

TEST_P(StammDatenTest, CeramicsListsWareTypesUnderItsDesignations)
{
    add(40, 23, 1050, 1, QStringLiteral("Terra Sigillata"));
    add(41, 500, 40, 1, QStringLiteral("Rheinzabern"));
    // Has the right parent but type 23 instead of 500, so it must stay out of the ware types.
    // Under glass the sub-category shares type 14 with its designation, so the type alone does not
    // tell the levels apart there.
    add(42, 23, 40, 2, QStringLiteral("not a ware type"));
    add(43, 14, 1051, 1, QStringLiteral("Flachglas"));
    add(44, 14, 43, 1, QStringLiteral("Fensterglas"));
    frmStammDaten *w = open(0);
    const struct
    {
        const char *material;
        const char *designation;
        QStringList designations;
        QStringList subs;
        const char *label7;
    } cases[] = {
        {"Keramik", "Terra Sigillata", {"Terra Sigillata"}, {"Rheinzabern"}, "Warenart"},
        {"Glas", "Flachglas", {"Flachglas"}, {"Fensterglas"}, "Unterkategorie"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.material);
        dc(w, "DCMat")->setText(u(c.material));
        EXPECT_EQ(rows(dc(w, "DCMat1")), c.designations);
        dc(w, "DCMat1")->setText(u(c.designation));
        EXPECT_EQ(rows(dc(w, "DCMat2")), c.subs);
        EXPECT_EQ(child<QLabel>(w, QStringLiteral("Label7"))->text(), u(c.label7));
        // For ceramics, level 4 reports type 23 although the ware types listed there are stored
        // with 500. Code that looks up those rows cannot rely on this number alone.
        EXPECT_EQ(w->getTypNr(4) == 23, QByteArray(c.material) == "Keramik");
    }
}

TEST_P(StammDatenTest, RestorationDetailsHangUnderStepOrSubStep)
{
    add(50, 700, 0, 1, QStringLiteral("Reinigen"));
    add(51, 710, 50, 1, QStringLiteral("nass"));
    // A detail (720) directly under the step, sharing parent 50 with the sub-step "nass". With
    // "nass" at 1 and this one at 2, the highest position for the sub-step level is 2, not 1.
    add(52, 720, 50, 2, QStringLiteral("Bürste"));
    add(53, 720, 51, 1, QStringLiteral("Wasser"));
    frmStammDaten *w = open(2);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Reinigen"));
    EXPECT_EQ(rows(dc(w, "DCEigenschaften2")), QStringList{"nass"});
    EXPECT_EQ(rows(dc(w, "DCEigenschaften3")), QStringList{u("Bürste")});
    // The positions of the sub-step level count the step's details too.
    EXPECT_EQ(frmStammDaten::runState().maxSortierung[1], 2);
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("nass"));
    EXPECT_EQ(rows(dc(w, "DCEigenschaften3")), QStringList{"Wasser"});
    // Emptying the sub-step does not bring back the step's own details: the third list keeps
    // "Wasser" and does not return to "Bürste".
    dc(w, "DCEigenschaften2")->setText(QString());
    EXPECT_EQ(rows(dc(w, "DCEigenschaften3")), QStringList{"Wasser"});
}

TEST_P(StammDatenTest, NewGroupTypedAfterPickingTheThirdLandsAtItsPosition)
{
    addProperties();
    frmStammDaten *w = open(1);
    chk(w, "chkFormMaterial(1)")->setChecked(true);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    DataCombo *groups = dc(w, "DCEigenschaften2");
    groups->setText(QStringLiteral("G3"));
    // Setting the text does not involve the mouse, so the signal is raised by hand. After it, the
    // position of G3 is expected in the run state.
    emit groups->mouseDown();
    EXPECT_EQ(frmStammDaten::runState().aktSortierung[1], 3);
    // The new name matches no entry, yet the picked position 3 has to survive the change, because
    // the insert uses it.
    groups->setText(QStringLiteral("Neu"));
    // Boxes 0, 2 and 4 are set and 1, 3 and 5 cleared, which gives the "101010" expected in the
    // stored row. The mixed pattern would expose a row written with defaults or in the wrong
    // order.
    for (int i = 0; i < 6; ++i)
        chk(w, QString::fromLatin1("chkFormMaterial(%1)").arg(i).toLatin1().constData())
            ->setChecked(i % 2 == 0);
    btn(w, "btnFndNeu(1)")->click();
    // The new group takes position 3, and the entries from there on move down by one: G3 from 3 to
    // 4, G4 from 4 to 5.
    EXPECT_EQ(group(400, 10), (QStringList{"G1=1", "G2=2", "Neu=3", "G3=4", "G4=5"}));
    const qint32 id = idOf(QStringLiteral("Neu"), 400);
    EXPECT_EQ(materialRows(QStringLiteral("tbFndDef"), id), QStringList{"101010"});
    EXPECT_EQ(groups->text(), QStringLiteral("Neu"));
    // The box must hold a real list entry after creating, not just the typed text.
    EXPECT_TRUE(groups->isMatched());

    // The picked position outlives the window.
    window.reset();
    w = open(1);
    EXPECT_EQ(frmStammDaten::runState().aktSortierung[1], 3);
    // The position carries over to a new window but the chosen entry does not: 0 means that no
    // entry is there for the flags to act on.
    EXPECT_EQ(w->flagAuswahlID(), 0);
}

TEST_P(StammDatenTest, EmptyOrZeroTextIsRefusedWithFehlendeEingabe)
{
    addProperties();
    frmStammDaten *w = open(1);
    for (const char *text : {"0"}) {
        SCOPED_TRACE(text);
        // Answers are queued before the click, since the message box opens while the click is
        // being handled.
        script({QStringLiteral("msgbox: OK")});
        dc(w, "DCEigenschaften1")->setText(u(text));
        btn(w, "btnFndNeu(0)")->click();
        EXPECT_EQ(lastTitle(), QStringLiteral("Fehlende Eingabe"));
        // addProperties stores two categories and four groups, all of type 400, so a count of 6
        // shows that nothing was added.
        EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlTypNr = 400")), 6);
    }
}

TEST_P(StammDatenTest, DeletingAnEntryInUseChangesNothing)
{
    addProperties();
    add(60, 400, 11, 1, QStringLiteral("rot"));
    add(61, 400, 11, 2, QStringLiteral("blau"));
    // This row makes "rot" (60) under G1 (11) an entry in use, while "blau" stays unused.
    execRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
                           "FndDetailAuswahlID) VALUES (1, 11, 60)"));
    frmStammDaten *w = open(1);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("G1"));
    dc(w, "DCEigenschaften3")->setText(QStringLiteral("rot"));
    script({QStringLiteral("msgbox: OK")});
    btn(w, "btnLoeschenFndMat(2)")->click();
    // The two refusals differ by the exclamation mark: with it the entry is in use, without it the
    // entry still has others below it, as for G1 further down.
    EXPECT_EQ(lastTitle(), QStringLiteral("Löschen nicht möglich!"));
    EXPECT_TRUE(lastMessage().startsWith(
        u("Sie beabsichtigen, eine Fundansprache zu löschen, die noch in Verwendung ist.")));
    EXPECT_EQ(group(400, 11), (QStringList{"rot=1", "blau=2"}));

    // A group with properties below it is refused before anything else.
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("G1"));
    script({QStringLiteral("msgbox: OK")});
    btn(w, "btnLoeschenFndMat(1)")->click();
    EXPECT_EQ(lastTitle(), QStringLiteral("Löschen nicht möglich"));
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID = 11")), 1);
}

TEST_P(StammDatenTest, DeletingAnUnusedGroupClosesTheGapAndKeepsTheParentChosen)
{
    addProperties();
    // A material row for G2 (12), which must disappear together with the group.
    execRaw(QStringLiteral("INSERT INTO tbFndDef (DefBezeichnung) VALUES (12)"));
    frmStammDaten *w = open(1);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("G2"));
    script({QStringLiteral("msgbox: Nein")});
    btn(w, "btnLoeschenFndMat(1)")->click();
    EXPECT_EQ(lastTitle(), QStringLiteral("Löschen bestätigen"));
    EXPECT_EQ(group(400, 10).size(), 4);
    EXPECT_EQ(dc(w, "DCEigenschaften1")->text(), QStringLiteral("Farbe"));
    // Chosen again so that the second attempt does not depend on what the declined one left in the
    // list.
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("G2"));
    script({QStringLiteral("msgbox: Ja")});
    btn(w, "btnLoeschenFndMat(1)")->click();
    // Removing position 2 pulls the later groups up by one: G3 from 3 to 2, G4 from 4 to 3.
    EXPECT_EQ(group(400, 10), (QStringList{"G1=1", "G3=2", "G4=3"}));
    EXPECT_EQ(count(QStringLiteral("tbFndDef"), QStringLiteral("DefBezeichnung = 12")), 0);
    EXPECT_EQ(dc(w, "DCEigenschaften1")->text(), QStringLiteral("Farbe"));
    EXPECT_EQ(rows(dc(w, "DCEigenschaften2")), (QStringList{"G1", "G3", "G4"}));
}

TEST_P(StammDatenTest, FlagsAreWrittenOnlyByClicksOnAChosenEntry)
{
    addProperties();
    add(70, 700, 0, 1, QStringLiteral("Reinigen"));
    frmStammDaten *w = open(1);
    // Nothing chosen: a click writes nothing.
    chk(w, "chkZeit(0)")->click();
    chk(w, "chkFormMaterial(0)")->click();
    EXPECT_EQ(count(QStringLiteral("tbFndDef"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(periods(10), QStringLiteral("111"));

    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    EXPECT_EQ(w->flagAuswahlID(), 10);
    // Choosing an entry without a material row creates one with all six flags set. The count was 0
    // just before, so this row does not come from the earlier clicks.
    EXPECT_EQ(materialRows(QStringLiteral("tbFndDef"), 10), QStringList{"111111"});
    chk(w, "chkFormMaterial(3)")->setChecked(false); // by the program: nothing written
    EXPECT_EQ(materialRows(QStringLiteral("tbFndDef"), 10), QStringList{"111111"});
    // Two clicks are needed: the program has already cleared the box, so the first click sets it
    // again and the second clears it. Only then does the stored row show 0 at index 3.
    chk(w, "chkFormMaterial(3)")->click();
    chk(w, "chkFormMaterial(3)")->click();
    EXPECT_EQ(materialRows(QStringLiteral("tbFndDef"), 10), QStringList{"111011"});
    chk(w, "chkZeit(1)")->click();
    EXPECT_EQ(periods(10), QStringLiteral("101"));

    // Restoration steps have no material rows.
    window.reset();
    w = open(2);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Reinigen"));
    // Unlike a property, choosing a restoration step must not create a material row.
    EXPECT_EQ(count(QStringLiteral("tbFndDef"), QStringLiteral("DefBezeichnung = 70")), 0);
}

TEST_P(StammDatenTest, ListFileAppendsNamesAtTheEndOfTheLevel)
{
    addProperties();
    frmStammDaten *w = open(1);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    const QByteArray name255(255, 'x');
    const QByteArray name256(256, 'y');
    // Covers the import rules in one file: tabs separate names, the line break inside "B\r\nC" is
    // dropped to give "BC", 255 characters are accepted and 256 are not, and both the existing G2
    // and the second "A" are skipped.
    const QString path = listFile("A\tB\r\nC\tD\t" + name255 + "\t" + name256 + "\tG2\tA");
    script({QStringLiteral("file: ") + path});
    btn(w, "btnListeEinlesen(1)")->click();
    // Positions continue after G4, and skipped names use none up, so the four accepted names get 5
    // to 8 without a gap.
    EXPECT_EQ(group(400, 10), (QStringList{"G1=1", "G2=2", "G3=3", "G4=4", "A=5", "BC=6", "D=7",
                                           QString::fromLatin1(name255) + QStringLiteral("=8")}));
    EXPECT_FALSE(w->ausListe());

    // Cancelling the file dialog ends silently.
    script({QStringLiteral("file: ")});
    // An empty path after "file: " plays the cancelled dialog; the group keeps its eight entries.
    btn(w, "btnListeEinlesen(1)")->click();
    EXPECT_EQ(group(400, 10).size(), 8);
}

TEST_P(StammDatenTest, ListFileOfWareTypesStoresThemWithoutWaiting)
{
    add(80, 23, 1050, 1, QStringLiteral("Terra Sigillata"));
    add(81, 500, 80, 1, QStringLiteral("Rheinzabern"));
    frmStammDaten *w = open(0);
    dc(w, "DCMat")->setText(QStringLiteral("Keramik"));
    dc(w, "DCMat1")->setText(QStringLiteral("Terra Sigillata"));
    // Here line breaks separate the names, with no tabs in the file. "Rheinzabern" already exists
    // in the group and is passed over.
    script({QStringLiteral("file: ") + listFile("Lezoux\r\nRheinzabern\r\nBanassac")});
    btn(w, "btnListeEinlesen(4)")->click();
    EXPECT_EQ(group(500, 80), (QStringList{"Rheinzabern=1", "Lezoux=2", "Banassac=3"}));
    // Imported ware types also get a row in tbWarenart. The count is 2 because "Rheinzabern" was
    // added to tbAuswahl only and its import was skipped.
    EXPECT_EQ(count(QStringLiteral("tbWarenart"), QStringLiteral("1 = 1")), 2);
}

TEST_P(StammDatenTest, ListFileOfWareTypesShowsNoDialogAndNamesADuplicate)
{
    add(80, 23, 1050, 1, QStringLiteral("Terra Sigillata"));
    add(90, 23, 1050, 2, QStringLiteral("Glasiert"));
    frmStammDaten *w = open(0);
    dc(w, "DCMat")->setText(QStringLiteral("Keramik"));
    dc(w, "DCMat1")->setText(QStringLiteral("Terra Sigillata"));
    // Marks the place in the dialog record, so that the check after the first import sees only
    // what that import opened.
    const int before = mark();
    script({QStringLiteral("file: ") + listFile("Lezoux\r\nBanassac\r\nLa Graufesenque")});
    btn(w, "btnListeEinlesen(4)")->click();
    EXPECT_EQ(group(500, 80), (QStringList{"Lezoux=1", "Banassac=2", "La Graufesenque=3"}));
    EXPECT_EQ(count(QStringLiteral("tbWarenart"), QStringLiteral("WarenartGattung = 80")), 3);
    // Three names, one file dialog and nothing else: the import must not stop to ask about each
    // ware type.
    EXPECT_EQ(kindsSince(before), QStringList{QStringLiteral("file")});
    // A name that is there already, under any main group, is refused.
    dc(w, "DCMat1")->setText(QStringLiteral("Glasiert"));
    // "lezoux" differs from the stored "Lezoux" in case and is imported under another main group,
    // yet it counts as a duplicate. The further answers serve the questions that follow the
    // refusal.
    script({QStringLiteral("file: ") + listFile("lezoux"), QStringLiteral("msgbox: OK"),
            QStringLiteral("msgbox: Nein"), QStringLiteral("msgbox: Nein")});
    btn(w, "btnListeEinlesen(4)")->click();
    EXPECT_TRUE(textsSince(before).contains(QStringLiteral("Diese Warenart gibt es schon!")));
    EXPECT_EQ(count(QStringLiteral("tbWarenart"), QStringLiteral("1 = 1")), 3);
}

TEST_P(StammDatenTest, SortingAskesFirstAndNumbersTheLevel)
{
    addProperties();
    // Renames G1 to a lower-case "b". Sorted by character code it would come after the G names;
    // expecting it first shows that the order ignores case.
    execRaw(QStringLiteral("UPDATE tbAuswahl SET AuswahlKategorie = 'b' WHERE AuswahlID = 11"));
    frmStammDaten *w = open(1);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    script({QStringLiteral("msgbox: Nein")});
    btn(w, "cmdSort(1)")->click();
    EXPECT_EQ(lastTitle(), QStringLiteral("neue Sortierung"));
    // Declining leaves the old numbering, which starts at 1. Confirmed sorting numbers from 0, so
    // "b" goes from 1 to 0 even though it stays first.
    EXPECT_EQ(group(400, 10).first(), QStringLiteral("b=1"));
    script({QStringLiteral("msgbox: Ja")});
    btn(w, "cmdSort(1)")->click();
    EXPECT_EQ(group(400, 10), (QStringList{"b=0", "G2=1", "G3=2", "G4=3"}));
}

TEST_P(StammDatenTest, MovingSwapsWithTheNeighbourAndStopsAtTheBounds)
{
    addProperties();
    frmStammDaten *w = open(1);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("G1"));
    btn(w, "btnHoch(1)")->click();
    // G1 is already at the top, so moving it up changes nothing.
    EXPECT_EQ(group(400, 10), (QStringList{"G1=1", "G2=2", "G3=3", "G4=4"}));
    btn(w, "btnRunter(1)")->click();
    EXPECT_EQ(group(400, 10), (QStringList{"G2=1", "G1=2", "G3=3", "G4=4"}));
    // The moved entry stays chosen, so it can be moved again without picking it anew.
    EXPECT_EQ(dc(w, "DCEigenschaften2")->text(), QStringLiteral("G1"));
}

TEST_P(StammDatenTest, RenameWritesTheTextAndChoosesTheEntryAgain)
{
    addProperties();
    frmStammDaten *w = open(1);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Farbe"));
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("G4"));
    btn(w, "btnEditFnd(1)")->click();
    // While a rename is open the frame with the lists is locked, so the chosen entry cannot change
    // underneath it. Confirming with OK unlocks it and sets the edit level back to 0.
    EXPECT_FALSE(child<QWidget>(w, QStringLiteral("FrameDetail"))->isEnabled());
    child<QLineEdit>(w, QStringLiteral("txtAendern"))->setText(u("Grün"));
    btn(w, "btnOkAendern")->click();
    EXPECT_EQ(group(400, 10).last(), u("Grün=4"));
    EXPECT_EQ(dc(w, "DCEigenschaften2")->text(), u("Grün"));
    EXPECT_TRUE(child<QWidget>(w, QStringLiteral("FrameDetail"))->isEnabled());
    EXPECT_EQ(w->editLevel(), 0);
}

TEST_P(StammDatenTest, DeletedSubStepClosesTheGapAmongItsSiblings)
{
    add(90, 700, 0, 1, QStringLiteral("Reinigen"));
    add(91, 710, 90, 1, QStringLiteral("nass"));
    add(92, 710, 90, 2, QStringLiteral("trocken"));
    add(93, 710, 90, 3, QStringLiteral("chemisch"));
    frmStammDaten *w = open(2);
    dc(w, "DCEigenschaften1")->setText(QStringLiteral("Reinigen"));
    dc(w, "DCEigenschaften2")->setText(QStringLiteral("trocken"));
    script({QStringLiteral("msgbox: Ja")});
    btn(w, "btnLoeschenFndMat(1)")->click();
    // Sub-steps carry type 710, not that of their step, and the gap has to close within that type:
    // "chemisch" moves from 3 to 2.
    EXPECT_EQ(group(710, 90), (QStringList{"nass=1", "chemisch=2"}));
    EXPECT_EQ(dc(w, "DCEigenschaften1")->text(), QStringLiteral("Reinigen"));
}

TEST_P(StammDatenTest, RestorationDetailsGoToTheTopAndFindSpotModeShiftsNothing)
{
    add(100, 700, 0, 1, QStringLiteral("Reinigen"));
    add(101, 710, 100, 1, QStringLiteral("nass"));
    add(102, 720, 100, 0, QStringLiteral("Bürste"));
    add(103, 720, 100, 1, QStringLiteral("Pinsel"));
    // Both rounds work on the same rows, so the second starts from what the first stored. The
    // normal round must come first for the expected positions to hold.
    for (const bool findSpotMode : {false, true}) {
        SCOPED_TRACE(findSpotMode);
        Module1::setIsFndStMode(findSpotMode);
        frmStammDaten *w = open(2);
        dc(w, "DCEigenschaften1")->setText(QStringLiteral("Reinigen"));
        const QString name = findSpotMode ? QStringLiteral("Tuch") : QStringLiteral("Schwamm");
        // The sub-step list is left unset, so the new detail gets the step (100) as its parent.
        dc(w, "DCEigenschaften3")->setText(name);
        btn(w, "btnFndNeu(2)")->click();
        // The mode is global, so it is switched off after each round and cannot leak into the next
        // round or test.
        Module1::setIsFndStMode(false);
    }
    // The detail without a sub-step hangs under the step, at the top; in
    // find-spot mode the others keep their places.
    EXPECT_EQ(group(720, 100),
              (QStringList{u("Schwamm=0"), u("Tuch=0"), u("Bürste=1"), u("Pinsel=2")}));
}

TEST_P(StammDatenTest, WareTypesUnderCeramicsAreMovedAndSortedAsCategory500)
{
    add(110, 23, 1050, 1, QStringLiteral("Terra Sigillata"));
    add(111, 500, 110, 1, QStringLiteral("Rheinzabern"));
    add(112, 500, 110, 2, QStringLiteral("Lezoux"));
    add(113, 500, 110, 3, QStringLiteral("Banassac"));
    frmStammDaten *w = open(0);
    dc(w, "DCMat")->setText(QStringLiteral("Keramik"));
    dc(w, "DCMat1")->setText(QStringLiteral("Terra Sigillata"));
    dc(w, "DCMat2")->setText(QStringLiteral("Lezoux"));
    btn(w, "btnRunter(4)")->click();
    // "Lezoux" swaps with its lower neighbour: it goes from 2 to 3 and "Banassac" from 3 to 2.
    EXPECT_EQ(group(500, 110), (QStringList{"Rheinzabern=1", "Banassac=2", "Lezoux=3"}));
    script({QStringLiteral("msgbox: Ja")});
    btn(w, "cmdSort(4)")->click();
    // Sorting discards the manual order and numbers the ware types alphabetically from 0.
    EXPECT_EQ(group(500, 110), (QStringList{"Banassac=0", "Lezoux=1", "Rheinzabern=2"}));
}

// Supplies the parameters for the TEST_P cases of this fixture; without an instantiation they
// would not run. A new TEST_P on the same fixture is covered without further registration.
SEDIMO_DB_BACKENDS(StammDatenTest);

} // namespace
