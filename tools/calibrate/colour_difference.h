// SPDX-License-Identifier: Apache-2.0
// How far apart two L*a*b* colours look: CIE76 (the distance in L*a*b*) and
// CIEDE2000.
#pragma once

#include <string_view>

#include "tools/calibrate/colour_spaces.h"

namespace velsora::calibrate {

enum class colour_difference { cie76, ciede2000 };

double delta_e76(const colour_value& lab1, const colour_value& lab2);
double delta_e2000(const colour_value& lab1, const colour_value& lab2);
double delta_e(colour_difference metric, const colour_value& lab1, const colour_value& lab2);

/* "76" or "2000", as the command line spells them. */
std::string_view metric_name(colour_difference metric);

}  // namespace velsora::calibrate
