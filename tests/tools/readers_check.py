#!/usr/bin/python3
"""The DXF `velkaro-tables lookup --dxf` writes, as the CAD and drawing
programs a designer pastes it into read it: FreeCAD's own importer (Debian's
`freecad`, run as `freecadcmd`) and Inkscape's DXF import (Debian's
`inkscape`, its extension run under the same python3), beside ezdxf, which
reads the file's own structure. drawings_check.py measures what is drawn;
this checks that the readers get what is written.

  readers_check.py check TOOL TABLES   (drawings_check.py's cases, every reader)
  readers_check.py every TOOL TABLES   (every size and pitch, ezdxf and FreeCAD)
  readers_check.py pictures TOOL TABLES OUT   (LibreCAD, FreeCAD, Inkscape PNGs;
                                              FreeCAD's window on DISPLAY)

For each case of drawings_check.py's table (check), or of every size and
pitch of the size table in both kinds and endings in the normal variants
(every, some 1600 files, Inkscape left out as it takes a second a file),
in the Polish locale (the decimal comma, the Polish letters):
- ezdxf: a version with line weights and hatching, the extents written and
  holding the drawing, each layer's weight (0,5 mm the outline, 0,25 mm the
  thin lines) and its entities' by layer, a nut's section
  hatched, the part ended by a break line, the file UTF-8 throughout and no
  "%%c" in it;
- FreeCAD: no message of its reader, every text as ezdxf reads it, and every
  length and diameter dimension of the value ezdxf measures. FreeCAD 0.20
  imports a radius dimension as a length between two points no radius
  dimension has, so a radius comes in as 0 whatever the file says; those are
  counted, not compared;
- Inkscape: with the file read as UTF-8, every text as ezdxf reads it; with
  its own default encoding, each dimension's text, the diameter sign too.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

import ezdxf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drawings_check import CASES, Failures, decoded, near, run  # noqa: E402

INKSCAPE_DXF = "/usr/share/inkscape/extensions/dxf_input.py"
THICK, THIN = 50, 25
WEIGHTS = {"KONTUR": THICK, "OSIE": THIN, "WYMIARY": THIN, "GWINT": THIN, "CIENKIE": THIN}
# What freecadcmd runs: each file imported into a document of its own, the
# dimensions and texts written out as JSON.
FREECAD_SCRIPT = r"""
import json, os, FreeCAD
FreeCAD.ParamGet("User parameter:BaseApp/Preferences/Mod/Draft").SetBool("dxftext", True)
import importDXF
found = {}
for i, path in enumerate(json.loads(os.environ["VELKARO_DXF_FILES"])):
    doc = FreeCAD.newDocument("case%d" % i)
    dimensions, texts, errors = [], [], []
    try:
        importDXF.insert(path, doc.Name)
    except Exception as error:
        errors.append(str(error))
    for o in doc.Objects:
        try:
            if hasattr(o, "Distance"):
                dimensions.append(float(o.Distance))
            elif hasattr(o, "Text"):
                texts.append(list(o.Text))
        except Exception as error:
            errors.append(str(error))
    found[path] = {"dimensions": dimensions, "texts": texts, "errors": errors}
    FreeCAD.closeDocument(doc.Name)
with open(os.environ["VELKARO_FREECAD_OUT"], "w") as out:
    json.dump(found, out)
