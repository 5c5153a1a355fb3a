#!/usr/bin/env python3
"""A shard whose process dies inside one case still runs its other cases, and the end of the
run names both the case it died in and another case that failed.

    tools/tests/crashed_shard.py <test executable built with the shared test main>

Uses the test main's switches SEDIMO_TEST_CRASH_IN and SEDIMO_TEST_FAIL_IN on the file
database's cases of the executable, as shard 0 of 2."""
import importlib.util
import os
import subprocess
import sys

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, TOOLS)
import gtest_shard  # noqa: E402

spec = importlib.util.spec_from_file_location('test_failures',
                                              os.path.join(TOOLS, 'test-failures.py'))
test_failures = importlib.util.module_from_spec(spec)
spec.loader.exec_module(test_failures)

problems = []


def check(ok, what):
    if not ok:
        problems.append(what)


def main():
    exe = sys.argv[1]
    flt = '--gtest_filter=*/SQLite'
    listing = subprocess.run([exe, '--gtest_list_tests', flt], capture_output=True, text=True,
                             check=True).stdout.splitlines()
    planned = gtest_shard.shard_cases(gtest_shard.parse_listing(listing), 0, 2)
    if len(planned) < 4:
        sys.exit('the executable has too few file database cases for the check: %d' % len(planned))
    crash, failing, last = planned[1], planned[2], planned[-1]
    env = dict(os.environ, SEDIMO_TEST_CRASH_IN=crash, SEDIMO_TEST_FAIL_IN=failing,
               QT_QPA_PLATFORM='offscreen')
    run = subprocess.run([sys.executable, os.path.join(TOOLS, 'gtest_shard.py'), '--shard', '0/2',
                          exe, flt], env=env, capture_output=True, text=True, errors='replace')
    lines = run.stdout.splitlines()
    check(run.returncode != 0, 'the shard passed although a case crashed')
    started = [m.group(1) for m in map(gtest_shard.RUN.match, lines) if m]
    check(started == planned, 'the cases run were %s, not the shard\'s %s' % (started, planned))
    check(any(l.startswith('[       OK ] ' + last + ' (') for l in lines),
          'the shard\'s last case %s did not pass after the crash' % last)
    blocks, unfinished = test_failures.failed_blocks(lines)
    failed = [b[0].split('] ', 1)[1] for b in blocks]
    died = [b[0].split('] ', 1)[1] for b in unfinished]
    check(failed == [failing], 'the failed cases named are %s, not %s' % (failed, failing))
    check(died == [crash], 'the cases named as died in are %s, not %s' % (died, crash))
    check(any(l == 'gtest_shard: died inside %s (signal SIGABRT)' % crash for l in lines),
          'the shard\'s end does not name the case it died in')
    if problems:
        print(run.stdout[-6000:])
        print('\n'.join('FAILED: ' + p for p in problems))
        return 1
    print('the crashed shard ran its %d cases and named %s and %s' % (len(planned), crash, failing))
    return 0


if __name__ == '__main__':
    sys.exit(main())
