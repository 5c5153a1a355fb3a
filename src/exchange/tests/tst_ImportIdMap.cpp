/*
 * Tests the phase that rewrites the ids of staged XML members to local ids before they are
 * imported, and then a whole import from one installation into another. ImportIdMap writes small
 * member files into a folder, lets mapStagedIds rewrite them in place and reads the columns back,
 * beside the returned map from staged to local ids. ImportExchange builds on it: it fills the
 * tables as one installation, saves them as members, empties and refills the tables as another,
 * and imports the saved members into that. The mapping must run first, because the import reads
 * the files it has rewritten.
 */
#include "ImportFixture.h"

#include "exchange/StagingDb.h"
#include "exchange/frmImEx_idmap.h"
#include "exchange/frmImEx_renumber_rules.h"

#include "core/ErrPtnr.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_connection.h"
#include "core/db/Connection.h"
#include "core/db/RowsetXml.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

const char *const kIdMapOld = "2024-05-01 10:00:00";
const char *const kIdMapNew = "2024-05-02 08:30:00";

// Pads n to twelve digits in the last group, so idMapGuid(4) gives
// {A0000000-0000-0000-0000-000000000004}. The leading letter gives toLower() something to change
// where a test checks that letter case does not matter.
QString idMapGuid(int n)
{
    return u("{A0000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Looks the member up without regard to letter case and returns the pair as dataRunMembers()
// spells it. An unlisted name comes back as given with an empty table name, which a caller can
// test for.
frmImEx::MemberTable idMapPair(const QString &member)
{
    for (const frmImEx::MemberTable &m : dataRunMembers()) {
        if (m.member.compare(member, Qt::CaseInsensitive) == 0)
            return m;
    }
    return frmImEx::MemberTable{member, QString()};
}

} // namespace

// Gives each test a folder for its member files and a known set of schema flags. Members are
// written and read through RowsetXml, so a test sees what the phase left on disk and not just the
// map it returned.
class ImportIdMap : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // A skip or a fatal assertion in the base SetUp() leaves only that function, so its
        // outcome has to be asked for before the folder and the flags are touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The trailing slash belongs to the value, because member names are appended to m_folder
        // directly.
        m_folder = dataPath(u("Tmp/Import/"));
        QDir().mkpath(m_folder);
        // The flags outlive a single test, so they are reset before the six needed here are
        // switched on.
        Module1::resetSchemaFlagsForTests();
        Module1::setHasMAZuordnungN(true);
        Module1::setHasAusgrabZusatz(true);
        Module1::setHasCAD(true);
        Module1::setHasArchiv(true);
        Module1::setHasRest(true);
        Module1::setHasBestattungen(true);
    }
    void TearDown() override
    {
        // Reset again, so that the flags set for this test do not reach whatever runs next in the
        // same process.
        Module1::resetSchemaFlagsForTests();
        ImportFixture::TearDown();
    }

    // A member of the import folder: the named columns (typed as in the
    // table of the member, texts for others), one row per entry.
    void write(const QString &member, const QStringList &columns,
               const QList<QList<FieldValue>> &rows)
    {
        Recordset rs = staged(idMapPair(member).table, columns, rows);
        RowsetXml::save(rs, m_folder + member);
    }
    // Reads the column from disk again as texts in file order. The tests compare by position, so
    // the order of the rows is part of what they check.
    QStringList column(const QString &member, const QString &name) const
    {
        Recordset rs = RowsetXml::open(m_folder + member);
        QStringList out;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            out << rs.field(name).toString();
        return out;
    }
    // Runs the phase over the named members, each paired with its table by idMapPair(). The files
    // in m_folder may differ after this call, so anything to be compared with their former state
    // has to be read before it.
    frmImEx::IdMaps map(const QStringList &members)
    {
        QList<frmImEx::MemberTable> pairs;
        for (const QString &m : members)
            pairs << idMapPair(m);
        return frmImEx::mapStagedIds(m_folder, pairs);
    }
    QString m_folder;
};

