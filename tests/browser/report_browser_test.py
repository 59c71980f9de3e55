#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The report of velsora-inspect as a person uses it, in Debian's Chromium driven
through chromium-driver by Selenium: every link of the table of contents leads
to its part, hovering a mesh cell, a matrix cell or a point of a curve shows its
exact value, no two text labels overlap and no text lies across a curve, every
plot has its axis titles, numbers of one axis share their decimals, a capture
names its nearest variant and the fields that differ and is compared with it in
every view, one changed exposure row stands out of the difference curves, captures
are drawn in a style of their own over the variants, blocks with values no plot
can place give a page with notes, the page is written beside its target and
renamed over it, and screenshots show the page drawn down to its last block.
Prints how long the page takes to make and to render.

Usage: report_browser_test.py VELSORA_INSPECT VELSORA_HOST [--screenshots DIR]
Chromium is $VELSORA_CHROMIUM or chromium on PATH, its driver $VELSORA_CHROMEDRIVER or
chromedriver on PATH.  Where Chromium is absent only the failures are tried, and the
test exits 77 (skipped) when they pass.
"""
import argparse
import base64
import json
import os
import re
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from block_layout import BLOCK_OFFSET, RECORD_SIZE
from browser_home import browser_environment
from listed_variants import listed_variants
from plot_labels import TEXT_BOXES, assert_labels_clear
from tooltips import hover_tooltip

SKIPPED = 77
VIEWS = ["tone", "exposure", "meshes", "colour", "falloff", "kernels", "levels", "steps"]
COMPARISONS = ["sections", "tone-shapes", "tone-differences", "exposure", "exposure-differences",
               "mesh-differences", "colour-matrices"]
WIDTH, HEIGHT = 1400, 1000
FLOAT32_MAX, SUBNORMAL = 3.4028234663852886e38, 1e-45

arguments = argparse.ArgumentParser()
arguments.add_argument("inspect")
arguments.add_argument("host")
arguments.add_argument("--screenshots", help="keep the screenshots in this directory")
ARGS, REST = arguments.parse_known_args()
# In the order of the variant list (loader/variant_list.h), as the page shows them.
VARIANTS = [v["name"] for v in listed_variants(ARGS.inspect)]


def chromium_on_this_machine():
    return os.environ.get("VELSORA_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")


def find_chromium():
    chromium = chromium_on_this_machine()
    driver = os.environ.get("VELSORA_CHROMEDRIVER") or shutil.which("chromedriver")
    if not driver:
        sys.exit("chromedriver is missing (Debian package chromium-driver, listed in scripts/packages.txt)")
    return chromium, driver


def run(*command, umask=None, **environment):
    done = subprocess.run(command, capture_output=True, text=True, timeout=300,
                          env=dict(os.environ, **environment),
                          preexec_fn=None if umask is None else lambda: os.umask(umask))
    return done.returncode, done.stdout, done.stderr


def export(*block):
    """velsora-inspect's JSON export with every number kept as its exact text."""
    status, out, err = run(ARGS.inspect, "json", *block)
    assert status == 0, err
    return json.loads(out, parse_int=str, parse_float=str)


