// SPDX-License-Identifier: Apache-2.0
// Properties of the lens-shading gain meshes (include/velsora/layout/shading_meshes.h): every
// plane a bowl of gains, lowest at or next to the centre point, rising
// strictly toward every edge and highest at a corner. Records 1..4 repeat
// record 0, so the shape of the planes is read in record 0.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::shading_meshes {

using plane = float[SHADING_MESH_POINTS];

inline constexpr auto point_counts =
    VELSORA_FIELDS(shading_meshes.records[i].point_count, SHADING_MESH_RECORDS);
/* Plane p of every record, for the records that repeat record 0. */
inline constexpr std::array record_planes = {
    VELSORA_FIELDS(shading_meshes.records[i].plane_0, SHADING_MESH_RECORDS),
    VELSORA_FIELDS(shading_meshes.records[i].plane_1, SHADING_MESH_RECORDS),
    VELSORA_FIELDS(shading_meshes.records[i].plane_2, SHADING_MESH_RECORDS),
    VELSORA_FIELDS(shading_meshes.records[i].plane_3, SHADING_MESH_RECORDS),
};
static_assert(record_planes.size() == SHADING_MESH_PLANES);
inline constexpr auto meshes =
    fields_of(point_counts, record_planes[0], record_planes[1], record_planes[2], record_planes[3]);
/* planes(block, p) is plane p of record 0. */
inline constexpr auto planes =
    join(VELSORA_FIELD(shading_meshes.records[0].plane_0), VELSORA_FIELD(shading_meshes.records[0].plane_1),
         VELSORA_FIELD(shading_meshes.records[0].plane_2), VELSORA_FIELD(shading_meshes.records[0].plane_3));
/* plane_1 and plane_2, the two middle planes. */
inline constexpr auto middle_planes = pick(planes, {1, 2});

/* The highest gain each plane may reach; the lowest is 1.0 in every plane. */
inline constexpr float PLANE_TOPS[SHADING_MESH_PLANES] = {3.074544f, 2.793577f, 2.731111f, 2.470232f};
/* The lowest gain of a plane: 1.0, or a little above. */
inline constexpr float FLOOR_TOP = 1.018304f;
/* Where the lowest gain of a row, and of a column, may lie: at the centre column or row, or next to it. */
inline constexpr std::size_t FLOOR_COLUMNS[] = {7, 9};
inline constexpr std::size_t FLOOR_ROWS[] = {5, 7};
inline constexpr std::size_t CORNERS[] = {
    0, SHADING_MESH_COLUMNS - 1, SHADING_MESH_POINTS - SHADING_MESH_COLUMNS, SHADING_MESH_POINTS - 1};
/* The plane in which one step of one column may fall on its way out from the column's lowest point. */
inline constexpr std::size_t PLANE_WITH_A_FALLING_STEP = 3;
/* Mean distance of neighbours along rows and columns, and of points 13 apart (the grid misread). */
inline constexpr double STEP_LOW = 0.08;
inline constexpr double STEP_HIGH = 0.17;
inline constexpr std::size_t MISREAD_ROW = 13;
inline constexpr double MISREAD_STEP_LOW = 0.25;
inline constexpr double MISREAD_STEP_HIGH = 0.55;
/* Mean distance of each gain to its mirror image across the centre column, and across the centre row. */
inline constexpr double MIRROR_LOW = 0.01;
inline constexpr double MIRROR_HIGH = 0.09;
/* Mean and largest distance of plane_1 and plane_2 at the same point; the mean distance of other pairs. */
inline constexpr double NEAR_PAIR_LOW = 0.013;
inline constexpr double NEAR_PAIR_HIGH = 0.030;
inline constexpr double NEAR_PAIR_MAX = 0.118;
inline constexpr double FAR_PAIR_LOW = 0.078;
inline constexpr double FAR_PAIR_HIGH = 0.269;

/* One row or one column of a plane: points first, first + stride, ... */
struct line {
    std::size_t first;
    std::size_t stride;
    std::size_t length;

    constexpr std::size_t point(std::size_t i) const { return first + i * stride; }
};

constexpr line row(std::size_t r) {
    return {r * SHADING_MESH_COLUMNS, 1, SHADING_MESH_COLUMNS};
}
constexpr line column(std::size_t c) {
    return {c, SHADING_MESH_COLUMNS, SHADING_MESH_ROWS};
}

