#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Build the four 8-bit tone curve shapes: tuning/sheets/tables/tone_shapes.yaml.

Command line: tuning/sheets/tables/gen_tone_shapes.py [--check] [--out FILE]
(see tuning/sheets/tables/tablegen.py).

Each shape is a table of 1024 output levels (0..255) indexed by input 0..1023.
Its sample points (every 32nd entry and entry 1023), its first entries, the
entries where it first reaches 64, 128, 192 and 255, its allowed steps and
skipped levels, and how it lies against the common shape are fixed below in
SHAPES; everything between is generated here.

Method (deterministic, no randomness):
  1. Through the sample points of a shape run a monotone piecewise-cubic
     Hermite curve with Fritsch-Carlson tangents; this is the smooth target.
  2. Every fixed property that concerns a single entry becomes a lower and an
     upper level for that entry: the sample value, the first entries, the
     reach points, the flat run, the distance to the rounded linear
     interpolation of the samples, and where the shape must lie above, below
     or on the common shape.
  3. A dynamic program over (entry, level, counter) picks the non-decreasing
     integer staircase inside those levels that minimises the summed squared
     distance to the smooth target.  Its step rule allows only the steps and
     skipped levels of the shape; the counter carries the one whole-table count
     a shape has (entries equal to the common shape for the slow start,
     skipped levels in 2..71 for the plateau) and must end on its exact value.
     Ties go to the first candidate in level order, so the result is stable.
     When no staircase meets every bound the tool says where it got stuck and
     writes nothing.
  4. The common shape is built first.  Two other shapes cross it: the plateau
     between entries 311 and 316, where common must climb two levels, and the
     fast start between entries 327 and 350, where the two curves share exactly
     one aligned group of four entries (the fenwo and pelta blocks differ in
     exactly 254 of the 257 32-bit words over curve B3).  Every level and word
     these crossings can use is tried; of the choices that let every shape be
     built, the one with the least summed distance of the base curve, plateau
     and fast start to their targets wins.

