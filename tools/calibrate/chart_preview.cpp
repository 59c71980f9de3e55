// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_preview.h"

#include <algorithm>
#include <cmath>

namespace velsora::calibrate {

// Bins square blocks of the raw capture into pixels of an sRGB picture. Each raw value loses the
// black level of its filter site and is multiplied by that site's shading gain; the values are
// averaged per colour, and one matrix then applies balance, colour and exposure before encoding.
// Columns and rows that do not fill a block at the right and bottom are left out. An empty shading
// function means a gain of 1.
preview_image render_preview(const raw_capture& image, const shading_gain& shading, const colour_value& gains,
                             const Eigen::Matrix3d& matrix, double exposure, int widest) {
    preview_image preview;
    /* Whole 2x2 tiles, so that each pixel holds every site of the filter. */
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    // Rounds up to an even number, so each block starts on a tile: 4000 pixels at a widest of 960
    // give 2 * 3 = 6, and a preview 666 wide.
    preview.scale = 2 * std::max(1, (width + 2 * widest - 1) / (2 * widest));
    preview.width = width / preview.scale;
    preview.height = height / preview.scale;
    preview.rgb.resize(static_cast<std::size_t>(preview.width) * preview.height * 3);
    // Read from the right: the gains act on the camera's colours first, then the matrix.
    const Eigen::Matrix3d to_srgb = exposure * matrix * gains.asDiagonal();
    for (int j = 0; j < preview.height; ++j) {
        for (int i = 0; i < preview.width; ++i) {
            const int x0 = i * preview.scale, y0 = j * preview.scale;
            double gain[4];
            for (int site = 0; site < 4; ++site) {
                // One gain per site, taken at the middle of the block, stands for the whole block,
                // so shading is called four times per preview pixel and not for each raw pixel.
                const int cx = x0 + preview.scale / 2 - 1 + (site & 1),
                          cy = y0 + preview.scale / 2 - 1 + (site >> 1);
                gain[site] = shading ? shading(site, cx, cy) : 1.0;
            }
            colour_value sum = colour_value::Zero();
            colour_value count = colour_value::Zero();
            for (int y = y0; y < y0 + preview.scale; ++y) {
                for (int x = x0; x < x0 + preview.scale; ++x) {
                    // Column parity plus twice row parity: x = 3, y = 2 is site 1.
                    const int site = (x & 1) + 2 * (y & 1);
                    const int c = channel_index(image.pattern[site]);
                    sum[c] += (image.row(y)[x] - image.black[site]) * gain[site];
                    count[c] += 1.0;
                }
            }
            // Each colour is divided by its own count, since a filter may hold one colour at more
            // sites than another. The pattern must contain all three, or a count would be zero.
            const colour_value srgb = to_srgb * sum.cwiseQuotient(count);
            std::uint8_t* out = &preview.rgb[(static_cast<std::size_t>(j) * preview.width + i) * 3];
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::lround(255.0 * srgb_encoded(srgb[c])));
        }
    }
    return preview;
}

}  // namespace velsora::calibrate
