// SPDX-License-Identifier: Apache-2.0
#include "tools/sheets/block_bytes_text.h"

#include <cstdio>

#include "tuning/fields/field_table.h"

namespace velsora::sheets {

namespace {

// Turns a block into initializer text by walking the field table, so bytes appear in table order
// under a comment with their field's offset and name. The block must reach at least to the end of
// every field.
constexpr std::size_t BYTES_PER_LINE = 16;

}  // namespace

std::string block_bytes_text(std::string_view sheet, std::span<const unsigned char> block) {
    std::string out = "// Written by velsora-convert-sheets from " + std::string(sheet) +
                      "; edit the sheet, then:\n"
                      "// cmake --build --preset host --target tuning-blocks\n";
    for (const layout::field& f : layout::field_table) {
        out += "// " + std::to_string(f.offset) + " " + std::string(f.name()) + "\n";
        for (std::size_t first = f.offset; first < f.end(); first += BYTES_PER_LINE) {
            // Each field starts a line of its own: one of 20 bytes gives lines of 16 and 4.
            for (std::size_t i = first; i < std::min(f.end(), first + BYTES_PER_LINE); ++i) {
                char text[8];
                std::snprintf(text, sizeof text, "0x%02x,", block[i]);
                out += (i == first ? "" : " ") + std::string(text);
            }
            out += "\n";
        }
    }
    return out;
}

}  // namespace velsora::sheets
