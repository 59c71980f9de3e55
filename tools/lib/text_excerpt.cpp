// SPDX-License-Identifier: Apache-2.0
#include "tools/lib/text_excerpt.h"

namespace velsora::tools {

namespace {

/* The start of a text longer than EXCERPT_BYTES, never half a UTF-8 character. */
std::string_view start_of(std::string_view text) {
    std::size_t end = EXCERPT_BYTES;
    // Back off the continuation bytes (10xxxxxx) of a character the cut would split.
    while (end > EXCERPT_BYTES - 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string length_of(std::string_view text) {
    return " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

std::string excerpt(std::string_view text) {
    if (text.size() <= EXCERPT_BYTES) return std::string(text);
    return std::string(start_of(text)) + "..." + length_of(text);
}

std::string quoted_excerpt(std::string_view text) {
    if (text.size() <= EXCERPT_BYTES) return "'" + std::string(text) + "'";
    return "'" + std::string(start_of(text)) + "...'" + length_of(text);
}

}  // namespace velsora::tools
