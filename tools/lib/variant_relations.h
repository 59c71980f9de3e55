// SPDX-License-Identifier: Apache-2.0
// How tuning variants relate, as lines of text that each stand on their own:
// which variants hold equal bytes over the whole block, in each section and in
// the fields grouped otherwise than their section; where the groups of a
// section differ, value by value; and the tables (fields of one type and
// length) that hold equal contents across fields and variants.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/block_types.h"

namespace velsora::tools {

/* The relations of the blocks, a relation a line, in block order. */
std::string relations_text(std::span<const named_block> blocks);

/* The lines of a text that are neither blank nor comments. */
std::vector<std::string_view> relation_lines(std::string_view text);

}  // namespace velsora::tools
