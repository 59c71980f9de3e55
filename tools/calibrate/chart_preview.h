// SPDX-License-Identifier: Apache-2.0
// A small picture of a raw capture for the report: whole 2x2 tiles binned,
// black and shading undone, white balanced and through a colour matrix into
// sRGB, 8 bits a colour.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/calibrate/chart_sampling.h"

namespace velsora::calibrate {

struct preview_image {
    int width = 0;
    int height = 0;
    /* Pixel (i, j) bins the capture's pixels [i scale, (i + 1) scale) x [j scale, (j + 1) scale). */
    int scale = 2;
    /* R, G, B of each pixel, row by row. */
    std::vector<std::uint8_t> rgb;
};

/* At most `widest` pixels wide; s = exposure M diag(gains) c, sRGB-encoded. */
preview_image render_preview(const raw_capture& image, const shading_gain& shading, const colour_value& gains,
                             const Eigen::Matrix3d& matrix, double exposure, int widest = 960);

}  // namespace velsora::calibrate
