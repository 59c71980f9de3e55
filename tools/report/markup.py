# SPDX-License-Identifier: Apache-2.0
"""HTML pieces of the report: escaped text, tables with hover values, figures with captions."""
import html
import textwrap


def escape(text):
    return html.escape(str(text), quote=True)


def fixed(value, decimals):
    """A number with a fixed count of decimals; every number of one quantity is written with the same."""
    return f"{value:.{decimals}f}"


def wrapped(text, width=60):
    """A legend entry broken into lines of at most `width` characters."""
    return "\n".join(textwrap.wrap(text, width, break_on_hyphens=False)) or text


def joined(labels):
    return ", ".join(labels)


def cell(text, title=None, css=None):
    attributes = (f' title="{escape(title)}"' if title else "") + (f' class="{css}"' if css else "")
    return f"<td{attributes}>{escape(text)}</td>"


def table(ident, caption, head, rows, css="numbers"):
    """A table; `rows` hold cells made with cell() (or plain text), `head` may hold (text, column span)
    pairs."""
    heading = "".join(f'<th colspan="{h[1]}">{escape(h[0])}</th>' if isinstance(h, tuple) else
                      f"<th>{escape(h)}</th>" for h in head)
    body = "".join("<tr>" + "".join(c if c.startswith("<t") else cell(c) for c in row) + "</tr>"
                   for row in rows)
    return (f'<table id="{ident}" class="{css}"><caption>{escape(caption)}</caption>'
            f"<thead><tr>{heading}</tr></thead><tbody>{body}</tbody></table>")


def figure(svg, caption):
    return f'<figure>{svg}<figcaption>{escape(caption)}</figcaption></figure>'


def note(text):
    return f'<p class="note">{escape(text)}</p>'
