// SPDX-License-Identifier: Apache-2.0
// The kept listing of the field table, tests/golden/field_table.txt: one line
// per field with its block offset, element type, count and full name.  The
// table must list exactly those lines, so that a field renamed, moved, retyped
// or resized shows; a layout change on purpose rewrites the file (build target
// regenerate, through update-field-listing).
#pragma once

#include <string>
#include <vector>

namespace velsora_test {

inline constexpr char FIELD_LISTING_PATH[] = "tests/golden/field_table.txt";

/* The listing's lines as the field table gives them, in block order. */
std::vector<std::string> field_table_lines();

/* The whole listing file as update-field-listing writes it. */
std::string field_listing_text();

/* The lines of the kept listing without its comments, in the columns of field_table_lines; throws
   std::runtime_error when the file cannot be read. */
std::vector<std::string> kept_field_lines();

}  // namespace velsora_test
