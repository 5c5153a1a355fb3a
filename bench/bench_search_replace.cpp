// Speed of search and replace:
//
//   bench_search_replace [--benchmark_filter=...]
//
// <Kind>/SearchFeaturesAndFinds: the search of "Grube" over 100,000 features
//   and 100,000 find groups with their quantities (target < 2 s).
// <Kind>/ReplaceAll1000: "alle ersetzen" of 1,000 hits in the dialog, each
//   hit with its audit row in a transaction of its own (target < 5 s).
// SQLite/DocumentReplaceAll: "Alle ersetzen" of 10,000 hits in a document
//   of about 200 pages, without a database (target < 2 s).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server.

#include "BenchWindows.h"
#include "core/db/Connection.h"
#include "core_ui/ScriptedDialogService.h"
#include "reports/frmRtf.h"
#include "reports/frmSearchRTF.h"
#include "search/SearchReplaceEngine.h"
#include "search/frmSearchReplace.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A hundredth of the features become hits, so the row count sets the work of the replace: 100,000
// rows give 1,000 hits, 1,000 rows give 10.
const int kFeatures = BenchFixture::size(100000, 1000);
const int kGroups = BenchFixture::size(100000, 1000);
constexpr qint32 kAsg = 900;

void fill(Connection &c)
{
    // All rows go in under one transaction, so nothing is kept until the commit at the end of the
    // function.
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg);
    BenchDatabases::grantRights(c, {1, 2, 3, 4, 5, 6, 7, 11});
    // Every hundredth feature speaks of a pit: 1,000 hits.
    c.executeRaw(QStringLiteral("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgnr, BfnLage, BfnMemo, "
                                "Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kFeatures) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, 'Fläche ' || (i % 40), CASE WHEN "
                                "i % 100 = 0 THEN 'Verfüllung der Grube, humos, ' || i ELSE "
                                "'Verfüllung, humos, mit Holzkohle, Befund ' || i END, i, ' ', 0, "
                                "'b' || i FROM n")
                     .arg(kAsg));
    // Neither text column holds the searched word: the groups add rows to scan but no hits, and
    // every hit comes from tbBefund.
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndMemo, "
                                "FndSonstiges, Sort1, Sort2, Sort3, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, 'Keramik, Knochen, ' || i, "
                                "'aus Planum ' || (i % 12), i, ' ', 0, 'g' || i FROM n")
                     .arg(kAsg));
    // Every tenth group gets a quantity: i = 1 belongs to group 10, and with 100,000 groups the
    // last, i = 10,000, to group 100,000. No id goes beyond the groups inserted above.
    c.executeRaw(QStringLiteral("INSERT INTO tbFndZettelMengen (FundGrpID, FundZettelKatNr, "
                                "FndzettelKatMenge) ") +
                 BenchDatabases::numbers(kGroups / 10) +
                 QStringLiteral("SELECT i * 10, 1, '3 Scherben' FROM n"));
    tx.commit();
}

// Selects the database before building the window, fills in the search text and leaves the search
// itself to the caller, who owns the window.
std::unique_ptr<frmSearchReplace> dialog(const BenchDb *db, const QString &search)
{
    BenchDatabases::use(*db);
    auto w = std::make_unique<frmSearchReplace>();
    for (int box : {3, 4, 5, 6, 7, 8})
        w->chkSuchen[box]->setChecked(false);
    w->txtSuchen->setText(search);
    return w;
}

// The window is built once outside the loop, so only the click is timed. The search changes no
// rows, and each pass repeats the same work.
void SearchFeaturesAndFinds(benchmark::State &state, const BenchDb *db)
{
    auto w = dialog(db, QStringLiteral("Grube"));
    for (auto _ : state)
        w->btnSearch_Click();
    state.counters["hits"] = double(w->engine().hits.size());
}

void ReplaceAll1000(benchmark::State &state, const BenchDb *db)
{
    // Back and forth, so that every run finds its 1,000 hits.
    bool forth = true;
    // Kept outside the loop because each pass destroys its window; the counter reports the last
    // pass.
    qint64 hits = 0;
    for (auto _ : state) {
        // Building the window and searching are preparation; only the click on replace is timed.
        state.PauseTiming();
        auto w = dialog(db, forth ? QStringLiteral("Grube") : QStringLiteral("Mulde"));
        // Goes off in addition to the boxes that dialog() has already cleared.
        w->chkSuchen[2]->setChecked(false);
        w->txtErsetzen->setText(forth ? QStringLiteral("Mulde") : QStringLiteral("Grube"));
        w->btnSearch_Click();
        hits = w->engine().hits.size();
        // The answer must be queued before the click, because the question comes up while the
        // replace runs.
        BenchWindows::dialogs().addScript({QStringLiteral("msgbox: Ja")});
        state.ResumeTiming();
        w->btnReplaceAll_Click();
        state.PauseTiming();
        benchmark::DoNotOptimize(w->engine().replaceCount);
        forth = !forth;
        w.reset();
        // The timer must run again at the end of a pass, since the next one starts by pausing it.
        state.ResumeTiming();
    }
    state.counters["hits"] = double(hits);
}

// About 200 pages of 50 lines; every line holds the word once.
QString longDocument()
{
    QString text;
    // A line has at most 65 characters (with a four-digit number and the line break), so 80 per
    // line spares the string any regrowth.
    text.reserve(10000 * 80);
    for (int i = 0; i < 10000; ++i)
        text += QStringLiteral("Zeile %1: Verfüllung der Grube mit humosem Lehm und Holzkohle.\n")
                    .arg(i);
    return text;
}

void DocumentReplaceAll(benchmark::State &state, const BenchDb *)
{
    const QString text = longDocument();
    frmRtf doc;
    qint32 replaced = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The replace uses up the search word, so the text is put back before each pass; otherwise
        // the second would find nothing.
        doc.rtfTextControl->setPlainText(text);
        frmSearchRTF::showFor(&doc);
        frmSearchRTF *d = frmSearchRTF::instance();
        d->txtFind->setText(QStringLiteral("Grube"));
        d->txtReplace->show();
        d->txtReplace->setText(QStringLiteral("Mulde"));
        state.ResumeTiming();
        d->cmdReplaceAll_Click();
        state.PauseTiming();
        replaced = d->replacementCount();
        state.ResumeTiming();
    }
    state.counters["replaced"] = double(replaced);
}

void registerRows(const QString &kind, const BenchDb *db)
{
    BenchDatabases::addRow(kind, "SearchFeaturesAndFinds", SearchFeaturesAndFinds, db);
    BenchDatabases::addRow(kind, "ReplaceAll1000", ReplaceAll1000, db);
    // This row ignores its database, so a second kind would only measure the same work again.
    if (kind == QLatin1String("SQLite"))
        BenchDatabases::addRow(kind, "DocumentReplaceAll", DocumentReplaceAll, db);
}

} // namespace

int main(int argc, char **argv)
{
    // Targets are in seconds and keyed by the row names used in registerRows, without the kind.
    BenchDatabases::setTargets({{"SearchFeaturesAndFinds", 2.0},
                                {"ReplaceAll1000", 5.0},
                                {"DocumentReplaceAll", 2.0}});
    // The sign-in uses the same excavation that fill adds.
    return BenchWindows::runOnBoth("bench_search_replace", argc, argv, fill,
                                   QStringLiteral("tbBefund, tbFundGrp, tbFndZettelMengen"),
                                   registerRows, [] { BenchWindows::signIn(kAsg); });
}
