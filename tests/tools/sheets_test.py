#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Tuning sheets as an engineer uses them: every variant and arbitrary bytes
through sheet and pack and back, one edited value moving exactly one field, a
capture with one changed row coming back as a sheet of a few lines, and bad
sheets named by file and line with nothing written.

Usage: sheets_test.py VELSORA_INSPECT SHEETS_DIR VELSORA_HOST
"""
import json
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import unittest

import approved
from block_layout import BLOCK_SIZE
from listed_variants import listed_variants
from scratch import Scratch

INSPECT, SHEETS, HOST = sys.argv[1:4]
VARIANTS = [v["name"] for v in listed_variants(INSPECT)]
# Every field of the block by name, as the tool lists them.
FIELDS = json.loads(subprocess.run([INSPECT, "json", "default"], capture_output=True, text=True,
                                   timeout=120, check=True).stdout)["fields"]


def inspect(*args):
    done = subprocess.run([INSPECT, *args], capture_output=True, text=True, timeout=120)
    return done.returncode, done.stdout, done.stderr


def inspect_ok(*args):
    status, out, err = inspect(*args)
    if status != 0:
        raise AssertionError(f"velsora-inspect {' '.join(args)} ended {status}: {err}")
    return out


def field_offsets():
    """Block offset and type of every field, from show's listing of the default."""
    fields = {}
    for line in inspect_ok("show", "default").splitlines():
        match = re.match(r"^(\S+)\s+(\d+)\s+(\w+)", line)
        if match and not line.startswith(("#", "==")):
            fields[match.group(1)] = (int(match.group(2)), match.group(3))
    return fields


