#!/usr/bin/env python3
"""Generate the curves of the falloff records.

Usage:
    tools/gen_falloff_curves.py          write tuning/variants/tables/falloff_curves.h
    tools/gen_falloff_curves.py --check  re-verify the written header; exit 1 on a failure

Every falloff record carries a 16-point falloff curve and an 8-point dip
curve.  There are three record sets of three records each: the default set,
the kestrimond set (also used by wendora and dask) and the fenwo set (also
used by pelta).  Two curves are tuned by hand and taken as they are: both
curves of default record 0 and the falloff curve of kestrimond record 2.
All other curves are built here from a few shape parameters per curve.

Falloff curve (entries 0..15):
    - entries 0..knee-1 are 1.0;
    - the curve then falls to the value `end` at its last entry along
      s(t) = t^a / (t^a + (1 - t)^a), one level per entry, so that
      level j of q is end + (1 - end) * (1 - s(j / q)): a = 1 falls
      linearly, a larger a starts and ends the fall more gently;
    - an entry listed in `plateaus` repeats the entry before it instead of
      taking a level of its own;
    - `tail` = (donor, n) ends the curve with the last n entries of a donor
      curve: the fall then lands on the donor's value n entries before the end.
Dip curve (entries 0..7):
    - entry 0 is `start`; the lowest value `low` sits at entry `at` (1 or 2);
      with at = 2 entry 1 lies 85 percent of the way from start to low;
    - behind the low point the curve rises to `last` at entry 7 along
      r(t) = 1 - (1 - t)^b;
    - `tail` works as for the falloff curve.
Every value is rounded to six decimals; the header prints exactly those six
decimals, so each stored float is the float32 nearest to a six-decimal number.

Where the shape is free, the kestrimond set repeats some values of the default
record with the same index (equal lengths of the 1.0 run, equal tails), while
the fenwo set keeps only the unavoidable 1.0 run of three entries in common
with the default set.

Checked before writing and by --check, on the float32 values (the plateau
check needs the shape parameters and runs before writing only):
    - falloff curve: entry 0 is 1.0, no entry above the one before, every entry
      above 0; it leaves 1.0 after 3 to 12 entries; the last entry lies in
      0.007484 .. 0.229519; both ends of both ranges are reached by some record;
    - dip curve: every entry negative and not below -1.0; a single lowest entry,
      at entry 1 or 2, in -1.0 .. -0.960993; entry 7 in -0.123736 .. -0.026069;
      falling to the low point and rising strictly behind it; the range ends
      are reached by some record;
    - the built falloff curves fall strictly except at their plateau entries
      and those of a borrowed tail, so that rounding has merged no neighbours;
    - the hand-tuned curves hold exactly their tuned values;
    - at least one falloff curve holds a plateau below 1.0;
    - the fenwo set equals the default set only in the first three falloff
      entries of each record and nowhere in the dip curves.
"""

import re
import struct
import sys
from pathlib import Path

HEADER = Path(__file__).resolve().parent.parent / "tuning/variants/tables/falloff_curves.h"

FALLOFF_POINTS = 16
DIP_POINTS = 8
RECORDS = 3
SETS = ("default", "kestrimond", "fenwo")
VALUES_PER_LINE = 8
SET_USERS = {"default": "", "kestrimond": " (also wendora and dask)", "fenwo": " (also pelta)"}

KNEE_RANGE = (3, 12)
FALLOFF_LAST_RANGE = (0.007484, 0.229519)
DIP_LOW_RANGE = (-1.0, -0.960993)
DIP_LAST_RANGE = (-0.123736, -0.026069)
FENWO_SHARED_ENTRIES = 3

TUNED_FALLOFF = {
    ("default", 0): [1.0, 1.0, 1.0, 1.0, 1.0, 0.924284, 0.772852, 0.62142, 0.62142, 0.484961,
                     0.363475, 0.241988, 0.241988, 0.145464, 0.073903, 0.038123],
    ("kestrimond", 2): [1.0] * 12 + [0.61476, 0.61476, 0.61476, 0.229519],
}
TUNED_DIP = {
    ("default", 0): [-0.395045, -0.92565, -1.0, -0.667728, -0.510493, -0.302437, -0.163365,
                     -0.123736],
}

