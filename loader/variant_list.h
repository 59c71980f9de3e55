// SPDX-License-Identifier: Apache-2.0
// The tuning variants: the one list of them.  A row names a variant and the
// line load_velsora logs when it copies it; the variant's product is the
// product of that name, and its block the block of that name, which
// velsora-convert-sheets writes from tuning/sheets/<name>.yaml
// (loader/variant_blocks.h joins each row to its block).  The loader, the
// tools, the tests and the checks of the data all take the variants from
// this list; what needs only the rows includes this header alone, and does
// not compile again when a block changes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "loader/product_table.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::variants {

/**
 * struct variant_row - one tuning variant as the list names it.
 *
 * @name:     the variant's name: "default", or the device name of the product
 *            that selects it; its sheet is tuning/sheets/<name>.yaml
 * @log_text: what load_velsora logs when it copies the block
 */
struct variant_row {
    std::string_view name;
    const char* log_text;
};

/* The default, which every product without a variant of its own gets, then the
   product variants in the order load_velsora tests their products. */
inline constexpr variant_row variant_rows[] = {
    {"default", "load_velsora() : default in zsl\n"},
    {"fenwo", "load_velsora() : PRODUCT_FENWO in zsl\n"},
    {"kestrimond", "load_velsora() : PRODUCT_KESTRIMOND in zsl\n"},
    {"wendora", "load_velsora() : PRODUCT_WENDORA in zsl\n"},
    {"pelta", "load_velsora() : PRODUCT_PELTA in zsl\n"},
    {"dask", "load_velsora() : PRODUCT_DASK in zsl\n"},
};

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
 * struct variant_info - one tuning variant, as the loader and the tools use it.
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
