// SPDX-License-Identifier: Apache-2.0
// The small types the tools pass blocks around in.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace velsora::tools {

/* The bytes of one tuning block, ZSL_BLOCK_SIZE of them, as read or copied. */
using block_view = std::span<const unsigned char>;

/* A stretch of a block's bytes. */
struct byte_span {
    std::size_t offset;
    std::size_t size;

    std::size_t end() const { return offset + size; }
};

/* A block and the name it goes by (a variant's, "approved", a file's). */
struct named_block {
    std::string_view name;
    block_view bytes;
};

}  // namespace velsora::tools
