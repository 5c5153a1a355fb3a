// Speed of reading a saved search (".ast") of many keys, as "Suche laden"
// reads it before it applies its criteria:
//
//   bench_saved_search [--benchmark_filter=...]
//
// ParseKeys/<n>: a file of n keys in one collection section, the program's
//   own "item=id" lines; the rows of 12,500 to 100,000 keys show how the
//   time grows with the keys (target: linear, 100,000 keys < 0.5 s).
// ParseSections/<n>: the same keys over n / 10 sections of ten keys each.

#include "BenchFixture.h"
#include "search/SavedSearchFile.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

QByteArray savedSearch(int keys, int keysPerSection)
{
    QByteArray bytes;
    bytes.reserve(keys * 24);
    for (int k = 0; k < keys; ++k) {
        if (k % keysPerSection == 0)
            bytes += "[Details" + QByteArray::number(k / keysPerSection) + "]\r\n";
        bytes += "Detail " + QByteArray::number(k) + '=' + QByteArray::number(k) + "\r\n";
    }
    return bytes;
}

void parse(benchmark::State &state, int keysPerSection)
{
    const int keys = int(state.range(0));
    const QByteArray bytes = savedSearch(keys, keysPerSection);
    qsizetype read = 0;
    for (auto _ : state) {
        const SavedSearchFile f = SavedSearchFile::parse(bytes);
        read = 0;
        for (const SavedSearchFile::Section &s : f.sections())
            read += s.entries.size();
    }
    if (read != keys)
        state.SkipWithError("keys lost");
    state.SetComplexityN(keys);
    state.counters["keys"] = double(read);
}

void ParseKeys(benchmark::State &state) { parse(state, 1 << 30); }
void ParseSections(benchmark::State &state) { parse(state, 10); }

} // namespace

BENCHMARK(ParseKeys)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(ParseSections)->Arg(12500)->Arg(25000)->Arg(50000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
