// SPDX-License-Identifier: Apache-2.0
// velsora-inspect report: one self-contained HTML page that compares the
// variants, and any captures beside them.
#pragma once

#include <string>
#include <vector>

namespace velsora::tools {

/**
 * struct report_options - what the report command was asked for.
 * @out:      the directory the page goes to; made when it does not exist
 * @captures: the files given with --file, in their order
 * @library:  the library the variants are read from
 * @reference: what the difference curves compare a block with ("default" or "nearest"); empty: a
 *             capture with its nearest variant, a variant with the default
 */
struct report_options {
    std::string out;
    std::vector<std::string> captures;
    std::string library;
    std::string reference;
};

/* Writes OUT/velsora-report.html and prints its path; any failure ends the tool with exit status 2. */
void write_report(const report_options& options);

}  // namespace velsora::tools
