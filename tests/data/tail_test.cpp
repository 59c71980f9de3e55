// The tail of the copied blocks: tail parameters, level pairs, entry and offset tables, closing floats.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

// Checks the end stretch of each variant's copied block by reading fixed byte offsets. The first
// test samples single values of one variant at a time, and the others loop over all_variants and
// test rules that tie stretches together: repeats, zero stretches, byte pairs and the block's
// length. Expectations that hold for some variants only are written as a bool compared with
// EXPECT_EQ, so a variant that wrongly gains the property fails just like one that loses it. The
// tests share nothing but the offsets and need no order among themselves.
constexpr std::size_t FALLOFF_B_BOUNDS = 37808;
constexpr std::size_t TAIL_BOUNDS = 38296;
constexpr std::size_t BOUNDS_SIZE = 16;
constexpr std::size_t BOUNDS_AND_QUAD_SIZE = 32;
constexpr std::size_t TWIN_LEVELS_A_BOUNDS = 38412;
constexpr std::size_t TWIN_LEVELS_B_BOUNDS = 38440;
constexpr std::size_t SPLIT_BYTES = 38400;
constexpr std::size_t TAIL_ZERO = 38408;
// Eight rows of 24 bytes take 192 bytes, so the table ends at 38696, where offset_base stands.
constexpr std::size_t ENTRY_TABLE = 38504;
constexpr std::size_t ENTRY_ROW_SIZE = 24;
constexpr std::size_t ENTRY_ROWS = 8;
constexpr std::size_t CLOSING_FLOATS = 38940;

TEST(tail_sections, hold_their_telling_values)
{
    using enum variant;
    using enum stored_as;
    // Table offsets are spelled as base + row * 24 + field so that they can be checked against the
    // name beside them. In offset_table a row is six 32-bit integers and a plane is five rows, 120
    // bytes: 38700 + 120 + 24 * 3 + 4 * 3 is 38904, offset_table[1][3][3].
    const telling_value values[] = {
        {default_variant, 38296 + 4, f32, 12.88f, "tail_bounds.float_end"},
        {kestrimond, 38296, f32, 15.2f, "tail_bounds.float_start"},
        {wendora, 38312, f32, 3.5f, "tail_quad.f0"},
        {default_variant, 38324, i32, 80, "tail_quad.i1"},
        {pelta, 38328, f32, 0.15f, "tail_scalar"},
        {default_variant, 38344, i32, 262, "tail_ints[3]"},
        {default_variant, 38348, i32, 480, "tail_ints[4]"},
        {fenwo, 38348, i32, 240, "tail_ints[4]"},
        {dask, 38348, i32, 240, "tail_ints[4]"},
        {kestrimond, 38376, i32, 1, "tail_ints[11]"},
        {wendora, 38396, i32, 2, "tail_ints[16]"},
        {default_variant, 38412, f32, 9.386f, "twin_levels_a_bounds.float_start"},
        {default_variant, 38428 + 2 * 3, i16, 30, "twin_levels_a[3]"},
        {kestrimond, 38428 + 2 * 3, i16, 2, "twin_levels_a[3]"},
        {pelta, 38440 + 12, i32, 327, "twin_levels_b_bounds.int_end"},
        {default_variant, 38456 + 2 * 5, i16, 35, "twin_levels_b[5]"},
        {fenwo, 38456, i16, 25, "twin_levels_b[0]"},
        {dask, 38468 + 4 * 4, f32, 0.05f, "tail_scalars[4]"},
        {default_variant, 38500, i32, 50, "tail_scalar_int"},
        {kestrimond, 38504 + 24 * 2, f32, 2560.0f, "entry_table[2].entry_f0"},
        {kestrimond, 38504 + 24 * 0 + 12, f32, 5.2f, "entry_table[0].entry_f3"},
        {kestrimond, 38504 + 24 * 1 + 16, i32, 23, "entry_table[1].entry_i4"},
        {kestrimond, 38504 + 24 * 2 + 20, i32, -9, "entry_table[2].entry_i5"},
        {wendora, 38696, i32, 256, "offset_base"},
        {default_variant, 38700 + 24 * 4, i32, -24, "offset_table[0][4][0]"},
        {pelta, 38700 + 24 * 0 + 4 * 5, i32, 10, "offset_table[0][0][5]"},
        {default_variant, 38700 + 120 + 24 * 2 + 4 * 1, i32, 0, "offset_table[1][2][1]"},
        {fenwo, 38700 + 120 + 24 * 3 + 4 * 3, i32, -21, "offset_table[1][3][3]"},
        {kestrimond, 38700 + 24 * 2 + 4 * 5, i32, -10, "offset_table[0][2][5]"},
        {wendora, 38700 + 120 + 24 * 1 + 4 * 3, i32, -3, "offset_table[1][1][3]"},
        {dask, 38700 + 120 + 24 * 0 + 4 * 4, i32, -2, "offset_table[1][0][4]"},
        {kestrimond, 38700 + 120 + 24 * 4 + 4 * 5, i32, -2, "offset_table[1][4][5]"},
    };
    for (const telling_value& value : values) {
        expect_telling_value(value);
    }
}

