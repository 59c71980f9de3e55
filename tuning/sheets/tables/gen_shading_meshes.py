#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Build the lens-shading gain meshes: tuning/sheets/tables/shading_meshes.yaml.

Command line: tuning/sheets/tables/gen_shading_meshes.py [--check] [--out FILE]
(see tuning/sheets/tables/tablegen.py).

A mesh set holds four planes of gains on a grid of 13 rows of 17 points
(element 17 * row + column).  Four sets exist: default, kestrimond, wendora
(also used by dask) and fenwo (also used by pelta).  Every plane is a bowl:
lowest near the centre point (row 6, column 8), rising strictly toward every
edge, highest at one corner.

Method
------
Each plane is a smooth surface fitted to its fixed values.

Default set, edge blend.  Every column runs from the centre row R(c) to an
edge row E(c) (the top row above the centre row, the bottom row below it):

    v(r, c) = R(c) + (E(c) - R(c)) * h(r) ** (g + k * |c - 8| / 8)

h is plane_0's centre column rescaled to 0 at row 6 and 1 at rows 0 and 12.
plane_0 takes R, E and its centre column from its fixed rows and column, so
with g = 1 column 8 is reproduced as given; k is fitted to the plane's mean.
plane_1..plane_3 take R from their fixed centre rows (centre value m) and
build E from plane_0's matching edge row E0 (centre value m0), scaled about
the centre value:

    E(c) = m + q * t * (1 - k + k * ((c - 8) / 8) ** 2) * (E0(c) - m0)

q places the corner 220 on the plane's maximum, t (1 on the bottom row) sets
the top against the bottom, g shapes the blend, and k, which sinks the
middle of the edge rows, is fitted to the mean.  Rows are blends of two rows
that fall toward column 8 and columns follow a monotone weight, so the bowl
shape carries over from the fixed rows.

Other sets, power bowl.  With f the floor row and m the floor value:

    X(c) = wl * ((8 - c) / 8) ** el  left of column 8,  wr * ((c - 8) / 8) ** er  right
    Y(r) = wt * ((f - r) / f) ** et  above row f,  wb * ((r - f) / (12 - f)) ** eb  below
    v(r, c) = m + (M - m) * ((X(c) + Y(r)) / P) ** gamma

M is the plane's maximum and P the value of X + Y at its maximum corner, so
that corner holds M exactly; gamma is fitted to the mean.  The half-axis
weights tilt the bowl (mirror asymmetry, which corner is highest, how far the
two middle planes part), the half-axis exponents bend one side against the
other without moving the corners.

