// SPDX-License-Identifier: Apache-2.0
// Whether the chart's light falls off towards the image's corners: a capture
// whose shading was not undone, or a chart lit unevenly. A matrix cannot
// correct either, and the fit then bends to them.
#pragma once

#include "tools/calibrate/chart_geometry.h"
#include "tools/calibrate/colour_fit.h"

namespace velsora::calibrate {

/* A chart whose far patches read this share darker than its near ones is flagged. */
inline constexpr double FALLOFF_FLAGGED = 0.03;

struct chart_falloff {
    /* How much darker, as a share, the patch farthest from the image centre reads
       than the nearest, against the reference, from the trend over all 24. */
    double share = 0.0;
    bool flagged() const { return share > FALLOFF_FLAGGED; }
};

chart_falloff falloff_of(const chart_errors& errors, const chart_reference& reference,
                         const chart_geometry& chart, int width, int height);

}  // namespace velsora::calibrate
