// The record work of the master-data editors on both backends: placing new
// entries, taking an existing one of the same text, the year rows of
// datings, deleting with the dependent rows, moving, sorting, the flags and
// the cutting of list files; each change whole or not at all.
#include "masterdata/StammRecords.h"

#include "StammFixture.h"
#include "core/Cp1252.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"

namespace {

using namespace StammRecords;

// Checks the StammRecords functions by what they leave in the tables. A database test seeds
// tbAuswahl through the fixture's add, fills a NewEntry, Rename or Removal or passes plain
// arguments, and reads the rows back with group, count and materialRows. In group an entry appears
// as text=position under the parent given as second argument, 0 being the top level. Some
// table-driven tests run their cases on the same rows, so the order of those cases matters. The
// last two tests cover plain text functions and use no table.
class StammRecordsTest : public StammFixture
{
protected:
    // Four groups 1..4 under the property category 10.
    void addGroups()
    {
        add(10, 400, 0, 0, QStringLiteral("Farbe"));
        add(11, 400, 10, 1, QStringLiteral("G1"));
        add(12, 400, 10, 2, QStringLiteral("G2"));
        add(13, 400, 10, 3, QStringLiteral("G3"));
        add(14, 400, 10, 4, QStringLiteral("G4"));
        add(15, 400, 0, 1, QStringLiteral("Form"));
        // Shares category 400 and position 3 with G3 but hangs below 15. A shift that went by
        // category and position without the parent would move it to 4.
        add(16, 400, 15, 3, QStringLiteral("other group"));
    }
};

TEST_P(StammRecordsTest, NewEntryTakesItsPositionAndMovesOnlyLaterSiblingsOfItsGroup)
{
    addGroups();
    NewEntry e;
    e.text = QStringLiteral("neu");
    e.category = 400;
    e.parentID = 10;
    // Position 3 is taken by G3, so G3 goes from 3 to 4 and G4 from 4 to 5, while G1 and G2 lie
    // before it and stay.
    e.position = 3;
    e.material = MaterialTable::FndDef;
    // The six flags land in the material columns in this order and are read back as one string,
    // here 101010.
    e.materials = {1, 0, 1, 0, 1, 0};
    e.periods = PeriodFlags{0, 1, 0};
    const qint32 id = createEntry(e);
    EXPECT_EQ(group(400, 10), (QStringList{"G1=1", "G2=2", "neu=3", "G3=4", "G4=5"}));
    EXPECT_EQ(group(400, 15), QStringList{"other group=3"});
    EXPECT_EQ(materialRows(QStringLiteral("tbFndDef"), id), QStringList{"101010"});
    EXPECT_EQ(periods(id), QStringLiteral("010"));
}

TEST_P(StammRecordsTest, EntryStoredWithoutShiftLeavesSiblingsWhereTheyAre)
{
    addGroups();
    NewEntry e;
    e.text = QStringLiteral("neu");
    e.category = 400;
    e.parentID = 10;
    e.position = 2;
    // Without the shift two siblings share a position: G2 and the new entry both stand at 2
    // afterwards.
    e.shiftSiblings = false;
    createEntry(e);
    EXPECT_EQ(group(400, 10), (QStringList{"G1=1", "G2=2", "neu=2", "G3=3", "G4=4"}));
}

TEST_P(StammRecordsTest, SameTextReusesTheEntryAndItsOneMaterialRow)
{
    // Letter case is ignored, but LIKE wildcards must count as plain characters: as a pattern, A_B
    // would match the stored AxB and 50% would match the typed 50. The apostrophe in O'Brien must
    // not end the SQL literal.
    const struct
    {
        const char *existing;
        const char *typed;
        bool reused;
    } cases[] = {
        {"Apfel", "apfel", true},
        {"AxB", "A_B", false},
        {"50%", "50", false},
        {"O'Brien", "o'brien", true},
    };
    qint32 next = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const qint32 existing = next++;
        add(existing, 300, 0, 1, u(c.existing));
        // The old row has all six flags set, so 000001 below proves that a reused entry had its
        // row overwritten, and the one-element list proves that no second row was added.
        execRaw(QStringLiteral("INSERT INTO tbFndDef (DefBezeichnung, Material1, Material2, "
                               "Material3, Material4, Material5, Material6) VALUES (%1, 1, 1, 1, "
                               "1, 1, 1)")
                    .arg(existing));
        NewEntry e;
        e.text = u(c.typed);
        e.category = 300;
        e.position = 1;
        e.reuseSameText = true;
        e.material = MaterialTable::FndDef;
        e.materials = {0, 0, 0, 0, 0, 1};
        const qint32 id = createEntry(e);
        // Compares two booleans, so a case fails both when an entry is wrongly reused and when a
        // new one is wrongly made.
        EXPECT_EQ(id == existing, c.reused);
        EXPECT_EQ(materialRows(QStringLiteral("tbFndDef"), id), QStringList{"000001"});
        // Takes this case's entries away, so the next case can only meet the text it stores
        // itself.
        execRaw(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlTypNr = 300"));
    }
}

TEST_P(StammRecordsTest, ReusedMeasureTakesTheNewUnitInItsOneRow)
{
    add(20, 350, 0, 1, QStringLiteral("Länge"));
    execRaw(QStringLiteral("INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit) VALUES (20, 'm')"));
    NewEntry e;
    // The capital umlaut matters: SQLite's built-in case folding covers ASCII letters only, so the
    // match needs more than its plain LIKE or lower.
    e.text = u("LÄNGE");
    e.category = 350;
    e.position = 2;
    e.reuseSameText = true;
    e.material = MaterialTable::FndMasseDef;
    e.unit = QStringLiteral("cm");
    EXPECT_EQ(createEntry(e), 20);
    EXPECT_EQ(count(QStringLiteral("tbFndMasseDef"), QStringLiteral("DefBezeichnung = 20")), 1);
    EXPECT_EQ(masseinheit(20), QStringLiteral("cm"));
    // Only the unit is taken over. The reused entry keeps its stored spelling and its position 1,
    // although LÄNGE and position 2 were asked for.
    EXPECT_EQ(group(350, 0), QStringList{u("Länge=1")});
}

TEST_P(StammRecordsTest, FailedCreationLeavesNoShiftedSiblingAndNoEntry)
{
    addGroups();
    // The measure table is gone: the material row cannot be written.
    execRaw(QStringLiteral("DROP TABLE tbFndMasseDef"));
    NewEntry e;
    e.text = QStringLiteral("neu");
    e.category = 400;
    e.parentID = 10;
    // Position 1 puts all four siblings behind the new entry, so a shift that outlived the failed
    // write would show as G1=2 up to G4=5.
    e.position = 1;
    e.material = MaterialTable::FndMasseDef;
    EXPECT_THROW(createEntry(e), SedimoError);
    EXPECT_EQ(group(400, 10), (QStringList{"G1=1", "G2=2", "G3=3", "G4=4"}));
}

TEST_P(StammRecordsTest, YearRowsFollowTheBoxes)
{
    // A dating keeps its years as rows of their own below it, category 801 for the first year and
    // 802 for the last.
    NewEntry e;
    e.text = QStringLiteral("Latène");
    e.category = 1;
    e.position = 1;
    e.writeYears = true;
    e.firstYear = QStringLiteral("-800");
    e.lastYear = QStringLiteral("-450");
    const qint32 id = createEntry(e);
    EXPECT_EQ(datierungJahre(id), std::make_pair(QStringLiteral("-800"), QStringLiteral("-450")));

    // The steps work on the same dating one after the other. Text that is not a number counts like
    // an empty box: "um 800" leaves no first year and does not keep the -750 written two steps
    // before.
    const struct
    {
        const char *first;
        const char *last;
        const char *storedFirst;
        const char *storedLast;
    } steps[] = {
        {"-750", "-450", "-750", "-450"},
        {"", "-450", "", "-450"},
        {"um 800", "-400", "", "-400"},
        {"-800", "abc", "-800", ""},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.first);
        saveDatierungJahre(id, u(s.first), u(s.last));
        EXPECT_EQ(datierungJahre(id), std::make_pair(u(s.storedFirst), u(s.storedLast)));
    }
    // The last step stored -800 and refused "abc", so just the 801 row is left. An emptied year
    // loses its row and does not stay behind as an empty text.
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlTypNr IN (801, 802)")), 1);
}

