// The header word, the colour matrix sets and the colour conversion entries
// as load_velsora copies them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using namespace variant_initials;

// Checks the start of each variant's copied block, from the header word to the last conversion
// matrix, by reading fields at fixed byte offsets. The constants and the two constexpr helpers
// turn a set or entry number into such an offset, so the tests depend on the byte layout and on no
// struct. Some tests hold single fields against a table with a row per variant or entry, others
// compare whole stretches for repetition or zero bytes. The two kinds complement each other, since
// the tables name only a few fields of each stretch.
constexpr std::size_t SET_STRIDE = 104;
constexpr std::size_t MATRIX_SIZE = 44;
// The 4 skips the header word. Inside a set, 16 bytes of bounds come first and two matrices of 44
// bytes follow, which adds up to the stride of 104, so set 1 starts at 108 and ends at 212.
constexpr std::size_t MATRIX_A = 4 + 16;
constexpr std::size_t MATRIX_B = 4 + 60;
constexpr std::size_t CHROMA_LUMA_ENTRY_0 = 232;
constexpr std::size_t CHROMA_LUMA_ENTRY_9 = 704;
constexpr std::size_t CHROMA_LUMA_STRIDE = 52;
constexpr std::size_t YCBCR_ENTRY_0 = 912;
constexpr std::size_t YCBCR_STRIDE = 44;

// Entry 8 starts at 232 + 52 * 8 = 648 and ends at 700, but the argument 9 gives 704 because a
// lone float lies in between. A span over entry 8 must therefore not take chroma_luma_entry(9) as
// its end.
constexpr std::size_t chroma_luma_entry(std::size_t i)
{
    return i < 9 ? CHROMA_LUMA_ENTRY_0 + CHROMA_LUMA_STRIDE * i
                 : CHROMA_LUMA_ENTRY_9 + CHROMA_LUMA_STRIDE * (i - 9);
}

// The argument 13 is useful too: 912 + 44 * 13 = 1484 is the exclusive end of entry 12.
constexpr std::size_t ycbcr_entry(std::size_t i)
{
    return YCBCR_ENTRY_0 + YCBCR_STRIDE * i;
}

TEST(header_word, default_sets_byte_2_and_all_share_the_low_half)
{
    for (variant v : all_variants) {
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        // The cast is needed because the conditional yields an int, which braces would refuse to
        // narrow to a byte.
        const std::array<std::uint8_t, 4> expected = {5, 2, std::uint8_t(v == D ? 1 : 0), 0};
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin())) << variant_name(v);
        // Bytes 5 and 2 read as a little-endian half word give 5 + 2 * 256 = 517, so this check
        // also pins the byte order.
        EXPECT_EQ(read_at<std::uint16_t>(bytes, 0), 517) << variant_name(v);
    }
}

// The integer bounds are shared by the matrix sets and the chroma and luma section, but the float
// bounds need two pairs: D has 8.0 to 15.88 in the first and 8.892 to 9.88 in the second.
struct colour_case {
    variant v;
    float first_coef;         /* matrix_a.coef[0] of set 0, host offset 3420 */
    float matrix_b_last_coef; /* matrix_b.coef[8] of set 0 */
    float bounds_float_start; /* bounds of both colour matrix sets */
    float bounds_float_end;
    float chroma_luma_float_start; /* chroma_luma_bounds */
    float chroma_luma_float_end;
    std::int32_t int_start;
    std::int32_t int_end;
};

TEST(colour_matrix_sets, telling_values_of_each_variant)
{
    const colour_case cases[] = {
        {D, 1.67f, 2.35f, 8.0f, 15.88f, 8.892f, 9.88f, 341, 380},
        {K, 2.2522f, 1.6874f, 14.4f, 16.0f, 14.4f, 16.0f, 294, 327},
        {W, 2.0924f, 2.0472f, 14.4f, 16.0f, 14.4f, 16.0f, 294, 327},
        {F, 2.1175f, 1.6709f, 14.4f, 16.0f, 14.4f, 16.0f, 294, 327},
        {P, 2.1175f, 1.6709f, 14.4f, 16.0f, 14.4f, 16.0f, 294, 327},
        {DA, 2.0924f, 2.0472f, 14.4f, 16.0f, 14.4f, 16.0f, 294, 327},
    };
    for (const colour_case& c : cases) {
        const std::vector<std::uint8_t>& bytes = copied_block(c.v);
        SCOPED_TRACE(variant_name(c.v));
        // Subtracting the block's start turns the host offset into a block offset. Exact
        // comparison works because the expected value is a float as well; the double 1.67 would
        // not equal the stored one.
        EXPECT_EQ(read_at<float>(bytes, 3420 - ZSL_BLOCK_OFFSET), c.first_coef);
        EXPECT_EQ(read_at<float>(bytes, MATRIX_B + 32), c.matrix_b_last_coef);
        for (std::size_t set : {4, 108}) {
            EXPECT_EQ(read_at<float>(bytes, set), c.bounds_float_start) << "set at " << set;
            EXPECT_EQ(read_at<float>(bytes, set + 4), c.bounds_float_end) << "set at " << set;
            EXPECT_EQ(read_at<std::int32_t>(bytes, set + 8), c.int_start) << "set at " << set;
            EXPECT_EQ(read_at<std::int32_t>(bytes, set + 12), c.int_end) << "set at " << set;
        }
        EXPECT_EQ(read_at<float>(bytes, 216), c.chroma_luma_float_start);
        EXPECT_EQ(read_at<float>(bytes, 220), c.chroma_luma_float_end);
        EXPECT_EQ(read_at<std::int32_t>(bytes, 224), c.int_start);
        EXPECT_EQ(read_at<std::int32_t>(bytes, 228), c.int_end);
    }
}

