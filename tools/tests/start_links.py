#!/usr/bin/env python3
"""The program starts without the web engine and Qt Quick: neither the program nor one of the
build's own libraries it needs (those in its RUNPATH) has a NEEDED entry of Qt WebEngine,
Qt WebChannel, Qt Quick or Qt Qml. The registry window opens its web engine library itself.
With a pattern, the libraries whose names match it take their place (dxflib, which the drawing
reader's library brings at the first drawing read).

    tools/tests/start_links.py <program> [<library name pattern>]"""
import os
import re
import subprocess
import sys

LATE = re.compile(r'^libQt6(WebEngine\w*|WebChannel|Quick\w*|Qml\w*)\.so')


def dynamic(path):
    """The NEEDED names and RUNPATH folders of an ELF file (readelf -d)."""
    out = subprocess.run(['readelf', '-d', path], check=True, capture_output=True,
                         text=True).stdout
    needed = re.findall(r'\(NEEDED\)\s+Shared library: \[([^]]+)\]', out)
    runpath = [folder for found in re.findall(r'\((?:RUNPATH|RPATH)\)\s+Library r(?:un)?path: '
                                              r'\[([^]]*)\]', out)
               for folder in found.split(':') if folder]
    return needed, runpath


def late_entries(program, late=LATE):
    """(file, NEEDED name) of each entry that must wait for its window."""
    found, seen, queue = [], set(), [program]
    while queue:
        path = queue.pop()
        if path in seen:
            continue
        seen.add(path)
        needed, runpath = dynamic(path)
        for name in needed:
            if late.match(name):
                found.append((os.path.basename(path), name))
            for folder in runpath:
                own = os.path.join(folder, name)
                if os.path.isfile(own):
                    queue.append(own)
    return found


if __name__ == '__main__':
    entries = late_entries(sys.argv[1], re.compile(sys.argv[2]) if len(sys.argv) > 2 else LATE)
    for file, name in entries:
        print(f'{file} needs {name} at start', file=sys.stderr)
    sys.exit(1 if entries else 0)
