#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""One edit of a tuning sheet through approval, in a scratch copy of the tree:
velsora-inspect changes names the variants it moves and the value before and
after (exit 1), changes --approve writes the approved tuning, changes is then
quiet (exit 0) and the data tests pass on the library built from the copy; an
edit nobody approved fails them with the field named.  Approved texts of an older
layout are read by field name, the layout change named, and approved in today's.
Faulty input to changes ends with status 2.

Usage: approval_test.py VELSORA_INSPECT VELSORA_CONVERT_SHEETS VELSORA_DATA_TESTS LIBRARY_NAME TREE
                        CMAKE CXX CC
"""
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

from listed_variants import listed_variants
from scratch import build_library, copy_tree

INSPECT, CONVERT, DATA_TESTS, LIBRARY_NAME, TREE, CMAKE, CXX, CC = sys.argv[1:9]
INTEGERS = {"uint8", "int8", "uint16", "int16", "int32"}


def run(*args, env=None, cwd=None):
    done = subprocess.run(list(args), capture_output=True, text=True, timeout=280, env=env, cwd=cwd)
    return done.returncode, done.stdout, done.stderr


def inspect(*args, cwd=None):
    return run(INSPECT, *args, cwd=cwd)


VARIANTS = [v["name"] for v in listed_variants(INSPECT)]


def bases(sheets):
    """Each variant's base, from the first line of its sheet; None for a sheet that lists every field."""
    found = {}
    for variant in VARIANTS:
        with open(os.path.join(sheets, variant + ".yaml")) as f:
            base = re.search(r"^base: (\w+)$", f.read(), re.M)
        found[variant] = base.group(1) if base else None
    return found


def built_on(variant, sheets):
    """The variants whose sheets build on the variant's, itself included, in the order of the list."""
    base_of = bases(sheets)

    def chain(v):
        return [v] + (chain(base_of[v]) if base_of[v] else [])
    return [v for v in VARIANTS if variant in chain(v)]


def property_fields():
    """Every field a property of the table names."""
    status, out, err = inspect("check", "--list")
    assert status == 0, err
    lists = re.findall(r"^    fields: (.+(?:\n {12}.+)*)$", out, re.M)
    return {name for listed in lists for name in listed.split()}


def approved_value(tree, variant, field):
    with open(os.path.join(tree, "tuning", "approved", variant + ".txt")) as f:
        return re.search("^" + re.escape(field) + r": (\S+)$", f.read(), re.M).group(1)


def free_field(variant_sheets):
    """A single whole-number field that no property names and none of the sheets lists."""
    status, out, _ = inspect("json", "default")
    named = property_fields()
    listed = ""
    for sheet in variant_sheets:
        with open(sheet) as f:
            listed += f.read()
    for name, f in json.loads(out)["fields"].items():
        if f["type"] in INTEGERS and f["count"] == 1 and not f["padding"] and name not in named \
                and name + ":" not in listed:
            return name, f["offset"]
    raise AssertionError("no field free of properties")


def contents(folder):
    """Every file of the folder by name, with its text."""
    texts = {}
    for name in os.listdir(folder):
        with open(os.path.join(folder, name)) as f:
            texts[name] = f.read()
    return texts


def append(sheet, line):
    with open(sheet, "a") as f:
        f.write(line + "\n")


