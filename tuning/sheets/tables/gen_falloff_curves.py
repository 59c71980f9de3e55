#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Build the curves of the falloff records: tuning/sheets/tables/falloff_curves.yaml.

Command line: tuning/sheets/tables/gen_falloff_curves.py [--check] [--out FILE]
(see tuning/sheets/tables/tablegen.py).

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
    A built curve falls strictly everywhere else; a curve whose rounding
    merges two levels stops the tool before it writes anything.
Dip curve (entries 0..7):
    - entry 0 is `start`; the lowest value `low` sits at entry `at` (1 or 2);
      with at = 2 entry 1 lies 85 percent of the way from start to low;
    - behind the low point the curve rises to `last` at entry 7 along
      r(t) = 1 - (1 - t)^b;
    - `tail` works as for the falloff curve.
Every value is rounded to six decimals and stored as the float32 nearest to
that six-decimal number.

Where the shape is free, the kestrimond set repeats some values of the default
record with the same index (equal lengths of the 1.0 run, equal tails), while
the fenwo set keeps only the unavoidable 1.0 run of three entries in common
with the default set.
"""

import sys

import tablegen
from tablegen import float32

FALLOFF_POINTS = 16
DIP_POINTS = 8
RECORDS = 3
SET_USERS = {"default": "default", "kestrimond": "kestrimond, wendora and dask", "fenwo": "fenwo and pelta"}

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


def merged_entries(key, curve, falloff):
    """Entries of a built falloff curve that repeat the entry before them, or do not, against
    its plan: its own plateaus and those of a borrowed tail."""
    params = BUILT_FALLOFF[key]
    plateaus = set(params["plateaus"])
    if "tail" in params:
        donor, n = params["tail"]
        plateaus |= {i for i in range(FALLOFF_POINTS - n + 1, FALLOFF_POINTS)
                     if falloff[donor][i] == falloff[donor][i - 1]}
    return [i for i in range(params["knee"], FALLOFF_POINTS)
            if (float32(curve[i]) == float32(curve[i - 1])) != (i in plateaus)]


def build_all():
    falloff = {key: list(map(six, c)) for key, c in TUNED_FALLOFF.items()}
    dip = {key: list(map(six, c)) for key, c in TUNED_DIP.items()}
    # Donors come first: every tail names a curve that is tuned or built earlier.
    for key, params in BUILT_FALLOFF.items():
        falloff[key] = build_falloff(params, falloff)
        unplanned = merged_entries(key, falloff[key], falloff)
        if unplanned:
            raise tablegen.BuildError(f"{key[0]} record {key[1]} falloff curve: entries {unplanned} "
                                      "repeat or leave the entry before them against the plan")
    for key, params in BUILT_DIP.items():
        dip[key] = build_dip(params, dip)
    return falloff, dip


def build_entries():
    falloff, dip = build_all()
    entries = []
    for record_set, users in SET_USERS.items():
        for r in range(RECORDS):
            key = (record_set, r)
            comment = [f"The {record_set} set, used by {users}."] if r == 0 else []
            for kind, curves, tuned in (("falloff", falloff, TUNED_FALLOFF), ("dip", dip, TUNED_DIP)):
                note = ["Tuned by hand."] if key in tuned else []
                entries.append(tablegen.Entry(f"{record_set}_{kind}_{r}", curves[key], comment + note))
                comment = []
    return entries


ABOUT = [
    "Falloff curves (16 points) and dip curves (8 points) of the falloff records, three record sets of three",
    "records.  An entry SET_falloff_N or SET_dip_N fills the falloff_curve or dip_curve of record N of the",
    "falloff sections of every variant that uses the set.",
    "tuning/sheets/tables/gen_falloff_curves.py --help tells how they are built.",
]

if __name__ == "__main__":
    sys.exit(tablegen.main(__file__, __doc__, ABOUT, build_entries))
