/*
 * Runs the same checks over two tables of detail rows by driving each table's add, remove and read
 * functions from Module1 through one list of function pointers. The fixture first stores a few
 * selection entries, main entries with their sub-entries. Each test then adds rows for one or two
 * owners and checks the result either with SQL of its own or through the reader under test. The
 * last two tests call the readers directly, because the two tables promise different row orders.
 */
#include "DetailRowsFixture.h"
#include "core/db/Module1_waretypes.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"

namespace {

using AddTemplateFn = void (*)(qint32, qint32, qint32);
using ReadFn = Recordset (*)(qint32, qint32);

// The add and remove functions take owner, main entry and sub-entry in that order, the read
// function owner and main entry. The two names are pasted into SQL text, so they must be the real
// table and column names.
struct TemplateTable
{
    const char *table;
    const char *owner;
    AddTemplateFn add;
    AddTemplateFn remove;
    ReadFn read;
};

const TemplateTable kTemplateTables[] = {
    {"tbWarenDetails", "WarenartID", Module1::setzeFndWADetails, Module1::deleteFndWADetail,
     Module1::getFndWADetailsRs},
    {"tbRestBearbSchritteDetails", "RestSchrittID", Module1::setzeFndBFDetails,
     Module1::deleteFndBFDetail, Module1::getFndBFDetailsRs},
};

class WareTypes : public DetailRowsTest
{
protected:
    void SetUp() override
    {
        DetailRowsTest::SetUp();
        // A skip in the base SetUp only leaves that function, so without this check the inserts
        // below would still run.
        if (IsSkipped())
            return;
        // Entries 11 and 12 belong to main entry 10, and 21 belongs to 20. "Form" has the higher
        // ID but the lower text, so the order tests can tell sorting by text from sorting by ID.
        addAuswahl(10, QStringLiteral("Oberfläche"), 100, 1);
        addAuswahl(20, QStringLiteral("Form"), 100, 2);
        addAuswahl(11, QStringLiteral("glatt"), 10, 1);
        addAuswahl(12, QStringLiteral("rau"), 10, 2);
        addAuswahl(21, QStringLiteral("Topf"), 20, 1);
    }

    // Gives an owner's stored rows as "main/sub" pairs, for example "10/11 10/12". It reads the
    // table itself and sorts by sub-entry, so neither the readers nor the order of adding can
    // affect the result; no rows give an empty string.
    QString rows(const TemplateTable &t, int id)
    {
        Recordset rs = Navigation::executeSQL(
            QStringLiteral("SELECT FndDetailAuswahlHauptID, FndDetailAuswahlID FROM %1 WHERE %2 = %3 "
                           "ORDER BY FndDetailAuswahlID")
                .arg(QString::fromLatin1(t.table), QString::fromLatin1(t.owner))
                .arg(id));
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + QLatin1Char('/') + rs.field(1).toString();
        return out.join(QLatin1Char(' '));
    }

    static QStringList column(Recordset rs, int index)
    {
        // The recordset is a handle: start from its first row on every call.
        if (rs.recordCount() > 0)
            rs.moveFirst();
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(index).toString();
        return out;
    }
};

TEST_P(WareTypes, AddingAnEntryTheTemplateHoldsKeepsItsMainEntry)
{
    for (const TemplateTable &t : kTemplateTables) {
        SCOPED_TRACE(t.table);
        t.add(1, 10, 11);
        // Owner 1 already holds 11 under 10, so this call must neither move that row to 20 nor add
        // a second one.
        t.add(1, 20, 11);
        t.add(1, 10, 12);
        // The check for an existing entry is per owner: owner 2 has no 11 yet, so here main entry
        // 20 is stored.
        t.add(2, 20, 11);
        EXPECT_EQ(rows(t, 1), QStringLiteral("10/11 10/12"));
        EXPECT_EQ(rows(t, 2), QStringLiteral("20/11"));
        // Time stamp and GUID on every database.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LastChange IS NULL OR "
                                       "mGUID IS NULL")
                            .arg(QString::fromLatin1(t.table))),
                  0);
    }
}

TEST_P(WareTypes, RemovingARowNamesItsMainEntry)
{
    for (const TemplateTable &t : kTemplateTables) {
        SCOPED_TRACE(t.table);
        t.add(1, 10, 11);
        t.add(1, 10, 12);
        t.remove(1, 20, 11); // stored under 10: stays
        EXPECT_EQ(rows(t, 1), QStringLiteral("10/11 10/12"));
        t.remove(1, 10, 11);
        EXPECT_EQ(rows(t, 1), QStringLiteral("10/12"));
    }
}

TEST_P(WareTypes, ReadersGiveTheRowsOfAMainEntry)
{
    for (const TemplateTable &t : kTemplateTables) {
        SCOPED_TRACE(t.table);
        t.add(1, 10, 11);
        t.add(1, 20, 21);
        t.add(1, 10, 12);
        t.add(2, 10, 11);
        Recordset rs = t.read(1, 10);
        QStringList subs = column(rs, rs.fieldIndex(QStringLiteral("FndDetailAuswahlID")));
        // This test leaves the order open; it only wants 11 and 12, without 21 of the other main
        // entry and without a second 11 from owner 2.
        subs.sort();
        EXPECT_EQ(subs, QStringList({QStringLiteral("11"), QStringLiteral("12")}));
    }
}

TEST_P(WareTypes, WareTypeRowsComeInTheOrderOfTheirMainTexts)
{
    Module1::setzeFndWADetails(1, 10, 11);
    Module1::setzeFndWADetails(1, 20, 21);
    // Main entry 0 asks for the rows of all main entries. Column 0 is then the main text and
    // column 1 the sub-entry's ID.
    Recordset rs = Module1::getFndWADetailsRs(1, 0);
    EXPECT_EQ(column(rs, 0), QStringList({QStringLiteral("Form"), QStringLiteral("Oberfläche")}));
    EXPECT_EQ(column(rs, 1), QStringList({QStringLiteral("21"), QStringLiteral("11")}));
}

TEST_P(WareTypes, SequenceStepsComeInTheOrderTheyWereAdded)
{
    // Step 11 last; 12 and 21 at the same moment, so by their main texts.
    const struct
    {
        int haupt, sub, second;
    } steps[] = {{10, 11, 30}, {10, 12, 10}, {20, 21, 10}};
    for (const auto &s : steps) {
        Module1::setzeFndBFDetails(1, s.haupt, s.sub);
        // Replaces the time the add function stored, so the order does not hang on how fast the
        // test runs. The sub-entry alone picks the row, since each occurs once. Sorted by time, 21
        // and 12 (second 10) come before 11 (second 30), although 11 was added first.
        execRaw(QStringLiteral("UPDATE tbRestBearbSchritteDetails SET LastChange = %1 WHERE "
                               "FndDetailAuswahlID = %2")
                    .arg(at(s.second))
                    .arg(s.sub));
    }
    Recordset rs = Module1::getFndBFDetailsRs(1, 0);
    EXPECT_EQ(column(rs, 1),
              QStringList({QStringLiteral("21"), QStringLiteral("12"), QStringLiteral("11")}));
    EXPECT_EQ(column(rs, 0), QStringList({QStringLiteral("Form"), QStringLiteral("Oberfläche"),
                                          QStringLiteral("Oberfläche")}));
}

SEDIMO_DB_BACKENDS(WareTypes);

} // namespace
