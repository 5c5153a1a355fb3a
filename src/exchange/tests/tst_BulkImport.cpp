/*
 * Checks the bulk import steps of frmImEx by where each staged row ends up: inserted into the
 * local table, returned to the caller for merging, written to a list of refused rows, or dropped.
 * A test fills the local tables with plain SQL, scripts the answers to expected dialogs, hands
 * over a disconnected member recordset and then compares the table, the returned recordset, the
 * staging file and the dialog transcript. BulkImport prepares the run state and the staging file;
 * BulkIndexes adds searches through the text and extent indexes, and BulkImportPairs clears the
 * tables matched by key columns. createImportDB has to run before a bulk step, because staging
 * opens no file that was not made for the run. The tests at the end check key order, list text and
 * column lookup without these fixtures.
 */
#include "exchange/StagingDb.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_bulk.h"
#include "exchange/frmImEx_state.h"

#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core/Module1_settings.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/db/TextIndex.h"
#include "core/mHelper.h"
#include "reports/mExportDB_text.h"
#include "testsupport/TestRows.h"
#include "testsupport/TestDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// A column of an exchange member as the member file holds it.
using MemberColumn = RowsColumn;

// An exchange member: disconnected rows, standing on the first, as the
// import core hands them over.
Recordset memberRows(const QList<MemberColumn> &columns, const QList<QVariantList> &rows)
{
    return disconnectedRows(columns, rows);
}

// The order of these columns is the order of the values in each row literal below, and the first
// test expects it again in the header of the refused-row list.
const QList<MemberColumn> kBefund = {{"BfnID", QMetaType::Int},
                                     {"BfnNr", QMetaType::QString},
                                     {"BfnMemo", QMetaType::QString},
                                     {"mGUID", QMetaType::QString},
                                     {"LastChange", QMetaType::QString}};
// StratID is the record's own id; the three columns after it form the key that importFast gets for
// this table.
const QList<MemberColumn> kStrat = {
    {"StratID", QMetaType::Int},         {"StratBfnID", QMetaType::Int},
    {"StratBezugBfnID", QMetaType::Int}, {"StratAuswahlID", QMetaType::Int},
    {"mGUID", QMetaType::QString},       {"LastChange", QMetaType::QString}};
// This link table has no id column of its own, so feature and trench together identify a row.
const QList<MemberColumn> kSchnittZO = {{"BfnID", QMetaType::Int},
                                        {"SchnittID", QMetaType::Int},
                                        {"mGUID", QMetaType::QString},
                                        {"LastChange", QMetaType::QString}};

QString g(int n)
{
    // The number stands in decimal, padded with zeros to the twelve digits of the last group: g(7)
    // ends in 000000000007. The fixed width makes text order equal number order, which the queries
    // sorted by mGUID rely on.
    return u("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Local rows mostly carry kOld, so a staged row with kNew is later and one with kOlder is earlier.
// As year, month and day stand in front with fixed width, these times sort correctly even as text.
const QString kOld = u("2024-01-01 10:00:00");
const QString kNew = u("2024-02-01 10:00:00");
const QString kOlder = u("2023-06-01 10:00:00");

// Collects one column from the first row to the end, wherever the recordset stood before. A closed
// recordset gives an empty list just as one without rows does, so tests that must tell the two
// apart check isOpen() themselves.
QStringList column(Recordset rs, const char *name)
{
    QStringList out;
    if (!rs.isOpen())
        return out;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        out << rs.field(QString::fromUtf8(name)).toString();
    return out;
}

// Gives each test an empty tbBefund and tbStrat, a default run state and a new staging file. Other
// tables are cleared by the tests that use them or by the derived fixture.
class BulkImport : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        frmImEx::state() = frmImEx::State();
        // Set here and again in TearDown, so that a limit chosen by one test does not reach the
        // next.
        frmImEx::setServerTextLimitForTests(-1);
        // The folder has to exist before the staging file can be made in it; mkpath also succeeds
        // when it is already there.
        QDir().mkpath(StagingDb::folder());
        execRaw(u("DELETE FROM tbBefund"));
        execRaw(u("DELETE FROM tbStrat"));
        // Comes last, once the run state is reset and the folder exists, because it makes the
        // staging file that the bulk steps of the test open.
        frmImEx::createImportDB();
    }
    void TearDown() override
    {
        frmImEx::setServerTextLimitForTests(-1);
        frmImEx::state() = frmImEx::State();
        FullSchemaDbTest::TearDown();
    }

    // Stores a local feature. Without nr it is numbered "L" and its id, so a later query for BfnNr
    // shows whether the local row was overwritten: feature 1 reads "L1", while its staged
    // counterpart in the first test is "X1".
    void feature(int id, const QString &guid, const QString &lastChange,
                 const QString &nr = QString())
    {
        // The time has no quotes in the statement because it may become the word NULL; a real time
        // brings its own quotes. The three texts go in through a single arg call, so a percent
        // sign inside one of them is not taken for a place marker.
        execRaw(
            u("INSERT INTO tbBefund (BfnID, BfnNr, mGUID, LastChange) VALUES (%1, '%2', '%3', %4)")
                .arg(id)
                .arg(nr.isEmpty() ? u("L%1").arg(id) : nr, guid,
                     lastChange.isEmpty() ? u("NULL") : u("'%1'").arg(lastChange)));
    }
    // The time is put in quotes here, so unlike feature() this helper cannot store a row without
    // one. bfn goes to StratBfnID and bezug to StratBezugBfnID.
    void strat(int id, int bfn, int bezug, int kind, const QString &guid, const QString &lastChange)
    {
        execRaw(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID, "
                  "mGUID, LastChange) "
                  "VALUES (%1, %2, %3, %4, '%5', '%6')")
                    .arg(id)
                    .arg(bfn)
                    .arg(bezug)
                    .arg(kind)
                    .arg(guid, lastChange));
    }
    QString text(const QString &sql) { return scalarRaw(sql).toString(); }
    qint64 number(const QString &sql) { return scalarRaw(sql).toLongLong(); }
    QStringList ids(const QString &sql) { return conn().queryColumn(sql); }
    // The tables of the staging file, as the sqlite3 shell lists them.
    static QSet<QString> stagingTables()
    {
        // A separate process reads the file, so the result shows what was really written to disk
        // and not what a connection still holds. The sqlite3 program must be on the path; if it
        // cannot start, the set is empty, which looks like a file without tables.
        QProcess p;
        p.start(u("sqlite3"), {StagingDb::path(), u(".tables")});
        p.waitForFinished(20000);
        QSet<QString> out;
        for (const QString &t : QString::fromUtf8(p.readAllStandardOutput())
                                    .split(QRegularExpression(u("\\s+")), Qt::SkipEmptyParts))
            out.insert(t);
        return out;
    }
    static QString listPath(const char *table, const char *suffix)
    {
        // The parts are joined without a separator, so StagingDb::folder() has to end with one.
        return StagingDb::folder() + QString::fromUtf8(table) + QString::fromUtf8(suffix);
    }
    static QStringList importKeys(const char *a, const char *b = nullptr, const char *c = nullptr)
    {
        // The keys keep the order of the arguments; a null pointer leaves its place out.
        QStringList k{QString::fromUtf8(a)};
        if (b)
            k << QString::fromUtf8(b);
        if (c)
            k << QString::fromUtf8(c);
        return k;
    }
};

// Seven staged rows meet four local ones. Ids 10 to 12 are unknown and inserted, 1 and 2 are newer
// and returned, 3 is older and dropped, and 4 arrives with the GUID g(99) although the local
// feature 4 holds g(4), so it is refused.
TEST_P(BulkImport, FeaturesAndRelationsAreSortedIntoNewNewerOlderAndConflicting)
{
    feature(1, g(1), kOld);
    feature(2, g(2), kOld);
    feature(3, g(3), kOld);
    feature(4, g(4), kOld);
    Recordset rows =
        memberRows(kBefund, {
                                {10, u("N10"), u("neu"), g(10), kNew},
                                {11, u("N11"), QVariant(), g(11), kNew},
                                {12, u("N12"), u("Grube mit \"Füllung\""), g(12), kNew},
                                {1, u("X1"), u("neuer"), g(1), kNew},
                                {2, u("X2"), u("neuer"), g(2), kNew},
                                {3, u("X3"), u("älter"), g(3), kOlder},
                                {4, u("X4"), u("Konflikt"), g(99), kNew},
                            });
    Recordset result =
        frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
    ASSERT_TRUE(result.isOpen());
    // The import reads the member rows to their end; a table it does not handle leaves the
    // recordset on its row instead, as a later test checks.
    EXPECT_TRUE(rows.isEOF());
    EXPECT_EQ(column(result, "BfnID"), (QStringList{u("1"), u("2")}));
    // Four local features plus the three new ones: neither the returned rows nor the refused one
    // add to the table.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbBefund")), 7);
    EXPECT_EQ(text(u("SELECT mGUID FROM tbBefund WHERE BfnID = 12")), g(12));
    EXPECT_EQ(text(u("SELECT BfnNr FROM tbBefund WHERE BfnID = 11")), u("N11"));
    // Not even the newer rows 1 and 2 change the table here: they still read "L1" and "L2", since
    // writing them is left to whoever receives the returned recordset.
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(text(u("SELECT BfnNr FROM tbBefund WHERE BfnID = %1").arg(id)), u("L%1").arg(id));
        EXPECT_EQ(text(u("SELECT mGUID FROM tbBefund WHERE BfnID = %1").arg(id)), g(id));
    }
    // The refused row sets the flag for key conflicts; the flag for long texts is separate and has
    // to stay off.
    EXPECT_TRUE(frmImEx::state().keyConflictsRejected);
    EXPECT_FALSE(frmImEx::state().longTextsRejected);

    // The list: a header and the one refused row, "|" between the fields,
    // CR LF line ends, read by iconv as Windows-1252.
    const QByteArray list = readBytes(listPath("tbBefund", "_SchluesselKonflikt.txt"));
    ASSERT_FALSE(list.isEmpty());
    QProcess iconv;
    iconv.start(u("iconv"), {u("-f"), u("WINDOWS-1252"), u("-t"), u("UTF-8"),
                             listPath("tbBefund", "_SchluesselKonflikt.txt")});
    ASSERT_TRUE(iconv.waitForFinished(20000));
    EXPECT_EQ(iconv.exitCode(), 0);
    const QString decoded = QString::fromUtf8(iconv.readAllStandardOutput());
    EXPECT_EQ(
        decoded,
        u("BfnID|BfnNr|BfnMemo|mGUID|LastChange\r\n4|X4|Konflikt|%1|%2\r\n").arg(g(99), kNew));

    // After the step the staging file still holds _SrcUpd and _SrcDblKey, while the working tables
    // _Src and _Dst have to be gone.
    const QSet<QString> tables = stagingTables();
    EXPECT_TRUE(tables.contains(u("tbBefund_SrcUpd")));
    EXPECT_TRUE(tables.contains(u("tbBefund_SrcDblKey")));
    EXPECT_FALSE(tables.contains(u("tbBefund_Src")));
    EXPECT_FALSE(tables.contains(u("tbBefund_Dst")));

    // A relation newer by its GUID and by its key comes back once, and its
    // local row makes room for the core's merge.
    strat(1, 1, 2, 5, g(50), kOld);
    Recordset relations = memberRows(kStrat, {{1, 1, 2, 5, g(50), kNew}});
    Recordset back =
        frmImEx::importFast(relations, StagingDb::defaultFileName(), u("tbStrat"),
                            importKeys("StratBfnID", "StratBezugBfnID", "StratAuswahlID"));
    EXPECT_EQ(column(back, "mGUID"), QStringList{g(50)});
    // From here until the caller's merge stores it, the relation exists in the returned recordset
    // alone.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbStrat")), 0);
}

