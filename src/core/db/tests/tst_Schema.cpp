/*
 * Checks that one table definition gives matching databases as an SQLite file pair and as a
 * PostgreSQL schema. The definition's tables are joined with a few fixture tables, turned into
 * DDL, files or a server schema, and read back from the database's own catalogue. The catalogue
 * readers reduce both kinds of database to the same form of text line, so a plain list comparison
 * shows a difference in type, Null rule, default, key place or index. The definition tests work
 * without a database, the file tests write pairs into the test's data folder, and the others use
 * the connection of the DbTest fixture.
 */
#include "core/db/Schema.h"

#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Schema_def.h"
#include "core/db/SqlDialect.h"
#include "core/db/mDBHelper_schema.h"
#include "testsupport/TestData.h"
#include "testsupport/TestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <iterator>

using Schema::ColType;
using Schema::DbFile;

namespace {

// Tables that use every column type and rule of the definition, so the DDL,
// the files and the server schema are checked whatever the table groups
// hold at the moment. Their names are not in the definition.
QList<Schema::Table> fixtureTables()
{
    using namespace Schema::def;
    // The four tables differ in their keys: one counter, no key, two columns, one plain number.
    // Defaults are written as literals with their quotes, and
    // DefaultsKeysAndIndexesOfTheFixtureTables expects them back as unbekannt, -1 and 0.
    // tbProbeHaupt has to stay first, because the lookup test takes it with first().
    return {
        table("tbProbeHaupt", DbFile::Main,
              {col("ID", ColType::Counter), col("Nummer", ColType::Text, 20),
               col("Bemerkung", ColType::Memo), col("Anzahl", ColType::Int16, 0, true, "0"),
               col("Gewicht", ColType::Double), col("Flaeche", ColType::Single),
               col("Preis", ColType::Currency), col("Klein", ColType::Byte),
               col("Fertig", ColType::Bit), col("Bild", ColType::Binary),
               col("Art", ColType::Text, 50, true, "'unbekannt'"),
               col("Geprueft", ColType::Bit, 0, false, "True"),
               col("Order", ColType::Long), // a reserved word on the server
               col("Datum", ColType::Date), col("mGUID", ColType::Guid),
               col("LastChange", ColType::Date)},
              {"ID"}, {idx("Nummer", {"Nummer"}, true), idx("ArtNummer", {"Art", "Nummer"})}),
        // A link table that may hold the same pair twice: a plain index.
        table("tbProbeLink", DbFile::Main,
              {col("HauptID", ColType::Long, 0, false), col("ZielID", ColType::Long, 0, false),
               col("Art", ColType::Text, 10)},
              {}, {idx("HauptID", {"HauptID"})}),
        table("tbProbeStamm", DbFile::Stamm,
              {col("StID", ColType::Long, 0, false), col("Sprache", ColType::Text, 5, false),
               col("Bezeichnung", ColType::Text, 255), col("mGUID", ColType::Guid),
               col("LastChange", ColType::Date)},
              {"StID", "Sprache"}, {idx("Bezeichnung", {"Bezeichnung"})}),
        table("tbProbeOrt", DbFile::Gazetteer,
              {col("OrtID", ColType::Long, 0, false), col("Ort", ColType::Text, 100)}, {"OrtID"},
              {idx("Ort", {"Ort"})}),
    };
}

// The definition and the fixture tables together.
QList<Schema::Table> allTables()
{
    // Works on a copy, so the fixture tables do not become known to Schema::table().
    QList<Schema::Table> all = Schema::tables();
    all.append(fixtureTables());
    return all;
}

// True for a counter that is the whole primary key. A counter in a key of two columns, or outside
// the key, gives false. Case does not matter, so a key written "id" still finds the column "ID".
bool isCounterKey(const Schema::Table &t, const Schema::Column &c)
{
    return c.type == ColType::Counter && t.primaryKey.size() == 1 &&
           t.primaryKey.first().compare(c.name, Qt::CaseInsensitive) == 0;
}

// Copies the whole result out, so callers hold no open query. No rows give an empty list, on which
// value(0).value(0) yields an invalid QVariant instead of failing; the tests use that to read
// single values. The binds fill the question marks in order.
QList<QVariantList> rows(Connection &c, const QString &sql, const QVariantList &binds = {})
{
    QList<QVariantList> out;
    QSqlQuery q = c.run(sql, binds, true, true);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        out.append(row);
    }
    q.finish();
    return out;
}

// Opens a connection apart from the one of the DbTest fixture. With the second path left empty one
// file is opened by itself, which is how sqliteMaster() looks at a master-data file as if it were
// the main one.
std::unique_ptr<Connection> openFile(const QString &main, const QString &stamm = QString())
{
    ConnectionParams p;
    p.kind = 0;
    p.mainFile = main;
    p.stammFile = stamm;
    auto c = std::make_unique<Connection>(p);
    c->open();
    return c;
}

