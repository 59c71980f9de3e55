// SPDX-License-Identifier: Apache-2.0
// The tuning variants: the one list of them, tuning/blocks/variants.h, which
// velsora-convert-sheets writes from the sheets of tuning/sheets (a variant a
// sheet).  A row names a variant and the line load_velsora logs when it copies
// it; the variant's product is the product of that name, and its block the
// block of that name (loader/variant_blocks.h joins each row to its block).
// The loader, the tools, the tests and the checks of the data all take the
// variants from this list; what needs only the rows includes this header
// alone, and does not compile again when a block changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loader/product_table.h"
#include "tuning/blocks/variants.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::variants {

inline constexpr std::size_t variant_count = std::size(variant_rows);

/* The product of the variant of that name: none for the default, else the
   product of that device name; -1 when there is no such product. */
constexpr std::int32_t product_named(std::string_view name) {
    if (name == variant_rows[0].name) return PRODUCT_NONE;
    for (const product_entry& row : product_table) {
        if (row.name == name) return row.id;
    }
    return -1;
}

/**
 * struct variant_info - one tuning variant, as the tools and the checks use it.
 *
 * @name:     the variant's name, as its sheet tuning/sheets/<name>.yaml is named
 * @product:  the product id that selects it; PRODUCT_NONE for the default
 * @block:    its constant block
 * @log_text: what load_velsora logs when it copies the block
 */
struct variant_info {
    std::string_view name;
    std::int32_t product;
    const zsl_tuning_block* block;
    const char* log_text;
};

/* Whether a product has a variant of its own. */
constexpr bool has_own_variant(std::int32_t product) {
    for (const variant_row& row : variant_rows) {
        if (product != PRODUCT_NONE && product_named(row.name) == product) return true;
    }
    return false;
}

/*
 * A device name that selects the variant of that name: the product's own
 * name, and for the default the first product of the table without a variant
 * of its own.
 */
constexpr std::string_view device_selecting(std::string_view variant) {
    const std::int32_t product = product_named(variant);
    if (product >= 0 && product != PRODUCT_NONE) return product_table[product].name;
    for (const product_entry& row : product_table) {
        if (!has_own_variant(row.id)) return row.name;
    }
    return {};
}

void no_variant_of_that_name();  // not constexpr: naming no variant stops the compile

/* The row of the variant of that name. */
consteval std::size_t row_named(std::string_view name) {
    for (std::size_t row = 0; row < variant_count; ++row) {
        if (variant_rows[row].name == name) return row;
    }
    no_variant_of_that_name();
    return variant_count;
}

}  // namespace velsora::variants
