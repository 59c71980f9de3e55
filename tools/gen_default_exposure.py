#!/usr/bin/env python3
"""Write the default variant's exposure rows 184..301 as a C++ table.

The default exposure table is built by the 1.03 exposure step up to row 183
(gain 256, 978 lines).  From row 184 on the table follows tuned rows instead:

  rows 184..197  gain 256, the tuned line counts below (986 .. 1454)
  rows 198..268  1454 lines held, the gain climbs from 263 to 2000
  rows 269..277  gain 2000 held, the tuned line counts below (1498 .. 1898)
  rows 278..301  1898 lines held, the gain climbs from 2060 to 4065

This tool fills the two climbing runs.  Each run climbs geometrically
between anchor gains, every gain rounded half up:

  1454 run: 263 at row 198, 310 at row 204, 320 at row 205, 2000 at row 268
  1898 run: 2060 at row 278, 4065 at row 301

The step 310 -> 320 (32/31, 1.0323) is the longest step the default table
allows, taken once; every other step stays close to 1.03.

Before writing, the tool checks every property the default table keeps from
row 183 on: the runs and tuned rows above, strictly rising row exposure
(gain x lines / 256), line counts never falling, and consecutive exposure
ratios, rounded to four decimals, within 1.0082 .. 1.0323, the smallest
being the short step 978 -> 986 at row 184 and the largest 1.0323.  Row 301
closes the table with the highest exposure, 30138.16.  It refuses to write
anything if a check fails.

Usage: tools/gen_default_exposure.py [OUTPUT]
       tools/gen_default_exposure.py --check [OUTPUT]
  OUTPUT defaults to tuning/variants/tables/default_exposure_rows.h
  relative to the repository root.  The output is deterministic.  --check
  writes nothing: it runs the checks and fails when OUTPUT is not what the
  tool would write.
"""

import math
import pathlib
import sys

FIRST_ROW = 184
LAST_ROW = 301
ROW_183 = (256, 978)  # the last row the exposure step builds

TUNED_LINES_AT_GAIN_256 = (986, 1016, 1046, 1076, 1109, 1144, 1179, 1214,
                           1251, 1289, 1328, 1369, 1411, 1454)  # rows 184..197
TUNED_LINES_AT_GAIN_2000 = (1498, 1543, 1589, 1637, 1686, 1737, 1789, 1843,
                            1898)  # rows 269..277

# (lines held, [(row, gain), ...]) for each climbing run.
RUNS = (
    (1454, ((198, 263), (204, 310), (205, 320), (268, 2000))),
    (1898, ((278, 2060), (301, 4065))),
)

RATIO_MIN = 10082  # ten-thousandths
RATIO_MAX = 10323
LAST_EXPOSURE = "30138.16"
GAIN_MAX = 4065


def round_half_up(x):
    return math.floor(x + 0.5)


def climb(anchors):
    """Gains of a run, geometric between consecutive anchors."""
    gains = {}
    for (row0, gain0), (row1, gain1) in zip(anchors, anchors[1:]):
        for row in range(row0, row1 + 1):
            t = (row - row0) / (row1 - row0)
            gains[row] = round_half_up(gain0 * (gain1 / gain0) ** t)
    return gains


def build_rows():
    rows = {}
    for i, lines in enumerate(TUNED_LINES_AT_GAIN_256):
        rows[184 + i] = (256, lines)
    for i, lines in enumerate(TUNED_LINES_AT_GAIN_2000):
        rows[269 + i] = (2000, lines)
    for lines, anchors in RUNS:
        for row, gain in climb(anchors).items():
            rows[row] = (gain, lines)
    return [rows[r] for r in range(FIRST_ROW, LAST_ROW + 1)]


def ratio_e4(prev, row):
    """Exposure ratio of row over prev, rounded half up to four decimals, in ten-thousandths."""
    num = 20000 * row[0] * row[1] + prev[0] * prev[1]
    return num // (2 * prev[0] * prev[1])


