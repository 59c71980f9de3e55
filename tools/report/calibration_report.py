#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Draws the pictures of a calibration of velsora-calibrate (--report): one
self-contained HTML page (inline SVG drawn with matplotlib, no script, nothing
fetched) from the JSON the command writes.

Shading: per plane the fitted mesh as a heat map with its nodes, the flat
corrected by the new mesh as a residual map in per cent, and the measured cells
against the fit along the centre row and column.  White: the new point among
the sheet's ten reference points.

usage: calibration_report.py --out PAGE INPUT.json
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402
from matplotlib.colors import Normalize, TwoSlopeNorm  # noqa: E402

from figures import Figure, map_colours  # noqa: E402
from markup import escape, figure, table  # noqa: E402
from page import STYLE  # noqa: E402

MESH_ROWS, MESH_COLUMNS = 13, 17


def cell_grid(plane, key):
    """The cells' values as rows and columns of the grid they were measured in."""
    xs, ys = sorted(set(plane["cell_x"])), sorted(set(plane["cell_y"]))
    if len(xs) * len(ys) != len(plane[key]):
        # Cells of different planes sit apart by a sample; the grid is the order they come in.
        columns = next(i for i in range(1, len(plane[key]) + 1)
                       if i == len(plane[key]) or plane["cell_y"][i] != plane["cell_y"][0])
        return np.array(plane[key]).reshape(-1, columns)
    return np.array(plane[key]).reshape(len(ys), len(xs))


def shading_page(data):
    parts = [f"<h1>Shading calibration</h1><p class=\"source\">{escape(data['flat'])} into "
             f"{escape(data['sheet'])}: {data['width']} x {data['height']} samples, the mesh's element 0 "
             "at the top left of each map.</p>"]
    planes = data["planes"]
    gains = [g for p in planes for g in p["gains"]]
    f = Figure("mesh", 11.6, 2.9, columns=4)
    norm = Normalize(min(gains), max(gains))
    for plane, ax in zip(planes, f.axes):
        grid = np.array(plane["gains"]).reshape(MESH_ROWS, MESH_COLUMNS)
        f.axes_titles(ax, "column", "row", kind="map", gid=f"mesh-{plane['name']}")
        ax.set_title(f"{plane['name']} ({plane['colour']})")
        ax.set_aspect("equal")
        ax.invert_yaxis()
        mesh = ax.pcolormesh(np.arange(MESH_COLUMNS + 1) - 0.5, np.arange(MESH_ROWS + 1) - 0.5, grid,
                             norm=norm,
                             cmap=map_colours("viridis"), edgecolors="face", linewidth=0.3)
        titles = [f"{plane['name']}[{e}], row {e // MESH_COLUMNS}, column {e % MESH_COLUMNS}: {g:.6f}"
                  for e, g in enumerate(plane["gains"])]
        f.hover(mesh, titles)
        rows, columns = np.divmod(np.arange(MESH_ROWS * MESH_COLUMNS), MESH_COLUMNS)
        # The node's dot stands on its cell's centre, where the pointer rests: it tells the gain too.
        f.hover(ax.plot(columns, rows, ".", color="white", markersize=2)[0], titles, kind="nodes")
    bar = f.colour_bar(mesh, f.axes, "gain (×)", 3, gains, "the four planes' gains")
    parts.append("<h2 id=\"mesh\">The mesh</h2>")
    parts.append(figure(f.svg(), "The new gains, a cell a node (white dots), element 0 at the top left. "
                        + bar + " Hover a cell for its exact gain."))

    residuals = [r for p in planes for r in p["residual_percent"]]
    reach = max(0.05, max(abs(r) for r in residuals))
    f = Figure("residual", 11.6, 2.9, columns=4)
    norm = TwoSlopeNorm(0.0, -reach, reach)
    for plane, ax in zip(planes, f.axes):
        grid = cell_grid(plane, "residual_percent")
        f.axes_titles(ax, "cell column", "cell row", kind="map", gid=f"residual-{plane['name']}")
        ax.set_title(f"{plane['name']} ({plane['colour']})")
        ax.set_aspect("equal")
        ax.invert_yaxis()
        image = ax.pcolormesh(grid, norm=norm, cmap=map_colours("RdBu_r"), edgecolors="face",
                              linewidth=0.2)
        f.hover(image, [f"cell {i}: {r:+.3f} %" for i, r in enumerate(grid.ravel())])
    bar = f.colour_bar(image, f.axes, "residual (%)", 2, residuals, "the cells' residuals")
    parts.append("<h2 id=\"residual\">The flat corrected by the new mesh</h2>")
    parts.append(figure(f.svg(), "Each cell's mean times the mesh's gain there, against the plane's "
                        "brightest node, in per cent: a flat corrected perfectly is 0 everywhere. " + bar))

    f = Figure("profiles", 11.6, 5.2, rows=2, columns=4)
    for k, plane in enumerate(planes):
        means, fit = cell_grid(plane, "cell_mean"), cell_grid(plane, "cell_fit")
        xs = cell_grid(plane, "cell_x")
        ys = cell_grid(plane, "cell_y")
        middle_row, middle_column = means.shape[0] // 2, means.shape[1] // 2
        for ax, along, measured, fitted, where in (
                (f.axes[k], xs[middle_row], means[middle_row], fit[middle_row], "x (centre row)"),
                (f.axes[4 + k], ys[:, middle_column], means[:, middle_column], fit[:, middle_column],
                 "y (centre column)")):
            f.axes_titles(ax, where, "mean (levels)", gid=f"profile-{plane['name']}-{where[0]}")
            ax.plot(along, fitted, "-", color="#1f77b4", label="fit")
            points = ax.plot(along, measured, "o", color="#d62728", markersize=3, label="cells")[0]
            f.hover(points, [f"{where[0]} {a:.0f}: measured {m:.2f}, fit {v:.2f}"
                             for a, m, v in zip(along, measured, fitted)])
            ax.set_title(f"{plane['name']} ({plane['colour']})")
        f.axes[k].legend()
    parts.append("<h2 id=\"profiles\">Cells against the fit</h2>")
    parts.append(figure(f.svg(), "The measured cell means (dots) and the fitted surface (line) along the "
                        "centre row (top) and the centre column (bottom) of each plane."))
    rows = [[p["name"], p["colour"], f"{min(p['gains']):.6f}", f"{max(p['gains']):.6f}",
             f"{min(p['residual_percent']):+.3f}", f"{max(p['residual_percent']):+.3f}"] for p in planes]
    parts.append(table("summary", "The planes", ["plane", "serves", "lowest gain", "highest gain",
                                                 "lowest residual (%)", "highest residual (%)"], rows))
    return "Shading calibration", "".join(parts)