// The schema objects of an SQLite file as stored: type, name, table, text.
QStringList sqliteMaster(const QString &path)
{
    // Sorting by type and name makes the result independent of the order of creation, while the
    // stored SQL text makes even a different wording of the DDL show. Indexes that SQLite makes by
    // itself for a key have no SQL; their last part is empty.
    auto c = openFile(path);
    QStringList out;
    for (const QVariantList &r :
         rows(*c, u("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        out.append(r.value(0).toString() + u(" | ") + r.value(1).toString() + u(" | ") +
                   r.value(2).toString() + u(" | ") + r.value(3).toString());
    return out;
}

// The schema name is joined into the statement because SQLite takes no bound parameter in that
// place; it must be main or the name of an attached database. The LIKE leaves out SQLite's own
// tables, such as sqlite_sequence for auto-increment keys.
QSet<QString> sqliteTables(Connection &c, const QString &schema = u("main"))
{
    QSet<QString> out;
    for (const QVariantList &r :
         rows(c, u("SELECT name FROM ") + schema +
                     u(".sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")))
        out.insert(r.value(0).toString());
    // The trigram indexes of the text searches are tables of their own on
    // SQLite (an FTS5 table and its shadow tables), indexes on the server;
    // the map's extent index is an R*Tree with shadow tables of its own.
    for (const Schema::Table &t : Schema::tables()) {
        if (t.textSearchColumns.isEmpty())
            continue;
        const QString fts = Schema::sqliteTextIndexName(t);
        // The empty suffix takes out the virtual table itself, the others its shadow tables.
        // Removing a name that is not in the set does nothing, so indexes lying in the other file
        // of the pair do no harm. A "_content" table is not in the list, so an FTS5 table that
        // keeps its own copy of the text would show up as an extra table.
        for (const char *suffix : {"", "_data", "_idx", "_docsize", "_config"})
            out.remove(fts + QString::fromLatin1(suffix));
    }
    // Like the loop above, this one goes through Schema::tables() and not the fixture tables. A
    // fixture table given text search or extent columns would leave its shadow tables in the
    // result.
    for (const Schema::Table &t : Schema::tables()) {
        if (t.extentColumns.isEmpty())
            continue;
        const QString rtree = Schema::extentIndexName(t);
        for (const char *suffix : {"", "_node", "_parent", "_rowid"})
            out.remove(rtree + QString::fromLatin1(suffix));
    }
    return out;
}

// The expected side for sqliteTables(). Main and Gazetteer tables lie in the same file, so a
// caller names both groups for it. The names keep their case, and the set comparison therefore
// checks the spelling too.
QSet<QString> namesIn(const QList<Schema::Table> &tables, std::initializer_list<DbFile> files)
{
    QSet<QString> out;
    for (const Schema::Table &t : tables) {
        for (DbFile f : files) {
            if (t.file == f)
                out.insert(t.name);
        }
    }
    return out;
}

// One column as both catalogues can say it: the family of its type, text
// length, whether it takes Null, whether it has a default (a generated key
// counts as none), its place in the primary key.
struct CatalogueColumn
{
    QString table;
    QString column;
    QString type;
    // Both flags and the place are compared as words of the line, so the SQL text of a default
    // does not count, just its presence.
    bool notNull = false;
    bool hasDefault = false;
    // Counted from 1 in the order of the key; 0 stands for a column outside it.
    int keyPos = 0;

    // Names are lowered so that a different case in the two catalogues does not count. Table
    // tbProbeStamm, column StID, type integer, not null and first in the key gives
    // "tbprobestamm.stid integer not null key 1".
    QString text() const
    {
        return table.toLower() + u(".") + column.toLower() + u(" ") + type +
               (notNull ? u(" not null") : QString()) + (hasDefault ? u(" default") : QString()) +
               (keyPos ? u(" key ") + QString::number(keyPos) : QString());
    }
};

// Maps the declared type to a family name shared with pgFamily(): "VARCHAR(20)" becomes
// "text(20)". Integer widths are not told apart, since SQLite declares them all alike, and truth
// values fall into the same family.
QString sqliteFamily(const QString &declared)
{
    static const QRegularExpression varchar(u("^VARCHAR\\((\\d+)\\)$"));
    const QString d = declared.toUpper();
    const QRegularExpressionMatch m = varchar.match(d);
    if (m.hasMatch())
        return u("text(") + m.captured(1) + u(")");
    if (d == u("TEXT"))
        return u("text");
    // A GUID is kept as text with its braces: 32 digits, 4 hyphens and 2 braces make 38
    // characters, the length the server's column must have for the lines to agree.
    if (d == u("GUID"))
        return u("text(38)");
    if (d == u("INTEGER") || d == u("BIT"))
        return u("integer");
    if (d == u("REAL"))
        return u("real");
    if (d == u("DATETIME"))
        return u("date");
    if (d == u("BLOB"))
        return u("binary");
    // An unknown type keeps its name behind a question mark, so it cannot pass for one of the
    // families.
    return u("? ") + d;
}

// The counterpart of sqliteFamily(): "character varying" with length 20 gives "text(20)". A column
// without a length limit gives "text()", which matches no SQLite line. The numeric types share one
// family because the file has a single REAL for them.
QString pgFamily(const QString &dataType, const QVariant &length)
{
    if (dataType == u("character varying"))
        return u("text(") + length.toString() + u(")");
    if (dataType == u("text"))
        return u("text");
    if (dataType == u("integer") || dataType == u("smallint"))
        return u("integer");
    if (dataType == u("double precision") || dataType == u("real") || dataType == u("numeric"))
        return u("real");
    // The catalogue spells the type out, as in "timestamp without time zone", hence the comparison
    // of the beginning.
    if (dataType.startsWith(u("timestamp")))
        return u("date");
    if (dataType == u("bytea"))
        return u("binary");
    return u("? ") + dataType;
}

// Catalogue lines in table-name order (the server's own order follows its
// collation), columns in their order.
QStringList byTable(QStringList lines)
{
    // The key is the part before the first dot, so "tbprobeort.ort text(100)" sorts under
    // "tbprobeort". The sort has to be stable: it leaves the lines of one table in column order,
    // and a column in the wrong place still shows as a difference. Both sides of a comparison must
    // go through it.
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return a.section(QLatin1Char('.'), 0, 0) < b.section(QLatin1Char('.'), 0, 0);
    });
    return lines;
}

