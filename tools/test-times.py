#!/usr/bin/env python3
"""Where the last test run's time went (beside tools/build-times.py).

    tools/test-times.py [build folder]

Reads ctest's log of the last run (Testing/Temporary/LastTest.log) and the GoogleTest
reports its shards wrote (Testing/gtest/*.xml) and prints:
- per test executable: its shards, cases, the shards' wall time summed, the cases' own
  time summed, and the rest (process start, Qt, the test main, once-a-process fixture
  work and the end of the process);
- per database kind: cases, their time, the median and the 90th-percentile case, and the
  database fixtures' average set-up and tear-down (the part of a case's time before its
  first statement and after its last);
- the twenty slowest cases.
Times are wall times of processes that ran side by side (ctest -j), so the sums are
about the cores' time, not the run's; the last line gives the run's own length when the
log has it.
"""
import collections
import os
import signal
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ctest_log  # noqa: E402


def exe_of(run):
    """The test executable of a ctest test: a shard's, or the program its command runs."""
    if run.executable and run.executable.startswith('tst_'):
        return run.executable
    return run.name.rpartition('/')[0] or run.name


def ninetieth(values):
    """The value that nine tenths of the values do not exceed (nearest rank)."""
    ordered = sorted(values)
    return ordered[max(0, -(-9 * len(ordered) // 10) - 1)]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    runs = ctest_log.read_log(build)
    if not runs:
        print('no tests in the last run')
        return 1

    per_exe = collections.OrderedDict()
    kinds = collections.OrderedDict((k, [0, 0.0, [], [], []])
                                    for k in ('SQLite', 'PostgreSQL', 'no database'))
    all_cases = []
    unreported = []
    for run in runs:
        row = per_exe.setdefault(exe_of(run), [0, 0, 0.0, 0.0])
        row[0] += 1
        row[2] += run.seconds
        cases = ctest_log.read_cases(build, run)
        if cases is None:
            unreported.append(run.name)
            continue
        row[1] += len(cases)
        row[3] += sum(c.seconds for c in cases)
        for c in cases:
            k = kinds[c.kind]
            k[0] += 1
            k[1] += c.seconds
            k[4].append(c.seconds)
            if 'setup_ms' in c.properties:
                k[2].append(float(c.properties['setup_ms']))
            if 'teardown_ms' in c.properties:
                k[3].append(float(c.properties['teardown_ms']))
            all_cases.append((c.seconds, exe_of(run), c.name))

    print('%-22s %6s %6s %9s %9s %9s %6s' % ('executable', 'tests', 'cases', 'wall s',
                                             'cases s', 'rest s', 'rest %'))
    total = [0, 0, 0.0, 0.0]
    for exe, (shards, cases, wall, own) in sorted(per_exe.items(), key=lambda i: -i[1][2]):
        rest = max(wall - own, 0.0)
        print('%-22s %6d %6d %9.1f %9.1f %9.1f %5.0f%%' % (
            exe, shards, cases, wall, own, rest, 100.0 * rest / wall if wall else 0))
        total = [total[0] + shards, total[1] + cases, total[2] + wall, total[3] + own]
    rest = max(total[2] - total[3], 0.0)
    print('%-22s %6d %6d %9.1f %9.1f %9.1f %5.0f%%' % (
        'all', total[0], total[1], total[2], total[3], rest,
        100.0 * rest / total[2] if total[2] else 0))

    print()
    print('%-12s %6s %9s %9s %9s %9s %14s %14s' % ('database', 'cases', 'cases s', 'avg ms',
                                                    'median ms', 'p90 ms', 'avg set-up ms',
                                                    'avg tear-down'))
    for kind, (n, secs, setups, teardowns, each) in kinds.items():
        if not n:
            continue
        print('%-12s %6d %9.1f %9.1f %9.1f %9.1f %14s %14s' % (
            kind, n, secs, 1000.0 * secs / n, 1000.0 * statistics.median(each),
            1000.0 * ninetieth(each),
            '%.1f (%d)' % (sum(setups) / len(setups), len(setups)) if setups else '-',
            '%.1f' % (sum(teardowns) / len(teardowns)) if teardowns else '-'))

    print()
    print('twenty slowest cases')
    for secs, exe, name in sorted(all_cases, reverse=True)[:20]:
        print('%8.2f s  %-18s %s' % (secs, exe, name))

    if unreported:
        print()
        print('without a report (not a shard, or ended early): ' + ', '.join(unreported))
    wall = ctest_log.run_seconds(build)
    if wall is not None:
        print()
        print('the run: %.1f s' % wall)
    return 0


if __name__ == '__main__':
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
