// SPDX-License-Identifier: Apache-2.0
// The white point of a grey capture: the robust means of red, green (both
// greens together) and blue over the centre of the capture, after the black
// level and the sheet's shading mesh.
#pragma once

#include "tools/calibrate/mesh_grid.h"
#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

/* The centre the white point is measured on: the middle fifth of the width and of the height. */
inline constexpr double WHITE_WINDOW_SHARE = 0.2;

struct white_means {
    double red;
    double green;
    double blue;
};

/* Refuses (capture_error) a centre with more than 0.1 % of a plane clipped or below 5 % of the white level.
 */
white_means measure_white(const raw_capture& grey, const mesh_planes& mesh,
                          const mesh_conventions& conventions);

}  // namespace velsora::calibrate
