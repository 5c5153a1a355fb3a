/*
 * Tests the detail rows of finds: properties, restoration steps and measures, along with the staff
 * rows of the diary where the deletion protocol treats them alike. Properties and restoration
 * steps lie in two tables of the same shape, so the tests for adding and removing run over a table
 * of function pointers and expect the same from both. Further tests cover the protocol, the
 * property reader, the restoration summary and the reports of failed calls. The selection entries
 * are filled in before each test, because reader and summary take their texts and their order from
 * them.
 */
#include "DetailRowsFixture.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/db/Module1_diary.h"
#include "core/db/Module1_finddetails.h"
#include "core/db/Module1_measures.h"
#include "core/db/Module1_waretypes.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/Navigation_values.h"

#include <QSet>
#include <functional>

namespace {

using AddFn = void (*)(qint32, qint32, qint32, qint16);
using DeleteKindFn = void (*)(qint32, qint16);
using DeleteOneFn = void (*)(qint32, qint32, qint32);

// One table with the functions that write to it. add takes find, main entry, sub entry and kind;
// deleteOne takes find, main entry and sub entry. The ids have the same type, so the compiler does
// not notice when two of them are swapped.
struct DetailTable
{
    const char *table;
    AddFn add;
    DeleteKindFn deleteKind;
    DeleteOneFn deleteOne;
};

// The name goes into the SQL of rows(), so it has to be the table that the functions beside it
// write to.
const DetailTable kTables[] = {
    {"tbFundDetails", Module1::setzeEinzelFndDetails, Module1::deleteEinzelFndDetails,
     Module1::deleteEinzelFndDetail},
    {"tbFundRestDetails", Module1::setzeEinzelFndRestDetails, Module1::deleteEinzelFndRestDetails,
     Module1::deleteEinzelFndRestDetail},
};

class FindDetails : public DetailRowsTest
{
protected:
    void SetUp() override
    {
        DetailRowsTest::SetUp();
        // A skip in the base class does not end this function, so it has to return before it
        // touches the database.
        if (IsSkipped())
            return;
        // Main entries and their sub entries; 30 and 40 share a text with 10.
        addAuswahl(10, QStringLiteral("Reinigung"), 100, 1);
        // The last two numbers are category and position. The reader sorts by them, so entry 30
        // with category 50 comes before 10 and 20 with category 100.
        addAuswahl(20, QStringLiteral("Festigung"), 100, 2);
        addAuswahl(30, QStringLiteral("Dokumentation"), 50, 1);
        addAuswahl(40, QStringLiteral("Reinigung"), 100, 4);
        // A sub entry carries the id of its main entry as its category: 11 and 12 have 10.
        addAuswahl(11, QStringLiteral("trocken"), 10, 1);
        addAuswahl(12, QStringLiteral("nass"), 10, 2);
        addAuswahl(21, QStringLiteral("Paraloid"), 20, 1);
        addAuswahl(22, QStringLiteral("Wachs"), 20, 2);
        addAuswahl(31, QStringLiteral("Foto"), 30, 1);
        addAuswahl(41, QStringLiteral("Bürste"), 40, 1);
    }

    // Gives the rows of one find as main entry/sub entry/kind, for example "10/11/1 10/12/2". They
    // are sorted by sub entry, so the text does not depend on the order in which the rows were
    // added.
    QString rows(const char *table, int fndID)
    {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat FROM ")
            + QString::fromLatin1(table) + QStringLiteral(" WHERE FndDetailFndID = ")
            + QString::number(fndID)
            + QStringLiteral(" ORDER BY FndDetailAuswahlID"));
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString()
                       + QLatin1Char('/') + rs.field(2).toString();
        return out.join(QLatin1Char(' '));
    }

    // Joins the values of one column with spaces, so it suits values that contain none themselves.
    // An empty recordset is not rewound and gives an empty text.
    static QString column(Recordset rs, int index)
    {
        // The recordset is a handle: start from its first row on every call.
        if (rs.recordCount() > 0)
            rs.moveFirst();
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(index).toString();
        return out.join(QLatin1Char(' '));
    }
};

