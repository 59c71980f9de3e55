// SPDX-License-Identifier: Apache-2.0
// The bytes of one variant's block as the text of an initializer list, one
// line of bytes after another below the name of each field, which
// tuning/blocks/blocks.h includes as that variant's constant block.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velsora::sheets {

/* The initializer of the block's bytes, written from the sheet it names. */
std::string block_bytes_text(std::string_view sheet, std::span<const unsigned char> block);

}  // namespace velsora::sheets
