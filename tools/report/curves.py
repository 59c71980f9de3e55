"""Line plots the views share: curves that coincide drawn as one with one legend
entry naming them all, dots that give each point's exact value on hover, and
legends kept outside the plot area so that no text lies across a curve."""
import math

from figures import CURVE_COLOURS, DASHES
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


def draw_groups(figure, ax, groups, point_title, every=1, step=False, width=3.2, wrap=60):
    """One line per group over the index of its values, the first drawn widest so that a curve drawn over
    another still lets it show; its legend entry the group's labels in lines of at most `wrap` characters;
    a dot every `every` points (and on the last one) with `point_title(labels, values, index)` on hover."""
    count = len(groups)
    for n, (labels, values) in enumerate(groups):
        colour, dash = CURVE_COLOURS[n % len(CURVE_COLOURS)], DASHES[n % len(DASHES)]
        line_width = width - (width - 1.2) * n / max(count - 1, 1)
        ax.plot(range(len(values)), values, color=colour, linestyle=dash, linewidth=line_width,
                label=wrapped(joined(labels), wrap), drawstyle="steps-post" if step else "default",
                zorder=2 + n)
        marked = sorted(set(range(0, len(values), every)) | {len(values) - 1})
        shown = [i for i in marked if math.isfinite(values[i])]
        dots, = ax.plot(shown, [values[i] for i in shown], linestyle="none", marker="o", markersize=3,
                        color=colour, zorder=10 + n)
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
