#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""velsora-calibrate colour on a synthetic chart that velsora-calibrate synth
writes through the same lens as its flats, against scratch copies of the tree's
sheets: the four matrices written inline with rows of exactly 1 and near the
synthetic camera's, nothing else touched, --dry-run writing nothing, a matrix
that breaks a property stopping it with exit 1 and the sheet as it was, every
chart or option it cannot use refused with exit 2 and the sheet as it was, a
chart read without its shading flagged, a measured reference and the page.

Usage: calibrate_colour_test.py CALIBRATE SHEETS_DIR
"""
import re
import shutil
import subprocess
import sys
import unittest

from scratch import Scratch

CALIBRATE, SHEETS = sys.argv[1:3]
MATRIX_KEY = re.compile(r"^(colour_matrix_sets\[\d\]\.matrix_[ab]\.coef):$")
ROW = re.compile(r"^  - \[(.*)\]$")
# The synthetic camera's matrix (synth chart), fenwo's and pelta's.
TRUTH = [[2.1175, -0.9607, -0.1568], [-0.3756, 1.6704, -0.2948], [-0.0148, -0.6561, 1.6709]]
SIZE = "2048x1536"
PUBLISHED_D50 = [
    (37.986, 13.555, 14.059), (65.711, 18.13, 17.81), (49.927, -4.88, -21.925), (43.139, -13.095, 21.905),
    (55.112, 8.844, -25.399), (70.719, -33.397, -0.199), (62.661, 36.067, 57.096), (40.02, 10.41, -45.964),
    (51.124, 48.239, 16.248), (30.325, 22.976, -21.587), (72.532, -23.709, 57.255), (71.941, 19.363, 67.857),
    (28.778, 14.179, -50.297), (55.261, -38.342, 31.37), (42.101, 53.378, 28.19), (81.733, 4.039, 79.819),
    (51.935, 49.986, -14.574), (51.038, -28.631, -28.638), (96.539, -0.425, 1.186), (81.257, -0.638, -0.335),
    (66.766, -0.734, -0.504), (50.867, -0.153, -0.27), (35.656, -0.421, -1.231), (20.461, -0.079, -0.973)]


def run(*args):
    return subprocess.run([CALIBRATE, *args], capture_output=True, text=True, timeout=120)


def matrices_in(text):
    """The colour matrices in a sheet's text (or the lines --dry-run prints): key -> rows."""
    matrices, key = {}, None
    for line in text.splitlines():
        match = MATRIX_KEY.match(line)
        if match:
            key = match.group(1)
            matrices[key] = []
            continue
        row = ROW.match(line)
        if row and key:
            matrices[key].append(row.group(1).split(", "))
        else:
            key = None
    return matrices


