// SPDX-License-Identifier: Apache-2.0
// The tuning variants of the variant list, as the tools name them, so a tool
// can tell which of them a block holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::tools {

struct catalog_entry {
    const char* name;
    std::int32_t product;  // the product that selects the variant; PRODUCT_NONE for the default
    const char* device;    // a device that selects the variant
    const zsl_tuning_block* block;
};

std::span<const catalog_entry> variant_catalog();

/* The variant whose block equals the bytes, or null. */
const catalog_entry* find_variant(const unsigned char* bytes);

}  // namespace velsora::tools
