#!/usr/bin/python3
"""The drawings `velkaro-tables lookup --dxf/--svg` writes, read by programs
nobody here wrote: ezdxf (Debian's python3-ezdxf) reads and audits each DXF,
rsvg-convert renders each SVG, LibreCAD converts one of each kind to PDF.

  drawings_check.py ezdxf TOOL TABLES
  drawings_check.py render TOOL TABLES OUT   (rsvg-convert, LibreCAD, pdftoppm)

The expected values are the ones the tool shows for the case (--json), and
the geometry is checked against the undercut's own definition: the floor at
df/2, the arc of radius R, a bolt's flank at 30 degrees.
"""

import json
import math
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

import ezdxf

TOLERANCE = 0.001
# Lettering printed at the scale the note names (ISO 3098), and the scales
# a detail takes (ISO 5455), as the note writes them.
LETTERING = 3.5
SCALES = {"50:1": 50, "20:1": 20, "10:1": 10, "5:1": 5, "2:1": 2, "1:1": 1,
          "1:2": 0.5, "1:5": 0.2, "1:10": 0.1}
# The detail's larger side at its scale, printed: no smaller than a finger's
# width, no larger than a sheet A4 is long.
DETAIL = (30, 280)
# The basic profile (ISO 68-1): a nut's bore D1 = D - 1.082532 P.
NUT_MINOR = 1.082532

# Every kind of drawing: bolt and nut, run-out and undercut, in their
# variants, a small and a large size, table and formula pitches, and cases
# whose tables lack a value.
CASES = [
    ["M12x1.5"],
    ["M1x0.25"],
    ["M1,2x0.25"],
    ["M64x6"],
    ["M150x8"],
    ["M6x1", "--aef=short"],
    ["M12x1.5", "--internal"],
    ["M12x1.5", "--internal", "--aef=short"],
    ["M12x1.5", "--internal", "--aef=long"],
    ["M1x0.25", "--internal"],
    ["M36x4", "--internal"],
    ["M36x4", "--internal", "--aef=short"],
    ["M150x8", "--internal"],
    ["M12x1.5", "--ending=run-out"],
    ["M12x1.5", "--ending=run-out", "--run-out=short", "--aef=long"],
    ["M12x1.5", "--ending=run-out", "--run-out=long"],
    ["M1x0.25", "--ending=run-out"],
    ["M150x8", "--ending=run-out"],
    ["M12x1.5", "--internal", "--ending=run-out"],
    ["M12x1.5", "--internal", "--ending=run-out", "--run-out=short", "--aef=short"],
    ["M12x1.5", "--internal", "--ending=run-out", "--run-out=long", "--aef=long"],
    ["M1x0.25", "--internal", "--ending=run-out"],
    ["M150x8", "--internal", "--ending=run-out"],
    # A run-out longer than the distance chosen for it: x normal 3,8 with a
    # short 3; x 1,25 with a 1; y normal 6 with e short 4,6.
    ["M12x1.5", "--ending=run-out", "--aef=short"],
    ["M3x0.5", "--ending=run-out", "--aef=short"],
    ["M12x1.5", "--internal", "--ending=run-out", "--aef=short"],
    # A flank the tables' f1 and f2 give steeper than 30 degrees (33,7) and
    # shallower (28,3); a thread the tables give no undercut.
    ["M1.6x0.35"],
    ["M2.5x0.45"],
    ["M1x0.2"],
]

# The names each ending shows, as the tool's --json gives them.
SHOWN = {
    (False, "undercut"): ["df", "f1", "f2", "R"],
    (True, "undercut"): ["Df", "f1", "f2", "R"],
    (False, "run-out"): ["x", "a"],
    (True, "run-out"): ["y", "e"],
}


def run(tool, tables, args):
    # The C locale's point, so that the expected values read as Python's.
    env = dict(os.environ, LC_ALL="C.UTF-8")
    done = subprocess.run([tool, "lookup", "--dir", tables] + args, env=env,
                          capture_output=True, check=False)
    if done.returncode != 0:
        raise AssertionError(f"{args}: status {done.returncode}: {done.stderr.decode()}")
    return done.stdout


def case_of(args):
    nut = "--internal" in args
    ending = "run-out" if "--ending=run-out" in args else "undercut"
    return nut, ending


class Failures:
    def __init__(self):
        self.found = []

    def check(self, condition, what):
        if not condition:
            self.found.append(what)


