// The loader: picks the product's tuning variant and copies it into the host record.
#include <cstring>

#include "loader/platform_imports.h"
#include "loader/variant_list.h"
#include "velsora/velsora.h"

/* The host's four bytes; the library never reads or writes them. */
std::uint32_t pixhost_orv_callback = 0;

namespace {

using velsora::variants::variant_info;
using velsora::variants::variant_list;

const variant_info& choose_variant() {
    // Each product is tested with a fresh answer; once the product is cached that is one load each.
    for (const variant_info& choice : variant_list) {
        if (choice.product != PRODUCT_NONE && get_current_product() == choice.product) return choice;
    }
    return variant_list[0];
}

static_assert(variant_list[0].product == PRODUCT_NONE, "the list starts with the default variant");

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