Rounding of the linear interpolation: a value exactly halfway between two
levels counts both ways, so the distance bound holds under either rounding.
"""

import math
import sys

import tablegen

ENTRIES = 1024
LAST = ENTRIES - 1
MAX_LEVEL = 255
SAMPLE_ENTRIES = list(range(0, ENTRIES, 32)) + [LAST]

ROW_LENGTH = 32

COMMON = "common"
SLOW = "slow_start"
PLATEAU = "plateau"
FAST = "fast_start"

# Relations to the common shape, as (kind, first entry, last entry):
# "above" / "below" strictly, "not_above", "equal".
SHAPES = {
    COMMON: {
        "description": "Base curve: steps of 0 or 1, so every level 0..255 occurs.",
        "samples": [0, 25, 46, 65, 81, 96, 108, 119, 129, 138, 147, 154, 161, 168, 174, 180, 185,
                    191, 196, 201, 205, 210, 214, 219, 223, 227, 231, 235, 239, 243, 247, 251, 255],
        "max_step": 1,
        "first": [0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12],
        "fixed": {},
        "reaches": {64: 94, 128: 250, 192: 550, 255: 1020},
        "lerp_tolerance": 1,
        "relations": [],
    },
    SLOW: {
        "description": "Slow start: steps of 0 or 1, never above the base curve, on it from entry 956.",
        "samples": [0, 11, 30, 52, 70, 86, 100, 113, 124, 134, 142, 151, 158, 165, 172, 178, 184,
                    189, 194, 200, 205, 209, 214, 218, 223, 227, 231, 235, 239, 243, 247, 251, 255],
        "max_step": 1,
        "first": [0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4],
        "fixed": {},
        "reaches": {64: 116, 128: 268, 192: 559, 255: 1020},
        "lerp_tolerance": 2,
        "relations": [("not_above", 0, LAST), ("equal", 956, LAST)],
        "below_common_count": 735,
    },
    PLATEAU: {
        "description": "Plateau: steep first rise, 44 entries flat at 146, second rise; 32 levels skipped.",
        "samples": [0, 59, 90, 105, 115, 123, 130, 135, 140, 143, 145, 146, 147, 148, 149, 152, 155,
                    158, 162, 167, 172, 178, 185, 191, 198, 205, 213, 220, 227, 235, 242, 249, 255],
        "max_step": 2,
        "first": [],
        "fixed": {1: 1, 2: 3},
        "reaches": {64: 35, 128: 185, 192: 738, 255: 1019},
        "lerp_tolerance": 5,
        "relations": [("above", 2, 311), ("below", 316, 1009), ("above", 1019, 1019)],
        "skip_allowed": set(range(2, 72)) | {128},
        "skip_required": {2, 128},
        "skip_band": (2, 71, 31),
        "flat_run": (146, 332, 375),
    },
    FAST: {
        "description": "Fast start: levels 5, 13, 21 and 32 skipped, above the base curve up to entry 327.",
        "samples": [0, 36, 65, 86, 101, 113, 123, 130, 137, 143, 148, 153, 158, 163, 167, 172, 176,
                    180, 185, 189, 193, 197, 202, 206, 211, 215, 220, 226, 231, 237, 243, 249, 255],
        "max_step": 2,
        "first": [0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17],
        "fixed": {},
        "reaches": {64: 63, 128: 213, 192: 627, 255: 1021},
        "lerp_tolerance": 1,
        "relations": [("above", 4, 327), ("below", 350, 1010), ("below", 1020, 1020)],
        "skip_allowed": {5, 13, 21, 32},
        "skip_required": {5, 13, 21, 32},
    },
}

# Curve B3 (entry i at block byte B3_FIRST_BYTE + i, end byte behind entry
# 1023) follows curve B2, which holds the common shape in fenwo and pelta.
B3_FIRST_BYTE = 12635


# ---------------------------------------------------------------- targets

def lerp_rounded(samples):
    """Per entry the (half-down, half-up) rounding of the sample interpolation."""
    result = []
    for a, b, ya, yb in zip(SAMPLE_ENTRIES, SAMPLE_ENTRIES[1:], samples, samples[1:]):
        span = b - a
        for i in range(a, b):
            num = ya * span + (yb - ya) * (i - a)
            down, rem = divmod(num, span)
            if 2 * rem > span:
                result.append((down + 1, down + 1))
            elif 2 * rem == span:
                result.append((down, down + 1))
            else:
                result.append((down, down))
    result.append((samples[-1], samples[-1]))
    return result


def fritsch_carlson(samples):
    """Monotone cubic Hermite target through the sample points, at every entry."""
    xs, ys = SAMPLE_ENTRIES, samples
    n = len(xs) - 1
    secants = [(ys[k + 1] - ys[k]) / (xs[k + 1] - xs[k]) for k in range(n)]
    tangents = [secants[0]] + [
        0.0 if secants[k - 1] * secants[k] <= 0 else (secants[k - 1] + secants[k]) / 2
        for k in range(1, n)
    ] + [secants[-1]]
    for k in range(n):
        if secants[k] == 0:
            tangents[k] = tangents[k + 1] = 0.0
            continue
        alpha, beta = tangents[k] / secants[k], tangents[k + 1] / secants[k]
        norm = alpha * alpha + beta * beta
        if norm > 9:
            tau = 3 / math.sqrt(norm)
            tangents[k], tangents[k + 1] = tau * alpha * secants[k], tau * beta * secants[k]
    target = []
    for k in range(n):
        h = xs[k + 1] - xs[k]
        for i in range(xs[k], xs[k + 1]):
            t = (i - xs[k]) / h
            h00 = (1 + 2 * t) * (1 - t) ** 2
            h10 = t * (1 - t) ** 2
            h01 = t * t * (3 - 2 * t)
            h11 = t * t * (t - 1)
            target.append(h00 * ys[k] + h10 * h * tangents[k] + h01 * ys[k + 1] + h11 * h * tangents[k + 1])
    target.append(float(ys[-1]))
    return target


# ---------------------------------------------------------------- construction

class Infeasible(tablegen.BuildError):
    """No table meets the properties under the chosen crossing."""


def entry_bounds(shape, common, relations, extra_fixed=None, extra_min=None):
    """Lowest and highest level each entry may take."""
    lo, hi = [0] * ENTRIES, [MAX_LEVEL] * ENTRIES
    tol = shape["lerp_tolerance"]

    def clamp(i, low, high):
        lo[i], hi[i] = max(lo[i], low), min(hi[i], high)

    for i, (down, up) in enumerate(lerp_rounded(shape["samples"])):
        clamp(i, up - tol, down + tol)
    for i, value in zip(SAMPLE_ENTRIES, shape["samples"]):
        clamp(i, value, value)
    fixed = dict(enumerate(shape["first"]))
    fixed.update(shape["fixed"])
    fixed.update(extra_fixed or {})
    for i, value in fixed.items():
        clamp(i, value, value)
    for i, value in (extra_min or {}).items():
        clamp(i, value, MAX_LEVEL)
    for level, i in shape["reaches"].items():
        clamp(i, level, MAX_LEVEL)
        clamp(i - 1, 0, level - 1)
    if "flat_run" in shape:
        level, first, last = shape["flat_run"]
        for i in range(first, last + 1):
            clamp(i, level, level)
        clamp(first - 1, 0, level - 1)
        clamp(last + 1, level + 1, MAX_LEVEL)
    for kind, first, last in relations:
        for i in range(first, last + 1):
            if kind == "above":
                clamp(i, common[i] + 1, MAX_LEVEL)
            elif kind == "below":
                clamp(i, 0, common[i] - 1)
            elif kind == "not_above":
                clamp(i, 0, common[i])
            else:
                clamp(i, common[i], common[i])
    return lo, hi


def build(name, shape, lo, hi, counter=None, must_step=()):
    """Staircase closest to the smooth target inside lo..hi (see module doc)."""
    target = fritsch_carlson(shape["samples"])
    max_step = shape["max_step"]
    allowed = shape.get("skip_allowed", set())
    required = shape.get("skip_required", set())
    count_step, count_goal = counter if counter else (lambda i, u, v: 0, 0)
    must_step = set(must_step)

    def step_ok(i, u, v):
        if v == u:
            return i not in must_step
        if v - u > max_step or v in required:
            return False
        return all(level in allowed for level in range(u + 1, v))

    if not lo[0] <= 0 <= hi[0]:
        raise Infeasible(f"{name}: entry 0 cannot be 0")
    start = count_step(0, None, 0)
    layer = {(0, start): 0.0}
    back = [None]
    for i in range(1, ENTRIES):
        nxt, prev = {}, {}
        for (u, c), cost in layer.items():
            for v in range(max(u, lo[i]), min(hi[i], u + max_step) + 1):
                if not step_ok(i, u, v):
                    continue
                c2 = c + count_step(i, u, v)
                if c2 > count_goal:
                    continue
                key = (v, c2)
                total = cost + (v - target[i]) ** 2
                if key not in nxt or total < nxt[key]:
                    nxt[key], prev[key] = total, (u, c)
        if not nxt:
            raise Infeasible(f"{name}: no staircase reaches entry {i}")
        layer = nxt
        back.append(prev)
    end = (MAX_LEVEL, count_goal)
    if end not in layer:
        raise Infeasible(f"{name}: no staircase ends at level 255 with the required count")
    values, key = [0] * ENTRIES, end
    for i in range(LAST, 0, -1):
        values[i] = key[0]
        key = back[i][key]
    return values, layer[end]


def plateau_crossing():
    """Last entry where the plateau lies above the base curve and first where it lies below."""
    relations = SHAPES[PLATEAU]["relations"]
    return relations[0][2], relations[1][1]


def build_common(plateau_low, word_first):
    """Base curve at plateau_low where the plateau last lies above it, two levels higher where
    the plateau first lies below it, and stepping up at both ends of the aligned word the fast
    start shares with it."""
    shape = SHAPES[COMMON]
    above_end, below_start = plateau_crossing()
    lo, hi = entry_bounds(shape, None, [], extra_fixed={above_end: plateau_low},
                          extra_min={below_start: plateau_low + 2})
    return build(COMMON, shape, lo, hi, must_step=(word_first, word_first + 4))


def build_plateau(common):
    shape = SHAPES[PLATEAU]
    lo, hi = entry_bounds(shape, common, shape["relations"])
    band_lo, band_hi, band_count = shape["skip_band"]

    def skips_in_band(i, u, v):
        return 0 if u is None else sum(1 for level in range(u + 1, v) if band_lo <= level <= band_hi)

    return build(PLATEAU, shape, lo, hi, counter=(skips_in_band, band_count))


def build_fast(common, word_first):
    """Fast start above the base curve up to the shared word, on it for those four entries,
    below it after them until the base curve reaches 255."""
    shape = SHAPES[FAST]
    above_start = shape["relations"][0][1]
    common_top = SHAPES[COMMON]["reaches"][MAX_LEVEL]
    relations = [("above", above_start, word_first - 1), ("equal", word_first, word_first + 3),
                 ("below", word_first + 4, common_top)]
    lo, hi = entry_bounds(shape, common, relations)
    return build(FAST, shape, lo, hi)


def build_slow(common):
    shape = SHAPES[SLOW]
    lo, hi = entry_bounds(shape, common, shape["relations"])

    def on_common(i, u, v):
        return 1 if v == common[i] else 0

    return build(SLOW, shape, lo, hi, counter=(on_common, ENTRIES - shape["below_common_count"]))


def crossing_words():
    """First entries of the aligned B3 words lying wholly between the fast start's above and
    below ranges (an aligned word starts at an entry one past a multiple of four)."""
    above_end = SHAPES[FAST]["relations"][0][2]
    below_start = SHAPES[FAST]["relations"][1][1]
    word_phase = (4 - B3_FIRST_BYTE % 4) % 4
    return [first for first in range(word_phase, ENTRIES, 4)
            if first > above_end and first + 3 < below_start]


def generate():
    lo, hi = entry_bounds(SHAPES[COMMON], None, [])
    above_end = plateau_crossing()[0]
    candidates = []
    for word_first in crossing_words():
        for plateau_low in range(lo[above_end], hi[above_end] + 1):
            try:
                common, c_cost = build_common(plateau_low, word_first)
                plateau, p_cost = build_plateau(common)
                fast, f_cost = build_fast(common, word_first)
            except Infeasible:
                continue
            candidates.append((c_cost + p_cost + f_cost, word_first, plateau_low, common, plateau, fast))
    if not candidates:
        raise Infeasible("no crossing of the base curve lets the plateau and fast start be built")
    candidates.sort(key=lambda c: c[0])
    failures = []
    for _, word_first, plateau_low, common, plateau, fast in candidates:
        try:
            slow, _ = build_slow(common)
        except Infeasible as err:
            failures.append(str(err))
            continue
        return {COMMON: common, SLOW: slow, PLATEAU: plateau, FAST: fast}
    raise Infeasible("; ".join(dict.fromkeys(failures)))


# ---------------------------------------------------------------- table file

def build_entries():
    return [tablegen.Entry(name, [values[row:row + ROW_LENGTH] for row in range(0, ENTRIES, ROW_LENGTH)],
                           [SHAPES[name]["description"]], lambda row: f"entry {row * ROW_LENGTH}")
            for name, values in generate().items()]


ABOUT = [
    "Tone curve shapes: 1024 output levels (0..255) for the inputs 0..1023, 32 a row; each fills the",
    "tone_entries of the tone curves that have its shape.",
    "tuning/sheets/tables/gen_tone_shapes.py --help tells how they are built.",
]

if __name__ == "__main__":
    sys.exit(tablegen.main(__file__, __doc__, ABOUT, build_entries))
