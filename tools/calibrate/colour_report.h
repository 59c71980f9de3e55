// SPDX-License-Identifier: Apache-2.0
// The page of a colour calibration, drawn by the report's script
// colour_report.py from the calibration as JSON and a small picture of the
// capture.
#pragma once

#include <string>
#include <vector>

#include "tools/calibrate/chart_preview.h"
#include "tools/calibrate/colour_calibration.h"

namespace velsora::calibrate {

/* What the page says the calibration was made of and went to. */
struct colour_report_names {
    std::string capture;
    std::string sheet;
    /* "the chart's greys (patches 20 to 23)", or the sheet's triplet. */
    std::string gains_from;
    /* The fields the matrix is written to. */
    std::vector<std::string> written_to;
};

/* The calibration as the script reads it. */
std::string colour_report_json(const colour_calibration& done, const colour_request& request,
                               const preview_image& picture, const colour_report_names& names);

/* Draws the page and puts it at `page`; throws tools::tool_error with what failed. */
void write_colour_report(const std::string& page, const colour_calibration& done,
                         const colour_request& request, const preview_image& picture,
                         const colour_report_names& names);

}  // namespace velsora::calibrate
