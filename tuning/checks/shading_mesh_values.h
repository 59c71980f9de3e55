// The shape every lens-shading gain plane keeps: a bowl, lowest at or next to
// the centre point, rising strictly toward every edge, highest at a corner;
// and where each variant's planes have their lowest and highest gains.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tuning/checks/byte_checks.h"
#include "tuning/shading_meshes.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"

namespace velsora::checks::mesh_shape {

using checks::same_bytes;

using plane = float[SHADING_MESH_POINTS];

inline constexpr std::size_t NO_STEP = SHADING_MESH_POINTS;

constexpr bool is_corner(std::size_t element) {
    return element == 0 || element == SHADING_MESH_COLUMNS - 1 ||
           element == SHADING_MESH_POINTS - SHADING_MESH_COLUMNS || element == SHADING_MESH_POINTS - 1;
}

constexpr bool at_least_one(const plane& gains) {
    return std::ranges::all_of(gains, [](float gain) { return gain >= 1.0f; });
}

/* Whether the gain at the element lies strictly below every other gain of the plane. */
constexpr bool alone_lowest_at(const plane& gains, std::size_t element) {
    for (std::size_t e = 0; e < SHADING_MESH_POINTS; ++e) {
        if (e != element && !(gains[e] > gains[element])) return false;
    }
    return true;
}

constexpr bool alone_highest_at(const plane& gains, std::size_t element) {
    for (std::size_t e = 0; e < SHADING_MESH_POINTS; ++e) {
        if (e != element && !(gains[e] < gains[element])) return false;
    }
    return true;
}

/* One row or one column of a plane: points first, first + stride, ... */
struct line {
    std::size_t first;
    std::size_t stride;
    std::size_t length;
};

constexpr line row(std::size_t r) {
    return {r * SHADING_MESH_COLUMNS, 1, SHADING_MESH_COLUMNS};
}
constexpr line column(std::size_t c) {
    return {c, SHADING_MESH_COLUMNS, SHADING_MESH_ROWS};
}

/*
 * Whether the line has a single lowest point, at a position in floor_first..
 * floor_last, and rises strictly from it toward both ends, so that no two
 * neighbours are equal.  The step from position reversed to the next one
 * (NO_STEP: none) must instead go strictly the other way.
 */
constexpr bool is_bowl(const plane& gains, line l, std::size_t floor_first, std::size_t floor_last,
                       std::size_t reversed = NO_STEP) {
    auto at = [&](std::size_t i) { return gains[l.first + i * l.stride]; };
    std::size_t lowest = 0;
    std::size_t lowest_count = 0;
    for (std::size_t i = 0; i < l.length; ++i) {
        if (at(i) < at(lowest)) {
            lowest = i;
            lowest_count = 0;
        }
        lowest_count += at(i) == at(lowest);
    }
    if (lowest_count != 1 || lowest < floor_first || lowest > floor_last) return false;
    for (std::size_t i = 0; i + 1 < l.length; ++i) {
        const bool outward = i < lowest ? at(i) > at(i + 1) : at(i + 1) > at(i);
        const bool inward = i < lowest ? at(i) < at(i + 1) : at(i + 1) < at(i);
        if (!(i == reversed ? inward : outward)) return false;
    }
    return true;
}

/* Every row a bowl with its lowest point in column 7, 8 or 9. */
constexpr bool rows_are_bowls(const plane& gains) {
    for (std::size_t r = 0; r < SHADING_MESH_ROWS; ++r) {
        if (!is_bowl(gains, row(r), 7, 9)) return false;
    }
    return true;
}

/*
 * Every column a bowl with its lowest point in row 5, 6 or 7; in the
 * column reversed_column the step from row reversed_row to the next goes
 * the other way.
 */
constexpr bool columns_are_bowls(const plane& gains, std::size_t reversed_column = NO_STEP,
                                 std::size_t reversed_row = NO_STEP) {
    for (std::size_t c = 0; c < SHADING_MESH_COLUMNS; ++c) {
        if (!is_bowl(gains, column(c), 5, 7, c == reversed_column ? reversed_row : NO_STEP)) return false;
    }
    return true;
}

constexpr double mean(const plane& gains) {
    double sum = 0;
    for (float gain : gains) sum += gain;
    return sum / SHADING_MESH_POINTS;
}

/* plane_0 highest by mean, plane_1 and plane_2 together below it, plane_3 lowest. */
constexpr bool planes_in_mean_order(const shading_mesh_record& record) {
    const double middle_high = std::max(mean(record.plane_1), mean(record.plane_2));
    const double middle_low = std::min(mean(record.plane_1), mean(record.plane_2));
    return mean(record.plane_0) > middle_high && middle_low > mean(record.plane_3);
}

/* Whether the smallest gain of every plane lies in low..high. */
constexpr bool lowest_gains_within(const shading_mesh_record& record, float low, float high) {
    for (const plane* gains : {&record.plane_0, &record.plane_1, &record.plane_2, &record.plane_3}) {
        const float lowest = std::ranges::min(*gains);
        if (lowest < low || lowest > high) return false;
    }
    return true;
}

constexpr bool counts_every_point(const sections::shading_meshes& meshes) {
    return std::ranges::all_of(meshes.records, [](const shading_mesh_record& record) {
        return record.point_count == static_cast<std::int32_t>(SHADING_MESH_POINTS);
    });
}

constexpr bool records_byte_identical(const sections::shading_meshes& meshes) {
    return std::ranges::all_of(meshes.records, [&](const shading_mesh_record& record) {
        return same_bytes(record, meshes.records[0]);
    });
}

/*
 * The records of a set and the smallest gain of its planes (low..high).  The
 * plane checks below then need to look at the first record only.
 */
#define VELSORA_MESH_SET(v, low, high)                                                        \
    static_assert(counts_every_point(variants::v.shading_meshes),                             \
                  #v ".shading_meshes: point_count not 221");                                 \
    static_assert(records_byte_identical(variants::v.shading_meshes),                         \
                  #v ".shading_meshes: records not byte-identical");                          \
    static_assert(planes_in_mean_order(variants::v.shading_meshes.records[0]),                \
                  #v ".shading_meshes: plane means not ordered plane_0, plane_1/2, plane_3"); \
    static_assert(lowest_gains_within(variants::v.shading_meshes.records[0], low, high),      \
                  #v ".shading_meshes: smallest gain of a plane outside " #low ".." #high)

/*
 * One plane: its single lowest gain at element lowest, its single highest at
 * the corner highest, every row and column a bowl; the optional column and
 * row name the one step of a column that falls on its way out.
 */
#define VELSORA_MESH_PLANE(v, p, lowest, highest, ...)                                                    \
    static_assert(at_least_one(variants::v.shading_meshes.records[0].plane_##p),                          \
                  #v ".shading_meshes plane_" #p ": a gain below 1.0");                                   \
    static_assert(alone_lowest_at(variants::v.shading_meshes.records[0].plane_##p, lowest),               \
                  #v ".shading_meshes plane_" #p ": smallest gain not alone at element " #lowest);        \
    static_assert(                                                                                        \
        is_corner(highest) && alone_highest_at(variants::v.shading_meshes.records[0].plane_##p, highest), \
        #v ".shading_meshes plane_" #p ": largest gain not alone at corner " #highest);                   \
    static_assert(rows_are_bowls(variants::v.shading_meshes.records[0].plane_##p),                        \
                  #v ".shading_meshes plane_" #p                                                          \
                     ": a row without one lowest point in columns 7..9 and a strict rise to both ends");  \
    static_assert(                                                                                        \
        columns_are_bowls(variants::v.shading_meshes.records[0].plane_##p __VA_OPT__(, ) __VA_ARGS__),    \
        #v ".shading_meshes plane_" #p                                                                    \
           ": a column without one lowest point in rows 5..7 and a strict rise to both ends")

VELSORA_MESH_SET(default_variant, 1.007849f, 1.018304f);
VELSORA_MESH_PLANE(default_variant, 0, 110, 220);
VELSORA_MESH_PLANE(default_variant, 1, 110, 220);
VELSORA_MESH_PLANE(default_variant, 2, 110, 220);
VELSORA_MESH_PLANE(default_variant, 3, 110, 220);

VELSORA_MESH_SET(kestrimond_variant, 1.0f, 1.0f);
VELSORA_MESH_PLANE(kestrimond_variant, 0, 110, 0);
VELSORA_MESH_PLANE(kestrimond_variant, 1, 110, 204);
VELSORA_MESH_PLANE(kestrimond_variant, 2, 110, 204);
VELSORA_MESH_PLANE(kestrimond_variant, 3, 110, 16);

VELSORA_MESH_SET(wendora_variant, 1.0f, 1.0f);
VELSORA_MESH_PLANE(wendora_variant, 0, 110, 220);
VELSORA_MESH_PLANE(wendora_variant, 1, 110, 220);
VELSORA_MESH_PLANE(wendora_variant, 2, 110, 220);
VELSORA_MESH_PLANE(wendora_variant, 3, 127, 16);

VELSORA_MESH_SET(fenwo_variant, 1.007849f, 1.018304f);
VELSORA_MESH_PLANE(fenwo_variant, 0, 110, 220);
VELSORA_MESH_PLANE(fenwo_variant, 1, 110, 16);
VELSORA_MESH_PLANE(fenwo_variant, 2, 110, 0);
VELSORA_MESH_PLANE(fenwo_variant, 3, 110, 220, 2, 4);

VELSORA_MESH_SET(pelta_variant, 1.007849f, 1.018304f);
VELSORA_MESH_PLANE(pelta_variant, 0, 110, 220);
VELSORA_MESH_PLANE(pelta_variant, 1, 110, 16);
VELSORA_MESH_PLANE(pelta_variant, 2, 110, 0);
VELSORA_MESH_PLANE(pelta_variant, 3, 110, 220, 2, 4);

VELSORA_MESH_SET(dask_variant, 1.0f, 1.0f);
VELSORA_MESH_PLANE(dask_variant, 0, 110, 220);
VELSORA_MESH_PLANE(dask_variant, 1, 110, 220);
VELSORA_MESH_PLANE(dask_variant, 2, 110, 220);
VELSORA_MESH_PLANE(dask_variant, 3, 127, 16);

#undef VELSORA_MESH_PLANE
#undef VELSORA_MESH_SET

}  // namespace velsora::checks::mesh_shape
