// SPDX-License-Identifier: Apache-2.0
#include "fuzz/inspect_variants.h"

#include <functional>
#include <numeric>
#include <string>

#include "velsora/velsora.h"

namespace velsora_fuzz {

using velsora::tools::catalog_entry;
using velsora::tools::tuning_bytes;

// Copies the catalog's blocks into a static list on the first call and finds the entry closest to
// a given block by counting unequal bytes. The list never changes afterwards, so the spans and
// references handed out stay valid.
std::span<const tuning_bytes> variants() {
    static const std::vector<tuning_bytes> blocks = [] {
        std::vector<tuning_bytes> all;
        for (const catalog_entry& entry : velsora::tools::variant_catalog()) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(entry.block);
            all.push_back({entry.name, std::string("the compiled-in ") + entry.name + " variant", &entry,
                           std::vector<unsigned char>(bytes, bytes + ZSL_BLOCK_SIZE)});
        }
        return all;
    }();
    return blocks;
}

const tuning_bytes& nearest_variant(const std::vector<unsigned char>& block) {
    const tuning_bytes* nearest = nullptr;
    // One more than the highest possible count, so the first variant is taken even if all its
    // bytes differ. On a tie the earlier variant stays.
    std::size_t fewest = block.size() + 1;
    for (const tuning_bytes& variant : variants()) {
        // Adds 1 for each unequal position. It reads block.size() bytes of the variant, so the
        // block must not be longer than ZSL_BLOCK_SIZE.
        const std::size_t differing =
            std::inner_product(block.begin(), block.end(), variant.bytes.begin(), std::size_t{0},
                               std::plus<>(), std::not_equal_to<>());
        if (differing < fewest) nearest = &variant, fewest = differing;
    }
    return *nearest;
}

}  // namespace velsora_fuzz
