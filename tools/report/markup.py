# SPDX-License-Identifier: Apache-2.0
"""HTML pieces of the report: escaped text, tables with hover values, figures with captions."""
import html
import math
import textwrap


def escape(text):
    return html.escape(str(text), quote=True)


# Past this magnitude a number is written in scientific form: a float can hold 3.4e38, which fixed
# decimals would write as 39 digits.
LARGEST_FIXED = 1e9


def fixed(value, decimals):
    """A number with a fixed count of decimals; every number of one quantity is written with the same.  A
    number too large for them, or one too small that is not zero (a subnormal among them), is written in
    scientific form with as many digits after the point (at least 3); NaN and the infinities as "NaN",
    "+inf" and "-inf", as everywhere in the report."""
    if math.isnan(value):
        return "NaN"
    if math.isinf(value):
        return "+inf" if value > 0 else "-inf"
    if abs(value) >= LARGEST_FIXED or 0 < abs(value) < 0.5 * 10 ** -decimals:
        return f"{value:.{max(decimals, 3)}e}"
    return f"{value:.{decimals}f}"


def wrapped(text, width=60):
    """A legend entry broken into lines of at most `width` characters."""
    return "\n".join(textwrap.wrap(text, width, break_on_hyphens=False)) or text


def joined(labels):
    return ", ".join(labels)


def cell(text, title=None, css=None):
    attributes = (f' title="{escape(title)}"' if title else "") + (f' class="{css}"' if css else "")
    return f"<td{attributes}>{escape(text)}</td>"


def table(ident, caption, head, rows, css="numbers", row_titles=None):
    """A table; `rows` hold cells made with cell() (or plain text), `head` may hold (text, column span)
    pairs; row_titles[n], where given, is the hover title of every cell of row n that has none of its own."""
    heading = "".join(f'<th colspan="{h[1]}">{escape(h[0])}</th>' if isinstance(h, tuple) else
                      f"<th>{escape(h)}</th>" for h in head)
    titles = row_titles or [None] * len(rows)
    body = "".join((f'<tr title="{escape(title)}">' if title else "<tr>") +
                   "".join(c if c.startswith("<t") else cell(c) for c in row) + "</tr>"
                   for row, title in zip(rows, titles))
    return (f'<table id="{ident}" class="{css}"><caption>{escape(caption)}</caption>'
            f"<thead><tr>{heading}</tr></thead><tbody>{body}</tbody></table>")


def figure(svg, caption):
    return f'<figure>{svg}<figcaption>{escape(caption)}</figcaption></figure>'


def note(text):
    return f'<p class="note">{escape(text)}</p>'