TEST_P(ImportIdMap, KnownRecordsTakeTheirStoredIdAndEveryOtherRowAFreshOne)
{
    // Counted before the three features are stored, so the end of the test can tell that the
    // mapping added no row, whatever the table held at the start.
    const int stored = scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt();
    storeFeature(3, u("1"), idMapGuid(1), u(kIdMapOld));
    storeFeature(8, u("2"), idMapGuid(2), u(kIdMapOld));
    // 20 is the highest stored id, so the fresh ids of this test are expected from 21 on.
    storeFeature(20, u("3"), idMapGuid(3), u(kIdMapOld));
    const QStringList cols = {u("BfnID"), u("BfnNr"), u("mGUID"), u("LastChange")};
    write(u("Befund.xml"), cols,
          {
              {3, u("a"), idMapGuid(1), at(kIdMapOld)},           // stored under the same id
              {5, u("b"), idMapGuid(2).toLower(), at(kIdMapOld)}, // stored under another id
              {30, u("c"), idMapGuid(4), at(kIdMapNew)},          // new, its id free here
              {8, u("d"), idMapGuid(5), at(kIdMapNew)},           // new, its id taken here
              {40, u("e"), FieldValue::null(), at(kIdMapNew)},
              {41, u("f"), u(""), at(kIdMapNew)},
              {50, u("g"), idMapGuid(6), at(kIdMapNew)}, // two rows of one mGUID
              {51, u("h"), idMapGuid(6), at(kIdMapNew)},
              {60, u("i"), idMapGuid(7), at(kIdMapNew)}, // one staged id held twice
              {60, u("j"), idMapGuid(8), at(kIdMapNew)},
          });
    // The second column walks through the cases: 3 and 5 are known features, 30, 8 and 40 are new
    // ones, 60 is held by two staged rows, 99 by none, and 51 is the second row of a doubled
    // mGUID.
    write(u("Fund.xml"), {u("FndGrpID"), u("FndBfnNr")},
          {{1, 3}, {2, 5}, {3, 30}, {4, 8}, {5, 40}, {6, 60}, {7, 99}, {8, 51}});

    const frmImEx::IdMaps maps = map({u("Befund.xml"), u("Fund.xml")});

    ASSERT_TRUE(maps.complete);
    // The first two rows take the stored 3 and 8, the second although its mGUID is in lower case.
    // The others draw from 21 upwards in file order: 30 becomes 21, and 8 becomes 22 since the
    // local 8 is another feature. The rows with a Null and an empty mGUID get 23 and 24, so they
    // are not taken for one record. Staged 50 and 51 share an mGUID and thus 25, while the two
    // rows staged under 60 have different ones and get 26 and 27.
    EXPECT_EQ(column(u("Befund.xml"), u("BfnID")),
              (QStringList{u("3"), u("8"), u("21"), u("22"), u("23"), u("24"), u("25"), u("25"),
                           u("26"), u("27")}));
    const QHash<qint64, qint32> features = maps.tables.value(u("tbBefund"));
    EXPECT_EQ(features.value(5), 8);
    EXPECT_EQ(features.value(8), 22);
    // The map holds one local id per staged id, so for the doubled 60 the 26 of the first row
    // counts and no reference leads to 27.
    EXPECT_EQ(features.value(60), 26);
    EXPECT_EQ(features.value(51), 25);
    // 99 has no staged record to follow and keeps its value, while 51 leads to 25, the id its row
    // shares with staged 50.
    EXPECT_EQ(column(u("Fund.xml"), u("FndBfnNr")),
              (QStringList{u("3"), u("8"), u("21"), u("22"), u("23"), u("26"), u("99"), u("25")}));
    // The find groups are new here as well, none of them has an mGUID.
    EXPECT_EQ(column(u("Fund.xml"), u("FndGrpID")).size(), 8);
    EXPECT_FALSE(column(u("Fund.xml"), u("FndGrpID")).contains(u("99")));
    // The phase only reads.
    EXPECT_EQ(feature(21), QString());
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt(), stored + 3);
}

// Both installations hold the same two features under each other's ids, which makes the map 5 to 7
// and 7 to 5. Each reference must be looked up once by its staged value: replacing pair by pair
// over the whole column would turn 5 into 7 and then back into 5, and both references would end at
// one feature.
TEST_P(ImportIdMap, IdsSwappedBetweenTheInstallationsCrossTheReferencesOver)
{
    storeFeature(7, u("1"), idMapGuid(1), u(kIdMapOld));
    storeFeature(5, u("2"), idMapGuid(2), u(kIdMapOld));
    write(u("Befund.xml"), {u("BfnID"), u("mGUID")}, {{5, idMapGuid(1)}, {7, idMapGuid(2)}});
    write(u("Strat.xml"), {u("StratID"), u("StratBfnID"), u("StratBezugBfnID")},
          {{1, 5, 7}, {2, 7, 5}});

    const frmImEx::IdMaps maps = map({u("Befund.xml"), u("Strat.xml")});

    ASSERT_TRUE(maps.complete);
    EXPECT_EQ(column(u("Befund.xml"), u("BfnID")), (QStringList{u("7"), u("5")}));
    EXPECT_EQ(column(u("Strat.xml"), u("StratBfnID")), (QStringList{u("7"), u("5")}));
    EXPECT_EQ(column(u("Strat.xml"), u("StratBezugBfnID")), (QStringList{u("5"), u("7")}));
    // Relations get fresh ids of their own.
    const QStringList own = column(u("Strat.xml"), u("StratID"));
    // A set drops duplicates, so two entries mean two different ids; which ids they are is left
    // open.
    EXPECT_EQ(QSet<QString>(own.begin(), own.end()).size(), 2);
}

