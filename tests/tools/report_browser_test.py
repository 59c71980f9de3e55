#!/usr/bin/env python3
"""The report of velsora-inspect as a browser shows it: headless Chromium renders
the page, the screenshot must not be blank and must show the heat maps, and the
rendered DOM must hold every plot of every variant with its marks.

Usage: report_browser_test.py VELSORA_INSPECT
Exits 77 (skipped) only when Chromium is absent and cannot be installed (not root).
"""
import html.parser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

INSPECT = sys.argv[1]
VARIANTS = ["default", "kestrimond", "wendora", "fenwo", "pelta", "dask"]
WIDTH, HEIGHT = 1400, 7000
SKIPPED = 77


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        if shutil.which(name):
            return shutil.which(name)
    if os.geteuid() != 0:
        print("chromium is not installed and this user cannot install it; skipped")
        sys.exit(SKIPPED)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(["apt-get", "install", "-y", "-qq", "chromium"], check=True, env=env)
    return shutil.which("chromium")


def read_png(path):
    """Width, height, bytes per pixel and the unfiltered rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "unexpected PNG format"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            line = bytearray((a + b) & 255 for a, b in zip(line, previous))
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + (left + previous[x]) // 2) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b, c = previous[x], previous[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, bpp, rows


class PlotCensus(html.parser.HTMLParser):
    """Per element id of an svg or a table: how many of each mark lie inside it."""

    def __init__(self):
        super().__init__()
        self.marks, self.open = {}, []

    def handle_starttag(self, tag, attrs):
        ident = dict(attrs).get("id")
        if tag in ("svg", "table") and ident:
            self.marks[ident] = {}
            self.open.append((tag, ident))
        elif self.open:
            counts = self.marks[self.open[-1][1]]
            counts[tag] = counts.get(tag, 0) + 1

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if self.open and self.open[-1][0] == tag:
            self.open.pop()


class Report(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        chromium = find_chromium()
        cls.work = tempfile.mkdtemp()
        out = os.path.join(cls.work, "report")
        done = subprocess.run([INSPECT, "report", "--out", out], capture_output=True, text=True, timeout=300)
        assert done.returncode == 0, done.stderr
        cls.page = done.stdout.strip()
        with open(cls.page, encoding="utf-8") as f:
            cls.html = f.read()
        browser = [chromium, "--headless", "--disable-gpu", "--disable-background-networking",
                   "--disable-component-update", "--disable-sync", "--no-first-run",
                   "--user-data-dir=" + tempfile.mkdtemp(dir=cls.work)]
        if os.geteuid() == 0:
            browser.append("--no-sandbox")
        cls.screenshot = os.path.join(cls.work, "report.png")
        subprocess.run(browser + ["--screenshot=" + cls.screenshot, f"--window-size={WIDTH},{HEIGHT}",
                                  "file://" + cls.page], check=True, capture_output=True, timeout=300)
        dom = subprocess.run(browser + ["--dump-dom", "file://" + cls.page], check=True, capture_output=True,
                             text=True, timeout=300).stdout
        cls.census = PlotCensus()
        cls.census.feed(dom)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def marks(self, ident):
        self.assertIn(ident, self.census.marks, f"{ident} is not in the rendered page")
        return self.census.marks[ident]

    def test_the_page_needs_nothing_from_outside(self):
        lowered = self.html.lower()
        self.assertNotIn("<script", lowered)
        for reference in ("src=", "href=", "url(", "@import"):
            self.assertNotIn(reference, lowered)
        self.assertEqual(lowered.count("http"), lowered.count('xmlns="http://www.w3.org/2000/svg"'))

    def test_every_variant_has_its_plots_and_tables(self):
        for v in VARIANTS:
            with self.subTest(variant=v):
                self.assertEqual(self.marks(f"tone-{v}")["polyline"], 7)
                self.assertGreaterEqual(self.marks(f"exposure-{v}")["polyline"], 1)
                self.assertEqual(self.marks(f"gain-lines-{v}")["polyline"], 2)
                for plane in range(4):
                    cells = self.marks(f"mesh-{v}-r0-plane_{plane}")["rect"]
                    self.assertGreaterEqual(cells, 13 * 17, f"plane {plane} has {cells} cells")
                self.assertEqual(self.marks(f"colour-matrices-{v}")["tr"], 1 + 12)
                self.assertEqual(self.marks(f"chroma-luma-{v}")["tr"], 1 + 13)
                self.assertEqual(self.marks(f"ycbcr-{v}")["tr"], 1 + 13)
        self.assertEqual(self.marks("tone-shapes")["polyline"], 4)
        self.assertEqual(self.marks("section-groups")["rect"], 28 * len(VARIANTS))
        self.assertEqual(self.marks("pair-differences")["rect"], len(VARIANTS) ** 2)
        for ident in self.census.marks:
            if ident.startswith(("tone-", "exposure-", "gain-lines-")):
                self.assertGreaterEqual(self.census.marks[ident].get("text", 0), 10, f"{ident} has no axis labels")

    def test_the_screenshot_shows_the_page_down_to_the_last_variant(self):
        width, height, bpp, rows = read_png(self.screenshot)
        self.assertEqual((width, height), (WIDTH, HEIGHT))

        def census(first, last):
            ink = colours = dark_violet = 0
            seen = set()
            for row in rows[first:last:2]:
                for x in range(0, (width - 20) * bpp, 2 * bpp):
                    r, g, b = row[x], row[x + 1], row[x + 2]
                    ink += r < 235 or g < 235 or b < 235
                    dark_violet += r < 100 and g < 70 and b > 70
                    seen.add((r, g, b))
            samples = ((last - first + 1) // 2) * ((width - 20) // 2)
            return ink / samples, len(seen), dark_violet

        ink, colours, dark_violet = census(0, height)
        self.assertGreater(ink, 0.08, "the page is nearly blank")
        self.assertGreater(colours, 200)
        self.assertGreater(dark_violet, 2000, "no heat map is drawn")
        ink_last, _, violet_last = census(height - 1500, height - 500)
        self.assertGreater(ink_last, 0.05, "the last variant is not rendered")
        self.assertGreater(violet_last, 200)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], "-v"])
