#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""velsora-inspect check end to end: the variants of the built library hold
every property and every fact of the approved tuning, a capture with one
value broken is named by property, cell and value found with exit status 1,
bad input ends with status 2, and docs/sheets.md keeps the table of every
property and fact with its kind and why as check --rows writes it.

Usage: inspect_check_test.py VELSORA_INSPECT VELSORA_HOST [EMULATOR...]
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unittest
from itertools import zip_longest

from block_layout import BLOCK_OFFSET
from listed_variants import listed_variants

INSPECT, HOST, *EMULATOR = sys.argv[1:]
VARIANTS = {v["name"]: v["device"] for v in listed_variants(INSPECT, EMULATOR)}
WORK = tempfile.TemporaryDirectory()
DOCS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "sheets.md")


def run(program, *args):
    done = subprocess.run(EMULATOR + [program, *args], capture_output=True, text=True, timeout=300)
    return done.returncode, done.stdout, done.stderr


def dump(variant):
    path = os.path.join(WORK.name, variant + ".bin")
    if not os.path.exists(path):
        subprocess.run(EMULATOR + [HOST, "--device", VARIANTS[variant], "--dump", path],
                       check=True, capture_output=True, timeout=300)
    return path


def offset_of(path, cell):
    """The block offset of a field or element, as show prints it."""
    status, out, err = run(INSPECT, "show", "--file", path, cell)
    assert status == 0, err
    return int(next(line for line in out.splitlines() if line.startswith(cell)).split()[1])


