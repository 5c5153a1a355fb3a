#!/usr/bin/python3
# Writes the CAD tests' drawings with ezdxf. Run by hand from this folder
# (/usr/bin/python3 make_cad_fixtures.py); the outputs are checked in.
import ezdxf


def labelled(version, name):
    doc = ezdxf.new(version)
    doc.layers.add("Schatten", color=7).off()
    doc.layers.add("Gefroren", color=3).freeze()
    doc.layers.add("Befunde", color=1)
    blk = doc.blocks.new("BEFNR")
    blk.add_lwpolyline([(0, 0), (2, 0), (2, 2), (0, 2)], close=True)
    blk.add_attdef("NR", (0, 0))
    msp = doc.modelspace()
    ins = msp.add_blockref("BEFNR", (10, 20), dxfattribs={"layer": "Befunde", "xscale": 3, "yscale": 3})
    ins.add_attrib("NR", " 7 ", (10, 20), dxfattribs={"layer": "Befunde"})
    msp.add_text("Grubenfüllung Öl", dxfattribs={"layer": "Befunde", "insert": (5, 6, 1.5)})
    msp.add_mtext("{\\fArial;Grube}\\P17", dxfattribs={"layer": "Schatten", "insert": (30, 40)})
    msp.add_lwpolyline([(0, 0), (4, 0), (4, 3)], close=True, dxfattribs={"layer": "Befunde"})
    msp.add_polyline3d([(1, 2, 3), (4, 5, 6), (7, 8, 9)], dxfattribs={"layer": "Gefroren"})
    msp.add_line((0, 0), (1, 1), dxfattribs={"layer": "Schatten", "color": 5})
    doc.saveas(name)


labelled("R2000", "labels_r2000.dxf")
labelled("R2010", "labels_r2010.dxf")

# A binary drawing: the sentinel of a binary DXF, which is what a DWG looks
# like to a text reader too (bytes, not groups).
with open("binary.dwg", "wb") as f:
    f.write(b"AC1018\x00\x00\x00\x00\x01\x02\x03\xff\xfe" * 8)

# A drawing cut off in the middle.
with open("labels_r2000.dxf", "rb") as f:
    whole = f.read()
with open("cut.dxf", "wb") as f:
    f.write(whole[: len(whole) // 2])


# Feature number labels: "BEF" blocks whose attribute "BEFNR" holds the
# number, one on a shadow layer and one on a layer that is off; saved as
# ASCII DXF under a drawing name.
def numbered(name):
    doc = ezdxf.new("R2000")
    for layer, color, on in (("Schatten", 7, True), ("Aus", 2, False), ("Befunde", 1, True)):
        entry = doc.layers.add(layer, color=color)
        if not on:
            entry.off()
    blk = doc.blocks.new("BEF")
    blk.add_lwpolyline([(0, 0), (2, 0), (2, 2), (0, 2)], close=True)
    blk.add_attdef("BEFNR", (0, 0))
    msp = doc.modelspace()
    for value, layer, x, y in (("12a", "Befunde", 100.5, 200.25), (" 7 ", "Befunde", 110, 220),
                               ("99", "Schatten", 130, 240), ("5", "Aus", 140, 250)):
        ins = msp.add_blockref("BEF", (x, y), dxfattribs={"layer": layer})
        ins.add_attrib("BEFNR", value, (x, y), dxfattribs={"layer": layer})
    doc.saveas(name)


numbered("labels.dwg")

# A multiline text whose second line is a feature number.
mdoc = ezdxf.new("R2000")
mdoc.modelspace().add_mtext("Grube\\P17", dxfattribs={"insert": (30, 40)})
mdoc.saveas("mtext.dwg")


# Drawings that the batch window's write operations change: layers "12" and
# "Mauer" with entities on them; "VQN-BEF" block labels with an "NR"
# attribute; a multileader showing a block with the attributes "BEF", "Art"
# and "Phase" (its "Phase" has no value yet). Written with the argument
# write-ops; layers.dwg and vqn.dwg then get CR LF line ends
# (sed -i 's/$/\r/'), as drawings saved on Windows have them.
import sys
from ezdxf.math import Vec2
from ezdxf.render import mleader


def layered(name):
    doc = ezdxf.new("R2000")
    doc.layers.add("12", color=1)
    doc.layers.add("Mauer", color=2)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0), dxfattribs={"layer": "12"})
    msp.add_text("Grube", dxfattribs={"layer": "12", "insert": (1, 1)})
    msp.add_line((0, 5), (10, 5), dxfattribs={"layer": "Mauer"})
    doc.saveas(name)


def with_block(version, layer, block, tags):
    doc = ezdxf.new(version)
    doc.layers.add(layer, color=1)
    blk = doc.blocks.new(block)
    blk.add_circle((0, 0), 1)
    for i, tag in enumerate(tags):
        blk.add_attdef(tag, (0, -i), dxfattribs={"height": 0.5})
    return doc


def vqn(name, version="R2000"):
    doc = with_block(version, "Bef", "VQN-BEF", ["NR"])
    msp = doc.modelspace()
    for number, x in (("12", 0), ("13", 10)):
        ins = msp.add_blockref("VQN-BEF", (x, 0), dxfattribs={"layer": "Bef"})
        ins.add_attrib("NR", number, (x, 0), dxfattribs={"layer": "Bef"})
    doc.saveas(name)


def leader(name):
    doc = with_block("R2010", "Befunde", "BEFML", ["BEF", "Art", "Phase"])
    ml = doc.modelspace().add_multileader_block(style="Standard", dxfattribs={"layer": "Befunde"})
    ml.set_content(name="BEFML", alignment=mleader.BlockAlignment.center_extents)
    ml.set_attribute("BEF", "7")
    ml.set_attribute("Art", "Grube")
    ml.add_leader_line(mleader.ConnectionSide.left, [Vec2(-5, 5)])
    ml.build(insert=Vec2(10, 10))
    doc.saveas(name)


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "write-ops":
    layered("layers.dwg")
    vqn("vqn.dwg")
    # The first version that keeps its texts in UTF-8 (AC1021).
    vqn("vqn_r2007.dwg", "R2007")
    leader("mleader.dwg")

# An older drawing: one layer per feature, its name giving trench, area and
# feature; colour 3 marks a hole. Written with the argument old-drawing.
def older(name):
    old = ezdxf.new("R2000")
    for layer in ("S01_F02_0123", "S_F07_0000"):
        old.layers.add(layer, color=7)
    old.layers.add("S09_F09_0009", color=7).freeze()
    omsp = old.modelspace()
    omsp.add_lwpolyline([(0, 0), (100, 0), (100, 100), (0, 100)], close=True,
                        dxfattribs={"layer": "S01_F02_0123", "color": 1})
    omsp.add_lwpolyline([(10, 10), (50, 10), (30, 40)], close=True,
                        dxfattribs={"layer": "S01_F02_0123", "color": 3})
    omsp.add_lwpolyline([(200, 0), (300, 0), (300, 100), (200, 100)], close=True,
                        dxfattribs={"layer": "S_F07_0000", "color": 1})
    omsp.add_lwpolyline([(400, 0), (500, 0), (500, 100), (400, 100)], close=True,
                        dxfattribs={"layer": "S09_F09_0009", "color": 1})
    omsp.add_polyline3d([(10, 20, 5), (30, 20, 7), (30, 40, 9)],
                        dxfattribs={"layer": "S01_F02_0123", "color": 1})
    old.saveas(name)


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "old-drawing":
    older("old.dwg")
