#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""velsora-convert-sheets as the build runs it, on scratch copies of the
sheets and block files of the tree: a sheet that breaks a property stops it
with the check's report (the property, each cell, its value and the file:line
that holds the value, set in the sheet, through a base or through a !table),
and no block file changes; an edit that holds every property rewrites only
the block files whose bytes it changes; the variant list follows the sheets of
the folder (a sheet added, removed or renamed), names that are not sheets are
passed over, a sheet named for no product is refused, and a write that fails
part-way leaves every file as it was.

Usage: convert_sheets_test.py CONVERTER SHEETS_DIR BLOCKS_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from sheet_bases import sheets_on

CONVERTER, SHEETS, BLOCKS = sys.argv[1:4]
with open(os.path.join(SHEETS, "..", "..", "loader", "product_table.h")) as table:
    # The devices of the product table that have no sheet in the tree.
    FREE_DEVICES = [d for d in re.findall(r'^    \{"(\w+)", ', table.read(), re.M)
                    if not os.path.exists(os.path.join(SHEETS, d + ".yaml"))]
FLAGS = ("flags are 0 or 1: every byte of scalar_params.flag_bytes and of tone_curve_sets.tone_curve_flags "
         "is 0 or 1")
MATRIX_SETS = "matrix set 1 repeats set 0: colour_matrix_sets[1] holds the bytes of colour_matrix_sets[0]"
LINE_COUNTS = ("line counts never fall: up to the first row of zeros, no line_count lies below the one of "
               "the row before it")


class ScratchTree(unittest.TestCase):
    """tuning/sheets and tuning/blocks copied into a scratch folder, which the converter runs in."""

    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = self._dir.name
        self.fresh_copy()

    def fresh_copy(self):
        shutil.rmtree(self.path("tuning"), ignore_errors=True)
        shutil.copytree(SHEETS, self.path("tuning/sheets"))
        shutil.copytree(BLOCKS, self.path("tuning/blocks"))

    def tearDown(self):
        self._dir.cleanup()

    def path(self, name):
        return os.path.join(self.root, name)

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)

    def set_field(self, sheet, field, value):
        """Gives the field the value in the sheet, in its line or in a line added at the end."""
        with open(self.path(sheet)) as f:
            text = f.read()
        edited, count = re.subn(rf"^{re.escape(field)}:.*(\n[ \t]+.*)*$", f"{field}: {value}", text,
                                flags=re.M)
        self.write(sheet, edited if count else text + f"{field}: {value}\n")

    def convert(self, out="tuning/blocks"):
        done = subprocess.run([CONVERTER, "tuning/sheets", out], cwd=self.root, capture_output=True,
                              text=True, timeout=120)
        return done.returncode, done.stdout, done.stderr

    def blocks(self):
        """Every file of tuning/blocks with its bytes and its modification time."""
        folder = self.path("tuning/blocks")
        files = {}
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isdir(path):
                continue
            with open(path, "rb") as f:
                files[name] = (f.read(), os.stat(path).st_mtime_ns)
        return files

    def line_of(self, place):
        """The text of the line that a "file:line" names."""
        file, line = place.rsplit(":", 1)
        with open(self.path(file)) as f:
            return f.read().splitlines()[int(line) - 1]

    def report_of(self, err, sheet):
        """The part of the check's report that concerns one sheet."""
        match = re.search(rf"^# the sheet tuning/sheets/{sheet}\n(.*?)^# \d+ of \d+ properties fail", err,
                          re.M | re.S)
        self.assertIsNotNone(match, err)
        return match.group(1)


