// SPDX-License-Identifier: Apache-2.0
// The loader: picks the product's tuning variant and copies it into the host record.
#include <cstring>

#include "loader/platform_imports.h"
#include "loader/variant_blocks.h"
#include "velsora/velsora.h"

/* The host's four bytes; the library never reads or writes them. */
std::uint32_t pixhost_orv_callback = 0;

namespace {

using velsora::zsl_tuning_block;
using velsora::variants::product_named;
using velsora::variants::variant_block;
using velsora::variants::variant_count;
using velsora::variants::variant_rows;

static_assert(product_named(variant_rows[0].name) == PRODUCT_NONE,
              "the list starts with the default variant");
static_assert(variant_count > 1, "product variants follow the default");

/* The block of row Row, held by this file alone: an object of internal
   linkage, which the code reaches relative to itself on every target (an
   inline variable goes through the global offset table on ARM), in a
   section named for it (this file is compiled with -fdata-sections), which
   the link places by its name among the blocks. */
template <std::size_t Row>
constexpr zsl_tuning_block block_of_row = variant_block<Row>;

/* The product that selects the variant in row Row. */
template <std::size_t Row>
inline constexpr std::int32_t product_of_row = product_named(variant_rows[Row].name);

// Each row's copy names its text and its block in the code, which reaches
// them relative to itself: the library holds no table of pointers for the
// dynamic loader to relocate at every load. The choice among the rows is
// inlined whole, so that the compiler sees one choice among constants and
// may make a jump table of it.
template <std::size_t Row>
[[gnu::always_inline]] inline zsl_tuning_block* copy_variant(host_tuning_params* params) {
    constexpr const char* log_text = variant_rows[Row].log_text;
    // The texts hold no conversions and are logged as the format itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    __android_log_print(LOG_PRIORITY_DEBUG, "pixhost", log_text);
#pragma GCC diagnostic pop
    auto* block = reinterpret_cast<unsigned char*>(params) + ZSL_BLOCK_OFFSET;
    std::memcpy(block, &block_of_row<Row>, ZSL_BLOCK_SIZE);
    return reinterpret_cast<zsl_tuning_block*>(block);
}

/* The copy of the variant of the answer's product, from row Row on; the default's when none is. */
template <std::size_t Row = 1>
[[gnu::always_inline]] inline zsl_tuning_block* copy_for_answer(std::int32_t answer,
                                                                host_tuning_params* params) {
    if constexpr (Row < variant_count) {
        if (answer == product_of_row<Row>) return copy_variant<Row>(params);
        return copy_for_answer<Row + 1>(answer, params);
    } else {
        return copy_variant<0>(params);
    }
}

/* An unidentified device is asked again for each further product; each ask reads the property. */
template <std::size_t Row = 2>
[[gnu::always_inline]] inline zsl_tuning_block* copy_asking_again(host_tuning_params* params) {
    if constexpr (Row < variant_count) {
        if (get_current_product() == product_of_row<Row>) return copy_variant<Row>(params);
        return copy_asking_again<Row + 1>(params);
    } else {
        return copy_variant<0>(params);
    }
}

}  // namespace

extern "C" velsora::zsl_tuning_block* load_velsora(host_tuning_params* params) {
    // An identified product stays cached while the library is loaded, so its first answer selects.
    const std::int32_t first = get_current_product();
    return first == PRODUCT_NONE ? copy_asking_again(params) : copy_for_answer(first, params);
}
