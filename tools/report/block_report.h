// SPDX-License-Identifier: Apache-2.0
// The report of the tuning blocks: one self-contained HTML page that compares
// the variants of a library, and any captures beside them.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tools/report/report_page.h"

namespace velsora::tools {

/**
 * struct report_options - what the report is drawn of.
 * @out:       the directory the page goes to; made when it does not exist
 * @captures:  block files to show beside the variants, in their order
 * @library:   the library the variants are read from
 * @reference: what the difference curves compare a block with ("default" or "nearest"); empty: a
 *             capture with its nearest variant, a variant with the default
 * @time_limit: how long the drawing may take
 */
struct report_options {
    std::string out;
    std::vector<std::string> captures;
    std::string library;
    std::string reference;
    std::chrono::milliseconds time_limit = DRAWING_TIME_LIMIT;
};

/* Writes OUT/velsora-report.html and returns its path; throws with what failed. */
std::string write_report(const report_options& options);

}  // namespace velsora::tools
