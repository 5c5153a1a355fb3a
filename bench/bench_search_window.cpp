// Speed of the global search window:
//
//   bench_search_window [--benchmark_filter=...]
//
// <Kind>/CountSingleFinds: the count of ten single-find criteria over
//   100,000 single finds (searchEinzelfunde(true); target < 100 ms).
// <Kind>/CountFeatures, <Kind>/CountSources: the same criteria counted for
//   features and sources (figures only).
// <Kind>/OpenSingleFindSearch: a new window as the opener makes it and
//   showSearch(3) (target < 300 ms).
// <Kind>/ListSingleFinds: a listing of 10,000 single finds into
//   LVFndAnzeige (target < 1.5 s).
// <Kind>/UpdateCriteriaSingleFinds: the criteria-changed handler with the
//   ten criteria set in the window's controls: snapshot, collect run,
//   criteria text and count (target < 100 ms).
// <Kind>/LoadFeatureList: "Liste laden" of a file of 20,000 feature ids with
//   the live count it runs (target < 500 ms).
// <Kind>/ShowFeatureResult: "Ergebnis anzeigen" of 10,000 features (target
//   < 1 s); ...Sorted: the same after a header click (figures only).
// The data: the search benchmarks' generator (100,000 single finds, their
// groups, details and measures in 100 excavations) and 20,000 features.
// <Kind>/ChangeExcavationOfSingleFinds: the user picks an excavation with
//   5,000 features, 2,000 trenches, 1,000 complexes and 200 phases in DCAsg:
//   four lists refilled and one live count (target < 250 ms).
// <Kind>/FillDatingsAndShortDescriptions: fillDatierung and
//   fillDCBfnHauptKatBFN over 1,000 datings and 1,000 short descriptions
//   (target < 30 ms).
// <Kind>/SetzeDetailsWithHeldTicks: setzeDetails for a property with 1,000
//   details and leseDetails with 50 held ticks (target < 50 ms).
// <Kind>/TickOneDetail: a user's tick in that list with the ten criteria
//   set: collections, lines, live count (target < 120 ms).
// <Kind>/CountSourcesByThreeLinks: a source count with three link criteria
//   over 100,000 link rows (target < 100 ms).
// <Kind>/SaveAndLoadSearch: "Suche speichern" and "Suche laden" of the ten
//   single-find criteria with two ticked details, the load's live count
//   included (target < 300 ms).
// <Kind>/SingleFindCatalogueStatement: the single-find catalogue's
//   statement for 10,000 finds built and run (target < 1 s).
// <Kind>/GroupShapes: 5,000 shapes of 20 vertices put into a shape group
//   (target < 2 s).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server.

#include "BenchSearch.h"
#include "BenchWindows.h"
#include "SearchFindsData.h"
#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core_ui/DataCombo.h"
#include "core_ui/ListView.h"
#include "core_ui/ScriptedDialogService.h"
#include "search/OutputStatements.h"
#include "search/SearchCriteria.h"
#include "search/SearchFormState.h"
#include "search/frmSucheGlobal.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidgetItem>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const int kFeatures = BenchFixture::size(20000, 200);
constexpr qint32 kAsg = 900;
// The excavation of the pick-list change and what it holds.
constexpr qint32 kPickAsg = 901;
const int kPickFeatures = BenchFixture::size(5000, 100);
const int kPickTrenches = BenchFixture::size(2000, 40);
const int kPickComplexes = BenchFixture::size(1000, 20);
const int kPickPhases = BenchFixture::size(200, 10);
constexpr int kLookupEntries = 1000; // datings, and as many short descriptions
const char kPickAsgName[] = "Zweitgrabung";
// The property whose details fill LVDetail, and how many it has.
constexpr qint32 kDetailProperty = 870000;
constexpr int kDetailEntries = 1000, kHeldTicks = 50;
const int kShapes = BenchFixture::size(5000, 100);
constexpr int kVertices = 20;
const int kSources = BenchFixture::size(20000, 200);
const int kSourceLinks = BenchFixture::size(100000, 1000);