class BrokenSheets(ScratchTree):
    # name: (files written into tuning/sheets, the sheet whose report is read, the property,
    #        each failing line expected as (cell, file:line, value), and the line it is compared with)
    CASES = {
        "set_in_the_sheet": (
            {"nesko.yaml": "base: pelta\nscalar_params.flag_bytes: [1, 0, 2, 0]\n"}, "nesko.yaml", FLAGS,
            ("scalar_params.flag_bytes[2]", "tuning/sheets/nesko.yaml:2", "2"), None),
        "through_a_base": (
            {"neskoz.yaml": "base: pelta\n# a flag set wrong\nscalar_params.flag_bytes: [1, 0, 2, 0]\n",
             "nesko.yaml": "base: neskoz\n"}, "nesko.yaml", FLAGS,
            ("scalar_params.flag_bytes[2]", "tuning/sheets/neskoz.yaml:3", "2"), None),
        "through_a_table": (
            {"nesko.yaml": "base: pelta\nscalar_params.flag_bytes: !table flags/broken\n",
             "tables/flags.yaml": "# flag bytes\nright: [1, 0, 1, 0]\nbroken:\n  [1, 0,\n   0, 3]\n"},
            "nesko.yaml", FLAGS,
            ("scalar_params.flag_bytes[3]", "tuning/sheets/tables/flags.yaml:5", "3"), None),
        "through_a_table_of_a_base": (
            {"neskoz.yaml": "base: pelta\nscalar_params.flag_bytes: !table flags/broken\n",
             "nesko.yaml": "base: neskoz\n", "tables/flags.yaml": "broken: [7, 0, 0, 0]\n"},
            "nesko.yaml", FLAGS,
            ("scalar_params.flag_bytes[0]", "tuning/sheets/tables/flags.yaml:1", "7"), None),
        "the_original_of_a_copy_edited": (
            {"nesko.yaml": "base: pelta\ncolour_matrix_sets[0].bounds: [9.5, 16.0, 294, 327]\n"},
            "nesko.yaml",
            MATRIX_SETS, ("colour_matrix_sets[0].bounds.float_start", "tuning/sheets/nesko.yaml:2", "9.5"),
            "colour_matrix_sets[1].bounds.float_start"),
        "the_copy_edited": (
            {"nesko.yaml": "base: pelta\n\ncolour_matrix_sets[1].bounds: [9.5, 16.0, 294, 327]\n"},
            "nesko.yaml",
            MATRIX_SETS, ("colour_matrix_sets[1].bounds.float_start", "tuning/sheets/nesko.yaml:3", "9.5"),
            "colour_matrix_sets[0].bounds.float_start"),
        "one_row_of_a_table_edited": (
            {"nesko.yaml": "base: pelta\nexposure_table.exposure_rows[3]: [280, 50]\n"}, "nesko.yaml",
            LINE_COUNTS, ("exposure_table.exposure_rows[3].line_count", "tuning/sheets/nesko.yaml:2", "50"),
            "exposure_table.exposure_rows[4].line_count"),
    }

    def test_a_broken_property_names_each_cell_by_its_sheet_line_and_writes_nothing(self):
        for name, (files, sheet, prop, (cell, place, value), compared) in self.CASES.items():
            with self.subTest(name):
                self.fresh_copy()
                for file, text in files.items():
                    self.write("tuning/sheets/" + file, text)
                before = self.blocks()
                status, out, err = self.convert()
                self.assertEqual((status, out), (1, ""), err)
                self.assertTrue(err.endswith("velsora-convert-sheets: the sheets above break properties of "
                                             "the tuning data; tuning/blocks is left as it was\n"), err)
                report = self.report_of(err, sheet)
                self.assertIn(prop + "\n", report)
                lines = report[report.index(prop):].splitlines()[1:]
                first = next((line for line in lines if line.split()[:1] == [cell]), None)
                self.assertEqual(first.split() if first else None, [cell, place, value], report)
                if compared:
                    # The cell the sheet leaves to its base follows, named by the line of a base or a table
                    # that holds its value.
                    against = lines[lines.index(first) + 1].split()
                    self.assertEqual(against[:2], ["against", compared])
                    self.assertNotIn("nesko.yaml", against[2])
                    self.assertIn(against[3], self.line_of(against[2]))
                self.assertEqual(self.blocks(), before)

    def test_an_unreadable_sheet_ends_with_status_2_and_writes_nothing(self):
        self.write("tuning/sheets/nesko.yaml", "base: pelta\nscalar_params.flag_bytes: [1, 0\n")
        before = self.blocks()
        status, out, err = self.convert()
        self.assertEqual((status, out), (2, ""))
        self.assertRegex(err, r"^tuning/sheets/nesko\.yaml:\d+: ")
        self.assertEqual(self.blocks(), before)

    def test_a_folder_that_cannot_be_written_ends_with_status_2(self):
        before = self.blocks()
        status, out, err = self.convert(out="tuning/blocks/dask.inc")
        self.assertEqual((status, out), (2, ""))
        self.assertRegex(err, r"^velsora-convert-sheets: cannot write "
                              r"'tuning/blocks/dask\.inc/\w+\.inc': Not a directory\n$")
        self.assertEqual(self.blocks(), before)


