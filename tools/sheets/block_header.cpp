/*
 * Writes a complete C++ header that defines one block as a constant, with the bytes listed field
 * by field in hex between a fixed head and tail.
 */
#include "tools/sheets/block_header.h"

#include <cstdio>

#include "tuning/field_table.h"

namespace velsora::sheets {

namespace {

constexpr std::size_t BYTES_PER_LINE = 16;

}  // namespace

std::string block_header(std::string_view variant, std::string_view sheet,
                         std::span<const unsigned char> block) {
    std::string out = "// The " + std::string(variant) + " block, written by velsora-convert-sheets from " +
                      std::string(sheet) +
                      ".\n"
                      "// Edit the sheet, then: cmake --build --preset host --target tuning-blocks\n"
                      "#pragma once\n"
                      "\n"
                      "#include \"tuning/block_bytes.h\"\n"
                      "\n"
                      "namespace velsora::blocks {\n"
                      "\n"
                      "// clang-format off\n"
                      "inline constexpr block_bytes " +
                      std::string(variant) + "_bytes = {{\n";
    // The initializer is positional: a byte lands where it stood in the block only if the fields
    // follow one another from offset 0 without gaps or overlaps. The block must reach the end of
    // the last field.
    for (const layout::field& f : layout::field_table) {
        out += "    // " + std::to_string(f.offset) + " " + std::string(f.name()) + "\n";
        for (std::size_t first = f.offset; first < f.end(); first += BYTES_PER_LINE) {
            // Three spaces here and the one before each byte make the indent of four.
            out += "   ";
            for (std::size_t i = first; i < std::min(f.end(), first + BYTES_PER_LINE); ++i) {
                char text[8];
                std::snprintf(text, sizeof text, " 0x%02x,", block[i]);
                out += text;
            }
            out += "\n";
        }
    }
    out += "}};\n// clang-format on\n\n}  // namespace velsora::blocks\n";
    return out;
}

}  // namespace velsora::sheets
