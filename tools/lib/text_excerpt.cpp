#include "tools/lib/text_excerpt.h"

namespace velsora::tools {

std::string excerpt(std::string_view text) {
    if (text.size() <= EXCERPT_BYTES) return std::string(text);
    std::size_t end = EXCERPT_BYTES;
    // Back off the continuation bytes (10xxxxxx) of a character the cut would split.
    while (end > EXCERPT_BYTES - 3 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace velsora::tools