// Find and sub entry together decide whether a row exists already. The second call therefore
// changes nothing: the row stays 10/11/1 and does not become 20/11/3. Four calls leave three rows.
TEST_P(FindDetails, AddingAnEntryTheFindHoldsKeepsItsFirstMainEntryAndKind)
{
    for (const DetailTable &t : kTables) {
        SCOPED_TRACE(t.table);
        t.add(1, 10, 11, 1);
        t.add(1, 20, 11, 3); // same entry under another main entry and kind
        t.add(1, 10, 12, 2);
        t.add(2, 10, 11, 1); // another find may hold it too
        EXPECT_EQ(rows(t.table, 1), QStringLiteral("10/11/1 10/12/2"));
        EXPECT_EQ(rows(t.table, 2), QStringLiteral("10/11/1"));

        // Every added row carries its own GUID, by the program on the server
        // and by the database on the file database.
        Recordset rs = Navigation::executeSQL(QStringLiteral("SELECT mGUID FROM ")
                                              + QString::fromLatin1(t.table));
        // A GUID used twice would be kept once in the set and make it smaller than the three rows.
        QSet<QString> guids;
        for (; !rs.isEOF(); rs.moveNext()) {
            EXPECT_EQ(rs.field(0).toString().size(), 38) << rs.field(0).toString().toStdString();
            guids.insert(rs.field(0).toString());
        }
        EXPECT_EQ(guids.size(), 3);
    }
}

// Removing kind 1 takes the entries 11 and 22, although they belong to different main entries.
// Kind 0 stands for all kinds and then takes the remaining 2 and 3. The row of find 2 must survive
// both calls.
TEST_P(FindDetails, RemovingByKindTakesOneKindOrWithZeroAllOfTheFind)
{
    for (const DetailTable &t : kTables) {
        SCOPED_TRACE(t.table);
        t.add(1, 10, 11, 1);
        t.add(1, 10, 12, 2);
        t.add(1, 20, 21, 3);
        t.add(1, 20, 22, 1);
        t.add(2, 10, 11, 1);

        t.deleteKind(1, 1);
        EXPECT_EQ(rows(t.table, 1), QStringLiteral("10/12/2 20/21/3"));
        t.deleteKind(1, 0);
        EXPECT_EQ(rows(t.table, 1), QString());
        EXPECT_EQ(rows(t.table, 2), QStringLiteral("10/11/1"));
    }
}

// The removal compares the main entry too, although find and sub entry already identify the row.
// With another main entry it removes nothing.
TEST_P(FindDetails, RemovingOneRowNeedsItsMainEntry)
{
    for (const DetailTable &t : kTables) {
        SCOPED_TRACE(t.table);
        t.add(1, 10, 11, 1);
        t.add(1, 10, 12, 1);
        t.deleteOne(1, 20, 11); // stored under 10: stays
        t.deleteOne(1, 10, 99); // no such row
        EXPECT_EQ(rows(t.table, 1), QStringLiteral("10/11/1 10/12/1"));
        t.deleteOne(1, 10, 11);
        EXPECT_EQ(rows(t.table, 1), QStringLiteral("10/12/1"));
    }
}

// While the deletion protocol is on, each single-row removal records its row
// for the server synchronisation; while it is off it records nothing. The
// row goes either way.
TEST_P(FindDetails, SingleRowRemovalsRecordTheirRowWhileTheDeletionProtocolIsOn)
{
    struct Case
    {
        const char *what;
        std::function<void()> remove;
        const char *countSql;
        // The six protocol columns joined by bars; the first part is also used to look the row up.
        // For the diary row the member comes before the entry, so deleteTagebuchMA(5, 7) is
        // recorded as 7|5.
        const char *protocolRow;
    } cases[] = {
        {"property", [] { Module1::deleteEinzelFndDetail(1, 10, 11); },
         "SELECT COUNT(*) FROM tbFundDetails", "tbFundDetails|1|11|-|-|0"},
        {"restoration step", [] { Module1::deleteEinzelFndRestDetail(1, 10, 11); },
         "SELECT COUNT(*) FROM tbFundRestDetails", "tbFundRestDetails|1|11|-|-|0"},
        {"measure", [] { Module1::deleteFndMasse(1, 501); }, "SELECT COUNT(*) FROM tbFndMasse",
         "tbFndMasse|1|501|-|-|0"},
        {"diary staff row", [] { Module1::deleteTagebuchMA(5, 7); },
         "SELECT COUNT(*) FROM tbTagebuchMAZuordnung", "tbTagebuchMAZuordnung|7|5|-|-|0"},
    };
    // The protocol is kept on this database (as on the server) for user 1.
    struct ProtocolOn
    {
        // Moves the protocol to the database kind under test for as long as the object lives.
        explicit ProtocolOn(int kind)
        {
            mDBHelper::setDeleteProtocolKind(kind);
            Module1::setIsExtendedMode(true);
        }
        // Also runs when a failed ASSERT leaves the test early, so the next test starts with kind
        // 2 and user 0 again.
        ~ProtocolOn()
        {
            mDBHelper::setDeleteProtocolKind(2);
            Navigation::setAktUserID(0);
        }
    } on(kind());
    // User 1 has the right to record, user 0 has not. The rows are created anew in both passes,
    // since each pass removes them.
    for (int user : {1, 0}) {
        Navigation::setAktUserID(user);
        // Otherwise user 0 would find the protocol rows of user 1, and the check for an empty
        // result would fail.
        execRaw(QStringLiteral("DELETE FROM tbStratDelProt"));
        Module1::setzeEinzelFndDetails(1, 10, 11, 1);
        Module1::setzeEinzelFndRestDetails(1, 10, 11, 1);
        execRaw(QStringLiteral("INSERT INTO tbFndMasse (FndMasseFndID, MasseBezeichnungID, "
                               "FndMasseWert) VALUES (1, 501, 2.5)"));
        execRaw(QStringLiteral(
            "INSERT INTO tbTagebuchMAZuordnung (TagebuchID, MAID) VALUES (5, 7)"));
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " as user " + std::to_string(user));
            c.remove();
            EXPECT_EQ(count(QString::fromLatin1(c.countSql)), 0);
            Recordset rs = Navigation::executeSQL(
                QStringLiteral("SELECT ProtTable, BFN1ID, BFN2ID, BFN1NAME, BFN2NAME, BEZUGID "
                               "FROM tbStratDelProt WHERE ProtTable = '")
                + QString::fromLatin1(QByteArray(c.protocolRow).split('|').first())
                + QStringLiteral("'"));
            if (user != 1) {
                EXPECT_TRUE(rs.isEOF()) << "no right 27: nothing recorded";
                continue;
            }
            // Ends the test when no row was recorded, because the fields are read next.
            ASSERT_FALSE(rs.isEOF());
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i)
                fields << rs.field(i).toString();
            EXPECT_EQ(fields.join(QLatin1Char('|')), QString::fromLatin1(c.protocolRow));
        }
    }
}

