// The four lens-shading mesh sets of the variants.  Each variant's section
// holds one generated set (tools/gen_shading_meshes.py) in all five records;
// wendora's set is also dask's, fenwo's also pelta's.
#pragma once

#include <algorithm>
#include <cstdint>

#include "tuning/shading_meshes.h"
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

}  // namespace velsora::variants
