// SPDX-License-Identifier: Apache-2.0
// The loader: picks the product's tuning variant and copies it into the host record.
#include <cstring>
#include <utility>

#include "loader/platform_imports.h"
#include "loader/variant_blocks.h"
#include "velsora/velsora.h"

/* The host's four bytes; the library never reads or writes them. */
std::uint32_t pixhost_orv_callback = 0;

namespace {

using velsora::zsl_tuning_block;
using velsora::variants::variant_block;
using velsora::variants::variant_count;
using velsora::variants::variant_rows;

static_assert(velsora::variants::product_named(variant_rows[0].name) == PRODUCT_NONE,
              "the list starts with the default variant");
static_assert(variant_count > 1, "product variants follow the default");

/* The product that selects the variant in row Row. */
template <std::size_t Row>
inline constexpr std::int32_t product_of_row = velsora::variants::product_named(variant_rows[Row].name);

// Each row's copy names its text and its block in the code, which reaches
// them relative to itself: the library holds no table of pointers for the
// dynamic loader to relocate at every load.
template <std::size_t Row>
zsl_tuning_block* copy_variant(host_tuning_params* params) {
    constexpr const char* log_text = variant_rows[Row].log_text;
    // The texts hold no conversions and are logged as the format itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    __android_log_print(LOG_PRIORITY_DEBUG, "pixhost", log_text);
#pragma GCC diagnostic pop
    auto* block = reinterpret_cast<unsigned char*>(params) + ZSL_BLOCK_OFFSET;
    std::memcpy(block, &variant_block<Row>, ZSL_BLOCK_SIZE);
    return reinterpret_cast<zsl_tuning_block*>(block);
}

/* The copy of the product variant that the answer selects, or of the default. */
template <std::size_t... Row>
zsl_tuning_block* copy_for_answer(std::int32_t answer, host_tuning_params* params,
                                  std::index_sequence<Row...>) {
    zsl_tuning_block* copy = nullptr;
    static_cast<void>(((answer == product_of_row<Row + 1> && (copy = copy_variant<Row + 1>(params))) || ...));
    return copy != nullptr ? copy : copy_variant<0>(params);
}

/* An unidentified device is asked again for each further product; each ask reads the property. */
template <std::size_t... Row>
zsl_tuning_block* copy_asking_again(host_tuning_params* params, std::index_sequence<Row...>) {
    zsl_tuning_block* copy = nullptr;
    static_cast<void>((
        (get_current_product() == product_of_row<Row + 2> && (copy = copy_variant<Row + 2>(params))) || ...));
    return copy != nullptr ? copy : copy_variant<0>(params);
}

}  // namespace

extern "C" velsora::zsl_tuning_block* load_velsora(host_tuning_params* params) {
    // An identified product stays cached while the library is loaded, so its first answer selects.
    const std::int32_t first = get_current_product();
    if (first == PRODUCT_NONE)
        return copy_asking_again(params, std::make_index_sequence<variant_count - 2>());
    return copy_for_answer(first, params, std::make_index_sequence<variant_count - 1>());
}