// One row of the outcome table: what becomes of a staged row.
enum class Outcome { Inserted, Returned, Dropped, Listed };

// Describes an optional local row, one staged row and the expected outcome. An empty local list
// stores nothing, and an empty time in it becomes NULL through feature().
struct FeatureCase
{
    const char *what;
    QVariantList local;  // id, guid, last change (empty: no local row)
    QVariantList staged; // id, guid, last change
    Outcome outcome;
};

// Stages all cases in a single import, so each uses ids and GUIDs of its own. Inserted, Returned
// and Listed are each tested for every case; Dropped has no sign of its own and means that all
// three are false.
TEST_P(BulkImport, EachFeatureRowMeetsItsOutcome)
{
    // A known GUID decides before the id. g(109) arrives under the free id 1109 and is returned,
    // not inserted; g(1110) arrives under id 111, held by another feature, and is returned, not
    // listed. Id 108 with the unknown g(1108) is the one key conflict. Equal times do not count as
    // newer. A missing staged time drops the row, while a missing local time lets the staged row
    // come back.
    const QList<FeatureCase> cases = {
        {"new", {}, {101, g(101), kNew}, Outcome::Inserted},
        {"same GUID newer", {102, g(102), kOld}, {102, g(102), kNew}, Outcome::Returned},
        {"same GUID equal", {103, g(103), kOld}, {103, g(103), kOld}, Outcome::Dropped},
        {"same GUID older", {104, g(104), kOld}, {104, g(104), kOlder}, Outcome::Dropped},
        {"local time missing", {105, g(105), QString()}, {105, g(105), kNew}, Outcome::Returned},
        {"staged time missing", {106, g(106), kOld}, {106, g(106), QVariant()}, Outcome::Dropped},
        {"lower-case staged GUID",
         {107, g(107), kOld},
         {107, g(107).toLower().mid(1, 36), kNew},
         Outcome::Returned},
        {"id of another record", {108, g(108), kOld}, {108, g(1108), kNew}, Outcome::Listed},
        {"own GUID under another id", {109, g(109), kOld}, {1109, g(109), kNew}, Outcome::Returned},
        {"own GUID under an id in use",
         {110, g(1110), kOld},
         {111, g(1110), kNew},
         Outcome::Returned},
    };
    feature(111, g(111), kOld); // the id the last row arrives with
    QList<QVariantList> staged;
    for (const FeatureCase &c : cases) {
        if (!c.local.isEmpty())
            feature(c.local.at(0).toInt(), c.local.at(1).toString(), c.local.at(2).toString());
        // The number "S" marks staged rows. Local ones are called "L" and their id, so the check
        // below can tell an inserted row from a local one with the same id.
        staged << QVariantList{c.staged.at(0), u("S"), QVariant(), c.staged.at(1), c.staged.at(2)};
    }
    Recordset rows = memberRows(kBefund, staged);
    Recordset result =
        frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
    ASSERT_TRUE(result.isOpen());
    const QStringList returned = column(result, "mGUID");
    const QString list =
        mExportDB::textFileText(readBytes(listPath("tbBefund", "_SchluesselKonflikt.txt")));
    for (const FeatureCase &c : cases) {
        SCOPED_TRACE(c.what);
        const int id = c.staged.at(0).toInt();
        // Brings the GUID to the form in braces and capitals that the result and the list are
        // searched for. One case stages it without braces: mid(1, 36) takes the inner 36 of 38
        // characters.
        const QString guid = u("{%1}").arg(
            c.staged.at(1).toString().remove(QLatin1Char('{')).remove(QLatin1Char('}')).toUpper());
        const bool inserted =
            number(u("SELECT COUNT(*) FROM tbBefund WHERE BfnNr = 'S' AND BfnID = %1").arg(id)) ==
            1;
        EXPECT_EQ(inserted, c.outcome == Outcome::Inserted);
        // Counted instead of merely looked for, because a returned row must not come back twice.
        EXPECT_EQ(returned.count(guid), c.outcome == Outcome::Returned ? 1 : 0);
        EXPECT_EQ(list.contains(guid), c.outcome == Outcome::Listed);
    }
    EXPECT_EQ(text(u("SELECT mGUID FROM tbBefund WHERE BfnID = 101")), g(101));
}

struct LinkCase
{
    const char *what;
    QVariantList local; // key values..., guid, last change
    QVariantList staged;
    Outcome outcome;
};

// Takes importFast through two tables: tbStrat, whose rows have an id besides their three keys,
// and tbSchnittZuordnung, identified by its two keys. A staged row can match a local one by GUID,
// by keys or by both, and a match by both must still give one returned row.
TEST_P(BulkImport, EachRelationAndTrenchLinkMeetsItsOutcome)
{
    // tbStrat: id, feature, related feature, kind, guid, time.
    strat(1, 1, 2, 5, g(201), kOld);
    strat(2, 1, 3, 5, g(202), kOld);
    strat(3, 1, 4, 5, g(203), kOld);
    strat(4, 1, 5, 5, g(204), kOld);
    strat(5, 1, 6, 5, g(205), kOld);
    Recordset relations = memberRows(
        kStrat, {
                    {20, 9, 9, 5, g(220), kNew},   // new
                    {1, 1, 2, 5, g(201), kNew},    // GUID and key newer: once, local deleted
                    {21, 1, 3, 5, g(221), kNew},   // same key, another GUID, newer: returned
                    {22, 1, 4, 5, g(222), kOlder}, // same key, another GUID, older: dropped
                    {4, 7, 7, 5, g(224), kNew},    // id of another relation: listed
                    {25, 1, 6, 5, g(205), kNew},   // own GUID under another id: returned
                });
    Recordset back =
        frmImEx::importFast(relations, StagingDb::defaultFileName(), u("tbStrat"),
                            importKeys("StratBfnID", "StratBezugBfnID", "StratAuswahlID"));
    ASSERT_TRUE(back.isOpen());
    // The order is part of the check: g(205) comes before g(221) although it was staged after it.
    EXPECT_EQ(column(back, "mGUID"), (QStringList{g(201), g(205), g(221)}));
    EXPECT_EQ(text(u("SELECT mGUID FROM tbStrat WHERE StratID = 20")), g(220));
    // Relations 1 and 5 have a newer staged row with the same GUID, so their local rows are
    // deleted ahead of the merge. Relation 2 is matched by its keys alone and stays, although its
    // newer counterpart g(221) is returned.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbStrat WHERE StratID IN (1, 5)")), 0);
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbStrat WHERE StratID IN (2, 3, 4)")), 3);
    // Five local relations, less the two deleted, plus the inserted relation 20.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbStrat")), 4);
    const QString list =
        mExportDB::textFileText(readBytes(listPath("tbStrat", "_SchluesselKonflikt.txt")));
    EXPECT_TRUE(list.contains(g(224)));
    // Two line ends: the header and the one refused relation.
    EXPECT_EQ(list.count(u("\r\n")), 2);

    // tbSchnittZuordnung by feature and trench.
    execRaw(u("DELETE FROM tbSchnittZuordnung"));
    execRaw(u("INSERT INTO tbSchnittZuordnung (BfnID, SchnittID, mGUID, LastChange) VALUES "
              "(1, 1, '%1', '%4'), (1, 2, '%2', '%4'), (1, 3, '%3', '%4')")
                .arg(g(301), g(302), g(303), kOld));
    Recordset links = memberRows(
        kSchnittZO, {
                        {2, 1, g(310), kNew},   // new
                        {1, 1, g(301), kNew},   // GUID and key newer: once
                        {1, 2, g(312), kNew},   // same key, another GUID, newer: returned
                        {1, 3, g(303), kOlder}, // older: dropped
                        {2, 1, g(314), kNew},   // the same key twice: the second skipped silently
                        {QVariant(), 4, g(315), kNew}, // no key: skipped
                    });
    // Marks the transcript, so that the check after the import shows that the repeated key and the
    // empty key were passed over without a dialog.
    const int before = mark();
    Recordset linksBack =
        frmImEx::importFast(links, StagingDb::defaultFileName(), u("tbSchnittZuordnung"),
                            importKeys("BfnID", "SchnittID"));
    EXPECT_TRUE(kindsSince(before).isEmpty());
    EXPECT_EQ(column(linksBack, "mGUID"), (QStringList{g(301), g(312)}));
    // Three local links plus the new one. The local row of the returned link g(301) is still
    // there, whereas tbStrat gives up its row in that situation.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbSchnittZuordnung")), 4);
    // Of the two staged links with the key (2, 1) the first one wins; g(314) is not stored.
    EXPECT_EQ(text(u("SELECT mGUID FROM tbSchnittZuordnung WHERE BfnID = 2")), g(310));
}

