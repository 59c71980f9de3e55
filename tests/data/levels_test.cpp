// The level sets and the double tables as load_velsora copies them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

// Checks the level sets and the five double table records behind them, mostly through relations
// that hold across variants instead of a full list of values. All but the last test read the
// copied blocks at the offsets below. The last one loads the library itself into a host record and
// checks that the doubles are aligned at their final address. The offsets form one unbroken chain,
// so a change to one field moves those behind it.
constexpr std::size_t LEVEL_SETS = 13660;
// Two floats and two int32 values make 16 bytes, which leads to LEVELS_A at 13680. Its 8 int16
// values take another 16 bytes, up to the second bounds.
constexpr std::size_t LEVELS_A_BOUNDS = 13664;
constexpr std::size_t LEVELS_A = 13680;
constexpr std::size_t LEVELS_B_BOUNDS = 13696;
constexpr std::size_t LEVELS_B = 13712;
// The 10 int16 values of levels_b take 20 bytes, and 13712 + 20 is 13732.
constexpr std::size_t ANCHOR_FLOAT = 13732;
constexpr std::size_t ANCHOR_INT = 13736;
// These four bytes bring the double tables to 13744, a multiple of 8.
constexpr std::size_t LEVEL_SETS_PAD = 13740;
constexpr std::size_t DOUBLE_TABLES = 13744;
constexpr std::size_t DOUBLE_TABLES_END = 18304;
// 8 bytes of pairs, a 4-byte count, 32 int32 values, a 4-byte pad and 96 doubles: 8 + 4 + 128 + 4
// + 768 = 912. Five such records end at 13744 + 4560 = 18304.
constexpr std::size_t RECORD_SIZE = 912;
constexpr std::size_t RECORDS = 5;

using levels_a = std::array<std::int16_t, 8>;
using levels_b = std::array<std::int16_t, 10>;

TEST(level_sets, both_sets_share_their_bounds_and_first_six_levels_and_the_anchor_fits_them)
{
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        const auto& block = copied_block(v);
        EXPECT_TRUE(repeats(v, span_at(LEVELS_A_BOUNDS, 16), LEVELS_B_BOUNDS))
            << "levels_b_bounds equal levels_a_bounds";
        const float float_start = read_at<float>(block, LEVELS_A_BOUNDS);
        const auto ints = read_at<std::array<std::int32_t, 2>>(block, LEVELS_A_BOUNDS + 8);
        EXPECT_LE(float_start, read_at<float>(block, LEVELS_A_BOUNDS + 4));
        EXPECT_LE(ints[0], ints[1]);
        EXPECT_EQ(read_at<float>(block, ANCHOR_FLOAT), float_start);
        const std::int32_t anchor = read_at<std::int32_t>(block, ANCHOR_INT);
        EXPECT_TRUE(ints[0] <= anchor && anchor <= ints[1]) << "anchor_int " << anchor;

        const levels_a a = read_at<levels_a>(block, LEVELS_A);
        const levels_b b = read_at<levels_b>(block, LEVELS_B);
        EXPECT_EQ(a.front(), 0);
        EXPECT_EQ(a.back(), 0);
        EXPECT_EQ(b.front(), 0);
        EXPECT_EQ(b.back(), 0);
        // Leaves out the zeros at both ends of levels_a and compares its six inner entries.
        // Entries 7 and 8 of levels_b have no counterpart there and get their own test.
        EXPECT_TRUE(std::equal(a.begin() + 1, a.end() - 1, b.begin() + 1)) << "levels_b entries 1..6";
        // Both results are iterators into a, taken over the inner entries alone; with the zero
        // ends included, the smallest level would be 0.
        const auto [low, high] = std::minmax_element(a.begin() + 1, a.end() - 1);
        EXPECT_GT(*low, 0);
        EXPECT_LE(*high - *low, 1) << "levels within 1 of each other";
    }
}

// Entry 9 is the closing zero checked above, so in the default levels_b ends in three zeros, while
// the other variants carry their level up to entry 8.
TEST(level_sets, levels_b_carries_the_variants_level_in_entries_7_and_8_except_in_the_default)
{
    struct tail_case {
        variant v;
        std::int16_t level;
    };
    const tail_case cases[] = {
        {variant::default_variant, 0}, {variant::kestrimond, 251}, {variant::wendora, 255},
        {variant::fenwo, 254},         {variant::pelta, 264},      {variant::dask, 255},
    };
    for (const tail_case& tc : cases) {
        const levels_b b = read_at<levels_b>(copied_block(tc.v), LEVELS_B);
        EXPECT_EQ(b[7], tc.level) << variant_name(tc.v);
        EXPECT_EQ(b[8], tc.level) << variant_name(tc.v);
    }
}

TEST(level_sets, fenwo_and_pelta_differ_only_in_their_level_values)
{
    const auto& fenwo = copied_block(variant::fenwo);
    const auto& pelta = copied_block(variant::pelta);
    // Steps through the whole section in 16-bit halves, so floats and int32 values are compared
    // bit by bit without regard to their type.
    for (std::size_t offset = LEVEL_SETS; offset < DOUBLE_TABLES; offset += 2) {
        // The strict lower bounds skip the zero in entry 0. The upper bounds end after entry 6 of
        // levels_a (+12) and entry 8 of levels_b (+16), so the closing zeros are compared as equal
        // values below.
        const bool level =
            (offset > LEVELS_A && offset < LEVELS_A + 14) || (offset > LEVELS_B && offset < LEVELS_B + 18);
        if (level) {
            EXPECT_EQ(read_at<std::int16_t>(fenwo, offset), 254) << "fenwo at " << offset;
            EXPECT_EQ(read_at<std::int16_t>(pelta, offset), 264) << "pelta at " << offset;
        } else {
            EXPECT_EQ(read_at<std::int16_t>(fenwo, offset), read_at<std::int16_t>(pelta, offset))
                << "at " << offset;
        }
    }
}

