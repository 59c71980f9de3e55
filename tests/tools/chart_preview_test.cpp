// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_preview.h"

#include <gtest/gtest.h>

#include "tests/tools/typical_camera.h"

namespace velsora::calibrate {
namespace {

// A chart rendered with known gains, matrix and light is developed by render_preview with those
// same values, so each patch centre should show the published sRGB colour. Two filters are tried,
// with red on the first row and on the second, so a mix-up of sample positions would show as wrong
// colours.
TEST(ChartPreview, ThroughTheCamerasOwnMatrixEachPatchShowsItsReferenceColour) {
    for (const char* filter : {"RGGB", "GBRG"}) {
        synthetic_chart chart = typical_chart();
        chart.pattern = pattern_named(filter);
        // So many electrons to a number, with no read noise, leave rounding as practically the
        // only error.
        chart.electrons_per_number = 1e12;
        chart.read_noise = 0.0;
        chart.corner_light = 0.5;
        /* Twelve bits, so that a dark patch's rounding stays below a level of the picture. */
        chart.bits = 12;
        // One step of the signal is 1 / 2800 of white. Where sRGB is steepest, near black, its
        // slope of 12.92 turns that into 255 * 12.92 / 2800, about 1.2 levels, before gains and
        // matrix.
        chart.white_signal = 2800.0;
        const raw_capture capture = make_synthetic_chart(chart, published_chart());
        const preview_image preview = render_preview(
            capture, [&](int, int x, int y) { return 1.0 / light_at(chart, x, y); }, chart.gains,
            chart.matrix, 1.0 / chart.white_signal, 300);
        EXPECT_EQ(preview.scale, 4);
        EXPECT_EQ(preview.width, 200);
        EXPECT_EQ(preview.height, 150);
        const chart_geometry geometry(chart.corners);
        for (int p = 1; p <= CHART_PATCHES; ++p) {
            const image_point centre = geometry.centre(p);
            // Patch centres are in samples of the capture, so they are divided by the scale to
            // reach the smaller picture.
            const int i = static_cast<int>(centre.x / preview.scale),
                      j = static_cast<int>(centre.y / preview.scale);
            // Three bytes a pixel, row after row.
            const std::uint8_t* shown = &preview.rgb[(static_cast<std::size_t>(j) * preview.width + i) * 3];
            for (int c = 0; c < 3; ++c) {
                const double expected = 255.0 * srgb_encoded(published_chart().srgb[p - 1][c]);
                EXPECT_NEAR(shown[c], expected, 1.5) << patch_label(p) << " colour " << c;
            }
        }
    }
}

}  // namespace
}  // namespace velsora::calibrate