// The single finds of the search benchmarks' generator, their excavations,
// and 20,000 features spread over those excavations.
void fill(Connection &c)
{
    SearchFindsData::fill(c);
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {28});
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) ") +
                 BenchDatabases::numbers(100) +
                 QStringLiteral("SELECT i, 'Grabung ' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, BfnKurzansprache, "
                                "BfnLage, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1 + i % 100, 95000 + (i % 30) * 10, "
                                "'Lage ' || i, i, ' ', 0, 'b' || i FROM n"));
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (?, ?)"),
              {kPickAsg, QString::fromUtf8(kPickAsgName)});
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, Sort1, Sort2, Sort3, "
                                "mGUID) ") +
                 BenchDatabases::numbers(kPickFeatures) +
                 QStringLiteral("SELECT %1 + i, 'P' || i, %2, i, ' ', 0, 'pb' || i FROM n")
                     .arg(kFeatures)
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittNr, SchnittAsgNr, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kPickTrenches) +
                 QStringLiteral("SELECT 90000 + i, 'S' || i, %1, i, ' ', 0, 'ps' || i FROM n")
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbBfnKomplex (BfnKomplexID, BfnKomplexNr, BfnKomplexAsg, "
                                "Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kPickComplexes) +
                 QStringLiteral("SELECT 90000 + i, 'K' || i, %1, i, ' ', 0, 'pk' || i FROM n")
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbBauphase (BauPhaseID, Bezeichnung, BauPhaseAsg, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kPickPhases) +
                 QStringLiteral("SELECT 90000 + i, 'Phase ' || i, %1, i, ' ', 0, 'pp' || i FROM n")
                     .arg(kPickAsg));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, "
                                "Sortierung, UFG, MA, NZ, mGUID) ") +
                 BenchDatabases::numbers(2 * kLookupEntries) +
                 QStringLiteral("SELECT 800000 + i, CASE WHEN i <= %1 THEN 1 ELSE 9 END, "
                                "'Eintrag ' || i, i, 1, 1, 1, 'pa' || i FROM n")
                     .arg(kLookupEntries));
    // A property with 1,000 details defined for finds.
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie, "
                                "Sortierung, UFG, MA, NZ, mGUID) VALUES (%1, 400, 'Eigenschaft', 1, "
                                "1, 1, 1, 'pd0')")
                     .arg(kDetailProperty));
    c.executeRaw(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlNr, "
                                "AuswahlKategorie, Sortierung, UFG, MA, NZ, mGUID) ") +
                 BenchDatabases::numbers(kDetailEntries) +
                 QStringLiteral("SELECT %1 + i, 400, %1, 'Detail ' || i, i, 1, 1, 1, 'pd' || i FROM n")
                     .arg(kDetailProperty));
    c.executeRaw(QStringLiteral("INSERT INTO tbFndDef (FndDefID, DefBezeichnung, Material1, Material2, "
                                "Material3, Material4, Material5, Material6) ") +
                 BenchDatabases::numbers(kDetailEntries) +
                 QStringLiteral("SELECT 700000 + i, %1 + i, 1, 1, 1, 1, 1, 1 FROM n").arg(kDetailProperty));
    // 20,000 sources with 100,000 links to features, find groups and single
    // finds.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuelle (QuelleID, BezName, AsgNr, Sort1, mGUID) ") +
                 BenchDatabases::numbers(kSources) +
                 QStringLiteral("SELECT i, 'Q' || i, 1 + i % 100, i, 'q' || i FROM n"));
    // Source and record numbers coprime: every link row is another pair.
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) "
                                "VALUES (1, 7, 391), (1, 7, 392), (1, 7, 395)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbQuellenBezug (QuellenID, BezugID, QuellenBezugKategorie) ") +
                 BenchDatabases::numbers(kSourceLinks) + QStringLiteral("SELECT 1 + i % ") +
                 QString::number(kSources) +
                 QStringLiteral(", 1 + i % 4999, CASE i % 3 WHEN 0 THEN 391 WHEN 1 THEN 392 ELSE 395 "
                                "END FROM n"));
    // Shapes of the first single finds, 20 vertices each.
    c.executeRaw(QStringLiteral("INSERT INTO tbShapes (ShapeID, ShapeFndStID, ShapeBezID, ShapeTyp, "
                                "ShapeArt, ShapeColor, Area) ") +
                 BenchDatabases::numbers(kShapes) +
                 QStringLiteral("SELECT i, 0, i, 5, 10, 0, 1 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbShapeKoordinaten (ShapeID, ShapeKoordNumber, ShapeKoordX, "
                                "ShapeKoordY, ShapeKoordZ) ") +
                 BenchDatabases::numbers(kShapes * kVertices) +
                 QStringLiteral("SELECT 1 + (i - 1) / %1, (i - 1) % %1, i, i, 0 FROM n").arg(kVertices));
    tx.commit();
}

