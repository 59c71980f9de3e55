// SPDX-License-Identifier: Apache-2.0
// Text as the tools write it into JSON.
#pragma once

#include <string>
#include <string_view>

namespace velsora::tools {

/* The text as a JSON string, quotes included, always valid UTF-8: a byte that
   is not part of a well-formed UTF-8 character stands as \u00XX, the character
   it is in Latin-1 (so the bytes 0x80..0xff of a lens-info file or a file name
   come out as U+0080..U+00FF). */
std::string json_string(std::string_view text);

}  // namespace velsora::tools
