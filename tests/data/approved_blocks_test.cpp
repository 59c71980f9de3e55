// SPDX-License-Identifier: Apache-2.0
// Every variant of the variant list copies exactly the bytes of its approved
// block, and the comparison names what differs value by value, by field name,
// with the approved and the found value.
#include "tests/support/approved_blocks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/block_values.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using velsora::layout::field_table;
using velsora::layout::find_field;
using velsora::variants::variant_rows;

TEST(approved_blocks, every_variant_copies_exactly_its_approved_block) {
    for (const auto& v : variant_rows) {
        // A copy that stops short leaves the record's canary bytes behind.
        EXPECT_TRUE(matches_approved_block(v.name, freshly_loaded_block(v.name)));
    }
}

/* One byte of one value, changed in a copy of an approved block, and the full name the comparison must give.
 */
struct changed_byte {
    const char* field;
    std::size_t element;
    const char* member;  // of a record element, or empty
    std::size_t byte;    // within the value
    const char* named;
};

std::size_t offset_of(const changed_byte& c) {
    const auto& f = field_table[find_field(c.field).value()];
    std::size_t offset = f.offset + c.element * f.type->size + c.byte;
    for (const auto& m : *f.type) {
        if (m.name == c.member) offset += m.offset;
    }
    return offset;
}

/* Whether the message has a line that names the value with its approved and its found value. */
bool names_value(const std::string& message, const block_value& value, block_view approved,
                 block_view found) {
    const std::size_t begin = message.find("\n  " + value.name() + " (");
    if (begin == std::string::npos) return false;
    const std::string line = message.substr(begin, message.find('\n', begin + 1) - begin);
    return line.find("approved " + value_text(value.type(), approved.data() + value.offset())) !=
               std::string::npos &&
           line.find("found " + value_text(value.type(), found.data() + value.offset())) != std::string::npos;
}

TEST(approved_blocks, a_changed_byte_is_named_with_its_approved_and_found_value) {
    const changed_byte cases[] = {
        {"header_word", 0, "", 0, "header_word"},
        {"colour_matrix_sets[0].matrix_a.coef", 0, "", 3, "colour_matrix_sets[0].matrix_a.coef[0]"},
        {"exposure_table.exposure_rows", 329, "line_count", 1,
         "exposure_table.exposure_rows[329].line_count"},
        {"tone_curve_sets.tone_set_a_pad", 0, "", 0, "tone_curve_sets.tone_set_a_pad"},
        {"double_tables[4].double_entries", 95, "", 7, "double_tables[4].double_entries[95]"},
        {"closing_floats", 6, "", 3, "closing_floats[6]"},
    };
    // Each case in another variant of the list.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const changed_byte& c = cases[i];
        const auto& variant = variant_rows[i % std::size(variant_rows)];
        SCOPED_TRACE(std::string(variant.name) + " " + c.named);
        const std::vector<std::uint8_t> approved = approved_block(variant.name);
        std::vector<std::uint8_t> changed = approved;
        changed[offset_of(c)] ^= 0x40;

        const std::vector<block_value> differing = differing_cells(approved, changed);
        ASSERT_EQ(differing.size(), 1u);
        const block_value& value = differing.front();
        EXPECT_EQ(value.name(), c.named);
        const testing::AssertionResult result = matches_approved_block(variant.name, changed);
        ASSERT_FALSE(result);
        const std::string message = result.message();
        EXPECT_NE(message.find("in 1 value of 1 field:"), std::string::npos) << message;
        EXPECT_TRUE(names_value(message, value, approved, changed)) << message;
        EXPECT_NE(message.find(approved_block_path(variant.name)), std::string::npos) << message;
        EXPECT_NE(message.find("approve-tuning"), std::string::npos) << message;
    }
}

TEST(approved_blocks, a_block_differing_everywhere_is_named_in_its_first_values_and_counted_beyond) {
    const auto& variant = variant_rows[0];
    const std::vector<std::uint8_t> approved = approved_block(variant.name);
    std::vector<std::uint8_t> found = approved;
    for (std::uint8_t& byte : found) byte = static_cast<std::uint8_t>(~byte);
    const std::vector<block_value> differing = differing_cells(approved, found);
    ASSERT_GT(differing.size(), NAMED_VALUES);
    const testing::AssertionResult result = matches_approved_block(variant.name, found);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_TRUE(names_value(message, differing.front(), approved, found)) << message;
    EXPECT_TRUE(names_value(message, differing[NAMED_VALUES - 1], approved, found)) << message;
    EXPECT_FALSE(names_value(message, differing[NAMED_VALUES], approved, found)) << message;
    EXPECT_NE(message.find("and " + std::to_string(differing.size() - NAMED_VALUES) + " more values\n"),
              std::string::npos)
        << message;
}

TEST(approved_blocks, a_block_of_another_size_is_not_compared) {
    const std::vector<std::uint8_t> short_block(ZSL_BLOCK_SIZE - 1);
    const testing::AssertionResult result = matches_approved_block(variant_rows[0].name, short_block);
    ASSERT_FALSE(result);
    const std::string sizes =
        "holds " + std::to_string(ZSL_BLOCK_SIZE - 1) + " bytes, not " + std::to_string(ZSL_BLOCK_SIZE);
    EXPECT_NE(std::string(result.message()).find(sizes), std::string::npos) << result.message();
}

}  // namespace
}  // namespace velsora_test