def white_page(data):
    points = data["points"]
    new = data["point"]
    f = Figure("points", 5.8, 4.6)
    ax = f.axes[0]
    f.axes_titles(ax, "R/G (channel 0 over channel 1)", "B/G (channel 2 over channel 1)", gid="points-axes")
    marks = ax.plot([p[0] for p in points], [p[1] for p in points], "o", color="#1f77b4",
                    label="the sheet's reference points")[0]
    f.hover(marks, [f"reference_points[{j}].point: {p[0]:.6f}, {p[1]:.6f}" for j, p in enumerate(points)])
    # Records that hold the same point share one label.
    labels = {}
    for j, p in enumerate(points):
        labels.setdefault(tuple(p), []).append(str(j))
    for p, records in labels.items():
        ax.annotate(", ".join(records), p, textcoords="offset points", xytext=(4, 4), fontsize=8)
    replaced = data["replaced"]
    label = f"the grey's point (into reference_points[{replaced}])" if replaced >= 0 else "the grey's point"
    mark = ax.plot([new[0]], [new[1]], "*", color="#d62728", markersize=12, label=label)[0]
    f.hover(mark, [f"{escape(data['grey'])}: {new[0]:.6f}, {new[1]:.6f}"])
    ax.legend()
    parts = [f"<h1>White calibration</h1><p class=\"source\">{escape(data['grey'])} against "
             f"{escape(data['sheet'])}.</p><h2 id=\"white\">The white point</h2>",
             figure(f.svg(), f"The grey's white point R/G {new[0]:.6f}, B/G {new[1]:.6f} (star) among the "
                    "sheet's ten reference points as they were (numbered). Hover a mark for its values."),
             table("points", "Reference points", ["record", "R/G", "B/G"],
                   [[str(j), f"{p[0]:.6f}", f"{p[1]:.6f}"] for j, p in enumerate(points)]
                   + [["grey", f"{new[0]:.6f}", f"{new[1]:.6f}"]])]
    return "White calibration", "".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("input")
    options = parser.parse_args()
    with open(options.input) as f:
        data = json.load(f)
    title, body = (shading_page if data["kind"] == "shading" else white_page)(data)
    with open(options.out, "w") as f:
        f.write(f"<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                f"<title>{escape(title)}</title><style>{STYLE}</style></head>"
                f"<body><main>{body}</main></body></html>\n")


if __name__ == "__main__":
    main()
