#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Draws the page of `velsora-calibrate colour --report`: one self-contained
HTML page (inline SVG drawn with matplotlib, no script, nothing fetched) of a
chart capture's colour calibration: the chart with the windows it was read in,
the reference and corrected swatches side by side, the colour difference of
each patch before and after, and the matrices.

velsora-calibrate writes the calibration as JSON and a small picture of the
capture (binary PPM) into a scratch folder and runs this script; it is not
meant to be run by hand.

usage: colour_report.py --out PAGE --data JSON --picture PPM
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from matplotlib import patheffects  # noqa: E402
from matplotlib.collections import PatchCollection  # noqa: E402
from matplotlib.patches import Polygon, Rectangle  # noqa: E402

from figures import Figure  # noqa: E402
from markup import cell, escape, figure, fixed, note, table  # noqa: E402
from page import STYLE  # noqa: E402

ROWS, COLUMNS = 4, 6
MATRIX_DECIMALS = 4
LAB_DECIMALS = 2
DELTA_E_DECIMALS = 2


def read_picture(path):
    """A binary PPM (P6, 8 bits) as an array of rows of R, G, B."""
    with open(path, "rb") as ppm:
        data = ppm.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    magic, width, height, top = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or top != 255:
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    pixels = np.frombuffer(data, dtype=np.uint8, count=width * height * 3, offset=at + 1)
    return pixels.reshape(height, width, 3)


def encoded(linear):
    """Linear sRGB through the sRGB curve, clipped to 0..1."""
    v = min(max(linear, 0.0), 1.0)
    return 12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055


def swatch_colour(rgb):
    return tuple(encoded(c) for c in rgb)


def triple(values, decimals):
    return ", ".join(fixed(v, decimals) for v in values)


def chart_picture(data, picture):
    """The capture as the new matrix shows it, each patch's window drawn where it was read."""
    scale = data["picture"]["scale"]
    height, width = picture.shape[:2]
    fig = Figure("colour-chart", 9.0, 5.8)
    ax = fig.axes[0]
    ax.imshow(picture, extent=(-0.5, width * scale - 0.5, height * scale - 0.5, -0.5),
              interpolation="nearest")
    patches = data["patches"]
    windows = PatchCollection([Polygon(p["window"], closed=True) for p in patches], facecolor="none",
                              edgecolor="#ffeb3b", linewidth=1.2)
    ax.add_collection(windows)
    fig.hover(windows, [f"patch {p['number']} ({p['name']}): window read at "
                        f"({fixed(p['centre'][0], 1)}, {fixed(p['centre'][1], 1)}), camera R, G, B "
                        f"{triple(p['camera'], 1)}; dE76 {fixed(p['delta_e76'], DELTA_E_DECIMALS)}"
                        for p in patches], kind="windows")
    outline = [patheffects.withStroke(linewidth=2, foreground="#000000")]
    for p in patches:
        top = min(y for _, y in p["window"])
        ax.annotate(str(p["number"]), (p["centre"][0], top), xytext=(0, 3), textcoords="offset points",
                    ha="center", va="bottom", fontsize=7, color="#ffeb3b", path_effects=outline)
    corners = np.array(data["corners"])
    ax.plot(corners[:, 0], corners[:, 1], linestyle="none", marker="+", markersize=9, color="#ff1744",
            markeredgewidth=1.5, label="the corners given (patches 1, 6, 19, 24)")
    xs = [x for p in patches for x, _ in p["window"]]
    ys = [y for p in patches for _, y in p["window"]]
    pitch = data["pitch"]
    ax.set_xlim(max(min(xs) - pitch, -0.5), min(max(xs) + pitch, width * scale - 0.5))
    ax.set_ylim(min(max(ys) + pitch, height * scale - 0.5), max(min(ys) - pitch, -0.5))
    fig.axes_titles(ax, "x in the capture (pixels)", "y in the capture (pixels)", kind="picture")
    ax.legend(loc="upper left", bbox_to_anchor=(0, -0.12), ncol=1)
    return figure(fig.svg(), "The chart as the new matrix shows it (a picture of whole 2x2 tiles binned "
                             f"{scale} x {scale}): each yellow square is the window a patch was read in, "
                             "a third of the patch pitch wide; hover a window for its reading.")


