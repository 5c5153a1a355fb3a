// Speed of the bulk import of exchange tables through the staging file:
//
//   bench_exchange_import [--benchmark_filter=...]
//
// <Kind>/AllMembersIntoAnEmptyDatabase: every table of the exchange fixture
//   (ExchangeData: 125,000 rows of one excavation beside a small one), read
//   as members, goes through the bulk routine the import core chooses for
//   it into the same tables emptied (target <= 5 s SQLite, <= 25 s
//   PostgreSQL).
// <Kind>/AllMembersAgain: the same members into the database that holds
//   them: nothing inserted, nothing returned (target <= 5 s SQLite, <= 10 s
//   PostgreSQL).
// <Kind>/TableOf10000NewRows: one exchange table of 10,000 features that
//   the database does not hold yet (besides the fixture's 10,100) is staged,
//   matched and inserted by importFastDefault (target <= 1.5 s).
// <Kind>/FindProperties60000: 60,000 find properties against a table of
//   60,000: half of them present, a tenth of all newer (target <= 2 s
//   SQLite, <= 6 s PostgreSQL).
// <Kind>/FindSpotObjects20000New: 20,000 object pairs of find spots into an
//   empty table (target <= 1 s SQLite, <= 3 s PostgreSQL).
// <Kind>/MemberOf50000Into50000Stored: importXmlTable brings "Befund.xml"
//   (50,000 rows: 45,000 known, 5,000 of them newer, and 5,000 new) into
//   50,000 stored features (beside the fixture's): the bulk step loads the
//   new ones, the newer ones are merged row by row, inside the run's
//   transaction and the member's savepoint as the import runs it (target
//   <= 15 s SQLite, <= 45 s PostgreSQL).
// <Kind>/MemberOf50000WithoutTheLoop: the same work without importXmlTable's
//   loop: the member read, the bulk step and chkDataExistNewTB for every row
//   it returns, without column map, progress or window events. The
//   difference to the row above is the loop's own share (target: under 5 %).
// <Kind>/DataRunAllNew: "Importieren" of the data run on an exchange file
//   of the large excavation's members (the exchange writer's base and data
//   categories) whose records the database holds under other mGUIDs, so
//   that every one is new (about 125,000 rows into a database of that
//   size): the file unpacked, the backup (SQLite), the staging file, the id
//   map, the members in one transaction; the restart is a stub (target
//   <= 60 s SQLite, <= 180 s PostgreSQL).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).
// Reading the members is not timed: the import core reads its member files
// before it hands them to the bulk routines.

#include "BenchDatabases.h"
#include "ExchangeData.h"
#include "core/Navigation_values.h"
#include "core/modRegistry.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core_ui/ScriptedDialogService.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "exchange/CGZipFiles.h"
#include "exchange/StagingDb.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace {

constexpr int kFirstNew = 100001; // beyond the fixture's features
const int kNew = BenchFixture::size(10000, 100);
const int kProperties = BenchFixture::size(60000, 600);
const int kObjectPairs = BenchFixture::size(20000, 200);
const QString kOldTime = QStringLiteral("2024-01-01 10:00:00");
const QString kNewTime = QStringLiteral("2024-02-01 10:00:00");

