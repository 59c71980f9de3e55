# SPDX-License-Identifier: Apache-2.0
"""The views of one block: its tone curves, exposure table, shading meshes,
colour tables, falloff curves, kernels, level sets and step curves.

Each view is a function of (report, block) that returns its HTML, listed in
BLOCK_VIEWS with its id, its heading and the sections it shows.
"""
import numpy as np
from matplotlib.colors import Normalize, TwoSlopeNorm

from blocks import finite, written

from curves import draw_fields, draw_groups, marked_points, outside_legend, same_values_groups
from figures import Figure, map_colours, plain_log_formatter
from markup import cell, figure, fixed, joined, note, table

MESH_ROWS, MESH_COLUMNS, MESH_PLANES, MESH_RECORDS = 13, 17, 4, 5
GAIN_DECIMALS = 3          # shading gains and gains of the exposure table (gain_q8 / 256)
EXPOSURE_DECIMALS = 3      # row exposure, lines x gain
COEFFICIENT_DECIMALS = 4   # colour matrix and conversion coefficients
CURVE_DECIMALS = 3         # float kernel taps
BOUND_DECIMALS = 3         # the float bounds of a parameter set
PROBE_DECIMALS = 6         # span_f0 and span_f1 of the falloff probes
MESH_AXES = ("column (mesh point)", "row (mesh point)")


def tone_curve_names():
    names = [(f"A{k}", f"tone_curve_sets.tone_set_a_curves[{k}].tone_entries") for k in range(3)]
    return names + [(f"B{k}", f"tone_curve_sets.tone_set_b_curves[{k}].tone_entries") for k in range(4)]


def draw_identity(ax, top_x, top_y):
    ax.plot([0, top_x], [0, top_y], color="#999999", linewidth=1.0, linestyle=(0, (2, 2)),
            label=f"y = x (linear: output = input × {top_y} / {top_x})", zorder=1)


def tone_axes(figure, ax):
    figure.axes_titles(ax, "input (code, 0 to 1023)", "output level (8-bit code, 0 to 255)")
    ax.set_xlim(0, 1023)
    ax.set_ylim(0, 255)
    ax.set_xticks(list(range(0, 1024, 128)) + [1023])
    ax.set_yticks(list(range(0, 256, 32)) + [255])
    draw_identity(ax, 1023, 255)


def tone_view(report, block):
    f = Figure(f"{block.anchor}-tone-plot", 8.6, 4.2)
    ax = f.axes[0]
    tone_axes(f, ax)
    groups = same_values_groups([(label, block.numbers(name)) for label, name in tone_curve_names()])
    draw_groups(f, ax, groups,
                lambda labels, values, i: f"{joined(labels)}: input {i} → output {values[i]:.0f}", every=32)
    outside_legend(ax, title="curves (one entry per shape)")
    shapes = len(groups)
    return figure(f.svg(), f"The seven tone curves A0 to A2 and B0 to B3 of {block.label} hold {shapes} "
                  f"shape{'s' if shapes != 1 else ''}: each line is one shape, and its legend entry names "
                  f"every curve that holds it. The dots, every 32 inputs, give the exact output on hover.")


class ExposureRows:
    """The rows of an exposure table that are drawn: those in use and the ones past the count that are not
    zero."""

    def __init__(self, block):
        rows = "exposure_table.exposure_rows"
        self.count = block.in_use(rows)
        self.gain_q8 = block.member_numbers(rows, "gain_q8")
        self.lines = block.member_numbers(rows, "line_count")
        self.used = list(range(self.count))
        self.beyond = [r for r in range(self.count, len(self.gain_q8)) if self.gain_q8[r] or self.lines[r]]
        self.last = max([self.count - 1] + self.beyond)

    def gain(self, r):
        return self.gain_q8[r] / 256

    def exposure(self, r):
        return self.gain_q8[r] * self.lines[r] / 256

    def describe(self, r):
        return (f"row {r}: gain_q8 {self.gain_q8[r]:.0f} (gain {fixed(self.gain(r), GAIN_DECIMALS)} ×), "
                f"line_count {self.lines[r]:.0f} lines, "
                f"exposure {fixed(self.exposure(r), EXPOSURE_DECIMALS)} lines × gain")


