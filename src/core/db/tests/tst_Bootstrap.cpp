/*
 * Checks the rows a new database starts with: that they fit the schema definition, arrive once
 * with the right values, and leave alone what a user has changed since. Most tests first run the
 * insert and then compare the stored rows with Schema::bootstrapRows() or with fixed ids. In each
 * row the first keyColumns columns identify it, and the lookups here build on that order. One
 * further test runs on SQLite alone, where the master data has a file of its own.
 */
#include "core/db/Schema_bootstrap.h"

#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Schema.h"
#include "testsupport/TestDb.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The key test of a row: "k1 = ? AND k2 = ?" with its values.
QString keyCondition(const Schema::BootstrapRow &r, QVariantList &binds)
{
    // Names and values are taken from the same index, so the binds match the question marks. They
    // are appended to the caller's list, which has to be empty or hold the values of earlier
    // markers.
    QStringList terms;
    for (int i = 0; i < r.keyColumns; ++i) {
        terms.append(r.columns.at(i) + u(" = ?"));
        binds.append(r.values.at(i));
    }
    return terms.join(u(" AND "));
}

QString describe(const Schema::BootstrapRow &r)
{
    QStringList key;
    for (int i = 0; i < r.keyColumns; ++i)
        key.append(r.columns.at(i) + u("=") + r.values.at(i).toString());
    return r.table + u(" ") + key.join(u(", "));
}

// A stored value equals the bootstrap value: Null as Null, numbers by
// value, texts exactly.
bool sameValue(const QVariant &stored, const QVariant &expected)
{
    if (!expected.isValid() || expected.isNull())
        return stored.isNull();
    // Without this check a stored Null would pass for an expected 0 or an empty text, since an
    // empty QVariant converts to both.
    if (stored.isNull())
        return false;
    // Integers are compared as 64-bit values, because a driver may return another integer type
    // than the int in the row.
    if (expected.typeId() == QMetaType::Int)
        return stored.toLongLong() == expected.toLongLong();
    return stored.toString() == expected.toString();
}

} // namespace

class Bootstrap : public FullSchemaDbTest
{
protected:
    void insertBootstrap()
    {
        try {
            Schema::insertBootstrapData(conn());
        } catch (const SedimoError &e) {
            // FAIL leaves only this helper; the calling test goes on and will then report missing
            // rows too.
            FAIL() << "bootstrap failed: " << e.description().toStdString();
        }
    }

    // The rows of a statement run as given, each as a list of values.
    QList<QVariantList> rows(const QString &sql, const QVariantList &binds = {})
    {
        QList<QVariantList> out;
        try {
            QSqlQuery q = conn().run(sql, binds, true, true);
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row.append(q.value(i));
                out.append(row);
            }
        } catch (const SedimoError &e) {
            // ADD_FAILURE instead of FAIL, because FAIL returns without a value and cannot be used
            // in a function with a result. The caller gets the rows read so far.
            ADD_FAILURE() << sql.toStdString() << ": " << e.description().toStdString();
        }
        return out;
    }

    QVariant scalar(const QString &sql, const QVariantList &binds = {})
    {
        const QList<QVariantList> r = rows(sql, binds);
        // No row gives an invalid QVariant, which toInt() turns into 0. Where a missing row has to
        // be told from a stored 0, the caller needs rows() or isValid().
        return r.isEmpty() ? QVariant() : r.first().value(0);
    }
};

TEST_P(Bootstrap, EveryTableAndColumnOfTheDataIsInTheDefinition)
{
    for (const Schema::BootstrapRow &r : Schema::bootstrapRows()) {
        SCOPED_TRACE(describe(r).toStdString());
        const Schema::Table *t = Schema::table(r.table);
        ASSERT_NE(t, nullptr) << "table missing in the definition";
        for (const QString &c : r.columns)
            EXPECT_NE(t->column(c), nullptr) << "column missing: " << c.toStdString();
        // Key names are compared in lower case and in order, so a difference in spelling alone
        // does not count but a different column order does.
        QStringList key;
        for (const QString &k : t->primaryKey)
            key.append(k.toLower());
        QStringList ours;
        for (int i = 0; i < r.keyColumns; ++i)
            ours.append(r.columns.at(i).toLower());
        // The columns that identify a row lead the table's primary key (the
        // rights table's key also holds the value, since a release row may
        // share user and number with a right).
        EXPECT_EQ(key.mid(0, ours.size()), ours) << "the row's key does not lead the table's primary key";
    }
}

