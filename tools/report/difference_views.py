# SPDX-License-Identifier: Apache-2.0
"""Difference curves: each block's tone curves and exposure table minus those of
its reference (report.reference: a capture's nearest variant, a variant's
default, unless --reference says otherwise), so that one changed value stands
out of a flat line at zero.  Blocks equal to their reference are named in a
note; captures are drawn in their own dashed style."""
import math

from matplotlib.ticker import MaxNLocator

from block_views import EXPOSURE_DECIMALS, GAIN_DECIMALS, ExposureRows, tone_curve_names
from curves import draw_groups, marked_points, outside_legend, same_values_groups
from figures import CAPTURE_STYLES, Figure
from markup import figure, joined, note

MARKED_CHANGES = 64


def changes_marked(values, every):
    """Dots every `every` points, and on each point that differs from zero when there are few of them."""
    changed = [i for i, v in enumerate(values) if v != 0]
    few = set(changed) if len(changed) <= MARKED_CHANGES else set()
    return sorted(set(marked_points(values, every)) | few)


def equal_note(equal, what):
    return note(f"{what} equal to those of their reference: {joined(equal)}.") if equal else ""


def tone_difference_view(report):
    parts, equal = [], []
    for block in report.captures + report.variants:
        reference, why = report.reference(block)
        curves = [(label, [a - b for a, b in zip(block.numbers(name), reference.numbers(name))])
                  for label, name in tone_curve_names()]
        if all(v == 0 for _, values in curves for v in values):
            equal.append(f"{block.label} ({reference.label}, {why})")
            continue
        field_of = dict(tone_curve_names())
        f = Figure(f"tonediff-{block.anchor}", 10.0, 3.4)
        ax = f.axes[0]
        f.axes_titles(ax, "input (code, 0 to 1023)", "Δ output (8-bit code)")
        ax.set_title(f"{block.label} − {reference.label} ({why})")
        ax.set_xlim(0, 1023)
        ax.yaxis.set_major_locator(MaxNLocator(integer=True))
        ax.axhline(0, color="#999999", linewidth=0.8, zorder=1)
        groups = same_values_groups(curves)

        def title(labels, values, i):
            name = field_of[labels[0]]
            return (f"{joined(labels)} at input {i}: {block.label} {block.text(name, i)}, {reference.label} "
                    f"{reference.text(name, i)}, difference {values[i]:+.0f}")
        draw_groups(f, ax, groups, title, every=32, captured=[block.is_capture] * len(groups),
                    marks=changes_marked)
        ax.grid(True, color="#e6e6e6", linewidth=0.6)
        outside_legend(ax, title="curves (one entry per difference)")
        parts.append(figure(f.svg(), f"The tone curves of {block.label} minus those of {reference.label} "
                            f"({why}); curves with equal differences share one line. Dots every 32 inputs "
                            "and on each changed input give both outputs on hover."))
    return equal_note(equal, "Tone curves") + "".join(parts)


EXPOSURE_DIFFERENCES = [
    ("exposure", "Δ exposure (lines × gain)", ExposureRows.exposure, EXPOSURE_DECIMALS),
    ("gain", "Δ gain (×, gain_q8 / 256)", ExposureRows.gain, GAIN_DECIMALS),
    ("lines", "Δ line count (lines)", lambda rows, r: rows.lines[r], 0),
]


def row_title(block, reference, mine, theirs, r):
    gain, lines = mine.gain_q8[r] - theirs.gain_q8[r], mine.lines[r] - theirs.lines[r]
    exposure = mine.exposure(r) - theirs.exposure(r)
    return (f"row {r}: {block.label} gain_q8 {mine.gain_q8[r]:.0f}, line_count {mine.lines[r]:.0f}; "
            f"{reference.label} gain_q8 {theirs.gain_q8[r]:.0f}, line_count {theirs.lines[r]:.0f}; "
            f"difference gain_q8 {gain:+.0f}, line_count {lines:+.0f}, "
            f"exposure {exposure:+.{EXPOSURE_DECIMALS}f} lines × gain")


def exposure_difference_view(report):
    parts, equal = [], []
    for block in report.captures + report.variants:
        reference, why = report.reference(block)
        mine, theirs = ExposureRows(block), ExposureRows(reference)
        rows = list(range(max(mine.count, theirs.count)))
        differences = [[value(mine, r) - value(theirs, r) for r in rows]
                       for _, _, value, _ in EXPOSURE_DIFFERENCES]
        if all(d == 0 for panel in differences for d in panel):
            equal.append(f"{block.label} ({reference.label}, {why})")
            continue
        f = Figure(f"exposurediff-{block.anchor}", 10.6, 7.4, rows=3)
        colour, dash, marker = (CAPTURE_STYLES[report.captures.index(block) % len(CAPTURE_STYLES)]
                                if block.is_capture else ("#1f77b4", "-", "o"))
        marked = set()
        for ax, (key, label, _, decimals), values in zip(f.axes, EXPOSURE_DIFFERENCES, differences):
            f.axes_titles(ax, "row (index)", label)
            ax.set_xlim(-2, len(rows) + 6)
            if decimals == 0:
                ax.yaxis.set_major_locator(MaxNLocator(integer=True))
            if not any(values):
                ax.set_ylim(-1, 1)
            ax.axhline(0, color="#999999", linewidth=0.8, zorder=1)
            ax.plot(rows, values, color=colour, linestyle=dash, linewidth=1.3,
                    label=f"{block.label} − {reference.label} ({why})")
            shown = [r for r in changes_marked(values, 10) if math.isfinite(values[r])]
            marked.update(shown)
            dots, = ax.plot(shown, [values[r] for r in shown], linestyle="none", marker=marker, markersize=3,
                            color=colour, zorder=10)
            dots.set_gid(f.name(f"{key}-marks"))
            ax.grid(True, color="#e6e6e6", linewidth=0.6)
        outside_legend(f.axes[0], title="rows of")
        # The dots of a row, one in each panel, give one title: the row's values in both blocks.
        marked = sorted(marked)
        f.hover_areas([(f.axes, r - 0.5, r + 0.5, None, None) for r in marked],
                      [row_title(block, reference, mine, theirs, r) for r in marked], f"{f.ident}-rows")
        changed = [r for r in rows if any(panel[r] != 0 for panel in differences)]
        told = (f"row {changed[0]} differs" if len(changed) == 1 else
                f"rows {joined(str(r) for r in changed)} differ" if len(changed) <= 12 else
                f"{len(changed)} rows differ")
        parts.append(figure(f.svg(), f"exposure_table of {block.label} minus that of {reference.label} "
                            f"({why}), row by row over the rows in use of either ({len(rows)}): {told}. Each "
                            "row's exposure is gain_q8 × line_count / 256. Dots every 10 rows and on each "
                            "changed row; hover a dotted row in any panel for both rows' exact values."))
    return equal_note(equal, "Exposure tables") + "".join(parts)