EXPOSURE_PANELS = [
    ("exposure (lines × gain)", ExposureRows.exposure, True),
    ("gain (×, gain_q8 / 256)", ExposureRows.gain, False),
    ("line count (lines)", lambda rows, r: rows.lines[r], False),
]


def exposure_axes(figure, axes, right):
    for ax, (label, _, log) in zip(axes, EXPOSURE_PANELS):
        figure.axes_titles(ax, "row (index)", label)
        ax.set_xlim(-2, right)
        if log:
            ax.set_yscale("log")
            ax.yaxis.set_major_formatter(plain_log_formatter())
        ax.grid(True, color="#e6e6e6", linewidth=0.6)


def placed_on(log, ys):
    """The values a panel can place: on a log scale a value of zero or less is a gap."""
    return [y if not log or y > 0 else float("nan") for y in ys]


def unplaced_note(block, rows):
    """A note on the rows in use that the log-scale exposure panel leaves out, or empty."""
    left_out = [r for r in rows.used if rows.exposure(r) <= 0]
    if not left_out:
        return ""
    which = (f"all {rows.count} rows in use" if len(left_out) == rows.count else
             f"{len(left_out)} of the {rows.count} rows in use (rows {joined(str(r) for r in left_out[:8])}"
             f"{', ...' if len(left_out) > 8 else ''})")
    return note(f"exposure_table of {block.label}: {which} have an exposure of zero or less (gain_q8 or "
                "line_count zero or below), which the log-scale exposure panel cannot place: they are left "
                "out of it, and the gain and line count panels show them.")


EXPOSURE_DOTS_EVERY = 10


def exposure_view(report, block):
    """The three panels of the table; each row drawn is a column through all three that gives its exact
    values on hover.  The rows in use lie closer together than their dots are wide, so that a dot marks
    every tenth of them and the last; each row past the count that is not zero has a dot of its own."""
    rows = ExposureRows(block)
    f = Figure(f"{block.anchor}-exposure-plot", 9.6, 7.4, rows=3)
    exposure_axes(f, f.axes, rows.last + 8)
    dotted = marked_points(rows.used, EXPOSURE_DOTS_EVERY) if rows.used else []
    for panel, (ax, (_, value, log)) in enumerate(zip(f.axes, EXPOSURE_PANELS)):
        for picked, colour, label in ((rows.used, "#1f77b4", "rows in use"),
                                      (rows.beyond, "#ff7f0e", "rows past the count (not in use)")):
            ys = placed_on(log, [value(rows, r) for r in picked])
            if not any(np.isfinite(y) for y in ys):
                continue
            marked = [(r, y) for r, y in zip(picked, ys)
                      if np.isfinite(y) and (picked is rows.beyond or r in dotted)]
            if picked is rows.used:
                ax.plot(picked, ys, color=colour, linewidth=1.6, label=label)
            dots, = ax.plot([r for r, _ in marked], [y for _, y in marked], linestyle="none", marker="o",
                            markersize=2.2, color=colour, label=None if picked is rows.used else label)
            dots.set_gid(f"{f.ident}-panel{panel}-{'used' if picked is rows.used else 'beyond'}-dots")
        in_use = f"rows 0 to {rows.count - 1} in use" if rows.count else "no row in use"
        ax.axvline(rows.count - 0.5, color="#a33333", linestyle="--", linewidth=1.0,
                   label=f"row count {rows.count}: {in_use}")
    outside_legend(f.axes[0])
    drawn = rows.used + rows.beyond
    f.hover_areas([(f.axes, r - 0.5, r + 0.5, None, None) for r in drawn], [rows.describe(r) for r in drawn],
                  f"{f.ident}-rows")
    return unplaced_note(block, rows) + figure(
        f.svg(), f"exposure_table of {block.label}: {rows.count} rows in use of "
        f"{len(rows.gain_q8)}; rows past the count that are not zero: {len(rows.beyond)}. "
        "Each row's exposure is gain_q8 × line_count / 256 (lines × gain). Dots mark every tenth row in use, "
        "the last one and each row past the count; hover a row anywhere in the three panels for its exact "
        "values.")