TEST(tail_sections, tail_bounds_and_quad_repeat_those_of_the_second_falloff_section)
{
    for (variant v : all_variants) {
        // The 32 bytes span the 16-byte bounds and the quad right behind them, so one comparison
        // covers both.
        EXPECT_TRUE(repeats(v, span_at(FALLOFF_B_BOUNDS, BOUNDS_AND_QUAD_SIZE), TAIL_BOUNDS))
            << variant_name(v);
        // The equality works both ways: fenwo and pelta must hold zeros throughout, and the other
        // four must hold at least one non-zero byte.
        EXPECT_EQ(all_zero(v, span_at(TAIL_BOUNDS, BOUNDS_AND_QUAD_SIZE)),
                  v == variant::fenwo || v == variant::pelta)
            << variant_name(v) << ": tail_bounds and tail_quad all zero";
    }
}

TEST(tail_sections, both_level_sets_sit_behind_the_same_bounds)
{
    for (variant v : all_variants) {
        EXPECT_TRUE(repeats(v, span_at(TWIN_LEVELS_A_BOUNDS, BOUNDS_SIZE), TWIN_LEVELS_B_BOUNDS))
            << variant_name(v);
    }
}

TEST(tail_sections, split_bytes_are_eight_bytes_in_pairs_of_128)
{
    for (variant v : all_variants) {
        const auto& block = copied_block(v);
        // Only the first and third pairs depend on this: they are 32 and 96 in the uneven variants
        // and 64 and 64 in the rest. The second and fourth pairs are 64 and 64 everywhere.
        const bool uneven = v == variant::kestrimond || v == variant::wendora || v == variant::dask;
        const std::uint8_t expected[8] = {std::uint8_t(uneven ? 32 : 64), std::uint8_t(uneven ? 96 : 64), 64, 64,
                                          std::uint8_t(uneven ? 32 : 64), std::uint8_t(uneven ? 96 : 64), 64, 64};
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(block[SPLIT_BYTES + i], expected[i]) << variant_name(v) << " tail_split_bytes[" << i << "]";
        }
        for (std::size_t i = 0; i < 8; i += 2) {
            // The two bytes are promoted to int before they are added, so a sum above 255 would
            // show as such and not wrap.
            EXPECT_EQ(block[SPLIT_BYTES + i] + block[SPLIT_BYTES + i + 1], 128) << variant_name(v) << " pair " << i / 2;
        }
        // The word directly behind the eight bytes, 38400 + 8, and directly before the first twin
        // bounds at 38412.
        EXPECT_EQ(read_at<std::int32_t>(block, TAIL_ZERO), 0) << variant_name(v) << " tail_zero";
    }
}

TEST(tail_sections, entry_table_is_in_use_only_in_kestrimond_and_only_in_rows_0_to_2)
{
    for (variant v : all_variants) {
        // With 0 used rows, row >= used_rows holds for each row and the whole table must be zero.
        // With 3, rows 0 to 2 must each hold something and rows 3 to 7 nothing.
        const std::size_t used_rows = v == variant::kestrimond ? 3 : 0;
        for (std::size_t row = 0; row < ENTRY_ROWS; ++row) {
            EXPECT_EQ(all_zero(v, span_at(ENTRY_TABLE + ENTRY_ROW_SIZE * row, ENTRY_ROW_SIZE)),
                      row >= used_rows)
                << variant_name(v) << " entry_table[" << row << "]";
        }
    }
}

TEST(tail_sections, closing_floats_end_the_block_after_seven_floats)
{
    const float expected[] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
    for (variant v : all_variants) {
        const auto& block = copied_block(v);
        // Seven floats take 28 bytes, so the block must be 38940 + 28 = 38968 bytes long. This is
        // an ASSERT because the reads below rely on that length.
        ASSERT_EQ(CLOSING_FLOATS + sizeof expected, block.size()) << variant_name(v);
        for (std::size_t i = 0; i < std::size(expected); ++i) {
            EXPECT_EQ(read_at<float>(block, CLOSING_FLOATS + 4 * i), expected[i])
                << variant_name(v) << " closing_floats[" << i << "]";
        }
    }
}

}  // namespace
}  // namespace velsora_test
