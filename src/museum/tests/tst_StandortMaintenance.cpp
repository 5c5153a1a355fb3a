// The store-location tree changes completely or not at all: a creation by
// hand or from a list, a rename and a delete with everything below, and the
// main window's three entries that start them for the administrator.
#include "museum/StandortChains.h"
#include "museum/mHelper_standorte.h"

#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/db/Recordset.h"
#include "shell/frmMain.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestDb.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonObject>
#include <QPointer>

namespace {

// The literals hold umlauts as UTF-8, and the dialog texts are compared character by character.
// Reading them as Latin-1 would turn each umlaut into two characters.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// A small tree below the landed roots: "Magazin" (1) with "Raum 5" (5,
// children Alt1..Alt5 with place 1..5, Alt1 holding "Altfach") and "Leer"
// (6, no children); a second root "Depot" (20) with a chain down to level 6.
class StandortTest : public FullSchemaDbTest
{
protected:
    // The base class may skip the test. A skip there ends the base method but not this one, so the
    // flag has to be asked before fill() touches the database.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped())
            return;
        fill();
    }
    // Parents go in before their children, with fixed ids below 1000. The tests rely on that limit
    // when they clear either this tree or the rows that a run created. Call it again only after
    // the old rows are deleted, since the ids would collide.
    void fill()
    {
        add(1, "Magazin", 1, 0, 3);
        add(5, "Raum 5", 2, 1, 1);
        add(6, "Leer", 2, 1, 2);
        // Gives the ids 51 to 55 and the places 1 to 5, so the number in the name, the place and
        // the last digit of the id agree.
        for (int i = 1; i <= 5; ++i)
            add(50 + i, "Alt" + std::to_string(i), 3, 5, i);
        add(511, "Altfach", 4, 51, 1);
        add(20, "Depot", 1, 0, 4);
        for (int level = 2; level <= 6; ++level)
            add(20 + level, "Tiefe" + std::to_string(level), level, 20 + level - 1, 1);
        // Rows inserted with their own ids do not advance a sequence behind the key. It is brought
        // up to date here, or the first row the tested code inserts could be given an id that is
        // already taken.
        conn().syncSequence(u("tbStandort"), u("ID_Standort"));
    }
    // The name is pasted into the statement, so it must contain no apostrophe and no place marker
    // such as %3. The fixed date of May 2020 is relied on later: tests compare LastChange with
    // 2021-01-01 and 2020-05-02 to see whether an old row was touched.
    void add(int id, const std::string &name, int level, int parent, int place)
    {
        execRaw(u("INSERT INTO tbStandort (ID_Standort, Standort_Bezeichnung, Standort_Kat, "
                  "Standort_Nr, Sortierung, LastChange) VALUES (%1, '%2', %3, %4, %5, "
                  "'2020-05-01 00:00:00')")
                    .arg(id)
                    .arg(QString::fromStdString(name))
                    .arg(level)
                    .arg(parent)
                    .arg(place));
    }
    // Puts a find at a location, which is what makes a delete refuse. The column name decides
    // whether the location counts as the standard place (ZEB2003) or the current one (ZEB2004).
    void archive(int findId, const char *column, int location)
    {
        execRaw(u("INSERT INTO tbArchiv (FndID, FndArt, %1) VALUES (%2, 1, %3)")
                    .arg(QString::fromLatin1(column))
                    .arg(findId)
                    .arg(location));
    }
    // Every row of the table, one line each.
    QStringList dump()
    {
        // A row reads like "5|Raum 5|2|1|1": id, name, level, parent, place. The order by id makes
        // two dumps comparable. LastChange is left out, so a test that cares about the date has to
        // query it separately.
        QStringList out;
        Recordset rs = conn().queryRaw(
            u("SELECT ID_Standort, Standort_Bezeichnung, Standort_Kat, Standort_Nr, Sortierung "
              "FROM tbStandort ORDER BY ID_Standort"));
        for (; !rs.isEOF(); rs.moveNext())
            out << QStringList{rs.field(0).toString(), rs.field(1).toString(),
                               rs.field(2).toString(), rs.field(3).toString(),
                               rs.field(4).toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    // The children of a location as "name:place:level", by place.
    QString children(const QString &parentCondition)
    {
        // The condition goes into the statement as it is. The name is the second sort key because
        // places can be equal: a list import puts "Halle 1" at place 1 beside "Alt1", and without
        // it the order of the two would be open.
        QStringList out;
        Recordset rs = conn().queryRaw(
            u("SELECT Standort_Bezeichnung, Sortierung, Standort_Kat FROM tbStandort WHERE ") +
            parentCondition + u(" ORDER BY Sortierung, Standort_Bezeichnung"));
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + u(":") + rs.field(1).toString() + u(":") +
                       rs.field(2).toString();
        return out.join(QLatin1Char(','));
    }
    QString childrenOf(int parent)
    {
        return children(u("Standort_Nr = ") + QString::number(parent));
    }
    // The name must occur once in the whole table. If it occurs twice, the inner select yields two
    // rows, which some databases refuse while others pick one of them. That is why it is asked
    // about "Regal6" but not about "Fach1", which stands below several parents.
    QString childrenOfNamed(const char *name)
    {
        return children(u("Standort_Nr = (SELECT ID_Standort FROM tbStandort WHERE "
                          "Standort_Bezeichnung = '") +
                        u(name) + u("')"));
    }
    qint64 rowCount() { return scalarRaw(u("SELECT COUNT(*) FROM tbStandort")).toLongLong(); }
    // A creation marks its own new rows with a date before 1901 while it runs, so that the next
    // level finds its parents. Once a run has ended, whether well or badly, this count must be 0.
    qint64 markedRows()
    {
        return scalarRaw(u("SELECT COUNT(*) FROM tbStandort WHERE LastChange < '1901-01-01'"))
            .toLongLong();
    }
    QStringList texts(int since) { return textsSince(since); }
};

// ------------------------------------------------------------ deleting

TEST_P(StandortTest, DeleteRemovesTheSubtreeOrRefusesWithoutChangingAnything)
{
    // The refusal cases place the find at three depths: two levels below the deleted location,
    // three levels below it, and at the location itself. The whole subtree has to be searched, not
    // just the direct children.
    const struct
    {
        const char *what;
        int location;
        const char *archiveColumn; // nullptr: no archive row
        int archived;
        bool deleted;
        // Read only for a case that deletes. For the root it is a sample with at least one id from
        // each of the four levels: 1, 5 and 6, 51 and 55, 511.
        std::vector<int> gone;
        // Compared only after a successful delete below "Raum 5"; the empty strings of the other
        // cases are not looked at.
        const char *siblingsAfter; // children of the parent afterwards
        int parent;
    } cases[] = {
        {"leaf", 53, nullptr, 0, true, {53}, "Alt1:1:3,Alt2:2:3,Alt4:3:3,Alt5:4:3", 5},
        {"root with depth-4 subtree", 1, nullptr, 0, true, {1, 5, 6, 51, 55, 511}, "", 0},
        {"level 3 named as current place", 1, "ZEB2004", 51, false, {}, "", 0},
        {"the deepest level named as standard place", 1, "ZEB2003", 511, false, {}, "", 0},
        {"the location itself as standard place", 53, "ZEB2003", 53, false, {}, "", 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs the full tree, and the second one removes nearly all of it. The archive
        // is emptied too, or a find from an earlier case could refuse a later delete. Rows with
        // ids from 1000 upwards stay.
        execRaw(u("DELETE FROM tbArchiv"));
        execRaw(u("DELETE FROM tbStandort WHERE ID_Standort < 1000"));
        fill();
        if (c.archiveColumn)
            archive(4711, c.archiveColumn, c.archived);
        const QStringList before = dump();
        // The clipboard starts with a foreign text, so finding the id there afterwards shows that
        // this very call wrote it.
        QGuiApplication::clipboard()->setText(u("vorher"));
        // Only a refusal shows a message box, so only then is an answer laid out. A successful
        // delete must stay silent, which the empty text list checks further down.
        if (!c.deleted)
            script({u("msgbox: OK")});
        const int since = mark();
        EXPECT_EQ(mHelper::deleteStandort(QString::number(c.location)), c.deleted);
        if (!c.deleted) {
            EXPECT_EQ(dump(), before);
            EXPECT_EQ(
                texts(since),
                QStringList{u("Es befinden sich noch Objekte an den zu löschenden Standorten")});
            // The id is that of the location the user wanted to delete, not of the place where the
            // find was: in the third case "1" is expected although the find is at 51.
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::number(c.location));
            continue;
        }
        EXPECT_TRUE(texts(since).isEmpty());
        for (int id : c.gone)
            EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStandort WHERE ID_Standort = ") +
                                QString::number(id))
                          .toInt(),
                      0)
                << id;
        // Alt3 had place 3, so Alt4 and Alt5 move from 4 and 5 to 3 and 4. The places of the
        // siblings stay without a gap.
        if (c.parent == 5)
            EXPECT_EQ(childrenOf(5), u(c.siblingsAfter));
        // The deeper chain of the other root stays; the roots close their gap.
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStandort WHERE ID_Standort BETWEEN 20 AND "
                              "26"))
                      .toInt(),
                  6);
        // "Magazin" had place 3 among the roots and "Depot" place 4, so "Depot" moves to 3. Roots
        // close up like any other siblings.
        if (c.location == 1)
            EXPECT_EQ(
                scalarRaw(u("SELECT Sortierung FROM tbStandort WHERE ID_Standort = 20")).toInt(),
                3);
    }
}

