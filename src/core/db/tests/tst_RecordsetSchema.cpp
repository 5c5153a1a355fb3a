// A recordset over a table of the schema definition shows each base column
// as the definition spells and types it, on both backends alike; work tables
// and computed columns keep what the database reports.

#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QStringList>

namespace {

// The defined tables are created from Schema itself, the same source the expected column names are
// read from, so those lists need no update when a column is added to the definition.
class RecordsetSchema : public DbTest
{
protected:
    // Creates the named tables of the definition on the test connection.
    void createDefined(const QStringList &names)
    {
        QList<Schema::Table> tables;
        for (const QString &n : names) {
            // An unknown name gives a null pointer. The fatal check then leaves only this helper,
            // before any table is created; the calling test goes on and fails at its first
            // statement.
            const Schema::Table *t = Schema::table(n);
            ASSERT_NE(t, nullptr) << n.toStdString();
            tables.append(*t);
        }
        createTables(tables);
    }

    QString dateLiteral(const char *text) const
    {
        // PostgreSQL gets a typed timestamp literal, the file database the bare quoted text.
        return isPostgres() ? u("TIMESTAMP '") + u(text) + u("'") : u("'") + u(text) + u("'");
    }

    static QStringList names(const Recordset &rs)
    {
        // Names are listed in column order, so comparing two lists checks their order as well as
        // their spelling.
        QStringList out;
        for (int i = 0; i < rs.fieldCount(); ++i)
            out.append(rs.fieldInfo(i).name);
        return out;
    }