class CalibrateColour(Scratch, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.captures = Scratch()
        cls.captures.setUp()
        for seed in ("1", "2"):
            flat = cls.captures.path(f"flat{seed}.dng")
            result = run("synth", "flat", flat, "--size", SIZE, "--seed", seed)
            assert result.returncode == 0, result.stderr
        chart = cls.captures.path("chart.dng")
        result = run("synth", "chart", chart, "--size", SIZE)
        assert result.returncode == 0, result.stderr
        cls.chart = chart
        cls.corners = result.stdout.split()[1]
        result = run("synth", "chart", cls.captures.path("bright.dng"), "--size", SIZE, "--level", "2")
        assert result.returncode == 0, result.stderr
        result = run("synth", "grey", cls.captures.path("grey.dng"), "--size", SIZE)
        assert result.returncode == 0, result.stderr

    @classmethod
    def tearDownClass(cls):
        cls.captures.tearDown()

    def setUp(self):
        super().setUp()
        shutil.copytree(SHEETS, self.path("sheets"))
        self.sheet = self.path("sheets/pelta.yaml")
        result = run("shading", "--sheet", self.sheet, self.captures.path("flat1.dng"),
                     self.captures.path("flat2.dng"))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.shaded = self.sheet_text()

    def sheet_text(self):
        with open(self.sheet) as f:
            return f.read()

    def colour(self, *args, chart=None):
        return run("colour", "--sheet", self.sheet, "--corners", self.corners, *args, chart or self.chart)

    def test_the_four_matrices_come_inline_near_the_camera_and_nothing_else_moves(self):
        result = self.colour()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("of 4 fields moved", result.stdout)
        mean = float(re.search(r"through the new matrix: mean dE76 ([0-9.]+)", result.stdout).group(1))
        self.assertLess(mean, 0.5)
        text = self.sheet_text()
        matrices = matrices_in(text)
        self.assertEqual(sorted(matrices), [f"colour_matrix_sets[{s}].matrix_{m}.coef"
                                            for s in (0, 1) for m in "ab"])
        first = matrices["colour_matrix_sets[0].matrix_a.coef"]
        for rows in matrices.values():
            self.assertEqual(rows, first)
        for r, row in enumerate(first):
            self.assertTrue(all(re.fullmatch(r"-?\d+(\.\d{1,4})?", v) for v in row), row)
            self.assertEqual(sum(round(float(v) * 10000) for v in row), 10000, row)
            for c, v in enumerate(row):
                self.assertAlmostEqual(float(v), TRUTH[r][c], delta=0.01)
        self.assertEqual(self.other_lines(text), self.other_lines(self.shaded))

    @staticmethod
    def other_lines(text):
        """The lines of a sheet that hold no colour matrix (nor the heading of their section)."""
        return [line for line in text.splitlines()
                if line and not ROW.match(line) and not MATRIX_KEY.match(line)
                and not line.startswith("# == colour_matrix_sets")]

    def test_a_dry_run_prints_the_lines_and_writes_nothing(self):
        result = self.colour("--dry-run", "--set", "0", "--matrix", "a", "--difference", "2000")
        self.assertEqual(result.returncode, 1, "set 1 no longer repeats set 0: " + result.stderr)
        self.assertIn("matrix set 1 repeats set 0", result.stderr)
        self.assertEqual(self.sheet_text(), self.shaded)
        white = run("white", "--sheet", self.sheet, "--triplet", "2", self.captures.path("grey.dng"))
        self.assertEqual(white.returncode, 0, white.stderr)
        self.shaded = self.sheet_text()
        result = self.colour("--dry-run", "--triplet", "2")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("# the lines velsora-calibrate would write into", result.stdout)
        self.assertEqual(len(matrices_in(result.stdout)), 4)
        self.assertIn("channel_gains[2] of the sheet", result.stdout)
        self.assertEqual(self.sheet_text(), self.shaded)

    def test_a_matrix_that_breaks_a_property_stops_it_and_the_sheet_stays(self):
        result = self.colour("--set", "1")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("matrix set 1 repeats set 0", result.stderr)
        self.assertIn("is left as it was", result.stderr)
        self.assertEqual(self.sheet_text(), self.shaded)

    def test_what_it_cannot_use_is_refused_with_status_2_and_the_sheet_stays(self):
        bad_csv = self.path("bad.csv")
        with open(bad_csv, "w") as f:
            f.write("patch,L,a,b\n1,37.986,13.555\n")
        x = [float(v) for v in self.corners.split(",")]
        pitch = (x[2] - x[0]) / 5
        off = ",".join(f"{v + (0.3 * pitch if i % 2 == 0 else 0):g}" for i, v in enumerate(x))
        outside = ",".join(["-5"] + self.corners.split(",")[1:])
        cases = [
            ("corners_across_patches", ["--corners", off], None, "lies across two patches"),
            ("corner_outside", ["--corners", outside], None, "the corner of patch 1 (dark skin) at (-5.0"),
            ("corners_not_eight", ["--corners", "1,2,3"], None, "--corners takes eight numbers"),
            ("overexposed", [], self.captures.path("bright.dng"), "patch 16 (yellow) is clipped"),
            ("triplet_out_of_range", ["--triplet", "6"], None, "--triplet takes 0 to 5"),
            ("unknown_difference", ["--difference", "94"], None, "--difference takes 76 or 2000"),
            ("unknown_set", ["--set", "2"], None, "--set takes 0, 1 or both"),
            ("unknown_matrix", ["--matrix", "c"], None, "--matrix takes a, b or both"),
            ("malformed_reference", ["--reference", bad_csv], None, "bad.csv:2: holds 1 patch, not 24"),
            ("missing_reference", ["--reference", self.path("none.csv")], None, "cannot read"),
            ("not_a_capture", [], bad_csv, "bad.csv"),
        ]
        for name, options, chart, message in cases:
            with self.subTest(name):
                result = run("colour", "--sheet", self.sheet, "--corners", self.corners, *options,
                             chart or self.chart)
                self.assertEqual(result.returncode, 2, result.stdout + result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(self.sheet_text(), self.shaded)

    def test_a_chart_read_without_its_shading_is_flagged(self):
        result = self.colour("--dry-run", "--no-shading")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("the capture's shading was not undone", result.stderr)
        result = self.colour("--dry-run")
        self.assertNotIn("not undone", result.stderr)

    def test_a_measured_reference_and_the_page(self):
        measured = self.path("measured.csv")
        with open(measured, "w") as f:
            f.write("patch,L,a,b\n")
            f.write("".join(f"{p + 1},{L},{a},{b}\n" for p, (L, a, b) in enumerate(PUBLISHED_D50)))
        published = self.colour("--dry-run")
        page = self.path("colour.html")
        result = self.colour("--dry-run", "--reference", measured, "--report", page)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn(f"# colour of {measured}", result.stdout)
        self.assertEqual(matrices_in(result.stdout), matrices_in(published.stdout))
        with open(page) as f:
            html = f.read()
        self.assertEqual(html.count("window read at"), 24)
        self.assertIn("The new matrix, as written", html)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