def swatches(data):
    """Each patch as the reference has it (left half) and as the new matrix makes it (right half)."""
    fig = Figure("colour-swatches", 7.2, 3.8)
    ax = fig.axes[0]
    halves, titles = [], []
    for p in data["patches"]:
        row, column = divmod(p["number"] - 1, COLUMNS)
        for side, key, what in ((0, "reference_srgb", "reference"), (1, "corrected_srgb", "corrected")):
            halves.append(Rectangle((column + 0.05 + 0.45 * side, row + 0.05), 0.45, 0.72,
                                    facecolor=swatch_colour(p[key])))
            lab = p["reference_lab" if side == 0 else "corrected_lab"]
            titles.append(f"patch {p['number']} ({p['name']}), {what}: L*a*b* {triple(lab, LAB_DECIMALS)}")
    collection = PatchCollection(halves, match_original=True, edgecolor="none")
    ax.add_collection(collection)
    fig.hover(collection, titles, kind="swatches")
    for p in data["patches"]:
        row, column = divmod(p["number"] - 1, COLUMNS)
        ax.text(column + 0.5, row + 0.9, f"{p['number']}  dE {fixed(p['delta_e76'], DELTA_E_DECIMALS)}",
                ha="center", va="center", fontsize=7)
    ax.set_xlim(0, COLUMNS)
    ax.set_ylim(ROWS, 0)
    ax.set_aspect("equal")
    ax.set_xticks([c + 0.5 for c in range(COLUMNS)], labels=[str(c + 1) for c in range(COLUMNS)])
    ax.set_yticks([r + 0.5 for r in range(ROWS)], labels=[str(r + 1) for r in range(ROWS)])
    fig.axes_titles(ax, "column of the chart", "row of the chart", kind="swatches")
    return figure(fig.svg(), "Each patch as the reference has it (left half) and through the new matrix "
                             "(right half), in sRGB; the number under it is its CIE76 difference.")


def bars(ax, xs, heights, width, colour):
    """Bars as one collection, so that each carries its hover title."""
    collection = PatchCollection([Rectangle((x - width / 2, 0), width, h) for x, h in zip(xs, heights)],
                                 facecolor=colour, edgecolor="none")
    ax.add_collection(collection)
    return collection


def differences(data):
    """The CIE76 difference of each patch through the old matrix and through the new one."""
    patches = data["patches"]
    numbers = [p["number"] for p in patches]
    fig = Figure("colour-differences", 9.0, 3.2)
    ax = fig.axes[0]
    has_before = all("before_delta_e76" in p for p in patches)
    width = 0.4 if has_before else 0.7
    legend = []
    highest = max(p["delta_e76"] for p in patches)
    if has_before:
        before = bars(ax, [n - width / 2 for n in numbers], [p["before_delta_e76"] for p in patches], width,
                      "#bbbbbb")
        fig.hover(before, [f"patch {p['number']} ({p['name']}), old matrix: dE76 "
                           f"{fixed(p['before_delta_e76'], DELTA_E_DECIMALS)}, dE2000 "
                           f"{fixed(p['before_delta_e2000'], DELTA_E_DECIMALS)}" for p in patches],
                  kind="before")
        legend.append(Rectangle((0, 0), 1, 1, color="#bbbbbb", label="through the sheet's old matrix"))
        highest = max(highest, max(p["before_delta_e76"] for p in patches))
    after = bars(ax, [n + (width / 2 if has_before else 0) for n in numbers],
                 [p["delta_e76"] for p in patches], width, "#1f77b4")
    fig.hover(after, [f"patch {p['number']} ({p['name']}), new matrix: dE76 "
                      f"{fixed(p['delta_e76'], DELTA_E_DECIMALS)}, dE2000 "
                      f"{fixed(p['delta_e2000'], DELTA_E_DECIMALS)}" for p in patches], kind="after")
    legend.append(Rectangle((0, 0), 1, 1, color="#1f77b4", label="through the new matrix"))
    mean = sum(p["delta_e76"] for p in patches) / len(patches)
    legend.append(ax.axhline(mean, color="#1f77b4", linestyle="--", linewidth=1,
                             label=f"mean through the new matrix, {fixed(mean, DELTA_E_DECIMALS)}"))
    ax.set_xticks(numbers)
    ax.set_xlim(0.3, len(numbers) + 0.7)
    ax.set_ylim(0, 1.08 * highest or 1.0)
    fig.axes_titles(ax, "patch", "CIE76 difference (dE76)", kind="bars")
    ax.legend(handles=legend, loc="upper center", bbox_to_anchor=(0.5, -0.2), ncol=3)
    return figure(fig.svg(), "The difference between each patch and its reference, CIE76; hover a bar for "
                             "CIEDE2000 too.")