def mesh_name(record, plane):
    return f"shading_meshes[{record}].plane_{plane}"


def mesh_grid(values):
    return np.array(values, dtype=float).reshape(MESH_ROWS, MESH_COLUMNS)


def mesh_axes(figure, ax, gid, title):
    figure.axes_titles(ax, *MESH_AXES, kind="map", gid=gid)
    ax.set_title(title)
    ax.set_aspect("equal")
    ax.invert_yaxis()
    ax.set_xticks(range(0, MESH_COLUMNS, 4))
    ax.set_yticks(range(0, MESH_ROWS, 4))


def mesh_map(ax, grid, norm, cmap):
    """The mesh as a raster image of its cells, which holds their colours in a fraction of the bytes of one
    path a cell."""
    return ax.imshow(grid, norm=norm, cmap=map_colours(cmap), interpolation="none", aspect="equal",
                     origin="upper")


def hover_mesh_rows(figure, ax, gid, block, name):
    """Each row of a mesh map gives the exact value of every cell in it on hover, a line a column."""
    values = block.values[name]
    titles = [f"{name}, row {r} (elements {r * MESH_COLUMNS} to {(r + 1) * MESH_COLUMNS - 1}):\n" +
              "\n".join(f"column {c}: {values[r * MESH_COLUMNS + c]}" for c in range(MESH_COLUMNS))
              for r in range(MESH_ROWS)]
    figure.hover_areas([([ax], -0.5, MESH_COLUMNS - 0.5, r - 0.5, r + 0.5) for r in range(MESH_ROWS)], titles,
                       gid)


def distinct_mesh_records(block):
    """Records that differ from record 0 (record 0 first), and those byte-identical to it."""
    def record(r):
        return [block.values[f"shading_meshes[{r}].point_count"]] + [block.values[mesh_name(r, p)]
                                                                     for p in range(MESH_PLANES)]
    first = record(0)
    distinct = [0] + [r for r in range(1, MESH_RECORDS) if record(r) != first]
    return distinct, [r for r in range(1, MESH_RECORDS) if r not in distinct]


def statistics(values, decimals):
    """The lowest, highest and mean of the finite values, with the quantity's count of decimals."""
    shown = finite(values)
    if not shown:
        return ["none finite"] * 3
    return [fixed(v, decimals) for v in (min(shown), max(shown), sum(shown) / len(shown))]


def mesh_view(report, block):
    distinct, copies = distinct_mesh_records(block)
    low, high = report.mesh_scale
    parts = []
    for r in distinct:
        f = Figure(f"{block.anchor}-mesh-r{r}", 11.6, 2.9, columns=MESH_PLANES)
        norm = Normalize(low, high)
        rows, shown = [], []
        for p, ax in enumerate(f.axes):
            name = mesh_name(r, p)
            values = block.numbers(name)
            mesh_axes(f, ax, f"{f.ident}-plane_{p}", f"plane_{p}")
            mesh = mesh_map(ax, mesh_grid(values), norm, "viridis")
            hover_mesh_rows(f, ax, f"{f.ident}-plane_{p}-rows", block, name)
            rows.append([f"plane_{p}"] + statistics(values, GAIN_DECIMALS))
            shown += values
        bar = f.colour_bar(mesh, f.axes, "gain (×)", GAIN_DECIMALS, shown, f"the four planes of record {r}")
        scale = f"{fixed(low, GAIN_DECIMALS)} to {fixed(high, GAIN_DECIMALS)}"
        parts.append(figure(f.svg(), f"shading_meshes[{r}] of {block.label}, row 0 at the top: every plane "
                            f"on the gain scale {scale} that all blocks of this page share. {bar} "
                            "Hover a row of a plane for the exact gain of each of its cells."))
        parts.append(table(f"{f.ident}-stats", f"Gains of shading_meshes[{r}] (×)",
                           ["plane", "min", "max", "mean"], rows))
    if copies:
        parts.append(note(f"Records {joined(str(r) for r in copies)} are byte-identical to record 0."))
    return "".join(parts)