TEST(colour_matrix_sets, set_1_repeats_set_0_and_only_kestrimond_has_its_own_matrix_b)
{
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        // Compares all 104 bytes, which extends the values read from set 0 alone, such as the
        // first coefficient, to set 1.
        EXPECT_TRUE(repeats(v, {4, 108}, 108));
        for (std::size_t set = 0; set < 2; ++set) {
            const byte_span matrix_a = span_at(MATRIX_A + SET_STRIDE * set, MATRIX_SIZE);
            // Comparing with v != K checks both directions: K fails if its two matrices become
            // equal, another variant if they differ.
            EXPECT_EQ(repeats(v, matrix_a, MATRIX_B + SET_STRIDE * set), v != K) << "set " << set;
        }
    }
}

TEST(colour_sections, reserved_words_and_pads_are_zero)
{
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        // Nine floats fill 36 of a matrix's 44 bytes, so the tails lie at 20 + 36 = 56 and 64 + 36
        // = 100, and 104 further on for set 1.
        for (std::size_t tail : {56, 100, 160, 204}) {
            EXPECT_TRUE(all_zero(v, span_at(tail, 8))) << "tail_words at " << tail;
        }
        EXPECT_TRUE(all_zero(v, span_at(212, 4))) << "matrix_sets_tail, ending at host byte 3615";
        for (std::size_t i = 0; i < 13; ++i) {
            // Nine floats and three 16-bit offsets take 42 bytes of an entry, which leaves two.
            EXPECT_TRUE(all_zero(v, span_at(ycbcr_entry(i) + 42, 2))) << "pad of matrix entry " << i;
        }
    }
}

TEST(chroma_luma_sets, entry_9_starts_behind_the_factor)
{
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        // A plain 52-byte stride from entry 0 would put entry 9 here.
        EXPECT_EQ(read_at<float>(bytes, CHROMA_LUMA_ENTRY_0 + 9 * CHROMA_LUMA_STRIDE), 1.1f);
        EXPECT_EQ(read_at<float>(bytes, 704), 0.5f);
        EXPECT_EQ(read_at<float>(bytes, 704 + 36), 0.299f);
        EXPECT_EQ(read_at<std::int32_t>(bytes, 704 + 48), 0);
        EXPECT_TRUE(repeats(v, {chroma_luma_entry(0), chroma_luma_entry(1)}, 704))
            << "entry 9 is the ordinary entry, as entry 0";
        // 860 + 44 = 904 is the last luma float; a 32-bit integer follows it and fills the entry
        // up to the first matrix.
        EXPECT_EQ(read_at<float>(bytes, chroma_luma_entry(12) + 44), 0.114f) << "entry 12 ends at 912";
    }
}

// Holds just the fields in which the variants part; values common to all of them are literals in
// the test.
struct chroma_luma_case {
    variant v;
    float entry1_coef5;
    std::int16_t entry6_cb;
    std::int16_t entry6_cr;
};

TEST(chroma_luma_sets, special_entries_of_each_variant)
{
    const chroma_luma_case cases[] = {
        {D, 0.5f, 70, 170},  {K, 0.5f, 70, 170},  {W, 0.5f, 115, 140},
        {F, 0.4f, 115, 140}, {P, 0.4f, 115, 140}, {DA, 0.5f, 115, 140},
    };
    for (const chroma_luma_case& c : cases) {
        SCOPED_TRACE(variant_name(c.v));
        const std::vector<std::uint8_t>& bytes = copied_block(c.v);
        EXPECT_EQ(read_at<float>(bytes, chroma_luma_entry(1) + 16), 0.5f);
        EXPECT_EQ(read_at<float>(bytes, chroma_luma_entry(1) + 20), c.entry1_coef5);
        EXPECT_EQ(read_at<std::int16_t>(bytes, chroma_luma_entry(6) + 32), c.entry6_cb);
        EXPECT_EQ(read_at<std::int16_t>(bytes, chroma_luma_entry(6) + 34), c.entry6_cr);
        // An entry holds 32 bytes of chroma coefficients, a 16-bit pair at +32 and the luma floats
        // from +36. Here the coefficients are zero bytes while the luma weight stays, so entries 6
        // and 8 differ in the pair.
        for (std::size_t constant : {5, 6, 8}) {
            EXPECT_TRUE(all_zero(c.v, span_at(chroma_luma_entry(constant), 32)))
                << "chroma_coef of entry " << constant;
            EXPECT_EQ(read_at<float>(bytes, chroma_luma_entry(constant) + 36), 0.299f)
                << "entry " << constant;
        }
        EXPECT_EQ(read_at<std::int16_t>(bytes, chroma_luma_entry(8) + 32), 160);
        EXPECT_EQ(read_at<std::int16_t>(bytes, chroma_luma_entry(8) + 34), 80);
        // Entry 7 has negative coefficients together with 255 in its last integer, where entry 9
        // has 0.
        EXPECT_EQ(read_at<float>(bytes, chroma_luma_entry(7)), -0.5f);
        EXPECT_EQ(read_at<float>(bytes, chroma_luma_entry(7) + 8), -0.338f);
        EXPECT_EQ(read_at<float>(bytes, chroma_luma_entry(7) + 36), -0.299f);
        EXPECT_EQ(read_at<std::int32_t>(bytes, chroma_luma_entry(7) + 48), 255);
    }
}

