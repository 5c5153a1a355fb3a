// Pick-list entries on both backends: texts, finding by text, renaming,
// positions within a group, alphabetical renumbering, the period filter and
// the offer of a dating entry's years.
#include "core/db/Navigation_auswahl.h"

#include "core/Module1_settings.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/SedimoError.h"
#include "core/db/Recordset.h"
#include "core/db/SqlQuote.h"
#include "testsupport/TestDb.h"
#include "core/TextLiterals.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace {

// The helpers prepare and read rows with SQL of their own, so an error in the tested functions
// cannot hide in the set-up or in the check. Ids above 5000 belong to the tests, which lets a test
// clear its own rows with "AuswahlID > 5000" and keep those the schema brings along.
class AuswahlEntriesTest : public FullSchemaDbTest
{
protected:
    // Adds an entry with a fixed id; parent 0 is "no parent", sort INT_MIN a
    // Null position.
    void add(qint32 id, qint32 category, qint32 parent, qint32 sort, const QString &text,
             int ufg = 1, int ma = 1, int nz = 1)
    {
        // Each arg() fills the lowest marker still in the string, so the calls have to follow the
        // marker order. The text goes in before the three flags and therefore must not contain a
        // marker such as %6 itself.
        const QString sql =
            QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, Sortierung, "
                           "AuswahlKategorie, UFG, MA, NZ) VALUES (%1, %2, %3, %4, %5, %6, %7, %8)")
                .arg(id)
                .arg(category)
                .arg(parent != 0 ? QString::number(parent) : QStringLiteral("NULL"))
                .arg(sort == INT_MIN ? QStringLiteral("NULL") : QString::number(sort))
                .arg(Navigation::sqlQuote(text))
                .arg(ufg)
                .arg(ma)
                .arg(nz);
        execRaw(sql);
        // Writing an id explicitly does not by itself advance a database's key sequence. After the
        // sync an entry inserted without an id gets one behind the fixed ids, which the checks for
        // an id above 5021 depend on.
        conn().syncSequence(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID"));
    }

    // "text=position" of a group's entries (parent 0 = top level), by text.
    QStringList positions(qint32 category, qint32 parent)
    {
        QStringList out;
        // The rows come in id order, not in position order. The expected lists thus keep the order
        // of insertion while positions change, and a newly inserted entry stands last.
        Recordset rs = conn().query(
            QStringLiteral("SELECT AuswahlKategorie, Sortierung FROM tbAuswahl WHERE AuswahlTypNr = ")
            + QString::number(category)
            + (parent != 0 ? QStringLiteral(" AND AuswahlNr = ") + QString::number(parent)
                           : QStringLiteral(" AND AuswahlNr IS NULL"))
            + QStringLiteral(" ORDER BY AuswahlID"));
        // A missing position is written as "Null", so that it cannot pass for 0 or for an empty
        // text.
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('=')
                       + (rs.field(1).isNull() ? QStringLiteral("Null") : rs.field(1).toString());
        return out;
    }

    // The three flags as one text in the order UFG, MA, NZ: 0, 1, 0 gives "010". The entry has to
    // exist, since the first row is read without an EOF check.
    QString flagsOf(qint32 id)
    {
        Recordset rs = conn().query(
            QStringLiteral("SELECT UFG, MA, NZ FROM tbAuswahl WHERE AuswahlID = ") + QString::number(id));
        return rs.field(0).toString() + rs.field(1).toString() + rs.field(2).toString();
    }

    // Hands back the raw value so that a caller can test for Null, as with AuswahlNr of a
    // top-level entry. The column name goes into the statement unquoted and has to be a literal of
    // the test.
    QVariant column(qint32 id, const char *col)
    {
        return scalarRaw(QStringLiteral("SELECT ") + QLatin1String(col)
                         + QStringLiteral(" FROM tbAuswahl WHERE AuswahlID = ") + QString::number(id));
    }

    // A dating list: top-level A, B, C at 0..2 with two sub-entries of A of
    // the same category, and a second category with an entry at 0.
    void addDatingGroups()
    {
        // 5021 is the highest id here; a test that inserts after this call recognises a new entry
        // by an id above it.
        add(5001, 1, 0, 0, QStringLiteral("A"));
        add(5002, 1, 0, 1, QStringLiteral("B"));
        add(5003, 1, 0, 2, QStringLiteral("C"));
        add(5011, 1, 5001, 0, QStringLiteral("a1"));
        add(5012, 1, 5001, 1, QStringLiteral("a2"));
        add(5021, 2, 0, 0, QStringLiteral("X"));
    }
};

