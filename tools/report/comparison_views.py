# SPDX-License-Identifier: Apache-2.0
"""Views over all blocks at once: which sections differ between which blocks,
the tone shapes, the exposure tables on one plot, shading-mesh difference maps
and the colour matrices side by side.

Each view is a function of the report that returns its HTML, listed in
COMPARISON_VIEWS with its id and heading.
"""
import numpy as np
from matplotlib.colors import Normalize, TwoSlopeNorm

from block_views import (COEFFICIENT_DECIMALS, EXPOSURE_PANELS, GAIN_DECIMALS, MESH_PLANES, ExposureRows,
                         exposure_axes, mesh_axes, mesh_grid, mesh_map, mesh_name, placed_on,
                         tone_axes, tone_curve_names, unplaced_note)
from blocks import differing_sections, written
from difference_views import exposure_difference_view, tone_difference_view
from curves import draw_groups, outside_legend, same_values_groups
from figures import CAPTURE_STYLES, CURVE_COLOURS, Figure, map_colours
from markup import cell, figure, fixed, joined, note, table, wrapped

GROUP_CLASSES = 6


def section_groups_table(report):
    """Sections down, blocks across; blocks with equal bytes in a section share a letter."""
    rows = []
    for section in report.default.sections:
        groups, row = [], [section]
        for block in report.blocks:
            number = next((n for n, first in enumerate(groups) if first.same_section(block, section)), None)
            if number is None:
                groups.append(block)
                number = len(groups) - 1
            holders = [b.label for b in report.blocks if b.same_section(block, section)]
            row.append(cell(chr(ord("A") + number), f"{section}: the same bytes in {joined(holders)}",
                            f"group{number % GROUP_CLASSES}"))
        rows.append(row)
    return table("section-groups",
                 "Equal bytes per section: blocks with the same letter hold the same bytes there",
                 ["section"] + [b.label for b in report.blocks], rows, css="groups")


def section_matrix(report):
    blocks = report.blocks
    count = len(report.default.sections)
    differing = [[differing_sections(a, b) for b in blocks] for a in blocks]
    counts = np.array([[len(d) for d in row] for row in differing], dtype=float)
    side = 0.62 * len(blocks) + 2.6
    f = Figure("section-matrix", side + 1.3, side)
    ax = f.axes[0]
    f.axes_titles(ax, "block (variant or capture)", "block (variant or capture)", kind="map",
                  gid="section-matrix-cells")
    labels = [b.label for b in blocks]
    ax.set_xticks(range(len(blocks)), labels, rotation=90)
    ax.set_yticks(range(len(blocks)), labels)
    ax.set_aspect("equal")
    ax.invert_yaxis()
    edges = np.arange(len(blocks) + 1) - 0.5
    mesh = ax.pcolormesh(edges, edges, counts, cmap=map_colours("Reds"), norm=Normalize(0, count),
                         edgecolors="white", linewidth=1.0)
    titles = []
    for i, a in enumerate(blocks):
        for j, b in enumerate(blocks):
            names = differing[i][j]
            told = (f"{len(names)} of {count} sections differ: {joined(names)}" if names
                    else "no section differs")
            titles.append(f"{a.label} and {b.label}: {told}")
            ax.text(j, i, str(len(names)), ha="center", va="center", fontsize=8,
                    color="white" if len(names) > 0.6 * count else "black")
    f.hover(mesh, titles)
    pairs = [len(differing[i][j]) for i in range(len(blocks)) for j in range(len(blocks)) if i != j]
    bar = f.colour_bar(mesh, ax, f"sections that differ (of {count})", 0, pairs,
                       "the pairs of different blocks")
    return figure(f.svg(), f"How many of the {count} sections differ between two blocks. {bar} "
                  "Hover a cell to read which sections they are.")


def sections_view(report):
    return f'<div class="row">{section_groups_table(report)}{section_matrix(report)}</div>'


def holders_text(holders, blocks):
    """Where a shape stands, from its (curve, block) pairs: "A0, A1 of every variant; B3 of default, dask"."""
    by_curves = {}
    for curve, block in holders:
        by_curves.setdefault(block.label, []).append(curve)
    by_blocks = {}
    for label, curves in by_curves.items():
        by_blocks.setdefault(tuple(curves), []).append(label)
    variants = [b.label for b in blocks if not b.is_capture]
    parts = []
    for curves, labels in by_blocks.items():
        where = "every variant" if labels == variants else joined(labels)
        parts.append(f"{joined(curves)} of {where}")
    return "; ".join(parts)