QString guid(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    ExchangeData::fill(c);
    c.executeRaw(QStringLiteral("DELETE FROM tbFundDetails"));
    c.executeRaw(QStringLiteral("DELETE FROM tbFndStObj"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundDetails (FndDetailFndID, "
                                "FndDetailAuswahlHauptID, FndDetailAuswahlID, FndDetailsKat, "
                                "LastChange) ") +
                 BenchDatabases::numbers(kProperties) + QStringLiteral("SELECT i, 10, 100, 0, '") +
                 kOldTime + QStringLiteral("' FROM n"));
}

qint64 countOf(const BenchDb *db, const QString &table)
{
    Recordset rs = db->conn->queryRaw(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    return rs.isEOF() ? -1 : rs.field(0).toLongLong();
}

// A member of the fixture: a table's rows as the member file gives them,
// with the bulk routine and key positions the import core takes for it.
struct Member
{
    QString table;
    QList<int> keyPositions; // none: importFastDefault
    Recordset rows;
};

QList<Member> fixtureMembers(const BenchDb *db)
{
    QList<Member> out;
    for (QString table : ExchangeData::tables().split(QLatin1Char(','))) {
        table = table.trimmed();
        Member m{table, {}, {}};
        if (table == QLatin1String("tbStrat") || table == QLatin1String("tbQuellenBezug"))
            m.keyPositions = {1, 2, 3};
        else if (table == QLatin1String("tbFndZettelMengen"))
            m.keyPositions = {0, 1};
        m.rows = db->conn->query(QStringLiteral("SELECT * FROM ") + table);
        out << m;
    }
    return out;
}

// Hands every member to its routine; the number of rows returned, -1 when
// a routine gave no result.
qint64 importMembers(const BenchDb *db, QList<Member> &members)
{
    qint64 returned = 0;
    for (Member &m : members) {
        m.rows.moveFirst();
        Recordset result;
        if (m.keyPositions.isEmpty()) {
            result = frmImEx::importFastDefault(m.rows, StagingDb::defaultFileName(), m.table);
        } else {
            const Recordset local = db->conn->query(QStringLiteral("SELECT * FROM ") + m.table +
                                                    QStringLiteral(" WHERE 1 = 0"));
            QStringList keys;
            for (int p : m.keyPositions)
                keys << local.fieldInfo(p).name;
            result = frmImEx::importFast(m.rows, StagingDb::defaultFileName(), m.table, keys);
        }
        if (!result.isOpen())
            return -1;
        returned += result.recordCount();
    }
    return returned;
}

qint64 tableRows(const BenchDb *db, const QList<Member> &members)
{
    qint64 n = 0;
    for (const Member &m : members)
        n += countOf(db, m.table);
    return n;
}

// The members of the fixture, read once per kind before the first row
// changes the tables, and the number of rows an import of them leaves: a
// second row of a member with the same key values is not staged (the
// fixture's relations repeat their pairs of features).
struct Fixture
{
    QList<Member> members;
    qint64 imported = 0;
};

Fixture &fixture(const BenchDb *db)
{
    static QHash<const BenchDb *, Fixture> all;
    auto it = all.find(db);
    if (it != all.end())
        return *it;
    Fixture f;
    f.members = fixtureMembers(db);
    for (const Member &m : f.members) {
        if (m.keyPositions.isEmpty()) {
            f.imported += m.rows.recordCount();
            continue;
        }
        QStringList keys;
        for (int p : m.keyPositions)
            keys << m.rows.fieldInfo(p).name;
        Recordset distinct =
            db->conn->queryRaw(QStringLiteral("SELECT COUNT(*) FROM (SELECT "
                                              "DISTINCT ") +
                               keys.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                               m.table + QStringLiteral(") x"));
        f.imported += distinct.field(0).toLongLong();
    }
    return *all.insert(db, f);
}

void emptyTables(const BenchDb *db, const QList<Member> &members)
{
    for (const Member &m : members)
        db->conn->executeRaw(QStringLiteral("DELETE FROM ") + m.table);
}

void AllMembersIntoAnEmptyDatabase(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    Fixture &f = fixture(db);
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables(db, f.members);
        frmImEx::createImportDB();
        state.ResumeTiming();
        const qint64 returned = importMembers(db, f.members);
        state.PauseTiming();
        if (returned != 0 || tableRows(db, f.members) != f.imported) {
            state.SkipWithError("the members were not all inserted");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = double(f.imported);
}

void AllMembersAgain(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    Fixture &f = fixture(db);
    // The database as one import of the members leaves it.
    emptyTables(db, f.members);
    frmImEx::createImportDB();
    if (importMembers(db, f.members) != 0 || tableRows(db, f.members) != f.imported) {
        state.SkipWithError("the first import failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        frmImEx::createImportDB();
        state.ResumeTiming();
        const qint64 returned = importMembers(db, f.members);
        state.PauseTiming();
        if (returned != 0 || tableRows(db, f.members) != f.imported) {
            state.SkipWithError("a known row was inserted or returned");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = double(f.imported);
}

// A feature member's columns, open and empty.
Recordset featureMember()
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("BfnID"), QMetaType::Int);
    rs.appendField(QStringLiteral("BfnNr"), QMetaType::QString, 255);
    rs.appendField(QStringLiteral("BfnAsgNr"), QMetaType::Int);
    rs.appendField(QStringLiteral("BfnMemo"), QMetaType::QString);
    rs.appendField(QStringLiteral("Sort1"), QMetaType::Int);
    rs.appendField(QStringLiteral("mGUID"), QMetaType::QString, 38);
    rs.appendField(QStringLiteral("LastChange"), QMetaType::QString, 19);
    rs.open();
    return rs;
}

void addFeature(Recordset &rs, int id, const QString &nr, const QString &guid,
                const QString &time)
{
    rs.addNew();
    rs.setValue(0, FieldValue(id));
    rs.setValue(1, FieldValue(nr));
    rs.setValue(2, FieldValue(1));
    rs.setValue(3, FieldValue(QStringLiteral("Verfüllung einer Grube, dunkelbraun")));
    rs.setValue(4, FieldValue(id));
    rs.setValue(5, FieldValue(guid));
    rs.setValue(6, FieldValue(time));
    rs.update();
}

// The exchange member: features kFirstNew .. kFirstNew + kNew - 1, as the
// member file gives them.
Recordset newFeatures()
{
    Recordset rs = featureMember();
    for (int i = kFirstNew; i < kFirstNew + kNew; ++i)
        addFeature(rs, i, QStringLiteral("N%1").arg(i), guid(i), kNewTime);
    rs.moveFirst();
    return rs;
}

void TableOf10000NewRows(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    db->conn->executeRaw(QStringLiteral("DELETE FROM tbBefund WHERE BfnID >= %1").arg(kFirstNew));
    const qint64 before = countOf(db, QStringLiteral("tbBefund"));
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(
            QStringLiteral("DELETE FROM tbBefund WHERE BfnID >= %1").arg(kFirstNew));
        frmImEx::createImportDB();
        Recordset rows = newFeatures();
        state.ResumeTiming();
        Recordset result = frmImEx::importFastDefault(rows, StagingDb::defaultFileName(),
                                                      QStringLiteral("tbBefund"));
        state.PauseTiming();
        if (!result.isOpen() || result.recordCount() != 0 ||
            countOf(db, QStringLiteral("tbBefund")) != before + kNew) {
            state.SkipWithError("the new rows were not all inserted");
            break;
        }
        state.ResumeTiming();
    }
    db->conn->executeRaw(QStringLiteral("DELETE FROM tbBefund WHERE BfnID >= %1").arg(kFirstNew));
}

// Find i's property (i, 10, 100) for i = kProperties / 2 + 1 .. kProperties
// (present; every fifth of them newer, a tenth of all) and the new ones up
// to 3 * kProperties / 2.
Recordset properties()
{
    Recordset rs = Recordset::disconnected();
    for (const char *name :
         {"FndDetailFndID", "FndDetailAuswahlHauptID", "FndDetailAuswahlID", "FndDetailsKat"})
        rs.appendField(QLatin1String(name), QMetaType::Int);
    rs.appendField(QStringLiteral("mGUID"), QMetaType::QString, 38);
    rs.appendField(QStringLiteral("LastChange"), QMetaType::QString, 19);
    rs.open();
    for (int i = kProperties / 2 + 1; i <= kProperties * 3 / 2; ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(i));
        rs.setValue(1, FieldValue(10));
        rs.setValue(2, FieldValue(100));
        rs.setValue(3, FieldValue(0));
        rs.setValue(4, FieldValue(guid(i)));
        rs.setValue(5, FieldValue(i <= kProperties && i % 5 == 0 ? kNewTime : kOldTime));
        rs.update();
    }
    rs.moveFirst();
    return rs;
}

QStringList propertyKeys()
{
    return {QStringLiteral("FndDetailFndID"), QStringLiteral("FndDetailAuswahlHauptID"),
            QStringLiteral("FndDetailAuswahlID")};
}

void FindProperties60000(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(
            QStringLiteral("DELETE FROM tbFundDetails WHERE FndDetailFndID > %1").arg(kProperties));
        frmImEx::createImportDB();
        Recordset rows = properties();
        state.ResumeTiming();
        Recordset result = frmImEx::importFastFndEigen(
            rows, StagingDb::defaultFileName(), QStringLiteral("tbFundDetails"), propertyKeys());
        state.PauseTiming();
        if (!result.isOpen() || result.recordCount() != kProperties / 10 ||
            countOf(db, QStringLiteral("tbFundDetails")) != kProperties * 3 / 2) {
            state.SkipWithError("the properties were not sorted as expected");
            break;
        }
        state.ResumeTiming();
    }
}

Recordset objectPairs()
{
    Recordset rs = Recordset::disconnected();
    rs.appendField(QStringLiteral("FndStID"), QMetaType::Int);
    rs.appendField(QStringLiteral("ObjID"), QMetaType::Int);
    rs.appendField(QStringLiteral("mGUID"), QMetaType::QString, 38);
    rs.appendField(QStringLiteral("LastChange"), QMetaType::QString, 19);
    rs.open();
    for (int i = 1; i <= kObjectPairs; ++i) {
        rs.addNew();
        rs.setValue(0, FieldValue(i));
        rs.setValue(1, FieldValue(1 + i % 7));
        rs.setValue(2, FieldValue(guid(i)));
        rs.setValue(3, FieldValue(kOldTime));
        rs.update();
    }
    rs.moveFirst();
    return rs;
}

void FindSpotObjects20000New(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(QStringLiteral("DELETE FROM tbFndStObj"));
        frmImEx::createImportDB();
        Recordset rows = objectPairs();
        state.ResumeTiming();
        Recordset result = frmImEx::importFastTwoFields(
            rows, StagingDb::defaultFileName(), QStringLiteral("tbFndStObj"),
            {QStringLiteral("FndStID"), QStringLiteral("ObjID")});
        state.PauseTiming();
        if (!result.isOpen() || result.recordCount() != 0 ||
            countOf(db, QStringLiteral("tbFndStObj")) != kObjectPairs) {
            state.SkipWithError("the pairs were not all inserted");
            break;
        }
        state.ResumeTiming();
    }
}