QStringList sqliteCatalogue(Connection &c, const QString &schema)
{
    QStringList out;
    QStringList tables = sqliteTables(c, schema).values();
    tables.sort(Qt::CaseInsensitive);
    for (const QString &t : tables) {
        for (const QVariantList &r : rows(c,
                                          u("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                            "pragma_table_info(?, ?) ORDER BY cid"),
                                          {t, schema})) {
            CatalogueColumn col;
            col.table = t;
            col.column = r.value(0).toString();
            col.type = sqliteFamily(r.value(1).toString());
            col.keyPos = r.value(4).toInt();
            // PostgreSQL reports key columns as NOT NULL in every case, SQLite just those declared
            // so. Being in the key therefore counts as not null: notnull 0 with pk 1 still gives
            // "not null key 1".
            col.notNull = r.value(2).toInt() != 0 || col.keyPos > 0;
            col.hasDefault = !r.value(3).isNull();
            out.append(col.text());
        }
    }
    return out;
}

QStringList postgresCatalogue(Connection &c)
{
    QStringList out;
    // The LEFT JOIN keeps the columns outside the key, and COALESCE gives them place 0. The join
    // on the constraints includes the table name because PostgreSQL lets two tables have
    // constraints of the same name. current_schema() limits the result to the schema the
    // connection works in.
    const QList<QVariantList> cols = rows(
        c,
        u("SELECT c.table_name, c.column_name, c.data_type, c.character_maximum_length, "
          "c.is_nullable,"
          " c.column_default, COALESCE(k.ordinal_position, 0)"
          " FROM information_schema.columns c"
          " LEFT JOIN (SELECT u.table_name, u.column_name, u.ordinal_position"
          "   FROM information_schema.table_constraints tc"
          "   JOIN information_schema.key_column_usage u ON u.constraint_name = tc.constraint_name"
          "    AND u.table_schema = tc.table_schema AND u.table_name = tc.table_name"
          "   WHERE tc.constraint_type = 'PRIMARY KEY' AND tc.table_schema = current_schema()) k"
          "  ON k.table_name = c.table_name AND k.column_name = c.column_name"
          " WHERE c.table_schema = current_schema()"
          " ORDER BY lower(c.table_name), c.ordinal_position"));
    for (const QVariantList &r : cols) {
        CatalogueColumn col;
        col.table = r.value(0).toString();
        col.column = r.value(1).toString();
        col.type = pgFamily(r.value(2).toString(), r.value(3));
        col.notNull = r.value(4).toString() == u("NO");
        const QString dflt = r.value(5).toString();
        // A serial column shows its sequence as a nextval() default, where SQLite reports no
        // default for its auto-increment key. Without this exception the counter columns would
        // differ.
        col.hasDefault = !r.value(5).isNull() && !dflt.startsWith(u("nextval("));
        col.keyPos = r.value(6).toInt();
        out.append(col.text());
    }
    return out;
}

// Indexes other than the primary key: "table name unique?" in lower case.
QStringList sqliteIndexes(Connection &c, const QString &schema)
{
    // Origin 'c' stands for indexes made with CREATE INDEX, so those SQLite makes for a key or a
    // UNIQUE constraint stay out. The line is table, index and, where it applies, "unique", in the
    // same form as postgresIndexes() gives.
    QStringList out;
    for (const QVariantList &r : rows(
             c, u("SELECT m.tbl_name, m.name, i.\"unique\" FROM ") + schema +
                    u(".sqlite_master m") + u(" JOIN pragma_index_list(m.tbl_name, '") + schema +
                    u("') i ON i.name = m.name") + u(" WHERE m.type = 'index' AND i.origin = 'c'")))
        out.append((r.value(0).toString() + u(" ") + r.value(1).toString()).toLower() +
                   (r.value(2).toInt() ? u(" unique") : QString()));
    return out;
}

// The indexes of the definition's index lists: the trigram and extent
// indexes have each kind's own form (on the file a table, not an index),
// and the part index is the server's alone.
QStringList postgresIndexes(Connection &c)
{
    // The trigram, extent and part indexes are told by the end of their names. An ordinary index
    // must therefore not have a name ending in "text", or it would be in the file's list and not
    // in this one.
    QStringList out;
    for (const QVariantList &r :
         rows(c, u("SELECT t.relname, i.relname, x.indisunique FROM pg_index x"
                   " JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid"
                   " JOIN pg_namespace n ON n.oid = t.relnamespace"
                   " WHERE n.nspname = current_schema() AND NOT x.indisprimary"
                   " AND i.relname NOT LIKE '%text' AND i.relname NOT LIKE '%$extent'"
                   " AND i.relname NOT LIKE '%$part'")))
        out.append((r.value(0).toString() + u(" ") + r.value(1).toString()).toLower() +
                   (r.value(2).toBool() ? u(" unique") : QString()));
    return out;
}

// The form of a generated GUID: braces, upper case, version 4, and 8, 9, A or B at the start of
// the fourth group. The value insertRow() gives to other GUID columns, with D011 as its third
// group, does not match, so a match means the database made the GUID.
const QRegularExpression &guidForm()
{
    static const QRegularExpression form(
        u("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$"));
    return form;
}

} // namespace

// ---------------------------------------------------------------- the definition

