#!/usr/bin/env python3
"""Draws the report of velsora-inspect: one self-contained HTML page (inline
SVG drawn with matplotlib, no script, nothing fetched) from the JSON exports
of the variants and of any captures.

`velsora-inspect report --out DIR [--file F]...` exports the blocks and runs
this script; it is not meant to be run by hand.

usage: velsora_report.py --out PAGE --library TEXT --variant NAME JSON... [--capture JSON]... [--jobs N]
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
from comparison_views import COMPARISON_VIEWS  # noqa: E402
from page import page  # noqa: E402


class Report:
    """Every block of the page, the nearest variant of each, and the scales the plots share."""

    def __init__(self, library, variants, captures):
        self.library = library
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


REPORT = None


def draw(task):
    """The HTML of one view: ("compare", key) or (block anchor, key)."""
    owner, key = task
    if owner == "compare":
        return next(view for k, _, view in COMPARISON_VIEWS if k == key)(REPORT)
    block = next(b for b in REPORT.blocks if b.anchor == owner)
    return next(view for k, _, _, view in BLOCK_VIEWS if k == key)(REPORT, block)


def main():
    global REPORT
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the page to write")
    parser.add_argument("--library", required=True, help="where the variants were read, for the page")
    parser.add_argument("--variant", action="append", nargs=2, required=True, metavar=("NAME", "JSON"),
                        help="a variant and its JSON export, the default first")
    parser.add_argument("--capture", action="append", default=[], metavar="JSON",
                        help="the JSON export of a capture given with --file")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()

    variants = [load_block(path, name, f"variant-{name}", False) for name, path in args.variant]
    captures = [load_block(path, f"capture {n}", f"capture-{n}", True)
                for n, path in enumerate(args.capture, 1)]
    REPORT = Report(args.library, variants, captures)

    tasks = [("compare", key) for key, *_ in COMPARISON_VIEWS]
    tasks += [(b.anchor, key) for b in REPORT.blocks for key, *_ in BLOCK_VIEWS]
    with ProcessPoolExecutor(max_workers=max(args.jobs, 1), mp_context=get_context("fork")) as pool:
        drawn = dict(zip(tasks, pool.map(draw, tasks)))
    comparison_html = {key: drawn[("compare", key)] for key, *_ in COMPARISON_VIEWS}
    text = page(REPORT, comparison_html, drawn, COMPARISON_VIEWS, BLOCK_VIEWS)

    partial = args.out + ".partial"
    try:
        with open(partial, "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(partial, args.out)
    except OSError as error:
        if os.path.exists(partial):
            os.remove(partial)
        sys.exit(f"velsora-inspect: cannot write '{args.out}': {error.strerror}")


if __name__ == "__main__":
    main()
