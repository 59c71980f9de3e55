// SPDX-License-Identifier: Apache-2.0
// What the 24 patches of the colour chart should read: the chart maker's
// published L*a*b* values, or a user's own measurement of their chart, both
// under D50 and carried to D65 by the Bradford transform.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "tools/calibrate/colour_spaces.h"

namespace velsora::calibrate {

/* The chart: 4 rows of 6 patches, numbered 1..24 row by row from dark skin to black. */
inline constexpr int CHART_ROWS = 4;
inline constexpr int CHART_COLUMNS = 6;
inline constexpr int CHART_PATCHES = CHART_ROWS * CHART_COLUMNS;
/* The neutral patches 20..23 between white (19) and black (24). */
inline constexpr int FIRST_GREY = 20;
inline constexpr int LAST_GREY = 23;

/* "dark skin" for patch 1, ..., "black" for patch 24. */
std::string_view patch_name(int patch);
/* "patch 7 (orange)". */
std::string patch_label(int patch);

struct chart_reference {
    /* Where the values come from, for the report. */
    std::string source;
    /* Patch p at index p - 1. */
    std::array<colour_value, CHART_PATCHES> lab_d50;
    /* Under D65: L*a*b* and linear sRGB, the white of the chart's paper near Y = 0.9. */
    std::array<colour_value, CHART_PATCHES> lab;
    std::array<colour_value, CHART_PATCHES> srgb;
};

/* The reference of L*a*b* values under D50 for patches 1..24. */
chart_reference reference_from_lab(std::string source,
                                   const std::array<colour_value, CHART_PATCHES>& lab_d50);

/* The chart maker's published values. */
const chart_reference& published_chart();

/* A measured chart as CSV text: the line "patch,L,a,b", then one line for each
   patch 1..24 in order, "N,L,a,b" (L* 0..100). Throws tools::tool_error
   naming the line and what is wrong with it. */
chart_reference reference_from_csv(std::string_view text, const std::string& source);

}  // namespace velsora::calibrate
