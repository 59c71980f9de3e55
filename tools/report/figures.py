# SPDX-License-Identifier: Apache-2.0
"""Figures of the report: matplotlib with constrained layout, written as SVG
and made fit to stand inline in one HTML page with others.

An inline SVG shares the page's id space, so every id matplotlib writes is
either dropped (kept as a class: "xtick", "legend", ...), or, when the figure
refers to it (clip paths, markers), made unique with the figure's own prefix.
Artists the report names keep the ids it gives them: axes, their plot areas,
axis titles and colour bars.  Hover values are SVG <title> elements, which a
browser shows as a tooltip without any script: on the marks themselves where
they are few, or on invisible areas laid over the plot (a row of a map, a
column of a table's row through every panel) where marks are many.
"""
import hashlib
import io
import re
from contextlib import contextmanager
import xml.etree.ElementTree as ET

import matplotlib

matplotlib.use("svg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.ticker import FuncFormatter  # noqa: E402

from blocks import finite  # noqa: E402
from markup import fixed  # noqa: E402

SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
ET.register_namespace("", SVG)
ET.register_namespace("xlink", XLINK)

plt.rcParams.update({
    "svg.fonttype": "none",          # text stays text: selectable, and measurable in the browser
    "svg.hashsalt": "velsora-report",  # the same blocks give the same page
    "font.size": 9,
    "axes.titlesize": 10,
    "axes.formatter.use_mathtext": False,
    "legend.fontsize": 8,
    "legend.frameon": False,
})

REFERENCE = re.compile(r"url\(#([^)]+)\)")
COORDINATE = re.compile(r"-?\d+\.\d+")
# A closed path of four corners on the axes' grid (a cell of a map): (x0, y0), (x1, y0), (x1, y1), (x0, y1).
NUMBER = r"(-?[\d.]+)"
RECTANGLE = re.compile(rf"^M {NUMBER} {NUMBER} L {NUMBER} \2 L \3 {NUMBER} L \1 \4(?: L \1 \2)?(?: z)?$")
FONT = re.compile(r"font: ([^;']*?)'DejaVu Sans'[^;]*")
FONT_SIZE_ONLY = re.compile(r"font: ([\d.]+px) 'DejaVu Sans', sans-serif")
STYLE_SPACE = re.compile(r"([:;]) +")
COMMAND_SPACE = re.compile(r"(?<=[MLHVCZz]) |(?<=\d) (?=[MLHVCZz])")
TEXT_PROPERTIES = {"font-size", "text-anchor"}
NO_ROTATION = re.compile(r"^rotate\(-?0 [-\d.]+ [-\d.]+\)$")
AUTOMATIC_ID = re.compile(r"^(?:matplotlib\.)?([A-Za-z]+(?:2d)?)_\d+$")
CURVE_COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#17becf",
                 "#7f7f7f", "#bcbd22"]
# Captures: thin dashed lines in colours of their own, drawn over the variants' curves; (colour, dash,
# marker) of the first, second, ... capture.
CAPTURE_STYLES = [("#000000", (0, (4, 2)), "D"), ("#7a0177", (0, (1, 1.5)), "s"),
                  ("#4d4d4d", (0, (6, 2, 1, 2)), "^")]
DASHES = ["-", "--", "-.", ":", (0, (5, 1, 1, 1)), (0, (1, 1)), (0, (8, 2))]


def point(value):
    """A coordinate to a tenth of a point."""
    return f"{value:.1f}".rstrip("0").rstrip(".")


def tag(name):
    return f"{{{SVG}}}{name}"


def map_colours(name):
    """A colour map for cells, grey for a value that is not a finite number."""
    return plt.get_cmap(name).with_extremes(bad="#bbbbbb")


def decimals_formatter(decimals):
    return FuncFormatter(lambda value, _: fixed(value, decimals))


def plain_log_formatter():
    """Powers of ten as plain numbers (1, 10, 100), one way of writing them on every axis."""
    return FuncFormatter(lambda value, _: f"{value:.0f}" if value >= 1 else f"{value:g}")


class Copies:
    """The figures of a view drawn for one block, for the blocks after it whose sections hold the same values:
    their pictures are the same, under ids of their own."""

    def __init__(self):
        self.drawn = []
        self.copying = False
        self.at = 0

    def next_block(self):
        self.copying = True
        self.at = 0

    def next(self):
        """(ident, short prefix, marks, SVG) of the figure drawn at this place, or None."""
        self.at += 1
        return self.drawn[self.at - 1] if self.at <= len(self.drawn) else None