# Shape parameters of the built curves; a tail names its donor as (set, record).
BUILT_FALLOFF = {
    ("default", 1): dict(knee=4, end=0.013547, a=1.4, plateaus=(8, 12)),
    ("default", 2): dict(knee=8, a=1.3, plateaus=(), tail=(("kestrimond", 2), 3)),
    ("kestrimond", 0): dict(knee=5, a=1.5, plateaus=(8,), tail=(("default", 0), 4)),
    ("kestrimond", 1): dict(knee=3, a=1.2, plateaus=(7, 11), tail=(("default", 1), 3)),
    ("fenwo", 0): dict(knee=3, end=0.052716, a=1.6, plateaus=(6, 10)),
    ("fenwo", 1): dict(knee=3, end=0.031942, a=1.3, plateaus=(9,)),
    ("fenwo", 2): dict(knee=3, end=0.007484, a=1.1, plateaus=(7, 11)),
}
BUILT_DIP = {
    ("default", 1): dict(start=-0.517302, low=-0.985114, at=1, last=-0.061275, b=1.8),
    ("default", 2): dict(start=-0.308816, low=-0.972605, at=2, last=-0.045391, b=1.6),
    ("kestrimond", 0): dict(start=-0.442197, low=-1.0, at=2, b=1.7, tail=(("default", 0), 2)),
    ("kestrimond", 1): dict(start=-0.583036, low=-0.985114, at=1, last=-0.072508, b=1.9),
    ("kestrimond", 2): dict(start=-0.276915, low=-0.968427, at=2, b=1.5, tail=(("default", 2), 1)),
    ("fenwo", 0): dict(start=-0.471862, low=-0.960993, at=1, last=-0.026069, b=2.1),
    ("fenwo", 1): dict(start=-0.352207, low=-0.991236, at=2, last=-0.087114, b=1.4),
    ("fenwo", 2): dict(start=-0.609541, low=-0.977803, at=1, last=-0.105226, b=1.7),
}


def six(x):
    return round(x, 6)


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def smooth_fall(t, a):
    return t ** a / (t ** a + (1.0 - t) ** a)


def landing(params, key, curves, points):
    """The value a built curve lands on and the donor entries behind it.

    Without a `tail` the curve lands on params[key] at its last entry; with
    `tail` = (donor, n) it takes the donor's last n entries, landing on the
    first of them and ending with the others.
    """
    if "tail" not in params:
        return params[key], []
    donor, n = params["tail"]
    donated = curves[donor][points - n:]
    return donated[0], donated[1:]


def build_falloff(params, curves):
    knee, a, plateaus = params["knee"], params["a"], params["plateaus"]
    end, tail = landing(params, "end", curves, FALLOFF_POINTS)
    land = FALLOFF_POINTS - 1 - len(tail)
    levelled = [i for i in range(knee, land + 1) if i not in plateaus]
    q = len(levelled)
    curve = [1.0] * knee
    for i in range(knee, land + 1):
        if i in plateaus:
            curve.append(curve[-1])
        else:
            j = levelled.index(i) + 1
            curve.append(six(end + (1.0 - end) * (1.0 - smooth_fall(j / q, a))))
    return curve + tail


def build_dip(params, curves):
    start, low, at, b = params["start"], params["low"], params["at"], params["b"]
    last, tail = landing(params, "last", curves, DIP_POINTS)
    land = DIP_POINTS - 1 - len(tail)
    curve = [start]
    if at == 2:
        curve.append(six(start + 0.85 * (low - start)))
    curve.append(low)
    for i in range(at + 1, land + 1):
        t = (i - at) / (land - at)
        curve.append(six(low + (last - low) * (1.0 - (1.0 - t) ** b)))
    return curve + tail


def build_all():
    falloff = {key: list(map(six, c)) for key, c in TUNED_FALLOFF.items()}
    dip = {key: list(map(six, c)) for key, c in TUNED_DIP.items()}
    # Donors come first: every tail names a curve that is tuned or built earlier.
    for key, params in BUILT_FALLOFF.items():
        falloff[key] = build_falloff(params, falloff)
    for key, params in BUILT_DIP.items():
        dip[key] = build_dip(params, dip)
    return falloff, dip


def knee_of(curve):
    return next(i for i, v in enumerate(curve) if v != 1.0)


def planned_plateaus(key, falloff):
    """Entries of a built falloff curve that repeat their neighbour: its own and those of a borrowed tail."""
    params = BUILT_FALLOFF[key]
    plateaus = set(params["plateaus"])
    if "tail" in params:
        donor, n = params["tail"]
        plateaus |= {i for i in range(FALLOFF_POINTS - n + 1, FALLOFF_POINTS)
                     if falloff[donor][i] == falloff[donor][i - 1]}
    return plateaus


