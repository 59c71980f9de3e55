// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_geometry.h"

#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

/* The chart points of the corners, in the order of CORNER_PATCHES. */
constexpr double CORNER_CHART[4][2] = {
    {0, 0}, {CHART_COLUMNS - 1, 0}, {0, CHART_ROWS - 1}, {CHART_COLUMNS - 1, CHART_ROWS - 1}};

/* The corners in order round the chart: dark skin, bluish green, black, white. */
constexpr int AROUND[4] = {0, 1, 3, 2};

/* Corners closer than this many pixels leave no patch to sample. */
constexpr double SMALLEST_SIDE = 4.0;

// Twice the signed area of the triangle o, a, b: its sign tells which way the path turns and zero
// means a straight line. (0,0), (10,0), (0,5) give 50.
double cross(const image_point& o, const image_point& a, const image_point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

/* A chart drawn in perspective is a convex quadrilateral, mirrored or not. */
void check_corners(const std::array<image_point, 4>& corners) {
    for (int i = 0; i < 4; ++i) {
        // Taking j below i visits each pair once and names the lower patch first in the message.
        for (int j = 0; j < i; ++j) {
            if (std::hypot(corners[i].x - corners[j].x, corners[i].y - corners[j].y) < SMALLEST_SIDE)
                throw tools::tool_error("the corners of " + patch_label(CORNER_PATCHES[j]) + " and " +
                                        patch_label(CORNER_PATCHES[i]) +
                                        " lie together: no chart between them");
        }
    }
    double sign = 0.0;
    for (int k = 0; k < 4; ++k) {
        // The turn divided by the side is the distance of the third corner from the line through
        // the first two, so the test below refuses a corner less than four pixels off that line.
        // Otherwise the four turns must share one sign, whichever it is, which lets a mirrored
        // chart pass; the first has nothing to be compared with.
        const double turn =
            cross(corners[AROUND[k]], corners[AROUND[(k + 1) % 4]], corners[AROUND[(k + 2) % 4]]);
        const double side = std::hypot(corners[AROUND[(k + 1) % 4]].x - corners[AROUND[k]].x,
                                       corners[AROUND[(k + 1) % 4]].y - corners[AROUND[k]].y);
        if (std::abs(turn) < SMALLEST_SIDE * side || (sign != 0.0 && turn * sign < 0.0))
            throw tools::tool_error(
                "the corners do not make a chart: going round patches 1, 6, 24, 19 the sides cross or three "
                "corners lie in a line (are the corners in the order 1, 6, 19, 24?)");
        sign = turn;
    }
}

// Solves for the eight free entries of the chart-to-image map, the ninth being fixed at 1. That
// scale is possible because chart point (0, 0) has a finite image, the first corner. Each corner
// gives two equations, x = (h0 u + h1 v + h2) / (h6 u + h7 v + 1) and the like for y, multiplied
// out to be linear in h. The first corner, with u = v = 0, gives h2 = x and h5 = y directly.
Eigen::Matrix3d homography(const std::array<image_point, 4>& corners) {
    Eigen::Matrix<double, 8, 8> a;
    Eigen::Matrix<double, 8, 1> b;
    for (int k = 0; k < 4; ++k) {
        const double u = CORNER_CHART[k][0], v = CORNER_CHART[k][1];
        const double x = corners[k].x, y = corners[k].y;
        a.row(2 * k) << u, v, 1, 0, 0, 0, -u * x, -v * x;
        a.row(2 * k + 1) << 0, 0, 0, u, v, 1, -u * y, -v * y;
        b(2 * k) = x;
        b(2 * k + 1) = y;
    }
    const Eigen::Matrix<double, 8, 1> h = a.fullPivLu().solve(b);
    Eigen::Matrix3d m;
    m << h(0), h(1), h(2), h(3), h(4), h(5), h(6), h(7), 1.0;
    return m;
}

}  // namespace

chart_geometry::chart_geometry(const std::array<image_point, 4>& corners) : corners_(corners) {
    // Must come before check_corners, whose comparisons are all false for a NaN and would let it
    // through.
    for (const image_point& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw tools::tool_error("a corner is not a number");
    }
    // Collinear or coinciding corners would leave the map without an inverse, so they are refused
    // before it is solved.
    check_corners(corners);
    to_image_ = homography(corners);
    to_chart_ = to_image_.inverse();
}

image_point chart_geometry::image_of(double column, double row) const {
    const Eigen::Vector3d p = to_image_ * Eigen::Vector3d(column, row, 1.0);
    // The division by the third coordinate is what makes the map projective; without it the result
    // would hold only for an affine view.
    return {p.x() / p.z(), p.y() / p.z()};
}

Eigen::Vector2d chart_geometry::chart_of(const image_point& point) const {
    const Eigen::Vector3d p = to_chart_ * Eigen::Vector3d(point.x, point.y, 1.0);
    return {p.x() / p.z(), p.y() / p.z()};
}

image_point chart_geometry::centre(int patch) const {
    // Patches count from 1 row by row, so patch 8 lies at column 1, row 1.
    return image_of(patch_column(patch), patch_row(patch));
}

std::array<image_point, 4> chart_geometry::window(int patch) const {
    // The half width is a sixth of the pitch: patch 8 is sampled from 5/6 to 7/6 in both
    // directions. Each corner is mapped on its own, so the window follows the perspective and need
    // not be a rectangle in the image.
    const double c = patch_column(patch), r = patch_row(patch), h = WINDOW_WIDTH / 2.0;
    return {image_of(c - h, r - h), image_of(c + h, r - h), image_of(c + h, r + h), image_of(c - h, r + h)};
}

double chart_geometry::window_side(int patch) const {
    const std::array<image_point, 4> w = window(patch);
    double side = INFINITY;
    // The index wraps round, so the side from the last corner back to the first counts too.
    for (int k = 0; k < 4; ++k)
        side = std::min(side, std::hypot(w[(k + 1) % 4].x - w[k].x, w[(k + 1) % 4].y - w[k].y));
    return side;
}

}  // namespace velsora::calibrate
