// SPDX-License-Identifier: Apache-2.0
// A raw capture of the colour chart made from a known camera: its matrix and
// white balance, photon and read noise, a 2x2 black pattern and the lens's
// fall-off of light towards the corners.
#pragma once

#include <Eigen/Core>
#include <array>
#include <functional>

#include "tools/calibrate/chart_geometry.h"
#include "tools/calibrate/dng_writer.h"
#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

/* The share of the light at pixel (x, y) that site `site` of the filter keeps. */
using kept_light_at = std::function<double(int site, double x, double y)>;

struct synthetic_chart {
    int width = 1600;
    int height = 1200;
    /* The filter and the black level of each site of its 2x2 tile. */
    filter_pattern pattern{colour::red, colour::green, colour::green, colour::blue};
    std::array<double, 4> black = {64, 66, 63, 65};
    unsigned bits = 10;
    /* Centres of patches 1, 6, 19, 24. */
    std::array<image_point, 4> corners = {{{380, 380}, {1220, 380}, {380, 884}, {1220, 884}}};
    /* The camera: s = matrix diag(gains) c; the reference's linear sRGB of 1, 1, 1
       reads `white_signal` above black in every channel once balanced. */
    Eigen::Matrix3d matrix = Eigen::Matrix3d::Identity();
    colour_value gains = colour_value::Ones();
    double white_signal = 700.0;
    /* Photon noise: a sample of s digital numbers above black holds s times this many electrons. */
    double electrons_per_number = 4.0;
    /* Read noise in digital numbers. */
    double read_noise = 1.5;
    /* The share of the centre's light that reaches the image's corners, 1 for no fall-off; or, where
       given, the light each site keeps (a lens of the synthetic flats). */
    double corner_light = 1.0;
    kept_light_at light;
    unsigned seed = 1;
};

/* The camera's R, G, B (above black, before fall-off) of a colour of linear sRGB. */
colour_value camera_value(const synthetic_chart& chart, const colour_value& srgb);
/* The share of the centre's light at pixel (x, y) that site `site` keeps. */
double light_at(const synthetic_chart& chart, double x, double y, int site = 0);

/* The capture, the whole of it active. */
raw_capture make_synthetic_chart(const synthetic_chart& chart, const chart_reference& reference);
/* The same as a DNG's image. */
dng_image synthetic_chart_image(const synthetic_chart& chart, const chart_reference& reference);

}  // namespace velsora::calibrate