// The rows are added in mixed order, so a sorted result cannot come from the order of insertion.
TEST_P(FindDetails, PropertyReadersGiveTheRowsOfAMainEntryOrAllGroupedByMainEntry)
{
    Module1::setzeEinzelFndDetails(1, 20, 21, 1);
    Module1::setzeEinzelFndDetails(1, 10, 12, 2);
    Module1::setzeEinzelFndDetails(1, 10, 11, 1);
    Module1::setzeEinzelFndDetails(1, 30, 31, 3);
    Module1::setzeEinzelFndDetails(2, 10, 12, 1);

    // One main entry: its rows; the condition plays no part.
    Recordset one = Module1::getEinzelFndDetailsRs(1, 10, QStringLiteral("(FndDetailsKat = 99)"));
    QStringList subs = column(one, one.fieldIndex(QStringLiteral("FndDetailAuswahlID")))
                           .split(QLatin1Char(' '));
    // The order is not part of the check for a single main entry, so the ids are sorted before the
    // comparison.
    subs.sort();
    EXPECT_EQ(subs, QStringList({QStringLiteral("11"), QStringLiteral("12")}));

    // All main entries: by category, then position of the main entry, then of
    // the sub entry.
    Recordset all = Module1::getEinzelFndDetailsRs(1, 0, QString());
    // Without a condition there are three columns: the text of the main entry, the id of the sub
    // entry and the category.
    EXPECT_EQ(all.fieldCount(), 3);
    // The main text is repeated for each row. Entry 31 leads through category 50, then come 11 and
    // 12 under position 1 and 21 under position 2 of category 100.
    EXPECT_EQ(column(all, 0), QStringLiteral("Dokumentation Reinigung Reinigung Festigung"));
    EXPECT_EQ(column(all, 1), QStringLiteral("31 11 12 21"));
    EXPECT_EQ(column(all, 2), QStringLiteral("50 100 100 100"));

    // With a condition on the kind.
    Recordset kind1 = Module1::getEinzelFndDetailsRs(1, 0, QStringLiteral("(FndDetailsKat = 1)"));
    // With a condition the category column is left out. Of find 1, the entries 11 and 21 have kind
    // 1. Entry 12 has kind 1 for find 2, so it would show up here if the condition replaced the
    // one on the find.
    EXPECT_EQ(kind1.fieldCount(), 2);
    EXPECT_EQ(column(kind1, 1), QStringLiteral("11 21"));
}

// The unknown column makes the query fail. Once the error dialog is answered the caller gets a
// recordset that is not open, so it has to check isOpen before reading.
TEST_P(FindDetails, AFailedReadGivesNoRecordset)
{
    script({QStringLiteral("error: 2")});
    EXPECT_FALSE(Module1::getEinzelFndDetailsRs(1, 0, QStringLiteral("(GibtEsNicht = 1)")).isOpen());
}

