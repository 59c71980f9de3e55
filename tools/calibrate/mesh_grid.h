// SPDX-License-Identifier: Apache-2.0
// Where the 13x17 nodes of a shading mesh stand on a capture, which corner
// element 0 is, and which colour plane each of the four planes serves: the
// conventions the data does not state, each an option of the calibrations.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

inline constexpr std::size_t MESH_ROWS = 13;
inline constexpr std::size_t MESH_COLUMNS = 17;
inline constexpr std::size_t MESH_NODES = MESH_ROWS * MESH_COLUMNS;

/* One plane of a mesh, row after row in storage order. */
using mesh_plane = std::array<double, MESH_NODES>;
/* The four planes in storage order (plane_0 first). */
using mesh_planes = std::array<mesh_plane, 4>;

/**
 * struct mesh_conventions - how a mesh lies on the active area.
 * @cells:  nodes at the centres of 13x17 cells (--grid cells) instead of
 *          spread from edge to edge, node (r, c) at x = c(W-1)/16,
 *          y = r(H-1)/12 (--grid vertices)
 * @flip_x: element 0 on the right (--origin top-right, bottom-right)
 * @flip_y: element 0 at the bottom (--origin bottom-left, bottom-right)
 * @planes: the plane each of plane_0..plane_3 serves: R, Gr, Gb, B
 */
struct mesh_conventions {
    bool cells = false;
    bool flip_x = false;
    bool flip_y = false;
    std::array<std::string, 4> planes{"R", "Gr", "Gb", "B"};
};

/* Parses --grid, --origin and --planes; throws std::invalid_argument with the message. */
mesh_conventions conventions_from(const std::string& grid, const std::string& origin,
                                  const std::string& planes);

/* Where the node of storage row r, column c stands in the active area, in samples. */
struct node_place {
    double x;
    double y;
};
node_place node_position(const mesh_conventions& conventions, std::size_t width, std::size_t height,
                         std::size_t row, std::size_t column);

/* The mesh's gain at a point of the active area: bilinear between the nodes, the edge nodes held beyond them.
 */
double gain_at(const mesh_plane& plane, const mesh_conventions& conventions, std::size_t width,
               std::size_t height, double x, double y);

/* The storage plane (0..3) that serves the pattern's position. */
std::size_t storage_plane(const mesh_conventions& conventions, const filter_pattern& pattern,
                          std::size_t position);

}  // namespace velsora::calibrate