// These member rows carry no time of change, so nothing can be judged newer. A link known by its
// key or by its GUID is dropped, and the local row keeps its own GUID: the pair (1, 2) still has
// g(501) and not the staged g(511).
TEST_P(BulkImport, LinksWithoutATimeOfChangeAreDroppedWhenKnownAndNeverReturned)
{
    execRaw(u("DELETE FROM tbFndZuordnung"));
    execRaw(u("INSERT INTO tbFndZuordnung (FndZuFndID1, FndZuFndID2, mGUID) VALUES (1, 2, '%1'), "
              "(3, 4, '%2')")
                .arg(g(501), g(502)));
    Recordset links = memberRows({{"FndZuFndID1", QMetaType::Int},
                                  {"FndZuFndID2", QMetaType::Int},
                                  {"mGUID", QMetaType::QString}},
                                 {{1, 2, g(511)},   // known by its key
                                  {7, 8, g(502)},   // known by its GUID
                                  {5, 6, g(513)}}); // new
    Recordset back = frmImEx::importFast(links, StagingDb::defaultFileName(), u("tbFndZuordnung"),
                                         importKeys("FndZuFndID1", "FndZuFndID2"));
    ASSERT_TRUE(back.isOpen());
    // The recordset is open but has no rows, which tells the caller that the step worked and
    // nothing is left to merge.
    EXPECT_EQ(back.recordCount(), 0);
    EXPECT_EQ(ids(u("SELECT mGUID FROM tbFndZuordnung ORDER BY FndZuFndID1")),
              (QStringList{g(501), g(502), g(513)}));
}

TEST_P(BulkImport, LocalDuplicateLinksAreRemovedFirst)
{
    execRaw(u("DELETE FROM tbQuellenBezug"));
    // Both rows have the keys 7, 8 and 391 and differ in id and GUID; the one with the higher id,
    // 2, is expected to survive.
    execRaw(u("INSERT INTO tbQuellenBezug (QuellenBezugID, QuellenID, BezugID, "
              "QuellenBezugKategorie, mGUID, LastChange) "
              "VALUES (1, 7, 8, 391, '%1', '%3'), (2, 7, 8, 391, '%2', '%3')")
                .arg(g(401), g(402), kOld));
    execRaw(u("DELETE FROM tbFndEigenschaftenBild"));
    // Here the duplicates share a GUID under different AuswahlID values, not a key. The row with
    // AuswahlID 1 is the one that has to go.
    execRaw(u("INSERT INTO tbFndEigenschaftenBild (AuswahlID, EigenschaftAsgNr, mGUID, LastChange) "
              "VALUES (1, 1, '%1', '%2'), (2, 1, '%1', '%2')")
                .arg(g(410), kOld));
    // This row shares no key with the local duplicates, so their removal comes from the import
    // call itself and not from a match.
    Recordset none = memberRows({{"QuellenBezugID", QMetaType::Int},
                                 {"QuellenID", QMetaType::Int},
                                 {"BezugID", QMetaType::Int},
                                 {"QuellenBezugKategorie", QMetaType::Int},
                                 {"mGUID", QMetaType::QString},
                                 {"LastChange", QMetaType::QString}},
                                {{9, 1, 1, 392, g(420), kNew}});
    frmImEx::importFast(none, StagingDb::defaultFileName(), u("tbQuellenBezug"),
                        importKeys("QuellenID", "BezugID", "QuellenBezugKategorie"));
    EXPECT_EQ(ids(u("SELECT QuellenBezugID FROM tbQuellenBezug WHERE QuellenID = 7")),
              QStringList{u("2")});
    Recordset pictures = memberRows({{"AuswahlID", QMetaType::Int},
                                     {"EigenschaftAsgNr", QMetaType::Int},
                                     {"mGUID", QMetaType::QString},
                                     {"LastChange", QMetaType::QString}},
                                    {{5, 1, g(430), kNew}});
    frmImEx::importFast(pictures, StagingDb::defaultFileName(), u("tbFndEigenschaftenBild"),
                        importKeys("AuswahlID"));
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbFndEigenschaftenBild WHERE AuswahlID = 1")), 0);
    // The surviving local row and the newly inserted one with AuswahlID 5.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbFndEigenschaftenBild")), 2);
}

// Two pairs of new rows share a GUID. The second row of each pair is refused with a dialog, and
// the answer to go on leaves out that row and not the rest of the import.
TEST_P(BulkImport, ASecondRowWithTheSameGuidIsNamedInTheErrorDialogAndContinueGoesOn)
{
    Recordset rows = memberRows(kBefund, {
                                             {501, u("A"), QVariant(), g(501), kNew},
                                             {502, u("B"), QVariant(), g(501), kNew},
                                             {503, u("C"), QVariant(), g(503), kNew},
                                             {504, u("D"), QVariant(), g(503), kNew},
                                         });
    // One answer for each pair: the first dialog concerns 502, the second 504.
    script({u("error: 1"), u("error: 1")});
    const int before = mark();
    Recordset result =
        frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
    EXPECT_EQ(kindsSince(before), (QStringList{u("error"), u("error")}));
    EXPECT_TRUE(result.isOpen());
    // The row staged first in each pair is the one that is kept.
    EXPECT_EQ(ids(u("SELECT BfnID FROM tbBefund ORDER BY BfnID")),
              (QStringList{u("501"), u("503")}));
}

// Features with id 1 and a foreign GUID are refused in three imports. The first two belong to one
// run and share a list; the third follows a new createImportDB and finds the list started afresh.
TEST_P(BulkImport, RefusedRowListsAppendWithinARunAndANewRunReplacesThem)
{
    feature(1, g(1), kOld);
    Recordset first = memberRows(kBefund, {{1, u("X"), QVariant(), g(601), kNew}});
    frmImEx::importFastDefault(first, StagingDb::defaultFileName(), u("tbBefund"));
    Recordset second = memberRows(kBefund, {{1, u("Y"), u("Maß"), g(602), kNew}});
    frmImEx::importFastDefault(second, StagingDb::defaultFileName(), u("tbBefund"));
    const QString path = listPath("tbBefund", "_SchluesselKonflikt.txt");
    QString list = mExportDB::textFileText(readBytes(path));
    // The header is written once, although two imports added to the list; with the two refused
    // rows that makes three line ends.
    EXPECT_EQ(list.count(u("BfnID|")), 1);
    EXPECT_TRUE(list.contains(g(601)));
    EXPECT_TRUE(list.contains(g(602)));
    EXPECT_EQ(list.count(u("\r\n")), 3);

    // This call by itself begins the new run: the test does not reset the run state, so the fresh
    // list below depends on it.
    frmImEx::createImportDB();
    Recordset third = memberRows(kBefund, {{1, u("Z"), QVariant(), g(603), kNew}});
    frmImEx::importFastDefault(third, StagingDb::defaultFileName(), u("tbBefund"));
    list = mExportDB::textFileText(readBytes(path));
    EXPECT_FALSE(list.contains(g(601)));
    EXPECT_TRUE(list.contains(g(603)));
    EXPECT_EQ(list.count(u("\r\n")), 2);
}

// First stages columns in foreign spelling together with one the schema does not have, then hands
// over tables that the routine called does not import, which have to come back as they were.
TEST_P(BulkImport, UnknownMemberColumnsAreNotStagedAndUnknownTablesComeBackUntouched)
{
    // The member spells its columns its own way; staging takes the schema's.
    Recordset rows = memberRows({{"BFNID", QMetaType::Int},
                                 {"Fremd", QMetaType::QString},
                                 {"mguid", QMetaType::QString},
                                 {"lastchange", QMetaType::QString}},
                                {{701, u("x"), g(701), kNew}});
    feature(702, g(702), kOld);
    Recordset result =
        frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
    ASSERT_TRUE(result.isOpen());
    // The returned columns follow the schema: "Fremd" is missing and "BFNID" is called BfnID,
    // which leaves three columns.
    EXPECT_EQ(result.fieldIndex(u("Fremd")), -1);
    ASSERT_EQ(result.fieldCount(), 3);
    EXPECT_EQ(result.fieldInfo(0).name, u("BfnID"));
    EXPECT_EQ(result.fieldInfo(1).name, u("mGUID"));
    EXPECT_EQ(result.fieldInfo(2).name, u("LastChange"));
    EXPECT_EQ(text(u("SELECT mGUID FROM tbBefund WHERE BfnID = 701")), g(701));

    Recordset cad = memberRows({{"CadID", QMetaType::Int}}, {{1}, {2}});
    // Moved to the second row on purpose, so that the position check below notices if the import
    // has walked through the recordset.
    cad.moveNext();
    Recordset same = frmImEx::importFastDefault(cad, StagingDb::defaultFileName(), u("tbCad"));
    // Equal inner pointers show that the very same recordset is handed back and not a copy of its
    // rows.
    EXPECT_EQ(same.d_ptr(), cad.d_ptr());
    EXPECT_EQ(same.absolutePosition(), 2);

    Recordset other = memberRows({{"ID", QMetaType::Int}}, {{1}, {2}});
    other.moveNext();
    // For a table the database does not have, importFast first shows a message box, which needs an
    // answer here.
    script({u("msgbox: OK")});
    const int before = mark();
    Recordset back = frmImEx::importFast(other, StagingDb::defaultFileName(), u("tbGibtEsNicht"),
                                         importKeys("ID"));
    EXPECT_EQ(textsSince(before),
              QStringList{u("Ihre lokale Datenbank enthält nicht die Tabelle: tbGibtEsNicht\r\n"
                            "Bitte wenden Sie sich an den Sedimo-Support.\r\n"
                            "Die Tabelle wird mit einer langsameren Methode importiert.")});
    EXPECT_EQ(back.d_ptr(), other.d_ptr());
    EXPECT_EQ(back.absolutePosition(), 2);
}