/* The position of the single lowest point of the line, or the line's length where two share it. */
constexpr std::size_t single_lowest(const plane& gains, line l) {
    std::size_t lowest = 0;
    std::size_t ties = 0;
    for (std::size_t i = 1; i < l.length; ++i) {
        if (gains[l.point(i)] < gains[l.point(lowest)]) {
            lowest = i;
            ties = 0;
        } else if (gains[l.point(i)] == gains[l.point(lowest)]) {
            ++ties;
        }
    }
    return ties == 0 ? lowest : l.length;
}

/*
 * Calls step_falls(point) for every point of the line that does not lie
 * strictly above its neighbour toward the line's lowest point, and reports
 * the lowest point where it is not single or lies outside floor_first ..
 * floor_last.
 */
template <class Group, class StepFalls>
constexpr void bowl(report& r, const Group& group, std::size_t k, const plane& gains, line l,
                    const std::size_t (&floor)[2], StepFalls step_falls) {
    const std::size_t lowest = single_lowest(gains, l);
    if (lowest == l.length || lowest < floor[0] || lowest > floor[1]) {
        r.cells(group, k, l.point(lowest == l.length ? 0 : lowest));
        return;
    }
    for (std::size_t i = 0; i < l.length; ++i) {
        if (i == lowest) continue;
        const std::size_t inward = i < lowest ? i + 1 : i - 1;
        if (!(gains[l.point(i)] > gains[l.point(inward)])) step_falls(l.point(i));
    }
}

constexpr double mean(const plane& gains) {
    double total = 0;
    for (float gain : gains) total += gain;
    return total / SHADING_MESH_POINTS;
}

/* Mean distance between point e and point e + stride over the points e admitted. */
template <class Admit>
constexpr double mean_step(const plane& gains, std::size_t stride, Admit admit) {
    double total = 0;
    std::size_t steps = 0;
    for (std::size_t e = 0; e + stride < SHADING_MESH_POINTS; ++e) {
        if (!admit(e)) continue;
        total += distance(gains[e], gains[e + stride]);
        ++steps;
    }
    return total / static_cast<double>(steps);
}

/* Mean distance of each point to the point mirrored across the centre column (or centre row). */
constexpr double mirror_distance(const plane& gains, bool across_row) {
    double total = 0;
    std::size_t pairs = 0;
    for (std::size_t r = 0; r < SHADING_MESH_ROWS; ++r) {
        for (std::size_t c = 0; c < SHADING_MESH_COLUMNS; ++c) {
            const bool first_half = across_row ? r < SHADING_MESH_ROWS / 2 : c < SHADING_MESH_COLUMNS / 2;
            if (!first_half) continue;
            const std::size_t mirror = across_row ? (SHADING_MESH_ROWS - 1 - r) * SHADING_MESH_COLUMNS + c
                                                  : r * SHADING_MESH_COLUMNS + SHADING_MESH_COLUMNS - 1 - c;
            total += distance(gains[r * SHADING_MESH_COLUMNS + c], gains[mirror]);
            ++pairs;
        }
    }
    return total / static_cast<double>(pairs);
}

/* Mean and largest distance of two planes at the same points. */
struct pair_distance {
    double mean;
    double largest;
};

constexpr pair_distance distance_of(const plane& a, const plane& b) {
    pair_distance d{0, 0};
    for (std::size_t e = 0; e < SHADING_MESH_POINTS; ++e) {
        const double apart = distance(a[e], b[e]);
        d.mean += apart;
        d.largest = apart > d.largest || apart != apart ? apart : d.largest;
    }
    d.mean /= SHADING_MESH_POINTS;
    return d;
}

/* Whether the float32 is the one nearest to a number of six decimals. */
constexpr bool six_decimals(float gain) {
    if (!(gain > -1000.0f && gain < 1000.0f)) return false;
    const double scaled = double{gain} * 1e6;
    const auto micro = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
    return static_cast<float>(static_cast<double>(micro) / 1e6) == gain;
}

/* Calls check(p, gains) for every plane of record 0. */
template <class Check>
constexpr void each_plane(const zsl_tuning_block& b, Check check) {
    for (std::size_t p = 0; p < SHADING_MESH_PLANES; ++p) check(p, planes(b, p));
}

/* Reports the plane as a whole where the measure lies outside low .. high. */
template <class Measure>
constexpr void plane_measure(const zsl_tuning_block& b, report& r, double low, double high, Measure measure) {
    each_plane(b, [&](std::size_t p, const plane& gains) {
        const double value = measure(gains);
        if (!within(value, low, high)) r.measured(planes, p, 0, SHADING_MESH_POINTS, value);
    });
}

