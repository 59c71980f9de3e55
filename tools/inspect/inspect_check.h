// velsora-inspect check: a block against the property table of the build.
#pragma once

#include <ostream>
#include <string>

#include "tools/lib/field_values.h"

namespace velsora::tools {

/*
 * Writes every property that the ZSL_BLOCK_SIZE bytes break, what it asks,
 * and each cell that breaks it with its block offset and the value found;
 * source names the bytes in the first line.  Returns 0 when every property
 * holds, 1 when one fails.
 */
int check_block(block_view bytes, const std::string& source, std::ostream& out);

/* Writes the property table: each property's name, what it asks and the fields it concerns. */
void list_properties(std::ostream& out);

}  // namespace velsora::tools
