// Speed of the museum's new-object dialog:
//
//   bench_newentry [--benchmark_filter=...]
//
// <Kind>/NewEntryChooseExcavation: choosing an excavation with 5,000 find
//   groups (10,000 single finds, 15,000 archive rows, 500 trenches and 500
//   features) in the new-object dialog refills its six dependent lists
//   (target < 300 ms).
// <Kind>/NewEntryCreateSingleFind: a new single find in an existing find
//   group, with four measures, and its museum object saved (target < 100 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchWindows.h"

#include "core/db/Connection.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "core_ui/ScriptedDialogService.h"
#include "museum/frmMuseum.h"
#include "museum/frmNewEntryMuseum.h"

#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint32 kNewEntryGroups = 5000;
constexpr qint32 kNewEntrySingleFinds = 10000;
constexpr qint32 kNewEntryTrenches = 500;

void fillNewEntry(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgMKZ) VALUES (1, "
                             "'Nordfeld', 'NF'), (2, 'Südhang', 'SH')"));
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3, mGUID) ") +
                 BenchDatabases::numbers(kNewEntryGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), 1, i, ' ', 0, 'g' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbEFund (FndID, FndNr, FndGrpNr, FndInventar, Sort1, "
                                "Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kNewEntrySingleFinds) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), (i - 1) % 5000 + 1, 'Inv ' || i, i, "
                                "' ', 0, 'e' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) ") +
                 BenchDatabases::numbers(kNewEntryGroups) +
                 QStringLiteral("SELECT i, 1, 'K ' || i, 'ag' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbArchiv (FndID, FndArt, KartonNr, mGUID) ") +
                 BenchDatabases::numbers(kNewEntrySingleFinds) +
                 QStringLiteral("SELECT i, 2, 'E ' || i, 'ae' || i FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbSchnitt (SchnittID, SchnittAsgNr, SchnittNr, Sort1, "
                                "Sort2, Sort3) ") +
                 BenchDatabases::numbers(kNewEntryTrenches) +
                 QStringLiteral("SELECT i, 1, CAST(i AS TEXT), i, ' ', 0 FROM n"));
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnAsgNr, BfnNr, Sort1, Sort2, "
                                "Sort3) ") +
                 BenchDatabases::numbers(kNewEntryTrenches) +
                 QStringLiteral("SELECT i, 1, CAST(i AS TEXT), i, ' ', 0 FROM n"));
    // Four measures a single find can have.
    c.execute(QStringLiteral("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie, AuswahlTypNr, "
                             "Sortierung) VALUES (88001, 'Länge', 350, 0), (88002, 'Breite', 350, "
                             "0), (88003, 'Höhe', 350, 0), (88004, 'Gewicht', 350, 0)"));
    c.execute(QStringLiteral("INSERT INTO tbFndMasseDef (DefBezeichnung, Einheit, Material1, "
                             "Material2, Material3, Material4, Material5, Material6) VALUES (88001, "
                             "'cm', 1, 1, 1, 1, 1, 1), (88002, 'cm', 1, 1, 1, 1, 1, 1), (88003, "
                             "'cm', 1, 1, 1, 1, 1, 1), (88004, 'g', 1, 1, 1, 1, 1, 1)"));
    // One museum object, so that the museum window opens on it.
    c.execute(QStringLiteral("INSERT INTO tbMusObj (MusObj_ID, MusObj_Bezeichnung, MusObj_FndArt, "
                             "MusObj_FndID, Sort1, Sort2, Sort3, mGUID) VALUES (1, 'Krug', 2, 1, "
                             "1, ' ', 0, 'm1')"));
    tx.commit();
    // The rows came with their ids: a server's keys go on after them.
    if (c.kind() == 2) {
        for (const char *key : {"tbfundgrp/fndgrpid", "tbefund/fndid", "tbmusobj/musobj_id"}) {
            const QStringList tk = QString::fromLatin1(key).split(QLatin1Char('/'));
            c.executeRaw(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), 100000)")
                             .arg(tk[0], tk[1]));
        }
    }
}

void NewEntryChooseExcavation(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmMuseum museum;
    frmNewEntryMuseum dlg(museum);
    dlg.cmdOKNew_Click();
    dlg.cmdOKFndArt_Click();
    QComboBox *asg = dlg.combo100(0);
    const int pos = asg->findText(QStringLiteral("Nordfeld"));
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied as the user empties it: a silent reset would leave the
        // dialog's last choice behind, and the next choice would then be
        // handled twice (once as the text it sets, once as the choice).
        asg->setCurrentIndex(-1);
        asg->setEditText(QString());
        state.ResumeTiming();
        asg->setCurrentIndex(pos);
        benchmark::DoNotOptimize(dlg.combo100(14)->count());
    }
    if (dlg.combo100(14)->count() != kNewEntryGroups)
        state.SkipWithError("the find numbers were not refilled");
}

// Each run: the dialog made and filled untimed; the save (single find,
// archive row, four measures, audit rows, museum object) timed.
void NewEntryCreateSingleFind(benchmark::State &state, const BenchDb *db)
{
    BenchDatabases::use(*db);
    frmMuseum museum;
    // Numbers and names go on from run to run: each run adds new ones.
    static int n = 0;
    const int first = n;
    for (auto _ : state) {
        state.PauseTiming();
        auto dlg = std::make_unique<frmNewEntryMuseum>(museum);
        dlg->cmdOKNew_Click();
        dlg->cmdOKFndArt_Click();
        dlg->cmdNewObjekt_Click();
        QComboBox *asg = dlg->combo100(0);
        asg->setCurrentIndex(asg->findText(QStringLiteral("Nordfeld")));
        dlg->combo100(14)->setEditText(QStringLiteral("17"));
        dlg->combo100(15)->setEditText(QStringLiteral("N") + QString::number(++n));
        dlg->combo100(2)->setCurrentIndex(0);
        for (int row = 0; row < 4; ++row) {
            if (row > 0)
                dlg->cmdAddCTL_Click();
            auto *mass = dlg->findChild<QComboBox *>(QStringLiteral("ComboBoxMass(%1)").arg(row));
            mass->setCurrentIndex(row);
            dlg->findChild<QLineEdit *>(QStringLiteral("txtVal(%1)").arg(row))
                ->setText(QStringLiteral("12,5"));
        }
        BenchWindows::dialogs().addScript({QStringLiteral("input: Objekt ") + QString::number(n)});
        state.ResumeTiming();
        dlg->cmdSave_Click();
        state.PauseTiming();
        dlg.reset();
        state.ResumeTiming();
    }
    Recordset rs = Navigation::executeSQL(
        QStringLiteral("SELECT COUNT(*) FROM tbFndMasse, tbEFund WHERE FndMasseFndID = FndID AND "
                       "FndMasseWert = 12.5 AND tbEFund.FndNr = ?"),
        QVariantList{QString(QStringLiteral("N") + QString::number(n))});
    if (n == first || rs.isEOF() || rs.field(0).toLongLong() != 4)
        state.SkipWithError("the measures were not stored");
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "NewEntryChooseExcavation", NewEntryChooseExcavation, db);
    BenchDatabases::addRow(kind, "NewEntryCreateSingleFind", NewEntryCreateSingleFind, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"NewEntryChooseExcavation", 0.300}, {"NewEntryCreateSingleFind", 0.100}});
    return BenchWindows::runOnBoth("bench_newentry", argc, argv, fillNewEntry,
                                   QStringLiteral("tbAusgrab, tbArchiv, tbFundGrp, tbEFund, "
                                                  "tbSchnitt, tbBefund"),
                                   registerRows);
}