def check(rows):
    problems = []

    def expect(cond, what):
        if not cond:
            problems.append(what)

    by_row = dict(zip(range(FIRST_ROW, LAST_ROW + 1), rows))
    expect(len(rows) == LAST_ROW - FIRST_ROW + 1, "rows 184..301 complete")
    expect(all(by_row[184 + i] == (256, n) for i, n in enumerate(TUNED_LINES_AT_GAIN_256)),
           "rows 184..197 are the tuned rows at gain 256")
    expect(all(by_row[269 + i] == (2000, n) for i, n in enumerate(TUNED_LINES_AT_GAIN_2000)),
           "rows 269..277 are the tuned rows at gain 2000")
    for lines, anchors in RUNS:
        (first, g_first), (last, g_last) = anchors[0], anchors[-1]
        run = [by_row[r] for r in range(first, last + 1)]
        expect(all(l == lines for _, l in run), f"rows {first}..{last} hold {lines} lines")
        expect(run[0][0] == g_first and run[-1][0] == g_last,
               f"rows {first}..{last} climb from gain {g_first} to {g_last}")
        expect(all(a[0] < b[0] for a, b in zip(run, run[1:])),
               f"gain strictly rises over rows {first}..{last}")
    expect(by_row[LAST_ROW] == (4065, 1898), "row 301 is 4065, 1898")
    expect(f"{by_row[LAST_ROW][0] * by_row[LAST_ROW][1] / 256:.2f}" == LAST_EXPOSURE,
           "row 301 exposure is 30138.16")
    expect(all(256 <= g <= GAIN_MAX for g, _ in rows), "gain within 256..4065")

    chain = [ROW_183] + rows
    pairs = list(zip(chain, chain[1:]))
    expect(all(a[0] * a[1] < b[0] * b[1] for a, b in pairs), "row exposure strictly rises")
    expect(all(a[1] <= b[1] for a, b in pairs), "line count never falls")
    ratios = [ratio_e4(a, b) for a, b in pairs]
    expect(all(RATIO_MIN <= r <= RATIO_MAX for r in ratios),
           "exposure ratios within 1.0082..1.0323")
    exact = [b[0] * b[1] / (a[0] * a[1]) for a, b in pairs]
    expect(ratios[0] == RATIO_MIN and exact[0] == min(exact) and exact.count(exact[0]) == 1,
           "the smallest ratio, 1.0082, is at row 184 alone")
    expect(max(ratios) == RATIO_MAX, "the largest ratio is 1.0323")
    return problems


def render(rows):
    lines = [
        "// Generated by tools/gen_default_exposure.py; edit the tool, not this file.",
        "// Default exposure rows 184..301: gain_q8, line_count.  Rows 184..197 and",
        "// 269..277 are tuned rows; the tool fills the runs 198..268 (1454 lines)",
        "// and 278..301 (1898 lines) and checks the whole stretch before writing.",
        "#pragma once",
        "",
        "#include <cstddef>",
        "",
        "#include \"tuning/exposure_table.h\"",
        "",
        "namespace velsora::tables {",
        "",
        f"inline constexpr std::size_t DEFAULT_EXPOSURE_TUNED_FIRST_ROW = {FIRST_ROW};",
        "",
        f"inline constexpr exposure_row default_exposure_tuned_rows[{len(rows)}] = {{",
    ]
    for row, (gain, count) in zip(range(FIRST_ROW, LAST_ROW + 1), rows):
        lines.append(f"    {{{gain:4d}, {count:4d}}}, /* {row} */")
    lines += ["};", "", "}  // namespace velsora::tables", ""]
    return "\n".join(lines)


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    args = sys.argv[1:]
    verify = args[:1] == ["--check"]
    if verify:
        args = args[1:]
    out = pathlib.Path(args[0]) if args else \
        root / "tuning" / "variants" / "tables" / "default_exposure_rows.h"
    rows = build_rows()
    problems = check(rows)
    text = render(rows)
    if verify and not problems and (not out.exists() or out.read_text() != text):
        problems = [f"{out.name}: not what the tool writes; regenerate it"]
    if problems:
        for p in problems:
            print(f"gen_default_exposure: check failed: {p}", file=sys.stderr)
        return 1
    if not verify:
        out.write_text(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
