// Speed of the master-data editors on large pick lists:
//
//   bench_masterdata [--benchmark_filter=...]
//
// <Kind>/OpenFindEditor: the find master-data editor opened on a property
//   category of 5,000 entries, its first list filled (target < 200 ms).
// <Kind>/OpenFormEditor: the form-and-function editor on a category of 5,000
//   functions (target < 200 ms).
// <Kind>/Create, /Move, /Delete: one entry created at the top of a level of
//   1,000 siblings (all of them shifted), moved one place, deleted with its
//   gap closed (target < 50 ms each).
// <Kind>/ExpandDatingRoot: the master-data window's tree of "Datierung" with
//   300 main entries (600 sub entries) over 50,000 features, 200,000 single
//   finds, 20,000 find groups, 5,000 phases and 1,000 excavations: its root
//   expanded, every entry with its usage counts (target 1 s on SQLite, 2 s
//   on PostgreSQL).
// <Kind>/ExpandAllForms: the tree of "Form" with 2,000 entries (400 main
//   entries with 4 sub entries each, each with its material definition),
//   every node expanded (target 3 s).
// <Kind>/ExpandAllCommand: the same tree unfolded by the window's own
//   command, a right-button press on it, the fills included (target 3 s on
//   SQLite, 5 s on PostgreSQL).
// <Kind>/FormTreeText: the text output of that unfolded tree, one line a
//   node (target 0.5 s).
// SQLite/CompareFormRoot: a second master-data file of 3,000 entries
//   attached by its folder and the comparison tree of "Form" filled: its
//   root with 300 main entries expanded, each coloured (target 1 s).
// SQLite/CompareExpandAll: that tree expanded whole, its 2,000 sub entries
//   coloured through the recordset filter (target 2 s). The comparison runs
//   on the file database only.
// <Kind>/KonkordanzMaterial: the concordance window's option "Material": 300
//   material entries (100 main, 200 sub) used by 200,000 single finds, every
//   third assigned, and a thesaurus of 5,000 terms in four levels, both trees
//   built whole (target 2 s on SQLite, 3 s on PostgreSQL).
// <Kind>/KonkordanzDating: its option "Datierung": the 300 main datings of
//   the tree above and a flat thesaurus of 500 terms (target 1 s).
// <Kind>/RemapDating: a dating entry used by 100,000 of the single finds
//   remapped onto another and back, by turns: six statements over 50,000
//   features, 200,000 single finds, 20,000 find groups and 5,000 phases, each
//   logged (target 2 s on SQLite, 4 s on PostgreSQL).
// <Kind>/DatingLabelCopy: that entry's label into the descriptions of its
//   records, a quarter of its finds with a text (target 3 s on SQLite, 6 s on
//   PostgreSQL).
// <Kind>/OpenWareType: the ware-type dialog opened on a ware type with 300
//   properties under 20 parent entries, to the shown dialog with its
//   overview of the properties (target < 150 ms).
// <Kind>/WareTypeOverview: that ware type's overview rebuilt, 20 groups
//   (target < 150 ms).
// <Kind>/WareTypeCheck: a check in its list of 200 candidates: the record
//   saved and the 200 rows' ticks written (target < 300 ms).
// SQLite/CreateThumb: the picture of a 6000 x 4000 JPEG shown in the dialog
//   (loaded) and its 200-pixel thumbnail written (rescaled, encoded)
//   (target < 1.5 s; no database work).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "excavation/AsgTree.h"
#include "masterdata/StammRecords.h"
#include "masterdata/frmACADShow.h"
#include "masterdata/frmStammDaten.h"
#include "masterdata/frmStammFormFunktion.h"
#include "masterdata/frmVeldamarKonkordanz.h"
#include "masterdata/frmWarenart.h"
#include "reports/modTreeViewContents.h"

#include "core/Module1_connection.h"
#include "core/Module1_state.h"
#include "core/db/Module1_dbconnect.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/ScriptedDialogService.h"

#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

const int kEntries = BenchFixture::size(5000, 100);
const int kSiblings = BenchFixture::size(1000, 20);
constexpr qint32 kBase = 20000000;         // clear of the template's fixed ids
constexpr qint32 kLevelParent = kBase + 1; // the property whose groups form the level