TEST_P(Bootstrap, RunningTwiceLeavesEveryRowOnceWithItsValues)
{
    insertBootstrap();
    // The second run must neither fail on existing keys nor add rows; the checks below would see a
    // duplicate as two rows for one key or as a wrong total.
    insertBootstrap();
    QHash<QString, int> perTable;
    for (const Schema::BootstrapRow &r : Schema::bootstrapRows()) {
        SCOPED_TRACE(describe(r).toStdString());
        // Counts the expected rows per table while each one is looked up. The totals at the end
        // then reveal rows that no bootstrap row accounts for, which the lookups by key cannot
        // find.
        ++perTable[r.table];
        QVariantList binds;
        const QString where = keyCondition(r, binds);
        const QList<QVariantList> found = rows(u("SELECT ") + r.columns.join(u(", ")) + u(" FROM ") + r.table
                                                   + u(" WHERE ") + where,
                                               binds);
        ASSERT_EQ(found.size(), 1);
        for (int i = 0; i < r.columns.size(); ++i)
            EXPECT_TRUE(sameValue(found.first().at(i), r.values.at(i)))
                << r.columns.at(i).toStdString() << ": stored \"" << found.first().at(i).toString().toStdString()
                << "\", expected \"" << r.values.at(i).toString().toStdString() << "\"";
    }
    // Nothing beyond the bootstrap rows in a fresh database.
    for (auto it = perTable.cbegin(); it != perTable.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(scalar(u("SELECT COUNT(*) FROM ") + it.key()).toInt(), it.value());
    }
}

TEST_P(Bootstrap, EntryZeroIsTheEmptyPlaceholderOfEveryList)
{
    insertBootstrap();
    const QList<QVariantList> r = rows(
        u("SELECT AuswahlTypNr, AuswahlKategorie, AuswahlNr, Sortierung, UFG, MA, NZ FROM tbAuswahl WHERE AuswahlID = 0"));
    ASSERT_EQ(r.size(), 1);
    const QVariantList &e = r.first();
    EXPECT_EQ(e.at(0).toInt(), 13);
    // Checked apart from the comparison below, because a Null would also read as an empty text
    // there.
    EXPECT_FALSE(e.at(1).isNull()) << "the text is empty, not Null";
    EXPECT_EQ(e.at(1).toString(), QString());
    EXPECT_TRUE(e.at(2).isNull());
    EXPECT_EQ(e.at(3).toInt(), -10);
    EXPECT_EQ(e.at(4).toInt(), 1);
    EXPECT_EQ(e.at(5).toInt(), 1);
    EXPECT_EQ(e.at(6).toInt(), 1);
}