TEST(SchemaDefinition, TablesAreConsistentAndFoundWithoutRegardToCase)
{
    const QList<Schema::Table> all = allTables();
    QSet<QString> tableNames;
    QSet<QString> indexNames; // one namespace per database on the server
    for (const Schema::Table &t : all) {
        SCOPED_TRACE(t.name.toStdString());
        EXPECT_FALSE(tableNames.contains(t.name.toLower())) << "table defined twice";
        tableNames.insert(t.name.toLower());
        // PostgreSQL cuts identifiers after 63 bytes, and two long names could then become the
        // same one.
        EXPECT_LE(t.name.size(), 63);
        // An ASSERT, since the lookups further down call columns.first(), which needs at least one
        // column.
        ASSERT_FALSE(t.columns.isEmpty());
        QSet<QString> cols;
        for (const Schema::Column &c : t.columns) {
            SCOPED_TRACE(c.name.toStdString());
            EXPECT_FALSE(cols.contains(c.name.toLower())) << "column defined twice";
            cols.insert(c.name.toLower());
            if (c.type == ColType::Text) {
                // A text column needs a length, and 255 is the most a Jet text field can hold;
                // longer texts are memos.
                EXPECT_GE(c.length, 1);
                EXPECT_LE(c.length, 255);
            }
            if (c.type == ColType::Counter) {
                EXPECT_TRUE(isCounterKey(t, c)) << "an auto-increment column is the whole key";
            }
        }
        for (const QString &k : t.primaryKey)
            EXPECT_TRUE(t.column(k)) << "key column " << k.toStdString();
        for (const Schema::Index &i : t.indexes) {
            EXPECT_FALSE(i.name.isEmpty());
            EXPECT_FALSE(i.columns.isEmpty());
            for (const QString &c : i.columns)
                EXPECT_TRUE(t.column(c)) << "index column " << c.toStdString();
            // The physical name includes the table's name, as in
            // "tbfndzettelmengen$ixfndzettelmengen_menge". Two tables may thus use the same short
            // index name, though PostgreSQL wants index names unique within a schema. The length
            // limit applies to this joined name.
            const QString physical = Schema::indexName(t.name, i.name).toLower();
            EXPECT_LE(physical.size(), 63) << physical.toStdString();
            EXPECT_FALSE(indexNames.contains(physical)) << physical.toStdString();
            indexNames.insert(physical);
        }
        EXPECT_NO_THROW(Schema::sqliteDdl(t));
        EXPECT_NO_THROW(Schema::postgresDdl(t));
    }
    // A fixture name that is also in the definition would put the same table twice into
    // allTables().
    for (const Schema::Table &t : fixtureTables())
        EXPECT_EQ(Schema::table(t.name), nullptr) << "fixture name taken: " << t.name.toStdString();

    for (const Schema::Table &t : Schema::tables()) {
        // Addresses are compared, not contents: the lookup must lead to the entry in the
        // definition's own list, not to a copy.
        EXPECT_EQ(Schema::table(t.name.toUpper()), &t);
        EXPECT_EQ(Schema::table(t.name.toLower()), &t);
        EXPECT_EQ(t.column(t.columns.first().name.toUpper()), &t.columns.first());
    }
    EXPECT_EQ(Schema::table(u("tbGibtEsNicht")), nullptr);
    // The named copy keeps the columns alive, as column() returns a pointer into them.
    const Schema::Table probe = fixtureTables().first();
    ASSERT_NE(probe.column(u("mguid")), nullptr);
    EXPECT_EQ(probe.column(u("mguid"))->name, u("mGUID"));
    EXPECT_EQ(probe.column(u("Nirgends")), nullptr);
}