def near(a, b, tolerance=TOLERANCE):
    return abs(a - b) <= tolerance


def outline_lines(doc):
    """The upper half of the outline, each line from left to right."""
    lines = []
    for e in doc.modelspace().query("LINE[layer=='KONTUR']"):
        a, b = e.dxf.start, e.dxf.end
        if a.x > b.x:
            a, b = b, a
        if a.y >= -TOLERANCE and b.y >= -TOLERANCE:
            lines.append((a, b))
    return lines


def check_dxf(path, args, shown, failures):
    label = " ".join(args)
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    failures.check(not auditor.has_errors, f"{label}: audit: {[str(e) for e in auditor.errors]}")
    layers = {layer.dxf.name for layer in doc.layers}
    for name in ("KONTUR", "OSIE", "WYMIARY", "GWINT"):
        failures.check(name in layers, f"{label}: no layer {name}")
    for dimstyle in doc.dimstyles:
        failures.check(dimstyle.dxf.dimlfac == 1, f"{label}: DIMLFAC {dimstyle.dxf.dimlfac}")

    nut, ending = case_of(args)
    names = SHOWN[(nut, ending)]
    values = {name: shown[name] for name in names if shown[name] is not None}
    dimensions = list(doc.modelspace().query("DIMENSION"))
    measured = [(d.get_measurement(), d.dxf.get("text", "")) for d in dimensions]
    failures.check(all(d.dxf.layer == "WYMIARY" for d in dimensions), f"{label}: a dimension off WYMIARY")

    def dimension_of(value):
        return [m for m in measured if near(m[0], value)]

    check_cad_texts(doc, label, values, measured, failures)
    check_dimension_texts(doc, label, dimensions, failures)
    note = note_of(doc)
    check_lettering(doc, label, note, failures)
    check_crossings(doc, label, failures)
    check_note_lines(label, all_texts(doc), shown, names, failures)
    thread = f"M{shown_text(shown['size'])}×{shown_text(shown['pitch'])}"
    failures.check(note.startswith(thread), f"{label}: the note does not start with {thread}: {note!r}")
    # A case beyond the tables' pitches says its values come from the formulas.
    failures.check(("P > 6" in note) == (shown["source"] == "formula"),
                   f"{label}: from {shown['source']}, the note {note!r}")
    check_form(label, args, all_texts(doc), shown, failures)
    if ending == "run-out":
        for name, value in values.items():
            failures.check(dimension_of(value), f"{label}: no dimension of {name} = {value} in {measured}")
        check_run_out(doc, label, nut, values, dimensions, note, failures)
        return

    diameter = "Df" if nut else "df"
    size = shown["size"]
    pitch = shown["pitch"]
    # Without a width there is no undercut to draw, nor to dimension.
    if shown["f1"] is None and shown["f2"] is None:
        others = [m for m in measured if not m[1].startswith("M<>")]
        failures.check(not others, f"{label}: dimensions {others} of an undercut not drawn")
        return
    for name in values:
        failures.check(dimension_of(values[name]), f"{label}: no dimension of {name} = {values[name]} in {measured}")
    # Each dimension tells what its value is: the diameter with its
    # tolerance class, f1 a minimum and f2 a maximum (g1 min, g2 max), and
    # the thread by its designation.
    tolerance = shown["tolerances"].get(diameter, {}).get("class")
    marks = {diameter: f"Ø{shown_text(values[diameter])} {tolerance}" if tolerance else None,
             "f1": f"{shown_text(values['f1'])} min" if "f1" in values else None,
             "f2": f"{shown_text(values['f2'])} max" if "f2" in values else None}
    pictured = [(d.get_measurement(), block_text(d)) for d in dimensions]
    for name, mark in marks.items():
        if mark:
            failures.check(any(near(m, values[name]) and t == mark for m, t in pictured),
                           f"{label}: no dimension of {name} reading {mark!r} in {pictured}")
    failures.check(any(near(m, size) and t == thread for m, t in pictured),
                   f"{label}: no dimension of the thread reading {thread!r} in {pictured}")
    floor = values[diameter] / 2
    arcs = [a for a in doc.modelspace().query("ARC") if a.dxf.center.y > 0]
    failures.check(len(arcs) == 1 and near(arcs[0].dxf.radius, values["R"]),
                   f"{label}: arcs {[(a.dxf.center, a.dxf.radius) for a in arcs]}, R = {values['R']}")
    if arcs:
        arc = arcs[0]
        # The arc meets the floor: its centre R from the floor, on the side of the shoulder face.
        centre_off = arc.dxf.center.y - floor
        failures.check(near(abs(centre_off), values["R"]), f"{label}: the arc's centre {arc.dxf.center} is not R from the floor {floor}")
    lines = outline_lines(doc)
    floors = [(a, b) for a, b in lines if near(a.y, floor) and near(b.y, floor) and b.x - a.x > TOLERANCE]
    failures.check(len(floors) == 1, f"{label}: floor lines at {floor}: {floors}")
    # The flank runs from the floor to the thread's edge: a bolt's d, a nut's bore D1.
    edge = (size - NUT_MINOR * pitch) / 2 if nut else size / 2
    flanks = [(a, b) for a, b in lines if {round(a.y, 3), round(b.y, 3)} == {round(floor, 3), round(edge, 3)}
              and not near(a.x, b.x)]
    failures.check(len(flanks) == 1, f"{label}: flank lines from {floor} to {edge}: {flanks}")
    if not flanks or not floors:
        return
    a, b = flanks[0]
    angle = math.degrees(math.atan2(abs(b.y - a.y), abs(b.x - a.x)))
    floor_end = a if near(a.y, floor) else b
    flank_top = b if floor_end is a else a
    # The groove is drawn to the shown widths: its floor f1 (g1 min) long,
    # and f2 (g2 max) wide at the thread's edge; a width the tables lack
    # follows from the other with a 30 degree flank.
    if "f1" in values:
        failures.check(near(abs(floor_end.x), values["f1"]), f"{label}: f1 drawn {abs(floor_end.x)}, shown {values['f1']}")
    if "f2" in values:
        failures.check(near(abs(flank_top.x), values["f2"]), f"{label}: f2 drawn {abs(flank_top.x)}, shown {values['f2']}")
    if "f1" not in values or "f2" not in values:
        failures.check(near(angle, 30, 1e-3), f"{label}: flank at {angle} degrees")
        failures.check(len(measured) == len(values) + 1, f"{label}: {measured} for {values} and the thread")
    # A flank off 30 degrees by more than one says its angle.
    stated = f"{shown_text(round(angle, 1))}°"
    texts = all_texts(doc)
    if abs(angle - 30) > 1:
        failures.check(any(t == stated for t in texts), f"{label}: a flank at {angle:.2f} degrees, no text {stated!r}")
    else:
        failures.check(not any(t.endswith("°") for t in texts), f"{label}: a flank at {angle:.2f} degrees says {texts}")