def coefficient_cells(block, name, decimals, start=0, count=None):
    values = block.values[name]
    count = len(values) if count is None else count
    return [written(values[i], decimals) for i in range(start, start + count)]


def exact_values(block, name, start=0, count=None):
    """The exact texts of the elements of a field, as a title lists them."""
    values = block.values[name]
    if not isinstance(values, list):
        return values
    return ", ".join(values[start:None if count is None else start + count])


def bounds_text(bounds):
    return (f"{written(bounds['float_start'], BOUND_DECIMALS)} to "
            f"{written(bounds['float_end'], BOUND_DECIMALS)}, "
            f"{bounds['int_start']} to {bounds['int_end']}")


def colour_matrix_rows(block):
    """(rows, their hover titles): a row of a matrix, its sum and its set's bounds; the title the exact
    coefficients of the row."""
    rows, titles = [], []
    for s in range(2):
        bounds = block.values[f"colour_matrix_sets[{s}].bounds"]
        for matrix in ("matrix_a", "matrix_b"):
            name = f"colour_matrix_sets[{s}].{matrix}.coef"
            values = block.numbers(name)
            for r in range(3):
                label = f"set {s} {matrix}" if r == 0 else ""
                bound = bounds_text(bounds) if r == 0 and matrix == "matrix_a" else ""
                row_sum = cell(fixed(sum(values[3 * r:3 * r + 3]), COEFFICIENT_DECIMALS), css="sum")
                coefficients = coefficient_cells(block, name, COEFFICIENT_DECIMALS, 3 * r, 3)
                rows.append([label, f"row {r}"] + coefficients + [row_sum, bound])
                titles.append(f"{name}[{3 * r} to {3 * r + 2}] = {exact_values(block, name, 3 * r, 3)}")
    return rows, titles


def entry_title(block, entry, members):
    """An entry's name and the exact values of its members, a line a member."""
    return "\n".join([entry] + [f"{member} = {exact_values(block, f'{entry}.{member}')}"
                                for member in members])


CHROMA_MEMBERS = ["chroma_coef", "chroma_offset", "luma_coef", "luma_offset"]
YCBCR_MEMBERS = ["matrix", "offset"]


def colour_view(report, block):
    """The colour tables; hovering a row gives the exact values of the entry it shows, which the cells give
    to a fixed count of decimals."""
    rows, titles = colour_matrix_rows(block)
    matrices = table(f"{block.anchor}-colour-matrices",
                     "colour_matrix_sets: the 3×3 matrices row by row, with each row's sum and the bounds "
                     "of the set",
                     ["matrix", "row", "col 0", "col 1", "col 2", "row sum", "bounds (float, int)"],
                     rows, row_titles=titles)
    chroma, chroma_titles, ycbcr, ycbcr_titles = [], [], [], []
    for i in range(13):
        entry = (f"chroma_luma_sets.chroma_luma_entries_a[{i}]" if i < 9 else
                 f"chroma_luma_sets.chroma_luma_entries_b[{i - 9}]")
        chroma.append([str(i)] + coefficient_cells(block, entry + ".chroma_coef", COEFFICIENT_DECIMALS) +
                      coefficient_cells(block, entry + ".chroma_offset", 0) +
                      coefficient_cells(block, entry + ".luma_coef", COEFFICIENT_DECIMALS) +
                      [block.values[entry + ".luma_offset"]])
        chroma_titles.append(entry_title(block, entry, CHROMA_MEMBERS))
        entry = f"ycbcr_matrices[{i}]"
        ycbcr.append([str(i)] + coefficient_cells(block, entry + ".matrix", COEFFICIENT_DECIMALS) +
                     coefficient_cells(block, entry + ".offset", 0))
        ycbcr_titles.append(entry_title(block, entry, YCBCR_MEMBERS))
    chroma_table = table(f"{block.anchor}-chroma-luma",
                         "chroma_luma_sets entries: 0 to 8 from entries_a, 9 to 12 from entries_b",
                         ["entry"] + [f"cc{k}" for k in range(8)] +
                         ["Cb off", "Cr off", "R", "G", "B", "luma off"], chroma, row_titles=chroma_titles)
    ycbcr_table = table(f"{block.anchor}-ycbcr", "ycbcr_matrices entries: rows Y, Cb, Cr from R, G, B",
                        ["entry", "Y.R", "Y.G", "Y.B", "Cb.R", "Cb.G", "Cb.B", "Cr.R", "Cr.G", "Cr.B",
                         "off Y", "off Cb", "off Cr"], ycbcr, row_titles=ycbcr_titles)
    return f'<div class="row">{matrices}</div><div class="row">{chroma_table}{ycbcr_table}</div>' + note(
        "Hover a row for the fields it shows and their exact values.")


