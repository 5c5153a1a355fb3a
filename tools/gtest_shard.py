#!/usr/bin/env python3
"""Runs one ctest shard of a GoogleTest executable: every n-th of its cases in one process.
When the process dies inside a case (a crash, an abort, an exit), the shard's cases that had
not started yet run again in a process of their own, as often as it takes, so that one crash
hides no other case's result. The shard fails when any of its processes failed.

    tools/gtest_shard.py --shard I/N [--cases LIST] EXE [gtest arguments...]

LIST is the executable's --gtest_list_tests output (cmake/SedimoShards.cmake keeps it beside
the executable); without it the cases are listed by the executable when needed.
Also a module: tools/test-failures.py finds the cases of a shard that did not run with it.
"""
import os
import re
import signal
import subprocess
import sys

RUN = re.compile(r'^\[ RUN +\] (\S+)$')
END = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+?)(?:, where .*)? \(\d+ ms\)$")
PREFIX = 'gtest_shard: '


def parse_listing(lines):
    """The full case names of a --gtest_list_tests output, in the order they run."""
    cases = []
    suite = None
    for raw in lines:
        line = raw.rstrip('\n')
        if not line.strip() or line.startswith('QStandardPaths:'):
            continue
        if not line.startswith(' '):
            suite = line.split('#', 1)[0].strip()
        elif suite is not None:
            cases.append(suite + line.split('#', 1)[0].strip())
    return cases


def _disabled(name):
    suite, _, case = name.partition('.')
    return (case.startswith('DISABLED_') or suite.startswith('DISABLED_')
            or '/DISABLED_' in '/' + suite or '/DISABLED_' in '/' + case)


def shard_cases(cases, index, total):
    """The cases that GoogleTest's sharding gives to shard index of total: the runnable
    (not disabled) cases dealt out in turn."""
    runnable = [c for c in cases if not _disabled(c)]
    return [c for i, c in enumerate(runnable) if i % total == index]


def parse_shard(text):
    index, _, total = text.partition('/')
    return int(index), int(total)


def command_shard(argv):
    """The shard spec, the list file and the executable of a wrapper command line (as the
    ctest log names it); None when the command is not this wrapper's."""
    if not argv or not any(os.path.basename(a) == 'gtest_shard.py' for a in argv[:2]):
        return None
    args = argv[argv.index(next(a for a in argv if a.endswith('gtest_shard.py'))) + 1:]
    shard = cases = None
    while args and args[0].startswith('--'):
        if args[0] == '--shard':
            shard = parse_shard(args[1])
        elif args[0] == '--cases':
            cases = args[1]
        args = args[2:]
    if shard is None or not args:
        return None
    return shard, cases, args[0]


def _listing(exe, extra, list_file):
    if list_file and not [a for a in extra if a.startswith('--gtest_filter')]:
        try:
            with open(list_file, encoding='utf-8', errors='replace') as f:
                return parse_listing(f)
        except OSError:
            pass
    env = dict(os.environ)
    env.pop('GTEST_TOTAL_SHARDS', None)
    env.pop('GTEST_SHARD_INDEX', None)
    out = subprocess.run([exe, '--gtest_list_tests'] + extra, env=env, capture_output=True,
                         text=True, errors='replace', check=False)
    return parse_listing(out.stdout.splitlines())


def _run(command, env):
    """Runs one process, passing its output through; returns its exit code, the cases it
    started and the case it was inside when it ended (None when none)."""
    started = []
    inside = None
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    for raw in proc.stdout:
        sys.stdout.buffer.write(raw)
        sys.stdout.flush()
        line = raw.decode('utf-8', 'replace').rstrip('\r\n')
        m = RUN.match(line)
        if m:
            started.append(m.group(1))
            inside = m.group(1)
            continue
        m = END.match(line)
        if m and m.group(2) == inside:
            inside = None
    return proc.wait(), started, inside


def _how(code):
    if code < 0:
        try:
            return 'signal %s' % signal.Signals(-code).name
        except ValueError:
            return 'signal %d' % -code
    return 'exit code %d' % code


def main(argv):
    spec = command_shard([sys.argv[0]] + argv)
    if spec is None:
        sys.exit(__doc__)
    (index, total), list_file, exe = spec
    extra = argv[argv.index(exe) + 1:]
    env = dict(os.environ)
    env['GTEST_TOTAL_SHARDS'] = str(total)
    env['GTEST_SHARD_INDEX'] = str(index)
    code, started, inside = _run([exe] + extra, env)
    failed = code != 0
    crashed = []
    planned = None
    while code != 0 and (inside is not None or code < 0):
        crashed.append((inside, _how(code)))
        if planned is None:
            planned = shard_cases(_listing(exe, extra, list_file), index, total)
        done = set(started)
        remaining = [c for c in planned if c not in done]
        if not remaining:
            break
        print('%sthe process died inside %s (%s); the shard\'s other %d cases run on' %
              (PREFIX, inside or 'no case', _how(code), len(remaining)), flush=True)
        # The rest runs without sharding, named by a filter (the later cases of the shard).
        rest_env = dict(os.environ)
        rest_env.pop('GTEST_TOTAL_SHARDS', None)
        rest_env.pop('GTEST_SHARD_INDEX', None)
        filtered = [a for a in extra if not a.startswith('--gtest_filter')]
        code, more, inside = _run([exe, '--gtest_filter=' + ':'.join(remaining)] + filtered,
                                  rest_env)
        failed = failed or code != 0
        if not more:
            break
        started += more
    for case, how in crashed:
        print('%sdied inside %s (%s)' % (PREFIX, case or 'no case', how), flush=True)
    return 1 if failed else 0


if __name__ == '__main__':
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main(sys.argv[1:]))
