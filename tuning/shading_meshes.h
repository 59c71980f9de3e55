// Lens-shading gain meshes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velsora {

/* The grid every gain plane is laid out on: rows of columns, row after row. */
inline constexpr std::size_t SHADING_MESH_ROWS = 13;
inline constexpr std::size_t SHADING_MESH_COLUMNS = 17;
inline constexpr std::size_t SHADING_MESH_POINTS = SHADING_MESH_ROWS * SHADING_MESH_COLUMNS;
/* Gain planes of one record, plane_0 to plane_3. */
inline constexpr std::size_t SHADING_MESH_PLANES = 4;
/* Records of the shading_meshes section. */
inline constexpr std::size_t SHADING_MESH_RECORDS = 5;

/**
 * struct shading_mesh_record - one lens-shading correction: per-position
 * gains that grow with the distance from the centre of the image.
 *
 * Every plane holds SHADING_MESH_POINTS gain factors (1.0 leaves a pixel
 * unchanged), row after row: the point in row r (0..12) and column c (0..16)
 * is element 17 * r + c.  Elements 0, 16, 204 and 220 are the corners, the
 * centre point (row 6, column 8) is element 110.  In every plane the gains
 * are lowest at or next to the centre, rise toward all four edges and are
 * highest at a corner.
 *
 * @point_count: number of grid points in each plane; SHADING_MESH_POINTS (221)
 * @plane_0:     first gain plane, 1.0 to 3.074544; the highest gains of the four
 * @plane_1:     second gain plane, 1.0 to 2.793577; nearly equal to @plane_2
 * @plane_2:     third gain plane, 1.0 to 2.731111; nearly equal to @plane_1
 * @plane_3:     fourth gain plane, 1.0 to 2.470232; the lowest gains of the four
 */
struct shading_mesh_record {
    std::int32_t point_count;
    float plane_0[SHADING_MESH_POINTS];
    float plane_1[SHADING_MESH_POINTS];
    float plane_2[SHADING_MESH_POINTS];
    float plane_3[SHADING_MESH_POINTS];
};
static_assert(offsetof(shading_mesh_record, plane_0) == 4, "shading_mesh_record.plane_0 follows point_count");
static_assert(offsetof(shading_mesh_record, plane_1) == 888, "shading_mesh_record.plane_1 at +888");
static_assert(offsetof(shading_mesh_record, plane_2) == 1772, "shading_mesh_record.plane_2 at +1772");
static_assert(offsetof(shading_mesh_record, plane_3) == 2656, "shading_mesh_record.plane_3 at +2656");
static_assert(sizeof(shading_mesh_record) == 3540 && alignof(shading_mesh_record) == 4,
              "shading_mesh_record is 3540 bytes, 4-byte aligned");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct shading_meshes - the lens-shading gain meshes, packed with no gap.
 *
 * @records: SHADING_MESH_RECORDS meshes, byte-identical within a variant
 */
struct shading_meshes {
    shading_mesh_record records[SHADING_MESH_RECORDS];
};
static_assert(sizeof(shading_meshes) == 17700, "shading_meshes is five records of 3540 bytes");

}  // namespace velsora::sections