const int kDatings = BenchFixture::size(300, 20);
// The single finds on those entries; every even one holds a main dating.
const int kRecordFinds = BenchFixture::size(200000, 2000);
constexpr qint32 kDating = kBase + 300000;    // main datings kDating + 1 .. + 300
constexpr qint32 kDatingSub = kBase + 301000; // two sub entries per main dating
const int kFormMains = BenchFixture::size(400, 20);
constexpr qint32 kForm = kBase + 310000;    // main forms
constexpr qint32 kFormSub = kBase + 311000; // four sub entries per main form
const int kMaterialMains = BenchFixture::size(100, 10);
constexpr qint32 kMaterial = kBase + 320000;    // main materials
constexpr qint32 kMaterialSub = kBase + 321000; // two sub entries per main material

// The lookup entries of the tree rows and the records that use them, each
// record on a main entry or one of its sub entries in turn.
void fillUsage(Connection &c)
{
    using BenchDatabases::numbers;
    auto run = [&c](const QString &sql) { c.executeRaw(sql); };
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung) ") +
        numbers(kDatings) +
        u("SELECT %1 + i, 1, 'Datierung ' || CAST(i AS TEXT), i FROM n").arg(kDating));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
          "Sortierung) ") +
        numbers(2 * kDatings) +
        u("SELECT %1 + i, 1, %2 + (i + 1) / 2, 'Unterdatierung ' || CAST(i AS TEXT), i FROM n")
            .arg(kDatingSub)
            .arg(kDating));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung) ") +
        numbers(kFormMains) +
        u("SELECT %1 + i, 300, 'Form ' || CAST(i AS TEXT), i FROM n").arg(kForm));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
          "Sortierung) ") +
        numbers(4 * kFormMains) +
        u("SELECT %1 + i, 300, %2 + (i + 3) / 4, 'Unterform ' || CAST(i AS TEXT), i FROM n")
            .arg(kFormSub)
            .arg(kForm));
    run(u("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, Material3, "
          "Material4, Material5, Material6) ") +
        numbers(kFormMains * 5) +
        u("SELECT %1 + i, CASE WHEN i <= %2 THEN %3 + i ELSE %4 + i - %2 END, i % 2, 0, 1, 0, "
          "i % 3, 1 FROM n")
            .arg(kBase)
            .arg(kFormMains)
            .arg(kForm)
            .arg(kFormSub));
    // A dating of row i: main entry i % 300 + 1 for even rows, a sub entry
    // for odd ones.
    const QString dating = u("CASE WHEN i % 2 = 0 THEN %1 + i % %2 + 1 ELSE %3 + i % %4 + 1 END")
                               .arg(kDating)
                               .arg(kDatings)
                               .arg(kDatingSub)
                               .arg(2 * kDatings);
    run(u("INSERT INTO tbBefund (BfnAsgNr, BfnDatierung) ") +
        numbers(BenchFixture::size(50000, 500)) + u("SELECT 1, ") + dating + u(" FROM n"));
    run(u("INSERT INTO tbEFund (FndDatierung, FndForm, FndMaterialHaupt, FndMaterialUnter) ") +
        numbers(kRecordFinds) + u("SELECT ") + dating +
        u(", CASE WHEN i % 2 = 0 THEN %1 + i % %2 + 1 ELSE %3 + i % %4 + 1 END")
            .arg(kForm)
            .arg(kFormMains)
            .arg(kFormSub)
            .arg(4 * kFormMains) +
        u(", %1 + i % %2 + 1, CASE WHEN i % 2 = 0 THEN 0 ELSE %3 + i % %4 + 1 END FROM n")
            .arg(kMaterial)
            .arg(kMaterialMains)
            .arg(kMaterialSub)
            .arg(2 * kMaterialMains));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung) ") +
        numbers(kMaterialMains) +
        u("SELECT %1 + i, 34, 'Material ' || CAST(i AS TEXT), i FROM n").arg(kMaterial));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
          "Sortierung) ") +
        numbers(2 * kMaterialMains) +
        u("SELECT %1 + i, 34, %2 + (i + 1) / 2, 'Untermaterial ' || CAST(i AS TEXT), i FROM n")
            .arg(kMaterialSub)
            .arg(kMaterial));
    run(u("INSERT INTO tbFundGrp (FndAsgNr, FndDatierungVon, FndDatierungBis) ") +
        numbers(BenchFixture::size(20000, 200)) + u("SELECT 1, ") + dating + u(", ") + dating + u(" FROM n"));
    run(u("INSERT INTO tbBauphase (BauPhaseAsg, BauPhaseDatierung) ") +
        numbers(BenchFixture::size(5000, 50)) +
        u("SELECT 1, ") + dating + u(" FROM n"));
    run(u("INSERT INTO tbAusgrab (AsgTxt, AsgDatierung) ") + numbers(BenchFixture::size(1000, 10)) +
        u("SELECT 'Grabung ' || CAST(i AS TEXT), ") + dating + u(" FROM n"));
}