// The ten single-find criteria as the collect run leaves them in the
// shared builder.
clsSmartSQL tenCriteria()
{
    SearchFormState s;
    SearchFindsData::tenCriteria(s);
    SearchCriteria c;
    c.collectSearchCriteria(s);
    return c.SearchSQL;
}

// The window's criteria controls as a user leaves them for the snapshot s:
// each lookup combo holds its one chosen entry. A criterion whose control
// the window does not have is named on stderr and left out.
void setControls(frmSucheGlobal &w, const SearchFormState &s)
{
    const auto has = [&w](const QString &name) {
        if (w.control(name))
            return true;
        std::fprintf(stderr, "bench_search_window: no control %s: criterion left out\n",
                     qPrintable(name));
        return false;
    };
    w.NoCritUpdate = true;
    for (auto it = s.lookups.cbegin(); it != s.lookups.cend(); ++it) {
        auto *dc = qobject_cast<DataCombo *>(w.control(it.key()));
        if (!has(it.key()))
            continue;
        dc->setRowSource(Navigation::executeSQL(QStringLiteral("SELECT ") + it->remembered +
                                                QStringLiteral(" AS id, ") +
                                                BenchSearch::sqlText(it->text) +
                                                QStringLiteral(" AS name")),
                         QStringLiteral("name"), QStringLiteral("id"));
        dc->setText(it->text);
    }
    for (auto it = s.texts.cbegin(); it != s.texts.cend(); ++it) {
        if (!has(it.key()))
            continue;
        if (auto *le = qobject_cast<QLineEdit *>(w.control(it.key())))
            le->setText(it.value());
        else if (auto *pe = qobject_cast<QPlainTextEdit *>(w.control(it.key())))
            pe->setPlainText(it.value());
    }
    for (auto it = s.checks.cbegin(); it != s.checks.cend(); ++it)
        if (has(it.key()))
            qobject_cast<QAbstractButton *>(w.control(it.key()))->setChecked(it.value());
    // The snapshot names the lists as the criteria readers do.
    const QHash<QString, QString> windowNames = {
        {QStringLiteral("colFndEigen"), QStringLiteral("colDetailText")},
        {QStringLiteral("colRestBearbStr"), QStringLiteral("colRestText")},
        {QStringLiteral("colMusAnforderung"), QStringLiteral("colAnforderungen")},
        {QStringLiteral("colMusAnforderungTxt"), QStringLiteral("colAnforderungText")}};
    for (auto it = s.keyedLists.cbegin(); it != s.keyedLists.cend(); ++it) {
        CollectionKEY col;
        for (const SearchFormState::KeyedEntry &e : it.value())
            col.Add(e.item, e.key);
        w.collections.insert(windowNames.value(it.key(), it.key()), col);
    }
    w.MaterialKlasse = s.MaterialKlasse;
    w.NoCritUpdate = false;
}

// The number the count line shows ("Gefundene Datensätze: N").
double shownCount(const frmSucheGlobal &w)
{
    const QString line = qobject_cast<QLabel *>(w.control(QStringLiteral("lblDBSResult")))->text();
    return line.section(QLatin1Char(' '), -1).toDouble();
}

std::unique_ptr<frmSucheGlobal> searchWindow(const BenchDb *db, int kind)
{
    BenchDatabases::use(*db);
    auto w = std::make_unique<frmSucheGlobal>();
    w->resize(1280, 900);
    w->Form_Load();
    w->showSearch(kind);
    return w;
}

void count(benchmark::State &state, const BenchDb *db, int kind)
{
    auto w = searchWindow(db, kind);
    w->criteria.SearchSQL = tenCriteria();
    for (auto _ : state) {
        switch (kind) {
        case 1: w->searchBefunde(true, false); break;
        case 3: w->searchEinzelfunde(true); break;
        default: w->SearchQuellen(true); break;
        }
    }
}

void CountSingleFinds(benchmark::State &state, const BenchDb *db) { count(state, db, 3); }
void CountFeatures(benchmark::State &state, const BenchDb *db) { count(state, db, 1); }
void CountSources(benchmark::State &state, const BenchDb *db) { count(state, db, 4); }

