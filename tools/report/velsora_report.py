#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Draws the report of velsora-inspect: one self-contained HTML page (inline
SVG drawn with matplotlib, no script, nothing fetched) from the JSON exports
of the variants and of any captures.

`velsora-inspect report --out DIR [--file F]...` exports the blocks and runs
this script; it is not meant to be run by hand.

usage: velsora_report.py --out PAGE --library TEXT --variant NAME JSON... [--capture JSON]...
                         [--reference default|nearest] [--jobs N]
"""
import argparse
import math
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from multiprocessing import get_context

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from block_views import BLOCK_VIEWS, MESH_PLANES, MESH_RECORDS, mesh_name  # noqa: E402
from blocks import load_block, nearest_variant  # noqa: E402
from figures import drawn_once  # noqa: E402
from comparison_views import BLOCK_BY_BLOCK, COMPARISON_VIEWS  # noqa: E402
from page import page  # noqa: E402
from shared_styles import shared_styles  # noqa: E402
from markup import note  # noqa: E402


class Report:
    """Every block of the page, the nearest variant of each, and the scales the plots share."""

    def __init__(self, library, variants, captures, reference=None):
        self.library = library
        self.reference_rule = reference
        self.variants = variants
        self.captures = captures
        self.blocks = variants + captures
        self.default = variants[0]
        self.nearest = {b.anchor: nearest_variant(b, variants) for b in self.blocks}
        gains = [g for b in self.blocks for r in range(MESH_RECORDS) for p in range(MESH_PLANES)
                 for g in b.numbers(mesh_name(r, p)) if math.isfinite(g)] or [1.0]
        self.mesh_scale = (math.floor(min(gains) * 10) / 10, math.ceil(max(gains) * 10) / 10)
        differences = [abs(a - b) for block in self.blocks
                       for reference in (self.default, self.nearest[block.anchor].variant)
                       for p in range(MESH_PLANES)
                       for a, b in zip(block.numbers(mesh_name(0, p)), reference.numbers(mesh_name(0, p)))
                       if math.isfinite(a - b)]
        self.mesh_difference_limit = max(differences + [0.0]) or 0.001

    def reference(self, block):
        """(the block that the difference curves subtract from this one, why it is that one): the rule
        asked for ("default" or "nearest"), else a capture's nearest variant and a variant's default; the
        default's own reference is its nearest variant."""
        nearest = (self.nearest[block.anchor].variant, "its nearest variant")
        rule = self.reference_rule or ("nearest" if block.is_capture else "default")
        if rule == "nearest" or block is self.default:
            return nearest
        return self.default, "the default"


REPORT = None
# Past this many processes drawing views the start of each costs more than it takes over.
MOST_JOBS = 8


def drawn_view(owner, key, view):
    """The HTML of a view.  Values that no view foresaw end in a note on the view that names the fault, and
    the page is still written."""
    try:
        return view()
    except (ArithmeticError, ValueError, RuntimeError) as error:
        print(f"velsora-inspect: the view {key} of {owner} could not be drawn: {error}", file=sys.stderr)
        return note(f"This view could not be drawn from these values: {error}")


def draw(task):
    """[HTML] of a task (what, key, anchors): ("compare", key, ()) a comparison view, ("compare", key,
    (anchor,)) the part of one block of a view drawn block by block; ("block", key, anchors) a view of blocks
    whose sections of the view hold the same values, one HTML a block, its figures drawn for the first and
    copied for the others."""
    what, key, anchors = task
    blocks = [next(b for b in REPORT.blocks if b.anchor == anchor) for anchor in anchors]
    if what == "compare":
        view = next(view for k, _, view in COMPARISON_VIEWS if k == key)
        return [drawn_view(what, key, lambda: view(REPORT, blocks) if blocks else view(REPORT))]
    view = next(view for k, _, _, view in BLOCK_VIEWS if k == key)
    drawn = []
    with drawn_once() as copies:
        for block in blocks:
            drawn.append(drawn_view(block.anchor, key, lambda: view(REPORT, block)))
            copies.next_block()
    return drawn


def same_views(blocks, key, sections):
    """The tasks of a view of blocks: the blocks in groups of those whose sections of the view hold the same
    values."""
    groups = {}
    for block in blocks:
        values = repr([block.values[n] for s in sections for n in block.section_fields[s]])
        groups.setdefault(values, []).append(block.anchor)
    return [("block", key, tuple(anchors)) for anchors in groups.values()]


def tasks(report):
    """The tasks that draw the page, the comparison views first (one drawn block by block a task a block)."""
    found = []
    for key, *_ in COMPARISON_VIEWS:
        found += ([("compare", key, (block.anchor,)) for block in report.blocks] if key in BLOCK_BY_BLOCK else
                  [("compare", key, ())])
    return found + [task for key, _, sections, _ in BLOCK_VIEWS
                    for task in same_views(report.blocks, key, sections)]


def main():
    global REPORT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the page to write (velsora-inspect moves it in place)")
    parser.add_argument("--library", required=True, help="where the variants were read, for the page")
    parser.add_argument("--variant", action="append", nargs=2, required=True, metavar=("NAME", "JSON"),
                        help="a variant and its JSON export, the default first")
    parser.add_argument("--capture", action="append", default=[], metavar="JSON",
                        help="the JSON export of a capture given with --file")
    parser.add_argument("--reference", choices=["default", "nearest"],
                        help="what the difference curves compare a block with")
    parser.add_argument("--jobs", type=int, default=min(MOST_JOBS, len(os.sched_getaffinity(0))),
                        help="how many processes draw the views (the processors it may use, at most "
                             f"{MOST_JOBS})")
    args = parser.parse_args()
    variants = [load_block(path, name, f"variant-{name}", False) for name, path in args.variant]
    captures = [load_block(path, f"capture {n}", f"capture-{n}", True)
                for n, path in enumerate(args.capture, 1)]
    REPORT = Report(args.library, variants, captures, args.reference)

    todo = tasks(REPORT)
    with ProcessPoolExecutor(max_workers=max(args.jobs, 1), mp_context=get_context("fork")) as pool:
        views, rules = shared_styles([html for drawn in pool.map(draw, todo) for html in drawn])
    comparison_html = {key: "" for key, *_ in COMPARISON_VIEWS}
    block_html = {}
    drawn = [(what, key, anchor) for what, key, anchors in todo for anchor in anchors or [None]]
    for (what, key, anchor), html in zip(drawn, views):
        if what == "compare":
            comparison_html[key] += html
        else:
            block_html[(anchor, key)] = html
    text = page(REPORT, comparison_html, block_html, COMPARISON_VIEWS, BLOCK_VIEWS, rules)

    # A page in velsora-inspect's scratch folder, which puts it in place.
    try:
        with open(args.out, "w", encoding="utf-8") as out:
            out.write(text)
    except OSError as error:
        sys.exit(f"velsora_report.py: cannot write {args.out}: {error.strerror}")


if __name__ == "__main__":
    main()
