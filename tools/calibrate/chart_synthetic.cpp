// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_synthetic.h"

#include <Eigen/LU>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>

#include "tools/calibrate/chart_sampling.h"

namespace velsora::calibrate {
namespace {

/* A patch fills this share of the pitch; the chart's dark frame lies between
   the patches and this far beyond the outer patches' centres. */
constexpr double PATCH_SHARE = 0.8;
// In units of the pitch, so the frame spans columns -0.8 to 5.8, while the outer patches end at
// -0.4 and 5.4.
constexpr double FRAME_REACH = 0.8;
/* The chart's frame and the room behind the chart, as linear sRGB greys. */
constexpr double FRAME_GREY = 0.03;
constexpr double ROOM_GREY = 0.18;

}  // namespace

// Runs the camera model s = matrix diag(gains) c backwards, so the matrix must be invertible and
// no gain may be zero. With an identity matrix, a red gain of 2 and a white signal of 700, a red
// of 1 reads 350.
colour_value camera_value(const synthetic_chart& chart, const colour_value& srgb) {
    return chart.white_signal * chart.gains.cwiseInverse().asDiagonal() * chart.matrix.inverse() * srgb;
}

// A given light function replaces the fall-off entirely; without one, the site makes no
// difference.
double light_at(const synthetic_chart& chart, double x, double y, int site) {
    if (chart.light) return chart.light(site, x, y);
    if (chart.corner_light >= 1.0) return 1.0;
    const double cx = (chart.width - 1) / 2.0, cy = (chart.height - 1) / 2.0;
    // The squared distance from the centre as a share of the corner's, so it is 1 at the corner
    // pixels.
    const double rho2 = ((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (cx * cx + cy * cy);
    /* 1 / (1 + a rho^2)^2, the fall-off of a simple lens, a set by the corners' light. */
    const double a = 1.0 / std::sqrt(chart.corner_light) - 1.0;
    // For a corner light of 0.25, a is 1 / 0.5 - 1 = 1 and a corner gets 1 / (2 * 2) = 0.25. The
    // corner light must be above zero.
    return 1.0 / ((1.0 + a * rho2) * (1.0 + a * rho2));
}

// Works out once what each filter site sees of each region, then finds the region of each pixel
// and adds light, noise and black. The result depends only on the chart, its seed and the
// reference.
dng_image synthetic_chart_image(const synthetic_chart& chart, const chart_reference& reference) {
    if (chart.bits < 10 || chart.bits > 16)
        throw std::invalid_argument("a synthetic capture has 10 to 16 bits");
    /* What each site of the filter sees of each patch, of the chart's frame and of the room behind. */
    constexpr int FRAME = CHART_PATCHES, ROOM = CHART_PATCHES + 1;
    double seen[CHART_PATCHES + 2][4];
    for (int region = 0; region < CHART_PATCHES + 2; ++region) {
        const colour_value srgb = region < CHART_PATCHES
                                      ? reference.srgb[region]
                                      : colour_value::Constant(region == FRAME ? FRAME_GREY : ROOM_GREY);
        const colour_value camera = camera_value(chart, srgb);
        for (int site = 0; site < 4; ++site) seen[region][site] = camera[channel_index(chart.pattern[site])];
    }
    /* The map from pixels to the chart as plain numbers: this loop visits every pixel. */
    const chart_geometry geometry(chart.corners);
    const Eigen::Matrix3d& to_chart = geometry.image_to_chart();
    const double h[9] = {to_chart(0, 0), to_chart(0, 1), to_chart(0, 2), to_chart(1, 0), to_chart(1, 1),
                         to_chart(1, 2), to_chart(2, 0), to_chart(2, 1), to_chart(2, 2)};

    dng_image image;
    image.width = static_cast<std::uint32_t>(chart.width);
    image.height = static_cast<std::uint32_t>(chart.height);
    image.samples.resize(std::size_t{image.width} * image.height);
    image.active = {0, 0, image.height, image.width};
    image.cfa.clear();
    for (colour c : chart.pattern) image.cfa.push_back(static_cast<std::uint8_t>(channel_index(c)));
    image.black_rows = 2;
    image.black_columns = 2;
    image.black.assign(chart.black.begin(), chart.black.end());
    // 1023 for 10 bits and 65535 for 16, the largest number a 16-bit sample can hold.
    image.white = (1u << chart.bits) - 1;
    // One draw is made for each pixel in row order, so a seed gives the same noise again only
    // while that order stays.
    std::mt19937_64 random(chart.seed);
    std::normal_distribution<double> normal;
    const double read_variance = chart.read_noise * chart.read_noise;
    for (int y = 0; y < chart.height; ++y) {
        for (int x = 0; x < chart.width; ++x) {
            // The map is a perspective one: without the division by w it would be right only for a
            // chart seen square on.
            const double w = h[6] * x + h[7] * y + h[8];
            const double u = (h[0] * x + h[1] * y + h[2]) / w, v = (h[3] * x + h[4] * y + h[5]) / w;
            // Patch centres lie on whole numbers. u = 2.3 belongs to column 2, as 0.3 is within
            // 0.4, while 2.45 falls in the gap and reads the frame.
            const double column = std::round(u), row = std::round(v);
            int region = ROOM;
            if (column >= 0 && column < CHART_COLUMNS && row >= 0 && row < CHART_ROWS &&
                std::abs(u - column) <= PATCH_SHARE / 2 && std::abs(v - row) <= PATCH_SHARE / 2)
                region = static_cast<int>(row) * CHART_COLUMNS + static_cast<int>(column);
            else if (u >= -FRAME_REACH && u <= CHART_COLUMNS - 1 + FRAME_REACH && v >= -FRAME_REACH &&
                     v <= CHART_ROWS - 1 + FRAME_REACH)
                region = FRAME;
            const int site = (x & 1) + 2 * (y & 1);
            // A colour outside the camera's range can come out negative; light cannot, and the
            // noise below takes its root.
            const double signal = std::max(0.0, seen[region][site] * light_at(chart, x, y, site));
            // Photon variance in digital numbers is signal / electrons_per_number. A signal of 400
            // at 4 electrons gives 100, and with 1.5 * 1.5 of read noise the deviation is about
            // 10.1.
            const double noise =
                std::sqrt(signal / chart.electrons_per_number + read_variance) * normal(random);
            // Black is added before rounding and clamping, so noise below black survives, as it
            // does in a sensor with a pedestal.
            const double value = std::round(chart.black[site] + signal + noise);
            image.samples[static_cast<std::size_t>(y) * chart.width + x] =
                static_cast<std::uint16_t>(std::clamp(value, 0.0, double(image.white)));
        }
    }
    return image;
}

raw_capture make_synthetic_chart(const synthetic_chart& chart, const chart_reference& reference) {
    // Only the samples are taken from the image; the capture's other fields are set from the chart
    // again below.
    auto samples = std::make_shared<std::vector<std::uint16_t>>(
        std::move(synthetic_chart_image(chart, reference).samples));
    raw_capture capture;
    capture.source = "a synthetic chart";
    capture.width = static_cast<std::size_t>(chart.width);
    capture.height = static_cast<std::size_t>(chart.height);
    capture.pattern = chart.pattern;
    capture.black = chart.black;
    capture.white = (1u << chart.bits) - 1;
    // Points into the shared vector, which `owner` keeps alive. The vector must not be resized
    // while the capture is in use.
    capture.data = samples->data();
    capture.pitch = capture.width;
    capture.owner = samples;
    return capture;
}

}  // namespace velsora::calibrate
