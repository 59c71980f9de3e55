// SPDX-License-Identifier: Apache-2.0
// What a message quotes of an offending value: a short start of it, so that a
// ten-megabyte number gives a one-line message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velsora::tools {

/* A message quotes at most this many bytes of a value. */
inline constexpr std::size_t EXCERPT_BYTES = 40;

/* The text whole when it is short; else its first EXCERPT_BYTES bytes (never
   half a UTF-8 character), "..." and its length. */
std::string excerpt(std::string_view text);
/* The same in single quotes, the length after them: 'text' or 'start...' (N bytes). */
std::string quoted_excerpt(std::string_view text);

}  // namespace velsora::tools