namespace {

// The member of each table the rules renumber.
QString idMapRecordMember(const QString &table)
{
    // The first member listed for the table is taken. A table without one yields an empty text,
    // which the caller asserts against.
    for (const frmImEx::MemberTable &m : dataRunMembers()) {
        if (m.table == table)
            return m.member;
    }
    return QString();
}

// A condition value a rule counts and one it does not.
FieldValue idMapMeets(const RenumberCondition &c, const QString &table)
{
    if (c.isEmpty())
        return FieldValue::null();
    // A text condition names a table: a plain one is met by the rule's own table, a negated one by
    // any other name, for which tbAndere is used.
    if (c.values.first().typeId() == QMetaType::QString)
        return FieldValue(c.negated ? u("tbAndere") : table);
    if (c.negated) {
        // A negated list is met by a number outside it: with 1 and 2 listed the loop returns 3.
        for (int v = 1; v < 1000; ++v) {
            if (!c.values.contains(v))
                return FieldValue(v);
        }
    }
    return FieldValue(c.values.first().toInt());
}
// The counterpart of idMapMeets(): a value under which the rule must leave the reference alone. It
// reads values.first() without asking whether there is one, so it may be called only for a rule
// that has a condition.
FieldValue idMapMisses(const RenumberCondition &c, const QString &table)
{
    if (c.values.first().typeId() == QMetaType::QString)
        return FieldValue(c.negated ? table : u("tbAndere"));
    if (c.negated)
        return FieldValue(c.values.first().toInt());
    // A plain list is missed by the first number from 1 on that it lacks: with 5 and 7 listed that
    // is 1, with 1 listed it is 2.
    for (int v = 1; v < 1000; ++v) {
        if (!c.values.contains(v))
            return FieldValue(v);
    }
    return FieldValue(0);
}

} // namespace

// Tries each rule whose table exists on members made up for it. Row 101 refers to the staged
// record and must follow it, row 102 refers to 50, which is staged nowhere, and row 103, written
// for conditional rules, refers to the same record under a value the condition does not cover.
TEST_P(ImportIdMap, EveryRuleRewritesItsReferenceAndLeavesOtherKindsAlone)
{
    for (const frmImEx::RenumberRule &rule : frmImEx::renumberRules()) {
        SCOPED_TRACE(QString(rule.table + u(" ") + rule.member + u(" ") + rule.column).toStdString());
        if (!Module1::tableExists(rule.table))
            continue; // not in this database: nothing of it is imported
        // Members of the previous rule would otherwise stay in the folder when this one uses other
        // names.
        for (const QString &f : QDir(m_folder).entryList(QDir::Files))
            QFile::remove(m_folder + f);
        const QString own = idMapRecordMember(rule.table);
        ASSERT_FALSE(own.isEmpty());
        // Taken from the member list and not from the rule, so the file is written, mapped and
        // read back under one spelling.
        const QString refMember = idMapPair(rule.member).member;
        ASSERT_FALSE(idMapPair(rule.member).table.isEmpty());
        // A rule may point from a table into itself. One file then has to hold both the record and
        // the rows referring to it, since a second write() under the same name would replace the
        // first.
        const bool same = own.compare(refMember, Qt::CaseInsensitive) == 0;

        // Staged record 90005 of the table, new here: it gets a fresh id.
        QStringList refCols = {u("RowID"), rule.column};
        if (!rule.condition.isEmpty())
            refCols << rule.condition.column;
        QList<QList<FieldValue>> refRows = {{101, 90005}, {102, 50}};
        if (!rule.condition.isEmpty()) {
            // Rows 101 and 102 both meet the condition, so 50 keeps its value because no staged
            // record has that id, not because the rule passed the row over.
            refRows[0] << idMapMeets(rule.condition, rule.table);
            refRows[1] << idMapMeets(rule.condition, rule.table);
            refRows << QList<FieldValue>{103, 90005, idMapMisses(rule.condition, rule.table)};
        }
        if (same) {
            // The record must have as many values as refCols has columns, two or three: its id
            // 90005 first, then Null as its own reference.
            QList<FieldValue> record = {90005, FieldValue::null()};
            if (!rule.condition.isEmpty())
                record << FieldValue::null();
            refRows.prepend(record);
        } else {
            write(own, {u("RecordID"), u("mGUID")}, {{90005, idMapGuid(1)}});
        }
        write(refMember, refCols, refRows);

        const frmImEx::IdMaps maps = map({own, refMember});

        ASSERT_TRUE(maps.complete);
        const qint64 fresh = maps.local(rule.table, 90005);
        // If the record kept 90005, a rewritten reference and an untouched one would look alike
        // and the comparison below would prove nothing.
        ASSERT_NE(fresh, 90005);
        QStringList expected = {QString::number(fresh), u("50")};
        if (!rule.condition.isEmpty())
            expected << u("90005");
        QStringList got = column(refMember, rule.column);
        // Drops the reference of the prepended record itself, the Null written above.
        if (same)
            got.removeFirst();
        EXPECT_EQ(got, expected);
    }
}

