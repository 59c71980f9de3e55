// SPDX-License-Identifier: Apache-2.0
// The approved tuning: the blocks the tests hold the library to, kept as text
// that a reviewer reads in a diff.  tuning/approved/VARIANT.txt lists every
// value of the variant's block, a field a line (a long field a row, or 16
// values, a line), each value as the tuning sheets write it, so that the text
// gives back the 38968 bytes bit for bit, then names the facts of the approved
// tuning (tuning/properties/block_properties.h) that the block departs from,
// a line each ("departs from: mesh steps are even"): approve-tuning accepted
// them.  tuning/approved/relations.txt tells how the approved variants relate
// (see variant_relations.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/field_values.h"
#include "tools/lib/tool_error.h"

namespace velsora::tools {

/* The folder of the approved tuning, from the top of the source tree. */
inline constexpr std::string_view APPROVED_FOLDER = "tuning/approved";
inline constexpr std::string_view RELATIONS_FILE = "relations.txt";
/* An approved text holds under 200 kB; a file of more than this many bytes is not one. */
inline constexpr std::size_t APPROVED_TEXT_LIMIT = 4 << 20;

/* A fault of an approved text, a tool_error named "file:line: what". */
class approval_error : public tool_error {
public:
    using tool_error::tool_error;
};

/* tuning/approved/VARIANT.txt, and the relations, below the tree. */
std::filesystem::path approved_block_path(const std::filesystem::path& tree, std::string_view variant);
std::filesystem::path approved_relations_path(const std::filesystem::path& tree);

/* The approved text of a variant's block. */
std::string approved_text(block_view block, std::string_view variant);

/* The bytes an approved text gives; `file` names it in the messages. */
std::vector<unsigned char> read_approved_text(std::string_view text, const std::string& file);

/* The same from the file; a file that cannot be read (one that is not a regular
   file, or holds more than APPROVED_TEXT_LIMIT bytes) is an approval_error too,
   "cannot read 'FILE': REASON". */
std::vector<unsigned char> read_approved_block(const std::filesystem::path& file);
std::string read_text_file(const std::filesystem::path& file);

/* An approved text of any layout, read by field name into the layout of today. */
struct approved_reading {
    std::vector<unsigned char> bytes;  // ZSL_BLOCK_SIZE bytes; zero where the text gives no value
    std::vector<bool> known;           // the bytes the text gives a value to
    /* How the layout of the text differs from today's, a field a line:
       "misc_params.misc_zero_run: 100 -> 96 values", "misc_params.misc_float_j: new", "X: gone". */
    std::vector<std::string> layout_changes;
};

/* Reads an approved text by field name, as changes and approve-tuning read one of an older layout;
   a value that does not read as today's type is an approval_error, as in read_approved_text. */
approved_reading read_approved_by_name(std::string_view text, const std::string& file);

/* The facts an approved text names as departed from, in its order; the text read without fault before. */
std::vector<std::string> approved_departures(std::string_view text);

}  // namespace velsora::tools
