// SPDX-License-Identifier: Apache-2.0
// The colour matrix of a camera from its reading of the chart. The model:
// s = M diag(g) c, with c the camera's R, G, B after black and shading, g the
// white balance gains (green 1), M a 3x3 matrix whose rows each sum to 1 (so a
// white-balanced grey stays grey) and s linear sRGB under D65. One free scale
// of exposure k stands between the chart's lighting and the reference:
// k M diag(g) c is compared with the reference.
#pragma once

#include <Eigen/Core>
#include <array>
#include <optional>

#include "tools/calibrate/chart_reference.h"
#include "tools/calibrate/colour_difference.h"

namespace velsora::calibrate {

using camera_means = std::array<colour_value, CHART_PATCHES>;

/* How the chart looks through a matrix. */
struct chart_errors {
    std::array<colour_value, CHART_PATCHES> srgb;
    std::array<colour_value, CHART_PATCHES> lab;
    std::array<double, CHART_PATCHES> delta_e76;
    std::array<double, CHART_PATCHES> delta_e2000;
    double mean(colour_difference metric) const;
    double largest(colour_difference metric) const;
};

chart_errors errors_through(const Eigen::Matrix3d& matrix, const colour_value& gains, double exposure,
                            const camera_means& camera, const chart_reference& reference);

/* The exposure under which `matrix` takes the chart closest to the reference. */
double best_exposure(const Eigen::Matrix3d& matrix, const colour_value& gains, const camera_means& camera,
                     const chart_reference& reference, colour_difference metric);

struct colour_fit_options {
    colour_difference metric = colour_difference::cie76;
    /* The white balance to fit under; none: from the chart's greys. */
    std::optional<colour_value> gains;
};

struct colour_fit {
    /* The least-squares matrix in linear sRGB, where the refinement starts. */
    Eigen::Matrix3d least_squares;
    /* The matrix of the smallest mean difference. */
    Eigen::Matrix3d matrix;
    colour_value gains;
    double exposure = 0.0;
    chart_errors errors;
    /* Rounds of gains from the greys and matrix under them, until the gains hold still. */
    int rounds = 0;
};

/* Throws tools::tool_error when the chart's greys read no light in a colour. */
colour_fit fit_colour_matrix(const camera_means& camera, const chart_reference& reference,
                             const colour_fit_options& options);

/* The gains that make the four greys' mean neutral: G/R, 1, G/B. */
colour_value neutral_grey_gains(const camera_means& camera);

/* The matrix as `decimals`-place decimals whose rows still sum to exactly 1:
   each entry off the diagonal rounded, the diagonal what the row leaves. */
Eigen::Matrix3d rounded_matrix(const Eigen::Matrix3d& matrix, int decimals);

}  // namespace velsora::calibrate
