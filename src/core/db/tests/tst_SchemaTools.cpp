/*
 * Checks the schema functions of mDBHelper by letting them change real tables and then asking the
 * database what came of it. A typical test builds a table, either through those functions or with
 * plain SQL, calls the function under test, and compares column types, keys, index names and rows
 * with what it expects. Inserts that must fail show that a constraint is enforced and not just
 * listed. Names are mostly compared in lower case because PostgreSQL folds unquoted names while
 * SQLite keeps their spelling. Tests that expect an error dialog hand over its answers before the
 * call that opens it.
 */
#include "core/db/mDBHelper_schema.h"

#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "testsupport/TestDb.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Evens out the spelling of names from the two databases, so that one expected list serves both.
// The order of the list is kept, since several tests check it.
QStringList lower(const QStringList &l)
{
    QStringList out;
    for (const QString &s : l)
        out.append(s.toLower());
    return out;
}

} // namespace

// Tests use the table name directly as the start of index names in the catalogue: index idx1 of
// tbK is stored as tbK$idx1. indexes() returns the short names the tools work with,
// catalogueIndexes() the stored ones.
class SchemaTools : public DbTest
{
protected:
    // A table made by the tools: integer id as auto-increment key, a text.
    void makeTable(const QString &table)
    {
        // The table has to exist before a column can be added, and it starts with a placeholder
        // column, which must be gone once real columns are there.
        mDBHelper::fCreateTableADOX(table);
        // The last two switches make the column the primary key and let the database number it.
        // Tests that insert only a Name rely on that numbering.
        mDBHelper::fCreateFieldAdoX(table, u("ID"), 3, 255, false, FieldValue(), false, true, true);
        mDBHelper::fCreateFieldAdoX(table, u("Name"), 202, 50);
    }
    QStringList indexes(const QString &table)
    {
        return lower(mDBHelper::tableIndexNames(conn(), table));
    }
    // Index names as the database's own catalogue holds them.
    QStringList catalogueIndexes(const QString &table)
    {
        // PostgreSQL stores the unquoted table name in lower case, so the bound name is lowered
        // there; SQLite compares it as written. On SQLite the test on sql leaves out the indexes
        // it makes by itself for constraints, which have no statement text.
        const QString sql = isPostgres()
                                ? u("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema()"
                                    " AND tablename = lower(?) ORDER BY indexname")
                                : u("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?"
                                    " AND sql IS NOT NULL ORDER BY name");
        return lower(conn().queryColumn(sql, {table}));
    }
    // Tells whether the database refuses a statement. A statement that is accepted has really run,
    // and its row stays in the table for the checks that follow. Exceptions of other types are not
    // caught and fail the test.
    bool throws(const QString &sql, const QVariantList &binds = {})
    {
        try {
            conn().executeRaw(sql, binds);
        } catch (const SedimoError &) {
            return true;
        }
        return false;
    }
};

TEST_P(SchemaTools, TextColumnTakesTheSizeAndMemoIgnoresIt)
{
    mDBHelper::fCreateTableADOX(u("tbText"));
    mDBHelper::fCreateFieldAdoX(u("tbText"), u("Kurz"), 202, 40);
    // The same size 40 is passed for the memo column, where it must have no effect: the 1000
    // characters stored below have to come back whole.
    mDBHelper::fCreateFieldAdoX(u("tbText"), u("Lang"), 203, 40);

    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbText"), u("Kurz")), u("Text"));
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbText"), u("Lang")), u("Memo"));
    const QString long1000(1000, QLatin1Char('x'));
    conn().executeRaw(u("INSERT INTO tbText (Kurz, Lang) VALUES (?, ?)"),
                      {QString(40, QLatin1Char('a')), long1000});
    EXPECT_EQ(scalarRaw(u("SELECT Lang FROM tbText")).toString(), long1000);
    // PostgreSQL enforces the length, so 40 characters fit and 41 are refused. SQLite accepts
    // longer text whatever the declared length, so there only the declared type can be checked.
    if (isPostgres()) {
        EXPECT_EQ(scalarRaw(u("SELECT character_maximum_length FROM information_schema.columns"
                              " WHERE table_schema = current_schema() AND table_name = 'tbtext'"
                              " AND column_name = 'kurz'")).toInt(),
                  40);
        EXPECT_TRUE(throws(u("INSERT INTO tbText (Kurz) VALUES (?)"), {QString(41, QLatin1Char('a'))}));
    } else {
        EXPECT_EQ(scalarRaw(u("SELECT type FROM pragma_table_info('tbText') WHERE name = 'Kurz'")).toString(),
                  u("VARCHAR(40)"));
        // The column names no collation of the program; the program's
        // statements compare it without regard to case.
        EXPECT_FALSE(scalarRaw(u("SELECT sql FROM sqlite_master WHERE name = 'tbText'"))
                         .toString()
                         .contains(u("COLLATE")));
        // An umlaut is used on purpose: SQLite's built-in NOCASE folds ASCII letters only, so a
        // match between Ä and ä needs more than that.
        conn().executeRaw(u("INSERT INTO tbText (Kurz) VALUES ('Äpfel')"));
        EXPECT_EQ(conn().query(u("SELECT Kurz FROM tbText WHERE Kurz = 'äpfel'")).recordCount(), 1);
    }
    // The placeholder of the empty table is gone.
    EXPECT_FALSE(conn().columnExists(u("tbText"), u("sedimo_leer")));
}

