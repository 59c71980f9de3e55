// SPDX-License-Identifier: Apache-2.0
// The camera's reading of each patch of the chart: the mean of its window in
// each colour, after black and shading, from the raw colour-filter mosaic.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "tools/calibrate/chart_geometry.h"

namespace velsora::calibrate {

/* Camera channels. */
inline constexpr int RED = 0, GREEN = 1, BLUE = 2;

/* The active area of a raw capture with a 2x2 colour filter. */
struct mosaic_view {
    int width = 0;
    int height = 0;
    /* Row by row, width * height samples. */
    std::span<const std::uint16_t> samples;
    /* The channel (RED, GREEN or BLUE) and the black level of each site of the
       filter's 2x2 tile, site (x % 2) + 2 (y % 2). */
    std::array<int, 4> channel{};
    std::array<double, 4> black{};
    /* A sample at or above this is clipped. */
    double white = 0.0;
};

/* The gain that undoes the lens shading at pixel (x, y) of site `site`; none
   given is no shading. */
using shading_gain = std::function<double(int site, int x, int y)>;

struct patch_reading {
    /* Camera R, G (both green sites), B after black and shading. */
    colour mean = colour::Zero();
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
chart_reading read_chart(const mosaic_view& image, const chart_geometry& chart,
                         const shading_gain& shading = {});

}  // namespace velsora::calibrate
