// Speed of the member files of exchange files: a generated "Befund.xml" of
// 50,000 features with the 17 columns of tbBefund (about 20 MB), as an import
// opens it and as the member edits save it back:
//
//   bench_rowset_xml [--benchmark_filter=...] [--rows=N]
//
// OpenMember: RowsetXml::open of the file (every value checked).
// SaveMember: RowsetXml::save of the opened recordset in place.
// BareXmlPass: a QXmlStreamReader pass over the file that reads every
//   attribute, for comparison: what no reader of the format can undercut.

#include "BenchFixture.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// Set by main() before any row runs; OpenMember, SaveMember and BareXmlPass all read this one
// file, so no row may write to it.
QString g_file;
int g_rows = 50000;

// The order gives each column its rs:number, 1 for BfnID up to 17 for LastChange. The row text in
// writeMember() spells the same names out by hand, so a column added here must be added there too.
const char *const kColumns[] = {"BfnID",           "BfnNr",           "BfnAsgNr",
                                "BfnMemo",         "BfnLage",         "BfnKurzansprache",
                                "BfnDatierung",    "BfnJahrVon",      "BfnJahrBis",
                                "BfnErstellDatum", "BfnBearbeiterIn", "BfnAenID",
                                "Sort1",           "Sort2",           "Sort3",
                                "mGUID",           "LastChange"};

// A column not named in a case falls through to int, as BfnID, Sort1 and BfnDatierung do; a new
// text or date column therefore needs its own case.
QByteArray datatypeOf(const char *column)
{
    const QByteArray c(column);
    if (c == "BfnNr" || c == "BfnLage" || c == "Sort2")
        return "dt:type='string' dt:maxLength='255'";
    if (c == "BfnMemo")
        return "dt:type='string' dt:maxLength='536870910' rs:long='true'";
    if (c == "BfnErstellDatum" || c == "LastChange")
        return "dt:type='dateTime' rs:dbtype='variantdate' dt:maxLength='16' rs:fixedlength='true'";
    if (c == "mGUID")
        return "dt:type='uuid' dt:maxLength='16' rs:fixedlength='true'";
    return "dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'";
}

void writeMember(const QString &path, int rows)
{
    QByteArray x;
    // Room for 420 bytes a row, 21,008,192 bytes at 50,000 rows, so that appending seldom has to
    // move the buffer; a wrong estimate costs only time.
    x.reserve(rows * 420 + 8192);
    x += "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\n"
         "\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
         "\txmlns:rs='urn:schemas-microsoft-com:rowset'\n\txmlns:z='#RowsetSchema'>\n"
         "<s:Schema id='RowsetSchema'>\n\t<s:ElementType name='row' content='eltOnly' "
         "rs:updatable='true'>\n";
    int number = 0;
    for (const char *c : kColumns) {
        x += "\t\t<s:AttributeType name='" + QByteArray(c) + "' rs:number='" +
             QByteArray::number(++number) +
             "' rs:nullable='true' rs:writeunknown='true' "
             "rs:basetable='tbBefund' rs:basecolumn='" +
             c + "'>\n\t\t\t<s:datatype " + datatypeOf(c) + "/>\n\t\t</s:AttributeType>\n";
    }
    x += "\t\t<s:extends type='rs:rowbase'/>\n\t</s:ElementType>\n</s:Schema>\n<rs:data>\n";
    for (int i = 1; i <= rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Values are quoted with apostrophes, so those inside the memo are written as &apos;. The
        // line break is written as character references because an XML reader turns a literal one
        // in an attribute into blanks. Row 41 gets BfnAsgNr 2, BfnKurzansprache 41 and
        // BfnDatierung 2, and its mGUID ends in 100000000041: the large base keeps that group at
        // twelve digits.
        x += "\t<z:row BfnID='" + n + "' BfnNr='" + n + "a' BfnAsgNr='" +
             QByteArray::number(i % 40 + 1) +
             "' BfnMemo='Grube, verfüllt mit dunkelbraunem Lehm, darin Holzkohle und "
             "Keramikscherben&#xd;&#xa;Sohle &apos;flach&apos;, Ränder unscharf, gestört durch "
             "Befund " +
             n + "' BfnLage='Fläche Süd, Planum 2' BfnKurzansprache='" +
             QByteArray::number(i % 97) + "' BfnDatierung='" + QByteArray::number(i % 13) +
             "' BfnJahrVon='-800' BfnJahrBis='-450' BfnErstellDatum='2024-06-03T00:00:00' "
             "BfnBearbeiterIn='3' BfnAenID='0' Sort1='" +
             n +
             "' Sort2='a' Sort3='0' "
             "mGUID='{6F9619FF-8B86-D011-B42D-" +
             QByteArray::number(100000000000LL + i) + "}' LastChange='2026-11-30T14:05:33'/>\n";
    }
    x += "</rs:data>\n</xml>\n";
    QFile f(path);
    // A short write counts as a failure too, since timings over a truncated member would mean
    // nothing.
    if (!f.open(QIODevice::WriteOnly) || f.write(x) != x.size()) {
        std::fprintf(stderr, "bench_rowset_xml: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

void OpenMember(benchmark::State &state)
{
    for (auto _ : state) {
        // The recordset lives inside the loop, so freeing it is part of the measured time.
        Recordset rs = RowsetXml::open(g_file);
        benchmark::DoNotOptimize(rs.recordCount());
    }
    state.counters["rows"] = g_rows;
}

void SaveMember(benchmark::State &state)
{
    // Opened once outside the loop, so reading is not timed. The saves go to a second path beside
    // the member, which leaves g_file unchanged for the other rows.
    Recordset rs = RowsetXml::open(g_file);
    const QString copy = g_file + QStringLiteral(".neu");
    for (auto _ : state) {
        // Puts every iteration at the same starting row, wherever the save before it left the
        // cursor.
        rs.moveFirst();
        RowsetXml::save(rs, copy);
    }
    state.counters["MB"] = double(QFileInfo(copy).size()) / (1024 * 1024);
}

void BareXmlPass(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(g_file);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader xml(&f);
        qsizetype chars = 0;
        // atEnd() also turns true on a parse error, so the loop ends on a malformed file as well.
        // The sum of lengths gives the attribute reads a result that must be computed.
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                for (const QXmlStreamAttribute &a : xml.attributes())
                    chars += a.value().size();
            }
        }
        benchmark::DoNotOptimize(chars);
    }
}

} // namespace

BENCHMARK(OpenMember)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));
BENCHMARK(SaveMember)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));
BENCHMARK(BareXmlPass)->Unit(benchmark::kMillisecond)->Iterations(BenchFixture::iterations(3));

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        // The argument stays in argv. Nothing here calls ReportUnrecognizedArguments, which would
        // reject it. Text that is no number gives 0 and so a member without rows.
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            g_rows = std::atoi(argv[i] + 7);
    }
    benchmark::Initialize(&argc, argv);
    // Must outlive the benchmark run: its destructor deletes the directory with the member and the
    // saved copy.
    QTemporaryDir dir;
    g_file = dir.filePath(QStringLiteral("Befund.xml"));
    writeMember(g_file, g_rows);
    std::fprintf(stderr, "bench_rowset_xml: %d rows, %.1f MB\n", g_rows,
                 double(QFileInfo(g_file).size()) / (1024 * 1024));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