// What a box or question for a column may take: a text column's length,
// nothing for memos, numbers and names the definition does not know.
TEST(SchemaDefinition, TheTextLimitIsATextColumnsLengthAndNoneForOtherColumns)
{
    // A limit of 0 means no limit, for a memo or a number as well as for an unknown column or
    // table. The second case writes both names in another case and must still find 255.
    const struct
    {
        const char *table, *column;
        int limit;
    } cases[] = {{"tbMusObj", "MusObj_Bezeichnung", 255}, {"TBMUSOBJ", "musobj_sonstinvnr", 255},
                 {"tbMusObj", "MusObj_Protokoll", 0},    {"tbMusObj", "MusObj_ID", 0},
                 {"tbMusObj", "Nirgends", 0},            {"tbNirgends", "MusObj_ID", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Schema::textLimit(QString::fromLatin1(c.table), QString::fromLatin1(c.column)),
                  c.limit)
            << c.table << "." << c.column;
}

TEST(SchemaDefinition, AutoIncrementColumnOutsideTheKeyIsRefused)
{
    using namespace Schema::def;
    // The key is the plain number ID, which leaves Lfd as a counter outside it. SQLite allows
    // AUTOINCREMENT on an INTEGER PRIMARY KEY alone, so such a table could not be made there.
    const Schema::Table t = table("tbFalsch", DbFile::Main,
                                  {col("ID", ColType::Long), col("Lfd", ColType::Counter)}, {"ID"});
    EXPECT_THROW(Schema::sqliteDdl(t), SedimoError);
    EXPECT_THROW(Schema::postgresDdl(t), SedimoError);
}

// The translator's DDL type names give the same SQL types as the definition.
TEST(SchemaDefinition, TranslatorDdlTypesAreTheDefinitionsTypes)
{
    // Several Jet names may lead to one type, as BIT and YESNO do. The length is 0 for types that
    // have none.
    const struct
    {
        const char *jet;
        ColType type;
        int length;
    } cases[] = {
        {"TEXT(40)", ColType::Text, 40},    {"VARCHAR(12)", ColType::Text, 12},
        {"MEMO", ColType::Memo, 0},         {"LONG", ColType::Long, 0},
        {"SHORT", ColType::Int16, 0},       {"BYTE", ColType::Byte, 0},
        {"BIT", ColType::Bit, 0},           {"YESNO", ColType::Bit, 0},
        {"DOUBLE", ColType::Double, 0},     {"SINGLE", ColType::Single, 0},
        {"CURRENCY", ColType::Currency, 0}, {"DATETIME", ColType::Date, 0},
        {"GUID", ColType::Guid, 0},         {"LONGBINARY", ColType::Binary, 0},
        {"COUNTER", ColType::Counter, 0},
    };
    for (const auto &c : cases) {
        for (Schema::SqlTarget target :
             {Schema::SqlTarget::SQLite, Schema::SqlTarget::PostgreSQL}) {
            const bool pg = target == Schema::SqlTarget::PostgreSQL;
            SCOPED_TRACE(std::string(c.jet) + (pg ? " PostgreSQL" : " SQLite"));
            // Schema and SqlDialect each have their own target type; both must name the same
            // database here.
            const SqlDialect &d = SqlDialect::forTarget(pg ? SqlDialect::Target::PostgreSQL
                                                           : SqlDialect::Target::SQLite);
            const QString ddl = d.translate(u("CREATE TABLE tbT (Feld ") + u(c.jet) + u(")"));
            const QString expected = Schema::sqlType(c.type, c.length, target);
            // The blank before and the bracket after fix the type at both ends. TEXT(40) on SQLite
            // has to give " VARCHAR(40))", so a longer type name or something added after the type
            // fails.
            EXPECT_TRUE(ddl.contains(u(" ") + expected + u(")")))
                << ddl.toStdString() << " / " << expected.toStdString();
        }
    }
    // The SQLite types keep "0012" a text and mark dates, truth values and GUIDs.
    // No collation of the program: the file stays readable by any SQLite.
    EXPECT_EQ(Schema::sqlType(ColType::Text, 30, Schema::SqlTarget::SQLite), u("VARCHAR(30)"));
    EXPECT_EQ(Schema::sqlType(ColType::Memo, 0, Schema::SqlTarget::SQLite), u("TEXT"));
    // Whole seconds without a time zone, as in the texts of the form "yyyy-MM-dd HH:mm:ss" on
    // SQLite.
    EXPECT_EQ(Schema::sqlType(ColType::Date, 0, Schema::SqlTarget::PostgreSQL), u("TIMESTAMP(0)"));
    // Currency is a 64-bit number with four decimals. Its largest value, 922337203685477.5807, has
    // 19 digits, 4 of them after the point.
    EXPECT_EQ(Schema::sqlType(ColType::Currency, 0, Schema::SqlTarget::PostgreSQL),
              u("NUMERIC(19,4)"));
}

// ---------------------------------------------------------------- the file pair

class SchemaFiles : public SedimoTest
{
protected:
    // SQLite can create a file but not its folder, so the folder is made first. A name used twice
    // in one test would give the same folder again.
    QString folder(const char *name)
    {
        const QString f = dataPath(u(name));
        QDir().mkpath(f);
        return f;
    }
};

TEST_F(SchemaFiles, TemplatePairHoldsEveryTableInItsFile)
{
    const QList<Schema::Table> all = allTables();
    const QString dir = folder("vorlage");
    const QString main = dir + u("/Kelvasa.mdb");
    const QString stamm = dir + u("/KelvasaStamm.mdb");
    Schema::createFileDatabase(main, stamm, all);

    // The pair opens as the program opens it: the master data attached.
    auto c = openFile(main, stamm);
    EXPECT_EQ(sqliteTables(*c, u("main")), namesIn(all, {DbFile::Main, DbFile::Gazetteer}));
    // SQLite numbers its databases: 0 is main, 1 is temp, 2 the first attached one. The name is
    // asked for here, so the test does not depend on how the connection calls it.
    const QString stammSchema = rows(*c, u("SELECT name FROM pragma_database_list WHERE seq = 2"))
                                    .value(0)
                                    .value(0)
                                    .toString();
    // An empty name would turn the next statements into invalid SQL, so the test ends here if
    // nothing was attached.
    ASSERT_FALSE(stammSchema.isEmpty());
    EXPECT_EQ(sqliteTables(*c, stammSchema), namesIn(all, {DbFile::Stamm}));

    for (const Schema::Table &t : all) {
        SCOPED_TRACE(t.name.toStdString());
        const QString schema = t.file == DbFile::Stamm ? stammSchema : u("main");
        QStringList expected;
        for (const Schema::Column &col : t.columns)
            expected.append(col.name);
        QStringList actual;
        // The rows come in column order, which need not be the order of the key, so each name is
        // put at its place: for tbProbeStamm pk 1 puts StID at index 0 and pk 2 puts Sprache at
        // index 1. The range check keeps the index inside the list, which is empty for a table
        // without a key.
        QStringList key(t.primaryKey.size());
        for (const QVariantList &r :
             rows(*c, u("SELECT name, pk FROM pragma_table_info(?, ?) ORDER BY cid"),
                  {t.name, schema})) {
            actual.append(r.value(0).toString());
            if (r.value(1).toInt() > 0 && r.value(1).toInt() <= key.size())
                key[r.value(1).toInt() - 1] = r.value(0).toString();
        }
        EXPECT_EQ(actual, expected);
        // Compared with regard to case, so the definition has to spell a key column just as the
        // column itself.
        EXPECT_EQ(key, t.primaryKey);
    }
    // The rollback journal, never WAL.
    EXPECT_EQ(rows(*c, u("PRAGMA main.journal_mode")).value(0).value(0).toString(), u("delete"));
}

TEST_F(SchemaFiles, CreatingTwiceGivesIdenticalSchemas)
{
    const QList<Schema::Table> all = allTables();
    // The stored SQL is compared below, so the DDL must hold nothing that changes from run to run,
    // such as a time or a random name.
    const QString a = folder("a");
    const QString b = folder("b");
    Schema::createFileDatabase(a + u("/Kelvasa.mdb"), a + u("/KelvasaStamm.mdb"), all);
    Schema::createFileDatabase(b + u("/Kelvasa.mdb"), b + u("/KelvasaStamm.mdb"), all);
    for (const char *file : {"/Kelvasa.mdb", "/KelvasaStamm.mdb"}) {
        SCOPED_TRACE(file);
        const QStringList first = sqliteMaster(a + u(file));
        EXPECT_EQ(first, sqliteMaster(b + u(file)));
    }
    // Two empty lists would be equal as well; this shows that there was something to compare.
    EXPECT_FALSE(sqliteMaster(a + u("/Kelvasa.mdb")).isEmpty());
}

TEST_F(SchemaFiles, ExistingFilesAreRefusedAndLeftAlone)
{
    const QString dir = folder("da");
    const QString main = dir + u("/Kelvasa.mdb");
    const QString stamm = dir + u("/KelvasaStamm.mdb");
    {
        // Just the second of the two paths is taken. Both must be looked at before the first file
        // is written, or a main file would be left behind. The block closes the file, so its text
        // is on disk before the call.
        QFile f(stamm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fremde Daten");
    }
    EXPECT_THROW(Schema::createFileDatabase(main, stamm, fixtureTables()), SedimoError);
    EXPECT_FALSE(QFileInfo::exists(main)) << "nothing is created beside a refused file";
    QFile f(stamm);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("fremde Daten"));
}

TEST_F(SchemaFiles, FailureRemovesTheFilesItCreated)
{
    using namespace Schema::def;
    QList<Schema::Table> broken = fixtureTables();
    // The master-data file fails after the main file was written.
    broken.append(table("tbProbeKaputt", DbFile::Stamm, {col("A", ColType::Long)}, {"B"}));
    const QString dir = folder("kaputt");
    EXPECT_THROW(
        Schema::createFileDatabase(dir + u("/Kelvasa.mdb"), dir + u("/KelvasaStamm.mdb"), broken),
        SedimoError);
    // A leftover file would make the next attempt fail, since existing files are refused.
    EXPECT_FALSE(QFileInfo::exists(dir + u("/Kelvasa.mdb")));
    EXPECT_FALSE(QFileInfo::exists(dir + u("/KelvasaStamm.mdb")));
}

// The template the build made is the one the definition makes now.
TEST_F(SchemaFiles, BuiltTemplateMatchesTheDefinition)
{
    // The template comes from the build directory, so after a change to the definition it has to
    // be built again before this test passes.
    const QString built = testBuildDir() + u("/share/sedimo");
    const QString dir = folder("neu");
    // No table list here, unlike in the other tests, which keeps the fixture tables out of the
    // comparison.
    Schema::createFileDatabase(dir + u("/Kelvasa.mdb"), dir + u("/KelvasaStamm.mdb"));
    for (const char *file : {"/Kelvasa.mdb", "/KelvasaStamm.mdb"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(QFileInfo::exists(built + u(file)));
        EXPECT_EQ(sqliteMaster(built + u(file)), sqliteMaster(dir + u(file)));
    }
}

// ---------------------------------------------------------------- both backends

class SchemaDb : public DbTest
{
protected:
    // Names have to be quoted in the statements built here, because tbProbeHaupt has a column
    // called Order.
    QString q(const QString &name) { return conn().dialect().quoteIdentifier(name); }

    // Inserts one row that gives a value to every column without a default
    // (texts "0012" where they fit) and reads the row back.
    QSqlRecord insertRow(const Schema::Table &t, QVariantList *given = nullptr,
                         QStringList *givenCols = nullptr)
    {
        // The two output lists run in parallel: given[i] is the value for givenCols[i]. The table
        // must be empty before the call, as the row is read back without a condition or an order
        // and the first one is taken.
        QStringList cols;
        QStringList marks;
        QVariantList values;
        for (const Schema::Column &c : t.columns) {
            // Counter keys and columns with a default are left for the database to fill, so the
            // Counter case of the switch is not reached for a counter that is the whole key.
            if (isCounterKey(t, c) || !c.defaultValue.isEmpty())
                continue;
            // Left out by name because the database has to fill them; the tests check what it put
            // there.
            if (c.name.compare(u("mGUID"), Qt::CaseInsensitive) == 0 ||
                c.name.compare(u("LastChange"), Qt::CaseInsensitive) == 0)
                continue;
            QVariant v;
            switch (c.type) {
            case ColType::Text:
                // The leading zeros would be lost if a column turned the text into a number.
                // Columns shorter than four characters get "1".
                v = c.length >= 4 ? u("0012") : u("1");
                break;
            case ColType::Memo:
                v = u("0012");
                break;
            case ColType::Long:
            case ColType::Int16:
            case ColType::Byte:
                v = 7;
                break;
            case ColType::Bit:
                v = -1;
                break;
            case ColType::Double:
            case ColType::Single:
            case ColType::Currency:
                v = 1.5;
                break;
            case ColType::Date:
                // SQLite keeps dates as text and gets it in the form the program uses; the
                // server's driver takes a QDateTime.
                v = isPostgres() ? QVariant(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)))
                                 : QVariant(u("2020-01-02 03:04:05"));
                break;
            case ColType::Guid:
                v = u("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
                break;
            case ColType::Binary:
                v = QByteArray("\x01\x02", 2);
                break;
            case ColType::Counter:
                v = 1;
                break;
            }
            cols.append(q(c.name));
            marks.append(u("?"));
            values.append(v);
            if (givenCols)
                givenCols->append(c.name);
        }
        if (given)
            *given = values;
        conn().executeRaw(u("INSERT INTO ") + q(t.name) + u(" (") + cols.join(u(", ")) +
                              u(") VALUES (") + marks.join(u(", ")) + u(")"),
                          values);
        QSqlQuery read = conn().run(u("SELECT * FROM ") + q(t.name), {}, true, true);
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(read.next());
        // Taken while the query stands on the row, since finish() gives up the result.
        QSqlRecord r = read.record();
        read.finish();
        return r;
    }
};

TEST_P(SchemaDb, NewRowsGetGuidAndLastChangeAndTextsStayTexts)
{
    const QList<Schema::Table> all = allTables();
    createTables(all);
    // Stored times have whole seconds: a row made at 12:00:05.7 may hold 12:00:05, which is before
    // the start of the test. Two seconds of slack on each side cover that and a rounding up.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);
    for (const Schema::Table &t : all) {
        SCOPED_TRACE(t.name.toStdString());
        QVariantList given;
        QStringList givenCols;
        const QSqlRecord r = insertRow(t, &given, &givenCols);
        if (const Schema::Column *g = t.column(u("mGUID")); g && g->type == ColType::Guid) {
            const QString guid = r.value(g->name).toString();
            EXPECT_TRUE(guidForm().match(guid).hasMatch()) << guid.toStdString();
        }
        if (const Schema::Column *lc = t.column(u("LastChange")); lc && lc->type == ColType::Date) {
            const QVariant v = r.value(lc->name);
            // The server's driver returns a QDateTime, SQLite a text. A text in another form gives
            // an invalid time, which the next check reports.
            const QDateTime when =
                v.metaType().id() == QMetaType::QDateTime
                    ? v.toDateTime()
                    : QDateTime::fromString(v.toString(), u("yyyy-MM-dd HH:mm:ss"));
            EXPECT_TRUE(when.isValid()) << v.toString().toStdString();
            // Local time, to the second.
            EXPECT_GE(when, before);
            EXPECT_LE(when, QDateTime::currentDateTime().addSecs(2));
        }
        for (int i = 0; i < givenCols.size(); ++i) {
            const Schema::Column *c = t.column(givenCols[i]);
            if (c->type == ColType::Text || c->type == ColType::Memo) {
                EXPECT_EQ(r.value(c->name).toString(), given[i].toString())
                    << c->name.toStdString();
            }
        }
        // A declared type on SQLite is a preference, and each value has a storage class of its
        // own. For the short columns a number 1 would read back as "1" and pass the comparison
        // above, so typeof() has to tell.
        if (!isPostgres()) {
            for (const Schema::Column &c : t.columns) {
                if ((c.type == ColType::Text || c.type == ColType::Memo) &&
                    givenCols.contains(c.name)) {
                    EXPECT_EQ(scalarRaw(u("SELECT typeof(") + q(c.name) + u(") FROM ") + q(t.name))
                                  .toString(),
                              u("text"))
                        << c.name.toStdString();
                }
            }
        }
    }
}

TEST_P(SchemaDb, DefaultsKeysAndIndexesOfTheFixtureTables)
{
    createTables(fixtureTables());
    // The statements below find these rows by ID, so the counter has to start at 1 and go up by 1.
    conn().executeRaw(u("INSERT INTO tbProbeHaupt (Nummer) VALUES ('A-1')"));
    conn().executeRaw(u("INSERT INTO tbProbeHaupt (Nummer) VALUES ('B-2')"));
    EXPECT_EQ(conn().queryColumn(u("SELECT ID FROM tbProbeHaupt ORDER BY ID")),
              QStringList({u("1"), u("2")}));
    // Defaults: Jet literals through the dialect, truth values never Null.
    const QList<QVariantList> d =
        rows(conn(), u("SELECT Art, Geprueft, Fertig, Anzahl FROM tbProbeHaupt WHERE ID = 1"));
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].value(0).toString(), u("unbekannt"));
    // Geprueft is defined with the default True, which is stored as -1. Fertig names no default
    // and still has to read 0.
    EXPECT_EQ(d[0].value(1).toInt(), -1);
    EXPECT_EQ(d[0].value(2).toInt(), 0);
    EXPECT_EQ(d[0].value(3).toInt(), 0);
    // The GUID has to be made anew for each row, not once for the table.
    EXPECT_NE(scalarRaw(u("SELECT mGUID FROM tbProbeHaupt WHERE ID = 1")),
              scalarRaw(u("SELECT mGUID FROM tbProbeHaupt WHERE ID = 2")));
    bool refused = false;
    try {
        conn().executeRaw(u("INSERT INTO tbProbeHaupt (Fertig) VALUES (NULL)"));
    } catch (const SedimoError &) {
        refused = true;
    }
    EXPECT_TRUE(refused) << "a truth value takes no Null";

    // A unique index refuses a second equal text (German, without regard
    // to case on SQLite); the link table takes the same pair twice.
    refused = false;
    try {
        conn().executeRaw(u("UPDATE tbProbeHaupt SET Nummer = 'A-1' WHERE ID = 2"));
    } catch (const SedimoError &e) {
        // The kind of failure counts, not just the refusal: both databases must report it as a
        // duplicate, though their error codes differ.
        refused = e.dbFailure() == DbFailure::Duplicate;
    }
    EXPECT_TRUE(refused);
    conn().executeRaw(u("INSERT INTO tbProbeLink (HauptID, ZielID) VALUES (1, 2)"));
    conn().executeRaw(u("INSERT INTO tbProbeLink (HauptID, ZielID) VALUES (1, 2)"));
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbProbeLink")).toInt(), 2);

    // The schema tools know the keys and indexes by their names.
    EXPECT_EQ(mDBHelper::tableIndexNames(conn(), u("tbProbeStamm")).first(), u("PrimaryKey"));
    // The names come back without the table's part, and the key is listed as an index called
    // PrimaryKey. Lower case and sorting take out differences between the databases.
    QStringList names = mDBHelper::tableIndexNames(conn(), u("tbProbeHaupt"));
    for (QString &n : names)
        n = n.toLower();
    names.sort();
    EXPECT_EQ(names, QStringList({u("artnummer"), u("nummer"), u("primarykey")}));
    // The columns have to come in the order of the key, so this list is not sorted.
    EXPECT_EQ(conn().primaryKey(u("tbProbeStamm")).join(u(",")).toLower(), u("stid,sprache"));
}