def decoded(text):
    """A text as a reader shows it, its \\U+XXXX escapes read."""
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def block_text(dimension):
    """The text a dimension's own picture shows."""
    texts = [decoded(t.dxf.text) for t in dimension.get_geometry_block().query("TEXT")]
    return texts[0] if len(texts) == 1 else texts


def all_texts(doc):
    return [t.dxf.text for t in doc.modelspace().query("TEXT")]


def note_of(doc):
    """The note beneath the drawing, its lines joined."""
    return " ".join(t for t in all_texts(doc) if not t.endswith("°"))


NUMBER = re.compile(r"\d+(?:\.\d+)?")


def check_dimension_texts(doc, label, dimensions, failures):
    """Every dimension's text is its own measurement, as a CAD program
    writes it with the style's decimal places, whatever words go with it;
    a text the entity fixes, without "<>", would not follow the geometry."""
    places = doc.header.get("$DIMDEC")
    for d in dimensions:
        measurement = d.get_measurement()
        written = cad_text(measurement, places if isinstance(places, int) else 0)
        cad = d.dxf.get("text", "")
        failures.check(cad == "" or "<>" in cad, f"{label}: a dimension of {measurement} fixes its text {cad!r}")
        picture = block_text(d)
        numbers = NUMBER.findall(picture) if isinstance(picture, str) else []
        failures.check(numbers[:1] == [written],
                       f"{label}: a dimension of {measurement} shows {picture!r}, its measurement {written!r}")


