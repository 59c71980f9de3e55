// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/variant_catalog.h"

#include <array>
#include <cstring>

#include "loader/variant_blocks.h"

namespace velsora::tools {

namespace {

using variants::variant_list;

// Builds the table at compile time in the order of the variant list; the entries point at the
// listed names and blocks instead of copying them.
constexpr auto catalog = [] {
    std::array<catalog_entry, std::size(variant_list)> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {variant_list[i].name.data(), variant_list[i].product,
                      variants::device_selecting(variant_list[i].name).data(), variant_list[i].block};
    }
    return entries;
}();

}  // namespace

std::span<const catalog_entry> variant_catalog() {
    return catalog;
}

const catalog_entry* find_variant(const unsigned char* bytes) {
    for (const catalog_entry& entry : catalog) {
        // Reads ZSL_BLOCK_SIZE bytes, so the caller must supply at least that many; of variants
        // with equal blocks, the first listed wins.
        if (std::memcmp(bytes, entry.block, ZSL_BLOCK_SIZE) == 0) return &entry;
    }
    return nullptr;
}

}  // namespace velsora::tools