class Fixture:
    """The report of the variants and two captures (a pelta dump, and a host record holding the pelta
    block with a changed shading gain and exposure row), open in Chromium.  The page is written through a
    symlink to an older page of mode 0604."""

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        chromium, driver = find_chromium()
        self.work = tempfile.mkdtemp()
        self.shots = ARGS.screenshots or os.path.join(self.work, "screenshots")
        os.makedirs(self.shots, exist_ok=True)
        self.pelta = os.path.join(self.work, "pelta.bin")
        status, _, err = run(ARGS.host, "--device", "pelta", "--dump", self.pelta)
        assert status == 0, err
        self.exports = {v: export(v) for v in VARIANTS}
        fields = self.exports["pelta"]["fields"]
        with open(self.pelta, "rb") as f:
            block = bytearray(f.read())
        self.changed_gain = 1.25
        plane = int(fields["shading_meshes[0].plane_0"]["offset"])
        struct.pack_into("<f", block, plane + 4 * 56, self.changed_gain)
        struct.pack_into("<i", block, int(fields["exposure_table.exposure_rows"]["offset"]) + 8 * 10, 999)
        self.changed = os.path.join(self.work, "changed-record.bin")
        with open(self.changed, "wb") as f:
            f.write(bytes(BLOCK_OFFSET) + block + bytes(RECORD_SIZE - BLOCK_OFFSET - len(block)))
        self.exports["capture-2"] = export("--file", self.changed)

        out = os.path.join(self.work, "report")
        os.mkdir(out)
        self.older_page = os.path.join(self.work, "older-page.html")
        with open(self.older_page, "w") as f:
            f.write("an older page")
        os.chmod(self.older_page, 0o604)
        os.symlink(self.older_page, os.path.join(out, "velsora-report.html"))
        self.scratch = os.path.join(self.work, "tmp")
        os.mkdir(self.scratch)
        started = time.monotonic()
        status, printed, err = run(ARGS.inspect, "report", "--out", out, "--file", self.pelta,
                                   "--file", self.changed, TMPDIR=self.scratch)
        self.making = time.monotonic() - started
        assert status == 0, err
        self.page = printed.strip()
        with open(self.page, encoding="utf-8") as f:
            self.html = f.read()

        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     f"--window-size={WIDTH},{HEIGHT}", "--user-data-dir=" + tempfile.mkdtemp(dir=self.work)):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        self.browser = webdriver.Chrome(service=Service(driver, env=browser_environment(self.work)),
                                        options=options)
        started = time.monotonic()
        self.browser.get("file://" + os.path.abspath(self.page))
        self.opening = time.monotonic() - started
        self.timing = self.browser.execute_script(
            "const n = performance.getEntriesByType('navigation')[0];"
            "const paint = performance.getEntriesByType('paint')"
            "    .find(p => p.name == 'first-contentful-paint');"
            "return {load: n.loadEventEnd, contentful: paint ? paint.startTime : null};")
        print(f"report: {len(self.html) / 1e6:.1f} MB made in {self.making:.1f} s; in Chromium first content "
              f"after {self.timing['contentful']:.0f} ms, loaded (parsed, laid out, painted) after "
              f"{self.timing['load']:.0f} ms, {self.opening:.1f} s to open", flush=True)

    def close(self):
        self.browser.quit()
        shutil.rmtree(self.work, ignore_errors=True)

    def script(self, text, *args):
        return self.browser.execute_script(text, *args)

    def go(self, anchor):
        self.browser.get("file://" + os.path.abspath(self.page) + "#" + anchor)

    def hover_title(self, element, across=0.5, down=0.5):
        """Moves the pointer onto the element as a person would and reads the tooltip shown there."""
        return hover_tooltip(self.browser, element, across, down)


FIXTURE = None


class Failures(unittest.TestCase):
    def test_a_bad_request_ends_with_a_message_and_leaves_nothing_behind(self):
        with tempfile.TemporaryDirectory() as work:
            short = os.path.join(work, "short.bin")
            with open(short, "wb") as f:
                f.write(bytes(100))
            blocked = os.path.join(work, "blocked")
            os.makedirs(os.path.join(blocked, "velsora-report.html"))
            piped = os.path.join(work, "piped")
            os.mkdir(piped)
            os.mkfifo(os.path.join(piped, "velsora-report.html"))
            without = os.path.join(work, "without-matplotlib")
            os.mkdir(without)
            with open(os.path.join(without, "python3"), "w") as f:
                f.write("#!/bin/sh\nexit 1\n")
            os.chmod(os.path.join(without, "python3"), 0o755)
            out = os.path.join(work, "report")
            cases = [
                (["--file", os.path.join(work, "missing.bin")], out, {}, "cannot read"),
                (["--file", short], out, {}, "holds 100 bytes"),
                (["--file"], out, {}, "--file"),
                ([], blocked, {}, "it is a directory, which a tool does not replace"),
                ([], piped, {}, "it is a FIFO that no program reads"),
                (["--reference", "closest"], out, {}, "--reference"),
                ([], out, {"PATH": without}, "no python3 on PATH has it"),
            ]
            for args, directory, environment, message in cases:
                with self.subTest(args=args, directory=directory, environment=environment):
                    scratch = tempfile.mkdtemp(dir=work)
                    status, printed, err = run(ARGS.inspect, "report", "--out", directory, *args,
                                               TMPDIR=scratch, **environment)
                    self.assertEqual(status, 2)
                    self.assertIn(message, err)
                    self.assertEqual(printed, "")
                    self.assertEqual(os.listdir(scratch), [], "the exports were left behind")
                    self.assertFalse(os.path.isfile(os.path.join(directory, "velsora-report.html")))
                    self.assertEqual(os.listdir(blocked), ["velsora-report.html"])
                    self.assertEqual(os.listdir(piped), ["velsora-report.html"])
                    fifo = os.lstat(os.path.join(piped, "velsora-report.html"))
                    self.assertTrue(stat.S_ISFIFO(fifo.st_mode))


FORMATS = {"float32": "<f", "float64": "<d", "uint8": "<B", "int32": "<i"}