FALLOFF_CURVES = [("falloff_curve", "gain (×)"), ("dip_curve", "dip value (unitless)")]


def falloff_view(report, block):
    f = Figure(f"{block.anchor}-falloff-plot", 11.0, 3.6, columns=2)
    for ax, (curve, label) in zip(f.axes, FALLOFF_CURVES):
        f.axes_titles(ax, "entry (index)", label)
        ax.set_title(curve)
        named = [(f"{section}[{r}]", f"falloff_section_{section}.falloff_{section}_records[{r}].{curve}")
                 for section in ("a", "b") for r in range(3)]
        draw_fields(f, ax, block, named, legend_title="records (a: section a, b: section b)")
    rows = []
    for r in range(3):
        for probe in range(3):
            name = f"falloff_section_a.falloff_a_records[{r}].probe_{probe}"
            span = block.values[name + ".span"]
            rows.append([str(r), str(probe), f"{span[0]} to {span[1]}", block.values[name + ".span_param"],
                         *[cell(written(block.values[f"{name}.{member}"], PROBE_DECIMALS),
                                f"{name}.{member} = {block.values[f'{name}.{member}']}")
                           for member in ("span_f0", "span_f1")]])
    probes = table(f"{block.anchor}-falloff-probes", "falloff_section_a records: the three probes of each",
                   ["record", "probe", "span", "span_param", "span_f0", "span_f1"], rows)
    return figure(f.svg(), f"Falloff and dip curves of the three falloff records of {block.label}, in "
                  "falloff_section_a and falloff_section_b; records that hold equal curves share one line "
                  "and one legend entry. Hover a dot for the exact value.") + probes


KERNEL_SETS = [
    (("float_kernel_section.float_kernel_records[0]", "float_kernel_section.float_kernel_records[1]"),
     ["kernel_a", "kernel_b"], CURVE_DECIMALS),
    (("edge_kernel_section.edge_kernels_first", "edge_kernel_section.edge_kernels_second"),
     ["kernel3_a", "kernel3_b", "kernel5_a", "kernel5_b"], 0),
]


def kernel_sets(block):
    """(title, kernel field names, decimals) of every record of kernels; a second record equal to the first is
    named in the first one's title."""
    sets = []
    for (first, second), kernels, decimals in KERNEL_SETS:
        fields = [[f"{prefix}.{k}" for k in kernels] for prefix in (first, second)]
        if [block.values[n] for n in fields[0]] == [block.values[n] for n in fields[1]]:
            sets.append((f"{first} (and {second.split('.')[-1]}, equal)", fields[0], decimals))
        else:
            sets += [(first, fields[0], decimals), (second, fields[1], decimals)]
    return sets