TEST_P(Bootstrap, EveryRelationKindHasItsCounterKindAndTheParentOfItsPosition)
{
    insertBootstrap();
    // kind, counter-kind (0 none), the own feature's place towards the related one.
    struct Kind { int kind; int counter; const char *parent; };
    // Counter-kinds point at each other: 397 names 398 and 398 names 397. 402 and 866 are their
    // own counter-kind, and 403 has none, so the second lookup is left out for it.
    const Kind kinds[] = {
        {397, 398, "Vorgänger"}, {398, 397, "Nachfolger"}, {400, 401, "Nachfolger"},
        {401, 400, "Vorgänger"}, {402, 402, "Gleiche"},    {403, 0, "Nachfolger"},
        {864, 865, "Vorgänger"}, {865, 864, "Nachfolger"}, {866, 866, "Gleichzeitige"},
    };
    // Joins the kind with its parent through AuswahlNr. A kind without a parent, or with one that
    // does not exist, gives no row and fails the size check.
    const QString sql = u("SELECT k.AuswahlTypNr, p.AuswahlKategorie, p.AuswahlTypNr, p.AuswahlNr"
                          " FROM tbAuswahl k, tbAuswahl p WHERE p.AuswahlID = k.AuswahlNr AND k.AuswahlID = ?");
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.kind);
        const QList<QVariantList> r = rows(sql, {k.kind});
        ASSERT_EQ(r.size(), 1) << "kind or its parent entry missing";
        EXPECT_EQ(r.first().at(0).toInt(), 12);
        EXPECT_EQ(r.first().at(1).toString(), u(k.parent));
        EXPECT_EQ(r.first().at(2).toInt(), 12);
        EXPECT_TRUE(r.first().at(3).isNull()) << "the parent is a main entry";
        if (k.counter) {
            const QList<QVariantList> c = rows(u("SELECT AuswahlTypNr FROM tbAuswahl WHERE AuswahlID = ?"), {k.counter});
            ASSERT_EQ(c.size(), 1) << "counter-kind " << k.counter << " missing";
            EXPECT_EQ(c.first().at(0).toInt(), 12);
        }
    }
}

TEST_P(Bootstrap, MainMaterialsFollowTheMaterialClassesInOrder)
{
    insertBootstrap();
    const QList<QVariantList> mains = rows(
        u("SELECT AuswahlID, AuswahlKategorie FROM tbAuswahl WHERE AuswahlTypNr = 34 AND AuswahlNr IS NULL"
          " ORDER BY Sortierung, AuswahlKategorie"));
    ASSERT_EQ(mains.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // Three numberings run in step here: for i = 2 the entry is 1052, its class 120 and its
        // slip category 2, and all three have to carry the same text.
        EXPECT_EQ(mains.at(i).at(0).toInt(), 1050 + i);
        const QVariant classText = scalar(u("SELECT AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID = ?"),
                                          {100 + 10 * i});
        EXPECT_EQ(mains.at(i).at(1).toString(), classText.toString());
        EXPECT_EQ(scalar(u("SELECT FndZettelBezeichnung FROM tbFndZettelKat WHERE FundZettelKatNr = ?"), {i})
                      .toString(),
                  classText.toString());
    }
}

TEST_P(Bootstrap, AreaKindTextsAreThereOnEveryKind)
{
    insertBootstrap();
    // The blank at the end belongs to the expected text.
    EXPECT_EQ(scalar(u("SELECT AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID = 200")).toString(), u("F "));
    EXPECT_EQ(scalar(u("SELECT AuswahlTypText FROM tbAuswahlTyp WHERE AuswahlTypID = 201")).toString(), u("P "));
    EXPECT_EQ(scalar(u("SELECT COUNT(*) FROM tbAuswahlTyp WHERE AuswahlTypText IS NULL")).toInt(), 0)
        << "the upgrade deletes categories without text";
}

TEST_P(Bootstrap, AdministratorHasNoPasswordAndEveryRight)
{
    insertBootstrap();
    const QList<QVariantList> admin = rows(u("SELECT UserName, UserPwd, UserRights FROM tbUser WHERE UserID = 1"));
    ASSERT_EQ(admin.size(), 1);
    EXPECT_FALSE(admin.first().at(0).toString().isEmpty());
    EXPECT_TRUE(admin.first().at(1).isNull()) << "the first start asks for the password";
    EXPECT_NE(admin.first().at(2).toInt(), -1) << "not the master-password row";
    EXPECT_EQ(scalar(u("SELECT COUNT(*) FROM tbUser WHERE UserID = -1 OR UserRights = -1")).toInt(), 0)
        << "no master password is set";
    // BETWEEN includes both ends, so the rights 0 to 28 make 29 rows.
    EXPECT_EQ(scalar(u("SELECT COUNT(*) FROM tbUserRights WHERE UserID = 1 AND RightValue = 1"
                       " AND UserRight BETWEEN 0 AND 28"))
                  .toInt(),
              29);
}

