#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""A tuning engineer's edit in a scratch copy of the whole source tree: after
an edit of a sheet, a build gives a library with the new value and rewrites
only that variant's block file; an edit that breaks a property stops the
build with the check's report, naming the sheet line, and leaves the block
files and the library as they were.  A sheet added is a variant of the next
build, and removed again leaves nothing behind; a table file edited by hand
stops the build with the first line that differs and the ways forward.

Usage: sheet_edit_build_test.py SOURCE_DIR VELSORA_INSPECT CMAKE GENERATOR C_COMPILER CXX_COMPILER
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from scratch import copy_tree
from sheet_bases import sheets_on

SOURCE, INSPECT, CMAKE, GENERATOR, C_COMPILER, CXX_COMPILER = sys.argv[1:7]
LIBRARY = "build/lib/libvelsora_s5k3h2yx_zsl.so"


class SheetEditBuild(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._dir = tempfile.TemporaryDirectory()
        cls.tree = os.path.join(cls._dir.name, "tree")
        copy_tree(SOURCE, cls.tree)
        # The library alone, with the converter that writes its blocks: no tests, no other tools.
        cls.run_ok(CMAKE, "-S", ".", "-B", "build", "-G", GENERATOR, f"-DCMAKE_C_COMPILER={C_COMPILER}",
                   f"-DCMAKE_CXX_COMPILER={CXX_COMPILER}", "-DVELSORA_BUILD_TESTS=OFF",
                   "-DVELSORA_BUILD_TOOLS=OFF")
        cls.run_ok(CMAKE, "--build", "build", "--target", "velsora", "-j2")

    @classmethod
    def tearDownClass(cls):
        cls._dir.cleanup()

    @classmethod
    def run_ok(cls, *command):
        done = subprocess.run(command, cwd=cls.tree, capture_output=True, text=True, timeout=300)
        if done.returncode != 0:
            raise AssertionError(f"{' '.join(command)} ended {done.returncode}:\n{done.stdout}{done.stderr}")
        return done.stdout

    def build(self):
        started = time.monotonic()
        done = subprocess.run([CMAKE, "--build", "build", "--target", "velsora", "-j2"], cwd=self.tree,
                              capture_output=True, text=True, timeout=300)
        print(f"rebuild: {time.monotonic() - started:.1f} s", file=sys.stderr)
        return done.returncode, done.stdout + done.stderr

    def set_field(self, sheet, field, value):
        """Gives the field the value in a line added at the end of the sheet; returns that line's number."""
        path = os.path.join(self.tree, "tuning/sheets", sheet)
        with open(path) as f:
            lines = f.read().splitlines()
        self.assertFalse([line for line in lines if line.startswith(field + ":")], f"{sheet} lists {field}")
        with open(path, "a") as f:
            f.write(f"{field}: {value}\n")
        return len(lines) + 1

    def value(self, variant, field):
        library = os.path.join(self.tree, LIBRARY)
        done = subprocess.run([INSPECT, "--library", library, "show", variant, field],
                              capture_output=True, text=True, timeout=60, check=True)
        return next(line for line in done.stdout.splitlines() if line.startswith(field + " ")).split()[-1]

    def blocks(self):
        folder = os.path.join(self.tree, "tuning/blocks")
        files = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
        return files

    def restore_sheets(self):
        """The sheets and tables of the source tree, built."""
        sheets = os.path.join(self.tree, "tuning/sheets")
        shutil.rmtree(sheets)
        shutil.copytree(os.path.join(SOURCE, "tuning/sheets"), sheets,
                        ignore=shutil.ignore_patterns("__pycache__"))
        status, out = self.build()
        self.assertEqual(status, 0, out)

    def library(self):
        with open(os.path.join(self.tree, LIBRARY), "rb") as f:
            return f.read()

    def test_an_edit_reaches_the_library_and_a_broken_property_stops_the_build(self):
        self.restore_sheets()
        before = self.blocks()
        self.assertNotEqual(self.value("pelta", "chroma_luma_sets.chroma_luma_factor"), "1.25")
        self.set_field("pelta.yaml", "chroma_luma_sets.chroma_luma_factor", "1.25")
        status, out = self.build()
        self.assertEqual(status, 0, out)
        self.assertEqual(self.value("pelta", "chroma_luma_sets.chroma_luma_factor"), "1.25")
        edited = self.blocks()
        moved = sheets_on(os.path.join(self.tree, "tuning/sheets"), "pelta")
        self.assertEqual([name for name in before if edited[name] != before[name]],
                         [f"{name}.inc" for name in moved] + ["sheets.sha256"])

        library = self.library()
        line = self.set_field("dask.yaml", "scalar_params.flag_bytes", "[1, 0, 2, 0]")
        status, out = self.build()
        self.assertNotEqual(status, 0)
        print(out, file=sys.stderr)
        self.assertRegex(out, r"(?m)^flags are 0 or 1: .*\n    scalar_params\.flag_bytes\[2\]\s+"
                              rf"tuning/sheets/dask\.yaml:{line}\s+2$")
        self.assertIn("tuning/blocks is left as it was", out)
        self.assertEqual(self.blocks(), edited)
        self.assertEqual(self.library(), library)

    def test_a_sheet_added_is_a_variant_and_removed_leaves_nothing_behind(self):
        self.restore_sheets()
        before, library = self.blocks(), self.library()
        with open(os.path.join(SOURCE, "loader/product_table.h")) as table:
            device = next(d for d in re.findall(r'^    \{"(\w+)", ', table.read(), re.M)
                          if not os.path.exists(os.path.join(SOURCE, "tuning/sheets", d + ".yaml")))
        sheet = os.path.join(self.tree, f"tuning/sheets/{device}.yaml")
        with open(sheet, "w") as f:
            f.write("base: pelta\nchroma_luma_sets.chroma_luma_factor: 1.25\n")
        status, out = self.build()
        self.assertEqual(status, 0, out)
        added = self.blocks()
        logged = f"load_velsora() : PRODUCT_{device.upper()} in zsl".encode()
        self.assertIn(f"{device}.inc", added)
        self.assertIn(b'{"' + device.encode() + b'", "' + logged + b'\\n"},\n', added["variants.h"])
        self.assertIn(logged + b"\n", self.library())
        os.remove(sheet)
        status, out = self.build()
        self.assertEqual(status, 0, out)
        self.assertEqual(self.blocks(), before)
        self.assertEqual(self.library(), library)

    def test_a_table_edited_by_hand_stops_the_build(self):
        self.restore_sheets()
        before, library = self.blocks(), self.library()
        table = os.path.join(self.tree, "tuning/sheets/tables/exposure_rows.yaml")
        with open(table) as f:
            lines = f.read().splitlines(keepends=True)
        row = next(i for i, line in enumerate(lines) if line.startswith("  - ["))
        lines[row] = lines[row].replace("[", "[1", 1)
        with open(table, "w") as f:
            f.write("".join(lines))
        status, out = self.build()
        self.assertNotEqual(status, 0)
        self.assertIn(f"tuning/sheets/tables/exposure_rows.yaml:{row + 1}: the first line that differs: kept "
                      f"{lines[row].rstrip()!r}", out)
        self.assertRegex(out, r"Either set the value in the\nvariant's sheet .*\nand leave the table as "
                              r"tuning/sheets/tables/gen_exposure_rows\.py writes it, or change "
                              r"tuning/sheets/tables/gen_exposure_rows\.py and run it\.")
        self.assertEqual(self.blocks(), before)
        self.assertEqual(self.library(), library)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