Adjustment.  Every value is rounded to six decimals (stored as the float32
nearest to it).  Two kinds of points are pinned to exact values inside the
fit: a centre point that lies off its plane's floor (wendora plane_3, whose
floor 1.0 is one row below the centre), and the one column that dips toward
its edge (fenwo plane_3, column 2: 1.502214 in row 4 under 1.505442 in row
5).  Each plane's free parameter is bisected until the mean of its 221
rounded values reaches the aimed mean, inside the three-decimal rounding
window and moved off its centre where a plane pair needs room.  A plane whose
fit ends outside that window stops the tool before it writes anything.
"""

import sys
from collections import namedtuple

import tablegen

ROWS = 13
COLUMNS = 17
PLANES = 4
CENTRE_ROW = 6
CENTRE_COLUMN = 8
CENTRE = CENTRE_ROW * COLUMNS + CENTRE_COLUMN
MICRO = 1_000_000

SETS = ("default", "kestrimond", "wendora", "fenwo")
SHARED_WITH = {"wendora": "dask", "fenwo": "pelta"}

# What every plane is built to: centre value (element 110), smallest value and
# its element, largest value and its element, mean to three decimals.
Target = namedtuple("Target", "centre minimum min_element maximum max_element mean")

TARGETS = {
    "default": (
        Target(1.015019, 1.015019, 110, 2.999400, 220, 1.696),
        Target(1.012141, 1.012141, 110, 2.793577, 220, 1.579),
        Target(1.013758, 1.013758, 110, 2.731111, 220, 1.582),
        Target(1.018304, 1.018304, 110, 2.440291, 220, 1.459),
    ),
    "kestrimond": (
        Target(1.0, 1.0, 110, 2.994737, 0, 1.765),
        Target(1.0, 1.0, 110, 2.686070, 204, 1.623),
        Target(1.0, 1.0, 110, 2.713368, 204, 1.630),
        Target(1.0, 1.0, 110, 2.424158, 16, 1.510),
    ),
    "wendora": (
        Target(1.0, 1.0, 110, 2.979867, 220, 1.766),
        Target(1.0, 1.0, 110, 2.588197, 220, 1.577),
        Target(1.0, 1.0, 110, 2.577610, 220, 1.584),
        Target(1.002331, 1.0, 127, 2.384529, 16, 1.500),
    ),
    "fenwo": (
        Target(1.007849, 1.007849, 110, 3.074544, 220, 1.805),
        Target(1.008579, 1.008579, 110, 2.597549, 16, 1.628),
        Target(1.009724, 1.009724, 110, 2.618466, 0, 1.623),
        Target(1.009061, 1.009061, 110, 2.470232, 220, 1.536),
    ),
}

# Fixed rows and column of the default set.
DEFAULT_PLANE_0_ROWS = {
    0: (2.840779, 2.565822, 2.316549, 2.145811, 2.018722, 1.938656, 1.867489, 1.805575, 1.783371,
        1.801511, 1.835779, 1.899147, 1.974133, 2.053315, 2.200255, 2.482497, 2.954604),
    6: (2.064547, 1.903502, 1.688948, 1.481201, 1.300337, 1.171405, 1.079418, 1.033366, 1.015019,
        1.033765, 1.077883, 1.158447, 1.273620, 1.427489, 1.595459, 1.778889, 1.938654),
    12: (2.871284, 2.461611, 2.198968, 2.072332, 1.978455, 1.877582, 1.818221, 1.782739, 1.768834,
         1.800536, 1.855721, 1.919915, 1.978412, 2.061759, 2.199299, 2.473926, 2.999400),
}
DEFAULT_PLANE_0_CENTRE_COLUMN = (1.783371, 1.591012, 1.374087, 1.210103, 1.100897, 1.036577,
                                 1.015019, 1.028005, 1.087693, 1.192254, 1.345710, 1.561426,
                                 1.768834)
DEFAULT_CENTRE_ROWS = {
    1: (1.831711, 1.708216, 1.560664, 1.408120, 1.261175, 1.158435, 1.072011, 1.023454, 1.012141,
        1.022455, 1.063716, 1.147338, 1.254712, 1.389092, 1.527833, 1.663084, 1.802876),
    2: (1.842073, 1.710941, 1.572373, 1.418452, 1.271332, 1.165456, 1.077721, 1.027209, 1.013758,
        1.026458, 1.071495, 1.154075, 1.267137, 1.395214, 1.531185, 1.658380, 1.799996),
    3: (1.654640, 1.548986, 1.431356, 1.303494, 1.184766, 1.116234, 1.050774, 1.028395, 1.018304,
        1.024772, 1.049442, 1.097863, 1.163172, 1.261261, 1.364184, 1.471954, 1.586530),
}

# Edge-blend parameters of default plane_1..plane_3: top-row scale t and
# blend exponent g.
EdgeBlend = namedtuple("EdgeBlend", "top_scale blend")
DEFAULT_BLENDS = {1: EdgeBlend(1.0, 1.07), 2: EdgeBlend(1.0, 0.94), 3: EdgeBlend(1.0, 1.0)}

# Power-bowl parameters: (weight, exponent) of each half-axis, the floor row
# and the mean the fit aims at.  plane_0 and plane_3 of wendora and fenwo may
# differ by 0.269 on average at most, so their aims sit toward each other.
Bowl = namedtuple("Bowl", "left right top bottom floor_row aim")

BOWLS = {
    "kestrimond": (
        Bowl((0.56, 2), (0.50, 2), (0.44, 2), (0.38, 2), 6, 1.765),
        Bowl((0.57, 2), (0.52, 2), (0.38, 2.3), (0.43, 2), 6, 1.623),
        Bowl((0.55, 2), (0.51, 2), (0.38, 2), (0.45, 2.3), 6, 1.630),
        Bowl((0.52, 2), (0.58, 2), (0.42, 2), (0.36, 2), 6, 1.510),
    ),
    "wendora": (
        Bowl((0.52, 2), (0.58, 2), (0.36, 2), (0.42, 2), 6, 1.7657),
        Bowl((0.55, 2), (0.60, 2), (0.33, 2), (0.40, 2), 6, 1.577),
        Bowl((0.52, 2), (0.60, 2), (0.34, 2), (0.40, 2), 6, 1.584),
        Bowl((0.50, 2), (0.56, 2), (0.36, 2), (0.33, 2), 7, 1.5003),
    ),
    "fenwo": (
        Bowl((0.55, 2), (0.60, 2), (0.38, 2), (0.40, 2), 6, 1.8046),
        Bowl((0.578, 2), (0.585, 2.25), (0.40, 2), (0.37, 2), 6, 1.628),
        Bowl((0.585, 2.25), (0.578, 2), (0.40, 2), (0.38, 2), 6, 1.623),
        Bowl((0.57, 2), (0.62, 2), (0.34, 2), (0.38, 2), 6, 1.5364),
    ),
}

# The one column that falls on its way out from its floor:
# (column, upper row of the pair) -> values of that row and the next.
COLUMN_DIPS = {("fenwo", 3): {(2, 4): (1.502214, 1.505442)}}


def micro(x):
    return round(x * MICRO)


def mean(values):
    return sum(values) / len(values)


def pinned_points(mesh_set, plane):
    """Element -> value of the points that hold exact values beyond the fixed
    rows: a centre off the floor, and both points of a column dip."""
    target = TARGETS[mesh_set][plane]
    pins = {CENTRE: target.centre} if target.min_element != CENTRE else {}
    for (c, r), pair in COLUMN_DIPS.get((mesh_set, plane), {}).items():
        pins.update({r * COLUMNS + c: pair[0], (r + 1) * COLUMNS + c: pair[1]})
    return pins


def bisect_decreasing(build, aim, low, high):
    """Parameter in [low, high] at which the mean of build(parameter), falling
    as the parameter grows, reaches aim."""
    for _ in range(80):
        middle = (low + high) / 2
        if mean(build(middle)) / MICRO > aim:
            low = middle
        else:
            high = middle
    return build((low + high) / 2)


def edge_blend(centre_row, top_row, bottom_row, blend, spread):
    """Rounded values of v(r, c) = R(c) + (E(c) - R(c)) * h(r) ** (g + k * |c - 8| / 8)
    with g = blend and k = spread."""
    column = DEFAULT_PLANE_0_CENTRE_COLUMN
    floor = column[CENTRE_ROW]
    weight = [(column[r] - floor) / ((column[0] if r < CENTRE_ROW else column[-1]) - floor)
              for r in range(ROWS)]
    values = []
    for r in range(ROWS):
        edge = top_row if r < CENTRE_ROW else bottom_row
        for c in range(COLUMNS):
            w = weight[r] ** (blend + spread * abs(c - CENTRE_COLUMN) / CENTRE_COLUMN)
            values.append(micro(centre_row[c] + (edge[c] - centre_row[c]) * w))
    return values


def default_plane(plane):
    target = TARGETS["default"][plane]
    top0, centre0, bottom0 = (DEFAULT_PLANE_0_ROWS[r] for r in (0, CENTRE_ROW, ROWS - 1))
    if plane == 0:
        def build_plane_0(spread):
            values = edge_blend(centre0, top0, bottom0, 1.0, spread)
            for r, row in DEFAULT_PLANE_0_ROWS.items():
                values[r * COLUMNS:(r + 1) * COLUMNS] = map(micro, row)
            for r, x in enumerate(DEFAULT_PLANE_0_CENTRE_COLUMN):
                values[r * COLUMNS + CENTRE_COLUMN] = micro(x)
            return values

        return bisect_decreasing(build_plane_0, target.mean, -0.9, 3.0)

    centre_row = DEFAULT_CENTRE_ROWS[plane]
    blend = DEFAULT_BLENDS[plane]
    m0, m = centre0[CENTRE_COLUMN], centre_row[CENTRE_COLUMN]
    scale = (target.maximum - m) / (bottom0[-1] - m0)

    def build(sink):
        dip = [1 - sink + sink * ((c - CENTRE_COLUMN) / CENTRE_COLUMN) ** 2 for c in range(COLUMNS)]
        top = [m + scale * blend.top_scale * dip[c] * (top0[c] - m0) for c in range(COLUMNS)]
        bottom = [m + scale * dip[c] * (bottom0[c] - m0) for c in range(COLUMNS)]
        return edge_blend(centre_row, top, bottom, blend.blend, 0.0)

    return bisect_decreasing(build, target.mean, -1.0, 0.95)


def bowl_plane(mesh_set, plane):
    target = TARGETS[mesh_set][plane]
    bowl = BOWLS[mesh_set][plane]
    floor_row = bowl.floor_row
    pins = pinned_points(mesh_set, plane)

    def reach(r, c):
        """X(c) + Y(r)."""
        x = (c - CENTRE_COLUMN) / CENTRE_COLUMN
        side = bowl.left if x < 0 else bowl.right
        level = side[0] * abs(x) ** side[1]
        if r < floor_row:
            level += bowl.top[0] * ((floor_row - r) / floor_row) ** bowl.top[1]
        elif r > floor_row:
            level += bowl.bottom[0] * ((r - floor_row) / (ROWS - 1 - floor_row)) ** bowl.bottom[1]
        return level

    peak = reach(*divmod(target.max_element, COLUMNS))
    floor = target.minimum
    rise = target.maximum - floor

    def build(gamma):
        values = [micro(floor + rise * (reach(r, c) / peak) ** gamma)
                  for r in range(ROWS) for c in range(COLUMNS)]
        for element, x in pins.items():
            values[element] = micro(x)
        return values

    return bisect_decreasing(build, bowl.aim, 0.3, 3.0)


def reaching_mean(mesh_set, plane, values):
    """The plane's values, once its fit has reached the plane's mean to three decimals."""
    aim = TARGETS[mesh_set][plane].mean
    reached = mean(values) / MICRO
    if f"{reached:.3f}" != f"{aim:.3f}":
        raise tablegen.BuildError(f"{mesh_set} plane_{plane}: the fit reaches a mean of {reached:.6f}, "
                                  f"not {aim:.3f}")
    return values


def generate():
    meshes = {"default": [reaching_mean("default", p, default_plane(p)) for p in range(PLANES)]}
    for mesh_set in SETS[1:]:
        meshes[mesh_set] = [reaching_mean(mesh_set, p, bowl_plane(mesh_set, p)) for p in range(PLANES)]
    return meshes


def build_entries():
    entries = []
    for mesh_set, planes in generate().items():
        users = mesh_set + (f" and {SHARED_WITH[mesh_set]}" if mesh_set in SHARED_WITH else "")
        for plane, values in enumerate(planes):
            rows = [[x / MICRO for x in values[r * COLUMNS:(r + 1) * COLUMNS]] for r in range(ROWS)]
            comment = [f"The {mesh_set} set, used by {users}."] if plane == 0 else []
            entries.append(tablegen.Entry(f"{mesh_set}_plane_{plane}", rows, comment))
    return entries


ABOUT = [
    "Lens-shading gain meshes: four planes of 13 rows of 17 gains for each of the four mesh sets.  An entry",
    "SET_plane_N fills shading_meshes[0..4].plane_N of every variant that uses the set.",
    "tuning/sheets/tables/gen_shading_meshes.py --help tells how they are built.",
]

if __name__ == "__main__":
    sys.exit(tablegen.main(__file__, __doc__, ABOUT, build_entries))
