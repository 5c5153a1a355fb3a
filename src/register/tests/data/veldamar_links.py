#!/usr/bin/env python3
"""Checks the references inside a Veldamar data backup.

    python3 veldamar_links.py <backup.xml>

Every step-data row names a step of the document; every cut id that is not
the nil GUID names a cut of the section anschnitte; every vorgang_id is the
case's id; the id of each row (its first attribute) occurs once in its
section. Prints "ok" and exits 0, else prints each fault and exits 1.
"""
import sys
import xml.etree.ElementTree as ET

NIL = "00000000-0000-0000-0000-000000000000"


def main(path):
    root = ET.parse(path).getroot()
    faults = []
    case = root.find("vorgang")
    case_id = case.get("vorgang_id") if case is not None else None
    if case_id is None:
        faults.append("no case id")
    steps = {s.get("dokuschritt_id") for s in root.iter("dokuschritt")}
    cuts = {c.get("anschnitt_id") for c in root.iter("anschnitt")}
    data = root.find("dokuschrittdaten")
    for row in (data if data is not None else []):
        step = row.findtext("dokuschritt_id")
        if step not in steps:
            faults.append("step-data row %s names no step (%s)" % (row.get("dokuschrittdaten_id"), step))
    for section in ("befundkontext", "fundkontext", "dokuschrittdaten"):
        element = root.find(section)
        for row in (element if element is not None else []):
            cut = row.findtext("anschnitt_id")
            if cut is not None and cut != NIL and cut not in cuts:
                faults.append("%s row names no cut (%s)" % (section, cut))
    for element in root.iter():
        value = element.get("vorgang_id")
        if element.tag != "vorgang" and value is not None and value != case_id:
            faults.append("%s names another case (%s)" % (element.tag, value))
    for section in root:
        if section.tag == "vorgang":
            continue
        seen = set()
        for row in section:
            if not row.attrib:
                continue
            first = next(iter(row.attrib.values()))
            if first in seen:
                faults.append("%s: id %s twice" % (section.tag, first))
            seen.add(first)
    for fault in faults:
        print(fault)
    if not faults:
        print("ok")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