class HoldingSheets(ScratchTree):
    def test_unchanged_sheets_touch_no_block_file(self):
        before = self.blocks()
        self.assertEqual(self.convert(), (0, "", ""))
        self.assertEqual(self.blocks(), before)

    def test_an_edit_rewrites_only_the_block_file_it_changes(self):
        before = self.blocks()
        self.set_field("tuning/sheets/pelta.yaml", "chroma_luma_sets.chroma_luma_factor", "1.25")
        status, out, err = self.convert()
        self.assertEqual((status, err), (0, ""))
        moved = sheets_on(self.path("tuning/sheets"), "pelta")
        self.assertEqual(sorted(out.splitlines()),
                         [f"velsora-convert-sheets: tuning/blocks/{name}.inc written from "
                          f"tuning/sheets/{name}.yaml" for name in moved])
        after = self.blocks()
        self.assertEqual(sorted(after), sorted(before))
        self.assertEqual([name for name in before if after[name] != before[name]],
                         [f"{name}.inc" for name in moved])
        self.assertNotEqual(after["pelta.inc"][0], before["pelta.inc"][0])
        self.assertEqual(self.convert(), (0, "", ""))
        self.assertEqual(self.blocks(), after)


def variant_rows(folder):
    """The (name, log line) rows of the variant list the converter wrote, in their order."""
    with open(os.path.join(folder, "variants.h")) as f:
        return re.findall(r'^\{"(\w+)", "(.*)\\n"\},$', f.read(), re.M)


def logged(name):
    constant = "default" if name == "default" else f"PRODUCT_{name.upper()}"
    return f"load_velsora() : {constant} in zsl"


