#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Build the exposure tables of the variants: tuning/sheets/tables/exposure_rows.yaml.

Command line: tuning/sheets/tables/gen_exposure_rows.py [--check] [--out FILE]
(see tuning/sheets/tables/tablegen.py).

Each entry is the exposure_table.exposure_rows field of the variants its comment names: rows of
[gain_q8, line_count] from row 0 up to the last row that is not zero; the block's rows after it are
zero.  Every row's exposure is gain_q8 x line_count / 256.

The progression.  Row 0 is given.  Each row after it carries the exposure E of the row before one step
further: T = E x 1.03, in double precision.  Below the gain ceiling 4096 the row takes the whole part of
T in lines, but not more than the line cap, and the gain that makes up the rest, T / lines x 256,
rounded half up (257.5 gives 258) or truncated.  A row whose gain would pass 4096 takes 4096 and the
whole part of T x 256 / 4096 in lines, and so does every row after it: past the ceiling the cap no
longer holds and the lines alone carry the step.  The pinned gain gets a row of its own, once, while
the lines sit at the cap: the row whose gain would step from below the pinned gain to above it holds
exactly the pinned gain instead, and the next row steps on from there.

The default table follows the progression to row 183 (gain 256, 978 lines) and tuned rows after it:

  rows 184..197  gain 256, the tuned line counts below (986 .. 1454)
  rows 198..268  1454 lines held, the gain climbs from 263 to 2000
  rows 269..277  gain 2000 held, the tuned line counts below (1498 .. 1898)
  rows 278..301  1898 lines held, the gain climbs from 2060 to 4065

Each climbing run is geometric between anchor gains, every gain rounded half up:
  1454 run: 263 at row 198, 310 at row 204, 320 at row 205, 2000 at row 268
  1898 run: 2060 at row 278, 4065 at row 301
The step 310 -> 320 (32/31, 1.0323) is the longest step the default table allows, taken once.
"""

import math
import sys
from collections import namedtuple

import tablegen

STEP = 1.03
GAIN_CEILING = 4096
GAIN_UNITY = 256

# line_cap 0: no cap; pinned_gain 0: none; rows: how many rows the progression builds.
Progression = namedtuple("Progression", "first_row line_cap pinned_gain half_up rows")

KESTRIMOND = Progression((256, 4), line_cap=2600, pinned_gain=2048, half_up=True, rows=330)
KESTRIMOND_ROWS_IN_USE = 328
WENDORA = Progression((256, 4), line_cap=2480, pinned_gain=2560, half_up=True, rows=338)
DEFAULT = Progression((256, 6), line_cap=0, pinned_gain=0, half_up=False, rows=184)  # rows 0..183

# (first row, gain, line counts) of each run of tuned rows of the default table.
TUNED_RUNS = (
    (184, 256, (986, 1016, 1046, 1076, 1109, 1144, 1179, 1214, 1251, 1289, 1328, 1369, 1411, 1454)),
    (269, 2000, (1498, 1543, 1589, 1637, 1686, 1737, 1789, 1843, 1898)),
)

# (lines held, [(row, gain), ...]) for each climbing run of the default table.
CLIMBS = (
    (1454, ((198, 263), (204, 310), (205, 320), (268, 2000))),
    (1898, ((278, 2060), (301, 4065))),
)


def progression_rows(p):
    rows = [p.first_row]
    past_ceiling = pinned = False
    for _ in range(1, p.rows):
        prev_gain, prev_lines = rows[-1]
        target = float(prev_gain * prev_lines) / GAIN_UNITY * STEP
        lines_at_ceiling = int(target * GAIN_UNITY / GAIN_CEILING)
        if past_ceiling:
            rows.append((GAIN_CEILING, lines_at_ceiling))
            continue
        lines = int(target)
        if p.line_cap != 0 and lines > p.line_cap:
            lines = p.line_cap
        gain = target / lines * GAIN_UNITY
        whole_gain = int(gain + 0.5 if p.half_up else gain)
        if whole_gain > GAIN_CEILING:
            past_ceiling = True
            rows.append((GAIN_CEILING, lines_at_ceiling))
        elif (not pinned and p.pinned_gain != 0 and lines == p.line_cap
              and prev_gain < p.pinned_gain < whole_gain):
            pinned = True
            rows.append((p.pinned_gain, lines))
        else:
            rows.append((whole_gain, lines))
    return rows


def round_half_up(x):
    return math.floor(x + 0.5)


def climb(anchors):
    """Gains of a run by row, geometric between consecutive anchors."""
    gains = {}
    for (row0, gain0), (row1, gain1) in zip(anchors, anchors[1:]):
        for row in range(row0, row1 + 1):
            t = (row - row0) / (row1 - row0)
            gains[row] = round_half_up(gain0 * (gain1 / gain0) ** t)
    return gains


def default_rows():
    rows = dict(enumerate(progression_rows(DEFAULT)))
    for first, gain, line_counts in TUNED_RUNS:
        rows.update({first + i: (gain, lines) for i, lines in enumerate(line_counts)})
    for lines, anchors in CLIMBS:
        rows.update({row: (gain, lines) for row, gain in climb(anchors).items()})
    return [rows[r] for r in range(len(rows))]


def kestrimond_rows():
    """Rows 328 and 329, past the row count, hold one line more than the progression gives there."""
    rows = progression_rows(KESTRIMOND)
    spare = [(gain, lines + 1) for gain, lines in rows[KESTRIMOND_ROWS_IN_USE:]]
    return rows[:KESTRIMOND_ROWS_IN_USE] + spare


def every_tenth(index):
    return f"row {index}" if index % 10 == 0 else None


def build():
    kestrimond = kestrimond_rows()
    tables = (
        ("default", default_rows(), ["The default variant's: the progression from [256, 6], gains truncated,",
                                     "to row 183, tuned rows 184..301."]),
        ("kestrimond", kestrimond, ["Kestrimond's and pelta's: the progression from [256, 4], cap 2600",
                                    "lines, pinned gain 2048, gains rounded half up; rows 328 and 329",
                                    "one line more."]),
        ("fenwo", kestrimond[:-1], ["Fenwo's: kestrimond's rows 0..328."]),
        ("wendora", progression_rows(WENDORA), ["Wendora's and dask's: the progression from [256, 4],",
                                                "cap 2480 lines, pinned gain 2560, gains rounded half up."]),
    )
    return [tablegen.Entry(key, [list(row) for row in rows], comment, every_tenth)
            for key, rows, comment in tables]


ABOUT = [
    "Exposure tables: exposure_table.exposure_rows of each variant, rows of [gain_q8, line_count]",
    "up to the last row that is not zero.",
    "tuning/sheets/tables/gen_exposure_rows.py --help tells how they are built.",
]

if __name__ == "__main__":
    sys.exit(tablegen.main(__file__, __doc__, ABOUT, build))