def check_lettering(doc, label, note, failures):
    """The note names a scale of ISO 5455's series; printed at it, every
    text and the dimension style's is 3,5 mm high, and the detail fills a
    sensible part of the sheet."""
    named = [SCALES[word.strip(".;,")] for word in note.split() if word.strip(".;,") in SCALES]
    failures.check(len(named) == 1, f"{label}: the note names no one scale: {note!r}")
    if len(named) != 1:
        return
    scale = named[0]
    heights = [t.dxf.height for t in doc.modelspace().query("TEXT")]
    for d in doc.modelspace().query("DIMENSION"):
        heights += [t.dxf.height for t in d.get_geometry_block().query("TEXT")]
    style = [s for s in doc.dimstyles if s.dxf.name == "VELKARO"][0]
    heights.append(style.dxf.dimtxt * style.dxf.dimscale)
    wrong = sorted({round(h * scale, 3) for h in heights if not near(h * scale, LETTERING)})
    failures.check(not wrong, f"{label}: at {scale}:1 letters {wrong} mm high, not {LETTERING}")
    points = [p for e in doc.modelspace().query("LINE[layer=='KONTUR']") for p in (e.dxf.start, e.dxf.end)]
    side = max(max(p.x for p in points) - min(p.x for p in points),
               max(p.y for p in points) - min(p.y for p in points)) * scale
    failures.check(DETAIL[0] <= side <= DETAIL[1], f"{label}: the detail is {side:.1f} mm at {scale}:1")


def text_box(text, height, at, rotation):
    """A text's box, roughly: its characters are at most 0,7 of its height
    wide, centred on `at` (a dimension's) or starting there (the note's)."""
    width = 0.7 * height * len(text)
    x0, x1 = at[0] - width / 2, at[0] + width / 2
    y0, y1 = at[1], at[1] + height
    if rotation and near(rotation % 180, 90):
        return (at[0] - height, at[1] - width / 2, at[0], at[1] + width / 2)
    return (x0, y0, x1, y1)


def crosses(box, a, b):
    """Whether the segment from a to b passes through the inside of box."""
    x0, y0, x1, y1 = box
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - x0), (dx, x1 - a[0]), (-dy, a[1] - y0), (dy, y1 - a[1])):
        if p == 0:
            if q < 0:
                return False
        else:
            r = q / p
            if p < 0:
                t0 = max(t0, r)
            else:
                t1 = min(t1, r)
    return t1 - t0 > 1e-6


def check_crossings(doc, label, failures):
    """No dimension's text crosses a line of the drawing or another text."""
    segments, boxes = [], []
    for e in doc.modelspace().query("LINE"):
        segments.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y), e.dxf.layer))
    for d in doc.modelspace().query("DIMENSION"):
        block = d.get_geometry_block()
        for e in block.query("LINE"):
            segments.append(((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y), "dimension"))
        for t in block.query("TEXT"):
            at = t.dxf.align_point if t.dxf.get("halign", 0) else t.dxf.insert
            box = text_box(decoded(t.dxf.text), t.dxf.height, (at.x, at.y), t.dxf.get("rotation", 0))
            # The text's box shrunk by a little, so that a line passing its
            # edge does not count.
            h = t.dxf.height * 0.1
            boxes.append((decoded(t.dxf.text), (box[0] + h, box[1] + h, box[2] - h, box[3] - h)))
    for t in doc.modelspace().query("TEXT"):
        box = text_box(t.dxf.text, t.dxf.height, (t.dxf.insert.x, t.dxf.insert.y), 0)
        box = (box[0] + (box[2] - box[0]) / 2, box[1], box[2] + (box[2] - box[0]) / 2, box[3])
        h = t.dxf.height * 0.1
        boxes.append((t.dxf.text, (box[0] + h, box[1] + h, box[2] - h, box[3] - h)))
    for text, box in boxes:
        hit = [(a, b, layer) for a, b, layer in segments if crosses(box, a, b)]
        failures.check(not hit, f"{label}: the text {text!r} crosses {hit[:3]}")
    for i, (text, box) in enumerate(boxes):
        for other, second in boxes[i + 1:]:
            overlap = box[0] < second[2] and second[0] < box[2] and box[1] < second[3] and second[1] < box[3]
            failures.check(not overlap, f"{label}: the texts {text!r} and {other!r} overlap")


def cad_text(measurement, places):
    """What a CAD program writes for a measurement: rounded to the style's
    decimal places (DIMDEC), trailing zeros left out (DIMZIN 8)."""
    text = f"{measurement:.{places}f}"
    return text.rstrip("0").rstrip(".") if "." in text else text


