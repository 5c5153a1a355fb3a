// Speed of printing find labels:
//
//   bench_print [--benchmark_filter=...]
//
// Stub/SmallLabels1000: 1,000 small labels (125 sheets) of a stand-in finds
//   window drawn into a PDF file (target < 3 s).
// Stub/MultilineText10000: a text of 10,000 characters word-wrapped into a
//   box 100 mm wide on the printer's metrics (target < 100 ms).
// <Kind>/WindowSmallLabels1000: the same 1,000 labels through the real finds
//   window, each label a step of the window and a query of its excavation
//   (figures only: the window's moves dominate).
// SQLite always; PostgreSQL when SEDIMO_TEST_PG_HOST/_PORT/_DB/_USER name a
// server.

#include "BenchWindows.h"
#include "core/Module1_schema_flags.h"
#include "core/db/Connection.h"
#include "finds/frmFndGruppen.h"
#include "reports/PainterSurface.h"
#include "reports/mPrint_finds.h"
#include "reports/mPrint_primitives.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kGroups = 1000;
constexpr qint32 kAsg = 900;

class StubWindow : public FindsWindowPrintSource
{
public:
    int pos = 0;
    TicketTexts ticketTexts() const override
    {
        TicketTexts t;
        t.fndNr = QString::number(1000 + pos);
        t.datum = QStringLiteral("12.05.2025");
        t.bemerkung = QStringLiteral("Randscherbe mit Kerbschnittverzierung, sekundär gebrannt");
        t.sonstiges = QStringLiteral("Keramik, Tierknochen und ein Eisennagel aus der Verfüllung "
                                     "der Grube; Holzkohle beprobt.");
        t.schnitt = QStringLiteral("3");
        t.flaeche = QStringLiteral("2");
        t.bfnNr = QStringLiteral("117");
        t.koord[3] = QStringLiteral("3563412,250000");
        t.koord[4] = QStringLiteral("5712345,500000");
        t.koord[5] = QStringLiteral("98,250000");
        return t;
    }
    qint32 printFndGrpID() const override { return 1 + pos; }
    qint32 printFndAsgNr() const override { return kAsg; }
    int printListCount() const override { return kGroups; }
    int printListPosition() const override { return pos + 1; }
    QString FndModus() const override { return QStringLiteral("Zettel"); }
    void nextRecord() override
    {
        if (pos + 1 < kGroups)
            ++pos;
    }
    void GotoFund(qint32 lId, bool, bool) override { pos = lId - 1; }
    QWidget *printWindow() override { return nullptr; }
};

mPrint::LabelContext context()
{
    mPrint::LabelContext c;
    c.today = QDate(2026, 12, 19);
    c.user = QStringLiteral("Meier");
    c.firm = QStringLiteral("Grabungsfirma Muster GmbH");
    c.schnitt = QStringLiteral("Schnitt");
    c.flaeche = QStringLiteral("Fläche");
    c.profil = QStringLiteral("Profil");
    c.fundlage = QStringLiteral("Lage");
    c.fundnotiz = QStringLiteral("Notiz");
    return c;
}

std::unique_ptr<QPrinter> pdfPrinter()
{
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(QDir(BenchWindows::folder()).filePath(QStringLiteral("labels.pdf")));
    p->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                 QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
    return p;
}

// 125 sheets of the window's labels into a PDF file.
void printSheets(benchmark::State &state, FindsWindowPrintSource &w,
                 const mPrint::ExcavationReader &reader)
{
    int labels = 0;
    for (auto _ : state) {
        auto printer = pdfPrinter();
        PainterSurface s(*printer);
        s.setScaleMode(PrintSurface::Millimetres);
        s.setFontName(QStringLiteral("Arial"));
        s.setFontSize(8);
        labels = mPrint::drawSmallLabelRun(s, w, context(), kGroups / 8, false, 1, reader);
        s.endDoc();
    }
    state.counters["labels"] = labels;
    state.counters["kB"] =
        QFile(QDir(BenchWindows::folder()).filePath(QStringLiteral("labels.pdf"))).size() / 1024;
}

void SmallLabels1000(benchmark::State &state, const BenchDb *)
{
    StubWindow w;
    mPrint::FindExcavation e;
    e.txt = QStringLiteral("Marktplatz");
    e.knr = QStringLiteral("2025/17");
    e.stadt = QStringLiteral("Altstadt");
    e.ort = QStringLiteral("Nord");
    printSheets(state, w, [&](const FindsWindowPrintSource &) { return e; });
}

void MultilineText10000(benchmark::State &state, const BenchDb *)
{
    auto printer = pdfPrinter();
    PainterSurface s(*printer);
    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(8);
    QString text;
    while (text.size() < 10000)
        text += QStringLiteral("Randscherbe mit Kerbschnittverzierung, sekundär gebrannt; ");
    text.truncate(10000);
    for (auto _ : state) {
        s.setScaleMode(PrintSurface::Millimetres);
        s.setCurrentY(0);
        mPrint::PrintMultilineText(s, text, 11, 10, 100, 0, true, 0, false);
        state.PauseTiming();
        s.abort();
        state.ResumeTiming();
    }
}

void WindowSmallLabels1000(benchmark::State &state, const BenchDb *db)
{
    auto w = BenchWindows::openWindow<frmFndGruppen>(db);
    printSheets(state, *w, mPrint::excavationOfGroup);
}

void fill(Connection &c)
{
    Transaction tx(c);
    BenchDatabases::addExcavation(c, kAsg, true);
    BenchDatabases::grantRights(c, {2});
    c.executeRaw(QStringLiteral("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, Sort1, Sort2, "
                                "Sort3, FndSonstiges, mGUID) ") +
                 BenchDatabases::numbers(kGroups) +
                 QStringLiteral("SELECT i, CAST(i AS TEXT), %1, i, ' ', 0, 'Scherben', 'g' || i "
                                "FROM n")
                     .arg(kAsg));
    tx.commit();
}

void registerRows(const QString &kind, const BenchDb *db)
{
    if (kind == QLatin1String("SQLite")) {
        BenchDatabases::addRow(QStringLiteral("Stub"), "SmallLabels1000", SmallLabels1000, db);
        BenchDatabases::addRow(QStringLiteral("Stub"), "MultilineText10000", MultilineText10000,
                               db);
    }
    BenchDatabases::addRow(kind, "WindowSmallLabels1000", WindowSmallLabels1000, db);
}

} // namespace

int main(int argc, char **argv)
{
    BenchDatabases::setTargets(
        {{"Stub/SmallLabels1000", 3.0, true}, {"Stub/MultilineText10000", 0.100, true}});
    return BenchWindows::runOnBoth("bench_print", argc, argv, fill, QStringLiteral("tbFundGrp"),
                                   registerRows, [] {
                                       BenchWindows::signIn(kAsg);
                                       Module1::setHasRest(false);
                                   });
}
