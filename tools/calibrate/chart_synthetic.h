// SPDX-License-Identifier: Apache-2.0
// A raw capture of the colour chart made from a known camera: its matrix and
// white balance, photon and read noise, a 2x2 black pattern and, where asked,
// the lens's fall-off of light towards the corners.
#pragma once

#include <Eigen/Core>
#include <array>
#include <cstdint>
#include <vector>

#include "tools/calibrate/chart_geometry.h"
#include "tools/calibrate/chart_sampling.h"

namespace velsora::calibrate {

struct synthetic_chart {
    int width = 1600;
    int height = 1200;
    /* The filter's channel and black level at each site of its 2x2 tile (RGGB here). */
    std::array<int, 4> channel = {RED, GREEN, GREEN, BLUE};
    std::array<int, 4> black = {64, 66, 63, 65};
    int bits = 10;
    /* Centres of patches 1, 6, 19, 24. */
    std::array<image_point, 4> corners = {{{380, 380}, {1220, 380}, {380, 884}, {1220, 884}}};
    /* The camera: s = matrix diag(gains) c; the reference's linear sRGB of 1, 1, 1
       reads `white_signal` above black in every channel once balanced. */
    Eigen::Matrix3d matrix = Eigen::Matrix3d::Identity();
    colour gains = colour::Ones();
    double white_signal = 700.0;
    /* Photon noise: a sample of s digital numbers above black holds s times this many electrons. */
    double electrons_per_number = 4.0;
    /* Read noise in digital numbers. */
    double read_noise = 1.5;
    /* The share of the centre's light that reaches the image's corners; 1 is no fall-off. */
    double corner_light = 1.0;
    unsigned seed = 1;
};

struct synthetic_capture {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> samples;
    std::array<int, 4> channel{};
    std::array<double, 4> black{};
    double white = 0.0;
    mosaic_view view() const;
};

/* The camera's R, G, B (above black, before fall-off) of a colour of linear sRGB. */
colour camera_value(const synthetic_chart& chart, const colour& srgb);
/* The share of the centre's light at pixel (x, y). */
double light_at(const synthetic_chart& chart, double x, double y);

synthetic_capture make_synthetic_chart(const synthetic_chart& chart, const chart_reference& reference);

}  // namespace velsora::calibrate