def matrix_table(ident, caption, matrix):
    rows = [[fixed(v, MATRIX_DECIMALS) for v in row] + [cell(fixed(sum(row), MATRIX_DECIMALS), css="sum")]
            for row in matrix]
    return table(ident, caption, ["R", "G", "B", "row sum"], rows)


def figures_table(data):
    patches = data["patches"]
    rows = []
    for key, what in (("before_", "the sheet's old matrix"), ("", "the new matrix")):
        if not all(f"{key}delta_e76" in p for p in patches):
            continue
        for metric in ("76", "2000"):
            values = [p[f"{key}delta_e{metric}"] for p in patches]
            rows.append([what, f"dE{metric}", fixed(sum(values) / len(values), DELTA_E_DECIMALS),
                         fixed(max(values), DELTA_E_DECIMALS)])
    return table("colour-figures", "The chart's differences", ["through", "difference", "mean", "largest"],
                 rows)


def page(data, picture):
    matrices = data["matrices"]
    tables = []
    if matrices.get("before") is not None:
        tables.append(matrix_table("colour-matrix-before", "The sheet's matrix before", matrices["before"]))
    tables.append(matrix_table("colour-matrix-start", "Least squares (where the fit starts)",
                               matrices["least_squares"]))
    tables.append(matrix_table("colour-matrix-after", "The new matrix, as written", matrices["after"]))
    gains = triple(data["gains"], 4)
    fall_off = data["fall_off"]
    flag = (note(f"The chart's far patches read {fixed(100 * fall_off, 1)} % darker than its near ones "
                 f"(more than {fixed(100 * data['fall_off_limit'], 0)} %): the capture's shading was not "
                 "undone, or the chart was lit unevenly. A matrix cannot correct either; calibrate shading "
                 "first, or light the chart evenly.") if data["flagged"] else
            note(f"The chart's light falls off by {fixed(100 * fall_off, 1)} % from its nearest to its "
                 "farthest patch: even enough."))
    body = (f"<h1>Colour calibration of {escape(data['capture'])}</h1>"
            f"<p class=\"source\">Sheet {escape(data['sheet'])}; reference: {escape(data['reference'])}, "
            "adapted to D65 by Bradford; the matrix fitted to the smallest mean "
            f"{escape('CIEDE2000' if data['metric'] == '2000' else 'CIE76')} difference over the 24 patches, "
            f"with white balance {gains} ({escape(data['gains_from'])}) and exposure "
            f"{data['exposure']:.6g}. Written to {escape(', '.join(data['written_to']))}.</p>"
            f"{flag}<section id=\"colour-picture\"><h2>The chart and its windows</h2>"
            f"{chart_picture(data, picture)}</section>"
            f"<section id=\"colour-swatches-section\"><h2>Reference and corrected</h2>"
            f"{swatches(data)}</section><section id=\"colour-differences-section\"><h2>Difference per patch"
            f"</h2>{differences(data)}{figures_table(data)}</section><section id=\"colour-matrices\">"
            f"<h2>The matrix before and after</h2><div class=\"row\">{''.join(tables)}</div></section>")
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            f"<title>Colour calibration of {escape(data['capture'])}</title>"
            f"<style>{STYLE}</style></head><body><main>{body}</main></body></html>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--picture", required=True)
    args = parser.parse_args()
    with open(args.data, encoding="utf-8") as source:
        data = json.load(source)
    html = page(data, read_picture(args.picture))
    with open(args.out, "w", encoding="utf-8") as out:
        out.write(html)


if __name__ == "__main__":
    main()