// The thesaurus tables of the concordance: 500 datings; 5,000 material terms
// in four levels (10, 100, 890 and 4,000 terms); concordance rows for the
// material entries, every third assigned.
void fillThesaurus(Connection &c)
{
    using BenchDatabases::numbers;
    auto run = [&c](const QString &sql) { c.executeRaw(sql); };
    run(u("CREATE TABLE datierungen (identifier_x005f_xtree VARCHAR(50), lexical_value "
          "VARCHAR(255), rang INTEGER)"));
    run(u("CREATE TABLE material (id INTEGER, parent_id INTEGER, identifier_x005f_xtree "
          "VARCHAR(50), lexical_value VARCHAR(255))"));
    run(u("CREATE TABLE fundobjekte_bez (id INTEGER, parent_id INTEGER, identifier_x005f_xtree "
          "VARCHAR(50), lexical_value VARCHAR(255))"));
    run(u("INSERT INTO datierungen ") + numbers(500) +
        u("SELECT 'D-' || CAST(i AS TEXT), 'Zeitstufe ' || CAST(i AS TEXT), i FROM n"));
    const struct
    {
        int first, count, parentFirst, parents;
    } levels[] = {{1, 10, 0, 0}, {11, 100, 1, 10}, {111, 890, 11, 100}, {1001, 4000, 111, 890}};
    for (const auto &l : levels)
        run(u("INSERT INTO material ") + numbers(l.count) +
            u("SELECT %1 + i - 1, %2, 'M-' || CAST(%1 + i - 1 AS TEXT), 'Begriff ' || "
              "CAST((i * 7919) % 10007 AS TEXT) FROM n")
                .arg(l.first)
                .arg(l.parents ? u("%1 + (i - 1) % %2").arg(l.parentFirst).arg(l.parents)
                               : u("NULL")));
    for (const auto &[first, count] :
         {std::pair{kMaterial, kMaterialMains}, std::pair{kMaterialSub, 2 * kMaterialMains}})
        run(u("INSERT INTO tbVeldamarKonkordanz (id, type, xtree_id) ") + numbers(count) +
            u("SELECT %1 + i, 5, CASE WHEN i % 3 = 0 THEN 'M-' || CAST(i AS TEXT) ELSE '' END "
              "FROM n")
                .arg(first));
}

// 5,000 top-level properties and functions; 1,000 groups under property 1,
// and the rows of the master-data window's tree.
void fill(Connection &c)
{
    Transaction tx(c);
    for (int i = 0; i < kEntries; ++i) {
        c.execute(
            QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, "
                           "Sortierung) VALUES (?, 400, ?, ?)"),
            {kBase + i + 1, QStringLiteral("Eigenschaft %1").arg(i, 5, 10, QLatin1Char('0')), i});
        c.execute(
            QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, "
                           "Sortierung) VALUES (?, 250, ?, ?)"),
            {kBase + 100000 + i, QStringLiteral("Funktion %1").arg(i, 5, 10, QLatin1Char('0')), i});
    }
    for (int i = 0; i < kSiblings; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, "
                                 "AuswahlKategorie, Sortierung) VALUES (?, 400, ?, ?, ?)"),
                  {kBase + 200000 + i, kLevelParent, QStringLiteral("Gruppe %1").arg(i), i + 1});
    fillUsage(c);
    fillThesaurus(c);
    tx.commit();
    c.syncSequence(QStringLiteral("tbAuswahl"), QStringLiteral("AuswahlID"));
}

