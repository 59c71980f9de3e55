#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The walkthrough of the docs ("Change a tuning value", the sh walkthrough block of docs/sheets.md)
runs as written in a scratch copy of the source tree, after a fresh configure and build of the host
preset there: changes names the edited cell with the approved value and the sheets' one (exit 1)
until the approval and is quiet after it, the data tests pass on the rebuilt library, the second
capture differs from the first in the edited cell alone, and the tree outside the copy is untouched.
Prints the wall time of every command.

Usage: walkthrough_test.py SOURCE_DIR CMAKE C_COMPILER CXX_COMPILER
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

from scratch import copy_tree, source_files
from sheet_bases import sheets_on

SOURCE, CMAKE, C_COMPILER, CXX_COMPILER = sys.argv[1:5]
DOCUMENT = "docs/sheets.md"
SIZES = {"int8": 1, "uint8": 1, "int16": 2, "uint16": 2, "int32": 4, "uint32": 4, "float32": 4, "float64": 8}


def walkthrough():
    """The command lines of the document's walkthrough block."""
    with open(os.path.join(SOURCE, DOCUMENT)) as f:
        blocks = re.findall(r"^```sh walkthrough\n(.*?)^```", f.read(), re.M | re.S)
    assert len(blocks) == 1, f"{DOCUMENT} holds {len(blocks)} walkthrough blocks, not one"
    return [line for line in blocks[0].splitlines() if line and not line.startswith("#")]


def fingerprint(tree):
    """The content of every source file of the tree, by path."""
    files = {}
    for path in source_files(tree):
        with open(os.path.join(tree, path), "rb") as f:
            files[path] = hashlib.sha256(f.read()).hexdigest()
    return files


def cells(report, before, after):
    """(cell, block offset, type, value before, value after) of every cell a report of changes or diff
    lists, each once."""
    found = re.findall(rf"^ *(\S+)\s+(\d+)\s+(\w+)\s+{re.escape(before)} (\S+)  {re.escape(after)} (\S+)$",
                       report, re.M)
    return list(dict.fromkeys(found))


class Walkthrough(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls._dir = tempfile.TemporaryDirectory()
        cls.tree = os.path.join(cls._dir.name, "tree")
        copy_tree(SOURCE, cls.tree)
        cls.env = dict(os.environ, CC=C_COMPILER, CXX=CXX_COMPILER,
                       PATH=os.path.dirname(CMAKE) + os.pathsep + os.environ["PATH"])
        for command in ("cmake --preset host", "cmake --build --preset host"):
            status, out, seconds = cls.run_line(command)
            print(f"before the walkthrough, {seconds:6.2f} s  {command}", file=sys.stderr)
            if status != 0:
                raise AssertionError(f"{command} ended {status}:\n{out}")

    @classmethod
    def tearDownClass(cls):
        cls._dir.cleanup()

    @classmethod
    def run_line(cls, line):
        started = time.monotonic()
        done = subprocess.run(["bash", "-c", line], cwd=cls.tree, env=cls.env, capture_output=True, text=True,
                              timeout=600)
        return done.returncode, done.stdout + done.stderr, time.monotonic() - started

    def capture(self, name):
        with open(os.path.join(self.tree, "scratch", name), "rb") as f:
            return f.read()

    def test_the_walkthrough_runs_as_written(self):
        source = fingerprint(SOURCE)
        lines = walkthrough()
        edit = next(re.fullmatch(r"echo '(\S+): \[(.*)\]' >> tuning/sheets/(\w+)\.yaml", line)
                    for line in lines if line.startswith("echo "))
        key, values, variant = edit.group(1), edit.group(2).split(", "), edit.group(3)
        outputs, approved, started = {}, False, None
        for line in lines:
            status, out, seconds = self.run_line(line)
            print(f"{seconds:6.2f} s  {line}", file=sys.stderr)
            if started is None and "--dump" in line:
                started = time.monotonic() - seconds
            if line.startswith("ctest "):
                print(f"{time.monotonic() - started:6.2f} s  from the capture to the tested library",
                      file=sys.stderr)
            command = line.split()[1] if line.startswith("build/host/bin/velsora-inspect") else None
            # diff and changes exit 1 when they find what they report: blocks that differ, sheets that moved.
            expected = 1 if command == "diff" or (command == "changes" and not approved) else 0
            self.assertEqual(status, expected, f"{line}\n{out}")
            approved = approved or "approve-tuning" in line
            outputs.setdefault(command or line, out)

        # Every variant built on the edited one moves by the same cells.
        moved = cells(outputs["changes"], "approved", "sheets")
        self.assertTrue(moved, outputs["changes"])
        self.assertEqual(sorted(re.findall(r"^(\w+): \d+ values? of", outputs["changes"], re.M)),
                         sheets_on(os.path.join(self.tree, "tuning/sheets"), variant))
        for cell, _, _, before, after in moved:
            self.assertTrue(cell.startswith(key + "."), cell)
            self.assertIn(after, values)
            self.assertNotEqual(before, after)
        approve = next(out for line, out in outputs.items() if "approve-tuning" in line)
        self.assertEqual(cells(approve, "approved", "sheets"), moved)
        status, out, _ = self.run_line("build/host/bin/velsora-inspect changes")
        self.assertEqual(status, 0, out)

        self.assertEqual(cells(outputs["diff"], "scratch/before.bin", "scratch/after.bin"), moved)
        before, after = self.capture("before.bin"), self.capture("after.bin")
        differing = {i for i in range(len(before)) if before[i] != after[i]}
        spans = [set(range(int(offset), int(offset) + SIZES[kind])) for _, offset, kind, _, _ in moved]
        self.assertLessEqual(differing, set().union(*spans))
        self.assertTrue(all(span & differing for span in spans))
        self.assertEqual(fingerprint(SOURCE), source)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
