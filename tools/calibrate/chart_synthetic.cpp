// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_synthetic.h"

#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <random>

namespace velsora::calibrate {
namespace {

/* A patch fills this share of the pitch; the chart's dark frame lies between
   the patches and this far beyond the outer patches' centres. */
constexpr double PATCH_SHARE = 0.8;
constexpr double FRAME_REACH = 0.8;
/* The chart's frame and the room behind the chart, as linear sRGB greys. */
constexpr double FRAME_GREY = 0.03;
constexpr double ROOM_GREY = 0.18;

}  // namespace

mosaic_view synthetic_capture::view() const {
    return {width, height, samples, channel, black, white};
}

colour camera_value(const synthetic_chart& chart, const colour& srgb) {
    return chart.white_signal * chart.gains.cwiseInverse().asDiagonal() * chart.matrix.inverse() * srgb;
}

double light_at(const synthetic_chart& chart, double x, double y) {
    if (chart.corner_light >= 1.0) return 1.0;
    const double cx = (chart.width - 1) / 2.0, cy = (chart.height - 1) / 2.0;
    const double rho2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (cx * cx + cy * cy);
    /* 1 / (1 + a rho^2)^2, the fall-off of a simple lens, a set by the corners' light. */
    const double a = 1.0 / std::sqrt(chart.corner_light) - 1.0;
    return 1.0 / ((1.0 + a * rho2) * (1.0 + a * rho2));
}

synthetic_capture make_synthetic_chart(const synthetic_chart& chart, const chart_reference& reference) {
    const chart_geometry geometry(chart.corners);
    std::array<colour, CHART_PATCHES> patch;
    for (int p = 0; p < CHART_PATCHES; ++p) patch[p] = camera_value(chart, reference.srgb[p]);
    const colour frame = camera_value(chart, colour::Constant(FRAME_GREY));
    const colour room = camera_value(chart, colour::Constant(ROOM_GREY));

    synthetic_capture capture{chart.width,   chart.height, {},
                              chart.channel, {},           double((1 << chart.bits) - 1)};
    for (int s = 0; s < 4; ++s) capture.black[s] = chart.black[s];
    capture.samples.resize(static_cast<std::size_t>(chart.width) * chart.height);
    std::mt19937_64 random(chart.seed);
    std::normal_distribution<double> normal;
    for (int y = 0; y < chart.height; ++y) {
        for (int x = 0; x < chart.width; ++x) {
            const Eigen::Vector2d q = geometry.chart_of({double(x), double(y)});
            const double column = std::round(q.x()), row = std::round(q.y());
            const colour* seen = &room;
            if (column >= 0 && column < CHART_COLUMNS && row >= 0 && row < CHART_ROWS &&
                std::abs(q.x() - column) <= PATCH_SHARE / 2 && std::abs(q.y() - row) <= PATCH_SHARE / 2)
                seen = &patch[static_cast<int>(row) * CHART_COLUMNS + static_cast<int>(column)];
            else if (q.x() >= -FRAME_REACH && q.x() <= CHART_COLUMNS - 1 + FRAME_REACH &&
                     q.y() >= -FRAME_REACH && q.y() <= CHART_ROWS - 1 + FRAME_REACH)
                seen = &frame;
            const int site = (x & 1) + 2 * (y & 1);
            const double signal = std::max(0.0, (*seen)[chart.channel[site]] * light_at(chart, x, y));
            const double noise =
                std::sqrt(signal / chart.electrons_per_number + chart.read_noise * chart.read_noise) *
                normal(random);
            const double value = std::round(chart.black[site] + signal + noise);
            capture.samples[static_cast<std::size_t>(y) * chart.width + x] =
                static_cast<std::uint16_t>(std::clamp(value, 0.0, capture.white));
        }
    }
    return capture;
}

}  // namespace velsora::calibrate