// With the limit setting 1 a memo of 3999 characters is stored and one of 4000 is refused and
// listed, so the boundary lies between them. With the setting 0 even 10000 characters go in.
TEST_P(BulkImport, LongTextsOverTheServerLimitAreListedAndOtherwiseImported)
{
    frmImEx::setServerTextLimitForTests(1);
    Recordset rows =
        memberRows(kBefund, {{801, u("A"), QString(3999, QLatin1Char('x')), g(801), kNew},
                             {802, u("B"), QString(4000, QLatin1Char('y')), g(802), kNew}});
    frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
    EXPECT_EQ(number(u("SELECT LENGTH(BfnMemo) FROM tbBefund WHERE BfnID = 801")), 3999);
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID = 802")), 0);
    EXPECT_TRUE(frmImEx::state().longTextsRejected);
    EXPECT_TRUE(mExportDB::textFileText(readBytes(listPath("tbBefund", "_FliesstextZuLang.txt")))
                    .contains(g(802)));

    frmImEx::setServerTextLimitForTests(0);
    // The flag is still set from the first import; it is cleared so that the check at the end
    // speaks about the second import alone.
    frmImEx::state().longTextsRejected = false;
    Recordset more =
        memberRows(kBefund, {{803, u("C"), QString(10000, QLatin1Char('z')), g(803), kNew}});
    frmImEx::importFastDefault(more, StagingDb::defaultFileName(), u("tbBefund"));
    EXPECT_EQ(number(u("SELECT LENGTH(BfnMemo) FROM tbBefund WHERE BfnID = 803")), 10000);
    EXPECT_FALSE(frmImEx::state().longTextsRejected);
}

// The newer relation g(901) has its local row deleted to make room, then the insert of g(902) is
// refused. Leaving at that point must take the deletion back too, otherwise the local relation
// would be lost without anything replacing it.
TEST_P(BulkImport, ARefusedInsertAfterTheLocalDeletesLeavesTheLocalRelations)
{
    strat(1, 1, 2, 5, g(901), kOld);
    Recordset relations =
        memberRows(kStrat, {{1, 1, 2, 5, g(901), kNew}, {2, 3, 4, 5, g(902), kNew}});
    refuseInserts("tbStrat");
    // The answer 2 leaves the import, where 1 would go on without the refused row.
    script({u("error: 2")});
    Recordset back =
        frmImEx::importFast(relations, StagingDb::defaultFileName(), u("tbStrat"),
                            importKeys("StratBfnID", "StratBezugBfnID", "StratAuswahlID"));
    // Ends the refusal before the checks, so that it does not outlast the import it was meant for.
    allowInserts("tbStrat");
    // A closed recordset marks the abandoned step; a successful one returns an open recordset even
    // without rows.
    EXPECT_FALSE(back.isOpen());
    EXPECT_EQ(text(u("SELECT mGUID FROM tbStrat WHERE StratID = 1")), g(901));
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbStrat")), 1);
}

TEST_P(BulkImport, CreateImportDBReplacesAnOldStagingFileByAnEmptyOne)
{
    {
        // The connection lives in a block of its own, so that it is closed before createImportDB
        // replaces the file.
        auto staging = StagingDb::open();
        staging->executeRaw(u("CREATE TABLE alt (a)"));
    }
    // Also proves that the table listing works, so that the empty set expected at the end really
    // means a file without tables.
    ASSERT_TRUE(stagingTables().contains(u("alt")));
    const int before = mark();
    frmImEx::createImportDB();
    EXPECT_TRUE(kindsSince(before).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(StagingDb::path()));
    EXPECT_TRUE(stagingTables().isEmpty());
}

// Each import run stages in a file made anew: an earlier run's file goes
// with its journal files, also where the data folder was given relative to
// the working folder, and a bulk step opens no staging file that was not
// made anew for the run.
TEST_P(BulkImport, EachRunStagesInAFileMadeAnewAndNeverInAnEarlierRunsFile)
{
    {
        auto staging = StagingDb::open();
        staging->executeRaw(u("CREATE TABLE alt (a)"));
    }
    const QString earlier = dataPath(u("frueher.mdb"));
    // Keeps a copy of the old file aside; it is put back further down as the file of an earlier
    // run.
    ASSERT_TRUE(QFile::copy(StagingDb::path(), earlier));
    // An empty journal beside the staging file plays the leftover of an interrupted run. SQLite
    // looks for a journal by the database's name, so it has to disappear together with the old
    // file.
    writeBytes(StagingDb::path() + u("-journal"), "");
    const QString absolute = mHelper::dataFolder();
    mHelper::setDataFolder(QDir::current().relativeFilePath(absolute));
    // Makes sure the relative case is really the one being tested.
    ASSERT_TRUE(QDir::isRelativePath(StagingDb::path()));
    const int before = mark();
    frmImEx::createImportDB();
    // Back to the absolute folder before the checks below ask for the staging path.
    mHelper::setDataFolder(absolute);
    EXPECT_TRUE(kindsSince(before).isEmpty());
    EXPECT_TRUE(stagingTables().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(StagingDb::path() + u("-journal")));
    // An earlier run's file where the run could not make its own.
    ASSERT_TRUE(StagingDb::remove());
    // QFile::rename does not overwrite, so the current staging file has to be removed first.
    ASSERT_TRUE(QFile::rename(earlier, StagingDb::path()));
    // The file is a readable database, yet it was not made by createImportDB for this run, and
    // that alone must make open() throw.
    EXPECT_THROW(StagingDb::open(), SedimoError);
    frmImEx::createImportDB();
    EXPECT_NO_THROW(StagingDb::open());
}

// The support contact is written to the settings first, because the message box is expected to
// quote the mail address and the phone number from there.
TEST_P(BulkImport, AStagingFolderThatCannotBeWrittenGivesTheBoxWithTheContactAndTheRunGoesOn)
{
    ASSERT_TRUE(Module1::Write_INI(u("Support"), u("EMail"), u("hilfe@grabung.example")));
    ASSERT_TRUE(Module1::Write_INI(u("Support"), u("Telefon"), u("0711 4711")));
    QFile::remove(StagingDb::path());
    // A file where the folder should be: no user can create the staging file.
    QDir(StagingDb::folder()).removeRecursively();
    writeBytes(dataPath(u("Tmp")), "kein Ordner");
    // Two dialogs are expected: the error itself, answered with going on, and then the box with
    // the contact. The checks below fix this order by the first kind and the last text.
    script({u("error: 1"), u("msgbox: OK")});
    const int before = mark();
    frmImEx::createImportDB();
    const QStringList texts = textsSince(before);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(
        texts.last(),
        u("Bei der Erstellung der leeren Datenbank ist ein Fehler aufgetreten.\r\n"
          "Kontaktieren Sie bitte den Sedimo-Support unter hilfe@grabung.example oder 0711 4711."));
    EXPECT_EQ(kindsSince(before).first(), u("error"));
}

// The new rows reach the table by statements the program's statement
// observer sees: on the file database one prepared insert run for each row,
// on the server bound inserts of several rows; either way one row's marks
// for each new row.
TEST_P(BulkImport, TheStatementObserverSeesTheInsertOfEveryNewRow)
{
    feature(1, g(1), kOld);
    Recordset rows = memberRows(kBefund, {{20, u("N20"), u("neu"), g(20), kNew},
                                          {21, u("N21"), QVariant(), g(21), kNew},
                                          {1, u("X1"), u("neuer"), g(1), kNew},
                                          {22, u("N22"), u("neu"), g(22), kNew}});
    // Declared ahead of the guard below, so it is destroyed after it and the observer does not
    // write into a list that no longer exists.
    QStringList inserts;
    conn().setStatementObserver([&inserts](const QString &sql) {
        // The blank after the table name keeps inserts into tables whose names merely begin with
        // tbBefund out of the count.
        if (sql.startsWith(u("INSERT INTO tbBefund "), Qt::CaseInsensitive))
            inserts << sql;
    });
    // Removes the observer on every way out of the test, also when a failed ASSERT returns early;
    // it refers to a local variable and must not stay on the connection.
    struct StopObserving
    {
        Connection &c;
        ~StopObserving() { c.setStatementObserver({}); }
    } stop{conn()};
    const Recordset result =
        frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
    ASSERT_TRUE(result.isOpen());
    EXPECT_EQ(ids(u("SELECT BfnID FROM tbBefund ORDER BY BfnID")),
              (QStringList{u("1"), u("20"), u("21"), u("22")}));
    ASSERT_FALSE(inserts.isEmpty());
    qsizetype rowsSeen = 0;
    // Each row of values opens with "(?", so a single-row insert counts one and an insert with
    // three groups of marks counts three. Cutting off the text before VALUES leaves the column
    // list out of the search.
    for (const QString &sql : inserts)
        rowsSeen += sql.mid(sql.indexOf(u(" VALUES "))).count(u("(?"));
    // Rows 20, 21 and 22 are new; feature 1 is newer than the local one and is returned, so it
    // must cause no insert.
    EXPECT_EQ(rowsSeen, 3) << qPrintable(inserts.join(u("\n")));
}

SEDIMO_DB_BACKENDS(BulkImport);

// ---- the text index and the map's extents after a bulk insert -------------------------