def check_cad_texts(doc, label, values, measured, failures):
    """Where a dimension leaves its text to the CAD program ("" or "<>"), the
    program writes the measurement with the style's decimal places: it must
    write the value as shown (9.7, never 10)."""
    places = doc.header.get("$DIMDEC")
    styles = [style for style in doc.dimstyles if style.dxf.name == "VELKARO"]
    failures.check(len(styles) == 1 and styles[0].dxf.dimdec == places,
                   f"{label}: DIMDEC {places} in the header, {[st.dxf.dimdec for st in styles]} in the style")
    if not isinstance(places, int) or places < 0:
        failures.check(False, f"{label}: DIMDEC {places!r}")
        return
    for measurement, text in measured:
        if text and "<>" not in text:
            continue
        # A bolt's f1 as its flank results is no shown value: it is written
        # as every value is, to four significant digits.
        expected = [shown_text(v) for v in values.values() if near(measurement, v)] or [
            shown_text(float(f"{measurement:.4g}"))]
        written = cad_text(measurement, places)
        failures.check(written in expected,
                       f"{label}: a CAD program writes {written!r} for {measurement}, shown {expected}")


def check_run_out(doc, label, nut, values, dimensions, note, failures):
    """The run-out as drawn, from the shoulder face at s = 0 (a nut is drawn
    mirrored): the thread limit across the thread at a (e), the run-out line
    from the limit towards the shoulder over x (y), and each dimension
    between the points it names. A run-out longer than its distance does
    not fit: the note says so, and its line ends at the shoulder (the end
    of the bore), never in the collar or the solid beyond."""
    sign = -1 if nut else 1
    distance, length = ("e", "y") if nut else ("a", "x")
    limit = values.get(distance, 0)
    run_out = values.get(length)

    def along(point):
        return sign * point.x

    lines = [(e.dxf.start, e.dxf.end, e.dxf.layer) for e in doc.modelspace().query("LINE")]
    if limit > 0:
        across = [(a, b) for a, b, layer in lines
                  if layer == "KONTUR" and near(along(a), limit) and near(along(b), limit) and a.y * b.y < 0]
        failures.check(len(across) == 1, f"{label}: no thread limit across the thread at {limit}")
    slanted = [(a, b) for a, b, layer in lines
               if layer == "GWINT" and a.y >= -TOLERANCE and b.y >= -TOLERANCE and not near(a.y, b.y)]
    wanted = {distance: (0, limit)}
    too_long = run_out is not None and run_out > limit + TOLERANCE
    warning = f"{length} > {distance}:"
    failures.check((warning in note) == too_long,
                   f"{label}: {length} = {run_out}, {distance} = {limit}, the note {note!r}")
    if run_out is None:
        failures.check(not slanted, f"{label}: a run-out line {slanted} with no run-out shown")
    else:
        wanted[length] = (limit - run_out, limit)
        ends = [sorted((along(a), along(b))) for a, b in slanted]
        start = max(0, limit - run_out)
        failures.check(len(ends) == 1 and near(ends[0][0], start) and near(ends[0][1], limit),
                       f"{label}: run-out line from {ends}, the limit {limit} and run-out {run_out} give "
                       f"{start} to {limit}")
    for name, (start, stop) in wanted.items():
        if name not in values:
            continue
        between = [sorted((along(d.dxf.defpoint2), along(d.dxf.defpoint3))) for d in dimensions
                   if near(d.get_measurement(), values[name])]
        failures.check(any(near(b[0], start) and near(b[1], stop) for b in between),
                       f"{label}: the dimension of {name} stands between {between}, not {start} and {stop}")


def shown_text(value):
    """A value as the tool shows it in the C locale: "2.5", "11"."""
    return f"{value:g}"


def check_note_lines(label, lines, shown, names, failures):
    """The note is broken into lines between its values, never inside one:
    "f1 = 11 mm" stands whole on one line."""
    for name in names:
        value = "-" if shown[name] is None else f"{shown_text(shown[name])} mm"
        whole = f"{name} = {value}"
        if whole in " ".join(lines):
            failures.check(any(whole in line for line in lines), f"{label}: {whole!r} broken across {lines}")