class SheetSet(ScratchTree):
    # name: (sheets of the folder beside default.yaml, then sheets written or removed (None), the names of
    #        the list in its order); every sheet builds on the default.
    CASES = {
        "a_new_variant_after_those_with_a_place": (
            {"fenwo": "probe_order: 1\n"}, {"nesko": ""}, ["fenwo", "nesko"]),
        "variants_without_a_place_by_product_id": (
            {}, {"neskoz": "", "gorvane": ""}, ["gorvane", "neskoz"]),
        "a_stated_place_before_those_without": (
            {}, {"nesko": "", "alvendo": "probe_order: 9\n"}, ["alvendo", "nesko"]),
        "places_in_their_order": (
            {"dask": "probe_order: 2\n"}, {"nesko": "probe_order: 3\n", "alvendo": "probe_order: 1\n"},
            ["alvendo", "dask", "nesko"]),
        "a_sheet_removed": ({"fenwo": "", "dask": ""}, {"dask": None}, ["fenwo"]),
        "a_sheet_renamed": ({"fenwo": "", "dask": ""}, {"dask": None, "nesko": ""}, ["nesko", "fenwo"]),
    }

    def put(self, sheets):
        for name, lines in sheets.items():
            path = self.path(f"tuning/sheets/{name}.yaml")
            if lines is None:
                os.remove(path)
            else:
                self.write(f"tuning/sheets/{name}.yaml", "base: default\n" + lines)

    def test_the_variant_list_and_the_blocks_follow_the_sheets_of_the_folder(self):
        for name, (first, edits, order) in self.CASES.items():
            with self.subTest(name):
                self.fresh_copy()
                folder = self.path("tuning/blocks")
                for sheet in os.listdir(self.path("tuning/sheets")):
                    if sheet.endswith(".yaml") and sheet != "default.yaml":
                        os.remove(self.path("tuning/sheets/" + sheet))
                self.put(first)
                self.assertEqual(self.convert()[0], 0)
                self.put(edits)
                status, out, err = self.convert()
                self.assertEqual((status, err), (0, ""))
                names = ["default"] + order
                self.assertEqual(variant_rows(folder), [(v, logged(v)) for v in names])
                self.assertEqual(sorted(n for n in os.listdir(folder) if n.endswith(".inc")),
                                 sorted(v + ".inc" for v in names))
                with open(os.path.join(folder, "blocks.h")) as f:
                    self.assertEqual(re.findall(r'^"(\w+)",$', f.read(), re.M), sorted(names))
                for gone in (n for n, lines in edits.items() if lines is None):
                    self.assertIn(f"tuning/blocks/{gone}.inc removed: no sheet gives it\n", out)
                self.assertEqual(self.convert(), (0, "", ""), "a second run finds everything written")

    def test_names_that_are_not_sheets_are_passed_over(self):
        for name in ("fenwo.yaml~", ".fenwo.yaml.swp", ".hidden.yaml", "notes.txt", "#fenwo.yaml#"):
            self.write("tuning/sheets/" + name, "not: a sheet\n")
        os.symlink("fenwo.yaml.lock-of-another-editor", self.path("tuning/sheets/.#fenwo.yaml"))
        os.symlink("nowhere.yaml", self.path(f"tuning/sheets/{FREE_DEVICES[0]}.yaml"))
        before = self.blocks()
        self.assertEqual(self.convert(), (0, "", ""))
        self.assertEqual(self.blocks(), before)

    # name: (sheets written or removed (None), the message expected)
    REFUSED = {
        "named_for_no_product": (
            {"neskk.yaml": "base: default\n"},
            "tuning/sheets/neskk.yaml:1: no product has the device name 'neskk'; a sheet is default.yaml or "
            "named for a product's device, the nearest are nesko\n"),
        "a_stray_file": (
            {"notes.yaml": "# ideas\n"},
            "tuning/sheets/notes.yaml:1: no product has the device name 'notes'; a sheet is default.yaml or "
            "named for a product's device, the nearest are "),
        "a_place_taken": (
            {"gorvane.yaml": "base: default\nprobe_order: 900\n",
             "nesko.yaml": "base: default\nprobe_order: 900\n"},
            "tuning/sheets/nesko.yaml:1: 'probe_order: 900' stands in gorvane.yaml too; each product variant "
            "has a place of its own\n"),
        "a_place_on_the_default": (
            {"default.yaml": "probe_order: 1\n"},
            "tuning/sheets/default.yaml:1: the default has no 'probe_order'"),
        "a_place_that_is_no_place": (
            {"nesko.yaml": "base: default\nprobe_order: 0\n"},
            "tuning/sheets/nesko.yaml:2: 'probe_order' takes the place, from 1, at which load_velsora asks "
            "for the variant's product; found '0'\n"),
        "no_default": ({"default.yaml": None}, "tuning/sheets/default.yaml:1: no sheet: the default"),
    }

    def test_a_set_of_sheets_that_gives_no_list_is_refused_and_writes_nothing(self):
        for name, (files, message) in self.REFUSED.items():
            with self.subTest(name):
                self.fresh_copy()
                for file, text in files.items():
                    if text is None:
                        os.remove(self.path("tuning/sheets/" + file))
                    elif file == "default.yaml":
                        with open(self.path("tuning/sheets/" + file), "a") as f:
                            f.write(text)
                    else:
                        self.write("tuning/sheets/" + file, text)
                before = self.blocks()
                status, out, err = self.convert()
                self.assertEqual((status, out), (2, ""), err)
                self.assertTrue(err.startswith(message), err)
                self.assertEqual(self.blocks(), before)

    def test_a_write_that_fails_part_way_leaves_every_file_as_it_was_and_names_the_file(self):
        self.set_field("tuning/sheets/kestrimond.yaml", "chroma_luma_sets.chroma_luma_factor", "1.25")
        moved = sheets_on(self.path("tuning/sheets"), "kestrimond")
        self.assertGreater(len(moved), 2, "the edit moves several blocks")
        blocked = self.path("tuning/blocks/pelta.inc")
        os.remove(blocked)
        os.mkdir(blocked)
        before = self.blocks()
        status, out, err = self.convert()
        self.assertEqual((status, out), (2, ""), err)
        self.assertEqual(err, "velsora-convert-sheets: cannot read 'tuning/blocks/pelta.inc': it is a "
                              "directory, not a regular file\n")
        self.assertEqual(self.blocks(), before, "no file written, no temporary file left")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