def check_falloff(name, c, plateaus):
    fail = []
    if len(c) != FALLOFF_POINTS:
        fail.append(f"{name}: {len(c)} entries")
        return fail
    if c[0] != 1.0:
        fail.append(f"{name}: entry 0 is {c[0]}, not 1.0")
    for i in range(1, FALLOFF_POINTS):
        if c[i] > c[i - 1]:
            fail.append(f"{name}: entry {i} rises above entry {i - 1}")
    if any(v <= 0.0 for v in c):
        fail.append(f"{name}: an entry is not above 0")
    if all(v == 1.0 for v in c) or not KNEE_RANGE[0] <= knee_of(c) <= KNEE_RANGE[1]:
        fail.append(f"{name}: does not leave 1.0 after {KNEE_RANGE[0]} to {KNEE_RANGE[1]} entries")
    if not f32(FALLOFF_LAST_RANGE[0]) <= c[-1] <= f32(FALLOFF_LAST_RANGE[1]):
        fail.append(f"{name}: last entry {c[-1]} outside {FALLOFF_LAST_RANGE}")
    if plateaus is not None:
        for i in range(knee_of(c), FALLOFF_POINTS):
            flat = c[i] == c[i - 1]
            if flat != (i in plateaus):
                fail.append(f"{name}: entry {i} {'repeats' if flat else 'leaves'} entry {i - 1} unplanned")
    return fail


def check_dip(name, c):
    fail = []
    if len(c) != DIP_POINTS:
        fail.append(f"{name}: {len(c)} entries")
        return fail
    if any(v >= 0.0 or v < -1.0 for v in c):
        fail.append(f"{name}: an entry is not in -1.0 .. below 0")
    low = min(c)
    at = c.index(low)
    if c.count(low) != 1 or at not in (1, 2):
        fail.append(f"{name}: the lowest entry is not a single one at entry 1 or 2")
    if not f32(DIP_LOW_RANGE[0]) <= low <= f32(DIP_LOW_RANGE[1]):
        fail.append(f"{name}: lowest entry {low} outside {DIP_LOW_RANGE}")
    if not f32(DIP_LAST_RANGE[0]) <= c[7] <= f32(DIP_LAST_RANGE[1]):
        fail.append(f"{name}: entry 7 {c[7]} outside {DIP_LAST_RANGE}")
    if any(c[i] <= c[i + 1] for i in range(at)):
        fail.append(f"{name}: does not fall to its lowest entry")
    if any(c[i] >= c[i + 1] for i in range(at, DIP_POINTS - 1)):
        fail.append(f"{name}: does not rise strictly behind its lowest entry")
    return fail


def check_all(falloff, dip, with_plan):
    """All failures of the curves given as float32 values; empty when every property holds."""
    fail = []
    for s in SETS:
        for r in range(RECORDS):
            key = (s, r)
            plateaus = planned_plateaus(key, falloff) if with_plan and key in BUILT_FALLOFF else None
            fail += check_falloff(f"{s} record {r} falloff_curve", falloff[key], plateaus)
            fail += check_dip(f"{s} record {r} dip_curve", dip[key])
    for key, tuned in TUNED_FALLOFF.items():
        if falloff[key] != [f32(v) for v in tuned]:
            fail.append(f"{key[0]} record {key[1]} falloff_curve: tuned values changed")
    for key, tuned in TUNED_DIP.items():
        if dip[key] != [f32(v) for v in tuned]:
            fail.append(f"{key[0]} record {key[1]} dip_curve: tuned values changed")

    knees = [knee_of(c) for c in falloff.values()]
    if (min(knees), max(knees)) != KNEE_RANGE:
        fail.append(f"falloff_curve: 1.0 runs of {min(knees)}..{max(knees)} entries, not {KNEE_RANGE}")
    lasts = [c[-1] for c in falloff.values()]
    if (min(lasts), max(lasts)) != tuple(map(f32, FALLOFF_LAST_RANGE)):
        fail.append("falloff_curve: last entries do not span their whole range")
    lows = [min(c) for c in dip.values()]
    if (min(lows), max(lows)) != tuple(map(f32, DIP_LOW_RANGE)):
        fail.append("dip_curve: lowest entries do not span their whole range")
    dip_lasts = [c[7] for c in dip.values()]
    if (min(dip_lasts), max(dip_lasts)) != tuple(map(f32, DIP_LAST_RANGE)):
        fail.append("dip_curve: entries 7 do not span their whole range")
    if not any(c[i] == c[i - 1] < 1.0 for c in falloff.values() for i in range(1, FALLOFF_POINTS)):
        fail.append("falloff_curve: no plateau below 1.0")

    for r in range(RECORDS):
        f, d = ("fenwo", r), ("default", r)
        same = [i for i in range(FALLOFF_POINTS) if falloff[f][i] == falloff[d][i]]
        if same != list(range(FENWO_SHARED_ENTRIES)):
            fail.append(f"fenwo record {r} falloff_curve: equals the default at entries {same}")
        same = [i for i in range(DIP_POINTS) if dip[f][i] == dip[d][i]]
        if same:
            fail.append(f"fenwo record {r} dip_curve: equals the default at entries {same}")
    return fail


