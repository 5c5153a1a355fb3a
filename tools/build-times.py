#!/usr/bin/env python3
"""Where a build's time went, from Ninja's own log (build/.ninja_log).

    tools/build-times.py [build folder]

Sums the duration of the last run of every output by what it is: the compile of each
target, its links, the precompiled headers, moc (AUTOMOC) and the rest. A job's duration is
wall time, so with as many jobs as cores (the default) the sums are about the cores' time;
the last line gives the whole build's wall time.
"""
import collections
import re
import signal
import sys


def category(output):
    target = re.search(r'CMakeFiles/([^/]+)\.dir/', output)
    name = output.rsplit('/', 1)[-1]
    if output.endswith('.gch') or (target and target.group(1).startswith('sedimo_pch')):
        return 'precompiled headers'
    if '_autogen' in output or name.endswith('_autogen') or 'timestamp' in name:
        return 'moc (AUTOMOC)'
    if target and output.endswith('.o'):
        # CI compiles the benchmarks with the rest: one line for all of them.
        if target.group(1).startswith('bench_'):
            return 'compile benchmarks'
        return 'compile ' + target.group(1)
    if name.endswith('.a'):
        return 'archive ' + ('benchmarks' if name.startswith('libbench_') else name)
    if name.endswith('.so'):
        return 'link ' + name
    if output.startswith('bin/'):
        return 'link ' + ('tests' if name.startswith('tst_') else
                          'benchmarks' if name.startswith('bench_') else name)
    return 'other'


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'build'
    last = {}
    with open(folder + '/.ninja_log') as log:
        for line in log:
            if line.startswith('#'):
                continue
            fields = line.rstrip('\n').split('\t')
            if len(fields) == 5:
                last[fields[3]] = (int(fields[0]), int(fields[1]))
    if not last:
        sys.exit('no jobs in ' + folder + '/.ninja_log')
    seconds = collections.Counter()
    jobs = collections.Counter()
    for output, (start, end) in last.items():
        seconds[category(output)] += (end - start) / 1000
        jobs[category(output)] += 1
    for name, total in seconds.most_common():
        print(f'{total:8.1f} s {jobs[name]:5d} jobs  {name}')
    span = max(e for _, e in last.values()) - min(s for s, _ in last.values())
    print(f'{sum(seconds.values()):8.1f} s {len(last):5d} jobs  all, '
          f'in {span / 1000:.0f} s of wall time')


signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # quietly, when cut short by head
main()
