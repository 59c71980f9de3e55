// The byte limit records and the scalar parameters as load_velsora copies them.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

// Checks the three packed limit records and the scalar parameters that follow them, from 1716 to
// 1996. Tables of single values pin offset, width and sign, and the other tests compare whole
// stretches, between records of one block or between two variants. The spans name where a stretch
// begins and where the next one starts, so the records, their padding and the scalars join without
// a gap.
constexpr byte_span byte_range_sets_span = {1716, 1760};
constexpr byte_span scalar_params_span = {1760, 1996};
// Three records end at 1716 + 42 = 1758, and two bytes of padding lead to the scalars at 1760. As
// 14 is no multiple of 4, record 1 starts at 1730, off a word boundary.
constexpr std::size_t RECORD_SIZE = 14;

// For r from 0 to 2; record 1, for example, spans 1730 to 1744.
byte_span record_span(std::size_t r)
{
    return {byte_range_sets_span.begin + RECORD_SIZE * r, byte_range_sets_span.begin + RECORD_SIZE * (r + 1)};
}

TEST(byte_limits, fields_sit_on_the_packed_records)
{
    // Each offset is a record start plus a place in the record: signed_values begins at +6, so
    // record 1 has it at 1730 + 6 = 1736. Negative values also pin the sign, as -116 read unsigned
    // would be 65420.
    const telling_value cases[] = {
        {variant::default_variant, 1718, stored_as::u8, 8, "record 0 range_b lower"},
        {variant::default_variant, 1726, stored_as::i16, -85, "record 0 signed_values[2]"},
        {variant::default_variant, 1730, stored_as::u8, 10, "record 1 range_a lower"},
        {variant::default_variant, 1732, stored_as::u8, 1, "record 1 range_b lower"},
        {variant::default_variant, 1733, stored_as::u8, 255, "record 1 range_b upper"},
        {variant::default_variant, 1736, stored_as::i16, -116, "record 1 signed_values[0]"},
        {variant::kestrimond, 1745, stored_as::u8, 218, "record 2 range_a upper"},
        {variant::kestrimond, 1752, stored_as::i16, 145, "record 2 signed_values[1]"},
        {variant::fenwo, 1738, stored_as::i16, 155, "record 1 signed_values[1]"},
        {variant::wendora, 1726, stored_as::i16, -114, "record 0 signed_values[2]"},
        {variant::dask, 1756, stored_as::i16, 252, "record 2 signed_values[3]"},
    };
    for (const telling_value& c : cases) {
        expect_telling_value(c);
    }
}

TEST(byte_limits, padding_is_zero_and_level_pair_follows_on_a_word)
{
    for (variant v : all_variants) {
        EXPECT_EQ(stored_value(v, 1758, stored_as::u16), 0) << variant_name(v) << " byte_range_pad";
        // The second entry of the pair is 100 below the first in each variant, so the two must
        // change together.
        EXPECT_EQ(stored_value(v, 1764, stored_as::i32), stored_value(v, 1760, stored_as::i32) - 100)
            << variant_name(v) << " level_pair";
    }
}

TEST(byte_limits, default_opens_with_a_narrower_record_products_repeat_one)
{
    for (variant v : all_variants) {
        auto same_records = [v](std::size_t a, std::size_t b) {
            return repeats(v, record_span(a), record_span(b).begin);
        };
        // Compares all 14 bytes and demands a difference in the default, where range_b starts at 8
        // in record 0 and at 1 in record 1. With the next check, the other variants hold three
        // equal records.
        EXPECT_EQ(same_records(0, 1), v != variant::default_variant) << variant_name(v);
        EXPECT_TRUE(same_records(1, 2)) << variant_name(v);
    }
}