const int kStored = BenchFixture::size(50000, 500);
constexpr int kFirstStored = 200001; // beyond the features of the other rows
const int kKnown = BenchFixture::size(45000, 450);        // the member's known rows; every ninth newer
const int kNewer = kKnown / 9;
// Twelve digits without padding, so that both kinds write the GUID in SQL.
constexpr qint64 kGuidBase = 100000000000LL;

QString storedGuid(int id)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(kGuidBase + id);
}

QString storedFeaturesRange()
{
    return QStringLiteral("BfnID >= %1").arg(kFirstStored);
}

// The 50,000 stored features with their GUIDs, as the last import left
// them, and no feature beyond them.
void resetStoredFeatures(const BenchDb *db)
{
    db->conn->executeRaw(QStringLiteral("DELETE FROM tbBefund WHERE BfnID >= %1")
                             .arg(kFirstStored + kStored));
    db->conn->executeRaw(QStringLiteral("UPDATE tbBefund SET BfnNr = 'S' || CAST(BfnID AS TEXT), "
                                        "LastChange = '") +
                         kOldTime + QStringLiteral("' WHERE ") + storedFeaturesRange());
}

void storeFeatures(const BenchDb *db)
{
    db->conn->executeRaw(QStringLiteral("DELETE FROM tbBefund WHERE ") + storedFeaturesRange());
    db->conn->executeRaw(
        QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, Sort1, mGUID, "
                       "LastChange) ") +
        BenchDatabases::numbers(kStored) + QStringLiteral("SELECT i + %1, 'S' || CAST(i + %1 AS TEXT), 1, "
                                                          "'Grube', i, '{00000000-0000-0000-0000-' "
                                                          "|| CAST(i + %2 AS TEXT) || '}', '")
                                               .arg(kFirstStored - 1)
                                               .arg(kGuidBase + kFirstStored - 1) +
        kOldTime + QStringLiteral("' FROM n"));
}

