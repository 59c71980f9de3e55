// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_sampling.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tools/typical_camera.h"
#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

// Draws charts with make_synthetic_chart, reads them back with read_chart and compares the patch
// means with camera_value, which gives the expected reading from the same chart settings. The
// corners place the chart in the drawing and, through chart_geometry, the windows in the reading,
// so the two have to agree unless a test sets them apart on purpose. Tests that need exact values
// first pass their chart through noiseless, which takes a copy, removes the read noise and sets so
// many electrons per number that photon noise vanishes beside the rounding. Refusals are
// recognised by a part of the tool_error's text.
synthetic_chart noiseless(synthetic_chart chart) {
    chart.electrons_per_number = 1e12;
    chart.read_noise = 0.0;
    return chart;
}

TEST(ChartSampling, EachPatchReadsItsCameraValueWhateverTheFilterAndPlacement) {
    // Corners are given in the order of patches 1, 6, 19 and 24. The first placement is upright,
    // the second is turned by half and lies off whole pixels, and the third is skewed, with no two
    // sides parallel.
    const std::array<image_point, 4> placements[] = {
        {{{190, 170}, {610, 170}, {190, 422}, {610, 422}}},
        {{{610.5, 422.25}, {190.5, 422.25}, {610.5, 170.25}, {190.5, 170.25}}},
        {{{230, 140}, {620, 200}, {180, 400}, {590, 470}}},
    };
    for (const char* filter : {"RGGB", "BGGR", "GRBG", "GBRG"}) {
        for (const auto& corners : placements) {
            synthetic_chart chart = noiseless(typical_chart());
            chart.pattern = pattern_named(filter);
            // Set before the capture is drawn, and passed to chart_geometry as well; otherwise the
            // windows would miss the patches.
            chart.corners = corners;
            const raw_capture capture = make_synthetic_chart(chart, published_chart());
            const chart_reading reading = read_chart(capture, chart_geometry(corners));
            for (int p = 1; p <= CHART_PATCHES; ++p) {
                const colour_value expected = camera_value(chart, published_chart().srgb[p - 1]);
                /* Without noise each sample is its value rounded, so the mean too. */
                EXPECT_NEAR((reading[p - 1].mean - expected).lpNorm<Eigen::Infinity>(), 0.0, 0.5)
                    << filter << " " << patch_label(p);
                EXPECT_LT(reading[p - 1].stray, STRAY_SHARE) << filter << " " << patch_label(p);
            }
        }
    }
}

TEST(ChartSampling, ShadingUndoesTheLensFallOffAndItsAbsenceShowsInTheMeansAlone) {
    synthetic_chart chart = noiseless(typical_chart());
    chart.corner_light = 0.4;
    const raw_capture capture = make_synthetic_chart(chart, published_chart());
    const chart_geometry geometry(chart.corners);
    // The gain is the inverse of the light at the pixel: where 0.4 of the light arrives, a sample
    // is multiplied by 2.5. It depends on the position alone, so the first argument is ignored.
    const chart_reading shaded =
        read_chart(capture, geometry, [&](int, int x, int y) { return 1.0 / light_at(chart, x, y); });
    // Without a gain the chart still has to be read, not refused: a smooth fall-off inside a
    // window must not pass for two patches.
    const chart_reading unshaded = read_chart(capture, geometry);
    for (int p = 1; p <= CHART_PATCHES; ++p) {
        const colour_value expected = camera_value(chart, published_chart().srgb[p - 1]);
        const image_point centre = geometry.centre(p);
        /* A sample's rounding, raised by the gain that undoes the fall-off. */
        const double rounding = 0.5 / light_at(chart, centre.x, centre.y);
        // At a light of 0.4 the rounding grows to 0.5 / 0.4 = 1.25 and the bound to 1.375. The
        // factor 1.1 covers the light's change between the window's centre and its edges.
        EXPECT_NEAR((shaded[p - 1].mean - expected).lpNorm<Eigen::Infinity>(), 0.0, 1.1 * rounding)
            << patch_label(p);
        EXPECT_NEAR(unshaded[p - 1].mean.y() / expected.y(), light_at(chart, centre.x, centre.y), 0.01)
            << patch_label(p);
    }
}