// Fresh ids have to come from the numbering of the database and not from the highest id present.
// SQLite shows it by an id that was given out and deleted, PostgreSQL by a second connection that
// inserts while the mapped ids stand in no table yet.
TEST_P(ImportIdMap, FreshIdsAreNoneTheDatabaseGaveOutOrWillGiveAnotherUser)
{
    storeFeature(20, u("1"), idMapGuid(1), u(kIdMapOld));
    if (!isPostgres()) {
        // A feature once stored under 35 and deleted: its id is not given again.
        storeFeature(35, u("2"), idMapGuid(2), u(kIdMapOld));
        // Now 20 is the highest id present but 35 the highest ever given: counting on from
        // MAX(BfnID) would give 21 where 36 is expected.
        execRaw(u("DELETE FROM tbBefund WHERE BfnID = 35"));
    }
    write(u("Befund.xml"), {u("BfnID"), u("mGUID")}, {{1, idMapGuid(3)}, {2, idMapGuid(4)}, {3, idMapGuid(5)}});

    const frmImEx::IdMaps maps = map({u("Befund.xml")});
    ASSERT_TRUE(maps.complete);
    const QStringList fresh = column(u("Befund.xml"), u("BfnID"));

    if (!isPostgres()) {
        EXPECT_EQ(fresh, (QStringList{u("36"), u("37"), u("38")}));
        return;
    }
    // Another user of the server records a feature meanwhile.
    Connection other(params());
    other.open();
    // The insert names no id, so the database draws one, and that draw has to pass over 21 to 23,
    // which are already written into the member.
    other.executeRaw(u("INSERT INTO tbbefund (bfnnr, bfnasgnr) VALUES ('x', 1)"));
    const QString theirs = other.queryColumn(u("SELECT MAX(bfnid) FROM tbbefund")).value(0);
    other.close();
    EXPECT_EQ(fresh, (QStringList{u("21"), u("22"), u("23")}));
    EXPECT_FALSE(fresh.contains(theirs));
    EXPECT_GT(theirs.toInt(), 23);
}

// The broken member stands last, behind two that could be mapped. If the phase saved each member
// as it went, Befund.xml would already carry 7 in place of 5 when the error comes up, so all
// members have to be read before the first is saved.
TEST_P(ImportIdMap, AMemberThatCannotBeReadStopsThePhaseBeforeAnyMemberIsSaved)
{
    storeFeature(7, u("1"), idMapGuid(1), u(kIdMapOld));
    write(u("Befund.xml"), {u("BfnID"), u("mGUID")}, {{5, idMapGuid(1)}});
    write(u("Fund.xml"), {u("FndGrpID"), u("FndBfnNr")}, {{1, 5}});
    QFile broken(m_folder + u("Schnittzuordnung.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<xml kaputt");
    broken.close();
    QFile befund(m_folder + u("Befund.xml"));
    ASSERT_TRUE(befund.open(QIODevice::ReadOnly));
    // The raw bytes are compared, so a member saved again with equal values would be noticed as
    // soon as its text differs.
    const QByteArray before = befund.readAll();
    befund.close();

    script({u("error: 1")});
    const int dialogs = mark();
    const frmImEx::IdMaps maps =
        map({u("Befund.xml"), u("Fund.xml"), u("Schnittzuordnung.xml")});

    EXPECT_FALSE(maps.complete);
    EXPECT_EQ(kindsSince(dialogs), QStringList{u("error")});
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("mapStagedIds"));
    EXPECT_TRUE(ErrPtnr::lastReport().text1.contains(u("Schnittzuordnung.xml")))
        << ErrPtnr::lastReport().text1.toStdString();
    ASSERT_TRUE(befund.open(QIODevice::ReadOnly));
    EXPECT_EQ(befund.readAll(), before);
    EXPECT_EQ(column(u("Fund.xml"), u("FndBfnNr")), QStringList{u("5")});
}

