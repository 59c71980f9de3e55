// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_falloff.h"

#include <algorithm>
#include <cmath>

namespace velsora::calibrate {

// Fits a straight line by least squares to the log of read over reference luminance against the
// squared distance from the image centre, and turns its slope into the darkening between the
// nearest and the farthest patch. The means are gathered in a first pass because the covariance
// and variance of the second need them.
chart_falloff falloff_of(const chart_errors& errors, const chart_reference& reference,
                         const chart_geometry& chart, int width, int height) {
    /* log(Y read / Y reference) = a + b rho^2, rho the distance from the image centre (1 at a corner). */
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    double rho2[CHART_PATCHES], ratio[CHART_PATCHES];
    double mean_rho2 = 0.0, mean_ratio = 0.0;
    for (int p = 1; p <= CHART_PATCHES; ++p) {
        const image_point c = chart.centre(p);
        rho2[p - 1] = ((c.x - cx) * (c.x - cx) + (c.y - cy) * (c.y - cy)) / (cx * cx + cy * cy);
        const double read = (xyz_from_srgb() * errors.srgb[p - 1]).y();
        const double wanted = (xyz_from_srgb() * reference.srgb[p - 1]).y();
        // The floor keeps the logarithm finite for a patch that reads zero or less.
        ratio[p - 1] = std::log(std::max(read, 1e-9) / wanted);
        mean_rho2 += rho2[p - 1] / CHART_PATCHES;
        mean_ratio += ratio[p - 1] / CHART_PATCHES;
    }
    double covariance = 0.0, variance = 0.0;
    for (int i = 0; i < CHART_PATCHES; ++i) {
        covariance += (rho2[i] - mean_rho2) * (ratio[i] - mean_ratio);
        variance += (rho2[i] - mean_rho2) * (rho2[i] - mean_rho2);
    }
    // With all patches equally far from the centre there is no trend to fit, and the share stays
    // 0.
    if (variance <= 0.0) return {};
    const double slope = covariance / variance;
    const auto [nearest, farthest] = std::minmax_element(rho2, rho2 + CHART_PATCHES);
    // The line's intercept, an overall exposure difference, cancels out. A slope of -0.1 over a
    // span of 0.5 gives 1 - exp(-0.05), about 0.049, which is flagged; a chart brighter outwards
    // gives a negative share.
    return {1.0 - std::exp(slope * (*farthest - *nearest))};
}

}  // namespace velsora::calibrate
