// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/tools/typical_camera.h"
#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

// Runs a whole calibration on a drawn chart whose matrix is known, and checks how the corners on
// the command line are read. calibrate_colour takes the capture, a shading gain and a request with
// the corners and, if there is one, the old matrix; it returns the fitted matrix, its rounded form
// for writing and the errors of both the new and the old matrix.
TEST(ColourCalibration, AShadedChartGivesTheCamerasMatrixInFourDecimalRowsOfOneBesideTheOldOne) {
    /* A lens that lets a third of the light reach the corners, its shading undone. */
    synthetic_chart chart = large_chart();
    chart.corner_light = 0.35;
    const raw_capture capture = make_synthetic_chart(chart, published_chart());
    colour_request request;
    request.corners = chart.corners;
    // An old matrix has to be present for before_errors to be filled. The identity corrects
    // nothing, so its errors are plainly larger.
    request.before = Eigen::Matrix3d::Identity();
    const colour_calibration done = calibrate_colour(
        capture, [&](int, int x, int y) { return 1.0 / light_at(chart, x, y); }, request);
    for (int r = 0; r < 3; ++r) {
        // Summed as whole units of 1e-4, so that the comparison with 10000 is exact; a sum of
        // doubles could miss 1 by a rounding error.
        long long sum = 0;
        for (int c = 0; c < 3; ++c) {
            const double units = done.written(r, c) * 1e4;
            EXPECT_NEAR(units, std::round(units), 1e-6);
            EXPECT_NEAR(done.written(r, c), done.fit.matrix(r, c), 1e-4);
            sum += std::llround(units);
        }
        EXPECT_EQ(sum, 10000);
    }
    EXPECT_LT((done.written - chart.matrix).lpNorm<Eigen::Infinity>(), 0.01);
    EXPECT_LT(done.written_errors.mean(colour_difference::cie76), 0.5);
    // An assertion that ends the test, because the next line dereferences the optional.
    ASSERT_TRUE(done.before_errors);
    EXPECT_GT(done.before_errors->mean(colour_difference::cie76), 5.0);
    EXPECT_FALSE(done.falloff.flagged());
}

struct corners_text {
    const char* text;
    bool valid;
};

TEST(ColourCalibration, CornersAreEightNumbersBetweenCommas) {
    // A sign and an exponent are accepted; a space after a comma, a trailing comma and nan are
    // not.
    const corners_text cases[] = {
        {"10,20,30.5,40,50,60,70,80.25", true},
        {"-1,2e2,3,4,5,6,7,8", true},
        {"1,2,3,4,5,6,7", false},
        {"1,2,3,4,5,6,7,8,9", false},
        {"1,2,3,4,5,6,7,8,", false},
        {"1;2;3;4;5;6;7;8", false},
        {"1, 2,3,4,5,6,7,8", false},
        {"1,2,3,4,5,6,7,nan", false},
        {"", false},
        {"1,2,3,4,5,6,7,8x", false},
    };
    for (const corners_text& c : cases) {
        if (c.valid) {
            EXPECT_NO_THROW(corners_from_text(c.text)) << c.text;
        } else {
            try {
                corners_from_text(c.text);
                ADD_FAILURE() << c.text << ": accepted";
            } catch (const tools::tool_error& e) {
                EXPECT_NE(std::string(e.what()).find("--corners takes eight numbers"), std::string::npos)
                    << e.what();
            }
        }
    }
    const std::array<image_point, 4> corners = corners_from_text("10,20,30.5,40,50,60,70,80.25");
    // The numbers are x and y in turn, so the third is the second corner's x and the eighth the
    // fourth corner's y.
    EXPECT_EQ(corners[1].x, 30.5);
    EXPECT_EQ(corners[3].y, 80.25);
}

}  // namespace
}  // namespace velsora::calibrate
