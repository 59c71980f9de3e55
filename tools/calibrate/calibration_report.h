// SPDX-License-Identifier: Apache-2.0
// The pictures of a calibration (--report FILE.html): drawn by
// tools/report/calibration_report.py from what the calibration found.
#pragma once

#include <string>
#include <vector>

#include "tools/calibrate/mesh_grid.h"
#include "tools/calibrate/shading.h"
#include "tools/calibrate/white.h"

namespace velsora::calibrate {

/* Per plane the fitted mesh as a heat map with its nodes, the flat corrected by the new mesh as a residual
   map in per cent, and the measured cells against the fit along the centre row and column. */
void draw_shading_report(const std::string& page, const shading_result& shading, const raw_capture& flat,
                         const mesh_conventions& conventions, const std::string& sheet);

/* The new white point among the ten reference points of the sheet. */
struct white_report {
    std::string sheet;
    std::string grey;
    std::vector<std::array<double, 2>> points;  // the sheet's ten, before
    std::array<double, 2> point;                // R/G, B/G of the grey
    int replaced = -1;                          // the point written, or -1
};
void draw_white_report(const std::string& page, const white_report& report);

}  // namespace velsora::calibrate
