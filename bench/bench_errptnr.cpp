// Cost of a procedure's registration with the error reporter: every
// procedure of the program opens an ErrPtnr::Scope, so opening one must cost
// next to nothing; reading the trace happens only when an error is reported.
//
//   bench_errptnr [--benchmark_filter=...]
//
// ScopeOfAProcedure: a scope opened and closed (one call-trace entry).
// ScopeWithTwoParameters: the same with two parameter entries.
// TraceRead: the forty entries of a full trace read as the error dialog
//   reads them.

#include "BenchFixture.h"
#include "core/ErrPtnr.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void ScopeOfAProcedure(benchmark::State &state)
{
    ErrPtnr::resetForTests();
    const QString object = QStringLiteral("frmBfn");
    const QString declaration = QStringLiteral("Public Function leseDaten() As Boolean");
    for (auto _ : state) {
        ErrPtnr::Scope scope(object, declaration);
        benchmark::DoNotOptimize(&scope);
    }
}

void ScopeWithTwoParameters(benchmark::State &state)
{
    ErrPtnr::resetForTests();
    const QString object = QStringLiteral("Navigation");
    const QString declaration = QStringLiteral("Public Function getAsgZeit(AsgID As Long) As Long");
    for (auto _ : state) {
        ErrPtnr::Scope scope(object, declaration);
        scope.param(QStringLiteral("AsgID"), FieldValue(40))
            .param(QStringLiteral("Name"), FieldValue(QStringLiteral("x")));
        benchmark::DoNotOptimize(&scope);
    }
}

void TraceRead(benchmark::State &state)
{
    ErrPtnr::resetForTests();
    for (int i = 0; i < ErrPtnr::MaxEntries; ++i)
        ErrPtnr::CallStack(QStringLiteral("[M] Sub p%1()").arg(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(ErrPtnr::entries());
}

} // namespace

BENCHMARK(ScopeOfAProcedure);
BENCHMARK(ScopeWithTwoParameters);
BENCHMARK(TraceRead);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
