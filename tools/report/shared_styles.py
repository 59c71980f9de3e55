# SPDX-License-Identifier: Apache-2.0
"""The styles that the plots of a page repeat, written once in the page's style
sheet: an element whose inline style many others share names it by a class
instead (svg.plot .sN, which outranks the page's rule for every element of a
plot as the inline style did)."""
import re
from collections import Counter

START_TAG = re.compile(r"<[a-zA-Z][^>]*>")
STYLE = re.compile(r' style="([^"]*)"')
CLASS = re.compile(r' class="([^"]*)"')
END = re.compile(r"(/?>)$")
# A style shorter than its class attribute would be is left where it is.
SHORTEST_SHARED = 12


def shared_styles(texts):
    """(the texts with every style that stands more than once named by a class, the style sheet's rules for
    those classes); the most frequent style gets the shortest name."""
    counts = Counter(style for text in texts for style in STYLE.findall(text))
    shared = [style for style, count in counts.most_common() if count > 1 and len(style) >= SHORTEST_SHARED]
    names = {style: f"s{n}" for n, style in enumerate(shared)}

    def renamed(match):
        tag = match.group(0)
        style = STYLE.search(tag)
        if style is None or style.group(1) not in names:
            return tag
        name = names[style.group(1)]
        tag = tag[:style.start()] + tag[style.end():]
        if CLASS.search(tag):
            return CLASS.sub(lambda c: f' class="{c.group(1)} {name}"', tag, count=1)
        return END.sub(lambda end: f' class="{name}"{end.group(1)}', tag)

    rules = "".join(f"svg.plot .{names[style]} {{ {style} }}\n" for style in shared)
    return [START_TAG.sub(renamed, text) for text in texts], rules