// What the indexes of the bulk-inserted tables find: tbBefund's texts by the
// "contains" search's candidates (every entry of the index, so a row indexed
// twice shows twice), tbShapes by the extent index's box search; sorted.
// Where a database has no index for a search, what the plain comparison
// finds.
class BulkIndexes : public BulkImport
{
protected:
    QStringList foundByText(const QString &text)
    {
        // An empty statement in the answer means that this database has no index for the search,
        // and the comparison with LIKE steps in.
        const TextIndex::Bound b = TextIndex::boundCandidates(
            conn(), u("tbBefund"), {u("BfnMemo"), u("BfnNr")}, text);
        const QString pattern = u("%") + text + u("%");
        Recordset rs = b.sql.isEmpty()
                           ? conn().query(u("SELECT BfnID FROM tbBefund WHERE BfnMemo LIKE ? OR "
                                            "BfnNr LIKE ?"),
                                          {pattern, pattern})
                           : conn().query(b.sql, b.binds);
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString();
        // Sorted as text, so that results compare equal whatever order the search gives.
        // Duplicates are kept on purpose, as they reveal a row that was indexed twice.
        std::sort(out.begin(), out.end());
        return out;
    }
    QStringList foundInBox(double minX, double minY, double maxX, double maxY)
    {
        const Schema::Table *t = Schema::table(u("tbShapes"));
        // Both forms ask for overlap, not containment, and take the values in the same order. In
        // the SQLite form the box's lower corner is compared with each shape's maximum and its
        // upper corner with each shape's minimum.
        const QString sql =
            isPostgres()
                ? u("SELECT shapeid FROM tbshapes WHERE ") + Schema::postgresExtentBox(*t, u("")) +
                      u(" && box(point(?, ?), point(?, ?))")
                : u("SELECT id FROM [") + Schema::extentIndexName(*t) +
                      u("] WHERE maxx >= ? AND maxy >= ? AND minx <= ? AND miny <= ?");
        QStringList out = conn().queryColumn(sql, {minX, minY, maxX, maxY});
        std::sort(out.begin(), out.end());
        return out;
    }
    // The insert triggers as the file stores them (none on the server).
    QStringList triggers()
    {
        // The stored text of the triggers is compared, so a trigger that was dropped during the
        // import has to be made again with the same wording. Sorting by name keeps the order of
        // creation out of the comparison.
        return isPostgres() ? QStringList()
                            : conn().queryColumn(u("SELECT sql FROM main.sqlite_master WHERE "
                                                   "type = 'trigger' ORDER BY name"));
    }
    // The table's rows (columns), read now, written again one by one after
    // the table was emptied: what the indexes hold when every row went in
    // through the triggers.
    void writeAgainRowByRow(const QString &table, const QStringList &columns)
    {
        // Every row is held in memory before the table is emptied, because the table itself is the
        // source of what is written back.
        QList<QVariantList> rows;
        Recordset rs = conn().queryRaw(u("SELECT ") + columns.join(u(", ")) + u(" FROM ") + table);
        for (; !rs.isEOF(); rs.moveNext()) {
            QVariantList values;
            for (int i = 0; i < columns.size(); ++i)
                values << rs.field(i).toVariant();
            rows << values;
        }
        // Lets go of the query, so that no read is still open on the table when it is emptied.
        rs = Recordset();
        execRaw(u("DELETE FROM ") + table);
        // One question mark per column; for three columns this gives "?, ?, ?".
        const QString marks = QStringList(columns.size(), u("?")).join(u(", "));
        for (const QVariantList &values : rows)
            conn().executeRaw(u("INSERT INTO ") + table + u(" (") + columns.join(u(", ")) +
                                  u(") VALUES (") + marks + u(")"),
                              values);
    }
    void localFeature(int id, const QString &memo)
    {
        // The values are bound, not pasted into the statement, so a memo may contain quotes.
        conn().executeRaw(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnMemo, mGUID, LastChange) "
                            "VALUES (?, ?, ?, ?, ?)"),
                          {id, u("L%1").arg(id), memo, g(id), kOld});
    }
    // Stores a shape of which only the id and the extent matter here; the remaining columns get
    // fixed values.
    void localShape(int id, double minX, double minY, double maxX, double maxY)
    {
        conn().executeRaw(u("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                            "ShapeArt, ShapeColor, MinX, MinY, MaxX, MaxY, mGUID, lastChange) "
                            "VALUES (?, 0, 1, 5, 2, 0, ?, ?, ?, ?, ?, ?)"),
                          {id, minX, minY, maxX, maxY, g(id), kOld});
    }
};

// Besides words from the memos there are feature numbers, a word in two spellings, and the words
// of the rows that are changed, deleted and added after the import. The test does not say which
// spelling has to match, just that both ways of filling the index give the same answer.
const QStringList kTextPatterns = {u("Holzkohle"), u("STRASSE"), u("straße"), u("Pfosten"),
                                   u("N20"),       u("L1"),      u("geändert"), u("gelöscht"),
                                   u("nachher")};

// A bulk insert into an empty table and into one that holds rows: the text
// index finds exactly what it finds when the same rows went in one by one,
// also after a row of the import was changed, one deleted and one added one
// by one (the index's triggers are back, as they were).
TEST_P(BulkIndexes, ImportedFeaturesAreFoundThroughTheTextIndexAsRowsWrittenOneByOne)
{
    for (const bool holdsRows : {false, true}) {
        SCOPED_TRACE(holdsRows ? "table with rows" : "empty table");
        execRaw(u("DELETE FROM tbBefund"));
        // Each pass of the loop is a run of its own and needs a new staging file.
        frmImEx::createImportDB();
        if (holdsRows) {
            localFeature(1, u("Pfostenloch mit Holzkohle"));
            localFeature(2, QString());
        }
        // Read before the import, as the state to which the triggers have to return.
        const QStringList before = triggers();
        Recordset rows = memberRows(
            kBefund, {{20, u("N20"), u("Grube, Holzkohle"), g(20), kNew},
                      {21, u("N21"), u("Verfärbung nördlich der Straße"), g(21), kNew},
                      {22, u("N22"), u("Pfosten, gelöscht"), g(22), kNew},
                      {23, u("N23"), QVariant(), g(23), kNew}});
        Recordset result =
            frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
        ASSERT_TRUE(result.isOpen());
        EXPECT_EQ(triggers(), before);
        // Row 20 is found once in either pass; the local row 1 joins it when the table already
        // held rows. A row indexed twice would appear twice and fail here.
        EXPECT_EQ(foundByText(u("Holzkohle")),
                  holdsRows ? (QStringList{u("1"), u("20")}) : QStringList{u("20")});
        // One change, one deletion and one insertion after the import go through the triggers, so
        // the index has to follow all three kinds of statement.
        execRaw(u("UPDATE tbBefund SET BfnMemo = 'geändert' WHERE BfnID = 21"));
        execRaw(u("DELETE FROM tbBefund WHERE BfnID = 22"));
        localFeature(30, u("nachher Holzkohle"));

        // The answers are taken now, because the next step empties the table and fills the index
        // again row by row.
        QList<QStringList> bulk;
        for (const QString &p : kTextPatterns)
            bulk << foundByText(p);
        writeAgainRowByRow(u("tbBefund"), {u("BfnID"), u("BfnNr"), u("BfnMemo"), u("mGUID"),
                                           u("LastChange")});
        for (qsizetype i = 0; i < kTextPatterns.size(); ++i) {
            SCOPED_TRACE(kTextPatterns.at(i).toStdString());
            EXPECT_EQ(bulk.at(i), foundByText(kTextPatterns.at(i)));
        }
    }
}

// The same for the map's extent index over the shapes.
TEST_P(BulkIndexes, ImportedShapesAreFoundThroughTheExtentIndexAsRowsWrittenOneByOne)
{
    const QList<MemberColumn> shapes = {
        {"ShapeID", QMetaType::Int},    {"ShapeFndStID", QMetaType::Int},
        {"ShapeBezID", QMetaType::Int}, {"ShapeTyp", QMetaType::Int},
        {"ShapeArt", QMetaType::Int},   {"ShapeColor", QMetaType::Int},
        {"MinX", QMetaType::Double},    {"MinY", QMetaType::Double},
        {"MaxX", QMetaType::Double},    {"MaxY", QMetaType::Double},
        {"mGUID", QMetaType::QString},  {"lastChange", QMetaType::QString}};
    // After the changes below, the first box meets shape 40 and, if present, the local shape 1;
    // the second meets 40; the third meets the moved shape 41; and the fourth meets 43 and 50.
    // Together they cover small, large and negative coordinates.
    const struct
    {
        double minX, minY, maxX, maxY;
    } boxes[] = {{0, 0, 10, 10}, {4, 4, 6, 6}, {95, 95, 300, 300}, {-50, -50, -1, -1}};
    for (const bool holdsRows : {false, true}) {
        SCOPED_TRACE(holdsRows ? "table with rows" : "empty table");
        execRaw(u("DELETE FROM tbShapes"));
        frmImEx::createImportDB();
        if (holdsRows)
            localShape(1, 1, 1, 3, 3);
        const QStringList before = triggers();
        Recordset rows =
            memberRows(shapes, {{40, 0, 1, 5, 2, 0, 0.5, 0.5, 5.5, 5.5, g(40), kNew},
                                {41, 0, 1, 5, 2, 0, 100.0, 100.0, 200.0, 200.0, g(41), kNew},
                                {42, 0, 1, 5, 2, 0, 4.5, 4.5, 4.75, 4.75, g(42), kNew},
                                {43, 0, 1, 5, 2, 0, -20.0, -20.0, -10.0, -10.0, g(43), kNew}});
        Recordset result =
            frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbShapes"));
        ASSERT_TRUE(result.isOpen());
        EXPECT_EQ(triggers(), before);
        // Shape 40 reaches from 0.5 to 5.5 and overlaps the box, and 42 lies inside it. The local
        // shape 1 ends at 3 and stays outside, so the result is the same in both passes.
        EXPECT_EQ(foundInBox(4, 4, 6, 6), (QStringList{u("40"), u("42")}));
        // Moves shape 41 from 100 to 200 in X to 250 to 260, leaving Y as it was, so the index has
        // to give up the old extent.
        execRaw(u("UPDATE tbShapes SET MinX = 250, MaxX = 260 WHERE ShapeID = 41"));
        execRaw(u("DELETE FROM tbShapes WHERE ShapeID = 42"));
        localShape(50, -30, -30, -25, -25);

        QList<QStringList> bulk;
        for (const auto &b : boxes)
            bulk << foundInBox(b.minX, b.minY, b.maxX, b.maxY);
        // The extents were asked for beforehand and are compared with what the index holds once
        // each shape has gone in by a single insert.
        writeAgainRowByRow(u("tbShapes"),
                           {u("ShapeID"), u("ShapeFndStID"), u("ShapeBezID"), u("ShapeTyp"),
                            u("ShapeArt"), u("ShapeColor"), u("MinX"), u("MinY"), u("MaxX"),
                            u("MaxY"), u("mGUID"), u("lastChange")});
        for (qsizetype i = 0; i < bulk.size(); ++i) {
            SCOPED_TRACE(i);
            const auto &b = boxes[i];
            EXPECT_EQ(bulk.at(i), foundInBox(b.minX, b.minY, b.maxX, b.maxY));
        }
    }
}

