#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""velsora-calibrate on synthetic captures that velsora-calibrate synth writes,
against scratch copies of the tree's sheets: the values written inline and
nothing else touched, --dry-run writing nothing, a value that breaks a property
stopping it with exit 1 and the sheet as it was, every capture it cannot use
refused with exit 2, and the conventions of the mesh reaching it.

Usage: calibrate_test.py CALIBRATE INSPECT SHEETS_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import unittest

from scratch import Scratch

CALIBRATE, INSPECT, SHEETS = sys.argv[1:4]
PLANE_KEY = re.compile(r"^(shading_meshes\[\d\]\.plane_\d):$")
ROW = re.compile(r"^  - \[(.*)\]$")


def run(program, *args):
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=120)


def planes_in(text):
    """The mesh planes in a sheet's text (or the lines --dry-run prints): key -> 221 values."""
    planes = {}
    key = None
    for line in text.splitlines():
        match = PLANE_KEY.match(line)
        if match:
            key = match.group(1)
            planes[key] = []
            continue
        row = ROW.match(line)
        if row and key:
            planes[key] += [float(v) for v in row.group(1).split(",")]
        else:
            key = None
    return planes


class Calibrate(Scratch, unittest.TestCase):
    def setUp(self):
        super().setUp()
        shutil.copytree(SHEETS, self.path("sheets"))
        self.sheet = self.path("sheets/pelta.yaml")
        with open(self.sheet) as f:
            self.original = f.read()

    def synth(self, kind, name, *options):
        result = run(CALIBRATE, "synth", kind, self.path(name), "--size", "1024x768", *options)
        self.assertEqual(result.returncode, 0, result.stderr)
        return self.path(name)

    def calibrate(self, *args):
        return run(CALIBRATE, *args[:1], "--sheet", self.sheet, *args[1:])

    def sheet_text(self):
        with open(self.sheet) as f:
            return f.read()

    def test_shading_writes_the_five_records_inline_and_nothing_else(self):
        flat = self.synth("flat", "flat.dng")
        result = self.calibrate("shading", flat)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("4420 values of 20 fields moved", result.stdout)
        text = self.sheet_text()
        planes = planes_in(text)
        keys = [f"shading_meshes[{r}].plane_{p}" for r in range(5) for p in range(4)]
        self.assertEqual(sorted(planes), keys)
        for values in planes.values():
            self.assertEqual(len(values), 221)
            self.assertEqual(min(values), 1.0)
        for key in keys:
            self.assertEqual(planes[key], planes["shading_meshes[0]" + key[len("shading_meshes[0]"):]])
        # Every line of the sheet stays, in its order; what came in is the section and its rows.
        old = self.original.splitlines()
        new = text.splitlines()
        added = list(new)
        for line in old:
            added.remove(line)
        self.assertEqual(new[:len(old)], old)
        self.assertTrue(all(line == "" or line.startswith("# == shading_meshes") or PLANE_KEY.match(line)
                            or ROW.match(line) for line in added), added[:3])
        check = run(INSPECT, "check", "--sheet", self.sheet)
        self.assertEqual(check.returncode, 0, check.stdout)
        again = self.calibrate("shading", flat)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIn("unchanged", again.stdout)
        self.assertEqual(self.sheet_text(), text)

    def test_an_earlier_mesh_is_replaced_where_it_stands(self):
        flat = self.synth("flat", "flat.dng")
        sheet = self.path("sheets/fenwo.yaml")
        with open(sheet) as f:
            before = f.read().splitlines()
        result = run(CALIBRATE, "shading", "--sheet", sheet, flat)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(sheet) as f:
            after = f.read()
        self.assertNotIn("!table shading_meshes/", after)
        self.assertEqual(len(planes_in(after)), 20)
        # The lines around the meshes are where they were.
        first = next(i for i, line in enumerate(before) if line.startswith("shading_meshes["))
        self.assertEqual(after.splitlines()[:first], before[:first])
        self.assertEqual(after.splitlines()[-5:], before[-5:])

    def test_dry_run_prints_the_lines_and_writes_nothing(self):
        flat = self.synth("flat", "flat.dng")
        result = self.calibrate("shading", flat, "--dry-run")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.sheet_text(), self.original)
        self.assertEqual(len(planes_in(result.stdout)), 20)
        self.assertIn("dry run, nothing written", result.stdout)

    def test_a_broken_property_stops_it_with_the_sheet_untouched(self):
        # The optical centre near a corner: the brightest node, the mesh's floor, is not near the centre.
        flat = self.synth("flat", "corner.dng", "--centre", "0.1,0.1")
        result = self.calibrate("shading", flat)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("mesh floor alone near the centre", result.stderr)
        self.assertRegex(result.stderr, r"shading_meshes\[0\]\.plane_\d\[\d+")
        self.assertEqual(self.sheet_text(), self.original)
        # Triplet 5 is the gain of no reference point: calibrating it with a point makes it undo that point.
        grey = self.synth("grey", "reddish.dng", "--light", "0.2,1,0.7")
        result = self.calibrate("white", "--triplet", "5", "--point", "3", grey)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("triplet 5 undoes no point", result.stderr)
        self.assertIn("reference_points[3].point", result.stderr)
        self.assertEqual(self.sheet_text(), self.original)
        # A white point outside those of the approved tuning departs from a fact of it, which stops nothing.
        result = self.calibrate("white", "--triplet", "2", "--point", "3", grey, "--dry-run")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_captures_it_cannot_use_are_refused(self):
        good = self.synth("flat", "good.dng")
        small = self.synth("flat", "small.dng", "--size", "800x600")
        other = self.synth("flat", "bggr.dng", "--bayer", "BGGR")
        clipped = self.synth("flat", "clipped.dng", "--level", "1.3")
        dark = self.synth("flat", "dark.dng", "--level", "0.02")
        with open(good, "rb") as f:
            self.write("cut.dng", f.read()[:400000])
        os.mkfifo(self.path("fifo.dng"))
        self.write("dump.raw", b"\0" * 1000)
        cases = [
            ("clipped", ["shading", clipped], "plane Gr: "),
            ("dark", ["shading", dark], "its centre lies at"),
            ("sizes", ["shading", good, small], "the flats of one calibration are alike"),
            ("patterns", ["shading", good, other], "BGGR flat, but"),
            ("not_a_capture", ["shading", self.original_path()], "not a raw capture"),
            ("cut_short", ["shading", self.path("cut.dng")], "cut short"),
            ("fifo", ["shading", self.path("fifo.dng")], "it is a FIFO, not a regular file"),
            ("missing", ["shading", self.path("none.dng")], "No such file or directory"),
            ("dump_size", ["shading", "--raw", "640x480", self.path("dump.raw")],
             "cut short: it holds 1000 bytes"),
            ("raw_size_text", ["shading", "--raw", "640by480", self.path("dump.raw")],
             "--raw takes WIDTHxHEIGHT"),
            ("grid", ["shading", "--grid", "nodes", good], "--grid takes vertices or cells"),
            ("origin", ["shading", "--origin", "centre", good], "--origin takes"),
            ("planes", ["shading", "--planes", "R,G,G,B", good], "--planes names R, Gr, Gb and B"),
            ("triplet", ["white", "--triplet", "6", good], "--triplet takes 0 to 5"),
            ("point", ["white", "--triplet", "1", "--point", "10", good], "--point takes 0 to 9"),
        ]
        for name, args, message in cases:
            with self.subTest(name):
                result = self.calibrate(*args)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(self.sheet_text(), self.original)

    def original_path(self):
        return self.write("not_a_capture.dng", self.original)

    def test_mesh_conventions_reach_the_mesh(self):
        flat = self.synth("flat", "flat.dng")

        def mesh_of(capture, *options):
            result = self.calibrate("shading", capture, "--dry-run", *options)
            self.assertEqual(result.returncode, 0, result.stderr)
            planes = planes_in(result.stdout)
            return [planes[f"shading_meshes[0].plane_{p}"] for p in range(4)]

        def mesh(*options):
            return mesh_of(flat, *options)

        plain = mesh()
        self.assertEqual(mesh("--grid", "vertices", "--origin", "top-left", "--planes", "R,Gr,Gb,B"), plain)
        flipped = mesh("--origin", "bottom-right")
        self.assertEqual([list(reversed(p)) for p in flipped], plain)
        swapped = mesh("--planes", "R,Gb,Gr,B")
        self.assertEqual(swapped, [plain[0], plain[2], plain[1], plain[3]])
        self.assertNotEqual(plain[1], plain[2])
        # The corners of a grid of cell centres lie inside the active area, with less falloff to make up:
        # the corner gains of a strongly vignetted lens are lower with cells than with vertices.
        strong = self.synth("flat", "strong.dng", "--vignetting", "1.15")
        at_vertices = max(max(plane) for plane in mesh_of(strong))
        at_cells = max(max(plane) for plane in mesh_of(strong, "--grid", "cells"))
        self.assertLess(at_cells, at_vertices)

    def test_a_dump_gives_the_mesh_of_the_dng_of_the_same_samples(self):
        options = ("--black", "64,64,64,64", "--margin", "0", "--seed", "5")
        dng = self.synth("flat", "flat.dng", *options)
        dumps = {packing: self.synth("flat", f"flat.{packing}", *options, "--packing", packing)
                 for packing in ("u16le", "mipi10")}
        reference = planes_in(self.calibrate("shading", dng, "--dry-run").stdout)
        for packing, dump in dumps.items():
            with self.subTest(packing):
                result = self.calibrate("shading", "--raw", "1024x768", "--packing", packing, "--bits", "10",
                                        "--black", "64", dump, "--dry-run")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(planes_in(result.stdout), reference)

    def test_white_writes_the_gains_and_the_point_of_the_grey(self):
        flat = self.synth("flat", "flat.dng")
        grey = self.synth("grey", "grey.dng", "--seed", "2")
        self.assertEqual(self.calibrate("shading", flat).returncode, 0)
        result = self.calibrate("white", "--triplet", "2", "--point", "3", grey)
        self.assertEqual(result.returncode, 0, result.stderr)
        text = self.sheet_text()

        def values(key):
            line = re.search(rf"^{re.escape(key)}: \[(.*)\]$", text, re.M)
            return [float(v) for v in line.group(1).split(",")]

        gain = values("channel_gains[2].gain")
        point = values("reference_points[3].point")
        # The light of the synthetic grey is 0.55, 1, 0.7.
        self.assertAlmostEqual(gain[0], 1 / 0.55, delta=0.01 / 0.55)
        self.assertEqual(gain[1], 1.0)
        self.assertAlmostEqual(gain[2], 1 / 0.7, delta=0.01 / 0.7)
        self.assertAlmostEqual(gain[0] * point[0], 1.0, delta=1e-5)
        self.assertAlmostEqual(gain[2] * point[1], 1.0, delta=1e-5)
        # Without --point only the triplet moves.
        result = self.calibrate("white", "--triplet", "0", grey)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("2 values of 1 field moved", result.stdout)

    def test_reports_draw_the_calibration_and_a_bad_target_writes_nothing(self):
        flat = self.synth("flat", "flat.dng")
        grey = self.synth("grey", "grey.dng")
        result = self.calibrate("shading", flat, "--dry-run", "--report", self.path("shading.html"))
        self.assertEqual(result.returncode, 0, result.stderr)
        page = self.read("shading.html").decode()
        for ident in ("mesh", "residual", "profiles", "summary"):
            self.assertIn(f'id="{ident}"', page)
        # A hover title for every node of every plane.
        self.assertEqual(len(set(re.findall(r"<title>(plane_\d\[\d+\]), row", page))), 4 * 221)
        result = self.calibrate("white", "--triplet", "2", "--point", "3", grey, "--report",
                                self.path("white.html"))
        self.assertEqual(result.returncode, 0, result.stderr)
        page = self.read("white.html").decode()
        self.assertEqual(len(re.findall(r"<title>reference_points\[\d\]\.point", page)), 10)
        self.assertIn("into reference_points[3]", page)
        written = self.sheet_text()
        os.mkdir(self.path("folder.html"))
        result = self.calibrate("white", "--triplet", "1", grey, "--report", self.path("folder.html"))
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertIn("folder.html", result.stderr)
        self.assertEqual(self.sheet_text(), written)

    def test_help_version_and_usage(self):
        self.assertEqual(run(CALIBRATE, "--help").returncode, 0)
        version = run(CALIBRATE, "--version")
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, r"^velsora-calibrate \d")
        for command in ("shading", "white", "synth"):
            with self.subTest(command):
                result = run(CALIBRATE, command, "--help")
                self.assertEqual(result.returncode, 0)
                self.assertIn(f"usage: velsora-calibrate {command}", result.stdout)
        for args in ([], ["calibrate"], ["shading"], ["white", "--sheet", self.sheet, "grey.dng"]):
            with self.subTest(args=args):
                self.assertEqual(run(CALIBRATE, *args).returncode, 2)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
