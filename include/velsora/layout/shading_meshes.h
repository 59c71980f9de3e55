// SPDX-License-Identifier: Apache-2.0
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
 * struct shading_mesh_record - one lens-shading correction: a gain for each
 * position of a grid laid over the image.
 *
 * Every plane holds SHADING_MESH_POINTS gain factors (1.0 leaves a pixel
 * unchanged), row after row: the point in row r (0..12) and column c (0..16)
 * is element 17 * r + c.  Elements 0, 16, 204 and 220 are the corners, the
 * centre point (row 6, column 8) is element 110.  Which colour channel each
 * plane serves, which image corner element 0 stands for and how the host
 * fills in between grid points is not known.
 *
 * @point_count: number of grid points in each plane
 * @plane_0:     gains of plane 0; shown in rows of SHADING_MESH_COLUMNS
 * @plane_1:     gains of plane 1; shown in rows of SHADING_MESH_COLUMNS
 * @plane_2:     gains of plane 2; shown in rows of SHADING_MESH_COLUMNS
 * @plane_3:     gains of plane 3; shown in rows of SHADING_MESH_COLUMNS
 */
struct shading_mesh_record {
    std::int32_t point_count;
    float plane_0[SHADING_MESH_POINTS];
    float plane_1[SHADING_MESH_POINTS];
    float plane_2[SHADING_MESH_POINTS];
    float plane_3[SHADING_MESH_POINTS];
};
static_assert(offsetof(shading_mesh_record, plane_0) == 4);
static_assert(offsetof(shading_mesh_record, plane_1) == 888);
static_assert(offsetof(shading_mesh_record, plane_2) == 1772);
static_assert(offsetof(shading_mesh_record, plane_3) == 2656);
static_assert(sizeof(shading_mesh_record) == 3540 && alignof(shading_mesh_record) == 4);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct shading_meshes - the lens-shading gain meshes, packed with no gap.
 *
 * @records: SHADING_MESH_RECORDS meshes; which one the host applies under
 *           which conditions is not known
 */
struct shading_meshes {
    shading_mesh_record records[SHADING_MESH_RECORDS];
};
static_assert(sizeof(shading_meshes) == 17700);

}  // namespace velsora::sections