// The schema tools make a column of a type code as the definition makes a
// column of the matching type.
TEST_P(SchemaDb, SchemaToolsTypeCodesGiveTheDefinitionsTypes)
{
    using namespace Schema::def;
    const struct
    {
        qint32 code;
        int size;
        ColType type;
    } cases[] = {
        {202, 40, ColType::Text}, {203, 0, ColType::Memo}, {3, 0, ColType::Long},
        {2, 0, ColType::Int16},   {17, 0, ColType::Byte},  {11, 0, ColType::Bit},
        {5, 0, ColType::Double},  {4, 0, ColType::Single}, {6, 0, ColType::Currency},
        {7, 0, ColType::Date},    {72, 0, ColType::Guid},  {128, 0, ColType::Binary},
    };
    // Both tables begin with Nr and then get F1, F2 and so on in the same order, because the
    // results are compared line by line. F1 is the text of length 40.
    Schema::Table def = table("tbDefTypen", DbFile::Main, {col("Nr", ColType::Long)}, {});
    mDBHelper::fCreateTableADOX(u("tbToolTypen"));
    mDBHelper::fCreateFieldAdoX(u("tbToolTypen"), u("Nr"), 3);
    int n = 0;
    for (const auto &c : cases) {
        const QString name = u("F") + QString::number(++n);
        // Types without a length are passed 255 all the same. It must have no effect, as the
        // definition's column has length 0.
        mDBHelper::fCreateFieldAdoX(u("tbToolTypen"), name, c.code,
                                    qint16(c.size > 0 ? c.size : 255));
        Schema::Column column;
        column.name = name;
        column.type = c.type;
        column.length = c.size;
        def.columns.append(column);
    }
    createTables({def});
    // SQLite gives the declared type, the server the type with its length and precision. COALESCE
    // is needed because joining a Null would make the whole line Null. The server's catalogue is
    // asked for the lowered name, as unquoted names are stored that way.
    auto types = [&](const QString &table) {
        if (!isPostgres())
            return conn().queryColumn(
                u("SELECT name || ' ' || type FROM pragma_table_info(?) ORDER BY cid"), {table});
        return conn().queryColumn(
            u("SELECT column_name || ' ' || data_type || ' ' || "
              "COALESCE(character_maximum_length::text, '')"
              " || ' ' || COALESCE(numeric_precision::text, '') FROM information_schema.columns"
              " WHERE table_schema = current_schema() AND table_name = lower(?) ORDER BY "
              "ordinal_position"),
            {table});
    };
    const QStringList tools = types(u("tbToolTypen"));
    // One line for each case and one for Nr. Without this check two empty lists would pass as
    // equal.
    EXPECT_EQ(tools.size(), int(std::size(cases)) + 1);
    EXPECT_EQ(tools, types(u("tbDefTypen")));
}

