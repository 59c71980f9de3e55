// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_falloff.h"

#include <gtest/gtest.h>

#include "tests/tools/typical_camera.h"

namespace velsora::calibrate {
namespace {

// Synthetic charts are rendered under even or falling light, read, and fitted with a colour
// matrix; falloff_of then judges from the errors left by the fit whether the light fell off across
// the chart. Only a fall-off that was not undone while reading may be flagged.
struct lighting_case {
    const char* name;
    double corner_light;
    bool shading_undone;
    bool flagged;
};

/* From the capture through the reading and the fit, as the colour command goes. */
TEST(ChartFalloff, AChartWhoseShadingWasNotUndoneIsFlaggedAndAnEvenOneIsNot) {
    const lighting_case cases[] = {
        {"even_light", 1.0, false, false},
        {"lens_fall_off_undone", 0.35, true, false},
        {"lens_fall_off_left_in", 0.35, false, true},
        {"slight_fall_off_left_in", 0.8, false, true},
    };
    for (const lighting_case& c : cases) {
        synthetic_chart chart = typical_chart();
        chart.corner_light = c.corner_light;
        // The same seed in each case, so they differ only in their light and its correction.
        chart.seed = 11;
        const raw_capture capture = make_synthetic_chart(chart, published_chart());
        const chart_geometry geometry(chart.corners);
        shading_gain shading;
        // The gain is the inverse of the light, so a place lit at 0.35 is multiplied by about
        // 2.86. Otherwise shading stays empty and the chart is read with its fall-off left in.
        if (c.shading_undone) shading = [&](int, int x, int y) { return 1.0 / light_at(chart, x, y); };
        const chart_reading reading = read_chart(capture, geometry, shading);
        camera_means means;
        for (int p = 0; p < CHART_PATCHES; ++p) means[p] = reading[p].mean;
        const colour_fit fit = fit_colour_matrix(means, published_chart(), {});
        const chart_falloff falloff =
            falloff_of(fit.errors, published_chart(), geometry, chart.width, chart.height);
        EXPECT_EQ(falloff.flagged(), c.flagged) << c.name << ": " << falloff.share;
    }
}

}  // namespace
}  // namespace velsora::calibrate
