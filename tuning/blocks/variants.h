// SPDX-License-Identifier: Apache-2.0
// Written by velsora-convert-sheets from tuning/sheets: a variant for every
// sheet NAME.yaml, the default first, then the product variants in the order
// in which load_velsora asks for their products (their sheets' probe_order,
// then product id), each with the line load_velsora logs when it copies the
// variant's block.
#pragma once

#include <string_view>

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

// clang-format off
inline constexpr variant_row variant_rows[] = {
{"default", "load_velsora() : default in zsl\n"},
{"fenwo", "load_velsora() : PRODUCT_FENWO in zsl\n"},
{"kestrimond", "load_velsora() : PRODUCT_KESTRIMOND in zsl\n"},
{"wendora", "load_velsora() : PRODUCT_WENDORA in zsl\n"},
{"pelta", "load_velsora() : PRODUCT_PELTA in zsl\n"},
{"dask", "load_velsora() : PRODUCT_DASK in zsl\n"},
};
// clang-format on

}  // namespace velsora::variants