void OpenSingleFindSearch(benchmark::State &state, const BenchDb *db)
{
    for (auto _ : state) {
        auto w = searchWindow(db, 3);
        benchmark::DoNotOptimize(w->SearchKind);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}

void ListSingleFinds(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    clsSmartSQL b;
    b.AddTable(QStringLiteral("tbEFund"));
    b.AddComplexWhereClause(QStringLiteral("tbEFund.FndID <= 10000"), 0);
    w->criteria.SearchSQL = b;
    auto *list = qobject_cast<ListView *>(w->control(QStringLiteral("LVFndAnzeige")));
    for (auto _ : state)
        w->searchEinzelfunde(false);
    state.counters["rows"] = double(list->topLevelItemCount());
}

void UpdateCriteriaSingleFinds(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    SearchFormState s;
    SearchFindsData::tenCriteria(s);
    setControls(*w, s);
    for (auto _ : state)
        benchmark::DoNotOptimize(w->updateCriteria());
    state.counters["found"] = shownCount(*w);
}

void LoadFeatureList(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 1);
    const QString path = BenchWindows::folder() + QStringLiteral("/befunde.txt");
    {
        QByteArray bytes = "Export_ID\r\n";
        for (int id = 1; id <= kFeatures; ++id)
            bytes += QByteArray::number(id) + "\r\n";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("the id list cannot be written");
            return;
        }
    }
    double found = 0;
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("file: ") + path});
        w->btnLoadListBFN_Click();
        state.PauseTiming();
        found = shownCount(*w);
        w->btnLoadListBFN_Click(); // the list dropped again
        state.ResumeTiming();
    }
    state.counters["found"] = found;
}

