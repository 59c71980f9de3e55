# SPDX-License-Identifier: Apache-2.0
"""The report page: a table of contents that links every block and every view,
the comparison views, then each capture and each variant with its views.
One self-contained HTML file: inline SVG and CSS, nothing fetched, no script."""
from markup import escape, joined, note, table

FIELDS_SHOWN = 20

STYLE = """
body { font: 14px/1.45 sans-serif; color: #222; margin: 0; background: #fff; }
.layout { display: grid; grid-template-columns: 250px minmax(0, 1fr); }
nav#contents { position: sticky; top: 0; align-self: start; max-height: 100vh; overflow-y: auto;
  box-sizing: border-box; padding: 12px 10px 24px 14px; border-right: 1px solid #ccd; background: #f7f7fb;
  font-size: 13px; }
nav#contents h2 { font-size: 15px; margin: 0 0 6px; border: 0; }
nav#contents ol { margin: 0 0 4px; padding-left: 16px; }
nav#contents li { margin: 1px 0; }
main { padding: 12px 24px 48px; }
h1 { font-size: 22px; margin: 4px 0; }
h2 { font-size: 19px; margin: 30px 0 6px; border-bottom: 2px solid #446; padding-bottom: 2px; }
h3 { font-size: 16px; margin: 20px 0 4px; }
p.source, p.note, figcaption { color: #444; margin: 2px 0 8px; max-width: 78em; }
figure { margin: 6px 0 10px; }
.row { display: flex; flex-wrap: wrap; gap: 12px 18px; align-items: flex-start; }
svg.plot { display: block; max-width: 100%; height: auto; }
svg.plot * { stroke-linejoin: round; stroke-linecap: butt; }
svg.plot text { pointer-events: none; font-family: 'DejaVu Sans', sans-serif; }
svg.plot g.areas path { fill: transparent; }
table { border-collapse: collapse; font-size: 12px; margin: 4px 0 10px; display: block; max-width: 100%;
  overflow-x: auto; }
caption { font-weight: bold; text-align: left; padding: 2px 0; }
th, td { border: 1px solid #ccd; padding: 1px 5px; }
th { background: #eef; }
table.numbers td, table.groups td { text-align: right; font-variant-numeric: tabular-nums; }
table.groups td { text-align: center; min-width: 4.5em; }
table.groups td:first-child, table.fields td { text-align: left; }
td.sum { background: #f2f2f2; font-weight: bold; }
td.differs { background: #ffe2b8; }
td.group0 { background: #cfe3f7; } td.group1 { background: #fbd9b5; } td.group2 { background: #c9ecc4; }
td.group3 { background: #e3d2f2; } td.group4 { background: #f6c6c6; } td.group5 { background: #dddddd; }
.nearest { border-left: 4px solid #446; padding: 4px 12px; background: #f7f7fb; margin: 8px 0; }
"""


def view_id(owner, key):
    return f"{owner}-{key}"


def contents(report, comparison_views, block_views):
    def links(owner, views):
        return "<ol>" + "".join(f'<li><a href="#{view_id(owner, key)}">{escape(title)}</a></li>'
                                for key, title, *_ in views) + "</ol>"

    items = [f'<li><a href="#compare">Variants compared</a>{links("compare", comparison_views)}</li>']
    for heading, blocks in (("Captures", report.captures), ("Variants", report.variants)):
        if blocks:
            inner = "".join(f'<li><a href="#{b.anchor}">{escape(b.label)}</a>'
                            f"{links(b.anchor, block_views)}</li>" for b in blocks)
            items.append(f"<li>{heading}<ol>{inner}</ol></li>")
    return f'<nav id="contents"><h2>Contents</h2><ol>{"".join(items)}</ol></nav>'


def nearest_summary(report, block):
    """A capture's nearest variant and the fields where it differs from it, the first FIELDS_SHOWN of them
    open."""
    nearest = report.nearest[block.anchor]
    variant = escape(nearest.variant.label)
    if not nearest.cells:
        return (f'<div class="nearest"><p>{escape(block.label)} is byte for byte the <b>{variant}</b> '
                "variant.</p></div>")
    by_field = {}
    for difference in nearest.cells:
        by_field.setdefault(difference.field, []).append(difference)
    rows = [[field, first.section, str(len(cells)), first.cell, first.first, first.second]
            for field, cells in by_field.items() for first in cells[:1]]
    head = ["field", "section", "values that differ", "first of them", nearest.variant.label, block.label]
    caption = f"Fields of {block.label} that differ from {nearest.variant.label}"
    tables = table(f"{block.anchor}-differing", caption, head, rows[:FIELDS_SHOWN], css="fields")
    if len(rows) > FIELDS_SHOWN:
        tables += (f"<details><summary>The other {len(rows) - FIELDS_SHOWN} fields</summary>" +
                   table(f"{block.anchor}-differing-rest", "", head, rows[FIELDS_SHOWN:], css="fields") +
                   "</details>")
    sections = sorted({c.section for c in nearest.cells}, key=block.sections.index)
    return (f'<div class="nearest"><p>Nearest variant: <b>{variant}</b> (fewest differing values, as '
            f"<code>velsora-inspect identify</code> counts them): {len(nearest.cells)} values in "
            f"{len(rows)} fields of {len(sections)} sections differ ({escape(joined(sections))}).</p>"
            f"{tables}</div>")