def tone_shapes_view(report):
    shapes = same_values_groups([((label, block), block.numbers(name)) for block in report.blocks
                                 for label, name in tone_curve_names()])
    f = Figure("tone-shapes", 11.0, 4.6)
    ax = f.axes[0]
    tone_axes(f, ax)
    groups = [([f"shape {n + 1}: {holders_text(holders, report.blocks)}"], values)
              for n, (holders, values) in enumerate(shapes)]
    captured = [all(block.is_capture for _, block in holders) for holders, _ in shapes]
    draw_groups(f, ax, groups, lambda labels, values, i: f"{labels[0]}: input {i} → output {values[i]:.0f}",
                every=32, wrap=70, captured=captured)
    outside_legend(ax, title="tone shapes and the curves that hold them")
    return figure(f.svg(), f"The {len(shapes)} tone shapes that the {len(report.blocks)} blocks hold, "
                  "each drawn once; its legend entry names every curve that holds it, and a shape "
                  "that only captures hold is drawn dashed over the others. Dots every 32 inputs "
                  "give the exact output on hover.")


def exposure_comparison_view(report):
    rows_in_use = "exposure_table.exposure_rows"
    groups = same_values_groups([(b, b.values[rows_in_use][:b.in_use(rows_in_use)]) for b in report.blocks])
    groups.sort(key=lambda group: all(b.is_capture for b in group[0]))
    tables = [(ExposureRows(holders[0]), joined(b.label for b in holders), all(b.is_capture for b in holders))
              for holders, _ in groups]
    variants = sum(1 for *_, captured in tables if not captured)
    f = Figure("exposure-all", 10.6, 8.0, rows=3)
    exposure_axes(f, f.axes, max(rows.count for rows, *_ in tables) + 8)
    for ax, (_, value, log) in zip(f.axes, EXPOSURE_PANELS):
        for n, (rows, labels, captured) in enumerate(tables):
            if captured:
                colour, dash, marker = CAPTURE_STYLES[(n - variants) % len(CAPTURE_STYLES)]
                style = dict(color=colour, linestyle=dash, linewidth=1.3, zorder=40 + n)
            else:
                marker = "o"
                style = dict(color=CURVE_COLOURS[n % len(CURVE_COLOURS)], zorder=2 + n,
                             linewidth=3.0 - 1.6 * n / max(variants - 1, 1))
            line, = ax.plot(rows.used, placed_on(log, [value(rows, r) for r in rows.used]), **style,
                            label=wrapped(f"{labels} ({rows.count} rows)", 40))
            if captured:
                line.set_gid(f.name("capture-line"))
            shown = [r for r in rows.used[::10] + rows.used[-1:] if not log or value(rows, r) > 0]
            dots, = ax.plot(shown, [value(rows, r) for r in shown], linestyle="none",
                            marker=marker, markersize=2.6, color=style["color"],
                            zorder=style["zorder"] + 20)
            f.hover(dots, [f"{labels}, {rows.describe(r)}" for r in shown])
    outside_legend(f.axes[0], title="rows in use of")
    unplaced = "".join(unplaced_note(holders[0], rows) for (holders, _), (rows, *_) in zip(groups, tables))
    return unplaced + figure(f.svg(), "The rows in use of every block's exposure_table; blocks with "
                             "equal rows share one line, and rows that only captures hold are drawn dashed "
                             "over the others. Dots every 10 rows and on the last row give the "
                             "exact values on hover.")


def mesh_difference(figure, row, block, reference, norm):
    """One row of difference maps, block minus reference, plane by plane; the differences drawn."""
    differences = []
    for p in range(MESH_PLANES):
        ax = figure.axes[row * MESH_PLANES + p]
        name = mesh_name(0, p)
        difference = [a - b for a, b in zip(block.numbers(name), reference.numbers(name))]
        differences += difference
        mesh_axes(figure, ax, f"{figure.ident}-{reference.anchor}-plane_{p}",
                  f"plane_{p}: {block.label} − {reference.label}")
        mesh = mesh_map(ax, mesh_grid(difference), norm, "RdBu_r")
    return mesh, differences