TEST(scalar_params, signed_and_16_bit_fields_read_with_their_width)
{
    // The int_params cases fit one array from 1856 in steps of 4: entry 6 at 1880, entry 8 at 1888
    // and entry 31 at 1980.
    const telling_value cases[] = {
        {variant::default_variant, 1780, stored_as::i32, -4, "int_quad[1]"},
        {variant::default_variant, 1784, stored_as::i32, -4, "int_quad[2]"},
        {variant::kestrimond, 1780, stored_as::i32, -20, "int_quad[1]"},
        {variant::dask, 1784, stored_as::i32, -20, "int_quad[2]"},
        {variant::default_variant, 1800, stored_as::i16, 60, "short_pair[0]"},
        {variant::pelta, 1802, stored_as::i16, 101, "short_pair[1]"},
        {variant::default_variant, 1812, stored_as::u8, 15, "byte_pair_a[0]"},
        {variant::default_variant, 1813, stored_as::u8, 45, "byte_pair_a[1]"},
        {variant::wendora, 1813, stored_as::u8, 25, "byte_pair_a[1]"},
        {variant::default_variant, 1816, stored_as::u8, 22, "byte_quad_c[0]"},
        {variant::fenwo, 1816, stored_as::u8, 8, "byte_quad_c[0]"},
        {variant::default_variant, 1980, stored_as::i32, 0, "int_params[31]"},
        {variant::kestrimond, 1980, stored_as::i32, 1, "int_params[31]"},
        {variant::wendora, 1888, stored_as::i32, 20, "int_params[8]"},
        {variant::dask, 1880, stored_as::i32, 15, "int_params[6]"},
    };
    for (const telling_value& c : cases) {
        expect_telling_value(c);
    }
    for (variant v : all_variants) {
        // 1000 does not fit in one byte, so a read of the wrong width cannot pass.
        EXPECT_EQ(stored_value(v, 1814, stored_as::u16), 1000) << variant_name(v) << " short_value";
    }
}

TEST(scalar_params, factors_are_stored_float32_bits)
{
    for (variant v : all_variants) {
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        const bool product = v != variant::default_variant;
        // The literals need their f suffix: 1.1 as a double differs from the stored float.
        EXPECT_EQ(read_at<float>(bytes, 1768), 1.1f) << variant_name(v) << " factor_pair_a[0]";
        EXPECT_EQ(read_at<float>(bytes, 1792), 2.0f) << variant_name(v) << " factor_pair_b[0]";
        // Compared as bits because the products' value, about 1.339988, has no short decimal form.
        EXPECT_EQ(read_at<std::uint32_t>(bytes, 1796),
                  product ? 0x3FAB84BAu : std::bit_cast<std::uint32_t>(1.5f))
            << variant_name(v) << " factor_pair_b[1]";
        // 1.34f has the bits 0x3FAB851F, 101 steps above the stored value, so rounding the factor
        // to two decimals would change it.
        EXPECT_NE(read_at<float>(bytes, 1796), 1.34f) << variant_name(v) << " factor_pair_b[1]";
        EXPECT_EQ(read_at<float>(bytes, 1840), 3.9f) << variant_name(v) << " triple_b[1]";
        EXPECT_EQ(read_at<float>(bytes, 1988), 0.9f) << variant_name(v) << " factor_pair_d[1]";
    }
}

TEST(limit_sections, near_copies_differ_only_in_their_own_words)
{
    // Starts at 0 to cover everything ahead of the scalars too. The list must match in full, so
    // one more differing word fails; these four are int_params entries 6, 9, 11 and 12.
    EXPECT_EQ(differing_words(variant::wendora, variant::dask, {0, scalar_params_span.end}),
              (std::vector<std::size_t>{1880, 1892, 1900, 1904}));
    // Both words are the level_pair; its fixed distance of 100 means that one cannot differ
    // without the other.
    EXPECT_EQ(differing_words(variant::kestrimond, variant::pelta, scalar_params_span),
              (std::vector<std::size_t>{1760, 1764}));
}

}  // namespace
}  // namespace velsora_test