// Reads the same bytes unsigned for the stored pattern and signed for the value: 0xFFE7 is 65511,
// and 65511 - 65536 = -25. An unsigned reader would see large positive offsets instead.
TEST(ycbcr_matrices, offsets_are_signed)
{
    const std::vector<std::uint8_t>& bytes = copied_block(D);
    const std::size_t offset = ycbcr_entry(6) + 36;
    EXPECT_EQ(read_at<std::uint16_t>(bytes, offset), 0x0010);
    EXPECT_EQ(read_at<std::uint16_t>(bytes, offset + 2), 0xFFE7);
    EXPECT_EQ(read_at<std::uint16_t>(bytes, offset + 4), 0xFFB5);
    EXPECT_EQ(read_at<std::int16_t>(bytes, offset + 2), -25);
    EXPECT_EQ(read_at<std::int16_t>(bytes, offset + 4), -75);
}

// The default fields apply to D and the product fields to all the other variants, so one row per
// entry is enough.
struct ycbcr_case {
    std::size_t entry;
    float default_cb_coef0; /* row 1, first coefficient */
    std::array<std::int16_t, 3> default_offset;
    float product_cb_coef0;
    std::array<std::int16_t, 3> product_offset;
};

TEST(ycbcr_matrices, product_variants_depart_from_the_default_in_entries_5_to_8)
{
    const ycbcr_case cases[] = {
        {5, 0.299f, {0, 0, 0}, 0.0f, {0, 128, 128}},
        {6, 0.299f, {16, -25, -75}, 0.0f, {0, 110, 140}},
        {7, -0.299f, {255, 255, 255}, 0.1687f, {255, 128, 128}},
        {8, -0.1687f, {0, 128, 128}, 0.0f, {0, 160, 80}},
    };
    // Entry 0 of D is the yardstick for the comparisons below. Three of its fields are pinned to
    // literals first, since a change made alike in all the compared entries would otherwise go
    // unnoticed.
    const std::vector<std::uint8_t>& ordinary = copied_block(D);
    EXPECT_EQ(read_at<float>(ordinary, ycbcr_entry(0) + 12), -0.1687f);
    EXPECT_EQ(read_at<float>(ordinary, ycbcr_entry(0) + 32), -0.0813f);
    EXPECT_EQ(read_at<std::int16_t>(ordinary, ycbcr_entry(0) + 38), 128);
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        const std::vector<std::uint8_t>& bytes = copied_block(v);
        // Leaves out entries 5 to 8, which the table covers. Each comparison spans 44 bytes
        // including the pad, with the next entry's offset as exclusive end.
        for (std::size_t i : {0, 1, 2, 3, 4, 9, 10, 11, 12}) {
            EXPECT_TRUE(std::equal(bytes.begin() + ycbcr_entry(i), bytes.begin() + ycbcr_entry(i + 1),
                                   ordinary.begin() + ycbcr_entry(0)))
                << "entry " << i << " is the default's entry 0";
        }
        for (const ycbcr_case& c : cases) {
            const std::size_t at = ycbcr_entry(c.entry);
            const auto& offset = v == D ? c.default_offset : c.product_offset;
            EXPECT_EQ(read_at<float>(bytes, at + 12), v == D ? c.default_cb_coef0 : c.product_cb_coef0)
                << "entry " << c.entry;
            for (std::size_t row = 0; row < 3; ++row) {
                EXPECT_EQ(read_at<std::int16_t>(bytes, at + 36 + 2 * row), offset[row])
                    << "entry " << c.entry << " row " << row;
            }
            // The float comparison above would accept -0.0 as well, but a byte check does not. The
            // 24 bytes are rows 1 and 2; entry 7 is left out because its row 1 starts with 0.1687.
            if (v != D && c.entry != 7) {
                EXPECT_TRUE(all_zero(v, span_at(at + 12, 24)))
                    << "chroma rows of entry " << c.entry << " are +0.0";
            }
        }
    }
}

}  // namespace
}  // namespace velsora_test