// The summary follows the steps in the order of their time and starts a new group when the main
// text changes. The steps 11, 21, 12 thus give Reinigung, Festigung and Reinigung again. In
// find-spot mode they are gathered by main entry, and Reinigung appears once with "trocken, nass".
TEST_P(FindDetails, RestorationSummaryGroupsRunsOfMainTexts)
{
    struct Step
    {
        int haupt;
        int sub;
    };
    struct Case
    {
        const char *what;
        // In the second case Wachs is added before Paraloid although its position is higher, so
        // the expected text shows that time decides and not position.
        QList<Step> steps; // in the order they were added
        bool fndStMode;
        const char *expected;
    } cases[] = {
        {"no steps", {}, false, ""},
        {"one run ends without line break", {{20, 22}, {20, 21}}, false,
         "Festigung: Wachs, Paraloid. "},
        {"A, B, A gives three runs", {{10, 11}, {20, 21}, {10, 12}}, false,
         "Reinigung: trocken. \r\nFestigung: Paraloid. \r\nReinigung: nass. "},
        {"find-spot register: runs by main entry, no line break",
         {{10, 11}, {20, 21}, {10, 12}}, true, "Reinigung: trocken, nass. Festigung: Paraloid. "},
        {"equal texts of two main entries make one run", {{10, 11}, {40, 41}}, false,
         "Reinigung: trocken, Bürste. "},
    };
    // Each case gets a find of its own, from 101 on, so the steps of earlier cases do not mix in.
    int fndID = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ++fndID;
        int second = 0;
        for (const Step &s : c.steps) {
            Module1::setzeEinzelFndRestDetails(fndID, s.haupt, s.sub, 1);
            // The steps are written in quick succession, so their own times might not tell them
            // apart. Rising times are set by hand to fix the order that the summary relies on.
            execRaw(QStringLiteral("UPDATE tbFundRestDetails SET LastChange = %1 WHERE "
                                   "FndDetailFndID = %2 AND FndDetailAuswahlID = %3")
                        .arg(at(++second))
                        .arg(fndID)
                        .arg(s.sub));
        }
        // The mode outlasts the call, so it is set for each case. The last case needs it off again
        // after the find-spot case.
        Module1::setIsFndStMode(c.fndStMode);
        EXPECT_EQ(Module1::getRestBearbFromFnd(fndID), QString::fromUtf8(c.expected));
    }
}

// The writers and the summary hand their failures to the error dialog under
// their own names; leaving the summary gives an empty text.
TEST_P(FindDetails, FailuresReachTheErrorDialogUnderTheProcedureName)
{
    // With the tables gone, the calls below have to fail in the database.
    for (const char *table : {"tbFundDetails", "tbFundRestDetails", "tbFndMasse",
                              "tbWarenDetails", "tbRestBearbSchritteDetails",
                              "tbTagebuchMAZuordnung"})
        execRaw(QStringLiteral("DROP TABLE ") + QString::fromLatin1(table));
    struct Case
    {
        const char *proc;
        // The summary is the one call here whose result counts. Its lambda checks the empty text
        // itself, before the report is read.
        std::function<void()> call;
    } cases[] = {
        {"setzeEinzelFndDetails", [] { Module1::setzeEinzelFndDetails(1, 10, 11, 1); }},
        {"setzeEinzelFndRestDetails", [] { Module1::setzeEinzelFndRestDetails(1, 10, 11, 1); }},
        {"setzeFndMasse", [] { Module1::setzeFndMasse(1, 501, 2.5); }},
        {"setzeFndWADetails", [] { Module1::setzeFndWADetails(1, 10, 11); }},
        {"setzeFndBFDetails", [] { Module1::setzeFndBFDetails(1, 10, 11); }},
        {"setzeTagebuchMA",
         [] { Module1::setzeTagebuchMA(5, 7, FieldValue(QStringLiteral("K")), FieldValue()); }},
        {"getRestBearbFromFnd", [] { EXPECT_EQ(Module1::getRestBearbFromFnd(1), QString()); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.proc);
        // The failed query's own dialog, then the procedure's: both left.
        script({QStringLiteral("error: 2"), QStringLiteral("error: 2")});
        c.call();
        // The last report is that of the procedure, which comes after the one of the failed query.
        // Its name must be that of the called function, so renaming one means changing both.
        EXPECT_EQ(ErrPtnr::lastReport().modul, QStringLiteral("Module1"));
        EXPECT_EQ(ErrPtnr::lastReport().proc, QString::fromLatin1(c.proc));
    }
}

SEDIMO_DB_BACKENDS(FindDetails);

} // namespace
