#!/usr/bin/env python3
"""Writes the map symbol fonts "Signat" (data/fonts/Signat.ttf) and
"Sedimo_Sym" (data/fonts/Sedimo_Sym.ttf, the point symbols of the map
window: the same glyphs under the second family name).

Symbol number N of the symbol table is the character U+00NN of this font.
Every printable code from U+0021 to U+00FF has a glyph of its own: one of
eight outlines (circle, square, triangles up and down, diamond, hexagon,
star, cross) in one of four styles (filled, ring, ring with a centre dot,
ring with a bar), in one of seven sizes. U+0020 is an empty glyph.

The font is a plain TrueType file built with the standard library only, so
that it can be made again on any machine with Python 3:

    tools/make-signat-font.py [--family NAME] [output path]
    tools/make-signat-font.py [--family NAME] --check path   (exit 1 when the file differs)

NAME is "Signat" (the default) or "Sedimo_Sym".

The output is byte-for-byte the same on every run (fixed dates).
"""

import math
import os
import struct
import sys

UNITS = 1000
ASCENT = 800
DESCENT = 200
ADVANCE = 1000
CENTRE = (500, 300)
RADIUS = 380
FIRST, LAST = 0x20, 0xFF


def polygon(kind, cx, cy, r):
    """The outline's corners, counter-clockwise, as floats."""
    def regular(n, start):
        return [(cx + r * math.cos(start + 2 * math.pi * k / n),
                 cy + r * math.sin(start + 2 * math.pi * k / n)) for k in range(n)]

    if kind == 0:  # circle
        return regular(32, 0.0)
    if kind == 1:  # square
        s = r * 0.8
        return [(cx - s, cy - s), (cx + s, cy - s), (cx + s, cy + s), (cx - s, cy + s)]
    if kind == 2:  # triangle, point up
        return regular(3, math.pi / 2)
    if kind == 3:  # triangle, point down
        return regular(3, -math.pi / 2)
    if kind == 4:  # diamond
        return regular(4, 0.0)
    if kind == 5:  # hexagon
        return regular(6, 0.0)
    if kind == 6:  # five-pointed star
        pts = []
        for k in range(10):
            rr = r if k % 2 == 0 else r * 0.42
            a = math.pi / 2 + math.pi * k / 5
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        return pts
    # cross
    a, b = r, r * 0.3
    return [(cx + b, cy - a), (cx + b, cy - b), (cx + a, cy - b), (cx + a, cy + b),
            (cx + b, cy + b), (cx + b, cy + a), (cx - b, cy + a), (cx - b, cy + b),
            (cx - a, cy + b), (cx - a, cy - b), (cx - b, cy - b), (cx - b, cy - a)]


def rounded(points):
    return [(int(round(x)), int(round(y))) for x, y in points]


def filled(points):
    # TrueType fills the area to the right of a contour: clockwise outside.
    return rounded(list(reversed(points)))


def hole(points):
    return rounded(points)


