// SPDX-License-Identifier: Apache-2.0
// Where the chart's patches lie in an image: the projective map from the
// chart's own coordinates (a patch's column 0..5 and row 0..3, one unit the
// patch pitch) to pixels, set by the centres of the four corner patches.
#pragma once

#include <Eigen/Core>
#include <array>

#include "tools/calibrate/chart_reference.h"

namespace velsora::calibrate {

/* A place in the image in pixels: x to the right, y down, the centre of pixel
   (i, j) at x = i, y = j. */
struct image_point {
    double x = 0.0;
    double y = 0.0;
};

/* The patches whose centres the corners give, in this order: dark skin, bluish
   green, white, black (the ends of the first and last rows). */
inline constexpr std::array<int, 4> CORNER_PATCHES = {1, CHART_COLUMNS, CHART_PATCHES - CHART_COLUMNS + 1,
                                                      CHART_PATCHES};

/* A window a third of the patch pitch wide: the part of each patch sampled. */
inline constexpr double WINDOW_WIDTH = 1.0 / 3.0;

class chart_geometry {
public:
    /* Throws tools::tool_error when the four corners do not make a chart
       (two of them together, three in a line, or the sides crossing). */
    explicit chart_geometry(const std::array<image_point, 4>& corners);

    const std::array<image_point, 4>& corners() const { return corners_; }
    /* The image point of chart point (column, row). */
    image_point image_of(double column, double row) const;
    /* The chart point (column, row) of an image point. */
    Eigen::Vector2d chart_of(const image_point& point) const;
    /* The map itself: (u w, v w, w) of the chart point (u, v) is this times (x, y, 1). */
    const Eigen::Matrix3d& image_to_chart() const { return to_chart_; }

    image_point centre(int patch) const;
    /* The corners of patch's window in the image, going round it. */
    std::array<image_point, 4> window(int patch) const;
    /* The shortest side of the window in pixels. */
    double window_side(int patch) const;

private:
    std::array<image_point, 4> corners_;
    Eigen::Matrix3d to_image_;
    Eigen::Matrix3d to_chart_;
};

/* Column and row (0-based) of a patch. */
inline int patch_column(int patch) {
    return (patch - 1) % CHART_COLUMNS;
}
inline int patch_row(int patch) {
    return (patch - 1) / CHART_COLUMNS;
}

}  // namespace velsora::calibrate