TEST(ChartSampling, PhotonNoiseStaysWithinTheWindowsOwnSpread) {
    const synthetic_chart chart = typical_chart();
    const chart_reading reading =
        read_chart(make_synthetic_chart(chart, published_chart()), chart_geometry(chart.corners));
    for (int p = 1; p <= CHART_PATCHES; ++p) {
        const colour_value expected = camera_value(chart, published_chart().srgb[p - 1]);
        EXPECT_NEAR((reading[p - 1].mean - expected).lpNorm<Eigen::Infinity>(), 0.0, 1.5) << patch_label(p);
        // The mean of 700 independent samples carries about 1/26 of one sample's noise, since the
        // square root of 700 is about 26.5. Much smaller windows would put the bound on the mean
        // at risk.
        EXPECT_GT(reading[p - 1].samples, 700) << patch_label(p);
    }
}

// `chart` is what is drawn and `corners` is where the reader looks.
struct refused_capture {
    const char* name;
    synthetic_chart chart;
    /* The corners the tool is given, where they differ from the chart's. */
    std::array<image_point, 4> corners;
    const char* message;
};

// Takes the corners by value, so the caller's stay as they are. y grows downwards: a negative dy
// moves them up the image.
std::array<image_point, 4> shifted(std::array<image_point, 4> corners, double dx, double dy) {
    for (image_point& p : corners) {
        p.x += dx;
        p.y += dy;
    }
    return corners;
}

TEST(ChartSampling, AChartThatCannotBeReadIsRefusedWithThePatchNamed) {
    const synthetic_chart typical = typical_chart();
    synthetic_chart bright = typical;
    bright.white_signal = 1150;
    synthetic_chart small = typical;
    // Patches 200 / 5 = 40 pixels apart, against 84 in the typical chart.
    small.corners = {{{300, 250}, {500, 250}, {300, 370}, {500, 370}}};
    synthetic_chart at_edge = typical;
    // The left patches' centres lie at x = 8, inside the image, but their windows reach past its
    // edge. That separates this refusal from the one for a corner outside.
    at_edge.corners = {{{8, 170}, {428, 170}, {8, 422}, {428, 422}}};
    // The distance between neighbouring patch centres: six patches in a row have five steps, and
    // 420 / 5 = 84 pixels.
    const double pitch = 84.0;
    // The first shift takes x = 190 to -1, just outside the image; y = 600 is one past the last
    // row, 599. A shift of 0.3 * 84 = 25.2 pixels puts a window across the border of its patch.
    const refused_capture cases[] = {
        {"corner_left_of_the_image", typical, shifted(typical.corners, -191, 0),
         "the corner of patch 1 (dark skin) at (-1.0, 170.0) lies outside the image (0..799, 0..599)"},
        {"corner_below_the_image",
         typical,
         {{{190, 170}, {610, 170}, {190, 422}, {610, 600}}},
         "the corner of patch 24 (black) at (610.0, 600.0) lies outside"},
        {"window_past_the_edge", at_edge, at_edge.corners,
         "the window of patch 1 (dark skin) reaches outside"},
        {"chart_too_small", small, small.corners, "the chart is too small in the image"},
        {"white_clipped", bright, bright.corners, "patch 19 (white) is clipped"},
        {"corners_a_third_of_a_patch_off", typical, shifted(typical.corners, 0.3 * pitch, 0),
         "lies across two patches (its parts differ by"},
        {"corners_a_third_of_a_patch_up", typical, shifted(typical.corners, 0, -0.3 * pitch),
         "lies across two patches"},
    };
    for (const refused_capture& c : cases) {
        const raw_capture capture = make_synthetic_chart(c.chart, published_chart());
        try {
            read_chart(capture, chart_geometry(c.corners));
            ADD_FAILURE() << c.name << ": read";
        } catch (const tools::tool_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    /* Corners a tenth of the pitch off still sample inside every patch. */
    const raw_capture capture = make_synthetic_chart(typical, published_chart());
    // 8.4 pixels to the right and up: the other side of the limit that the shifts of 25.2 pixels
    // cross.
    EXPECT_NO_THROW(read_chart(capture, chart_geometry(shifted(typical.corners, 0.1 * pitch, -0.1 * pitch))));
}

}  // namespace
}  // namespace velsora::calibrate