TEST_P(Bootstrap, RowsAlreadyThereKeepTheirValues)
{
    insertBootstrap();
    // One row is changed and another deleted, so the second run has to treat them differently: the
    // changed text stays, the deleted row is added again.
    conn().executeRaw(u("UPDATE tbAuswahl SET AuswahlKategorie = ? WHERE AuswahlID = 349"), {u("Fotos")});
    conn().executeRaw(u("DELETE FROM tbMassnahmeTyp WHERE IDNr = 5"));
    insertBootstrap();
    EXPECT_EQ(scalar(u("SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 349")).toString(), u("Fotos"));
    EXPECT_EQ(scalar(u("SELECT COUNT(*) FROM tbAuswahl WHERE AuswahlID = 349")).toInt(), 1);
    EXPECT_EQ(scalar(u("SELECT Typ FROM tbMassnahmeTyp WHERE IDNr = 5")).toString(), u("Prospektion mit Suchgerät"))
        << "a missing row comes back";
}

// The file database's own rule: one file for the master data.
class BootstrapFile : public Bootstrap {};

// A test class of its own keeps this off the other backends, as the instantiation at the end names
// SQLite alone.
TEST_P(BootstrapFile, MasterDataLandsInTheMasterDataFile)
{
    insertBootstrap();
    // The master-data file alone holds the lookup entries and the users.
    ConnectionParams p;
    p.kind = 0;
    // The second connection gets the master-data file as its main file, so the plain table names
    // below are counted in that file and not in the one the fixture writes through.
    p.mainFile = params().stammFile;
    Connection stamm(p);
    stamm.open();
    for (const char *table : {"tbAuswahl", "tbAuswahlTyp", "tbUser", "tbUserRights"}) {
        SCOPED_TRACE(table);
        int expected = 0;
        // The expected number comes from the row list itself, so adding a bootstrap row needs no
        // change here.
        for (const Schema::BootstrapRow &r : Schema::bootstrapRows())
            expected += r.table == u(table) ? 1 : 0;
        const QStringList n = stamm.queryColumn(u("SELECT COUNT(*) FROM ") + u(table));
        ASSERT_EQ(n.size(), 1);
        EXPECT_EQ(n.first().toInt(), expected);
    }
    stamm.close();
}

TEST_P(Bootstrap, NewEntriesGetKeysPastTheFixedIds)
{
    insertBootstrap();
    // The program adds entries and store locations without an id; the
    // database must hand out keys past the fixed ones, or a later entry
    // would collide with one of them.
    struct Case { const char *table; const char *key; const char *insert; };
    const Case cases[] = {
        {"tbAuswahl", "AuswahlID", "INSERT INTO tbAuswahl (AuswahlTypNr, AuswahlKategorie) VALUES (6, 'Neu')"},
        {"tbStandort", "ID_Standort",
         "INSERT INTO tbStandort (Standort_Bezeichnung, Standort_Kat, Standort_Nr, Sortierung) VALUES ('Neu', 2, 2016982671, 1)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        qint64 highest = 0;
        for (const Schema::BootstrapRow &r : Schema::bootstrapRows()) {
            // Takes the first value of each row as its id, so the id column has to lead the rows
            // of both tables. Starting from 0 also leaves negative ids out of the maximum.
            if (r.table == u(c.table))
                highest = qMax(highest, r.values.first().toLongLong());
        }
        conn().executeRaw(u(c.insert));
        // The new row is found again by its text, so 'Neu' must not occur among the bootstrap
        // texts of these two tables.
        const QVariant id = scalar(u("SELECT ") + u(c.key) + u(" FROM ") + u(c.table) + u(" WHERE ")
                                   + (u(c.table) == u("tbAuswahl") ? u("AuswahlKategorie") : u("Standort_Bezeichnung"))
                                   + u(" = 'Neu'"));
        ASSERT_TRUE(id.isValid());
        EXPECT_GT(id.toLongLong(), highest);
    }
}

SEDIMO_DB_BACKENDS(Bootstrap);
// The tests of Bootstrap itself are not repeated here: tests belong to the suite they are declared
// for, so the derived class runs only its own.
INSTANTIATE_TEST_SUITE_P(, BootstrapFile, ::testing::Values(DbBackend::SQLite), DbTest::backendName);