def mesh_difference_view(report, blocks=None):
    """The difference maps of the blocks (all of them unless told), a figure a block."""
    parts = []
    limit = report.mesh_difference_limit
    norm = TwoSlopeNorm(0.0, -limit, limit)
    for block in report.blocks if blocks is None else blocks:
        references = [] if block is report.default else [("the default", report.default)]
        nearest = report.nearest[block.anchor].variant
        if nearest is not report.default or block is report.default:
            references.append(("its nearest variant", nearest))
        drawn = []
        for why, reference in references:
            if all(block.values[mesh_name(0, p)] == reference.values[mesh_name(0, p)]
                   for p in range(MESH_PLANES)):
                parts.append(note(f"{block.label}: shading_meshes[0] is byte-identical to that of "
                                  f"{reference.label} ({why})."))
            else:
                drawn.append((why, reference))
        if not drawn:
            continue
        f = Figure(f"meshdiff-{block.anchor}", 11.6, 2.7 * len(drawn), rows=len(drawn), columns=MESH_PLANES)
        differences = []
        for row, (_, reference) in enumerate(drawn):
            mesh, row_differences = mesh_difference(f, row, block, reference, norm)
            differences += row_differences
        bar = f.colour_bar(mesh, f.axes, "gain difference (×)", GAIN_DECIMALS, differences,
                           "the differences drawn here")
        against = joined(f"{reference.label} ({why})" for why, reference in drawn)
        parts.append(figure(f.svg(), f"shading_meshes[0] of {block.label} minus that of {against}, plane by "
                            f"plane, on the scale ±{fixed(limit, GAIN_DECIMALS)} that every difference map "
                            f"shares: red where {block.label} has the higher gain. {bar} The shading meshes "
                            "of each block below give every gain on hover."))
    return "".join(parts)


def colour_matrices_view(report):
    matrices = [(s, m) for s in range(2) for m in ("matrix_a", "matrix_b")]
    head = ["block", "compared with", "row"] + [(f"set {s} {m}", 4) for s, m in matrices]
    rows = []
    for block in report.captures + report.variants:
        reference, why = report.reference(block)
        for r in range(3):
            compared = f"{reference.label} (nearest)" if "nearest" in why else reference.label
            row = [block.label if r == 0 else "", compared if r == 0 else "", f"row {r}"]
            for s, m in matrices:
                name = f"colour_matrix_sets[{s}].{m}.coef"
                values = block.numbers(name)
                for c in range(3):
                    e = 3 * r + c
                    differs = block.text(name, e) != reference.text(name, e)
                    told = f"; {reference.label}: {reference.text(name, e)}" if differs else ""
                    exact = f"{name}[{e}] = {block.text(name, e)}{told}"
                    row.append(cell(written(block.text(name, e), COEFFICIENT_DECIMALS), exact,
                                    "differs" if differs else None))
                row.append(cell(fixed(sum(values[3 * r:3 * r + 3]), COEFFICIENT_DECIMALS),
                                f"sum of row {r} of {name}", "sum"))
            rows.append(row)
    return table("colour-matrices-all",
                 "colour_matrix_sets of every block: three coefficients and the row sum per matrix row",
                 head, rows, css="numbers wide") + note(
        "Coefficients that differ from those of the block each row is compared with (a capture's nearest "
        "variant, a variant's default, unless --reference says otherwise) are shaded. Hover a cell for its "
        "field and exact value, and the other block's where they differ.")


# Views whose HTML is that of each block in turn, which may be drawn a block at a time.
BLOCK_BY_BLOCK = {"mesh-differences"}

COMPARISON_VIEWS = [
    ("sections", "Sections that differ", sections_view),
    ("tone-shapes", "Tone shapes", tone_shapes_view),
    ("tone-differences", "Tone differences", tone_difference_view),
    ("exposure", "Exposure tables", exposure_comparison_view),
    ("exposure-differences", "Exposure differences", exposure_difference_view),
    ("mesh-differences", "Shading-mesh differences", mesh_difference_view),
    ("colour-matrices", "Colour matrices side by side", colour_matrices_view),
]