"""


def write_case(tool, tables, args, path):
    env = dict(os.environ, LC_ALL="pl_PL.UTF-8")
    subprocess.run([tool, "lookup", "--dir", tables] + args + ["--dxf", path], env=env, check=True)


def inside(point, low, high):
    return low.x - 1e-6 <= point[0] <= high.x + 1e-6 and low.y - 1e-6 <= point[1] <= high.y + 1e-6


def check_structure(path, args, failures):
    """The file as ezdxf reads it; returns its texts and its dimensions'
    measurements, the radii apart."""
    label = " ".join(args)
    with open(path, "rb") as raw:
        data = raw.read()
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as error:
        failures.check(False, f"{label}: not UTF-8: {error}")
    failures.check(b"%%c" not in data, f"{label}: %%c in the file")
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    failures.check(not auditor.has_errors and not auditor.has_fixes,
                   f"{label}: audit: {[str(e) for e in auditor.errors]} {[f.message for f in auditor.fixes]}")
    failures.check(doc.dxfversion >= "AC1015", f"{label}: version {doc.dxfversion}")
    for layer in doc.layers:
        if layer.dxf.name in WEIGHTS:
            failures.check(layer.dxf.lineweight == WEIGHTS[layer.dxf.name],
                           f"{label}: layer {layer.dxf.name} weighs {layer.dxf.lineweight}")
    msp = doc.modelspace()
    # Each entity weighs what its layer does.
    for entity in msp:
        weight = entity.dxf.get("lineweight", ezdxf.const.LINEWEIGHT_BYLAYER)
        failures.check(weight == ezdxf.const.LINEWEIGHT_BYLAYER,
                       f"{label}: {entity.dxftype()} on {entity.dxf.layer} weighs {weight}")
    points = [p for e in msp.query("LINE") for p in (e.dxf.start, e.dxf.end)]
    points += [p for e in msp.query("LWPOLYLINE") for p in e.get_points("xy")]
    if "$EXTMIN" in doc.header and "$EXTMAX" in doc.header:
        low, high = ezdxf.math.Vec3(doc.header["$EXTMIN"]), ezdxf.math.Vec3(doc.header["$EXTMAX"])
        failures.check(points and all(inside(p, low, high) for p in points),
                       f"{label}: extents {low} to {high} leave out some of the drawing")
        # Framed: the extents no larger than the drawing and its texts need,
        # a text taken as about three quarters of its height a character.
        right = [p[0] for p in points]
        for text in msp.query("TEXT"):
            right.append(text.dxf.insert[0] + 0.75 * text.dxf.height * len(decoded(text.dxf.text)))
        width = max(right) - min(p[0] for p in points)
        failures.check(high.x - low.x < 1.5 * width, f"{label}: extents {low} to {high} for a drawing and texts {width} wide")
    else:
        failures.check(False, f"{label}: no extents")
    nut = "--internal" in args
    hatches = list(msp.query("HATCH"))
    failures.check(len(hatches) == (1 if nut else 0), f"{label}: {len(hatches)} hatches")
    for hatch in hatches:
        failures.check(hatch.dxf.pattern_name == "ANSI31" and hatch.dxf.solid_fill == 0,
                       f"{label}: hatch {hatch.dxf.pattern_name}")
    breaks = list(msp.query("LWPOLYLINE[layer=='CIENKIE']"))
    failures.check(len(breaks) == 1, f"{label}: {len(breaks)} break lines")
    failures.check(not msp.query("LINE[layer=='CIENKIE']"), f"{label}: straight lines on CIENKIE")
    # The dimensions' pictures: ASCII, other characters escaped for readers
    # that take the file in another encoding.
    for block in doc.blocks:
        if block.name.startswith("*D"):
            for text in block.query("TEXT"):
                failures.check(text.dxf.text.isascii(), f"{label}: {text.dxf.text!r} in a dimension's picture")
    texts = [t.dxf.text for t in msp.query("TEXT")]
    linear, radii = [], 0
    for dimension in msp.query("DIMENSION"):
        if dimension.dimtype == 4:
            radii += 1
        else:
            linear.append(dimension.get_measurement())
    shown = [decoded(t.dxf.text) for b in doc.blocks if b.name.startswith("*D") for t in b.query("TEXT")]
    return texts, linear, radii, shown


def freecad_import(paths, folder):
    script = os.path.join(folder, "import.py")
    out = os.path.join(folder, "freecad.json")
    with open(script, "w") as f:
        f.write(FREECAD_SCRIPT)
    env = dict(os.environ, VELKARO_DXF_FILES=json.dumps(paths), VELKARO_FREECAD_OUT=out,
               HOME=folder, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run(["freecadcmd", script], env=env, capture_output=True, timeout=900, check=False)
    log = done.stdout.decode(errors="replace") + done.stderr.decode(errors="replace")
    found = {}
    if os.path.exists(out):
        with open(out) as f:
            found = json.load(f)
    return found, log


def inkscape_texts(path, encoding=None):
    options = [f"--encoding={encoding}"] if encoding else []
    done = subprocess.run(["/usr/bin/python3", INKSCAPE_DXF] + options + [path],
                          capture_output=True, timeout=120, check=False)
    if done.returncode != 0:
        return None, done.stderr.decode(errors="replace")
    from xml.etree import ElementTree
    root = ElementTree.fromstring(done.stdout)
    return ["".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text")], ""


def every_case(tool, tables):
    """Every size and pitch the size table lists (table and formula
    pitches), both kinds and both endings, in the normal variants."""
    dump = subprocess.run([tool, "dump", os.path.join(tables, "metryczne.dan")],
                          capture_output=True, check=True, text=True).stdout
    rows = [line.split(",") for line in dump.splitlines() if line and line[0].isdigit()]
    header = next(line for line in dump.splitlines() if line.startswith("d,")).split(",")
    fine = [(i, name[len("fine_"):]) for i, name in enumerate(header) if name.startswith("fine_")]
    cases = []
    for row in rows:
        pitches = [row[header.index("first_pitch")]] + [p for i, p in fine if row[i] == "1"]
        for pitch in pitches:
            for kind in ([], ["--internal"]):
                for ending in ("undercut", "run-out"):
                    cases.append([f"M{row[0]}x{pitch}"] + kind + [f"--ending={ending}"])
    return cases


def check_cases(tool, tables, cases, with_inkscape):
    failures = Failures()
    radii = 0
    with tempfile.TemporaryDirectory() as folder:
        paths, expected = [], {}
        for number, args in enumerate(cases):
            path = os.path.join(folder, f"case{number}.dxf")
            write_case(tool, tables, args, path)
            paths.append(path)
            expected[path] = (args, check_structure(path, args, failures))
        found, log = freecad_import(paths, folder)
        for message in sorted(set(re.findall(r"CDxfRead::\w+\(\)[^\n]*|\w*Error[^\n]*", log))):
            failures.check(False, f"FreeCAD: {message}")
        for path, (args, (texts, linear, radius_count, shown)) in expected.items():
            label = " ".join(args)
            imported = found.get(path)
            if imported is None:
                failures.check(False, f"{label}: FreeCAD imported nothing")
                continue
            failures.check(not imported["errors"], f"{label}: FreeCAD: {imported['errors']}")
            failures.check(sorted(" ".join(t) for t in imported["texts"]) == sorted(texts),
                           f"{label}: FreeCAD's texts {imported['texts']}, the file's {texts}")
            lengths = [d for d in imported["dimensions"] if d != 0 or radius_count == 0]
            radii += len(imported["dimensions"]) - len(lengths)
            failures.check(len(imported["dimensions"]) == len(linear) + radius_count
                           and len(lengths) == len(linear)
                           and all(near(a, b) for a, b in zip(sorted(lengths), sorted(linear))),
                           f"{label}: FreeCAD's dimensions {imported['dimensions']}, the file's {linear}"
                           f" and {radius_count} radii")
            if not with_inkscape:
                continue
            ink, error = inkscape_texts(path, "utf_8")
            if ink is None:
                failures.check(False, f"{label}: Inkscape: {error}")
                continue
            failures.check(all(t in ink for t in texts + shown),
                           f"{label}: Inkscape (UTF-8) shows {ink}, the file says {texts + shown}")
            plain, error = inkscape_texts(path)
            failures.check(plain is not None and all(t in plain for t in shown),
                           f"{label}: Inkscape (its default) shows {plain} {error}, the dimensions say {shown}")
    for failure in failures.found:
        print("FAIL", failure)
    print(f"{len(cases)} cases, {radii} radius dimensions FreeCAD imports as 0, {len(failures.found)} failures")
    return 1 if failures.found else 0


# One bolt and one nut, as each reader shows them.
PICTURES = {"sruba": ["M12x1.5"], "nakretka": ["M12x1.5", "--internal"]}
# What FreeCAD runs with its window up: the file imported and seen from
# above, the whole of it, saved as a picture.
FREECAD_PICTURE = r"""
import os, FreeCAD, FreeCADGui
FreeCAD.ParamGet("User parameter:BaseApp/Preferences/Mod/Draft").SetBool("dxftext", True)
import importDXF
doc = FreeCAD.newDocument("case")
importDXF.insert(os.environ["VELKARO_DXF"], doc.Name)
view = FreeCADGui.ActiveDocument.ActiveView
view.viewTop()
view.fitAll()
view.saveImage(os.environ["VELKARO_PNG"], 1200, 900, "White")
os._exit(0)
"""


def pictures_mode(tool, tables, out):
    """PNGs of each of PICTURES as LibreCAD (dxf2pdf), FreeCAD (its window,
    on the display DISPLAY names) and Inkscape (its DXF import told UTF-8,
    then its export) show it, named CASE-READER.png."""
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        script = os.path.join(folder, "picture.py")
        with open(script, "w") as f:
            f.write(FREECAD_PICTURE)
        for name, args in PICTURES.items():
            dxf = os.path.join(folder, name + ".dxf")
            write_case(tool, tables, args, dxf)
            base = os.path.join(out, name)
            env = dict(os.environ, HOME=folder, VELKARO_DXF=dxf, VELKARO_PNG=base + "-freecad.png",
                       QT_QPA_PLATFORM="offscreen", QTWEBENGINE_DISABLE_SANDBOX="1")
            svg = os.path.join(folder, name + ".svg")
            with open(svg, "wb") as f:
                subprocess.run(["/usr/bin/python3", INKSCAPE_DXF, "--encoding=utf_8", dxf], stdout=f, check=True)
            # LibreCAD writes the PDF beside the file, whatever -o names.
            pdf = os.path.join(folder, name + ".pdf")
            steps = [
                ["librecad", "dxf2pdf", "-a", "-o", pdf, dxf],
                ["pdftoppm", "-png", "-r", "100", "-singlefile", pdf, base + "-librecad"],
                ["freecad", script],
                ["inkscape", "--export-type=png", "--export-area-drawing", "--export-background=white",
                 "--export-width=1000", f"--export-filename={base}-inkscape.png", svg],
            ]
            for step in steps:
                step_env = dict(env)
                if step[0] == "freecad":
                    del step_env["QT_QPA_PLATFORM"]
                subprocess.run(step, env=step_env, capture_output=True, timeout=300, check=True)
    print("pictures in", out)
    return 0


if __name__ == "__main__":
    if sys.argv[1] == "pictures":
        sys.exit(pictures_mode(sys.argv[2], sys.argv[3], sys.argv[4]))
    if sys.argv[1] == "check":
        sys.exit(check_cases(sys.argv[2], sys.argv[3], CASES, True))
    if sys.argv[1] == "every":
        sys.exit(check_cases(sys.argv[2], sys.argv[3], every_case(sys.argv[2], sys.argv[3]), False))
    sys.exit(f"readers_check.py: no mode {sys.argv[1]!r} (check, every, pictures)")
