// SPDX-License-Identifier: Apache-2.0
// The values of a copied block by field name, through the field table: what
// the golden comparison reports and what the tests that relate variants read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/field_values.h"
#include "tuning/fields/field_table.h"

namespace velsora_test {

using block_view = std::span<const std::uint8_t>;

/* A stretch of block offsets, end exclusive. */
struct byte_span {
    std::size_t begin;
    std::size_t end;
};

inline constexpr byte_span whole_block = {0, ZSL_BLOCK_SIZE};

/* One scalar of the block, as the tools name it: an element of a field, or one member of a record element. */
using block_value = velsora::tools::cell;

/*
 * The bytes of a named part of the block: a section ("exposure_table"), a
 * part of one ("colour_matrix_sets[1]") or a field; throws
 * std::invalid_argument when no field has or lies below that name.
 */
byte_span part_named(std::string_view name);

/* A stored scalar as text, as the tuning sheets write it; a float followed by its bits. */
std::string value_text(const velsora::layout::type_info& type, const std::uint8_t* bytes);

/* The values whose bytes differ between the blocks, in the fields that lie within the span, in block order.
 */
std::vector<block_value> differing_values(block_view a, block_view b, byte_span within = whole_block);

/* The names of the fields within the span whose bytes differ between the blocks, in block order. */
std::vector<std::string> differing_fields(block_view a, block_view b, byte_span within = whole_block);

}  // namespace velsora_test