TEST_P(AuswahlEntriesTest, TextOfAnEntryIsItsTextDashWhenMissingAndNichtBenanntWhenEmpty)
{
    add(5001, 1, 0, 0, QStringLiteral("Bronzezeit"));
    // The text column is left out, so this entry has a Null text. It has to read "nicht benannt"
    // like an empty one, not "-", which stands for an entry that was not found.
    execRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, Sortierung) "
                           "VALUES (5002, 1, 1)"));
    struct Case
    {
        qint32 id, category;
        const char *text;
    };
    // Category 0 asks for the id alone, any other category must match as well: 5001 is found with
    // 0 and with 1, but gives "-" with 2.
    const Case cases[] = {
        {5001, 0, "Bronzezeit"},   {5001, 1, "Bronzezeit"}, {5001, 2, "-"},
        {0, 0, "nicht benannt"},   {0, 13, "nicht benannt"}, {5002, 0, "nicht benannt"},
        {987654, 0, "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        SCOPED_TRACE(c.category);
        EXPECT_EQ(Navigation::getAuswahlText(c.id, c.category), u(c.text));
    }
}

TEST_P(AuswahlEntriesTest, InsertingAtAPositionShiftsOnlyTheGroupAtAndBehindIt)
{
    struct Case
    {
        qint32 parent, position;
        QStringList group;       // the group afterwards, by id
    };
    // Position 1 moves B from 1 to 2 and C from 2 to 3 and leaves A at 0; position 0 moves all
    // three. With parent 5001 the same happens among a1 and a2 only.
    const Case cases[] = {
        {0, 1, {"A=0", "B=2", "C=3", "Neu=1"}},
        {0, 0, {"A=1", "B=2", "C=3", "Neu=0"}},
        {0, 9, {"A=0", "B=1", "C=2", "Neu=9"}}, // behind the last: a gap, nothing moves
        {5001, 0, {"a1=1", "a2=2", "Neu=0"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parent);
        SCOPED_TRACE(c.position);
        execRaw(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID > 5000"));
        addDatingGroups();
        // Both groups are read before the insert, because the one that is not the target must come
        // out unchanged: the sub-entries for parent 0, the top level for parent 5001.
        const QStringList topBefore = positions(1, 0), subBefore = positions(1, 5001);

        // -1 stands for a flag that is not given, and each of the three then becomes 1. A 0 is a
        // real value and is stored as such, as the next test shows.
        const qint32 id = Navigation::insertAuswahl(QStringLiteral("Neu"), c.parent, 1, c.position,
                                                    -1, -1, -1);
        EXPECT_GT(id, 5021);
        EXPECT_EQ(positions(1, c.parent), c.group);
        EXPECT_EQ(positions(1, c.parent == 0 ? 5001 : 0), c.parent == 0 ? subBefore : topBefore);
        // X has position 0 in another category. It would move along if the shift looked only at
        // the missing parent and not at the category.
        EXPECT_EQ(positions(2, 0), QStringList{"X=0"});
        EXPECT_EQ(column(id, "AuswahlTypNr").toInt(), 1);
        EXPECT_EQ(column(id, "AuswahlNr").isNull(), c.parent == 0);
        EXPECT_EQ(flagsOf(id), QStringLiteral("111")); // no flags given: the defaults
    }
}

TEST_P(AuswahlEntriesTest, InsertingWritesTheGivenPeriodFlags)
{
    // This test adds no entry 5001 itself; the parent number is expected in the row just as it was
    // passed. The mixed flags 0, 1, 0 would show both a swapped column and a default used in place
    // of a 0.
    const qint32 id = Navigation::insertAuswahl(QStringLiteral("Terra sigillata"), 5001, 500, 0, 0, 1, 0);
    EXPECT_EQ(flagsOf(id), QStringLiteral("010"));
    EXPECT_EQ(column(id, "AuswahlNr").toInt(), 5001);
}

TEST_P(AuswahlEntriesTest, AnExistingTextReturnsItsIdAndChangesNothing)
{
    addDatingGroups();
    // The flags differ from the 1, 1, 1 passed further down, so an update of the found entry would
    // show. The apostrophe tests the quoting in the search.
    add(5004, 1, 0, 3, QStringLiteral("O'Brien"), 0, 1, 0);
    add(5005, 1, 0, 4, u("Äpfel"));
    // This text and the next are bait for patterns: as wildcards "12_1" would match 1201 and "50%"
    // would match 50x, and the call would return the old id instead of adding an entry.
    add(5006, 1, 0, 5, QStringLiteral("1201"));
    add(5007, 1, 0, 6, QStringLiteral("50x"));
    const QStringList before = positions(1, 0);

    struct Case
    {
        const char *text;
        qint32 expected; // 0: a new entry
    };
    // Case is ignored for umlauts too. SQLite's built-in LIKE and lower() fold only ASCII letters
    // by default, so "äPFEL" finds 5005 only if the comparison does more than that.
    const Case found[] = {{"B", 5002}, {"b", 5002}, {"o'brien", 5004}, {"äPFEL", 5005}};
    for (const Case &c : found) {
        SCOPED_TRACE(c.text);
        // Position 0 is asked for on purpose: if the text were not recognised, the whole group
        // would move up by one, and the comparison of the positions would fail.
        EXPECT_EQ(Navigation::insertAuswahl(u(c.text), 0, 1, 0, 1, 1, 1), c.expected);
        EXPECT_EQ(positions(1, 0), before);
    }
    EXPECT_EQ(flagsOf(5004), QStringLiteral("010"));

    // Wildcards are plain characters, and other groups do not count.
    const char *fresh[] = {"12_1", "50%", "a1", "X", "B%"};
    // "a1" exists only below A and "X" only in category 2, so at the top level of category 1 both
    // are new. Position 100 lies behind the group and moves nothing.
    for (const char *text : fresh) {
        SCOPED_TRACE(text);
        const qint32 id = Navigation::insertAuswahl(u(text), 0, 1, 100, -1, -1, -1);
        EXPECT_GT(id, 5021);
        EXPECT_EQ(Navigation::getAuswahlText(id), u(text));
    }
}

TEST_P(AuswahlEntriesTest, FindingByTextIsExactAndTopLevelMeansFeatureDescriptions)
{
    // The same text stands in three places, and the two wrong ones have the lower ids. A search
    // that dropped the category or the parent condition could therefore return 5001 or 5002
    // instead of 5003.
    add(5001, 5, 0, 0, QStringLiteral("Grube"));       // another category
    add(5002, 9, 78, 0, QStringLiteral("Grube"));      // below "Bestattung"
    add(5003, 9, 0, 2, QStringLiteral("Grube"));       // a top-level description
    add(5004, 9, 5002, 0, QStringLiteral("Körpergrab"));
    add(5005, 9, 0, 3, QStringLiteral("Pfosten_loch"));
    struct Case
    {
        const char *text;
        qint32 parent, expected;
    };
    // Parent 0 searches only category 9 entries without a parent, so "Körpergrab", which lies
    // below 5002, gives 0 there. 0 is also the answer for an empty text. Entry 78, "Bestattung",
    // is not added by this test.
    const Case cases[] = {
        {"grube", 0, 5003},       {"Grube", 78, 5002},  {"KÖRPERGRAB", 5002, 5004},
        {"Körpergrab", 0, 0},     {"Gr_be", 0, 0},      {"Gru%", 0, 0},
        {"Pfosten_loch", 0, 5005}, {"Pfosten-loch", 0, 0}, {"Bestattung", 0, 78},
        {"", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.parent);
        EXPECT_EQ(Navigation::getAuswahlIDByKat(u(c.text), c.parent), c.expected);
    }
    // An import walks a path of descriptions level by level.
    qint32 id = 0;
    // The id found on one level is the parent for the next: 0 leads to 78, then 5002, then 5004.
    // Losing the parent would lead to the top-level "Grube" 5003, which has no "Körpergrab" below
    // it.
    for (const char *level : {"Bestattung", "Grube", "Körpergrab"})
        id = Navigation::getAuswahlIDByKat(u(level), id);
    EXPECT_EQ(id, 5004);
}

TEST_P(AuswahlEntriesTest, RenamingKeepsOrSetsOnlyThatEntrysPosition)
{
    addDatingGroups();
    // Without a position argument the old position stays, and -1 in the next call means the same.
    // The apostrophe has to survive the quoting of the update.
    Navigation::setAuswahlText(QStringLiteral("Bs' neu"), 5002);
    EXPECT_EQ(positions(1, 0), (QStringList{"A=0", "Bs' neu=1", "C=2"}));
    Navigation::setAuswahlTextSort(QStringLiteral("B2"), 5002, -1);
    EXPECT_EQ(positions(1, 0), (QStringList{"A=0", "B2=1", "C=2"}));
    // Position 7 is written to B alone. Unlike an insert, a rename does not move the entries
    // behind it, so C stays at 2.
    Navigation::setAuswahlTextSort(u("Bö"), 5002, 7);
    EXPECT_EQ(positions(1, 0), (QStringList{"A=0", u("Bö=7"), "C=2"}));
    EXPECT_EQ(positions(1, 5001), (QStringList{"a1=0", "a2=1"}));
}

TEST_P(AuswahlEntriesTest, ParentOfAnEntry)
{
    addDatingGroups();
    EXPECT_EQ(Navigation::getAuswahlParentID(5011), 5001);
    // As a number, a top-level entry and a missing one look alike, both 0. The text form keeps
    // them apart: a single blank for the missing entry, an error for the top-level one.
    EXPECT_EQ(Navigation::getAuswahlParentID(5001), 0);
    EXPECT_EQ(Navigation::getAuswahlParentID(987654), 0);
    EXPECT_EQ(Navigation::getAuswahlParentVar(5011), QStringLiteral("5001"));
    EXPECT_EQ(Navigation::getAuswahlParentVar(987654), QStringLiteral(" "));
    // A top-level entry has no parent to write as text.
    EXPECT_THROW(Navigation::getAuswahlParentVar(5001), SedimoError);
}

TEST_P(AuswahlEntriesTest, NextFreePositionAndPositionOfAnEntry)
{
    addDatingGroups();
    // One entry at 4 and one without a position: the next position is 5. It follows from the
    // highest position and not from the number of entries, and a Null does not disturb it.
    add(5031, 3, 0, 4, QStringLiteral("mit Lücke"));
    add(5032, 3, 0, INT_MIN, QStringLiteral("ohne Position"));
    struct Case
    {
        qint32 category, parent, next;
    };
    // A group without entries starts at 1, not at 0: nothing lies below 5002, and category 77 has
    // no entry here. Category 1 has 0 to 2 in use at the top level and so gives 3.
    const Case cases[] = {{1, 0, 3}, {1, 5001, 2}, {1, 5002, 1}, {3, 0, 5}, {77, 0, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category);
        SCOPED_TRACE(c.parent);
        EXPECT_EQ(Module1::getNextAuswahlSortierung(c.category, c.parent), c.next);
    }
    EXPECT_EQ(Module1::getAuswahlSortierung(5003), 2);
    // A Null position and a missing entry both read as 0. Id 0 is a case of its own with -10,
    // which sorts it before the positions from 0 upwards.
    EXPECT_EQ(Module1::getAuswahlSortierung(5032), 0);
    EXPECT_EQ(Module1::getAuswahlSortierung(987654), 0);
    EXPECT_EQ(Module1::getAuswahlSortierung(0), -10);
}

TEST_P(AuswahlEntriesTest, RenumberingNumbersEachGroupByTextFromZero)
{
    // Category 1: top level in reverse order with a gap, two sub groups.
    const auto setUp = [this] {
        execRaw(QStringLiteral("DELETE FROM tbAuswahl WHERE AuswahlID > 5000"));
        add(5001, 1, 0, 7, QStringLiteral("Zitrone"));
        add(5002, 1, 0, 3, QStringLiteral("Birne"));
        add(5003, 1, 0, 9, QStringLiteral("Apfel"));
        add(5011, 1, 5001, 4, QStringLiteral("Sorte B"));
        add(5012, 1, 5001, 8, QStringLiteral("Sorte A"));
        add(5021, 1, 5002, 5, QStringLiteral("Williams"));
        add(5031, 2, 0, 6, QStringLiteral("Anderes"));
    };
    const QStringList topBefore = {"Zitrone=7", "Birne=3", "Apfel=9"};
    const QStringList sub1Before = {"Sorte B=4", "Sorte A=8"};
    const QStringList topAfter = {"Zitrone=2", "Birne=1", "Apfel=0"};
    const QStringList sub1After = {"Sorte B=1", "Sorte A=0"};
    struct Case
    {
        const char *name;
        bool force;
        qint32 parent;
        bool topLevelOnly;
        QStringList top, sub1, sub2;
    };
    // Sorted by text, Apfel, Birne, Zitrone get 0, 1, 2, and each sub group starts again at 0. A
    // given parent limits the work to its own sub-entries; the top level and the group below 5002
    // then keep their numbers.
    const Case cases[] = {
        {"every group", true, 0, false, topAfter, sub1After, {"Williams=0"}},
        {"top level only", true, 0, true, topAfter, sub1Before, {"Williams=5"}},
        {"one parent", true, 5001, false, topBefore, sub1After, {"Williams=5"}},
        {"without force, last not at 0", false, 0, false, topBefore, sub1Before, {"Williams=5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setUp();
        Module1::renumberAuswahlSortierung(1, c.force, c.parent, c.topLevelOnly);
        EXPECT_EQ(positions(1, 0), c.top);
        EXPECT_EQ(positions(1, 5001), c.sub1);
        EXPECT_EQ(positions(1, 5002), c.sub2);
        EXPECT_EQ(positions(2, 0), QStringList{"Anderes=6"});
    }

    // Without force it renumbers when the last entry of the order stands at 0
    // (a Null there counts as not 0).
    setUp();
    // Zitrone comes last by text, so its position decides although 0 would put it first by
    // position. Before the update it stands at 7, which is why the last case of the table changes
    // nothing.
    execRaw(QStringLiteral("UPDATE tbAuswahl SET Sortierung = 0 WHERE AuswahlID = 5001"));
    Module1::renumberAuswahlSortierung(1, false, 0, true);
    EXPECT_EQ(positions(1, 0), topAfter);
    setUp();
    execRaw(QStringLiteral("UPDATE tbAuswahl SET Sortierung = NULL WHERE AuswahlID = 5001"));
    Module1::renumberAuswahlSortierung(1, false, 0, true);
    EXPECT_EQ(positions(1, 0), (QStringList{"Zitrone=Null", "Birne=3", "Apfel=9"}));

    // After renumbering n entries the next free position is n.
    setUp();
    Module1::renumberAuswahlSortierung(1, true, 0, true);
    // The three entries hold 0, 1 and 2 now, so the highest position plus one is 3.
    EXPECT_EQ(Module1::getNextAuswahlSortierung(1, 0), 3);
}

TEST_P(AuswahlEntriesTest, PeriodFilterFollowsTheChosenPeriods)
{
    struct Case
    {
        int ufg, ma, nz;
        const char *condition;
    };
    // The text begins with " AND", so it can only follow an existing condition. No chosen period
    // gives an empty text, which differs from choosing all three: the latter still drops entries
    // with no flag set.
    const Case cases[] = {
        {1, 1, 1, " AND (UFG = 1 OR MA = 1 OR NZ = 1)"},
        {1, 1, 0, " AND (UFG = 1 OR MA = 1)"},
        {1, 0, 1, " AND (UFG = 1 OR NZ = 1)"},
        {0, 1, 1, " AND (MA = 1 OR NZ = 1)"},
        {1, 0, 0, " AND (UFG = 1)"},
        {0, 1, 0, " AND (MA = 1)"},
        {0, 0, 1, " AND (NZ = 1)"},
        {0, 0, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        // The filter is built from stored settings, which last from one case to the next. All
        // three are therefore written each time, the zeros included.
        ASSERT_TRUE(Module1::saveStammZeit(QStringLiteral("UFG"), c.ufg));
        ASSERT_TRUE(Module1::saveStammZeit(QStringLiteral("MA"), c.ma));
        ASSERT_TRUE(Module1::saveStammZeit(QStringLiteral("NZ"), c.nz));
        EXPECT_EQ(Module1::getZeitFilterSQL(), u(c.condition));
    }
}

// Takes the place of a real combo box and keeps what it is given: the ids in the order of the rows
// and the names of the two fields. This makes both the filter and the sorting visible to the test.
class RecordingCombo : public DataBoundCombo
{
public:
    void setRowSource(const Recordset &rows, const QString &listField,
                      const QString &boundColumn) override
    {
        ids.clear();
        // The cursor can only be moved on a recordset that is not const, hence the local one. It
        // is set to the first row because the caller may have left it elsewhere.
        Recordset rs = rows;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            ids << rs.field(boundColumn).toLong();
        list = listField;
        bound = boundColumn;
    }
    QList<qint32> ids;
    QString list, bound;
};

TEST_P(AuswahlEntriesTest, DatingComboListsPlaceholderThenTopLevelDatingsOfThePeriods)
{
    // Positions run against the ids, so the expected order 5003, 5002, 5001 can come only from
    // sorting by position.
    add(5001, 1, 0, 2, QStringLiteral("Latène"), 1, 0, 0);
    add(5002, 1, 0, 1, QStringLiteral("Karolingisch"), 0, 1, 0);
    add(5003, 1, 0, 0, QStringLiteral("ohne Periode"), 0, 0, 0);
    // The sub-entry has all three flags by default and would pass any period filter. Its absence
    // from the lists shows that only top-level entries are offered.
    add(5011, 1, 5001, 0, QStringLiteral("Latène A"));
    add(5021, 2, 0, 0, QStringLiteral("keine Datierung"));
    struct Case
    {
        int ufg, ma, nz;
        QList<qint32> ids;
    };
    // Id 0 leads the list whatever periods are chosen. 5003 carries no period flag and appears
    // only while no period is chosen; with all three chosen it is gone.
    const Case cases[] = {
        {0, 0, 0, {0, 5003, 5002, 5001}},
        {1, 0, 0, {0, 5001}},
        {1, 1, 1, {0, 5002, 5001}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ids.size());
        Module1::saveStammZeit(QStringLiteral("UFG"), c.ufg);
        Module1::saveStammZeit(QStringLiteral("MA"), c.ma);
        Module1::saveStammZeit(QStringLiteral("NZ"), c.nz);
        RecordingCombo combo;
        Module1::fillDCDatierung(combo);
        EXPECT_EQ(combo.ids, c.ids);
        EXPECT_EQ(combo.list, QStringLiteral("AuswahlKategorie"));
        EXPECT_EQ(combo.bound, QStringLiteral("AuswahlID"));
    }
}

TEST_P(AuswahlEntriesTest, DatingYearsAreOfferedOnlyForTwoEmptyBoxesAndStoredYears)
{
    add(5001, 1, 0, 0, QStringLiteral("Bronzezeit"));
    // The years are sub-entries of the dating entry, with the year as their text: category 801
    // holds the from-year, 802 the to-year. 5011 has only a to-year and 5021 neither.
    add(5002, 801, 5001, 0, QStringLiteral("-2200"));
    add(5003, 802, 5001, 0, QStringLiteral("-800"));
    add(5011, 1, 0, 1, QStringLiteral("Spät"));
    add(5012, 802, 5011, 0, QStringLiteral("1500"));
    add(5021, 1, 0, 2, QStringLiteral("ohne Jahre"));
    struct Case
    {
        const char *name;
        int autoInsert;
        qint32 entry;
        const char *from, *to; // the boxes before
        const char *answer;    // "" = no question expected
        const char *fromAfter, *toAfter;
    };
    // One filled box is enough to suppress the question, and the other box then stays empty. With
    // only a to-year stored the question still comes, and "Ja" fills just that box.
    const Case cases[] = {
        {"switch off", 0, 5001, "", "", "", "", ""},
        {"from box filled", 1, 5001, "100", "", "", "100", ""},
        {"to box filled", 1, 5001, "", "200", "", "", "200"},
        {"no stored years", 1, 5021, "", "", "", "", ""},
        {"yes", 1, 5001, "", "", "Ja", "-2200", "-800"},
        {"no", 1, 5001, "", "", "Nein", "", ""},
        {"only the to-year", 1, 5011, "", "", "Ja", "", "1500"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Module1::saveDateAutoInsert(c.autoInsert));
        // Plain objects suffice, because the boxes are reached through their "text" property;
        // setProperty creates it on an object that does not declare it.
        QObject fromBox, toBox;
        fromBox.setProperty("text", u(c.from));
        toBox.setProperty("text", u(c.to));
        // The transcript keeps growing over the cases, so only the difference to this count tells
        // whether the current case asked: one box where an answer is scripted, none otherwise.
        const qsizetype shown = dialogs().transcript().size();
        if (*c.answer)
            script({QStringLiteral("msgbox: ") + u(c.answer)});
        Module1::setzeDatierungJahre(c.entry, &fromBox, &toBox);
        EXPECT_EQ(dialogs().transcript().size() - shown, *c.answer ? 1 : 0);
        if (*c.answer) {
            const QJsonObject box = dialogs().transcript().last();
            EXPECT_EQ(box.value(QStringLiteral("title")).toString(), QStringLiteral("Datierung setzen"));
            EXPECT_EQ(box.value(QStringLiteral("text")).toString(),
                      u("Sie haben eine Datierung, aber keine Jahreszahlen eingegeben.\r\n"
                        "Möchten Sie die hinterlegten Jahreszahlen eintragen lassen?"));
        }
        EXPECT_EQ(fromBox.property("text").toString(), u(c.fromAfter));
        EXPECT_EQ(toBox.property("text").toString(), u(c.toAfter));
    }
}

} // namespace

SEDIMO_DB_BACKENDS(AuswahlEntriesTest);
