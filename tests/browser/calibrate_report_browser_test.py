#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""The pictures of velsora-calibrate --report as a person sees them, in Debian's
Chromium driven through chromium-driver by Selenium: hovering a node of the
mesh shows the exact gain the calibration writes, hovering the new white point
shows its values, every plot is drawn, and no two text labels overlap or are
cut by the edge of their plot.  Exits 77 (skipped) where Chromium is absent.

Usage: calibrate_report_browser_test.py VELSORA_CALIBRATE SHEETS_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from browser_home import browser_environment
from plot_labels import TEXT_BOXES, assert_labels_clear
from tooltips import hover_tooltip

CALIBRATE, SHEETS = sys.argv[1:3]
SKIPPED = 77


def run(*args):
    done = subprocess.run([CALIBRATE, *args], capture_output=True, text=True, timeout=300)
    assert done.returncode == 0, done.stderr
    return done.stdout


class Pages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        cls.work = tempfile.mkdtemp()
        sheets = os.path.join(cls.work, "sheets")
        shutil.copytree(SHEETS, sheets)
        sheet = os.path.join(sheets, "pelta.yaml")
        flat, grey = (os.path.join(cls.work, name) for name in ("flat.dng", "grey.dng"))
        run("synth", "flat", flat, "--size", "1024x768")
        run("synth", "grey", grey, "--size", "1024x768", "--seed", "2")
        cls.shading = os.path.join(cls.work, "shading.html")
        cls.lines = run("shading", "--sheet", sheet, flat, "--report", cls.shading)
        cls.white = os.path.join(cls.work, "white.html")
        cls.moved = run("white", "--sheet", sheet, "--triplet", "2", "--point", "3", grey,
                        "--report", cls.white)
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        for flag in ("--headless", "--disable-gpu", "--no-first-run", "--window-size=1400,1000",
                     "--user-data-dir=" + tempfile.mkdtemp(dir=cls.work)):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        cls.browser = webdriver.Chrome(
            service=Service(shutil.which("chromedriver"), env=browser_environment(cls.work)), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        shutil.rmtree(cls.work, ignore_errors=True)

    def open(self, page):
        self.browser.get("file://" + page)

    def hover(self, element):
        return hover_tooltip(self.browser, element)

    def test_hovering_a_node_shows_the_gain_written(self):
        self.open(self.shading)
        for plane, element in ((0, 0), (1, 110), (3, 220)):
            with self.subTest(plane=plane, element=element):
                written = re.search(rf"shading_meshes\[0\]\.plane_{plane}\[{element}\]\s+\d+\s+float32\s+"
                                    r"sheet \S+  calibrated (\S+)", self.lines).group(1)
                cells = self.browser.find_elements("css selector",
                                                   f"#mesh-plane_{plane} [id^='mesh-marks'] path")
                self.assertEqual(len(cells), 13 * 17)
                tooltip = self.hover(cells[element])
                self.assertRegex(tooltip, rf"^plane_{plane}\[{element}\], row {element // 17}, "
                                          rf"column {element % 17}: ")
                self.assertAlmostEqual(float(tooltip.split(": ")[1]), float(written), places=6)

    def test_hovering_the_new_point_shows_its_values(self):
        self.open(self.white)
        point = re.findall(r"reference_points\[3\]\.point\[\d\]\s+\d+\s+float32\s+"
                           r"sheet \S+  calibrated (\S+)", self.moved)
        star = self.browser.find_elements("css selector", "#points [id^='points-marks'] use")
        tooltip = self.hover(star[-1])
        values = [float(v) for v in tooltip.split(": ")[1].split(", ")]
        self.assertEqual(len(point), 2)
        for shown, written in zip(values, point):
            self.assertAlmostEqual(shown, float(written), places=6)

    def test_every_plot_is_drawn_and_no_two_labels_overlap(self):
        for page, plots in ((self.shading, 3), (self.white, 1)):
            self.open(page)
            found = self.browser.execute_script(TEXT_BOXES)
            self.assertEqual(len(found), plots)
            for plot in found:
                self.assertGreater(plot["box"]["width"], 200, plot["id"])
                assert_labels_clear(self, plot)


if __name__ == "__main__":
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        print("Chromium or its driver is absent: skipped")
        sys.exit(SKIPPED)
    unittest.main(argv=sys.argv[:1])