COPIES = None


@contextmanager
def drawn_once():
    """Within it, Figure.svg() keeps what it draws in the Copies given, and after their next_block() gives
    those SVGs again, renamed, where a figure holds the same marks as the one drawn at its place."""
    global COPIES
    COPIES = Copies()
    try:
        yield COPIES
    finally:
        COPIES = None


def renamed(svg, ident, short, new_ident, new_short):
    """An SVG of the figure `ident` under the ids of the figure `new_ident`."""
    svg = re.sub(rf'(id="|#){re.escape(ident)}(?=["-])', lambda m: m.group(1) + new_ident, svg)
    return re.sub(rf'(id="|#){re.escape(short)}(?=[0-9a-f]+[")])', lambda m: m.group(1) + new_short, svg)


class Figure:
    """A matplotlib figure whose artists can carry ids and hover titles.

    ident: the figure's id in the page; every id inside it starts with it
    """

    def __init__(self, ident, width, height, rows=1, columns=1, **subplots):
        self.ident = ident
        self.fig, axes = plt.subplots(rows, columns, figsize=(width, height), layout="constrained",
                                      squeeze=False, **subplots)
        # A browser measures text by the whole height of the font, above what matplotlib lays out for.
        self.fig.get_layout_engine().set(w_pad=6 / 72, h_pad=6 / 72)
        self.axes = [ax for row in axes for ax in row]
        self.titles = {}
        self.areas = []
        self.count = 0
        # The prefix of the ids that only the figure's own references use (markers, clip paths): short,
        # since every dot of a curve names its marker, and the same for the same figure.
        self.short = "f" + hashlib.sha1(ident.encode()).hexdigest()[:8]

    def name(self, kind):
        self.count += 1
        return f"{self.ident}-{kind}{self.count}"

    def hover(self, artist, titles, kind="marks"):
        """Titles for the marks of an artist, in the order it draws them (cells row after row, points in
        order)."""
        gid = self.name(kind)
        artist.set_gid(gid)
        self.titles[gid] = list(titles)

    def hover_areas(self, areas, titles, gid):
        """Titles on hover for rectangles laid over the plot, drawn over everything and invisible; each area
        is (axes, x0, x1, y0, y1) in the data coordinates of the axes, y0 and y1 None for their whole
        height, and spans all of the axes given (the gaps between them included)."""
        self.areas.append((gid, list(areas), list(titles)))

    def axes_titles(self, ax, x, y, kind="lines", gid=None):
        """Names the axes and gives both axes their titles; kind "lines" keeps text out of the plot area."""
        gid = gid or self.name(f"{kind}-axes")
        ax.set_gid(gid)
        ax.patch.set_gid(gid + "-area")
        ax.set_xlabel(x)
        ax.set_ylabel(y)
        ax.xaxis.label.set_gid(gid + "-xlabel")
        ax.yaxis.label.set_gid(gid + "-ylabel")

    def colour_bar(self, mappable, axes, title, decimals, values, what):
        """A colour bar titled with the quantity and its unit; marks beside it name the lowest and the
        highest of the values it colours (`what` says what they are); the caption that explains it."""
        bar = self.fig.colorbar(mappable, ax=axes, shrink=0.9, aspect=25)
        bar.solids.set_rasterized(True)  # a picture of its bands, which would be hundreds of paths
        bar.set_label(title)
        bar.ax.yaxis.set_major_formatter(decimals_formatter(decimals))
        gid = self.name("colourbar")
        bar.ax.set_gid(gid)
        bar.ax.yaxis.label.set_gid(gid + "-ylabel")
        shown = finite(values)
        if not shown:
            return f"The colour bar shows {title}; none of {what} is a finite number (such cells are grey)."
        low, high = min(shown), max(shown)
        low_text, high_text = fixed(low, decimals), fixed(high, decimals)
        marks = bar.ax.secondary_yaxis("left")
        span = (mappable.norm.vmax - mappable.norm.vmin) or 1.0
        if (high - low) / span < 0.12:
            marks.set_ticks([(low + high) / 2], labels=[f"min {low_text}, max {high_text}"])
        else:
            marks.set_ticks([low, high], labels=[f"min {low_text}", f"max {high_text}"])
        marks.tick_params(length=6, width=1.5)
        grey = " (a grey cell holds a value that is not a finite number)" if len(shown) < len(values) else ""
        return (f"The colour bar shows {title}; the marks on its left are the lowest ({low_text}) "
                f"and highest ({high_text}) of {what}{grey}.")

    def svg(self):
        """The figure as an SVG element for the page; within drawn_once(), the copy of the figure drawn for
        an earlier block at this place when this one holds the same marks."""
        marks = (list(self.titles.values()), [titles for _, _, titles in self.areas])
        if COPIES is not None and COPIES.copying:
            copy = COPIES.next()
            if copy is not None and copy[2] == marks:
                plt.close(self.fig)
                return renamed(copy[3], copy[0], copy[1], self.ident, self.short)
        drawn = self._drawn()
        if COPIES is not None and not COPIES.copying:
            COPIES.drawn.append((self.ident, self.short, marks, drawn))
        return drawn

    def _drawn(self):
        # The layout once, before the drawing, instead of in a drawing of its own that savefig would make.
        self.fig.get_layout_engine().execute(self.fig)
        self.fig.set_layout_engine(None)
        text = io.StringIO()
        self.fig.savefig(text, format="svg", metadata={"Date": None})
        plt.close(self.fig)
        root = ET.fromstring(text.getvalue())
        self._inline(root)
        self._add_titles(root)
        self._add_areas(root)
        root.set("id", self.ident)
        root.set("class", "plot")
        root.set("role", "img")
        return ET.tostring(root, encoding="unicode").replace(" />", "/>")

    def _inline(self, root):
        for child in list(root):
            if child.tag == tag("metadata"):
                root.remove(child)
        for defs in root.iter(tag("defs")):
            for style in defs.findall(tag("style")):
                defs.remove(style)
        referenced = {}
        for element in root.iter():
            for key, value in element.attrib.items():
                for ident in REFERENCE.findall(value):
                    referenced.setdefault(ident, f"{self.short}{len(referenced):x}")
                if key == f"{{{XLINK}}}href" and value.startswith("#"):
                    referenced.setdefault(value[1:], f"{self.short}{len(referenced):x}")
        defined = {}
        for element in root.iter():
            ident = element.get("id")
            if ident is None or ident.startswith(self.ident + "-"):
                continue
            if ident in referenced:
                element.set("id", referenced[ident])
                defined[referenced[ident]] = element
                continue
            del element.attrib["id"]
            automatic = AUTOMATIC_ID.match(ident)
            if automatic:
                element.set("class", automatic.group(1).lower())
        for element in root.iter():
            self._compact(element)
            if element.text is not None and not element.text.strip():
                element.text = None
            if element.tail is not None and not element.tail.strip():
                element.tail = None
            for key, value in list(element.attrib.items()):
                value = REFERENCE.sub(lambda m: f"url(#{referenced[m.group(1)]})", value)
                if key == f"{{{XLINK}}}href":
                    # The link of SVG 2, which every browser of today reads.
                    del element.attrib[key]
                    key = "href"
                    if value.startswith("#"):
                        value = f"#{referenced[value[1:]]}"
                element.set(key, value)
        for element in root.iter(tag("use")):
            self._drop_overridden(element, defined.get(element.get("href", "")[1:]))
        for element in root.iter(tag("g")):
            self._hoist_marker_style(element)
            if element.get("class") == "axis":
                self._hoist_text_style(element)
        self._unwrap_plain_groups(root)

    @staticmethod
    def _compact(element):
        """Coordinates to a tenth of a point (a seventh of a pixel, which the eye cannot tell), a cell of
        a map as the rectangle it is, no rotation by zero, and styles without spaces, the font by its size
        alone where its family is the page's (svg.plot text)."""
        for key in ("d", "x", "y", "transform"):
            # A picture's transform scales its pixels: a tenth of a point there would add up over them.
            value = None if key == "transform" and element.tag == tag("image") else element.get(key)
            if value is not None:
                value = " ".join(COORDINATE.sub(
                    lambda m: f"{float(m.group()):.1f}".rstrip("0").rstrip("."), value).split())
                if key == "d":
                    value = COMMAND_SPACE.sub("", RECTANGLE.sub(r"M \1 \2 H \3 V \4 H \1 Z", value))
                element.set(key, value)
        if NO_ROTATION.match(element.get("transform", "")):
            del element.attrib["transform"]
        style = element.get("style")
        if style is not None:
            style = FONT.sub(lambda m: f"font: {m.group(1)}'DejaVu Sans', sans-serif", style)
            style = FONT_SIZE_ONLY.sub(r"font-size: \1", style)
            element.set("style", STYLE_SPACE.sub(r"\1", style))

    @staticmethod
    def _drop_overridden(use, referenced):
        """A marker's copy keeps only the style that its referenced path does not set itself (the path's
        own declarations win over what it inherits from the copy)."""
        style = use.get("style")
        if style is None or referenced is None:
            return
        own = {d.split(":")[0] for d in referenced.get("style", "").split(";") if d}
        kept = ";".join(d for d in style.split(";") if d and d.split(":")[0] not in own)
        if kept:
            use.set("style", kept)
        else:
            del use.attrib["style"]

    @staticmethod
    def _hoist_marker_style(group):
        """Copies of a marker that share one style take it from their group instead (fill and stroke
        inherit; the line joins and caps, which the page's style sets on every element, stay on each)."""
        uses = list(group)
        if not uses or group.get("style") is not None or any(u.tag != tag("use") for u in uses):
            return
        styles = {u.get("style") for u in uses}
        style = styles.pop()
        if styles or style is None or "stroke-line" in style:
            return
        group.set("style", style)
        for use in uses:
            del use.attrib["style"]

    @staticmethod
    def _hoist_text_style(axis):
        """The tick labels of an axis that share one style of text take it from the axis (the size and the
        anchor of text inherit, and touch nothing but text)."""
        texts = list(axis.iter(tag("text")))
        styles = {t.get("style") for t in texts}
        if len(styles) != 1 or axis.get("style") is not None:
            return
        style = styles.pop()
        if style is None or any(d.split(":")[0] not in TEXT_PROPERTIES for d in style.split(";") if d):
            return
        axis.set("style", style)
        for text in texts:
            del text.attrib["style"]

    @staticmethod
    def _unwrap_plain_groups(root):
        """A group without attributes, or one that only names what matplotlib drew (one text, one patch, the
        lines of a tick), changes nothing of what it holds: its children take its place."""
        def plain(element, parent):
            if element.tag != tag("g"):
                return False
            if not element.attrib or element.attrib in ({"class": "text"}, {"class": "patch"}):
                return True
            return element.attrib == {"class": "line2d"} and parent.get("class") in ("xtick", "ytick")

        def flattened(element, parent):
            if not plain(element, parent):
                return [element]
            return [e for child in element for e in flattened(child, parent)]

        for parent in list(root.iter()):
            children = list(parent)
            if not any(plain(c, parent) for c in children):
                continue
            flat = [e for child in children for e in flattened(child, parent)]
            for child in children:
                parent.remove(child)
            parent.extend(flat)

    def _add_titles(self, root):
        """Each mark its title, which the browser shows for the element that holds it."""
        parents = {child: parent for parent in root.iter() for child in parent}
        for element in list(root.iter()):
            titles = self.titles.get(element.get("id"))
            if titles is None:
                continue
            marks = [e for e in element.iter()
                     if e.tag in (tag("path"), tag("use")) and not self._in_defs(e, parents)]
            if len(marks) != len(titles):
                raise RuntimeError(f"{element.get('id')}: {len(marks)} marks drawn for {len(titles)} titles")
            for mark, title in zip(marks, titles):
                if mark.tag == tag("path"):
                    mark.attrib.pop("clip-path", None)  # a cell of a map, inside its axes
                ET.SubElement(mark, tag("title")).text = title

    def _add_areas(self, root):
        """The hover areas in the coordinates of the SVG: points, y downwards from the figure's top."""
        scale = 72 / self.fig.dpi
        height = self.fig.bbox.height
        for gid, areas, titles in self.areas:
            group = ET.SubElement(root, tag("g"), {"id": gid, "class": "areas"})
            for (axes, x0, x1, y0, y1), title in zip(areas, titles):
                corners = []
                for ax in axes:
                    bottom, top = ax.get_ylim() if y0 is None else (y0, y1)
                    (left, low), (right, high) = ax.transData.transform([(x0, bottom), (x1, top)])
                    box = ax.bbox
                    corners.append((max(min(left, right), box.x0), min(max(left, right), box.x1),
                                    max(min(low, high), box.y0), min(max(low, high), box.y1)))
                left = min(c[0] for c in corners) * scale
                right = max(c[1] for c in corners) * scale
                top = (height - max(c[3] for c in corners)) * scale
                bottom = (height - min(c[2] for c in corners)) * scale
                # A filled path closes itself.
                area = ET.SubElement(group, tag("path"), {"d": f"M{point(left)} {point(top)}H{point(right)}"
                                                               f"V{point(bottom)}H{point(left)}"})
                ET.SubElement(area, tag("title")).text = title

    @staticmethod
    def _in_defs(element, parents):
        while element in parents:
            element = parents[element]
            if element.tag == tag("defs"):
                return True
        return False