// A row the table refuses in the bulk insert: "continue" leaves it out and
// indexes the others; "leave" takes the whole insert back. Either way the
// text index holds the table's rows and nothing else, and its triggers work
// for the next row written.
TEST_P(BulkIndexes, ARefusedRowLeavesTheTextIndexInStepWithTheTable)
{
    // The answer 1 goes on without row 21, the answer 2 leaves and undoes the import, so that just
    // the local feature 1 is found.
    const struct
    {
        const char *answer;
        QStringList found; // "Holzkohle" after the import
    } cases[] = {{"error: 1", {u("1"), u("20"), u("22")}}, {"error: 2", {u("1")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        execRaw(u("DELETE FROM tbBefund"));
        frmImEx::createImportDB();
        localFeature(1, u("Holzkohle"));
        const QStringList before = triggers();
        // The condition limits the refusal to row 21, the middle one, so there are accepted rows
        // before and after it.
        refuseInserts("tbBefund", u("new.BfnID = 21"));
        script({u(c.answer)});
        Recordset rows = memberRows(kBefund, {{20, u("N20"), u("Holzkohle"), g(20), kNew},
                                              {21, u("N21"), u("Holzkohle"), g(21), kNew},
                                              {22, u("N22"), u("Holzkohle"), g(22), kNew}});
        frmImEx::importFastDefault(rows, StagingDb::defaultFileName(), u("tbBefund"));
        // Lifted before the triggers are compared, since the state to compare with was read before
        // the refusal was set up.
        allowInserts("tbBefund");
        EXPECT_EQ(triggers(), before);
        EXPECT_EQ(foundByText(u("Holzkohle")), c.found);
        // The number of rows in the table must match the number of finds, as every row left in it
        // contains the word.
        EXPECT_EQ(conn().queryColumn(u("SELECT COUNT(*) FROM tbBefund")).value(0),
                  QString::number(c.found.size()));
        // Written through the ordinary triggers; finding it exactly once shows that they work
        // again after the refusal.
        localFeature(30, u("Holzkohle"));
        EXPECT_EQ(foundByText(u("Holzkohle")), c.found + QStringList{u("30")});
    }
}

// The derived fixture is a suite of its own for TEST_P, so its tests need their own instantiation;
// those of BulkImport are not repeated under it.
SEDIMO_DB_BACKENDS(BulkIndexes);

// ---------------------------------------------------------------------------
// Pairs and find properties.

const QList<MemberColumn> kDetails = {
    {"FndDetailFndID", QMetaType::Int},     {"FndDetailAuswahlHauptID", QMetaType::Int},
    {"FndDetailAuswahlID", QMetaType::Int}, {"FndDetailsKat", QMetaType::Int},
    {"mGUID", QMetaType::QString},          {"LastChange", QMetaType::QString}};
const QList<MemberColumn> kFndStObj = {{"FndStID", QMetaType::Int},
                                       {"ObjID", QMetaType::Int},
                                       {"mGUID", QMetaType::QString},
                                       {"LastChange", QMetaType::QString}};
// There is no time of change among these columns, so the drawing tests decide by the pair of keys
// alone.
const QList<MemberColumn> kCad = {{"tbCADID", QMetaType::Int},
                                  {"tbCADBfnID", QMetaType::Int},
                                  {"tbCADName", QMetaType::QString},
                                  {"mGUID", QMetaType::QString}};

// The tests that loop over these names expect the same outcome from both tables; a local row
// without a time of change is tried in the first one only.
const char *const kDetailTables[] = {"tbFundDetails", "tbFundRestDetails"};

QStringList detailKeys()
{
    // Find, main entry, entry: the same order in which the schema has these columns at the front
    // of both tables, as the test on key columns near the end checks.
    return {u("FndDetailFndID"), u("FndDetailAuswahlHauptID"), u("FndDetailAuswahlID")};
}

class BulkImportPairs : public BulkImport
{
protected:
    void SetUp() override
    {
        BulkImport::SetUp();
        // Asked again here, because the early return in BulkImport::SetUp does not stop this
        // function.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *t : {"tbFundDetails", "tbFundRestDetails", "tbFndStObj", "tbCad"})
            execRaw(u("DELETE FROM %1").arg(QString::fromUtf8(t)));
    }
    void detail(const QString &table, int fnd, int haupt, int id, const QString &guid,
                const QString &lastChange)
    {
        // Local properties get the category 0, while the outcome test below stages 7, which makes
        // inserted rows recognisable. An empty time is written as NULL.
        execRaw(u("INSERT INTO %1 (FndDetailFndID, FndDetailAuswahlHauptID, FndDetailAuswahlID, "
                  "FndDetailsKat, mGUID, LastChange) VALUES (%2, %3, %4, 0, '%5', %6)")
                    .arg(table)
                    .arg(fnd)
                    .arg(haupt)
                    .arg(id)
                    .arg(guid, lastChange.isEmpty() ? u("NULL") : u("'%1'").arg(lastChange)));
    }
    // "guid|lastChange" of the local rows with these keys, in GUID order.
    QStringList localDetails(const QString &table, int fnd, int haupt, int id)
    {
        // Selects the GUIDs alone; localTime() reads the time of a row.
        return ids(u("SELECT mGUID FROM %1 WHERE FndDetailFndID = %2 AND "
                     "FndDetailAuswahlHauptID = %3 AND FndDetailAuswahlID = %4 ORDER BY mGUID")
                       .arg(table)
                       .arg(fnd)
                       .arg(haupt)
                       .arg(id));
    }
    QString localTime(const QString &table, const QString &guid)
    {
        // Goes through a date value and back to text, so that the result compares with kOld and
        // kNew. A NULL time gives an empty string.
        const QVariant v =
            scalarRaw(u("SELECT LastChange FROM %1 WHERE mGUID = '%2'").arg(table, guid));
        return v.isNull() ? QString() : v.toDateTime().toString(u("yyyy-MM-dd hh:mm:ss"));
    }
};

// Of the rows that have a local counterpart, the newer g(1) is returned, and the older g(2) and
// the equal g(3) are dropped. g(20) and g(21) share new keys, so the first is stored and the
// second dropped although it is newer. g(30) is new, and the row with an empty main entry is left
// out.
TEST_P(BulkImportPairs, FindPropertiesAreMatchedByTheirThreeKeysAlone)
{
    for (const char *name : kDetailTables) {
        SCOPED_TRACE(name);
        const QString T = QString::fromUtf8(name);
        frmImEx::createImportDB();
        detail(T, 1, 10, 100, g(1), kOld); // newer in the set
        detail(T, 1, 10, 101, g(2), kOld); // older in the set
        detail(T, 1, 10, 102, g(3), kOld); // equal in the set
        Recordset rows = memberRows(kDetails, {
                                                  {1, 10, 100, 0, g(1), kNew},
                                                  {1, 10, 101, 0, g(2), kOlder},
                                                  {1, 10, 102, 0, g(3), kOld},
                                                  {1, 20, 200, 0, g(20), kOld},
                                                  {1, 20, 200, 0, g(21), kNew},
                                                  {1, 30, 300, 0, g(30), kOld},
                                                  {1, QVariant(), 400, 0, g(40), kNew},
                                              });
        Recordset result =
            frmImEx::importFastFndEigen(rows, StagingDb::defaultFileName(), T, detailKeys());
        ASSERT_TRUE(result.isOpen());
        EXPECT_EQ(column(result, "mGUID"), QStringList{g(1)});
        // The three local rows plus g(20) and g(30).
        EXPECT_EQ(ids(u("SELECT mGUID FROM %1 ORDER BY mGUID").arg(T)),
                  (QStringList{g(1), g(2), g(3), g(20), g(30)}));
        // The returned g(1) has not been written either: its local time is still the old one.
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(localTime(T, g(i)), kOld);
        EXPECT_EQ(localTime(T, g(20)), kOld);
        const QSet<QString> tables = stagingTables();
        EXPECT_TRUE(tables.contains(T + u("_SrcUpd")));
        EXPECT_FALSE(tables.contains(T + u("_Src")));
        EXPECT_FALSE(tables.contains(T + u("_Dst")));
        // A GUID or key that is already known is no conflict in this routine, so the flag stays
        // off.
        EXPECT_FALSE(frmImEx::state().keyConflictsRejected);
    }
}

struct DetailCase
{
    const char *what;
    QVariantList local;  // find, main entry, entry, guid, time (empty: no local row)
    QVariantList staged; // the same
    Outcome outcome;
    bool nullTimes; // needs a table that takes a row without a time
};

TEST_P(BulkImportPairs, EachFindPropertyMeetsItsOutcome)
{
    // GUIDs play no part in the match. g(109) is stored under entry 9 and is still inserted under
    // entry 19, and g(112) goes in twice, under entries 12 and 13. Conversely, entry 7 is returned
    // although its GUID g(1107) is unknown, because its keys are present. An empty time on the
    // staged side drops the row, an empty local time returns it, and an empty key drops it.
    const QList<DetailCase> cases = {
        {"absent", {}, {2, 1, 1, g(101), kNew}, Outcome::Inserted, false},
        {"member later",
         {2, 1, 2, g(102), kOld},
         {2, 1, 2, g(102), kNew},
         Outcome::Returned,
         false},
        {"member equal", {2, 1, 3, g(103), kOld}, {2, 1, 3, g(103), kOld}, Outcome::Dropped, false},
        {"member earlier",
         {2, 1, 4, g(104), kOld},
         {2, 1, 4, g(104), kOlder},
         Outcome::Dropped,
         false},
        {"member time Null",
         {2, 1, 5, g(105), kOld},
         {2, 1, 5, g(105), QVariant()},
         Outcome::Dropped,
         false},
        {"local time Null",
         {2, 1, 6, g(106), QString()},
         {2, 1, 6, g(106), kNew},
         Outcome::Returned,
         true},
        {"same keys, other GUID, later",
         {2, 1, 7, g(107), kOld},
         {2, 1, 7, g(1107), kNew},
         Outcome::Returned,
         false},
        {"same keys, other GUID, earlier",
         {2, 1, 8, g(108), kOld},
         {2, 1, 8, g(1108), kOlder},
         Outcome::Dropped,
         false},
        {"GUID present under other keys",
         {2, 1, 9, g(109), kOld},
         {2, 1, 19, g(109), kNew},
         Outcome::Inserted,
         false},
        {"GUID of another new row, first", {}, {2, 1, 12, g(112), kNew}, Outcome::Inserted, false},
        {"GUID of another new row, second", {}, {2, 1, 13, g(112), kNew}, Outcome::Inserted, false},
        {"GUID a local row shares, newer",
         {2, 1, 14, g(114), kOld},
         {2, 1, 14, g(114), kNew},
         Outcome::Returned,
         false},
        {"find empty", {}, {QVariant(), 1, 10, g(110), kNew}, Outcome::Dropped, false},
        {"entry empty", {}, {2, 1, QVariant(), g(111), kNew}, Outcome::Dropped, false},
    };
    for (const char *name : kDetailTables) {
        SCOPED_TRACE(name);
        const QString T = QString::fromUtf8(name);
        // Just this table gets the case of a local row without a time; for the other one it is
        // passed over here and in the checks.
        const bool nullTimes = T == u("tbFundDetails");
        frmImEx::createImportDB();
        QList<QVariantList> staged;
        for (const DetailCase &c : cases) {
            if (c.nullTimes && !nullTimes)
                continue;
            if (!c.local.isEmpty())
                detail(T, c.local.at(0).toInt(), c.local.at(1).toInt(), c.local.at(2).toInt(),
                       c.local.at(3).toString(), c.local.at(4).toString());
            // The category 7 marks the row as staged, so that the check can tell it from a local
            // row with the same GUID and keys.
            staged << QVariantList{c.staged.at(0), c.staged.at(1), c.staged.at(2), 7,
                                   c.staged.at(3), c.staged.at(4)};
        }
        detail(T, 2, 1, 15, g(114), kOld); // the same GUID under other keys
        // A twin of the first row, later: the first one staged wins.
        staged << QVariantList{2, 1, 1, 7, g(199), kNew};
        Recordset rows = memberRows(kDetails, staged);
        Recordset result =
            frmImEx::importFastFndEigen(rows, StagingDb::defaultFileName(), T, detailKeys());
        ASSERT_TRUE(result.isOpen());
        const QStringList returned = column(result, "mGUID");
        for (const DetailCase &c : cases) {
            if (c.nullTimes && !nullTimes)
                continue;
            SCOPED_TRACE(c.what);
            const QString guid = c.staged.at(3).toString();
            const QVariant entry = c.staged.at(2);
            // An empty entry needs IS NULL: a comparison with = NULL matches no row, so a row
            // inserted by mistake would go unnoticed.
            const bool inserted =
                number(u("SELECT COUNT(*) FROM %1 WHERE FndDetailsKat = 7 AND mGUID = '%2' AND "
                         "FndDetailAuswahlID %3")
                           .arg(T, guid,
                                entry.isNull() ? u("IS NULL") : u("= %1").arg(entry.toInt()))) == 1;
            EXPECT_EQ(inserted, c.outcome == Outcome::Inserted);
            // For g(114), which a second local row also carries, this shows that the shared GUID
            // does not multiply the returned row.
            EXPECT_EQ(returned.count(guid), c.outcome == Outcome::Returned ? 1 : 0);
            // A local row that was matched keeps its time, also when the staged row is returned as
            // newer.
            if (!c.local.isEmpty())
                EXPECT_EQ(localTime(T, c.local.at(3).toString()), c.local.at(4).toString());
        }
        // The late twin of entry 1 is dropped even though its GUID is new; its keys were already
        // taken by g(101).
        EXPECT_EQ(number(u("SELECT COUNT(*) FROM %1 WHERE mGUID = '%2'").arg(T, g(199))), 0);
        // None of the drops above may have raised a dialog.
        EXPECT_TRUE(dialogs().unexpected().isEmpty());
        EXPECT_EQ(localDetails(T, 2, 1, 1), QStringList{g(101)});
    }
}

// The local table holds the keys (3, 1, 1) twice, which raises an error dialog. After going on,
// the newer staged row is returned once in spite of two local matches, and the unrelated new row
// is inserted.
TEST_P(BulkImportPairs, ALocalPropertyHeldTwiceIsNamedInTheErrorDialogAndContinueGoesOn)
{
    detail(u("tbFundDetails"), 3, 1, 1, g(301), kOld);
    detail(u("tbFundDetails"), 3, 1, 1, g(302), kOld);
    Recordset rows = memberRows(kDetails, {{3, 1, 1, 0, g(303), kNew}, {3, 1, 2, 0, g(304), kNew}});
    script({u("error: 1")});
    const int before = mark();
    Recordset result = frmImEx::importFastFndEigen(rows, StagingDb::defaultFileName(),
                                                   u("tbFundDetails"), detailKeys());
    EXPECT_EQ(kindsSince(before), QStringList{u("error")});
    ASSERT_TRUE(result.isOpen());
    EXPECT_EQ(column(result, "mGUID"), QStringList{g(303)});
    EXPECT_EQ(localDetails(u("tbFundDetails"), 3, 1, 2), QStringList{g(304)});
    // The two local duplicates are both still there, and g(304) is added: this routine does not
    // clean them up.
    EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbFundDetails")), 3);
}

// The set holds one newer row and two new ones. When the insert is refused and the import left,
// neither g(402) nor g(403) may remain, the local g(401) stays, and the closed recordset tells the
// caller that there is nothing to merge.
TEST_P(BulkImportPairs, ARefusedPropertyInsertLeavesNoneOfTheSetsNewRows)
{
    detail(u("tbFundDetails"), 4, 1, 1, g(401), kOld);
    Recordset rows = memberRows(
        kDetails,
        {{4, 1, 1, 0, g(401), kNew}, {4, 1, 2, 0, g(402), kNew}, {4, 1, 3, 0, g(403), kNew}});
    refuseInserts("tbFundDetails");
    script({u("error: 2")});
    Recordset result = frmImEx::importFastFndEigen(rows, StagingDb::defaultFileName(),
                                                   u("tbFundDetails"), detailKeys());
    allowInserts("tbFundDetails");
    EXPECT_FALSE(result.isOpen());
    EXPECT_EQ(ids(u("SELECT mGUID FROM tbFundDetails")), QStringList{g(401)});
}

TEST_P(BulkImportPairs, WithoutATimeOfChangeInTheLocalTableNoPropertyIsNewer)
{
    // An older server table without the column.
    execRaw(u("ALTER TABLE tbFundDetails DROP COLUMN LastChange"));
    execRaw(u("INSERT INTO tbFundDetails (FndDetailFndID, FndDetailAuswahlHauptID, "
              "FndDetailAuswahlID, mGUID) VALUES (5, 1, 1, '%1')")
                .arg(g(501)));
    // g(501) is staged with a later time, but the local table has no time to set against it, so
    // the row is dropped as known. g(502) has new keys and is inserted without its time.
    Recordset rows = memberRows(kDetails, {{5, 1, 1, 0, g(501), kNew}, {5, 1, 2, 0, g(502), kNew}});
    Recordset result = frmImEx::importFastFndEigen(rows, StagingDb::defaultFileName(),
                                                   u("tbFundDetails"), detailKeys());
    ASSERT_TRUE(result.isOpen());
    EXPECT_EQ(result.recordCount(), 0);
    // The result follows the columns of the live table, not those of the member file, which still
    // brings LastChange.
    EXPECT_EQ(result.fieldIndex(u("LastChange")), -1);
    EXPECT_EQ(ids(u("SELECT mGUID FROM tbFundDetails ORDER BY mGUID")),
              (QStringList{g(501), g(502)}));
}

// Pairs that are present stay as they are, even if the member row is later: (1, 1) keeps g(601)
// and its old time although g(611) has a newer one. Nothing is ever returned for merging, so the
// result is an open recordset without rows.
TEST_P(BulkImportPairs, FindSpotObjectPairsAreInsertedOnceAndPresentOnesLeftAlone)
{
    execRaw(u("INSERT INTO tbFndStObj (FndStID, ObjID, mGUID, LastChange) VALUES "
              "(1, 1, '%1', '%3'), (1, 2, '%2', '%3')")
                .arg(g(601), g(602), kOld));
    Recordset rows = memberRows(kFndStObj, {
                                               {1, 1, g(611), kNew},   // present
                                               {1, 2, g(612), kOlder}, // present
                                               {2, 1, g(613), kNew},
                                               {2, 2, g(614), kNew},
                                               {2, 1, g(615), kNew},          // repeated
                                               {QVariant(), 3, g(616), kNew}, // empty
                                           });
    Recordset result = frmImEx::importFastTwoFields(
        rows, StagingDb::defaultFileName(), u("tbFndStObj"), importKeys("FndStID", "ObjID"));
    ASSERT_TRUE(result.isOpen());
    EXPECT_EQ(result.recordCount(), 0);
    QStringList names;
    for (int i = 0; i < result.fieldCount(); ++i)
        names << result.fieldInfo(i).name;
    // Even without rows the result carries the columns of the table in their order.
    EXPECT_EQ(names, (QStringList{u("FndStID"), u("ObjID"), u("mGUID"), u("LastChange")}));
    EXPECT_EQ(ids(u("SELECT mGUID FROM tbFndStObj ORDER BY FndStID, ObjID")),
              (QStringList{g(601), g(602), g(613), g(614)}));
    EXPECT_EQ(localTime(u("tbFndStObj"), g(601)), kOld);
    EXPECT_EQ(localTime(u("tbFndStObj"), g(613)), kNew);
    const QSet<QString> tables = stagingTables();
    EXPECT_FALSE(tables.contains(u("tbFndStObj_Src")));
    EXPECT_FALSE(tables.contains(u("tbFndStObj_Dst")));
    // As no row is returned, no table of newer rows is left in the staging file either.
    EXPECT_FALSE(tables.contains(u("tbFndStObj_SrcUpd")));
}

// Both keys have to agree for a match: (5, 7) is present and dropped, while (6, 7) shares just the
// second value and is returned. This step inserts nothing itself, so the table still holds the
// single drawing "alt", whose name is not replaced by "neu".
TEST_P(BulkImportPairs, DrawingRowsWithAPresentPairAreDroppedAndTheOthersReturned)
{
    execRaw(u("INSERT INTO tbCad (tbCADID, tbCADBfnID, tbCADName, mGUID) VALUES (5, 7, 'alt', "
              "'%1')")
                .arg(g(701)));
    Recordset rows = memberRows({{"tbCADID", QMetaType::Int},
                                 {"tbCADBfnID", QMetaType::Int},
                                 {"tbCADName", QMetaType::QString},
                                 {"Fremd", QMetaType::QString},
                                 {"mGUID", QMetaType::QString}},
                                {{5, 7, u("neu"), u("x"), g(711)},
                                 {6, 7, u("Plan 6"), u("x"), g(712)},
                                 {7, 8, u("Plan 7"), u("x"), g(713)}});
    Recordset result = frmImEx::importFastCAD(rows, StagingDb::defaultFileName(), u("tbCad"),
                                              importKeys("tbCADID", "tbCADBfnID"));
    ASSERT_TRUE(result.isOpen());
    EXPECT_EQ(column(result, "mGUID"), (QStringList{g(712), g(713)}));
    EXPECT_EQ(column(result, "tbCADName"), (QStringList{u("Plan 6"), u("Plan 7")}));
    // A column the table does not have is not staged and so does not come back.
    EXPECT_EQ(result.fieldIndex(u("Fremd")), -1);
    EXPECT_EQ(ids(u("SELECT tbCADName FROM tbCad")), QStringList{u("alt")});
    const QSet<QString> tables = stagingTables();
    EXPECT_FALSE(tables.contains(u("tbCad_Src")));
    EXPECT_FALSE(tables.contains(u("tbCad_Dst")));
}

// Uses the same rows for both routines: importFastTwoFields stores them in the table,
// importFastCAD returns them and leaves its table empty. Without rows both still give an open
// recordset.
TEST_P(BulkImportPairs, AnEmptyTableTakesEveryPairAndAnEmptyMemberStagesNothing)
{
    struct Case
    {
        const char *what;
        QList<QVariantList> rows;
        int inserted; // tbFndStObj rows afterwards
        int returned; // tbCad rows returned
    };
    const QList<Case> cases = {
        {"rows", {{1, 1, u("a"), g(801)}, {1, 2, u("b"), g(802)}}, 2, 2},
        {"no rows", {}, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        frmImEx::createImportDB();
        execRaw(u("DELETE FROM tbFndStObj"));
        QList<QVariantList> pairs;
        // The rows are written in the order of kCad; the name at position 2 is left out, and a
        // time is added to fit kFndStObj.
        for (const QVariantList &r : c.rows)
            pairs << QVariantList{r.at(0), r.at(1), r.at(3), kNew};
        Recordset objects = memberRows(kFndStObj, pairs);
        Recordset none = frmImEx::importFastTwoFields(
            objects, StagingDb::defaultFileName(), u("tbFndStObj"), importKeys("FndStID", "ObjID"));
        ASSERT_TRUE(none.isOpen());
        EXPECT_EQ(none.recordCount(), 0);
        EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbFndStObj")), c.inserted);

        Recordset drawings = memberRows(kCad, c.rows);
        Recordset back = frmImEx::importFastCAD(drawings, StagingDb::defaultFileName(), u("tbCad"),
                                                importKeys("tbCADID", "tbCADBfnID"));
        ASSERT_TRUE(back.isOpen());
        EXPECT_EQ(back.recordCount(), c.returned);
        EXPECT_EQ(number(u("SELECT COUNT(*) FROM tbCad")), 0);
        // Neither routine leaves tables behind in the staging file, with rows or without.
        EXPECT_TRUE(stagingTables().isEmpty());
    }
}

// The member row brings a LastChange that the live table has lost. The insert may name just the
// columns that are really there, otherwise the database would refuse it.
TEST_P(BulkImportPairs, AColumnTheLiveTableLacksIsLeftOutOfTheInsert)
{
    execRaw(u("ALTER TABLE tbFndStObj DROP COLUMN LastChange"));
    Recordset rows = memberRows(kFndStObj, {{9, 1, g(901), kNew}});
    Recordset result = frmImEx::importFastTwoFields(
        rows, StagingDb::defaultFileName(), u("tbFndStObj"), importKeys("FndStID", "ObjID"));
    ASSERT_TRUE(result.isOpen());
    EXPECT_EQ(result.fieldIndex(u("LastChange")), -1);
    EXPECT_EQ(ids(u("SELECT mGUID FROM tbFndStObj")), QStringList{g(901)});
}

TEST_P(BulkImportPairs, ATableTheDatabaseLacksComesBackUntouchedOnItsRow)
{
    using Routine =
        Recordset (*)(Recordset &, const QString &, const QString &, const QStringList &);
    // The three routines have the same signature, so one list of function pointers runs the same
    // check on each.
    const QList<QPair<const char *, Routine>> routines = {
        {"importFastTwoFields", &frmImEx::importFastTwoFields},
        {"importFastCAD", &frmImEx::importFastCAD},
        {"importFastFndEigen", &frmImEx::importFastFndEigen},
    };
    for (const auto &r : routines) {
        SCOPED_TRACE(r.first);
        Recordset other =
            memberRows({{"ID", QMetaType::Int}, {"B", QMetaType::Int}}, {{1, 1}, {2, 2}});
        // Standing on the second row lets the position check below show that the recordset was not
        // read through.
        other.moveNext();
        script({u("msgbox: OK")});
        const int before = mark();
        Recordset back = r.second(other, StagingDb::defaultFileName(), u("tbGibtEsNicht"),
                                  importKeys("ID", "B"));
        EXPECT_EQ(kindsSince(before), QStringList{u("msgbox")});
        EXPECT_TRUE(textsSince(before).value(0).startsWith(
            u("Ihre lokale Datenbank enthält nicht die Tabelle: tbGibtEsNicht")));
        // The caller gets its own recordset back, still on its row, and can go on with the slower
        // import that the message announces.
        EXPECT_EQ(back.d_ptr(), other.d_ptr());
        EXPECT_EQ(back.absolutePosition(), 2);
    }
}

SEDIMO_DB_BACKENDS(BulkImportPairs);

// Guards the order of the schema: for these tables the import core relies on the key columns being
// the first ones. A column added in front of them would make the core compare the wrong values,
// and this test would fail.
TEST(BulkImportKeys, TheCoreTakesTheKeyColumnsByPositionFromTheseTables)
{
    const QList<QPair<const char *, QStringList>> tables = {
        {"tbFndStObj", {u("FndStID"), u("ObjID")}},
        {"tbCad", {u("tbCADID"), u("tbCADBfnID")}},
        {"tbFundDetails", detailKeys()},
        {"tbFundRestDetails", detailKeys()},
    };
    for (const auto &t : tables) {
        SCOPED_TRACE(t.first);
        const Schema::Table *def = Schema::table(QString::fromUtf8(t.first));
        ASSERT_NE(def, nullptr);
        QStringList first;
        // Stops at the end of the schema's columns too; a table that is too short then gives a
        // shorter list and a plain failure instead of a read past the end.
        for (int i = 0; i < t.second.size() && i < def->columns.size(); ++i)
            first << def->columns.at(i).name;
        EXPECT_EQ(first, t.second);
    }
}

TEST(RefusedRowText, ValuesAreWrittenAsTheListsShowThem)
{
    Recordset rs = memberRows({{"A", QMetaType::QString}, {"B", QMetaType::Int}},
                              {{u("eins\r\nzwei\ndrei\rvier"), 1}, {QVariant(), QVariant()}});
    // Each of the three kinds of line end becomes the same visible mark, so that one row stays one
    // line of the list. Null values are written as nothing, which leaves the bare separator for
    // the second row. The last argument asks for the header.
    EXPECT_EQ(mExportDB::textLines(rs, u("|"), true),
              u("A|B\r\neins [CRLF] zwei [CRLF] drei [CRLF] vier|1\r\n|\r\n"));
    // A value holding the separator stays one field; its neighbours keep their form.
    Recordset bar = memberRows({{"A", QMetaType::QString}, {"B", QMetaType::QString}},
                               {{u("a|b \"c\""), u("d \"e\"")}});
    // The first value contains the separator, so it is put in quotes and its own quotes are
    // doubled. The second one has quotes but no separator and is written as it is.
    EXPECT_EQ(mExportDB::textLines(bar, u("|"), false), u("\"a|b \"\"c\"\"\"|d \"e\"\r\n"));
    // Text that Windows-1252 can express is written in it, so "ß" takes a single byte.
    EXPECT_EQ(mExportDB::textFileBytes(u("Maß\r\n")), QByteArray("Ma\xDF\r\n"));
    // The Greek letter has no place in Windows-1252, so the whole text is written as UTF-8 with a
    // byte order mark in front.
    EXPECT_EQ(mExportDB::textFileBytes(u("Ω\r\n")), QByteArray("\xEF\xBB\xBF\xCE\xA9\r\n"));
}

TEST(FieldIndex, FindsTheFirstColumnOfTheNameWhateverItsCase)
{
    // Two columns differ in letter case alone, and no rows are needed because the lookup concerns
    // the columns.
    Recordset rs = memberRows(
        {{"BfnID", QMetaType::Int}, {"bfnnr", QMetaType::QString}, {"BfnNr", QMetaType::QString}},
        {});
    EXPECT_EQ(frmImEx::getFieldIndex(u("BFNID"), rs), 0);
    // The answer is 1 although the column at 2 has exactly this spelling: the first match in
    // column order wins over the exact one.
    EXPECT_EQ(frmImEx::getFieldIndex(u("BfnNr"), rs), 1);
    // A name that is not there gives -1, not an error.
    EXPECT_EQ(frmImEx::getFieldIndex(u("mGUID"), rs), -1);
}

} // namespace