// "Befund.xml" in folder: the known features (every ninth newer than its
// stored row) and 5,000 beyond the stored ones.
void writeFeatureMember(const QString &folder)
{
    Recordset rs = featureMember();
    const auto add = [&](int id, bool newer) {
        addFeature(rs, id, QStringLiteral("M%1").arg(id), storedGuid(id),
                   newer ? kNewTime : kOldTime);
    };
    for (int i = 0; i < kKnown; ++i)
        add(kFirstStored + i, i % 9 == 0);
    for (int i = 0; i < kKnown / 9; ++i)
        add(kFirstStored + kStored + i, true);
    rs.moveFirst();
    RowsetXml::save(rs, folder + QStringLiteral("Befund.xml"));
}

// Runs one import of the member per iteration (through step) and checks
// that the newer and the new rows arrived.
void memberOf50000(benchmark::State &state, const BenchDb *db,
                   const std::function<void(frmImEx &, const QString &)> &step)
{
    BenchDatabases::use(*db);
    QDir().mkpath(StagingDb::folder());
    // Another user than the administrator: an older row is never asked for.
    Navigation::setAktUserID(2);
    QTemporaryDir members;
    const QString folder = members.path() + QLatin1Char('/');
    writeFeatureMember(folder);
    storeFeatures(db);
    // No notice about hidden files when the window loads.
    modRegistry::writeValue(
        QStringLiteral("HKCU"),
        QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
        QStringLiteral("Hidden"), QStringLiteral("D"), 1);
    frmImEx window;
    for (auto _ : state) {
        state.PauseTiming();
        resetStoredFeatures(db);
        frmImEx::createImportDB();
        state.ResumeTiming();
        {
            // As the import runs a member: inside the run's transaction, the
            // member a savepoint of its own (outside one, every merged row
            // would be a transaction with its own file syncs).
            Transaction run(*db->conn);
            Transaction member(*db->conn);
            step(window, folder);
            member.commit();
            run.commit();
        }
        state.PauseTiming();
        const qint64 merged = db->conn
                                  ->queryRaw(QStringLiteral("SELECT COUNT(*) FROM tbBefund WHERE "
                                                            "SUBSTR(BfnNr, 1, 1) = 'M' AND ") +
                                             storedFeaturesRange())
                                  .field(0)
                                  .toLongLong();
        if (merged != 2 * kNewer) {
            state.SkipWithError("the newer and the new rows did not all arrive");
            break;
        }
        state.ResumeTiming();
    }
    db->conn->executeRaw(QStringLiteral("DELETE FROM tbBefund WHERE ") + storedFeaturesRange());
    state.counters["rows"] = double(kKnown + kNewer);
}

