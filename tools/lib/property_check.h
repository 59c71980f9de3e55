// SPDX-License-Identifier: Apache-2.0
// A block against the property table of the build, as velsora-inspect check
// and velsora-convert-sheets report it (the library build applies the same
// table to its built-in blocks), or against the facts of the approved tuning,
// as velsora-inspect changes names a departure from them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/cell_origins.h"
#include "tools/lib/field_values.h"

namespace velsora::tools {

/* The property table, which refuses a block, or the facts of the approved tuning, which describe one. */
enum class checked_table { properties, facts };

/*
 * Writes every property that the ZSL_BLOCK_SIZE bytes break, what it asks,
 * and each cell that breaks it with the value found: beside its block offset,
 * or, for a block read from sheets (origins given), beside the file:line that
 * holds the value.  Where a property compares two cells, the cell it is
 * compared with follows on a line of its own; of a block read from sheets the
 * cell that the sheet itself sets comes first.  source names the bytes in the
 * first line.  Returns whether every property holds; throws tool_error when
 * the bytes are not a block.
 */
bool check_block(block_view bytes, const std::string& source, std::ostream& out,
                 const cell_origins* origins = nullptr, checked_table table = checked_table::properties);

/* Writes the table: each property's name, what it asks and the fields it concerns. */
void list_properties(std::ostream& out, checked_table table = checked_table::properties);

/*
 * Writes docs/sheets.md's table of the properties: a heading, then one row for
 * each property and then each fact, in table order: its name, its kind
 * ("property" or "fact") and why a block holds it.
 */
void property_rows(std::ostream& out);

/* The names of the facts of the approved tuning that the ZSL_BLOCK_SIZE bytes depart from, in table order. */
std::vector<std::string> departed_facts(block_view bytes);

/* A fact the bytes depart from, in a line: its name, its first cells with what it measured, how many more. */
std::string departure_line(block_view bytes, std::string_view fact);

}  // namespace velsora::tools
