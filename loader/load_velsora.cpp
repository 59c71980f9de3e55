// The loader: picks the product's tuning variant and copies it into the host record.
#include <array>
#include <cstring>
#include <span>

#include "loader/platform_imports.h"
#include "loader/variant_list.h"
#include "velsora/velsora.h"

/* The host's four bytes; the library never reads or writes them. */
std::uint32_t pixhost_orv_callback = 0;

namespace {

using velsora::variants::variant_info;
using velsora::variants::variant_list;

static_assert(variant_list[0].product == PRODUCT_NONE, "the list starts with the default variant");
static_assert(std::size(variant_list) > 1, "product variants follow the default");
static_assert(std::size(variant_list) <= 256, "a place in the list fits a byte");

/* The place in the variant list of each product's variant: its own, or the default's. */
constexpr auto variant_of_product = [] {
    std::array<std::uint8_t, PRODUCT_COUNT> place{};
    for (std::size_t v = 1; v < std::size(variant_list); ++v)
        place[variant_list[v].product] = std::uint8_t(v);
    return place;
}();

const variant_info& choose_variant() {
    // An identified product stays cached while the library is loaded, so its first answer selects.
    const std::int32_t first = get_current_product();
    if (first >= 0 && first < PRODUCT_COUNT) return variant_list[variant_of_product[first]];
    // An unidentified device is asked again for each product after the first, each ask reading the property.
    for (const variant_info& choice : std::span(variant_list).subspan(2)) {
        if (get_current_product() == choice.product) return choice;
    }
    return variant_list[0];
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
