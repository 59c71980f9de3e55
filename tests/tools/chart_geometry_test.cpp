// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_geometry.h"

#include <gtest/gtest.h>

#include <Eigen/LU>
#include <string>

#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

// Known maps from chart to image supply the four corner patches, and chart_geometry has to recover
// from those alone where the other patches and their windows lie. Chart coordinates count columns
// 0 to 5 and rows 0 to 3 from patch 1. Corners that cannot come from a chart have to throw a
// tool_error that says why.
struct placement {
    const char* name;
    /* The chart's map to the image, applied to (column, row, 1). */
    Eigen::Matrix3d map;
};

image_point through(const Eigen::Matrix3d& map, double column, double row) {
    const Eigen::Vector3d p = map * Eigen::Vector3d(column, row, 1.0);
    // Dividing by z is what makes perspective work. In the last placement the corner (5, 3) has z
    // = 0.1 + 0.09 + 1 = 1.19 and lands at x = 830 / 1.19, about 697.5.
    return {p.x() / p.z(), p.y() / p.z()};
}

std::array<image_point, 4> corners_of(const Eigen::Matrix3d& map) {
    // The order chart_geometry expects: patches 1, 6, 19 and 24, that is along the top row and
    // then along the bottom one.
    return {through(map, 0, 0), through(map, 5, 0), through(map, 0, 3), through(map, 5, 3)};
}

// A mirrored chart has its corners running the other way round and must still be accepted, so a
// check on the corners cannot demand one direction. In perspective the patches are unevenly
// spaced, which plain interpolation between corners would miss.
const placement PLACEMENTS[] = {
    {"upright", (Eigen::Matrix3d() << 100, 0, 200, 0, 100, 150, 0, 0, 1).finished()},
    {"upside_down", (Eigen::Matrix3d() << -100, 0, 900, 0, -100, 700, 0, 0, 1).finished()},
    {"mirrored", (Eigen::Matrix3d() << -100, 0, 900, 0, 100, 150, 0, 0, 1).finished()},
    {"turned_a_quarter", (Eigen::Matrix3d() << 0, -90, 600, 90, 0, 100, 0, 0, 1).finished()},
    {"tilted", (Eigen::Matrix3d() << 96, -28, 300, 28, 96, 120, 0, 0, 1).finished()},
    {"in_perspective", (Eigen::Matrix3d() << 120, 10, 200, 5, 110, 150, 0.02, 0.03, 1).finished()},
};

TEST(ChartGeometry, EveryPatchLiesWhereTheChartsMapPutsIt) {
    for (const placement& p : PLACEMENTS) {
        const chart_geometry chart(corners_of(p.map));
        for (int patch = 1; patch <= CHART_PATCHES; ++patch) {
            const image_point expected = through(p.map, patch_column(patch), patch_row(patch));
            const image_point found = chart.centre(patch);
            EXPECT_NEAR(found.x, expected.x, 1e-6) << p.name << " " << patch_label(patch);
            EXPECT_NEAR(found.y, expected.y, 1e-6) << p.name << " " << patch_label(patch);
            // The way back from image to chart must return the patch's own column and row.
            const Eigen::Vector2d back = chart.chart_of(found);
            EXPECT_NEAR(back.x(), patch_column(patch), 1e-9) << p.name;
            EXPECT_NEAR(back.y(), patch_row(patch), 1e-9) << p.name;
        }
        const std::array<image_point, 4> window = chart.window(8);
        // Patch 8 stands at column 1, row 1. Its window reaches a sixth of the patch spacing to
        // each side, so it is a third wide: 100 / 3 pixels in the upright placement, where patches
        // are 100 apart.
        const image_point first = through(p.map, 1 - 1.0 / 6, 1 - 1.0 / 6);
        EXPECT_NEAR(window[0].x, first.x, 1e-6) << p.name;
        EXPECT_NEAR(window[0].y, first.y, 1e-6) << p.name;
    }
    EXPECT_NEAR(chart_geometry(corners_of(PLACEMENTS[0].map)).window_side(8), 100.0 / 3, 1e-9);
}

struct bad_corners {
    const char* name;
    std::array<image_point, 4> corners;
    const char* message;
};

TEST(ChartGeometry, CornersThatMakeNoChartAreRefused) {
    // Corners are listed as patches 1, 6, 19, 24. Swapping the last two makes the outline cross
    // itself; in the folded case patch 24 falls inside the triangle of the other three.
    const bad_corners cases[] = {
        {"two_together",
         {{{100, 100}, {600, 100}, {100, 400}, {101, 101}}},
         "patch 1 (dark skin) and patch 24 (black)"},
        {"in_a_line", {{{100, 100}, {300, 100}, {500, 100}, {700, 100}}}, "do not make a chart"},
        {"white_and_black_swapped",
         {{{100, 100}, {600, 100}, {600, 400}, {100, 400}}},
         "do not make a chart"},
        {"folded", {{{100, 100}, {600, 100}, {400, 400}, {200, 120}}}, "do not make a chart"},
        {"not_a_number", {{{100, 100}, {600, 100}, {100, NAN}, {600, 400}}}, "not a number"},
    };
    for (const bad_corners& c : cases) {
        try {
            chart_geometry chart(c.corners);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const tools::tool_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace velsora::calibrate
