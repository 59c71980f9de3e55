// SPDX-License-Identifier: Apache-2.0
// Writes a tuning sheet from the bytes of a block: one line of YAML a field
// (tables one row a line), so that an engineer can read and edit it and pack
// it back into the same bytes.
#pragma once

#include <string>
#include <string_view>

#include "tools/lib/block_types.h"

namespace velsora::sheets {

using tools::block_view;

/**
 * struct sheet_base - the variant a sheet builds on.
 * @name:  the variant's name, written at the top of the sheet
 * @block: its bytes; only the fields whose bytes differ from them are written
 */
struct sheet_base {
    std::string_view name;
    block_view block;
};

/* The complete sheet of the block, or with a base only what differs from it: the fields, or of a field
   of many only the elements that differ, each under its own key ("exposure_table.exposure_rows[4]"). */
std::string write_sheet(block_view block, const sheet_base* base = nullptr);

/* The lines of one field (an index of the field table) as a complete sheet writes them. */
std::string field_lines(block_view block, std::size_t field);
/* The comment line that opens a section of a sheet: "# == NAME  block FIRST..LAST". */
std::string section_heading(std::size_t section);

}  // namespace velsora::sheets
