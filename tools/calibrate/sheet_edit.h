// SPDX-License-Identifier: Apache-2.0
// A calibration's values written into a tuning sheet by hand's rules: the
// fields it sets, inline, in place of the lines that set them before (a !table
// reference among them) or, where the sheet did not set them, after the field
// before them in the block, under their section's heading; every other line,
// comment and the base as they were.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace velsora::calibrate {

/* The text of the sheet with the fields (indices of the field table) set to their values in the block;
   keys that set single elements of those fields go, as the whole field now holds them.  Throws
   sheets::sheet_error for a text that is not a sheet. */
std::string set_sheet_fields(const std::string& text, const std::string& file,
                             std::span<const unsigned char> block, const std::vector<std::size_t>& fields);

}  // namespace velsora::calibrate