// A parameterised suite runs only where it is instantiated; ImportExchange, though derived from
// this class, needs an instantiation of its own.
SEDIMO_DB_BACKENDS(ImportIdMap);

namespace {

// The kind goes into the first group and n into the last: feld(6, 7) is
// {FE1D0006-0000-0000-0000-000000000007}. record() uses one kind per table, so rows of two tables
// with the same number still differ in their mGUID.
QString feld(int kind, int n)
{
    return u("{FE1D%1-0000-0000-0000-%2}")
        .arg(kind, 4, 10, QLatin1Char('0'))
        .arg(n, 12, 10, QLatin1Char('0'));
}
// The same scheme under another prefix. record() takes the generator as an argument, so two
// installations can hold equal ids without sharing an mGUID.
QString buero(int kind, int n)
{
    return u("{B0E0%1-0000-0000-0000-%2}")
        .arg(kind, 4, 10, QLatin1Char('0'))
        .arg(n, 12, 10, QLatin1Char('0'));
}

// The members of the exchange and the tables they are read from.
const QList<QPair<const char *, const char *>> kExchangeMembers = {
    {"Schnitte.xml", "tbSchnitt"},       {"Flaeche.xml", "tbFlaeche"},
    {"Befundkomplex.xml", "tbBfnKomplex"}, {"Bauphase.xml", "tbBauphase"},
    {"Befund.xml", "tbBefund"},          {"Strat.xml", "tbStrat"},
    {"Fund.xml", "tbFundGrp"},           {"Einzelfunde.xml", "tbEFund"},
    {"Quellen.xml", "tbQuelle"},         {"Quellenzuordnung.xml", "tbQuellenBezug"},
    {"Shapes.xml", "tbShapes"},          {"ShapeKoordinaten.xml", "tbShapeKoordinaten"},
    {"ShapeGroups.xml", "tbShapeTags"},
};

// Where the source links of each kind point.
struct LinkKind
{
    // The value of QuellenBezugKategorie that decides into which table BezugID points.
    int kind;
    const char *table;
    const char *id;
};
const LinkKind kLinkKinds[] = {
    {391, "tbBefund", "BfnID"},         {392, "tbFundGrp", "FndGrpID"},
    {393, "tbBfnKomplex", "BfnKomplexID"}, {394, "tbSchnitt", "SchnittID"},
    {395, "tbEFund", "FndID"},          {396, "tbFlaeche", "FlaecheID"},
    {397, "tbBauphase", "BauPhaseID"},
};

} // namespace

