// Text comparisons give the same answers on both database kinds: letter case
// does not count (umlauts included), while what the file database's German
// comparison tells apart stays apart ("ß" and "ss", a trailing blank), and
// Null matches nothing. The same rows, statements and lookups run on SQLite
// and PostgreSQL.
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_duplicates.h"
#include "core/db/Navigation_records.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"

namespace {

constexpr qint32 kAsg = 7;

class TextComparison : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTables({*Schema::table(u("tbBefund")), *Schema::table(u("tbShapeTags"))});
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr) VALUES (1, 'Grube', 7), "
                  "(2, 'Äpfel', 7), (3, 'Straße', 7), (4, 'Pfosten ', 7), (5, NULL, 7), "
                  "(6, '12a', 7)"));
    }

    // The ids of the rows a condition in the file database's dialect selects.
    QList<int> ids(const QString &where, const QVariantList &binds)
    {
        QList<int> out;
        try {
            Recordset rs = conn().query(
                u("SELECT BfnID FROM tbBefund WHERE ") + where + u(" ORDER BY BfnID"), binds);
            for (; !rs.isEOF(); rs.moveNext())
                out << rs.field(0).toLong();
        } catch (const SedimoError &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        return out;
    }

    // Adds a tag of that name to shape 1 (shape and name are the key);
    // false when the key refused it.
    bool addTag(int n, const QString &name)
    {
        try {
            conn().execute(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, mGUID, "
                             "lastChange) VALUES (1, ?, 0, 0, ?, Now())"),
                           {name, u("{00000000-0000-0000-0000-00000000000%1}").arg(n)});
            return true;
        } catch (const SedimoError &e) {
            EXPECT_EQ(e.dbFailure(), DbFailure::Duplicate) << e.description().toStdString();
            return false;
        }
    }
};

TEST_P(TextComparison, ConditionsIgnoreLetterCaseOnly)
{
    struct Case
    {
        const char *where;
        const char *value; // bound to "?"; nullptr: none
        QList<int> expected;
    };
    const Case cases[] = {
        {"BfnNr = 'grube'", nullptr, {1}},
        {"BfnNr = ?", "GRUBE", {1}},
        {"BfnNr = ?", "ÄPFEL", {2}},
        {"BfnNr = ?", "Apfel", {}}, // an umlaut is not its base letter
        {"BfnNr = ?", "STRAßE", {3}},
        {"BfnNr = ?", "STRAẞE", {3}}, // the capital sharp s
        {"BfnNr = ?", "Strasse", {}}, // "ß" is not "ss"
        {"BfnNr = ?", "pfosten", {}}, // a trailing blank counts
        {"BfnNr = ?", "PFOSTEN ", {4}},
        {"BfnNr = ?", "12A", {6}},
        {"BfnNr <> ?", "GRUBE", {2, 3, 4, 6}}, // Null is neither equal nor unequal
        {"BfnNr = Null", nullptr, {}},
        {"BfnNr IS NULL", nullptr, {5}},
        {"BfnNr IN ('grube', 'äpfel', 'strasse')", nullptr, {1, 2}},
        {"BfnNr NOT IN ('GRUBE', '12A')", nullptr, {2, 3, 4}},
        {"BfnNr IN (SELECT 'STRAßE')", nullptr, {3}},
        {"BfnNr LIKE ?", "äp%", {2}},
        {"BfnNr LIKE ?", "%RUB%", {1}},
        {"BfnNr LIKE ?", "strasse", {}},
        {"BfnNr LIKE ?", "pfosten", {}},
        {"BfnNr NOT LIKE ?", "%E%", {6}},
        {"BfnNr LIKE '%' & ? & '%'", "UB", {1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.where);
        SCOPED_TRACE(c.value ? c.value : "");
        const QVariantList binds = c.value ? QVariantList{u(c.value)} : QVariantList{};
        EXPECT_EQ(ids(u(c.where), binds), c.expected);
    }
}

TEST_P(TextComparison, DuplicateCheckAndGoToByNumberFollowTheSameRule)
{
    const QString tb = u("tbBefund");
    const QString col = u("BfnNr");
    const QString asg = u("BfnAsgNr");
    struct Case
    {
        const char *number;
        qint32 expected;
    };
    const Case cases[] = {
        {"GRUBE", 1},   {"äpfel", 2},   {"Apfel", 0},    {"STRAẞE", 3},
        {"Strasse", 0}, {"Pfosten", 0}, {"pfosten ", 4}, {"", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Navigation::isDoubleName(tb, col, u(c.number), asg, kAsg), c.expected);
        EXPECT_EQ(Navigation::getBfnID(u(c.number), kAsg), c.expected);
    }
}

TEST_P(TextComparison, UniqueNameRefusesTheSameNameInOtherLetterCase)
{
    // The file database's stored keys name no collation of the program, so that
    // standard tools can check and change the file; there a key refuses only the
    // exact same name, and the program's own duplicate checks (above) apply the
    // rule. The server's keys follow the rule themselves.
    EXPECT_TRUE(addTag(1, u("Äußere Grube")));
    EXPECT_EQ(addTag(2, u("äUßERE grube")), !isPostgres());
    EXPECT_FALSE(addTag(6, u("Äußere Grube")));
    EXPECT_TRUE(addTag(3, u("Äussere Grube")));
    EXPECT_TRUE(addTag(4, u("Äußere Grube ")));
    EXPECT_TRUE(addTag(5, u("Aussere Grube")));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbShapeTags")).toInt(), isPostgres() ? 4 : 5);
}

// Substring searches, replacements and the leading number of a text run on
// text columns of both kinds (the server refuses them in its comparison
// collation).
TEST_P(TextComparison, SubstringSearchesRunOnTextColumns)
{
    Recordset rs = conn().query(u("SELECT InStr(BfnNr, 'u'), InStr(2, BfnNr, 'e'), "
                                  "Replace(BfnNr, 'e', 'E'), Val(BfnNr) FROM tbBefund "
                                  "WHERE BfnID IN (1, 6) ORDER BY BfnID"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.field(0).toLong(), 3);
    EXPECT_EQ(rs.field(1).toLong(), 5);
    EXPECT_EQ(rs.field(2).toString(), u("GrubE"));
    EXPECT_EQ(rs.field(3).toDouble(), 0.0);
    rs.moveNext();
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.field(0).toLong(), 0);
    EXPECT_EQ(rs.field(3).toDouble(), 12.0);
}

// Oracle's form of a statement (sent to the servers only) keeps Oracle's
// meaning on PostgreSQL: "||" and NVL take Null for an empty text.
class ServerFormText : public TextComparison
{
};

TEST_P(ServerFormText, PipesAndNvlTakeNullForEmptyText)
{
    Recordset rs = conn().query(u("SELECT BfnNr || '/' || BfnNr, NVL(BfnNr, '-') || 'x', "
                                  "BfnNr || BfnNr FROM tbBefund WHERE BfnID = 5"));
    ASSERT_FALSE(rs.isEOF());
    EXPECT_EQ(rs.field(0).toString(), u("/"));
    EXPECT_EQ(rs.field(1).toString(), u("-x"));
    EXPECT_TRUE(rs.field(2).isNull());
}

} // namespace

SEDIMO_DB_BACKENDS(TextComparison);
SEDIMO_DB_POSTGRESQL_ONLY(ServerFormText);