TEST_P(StandortTest, DeleteOfAnUnknownOrNonNumericIdDoesNothing)
{
    const QStringList before = dump();
    // The last text begins with the id of an existing location. It must be refused as a whole:
    // reading just the leading 5 would delete "Raum 5", and pasting it into a condition would
    // match every row.
    for (const char *id : {"999", "abc", "", "5 OR 1=1"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(mHelper::deleteStandort(u(id)));
        EXPECT_EQ(dump(), before);
    }
}

// ------------------------------------------------------------ manual creation

TEST_P(StandortTest, AtTheEndTheNewLocationsFollowTheChildrenAndTheMarkerIsGone)
{
    // The answers are used in the order of the questions: by hand or from a list, number of
    // levels, start or end, then a name and a count for each level.
    script({u("msgbox: Manuell"), u("input: 2"), u("msgbox: Ende"), u("input: Regal"),
            u("input: 3"), u("input: Fach"), u("input: 2")});
    const qint64 before = rowCount();
    // This count catches two mistakes at once. A marker date left behind would raise it, and an
    // old row given a new date would lower it.
    const QString older = u("SELECT COUNT(*) FROM tbStandort WHERE LastChange < '2021-01-01'");
    const int olderBefore = scalarRaw(older).toInt();
    mHelper::createStandorte(u("5"));
    // Three shelves with two compartments each: 3 + 3 * 2 = 9.
    EXPECT_EQ(rowCount() - before, 9);
    // The number in a new name is the place it gets. Five children exist, so the shelves start at
    // 6.
    EXPECT_EQ(childrenOf(5),
              u("Alt1:1:3,Alt2:2:3,Alt3:3:3,Alt4:4:3,Alt5:5:3,Regal6:6:3,Regal7:7:3,Regal8:8:3"));
    // Below each new shelf the numbering begins again at 1, and the level is one deeper than the
    // shelf's.
    for (const char *regal : {"Regal6", "Regal7", "Regal8"})
        EXPECT_EQ(childrenOfNamed(regal), u("Fach1:1:4,Fach2:2:4")) << regal;
    EXPECT_EQ(markedRows(), 0);
    // The rows of the run carry the time of the creation, the others keep theirs.
    EXPECT_EQ(scalarRaw(older).toInt(), olderBefore);
}

TEST_P(StandortTest, AtTheStartTheChildrenMoveUp)
{
    script({u("msgbox: Manuell"), u("input: 1"), u("msgbox: Anfang"), u("input: Regal"),
            u("input: 3")});
    mHelper::createStandorte(u("5"));
    // Three new rows take the places 1 to 3, so each old child moves up by three: Alt1 from 1 to
    // 4, Alt5 from 5 to 8. The old names keep their numbers, although these no longer match the
    // places.
    EXPECT_EQ(childrenOf(5), u("Regal1:1:3,Regal2:2:3,Regal3:3:3,Alt1:4:3,Alt2:5:3,Alt3:6:3,"
                               "Alt4:7:3,Alt5:8:3"));
}

TEST_P(StandortTest, AtTheStartTheSecondLevelGoesBelowTheNewLocationsOnly)
{
    script({u("msgbox: Manuell"), u("input: 2"), u("msgbox: Anfang"), u("input: Regal"),
            u("input: 2"), u("input: Fach"), u("input: 1")});
    mHelper::createStandorte(u("5"));
    // The old children are on the same level and below the same parent as the new shelves, so
    // parent and level cannot tell them apart. Alt1 must still have just its "Altfach", and Alt2
    // must stay empty.
    EXPECT_EQ(childrenOfNamed("Regal1"), u("Fach1:1:4"));
    EXPECT_EQ(childrenOfNamed("Regal2"), u("Fach1:1:4"));
    EXPECT_EQ(childrenOf(51), u("Altfach:1:4"));
    EXPECT_EQ(childrenOf(52), u(""));
}

TEST_P(StandortTest, BelowALocationWithoutChildrenNothingIsAskedAboutThePlace)
{
    // There is no answer for start or end in this script. With no children at location 6 both
    // would mean the same, so the places simply begin at 1.
    script({u("msgbox: Manuell"), u("input: 1"), u("input: Regal"), u("input: 2")});
    const int since = mark();
    mHelper::createStandorte(u("6"));
    EXPECT_EQ(childrenOf(6), u("Regal1:1:3,Regal2:2:3"));
    EXPECT_FALSE(texts(since).contains(u("Sollen die neuen Standorte am Anfang\roder am Ende "
                                         "eingefügt werden?")));
}

TEST_P(StandortTest, ThreeLevelsFindTheirParentsByTheMarkerOnly)
{
    // Alt1 already has a child at the second level below Raum 5: the third
    // level must not go below it.
    script({u("msgbox: Manuell"), u("input: 3"), u("msgbox: Ende"), u("input: Regal"),
            u("input: 2"), u("input: Fach"), u("input: 2"), u("input: Box"), u("input: 2")});
    const qint64 before = rowCount();
    mHelper::createStandorte(u("5"));
    EXPECT_EQ(rowCount() - before, 2 + 4 + 8);
    // "Altfach" (511) is on the same level as the new compartments and descends from "Raum 5" too.
    // It lacks the marker, so no box may hang below it.
    EXPECT_EQ(childrenOf(511), u(""));
    EXPECT_EQ(
        scalarRaw(u("SELECT COUNT(*) FROM tbStandort WHERE substr(Standort_Bezeichnung, 1, 3) = "
                    "'Box' AND Standort_Kat = 5"))
            .toInt(),
        8);
    // The count before this one finds eight boxes on level 5, and this join finds eight boxes
    // whose parent is a compartment. Both together show that no box has another parent. "Altfach"
    // does not match here because the comparison takes the first four letters.
    EXPECT_EQ(
        scalarRaw(u("SELECT COUNT(*) FROM tbStandort b, tbStandort f WHERE "
                    "b.Standort_Nr = f.ID_Standort AND substr(f.Standort_Bezeichnung, 1, 4) = "
                    "'Fach' AND substr(b.Standort_Bezeichnung, 1, 3) = 'Box'"))
            .toInt(),
        8);
    EXPECT_EQ(markedRows(), 0);
}

TEST_P(StandortTest, ACountOfZeroStopsThatLevelAndTheDeeperOnes)
{
    // The sums run down to the zero: nothing at all, then 2 shelves, then 2 + 2 * 2 = 6 rows. The
    // counts after a zero are not 0 themselves, so rows made from them would show up in the total.
    const struct
    {
        const char *counts[3];
        qint64 added;
    } cases[] = {
        {{"0", "2", "2"}, 0},
        {{"2", "0", "2"}, 2},
        {{"2", "2", "0"}, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.added);
        // AND binds more tightly than OR. The statement removes whatever stands directly below
        // location 6, plus the generated rows on the deeper levels, so the next case again finds 6
        // without children and the question about start or end does not come up.
        execRaw(u("DELETE FROM tbStandort WHERE Standort_Nr = 6 OR Standort_Kat > 3 AND "
                  "ID_Standort >= 1000"));
        script({u("msgbox: Manuell"), u("input: 3"), u("input: Regal"),
                u("input: ") + u(c.counts[0]), u("input: Fach"), u("input: ") + u(c.counts[1]),
                u("input: Box"), u("input: ") + u(c.counts[2])});
        const qint64 before = rowCount();
        mHelper::createStandorte(u("6"));
        EXPECT_EQ(rowCount() - before, c.added);
        EXPECT_EQ(markedRows(), 0);
    }
}

TEST_P(StandortTest, AnAnswerLeftOpenEndsTheCreationSilentlyWithoutAChange)
{
    // Each script breaks off at a different point: no name, an empty name, no count, a word, a
    // negative number, a number that is too large, and a decimal comma. In the last two the first
    // level is already fully answered and still must not be written, so all answers have to be in
    // before the first insert.
    const std::vector<std::vector<const char *>> scripts = {
        {"input: <cancel>"},
        {"input: "},
        {"input: Regal", "input: <cancel>"},
        {"input: Regal", "input: drei"},
        {"input: Regal", "input: -1"},
        {"input: Regal", "input: 10001"},
        {"input: Regal", "input: 3", "input: <cancel>"},
        {"input: Regal", "input: 3", "input: Fach", "input: 2,5"},
    };
    const QStringList before = dump();
    for (const auto &answers : scripts) {
        SCOPED_TRACE(answers.size());
        // These three answers are valid and the same in each round, so the abort comes from the
        // answers appended after them.
        QStringList lines{u("msgbox: Manuell"), u("input: 2"), u("msgbox: Ende")};
        for (const char *a : answers)
            lines << u(a);
        script(lines);
        const int since = mark();
        mHelper::createStandorte(u("5"));
        EXPECT_EQ(dump(), before);
        // The two boxes are the choice between hand and list and the choice between start and end.
        // A third would be an error message, and these aborts are meant to be silent.
        EXPECT_EQ(kindsSince(since).count(u("msgbox")), 2) << "only the two questions";
    }
}

TEST_P(StandortTest, ANumberOfLevelsThatIsNoNumberIsNamed)
{
    const QStringList before = dump();
    // Unlike the later questions, this one does not end silently: a word, a cancel, 0 and 15 all
    // lead to the same message. It ends the run before the question about start or end, so the
    // script holds just the OK after it.
    for (const char *answer : {"input: abc", "input: <cancel>", "input: 0", "input: 15"}) {
        SCOPED_TRACE(answer);
        script({u("msgbox: Manuell"), u(answer), u("msgbox: OK")});
        const int since = mark();
        mHelper::createStandorte(u("5"));
        EXPECT_EQ(texts(since).last(), u("Sie müssen eine Zahl eingeben!"));
        EXPECT_EQ(dump(), before);
    }
}

TEST_P(StandortTest, AFailureOfTheLastStatementLeavesTheTableAsItWas)
{
    // The database itself refuses any row named "Box2". That name first arises on the third level,
    // when shelves and compartments have been inserted, so the earlier levels must be taken back
    // along with it.
    refuseInserts("tbStandort", u("new.Standort_Bezeichnung = 'Box2'"));
    script({u("msgbox: Manuell"), u("input: 3"), u("msgbox: Ende"), u("input: Regal"),
            u("input: 2"), u("input: Fach"), u("input: 2"), u("input: Box"), u("input: 2"),
            u("error: 2")});
    const QStringList before = dump();
    mHelper::createStandorte(u("5"));
    // The refusal is lifted before the checks, so it does not outlast the run it was made for.
    allowInserts("tbStandort");
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(markedRows(), 0);
}

// ------------------------------------------------------------ list import

TEST_P(StandortTest, AListNestsEachNameBelowTheLastOfTheColumnToItsLeft)
{
    // Both line endings must give the same tree, so the whole import runs once for each.
    for (const char *ends : {"\r\n", "\n"}) {
        SCOPED_TRACE(ends[0] == '\r' ? "CR LF" : "LF");
        // Clears the rows of the first round, since the names looked up below have to be unique
        // again. The two listed ids belong to rows that must remain.
        execRaw(u("DELETE FROM tbStandort WHERE ID_Standort >= 1000 AND ID_Standort NOT IN "
                  "(2016982671, 1273563014)"));
        const QString eol = u(ends);
        const QString path = dataPath(u("liste.txt"));
        // The column gives the depth, and an empty cell leaves the parent of the lines before it
        // in force: "Regal A" falls below "Halle 1", and both compartments below "Regal A". The
        // empty line and the line "0" make no location. The last line holds three levels at once,
        // each cell being the parent of the next.
        writeBytes(path, (u("Halle 1;;") + eol + u(";Regal A;") + eol + u(";;Fach 1") + eol +
                          u(";;Fach 2") + eol + u("") + eol + u("0") + eol +
                          u("Halle 2;Regal B;Fach 1") + eol)
                             .toLatin1());
        script({u("msgbox: OK")});
        const int since = mark();
        mHelper::createStandorteByList(path, 5);
        EXPECT_EQ(texts(since), QStringList{u("Standorte erzeugt.")});
        // The new children start at 1 beside the existing ones.
        EXPECT_EQ(childrenOf(5), u("Alt1:1:3,Halle 1:1:3,Alt2:2:3,Halle 2:2:3,Alt3:3:3,Alt4:4:3,"
                                   "Alt5:5:3"));
        // "Raum 5" is on level 2, so the three columns land on the levels 3, 4 and 5.
        EXPECT_EQ(childrenOfNamed("Halle 1"), u("Regal A:1:4"));
        EXPECT_EQ(childrenOfNamed("Regal A"), u("Fach 1:1:5,Fach 2:2:5"));
        EXPECT_EQ(childrenOfNamed("Halle 2"), u("Regal B:1:4"));
        EXPECT_EQ(childrenOfNamed("Regal B"), u("Fach 1:1:5"));
    }
}

TEST_P(StandortTest, AListCellBeyondTheFirstLinesColumnsIsReportedAndDropped)
{
    const QString path = dataPath(u("liste.txt"));
    // The first line has one cell, which fixes the width of the list at one column. "Regal A" is
    // in the second column and has no room.
    writeBytes(path, "Halle 1\r\n;Regal A\r\nHalle 2\r\n");
    // Answer 1 in the error dialog goes on: the cell is dropped, "Halle 2" after it is still read,
    // and the closing message appears. The test after this one gives answer 2 for the same file.
    script({u("error: 1"), u("msgbox: OK")});
    const int since = mark();
    mHelper::createStandorteByList(path, 6);
    EXPECT_EQ(kindsSince(since), (QStringList{u("error"), u("msgbox")}));
    EXPECT_EQ(childrenOf(6), u("Halle 1:1:3,Halle 2:2:3"));
}

TEST_P(StandortTest, LeavingTheListsErrorDialogCreatesNothingAndSaysNothing)
{
    const QString path = dataPath(u("liste.txt"));
    writeBytes(path, "Halle 1\r\n;Regal A\r\nHalle 2\r\n");
    // Answer 2 leaves the import. "Halle 1" had been read without trouble by then and still is not
    // written, and the closing message does not appear either.
    script({u("error: 2")});
    const QStringList before = dump();
    const int since = mark();
    mHelper::createStandorteByList(path, 6);
    EXPECT_EQ(kindsSince(since), QStringList{u("error")});
    EXPECT_EQ(dump(), before);
}

TEST_P(StandortTest, AListOfManyStatementsLinksEveryRowToItsOwnParent)
{
    // 600 halls with two shelves each and a box in the first shelf: more
    // rows than one statement takes and more parents than one IN list.
    QByteArray text;
    // Each hall makes four lines, so 600 halls make 2400 rows. The box comes between the two
    // shelves and belongs to the first one; the second shelf then has to go back up to its hall.
    for (int hall = 1; hall <= 600; ++hall) {
        const QByteArray h = QByteArray::number(hall);
        text += "Halle " + h + ";;\r\n;Regal " + h + ".1;\r\n;;Box " + h + ".1.1\r\n;Regal " +
                h + ".2;\r\n";
    }
    const QString path = dataPath(u("liste.txt"));
    writeBytes(path, text);
    script({u("msgbox: OK")});
    const qint64 rowsBefore = rowCount();
    mHelper::createStandorteByList(path, 6);
    EXPECT_EQ(rowCount() - rowsBefore, 2400);
    // Each child's name begins with its parent's number, and places count
    // from 1 below each parent.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStandort c, tbStandort p WHERE "
                          "c.Standort_Nr = p.ID_Standort AND p.Standort_Nr = 6 AND "
                          "c.Standort_Bezeichnung = 'Regal ' || SUBSTR(p.Standort_Bezeichnung, 7) "
                          "|| '.' || CAST(c.Sortierung AS VARCHAR(10)) AND c.Standort_Kat = 4"))
                  .toInt(),
              1200);
    // The same one level deeper: "Box 17.1.1" must hang below "Regal 17.1", which has place 1. A
    // box below a second shelf would not be counted.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStandort b, tbStandort c WHERE "
                          "b.Standort_Nr = c.ID_Standort AND b.Standort_Kat = 5 AND "
                          "b.Sortierung = 1 AND b.Standort_Bezeichnung = 'Box ' || "
                          "SUBSTR(c.Standort_Bezeichnung, 7) || '.1' AND c.Sortierung = 1"))
                  .toInt(),
              600);
    // The last hall is looked at by itself, as it would suffer first if the remainder after the
    // last full statement were lost.
    EXPECT_EQ(childrenOfNamed("Halle 600"), u("Regal 600.1:1:4,Regal 600.2:2:4"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStandort WHERE Standort_Nr = 6")).toInt(), 600);
}

TEST_P(StandortTest, AListCellWithoutParentRefusesTheWholeFile)
{
    const QString path = dataPath(u("liste.txt"));
    // The second line fills column 3, but column 2 has had no entry so far, so there is no parent
    // to hang "Fach 1" on. The message counts lines and columns from 1. "Halle 1" would be valid,
    // yet the dump shows that it is not written either.
    writeBytes(path, "Halle 1;;\r\n;;Fach 1\r\n");
    script({u("msgbox: OK")});
    const QStringList before = dump();
    const int since = mark();
    mHelper::createStandorteByList(path, 6);
    EXPECT_EQ(texts(since), QStringList{u("Die Liste kann nicht eingelesen werden: In Zeile 2, "
                                          "Spalte 3 steht ein Standort ohne übergeordneten "
                                          "Standort.")});
    EXPECT_EQ(dump(), before);
}

TEST_P(StandortTest, AMissingListFileWritesNothingAndSaysSo)
{
    script({u("msgbox: OK")});
    const QStringList before = dump();
    const int since = mark();
    mHelper::createStandorteByList(dataPath(u("fehlt.txt")), 6);
    // The closing message is the same as after a list that made rows, so by itself it does not
    // prove that anything was created. The dump is what shows that the table is unchanged.
    EXPECT_EQ(texts(since), QStringList{u("Standorte erzeugt.")});
    EXPECT_EQ(dump(), before);
}

TEST_P(StandortTest, ARefusedListRowLeavesNoPartOfTheList)
{
    const QString path = dataPath(u("liste.txt"));
    writeBytes(path, "Halle 1;\r\n;Regal A\r\n;Regal B\r\n");
    // The third row is the refused one. "Halle 1" and "Regal A" come before it, so the unchanged
    // dump shows that the list is written as one unit and not line by line.
    refuseInserts("tbStandort", u("new.Standort_Bezeichnung = 'Regal B'"));
    script({u("error: 2")});
    const QStringList before = dump();
    mHelper::createStandorteByList(path, 6);
    allowInserts("tbStandort");
    EXPECT_EQ(dump(), before);
}

// ------------------------------------------------------------ renaming

TEST_P(StandortTest, RenameStoresTheNameAsTypedAndLeavesTheDate)
{
    // An apostrophe, a percent sign and double quotes each have a meaning in a statement or in a
    // text pattern. They must arrive in the column as typed, neither doubled nor dropped.
    for (const char *name : {"Müller's Regal", "100% Ton", "Halle \"Süd\""}) {
        SCOPED_TRACE(name);
        script({u("input: ") + u(name)});
        mHelper::renameStandort(u("6"));
        EXPECT_EQ(scalarRaw(u("SELECT Standort_Bezeichnung FROM tbStandort WHERE ID_Standort = 6"))
                      .toString(),
                  u(name));
    }
    // The last input box was opened for the third name, so its default is the second one. This
    // shows that the box offers the name currently stored.
    EXPECT_EQ(dialogs().transcript().last().value(u("default")).toString(), u("100% Ton"));
    EXPECT_EQ(dialogs().transcript().last().value(u("title")).toString(), u("Neue Bezeichnung"));
    // The rows were filled with 2020-05-01. After three renames the date must still be that one,
    // as a rename does not count as a change of the location.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStandort WHERE ID_Standort = 6 AND "
                          "LastChange < '2020-05-02'"))
                  .toInt(),
              1);
    const QStringList before = dump();
    // An empty name and a cancel have the same effect: the old name stays.
    for (const char *answer : {"input: ", "input: <cancel>"}) {
        script({u(answer)});
        mHelper::renameStandort(u("6"));
        EXPECT_EQ(dump(), before);
    }
}