// Lets one database play two installations in turn. emptyTables() and record() set one up,
// exportMembers() saves it, importMembers() maps and imports the staged copy, and
// expectNoOrphans() examines the references afterwards.
class ImportExchange : public ImportIdMap
{
protected:
    void SetUp() override
    {
        ImportIdMap::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(StagingDb::folder());
        frmImEx::createImportDB();
    }
    void emptyTables()
    {
        for (const auto &m : kExchangeMembers)
            execRaw(u("DELETE FROM ") + QString::fromLatin1(m.second));
    }
    // One installation's records: features, their find groups and single
    // finds, relations, a source linked to a record of every kind and
    // geometries of features with vertices and tags; guid names them,
    // ids start at the same numbers in every installation.
    void record(const std::function<QString(int, int)> &guid, int features, int groups,
                int finds, int shapes)
    {
        // One time stamp for the records that carry one, the same in both installations, so none
        // counts as newer until a test changes it.
        const QString t = u("'2024-05-01 10:00:00'");
        auto g = [&](int kind, int n) -> QString { return u("'") + guid(kind, n) + u("'"); };
        execRaw(u("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, mGUID, LastChange) "
                  "VALUES (1, 'S1', 1, %1, %2)").arg(g(1, 1), t));
        execRaw(u("INSERT INTO tbFlaeche (FlaecheID, FlaecheNr, FlaecheSchnittNr, mGUID, "
                  "LastChange) VALUES (1, 'P1', 1, %1, %2)").arg(g(2, 1), t));
        execRaw(u("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, mGUID, "
                  "LastChange) VALUES (1, 'K1', 1, %1, %2)").arg(g(3, 1), t));
        execRaw(u("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, mGUID, "
                  "LastChange) VALUES (1, 'Ph1', 1, %1, %2)").arg(g(4, 1), t));
        execRaw(u("INSERT INTO tbQuelle (QuelleID, Name, mGUID, LastChange) VALUES (1, 'q.jpg', "
                  "%1, %2)").arg(g(5, 1), t));
        // The links of all kinds share one table, so their ids are counted through: four for the
        // single records, then one per feature, group and find.
        int link = 0;
        auto linkTo = [&](int kind, int id) {
            ++link;
            execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
                      "QuellenBezugKategorie) VALUES (%1, 1, %2, %3)")
                        .arg(link).arg(id).arg(kind));
        };
        for (int k : {393, 394, 396, 397})
            linkTo(k, 1);
        for (int i = 1; i <= features; ++i) {
            execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, mGUID, LastChange) VALUES "
                      "(%1, '%2', 1, %3, %4)").arg(i).arg(guid(0, 0).left(5) + QString::number(i))
                        .arg(g(6, i), t));
            linkTo(391, i);
            // Each feature is related to the next one, so 20 features give 19 relations.
            if (i < features)
                execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, "
                          "StratAuswahlID) VALUES (%1, %1, %2, 5)").arg(i).arg(i + 1));
        }
        // Groups are dealt out over the features in turn: with 20 features, group 20 belongs to
        // feature 20 and group 21 to feature 1 again. The modulo needs at least one feature where
        // groups are asked for, and likewise one group where finds are.
        for (int i = 1; i <= groups; ++i) {
            execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, mGUID, "
                      "LastChange) VALUES (%1, 'G%1', 1, %2, %3, %4)")
                        .arg(i).arg((i - 1) % features + 1).arg(g(7, i), t));
            linkTo(392, i);
        }
        for (int i = 1; i <= finds; ++i) {
            execRaw(u("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, mGUID, LastChange) VALUES "
                      "(%1, 'E%1', %2, %3, %4)").arg(i).arg((i - 1) % groups + 1).arg(g(8, i), t));
            linkTo(395, i);
        }
        // Shape i refers to feature i, so there may not be more shapes than features. The 5 in
        // ShapeArt is what expectNoOrphans() takes for a reference to a feature.
        for (int i = 1; i <= shapes; ++i) {
            execRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                      "ShapeArt, ShapeColor, mGUID, lastChange) VALUES (%1, 1, %2, 3, 5, 0, %3, "
                      "%4)").arg(i).arg(i).arg(g(9, i), t));
            // The number i * 10 + n keeps the vertex mGUIDs apart: vertex 2 of shape 3 gets 32.
            for (int n = 1; n <= 4; ++n)
                execRaw(u("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, "
                          "ShapeKoordX, ShapeKoordY, ShapeKoordZ, mGUID, lastChange) VALUES "
                          "(%1, %2, %2, %1, 0, %3, %4)").arg(i).arg(n).arg(g(10, i * 10 + n), t));
            execRaw(u("INSERT INTO tbShapeTags (ShapeID, Tag, ForeColor, BackColor, mGUID, "
                      "lastChange) VALUES (%1, 'T', 0, 0, %2, %3)").arg(i).arg(g(11, i), t));
        }
    }
    // The members as the exchange writer stages them: every row of each table.
    void exportMembers(const QString &folder)
    {
        QDir().mkpath(folder);
        for (const auto &m : kExchangeMembers) {
            Recordset rs = Navigation::executeSQL(u("SELECT * FROM ") +
                                                  QString::fromLatin1(m.second));
            ASSERT_TRUE(rs.isOpen()) << m.second;
            // An empty table is saved as well, just without moving to a first row it does not
            // have.
            if (!rs.isEOF())
                rs.moveFirst();
            RowsetXml::save(rs, folder + QString::fromLatin1(m.first));
        }
    }
    void importMembers()
    {
        QList<frmImEx::MemberTable> members;
        // The list puts each table behind those it refers to, such as Befund.xml before Fund.xml
        // and Shapes.xml before its vertices, and the import below follows that order.
        for (const auto &m : kExchangeMembers)
            members << frmImEx::MemberTable{QString::fromLatin1(m.first),
                                            QString::fromLatin1(m.second)};
        // All members go into one call, since a reference in one is rewritten by the ids mapped in
        // another.
        ASSERT_TRUE(frmImEx::mapStagedIds(m_folder, members).complete);
        for (const frmImEx::MemberTable &m : members)
            window().importXmlTable(m_folder, m.member, m.table, false);
    }
    QString shell(const QString &sql)
    {
        QStringList rows;
        // A failed run yields a text that equals none of the expected results, so the comparison
        // fails and does not pass by accident.
        if (!shellRows(sql, rows))
            return u("no shell");
        return rows.join(u(";"));
    }
    // Every reference of the exchanged tables finds its record.
    void expectNoOrphans()
    {
        // Each query counts the rows whose join found no partner. In FndBfnNr and FndGrpNr a 0
        // stands for no reference and is left out.
        const QStringList orphans = {
            u("SELECT count(*) FROM tbFundGrp g LEFT JOIN tbBefund b ON b.BfnID = g.FndBfnNr "
              "WHERE g.FndBfnNr <> 0 AND b.BfnID IS NULL"),
            u("SELECT count(*) FROM tbEFund e LEFT JOIN tbFundGrp g ON g.FndGrpID = e.FndGrpNr "
              "WHERE e.FndGrpNr <> 0 AND g.FndGrpID IS NULL"),
            u("SELECT count(*) FROM tbStrat s LEFT JOIN tbBefund b ON b.BfnID = s.StratBfnID "
              "WHERE b.BfnID IS NULL"),
            u("SELECT count(*) FROM tbStrat s LEFT JOIN tbBefund b ON b.BfnID = "
              "s.StratBezugBfnID WHERE b.BfnID IS NULL"),
            u("SELECT count(*) FROM tbFlaeche f LEFT JOIN tbSchnitt s ON s.SchnittID = "
              "f.FlaecheSchnittNr WHERE s.SchnittID IS NULL"),
            u("SELECT count(*) FROM tbQuellenBezug q LEFT JOIN tbQuelle s ON s.QuelleID = "
              "q.QuellenID WHERE s.QuelleID IS NULL"),
            u("SELECT count(*) FROM tbShapes s LEFT JOIN tbBefund b ON b.BfnID = s.ShapeBezID "
              "WHERE s.ShapeArt = 5 AND b.BfnID IS NULL"),
            u("SELECT count(*) FROM tbShapeKoordinaten k LEFT JOIN tbShapes s ON s.ShapeID = "
              "k.ShapeID WHERE s.ShapeID IS NULL"),
            u("SELECT count(*) FROM tbShapeTags k LEFT JOIN tbShapes s ON s.ShapeID = k.ShapeID "
              "WHERE s.ShapeID IS NULL"),
        };
        QStringList all = orphans;
        // BezugID means another table for each category, so every kind gets its own join; the
        // seven of them join the nine queries above.
        for (const LinkKind &k : kLinkKinds)
            all << u("SELECT count(*) FROM tbQuellenBezug q LEFT JOIN %1 t ON t.%2 = q.BezugID "
                     "WHERE q.QuellenBezugKategorie = %3 AND t.%2 IS NULL")
                       .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.id))
                       .arg(k.kind);
        // One run of the shell for all of them: a row of counts.
        QStringList parts;
        for (const QString &sql : all)
            parts << u("(") + sql + u(")");
        QStringList zeros;
        for (int i = 0; i < all.size(); ++i)
            zeros << u("0");
        // The shell parts the columns of a row by |, so sixteen zeros joined the same way are
        // expected. On failure the queries are printed in the order of the counts.
        EXPECT_EQ(shell(u("SELECT ") + parts.join(u(", "))), zeros.join(u("|")))
            << all.join(u("\n")).toStdString();
    }
};