TEST_P(SchemaTools, IdentityGivesAutoIncrementPrimaryKey)
{
    makeTable(u("tbGeoPic"));
    conn().executeRaw(u("INSERT INTO tbGeoPic (Name) VALUES ('a')"));
    conn().executeRaw(u("INSERT INTO tbGeoPic (Name) VALUES ('b')"));
    // Neither insert names an ID, so 1 and 2 can only come from the database's own numbering.
    EXPECT_EQ(conn().queryColumn(u("SELECT ID FROM tbGeoPic ORDER BY ID")), QStringList({u("1"), u("2")}));
    EXPECT_EQ(lower(conn().primaryKey(u("tbGeoPic"))), QStringList({u("id")}));
    EXPECT_EQ(indexes(u("tbGeoPic")), QStringList({u("primarykey")}));
    // The type lookup compares the column name with its case, so the test has to ask for the name
    // as each database stores it: id on PostgreSQL, ID on SQLite.
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbGeoPic"), u(isPostgres() ? "id" : "ID")), u("Long"));
}

TEST_P(SchemaTools, GuidColumnFillsNewRowsWithBracedUpperCaseGuids)
{
    makeTable(u("tbG"));
    // No default is passed; the type 72 alone must make the database fill the column, since the
    // inserts below name only Name.
    mDBHelper::fCreateFieldAdoX(u("tbG"), u("mGUID"), 72);
    conn().executeRaw(u("INSERT INTO tbG (Name) VALUES ('a')"));
    conn().executeRaw(u("INSERT INTO tbG (Name) VALUES ('b')"));
    const QStringList guids = conn().queryColumn(u("SELECT mGUID FROM tbG ORDER BY ID"));
    // Stops the test here if a row is missing, because guids[0] and guids[1] are read further
    // down.
    ASSERT_EQ(guids.size(), 2);
    static const QRegularExpression form(
        u("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (const QString &g : guids)
        EXPECT_TRUE(form.match(g).hasMatch()) << g.toStdString();
    // A default worked out once when the column was made would pass the format check but give both
    // rows the same value.
    EXPECT_NE(guids[0], guids[1]);
}

TEST_P(SchemaTools, GuidColumnAddedToTableWithRowsFillsThem)
{
    makeTable(u("tbG"));
    conn().executeRaw(u("INSERT INTO tbG (Name) VALUES ('alt')"));
    // The row is already there when the column is added, so it must be given a value after the
    // fact. A default for new rows alone would leave it NULL.
    mDBHelper::fCreateFieldAdoX(u("tbG"), u("mGUID"), 72, 255, false, FieldValue(), false, false, true);
    EXPECT_EQ(scalarRaw(u("SELECT Name FROM tbG")).toString(), u("alt"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbG WHERE mGUID IS NULL")).toInt(), 0);
}

TEST_P(SchemaTools, BooleanColumnIsNeverNullEvenWithAllowEmpty)
{
    makeTable(u("tbB"));
    conn().executeRaw(u("INSERT INTO tbB (Name) VALUES ('vorher')"));
    // The switch after the default value allows empty values, yet the column must still refuse
    // NULL and start at 0.
    mDBHelper::fCreateFieldAdoX(u("tbB"), u("Fertig"), 11, 255, false, FieldValue(), true);
    conn().executeRaw(u("INSERT INTO tbB (Name) VALUES ('neu')"));
    // The first 0 belongs to the row that existed before the column, the second to the row added
    // after it.
    EXPECT_EQ(conn().queryColumn(u("SELECT Fertig FROM tbB ORDER BY ID")), QStringList({u("0"), u("0")}));
    EXPECT_TRUE(throws(u("INSERT INTO tbB (Name, Fertig) VALUES ('x', NULL)")));
    // The type name differs by database: the column reads back as Short on PostgreSQL and as Bit
    // on SQLite. Code that compares these names has to expect both.
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbB"), u(isPostgres() ? "fertig" : "Fertig")),
              isPostgres() ? u("Short") : u("Bit"));
}

TEST_P(SchemaTools, DefaultValueFillsNewRows)
{
    makeTable(u("tbD"));
    mDBHelper::fCreateFieldAdoX(u("tbD"), u("Anzahl"), 2, 255, false, FieldValue(1));
    // The apostrophe checks the quoting. A default is written into the statement as a literal, so
    // an unescaped quote would end the text early.
    mDBHelper::fCreateFieldAdoX(u("tbD"), u("Art"), 202, 20, false, FieldValue(u("O'Brien")));
    conn().executeRaw(u("INSERT INTO tbD (Name) VALUES ('a')"));
    EXPECT_EQ(scalarRaw(u("SELECT Anzahl FROM tbD")).toInt(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT Art FROM tbD")).toString(), u("O'Brien"));
}

TEST_P(SchemaTools, KeyAndUniqueSwitchesNameTheIndexes)
{
    mDBHelper::fCreateTableADOX(u("tbK"));
    // Key and unique are both switched on for one column, so two indexes are expected. The number
    // in a name follows the indexes already there: the key comes first, so the unique one is idx1.
    // In tbU, which has no key, it is idx0.
    mDBHelper::fCreateFieldAdoX(u("tbK"), u("KID"), 3, 255, false, FieldValue(), false, true, false,
                                u("Kelvasa.mdb"), QString(), true);
    mDBHelper::fCreateTableADOX(u("tbU"));
    mDBHelper::fCreateFieldAdoX(u("tbU"), u("Nr"), 3);
    mDBHelper::fCreateFieldAdoX(u("tbU"), u("mGUID"), 72, 255, false, FieldValue(), false, false, false,
                                u("Kelvasa.mdb"), QString(), true);

    EXPECT_EQ(indexes(u("tbK")), QStringList({u("primarykey"), u("idx1")}));
    EXPECT_EQ(indexes(u("tbU")), QStringList({u("idx0")}));
    // Here the stored name is checked, with the table name and a dollar sign in front; the list
    // above shows it without them.
    EXPECT_TRUE(catalogueIndexes(u("tbK")).contains(u("tbk$idx1")));
    EXPECT_TRUE(catalogueIndexes(u("tbU")).contains(u("tbu$idx0")));
    EXPECT_EQ(lower(conn().primaryKey(u("tbK"))), QStringList({u("kid")}));
    conn().executeRaw(u("INSERT INTO tbK (KID) VALUES (7)"));
    EXPECT_TRUE(throws(u("INSERT INTO tbK (KID) VALUES (7)")));
}

TEST_P(SchemaTools, MultiColumnKeyKeepsRowsDefaultsAndIndexes)
{
    // The table is made with plain SQL so that it has rows, a default and an index before the key
    // is added. SQLite cannot add a primary key to an existing table, so all three have to be
    // carried over when it is changed.
    execRaw(u("CREATE TABLE tbUserRights (UserID INTEGER NOT NULL, UserRight INTEGER NOT NULL, "
              "RightValue INTEGER NOT NULL, Bem VARCHAR(20) DEFAULT 'neu')"));
    execRaw(u("CREATE INDEX tbUserRights$Bem ON tbUserRights (Bem)"));
    execRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue, Bem) VALUES (1, 2, 3, 'a'), (1, 3, 3, 'b')"));

    mDBHelper::fCreateMultiFieldKeyAdoX(u("tbUserRights"), {u("UserID"), u("UserRight"), u("RightValue")});

    EXPECT_EQ(lower(conn().primaryKey(u("tbUserRights"))),
              QStringList({u("userid"), u("userright"), u("rightvalue")}));
    // The first place is checked before sorting, because the key must lead the list; the order of
    // the others is left open. value(0) gives an empty string for an empty list, so a missing key
    // fails the check and does not crash.
    QStringList names = indexes(u("tbUserRights"));
    EXPECT_EQ(names.value(0), u("primarykey"));
    names.sort();
    // The three-column key brings one further index per key column, numbered from 0, and the old
    // index on Bem is still listed.
    EXPECT_EQ(names, QStringList({u("bem"), u("primarykey"), u("primarykey_idx_0"), u("primarykey_idx_1"),
                                  u("primarykey_idx_2")}));
    EXPECT_EQ(conn().queryColumn(u("SELECT Bem FROM tbUserRights ORDER BY UserRight")),
              QStringList({u("a"), u("b")}));
    // Bem is left out, so the value read next can only come from the default that was set before
    // the change. The same three key values are then inserted again and must be refused.
    conn().executeRaw(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (2, 2, 2)"));
    EXPECT_EQ(scalarRaw(u("SELECT Bem FROM tbUserRights WHERE UserID = 2")).toString(), u("neu"));
    EXPECT_TRUE(throws(u("INSERT INTO tbUserRights (UserID, UserRight, RightValue) VALUES (2, 2, 2)")));
}

TEST_P(SchemaTools, KeyColumnAddedToTableWithRowsKeepsThem)
{
    mDBHelper::fCreateTableADOX(u("tbR"));
    mDBHelper::fCreateFieldAdoX(u("tbR"), u("Name"), 202, 20);
    conn().executeRaw(u("INSERT INTO tbR (Name) VALUES ('a'), ('b')"));
    // The key column arrives after the rows, so both need a number of their own before it can be
    // unique.
    mDBHelper::fCreateFieldAdoX(u("tbR"), u("RID"), 3, 255, false, FieldValue(), false, true, true);
    EXPECT_EQ(conn().queryColumn(u("SELECT Name FROM tbR ORDER BY RID")), QStringList({u("a"), u("b")}));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(DISTINCT RID) FROM tbR")).toInt(), 2);
    conn().executeRaw(u("INSERT INTO tbR (Name) VALUES ('c')"));
    // The numbering has to go on after the existing rows: two rows are numbered, so the next one
    // gets 3. Starting again at 1 would collide with them.
    EXPECT_EQ(scalarRaw(u("SELECT RID FROM tbR WHERE Name = 'c'")).toInt(), 3);
}

TEST_P(SchemaTools, TypeNameOfMissingOrCaseDifferentColumnIsEmpty)
{
    makeTable(u("tbT"));
    // A missing column and a missing table are both answered with an empty string, without an
    // exception or a dialog.
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbT"), u("Gibtsnicht")), QString());
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbNirgends"), u("Name")), QString());
    if (!isPostgres()) { // the server folds names: their letter case is gone there
        EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbT"), u("NAME")), QString());
    }
    EXPECT_EQ(mDBHelper::getfieldTypOfTableColumn(u("tbT"), u(isPostgres() ? "name" : "Name")), u("Text"));
}

TEST_P(SchemaTools, CreatingAnExistingColumnOpensTheErrorDialog)
{
    makeTable(u("tbE"));
    // The answer must be in place before the call, which opens the dialog while it runs. Answer 2
    // leaves the function, so one entry is enough.
    script({u("error: 2")});
    mDBHelper::fCreateFieldAdoX(u("tbE"), u("Name"), 202, 50);
    EXPECT_TRUE(conn().columnExists(u("tbE"), u("Name")));
    // The failed attempt must not leave a further index behind either.
    EXPECT_EQ(indexes(u("tbE")), QStringList({u("primarykey")}));
}

TEST_P(SchemaTools, UnknownTypeOpensTheErrorDialogAndAddsNothing)
{
    makeTable(u("tbE"));
    // Answer 1 goes on after the error, so the function reaches the append, which fails in turn
    // and asks again. That is why two answers are needed.
    script({u("error: 1"), u("error: 1")}); // continue: the append fails too
    mDBHelper::fCreateFieldAdoX(u("tbE"), u("Seltsam"), 999);
    EXPECT_FALSE(conn().columnExists(u("tbE"), u("Seltsam")));
}

TEST_P(SchemaTools, DropIndexesWithANameDropsOnlyThatIndex)
{
    mDBHelper::fCreateTableADOX(u("tbI"));
    mDBHelper::fCreateFieldAdoX(u("tbI"), u("IID"), 3, 255, false, FieldValue(), false, true, false,
                                u("Kelvasa.mdb"), QString(), true);
    mDBHelper::fCreateFieldAdoX(u("tbI"), u("mGUID"), 72, 255, false, FieldValue(), false, false, false,
                                u("Kelvasa.mdb"), QString(), true);
    // The steps below drop these indexes one after another, so the test ends here if the starting
    // point is wrong.
    ASSERT_EQ(indexes(u("tbI")), QStringList({u("primarykey"), u("idx1"), u("idx2")}));

    // The index is asked for in capitals and still found, so the name is matched without regard to
    // case. With the switch after the name off, the primary key stays.
    EXPECT_TRUE(mDBHelper::dropIndexes(conn(), u("tbI"), u("IID"), u("IDX1"), false, u("Kelvasa.mdb"), true));
    EXPECT_EQ(indexes(u("tbI")), QStringList({u("primarykey"), u("idx2")}));

    // The same switch turned on drops the primary key along with the named index, so nothing is
    // left of the two.
    EXPECT_TRUE(mDBHelper::dropIndexes(conn(), u("tbI"), QString(), u("IDX2"), true, u("Kelvasa.mdb"), false));
    EXPECT_EQ(indexes(u("tbI")), QStringList());
    EXPECT_TRUE(conn().primaryKey(u("tbI")).isEmpty());

    // A name that no index has is answered with false.
    EXPECT_FALSE(mDBHelper::dropIndexes(conn(), u("tbI"), QString(), u("IDX9"), false, u("Kelvasa.mdb"), false));
}

TEST_P(SchemaTools, DropAllIndexesEndsAtAnIndexThatCannotBeDropped)
{
    // UNIQUE on Code gives the table an index that belongs to a constraint. Neither database lets
    // DROP INDEX remove such an index, so dropping all of them must end in failure.
    execRaw(u("CREATE TABLE tbX (XID INTEGER NOT NULL, Nr INTEGER, Code VARCHAR(10) UNIQUE, "
              "CONSTRAINT tbX$PrimaryKey PRIMARY KEY (XID))"));
    execRaw(u("CREATE INDEX tbX$Nr ON tbX (Nr)"));
    execRaw(u("INSERT INTO tbX (XID, Nr, Code) VALUES (1, 1, 'a')"));

    // The empty index name asks for all indexes.
    EXPECT_FALSE(mDBHelper::dropIndexes(conn(), u("tbX"), QString(), QString(), false, u("Kelvasa.mdb"), true));
    // Three indexes existed at the start. One may remain, but the ordinary one on Nr must be gone,
    // so a failure does not undo what was dropped before it.
    const QStringList left = indexes(u("tbX"));
    EXPECT_EQ(left.size(), 1) << left.join(u(", ")).toStdString(); // the constraint's index
    EXPECT_FALSE(left.contains(u("nr")));
    EXPECT_EQ(scalarRaw(u("SELECT Code FROM tbX")).toString(), u("a"));
}

TEST_P(SchemaTools, DropAllIndexesWithPrimaryKeySwitchEmptiesTheTable)
{
    execRaw(u("CREATE TABLE tbX (XID INTEGER NOT NULL, Nr INTEGER, CONSTRAINT tbX$PrimaryKey PRIMARY KEY (XID))"));
    execRaw(u("CREATE INDEX tbX$Nr ON tbX (Nr)"));
    execRaw(u("INSERT INTO tbX (XID, Nr) VALUES (1, 2)"));
    EXPECT_TRUE(mDBHelper::dropIndexes(conn(), u("tbX"), QString(), QString(), true, u("Kelvasa.mdb"), true));
    EXPECT_EQ(indexes(u("tbX")), QStringList());
    // Only the indexes and the key are gone; the row must still be readable.
    EXPECT_EQ(scalarRaw(u("SELECT Nr FROM tbX")).toInt(), 2);
    // Nothing left to drop: the primary key step fails, the loop has nothing to do.
    EXPECT_FALSE(mDBHelper::dropIndexes(conn(), u("tbX"), QString(), QString(), true, u("Kelvasa.mdb"), true));
}

TEST_P(SchemaTools, ForeignKeyIsFoundAndDropped)
{
    execRaw(u("CREATE TABLE tbAsg (AsgID INTEGER PRIMARY KEY)"));
    execRaw(u("CREATE TABLE tbBefund (BfnID INTEGER PRIMARY KEY, BfnAsgID INTEGER, "
              "CONSTRAINT tbAsgtbBefund FOREIGN KEY (BfnAsgID) REFERENCES tbAsg (AsgID))"));
    execRaw(u("INSERT INTO tbAsg (AsgID) VALUES (1)"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnAsgID) VALUES (10, 1)"));

    // The name is kept as the database returns it and passed on to dropKey() below, so the two
    // functions have to agree on its form.
    const QString fk = mDBHelper::getForeignKeyName(conn(), u("tbBefund"));
    EXPECT_EQ(fk.toLower(), u("tbasgtbbefund"));
    // The relation belongs to the table that holds the reference. tbAsg is only referred to, so it
    // has no foreign key name, and neither has a table that does not exist.
    EXPECT_EQ(mDBHelper::getForeignKeyName(conn(), u("tbAsg")), QString());
    EXPECT_EQ(mDBHelper::getForeignKeyName(conn(), u("tbNirgends")), QString());

    EXPECT_TRUE(mDBHelper::dropKey(conn(), fk, u("tbBefund")));
    EXPECT_EQ(mDBHelper::getForeignKeyName(conn(), u("tbBefund")), QString());
    // Dropping the same key again reports false, since it is no longer there.
    EXPECT_FALSE(mDBHelper::dropKey(conn(), fk, u("tbBefund")));
    conn().executeRaw(u("INSERT INTO tbBefund (BfnID, BfnAsgID) VALUES (11, 99)")); // no relation now
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt(), 2);
}

TEST_P(SchemaTools, ChangingAReferencedTableKeepsTheRowsThatReferToIt)
{
    execRaw(u("CREATE TABLE tbAsg (AsgID INTEGER PRIMARY KEY, Name VARCHAR(10))"));
    // ON DELETE CASCADE makes a loss visible. When foreign keys are enforced, SQLite deletes a
    // table's rows before dropping it, so a careless rebuild of tbAsg would take the rows of
    // tbBefund with it.
    execRaw(u("CREATE TABLE tbBefund (BfnID INTEGER PRIMARY KEY, BfnAsgID INTEGER "
              "REFERENCES tbAsg (AsgID) ON DELETE CASCADE)"));
    execRaw(u("INSERT INTO tbAsg (AsgID, Name) VALUES (1, 'a')"));
    execRaw(u("INSERT INTO tbBefund (BfnID, BfnAsgID) VALUES (10, 1)"));

    // A generated column on a table with rows: SQLite builds the table anew.
    mDBHelper::fCreateFieldAdoX(u("tbAsg"), u("mGUID"), 72);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbAsg WHERE mGUID IS NOT NULL")).toInt(), 1);
    EXPECT_TRUE(throws(u("INSERT INTO tbBefund (BfnID, BfnAsgID) VALUES (11, 99)"))); // relation still there

    // The key the relation needs is not dropped, and nothing is lost trying.
    EXPECT_FALSE(mDBHelper::dropKey(conn(), u("PrimaryKey"), u("tbAsg")));
    // After the refusal the key, the referring row and the table's own row are all checked, as a
    // half-finished change could damage each of them separately.
    EXPECT_EQ(lower(conn().primaryKey(u("tbAsg"))), QStringList({u("asgid")}));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt(), 1);
    EXPECT_EQ(scalarRaw(u("SELECT Name FROM tbAsg")).toString(), u("a"));
}

TEST_P(SchemaTools, MasterDataTableIsCreatedThereAndReachable)
{
    // The file name decides where the table goes, so it is passed to each call. Without it the
    // functions would work on the default database file.
    const QString stamm = u("KelvasaStamm.mdb");
    mDBHelper::fCreateTableADOX(u("tbShapeTags"), stamm);
    mDBHelper::fCreateFieldAdoX(u("tbShapeTags"), u("ShapeID"), 3, 255, false, FieldValue(), false, false, false, stamm);
    mDBHelper::fCreateFieldAdoX(u("tbShapeTags"), u("Tag"), 202, 50, false, FieldValue(), false, false, false, stamm);
    mDBHelper::fCreateMultiFieldKeyAdoX(u("tbShapeTags"), {u("ShapeID"), u("Tag")}, stamm);
    mDBHelper::createLinkedTable(u("tbShapeTags"), u("tbShapeTags"), stamm, QString());

    if (!isPostgres()) {
        // On SQLite the master data file is attached under the name stamm. The LIKE pattern also
        // covers index names, which start with the table name, so neither the table nor an index
        // may turn up in main.
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM stamm.sqlite_master WHERE name = 'tbShapeTags'")).toInt(), 1);
        EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM main.sqlite_master WHERE name LIKE 'tbShapeTags%'")).toInt(), 0);
    }
    // The statement names no database, which shows that the table can be reached like any other of
    // the program.
    conn().executeRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag) VALUES (1, 'x')"));
    EXPECT_TRUE(throws(u("INSERT INTO tbShapeTags (ShapeID, Tag) VALUES (1, 'x')")));
    EXPECT_EQ(indexes(u("tbShapeTags")),
              QStringList({u("primarykey"), u("primarykey_idx_0"), u("primarykey_idx_1")}));

    // A table missing at the source raises an exception, not a dialog.
    EXPECT_THROW(mDBHelper::createLinkedTable(u("tbFehlt"), u("tbFehlt"), stamm, QString()), SedimoError);
}

TEST_P(SchemaTools, WorkFileIsCreatedAndGetsTables)
{
    const QString file = u("KelvasaImp.mdb");
    ASSERT_TRUE(mDBHelper::createJetDatabase(dataPath(file), 5, QString(), true));
    // Despite its ending, the new file is an SQLite database, and this holds when the tests run
    // against PostgreSQL too.
    EXPECT_TRUE(readBytes(dataPath(file)).startsWith("SQLite format 3"));
    mDBHelper::fCreateTableADOX(u("tbImp"), file, dataDir());
    mDBHelper::fCreateFieldAdoX(u("tbImp"), u("ImpID"), 3, 255, false, FieldValue(), false, true, false, file,
                                dataDir(), true);
    mDBHelper::fCreateFieldAdoX(u("tbImp"), u("mGUID"), 72, 255, false, FieldValue(), false, false, false, file,
                                dataDir(), true);

    // The file is opened through a connection of its own, as the test's main connection must not
    // know the table. The last check of the test confirms that it does not.
    ConnectionParams p;
    p.mainFile = dataPath(file);
    Connection imp(p);
    imp.open();
    EXPECT_TRUE(imp.tableExists(u("tbImp")));
    EXPECT_EQ(lower(mDBHelper::tableIndexNames(imp, u("tbImp"))),
              QStringList({u("primarykey"), u("idx1"), u("idx2")}));
    EXPECT_FALSE(conn().tableExists(u("tbImp")));
}

TEST_P(SchemaTools, ExistingFileIsNotCreatedAgain)
{
    const QString path = dataPath(u("FndStExport.mdb"));
    ASSERT_TRUE(mDBHelper::createJetDatabase(path, 5, QString(), false));
    // Kept to show at the end that no attempt, whatever the answer, has changed a byte of the
    // existing file.
    const QByteArray before = readBytes(path);

    // With the last switch off, the failure comes back as false without a dialog, so no answer is
    // prepared. The loop below turns it on.
    EXPECT_FALSE(mDBHelper::createJetDatabase(path, 5, QString(), false));

    struct Case
    {
        const char *answer;
    } cases[] = {{"error: 2"}, {"error: 1"}}; // leave, and continue: neither answers True
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round opens its own dialog and needs its own answer.
        script({u(c.answer)});
        EXPECT_FALSE(mDBHelper::createJetDatabase(path, 5, QString(), true));
    }
    EXPECT_EQ(readBytes(path), before);
    // The parent folder does not exist; the call must fail and not create it.
    EXPECT_FALSE(mDBHelper::createJetDatabase(dataPath(u("fehlt/Neu.mdb")), 5, QString(), false));
}

// TEST_P only describes tests; they run for the parameter values given here. A new backend also
// has to be considered at each isPostgres() branch above.
SEDIMO_DB_BACKENDS(SchemaTools);
