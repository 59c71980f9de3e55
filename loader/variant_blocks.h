// SPDX-License-Identifier: Apache-2.0
// The variants of the list with their blocks: each row's block found by name
// among the blocks velsora-convert-sheets writes, checked at compile time.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "loader/variant_list.h"
#include "tuning/blocks/blocks.h"

namespace velsora::variants {

static_assert(std::endian::native == std::endian::little, "the blocks are stored little-endian");

/* The index of the block of that name in blocks::all_blocks; past the end when there is none. */
constexpr std::size_t block_index(std::string_view name) {
    std::size_t index = 0;
    while (index < std::size(blocks::block_names) && blocks::block_names[index] != name) ++index;
    return index;
}

constexpr bool every_row_has_a_block_and_a_product() {
    for (const variant_row& row : variant_rows) {
        if (block_index(row.name) == std::size(blocks::block_names) || product_named(row.name) < 0)
            return false;
    }
    return true;
}
static_assert(every_row_has_a_block_and_a_product(),
              "every variant names a block of tuning/blocks/blocks.h and, but for the default, a product");

constexpr bool every_block_has_a_row() {
    for (std::string_view block : blocks::block_names) {
        std::size_t rows = 0;
        for (const variant_row& row : variant_rows) rows += row.name == block ? 1 : 0;
        if (rows != 1) return false;
    }
    return std::size(blocks::block_names) == variant_count && std::size(blocks::all_blocks) == variant_count;
}
static_assert(every_block_has_a_row(),
              "every block of tuning/blocks/blocks.h is one row of the variant list");

/* The constant block of the variant in row Row. */
template <std::size_t Row>
inline constexpr zsl_tuning_block variant_block =
    std::bit_cast<zsl_tuning_block>(blocks::all_blocks[block_index(variant_rows[Row].name)].bytes);

template <std::size_t... Row>
constexpr std::array<variant_info, sizeof...(Row)> variants_of_rows(std::index_sequence<Row...>) {
    return {{{variant_rows[Row].name, product_named(variant_rows[Row].name), &variant_block<Row>,
              variant_rows[Row].log_text}...}};
}

/* The variants in the order of their rows. */
inline constexpr std::array<variant_info, variant_count> variant_list =
    variants_of_rows(std::make_index_sequence<variant_count>());

}  // namespace velsora::variants