void OpenFindEditor(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmStammDaten::runState().startKategorie = 1;
    for (auto _ : state) {
        frmStammDaten window;
        benchmark::DoNotOptimize(window.findChild<QWidget *>(QStringLiteral("DCEigenschaften1")));
    }
}

void OpenFormEditor(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmStammFormFunktion::runState().startKategorie = 1;
    for (auto _ : state) {
        frmStammFormFunktion window;
        benchmark::DoNotOptimize(window.findChild<QWidget *>(QStringLiteral("DCDetailHaupt")));
    }
}

StammRecords::NewEntry newGroup()
{
    StammRecords::NewEntry e;
    e.text = QStringLiteral("neu(");
    e.category = 400;
    e.parentID = kLevelParent;
    e.position = 1;
    e.periods = StammRecords::PeriodFlags{1, 1, 1};
    e.material = StammRecords::MaterialTable::FndDef;
    return e;
}

StammRecords::Removal removal(qint32 id)
{
    StammRecords::Removal r;
    r.auswahlID = id;
    r.category = 400;
    r.parentID = kLevelParent;
    r.material = StammRecords::MaterialTable::FndDef;
    r.propertyPictures = true;
    return r;
}

void Create(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        const qint32 id = StammRecords::createEntry(newGroup());
        state.PauseTiming();
        StammRecords::removeEntry(removal(id));
        state.ResumeTiming();
    }
}

void Delete(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        state.PauseTiming();
        const qint32 id = StammRecords::createEntry(newGroup());
        state.ResumeTiming();
        StammRecords::removeEntry(removal(id));
    }
}

void Move(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    bool down = true;
    for (auto _ : state) {
        // The group at 500 and its neighbour change places, back and forth.
        const qint32 id = kBase + 200000 + 499;
        const qint32 pos = down ? 500 : 501;
        StammRecords::moveEntry(id, 400, kLevelParent, pos, !down, 1, kSiblings);
        down = !down;
    }
}

frmACADShow *masterDataWindow(const BenchDb *db)
{
    BenchDatabases::use(*db);
    if (!frmACADShow::instance())
        frmACADShow::ShowAnsprachen();
    return frmACADShow::instance();
}

void ExpandDatingRoot(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    for (auto _ : state) {
        state.PauseTiming();
        w->fillMainTVAnsprache(1);
        QTreeWidgetItem *root = w->TVAnsprachen->topLevelItem(0);
        state.ResumeTiming();
        root->setExpanded(true);
        benchmark::DoNotOptimize(root->childCount());
    }
    if (w->TVAnsprachen->topLevelItem(0)->childCount() != kDatings)
        state.SkipWithError("the root shows another number of entries");
}

void ExpandAllForms(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    for (auto _ : state) {
        state.PauseTiming();
        w->fillMainTVAnsprache(300);
        state.ResumeTiming();
        // As the expand-all command does: every node of the collection, the
        // ones its expansions add included.
        AsgTree &tree = w->srcTree();
        for (int i = 0; i < tree.count(); ++i)
            if (QTreeWidgetItem *node = tree.at(i); node && node->childCount() > 0)
                node->setExpanded(true);
        benchmark::DoNotOptimize(tree.count());
    }
    if (w->srcTree().count() != 1 + 5 * kFormMains)
        state.SkipWithError("the tree shows another number of nodes");
}

// The expand-all command itself: a right-button press on the root of the
// freshly filled "Form" tree, the fills of every level included.
void ExpandAllCommand(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    for (auto _ : state) {
        state.PauseTiming();
        w->fillMainTVAnsprache(300);
        QTreeWidget *tree = w->TVAnsprachen;
        const QPoint onRoot = tree->visualItemRect(tree->topLevelItem(0)).center();
        state.ResumeTiming();
        w->TVAnsprachen_MouseDown(Qt::RightButton, Qt::NoModifier, onRoot);
        benchmark::DoNotOptimize(w->srcTree().count());
    }
    if (w->srcTree().count() != 1 + 5 * kFormMains)
        state.SkipWithError("the tree shows another number of nodes");
}