// "Ergebnis anzeigen" of 10,000 features and back to the criteria (not
// timed); sorted: after a header click, which keeps the list sorted.
void showFeatures(benchmark::State &state, const BenchDb *db, bool sorted)
{
    auto w = searchWindow(db, 1);
    qobject_cast<QLineEdit *>(w->control(QStringLiteral("txtBfnNrVon")))->setText(QStringLiteral("1"));
    qobject_cast<QLineEdit *>(w->control(QStringLiteral("txtBfnNrBis")))->setText(QStringLiteral("10000"));
    w->updateCriteria();
    auto *list = qobject_cast<ListView *>(w->control(QStringLiteral("LVFndAnzeige")));
    if (sorted) {
        w->cmdAddCrit_Click();
        w->LVFndAnzeige_ColumnClick(1);
        w->cmdAddCrit_Click();
    }
    double rows = 0;
    for (auto _ : state) {
        w->cmdAddCrit_Click();
        state.PauseTiming();
        rows = list->topLevelItemCount();
        w->cmdAddCrit_Click();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void ShowFeatureResult(benchmark::State &state, const BenchDb *db) { showFeatures(state, db, false); }
void ShowFeatureResultSorted(benchmark::State &state, const BenchDb *db) { showFeatures(state, db, true); }

void ChangeExcavationOfSingleFinds(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    auto *asg = qobject_cast<DataCombo *>(w->control(QStringLiteral("DCAsg")));
    const int counts = w->countRuns();
    for (auto _ : state) {
        state.PauseTiming();
        asg->setText(QString());
        const int before = w->countRuns();
        state.ResumeTiming();
        asg->pickText(QString::fromUtf8(kPickAsgName));
        state.PauseTiming();
        if (w->countRuns() != before + 1)
            state.SkipWithError("one change, one count");
        state.ResumeTiming();
    }
    state.counters["features"] =
        double(qobject_cast<DataCombo *>(w->control(QStringLiteral("DCBfnNr")))->count());
    state.counters["counts"] = double(w->countRuns() - counts);
}

void FillDatingsAndShortDescriptions(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 1);
    for (auto _ : state) {
        w->fillDatierung();
        w->fillDCBfnHauptKatBFN();
    }
    state.counters["entries"] =
        double(qobject_cast<DataCombo *>(w->control(QStringLiteral("DCDatierungBFN(0)")))->count() +
               qobject_cast<DataCombo *>(w->control(QStringLiteral("DCKurzAnspracheBFN")))->count());
}

// The property chosen in DCDetailAuswahl(0), with 50 of its details held
// ticked or with the ten criteria set; LVDetail not yet filled.
std::unique_ptr<frmSucheGlobal> detailWindow(const BenchDb *db, bool withTenCriteria)
{
    auto w = searchWindow(db, 3);
    SearchFormState s;
    if (withTenCriteria)
        SearchFindsData::tenCriteria(s);
    s.choose(QStringLiteral("DCDetailAuswahl(0)"), QStringLiteral("Eigenschaft"),
             QString::number(kDetailProperty));
    QList<SearchFormState::KeyedEntry> held = s.keyedList(QStringLiteral("colDetails"));
    for (int i = 1; !withTenCriteria && i <= kHeldTicks; ++i) {
        const QString id = QString::number(kDetailProperty + i * 20);
        held.append({id, id, false});
    }
    s.keyedLists.insert(QStringLiteral("colDetails"), held);
    setControls(*w, s);
    return w;
}

void SetzeDetailsWithHeldTicks(benchmark::State &state, const BenchDb *db)
{
    auto w = detailWindow(db, false);
    auto *list = qobject_cast<ListView *>(w->control(QStringLiteral("LVDetail")));
    for (auto _ : state) {
        w->setzeDetails(0, list);
        w->leseDetails(w->collections[QStringLiteral("colDetails")], list);
    }
    int ticked = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        ticked += list->topLevelItem(i)->checkState(0) == Qt::Checked ? 1 : 0;
    state.counters["rows"] = double(list->topLevelItemCount());
    state.counters["ticked"] = double(ticked);
}

// One user tick in that list with the ten criteria set: collections, lines
// and the live count; the untick afterwards is not timed.
void TickOneDetail(benchmark::State &state, const BenchDb *db)
{
    auto w = detailWindow(db, true);
    auto *list = qobject_cast<ListView *>(w->control(QStringLiteral("LVDetail")));
    w->setzeDetails(0, list);
    QTreeWidgetItem *row = list->topLevelItem(kDetailEntries / 2 + 1);
    if (!row) {
        state.SkipWithError("the detail list is empty");
        return;
    }
    const int updates = w->criteriaUpdates();
    for (auto _ : state) {
        row->setCheckState(0, Qt::Checked);
        state.PauseTiming();
        row->setCheckState(0, Qt::Unchecked);
        state.ResumeTiming();
    }
    state.counters["updates"] = double(w->criteriaUpdates() - updates);
    state.counters["found"] = shownCount(*w);
}

// A source count with three link criteria over 100,000 link rows.
void CountSourcesByThreeLinks(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 4);
    SearchFormState s;
    s.choose(QStringLiteral("DCBfnNrQ"), QStringLiteral("B7"), QStringLiteral("7"));
    s.choose(QStringLiteral("DCFundGrpQ"), QStringLiteral("F7"), QStringLiteral("7"));
    s.choose(QStringLiteral("DCEFundQ"), QStringLiteral("E7"), QStringLiteral("7"));
    SearchCriteria c;
    c.getSearchCriteriaQuellen(s);
    w->criteria.SearchSQL = c.SearchSQL;
    for (auto _ : state)
        w->SearchQuellen(true);
    state.counters["found"] = shownCount(*w);
}

void SaveAndLoadSearch(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    SearchFormState s;
    SearchFindsData::tenCriteria(s);
    setControls(*w, s);
    w->updateCriteria();
    const QString path = BenchWindows::folder() + QStringLiteral("/suche.ast");
    for (auto _ : state) {
        BenchWindows::dialogs().addScript({QStringLiteral("file: ") + path, QStringLiteral("file: ") + path,
                                           QStringLiteral("msgbox: OK")});
        w->saveQuery();
        w->loadQuery();
    }
    state.counters["found"] = shownCount(*w);
}

clsSmartSQL firstSingleFinds(int count)
{
    clsSmartSQL b;
    b.AddTable(QStringLiteral("tbEFund"));
    b.AddTable(QStringLiteral("tbFundGrp"));
    b.AddComplexWhereClause(QStringLiteral("tbEFund.FndID <= ") + QString::number(count), 0);
    b.AddComplexWhereClause(QStringLiteral("tbEFund.FndGrpNr = tbFundGrp.FndGrpID"), 0);
    return b;
}

