// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/mesh_grid.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

namespace velsora::calibrate {

// Checks each option against its accepted words before using it, so the result holds one of the
// four corners and each plane name exactly once. storage_plane relies on the latter.
mesh_conventions conventions_from(const std::string& grid, const std::string& origin,
                                  const std::string& planes) {
    mesh_conventions c;
    if (grid != "vertices" && grid != "cells")
        throw std::invalid_argument("--grid takes vertices or cells, not '" + grid + "'");
    c.cells = grid == "cells";
    if (origin != "top-left" && origin != "top-right" && origin != "bottom-left" && origin != "bottom-right")
        throw std::invalid_argument("--origin takes top-left, top-right, bottom-left or bottom-right, not '" +
                                    origin + "'");
    // The check above leaves only four words, so the ending and the beginning settle the two
    // flips: bottom-right sets both.
    c.flip_x = origin.ends_with("right");
    c.flip_y = origin.starts_with("bottom");
    std::istringstream names(planes);
    std::set<std::string> seen;
    std::size_t k = 0;
    for (std::string name; std::getline(names, name, ',');) {
        // The count is tested first, so a fifth name is refused before it could be stored past the
        // array. The insert fails on a name already seen.
        if (k == 4 || (name != "R" && name != "Gr" && name != "Gb" && name != "B") ||
            !seen.insert(name).second)
            throw std::invalid_argument("--planes names R, Gr, Gb and B once each, in storage order; not '" +
                                        planes + "'");
        c.planes[k++] = name;
    }
    // Reached with too few names, an empty option included: "R,Gr,Gb" leaves k at 3.
    if (k != 4)
        throw std::invalid_argument("--planes names R, Gr, Gb and B once each, in storage order; not '" +
                                    planes + "'");
    return c;
}

namespace {

/* The node grid coordinate (0..count-1) of a sample coordinate along one axis of `size` samples. */
double grid_coordinate(bool cells, double at, std::size_t size, std::size_t count) {
    // With cells, sample 49.5 of 1700 gives 50 * 17 / 1700 - 0.5 = 0, the first node. Samples
    // nearer the edge come out below 0, which gain_at clamps.
    return cells ? (at + 0.5) * count / size - 0.5 : at * (count - 1) / (size - 1.0);
}

// The inverse of grid_coordinate. With vertices, node 1 of 17 over 1601 samples stands at 1 * 1600
// / 16 = 100.
double sample_coordinate(bool cells, double node, std::size_t size, std::size_t count) {
    return cells ? (node + 0.5) * size / count - 0.5 : node * (size - 1.0) / (count - 1);
}

}  // namespace

// Turns storage indices into image indices by mirroring the flipped axes, then into samples. With
// flip_x, storage column 0 becomes image column 16.
node_place node_position(const mesh_conventions& c, std::size_t width, std::size_t height, std::size_t row,
                         std::size_t column) {
    const std::size_t image_row = c.flip_y ? MESH_ROWS - 1 - row : row;
    const std::size_t image_column = c.flip_x ? MESH_COLUMNS - 1 - column : column;
    return {sample_coordinate(c.cells, image_column, width, MESH_COLUMNS),
            sample_coordinate(c.cells, image_row, height, MESH_ROWS)};
}

// Goes the other way from node_position: from samples to image grid coordinates, then by mirroring
// to storage coordinates, in which the plane is indexed.
double gain_at(const mesh_plane& plane, const mesh_conventions& c, std::size_t width, std::size_t height,
               double x, double y) {
    double gx = std::clamp(grid_coordinate(c.cells, x, width, MESH_COLUMNS), 0.0, MESH_COLUMNS - 1.0);
    double gy = std::clamp(grid_coordinate(c.cells, y, height, MESH_ROWS), 0.0, MESH_ROWS - 1.0);
    if (c.flip_x) gx = MESH_COLUMNS - 1 - gx;
    if (c.flip_y) gy = MESH_ROWS - 1 - gy;
    // The first node stops one short of the last, so that c0 + 1 exists. At gx = 16, c0 is 15 and
    // fx is 1, which gives column 16 its full weight.
    const std::size_t c0 = std::min<std::size_t>(static_cast<std::size_t>(gx), MESH_COLUMNS - 2);
    const std::size_t r0 = std::min<std::size_t>(static_cast<std::size_t>(gy), MESH_ROWS - 2);
    const double fx = gx - c0;
    const double fy = gy - r0;
    auto at = [&](std::size_t r, std::size_t col) { return plane[r * MESH_COLUMNS + col]; };
    return (1 - fy) * ((1 - fx) * at(r0, c0) + fx * at(r0, c0 + 1)) +
           fy * ((1 - fx) * at(r0 + 1, c0) + fx * at(r0 + 1, c0 + 1));
}

// Matches by name, so the pattern decides which colour stands at the position and the conventions
// decide where its gains are stored.
std::size_t storage_plane(const mesh_conventions& c, const filter_pattern& pattern, std::size_t position) {
    const std::string name = plane_name(pattern, position);
    return std::find(c.planes.begin(), c.planes.end(), name) - c.planes.begin();
}

}  // namespace velsora::calibrate