inline constexpr property table[] = {
    {"mesh records count every point", point_counts.fields,
     "point_count of every record is 221, the points of a 13 x 17 grid", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < point_counts.size(); ++k) {
             if (point_counts(b, k) != static_cast<std::int32_t>(SHADING_MESH_POINTS))
                 r.cells(point_counts, k, 0);
         }
     }},
    {"mesh records repeat record 0", meshes, "records 1..4 of shading_meshes hold the bytes of record 0",
     why::copy,
     [](const zsl_tuning_block& b, report& r) {
         repeat_the_first(r, b, point_counts);
         for (const auto& group : record_planes) repeat_the_first(r, b, group);
     }},
    {"mesh gains at least 1.0", planes.fields, "every gain is 1.0 or more: a mesh only brightens",
     "a mesh only brightens: a gain is the brightest node over the node's value, so the smallest is 1.0",
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             for (std::size_t e = 0; e < SHADING_MESH_POINTS; ++e) {
                 if (!(gains[e] >= 1.0f)) r.cells(planes, p, e);
             }
         });
     }},
    {"mesh gains have six decimals", planes.fields,
     "every gain is the float32 nearest to a number of six decimals", why::one_spelling,
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             for (std::size_t e = 0; e < SHADING_MESH_POINTS; ++e) {
                 if (!six_decimals(gains[e])) r.cells(planes, p, e);
             }
         });
     }},
    {"mesh floor alone near the centre", planes.fields,
     "the lowest gain of a plane is held by one point in rows 5..7 and columns 7..9", why::mesh_shape,
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             const std::size_t lowest = single_lowest(gains, {0, 1, SHADING_MESH_POINTS});
             const std::size_t at = lowest == SHADING_MESH_POINTS ? 0 : lowest;
             const std::size_t r_at = at / SHADING_MESH_COLUMNS;
             const std::size_t c_at = at % SHADING_MESH_COLUMNS;
             if (lowest == SHADING_MESH_POINTS || !within(r_at, FLOOR_ROWS[0], FLOOR_ROWS[1]) ||
                 !within(c_at, FLOOR_COLUMNS[0], FLOOR_COLUMNS[1]))
                 r.cells(planes, p, at);
         });
     }},
    {"mesh top alone at a corner", planes.fields,
     "the highest gain of a plane is held by one point, a corner of the grid", why::mesh_shape,
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             std::size_t highest = 0;
             std::size_t ties = 0;
             for (std::size_t e = 1; e < SHADING_MESH_POINTS; ++e) {
                 if (gains[e] > gains[highest]) {
                     highest = e;
                     ties = 0;
                 } else if (gains[e] == gains[highest]) {
                     ++ties;
                 }
             }
             bool corner = false;
             for (std::size_t c : CORNERS) corner = corner || c == highest;
             if (ties != 0 || !corner) r.cells(planes, p, highest);
         });
     }},
    {"mesh rows are bowls", planes.fields,
     "every row has one lowest point, in columns 7..9, and rises strictly from it toward both ends",
     why::mesh_shape,
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             for (std::size_t row_index = 0; row_index < SHADING_MESH_ROWS; ++row_index) {
                 bowl(r, planes, p, gains, row(row_index), FLOOR_COLUMNS,
                      [&](std::size_t point) { r.cells(planes, p, point); });
             }
         });
     }},
    {"mesh columns are bowls", planes.fields,
     "every column has one lowest point, in rows 5..7, and rises strictly from it toward both ends; "
     "in plane_3 one step of one column may fall back",
     why::mesh_shape,
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             std::vector<std::size_t> falling;
             for (std::size_t c = 0; c < SHADING_MESH_COLUMNS; ++c) {
                 bowl(r, planes, p, gains, column(c), FLOOR_ROWS,
                      [&](std::size_t point) { falling.push_back(point); });
             }
             if (falling.size() > (p == PLANE_WITH_A_FALLING_STEP ? 1 : 0)) {
                 for (std::size_t point : falling) r.cells(planes, p, point);
             }
         });
     }},
};

