#!/usr/bin/env python3
"""What the failed test cases of the last ctest run printed, each from its start to its
end (at most 60 lines a case), for the end of ./test.sh: a CI log that keeps only its
last lines then still shows why a run failed.

    tools/test-failures.py [build folder]

A ctest test is a shard of many cases; a shard whose process died inside a case (it
crashed, or was stopped at its time limit) shows the case it was in and its last lines. The
shard's other cases ran on in a process of their own (tools/gtest_shard.py), and their
failures are shown as well; cases of a failed shard that never ran are listed by name.
"""
import os
import re
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ctest_log  # noqa: E402
import gtest_shard  # noqa: E402

MAX_LINES = 60
_RUN = re.compile(r'^\[ RUN +\] (\S+)$')
_END = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+?)(?:, where .*)? \(\d+ ms\)$")


def failed_blocks(output):
    """The failed cases' blocks of a test's output, and the blocks of the cases that began
    and never ended (the process died inside them), in the order they ran."""
    blocks = []
    unfinished = []
    current = None
    for line in output:
        m = _RUN.match(line)
        if m:
            if current is not None:
                unfinished.append(current)
            current = [line]
            continue
        if current is not None:
            current.append(line)
            m = _END.match(line)
            if m:
                if m.group(1) == 'FAILED':
                    blocks.append(current)
                current = None
    if current is not None:
        unfinished.append(current)
    return blocks, unfinished


def not_run(run):
    """The cases of a shard that never started, by the shard's own list of cases; empty
    when the test is no shard of tools/gtest_shard.py or its list is gone."""
    spec = gtest_shard.command_shard(run.command)
    if spec is None or spec[1] is None:
        return []
    (index, total), list_file, _ = spec
    try:
        with open(list_file, encoding='utf-8', errors='replace') as f:
            planned = gtest_shard.shard_cases(gtest_shard.parse_listing(f), index, total)
    except OSError:
        return []
    started = {m.group(1) for m in map(_RUN.match, run.output) if m}
    return [c for c in planned if c not in started]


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
        for block in unfinished:
            print('--- %s: ended inside %s' % (run.name, block[0].split('] ', 1)[1]))
            print('\n'.join(block[-MAX_LINES:]))
        if not blocks and not unfinished:
            print('--- %s: failed without a failed case; its last lines:' % run.name)
            print('\n'.join(run.output[-MAX_LINES:]))
        missing = not_run(run)
        if missing:
            print('--- %s: %d cases did not run:' % (run.name, len(missing)))
            print('\n'.join(missing))
    return 0


if __name__ == '__main__':
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
