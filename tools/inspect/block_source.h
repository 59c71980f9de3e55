// SPDX-License-Identifier: Apache-2.0
// Where velsora-inspect takes a tuning block from: the built library, loaded
// afresh with a variant's device set, or a file of one block or of a whole
// host record.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/lib/variant_catalog.h"

namespace velsora::tools {

/**
 * struct tuning_bytes - one block and where it came from.
 * @label:   how messages and reports name it: the variant, or the file
 * @source:  says where the bytes were read, the label included
 * @variant: the catalogued variant it was loaded as; null for a file
 * @bytes:   the ZSL_BLOCK_SIZE bytes of the block
 */
struct tuning_bytes {
    std::string label;
    std::string source;
    const catalog_entry* variant = nullptr;
    std::vector<unsigned char> bytes;
};

/* The variant of that name, or null. */
const catalog_entry* variant_named(const std::string& name);
/* "default, kestrimond, ..." for messages. */
std::string variant_names();

/* The block load_velsora copies on the variant's device, from a fresh load of the library. */
tuning_bytes library_block(const std::string& library, const catalog_entry& variant);
/* The blocks of every variant, one fresh load each. */
std::vector<tuning_bytes> library_blocks(const std::string& library);
/* The block in the bytes of a file: all of them (ZSL_BLOCK_SIZE bytes), or
   those at ZSL_BLOCK_OFFSET of a whole host record (HOST_TUNING_PARAMS_MIN_SIZE
   bytes); none for any other size. */
std::optional<tuning_bytes> block_in_bytes(const std::string& path, std::vector<unsigned char> bytes);
/* The block of a file; a file of any other size ends the tool. */
tuning_bytes file_block(const std::string& path);

}  // namespace velsora::tools
