// Speed of the loan register's lists:
//
//   bench_loans [--benchmark_filter=...]
//
// <Kind>/ExhibitionObjectList: the exhibition window's object list filled
//   for an exhibition with 20 loans of 200 objects each (target < 400 ms).
// <Kind>/ExhibitionHistory: the exhibition history of an object lent on
//   100 loans (target < 20 ms).
// <Kind>/OpenBorrowers: the borrower window opened on 5,000 borrowers, its
//   go-to list filled (target < 300 ms).
// <Kind>/OpenLoans: the loan window opened on 10,120 loans, the list of all
//   loans filled (target < 500 ms).
// <Kind>/LoanMove: one step of the loan window through its loans: the loan
//   read, its lists filled (target < 50 ms).
// <Kind>/LoanAddObjects: 2,000 single finds of the temporary list put on a
//   loan, its list filled once (target < 2 s).
// <Kind>/LoanMarkObjects: the store location of a loan's 5,000 objects set
//   (target < 300 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core/db/mDBHelper_ausstellung.h"
#include "museum/frmAusstellung.h"
#include "museum/frmLeihnehmer.h"
#include "museum/frmLeihverkehr.h"
#include "core/Module1_tmpobj.h"
#include "core/db/Navigation_sql.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kLoanObjects = 4000; // 20 loans x 200 objects of exhibition 1
constexpr int kHistoryLoans = 100;
constexpr int kBorrowers = 5000; // loans 101.. of exhibition 2, each with object 1
constexpr int kMoreLoans = 10000; // loans 1001.. for no exhibition
constexpr int kMarkedObjects = 5000; // all on loan 50000; 4001..5000 on no other loan
constexpr int kAddedObjects = 2000;  // the temporary list, added to loan 50001
constexpr qint32 kMarkLoan = 50000, kAddLoan = 50001;

void fill(Connection &c)
{
    Transaction tx(c);
    c.executeRaw(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Grabung')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3) VALUES (1, '1', 1, 1, ' ', 0)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                                "Sort2, Sort3, FndMemo) ") +
                 BenchDatabases::numbers(kLoanObjects) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, 110, i, ' ', 0, 'Scherbe' FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, FndVersW, Eigentuemer) ") +
                 BenchDatabases::numbers(kLoanObjects) +
                 QStringLiteral("SELECT i, 2, i, 'Land' FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt) VALUES (1, 1)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLeihnehmer (LNID, LN_Name, LN_Adresse_Stadt) ") +
                 BenchDatabases::numbers(kBorrowers) +
                 QStringLiteral("SELECT i, 'Museum ' || CAST(i AS TEXT), 'Trier' FROM n"));
    c.executeRaw(QStringLiteral(
        "INSERT INTO tbAusstellung (Ausstellung_ID, Ausstellung_Bez, Ausstellung_Inst, "
        "Ausstellung_AP_VN, Ausstellung_AP_NN, Ausstellung_Von) VALUES (1, 'A Ausstellung', 1, "
        "'Eva', 'Ost', '2024-05-01 00:00:00'), (2, 'B Ausstellung', 1, NULL, NULL, NULL)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLeihvertrag (LVID, LV_Bezeichnung, LV_LN, "
                                "LV_Anlass) ") +
                 BenchDatabases::numbers(20) +
                 QStringLiteral("SELECT i, 'Leihe ' || CAST(i AS TEXT), 1, 1 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) ") +
                 BenchDatabases::numbers(kLoanObjects) +
                 QStringLiteral("SELECT (i - 1) / 200 + 1, i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLeihvertrag (LVID, LV_Bezeichnung, LV_LN, "
                                "LV_Anlass) ") +
                 BenchDatabases::numbers(kHistoryLoans) +
                 QStringLiteral("SELECT 100 + i, 'Leihe ' || CAST(100 + i AS TEXT), 1, 2 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) ") +
                 BenchDatabases::numbers(kHistoryLoans) +
                 QStringLiteral("SELECT 100 + i, 1 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLeihvertrag (LVID, LV_Bezeichnung, LV_LN, "
                                "LV_Anlass, Sort1, Sort2, Sort3) ") +
                 BenchDatabases::numbers(kMoreLoans) +
                 QStringLiteral("SELECT 1000 + i, 'Vertrag ' || CAST(i AS TEXT), 1, 0, 0, "
                                "'VERTRAG', i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndMaterial, Sort1, "
                                "Sort2, Sort3) ") +
                 BenchDatabases::numbers(kMarkedObjects - kLoanObjects) +
                 QStringLiteral("SELECT 4000 + i, CAST(4000 + i AS TEXT), 1, 110, 4000 + i, ' ', "
                                "0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, FndVersW) ") +
                 BenchDatabases::numbers(kMarkedObjects - kLoanObjects) +
                 QStringLiteral("SELECT 4000 + i, 2, 1 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLeihvertrag (LVID, LV_Bezeichnung, LV_LN, "
                                "LV_Anlass, Sort1, Sort2, Sort3) VALUES (50000, 'Grosse Leihe', 1, "
                                "0, 0, 'A', 0), (50001, 'Neue Leihe', 1, 0, 0, 'A', 1)"));
    c.executeRaw(QStringLiteral("INSERT INTO tbLV_Obj (LV_ID, Obj_ID) ") +
                 BenchDatabases::numbers(kMarkedObjects) +
                 QStringLiteral("SELECT 50000, i FROM n"));
    tx.commit();
}