def same_bytes_note(report, block, sections):
    others = [b.label for b in report.blocks
              if b is not block and all(b.same_section(block, s) for s in sections)]
    return note(f"{joined(sections)}: the same bytes in {joined(others)}." if others else
                f"{joined(sections)}: no other block holds the same bytes.")


CELLS_NAMED = 6


def some(items):
    """The first CELLS_NAMED items joined, with how many more there are."""
    more = len(items) - CELLS_NAMED
    return joined(items[:CELLS_NAMED]) + (f" and {more} more" if more > 0 else "")


def degenerate_note(report, block, names, where=""):
    """What of these fields a plot cannot place as it is: floats that are NaN or infinite, and tables that
    hold only zeros where the default's do not; empty when there is none."""
    told = []
    bad = block.not_finite(names)
    if bad:
        told.append(f"{len(bad)} value{'s' if len(bad) != 1 else ''} that {'are' if len(bad) != 1 else 'is'} "
                    f"not a finite number, left out of curves and grey in maps: "
                    f"{some([f'{cell} = {kind}' for cell, kind in bad])}")
    zeros = [n for n in names if block.all_zero(n) and not report.default.all_zero(n)]
    if zeros:
        told.append(f"tables that hold only zeros: {some(zeros)}")
    return note(f"{block.label} holds{where} " + "; ".join(told) + ".") if told else ""


def nearest_note(report, block, sections):
    """For a capture: what of these sections differs from its nearest variant."""
    nearest = report.nearest[block.anchor]
    variant = nearest.variant.label
    cells = [c for c in nearest.cells if c.section in sections]
    if not cells:
        return note(f"Against {variant}, its nearest variant: no value here differs.")
    return note(f"Against {variant}, its nearest variant: {len(cells)} value{'s' if len(cells) != 1 else ''} "
                f"here differ{'s' if len(cells) == 1 else ''}: "
                f"{some([f'{c.cell} ({variant} {c.first}, {block.label} {c.second})' for c in cells])}.")


def page(report, comparison_html, block_html, comparison_views, block_views, style_rules=""):
    """comparison_html[key] and block_html[(anchor, key)] are the views' HTML; style_rules the rules of the
    classes that name the plots' shared styles."""
    parts = ['<section id="compare"><h2>Variants compared</h2>']
    for key, title, _ in comparison_views:
        parts.append(f'<section id="{view_id("compare", key)}"><h3>{escape(title)}</h3>{comparison_html[key]}'
                     "</section>")
    parts.append("</section>")
    for block in report.captures + report.variants:
        parts.append(f'<section id="{block.anchor}"><h2>{escape(block.label)}</h2>'
                     f'<p class="source">{escape(block.source)}</p>')
        if block.is_capture:
            parts.append(nearest_summary(report, block))
        drawn = {s for *_, sections, _ in block_views for s in sections}
        undrawn = [n for n in block.meta if block.meta[n]["section"] not in drawn]
        parts.append(degenerate_note(report, block, undrawn, " in fields that no view below draws"))
        for key, title, sections, _ in block_views:
            names = [n for s in sections for n in block.section_fields[s]]
            compared = nearest_note(report, block, sections) if block.is_capture else ""
            degenerate = degenerate_note(report, block, names)
            parts.append(f'<section id="{view_id(block.anchor, key)}"><h3>{escape(title)} of '
                         f"{escape(block.label)}</h3>{same_bytes_note(report, block, sections)}{compared}"
                         f"{degenerate}{block_html[(block.anchor, key)]}</section>")
        parts.append("</section>")
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            "<title>Tuning blocks of libvelsora_s5k3h2yx_zsl</title>"
            f"<style>{STYLE}{style_rules}</style></head><body><div class=\"layout\">"
            f"{contents(report, comparison_views, block_views)}<main>"
            "<h1>Tuning blocks of the s5k3h2yx ZSL library</h1>"
            f"<p class=\"source\">Variants read from {escape(report.library)}, one load per variant with its "
            f"device set{'; captures from the files given with --file' if report.captures else ''}.</p>"
            + "".join(parts) + "</main></div></body></html>\n")
