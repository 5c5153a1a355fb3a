#!/usr/bin/env python3
"""What the failed test cases of the last ctest run printed, each from its start to its
end (at most 60 lines a case), for the end of ./test.sh: a CI log that keeps only its
last lines then still shows why a run failed.

    tools/test-failures.py [build folder]

A ctest test is a shard of many cases; a shard that failed without a failing case
(it crashed, or was stopped at its time limit) shows the case it was in and its last
lines.
"""
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ctest_log  # noqa: E402

MAX_LINES = 60
_RUN = re.compile(r'^\[ RUN +\] (\S+)$')
_END = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+?)(?:, where .*)? \(\d+ ms\)$")


def failed_blocks(output):
    """The failed cases' blocks of a test's output, and the block of a case that began
    and never ended (None when every case ended)."""
    blocks = []
    current = None
    for line in output:
        m = _RUN.match(line)
        if m:
            current = [line]
            continue
        if current is not None:
            current.append(line)
            m = _END.match(line)
            if m:
                if m.group(1) == 'FAILED':
                    blocks.append(current)
                current = None
    return blocks, current


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else 'build'
    try:
        runs = ctest_log.read_log(build)
    except OSError:
        return 0
    failed = [r for r in runs if r.passed is False]
    if not failed:
        return 0
    print()
    print('test.sh: what the failed tests printed')
    for run in failed:
        blocks, unfinished = failed_blocks(run.output)
        for block in blocks:
            print('--- %s: %s' % (run.name, block[0].split('] ', 1)[1]))
            print('\n'.join(block[:MAX_LINES]))
        if unfinished is not None:
            print('--- %s: ended inside %s' % (run.name, unfinished[0].split('] ', 1)[1]))
            print('\n'.join(unfinished[-MAX_LINES:]))
        elif not blocks:
            print('--- %s: failed without a failed case; its last lines:' % run.name)
            print('\n'.join(run.output[-MAX_LINES:]))
    return 0


if __name__ == '__main__':
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
