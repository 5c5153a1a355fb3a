"""Reads what the last ctest run left in a build folder: Testing/Temporary/LastTest.log
(each ctest test's output, wall time and result) and the GoogleTest XML report each shard
wrote into Testing/gtest/ (each case's time and the fixtures' set-up and tear-down times).
Shared by tools/test-times.py and tools/test-failures.py."""
import os
import re
import shlex
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gtest_shard  # noqa: E402

_START = re.compile(r'^\d+/\d+ Test: (.+)$')
_TIME = re.compile(r'^Test time =\s*([0-9.]+) sec')
_RESULT = re.compile(r'^Test (Passed|Failed|Not Run)|^Test Failed|^Test Passed')


class Run:
    """One ctest test (a shard) of the last run."""

    def __init__(self, name):
        self.name = name
        self.output = []
        self.seconds = 0.0
        self.passed = None
        self.executable = None
        self.command = []

    def ended(self):
        """Whether GoogleTest got to the end of the shard (and wrote its report): a
        shard that crashed or was stopped did not."""
        return any(l.startswith('[==========]') and ' ran.' in l for l in self.output)


def read_log(build):
    """The ctest tests (shards) of the last run, in the order of the log."""
    path = os.path.join(build, 'Testing', 'Temporary', 'LastTest.log')
    runs = []
    current = None
    in_output = False
    with open(path, encoding='utf-8', errors='replace') as log:
        for raw in log:
            line = raw.rstrip('\n')
            m = _START.match(line)
            if m:
                current = Run(m.group(1).strip())
                runs.append(current)
                in_output = False
                continue
            if current is None:
                continue
            if line.startswith('Command: "'):
                try:
                    current.command = shlex.split(line[len('Command: '):])
                except ValueError:
                    current.command = [line.split('"')[1]]
                # A shard run through tools/gtest_shard.py is named by its executable.
                spec = gtest_shard.command_shard(current.command)
                exe = spec[2] if spec else current.command[0]
                current.executable = os.path.basename(exe)
                continue
            if line == 'Output:':
                in_output = True
                continue
            if in_output:
                if line.startswith('<end of output>'):
                    in_output = False
                elif not line.startswith('-' * 20):
                    current.output.append(line)
                continue
            m = _TIME.match(line)
            if m:
                current.seconds = float(m.group(1))
            elif line.startswith('Test Passed'):
                current.passed = True
            elif line.startswith('Test Failed') or line.startswith('Test Not Run'):
                current.passed = False
    return runs


class Case:
    def __init__(self, name, seconds, properties, failed):
        self.name = name
        self.seconds = seconds
        self.properties = properties
        self.failed = failed

    @property
    def kind(self):
        if self.name.endswith('/PostgreSQL'):
            return 'PostgreSQL'
        if self.name.endswith('/SQLite'):
            return 'SQLite'
        return 'no database'


def xml_path(build, shard):
    """The XML report of a shard "tst_x/3" (or "tst_x/03")."""
    exe, _, index = shard.rpartition('/')
    return os.path.join(build, 'Testing', 'gtest', '%s-%d.xml' % (exe, int(index)))


_CASE_END = re.compile(r"^\[ +(OK|FAILED) +\] (\S+?)(?:, where .*)? \((\d+) ms\)$")


def cases_from_output(run):
    """The cases of a ctest test from GoogleTest's text output (no fixture times)."""
    cases = []
    for line in run.output:
        m = _CASE_END.match(line)
        if m:
            cases.append(Case(m.group(2), int(m.group(3)) / 1000.0, {}, m.group(1) == 'FAILED'))
    return cases


def read_cases(build, run):
    """The cases a ctest test ran: from a shard's XML report, else from the text
    output; None when it ran none to their end."""
    path = None
    try:
        int(run.name.rpartition('/')[2])
        path = xml_path(build, run.name)
    except ValueError:
        pass
    if not path or not run.ended() or not os.path.exists(path):
        cases = cases_from_output(run)
        return cases or None
    cases = []
    root = ET.parse(path).getroot()
    for case in root.iter('testcase'):
        if case.get('status') == 'notrun' or case.get('result') == 'skipped':
            continue
        props = {}
        for prop in case.iter('property'):
            props[prop.get('name')] = prop.get('value')
        # Properties recorded by a fixture appear as attributes in older reports.
        for key in ('setup_ms', 'teardown_ms'):
            if key in case.attrib:
                props[key] = case.get(key)
        name = '%s.%s' % (case.get('classname'), case.get('name'))
        failed = case.find('failure') is not None
        cases.append(Case(name, float(case.get('time', '0')), props, failed))
    return cases


def run_seconds(build):
    """The wall time of the last ./test.sh run of ctest, which test.sh notes beside the
    log; None when it is missing or older than the log."""
    tmp = os.path.join(build, 'Testing', 'Temporary')
    path = os.path.join(tmp, 'LastRunSeconds')
    log = os.path.join(tmp, 'LastTest.log')
    if not os.path.exists(path) or os.path.getmtime(path) + 5 < os.path.getmtime(log):
        return None
    with open(path) as f:
        return float(f.read().strip() or 0)
