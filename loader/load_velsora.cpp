// The loader: picks the product's tuning variant and copies it into the host record.
#include <cstring>

#include "loader/platform_imports.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"
#include "velsora/velsora.h"

/* The host's four bytes; the library never reads or writes them. */
std::uint32_t pixhost_orv_callback = 0;

namespace {

struct variant_choice {
    std::int32_t product;
    const velsora::zsl_tuning_block* block;
    const char* log_text;
};

/* The products with a variant of their own, in the order they are tested. */
constexpr variant_choice product_variants[] = {
    {PRODUCT_FENWO, &velsora::variants::fenwo_variant, "load_velsora() : PRODUCT_FENWO in zsl\n"},
    {PRODUCT_KESTRIMOND, &velsora::variants::kestrimond_variant, "load_velsora() : PRODUCT_KESTRIMOND in zsl\n"},
    {PRODUCT_WENDORA, &velsora::variants::wendora_variant, "load_velsora() : PRODUCT_WENDORA in zsl\n"},
    {PRODUCT_PELTA, &velsora::variants::pelta_variant, "load_velsora() : PRODUCT_PELTA in zsl\n"},
    {PRODUCT_DASK, &velsora::variants::dask_variant, "load_velsora() : PRODUCT_DASK in zsl\n"},
};

constexpr variant_choice default_choice = {PRODUCT_NONE, &velsora::variants::default_variant,
                                           "load_velsora() : default in zsl\n"};

const variant_choice& choose_variant()
{
    // Each test asks again; once the product is cached that is one load each.
    for (const variant_choice& choice : product_variants) {
        if (get_current_product() == choice.product) {
            return choice;
        }
    }
    return default_choice;
}

}  // namespace

extern "C" velsora::zsl_tuning_block* load_velsora(host_tuning_params* params)
{
    const variant_choice& choice = choose_variant();
    // The texts hold no conversions and are logged as the format itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
    __android_log_print(LOG_PRIORITY_DEBUG, "pixhost", choice.log_text);
#pragma GCC diagnostic pop
    auto* block = reinterpret_cast<unsigned char*>(params) + ZSL_BLOCK_OFFSET;
    std::memcpy(block, choice.block, ZSL_BLOCK_SIZE);
    return reinterpret_cast<velsora::zsl_tuning_block*>(block);
}
