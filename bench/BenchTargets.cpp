/*
 * Gathers each row's fastest time or its error during the run and prints them against the limits
 * at the end. Rows match by function name without arguments, so runs that differ only in arguments
 * share one figure. Lines come out in the order limit and compare were called.
 */
#include "BenchTargets.h"

#include <cstdio>
#include <unistd.h>

TargetReporter::TargetReporter()
    : benchmark::ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
{
}

void TargetReporter::limit(const std::string &row, double seconds, bool inclusive)
{
    m_targets.push_back({row, seconds, inclusive});
}

void TargetReporter::compare(const std::string &row)
{
    m_targets.push_back({row, 0, false});
}

void TargetReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &r : runs) {
        const std::string name = r.run_name.function_name;
        if (r.error_occurred) {
            m_errors[name] = r.error_message;
            continue;
        }
        // Aggregates are skipped because a standard deviation, for one, could be smaller than
        // every real run and pass for the best.
        if (r.run_type == Run::RT_Aggregate)
            continue;
        // The adjusted time is in the row's own unit: 250 in milliseconds, divided by 1000, gives
        // 0.25 s.
        const double seconds =
            r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        const auto it = m_best.find(name);
        if (it == m_best.end() || seconds < it->second)
            m_best[name] = seconds;
    }
}

void TargetReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\nTargets (best runs):\n");
    for (const Target &t : m_targets) {
        // An error outweighs any time measured in another repetition.
        const auto error = m_errors.find(t.row);
        if (error != m_errors.end()) {
            std::printf("  %-40s failed: %s\n", t.row.c_str(), error->second.c_str());
            continue;
        }
        const auto best = m_best.find(t.row);
        if (best == m_best.end())
            continue;
        const double ms = best->second * 1e3;
        // Zero is the mark compare leaves, so no verdict is printed.
        if (t.seconds == 0) {
            std::printf("  %-40s %9.1f ms (for comparison)\n", t.row.c_str(), ms);
            continue;
        }
        // A run of exactly 1 s against a 1 s limit passes only when inclusive.
        const bool ok = t.inclusive ? best->second <= t.seconds : best->second < t.seconds;
        std::printf("  %-40s %9.1f ms %s (target %s %g ms)\n", t.row.c_str(), ms,
                    ok ? "ok" : "MISSED", t.inclusive ? "<=" : "<", t.seconds * 1e3);
    }
}