TEST_P(StammRecordsTest, SeveralFirstYearRowsChangeTogether)
{
    // This dating has two first-year rows. Saving a year must neither pick one of them nor add a
    // third, so both end up as -850.
    add(30, 1, 0, 1, QStringLiteral("Hallstatt"));
    add(31, 801, 30, INT_MIN, QStringLiteral("-800"));
    add(32, 801, 30, INT_MIN, QStringLiteral("-780"));
    saveDatierungJahre(30, QStringLiteral("-850"), QString());
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"),
                    QStringLiteral("AuswahlTypNr = 801 AND AuswahlKategorie = '-850'")),
              2);
    // With both boxes empty, every row below 30 goes, both first-year rows included.
    saveDatierungJahre(30, QString(), QString());
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlNr = 30")), 0);
}

TEST_P(StammRecordsTest, RenameWritesTextPositionAndMaterialRowWithUnit)
{
    // The measure has no tbFndMasseDef row yet, so renaming has to create it as well as write the
    // flags and the unit.
    add(40, 350, 0, 5, QStringLiteral("Breite"));
    Rename r;
    r.auswahlID = 40;
    r.text = QStringLiteral("Breite max.");
    r.position = 7;
    r.material = MaterialTable::FndMasseDef;
    r.materials = {1, 1, 0, 0, 0, 0};
    r.writeUnit = true;
    r.unit = QString();
    renameEntry(r);
    EXPECT_EQ(group(350, 0), QStringList{"Breite max.=7"});
    EXPECT_EQ(materialRows(QStringLiteral("tbFndMasseDef"), 40), QStringList{"110000"});
    // Read straight from the column, since masseinheit answers a text of its own when it finds no
    // row. toString turns NULL into an empty string too, so either form of an empty unit passes.
    EXPECT_EQ(
        scalarRaw(QStringLiteral("SELECT Einheit FROM tbFndMasseDef WHERE DefBezeichnung = 40"))
            .toString(),
        QString());
}

