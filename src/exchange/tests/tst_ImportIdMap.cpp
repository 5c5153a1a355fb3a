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

QString idMapGuid(int n)
{
    return u("{A0000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

frmImEx::MemberTable idMapPair(const QString &member)
{
    for (const frmImEx::MemberTable &m : dataRunMembers()) {
        if (m.member.compare(member, Qt::CaseInsensitive) == 0)
            return m;
    }
    return frmImEx::MemberTable{member, QString()};
}

} // namespace

class ImportIdMap : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_folder = dataPath(u("Tmp/Import/"));
        QDir().mkpath(m_folder);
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
    QStringList column(const QString &member, const QString &name) const
    {
        Recordset rs = RowsetXml::open(m_folder + member);
        QStringList out;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            out << rs.field(name).toString();
        return out;
    }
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
    const int stored = scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt();
    storeFeature(3, u("1"), idMapGuid(1), u(kIdMapOld));
    storeFeature(8, u("2"), idMapGuid(2), u(kIdMapOld));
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
    write(u("Fund.xml"), {u("FndGrpID"), u("FndBfnNr")},
          {{1, 3}, {2, 5}, {3, 30}, {4, 8}, {5, 40}, {6, 60}, {7, 99}, {8, 51}});

    const frmImEx::IdMaps maps = map({u("Befund.xml"), u("Fund.xml")});

    ASSERT_TRUE(maps.complete);
    EXPECT_EQ(column(u("Befund.xml"), u("BfnID")),
              (QStringList{u("3"), u("8"), u("21"), u("22"), u("23"), u("24"), u("25"), u("25"),
                           u("26"), u("27")}));
    const QHash<qint64, qint32> features = maps.tables.value(u("tbBefund"));
    EXPECT_EQ(features.value(5), 8);
    EXPECT_EQ(features.value(8), 22);
    EXPECT_EQ(features.value(60), 26);
    EXPECT_EQ(features.value(51), 25);
    EXPECT_EQ(column(u("Fund.xml"), u("FndBfnNr")),
              (QStringList{u("3"), u("8"), u("21"), u("22"), u("23"), u("26"), u("99"), u("25")}));
    // The find groups are new here as well, none of them has an mGUID.
    EXPECT_EQ(column(u("Fund.xml"), u("FndGrpID")).size(), 8);
    EXPECT_FALSE(column(u("Fund.xml"), u("FndGrpID")).contains(u("99")));
    // The phase only reads.
    EXPECT_EQ(feature(21), QString());
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbBefund")).toInt(), stored + 3);
}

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
    EXPECT_EQ(QSet<QString>(own.begin(), own.end()).size(), 2);
}

namespace {

// The member of each table the rules renumber.
QString idMapRecordMember(const QString &table)
{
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
    if (c.values.first().typeId() == QMetaType::QString)
        return FieldValue(c.negated ? u("tbAndere") : table);
    if (c.negated) {
        for (int v = 1; v < 1000; ++v) {
            if (!c.values.contains(v))
                return FieldValue(v);
        }
    }
    return FieldValue(c.values.first().toInt());
}
FieldValue idMapMisses(const RenumberCondition &c, const QString &table)
{
    if (c.values.first().typeId() == QMetaType::QString)
        return FieldValue(c.negated ? table : u("tbAndere"));
    if (c.negated)
        return FieldValue(c.values.first().toInt());
    for (int v = 1; v < 1000; ++v) {
        if (!c.values.contains(v))
            return FieldValue(v);
    }
    return FieldValue(0);
}

} // namespace

TEST_P(ImportIdMap, EveryRuleRewritesItsReferenceAndLeavesOtherKindsAlone)
{
    for (const frmImEx::RenumberRule &rule : frmImEx::renumberRules()) {
        SCOPED_TRACE(QString(rule.table + u(" ") + rule.member + u(" ") + rule.column).toStdString());
        if (!Module1::tableExists(rule.table))
            continue; // not in this database: nothing of it is imported
        for (const QString &f : QDir(m_folder).entryList(QDir::Files))
            QFile::remove(m_folder + f);
        const QString own = idMapRecordMember(rule.table);
        ASSERT_FALSE(own.isEmpty());
        const QString refMember = idMapPair(rule.member).member;
        ASSERT_FALSE(idMapPair(rule.member).table.isEmpty());
        const bool same = own.compare(refMember, Qt::CaseInsensitive) == 0;

        // Staged record 90005 of the table, new here: it gets a fresh id.
        QStringList refCols = {u("RowID"), rule.column};
        if (!rule.condition.isEmpty())
            refCols << rule.condition.column;
        QList<QList<FieldValue>> refRows = {{101, 90005}, {102, 50}};
        if (!rule.condition.isEmpty()) {
            refRows[0] << idMapMeets(rule.condition, rule.table);
            refRows[1] << idMapMeets(rule.condition, rule.table);
            refRows << QList<FieldValue>{103, 90005, idMapMisses(rule.condition, rule.table)};
        }
        if (same) {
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
        ASSERT_NE(fresh, 90005);
        QStringList expected = {QString::number(fresh), u("50")};
        if (!rule.condition.isEmpty())
            expected << u("90005");
        QStringList got = column(refMember, rule.column);
        if (same)
            got.removeFirst();
        EXPECT_EQ(got, expected);
    }
}

TEST_P(ImportIdMap, FreshIdsAreNoneTheDatabaseGaveOutOrWillGiveAnotherUser)
{
    storeFeature(20, u("1"), idMapGuid(1), u(kIdMapOld));
    if (!isPostgres()) {
        // A feature once stored under 35 and deleted: its id is not given again.
        storeFeature(35, u("2"), idMapGuid(2), u(kIdMapOld));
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
    other.executeRaw(u("INSERT INTO tbbefund (bfnnr, bfnasgnr) VALUES ('x', 1)"));
    const QString theirs = other.queryColumn(u("SELECT MAX(bfnid) FROM tbbefund")).value(0);
    other.close();
    EXPECT_EQ(fresh, (QStringList{u("21"), u("22"), u("23")}));
    EXPECT_FALSE(fresh.contains(theirs));
    EXPECT_GT(theirs.toInt(), 23);
}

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

SEDIMO_DB_BACKENDS(ImportIdMap);