def check_form(label, args, lines, shown, failures):
    """A nut's undercut of a table row names its form of DIN 76-1 in the
    note, on one of its lines, the one its widths' source names where it
    names one: the normal widths form C, the short form D. A bolt's,
    ISO 4755's, names none."""
    nut, ending = case_of(args)
    forms = [f for line in lines for f in re.findall(r"Podcięcie w formie ([A-D]) wg DIN 76-1\.", line)]
    if nut and ending == "undercut" and shown["source"] != "formula":
        form = "D" if "--aef=short" in args else "C"
        named = re.findall(r"forma ([A-D])$", shown["sources"].get("f2", ""))
        failures.check(forms == [form] and named in ([], [form]),
                       f"{label}: the note names the forms {forms}, the widths' source {named}: {lines}")
    else:
        failures.check(not forms and not any("formie" in line for line in lines),
                       f"{label}: the note names the forms {forms}: {lines}")


def check_svg(path, args, shown, failures):
    label = " ".join(args)
    root = ElementTree.parse(path).getroot()
    texts = ["".join(t.itertext()) for t in root.iter("{http://www.w3.org/2000/svg}text")]
    nut, ending = case_of(args)
    for name in SHOWN[(nut, ending)]:
        value = "-" if shown[name] is None else shown_text(shown[name])
        failures.check(f"{name} = {value}" in texts, f"{label}: no text {name} = {value} in {texts}")
    for element in root.iter():
        family = element.get("font-family")
        failures.check(family in (None, "sans-serif"), f"{label}: font-family {family}")
    check_note_lines(label, texts, shown, SHOWN[(nut, ending)], failures)
    check_form(label, args, texts, shown, failures)
    missing = [n for n in SHOWN[(nut, ending)] if shown[n] is None]
    if missing:
        # The note is broken into lines between words.
        failures.check("Tabele nie podają: " + ", ".join(missing) + "." in " ".join(texts),
                       f"{label}: the note does not name {missing}: {texts}")


def ezdxf_mode(tool, tables):
    failures = Failures()
    with tempfile.TemporaryDirectory() as folder:
        for args in CASES:
            shown = json.loads(run(tool, tables, args + ["--json"]))
            dxf = os.path.join(folder, "case.dxf")
            svg = os.path.join(folder, "case.svg")
            run(tool, tables, args + ["--dxf", dxf, "--svg", svg])
            check_dxf(dxf, args, shown, failures)
            check_svg(svg, args, shown, failures)
            # Standard output gives the same bytes as the file.
            with open(dxf, "rb") as written:
                failures.check(run(tool, tables, args + ["--dxf", "-"]) == written.read(),
                               f"{' '.join(args)}: --dxf - differs from the file")
    for failure in failures.found:
        print("FAIL", failure)
    print(f"{len(CASES)} cases, {len(failures.found)} failures")
    return 1 if failures.found else 0


# One of each kind, converted as a user would see them.
KINDS = {
    "zewn1": ["M12x1.5", "--ending=run-out"],
    "zewn2": ["M12x1.5"],
    "wewn1": ["M12x1.5", "--internal", "--ending=run-out"],
    "wewn2": ["M12x1.5", "--internal"],
}


def render_mode(tool, tables, out):
    os.makedirs(out, exist_ok=True)
    status = 0
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="pl_PL.UTF-8")
    for name, args in KINDS.items():
        base = os.path.join(out, name)
        subprocess.run([tool, "lookup", "--dir", tables] + args + ["--dxf", base + ".dxf", "--svg", base + ".svg"],
                       env=env, check=True)
        steps = [
            ["rsvg-convert", "-z", "3", "-o", base + "-svg.png", base + ".svg"],
            ["librecad", "dxf2pdf", "-a", "-o", base + ".pdf", base + ".dxf"],
            ["pdftoppm", "-png", "-r", "150", "-singlefile", base + ".pdf", base + "-dxf"],
        ]
        for step in steps:
            done = subprocess.run(step, env=env, capture_output=True, timeout=120, check=False)
            if done.returncode != 0:
                print("FAIL", " ".join(step), done.stderr.decode())
                status = 1
        for picture in (base + "-svg.png", base + "-dxf.png"):
            if not os.path.exists(picture) or os.path.getsize(picture) < 1000:
                print("FAIL no picture", picture)
                status = 1
    print("pictures in", out)
    return status


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "ezdxf":
        sys.exit(ezdxf_mode(sys.argv[2], sys.argv[3]))
    sys.exit(render_mode(sys.argv[2], sys.argv[3], sys.argv[4]))