TEST_P(StandortTest, ARenameTakesNoMoreThanTheColumnHolds)
{
    // The umlaut takes two bytes in UTF-8, so cutting after 255 bytes would keep about 127
    // characters. 255 are expected, which shows that characters are counted. The closing Z lies
    // beyond the limit and must be gone.
    const QString typed = QString(299, QChar(0xe4)) + u("Z"); // 300 characters
    script({u("input: ") + typed});
    const int since = mark();
    mHelper::renameStandort(u("6"));
    // The single input box shows that the name is shortened before it reaches the database; a
    // refused statement would have brought up the error dialog.
    EXPECT_EQ(kindsSince(since), QStringList{u("input")}) << "no error report";
    EXPECT_EQ(scalarRaw(u("SELECT Standort_Bezeichnung FROM tbStandort WHERE ID_Standort = 6"))
                  .toString(),
              QString(255, QChar(0xe4)));
}

// ------------------------------------------------------------ the statements

TEST(StandortChainsText, TheChainJoinsOneCopyPerLevel)
{
    // The argument is the number of steps down, so 2 names three copies of the table: s0 for the
    // start and one more for each step.
    EXPECT_EQ(StandortChains::chainTables(2), u("tbStandort s0, tbStandort s1, tbStandort s2"));
    // There is one placeholder, for the id at the top. Each further copy is tied to the one before
    // it; a missing link would combine unrelated rows.
    EXPECT_EQ(StandortChains::chainCondition(2),
              u("s0.ID_Standort = ? AND s1.Standort_Nr = s0.ID_Standort AND s2.Standort_Nr = "
                "s1.ID_Standort"));
}

