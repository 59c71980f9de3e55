# SPDX-License-Identifier: Apache-2.0
"""The text labels of a page's plots as the browser lays them out, and the check that none is cut by the
edge of its plot, overlaps another or lies across a plot area of curves."""

# Run in the page: every svg.plot with its box, its visible texts and its curves' plot areas.
TEXT_BOXES = """
return Array.from(document.querySelectorAll('svg.plot')).map(svg => ({
  id: svg.id,
  box: (r => ({left: r.left, right: r.right, top: r.top, bottom: r.bottom, width: r.width}))(
      svg.getBoundingClientRect()),
  texts: Array.from(svg.querySelectorAll('text')).map(t => {
    const r = t.getBoundingClientRect();
    return {text: t.textContent, left: r.left, right: r.right, top: r.top, bottom: r.bottom};
  }).filter(t => t.right > t.left && t.text.trim()),
  areas: Array.from(svg.querySelectorAll('[id$="-area"]'))
    .filter(a => a.id.includes('-lines-axes')).map(a => {
    const r = a.getBoundingClientRect();
    return {id: a.id, left: r.left + 1, right: r.right - 1, top: r.top + 1, bottom: r.bottom - 1};
  }),
}));
"""


def overlap(a, b, slack=0.5):
    return (min(a["right"], b["right"]) - max(a["left"], b["left"]) > slack and
            min(a["bottom"], b["bottom"]) - max(a["top"], b["top"]) > slack)


def assert_labels_clear(test, plot):
    """Fails `test` when a text of `plot` (one entry of TEXT_BOXES) leaves the plot, overlaps another text
    or lies in a plot area of curves."""
    texts, box = plot["texts"], plot["box"]
    for t in texts:
        inside = (t["left"] >= box["left"] - 0.5 and t["right"] <= box["right"] + 0.5 and
                  t["top"] >= box["top"] - 0.5 and t["bottom"] <= box["bottom"] + 0.5)
        test.assertTrue(inside, f"{plot['id']}: '{t['text']}' is cut by the edge of the plot")
    for i, a in enumerate(texts):
        for b in texts[i + 1:]:
            test.assertFalse(overlap(a, b), f"{plot['id']}: '{a['text']}' overlaps '{b['text']}'")
    for area in plot["areas"]:
        for t in texts:
            test.assertFalse(overlap(t, area), f"{plot['id']}: '{t['text']}' lies in {area['id']}")