/* Figures of the approved meshes: a calibrated mesh may depart from them, and approve-tuning accepts it. */
inline constexpr property facts[] = {
    {"mesh gains within their plane's range", planes.fields,
     "every gain lies in 1.0 .. 3.074544 in plane_0, 2.793577 in plane_1, 2.731111 in plane_2, "
     "2.470232 in plane_3",
     "today's lens; another lens shades more or less",
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             for (std::size_t e = 0; e < SHADING_MESH_POINTS; ++e) {
                 if (!within(gains[e], 1.0f, PLANE_TOPS[p])) r.cells(planes, p, e);
             }
         });
     }},
    {"mesh floor near 1.0", planes.fields, "the lowest gain of every plane lies in 1.0 .. 1.018304",
     "today's meshes; a typed mesh may start a little above 1.0",
     [](const zsl_tuning_block& b, report& r) {
         each_plane(b, [&](std::size_t p, const plane& gains) {
             const std::size_t at =
                 static_cast<std::size_t>(std::min_element(gains, gains + SHADING_MESH_POINTS) - gains);
             if (!within(gains[at], 1.0f, FLOOR_TOP)) r.cells(planes, p, at);
         });
     }},
    {"mesh plane means in order", planes.fields,
     "plane_0 has the highest mean gain, plane_1 and plane_2 less, plane_3 the lowest",
     "today's colour planes; the order follows the module's filters",
     [](const zsl_tuning_block& b, report& r) {
         double means[SHADING_MESH_PLANES] = {};
         for (std::size_t p = 0; p < SHADING_MESH_PLANES; ++p) means[p] = mean(planes(b, p));
         for (std::size_t p : {1, 2}) {
             if (!(means[0] > means[p])) r.measured(planes, 0, 0, SHADING_MESH_POINTS, means[0]);
             if (!(means[p] > means[3])) r.measured(planes, 3, 0, SHADING_MESH_POINTS, means[3]);
         }
     }},
    {"mesh steps are even", planes.fields,
     "the mean step between neighbouring gains along the rows and along the columns of a plane lies in "
     "0.08 .. 0.17",
     why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         plane_measure(b, r, STEP_LOW, STEP_HIGH, [](const plane& gains) {
             return mean_step(gains, 1, [](std::size_t e) {
                 return e % SHADING_MESH_COLUMNS != SHADING_MESH_COLUMNS - 1;
             });
         });
         plane_measure(b, r, STEP_LOW, STEP_HIGH, [](const plane& gains) {
             return mean_step(gains, SHADING_MESH_COLUMNS, [](std::size_t) { return true; });
         });
     }},
    {"mesh rows are 17 points wide", planes.fields,
     "gains 13 points apart, neighbours if a row had 13 points, differ by 0.25 .. 0.55 on average",
     why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         plane_measure(b, r, MISREAD_STEP_LOW, MISREAD_STEP_HIGH, [](const plane& gains) {
             return mean_step(gains, MISREAD_ROW, [](std::size_t) { return true; });
         });
     }},
    {"mesh planes are nearly mirrored", planes.fields,
     "a gain and its mirror image across the centre column, and across the centre row, differ by "
     "0.01 .. 0.09 on average",
     "today's lens is nearly centred; a measured one may be off centre",
     [](const zsl_tuning_block& b, report& r) {
         for (bool across_row : {false, true}) {
             plane_measure(b, r, MIRROR_LOW, MIRROR_HIGH,
                           [across_row](const plane& gains) { return mirror_distance(gains, across_row); });
         }
     }},
    {"mesh planes 1 and 2 nearly equal", middle_planes.fields,
     "plane_1 and plane_2 differ by 0.013 .. 0.030 on average and by at most 0.118 at any point",
     why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         const pair_distance d = distance_of(middle_planes(b, 0), middle_planes(b, 1));
         if (!within(d.mean, NEAR_PAIR_LOW, NEAR_PAIR_HIGH))
             r.measured(middle_planes, 1, 0, SHADING_MESH_POINTS, d.mean);
         if (!(d.largest <= NEAR_PAIR_MAX)) r.measured(middle_planes, 1, 0, SHADING_MESH_POINTS, d.largest);
     }},
    {"mesh planes part", planes.fields, "every other pair of planes differs by 0.078 .. 0.269 on average",
     why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t p = 0; p < SHADING_MESH_PLANES; ++p) {
             for (std::size_t q = p + 1; q < SHADING_MESH_PLANES; ++q) {
                 if (p == 1 && q == 2) continue;
                 const double apart = distance_of(planes(b, p), planes(b, q)).mean;
                 if (!within(apart, FAR_PAIR_LOW, FAR_PAIR_HIGH))
                     r.measured(planes, q, 0, SHADING_MESH_POINTS, apart);
             }
         }
     }},
};

}  // namespace velsora::properties::shading_meshes