TEST(StandortListParse, RowsNameTheirParentRowAndTheirPlace)
{
    // The text mixes all three line endings, and the lone carriage return before H must end a line
    // as well.
    const StandortList::Result r = StandortList::parse(u("A;;\r\n;B;\r\n;;C\r\n;;D\r\nE;F;G\rH\n"));
    // Stops here if parsing failed, since the rows would then tell nothing.
    ASSERT_EQ(r.problem, StandortList::Problem::None);
    QStringList got;
    for (const auto &row : r.rows)
        got << row.name + u("/") + QString::number(row.column) + u("/") +
                   QString::number(row.parent) + u("/") + QString::number(row.place);
    // Each entry is name/column/parent/place. The parent is the index of a row in this result, or
    // -1 at the top: D has parent 1, which is B, and is its second child. F points to 4, the index
    // of E, and not to an earlier row in column 0.
    EXPECT_EQ(got, (QStringList{u("A/0/-1/1"), u("B/1/0/1"), u("C/2/1/1"), u("D/2/1/2"),
                                u("E/0/-1/2"), u("F/1/4/1"), u("G/2/5/1"), u("H/0/-1/3")}));
}

// ------------------------------------------------------------ the main window's entries

class StandortPopups : public StandortTest
{
protected:
    // Adds a loaded main window to the filled tree. The window is registered with Module1 before
    // load() runs, and user 1 is the administrator, the one for whom the entries do anything. The
    // skip has to be checked again here because the base method returns normally.
    void SetUp() override
    {
        StandortTest::SetUp();
        if (IsSkipped())
            return;
        main = new frmMain;
        Module1::setMainWindow(main);
        main->load();
        Navigation::setAktUserID(1);
    }
    // The window goes before the base class clears up, so it does not outlive the test's database.
    // After a skip the pointer is null and the delete does nothing. The user id is global state,
    // so it is set back to 0 for the tests that follow.
    void TearDown() override
    {
        delete main.data();
        Navigation::setAktUserID(0);
        StandortTest::TearDown();
    }
    // Hands the location to the entries, triggers one and returns the Tag
    // left behind.
    QString choose(const char *entry, const QString &location)
    {
        // All three entries read the location from the Tag of this one action, whichever of them
        // is triggered. A test therefore sets it here for creating and renaming too.
        QAction *holder = main->findChild<QAction *>(u("mnuPopUpDeleteStandort"));
        holder->setProperty("Tag", location);
        QAction *a = main->findChild<QAction *>(u(entry));
        EXPECT_TRUE(a && a->isEnabled()) << entry;
        a->trigger();
        // Callers compare this with an empty string: an entry must clear the Tag when it is done,
        // or a later call could act on an old location.
        return holder->property("Tag").toString();
    }
    // The rows as the database's own shell prints them.
    QStringList shellDump()
    {
        // Unlike dump(), this selects all columns including LastChange, and it reads through
        // another program instead of the test's connection. The list stays empty where that shell
        // cannot be used, and callers take that as the sign to stop.
        QStringList rows;
        shellRows(u("SELECT * FROM tbStandort ORDER BY ID_Standort"), rows);
        return rows;
    }