def shared_with_default(falloff, dip):
    """Entries per set that equal the default record's entry with the same index."""
    shared = {}
    for s in SETS[1:]:
        shared[s] = sum(falloff[(s, r)][i] == falloff[("default", r)][i]
                        for r in range(RECORDS) for i in range(FALLOFF_POINTS))
        shared[s] += sum(dip[(s, r)][i] == dip[("default", r)][i]
                         for r in range(RECORDS) for i in range(DIP_POINTS))
    return shared


def as_f32(curves):
    return {key: [f32(v) for v in c] for key, c in curves.items()}


def table(name, comment, points, rows):
    lines = [f"// {comment}",
             f"inline constexpr float {name}[FALLOFF_RECORD_COUNT][{points}] = {{"]
    for r, row in enumerate(rows):
        lines.append(f"    {{  // record {r}")
        for start in range(0, len(row), VALUES_PER_LINE):
            values = row[start:start + VALUES_PER_LINE]
            lines.append("        " + ", ".join(f"{v:.6f}f" for v in values) + ",")
        lines.append("    },")
    lines.append("};")
    return lines


def render(falloff, dip):
    out = ["// Generated by tools/gen_falloff_curves.py; regenerate, do not edit.",
           "#pragma once",
           "",
           '#include "tuning/falloff_sections.h"',
           "",
           "namespace velsora::tables {",
           ""]
    for s in SETS:
        out += table(f"falloff_curves_{s}",
                     f"Falloff curves of the {s} records{SET_USERS[s]}: 1.0 at first, then falling.",
                     "FALLOFF_CURVE_POINTS", [falloff[(s, r)] for r in range(RECORDS)])
        out += table(f"dip_curves_{s}",
                     f"Dip curves of the {s} records{SET_USERS[s]}: down to about -1.0, then rising.",
                     "DIP_CURVE_POINTS", [dip[(s, r)] for r in range(RECORDS)])
        out.append("")
    out.append("}  // namespace velsora::tables")
    return "\n".join(out) + "\n"


def parse(text):
    falloff, dip = {}, {}
    text = re.sub(r"//[^\n]*", "", text)
    for kind, s, body in re.findall(r"float (falloff|dip)_curves_(\w+)\[[^]]*\]\[[^]]*\] = \{(.*?)\n\};",
                                    text, re.S):
        rows = re.findall(r"\{([^}]*)\}", body)
        for r, row in enumerate(rows):
            values = [f32(float(v.strip().rstrip("f"))) for v in row.split(",") if v.strip()]
            (falloff if kind == "falloff" else dip)[(s, r)] = values
    return falloff, dip


def report(fail):
    for line in fail:
        print(f"gen_falloff_curves: {line}", file=sys.stderr)
    return 1 if fail else 0


def main(argv):
    if argv[1:] == ["--check"]:
        falloff, dip = parse(HEADER.read_text())
        expected = {(s, r) for s in SETS for r in range(RECORDS)}
        if set(falloff) != expected or set(dip) != expected:
            return report([f"{HEADER.name}: not every record set holds three records"])
        return report(check_all(falloff, dip, with_plan=False))
    if argv[1:]:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    falloff, dip = build_all()
    fail = check_all(as_f32(falloff), as_f32(dip), with_plan=True)
    if fail:
        return report(fail)
    text = render(falloff, dip)
    if parse(text) != (as_f32(falloff), as_f32(dip)):
        return report(["the written table does not read back as built"])
    HEADER.parent.mkdir(parents=True, exist_ok=True)
    HEADER.write_text(text)
    shared = shared_with_default(as_f32(falloff), as_f32(dip))
    print(f"wrote {HEADER.name}; curve entries equal to the default record's: "
          + ", ".join(f"{s} {n}" for s, n in shared.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