    static QStringList definedNames(const QString &table)
    {
        QStringList out;
        // The pointer is used without a check, so the table must be one that the definition knows.
        for (const Schema::Column &c : Schema::table(table)->columns)
            out.append(c.name);
        return out;
    }
};

// Only the spelling in the result is at stake: SQL does not distinguish case in unquoted names, so
// each statement finds its columns however they are written.
TEST_P(RecordsetSchema, StarAndLowerCaseColumnsAreSpelledAsTheDefinitionOnEveryCursor)
{
    createDefined({u("tbBefund")});
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (1, '12a')"));
    const QStringList defined = definedNames(u("tbBefund"));
    for (CursorLocation loc : {CursorLocation::Client, CursorLocation::Server}) {
        SCOPED_TRACE(loc == CursorLocation::Client ? "client" : "server");
        Recordset all = conn().query(u("SELECT * FROM tbBefund"), {}, loc);
        // With a star the columns must come in the order of the definition too, not just under its
        // names.
        EXPECT_EQ(names(all), defined);
        EXPECT_EQ(all.field(u("BfnNr")).toString(), u("12a"));

        // A statement that writes the columns in another case, qualified
        // or not, gets the definition's spelling too.
        Recordset some = conn().query(u("SELECT bfnnr, tbBefund.BFNERSTELLDATUM, sort1 FROM tbBefund"), {}, loc);
        // Covers a name all in lower case, a qualified one in capitals and one that differs only
        // in its first letter.
        EXPECT_EQ(names(some), (QStringList{u("BfnNr"), u("BfnErstellDatum"), u("Sort1")}));
        for (int i = 0; i < some.fieldCount(); ++i) {
            EXPECT_EQ(some.fieldInfo(i).baseTable, u("tbBefund"));
            // Without an alias the shown name and the base column are the same; the next test has
            // the case where they part.
            EXPECT_EQ(some.fieldInfo(i).baseColumn, some.fieldInfo(i).name);
        }
    }
}

TEST_P(RecordsetSchema, AnAliasKeepsItsOwnSpelling)
{
    createDefined({u("tbBefund")});
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (1, '12a')"));
    // bfnid and SORT1 differ from the definition only in case. Written as aliases they have to
    // stay as they are, while the same spelling without AS would be replaced by the definition's.
    Recordset rs = conn().query(u("SELECT BfnNr AS Nummer, BfnID AS bfnid, Sort1 AS SORT1, BfnID * 2 AS Doppelt "
                                  "FROM tbBefund"));
    EXPECT_EQ(names(rs), (QStringList{u("Nummer"), u("bfnid"), u("SORT1"), u("Doppelt")}));
    EXPECT_EQ(rs.field(u("Nummer")).toString(), u("12a"));
    EXPECT_EQ(rs.field(u("Doppelt")).toLong(), 2);
    // The aliased column still takes its definition's type and size.
    EXPECT_EQ(rs.fieldInfo(0).definedSize, 255);
    // The alias changes the name only. The base column still points to BfnNr, and that link is
    // what gives the field its size of 255.
    EXPECT_EQ(rs.fieldInfo(0).baseColumn, u("BfnNr"));
    // The computed column has no base column and keeps the reported type.
    EXPECT_TRUE(rs.fieldInfo(3).baseColumn.isEmpty() || rs.fieldInfo(3).baseTable.isEmpty());
    // Only rules out a text, and leaves open which number type the database reports for BfnID * 2.
    EXPECT_NE(rs.fieldInfo(3).type, QMetaType::QString);
}

// The stored form differs, a timestamp on PostgreSQL and a quoted text on the file database, but
// the field's type and its value must come out alike.
TEST_P(RecordsetSchema, DateColumnReadsAsADateOnBothBackends)
{
    createDefined({u("tbBefund")});
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnErstellDatum) VALUES (1, ") + dateLiteral("2021-03-04 05:06:07")
            + u(")"));
    for (const char *sql : {"SELECT * FROM tbBefund", "SELECT bfnerstelldatum FROM tbBefund"}) {
        SCOPED_TRACE(sql);
        Recordset rs = conn().query(u(sql));
        // The field is looked up by the definition's spelling even where the statement wrote it in
        // lower case.
        const FieldInfo &f = rs.fieldInfo(rs.fieldIndex(u("BfnErstellDatum")));
        EXPECT_EQ(f.type, QMetaType::QDateTime);
        const FieldValue v = rs.field(u("BfnErstellDatum"));
        // The value itself has to be a date; a correct type in the field's description would not
        // show that.
        EXPECT_TRUE(v.isDate());
        EXPECT_EQ(v.toDateTime(), QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
    }
}

// Describes fields only: the test inserts no rows, so type, size and flags cannot be derived from
// stored values.
TEST_P(RecordsetSchema, SizesKeysAndCountersComeFromTheDefinition)
{
    createDefined({u("tbAusgrab"), u("tbBefund")});
    struct Case
    {
        const char *table;
        const char *column;
        QMetaType::Type type;
        int size;
        bool key;
        bool autoIncrement;
        bool nullable;
    };
    // Size 0 is expected for numbers and dates, and also for the text column AsgBemerkung. EPSG is
    // neither key nor counter but still not nullable, so nullable cannot simply be the opposite of
    // key.
    const Case cases[] = {
        {"tbAusgrab", "AsgMKZ", QMetaType::QString, 50, false, false, true},
        {"tbAusgrab", "AsgTxt", QMetaType::QString, 255, false, false, true},
        {"tbAusgrab", "AsgBemerkung", QMetaType::QString, 0, false, false, true},
        {"tbAusgrab", "mGUID", QMetaType::QString, 38, false, false, true},
        {"tbAusgrab", "AsgID", QMetaType::Int, 0, true, true, false},
        {"tbAusgrab", "AsgZeit", QMetaType::Int, 0, false, false, true},
        {"tbAusgrab", "EPSG", QMetaType::Int, 0, false, false, false},
        {"tbAusgrab", "HochLokal1", QMetaType::Double, 0, false, false, true},
        {"tbBefund", "BfnID", QMetaType::Int, 0, true, true, false},
        {"tbBefund", "BfnAsgNr", QMetaType::Int, 0, false, false, true},
        {"tbBefund", "BfnErstellDatum", QMetaType::QDateTime, 0, false, false, true},
        {"tbBefund", "BfnNr", QMetaType::QString, 255, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.column);
        // Both a read-only (computed column beside it) and a writable recordset.
        const QStringList statements = {
            u("SELECT * FROM ") + u(c.table),
            u("SELECT ") + u(c.column).toLower() + u(", 1 + 1 AS Zwei FROM ") + u(c.table)};
        for (const QString &sql : statements) {
            SCOPED_TRACE(sql.toStdString());
            Recordset rs = conn().query(sql);
            const int i = rs.fieldIndex(u(c.column));
            // Fatal, because a column that is not found gives a negative index, which must not
            // reach fieldInfo().
            ASSERT_GE(i, 0);
            const FieldInfo &f = rs.fieldInfo(i);
            EXPECT_EQ(f.name, u(c.column));
            EXPECT_EQ(f.type, c.type);
            EXPECT_EQ(f.definedSize, c.size);
            EXPECT_EQ(f.key, c.key);
            EXPECT_EQ(f.autoIncrement, c.autoIncrement);
            EXPECT_EQ(f.nullable, c.nullable);
        }
    }
}

// The same column name stands for different things in two tables, so the definition may be applied
// only where the table matches as well.
TEST_P(RecordsetSchema, WorkTablesKeepWhatTheDatabaseReports)
{
    // A table of no definition, and one that reuses a defined column's name.
    execRaw(u("CREATE TABLE tmpArbeit (BfnNr INTEGER, Wann VARCHAR(20))"));
    execRaw(u("INSERT INTO tmpArbeit VALUES (7, '2020-01-01')"));
    Recordset rs = conn().query(u("SELECT BfnNr, Wann FROM tmpArbeit"));
    // In tbBefund BfnNr is a text of size 255; here the declared INTEGER has to win.
    EXPECT_EQ(rs.fieldInfo(0).type, QMetaType::Int);
    EXPECT_EQ(rs.fieldInfo(1).type, QMetaType::QString);
    // The content looks like a date, but the column is declared as text and must be given back
    // letter for letter.
    EXPECT_EQ(rs.field(u("Wann")).toString(), u("2020-01-01"));
    EXPECT_EQ(rs.field(u("BfnNr")).toLong(), 7);
}

// A text column of a table the definition does not know keeps the size its table declares, on
// both backends, and a rowset file written from the query says so.
TEST_P(RecordsetSchema, AWorkTablesTextColumnKeepsItsDeclaredSizeIntoTheRowsetFile)
{
    execRaw(u("CREATE TABLE tmpArbeit (Nr INTEGER, Bezeichnung VARCHAR(255), Kurz VARCHAR(12))"));
    execRaw(u("INSERT INTO tmpArbeit VALUES (1, 'Grube', 'G')"));
    Recordset rs = conn().query(u("SELECT Nr, Bezeichnung, Kurz FROM tmpArbeit"), {},
                                CursorLocation::Client);
    // The two sizes differ, so a fixed default for every text column would fail one of these
    // checks.
    EXPECT_EQ(rs.fieldInfo(1).definedSize, 255);
    EXPECT_EQ(rs.fieldInfo(2).definedSize, 12);
    // The directory and the file in it are removed when dir goes out of scope, also when a fatal
    // check ends the test early.
    QTemporaryDir dir;
    const QString file = dir.filePath(u("Arbeit.xml"));
    RowsetXml::save(rs, file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    // The quotation marks belong to the searched text: \"12\" matches the whole attribute value
    // and would not be found in one such as 120.
    EXPECT_TRUE(xml.contains(u("dt:maxLength=\"255\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u("dt:maxLength=\"12\""))) << xml.toStdString();
    // This number may not occur anywhere in the file, as both text columns have a declared size to
    // write instead.
    EXPECT_FALSE(xml.contains(u("1073741823"))) << xml.toStdString();
}

// Over several tables too, each column of a table of the definition is
// spelt and typed as the definition has it (the server reports lower-case
// names there); an alias and a computed column keep theirs.
TEST_P(RecordsetSchema, QueryOverSeveralTablesSpellsColumnsAsTheDefinition)
{
    // Both tables are created and given one row each. BfnAsgNr 3 matches AsgID 3, so the join
    // yields exactly one row to read.
    createDefined({u("tbAusgrab"), u("tbBefund")});
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (3, 'Marktplatz')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnErstellDatum) VALUES (1, '12a', 3, ")
            + dateLiteral("2021-03-04 05:06:07") + u(")"));
    for (CursorLocation loc : {CursorLocation::Client, CursorLocation::Server}) {
        SCOPED_TRACE(loc == CursorLocation::Client ? "client" : "server");
        // Mixes columns of two tables, bare and qualified, with an alias and a computed column.
        // Bare names such as asgtxt do not say which table they belong to, so it has to be found
        // before the definition can be applied.
        Recordset rs = conn().query(
            u("SELECT bfnid, asgtxt, tbBefund.BFNERSTELLDATUM, tbBefund.BfnNr AS Nummer, "
              "BfnID + 1 AS naechste FROM tbBefund, tbAusgrab WHERE AsgID = BfnAsgNr"),
            {}, loc);
        EXPECT_EQ(names(rs), (QStringList{u("BfnID"), u("AsgTxt"), u("BfnErstellDatum"),
                                          u("Nummer"), u("naechste")}));
        // Each column has to name its own table, although both come from one statement.
        EXPECT_EQ(rs.fieldInfo(0).baseTable, u("tbBefund"));
        EXPECT_EQ(rs.fieldInfo(1).baseTable, u("tbAusgrab"));
        EXPECT_EQ(rs.fieldInfo(2).type, QMetaType::QDateTime);
        EXPECT_EQ(rs.field(u("BfnErstellDatum")).toDateTime(),
                  QDateTime(QDate(2021, 3, 4), QTime(5, 6, 7)));
        EXPECT_EQ(rs.field(u("AsgTxt")).toString(), u("Marktplatz"));

        Recordset all = conn().query(
            u("SELECT * FROM tbBefund INNER JOIN tbAusgrab ON AsgID = BfnAsgNr"), {}, loc);
        // A star over a join lists all columns of the left table and then those of the right,
        // hence the two definitions in this order.
        EXPECT_EQ(names(all), definedNames(u("tbBefund")) + definedNames(u("tbAusgrab")));
    }
}

SEDIMO_DB_BACKENDS(RecordsetSchema);

} // namespace