TEST_P(StammRecordsTest, RemovalTakesDependentRowsAndClosesTheGap)
{
    // Ids 50 to 54 take positions 0 to 4. Removing 52 at position 2 must pull E3 from 3 to 2 and
    // E4 from 4 to 3.
    for (int i = 0; i < 5; ++i)
        add(50 + i, 400, 0, i, QStringLiteral("E") + QString::number(i));
    execRaw(QStringLiteral("INSERT INTO tbFndDef (DefBezeichnung) VALUES (52)"));
    // Belongs to a sibling that stays, and is the one row still counted in tbFndDef after the
    // removal.
    execRaw(QStringLiteral("INSERT INTO tbFndDef (DefBezeichnung) VALUES (53)"));
    execRaw(QStringLiteral("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr) "
                           "VALUES (52, 1)"));
    Removal r;
    r.auswahlID = 52;
    r.category = 400;
    r.material = MaterialTable::FndDef;
    // Dependent rows are named by the caller: this flag stands for tbFndEigenschaftenBild, as
    // material does for tbFndDef.
    r.propertyPictures = true;
    removeEntry(r);
    EXPECT_EQ(group(400, 0), (QStringList{"E0=0", "E1=1", "E3=2", "E4=3"}));
    EXPECT_EQ(count(QStringLiteral("tbFndDef"), QStringLiteral("1 = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("tbFndEigenschaftenBild"), QStringLiteral("1 = 1")), 0);
}

TEST_P(StammRecordsTest, RemovedWareTypeTakesItsWareRowsAndNoOtherDetailRow)
{
    add(60, 23, 1050, 1, QStringLiteral("Terra Sigillata"));
    add(61, 500, 60, 1, QStringLiteral("Ware A"));
    add(62, 500, 60, 2, QStringLiteral("Ware B"));
    execRaw(QStringLiteral("INSERT INTO tbWarenart (WarenartBezeichnung) VALUES (61)"));
    execRaw(QStringLiteral("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                           "FndDetailAuswahlID) VALUES (61, 10, 11)"));
    // Names the same property pair 10 and 11 as the row of ware 61. It survives only if the
    // deletion goes by WarenartID and not by the property.
    execRaw(QStringLiteral("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                           "FndDetailAuswahlID) VALUES (62, 10, 11)"));
    Removal r;
    r.auswahlID = 61;
    r.category = 500;
    r.parentID = 60;
    r.wareType = true;
    removeEntry(r);
    EXPECT_EQ(group(500, 60), QStringList{"Ware B=1"});
    EXPECT_EQ(count(QStringLiteral("tbWarenart"), QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("tbWarenDetails"), QStringLiteral("WarenartID = 62")), 1);
    EXPECT_EQ(count(QStringLiteral("tbWarenDetails"), QStringLiteral("WarenartID = 61")), 0);
}

TEST_P(StammRecordsTest, RemovedSubDatingTakesItsYearRows)
{
    add(70, 1, 0, 1, QStringLiteral("Eisenzeit"));
    add(71, 1, 70, 1, QStringLiteral("Latène"));
    add(72, 801, 71, INT_MIN, QStringLiteral("-450"));
    add(73, 802, 71, INT_MIN, QStringLiteral("-15"));
    Removal r;
    r.auswahlID = 71;
    r.category = 1;
    r.parentID = 70;
    // The rows 72 and 73 hang below 71, so without this they would be left pointing to a parent
    // that no longer exists.
    r.yearRows = true;
    removeEntry(r);
    EXPECT_EQ(count(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlNr = 71")), 0);
    // 71 was the only entry below 70, so the parent must count as a leaf again.
    EXPECT_FALSE(hasSubEntries(70));
}

TEST_P(StammRecordsTest, MoveSwapsWithNeighbourWithinBoundsAndAcrossAGap)
{
    add(80, 250, 0, 0, QStringLiteral("A"));
    add(81, 250, 0, 1, QStringLiteral("B"));
    add(82, 250, 0, 3, QStringLiteral("C"));
    // The cases run on the same three rows in sequence. A at 0 cannot go up and C at 3 cannot go
    // down. B then swaps with A. C moves from 3 into the free position 2 without touching anyone,
    // and only its next step up swaps it with A at 1.
    const struct
    {
        qint32 id;
        qint32 pos;
        bool up;
        bool moved;
        QStringList after;
    } cases[] = {
        {80, 0, true, false, {"A=0", "B=1", "C=3"}}, {82, 3, false, false, {"A=0", "B=1", "C=3"}},
        {81, 1, true, true, {"B=0", "A=1", "C=3"}},  {82, 3, true, true, {"B=0", "A=1", "C=2"}},
        {82, 2, true, true, {"B=0", "C=1", "A=2"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.after.join(QLatin1Char(' ')).toStdString());
        // The last two arguments are the lowest and highest position of the group; a move beyond
        // them is refused and answers false.
        EXPECT_EQ(moveEntry(c.id, 250, 0, c.pos, c.up, 0, 3), c.moved);
        EXPECT_EQ(group(250, 0), c.after);
    }
}

TEST_P(StammRecordsTest, SortNumbersEachGroupByTextWithoutLetterCase)
{
    add(90, 400, 0, 0, QStringLiteral("P"));
    add(91, 400, 90, 5, QStringLiteral("zebra"));
    add(92, 400, 90, 1, QStringLiteral("Birne"));
    // By character code Ä would sort behind zebra. It has to come directly after apfel and before
    // Birne.
    add(93, 400, 90, 9, u("Äpfel"));
    add(94, 400, 90, 2, QStringLiteral("apfel"));
    add(95, 400, 0, 7, QStringLiteral("other"));
    sortGroup(400, 90, false);
    // Numbering starts at 0 and closes the gaps of the old positions 1, 2, 5 and 9.
    EXPECT_EQ(group(400, 90), (QStringList{"apfel=0", u("Äpfel=1"), "Birne=2", "zebra=3"}));
    // The level above keeps its numbers, gap included, since only the children of 90 are sorted.
    EXPECT_EQ(group(400, 0), (QStringList{"P=0", "other=7"}));
}

TEST_P(StammRecordsTest, MaterialFlagsCreateTheDefaultRowOnceAndWriteOneFlag)
{
    add(100, 350, 0, 1, QStringLiteral("Gewicht"));
    // Reading is not free of side effects: an entry without a row gets one with all flags set and
    // "-" as its unit. The second read must find that row and not add another.
    EXPECT_EQ(materialFlags(MaterialTable::FndMasseDef, 100), AllMaterials);
    EXPECT_EQ(materialFlags(MaterialTable::FndMasseDef, 100), AllMaterials);
    EXPECT_EQ(count(QStringLiteral("tbFndMasseDef"), QStringLiteral("DefBezeichnung = 100")), 1);
    EXPECT_EQ(scalarRaw(QStringLiteral("SELECT Einheit FROM tbFndMasseDef")).toString(),
              QStringLiteral("-"));
    // The index counts from 0, so 2 clears the third flag and the unit stays as it was.
    writeMaterialFlag(MaterialTable::FndMasseDef, 100, 2, false);
    EXPECT_EQ(materialFlags(MaterialTable::FndMasseDef, 100), (MaterialFlags{1, 1, 0, 1, 1, 1}));
    EXPECT_EQ(masseinheit(100), QStringLiteral("-"));
    // Asking for the unit of an unknown measure gives a text to display, not an empty string.
    EXPECT_EQ(masseinheit(999), u("keine Maßeinheit"));
}

TEST_P(StammRecordsTest, PeriodFlagsReadOnlyOneAsSet)
{
    // The third flag is stored as 2. Only 1 reads as set, so a value that is merely not zero comes
    // back as 0.
    add(110, 2, 0, 1, QStringLiteral("Notgrabung"), 1, 0, 2);
    EXPECT_EQ(periodFlags(110), (PeriodFlags{1, 0, 0}));
    writePeriodFlags(110, {0, 1, 1});
    EXPECT_EQ(periods(110), QStringLiteral("011"));
    // An entry that does not exist gives no value at all, which keeps it apart from one with three
    // cleared flags.
    EXPECT_FALSE(periodFlags(111).has_value());
}

// Googletest runs TEST_P cases only for an instantiated suite. The plain TEST cases below need no
// such line.
SEDIMO_DB_BACKENDS(StammRecordsTest);

TEST(ListFileItems, CutsAtTabsOrLineBreaks)
{
    // A tab anywhere makes tabs the only separators, and the line breaks are dropped: A, tab, B,
    // break, C, tab, D gives A, BC, D. Otherwise CR LF cuts, while a lone LF does not. Empty
    // content gives no item, but a final break gives an empty last one. Blanks around an item are
    // kept, and the bytes are read as Windows-1252.
    const struct
    {
        QByteArray content;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"A\r\nB\r\nC\r\n", {"A", "B", "C", ""}},
        {"A\tB\r\nC\tD", {"A", "BC", "D"}},
        {"A\nB\nC", {"A\nB\nC"}},
        {" A \r\nB", {" A ", "B"}},
        {"A\r\n\r\nB", {"A", "", "B"}},
        {"M\xfc"
         "nze\r\nGef\xe4\xdf",
         {QString::fromUtf8("Münze"), QString::fromUtf8("Gefäß")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        EXPECT_EQ(listFileItems(c.content), c.items);
    }
}

TEST(NumberText, AcceptsSignedYearsAndDecimals)
{
    // Comma and point both serve as decimal separator, at most once, and a sign may only stand in
    // front. This is the same line the year boxes draw when they take -800 and drop "um 800".
    for (const char *yes : {"-800", "450", "+12", "1,5", "0.5"})
        EXPECT_TRUE(isNumberText(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", "um 800", "8-", "abc", "1,2,3"})
        EXPECT_FALSE(isNumberText(QString::fromLatin1(no))) << no;
}

} // namespace