// The text output of that whole tree, as "Drucken" with "Ja" writes it.
void FormTreeText(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    w->fillMainTVAnsprache(300);
    QTreeWidget *tree = w->TVAnsprachen;
    w->TVAnsprachen_MouseDown(Qt::RightButton, Qt::NoModifier,
                              tree->visualItemRect(tree->topLevelItem(0)).center());
    qsizetype lines = 0;
    for (auto _ : state) {
        const QString text = modTreeViewContents::getTreeViewText(
            tree, u("\t"), u("\r\n"), nullptr, false, true);
        lines = text.count(u("\r\n"));
        benchmark::DoNotOptimize(lines);
    }
    if (lines != 1 + 5 * kFormMains)
        state.SkipWithError("the text holds another number of lines");
}

const int kOtherMains = BenchFixture::size(300, 20);
const int kOtherSubs = BenchFixture::size(2000, 100);
const int kOtherRest = BenchFixture::size(700, 30);

// The folder of a second master-data file: a copy of the bench's own whose
// list holds 300 main forms (every other one with another text), 2,000 sub
// forms spread over them (most under another parent than in the current
// list, so they take all four tests) and 700 functions.
QString otherStammFolder(const BenchDb *db)
{
    static QString folder;
    if (!folder.isEmpty())
        return folder;
    const QString own = QFileInfo(db->conn->params().mainFile).absolutePath();
    const QString wanted = own + u("/andere");
    QDir().mkpath(wanted);
    QFile::remove(wanted + u("/KelvasaStamm.mdb"));
    if (!QFile::copy(own + u("/KelvasaStamm.mdb"), wanted + u("/KelvasaStamm.mdb")))
        return QString();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(u("QSQLITE"), u("bench_other_stamm"));
        other.setDatabaseName(wanted + u("/KelvasaStamm.mdb"));
        if (!other.open())
            return QString();
        using BenchDatabases::numbers;
        const QStringList statements = {
            u("DELETE FROM tbAuswahl"),
            u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung) ") +
                numbers(kOtherMains) +
                u("SELECT %1 + i, 300, 'Form ' || CAST(i AS TEXT) || CASE WHEN i % 2 = 0 THEN "
                  "' neu' ELSE '' END, i FROM n")
                    .arg(kForm),
            u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
              "Sortierung) ") +
                numbers(kOtherSubs) +
                u("SELECT %1 + i, 300, %2 + i % %3 + 1, 'Unterform ' || CAST(i AS TEXT), i FROM n")
                    .arg(kFormSub)
                    .arg(kForm)
                    .arg(kOtherMains),
            u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung) ") +
                numbers(kOtherRest) +
                u("SELECT %1 + i, 250, 'Funktion ' || CAST(i AS TEXT), i FROM n")
                    .arg(kBase + 100000)};
        for (const QString &sql : statements) {
            QSqlQuery q(other);
            if (!q.exec(sql))
                return QString();
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(u("bench_other_stamm"));
    folder = wanted;
    return folder;
}

// Attaches the other file as the folder picker and "Öffnen" do.
bool attachOther(frmACADShow *w, const BenchDb *db)
{
    // The links are kept in the main file of the database folder, as in a
    // run on that database.
    Module1::setDbFolder(QFileInfo(db->conn->params().mainFile).absolutePath() + u("/"));
    const QString folder = otherStammFolder(db);
    if (folder.isEmpty())
        return false;
    BenchWindows::dialogs().addScript({u("folder: ") + folder});
    if (!w->getDstConnection())
        return false;
    w->isDstOpen = true;
    w->rsFndDefImp = Module1::openMyDatabase(u("tbFndDefImp"), false, QString(), QString());
    w->rsFndMasseDefImp =
        Module1::openMyDatabase(u("tbFndMasseDefImp"), false, QString(), QString());
    return true;
}

void CompareFormRoot(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    for (auto _ : state) {
        if (!attachOther(w, db)) {
            state.SkipWithError("the other master-data file cannot be attached");
            return;
        }
        w->fillMainTVAnspracheDst(300);
        w->TVAnspracheDst->topLevelItem(0)->setExpanded(true);
        benchmark::DoNotOptimize(w->dstTree().count());
    }
    if (w->TVAnspracheDst->topLevelItem(0)->childCount() != kOtherMains)
        state.SkipWithError("the root shows another number of entries");
}

