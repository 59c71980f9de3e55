#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""A calibration through the loop of a hand edit, in a scratch copy of the
tree: velsora-calibrate writes the shading and white point of synthetic
captures into pelta's sheet, velsora-inspect changes names pelta and the
sheets built on it, with the calibrated fields (exit 1), the approval writes them, changes is then quiet,
and the data tests pass on the library built from the copy.

Usage: calibrate_approval_test.py VELSORA_CALIBRATE VELSORA_INSPECT VELSORA_CONVERT_SHEETS VELSORA_DATA_TESTS
                                  LIBRARY_NAME TREE CMAKE CXX CC
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest

from scratch import build_library, copy_tree
from sheet_bases import sheets_on

CALIBRATE, INSPECT, CONVERT, DATA_TESTS, LIBRARY_NAME, TREE, CMAKE, CXX, CC = sys.argv[1:10]


def run(*args, env=None):
    done = subprocess.run(list(args), capture_output=True, text=True, timeout=280, env=env)
    return done.returncode, done.stdout, done.stderr


class CalibrationApproval(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.tree = os.path.join(self._dir.name, "tree")
        copy_tree(TREE, self.tree)
        self.sheets = os.path.join(self.tree, "tuning", "sheets")

    def tearDown(self):
        self._dir.cleanup()

    def capture(self, kind, seed):
        path = os.path.join(self._dir.name, f"{kind}-{seed}.dng")
        status, _, err = run(CALIBRATE, "synth", kind, path, "--size", "1600x1200", "--seed", str(seed))
        self.assertEqual(status, 0, err)
        return path

    def build_library(self):
        """The library of the scratch tree, its blocks converted from its sheets."""
        status, out, library = build_library(self.tree, CONVERT, CMAKE, CXX, CC, LIBRARY_NAME)
        self.assertEqual(status, 0, out)
        return library

    def test_a_calibration_is_approved_and_tested_like_a_hand_edit(self):
        sheet = os.path.join(self.sheets, "pelta.yaml")
        flats = [self.capture("flat", 1), self.capture("flat", 2)]
        status, out, err = run(CALIBRATE, "shading", "--sheet", sheet, *flats)
        self.assertEqual(status, 0, err)
        status, out, err = run(CALIBRATE, "white", "--sheet", sheet, "--triplet", "2", "--point", "3",
                               self.capture("grey", 3))
        self.assertEqual(status, 0, err)

        status, out, _ = run(INSPECT, "changes", "--tree", self.tree)
        self.assertEqual(status, 1, out)
        moved = re.findall(r"^(\w+): \d+ values? of \d+ fields? moved$", out, re.M)
        self.assertEqual(sorted(moved), sheets_on(self.sheets, "pelta"))
        fields = set(re.findall(r"^  (\S+?)(?:\[\d+\])?\s+\d+\s+float32\s+approved", out, re.M))
        self.assertEqual(fields, {f"shading_meshes[{r}].plane_{p}" for r in range(5) for p in range(4)}
                         | {"channel_gains[2].gain", "reference_points[3].point"})

        status, _, err = run(INSPECT, "changes", "--tree", self.tree, "--approve")
        self.assertEqual((status, err), (0, ""))
        status, out, _ = run(INSPECT, "changes", "--tree", self.tree)
        self.assertEqual(status, 0, out)

        library = self.build_library()
        env = dict(os.environ, VELSORA_TEST_LIBRARY=library, VELSORA_TEST_TREE=self.tree)
        status, out, err = run(DATA_TESTS, env=env)
        self.assertEqual(status, 0, out + err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
