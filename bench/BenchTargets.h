#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Prints the usual table and then, under "Targets (best runs):", one line
// per target: the best run of the row against its limit, "ok" or "MISSED".
// A row that did not run (filtered out, or no server) prints nothing; a row
// that failed says so.
class TargetReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal.
    TargetReporter();
    // The row must take less than seconds (or at most, when inclusive).
    void limit(const std::string &row, double seconds, bool inclusive = false);
    // A row shown beside the targets for comparison, without a limit.
    void compare(const std::string &row);

    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    struct Target
    {
        std::string row;
        double seconds = 0; // 0: for comparison
        bool inclusive = false;
    };
    std::vector<Target> m_targets;
    std::map<std::string, double> m_best;
    std::map<std::string, std::string> m_errors;
};