void MemberOf50000Into50000Stored(benchmark::State &state, const BenchDb *db)
{
    memberOf50000(state, db, [](frmImEx &window, const QString &folder) {
        window.importXmlTable(folder, QStringLiteral("Befund.xml"), QStringLiteral("tbBefund"),
                              false);
    });
}

void MemberOf50000WithoutTheLoop(benchmark::State &state, const BenchDb *db)
{
    memberOf50000(state, db, [db](frmImEx &window, const QString &folder) {
        Recordset rows = RowsetXml::open(folder + QStringLiteral("Befund.xml"));
        rows.moveFirst();
        Recordset rest = frmImEx::importFastDefault(rows, StagingDb::defaultFileName(),
                                                    QStringLiteral("tbBefund"));
        const Recordset target =
            db->conn->query(QStringLiteral("SELECT * FROM tbBefund WHERE 1 = 0"));
        QList<int> map;
        for (int i = 0; i < target.fieldCount(); ++i)
            map << frmImEx::getFieldIndex(target.fieldInfo(i).name, rest);
        for (; !rest.isEOF(); rest.moveNext())
            window.chkDataExistNewTB(QStringLiteral("tbBefund"), rest, QStringLiteral("Befund.xml"),
                                     map);
    });
}

void DataRunAllNew(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    // The run backs the database up first (and imports nothing without the copy): the file
    // database's folder is the one the program opened it from.
    if (db->kind == 0)
        Module1::setDbFolder(QFileInfo(db->conn->params().mainFile).absolutePath() +
                             QStringLiteral("/"));
    const QString work = QString::fromLocal8Bit(qgetenv("SEDIMO_DATA_DIR")) +
                         QStringLiteral("/DataRun/");
    const QString members = work + QStringLiteral("members/");
    QDir(work).removeRecursively();
    QDir().mkpath(members);
    for (int k : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        frmImEx::ExportData(qint16(k), members, work, ExchangeData::mainFilter(), false, false);
    CGZipFiles zip;
    zip.ZipFileName = work + QStringLiteral("run.iep");
    zip.AddFile(members + QStringLiteral("*.xml"));
    if (zip.MakeZipFile() != 0) {
        state.SkipWithError("the exchange file was not written");
        return;
    }
    // The stored records take other mGUIDs: the staged ones are all new.
    for (const char *table : {"tbAusgrab", "tbSchnitt", "tbFlaeche", "tbBfnKomplex", "tbBauphase",
                              "tbBefund", "tbFundGrp", "tbEFund", "tbQuelle", "tbTagebuch",
                              "tbFotobuch", "tbMitarbeiter", "tbShapes"}) {
        try {
            db->conn->executeRaw(QStringLiteral("UPDATE ") + QString::fromLatin1(table) +
                                 QStringLiteral(" SET mGUID = '{DD' || SUBSTR(mGUID, 4) WHERE "
                                                "mGUID IS NOT NULL"));
        } catch (const std::exception &) {
            // a table this fixture does not hold
        }
    }
    Module1::ProgramLauncher previous =
        Module1::setProgramLauncher([](const QString &, const QStringList &) { return true; });
    auto &dialogs = static_cast<ScriptedDialogService &>(DialogService::instance());
    const qint64 before =
        db->conn->queryRaw(QStringLiteral("SELECT COUNT(*) FROM tbEFund")).field(0).toLongLong();
    for (auto _ : state) {
        state.PauseTiming();
        dialogs.addScript({QStringLiteral("file: ") + work + QStringLiteral("run.iep"),
                           QStringLiteral("msgbox: Nein"), QStringLiteral("msgbox: OK")});
        frmImEx window;
        frmImEx::state().exchangeMode = 0;
        auto *button = window.findChild<QPushButton *>(QStringLiteral("btnImport"));
        button->setEnabled(true);
        state.ResumeTiming();
        button->click();
        state.PauseTiming();
        const qint64 after = db->conn->queryRaw(QStringLiteral("SELECT COUNT(*) FROM tbEFund"))
                                 .field(0)
                                 .toLongLong();
        if (!frmImEx::state().restartNeeded || after <= before) {
            state.SkipWithError("the run did not bring the single finds");
            break;
        }
        state.ResumeTiming();
    }
    Module1::setProgramLauncher(std::move(previous));
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "DataRunAllNew", DataRunAllNew, db);
    BenchDatabases::addRow(kind, "AllMembersIntoAnEmptyDatabase", AllMembersIntoAnEmptyDatabase,
                           db);
    BenchDatabases::addRow(kind, "AllMembersAgain", AllMembersAgain, db);
    BenchDatabases::addRow(kind, "TableOf10000NewRows", TableOf10000NewRows, db);
    BenchDatabases::addRow(kind, "FindProperties60000", FindProperties60000, db);
    BenchDatabases::addRow(kind, "FindSpotObjects20000New", FindSpotObjects20000New, db);
    BenchDatabases::addRow(kind, "MemberOf50000Into50000Stored", MemberOf50000Into50000Stored, db);
    BenchDatabases::addRow(kind, "MemberOf50000WithoutTheLoop", MemberOf50000WithoutTheLoop, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    DialogService::install(std::make_unique<ScriptedDialogService>());
    QTemporaryDir dir;
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    BenchDatabases::setTargets({
        {"SQLite/AllMembersIntoAnEmptyDatabase", 5.0, false},
        {"PostgreSQL/AllMembersIntoAnEmptyDatabase", 25.0, false},
        {"SQLite/AllMembersAgain", 5.0, false},
        {"PostgreSQL/AllMembersAgain", 10.0, false},
        {"TableOf10000NewRows", 1.5, false},
        {"SQLite/FindProperties60000", 2.0, false},
        {"PostgreSQL/FindProperties60000", 6.0, false},
        {"SQLite/FindSpotObjects20000New", 1.0, false},
        {"PostgreSQL/FindSpotObjects20000New", 3.0, false},
        {"SQLite/MemberOf50000Into50000Stored", 15.0, false},
        {"PostgreSQL/MemberOf50000Into50000Stored", 45.0, false},
        {"SQLite/DataRunAllNew", 60.0, false},
        {"PostgreSQL/DataRunAllNew", 180.0, false},
    });
    return BenchDatabases::runOnBoth(
        "bench_exchange_import", dir.path(), argc, argv, fill,
        ExchangeData::tables() + QStringLiteral(", tbFundDetails, tbFndStObj"), registerRows);
}
