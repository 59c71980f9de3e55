// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/shading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/calibrate/surface_fit.h"

namespace velsora::calibrate {

namespace {

/* Cells a plane is measured in: as many as fit with at least MIN_CELL samples a side, up to 48 x 36. */
constexpr std::size_t MOST_CELLS_X = 48;
constexpr std::size_t MOST_CELLS_Y = 36;
// Counted in samples of one plane, which takes every second sample of a row and of a column. A
// cell thus spans at least 16 x 16 samples of the capture.
constexpr std::size_t MIN_CELL = 8;
constexpr std::size_t MIN_CELLS_X = 16;
constexpr std::size_t MIN_CELLS_Y = 12;

std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100 * share);
    return text;
}

// Each edge multiplies before it divides, so one cell's end is the next one's start and the last
// cell ends at the capture's edge. With 48 cells across 1000 samples the first edges fall at 0, 20
// and 41: widths differ by one, but no column is lost. The cells come row by row, the order by
// which fit_shading pairs those of several flats.
std::vector<area_mean> cell_means(const raw_capture& flat, std::size_t position, std::size_t cells_x,
                                  std::size_t cells_y) {
    std::vector<area_mean> cells;
    for (std::size_t j = 0; j < cells_y; ++j) {
        for (std::size_t i = 0; i < cells_x; ++i) {
            const area a{i * flat.width / cells_x, j * flat.height / cells_y, (i + 1) * flat.width / cells_x,
                         (j + 1) * flat.height / cells_y};
            cells.push_back(plane_mean(flat, position, a));
        }
    }
    return cells;
}

}  // namespace

// Halves round away from zero; 1.23456789 becomes 1.234568.
double six_decimals(double value) {
    return std::round(value * 1e6) / 1e6;
}

flat_cells measure_flat(const raw_capture& flat) {
    // A flat of 640x480 gives 640 / 2 / 8 = 40 by 480 / 2 / 8 = 30 cells; from 768x576 on the
    // upper bounds hold.
    const std::size_t cells_x = std::min(MOST_CELLS_X, flat.width / 2 / MIN_CELL);
    const std::size_t cells_y = std::min(MOST_CELLS_Y, flat.height / 2 / MIN_CELL);
    // The smallest grid let through, 16 x 12 = 192 cells, also keeps clear of the 90 points below
    // which smooth_surface throws.
    if (cells_x < MIN_CELLS_X || cells_y < MIN_CELLS_Y)
        throw capture_error(flat.source + ": a flat of " + std::to_string(flat.width) + "x" +
                            std::to_string(flat.height) + " samples is too small; a flat has at least " +
                            std::to_string(2 * MIN_CELL * MIN_CELLS_X) + "x" +
                            std::to_string(2 * MIN_CELL * MIN_CELLS_Y));
    flat_cells measured;
    for (std::size_t p = 0; p < 4; ++p) {
        const std::string plane = plane_name(flat.pattern, p);
        // Clipped samples would pull down the means where the light is strongest, and the gains
        // computed from them would come out too small.
        const double clipped = clipped_share(flat, p);
        if (clipped > MOST_CLIPPED_SHARE)
            throw capture_error(flat.source + ": plane " + plane + ": " + percent(clipped) +
                                " of its samples are clipped (at or above the white level " +
                                std::to_string(int(flat.white)) + "); a flat has at most " +
                                percent(MOST_CLIPPED_SHARE));
        // The middle tenth of each side: columns 288 to 352 and rows 216 to 264 of a 640x480 flat.
        const area centre{flat.width * 9 / 20, flat.height * 9 / 20, flat.width * 11 / 20,
                          flat.height * 11 / 20};
        const double level = plane_mean(flat, p, centre).mean / flat.white;
        if (level < LEAST_CENTRE_SHARE)
            throw capture_error(flat.source + ": plane " + plane + ": its centre lies at " + percent(level) +
                                " of the white level; a flat's centre has at least " +
                                percent(LEAST_CENTRE_SHARE));
        // Still indexed by pattern position; fit_shading moves the planes to storage order.
        measured.positions[p] = cell_means(flat, p, cells_x, cells_y);
    }
    return measured;
}

// Needs at least one flat, as the first one starts the sums. The first capture gives the size, the
// pattern and the file name in messages, even when the fault lies in the average of several.
shading_result fit_shading(const std::vector<flat_cells>& flats, const raw_capture& first,
                           const mesh_conventions& conventions) {
    shading_result result;
    result.width = first.width;
    result.height = first.height;
    for (std::size_t p = 0; p < 4; ++p) {
        std::vector<area_mean> cells = flats.front().positions[p];
        for (std::size_t f = 1; f < flats.size(); ++f) {
            // Adding by index holds only because equal sizes give equal grids; the positions stay
            // those of the first flat.
            for (std::size_t i = 0; i < cells.size(); ++i) cells[i].mean += flats[f].positions[p][i].mean;
        }
        std::vector<surface_point> points;
        for (area_mean& cell : cells) {
            cell.mean /= flats.size();
            // The surface is fitted to logarithms, so a mean of zero or less has to stop here.
            if (cell.mean <= 0)
                throw capture_error(first.source + ": plane " + plane_name(first.pattern, p) +
                                    ": no light reaches the cell at x " + std::to_string(int(cell.x)) +
                                    ", y " + std::to_string(int(cell.y)));
            points.push_back({cell.x, cell.y, cell.mean});
        }
        const smooth_surface surface(points, first.width, first.height);
        // From here on the results are in storage order, while p still counts pattern positions.
        plane_shading& plane = result.planes[storage_plane(conventions, first.pattern, p)];
        plane.cells = std::move(cells);
        for (const area_mean& cell : plane.cells) plane.fit.push_back(surface.at(cell.x, cell.y));
        for (std::size_t r = 0; r < MESH_ROWS; ++r) {
            for (std::size_t c = 0; c < MESH_COLUMNS; ++c) {
                const node_place at = node_position(conventions, first.width, first.height, r, c);
                plane.nodes[r * MESH_COLUMNS + c] = surface.at(at.x, at.y);
            }
        }
        // Taken over the nodes, not the cells, so that the brightest node divides by itself and
        // gets exactly 1. With a brightest node of 800, a node of 500 gets 1.6.
        const double brightest = *std::max_element(plane.nodes.begin(), plane.nodes.end());
        for (std::size_t n = 0; n < MESH_NODES; ++n)
            plane.gains[n] = six_decimals(brightest / plane.nodes[n]);
    }
    return result;
}

}  // namespace velsora::calibrate
