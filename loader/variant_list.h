// The tuning variants: the one list of them.  A row names a variant and the
// line load_velsora logs when it copies it; the variant's product is the
// product of that name, and its block the block of that name, which
// velsora-convert-sheets writes from tuning/sheets/<name>.yaml.  The loader,
// the tools, the tests and the checks of the data all take the variants from
// this list.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "loader/product_table.h"
#include "tuning/blocks/blocks.h"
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

static_assert(std::endian::native == std::endian::little, "the blocks are stored little-endian");

/* The index of the block of that name in blocks::all_blocks; past the end when there is none. */
constexpr std::size_t block_index(std::string_view name) {
    std::size_t index = 0;
    while (index < std::size(blocks::block_names) && blocks::block_names[index] != name) ++index;
    return index;
}

/* The product of the variant of that name: none for the default, else the
   product of that device name; -1 when there is no such product. */
constexpr std::int32_t product_named(std::string_view name) {
    if (name == variant_rows[0].name) return PRODUCT_NONE;
    for (const product_entry& row : product_table) {
        if (row.name == name) return row.id;
    }
    return -1;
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

template <std::size_t... Row>
constexpr std::array<variant_info, sizeof...(Row)> variants_of_rows(std::index_sequence<Row...>) {
    return {{{variant_rows[Row].name, product_named(variant_rows[Row].name), &variant_block<Row>,
              variant_rows[Row].log_text}...}};
}

/* The variants in the order of their rows. */
inline constexpr std::array<variant_info, variant_count> variant_list =
    variants_of_rows(std::make_index_sequence<variant_count>());

void no_variant_of_that_name();  // not constexpr: naming no variant stops the compile

/* The row of the variant of that name. */
consteval std::size_t row_named(std::string_view name) {
    for (std::size_t row = 0; row < variant_count; ++row) {
        if (variant_rows[row].name == name) return row;
    }
    no_variant_of_that_name();
    return variant_count;
}

/* Whether a product has a variant of its own. */
constexpr bool has_own_variant(std::int32_t product) {
    for (const variant_info& v : variant_list) {
        if (v.product == product && product != PRODUCT_NONE) return true;
    }
    return false;
}

/*
 * A device name that selects the variant: the product's own name, and for
 * the default the first product of the table without a variant of its own.
 */
constexpr std::string_view device_selecting(const variant_info& variant) {
    if (variant.product != PRODUCT_NONE) return product_table[variant.product].name;
    for (const product_entry& row : product_table) {
        if (!has_own_variant(row.id)) return row.name;
    }
    return {};
}

}  // namespace velsora::variants