def edited(block, fields, edits):
    """A copy of the block with (field, first element, values) written over it in the field's own type;
    a field of exposure rows takes gain_q8 values."""
    block = bytearray(block)
    for name, first, values in edits:
        meta = fields[name]
        kind = FORMATS.get(meta["type"], "<i")
        size = struct.calcsize(kind) if meta["type"] in FORMATS else 8
        for n, value in enumerate(values):
            struct.pack_into(kind, block, int(meta["offset"]) + size * (first + n), value)
    return bytes(block)


def view_sections(html):
    """id -> HTML of every section that holds no other (one view of one block or of the comparison)."""
    return dict(re.findall(r'<section id="([^"]+)">((?:(?!<section).)*?)</section>', html, re.S))


class DegenerateValues(unittest.TestCase):
    """Blocks holding what no plot can place: the page is still written, with a note on each view that holds
    such values, and the views that hold none drawn as for any block.  Written under umask 027, compared with
    the default (--reference default)."""

    def test_a_page_with_notes_and_the_other_views_intact(self):
        with tempfile.TemporaryDirectory() as work:
            dump = os.path.join(work, "pelta.bin")
            status, _, err = run(ARGS.host, "--device", "pelta", "--dump", dump)
            self.assertEqual(status, 0, err)
            fields = export("pelta")["fields"]
            rows = fields["exposure_table.exposure_rows"]
            with open(dump, "rb") as f:
                pelta = f.read()
            nan, inf = float("nan"), float("inf")
            captures = [
                [("exposure_table.exposure_rows", 0, [0] * int(rows["count"]))],
                [("double_tables[0].double_entries", 3, [nan, inf]),
                 ("shading_meshes[0].plane_1", 7, [nan]),
                 ("colour_matrix_sets[0].matrix_a.coef", 4, [-inf]),
                 ("float_kernel_section.float_kernel_records[0].kernel_a", 0, [inf])],
                [(f"shading_meshes[0].plane_{p}", 0, [0.0] * 221) for p in range(4)] +
                [("tone_curve_sets.tone_set_a_curves[0].tone_entries", 0, [0] * 1024),
                 ("float_kernel_section.float_kernel_records[1].kernel_b", 0, [0.0] * 9)],
                [("colour_matrix_sets[0].matrix_a.coef", 0, [FLOAT32_MAX, SUBNORMAL]),
                 ("colour_matrix_sets[0].matrix_b.coef", 0, [inf, -inf])],
            ]
            files = []
            for n, edits in enumerate(captures, 1):
                files += ["--file", os.path.join(work, f"capture-{n}.bin")]
                block = edited(pelta, fields, edits)
                if n == 4:
                    bounds = bytearray(block)
                    struct.pack_into("<ff", bounds, int(fields["colour_matrix_sets[0].bounds"]["offset"]),
                                     FLOAT32_MAX, SUBNORMAL)
                    block = bytes(bounds)
                with open(files[-1], "wb") as f:
                    f.write(block)
            out = os.path.join(work, "report")
            status, printed, err = run(ARGS.inspect, "report", "--out", out, "--reference", "default", *files,
                                       umask=0o027)
            self.assertEqual(status, 0, err)
            self.assertEqual(stat.S_IMODE(os.stat(printed.strip()).st_mode), 0o640)
            self.assertEqual(os.listdir(out), ["velsora-report.html"])
            with open(printed.strip(), encoding="utf-8") as f:
                html = f.read()
        self.assertNotIn("could not be drawn", html)
        sections = {key: re.sub(r"<[^>]+>", "", text) for key, text in view_sections(html).items()}
        block_note = re.search(r'<section id="capture-2"><h2>.*?(?=<section)', html, re.S).group()
        notes = [
            ("capture-1-exposure", f"all {rows['in_use']} rows in use have an exposure of zero or less"),
            ("compare-exposure", f"exposure_table of capture 1: all {rows['in_use']} rows in use"),
            ("capture-2-meshes", "shading_meshes[0].plane_1[7] = NaN (float32 0x7fc00000)"),
            ("capture-2-colour", "colour_matrix_sets[0].matrix_a.coef[4] = -inf (float32 0xff800000)"),
            ("capture-2-kernels", "float_kernel_section.float_kernel_records[0].kernel_a[0] = +inf (float32 "
                                  "0x7f800000)"),
            ("capture-3-meshes", "tables that hold only zeros: shading_meshes[0].plane_0, shading_meshes[0]"
                                 ".plane_1, shading_meshes[0].plane_2, shading_meshes[0].plane_3"),
            ("capture-3-tone", "tables that hold only zeros: "
                               "tone_curve_sets.tone_set_a_curves[0].tone_entries"),
            ("capture-3-kernels", "float_kernel_section.float_kernel_records[1].kernel_b"),
            ("compare-exposure-differences",
             "exposure_table of capture 1 minus that of default (the default)"),
        ]
        for section, text in notes:
            with self.subTest(section=section):
                self.assertIn(text, sections[section])
        # Extreme floats in scientific form with the column's decimals, a subnormal shown, one spelling of NaN
        # (a row sum of +inf and -inf), and no number in a table cell too long to fit beside the others.
        for text in ("3.4028e+38", "1.0000e-45", "3.403e+38 to 1.000e-45", "NaN"):
            with self.subTest(text=text):
                self.assertIn(text, sections["capture-4-colour"])
        self.assertIsNone(re.search(r"\bnan\b|(?<![+-])\binf\b", re.sub(r"<[^>]+>", " ", html)))
        cells = [c for c in re.findall(r"<td[^>]*>([^<]*)</td>", html) if re.fullmatch(r"[-+\d.e]+", c)]
        self.assertEqual([c for c in cells if len(c) > 16], [])
        for text in ("double_tables[0].double_entries[3] = NaN (float64 0x7ff8000000000000)",
                     "double_tables[0].double_entries[4] = +inf (float64 0x7ff0000000000000)"):
            self.assertIn(text, block_note)
        untouched = {"capture-1": ["tone", "meshes", "colour", "falloff", "kernels", "levels", "steps"],
                     "capture-2": ["tone", "exposure", "falloff", "levels", "steps"],
                     "capture-3": ["exposure", "colour", "falloff", "levels", "steps"]}
        sections = view_sections(html)
        marks = {key: text.count("<title>") + text.count(' title="') for key, text in sections.items()}
        for capture, views in untouched.items():
            for view in views:
                with self.subTest(capture=capture, view=view):
                    self.assertGreater(marks[f"variant-pelta-{view}"], 0)
                    self.assertEqual(marks[f"{capture}-{view}"], marks[f"variant-pelta-{view}"])
        dot_groups = re.compile(r'<g id="[^"]*-dots">(.*?)</g>')
        dots = {key: sum(group.count("<use") for group in dot_groups.findall(text))
                for key, text in sections.items()}
        self.assertGreater(dots["variant-pelta-exposure"], 0)
        self.assertEqual(dots["capture-1-exposure"], dots["variant-pelta-exposure"] * 2 // 3,
                         "the exposure panel places a row, or the gain and line count panels lost one")
        self.assertEqual(marks["capture-1-exposure"], marks["variant-pelta-exposure"],
                         "a row that the exposure panel cannot place lost its values on hover")


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        global FIXTURE
        FIXTURE = Fixture()

    @classmethod
    def tearDownClass(cls):
        FIXTURE.close()

    def test_the_page_needs_nothing_from_outside(self):
        self.assertEqual(os.listdir(FIXTURE.scratch), [], "the exports were left behind")
        html = FIXTURE.html
        self.assertNotIn("<script", html.lower())
        self.assertNotIn("could not be drawn", html)
        ids = re.findall(r'\sid="([^"]+)"', html)
        self.assertEqual(len(ids), len(set(ids)), "an id stands twice in the page")
        references = re.findall(r'(?:href|src)="([^"]*)"', html) + re.findall(r"url\(([^)]*)\)", html)
        self.assertTrue(references)
        for target in references:
            # A raster image is held in the page itself, as a PNG in a data URI.
            if target.startswith("data:"):
                self.assertTrue(target.startswith("data:image/png;base64,"), target[:40])
                self.assertEqual(base64.b64decode(target.split(",", 1)[1])[:8], b"\x89PNG\r\n\x1a\n")
                continue
            self.assertTrue(target.startswith("#") and target[1:] in ids,
                            f"{target} does not lie in the page")
        self.assertEqual(html.count("http"), html.count('xmlns="http://www.w3.org/2000/svg"') +
                         html.count('xmlns:xlink="http://www.w3.org/1999/xlink"'))

    def test_every_contents_link_leads_to_its_part(self):
        FIXTURE.go("")
        links = FIXTURE.browser.find_elements("css selector", "nav#contents a")
        targets = [link.get_attribute("href").split("#", 1)[1] for link in links]
        expected = ["compare"] + [f"compare-{c}" for c in COMPARISONS]
        for block in ["capture-1", "capture-2"] + [f"variant-{v}" for v in VARIANTS]:
            expected += [block] + [f"{block}-{view}" for view in VIEWS]
        self.assertEqual(targets, expected)
        sections = FIXTURE.script(
            "return Array.from(document.querySelectorAll('main section')).map(s => s.id)")
        self.assertEqual(sorted(sections), sorted(expected),
                         "a part of the page is missing from the contents")
        for link, target in zip(links, targets):
            with self.subTest(target=target):
                link.click()
                self.assertTrue(FIXTURE.browser.current_url.endswith("#" + target))
                top, at_bottom = FIXTURE.script(
                    "const top = document.getElementById(arguments[0]).getBoundingClientRect().top;"
                    "return [top, window.scrollY + window.innerHeight >= document.body.scrollHeight - 2];",
                    target)
                self.assertTrue(abs(top) < 2 or (at_bottom and 0 <= top < HEIGHT), f"{target} is at {top}")

    def test_hovering_a_mesh_cell_shows_its_exact_gain(self):
        cases = [("variant-fenwo", "fenwo", 0, 0), ("variant-default", "default", 3, 110),
                 ("variant-dask", "dask", 2, 220), ("capture-2", "capture-2", 0, 56)]
        for anchor, exported, plane, element in cases:
            with self.subTest(block=anchor, plane=plane, element=element):
                name = f"shading_meshes[0].plane_{plane}"
                rows = FIXTURE.browser.find_elements("css selector",
                                                     f"#{anchor}-mesh-r0-plane_{plane}-rows path")
                self.assertEqual(len(rows), 13)
                row, column = divmod(element, 17)
                values = FIXTURE.exports[exported]["fields"][name]["value"][17 * row:17 * row + 17]
                lines = FIXTURE.hover_title(rows[row], across=(column + 0.5) / 17).split("\n")
                self.assertEqual(lines, [f"{name}, row {row} (elements {17 * row} to {17 * row + 16}):"] +
                                 [f"column {c}: {v}" for c, v in enumerate(values)])
                # The pointer rests on the cell: the row's area lies over the plane's picture of the cells.
                inside = FIXTURE.script(
                    "const picture = document.querySelector(arguments[0] + ' image').getBoundingClientRect();"
                    "const area = arguments[1].getBoundingClientRect();"
                    "return [area.left - picture.left, area.right - picture.right,"
                    "        (area.top - picture.top) / picture.height * 13];",
                    f"#{anchor}-mesh-r0-plane_{plane}", rows[row])
                self.assertLess(abs(inside[0]), 1)
                self.assertLess(abs(inside[1]), 1)
                self.assertAlmostEqual(inside[2], row, delta=0.05)
        plane = FIXTURE.exports["capture-2"]["fields"]["shading_meshes[0].plane_0"]["value"]
        self.assertEqual(float(plane[56]), FIXTURE.changed_gain)

    def test_hovering_other_marks_shows_their_exact_values(self):
        fenwo_pelta = [line.split()[0] for line in run(ARGS.inspect, "diff", "--summary", "fenwo", "pelta")[1]
                       .splitlines() if line and not line.startswith("#")]
        matrix = FIXTURE.browser.find_elements("css selector", "#section-matrix-cells [id*='-marks'] path")
        blocks = len(VARIANTS) + 2  # and the two captures
        self.assertEqual(len(matrix), blocks * blocks)
        row, column = VARIANTS.index("fenwo"), VARIANTS.index("pelta")
        self.assertEqual(FIXTURE.hover_title(matrix[blocks * row + column]),
                         f"fenwo and pelta: {len(fenwo_pelta)} of 28 sections differ: "
                         f"{', '.join(fenwo_pelta)}")

        # Every tenth row in use has a dot; the row's column through the three panels gives its values.
        dots = FIXTURE.browser.find_elements("css selector", "#capture-2-exposure-plot-panel0-used-dots use")
        row10 = FIXTURE.exports["capture-2"]["fields"]["exposure_table.exposure_rows"]["value"][10]
        self.assertEqual(row10["gain_q8"], "999")
        described = (f"row 10: gain_q8 999 (gain 3.902 ×), line_count {row10['line_count']} lines, "
                     f"exposure {999 * int(row10['line_count']) / 256:.3f} lines × gain")
        self.assertEqual(FIXTURE.hover_title(dots[1]), described)
        gain_dots = FIXTURE.browser.find_elements("css selector",
                                                  "#capture-2-exposure-plot-panel1-used-dots use")
        self.assertEqual(FIXTURE.hover_title(gain_dots[1]), described)
        rows = FIXTURE.browser.find_elements("css selector", "#capture-2-exposure-plot-rows > path")
        in_use = int(FIXTURE.exports["capture-2"]["fields"]["exposure_table.exposure_rows"]["in_use"])
        self.assertGreaterEqual(len(rows), in_use)
        # A row without a dot gives its values too, wherever the pointer rests in its column.
        row11 = FIXTURE.exports["capture-2"]["fields"]["exposure_table.exposure_rows"]["value"][11]
        self.assertTrue(FIXTURE.hover_title(rows[11], down=0.2).startswith(
            f"row 11: gain_q8 {row11['gain_q8']} "))

        coefficient = FIXTURE.browser.find_elements(
            "css selector", "#variant-kestrimond-colour-matrices tbody tr:first-child td")[3]
        exact = FIXTURE.exports["kestrimond"]["fields"]["colour_matrix_sets[0].matrix_a.coef"]["value"][:3]
        self.assertEqual(FIXTURE.hover_title(coefficient),
                         f"colour_matrix_sets[0].matrix_a.coef[0 to 2] = {', '.join(exact)}")

    def test_no_two_text_labels_overlap_and_none_lies_across_a_curve_or_the_edge(self):
        FIXTURE.go("")
        plots = FIXTURE.script(TEXT_BOXES)
        self.assertGreater(len(plots), 8 * len(VIEWS))
        for plot in plots:
            assert_labels_clear(self, plot)

    def test_every_plot_has_its_axis_titles(self):
        FIXTURE.go("")
        axes = FIXTURE.script(
            "return Array.from(document.querySelectorAll('svg.plot [id$=\"-area\"]')).map(area => {"
            "  const axes = area.id.slice(0, -5);"
            "  const title = which => { const t = document.getElementById(axes + which);"
            "                           return t ? t.textContent.trim() : ''; };"
            "  return {axes: axes, x: title('-xlabel'), y: title('-ylabel')}; })")
        bars = FIXTURE.script(
            "return Array.from(document.querySelectorAll("
            "'svg.plot [id*=\"-colourbar\"]:not([id$=\"label\"])'))"
            ".map(bar => { const t = document.getElementById(bar.id + '-ylabel');"
            "              return {bar: bar.id, title: t ? t.textContent.trim() : ''}; })")
        self.assertGreater(len(axes), 100)
        self.assertGreater(len(bars), 8)
        for a in axes:
            for which in ("x", "y"):
                self.assertRegex(a[which], r"\S.*\(.+\)",
                                 f"{a['axes']} has no {which} axis title with its unit")
        for bar in bars:
            self.assertRegex(bar["title"], r"\S.*\(.+\)", f"{bar['bar']} has no title with its unit")
        units = {a["y"] for a in axes}
        for unit in ("exposure (lines × gain)", "gain (×, gain_q8 / 256)", "line count (lines)"):
            self.assertIn(unit, units)

    def test_numbers_of_one_quantity_share_their_decimals(self):
        FIXTURE.go("")
        axes = FIXTURE.script(
            "return Array.from(document.querySelectorAll('svg.plot g.axis')).map(axis =>"
            " Array.from(axis.querySelectorAll('g.xtick text, g.ytick text')).map(t => t.textContent))")
        self.assertGreater(len(axes), 200)
        for labels in axes:
            decimals = {len(n.split(".")[1]) if "." in n else 0
                        for label in labels for n in re.findall(r"\d+(?:\.\d+)?", label.replace("−", "-"))}
            self.assertLessEqual(len(decimals), 1, f"tick labels {labels}")
        columns = FIXTURE.script(
            "return Array.from(document.querySelectorAll('table.numbers')).flatMap(table => {"
            "  const columns = {};"
            "  table.querySelectorAll('tbody tr').forEach(row => Array.from(row.cells).forEach((c, i) => {"
            "    (columns[i] = columns[i] || []).push(c.textContent); }));"
            "  return Object.values(columns).map(cells => ({table: table.id, cells: cells})); })")
        for column in columns:
            numbers = [c for c in column["cells"] if re.fullmatch(r"-?\d+(\.\d+)?", c)]
            decimals = {len(n.split(".")[1]) if "." in n else 0 for n in numbers}
            self.assertLessEqual(len(decimals), 1, f"{column['table']}: {numbers}")

    def test_coinciding_tone_curves_stay_visible(self):
        legend = FIXTURE.script(
            "return Array.from(document.querySelectorAll('#variant-default-tone g.legend text'))"
            ".map(t => t.textContent)")
        self.assertIn("A0, A1, A2, B0, B1, B2, B3", legend)
        self.assertTrue(any(t.startswith("y = x") for t in legend), legend)
        legend = FIXTURE.script(
            "return Array.from(document.querySelectorAll('#variant-fenwo-tone g.legend text'))"
            ".map(t => t.textContent)")
        self.assertIn("A0, A1, A2, B0, B1, B2", legend)
        self.assertIn("B3", legend)

    def test_a_capture_names_its_nearest_variant_and_the_fields_that_differ(self):
        nearest = FIXTURE.script("return document.querySelector('#capture-1 .nearest').textContent")
        self.assertIn("byte for byte the pelta variant", nearest)
        status, out, _ = run(ARGS.inspect, "identify", "--file", FIXTURE.changed)
        self.assertEqual(status, 1)
        self.assertIn("nearest: pelta", out)
        cells = [line.split()[0] for line in out.splitlines()[2:] if line and not line.startswith("#")]
        rows = FIXTURE.script("return Array.from(document.querySelectorAll('#capture-2-differing tbody tr'))"
                              ".map(r => Array.from(r.cells).map(c => c.textContent))")
        self.assertEqual([r[3] for r in rows], cells)
        self.assertEqual([r[0] for r in rows], ["exposure_table.exposure_rows", "shading_meshes[0].plane_0"])
        pelta_gain = FIXTURE.exports["pelta"]["fields"]["shading_meshes[0].plane_0"]["value"][56]
        self.assertEqual(rows[1][4:], [pelta_gain, "1.25"])

    def test_a_capture_is_compared_with_its_nearest_variant_in_every_view(self):
        pelta = FIXTURE.exports["pelta"]["fields"]
        gain = pelta["exposure_table.exposure_rows"]["value"][10]["gain_q8"]
        shading = pelta["shading_meshes[0].plane_0"]["value"][56]
        differing = {
            "exposure": f"1 value here differs: exposure_table.exposure_rows[10].gain_q8 (pelta {gain}, "
                        "capture 2 999).",
            "meshes": f"1 value here differs: shading_meshes[0].plane_0[56] (pelta {shading}, "
                      "capture 2 1.25).",
        }
        for view in VIEWS:
            with self.subTest(view=view):
                notes = FIXTURE.script("return Array.from(document.querySelectorAll(arguments[0]))"
                                       ".map(p => p.textContent)", f"#capture-2-{view} p.note")
                self.assertIn("Against pelta, its nearest variant: " +
                              differing.get(view, "no value here differs."), notes)
        compared = FIXTURE.script(
            "return Array.from(document.querySelectorAll('#colour-matrices-all tbody tr'))"
            ".map(r => [r.cells[0].textContent, r.cells[1].textContent]).filter(c => c[0])")
        compared = dict(compared)
        self.assertRegex(compared.pop("default"), rf"^({'|'.join(VARIANTS[1:])}) \(nearest\)$")
        self.assertEqual(compared, dict([("capture 1", "pelta (nearest)"), ("capture 2", "pelta (nearest)")] +
                                        [(v, "default") for v in VARIANTS[1:]]))

    def test_one_changed_exposure_row_stands_out_of_the_difference_curves(self):
        rows = FIXTURE.exports["pelta"]["fields"]["exposure_table.exposure_rows"]
        gain, lines = int(rows["value"][10]["gain_q8"]), rows["value"][10]["line_count"]
        for panel, difference in (("gain", f"gain_q8 {999 - gain:+d}"), ("exposure", "exposure +")):
            with self.subTest(panel=panel):
                marks = f'#exposurediff-capture-2 [id^="exposurediff-capture-2-{panel}-marks"] use'
                dots = FIXTURE.browser.find_elements("css selector", marks)
                # The title of the row whose column holds the dot.
                titles = FIXTURE.script(
                    "const areas = Array.from("
                    "    document.querySelectorAll('#exposurediff-capture-2-rows > path'));"
                    "return arguments[0].map(dot => {"
                    "  const box = dot.getBoundingClientRect(), x = box.left + box.width / 2;"
                    "  const area = areas.find(a => { const r = a.getBoundingClientRect();"
                    "                                 return r.left <= x && x < r.right; });"
                    "  return area ? area.querySelector('title').textContent : 'no row here'; })", dots)
                by_row = {int(re.match(r"row (\d+):", t).group(1)): dot for t, dot in zip(titles, dots)}
                self.assertEqual(sorted(by_row)[:4], [0, 10, 20, 30], "a dot every 10 rows")
                title = FIXTURE.hover_title(by_row[10])
                self.assertIn(f"row 10: capture 2 gain_q8 999, line_count {lines}; pelta gain_q8 {gain}, "
                              f"line_count {lines}; difference ", title)
                self.assertIn(difference, title)
                heights = [FIXTURE.script("const r = arguments[0].getBoundingClientRect();"
                                          "return r.top + r.height / 2", by_row[r]) for r in (0, 10, 20, 30)]
                self.assertEqual(len({round(h) for h in heights[:1] + heights[2:]}), 1,
                                 "rows 0, 20 and 30 do not lie on one line")
                self.assertLess(heights[1], heights[0] - 20, "row 10 does not stand out above the others")
        caption = FIXTURE.script(
            "return document.querySelector('#compare-exposure-differences').textContent")
        self.assertIn("exposure_table of capture 2 minus that of pelta (its nearest variant), row by row "
                      f"over the rows in use of either ({rows['in_use']}): row 10 differs.", caption)
        self.assertRegex(caption, r"Exposure tables equal to those of their reference: [^.]*"
                         r"capture 1 \(pelta, its nearest variant\)")

    def test_captures_are_drawn_in_a_style_of_their_own_over_the_variants(self):
        lines = FIXTURE.script(
            "return Array.from(document.querySelectorAll('#exposure-all [id*=\"-capture-line\"] path'))"
            ".map(p => {"
            "  const style = getComputedStyle(p);"
            "  const axes = p.closest('[id*=\"-lines-axes\"]');"
            "  const variants = Array.from(axes.querySelectorAll('g.line2d path'))"
            "      .filter(v => !v.closest('g.legend'));"
            "  const before = v => p.compareDocumentPosition(v) & Node.DOCUMENT_POSITION_PRECEDING;"
            "  return {dashes: style.strokeDasharray, stroke: style.stroke, variants: variants.length,"
            "          under: variants.filter(before).length}; })")
        self.assertEqual(len(lines), 3, "one capture line in each panel")
        for line in lines:
            self.assertNotEqual(line["dashes"], "none")
            self.assertEqual(line["stroke"], "rgb(0, 0, 0)")
            self.assertGreater(line["variants"], 0)
            self.assertEqual(line["under"], line["variants"], "a variant's curve is drawn over the capture's")
        legend = FIXTURE.script("return Array.from(document.querySelectorAll('#exposure-all g.legend text'))"
                                ".map(t => t.textContent)")
        self.assertIn("capture 2 (328 rows)", legend)
        # An entry may wrap over several lines; the one naming capture 1 names pelta, whose rows it holds.
        entries = " ".join(legend).split("rows)")
        self.assertIn("pelta", next(e for e in entries if "capture 1" in e), legend)

    def test_the_page_is_written_through_its_symlink_and_keeps_its_mode(self):
        link = os.path.join(os.path.dirname(FIXTURE.page), "velsora-report.html")
        self.assertTrue(os.path.islink(link))
        self.assertEqual(os.path.realpath(link), os.path.realpath(FIXTURE.older_page))
        self.assertEqual(stat.S_IMODE(os.stat(FIXTURE.older_page).st_mode), 0o604)
        with open(FIXTURE.older_page, encoding="utf-8") as f:
            self.assertTrue(f.read().startswith("<!DOCTYPE html>"))
        self.assertEqual(sorted(os.listdir(FIXTURE.work)).count("older-page.html"), 1)
        self.assertEqual([n for n in os.listdir(FIXTURE.work) if n.endswith(".partial")], [])

    def test_the_page_renders_in_reasonable_time(self):
        self.assertLess(FIXTURE.timing["load"], 20000)
        self.assertLess(FIXTURE.making, 90)

    def test_screenshots_show_the_page_drawn_to_its_last_block(self):
        import matplotlib.image
        import numpy

        def shot(anchor):
            FIXTURE.go(anchor)
            path = os.path.join(FIXTURE.shots, f"{anchor}.png")
            FIXTURE.browser.save_screenshot(path)
            pixels = (matplotlib.image.imread(path)[:, 260:, :3] * 255).astype(int)
            ink = (pixels < 235).any(axis=2).mean()
            colours = len(numpy.unique(pixels.reshape(-1, 3), axis=0))
            dark_violet = ((pixels[:, :, 0] < 100) & (pixels[:, :, 1] < 70) & (pixels[:, :, 2] > 70)).sum()
            return ink, colours, dark_violet

        for anchor in ("compare-sections", "compare-tone-shapes", "compare-mesh-differences",
                       "capture-2-meshes", "variant-fenwo-exposure", "variant-dask-kernels",
                       "variant-dask-steps"):
            with self.subTest(anchor=anchor):
                ink, colours, violet = shot(anchor)
                self.assertGreater(ink, 0.03, "nearly blank")
                self.assertGreater(colours, 50)
                if anchor.endswith("meshes"):
                    self.assertGreater(violet, 2000, "no heat map is drawn")


if __name__ == "__main__":
    if chromium_on_this_machine():
        unittest.main(argv=[sys.argv[0], "-v"] + REST)
    print("chromium is not installed: the page is not tried in a browser")
    passed = unittest.main(argv=[sys.argv[0], "-v", "Failures", "DegenerateValues"] + REST,
                           exit=False).result.wasSuccessful()
    sys.exit(SKIPPED if passed else 1)