void ExhibitionObjectList(benchmark::State &state, const BenchDb *db)
{
    auto window = BenchWindows::openWindow<frmAusstellung>(db);
    for (auto _ : state)
        window->FillObjectList();
    window->contentChanged = false;
}

void ExhibitionHistory(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    for (auto _ : state) {
        const QString text = mDBHelper::getAusstellungHistorie(1);
        if (text.isEmpty()) {
            state.SkipWithError("no history");
            break;
        }
        benchmark::DoNotOptimize(text.size());
    }
}

void OpenBorrowers(benchmark::State &state, const BenchDb *db)
{
    BenchWindows::timeOpening(state, [db] {
        auto w = BenchWindows::openWindow<frmLeihnehmer>(db);
        return w;
    });
}

void OpenLoans(benchmark::State &state, const BenchDb *db)
{
    BenchWindows::timeOpening(
        state,
        [db] {
            auto w = BenchWindows::openWindow<frmLeihverkehr>(db);
            return w;
        },
        &RecordForm::ID_Rs);
}

void LoanMove(benchmark::State &state, const BenchDb *db)
{
    auto window = BenchWindows::openWindow<frmLeihverkehr>(db);
    BenchWindows::timeStepping(state, *window);
    window->contentChanged = false;
}

void LoanAddObjects(benchmark::State &state, const BenchDb *db)
{
    auto window = BenchWindows::openWindow<frmLeihverkehr>(db);
    window->GeheZuLV(kAddLoan);
    QStringList ids;
    for (int i = 1; i <= kAddedObjects; ++i)
        ids << QString::number(i);
    Module1::writeTmpObjFile(1, ids.join(QStringLiteral("\r\n")));
    for (auto _ : state) {
        window->addFromTmpList();
        state.PauseTiming();
        Navigation::UpdateSQL(QStringLiteral("DELETE FROM tbLV_Obj WHERE LV_ID = 50001"));
        state.ResumeTiming();
    }
    Module1::clearTmpObj(1);
    window->contentChanged = false;
}

void LoanMarkObjects(benchmark::State &state, const BenchDb *db)
{
    auto window = BenchWindows::openWindow<frmLeihverkehr>(db);
    window->GeheZuLV(kMarkLoan);
    for (auto _ : state)
        window->setzeStandortLeihnehmer();
    window->contentChanged = false;
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "ExhibitionObjectList", ExhibitionObjectList, db);
    BenchDatabases::addRow(kind, "ExhibitionHistory", ExhibitionHistory, db);
    BenchDatabases::addRow(kind, "OpenBorrowers", OpenBorrowers, db);
    BenchDatabases::addRow(kind, "OpenLoans", OpenLoans, db);
    BenchDatabases::addRow(kind, "LoanMove", LoanMove, db);
    BenchDatabases::addRow(kind, "LoanAddObjects", LoanAddObjects, db);
    BenchDatabases::addRow(kind, "LoanMarkObjects", LoanMarkObjects, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets({{"ExhibitionObjectList", 0.400}, {"ExhibitionHistory", 0.020},
                                {"OpenBorrowers", 0.300}, {"OpenLoans", 0.500},
                                {"LoanMove", 0.050}, {"LoanAddObjects", 2.0},
                                {"LoanMarkObjects", 0.300}});
    return BenchWindows::runOnBoth("bench_loans", argc, argv, fill, QStringLiteral("tbLV_Obj"),
                                   registerRows);
}