def symbol_contours(code):
    i = code - (FIRST + 1)
    kind = i % 8
    style = (i // 8) % 4
    scale = 1.0 - 0.08 * ((i // 32) % 7)
    cx, cy = CENTRE
    r = RADIUS * scale
    outer = polygon(kind, cx, cy, r)
    if style == 0:
        return [filled(outer)]
    contours = [filled(outer), hole(polygon(kind, cx, cy, r * 0.7))]
    if style == 2:
        contours.append(filled(polygon(0, cx, cy, r * 0.22)))
    elif style == 3:
        w, h = r * 0.75, r * 0.12
        contours.append(filled([(cx - w, cy - h), (cx + w, cy - h),
                                (cx + w, cy + h), (cx - w, cy + h)]))
    return contours


def notdef_contours():
    return [filled([(100, 0), (900, 0), (900, 700), (100, 700)]),
            hole([(170, 70), (830, 70), (830, 630), (170, 630)])]


def glyph_data(contours):
    if not contours:
        return b"", (0, 0, 0, 0), 0
    xs = [x for c in contours for x, _ in c]
    ys = [y for c in contours for _, y in c]
    box = (min(xs), min(ys), max(xs), max(ys))
    out = struct.pack(">hhhhh", len(contours), *box)
    end = -1
    for c in contours:
        end += len(c)
        out += struct.pack(">H", end)
    out += struct.pack(">H", 0)  # no instructions
    points = [p for c in contours for p in c]
    out += bytes([0x01] * len(points))  # every point on the curve, long deltas
    px = py = 0
    for x, _ in points:
        out += struct.pack(">h", x - px)
        px = x
    for _, y in points:
        out += struct.pack(">h", y - py)
        py = y
    while len(out) % 4:
        out += b"\0"
    return out, box, len(points)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def cmap_table(count):
    # Format 4: one segment U+0020..U+00FF onto glyphs 1.., and the end mark.
    seg = 2
    delta = (1 - FIRST) & 0xFFFF
    body = struct.pack(">HHHHHHH", 4, 16 + 8 * seg, 0, seg * 2, 4, 1, 0)
    body += struct.pack(">HH", LAST, 0xFFFF) + struct.pack(">H", 0)
    body += struct.pack(">HH", FIRST, 0xFFFF)
    body += struct.pack(">HH", delta, 1)
    body += struct.pack(">HH", 0, 0)
    assert count == LAST - FIRST + 2
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + body


FAMILIES = ("Signat", "Sedimo_Sym")


def name_table(family):
    names = {0: "Made by tools/make-signat-font.py", 1: family, 2: "Regular",
             3: family + " Regular 1.0", 4: family, 5: "Version 1.0", 6: family}
    records, strings = b"", b""
    for nid, text in names.items():
        data = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(data), len(strings))
        strings += data
    return struct.pack(">HHH", 0, len(names), 6 + 12 * len(names)) + records + strings


def build(family="Signat"):
    glyphs = [glyph_data(notdef_contours()), glyph_data([])]
    glyphs += [glyph_data(symbol_contours(c)) for c in range(FIRST + 1, LAST + 1)]
    count = len(glyphs)

    glyf, loca = b"", []
    for data, _, _ in glyphs:
        loca.append(len(glyf))
        glyf += data
    loca.append(len(glyf))
    boxes = [b for d, b, _ in glyphs if d]
    x_min = min(b[0] for b in boxes)
    y_min = min(b[1] for b in boxes)
    x_max = max(b[2] for b in boxes)
    y_max = max(b[3] for b in boxes)
    max_points = max(n for _, _, n in glyphs)
    max_contours = max(struct.unpack(">h", d[:2])[0] for d, _, _ in glyphs if d)

    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B,
                       UNITS, 0, 0, x_min, y_min, x_max, y_max, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, ASCENT, -DESCENT, 0, ADVANCE,
                       0, 0, x_max, 1, 0, 0, 0, 0, 0, 0, 0, count)
    hmtx = b"".join(struct.pack(">Hh", ADVANCE, b[0] if d else 0) for d, b, _ in glyphs)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, max_points, max_contours,
                       0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    os2 = struct.pack(">HhHHH" + "h" * 10 + "h10sIIII4sHHHhhhHHIIhhHHH",
                      4, ADVANCE, 400, 5, 0,
                      650, 600, 0, 75, 650, 600, 0, 350, 50, 250,
                      0, bytes(10), 1, 0, 0, 0, b"SDMO", 0x0040, FIRST, LAST,
                      ASCENT, -DESCENT, 0, ASCENT, DESCENT, 1, 0, 500, 700, 0x20, 0x20, 0)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    tables = {
        b"OS/2": os2, b"cmap": cmap_table(count), b"glyf": glyf, b"head": head,
        b"hhea": hhea, b"hmtx": hmtx, b"loca": struct.pack(">%dI" % len(loca), *loca),
        b"maxp": maxp, b"name": name_table(family), b"post": post,
    }

    tags = sorted(tables)
    n = len(tags)
    power = 1 << (n.bit_length() - 1)
    header = struct.pack(">IHHHH", 0x00010000, n, power * 16, power.bit_length() - 1,
                         n * 16 - power * 16)
    offset = 12 + 16 * n
    directory, body = b"", b""
    head_offset = 0
    for tag in tags:
        data = tables[tag]
        if tag == b"head":
            head_offset = offset
        directory += struct.pack(">4sIII", tag, checksum(data), offset, len(data))
        padded = data + b"\0" * (-len(data) % 4)
        body += padded
        offset += len(padded)
    font = bytearray(header + directory + body)
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjust)
    return bytes(font)


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args = sys.argv[1:]
    family = "Signat"
    if len(args) >= 2 and args[0] == "--family":
        family = args[1]
        args = args[2:]
    if family not in FAMILIES:
        print("unknown family %s (one of %s)" % (family, ", ".join(FAMILIES)))
        sys.exit(2)
    if len(args) == 2 and args[0] == "--check":
        with open(args[1], "rb") as f:
            same = f.read() == build(family)
        if not same:
            print("%s is not the font this script makes: run it again" % args[1])
        sys.exit(0 if same else 1)
    out = args[0] if args else os.path.join(top, "data", "fonts", family + ".ttf")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(build(family))


if __name__ == "__main__":
    main()
