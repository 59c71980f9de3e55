#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The report of the library's variants stays light: the page of six variants
within 2 MB, that of a library of more or fewer within the same share a
variant (a variant added grows the page by its own views and its place in the
comparisons).  Prints its size, its hover titles and how long it took to make
(the time is a figure of docs/benchmarks.md, not held here: a loaded machine
would fail it).

Usage: report_size_test.py VELSORA_INSPECT
"""
import re
import subprocess
import sys
import time
import unittest

from listed_variants import listed_variants
from scratch import Scratch

INSPECT = sys.argv[1]
SIX_VARIANTS_LIMIT = 2_000_000


class Size(Scratch, unittest.TestCase):
    def test_the_page_of_every_variant_stays_within_its_limit(self):
        started = time.monotonic()
        done = subprocess.run([INSPECT, "report", "--out", self.path("report")], capture_output=True,
                              text=True, timeout=300)
        took = time.monotonic() - started
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(done.stdout.strip(), encoding="utf-8") as page:
            html = page.read()
        size = len(html.encode("utf-8"))
        titles = html.count("<title>") + len(re.findall(r'\stitle="', html))
        variants = len(listed_variants(INSPECT))
        print(f"the report of {variants} variants: {size} bytes, {html.count('<svg')} plots, {titles} hover "
              f"titles, made in {took:.1f} s")
        self.assertNotIn("could not be drawn", html)
        self.assertEqual(html.count('class="source"') - 1, variants, "a variant is missing from the page")
        self.assertLessEqual(size, SIX_VARIANTS_LIMIT * variants / 6)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
