/*
 * Ties each variant's name to its block and finds the variant whose block equals the given bytes.
 */
#include "tools/variant_catalog.h"

#include <cstring>

#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"

namespace velsora::tools {

namespace {

constexpr catalog_entry catalog[] = {
    {"default", "gorvane", &variants::default_variant},   {"kestrimond", "kestrimond", &variants::kestrimond_variant},
    {"wendora", "wendora", &variants::wendora_variant},   {"fenwo", "fenwo", &variants::fenwo_variant},
    {"pelta", "pelta", &variants::pelta_variant},         {"dask", "dask", &variants::dask_variant},
};

}  // namespace

std::span<const catalog_entry> variant_catalog() { return catalog; }

// Compares whole blocks, so a single differing byte means no match and a null result. The argument
// must have ZSL_BLOCK_SIZE readable bytes. The entry returned belongs to the static table, so it
// stays valid and is not freed.
const catalog_entry* find_variant(const unsigned char* bytes)
{
    for (const catalog_entry& entry : catalog) {
        if (std::memcmp(bytes, entry.block, ZSL_BLOCK_SIZE) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace velsora::tools