void CompareExpandAll(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    for (auto _ : state) {
        state.PauseTiming();
        if (!attachOther(w, db)) {
            state.SkipWithError("the other master-data file cannot be attached");
            return;
        }
        w->fillMainTVAnspracheDst(300);
        state.ResumeTiming();
        AsgTree &tree = w->dstTree();
        for (int i = 0; i < tree.count(); ++i)
            if (QTreeWidgetItem *node = tree.at(i); node && node->childCount() > 0)
                node->setExpanded(true);
        benchmark::DoNotOptimize(tree.count());
    }
    if (w->dstTree().count() != 1 + kOtherMains + kOtherSubs)
        state.SkipWithError("the tree shows another number of nodes");
}

// The option chosen in the open concordance window, both trees rebuilt.
void chooseKonkordanz(benchmark::State &state, const BenchDb *db, int option, int nodes)
{
    BenchDatabases::use(*db);
    frmVeldamarKonkordanz w;
    for (auto _ : state) {
        w.optKonkordanz_Click(option);
        benchmark::DoNotOptimize(w.termTree().count());
    }
    if (w.termTree().count() != nodes)
        state.SkipWithError("the thesaurus shows another number of terms");
}

void KonkordanzMaterial(benchmark::State &state, const BenchDb *db)
{
    chooseKonkordanz(state, db, 1, 5000);
}

void KonkordanzDating(benchmark::State &state, const BenchDb *db)
{
    chooseKonkordanz(state, db, 0, 500);
}

// The dating entries of the remap rows: a sub entry of the first main
// dating, given to every other single find, and the entry it is remapped to.
constexpr qint32 kHeavyDating = kBase + 330000;
constexpr qint32 kOtherDating = kBase + 330001;

// Gives the heavy dating to the even finds once; the rows put the datings
// of the fill back when they end, as the other rows expect them.
void useHeavyDating(Connection &c)
{
    c.executeRaw(
        u("DELETE FROM tbAuswahl WHERE AuswahlID IN (%1, %2)").arg(kHeavyDating).arg(kOtherDating));
    c.executeRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
                   "Sortierung) VALUES (%1, 1, %3, 'Schwere Datierung', 900), (%2, 1, %3, "
                   "'Andere Datierung', 901)")
                     .arg(kHeavyDating)
                     .arg(kOtherDating)
                     .arg(kDating + 1));
    c.executeRaw(u("UPDATE tbEFund SET FndDatierung = %1 WHERE FndID % 2 = 0").arg(kHeavyDating));
}

void restoreDatings(Connection &c)
{
    c.executeRaw(u("UPDATE tbEFund SET FndMemo = NULL, FndDatierung = %1 + FndID % %2 + 1 WHERE "
                   "FndID % 2 = 0")
                     .arg(kDating)
                     .arg(kDatings));
}

void RemapDating(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    useHeavyDating(*db->conn);
    qint32 from = kHeavyDating, to = kOtherDating;
    for (auto _ : state) {
        w->replaceAuswahlID(1, from, to);
        std::swap(from, to);
    }
    const QStringList held =
        db->conn->queryColumn(u("SELECT COUNT(*) FROM tbEFund WHERE FndDatierung = %1").arg(from));
    restoreDatings(*db->conn);
    if (held.value(0) != QString::number(kRecordFinds / 2))
        state.SkipWithError("the remapped entry is not held by the even finds");
}

void DatingLabelCopy(benchmark::State &state, const BenchDb *db)
{
    frmACADShow *w = masterDataWindow(db);
    useHeavyDating(*db->conn);
    for (auto _ : state) {
        state.PauseTiming();
        db->conn->executeRaw(u("UPDATE tbEFund SET FndMemo = CASE WHEN FndID % 4 = 0 THEN 'Fund "
                               "' || CAST(FndID AS TEXT) ELSE NULL END WHERE FndDatierung = %1")
                                 .arg(kHeavyDating));
        state.ResumeTiming();
        w->appendDatierungToMemo(1, kHeavyDating);
    }
    const QStringList labelled = db->conn->queryColumn(
        u("SELECT COUNT(*) FROM tbEFund WHERE FndDatierung = %1 AND FndMemo IS NOT NULL")
            .arg(kHeavyDating));
    restoreDatings(*db->conn);
    if (labelled.value(0) != QString::number(kRecordFinds / 2))
        state.SkipWithError("not every find of the entry took the label");
}

