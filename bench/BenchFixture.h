#pragma once

#include <QtGlobal>

// The one setting every benchmark honours: SEDIMO_BENCH_SMALLEST=1 (tools/bench-once.sh, run
// by CI) asks for the smallest fixture. Each row then runs once on the least data that still
// takes every one of its code paths, and no target is compared: the run shows that each
// fixture still builds and each row still works, not how fast.
//
// A benchmark honours it in three places:
//   - each count of its fixture as  const int kFinds = BenchFixture::size(50000, 50);
//     the least keeps what a row relies on (a second page, a neighbour on every side, one row
//     of each kind), and counts that depend on each other stay in proportion;
//   - a fixed count of iterations as  ->Iterations(BenchFixture::iterations(3));
//   - each row stands alone: it builds or resets what it reads, so that a filter choosing it
//     alone (--benchmark_filter) runs it as in the whole program.
// BenchDatabases' rows (addRow, runGuarded) need nothing more: under the setting the target
// table is left out.
namespace BenchFixture {

// True under SEDIMO_BENCH_SMALLEST=1.
inline bool smallest()
{
    static const bool on = qEnvironmentVariableIntValue("SEDIMO_BENCH_SMALLEST") != 0;
    return on;
}

// A count of the fixture: full for a measurement, least under the smallest setting.
template <class T> inline T size(T full, T least)
{
    return smallest() ? least : full;
}

// The iterations of a row with a fixed count: one under the smallest setting.
inline int iterations(int full)
{
    return smallest() ? 1 : full;
}

} // namespace BenchFixture
