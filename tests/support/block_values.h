// The values of a copied block by field name, through the field table: what
// the golden comparison reports and what the tests that relate variants read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tuning/fields/field_table.h"

namespace velsora_test {

using block_view = std::span<const std::uint8_t>;

/* A stretch of block offsets, end exclusive. */
struct byte_span {
    std::size_t begin;
    std::size_t end;
};

inline constexpr byte_span whole_block = {0, ZSL_BLOCK_SIZE};

/**
 * struct block_value - one scalar of the block: an element of a field, or
 * one member of an element that is a record.
 * @field:   index in the field table
 * @element: element of the field
 * @member:  the member of a record element, or null
 */
struct block_value {
    std::size_t field;
    std::size_t element;
    const velsora::layout::member_info* member;

    std::size_t offset() const;
    const velsora::layout::type_info& type() const;
    /* "exposure_table.exposure_rows[329].line_count", "header_word". */
    std::string name() const;
};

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