def broken(variant, cell, pack, value, name):
    data = bytearray(open(dump(variant), "rb").read())
    struct.pack_into(pack, data, offset_of(dump(variant), cell), value)
    path = os.path.join(WORK.name, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


class Check(unittest.TestCase):
    def test_every_variant_holds_every_property(self):
        for variant in VARIANTS:
            status, out, err = run(INSPECT, "check", variant)
            self.assertEqual((status, err), (0, ""), variant)
            self.assertRegex(out, r"# all \d+ properties hold\n$", variant)
            status, out, err = run(INSPECT, "check", "--facts", variant)
            self.assertEqual((status, err), (0, ""), variant)
            self.assertRegex(out, r"# all \d+ facts of the approved tuning hold\n$", variant)

    def test_a_value_of_another_module_departs_from_a_fact_and_breaks_no_property(self):
        block = broken("dask", "reference_points[3].point[1]", "<f", 0.25, "warm.bin")
        status, out, err = run(INSPECT, "check", "--file", block)
        self.assertEqual((status, err), (0, ""), out)
        status, out, err = run(INSPECT, "check", "--facts", "--file", block)
        self.assertEqual((status, err), (1, ""))
        self.assertIn("\nreference points in range: both values of every point lie in", out)
        self.assertRegex(out, re.compile(r"^    reference_points\[3\]\.point\[1\]\s+\d+\s+0\.25$", re.M))
        self.assertRegex(out, r"# 1 of \d+ facts of the approved tuning depart, in 1 cell\n$")

    def test_the_docs_keep_the_table_of_the_properties_as_check_rows_writes_it(self):
        with open(DOCS) as f:
            text = f.read()
        kept = re.search(r"^<!-- regenerate writes the table below .*-->\n(.*?)^<!-- end of the table", text,
                         re.M | re.S)
        self.assertIsNotNone(kept, "docs/sheets.md: the marker lines of the table of the properties")
        status, rows, err = run(INSPECT, "check", "--rows")
        self.assertEqual((status, err), (0, ""))
        first = text.count("\n", 0, kept.start(1)) + 1
        lines = zip_longest(kept.group(1).splitlines(), rows.splitlines(), fillvalue="")
        for n, (was, fresh) in enumerate(lines):
            self.assertEqual(was, fresh,
                             f"docs/sheets.md:{first + n}: the table of the properties is not what "
                             "velsora-inspect check --rows writes from the property table; run the target "
                             "regenerate (or update-property-rows)")

    def test_the_rows_give_every_property_and_every_fact_its_kind(self):
        status, out, _ = run(INSPECT, "check", "--rows")
        self.assertEqual(status, 0)
        rows = re.findall(r"^\| (.+?) \| (property|fact) \| .+ \|$", out, re.M)
        self.assertEqual(len(rows) + 2, len(out.splitlines()), "every line past the heading is a row")
        for kind, args in (("property", ["check", "--list"]), ("fact", ["check", "--facts", "--list"])):
            status, out, _ = run(INSPECT, *args)
            self.assertEqual(status, 0)
            listed = re.findall(r"^(\S.*)$", out, re.M)
            self.assertEqual([name for name, k in rows if k == kind], listed, kind)

    def test_a_broken_value_is_named_by_property_cell_and_value_found(self):
        cases = [
            # (what, variant, field or element, struct format, value, property and what it asks, cell line)
            ("a falling tone entry", "fenwo", "tone_curve_sets.tone_set_a_curves[1].tone_entries[600]",
             "<B", 0,
             "tone curves never fall: no entry of a tone curve lies below the entry before it",
             r"tone_curve_sets\.tone_set_a_curves\[1\]\.tone_entries\[600\]\s+8077\s+0$"),
            ("a row sum off 1", "pelta", "colour_matrix_sets[0].matrix_a.coef[0]", "<f", 2.2,
             "matrix rows sum to 1: the three coefficients of each row of coef sum to 1.0 within 0.0001",
             r"colour_matrix_sets\[0\]\.matrix_a\.coef\[0\.\.2\]\s+20\s+2\.2 \S+ \S+\s+\(measured \S+\)"),
            ("a gap byte", "wendora", "ycbcr_matrices[4].pad", "<H", 1,
             "padding is zero: every alignment gap of the block",
             r"ycbcr_matrices\[4\]\.pad\s+1130\s+1$"),
        ]
        for what, variant, cell, pack, value, asks, line in cases:
            with self.subTest(what):
                block = broken(variant, cell, pack, value, what + ".bin")
                status, out, err = run(INSPECT, "check", "--file", block)
                self.assertEqual((status, err), (1, ""))
                self.assertIn("\n" + asks, out)
                self.assertRegex(out, re.compile("^    " + line, re.M))
                self.assertRegex(out, r"# \d+ of \d+ properties fail, in \d+ cells?\n$")

    def test_a_whole_host_record_is_checked_in_its_block(self):
        record = bytes(BLOCK_OFFSET) + open(dump("kestrimond"), "rb").read()
        path = os.path.join(WORK.name, "record.bin")
        with open(path, "wb") as f:
            f.write(record)
        status, out, _ = run(INSPECT, "check", "--file", path)
        self.assertEqual(status, 0)
        self.assertIn(f"(a host record, the block at offset {BLOCK_OFFSET})", out)

    def test_bad_input_ends_with_status_2(self):
        short = os.path.join(WORK.name, "short.bin")
        with open(short, "wb") as f:
            f.write(bytes(100))
        for args in (["check"], ["check", "nosuch"], ["check", "--file", short],
                     ["check", "--file", os.path.join(WORK.name, "missing.bin")], ["check", "fenwo", "pelta"],
                     ["check", "--list", "fenwo"], ["check", "--rows", "fenwo"],
                     ["check", "--rows", "--facts"]):
            with self.subTest(" ".join(args)):
                status, out, err = run(INSPECT, *args)
                self.assertEqual(status, 2)
                self.assertEqual(out, "")
                self.assertRegex(err, r"^velsora-inspect( check)?: ")

    def test_the_list_gives_every_property_what_it_asks_and_its_fields(self):
        status, out, _ = run(INSPECT, "check", "--list")
        self.assertEqual(status, 0)
        entries = re.findall(r"^(\S.*)\n    asks:   (.+)\n    fields: (.+(?:\n {12}.+)*)$", out, re.M)
        self.assertGreater(len(entries), 0)
        self.assertEqual(len(entries), len(re.findall(r"^\S", out, re.M)), "every entry has its lines")
        names = [name for name, _, _ in entries]
        self.assertEqual(len(names), len(set(names)))
        fields = {name: set(listed.split()) for name, _, listed in entries}
        self.assertIn("exposure_table.exposure_rows", fields["exposure rises"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