TEST(double_tables, every_record_holds_32_ones_and_96_doubles_of_exactly_1_behind_zero_padding)
{
    for (variant v : all_variants) {
        const auto& block = copied_block(v);
        EXPECT_EQ(read_at<std::uint32_t>(block, LEVEL_SETS_PAD), 0u)
            << variant_name(v) << " level_sets pad word";
        for (std::size_t r = 0; r < RECORDS; ++r) {
            SCOPED_TRACE(testing::Message() << variant_name(v) << " record " << r);
            const std::size_t record = DOUBLE_TABLES + RECORD_SIZE * r;
            EXPECT_EQ(read_at<std::int32_t>(block, record + 8), 32) << "int_entry_count";
            const auto ints = read_at<std::array<std::int32_t, 32>>(block, record + 12);
            EXPECT_TRUE(std::all_of(ints.begin(), ints.end(), [](std::int32_t i) { return i == 1; }));
            // The int32 values end at 12 + 128 = 140; the pad word puts the doubles at 144, a
            // multiple of 8.
            EXPECT_EQ(read_at<std::uint32_t>(block, record + 140), 0u) << "pad word";
            const auto doubles = read_at<std::array<double, 96>>(block, record + 144);
            EXPECT_TRUE(std::all_of(doubles.begin(), doubles.end(), [](double d) { return d == 1.0; }));
        }
        // Reaches the last double of record 4 from the section's end, 18304 - 8 = 18296, which
        // confirms that the record stride and the end offset agree.
        EXPECT_EQ(read_at<double>(block, DOUBLE_TABLES_END - 8), 1.0) << "the last double ends the section";
    }
}

TEST(double_tables, pair_a_lies_strictly_between_0_and_pair_b)
{
    for (variant v : all_variants) {
        for (std::size_t r = 0; r < RECORDS; ++r) {
            const auto pairs =
                read_at<std::array<std::int16_t, 4>>(copied_block(v), DOUBLE_TABLES + RECORD_SIZE * r);
            // Entries 0 and 1 are pair_a, 2 and 3 are pair_b; each entry is compared with its own
            // counterpart.
            EXPECT_TRUE(0 < pairs[0] && pairs[0] < pairs[2] && 0 < pairs[1] && pairs[1] < pairs[3])
                << variant_name(v) << " record " << r << ": " << pairs[0] << ", " << pairs[1] << " against "
                << pairs[2] << ", " << pairs[3];
        }
    }
}

TEST(double_tables, default_records_share_pair_b_and_record_4_halves_it)
{
    const auto& block = copied_block(variant::default_variant);
    const auto pair_b_of = [&](std::size_t r) {
        return read_at<std::array<std::int16_t, 2>>(block, DOUBLE_TABLES + RECORD_SIZE * r + 4);
    };
    for (std::size_t r = 1; r < 4; ++r) {
        EXPECT_EQ(pair_b_of(r), pair_b_of(0)) << "record " << r;
    }
    const auto record_4 = read_at<std::array<std::int16_t, 4>>(block, DOUBLE_TABLES + RECORD_SIZE * 4);
    // Compares record 4's pair_a with its own pair_b. Doubling is exact, where halving an odd
    // value such as 7 would round to 3 and pass.
    EXPECT_EQ(2 * record_4[0], record_4[2]);
    EXPECT_EQ(2 * record_4[1], record_4[3]);

    // The products' record 4 differs from the default's in the first entry of pair_b alone.
    const auto product_4 = read_at<std::array<std::int16_t, 4>>(copied_block(variant::kestrimond),
                                                                DOUBLE_TABLES + RECORD_SIZE * 4);
    EXPECT_EQ(product_4[0], record_4[0]);
    EXPECT_EQ(product_4[1], record_4[1]);
    EXPECT_NE(product_4[2], record_4[2]);
    EXPECT_EQ(product_4[3], record_4[3]);
}

TEST(double_tables, first_double_reads_1_in_place_in_an_8_aligned_host_record)
{
    constexpr std::size_t HOST_OFFSET = 17288;
    // 13744 + 144 is 13888, so this holds only with the block at 3400 in the host record. Both
    // numbers are multiples of 8, which keeps the doubles aligned.
    static_assert(HOST_OFFSET == ZSL_BLOCK_OFFSET + DOUBLE_TABLES + 144);
    for (variant v : all_variants) {
        SCOPED_TRACE(variant_name(v));
        // Set before the library is loaded and the block is copied, and removed once the inner
        // scope has destroyed the record, the library and the log capture, in that order.
        set_property("ro.product.device", variant_device(v));
        {
            log_capture quiet;
            loaded_library library;
            host_record record;
            const auto* host = reinterpret_cast<const unsigned char*>(record.params());
            const auto* block = reinterpret_cast<const unsigned char*>(library.load_velsora(record.params()));
            // The alignment of the double further in follows from that of the record, so the test
            // stops here if the record itself is not aligned.
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(host) % 8, 0u);
            EXPECT_EQ(block, host + ZSL_BLOCK_OFFSET);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(host + HOST_OFFSET) % 8, 0u);
            double first;
            // Copies the bytes out instead of reading through a double pointer into raw memory.
            std::memcpy(&first, host + HOST_OFFSET, sizeof first);
            EXPECT_EQ(first, 1.0);
        }
        unset_property("ro.product.device");
    }
}

}  // namespace
}  // namespace velsora_test
