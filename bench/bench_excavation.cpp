// Speed of the excavation window on a large excavation table:
//
//   bench_excavation [--benchmark_filter=...]
//
// <Kind>/Open: the window created and loaded on 10,000 excavations, standing
//   on one in the middle of the list (target < 300 ms).
// <Kind>/Save: the running number of the shown excavation changed and saved
//   with its checks, time stamp and audit row, the list read again (target
//   < 50 ms).
// SQLite always (a file database); PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/
// _DB/_USER name a server (a schema of its own, dropped at the end).

#include "BenchDatabases.h"

#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "excavation/frmAsgEingabe.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

const int kExcavations = BenchFixture::size(10000, 100);
const qint32 kMiddle = kExcavations / 2;

void fill(Connection &c)
{
    Transaction tx(c);
    for (int i = 1; i <= kExcavations; ++i)
        c.execute(QStringLiteral("INSERT INTO tbAusgrab (AsgID, AsgTxt, AsgKNr, AsgOrt, AsgAenID, "
                                 "AsgBearbeiterIn, FndStID, AsgZeit, LastChange) VALUES (?, ?, ?, "
                                 "?, 1, 1, 0, 1, '2024-01-01 10:00:00')"),
                  {i, QStringLiteral("Grabung %1").arg(i, 5, 10, QLatin1Char('0')),
                   QString::number(i), QStringLiteral("Ort %1").arg(i % 97)});
    tx.commit();
    c.syncSequence(QStringLiteral("tbAusgrab"), QStringLiteral("AsgID"));
}

void use(const BenchDb &db)
{
    BenchDatabases::use(db);
    Navigation::setAktUserID(1);
}

void Open(benchmark::State &state, const BenchDb *db)
{
    use(*db);
    for (auto _ : state) {
        Navigation::setAktAsgID(kMiddle);
        frmAsgEingabe window;
        window.load();
        state.PauseTiming();
        if (window.findChild<QLineEdit *>(QStringLiteral("txtAsgTxt"))->text()
            != QStringLiteral("Grabung %1").arg(kMiddle, 5, 10, QLatin1Char('0')))
            state.SkipWithError("the window did not open on the current excavation");
        state.ResumeTiming();
    }
}

void Save(benchmark::State &state, const BenchDb *db)
{
    use(*db);
    Navigation::setAktAsgID(kMiddle);
    frmAsgEingabe window;
    window.load();
    auto *number = window.findChild<QLineEdit *>(QStringLiteral("txtKNr"));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        number->setText(QStringLiteral("K%1").arg(++n));
        state.ResumeTiming();
        window.btnSpeichern_Click();
        state.PauseTiming();
        if (window.contentChanged)
            state.SkipWithError("the excavation was not saved");
        state.ResumeTiming();
    }
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "Open", Open, db);
    BenchDatabases::addRow(kind, "Save", Save, db);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<ScriptedDialogService>();
    ScriptedDialogService *scripted = dialogs.get();
    DialogService::install(std::move(dialogs));
    QTemporaryDir dir;
    // The window stores the last excavation in the settings of this folder.
    qputenv("SEDIMO_DATA_DIR", dir.path().toUtf8());
    BenchDatabases::setTargets({{"Open", 0.300}, {"Save", 0.050}});
    int rc = BenchDatabases::runOnBoth("bench_excavation", dir.path(), argc, argv, fill,
                                       QStringLiteral("tbAusgrab"), registerRows);
    if (!scripted->unexpected().isEmpty()) {
        for (const QString &what : scripted->unexpected())
            std::fprintf(stderr, "unexpected dialog: %s\n", qPrintable(what));
        rc = 1;
    }
    return rc;
}