class RoundTrips(Scratch, unittest.TestCase):
    def test_every_variant_packs_back_to_its_bytes_and_its_text(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                sheet = self.write(variant + ".yaml", inspect_ok("sheet", variant))
                inspect_ok("pack", sheet, "--out", self.path(variant + ".bin"))
                inspect_ok("show", "--file", self.path(variant + ".bin"), "header_word")
                self.assertEqual(inspect(
                    "diff", variant, "--file", self.path(variant + ".bin"))[0], 0)
                again = inspect_ok("sheet", "--file", self.path(variant + ".bin"))
                with open(sheet) as f:
                    self.assertEqual(again, f.read())

    def test_the_sheets_of_the_tree_pack_to_the_blocks_of_the_library(self):
        for variant in VARIANTS:
            with self.subTest(variant=variant):
                out = self.path(variant + ".bin")
                inspect_ok("pack", os.path.join(SHEETS, variant + ".yaml"), "--out", out)
                self.assertEqual(inspect("diff", variant, "--file", out)[0], 0)

    def test_a_sheet_with_a_base_lists_only_what_differs_and_packs_the_same(self):
        base = inspect_ok("sheet", "wendora")
        self.write("wendora.yaml", base)
        child = inspect_ok("sheet", "dask", "--base", "wendora")
        self.assertIn("base: wendora\n", child)
        base_lines, child_lines = approved.lines("wendora"), approved.lines("dask")
        differing = {field for (_, field, x), (_, _, y) in zip(base_lines, child_lines) if x != y}
        listed = [line.split(":")[0] for line in child.splitlines() if re.match(r"^[a-z]\S*:", line)]
        self.assertEqual(set(listed), {"base"} | differing)
        inspect_ok("pack", self.write("dask.yaml", child), "--out", self.path("dask.bin"))
        self.assertEqual(inspect("diff", "dask", "--file", self.path("dask.bin"))[0], 0)

    def special_block(self):
        """Every float of the block a NaN with a payload, a subnormal, -0 or an infinity in turn."""
        fields = field_offsets()
        data = bytearray(random.Random(7).randbytes(BLOCK_SIZE))
        float32 = [struct.pack("<I", bits) for bits in
                   (0x7fc00001, 0xffa00000, 0x7f800001, 0x00000001, 0x807fffff, 0x80000000, 0x7f800000,
                    0xff800000)]
        float64 = [struct.pack("<Q", bits) for bits in
                   (0x7ff0000000000001, 0xfff8000000000abc, 0x0000000000000001, 0x8000000000000000,
                    0xfff0000000000000)]
        k = 0
        for name, (offset, kind) in fields.items():
            if kind.startswith("float32"):
                data[offset:offset + 4] = float32[k % len(float32)]
            elif kind.startswith("float64"):
                data[offset:offset + 8] = float64[k % len(float64)]
            k += 1
        return bytes(data)

    def test_arbitrary_bytes_pack_back_bit_for_bit(self):
        cases = {"random_%d" % seed: random.Random(seed).randbytes(BLOCK_SIZE) for seed in range(4)}
        cases["nan_payloads_subnormals_negative_zero"] = self.special_block()
        cases["all_ones"] = b"\xff" * BLOCK_SIZE
        cases["all_zero"] = bytes(BLOCK_SIZE)
        for name, data in cases.items():
            with self.subTest(case=name):
                written = inspect_ok("sheet", "--file", self.write(name + ".bin", data))
                sheet = self.write(name + ".yaml", written)
                inspect_ok("pack", sheet, "--out", self.path(name + ".out"))
                self.assertEqual(self.read(name + ".out"), data)

    def test_a_nan_keeps_its_bits_in_the_sheet(self):
        text = inspect_ok("sheet", "--file", self.write("nan.bin", self.special_block()))
        self.assertIn("!bits 0x7fc00001", text)
        self.assertIn("-.inf", text)
        self.assertRegex(text, r"[\[ ]-0\.0[,\]]")


class EditedSheet(Scratch, unittest.TestCase):
    def test_one_edited_value_moves_exactly_that_field(self):
        folder = shutil.copytree(SHEETS, self.path("sheets"))
        sheet = os.path.join(folder, "fenwo.yaml")
        with open(sheet) as f:
            text = f.read()
        edited, count = re.subn(r"^(exposure_table\.exposure_table_param:) \d+$", r"\1 7", text, flags=re.M)
        if count == 0:
            edited = text + "exposure_table.exposure_table_param: 7\n"
        with open(sheet, "w") as f:
            f.write(edited)
        inspect_ok("pack", sheet, "--out", self.path("fenwo.bin"))
        status, out, _ = inspect("diff", "fenwo", "--file", self.path("fenwo.bin"))
        self.assertEqual(status, 1)
        changed = [line.split()[0] for line in out.splitlines() if line and not line.startswith("#")]
        self.assertEqual(changed, ["exposure_table.exposure_table_param"])

    def test_check_reads_a_sheet_and_names_the_property_an_edit_breaks(self):
        folder = shutil.copytree(SHEETS, self.path("sheets"))
        self.assertEqual(inspect("check", "--sheet", os.path.join(folder, "pelta.yaml"))[0], 0)
        with open(os.path.join(folder, "pelta.yaml"), "a") as f:
            f.write("scalar_params.flag_bytes: [1, 0, 2, 0]\n")
        with open(os.path.join(folder, "pelta.yaml")) as f:
            line = len(f.read().splitlines())
        status, out, _ = inspect("check", "--sheet", os.path.join(folder, "pelta.yaml"))
        self.assertEqual(status, 1)
        self.assertRegex(out, rf"(?m)^flags are 0 or 1: .*\n\s+scalar_params\.flag_bytes\[2\]\s+"
                              rf"{re.escape(folder)}/pelta\.yaml:{line}\s+2$")


def key_lines(sheet):
    """The lines of a sheet that set something, comments and blank lines left out."""
    return [line.split("  #")[0] for line in sheet.splitlines() if line and not line.startswith("#")]


def dump(variant, path):
    """The block that velsora-host copies for the variant's device, as a phone gives it."""
    done = subprocess.run([HOST, "--device", variant, "--dump", path], capture_output=True, text=True,
                          timeout=120)
    if done.returncode != 0:
        raise AssertionError(f"velsora-host --device {variant} --dump ended {done.returncode}: {done.stderr}")
    with open(path, "rb") as f:
        return f.read()


class ShortCaptures(Scratch, unittest.TestCase):
    """A capture comes back as a sheet on its variant that lists only what differs, a table row by row."""

    def capture_sheet(self, variant, edit):
        """The sheet on the variant of its dump changed by edit(bytearray), packed back to the same bytes."""
        folder = shutil.copytree(SHEETS, self.path("sheets"), dirs_exist_ok=True)
        data = bytearray(dump(variant, self.path("dump.bin")))
        edit(data)
        capture = self.write("capture.bin", bytes(data))
        sheet = inspect_ok("sheet", "--file", capture, "--base", variant)
        with open(os.path.join(folder, "capture.yaml"), "w") as f:
            f.write(sheet)
        inspect_ok("pack", os.path.join(folder, "capture.yaml"), "--out", self.path("packed.bin"))
        self.assertEqual(self.read("packed.bin"), bytes(data))
        return sheet

    def test_one_changed_row_gives_a_sheet_of_a_few_lines(self):
        offset = field_offsets()["exposure_table.exposure_rows"][0] + 4 * 8

        def change_row_4(data):
            data[offset:offset + 8] = struct.pack("<ii", 300, 81)

        sheet = self.capture_sheet("pelta", change_row_4)
        self.assertEqual(key_lines(sheet), ["base: pelta", "exposure_table.exposure_rows[4]: [300, 81]"])
        self.assertLessEqual(len(sheet.splitlines()), 9, sheet)

    def test_rows_the_count_adds_are_listed_even_when_zero(self):
        fields = field_offsets()
        count = fields["exposure_table.exposure_row_count"][0]
        rows = fields["exposure_table.exposure_rows"][0]

        def add_rows_after_the_last(data):
            last = max(r for r in range(500) if any(data[rows + 8 * r:rows + 8 * r + 8]))
            struct.pack_into("<H", data, count, last + 4)
            struct.pack_into("<ii", data, rows + 8 * (last + 3), 512, 9)

        lines = key_lines(self.capture_sheet("pelta", add_rows_after_the_last))
        self.assertEqual([re.sub(r"\d+", "N", line.split(":")[0]) for line in lines],
                         ["base", "exposure_table.exposure_row_count"]
                         + ["exposure_table.exposure_rows[N]"] * 3)
        self.assertEqual([line.split(": ")[1] for line in lines[2:]], ["[0, 0]", "[0, 0]", "[512, 9]"])

    def test_one_value_of_a_flat_array_is_keyed_alone(self):
        offset = field_offsets()["scalar_params.int_params"][0] + 6 * 4

        def change_entry_6(data):
            struct.pack_into("<i", data, offset, -77)

        self.assertEqual(key_lines(self.capture_sheet("dask", change_entry_6)),
                         ["base: dask", "scalar_params.int_params[6]: -77"])

    def test_every_variant_on_every_other_packs_back(self):
        for variant in VARIANTS:
            for base in VARIANTS:
                with self.subTest(variant=variant, base=base):
                    self.write(base + ".yaml", inspect_ok("sheet", base))
                    sheet = self.write("on.yaml", inspect_ok("sheet", variant, "--base", base))
                    inspect_ok("pack", sheet, "--out", self.path("on.bin"))
                    self.assertEqual(inspect("diff", variant, "--file", self.path("on.bin"))[0], 0)


class RowKeys(Scratch, unittest.TestCase):
    """A row key sets one element on top of the field's value, from a base or from the same sheet."""

    def pack_rows(self, files):
        for name, text in files.items():
            self.write(name, text)
        inspect_ok("pack", self.path("s.yaml"), "--out", self.path("s.bin"))
        _, out, _ = inspect("show", "--file", self.path("s.bin"), "exposure_table.exposure_rows[0]",
                            "exposure_table.exposure_rows[1]")
        return re.findall(r"gain_q8 (\d+), line_count (\d+)", out)

    def test_the_last_word_on_a_row_counts(self):
        self.write("default.yaml", inspect_ok("sheet", "default"))
        rows = ("exposure_table.exposure_row_count: 2\n"
                "exposure_table.exposure_rows:\n  - [300, 1]\n  - [301, 1]\n")
        # name: (files, {row: (gain_q8, line_count)} that s.yaml packs to)
        cases = {
            "row_after_the_whole_in_one_sheet": (
                {"s.yaml": BASE + rows + "exposure_table.exposure_rows[1]: [400, 2]\n"},
                {0: ("300", "1"), 1: ("400", "2")}),
            "row_over_the_base_whole": (
                {"b.yaml": BASE + rows, "s.yaml": "base: b\nexposure_table.exposure_rows[0]: [500, 3]\n"},
                {0: ("500", "3"), 1: ("301", "1")}),
            "whole_over_the_base_row": (
                {"b.yaml": BASE + "exposure_table.exposure_rows[1]: [600, 4]\n",
                 "s.yaml": "base: b\n" + rows},
                {0: ("300", "1"), 1: ("301", "1")}),
            "the_later_of_two_rows": (
                {"b.yaml": BASE + "exposure_table.exposure_rows[1]: [600, 4]\n",
                 "s.yaml": "base: b\nexposure_table.exposure_rows[1]: [700, 5]\n"},
                {1: ("700", "5")}),
        }
        for name, (files, expected) in cases.items():
            with self.subTest(case=name):
                got = self.pack_rows(files)
                self.assertEqual({row: got[row] for row in expected}, expected)


class OutputMode(Scratch, unittest.TestCase):
    def test_pack_writes_a_new_file_as_the_umask_says(self):
        sheet = self.write("default.yaml", inspect_ok("sheet", "default"))
        for mask, mode in ((0o022, 0o644), (0o077, 0o600), (0o002, 0o664)):
            with self.subTest(umask=oct(mask)):
                out = self.path(f"out-{mask:o}.bin")
                old = os.umask(mask)
                try:
                    inspect_ok("pack", sheet, "--out", out)
                finally:
                    os.umask(old)
                self.assertEqual(os.stat(out).st_mode & 0o777, mode)


BASE = "base: default\n"
TAB = "a tab in the indentation: YAML indents with spaces only, use spaces"
WIDE_ROWS = "exposure_table.exposure_rows: [" + ", ".join(["[256, 4]"] * 501) + "]\n"
# name: (files beside default.yaml, the file and line named, the message behind them); s.yaml is packed.
BAD_SHEETS = {
    "unknown_field": ({"s.yaml": BASE + "scalar_params.no_such_field: 1\n"}, "s.yaml", 2,
                      "the block has no field 'scalar_params.no_such_field'"),
    "misspelt_field": ({"s.yaml": BASE + "scalar_params.int_parms: 5\n"}, "s.yaml", 2,
                       "the block has no field 'scalar_params.int_parms'; "
                       "did you mean 'scalar_params.int_params'?"),
    "misspelt_field_near_several": (
        {"s.yaml": BASE + "colour_matrix_sets[0].matrix_c.coef: 1\n"}, "s.yaml", 2,
        "the block has no field 'colour_matrix_sets[0].matrix_c.coef'; did you mean "
        "'colour_matrix_sets[0].matrix_a.coef' or 'colour_matrix_sets[0].matrix_b.coef'?"),
    "a_member_is_not_a_field": (
        {"s.yaml": BASE + "exposure_table.exposure_rows[3].gain_q8: 256\n"}, "s.yaml", 2,
        "the block has no field 'exposure_table.exposure_rows[3].gain_q8'; a sheet sets a whole field or one "
        "element of a field of many, and this is part of 'exposure_table.exposure_rows[3]'"),
    "a_member_of_a_single_record": (
        {"s.yaml": BASE + "colour_matrix_sets[0].bounds.float_start: 8\n"}, "s.yaml", 2,
        "the block has no field 'colour_matrix_sets[0].bounds.float_start'; a sheet sets a whole field "
        "or one element of a field of many, and this is part of 'colour_matrix_sets[0].bounds'"),
    "an_index_into_a_single_value": ({"s.yaml": BASE + "header_word[0]: 1\n"}, "s.yaml", 2,
                                     "the block has no field 'header_word[0]'; header_word is one uint32 and "
                                     "takes no index"),
    "a_row_past_the_capacity": (
        {"s.yaml": BASE + "exposure_table.exposure_rows[500]: [256, 4]\n"}, "s.yaml", 2,
        "the block has no field 'exposure_table.exposure_rows[500]'; "
        "exposure_table.exposure_rows has 500 rows, 0 to 499"),
    "a_row_written_otherwise": (
        {"s.yaml": BASE + "exposure_table.exposure_rows[04]: [256, 4]\n"}, "s.yaml", 2,
        "'exposure_table.exposure_rows[04]' is written 'exposure_table.exposure_rows[4]'"),
    "a_row_of_the_wrong_size": (
        {"s.yaml": BASE + "exposure_table.exposure_rows[4]: [256, 4, 1]\n"}, "s.yaml", 2,
        "exposure_table.exposure_rows[4]: an exposure_row is a sequence of 2 values (gain_q8, line_count), "
        "found 3 values"),
    "a_row_from_a_table": ({"s.yaml": BASE + "exposure_table.exposure_rows[4]: !table exposure_rows/pelta\n"},
                           "s.yaml", 2, "!table gives a whole field; set one element with its values"),
    "the_whole_field_after_a_row": (
        {"s.yaml": BASE + "exposure_table.exposure_rows[4]: [256, 4]\n"
                          "exposure_table.exposure_rows:\n  - [256, 4]\n"}, "s.yaml", 3,
        "the whole of 'exposure_table.exposure_rows' follows an element of it on line 2 and would undo it; "
        "list the whole field first"),
    "a_row_the_count_skips": (
        {"s.yaml": BASE + "exposure_table.exposure_row_count: 4\n"
                          "exposure_table.exposure_rows:\n  - [256, 4]\n"
                          "exposure_table.exposure_rows[2]: [256, 4]\n"}, "s.yaml", 3,
        "exposure_table.exposure_rows[1] is not listed, but exposure_table.exposure_row_count puts 4 in use"),
    "tab_in_the_indentation": (
        {"s.yaml": BASE + "exposure_table.exposure_rows:\n  - [256, 4]\n\t- [256, 4]\n"}, "s.yaml", 4, TAB),
    "tab_behind_a_dash": (
        {"s.yaml": BASE + "exposure_table.exposure_rows:\n  -\t[256, 4]\n"}, "s.yaml", 3, TAB),
    "tab_in_front_of_a_key": ({"s.yaml": BASE + "\theader_word: 0x205\n"}, "s.yaml", 2, TAB),
    "a_section_is_not_a_field": (
        {"s.yaml": BASE + "exposure_table: 1\n"}, "s.yaml", 2,
        "the block has no field 'exposure_table'; a sheet names whole fields, such as "
        "'exposure_table.exposure_table_param'"),
    "too_few_rows": (
        {"s.yaml": BASE + "colour_matrix_sets[0].matrix_a.coef:\n  - [1, 0, 0]\n  - [0, 1, 0]\n"},
        "s.yaml", 3,
        "colour_matrix_sets[0].matrix_a.coef: 3 rows of 3 values expected, found 2 rows"),
    "short_row": ({"s.yaml": BASE + "colour_matrix_sets[0].matrix_a.coef: [[1, 0, 0], [0, 1], [0, 0, 1]]\n"},
                  "s.yaml", 2, "colour_matrix_sets[0].matrix_a.coef: row 1 holds 2 values, a row needs 3"),
    "single_value_for_a_row": (
        {"s.yaml": BASE + "colour_matrix_sets[0].matrix_a.coef: [[1, 0, 0], 1, [0, 0, 1]]\n"}, "s.yaml", 2,
        "colour_matrix_sets[0].matrix_a.coef: row 1 holds a single value, a row needs 3"),
    "scalar_for_an_array": ({"s.yaml": BASE + "scalar_params.int_params: 5\n"}, "s.yaml", 2,
                            "scalar_params.int_params: a sequence of 32 values expected, "
                            "found a single value"),
    "array_for_a_scalar": ({"s.yaml": BASE + "header_word: [1, 2]\n"}, "s.yaml", 2,
                           "header_word: a single uint32 value expected, found 2 values"),
    "record_of_the_wrong_size": (
        {"s.yaml": BASE + "colour_matrix_sets[0].bounds: [1, 2, 3]\n"}, "s.yaml", 2,
        "colour_matrix_sets[0].bounds: a range_bounds is a sequence of 4 values "
        "(float_start, float_end, int_start, int_end), found 3 values"),
    "outside_uint8": ({"s.yaml": BASE + "tone_curve_sets.tone_curve_flags: [1, 300, 0, 0]\n"}, "s.yaml", 2,
                      "tone_curve_sets.tone_curve_flags[1]: '300' as uint8: outside the range 0..255"),
    "negative_into_unsigned": (
        {"s.yaml": BASE + "exposure_table.exposure_row_count: -1\n"}, "s.yaml", 2,
        "exposure_table.exposure_row_count: '-1' as uint16: outside the range 0..65535"),
    "outside_float32": (
        {"s.yaml": BASE + "chroma_luma_sets.chroma_luma_factor: 1e39\n"}, "s.yaml", 2,
        "chroma_luma_sets.chroma_luma_factor: '1e39' as float32: outside the range of the type"),
    "fraction_into_an_integer": ({"s.yaml": BASE + "scalar_params.short_value: 1.5\n"}, "s.yaml", 2,
                                 "scalar_params.short_value: '1.5' as uint16: not a whole number"),
    "quoted_number": ({"s.yaml": BASE + "chroma_luma_sets.chroma_luma_factor: \"1.1\"\n"}, "s.yaml", 2,
                      "chroma_luma_sets.chroma_luma_factor: a number expected, not a quoted text"),
    "bits_of_the_wrong_width": (
        {"s.yaml": BASE + "chroma_luma_sets.chroma_luma_factor: !bits 0x7fc0\n"}, "s.yaml", 2,
        "chroma_luma_sets.chroma_luma_factor: '0x7fc0' as float32: "
        "!bits takes the raw bits as 0x and 8 hex digits"),
    **{f"not_finite_spelled_{spelling}": (
        {"s.yaml": BASE + f"chroma_luma_sets.chroma_luma_factor: {spelling}\n"}, "s.yaml", 2,
        f"chroma_luma_sets.chroma_luma_factor: '{spelling}' as float32: not a number; "
        "an infinity is written .inf or -.inf and a NaN .nan (also .Inf, .INF, .NaN, .NAN), "
        "a NaN with other bits (a sign among them) !bits and its raw bits in hex")
       for spelling in ("nan", "-nan", "inf", "Infinity", "nan(0x123)")},
    "signed_nan": ({"s.yaml": BASE + "chroma_luma_sets.chroma_luma_factor: +.nan\n"}, "s.yaml", 2,
                   "chroma_luma_sets.chroma_luma_factor: '+.nan' as float32: "
                   "YAML readers read a signed NaN as text: write !bits 0x7fc00000"),
    "duplicate_key": ({"s.yaml": BASE + "header_word: 0x205\nmatrix_sets_tail: 0\nheader_word: 0x206\n"},
                      "s.yaml", 4, "'header_word' stands twice, first on line 2"),
    "base_not_first": ({"s.yaml": "header_word: 0x205\nbase: default\n"}, "s.yaml", 2,
                       "'base' names the variant a sheet builds on, in its first line"),
    "missing_base": ({"s.yaml": "base: nowhere\nheader_word: 0x205\n"}, "s.yaml", 1,
                     "no sheet {dir}/nowhere.yaml for this base"),
    "base_with_a_path": ({"s.yaml": "base: ../default\n"}, "s.yaml", 1,
                         "'base' takes the name of a variant whose sheet stands beside this one"),
    "cycle_of_bases": ({"s.yaml": "base: b\nheader_word: 1\n", "b.yaml": "base: s\nheader_word: 2\n"},
                       "b.yaml", 1, "the bases go round in a circle: s.yaml -> b.yaml -> s.yaml"),
    "syntax_error": ({"s.yaml": BASE + "header_word: [0x205\nmatrix_sets_tail: 0\n"}, "s.yaml", 3,
                     "while parsing a flow sequence, did not find expected ',' or ']'"),
    "not_a_mapping": ({"s.yaml": "- header_word\n"}, "s.yaml", 1, "a sheet is a mapping of names to values"),
    "empty_sheet": ({"s.yaml": ""}, "s.yaml", 1, "the sheet is empty"),
    "incomplete_without_a_base": (
        {"s.yaml": "header_word: 0x205\n"}, "s.yaml", 1,
        "a sheet without a base lists every field; {missing} are missing, "
        "the first is colour_matrix_sets[0].bounds"),
    "fewer_rows_than_the_count": (
        {"s.yaml": BASE + "exposure_table.exposure_row_count: 3\n"
         "exposure_table.exposure_rows:\n  - [256, 4]\n"}, "s.yaml", 3,
        "exposure_table.exposure_rows lists 1 row, but exposure_table.exposure_row_count puts 3 in use"),
    "more_rows_than_the_capacity": ({"s.yaml": BASE + WIDE_ROWS}, "s.yaml", 2,
                                    "exposure_table.exposure_rows: at most 500 rows expected, found 501"),
    "missing_table_file": ({"s.yaml": BASE + "scalar_params.int_params: !table nothing/here\n"}, "s.yaml", 2,
                           "no table file {dir}/tables/nothing.yaml"),
    "missing_table_entry": ({"s.yaml": BASE + "scalar_params.int_params: !table t/absent\n",
                             "tables/t.yaml": "present: [1]\n"}, "s.yaml", 2,
                            "the table file {dir}/tables/t.yaml has no entry 'absent'"),
    "bad_value_in_a_table": ({"s.yaml": BASE + "scalar_params.int_params: !table t/ints\n",
                              "tables/t.yaml": "# ints\nints: [1, 2]\n"}, "tables/t.yaml", 2,
                             "scalar_params.int_params: 32 values expected, found 2"),
}


class BadSheets(Scratch, unittest.TestCase):
    def test_each_fault_is_named_with_file_and_line_and_nothing_is_written(self):
        default_sheet = inspect_ok("sheet", "default")
        for name, (files, file, line, message) in BAD_SHEETS.items():
            with self.subTest(case=name):
                folder = os.path.join(self.dir, name)
                os.makedirs(os.path.join(folder, "tables"))
                with open(os.path.join(folder, "default.yaml"), "w") as f:
                    f.write(default_sheet)
                for path, text in files.items():
                    with open(os.path.join(folder, path), "w") as f:
                        f.write(text)
                before = sorted(os.listdir(folder))
                status, _, err = inspect("pack", os.path.join(folder, "s.yaml"), "--out",
                                         os.path.join(folder, "out.bin"))
                self.assertEqual(status, 2, err)
                expected = f"{folder}/{file}:{line}: " + message.format(dir=folder, missing=len(FIELDS) - 1)
                self.assertEqual(err, f"velsora-inspect: {expected}\n")
                self.assertEqual(sorted(os.listdir(folder)), before)

    def test_an_unwritable_output_leaves_nothing(self):
        sheet = self.write("default.yaml", inspect_ok("sheet", "default"))
        status, _, err = inspect("pack", sheet, "--out", self.path("missing/out.bin"))
        self.assertEqual(status, 2)
        self.assertIn("cannot write", err)
        self.assertEqual(os.listdir(self.dir), ["default.yaml"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