void SingleFindCatalogueStatement(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    const clsSmartSQL crit = firstSingleFinds(10000);
    double rows = 0;
    for (auto _ : state) {
        Recordset rs = Navigation::executeSQL(OutputStatements::singleFindCatalogueSQL(
            crit, w->outputFrameState(), OutputStatements::OutputTerms::current(), w->runContext()));
        rows = rs.recordCount();
    }
    state.counters["rows"] = rows;
}

void GroupShapes(benchmark::State &state, const BenchDb *db)
{
    auto w = searchWindow(db, 3);
    const SearchStatements st = buildSearchStatements(firstSingleFinds(kShapes), 3, false, w->runContext());
    const OutputStatements::GroupInsert g = OutputStatements::groupInsert(st.MapSQL, 3, QStringLiteral("Bench"), 255, 65280);
    if (g.sql.isEmpty()) {
        state.SkipWithError("no group statement");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbShapeTags"));
        state.ResumeTiming();
        Navigation::UpdateSQL(g.sql, g.binds);
    }
    state.counters["rows"] = Navigation::executeSQL(QStringLiteral("SELECT COUNT(*) FROM tbShapeTags"))
                                 .field(0)
                                 .toDouble();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "SaveAndLoadSearch", SaveAndLoadSearch, db);
    BenchDatabases::addRow(kind, "SingleFindCatalogueStatement", SingleFindCatalogueStatement, db);
    BenchDatabases::addRow(kind, "GroupShapes", GroupShapes, db);
    BenchDatabases::addRow(kind, "SetzeDetailsWithHeldTicks", SetzeDetailsWithHeldTicks, db);
    BenchDatabases::addRow(kind, "TickOneDetail", TickOneDetail, db);
    BenchDatabases::addRow(kind, "CountSourcesByThreeLinks", CountSourcesByThreeLinks, db);
    BenchDatabases::addRow(kind, "CountSingleFinds", CountSingleFinds, db);
    BenchDatabases::addRow(kind, "CountFeatures", CountFeatures, db);
    BenchDatabases::addRow(kind, "CountSources", CountSources, db);
    BenchDatabases::addRow(kind, "OpenSingleFindSearch", OpenSingleFindSearch, db);
    BenchDatabases::addRow(kind, "ListSingleFinds", ListSingleFinds, db);
    BenchDatabases::addRow(kind, "UpdateCriteriaSingleFinds", UpdateCriteriaSingleFinds, db);
    BenchDatabases::addRow(kind, "LoadFeatureList", LoadFeatureList, db);
    BenchDatabases::addRow(kind, "ShowFeatureResult", ShowFeatureResult, db);
    BenchDatabases::addRow(kind, "ShowFeatureResultSorted", ShowFeatureResultSorted, db);
    BenchDatabases::addRow(kind, "ChangeExcavationOfSingleFinds", ChangeExcavationOfSingleFinds, db);
    BenchDatabases::addRow(kind, "FillDatingsAndShortDescriptions", FillDatingsAndShortDescriptions,
                           db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"CountSingleFinds", 0.100},
                                {"OpenSingleFindSearch", 0.300},
                                {"ListSingleFinds", 1.5},
                                {"UpdateCriteriaSingleFinds", 0.100},
                                {"LoadFeatureList", 0.500},
                                {"ShowFeatureResult", 1.0},
                                {"ChangeExcavationOfSingleFinds", 0.250},
                                {"FillDatingsAndShortDescriptions", 0.030},
                                {"SetzeDetailsWithHeldTicks", 0.050},
                                {"TickOneDetail", 0.120},
                                {"CountSourcesByThreeLinks", 0.100},
                                {"SaveAndLoadSearch", 0.300},
                                {"SingleFindCatalogueStatement", 1.0},
                                {"GroupShapes", 2.0}});
    return BenchWindows::runOnBoth("bench_search_window", argc, argv, fill,
                                   QStringLiteral("tbEFund, tbFundGrp, tbBefund, tbFundDetails, tbFndMasse, "
                                                  "tbFundRestDetails, tbArchiv, tbAusgrab, tbQuelle, "
                                                  "tbQuellenBezug, tbAuswahl, tbFndDef, tbShapes, "
                                                  "tbShapeKoordinaten"), registerRows,
                                   [] { BenchWindows::signIn(kAsg); });
}
