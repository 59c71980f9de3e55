#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The table generators' command line: --check catches every edit of a kept table, a write is whole.

Runs tuning/sheets/tables/gen_exposure_rows.py (the quickest generator) against edited copies of its kept
table, and the float form of tuning/sheets/tables/tablegen.py.  Run from the repository root.
"""

import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import yaml

sys.path.insert(0, "tuning/sheets/tables")
import tablegen  # noqa: E402

GENERATOR = Path("tuning/sheets/tables/gen_exposure_rows.py")
KEPT = Path("tuning/sheets/tables/exposure_rows.yaml")


def replaced(old, new):
    def edit(text):
        if old not in text:
            raise AssertionError(f"the kept table holds no {old!r}")
        return text.replace(old, new, 1)
    return edit


def without_entry(key):
    def edit(text):
        start = text.index(f"\n{key}:")
        end = text.find("\n\n", start + 1)
        return text[:start] + (text[end:] if end >= 0 else "\n")
    return edit


def run(*args):
    return subprocess.run([sys.executable, str(GENERATOR), *args], capture_output=True, text=True)


def a_unique_row():
    """The entry, index, values and text of the first row whose text the kept table holds once."""
    text = KEPT.read_text()
    entry, index = None, 0
    for line in text.splitlines():
        if re.fullmatch(r"\w+:", line):
            entry, index = line[:-1], 0
            continue
        row = re.match(r"  - (\[[^\]]*\])", line)
        if not row:
            continue
        if text.count(row.group(1)) == 1:
            return entry, index, [int(v) for v in row.group(1)[1:-1].split(",")], row.group(1)
        index += 1
    raise AssertionError("every row of the kept table stands twice")


TABLE = yaml.safe_load(KEPT.read_text())
ENTRY, ROW, VALUES, ROW_TEXT = a_unique_row()
CHANGED = ROW_TEXT.replace(str(VALUES[0]), str(VALUES[0] + 1), 1)
AS_FLOAT = ROW_TEXT.replace(str(VALUES[0]), f"{VALUES[0]}.0", 1)
LAST_ENTRY = list(TABLE)[-1]


class CheckTest(unittest.TestCase):
    # (case, edit of the kept text, exit status, text the report holds); the edits touch the table of today.
    CASES = (
        ("unchanged", lambda text: text, 0, "as a fresh run writes it"),
        ("one number changed", replaced(ROW_TEXT, CHANGED), 1,
         f"{ENTRY}[{ROW}][0]: kept {VALUES[0] + 1}, a fresh run gives {VALUES[0]}"),
        ("an integer written as a float", replaced(ROW_TEXT, AS_FLOAT), 1,
         f"{ENTRY}[{ROW}][0]: kept {VALUES[0]}.0, a fresh run gives {VALUES[0]}"),
        ("a row dropped", lambda text: re.sub(rf"(?m)^  - {re.escape(ROW_TEXT)}.*\n", "", text), 1,
         f"{ENTRY}: kept {len(TABLE[ENTRY]) - 1} values, a fresh run {len(TABLE[ENTRY])}"),
        ("an entry missing", without_entry(LAST_ENTRY), 1, f"{LAST_ENTRY}: missing from the kept file"),
        ("an entry added", lambda text: text + "\nextra: [1, 2]\n", 1,
         "extra: kept, but a fresh run has no such entry"),
        ("only a comment changed", replaced("# Written by", "# Made by"), 1, "-# Made by"),
        ("not YAML", lambda text: "default: [\n", 1, "not a YAML table"),
        ("not a mapping", lambda text: "", 1,
         f"kept None, a fresh run gives a mapping of {len(TABLE)} entries"),
    )

    def test_edits_of_the_kept_table(self):
        kept = KEPT.read_text()
        with tempfile.TemporaryDirectory() as scratch:
            copy = Path(scratch) / KEPT.name
            for case, edit, status, report in self.CASES:
                with self.subTest(case):
                    copy.write_text(edit(kept))
                    result = run("--check", "--out", str(copy))
                    self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                    self.assertIn(report, result.stdout + result.stderr)
                    if status:
                        # Where the edit starts, and the two ways forward.
                        edited = edit(kept).splitlines()
                        line = next((i for i, (a, b) in enumerate(zip(edited, kept.splitlines())) if a != b),
                                    min(len(edited), len(kept.splitlines()))) + 1
                        self.assertIn(f"{copy}:{line}: the first line that differs: kept ", result.stderr)
                        self.assertIn("Either set the value in the\nvariant's sheet", result.stderr)
                        self.assertIn(f"or change {GENERATOR} and run it.\n", result.stderr)
                    self.assertEqual(copy.read_text(), edit(kept), "--check must not write")

    def test_missing_kept_table(self):
        with tempfile.TemporaryDirectory() as scratch:
            result = run("--check", "--out", str(Path(scratch) / "none.yaml"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot read the kept table", result.stderr)

    def test_bad_flag(self):
        self.assertEqual(run("--chek").returncode, 2)


class WriteTest(unittest.TestCase):
    def test_writes_the_kept_text_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as scratch:
            out = Path(scratch) / "new" / KEPT.name
            result = run("--out", str(out))
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(out.read_text(), KEPT.read_text())
            self.assertEqual(list(out.parent.iterdir()), [out], "no temporary file stays behind")


class FloatFormTest(unittest.TestCase):
    # (value, the shortest form that reads back to its float32)
    CASES = (
        (1.0, "1.0"),
        (0.1, "0.1"),
        (-2.5, "-2.5"),
        (1.015019, "1.015019"),
        (0.007484, "0.007484"),
        (1e-45, "1.0e-45"),
        (3.4028234663852886e38, "3.4028235e+38"),
        (16777217.0, "16777216.0"),
    )

    def test_forms_read_back_as_the_same_float32(self):
        for value, form in self.CASES:
            with self.subTest(value=value):
                self.assertEqual(tablegen.format_float32(value), form)
                read = yaml.safe_load(form)
                self.assertIsInstance(read, float)
                self.assertEqual(tablegen.float32(read), tablegen.float32(value))

    def test_no_form_for_what_no_float32_holds(self):
        for value in (float("inf"), float("nan"), 1e39):
            with self.subTest(value=value), self.assertRaises((ValueError, OverflowError)):
                tablegen.format_float32(value)


if __name__ == "__main__":
    unittest.main()
