// SPDX-License-Identifier: Apache-2.0
// The colour calibration of one chart capture, start to end: the chart placed
// by its corners and read, the matrix fitted and rounded for the sheet, the
// chart through the sheet's old matrix and through the new one, and whether
// its light falls off towards the image's corners.
#pragma once

#include <optional>
#include <string>

#include "tools/calibrate/chart_falloff.h"
#include "tools/calibrate/chart_sampling.h"
#include "tools/calibrate/colour_fit.h"

namespace velsora::calibrate {

/* The sheets hold a matrix's entries with four decimals. */
inline constexpr int MATRIX_DECIMALS = 4;

struct colour_request {
    std::array<image_point, 4> corners;
    const chart_reference* reference = &published_chart();
    colour_fit_options fit;
    /* The matrix the sheet holds now, shown beside the new one. */
    std::optional<Eigen::Matrix3d> before;
};

struct colour_calibration {
    chart_geometry geometry;
    chart_reading reading;
    colour_fit fit;
    /* The matrix as the sheet gets it, and the chart through it. */
    Eigen::Matrix3d written;
    chart_errors written_errors;
    /* The sheet's old matrix, and the chart through it under the new gains and its own best exposure. */
    std::optional<Eigen::Matrix3d> before;
    std::optional<chart_errors> before_errors;
    chart_falloff falloff;
};

/* Throws tools::tool_error for every refusal of the chart's reading and fit. */
colour_calibration calibrate_colour(const raw_capture& image, const shading_gain& shading,
                                    const colour_request& request);

/* "X,Y,X,Y,X,Y,X,Y": the centres of patches 1, 6, 19 and 24 in pixels. Throws
   tools::tool_error saying what the text should be. */
std::array<image_point, 4> corners_from_text(const std::string& text);

}  // namespace velsora::calibrate
