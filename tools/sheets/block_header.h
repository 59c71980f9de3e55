// The C++ header that holds one variant's block as constant bytes, as the
// library is built from it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velsora::sheets {

/* The header of the variant's block: `velsora::blocks::<variant>_bytes`, written from its sheet. */
std::string block_header(std::string_view variant, std::string_view sheet,
                         std::span<const unsigned char> block);

}  // namespace velsora::sheets