    // Becomes null by itself if the window is destroyed during a test, so TearDown cannot delete
    // it twice.
    QPointer<frmMain> main;
};

TEST_P(StandortPopups, TheCreationAsksAllItsQuestionsAndMakesTheRows)
{
    // Starting from the menu puts one confirmation in front of the questions that createStandorte
    // asks itself.
    script({u("msgbox: Ja"), u("msgbox: Manuell"), u("input: 2"), u("msgbox: Ende"),
            u("input: Regal"), u("input: 3"), u("input: Fach"), u("input: 2")});
    const qint64 before = rowCount();
    const int since = mark();
    EXPECT_EQ(choose("mnuPopUpNewStandort", u("5")), QString());
    // The exact list fixes the number and the order of the questions: eight in all, with name
    // before count on each level.
    EXPECT_EQ(texts(since),
              (QStringList{u("Achtung!\r\nSie sind im Begriff neue Standort zu erzeugen.\r\nSind "
                             "Sie sicher? "),
                           u("Möchten Sie die Standorte manuell erzeugen\roder eine Liste "
                             "einlesen?"),
                           u("Wieviele Ebenen sollen erzeugt werden?"),
                           u("Sollen die neuen Standorte am Anfang\roder am Ende eingefügt "
                             "werden?"),
                           u("Wie ist die Bezeichnung für die 1. Ebene?"),
                           u("Wie viele Einträge sollen für die 1. Ebene erzeugt werden?"),
                           u("Wie ist die Bezeichnung für die 2. Ebene?"),
                           u("Wie viele Einträge sollen für die 2. Ebene erzeugt werden?")}));
    const auto &t = dialogs().transcript();
    // The run wrote the last eight entries, so the confirmation is at size - 8, the choice between
    // hand and list at size - 7 and the question about the place at size - 5.
    const QJsonObject &first = t.at(t.size() - 8);
    EXPECT_EQ(first.value(u("title")).toString(), u("Erzeugen von Standorten"));
    EXPECT_EQ(first.value(u("icon")).toString(), u("warning"));
    EXPECT_EQ(t.at(t.size() - 7).value(u("title")).toString(), u("Standorte erzeugen"));
    EXPECT_EQ(t.at(t.size() - 5).value(u("title")).toString(), u("Sortierung"));
    EXPECT_EQ(rowCount() - before, 9);

    QStringList rows;
    // Where the shell is not available the test ends here without a failure. Once this call has
    // worked, the later ones are asserted.
    if (!shellRows(u("SELECT Standort_Bezeichnung, Sortierung, Standort_Kat FROM tbStandort WHERE "
                     "Standort_Nr = 5 AND Sortierung > 5 ORDER BY Sortierung"),
                   rows))
        return;
    EXPECT_EQ(rows, (QStringList{u("Regal6|6|3"), u("Regal7|7|3"), u("Regal8|8|3")}));
    // Goes from the compartments to their shelves and picks the new shelves by place, since the
    // old children keep the places 1 to 5. Ordering by the shelf first keeps the two compartments
    // of a shelf together.
    ASSERT_TRUE(shellRows(u("SELECT f.Standort_Bezeichnung, f.Sortierung, f.Standort_Kat FROM "
                            "tbStandort f, tbStandort r WHERE f.Standort_Nr = r.ID_Standort AND "
                            "r.Standort_Nr = 5 AND r.Sortierung > 5 ORDER BY r.Sortierung, "
                            "f.Sortierung"),
                          rows));
    EXPECT_EQ(rows, (QStringList{u("Fach1|1|4"), u("Fach2|2|4"), u("Fach1|1|4"), u("Fach2|2|4"),
                                 u("Fach1|1|4"), u("Fach2|2|4")}));
    ASSERT_TRUE(
        shellRows(u("SELECT COUNT(*) FROM tbStandort WHERE LastChange < '1901-01-01'"), rows));
    EXPECT_EQ(rows, QStringList{u("0")});
}