class Scratch(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.tree = copy_tree(TREE, os.path.join(self._dir.name, "tree"))
        self.sheets = os.path.join(self.tree, "tuning", "sheets")

    def tearDown(self):
        self._dir.cleanup()

    def sheet(self, variant):
        return os.path.join(self.sheets, variant + ".yaml")

    def changes(self, *args):
        return inspect("changes", "--tree", self.tree, *args)

    def build_library(self):
        """The library of the scratch tree, its blocks converted from its sheets."""
        status, out, library = build_library(self.tree, CONVERT, CMAKE, CXX, CC, LIBRARY_NAME)
        self.assertEqual(status, 0, out)
        return library

    def data_tests(self, library):
        env = dict(os.environ, VELSORA_TEST_LIBRARY=library, VELSORA_TEST_TREE=self.tree)
        return run(DATA_TESTS, env=env)


class RoundTrip(Scratch):
    def test_edit_changes_approve_build_and_test(self):
        # A variant no other sheet builds on, so the edit moves it alone.
        leaf = next(v for v in VARIANTS if built_on(v, self.sheets) == [v])
        field, offset = free_field([self.sheet(leaf)])
        before = int(approved_value(self.tree, leaf, field))
        append(self.sheet(leaf), f"{field}: {before + 1}")

        status, out, _ = self.changes()
        self.assertEqual(status, 1, out)
        self.assertIn(f"{leaf}: 1 value of 1 field moved\n", out)
        self.assertRegex(out, rf"(?m)^  {re.escape(field)}\s+{offset}\s+\w+\s+"
                              rf"approved {before}  sheets {before + 1}$")
        self.assertIn(", ".join(v for v in VARIANTS if v != leaf) + ": unchanged\n", out)
        self.assertIn(f"# 1 of {len(VARIANTS)} variants moved\n", out)

        with open(os.path.join(self.tree, "tuning", "approved", leaf + ".txt")) as f:
            approved_before = f.read().splitlines()
        status, approving, err = self.changes("--approve")
        self.assertEqual((status, err), (0, ""))
        self.assertTrue(approving.startswith(out), "approve prints what changes prints before it writes")
        with open(os.path.join(self.tree, "tuning", "approved", leaf + ".txt")) as f:
            approved_after = f.read().splitlines()
        self.assertEqual([(a, b) for a, b in zip(approved_before, approved_after) if a != b],
                         [(f"{field}: {before}", f"{field}: {before + 1}")])
        status, out, _ = self.changes()
        self.assertEqual(status, 0, out)
        self.assertIn(f"# 0 of {len(VARIANTS)} variants moved\n", out)

        library = self.build_library()
        status, out, err = self.data_tests(library)
        self.assertEqual(status, 0, out + err)

        # A second edit, built but never approved, fails the data tests with the field named.
        with open(self.sheet(leaf)) as f:
            text = f.read().replace(f"{field}: {before + 1}\n", f"{field}: {before + 2}\n")
        with open(self.sheet(leaf), "w") as f:
            f.write(text)
        library = self.build_library()
        status, out, err = self.data_tests(library)
        self.assertNotEqual(status, 0)
        self.assertIn(f"the {leaf} block differs from tuning/approved/{leaf}.txt in 1 value of 1 field:", out)
        self.assertRegex(out, rf"{re.escape(field)} \(\w+ at block offset {offset}\): approved {before + 1}, "
                              rf"found {before + 2}")
        self.assertEqual(self.changes()[0], 1)


class Facts(Scratch):
    def test_a_departed_fact_is_named_and_accepted(self):
        # A white point measured on another module, outside the range of the approved ones.
        leaf = next(v for v in VARIANTS if built_on(v, self.sheets) == [v])
        with open(self.sheet(leaf)) as f:
            listed = f.read()
        point = next(k for k in range(1, 10) if f"reference_points[{k}].point:" not in listed)
        append(self.sheet(leaf), f"reference_points[{point}].point: [1.31, 0.25]")

        status, out, err = self.changes()
        self.assertEqual((status, err), (1, ""), out)
        self.assertIn(f"  departs from the fact reference points in range: reference_points[{point}].point[0]"
                      " holds 1.31 (and 1 more)\n", out)
        self.assertIn("approve-tuning accepts it", out)

        status, out, err = self.changes("--approve")
        self.assertEqual((status, err), (0, ""), out)
        with open(os.path.join(self.tree, "tuning", "approved", leaf + ".txt")) as f:
            self.assertTrue(f.read().endswith("\ndeparts from: reference points in range\n"))
        status, out, _ = self.changes()
        self.assertEqual(status, 0, out)
        self.assertNotIn("departs from", out)

        # Back inside the range: the fact holds again, and changes says so.
        with open(self.sheet(leaf)) as f:
            text = f.read().replace("[1.31, 0.25]", "[0.9, 0.5]")
        with open(self.sheet(leaf), "w") as f:
            f.write(text)
        status, out, _ = self.changes()
        self.assertEqual(status, 1, out)
        self.assertIn("  holds the fact reference points in range again\n", out)


class Changes(Scratch):
    def test_an_edit_of_a_base_sheet_moves_every_variant_on_it(self):
        # The base with the most variants built on it, below a sheet that lists every field.
        with_base = [v for v in VARIANTS if bases(self.sheets)[v]]
        base = max(with_base, key=lambda v: len(built_on(v, self.sheets)))
        on_it = built_on(base, self.sheets)
        field, _ = free_field([self.sheet(v) for v in on_it])
        before = int(approved_value(self.tree, base, field))
        append(self.sheet(base), f"{field}: {before + 1}")
        status, out, _ = self.changes()
        self.assertEqual(status, 1, out)
        self.assertGreater(len(on_it), 1)
        self.assertEqual(re.findall(r"^(\w+): 1 value of 1 field moved$", out, re.M), on_it)
        self.assertIn(", ".join(v for v in VARIANTS if v not in on_it) + ": unchanged\n", out)

    def test_a_block_that_breaks_a_property_is_not_approved(self):
        approved = os.path.join(self.tree, "tuning", "approved")
        kept = contents(approved)
        leaf = next(v for v in VARIANTS if built_on(v, self.sheets) == [v])
        append(self.sheet(leaf), "scalar_params.flag_bytes: [1, 0, 2, 0]")
        status, out, err = self.changes("--approve")
        self.assertEqual(status, 2)
        self.assertIn(f"{leaf}: ", out)
        self.assertIn("flags are 0 or 1", err)
        self.assertIn(f"the sheets of {leaf} break properties of the table; nothing in", err)
        self.assertEqual(contents(approved), kept)

    def test_changes_is_run_from_inside_the_tree(self):
        status, out, _ = inspect("changes", cwd=os.path.join(self.tree, "tuning", "sheets", "tables"))
        self.assertEqual(status, 0, out)
        self.assertIn(f"# the tuning sheets of {self.tree} against", out)

    def test_a_variant_without_an_approved_text_is_not_approved_yet(self):
        approved = os.path.join(self.tree, "tuning", "approved")
        os.remove(os.path.join(approved, VARIANTS[1] + ".txt"))
        listing = sorted(os.listdir(approved))
        status, out, err = self.changes()
        self.assertEqual((status, err), (1, ""))
        self.assertIn(f"\n{VARIANTS[1]}: not approved yet\n", out)
        self.assertEqual(sorted(os.listdir(approved)), listing)

    def test_the_variants_are_the_sheets_of_the_tree_not_those_built(self):
        # A product that has no variant yet: its sheet alone, before any build, is a variant.
        device = next(d for d in ("nesko", "neskoz", "oda") if d not in VARIANTS)
        with open(self.sheet(device), "w") as f:
            f.write("base: default\n")
        status, out, err = self.changes()
        self.assertEqual((status, err), (1, ""))
        self.assertIn(f"\n{device}: not approved yet\n", out)
        self.assertIn(f"\n# 1 of {len(VARIANTS) + 1} variants moved\n", out)

    def test_an_approved_text_without_a_sheet_is_named_and_dropped_by_the_approval(self):
        approved = os.path.join(self.tree, "tuning", "approved")
        leaf = next(v for v in VARIANTS if built_on(v, self.sheets) == [v])
        os.remove(self.sheet(leaf))
        listing = sorted(os.listdir(approved))
        for args in ((), ("--approve",)):
            status, out, err = self.changes(*args)
            self.assertEqual((status, err), (1 if not args else 0, ""), out)
            self.assertIn(f"\n{leaf}: approved but has no sheet; approve-tuning drops it\n", out)
            self.assertNotIn(f"\n{leaf}: not approved yet\n", out)
            if not args:
                self.assertEqual(sorted(os.listdir(approved)), listing)
        self.assertEqual(sorted(os.listdir(approved)), [n for n in listing if n != leaf + ".txt"])
        status, out, err = self.changes()
        self.assertEqual((status, err), (0, ""), out)

    def test_an_approved_text_of_an_older_layout_is_read_by_field_name(self):
        # Every approved text as a layout before today's would have left it: a long field with fewer
        # values (its last line gone), a field of one value not there yet, and a field that has gone since.
        approved = os.path.join(self.tree, "tuning", "approved")
        kept = contents(approved)
        lines = kept[VARIANTS[0] + ".txt"].splitlines()
        long_lines = [(i, m) for i, m in ((i, re.fullmatch(r"(\S+)\[(\d+)\.\.(\d+)\]: .*", line))
                                          for i, line in enumerate(lines)) if m and m.group(2) != "0"]
        cut, long_line = long_lines[-1]
        new, single = next((i, line) for i, line in reversed(list(enumerate(lines)))
                           if re.fullmatch(r"[\w.\[\]]+: [^ ,]+", line) and not line.startswith("departs"))
        for variant in VARIANTS:
            text = kept[variant + ".txt"].splitlines(keepends=True)
            old = [line for i, line in enumerate(text) if i not in (cut, new)]
            with open(os.path.join(approved, variant + ".txt"), "w") as f:
                f.write("".join(old) + "an_old_section.old_word: 7\n")
        field, first, last = long_line.groups()
        changes = sorted([(cut, f"  {field}: {first} -> {int(last) + 1} values\n"),
                          (new, f"  {single.split(':')[0]}: new\n")])
        status, out, err = self.changes()
        self.assertEqual((status, err), (1, ""), out)
        self.assertIn(f"layout: the approved text of {VARIANTS[0]} is of an older layout; "
                      "approve-tuning writes it in today's:\n" + "".join(c for _, c in changes) +
                      "  an_old_section.old_word: gone\n", out)
        self.assertEqual(out.count("layout: "), 1, "one layout change shared by every text is named once")
        # What the texts give is in today's places; the values new in the layout are no moved values.
        self.assertIn(", ".join(VARIANTS) + ": unchanged\n", out)
        status, out, err = self.changes("--approve")
        self.assertEqual((status, err), (0, ""), out)
        self.assertEqual(contents(approved), kept, "written in today's layout, every value as it was")
        self.assertEqual(self.changes()[0], 0)

    def test_faulty_input_ends_with_status_2_and_writes_nothing(self):
        approved = os.path.join(self.tree, "tuning", "approved")
        cases = [
            ("a broken sheet", self.sheet(VARIANTS[-1]), "header_word: [1\n", f"{VARIANTS[-1]}.yaml:"),
            ("a faulty approved text", os.path.join(approved, VARIANTS[-2] + ".txt"), "header_word: 0x12z\n",
             f"{VARIANTS[-2]}.txt:5: header_word: '0x12z' as uint32: not a whole number"),
        ]
        for what, path, text, message in cases:
            with self.subTest(what):
                with open(path) as f:
                    kept = f.read()
                with open(path, "w") as f:
                    f.write(kept.replace(kept.splitlines()[4] + "\n", text) if path.endswith(".txt")
                            else kept + text)
                listing = sorted(os.listdir(approved))
                status, out, err = self.changes()
                self.assertEqual((status, out), (2, ""))
                self.assertIn(message, err)
                self.assertEqual(sorted(os.listdir(approved)), listing)
                with open(path, "w") as f:
                    f.write(kept)
        status, _, err = inspect("changes", "--tree", self._dir.name)
        self.assertEqual(status, 2)
        self.assertIn("velsora-inspect: ", err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
