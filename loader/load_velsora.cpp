// SPDX-License-Identifier: Apache-2.0
// The loader: picks the product's tuning variant and copies it into the host record.
#include <array>
#include <cstring>
#include <span>

#include "loader/platform_imports.h"
#include "loader/variant_blocks.h"
#include "velsora/velsora.h"

/* The host's four bytes; the library never reads or writes them. */
std::uint32_t pixhost_orv_callback = 0;

namespace {

using velsora::variants::variant_info;
using velsora::variants::variant_list;

static_assert(variant_list[0].product == PRODUCT_NONE, "the list starts with the default variant");
static_assert(std::size(variant_list) > 1, "product variants follow the default");
static_assert(std::size(variant_list) <= 256, "a place in the list fits a byte");

/* The place in the variant list of the variant each answer selects: a product's own, else the default. */
constexpr auto variant_of_answer = [] {
    std::array<std::uint8_t, PRODUCT_NONE + 1> place{};
    for (std::size_t v = 1; v < std::size(variant_list); ++v)
        place[variant_list[v].product] = std::uint8_t(v);
    return place;
}();
static_assert(PRODUCT_COUNT <= PRODUCT_NONE, "every answer, PRODUCT_NONE too, has a place in the table");

const variant_info& choose_variant() {
    // An identified product stays cached while the library is loaded, so its first answer selects.
    const std::int32_t first = get_current_product();
    if (first == PRODUCT_NONE) {
        // An unidentified device is asked again for each further product; each ask reads the property.
        for (const variant_info& choice : std::span(variant_list).subspan(2)) {
            if (get_current_product() == choice.product) return choice;
        }
    }
    return variant_list[variant_of_answer[first]];
}

}  // namespace

extern "C" velsora::zsl_tuning_block* load_velsora(host_tuning_params* params) {
    const variant_info& choice = choose_variant();
    // The texts hold no conversions and are logged as the format itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    __android_log_print(LOG_PRIORITY_DEBUG, "pixhost", choice.log_text);
#pragma GCC diagnostic pop
    auto* block = reinterpret_cast<unsigned char*>(params) + ZSL_BLOCK_OFFSET;
    std::memcpy(block, choice.block, ZSL_BLOCK_SIZE);
    return reinterpret_cast<velsora::zsl_tuning_block*>(block);
}
