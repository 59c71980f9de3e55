# SPDX-License-Identifier: Apache-2.0
"""Line plots the views share: curves that coincide drawn as one with one legend
entry naming them all, dots that give each point's exact value on hover, and
legends kept outside the plot area so that no text lies across a curve."""
import math

from figures import CAPTURE_STYLES, CURVE_COLOURS, DASHES
from markup import joined, wrapped


def same_values_groups(curves):
    """[(labels, values)] from [(label, values)]: curves with equal values share one entry, in first-seen
    order."""
    groups = []
    for label, values in curves:
        for labels, held in groups:
            if held == values:
                labels.append(label)
                break
        else:
            groups.append(([label], values))
    return groups


def marked_points(values, every):
    """The points of a curve that carry a dot: every `every` and the last one."""
    return sorted(set(range(0, len(values), every)) | {len(values) - 1})


def draw_groups(figure, ax, groups, point_title, every=1, step=False, width=3.2, wrap=60, captured=None,
                marks=marked_points):
    """One line per group over the index of its values, the first drawn widest so that a curve drawn over
    another still lets it show; its legend entry the group's labels in lines of at most `wrap` characters;
    a dot on the points that `marks(values, every)` picks, with `point_title(labels, values, index)` on hover.

    captured[n] tells that group n belongs to captures alone: such groups are drawn last, over the
    variants, thin and dashed in the captures' own colours, so that they hide no variant's curve."""
    captured = captured or [False] * len(groups)
    variants = [g for g, capture in zip(groups, captured) if not capture]
    captures = [g for g, capture in zip(groups, captured) if capture]
    for n, (labels, values) in enumerate(variants + captures):
        is_capture = n >= len(variants)
        if is_capture:
            colour, dash, marker = CAPTURE_STYLES[(n - len(variants)) % len(CAPTURE_STYLES)]
            line_width = 1.3
        else:
            colour, dash, marker = CURVE_COLOURS[n % len(CURVE_COLOURS)], DASHES[n % len(DASHES)], "o"
            line_width = width - (width - 1.2) * n / max(len(variants) - 1, 1)
        line, = ax.plot(range(len(values)), values, color=colour, linestyle=dash, linewidth=line_width,
                        label=wrapped(joined(labels), wrap), drawstyle="steps-post" if step else "default",
                        zorder=(40 if is_capture else 2) + n)
        if is_capture:
            line.set_gid(figure.name("capture-line"))
        shown = [i for i in marks(values, every) if math.isfinite(values[i])]
        dots, = ax.plot(shown, [values[i] for i in shown], linestyle="none", marker=marker,
                        markersize=3, color=colour, zorder=(60 if is_capture else 10) + n)
        figure.hover(dots, [point_title(labels, values, i) for i in shown])


def draw_fields(figure, ax, block, named, step=False, legend_title=None):
    """Fields of a block, [(label, field name)], as curves over their index, fields of equal values as one;
    a dot on every point gives its exact value on hover."""
    field_of = dict(named)
    groups = same_values_groups([(label, block.numbers(name)) for label, name in named])
    draw_groups(figure, ax, groups,
                lambda labels, _, i: f"{joined(labels)} [{i}]: {block.text(field_of[labels[0]], i)}",
                step=step, width=2.8)
    ax.grid(True, color="#e6e6e6", linewidth=0.6)
    outside_legend(ax, title=legend_title)


def outside_legend(ax, title=None):
    """The axes' legend to the right of its plot area; the lines of an entry spaced so that they do not
    touch."""
    legend = ax.legend(loc="upper left", bbox_to_anchor=(1.02, 1.0), borderaxespad=0.0, title=title,
                       alignment="left")
    for text in legend.get_texts():
        text.set_linespacing(1.4)
    return legend
