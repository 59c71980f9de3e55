// Every variant copies exactly the 38968 bytes of its golden file, and the
// comparison names what differs value by value, by field name.
#include "tests/support/golden_blocks.h"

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

// Holds the block copied for each variant against its golden file, then tests the comparison
// itself. The later tests hand matches_golden_block bytes that must fail: a golden copy with one
// bit flipped, the golden block of another variant, and a block one byte short. They check its
// message against the list from differing_values, which pairs the same two blocks value by value,
// so the expected bytes must come first and the found bytes second throughout.
TEST(golden_blocks, every_variant_copies_exactly_its_golden_file) {
    for (variant v : all_variants) {
        // A copy that stops short leaves the record's canary bytes behind.
        EXPECT_TRUE(matches_golden_block(v, freshly_loaded_block(v)));
    }
}

/* One byte of one value, changed in a copy of a golden file, and the full name the comparison must give. */
struct changed_byte {
    variant v;
    const char* field;
    std::size_t element;
    const char* member;  // of a record element, or empty
    std::size_t byte;    // within the value
    const char* named;
};

// Adds the field's offset, the stride of the elements before c.element and the byte within the
// value, then the member's offset if one is named. c.field must be a name find_field knows.
std::size_t offset_of(const changed_byte& c) {
    const auto& f = field_table[find_field(c.field).value()];
    std::size_t offset = f.offset + c.element * f.type->size + c.byte;
    for (const auto& m : *f.type) {
        // With an empty c.member no named member matches, so the offset stays at the element's
        // start plus c.byte.
        if (m.name == c.member) offset += m.offset;
    }
    return offset;
}

/* Whether the message has a line that names the value with its expected and its found value. */
bool names_value(const std::string& message, const block_value& value, block_view expected,
                 block_view found) {
    // The line break and indent before the name and the " (" after it demand the whole name:
    // "header_word" cannot match inside a longer name.
    const std::size_t begin = message.find("\n  " + value.name() + " (");
    if (begin == std::string::npos) return false;
    // The search for the line's end starts at begin + 1 because begin itself is a line break; from
    // begin the line would come out empty.
    const std::string line = message.substr(begin, message.find('\n', begin + 1) - begin);
    return line.find("expected " + value_text(value.type(), expected.data() + value.offset())) !=
               std::string::npos &&
           line.find("found " + value_text(value.type(), found.data() + value.offset())) != std::string::npos;
}

TEST(golden_blocks, a_changed_byte_is_named_with_its_expected_and_found_value) {
    using namespace variant_initials;
    const changed_byte cases[] = {
        {D, "header_word", 0, "", 0, "header_word"},
        {F, "colour_matrix_sets[0].matrix_a.coef", 0, "", 3, "colour_matrix_sets[0].matrix_a.coef[0]"},
        {K, "exposure_table.exposure_rows", 329, "line_count", 1,
         "exposure_table.exposure_rows[329].line_count"},
        {W, "tone_curve_sets.tone_set_a_pad", 0, "", 0, "tone_curve_sets.tone_set_a_pad"},
        {P, "double_tables[4].double_entries", 95, "", 7, "double_tables[4].double_entries[95]"},
        {DA, "closing_floats", 6, "", 3, "closing_floats[6]"},
    };
    for (const changed_byte& c : cases) {
        SCOPED_TRACE(c.named);
        const std::vector<std::uint8_t> golden = golden_block(c.v);
        std::vector<std::uint8_t> changed = golden;
        const std::size_t at = offset_of(c);
        // Flipping a bit changes the byte whatever it held (0x00 becomes 0x40, 0x40 becomes 0x00),
        // where a fixed new value might equal the old one.
        changed[at] ^= 0x40;

        const std::vector<block_value> differing = differing_values(golden, changed);
        // Must stop the test on failure, since front() needs a value to return.
        ASSERT_EQ(differing.size(), 1u);
        const block_value& value = differing.front();
        EXPECT_EQ(value.name(), c.named);
        const testing::AssertionResult result = matches_golden_block(c.v, changed);
        ASSERT_FALSE(result);
        const std::string message = result.message();
        EXPECT_NE(message.find("in 1 value of 1 field:"), std::string::npos) << message;
        EXPECT_TRUE(names_value(message, value, golden, changed)) << message;
        EXPECT_NE(message.find(golden_block_path(c.v)), std::string::npos) << message;
    }
}

TEST(golden_blocks, another_variants_block_is_named_in_its_first_values_and_counted_beyond) {
    const std::vector<std::uint8_t> expected = golden_block(variant::default_variant);
    const std::vector<std::uint8_t> found = golden_block(variant::kestrimond);
    const std::vector<block_value> differing = differing_values(expected, found);
    // Strictly greater, because differing[NAMED_VALUES] is read below and the count of further
    // values must be at least 1.
    ASSERT_GT(differing.size(), NAMED_VALUES);
    const testing::AssertionResult result = matches_golden_block(variant::default_variant, found);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_TRUE(names_value(message, differing.front(), expected, found)) << message;
    EXPECT_TRUE(names_value(message, differing[NAMED_VALUES - 1], expected, found)) << message;
    EXPECT_FALSE(names_value(message, differing[NAMED_VALUES], expected, found)) << message;
    EXPECT_NE(message.find("and " + std::to_string(differing.size() - NAMED_VALUES) + " more values\n"),
              std::string::npos)
        << message;
}

TEST(golden_blocks, a_block_of_another_size_is_not_compared) {
    // The zero bytes would also differ in content, so the message shows that the size is what was
    // reported.
    const std::vector<std::uint8_t> short_block(ZSL_BLOCK_SIZE - 1);
    const testing::AssertionResult result = matches_golden_block(variant::fenwo, short_block);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("holds 38967 bytes, not 38968"), std::string::npos)
        << result.message();
}

}  // namespace
}  // namespace velsora_test