// ------------------------------------------------------------ ware-type dialog

constexpr qint32 kWareGroup = kBase + 400000;     // main group below 1050; the ware type's key
constexpr qint32 kWareName = kWareGroup + 1;      // the ware type's name entry
constexpr qint32 kWareParents = kWareGroup + 100; // 20 properties
constexpr qint32 kWareValues = kWareGroup + 1000; // 300 values, 15 under each property
constexpr qint32 kWareCheckList = kWareGroup + 2000; // a property with 200 values

void fillWareType(Connection &c)
{
    using BenchDatabases::numbers;
    auto run = [&c](const QString &sql) { c.executeRaw(sql); };
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
          "Sortierung) VALUES (%1, 23, 1050, 'Warengruppe', 1), (%2, 500, %1, 'Warenart', 1)")
            .arg(kWareGroup)
            .arg(kWareName));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung) ") +
        numbers(20) + u("SELECT %1 + i, 400, 'Eigenschaft ' || CAST(i AS TEXT), i FROM n")
                          .arg(kWareParents));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
          "Sortierung) ") +
        numbers(300) +
        u("SELECT %1 + i, 400, %2 + (i + 14) / 15, 'Wert ' || CAST(i AS TEXT), i FROM n")
            .arg(kWareValues)
            .arg(kWareParents));
    // A property of its own with 200 values that apply to ceramics.
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, Sortierung) VALUES "
          "(%1, 400, 'Prüfliste', 99)")
            .arg(kWareCheckList));
    run(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, AuswahlKategorie, "
          "Sortierung) ") +
        numbers(200) +
        u("SELECT %1 + i, 400, %2, 'Kandidat ' || CAST(i AS TEXT), i FROM n")
            .arg(kWareCheckList)
            .arg(kWareCheckList));
    run(u("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1) ") + numbers(201) +
        u("SELECT %1 + i, %2 + i - 1, 1 FROM n").arg(kWareCheckList).arg(kWareCheckList));
    run(u("INSERT INTO tbWarenart (WarenartID, WarenartBezeichnung, WarenartGattung) VALUES "
          "(%1, %2, %1)")
            .arg(kWareGroup)
            .arg(kWareName));
    run(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, FndDetailAuswahlID) ") +
        numbers(300) +
        u("SELECT %1, %2 + (i + 14) / 15, %3 + i FROM n")
            .arg(kWareGroup)
            .arg(kWareParents)
            .arg(kWareValues));
}

// The database of db made the program's, with the ware type in it.
void useWareType(const BenchDb *db)
{
    BenchDatabases::use(*db);
    // The benchmark library runs a row more than once to size it.
    static QList<const BenchDb *> filled;
    if (!filled.contains(db)) {
        fillWareType(*db->conn);
        filled.append(db);
    }
}

// The dialog on the ware type, read as its opening reads it, not shown.
frmWarenart &wareTypeDialog()
{
    frmWarenart &d = frmWarenart::instance();
    d.formTyp = 1;
    d.templateID = 0;
    d.rs = Navigation::executeSQL(u("SELECT * FROM tbWarenart WHERE WarenartBezeichnung = %1")
                                      .arg(kWareName));
    d.fillMainDC();
    return d;
}

void WareTypeOverview(benchmark::State &state, const BenchDb *db)
{
    useWareType(db);
    frmWarenart &d = wareTypeDialog();
    for (auto _ : state)
        d.writeDataInList();
    state.counters["overviewRows"] = d.LVDetailAusgabe->topLevelItemCount();
    d.Form_Unload();
}

void WareTypeCheck(benchmark::State &state, const BenchDb *db)
{
    useWareType(db);
    frmWarenart &d = wareTypeDialog();
    d.DCDetailAuswahl[0]->setText(u("Prüfliste"));
    QTreeWidgetItem *row = d.LVDetail->topLevelItem(0);
    if (d.LVDetail->topLevelItemCount() != 200 || !row) {
        state.SkipWithError("the list does not hold the 200 candidates");
        return;
    }
    for (auto _ : state)
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    d.Form_Unload();
}

