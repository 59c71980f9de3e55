#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The examples of the README and of docs/ run as written: every line of every sh block (bash
blocks build, install or write into the tree, and are not run), file after file in one scratch
directory, with the tools of the build under test in place of build/host: every line succeeds (a
diff may say the blocks differ), prints nothing on stderr and writes only below scratch/ what it
says it writes.

Usage: readme_examples_test.py SOURCE_DIR VELSORA_HOST VELSORA_INSPECT [EMULATOR...]
"""
import glob
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

from block_layout import BLOCK_SIZE

SOURCE, HOST, INSPECT, *EMULATOR = sys.argv[1:]
DOCUMENTS = ["README.md"] + sorted(os.path.relpath(path, SOURCE)
                                   for path in glob.glob(os.path.join(SOURCE, "docs", "*.md")))
# The documents that hold the examples of the tools and of the sheets.
WITH_EXAMPLES = ["README.md", "docs/tools.md", "docs/sheets.md"]


def examples(document):
    """The command lines of the sh blocks of a Markdown document."""
    with open(os.path.join(SOURCE, document)) as f:
        blocks = re.findall(r"^```sh\n(.*?)^```", f.read(), re.M | re.S)
    return [line for block in blocks for line in block.splitlines() if line and not line.startswith("#")]


def with_build_under_test(line):
    prefix = " ".join(shlex.quote(word) for word in EMULATOR)
    calibrate = os.path.join(os.path.dirname(INSPECT), "velsora-calibrate")
    tools = (("velsora-host", HOST), ("velsora-inspect", INSPECT), ("velsora-calibrate", calibrate))
    for tool, path in tools:
        line = line.replace(f"build/host/bin/{tool}", (prefix + " " + shlex.quote(path)).strip())
    lib = os.path.join(os.path.dirname(os.path.abspath(HOST)), "..", "lib")
    return line.replace("build/host/lib/", shlex.quote(lib) + "/")


class ReadmeExamples(unittest.TestCase):
    def test_the_examples_run_as_written(self):
        with tempfile.TemporaryDirectory() as cwd:
            for document in WITH_EXAMPLES:
                self.assertGreater(len(examples(document)), 1, document)
            for document in DOCUMENTS:
                for line in examples(document):
                    with self.subTest(line=line):
                        done = subprocess.run(["bash", "-c", with_build_under_test(line)], cwd=cwd,
                                              capture_output=True, text=True, timeout=600)
                        allowed = {0, 1} if " diff " in line else {0}
                        self.assertIn(done.returncode, allowed, done.stderr)
                        self.assertEqual(done.stderr, "")
            self.assertEqual(os.listdir(cwd), ["scratch"])
            scratch = os.path.join(cwd, "scratch")
            self.assertEqual(os.path.getsize(os.path.join(scratch, "pelta.bin")), BLOCK_SIZE)
            self.assertEqual(os.path.getsize(os.path.join(scratch, "capture.bin")), BLOCK_SIZE)
            with open(os.path.join(scratch, "capture.bin"), "rb") as a, \
                    open(os.path.join(scratch, "capture-again.bin"), "rb") as b:
                self.assertEqual(a.read(), b.read())
            with open(os.path.join(scratch, "fenwo.json")) as f:
                self.assertEqual(json.load(f)["variant"], "fenwo")
            self.assertTrue(os.path.isfile(os.path.join(scratch, "report", "velsora-report.html")))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
