// SPDX-License-Identifier: Apache-2.0
// The camera's reading of each patch of the chart: the mean of its window in
// each colour, after black and shading, from the raw colour-filter mosaic.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "tools/calibrate/chart_geometry.h"
#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

/* Where a camera colour stands in an R, G, B triple. */
inline int channel_index(colour c) {
    return c == colour::red ? 0 : c == colour::green ? 1 : 2;
}

/* The gain that undoes the lens shading at pixel (x, y) of site `site`; none
   given is no shading. */
using shading_gain = std::function<double(int site, int x, int y)>;

struct patch_reading {
    /* Camera R, G (both green sites), B after black and shading. */
    colour_value mean = colour_value::Zero();
    /* How far the window's parts stray from an even or evenly shaded patch, as
       a share of its mean: a window across two patches strays by a large part
       of their difference. The largest over the three colours. */
    double stray = 0.0;
    int samples = 0;
};

using chart_reading = std::array<patch_reading, CHART_PATCHES>;

/* At least this many pixels across a window: 4x4 parts of at least 4 pixels. */
inline constexpr int SMALLEST_WINDOW = 16;
/* A share of clipped samples in a colour of a window above this clips the patch. */
inline constexpr double CLIPPED_SHARE = 0.001;
/* A window's parts may stray from a smooth shading by this share of its mean
   (beyond their noise) before it counts as lying across two patches. */
inline constexpr double STRAY_SHARE = 0.03;

/* The readings of the 24 patches. Throws tools::tool_error for a corner
   outside the image, a window reaching outside it or too small, a clipped
   patch, and a window across two patches (each patch named). */
chart_reading read_chart(const raw_capture& image, const chart_geometry& chart,
                         const shading_gain& shading = {});

}  // namespace velsora::calibrate