def kernel_view(report, block):
    parts = []
    for n, (title, names, decimals) in enumerate(kernel_sets(block)):
        f = Figure(f"{block.anchor}-kernels{n}", 2.6 * len(names), 2.7, columns=len(names))
        for ax, name in zip(f.axes, names):
            values = block.numbers(name)
            side = block.meta[name]["row_length"]
            limit = max([abs(v) for v in finite(values)] + [0.0]) or 1.0
            f.axes_titles(ax, "column (tap)", "row (tap)", kind="map", gid=f"{f.ident}-{name.split('.')[-1]}")
            ax.set_title(name.split(".")[-1])
            ax.set_aspect("equal")
            ax.invert_yaxis()
            ax.set_xticks(range(side))
            ax.set_yticks(range(side))
            mesh = ax.pcolormesh(np.arange(side + 1) - 0.5, np.arange(side + 1) - 0.5,
                                 np.array(values).reshape(side, side), cmap=map_colours("RdBu_r"),
                                 norm=TwoSlopeNorm(0.0, -limit, limit), edgecolors="white", linewidth=0.8)
            f.hover(mesh, [f"{name}[{e}], row {e // side}, column {e % side}: {block.text(name, e)}"
                           for e in range(len(values))])
            for e, v in enumerate(values):
                # Inside its cell, so that the layout need not measure it.
                ax.text(e % side, e // side, written(block.text(name, e), decimals), ha="center", va="center",
                        fontsize=8, color="white" if abs(v) > 0.6 * limit else "black", in_layout=False)
        taps = "integers" if decimals == 0 else f"{decimals} decimals"
        parts.append(figure(f.svg(), f"{title} of {block.label}: each kernel with row 0 at the top and its "
                            f"taps written in the cells ({taps}); a cell is red for a positive tap and "
                            "blue for a negative one, the deeper the nearer the tap is to the kernel's "
                            "largest magnitude. Hover a cell for the exact tap."))
    return "".join(parts)


def level_view(report, block):
    f = Figure(f"{block.anchor}-levels-plot", 11.0, 3.4, columns=2)
    panels = [("level_sets", [("levels_a", "level_sets.levels_a"), ("levels_b", "level_sets.levels_b")]),
              ("twin_level_section", [("twin_levels_a", "twin_level_section.twin_levels_a"),
                                      ("twin_levels_b", "twin_level_section.twin_levels_b")])]
    for ax, (title, named) in zip(f.axes, panels):
        f.axes_titles(ax, "entry (index)", "level (code)")
        ax.set_title(title)
        draw_fields(f, ax, block, named)
    return figure(f.svg(), f"The 16-bit level sets of {block.label}; sets with equal entries share one line. "
                  "Hover a dot for the exact level.")


STEP_CURVES = [("curve_a", "curve_a value (unitless)"),
               ("curve_b", "curve_b value (unitless, steps of 1/64)"),
               ("curve_c", "curve_c value (unitless, steps of 16)")]


def step_view(report, block):
    f = Figure(f"{block.anchor}-steps-plot", 11.4, 3.4, columns=3)
    for ax, (curve, label) in zip(f.axes, STEP_CURVES):
        f.axes_titles(ax, "point (index)", label)
        ax.set_title(curve)
        draw_fields(f, ax, block, [(f"record {r}", f"step_curve_section.step_curve_records[{r}].{curve}")
                                   for r in range(2)], step=True)
    return figure(f.svg(), f"The step curves of step_curve_section in {block.label}, each value held up to "
                  "the next point; records with equal curves share one line. Hover a dot for the exact "
                  "value.")


BLOCK_VIEWS = [
    ("tone", "Tone curves", ["tone_curve_sets"], tone_view),
    ("exposure", "Exposure table", ["exposure_table"], exposure_view),
    ("meshes", "Shading meshes", ["shading_meshes"], mesh_view),
    ("colour", "Colour tables", ["colour_matrix_sets", "chroma_luma_sets", "ycbcr_matrices"], colour_view),
    ("falloff", "Falloff curves", ["falloff_section_a", "falloff_section_b"], falloff_view),
    ("kernels", "Kernels", ["float_kernel_section", "edge_kernel_section"], kernel_view),
    ("levels", "Level sets", ["level_sets", "twin_level_section"], level_view),
    ("steps", "Step curves", ["step_curve_section"], step_view),
]