// The field records vanish from the tables when the office is set up, so what is compared later
// has to be put aside first: the members in the pristine folder and the feature of each group in
// featureOfGroup.
TEST_P(ImportExchange, FieldRecordsReachTheOfficeUnderLocalIdsWithEveryReferenceIntact)
{
    // "Feld": the laptop in the trench.
    emptyTables();
    record(feld, 20, 40, 80, 10);
    const QString pristine = dataPath(u("Feld/"));
    exportMembers(pristine);
    QHash<QString, QString> featureOfGroup; // find group mGUID -> feature number, in "Feld"
    Recordset rs = Navigation::executeSQL(
        u("SELECT g.mGUID, b.BfnNr FROM tbFundGrp g JOIN tbBefund b ON b.BfnID = g.FndBfnNr"));
    // Keyed in upper case, because the lookup further down takes its mGUIDs from the output of the
    // shell and levels them the same way.
    for (; !rs.isEOF(); rs.moveNext())
        featureOfGroup.insert(rs.field(0).toString().toUpper(), rs.field(1).toString());
    ASSERT_EQ(featureOfGroup.size(), 40);

    // "Büro": the office, counting from 1 as well, and holding feature 7 of
    // the field under an id of its own.
    emptyTables();
    record(buero, 25, 30, 50, 5);
    // The number is the one record() gave to field feature 7, so groups 7 and 27, which refer to
    // it, still show the expected number once they point at 100.
    storeFeature(100, u("{FE1D7"), feld(6, 7), u(kIdMapOld));
    // The mapping rewrites the files it is given, so it gets copies and the second round can start
    // from the originals.
    for (const QString &f : QDir(pristine).entryList(QDir::Files))
        QFile::copy(pristine + f, m_folder + f);
    const int dialogs = mark();

    importMembers();

    EXPECT_FALSE(textsSince(dialogs).join(u("|")).contains(u("Es gibt einen ID-Konflikt")));
    EXPECT_TRUE(window().calls.isEmpty()) << window().calls.join(u("\n")).toStdString();
    EXPECT_FALSE(frmImEx::state().keyConflictsRejected);
    // 25 office features, the one under 100 and the 19 field features not known yet make 45. The
    // groups are 30 + 40, the finds 50 + 80 and the vertices (5 + 10) * 4.
    EXPECT_EQ(shell(u("SELECT count(*) FROM tbBefund")), u("45"));
    EXPECT_EQ(shell(u("SELECT count(*) FROM tbFundGrp")), u("70"));
    EXPECT_EQ(shell(u("SELECT count(*) FROM tbEFund")), u("130"));
    EXPECT_EQ(shell(u("SELECT count(*) FROM tbShapeKoordinaten")), u("60"));
    expectNoOrphans();
    QStringList joined;
    ASSERT_TRUE(shellRows(u("SELECT g.mGUID, b.BfnNr FROM tbFundGrp g JOIN tbBefund b ON "
                            "b.BfnID = g.FndBfnNr WHERE g.mGUID LIKE '{FE1D%'"),
                          joined));
    ASSERT_EQ(joined.size(), 40);
    for (const QString &row : joined) {
        const QString guid = row.section(QLatin1Char('|'), 0, 0).toUpper();
        EXPECT_EQ(row.section(QLatin1Char('|'), 1), featureOfGroup.value(guid))
            << row.toStdString();
    }
    QStringList highest;
    for (const auto &m : kExchangeMembers) {
        const QString id = Schema::table(QString::fromLatin1(m.second))->columns.first().name;
        highest << u("(SELECT max(%1) FROM %2)").arg(id, QString::fromLatin1(m.second));
    }
    const QStringList tops = shell(u("SELECT ") + highest.join(u(", "))).split(QLatin1Char('|'));
    // A failed shell run would split into a single text, so the count is checked before the
    // numbers.
    ASSERT_EQ(tops.size(), highest.size());
    for (const QString &top : tops)
        EXPECT_LT(top.toLongLong(), 1000000);
    if (!isPostgres())
        EXPECT_EQ(shell(u("PRAGMA integrity_check")), u("ok"));

    // A changed copy comes back: one feature newer, nothing doubled.
    for (const QString &f : QDir(pristine).entryList(QDir::Files)) {
        // QFile::copy() does not overwrite, so the rewritten member has to go before the original
        // can take its place.
        QFile::remove(m_folder + f);
        QFile::copy(pristine + f, m_folder + f);
    }
    Recordset features = RowsetXml::open(m_folder + u("Befund.xml"));
    for (features.moveFirst(); !features.isEOF(); features.moveNext()) {
        if (features.field(u("mGUID")).toString().compare(feld(6, 3), Qt::CaseInsensitive) == 0) {
            features.setValue(u("BfnMemo"), FieldValue(u("geändert")));
            // Later than the 2024 stamp the feature was stored with, so this one row counts as
            // newer.
            features.setValue(u("LastChange"), at("2025-01-01 09:00:00"));
            features.update();
        }
    }
    // The loop has left the recordset behind its last row, so it is set back before it is saved.
    features.moveFirst();
    RowsetXml::save(features, m_folder + u("Befund.xml"));

    // The members carry the field ids once more, but their mGUIDs are stored by now, so the
    // features, groups and shapes are led to the ids of the first round and their counts stay.
    importMembers();

    EXPECT_EQ(shell(u("SELECT count(*) FROM tbBefund")), u("45"));
    EXPECT_EQ(shell(u("SELECT count(*) FROM tbFundGrp")), u("70"));
    EXPECT_EQ(shell(u("SELECT count(*) FROM tbShapeKoordinaten")), u("60"));
    EXPECT_EQ(shell(u("SELECT BfnMemo FROM tbBefund WHERE mGUID = '") + feld(6, 3) + u("'")),
              u("geändert"));
    expectNoOrphans();
}

SEDIMO_DB_BACKENDS(ImportExchange);
