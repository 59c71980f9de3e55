// The six tuning variants: which product selects each, its block, and the
// line load_velsora logs when it copies it.  The loader, the tools, the tests
// and the checks of the data all take the variants from this list.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "loader/product_table.h"
#include "tuning/blocks/blocks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::variants {

static_assert(std::endian::native == std::endian::little, "the blocks are stored little-endian");

inline constexpr zsl_tuning_block default_variant = std::bit_cast<zsl_tuning_block>(blocks::default_bytes);
inline constexpr zsl_tuning_block kestrimond_variant =
    std::bit_cast<zsl_tuning_block>(blocks::kestrimond_bytes);
inline constexpr zsl_tuning_block wendora_variant = std::bit_cast<zsl_tuning_block>(blocks::wendora_bytes);
inline constexpr zsl_tuning_block fenwo_variant = std::bit_cast<zsl_tuning_block>(blocks::fenwo_bytes);
inline constexpr zsl_tuning_block pelta_variant = std::bit_cast<zsl_tuning_block>(blocks::pelta_bytes);
inline constexpr zsl_tuning_block dask_variant = std::bit_cast<zsl_tuning_block>(blocks::dask_bytes);

/**
 * struct variant_info - one tuning variant.
 *
 * @name:     the variant's name, as its sheet tuning/sheets/<name>.yaml is named
 * @product:  the product id that selects it; PRODUCT_NONE for the default, which
 *            every product without a variant of its own gets
 * @block:    its constant block
 * @log_text: what load_velsora logs when it copies the block
 */
struct variant_info {
    std::string_view name;
    std::int32_t product;
    const zsl_tuning_block* block;
    const char* log_text;
};

/* The default, then the product variants in the order load_velsora tests their products. */
inline constexpr variant_info variant_list[] = {
    {"default", PRODUCT_NONE, &default_variant, "load_velsora() : default in zsl\n"},
    {"fenwo", PRODUCT_FENWO, &fenwo_variant, "load_velsora() : PRODUCT_FENWO in zsl\n"},
    {"kestrimond", PRODUCT_KESTRIMOND, &kestrimond_variant, "load_velsora() : PRODUCT_KESTRIMOND in zsl\n"},
    {"wendora", PRODUCT_WENDORA, &wendora_variant, "load_velsora() : PRODUCT_WENDORA in zsl\n"},
    {"pelta", PRODUCT_PELTA, &pelta_variant, "load_velsora() : PRODUCT_PELTA in zsl\n"},
    {"dask", PRODUCT_DASK, &dask_variant, "load_velsora() : PRODUCT_DASK in zsl\n"},
};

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

/* A product variant's name is its product's device name. */
constexpr bool variants_are_named_by_their_devices() {
    for (const variant_info& v : variant_list) {
        if (v.product != PRODUCT_NONE && device_selecting(v) != v.name) return false;
    }
    return true;
}
static_assert(variants_are_named_by_their_devices(), "a product variant is named as its product's device");

}  // namespace velsora::variants