TEST_P(StandortPopups, AListWrittenByPythonsCsvWriterComesInByteExact)
{
    // Without Python on the machine the test ends here and counts as passed.
    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (python.isEmpty())
        return;
    const QString path = dataPath(u("standorte.csv"));
    QProcess p;
    // The script writes cp1252 with CR LF, and the umlauts are passed as escapes so that the
    // command line stays plain ASCII. The first row has an empty second cell on purpose: it makes
    // the list two columns wide, so the name in the second column of the next row is accepted.
    p.start(python, {u("-c"),
                     u("import csv,sys\n"
                       "with open(sys.argv[1], 'w', encoding='cp1252', newline='') as f:\n"
                       "    w = csv.writer(f, delimiter=';', lineterminator='\\r\\n')\n"
                       "    w.writerow(['Gef\\u00e4\\u00df', ''])\n"
                       "    w.writerow(['', \"M\\u00fcller's Regal\"])\n"),
                     path});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Makes sure the umlauts are single bytes in the file. If they were written as UTF-8, the
    // import would be tested with the wrong input.
    ASSERT_TRUE(readBytes(path).contains("Gef\xe4\xdf"));
    script({u("msgbox: Ja"), u("msgbox: Liste"), u("file: ") + path, u("msgbox: OK")});
    const int since = mark();
    choose("mnuPopUpNewStandort", u("6"));
    EXPECT_EQ(texts(since).last(), u("Standorte erzeugt."));
    QStringList rows;
    // Takes the children of location 6 and the children of those, so both imported levels come
    // back in one result. The level orders them.
    if (!shellRows(u("SELECT c.Standort_Bezeichnung, c.Standort_Kat, c.Sortierung FROM tbStandort "
                     "c, tbStandort p WHERE c.Standort_Nr = p.ID_Standort AND (p.ID_Standort = 6 "
                     "OR p.Standort_Nr = 6) ORDER BY c.Standort_Kat"),
                   rows))
        return;
    EXPECT_EQ(rows, (QStringList{u("Gefäß|3|1"), u("Müller's Regal|4|1")}));
    const auto &t = dialogs().transcript();
    // The closing message is the last entry of the transcript, so the file dialog is the one
    // before it.
    EXPECT_EQ(t.at(t.size() - 2).value(u("title")).toString(), u("Datei wählen"));
}

