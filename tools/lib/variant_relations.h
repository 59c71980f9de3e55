// SPDX-License-Identifier: Apache-2.0
// How tuning variants relate, as lines of text that each stand on their own,
// variant by variant: the tables (fields of one type and length) that the
// variant holds alike, then, for each variant before it, where the two differ
// over the whole block and in each section, value by value.  A variant's
// lines name it and only variants before it, so that a new variant adds its
// own lines and leaves those of the others as they were.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/block_types.h"

namespace velsora::tools {

/* The relations of the blocks, a relation a line, variant by variant and then in block order. */
std::string relations_text(std::span<const named_block> blocks);

/* The lines of a text that are neither blank nor comments. */
std::vector<std::string_view> relation_lines(std::string_view text);

}  // namespace velsora::tools
