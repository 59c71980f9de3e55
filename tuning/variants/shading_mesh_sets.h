// The four lens-shading mesh sets of the variants.  Each variant's section
// holds one generated set (tools/gen_shading_meshes.py) in all five records;
// wendora's set is also dask's, fenwo's also pelta's.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tuning/shading_meshes.h"
#include "tuning/variants/shading_mesh_shape.h"
#include "tuning/variants/tables/shading_meshes.h"

namespace velsora::variants {

using shading_planes = float[SHADING_MESH_PLANES][SHADING_MESH_POINTS];

/* A record that holds the planes of a generated table, each with its full point count. */
constexpr shading_mesh_record shading_mesh(const shading_planes& planes) {
    shading_mesh_record record{};
    record.point_count = static_cast<std::int32_t>(SHADING_MESH_POINTS);
    std::ranges::copy(planes[0], record.plane_0);
    std::ranges::copy(planes[1], record.plane_1);
    std::ranges::copy(planes[2], record.plane_2);
    std::ranges::copy(planes[3], record.plane_3);
    return record;
}

/* The section: the same mesh in every record. */
constexpr sections::shading_meshes shading_meshes_of(const shading_planes& planes) {
    sections::shading_meshes meshes{};
    std::ranges::fill(meshes.records, shading_mesh(planes));
    return meshes;
}

inline constexpr sections::shading_meshes default_shading_meshes = shading_meshes_of(tables::shading_default);
inline constexpr sections::shading_meshes kestrimond_shading_meshes =
    shading_meshes_of(tables::shading_kestrimond);
inline constexpr sections::shading_meshes wendora_shading_meshes = shading_meshes_of(tables::shading_wendora);
inline constexpr sections::shading_meshes fenwo_shading_meshes = shading_meshes_of(tables::shading_fenwo);

namespace mesh_shape {

/*
 * The records of a set and the smallest gain of its planes (low..high).  The
 * plane checks below then need to look at the first record only.
 */
#define VELSORA_MESH_SET(set, low, high)                                                                  \
    static_assert(counts_every_point(set##_shading_meshes), #set " shading_meshes: point_count not 221"); \
    static_assert(records_byte_identical(set##_shading_meshes),                                           \
                  #set " shading_meshes: records not byte-identical");                                    \
    static_assert(planes_in_mean_order(set##_shading_meshes.records[0]),                                  \
                  #set " shading_meshes: plane means not ordered plane_0, plane_1/2, plane_3");           \
    static_assert(lowest_gains_within(set##_shading_meshes.records[0], low, high),                        \
                  #set " shading_meshes: smallest gain of a plane outside " #low ".." #high)

/*
 * One plane: its single lowest gain at element lowest, its single highest at
 * the corner highest, every row and column a bowl; the optional column and
 * row name the one step of a column that falls on its way out.
 */
#define VELSORA_MESH_PLANE(set, p, lowest, highest, ...)                                                   \
    static_assert(at_least_one(set##_shading_meshes.records[0].plane_##p),                                 \
                  #set " plane_" #p ": a gain below 1.0");                                                 \
    static_assert(alone_lowest_at(set##_shading_meshes.records[0].plane_##p, lowest),                      \
                  #set " plane_" #p ": smallest gain not alone at element " #lowest);                      \
    static_assert(                                                                                         \
        is_corner(highest) && alone_highest_at(set##_shading_meshes.records[0].plane_##p, highest),        \
        #set " plane_" #p ": largest gain not alone at corner " #highest);                                 \
    static_assert(rows_are_bowls(set##_shading_meshes.records[0].plane_##p),                               \
                  #set " plane_" #p                                                                        \
                       ": a row without one lowest point in columns 7..9 and a strict rise to both ends"); \
    static_assert(columns_are_bowls(set##_shading_meshes.records[0].plane_##p __VA_OPT__(, ) __VA_ARGS__), \
                  #set " plane_" #p                                                                        \
                       ": a column without one lowest point in rows 5..7 and a strict rise to both ends")

VELSORA_MESH_SET(default, 1.007849f, 1.018304f);
VELSORA_MESH_PLANE(default, 0, 110, 220);
VELSORA_MESH_PLANE(default, 1, 110, 220);
VELSORA_MESH_PLANE(default, 2, 110, 220);
VELSORA_MESH_PLANE(default, 3, 110, 220);

VELSORA_MESH_SET(kestrimond, 1.0f, 1.0f);
VELSORA_MESH_PLANE(kestrimond, 0, 110, 0);
VELSORA_MESH_PLANE(kestrimond, 1, 110, 204);
VELSORA_MESH_PLANE(kestrimond, 2, 110, 204);
VELSORA_MESH_PLANE(kestrimond, 3, 110, 16);

VELSORA_MESH_SET(wendora, 1.0f, 1.0f);
VELSORA_MESH_PLANE(wendora, 0, 110, 220);
VELSORA_MESH_PLANE(wendora, 1, 110, 220);
VELSORA_MESH_PLANE(wendora, 2, 110, 220);
VELSORA_MESH_PLANE(wendora, 3, 127, 16);

VELSORA_MESH_SET(fenwo, 1.007849f, 1.018304f);
VELSORA_MESH_PLANE(fenwo, 0, 110, 220);
VELSORA_MESH_PLANE(fenwo, 1, 110, 16);
VELSORA_MESH_PLANE(fenwo, 2, 110, 0);
VELSORA_MESH_PLANE(fenwo, 3, 110, 220, 2, 4);

#undef VELSORA_MESH_PLANE
#undef VELSORA_MESH_SET

}  // namespace mesh_shape

}  // namespace velsora::variants