TEST_P(StandortPopups, ARefusedDeleteLeavesTheTableAndPutsTheIdOnTheClipboard)
{
    // The find is at Alt1, two levels below the "Magazin" that is to be deleted.
    archive(4711, "ZEB2004", 51);
    const QStringList before = shellDump();
    // An empty dump means that the shell is missing, and comparing two empty lists would prove
    // nothing.
    if (before.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(u("vorher"));
    script({u("msgbox: Ja"), u("msgbox: OK")});
    const int since = mark();
    // The Tag is emptied after a refusal just as after a success.
    EXPECT_EQ(choose("mnuPopUpDeleteStandort", u("1")), QString());
    EXPECT_EQ(texts(since),
              (QStringList{u("Achtung!\r\nSie sind im Begriff den Standort und alle Standorte "
                             "darunter \r\ndauerhaft zu löschen.\r\nDieser Vorgang kann nicht "
                             "rückgängig gemacht werden.\r\nSind Sie sicher? "),
                           u("Es befinden sich noch Objekte an den zu löschenden Standorten")}));
    EXPECT_EQ(dialogs().transcript().at(dialogs().transcript().size() - 2).value(u("title")),
              u("Löschen von Standorten"));
    // Again the id of the chosen location, 1, and not 51 where the find is.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u("1"));
    EXPECT_EQ(shellDump(), before);
}

TEST_P(StandortPopups, OnlyTheAdministratorsYesChangesAndEveryEntryEmptiesTheTag)
{
    const QStringList before = dump();
    // Another user: no question, nothing changes.
    Navigation::setAktUserID(2);
    for (const char *entry :
         {"mnuPopUpRenameStandort", "mnuPopUpNewStandort", "mnuPopUpDeleteStandort"}) {
        SCOPED_TRACE(entry);
        const int since = mark();
        EXPECT_EQ(choose(entry, u("6")), QString());
        EXPECT_TRUE(texts(since).isEmpty());
    }
    Navigation::setAktUserID(1);
    // Renaming is missing here because it has no yes or no question; its input box can be
    // cancelled instead.
    for (const char *entry : {"mnuPopUpNewStandort", "mnuPopUpDeleteStandort"}) {
        SCOPED_TRACE(entry);
        script({u("msgbox: Nein")});
        EXPECT_EQ(choose(entry, u("6")), QString());
    }
    // Checked once for all five attempts so far, three by the other user and two answered with no.
    EXPECT_EQ(dump(), before);
    script({u("input: Halle Süd")});
    EXPECT_EQ(choose("mnuPopUpRenameStandort", u("6")), QString());
    EXPECT_EQ(scalarRaw(u("SELECT Standort_Bezeichnung FROM tbStandort WHERE ID_Standort = 6"))
                  .toString(),
              u("Halle Süd"));
    // One answer is enough: no find is at location 6, so the confirmation is not followed by a
    // refusal.
    script({u("msgbox: Ja")});
    EXPECT_EQ(choose("mnuPopUpDeleteStandort", u("6")), QString());
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbStandort WHERE ID_Standort = 6")).toInt(), 0);
}

// Parameterized tests run only for a suite that is instantiated, and a derived fixture does not
// inherit this from its base. Each of the two fixtures therefore needs its own line. The two plain
// text tests above need no database and run once.
SEDIMO_DB_BACKENDS(StandortTest);
SEDIMO_DB_BACKENDS(StandortPopups);

} // namespace
