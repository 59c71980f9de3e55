// SPDX-License-Identifier: Apache-2.0
// The shading mesh of one or more flat captures: per colour plane the robust
// means of a grid of cells, averaged over the flats, a smooth surface through
// them read at the mesh nodes, and each node's gain, the brightest node's value
// over the node's, rounded to six decimals (so each plane's smallest gain is 1.0).
#pragma once

#include <array>
#include <vector>

#include "tools/calibrate/mesh_grid.h"
#include "tools/calibrate/plane_statistics.h"
#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

/* A flat with more than this share of a plane's samples clipped is refused. */
inline constexpr double MOST_CLIPPED_SHARE = 0.001;
/* A flat whose centre lies below this share of the white level is refused. */
inline constexpr double LEAST_CENTRE_SHARE = 0.05;

/**
 * struct plane_shading - what the calibration found on one storage plane.
 * @cells: the cells' positions and means, averaged over the flats
 * @fit:   the fitted surface at each cell
 * @nodes: the fitted surface at the nodes, storage order
 * @gains: the gains, storage order
 */
struct plane_shading {
    std::vector<area_mean> cells;
    std::vector<double> fit;
    mesh_plane nodes{};
    mesh_plane gains{};
};

struct shading_result {
    std::size_t width = 0;
    std::size_t height = 0;
    std::array<plane_shading, 4> planes;  // storage order
};

/* Measures one flat: the cell means of each pattern position. Refuses (capture_error) a clipped or dark flat.
 */
struct flat_cells {
    std::array<std::vector<area_mean>, 4> positions;
};
flat_cells measure_flat(const raw_capture& flat);

/* The mesh of flats measured alike (same size and pattern, checked by the caller). */
shading_result fit_shading(const std::vector<flat_cells>& flats, const raw_capture& first,
                           const mesh_conventions& conventions);

/* The gain rounded as the sheets keep it: six decimals. */
double six_decimals(double value);

}  // namespace velsora::calibrate