void CreateThumb(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    const QString folder = BenchWindows::folder() + u("/thumbs/");
    QDir().mkpath(folder);
    const QString picture = folder + u("Gross.jpg");
    if (!QFile::exists(picture)) {
        QImage img(6000, 4000, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
        }
        if (!img.save(picture, "JPG")) {
            state.SkipWithError("the test picture could not be written");
            return;
        }
    }
    Module1::quellenarchivPath = folder;
    frmWarenart &d = frmWarenart::instance();
    d.picFileName = u("Gross.jpg");
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(folder + u("GrossT.jpg"));
        state.ResumeTiming();
        d.Thumbnail(picture);
        d.CreateThumb();
    }
    if (QImageReader(folder + u("GrossT.jpg")).size() != QSize(200, 133))
        state.SkipWithError("the thumbnail is not 200 x 133");
}

void OpenWareType(benchmark::State &state, const BenchDb *db)
{
    useWareType(db);
    int rows = 0;
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmWarenart"), [&rows](QDialog *d) {
        rows = static_cast<frmWarenart *>(d)->LVDetailAusgabe->topLevelItemCount();
        d->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    for (auto _ : state) {
        qint32 id = kWareName;
        frmWarenart::showAendernWA(id);
    }
    BenchWindows::dialogs().setDialogHandler(QStringLiteral("frmWarenart"), {});
    state.counters["overviewRows"] = rows;
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (db->kind == 0)
        for (const auto &[name, f] : {std::pair{"CompareFormRoot", CompareFormRoot},
                                      std::pair{"CompareExpandAll", CompareExpandAll},
                                      std::pair{"CreateThumb", CreateThumb}})
            BenchDatabases::addRow(kind, name, f, db);
    for (const auto &[name, f] :
         {std::pair{"OpenFindEditor", OpenFindEditor}, std::pair{"OpenFormEditor", OpenFormEditor},
          std::pair{"Create", Create}, std::pair{"Move", Move}, std::pair{"Delete", Delete},
          std::pair{"ExpandDatingRoot", ExpandDatingRoot},
          std::pair{"ExpandAllForms", ExpandAllForms},
          std::pair{"ExpandAllCommand", ExpandAllCommand}, std::pair{"FormTreeText", FormTreeText},
          std::pair{"KonkordanzMaterial", KonkordanzMaterial},
          std::pair{"KonkordanzDating", KonkordanzDating}, std::pair{"RemapDating", RemapDating},
          std::pair{"DatingLabelCopy", DatingLabelCopy}})
        BenchDatabases::addRow(kind, name, f, db);
    for (const auto &[name, f] :
         {std::pair{"OpenWareType", OpenWareType}, std::pair{"WareTypeOverview", WareTypeOverview},
          std::pair{"WareTypeCheck", WareTypeCheck}})
        BenchDatabases::addRow(kind, name, f, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"OpenFindEditor", 0.200},
                                {"OpenFormEditor", 0.200},
                                {"Create", 0.050},
                                {"Move", 0.050},
                                {"Delete", 0.050},
                                {"SQLite/ExpandDatingRoot", 1.0, false},
                                {"PostgreSQL/ExpandDatingRoot", 2.0, false},
                                {"ExpandAllForms", 3.0, false},
                                {"SQLite/ExpandAllCommand", 3.0, false},
                                {"PostgreSQL/ExpandAllCommand", 5.0, false},
                                {"FormTreeText", 0.5, false},
                                {"SQLite/CompareFormRoot", 1.0, false},
                                {"SQLite/CompareExpandAll", 2.0, false},
                                {"SQLite/KonkordanzMaterial", 2.0, false},
                                {"PostgreSQL/KonkordanzMaterial", 3.0, false},
                                {"KonkordanzDating", 1.0, false},
                                {"SQLite/RemapDating", 2.0, false},
                                {"PostgreSQL/RemapDating", 4.0, false},
                                {"SQLite/DatingLabelCopy", 3.0, false},
                                {"PostgreSQL/DatingLabelCopy", 6.0, false},
                                {"OpenWareType", 0.150},
                                {"WareTypeOverview", 0.150},
                                {"WareTypeCheck", 0.300},
                                {"SQLite/CreateThumb", 1.5}});
    return BenchWindows::runOnBoth("bench_masterdata", argc, argv, fill,
                                   QStringLiteral("tbAuswahl"), registerRows);
}