SEDIMO_DB_BACKENDS(SchemaDb);

// ---------------------------------------------------------------- server against files

class SchemaServer : public DbTest
{
};

TEST_P(SchemaServer, ServerSchemaHasTheTablesAndColumnsOfTheFilePair)
{
    const QList<Schema::Table> all = allTables();
    Schema::createServerSchema(conn(), all);
    const QStringList firstRun = postgresCatalogue(conn());
    // Running it again changes nothing.
    Schema::createServerSchema(conn(), all);
    // The program may thus call it on a schema that is already complete; columns, types, keys and
    // defaults stay the same.
    EXPECT_EQ(postgresCatalogue(conn()), firstRun);

    const QString dir = dataPath(u("vergleich"));
    QDir().mkpath(dir);
    Schema::createFileDatabase(dir + u("/Kelvasa.mdb"), dir + u("/KelvasaStamm.mdb"), all);
    auto file = openFile(dir + u("/Kelvasa.mdb"), dir + u("/KelvasaStamm.mdb"));
    const QString stammSchema =
        rows(*file, u("SELECT name FROM pragma_database_list WHERE seq = 2"))
            .value(0)
            .value(0)
            .toString();
    const QStringList fileCatalogue =
        byTable(sqliteCatalogue(*file, u("main")) + sqliteCatalogue(*file, stammSchema));
    // Both files together, since the server keeps the tables of the pair in one schema.
    QStringList fileIndexes = sqliteIndexes(*file, u("main")) + sqliteIndexes(*file, stammSchema);
    EXPECT_EQ(byTable(firstRun), fileCatalogue);
    // An index over a memo column is the file database's alone.
    QStringList fileOnly;
    for (const Schema::Table &t : all)
        for (const Schema::Index &i : t.indexes)
            if (!Schema::indexOnTarget(t, i, Schema::SqlTarget::PostgreSQL))
                fileOnly.append((t.name + u(" ") + Schema::indexName(t.name, i.name)).toLower());
    // Makes sure the exception applies to at least one real index. If that index is renamed or
    // leaves the definition, this line has to follow.
    EXPECT_TRUE(fileOnly.contains(u("tbfndzettelmengen tbfndzettelmengen$ixfndzettelmengen_menge")));
    // The count must be 1: the index is in the file, once and not as a unique one. With these
    // taken out, the rest has to equal the server's list.
    for (const QString &name : std::as_const(fileOnly))
        EXPECT_EQ(fileIndexes.removeAll(name), 1) << name.toStdString();
    QStringList serverIndexes = postgresIndexes(conn());
    serverIndexes.sort();
    fileIndexes.sort();
    EXPECT_EQ(serverIndexes, fileIndexes);

    int columns = 0;
    for (const Schema::Table &t : all)
        columns += int(t.columns.size());
    // The schema holds the columns of the definition and no others, so a table left over from
    // elsewhere would show here.
    EXPECT_EQ(firstRun.size(), columns);
    for (const QString &line : firstRun)
        EXPECT_FALSE(line.contains(u("? "))) << line.toStdString();
}

TEST_P(SchemaServer, NewRowOnTheServerGetsBracedUpperCaseGuid)
{
    Schema::createServerSchema(conn(), fixtureTables());
    conn().executeRaw(u("INSERT INTO tbProbeOrt (OrtID, Ort) VALUES (1, 'Xanten')"));
    conn().executeRaw(u("INSERT INTO tbProbeStamm (StID, Sprache) VALUES (1, 'de')"));
    EXPECT_TRUE(
        guidForm().match(scalarRaw(u("SELECT mGUID FROM tbProbeStamm")).toString()).hasMatch());
    // Compares the day alone, by the time zone of the session. The :: cast is PostgreSQL's own and
    // would not run on SQLite.
    EXPECT_EQ(scalarRaw(u("SELECT lastchange::date = current_date FROM tbProbeStamm")).toBool(),
              true);
}

// The tests of this suite read PostgreSQL's catalogue tables, so they have no run against the
// files alone.
SEDIMO_DB_POSTGRESQL_ONLY(SchemaServer);
