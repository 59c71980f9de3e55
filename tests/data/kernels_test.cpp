// The float and edge kernel sections of the copied blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using enum stored_as;

// Checks the kernel sections between 36004 and 36664, first as single values in a table and then
// as relations inside the two edge records. Those records share one layout, so the later tests add
// the same inner offsets to each start in EDGE_RECORDS. The 5x5 kernels go through read_kernel5,
// while other fields are read in place. Most relations must hold in each variant, and where one
// variant departs from the rest, the test demands that departure too.
constexpr std::size_t EDGE_RECORDS[] = {36248, 36448};
// 36248 + 196 is 36444, where the float edge_kernels_between separates the records, and 36448 +
// 196 is 36644, where edge_kernel_scalars begins.
constexpr std::size_t EDGE_RECORD_SIZE = 196;
// Offsets from here on count from the start of an edge record. A 5x5 kernel of int16 takes 50
// bytes, so 32 + 50 gives 82 for the second kernel and 82 + 50 gives 132 for band_param.
constexpr std::size_t KERNEL5_A = 32;
constexpr std::size_t KERNEL5_B = 82;
constexpr std::size_t BAND_PARAM = 132;
constexpr std::size_t BANDS = 136;
// Three bands of 20 bytes behind offset 136 end at 196, the record size.
constexpr std::size_t BAND_SIZE = 20;

using kernel5 = std::array<std::array<std::int16_t, 5>, 5>;

// Reads 25 values row by row from 50 consecutive bytes; entry [2][1], for example, lies 2 * (5 * 2
// + 1) = 22 bytes behind offset.
kernel5 read_kernel5(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    kernel5 k{};
    for (std::size_t r = 0; r < 5; ++r) {
        for (std::size_t c = 0; c < 5; ++c) {
            k[r][c] = read_at<std::int16_t>(bytes, offset + 2 * (5 * r + c));
        }
    }
    return k;
}

TEST(kernel_sections, telling_values_at_their_offsets)
{
    // Values in the order default, kestrimond, wendora, fenwo, pelta, dask.
    const telling_field fields[] = {
        {"float_kernel_param", 36004, i32, in_every_variant(1)},
        {"float_kernel_bounds.float_start", 36008, f32, {8.5, 14.4, 14.4, 14.4, 14.4, 14.4}},
        {"float_kernel_bounds.int_end", 36020, i32, {379, 327, 327, 327, 327, 327}},
        {"float_kernel_quad.f1", 36028, f32, {3.6, 1.0, 1.0, 1.0, 1.0, 1.0}},
        {"float_kernel_scalars[2]", 36048, f32, {2.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
        {"float_kernel_records[0].kernel_a centre", 36068, f32, in_every_variant(2.0)},
        {"float_kernel_records[1].kernel_b corner", 36168, f32, in_every_variant(0.109375)},
        {"float_kernel_records[1].limit_pair[1]", 36206, i16, in_every_variant(240)},
        {"float_kernel_records[1].byte_pair[1]", 36209, u8, in_every_variant(6)},
        {"float_kernel_records[1] padding", 36210, u8, in_every_variant(0)},
        {"float_kernel_records[1] padding", 36211, u8, in_every_variant(0)},
        {"edge_kernel_bounds.float_end", 36220, f32, {12.0, 15.68, 15.68, 15.68, 15.68, 15.68}},
        {"edge_kernel_quad.f0", 36232, f32, {2.0, 2.0, 6.0, 2.0, 2.0, 6.0}},
        {"edge_kernel_quad.i0", 36240, i32, {189, 163, 163, 163, 163, 163}},
        {"edge_kernels_first.band_param", 36380, i32, in_every_variant(80)},
        {"edge_kernels_first.bands[0].split_a[1]", 36386, u8, {196, 196, 206, 196, 196, 206}},
        {"edge_kernels_first.bands[0].band_gains[1]", 36396, f32, {1.1, 0.625, 0.625, 0.1, 0.1, 0.625}},
        {"edge_kernels_first.bands[1].band_level", 36404, u8, {10, 13, 12, 0, 0, 12}},
        {"edge_kernels_between", 36444, f32, in_every_variant(0.9)},
        {"edge_kernels_second.bands[0].band_gains[0]", 36592, f32, {0.35, 0.625, 0.625, 0.1, 0.1, 0.625}},
        {"edge_kernels_second.bands[2].band_int", 36640, i32, {10, 20, 0, 0, 0, 0}},
        {"edge_kernel_scalars[1]", 36648, f32, {4.0, 12.0, 12.0, 4.0, 4.0, 12.0}},
        {"edge_kernel_bytes[3]", 36659, u8, in_every_variant(15)},
        {"edge_kernel_tail", 36660, i32, in_every_variant(997)},
    };
    for (const telling_field& field : fields) {
        expect_telling_field(field);
    }
}

// The int8 kernels start at odd offsets and two zero bytes follow them; the
// scales behind them start at +24, not where 4-byte steps would put them.
TEST(kernel_sections, int8_kernels_at_odd_offsets_then_padding)
{
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        for (std::size_t record : EDGE_RECORDS) {
            SCOPED_TRACE(testing::Message() << variant_name(v) << ", record at " << record);
            int box_sum = 0;
            int laplacian_sum = 0;
            for (std::size_t tap = 0; tap < 9; ++tap) {
                EXPECT_EQ(read_at<std::int8_t>(bytes, record + 4 + tap), 1) << "kernel3_a tap " << tap;
                laplacian_sum += read_at<std::int8_t>(bytes, record + 13 + tap);
                box_sum += read_at<std::int8_t>(bytes, record + 4 + tap);
            }
            EXPECT_EQ(box_sum, 9);
            // With 8 in the centre, a zero sum means the other eight taps add up to -8, so the
            // kernel gives 0 on an even area.
            EXPECT_EQ(laplacian_sum, 0);
            EXPECT_EQ(read_at<std::int8_t>(bytes, record + 13), -1) << "kernel3_b first tap";
            // The centre is tap 4 of 9 in row order, at 13 + 4.
            EXPECT_EQ(read_at<std::int8_t>(bytes, record + 17), 8) << "kernel3_b centre";
            EXPECT_EQ(read_at<std::int8_t>(bytes, record + 21), -1) << "kernel3_b last tap";
            // Two kernels of 9 bytes behind the 4-byte kernel_param end at 22, and two bytes of
            // padding bring the float scales to a multiple of 4.
            EXPECT_EQ(read_at<std::uint8_t>(bytes, record + 22), 0) << "padding";
            EXPECT_EQ(read_at<std::uint8_t>(bytes, record + 23), 0) << "padding";
            EXPECT_EQ(read_at<float>(bytes, record + 24), 0.25f) << "kernel_scales[0]";
            EXPECT_EQ(read_at<float>(bytes, record + 28), 0.25f) << "kernel_scales[1]";
            EXPECT_EQ(read_at<std::int32_t>(bytes, record), 2) << "kernel_param";
        }
    }
}

// Reads both kernels of a record and compares them crosswise. As kernel5_a is also mirrored in
// both directions, a quarter turn either way would give the same kernel5_b as the transpose.
TEST(kernel_sections, kernel5_b_is_the_transpose_of_kernel5_a)
{
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        for (std::size_t record : EDGE_RECORDS) {
            SCOPED_TRACE(testing::Message() << variant_name(v) << ", record at " << record);
            const kernel5 a = read_kernel5(bytes, record + KERNEL5_A);
            const kernel5 b = read_kernel5(bytes, record + KERNEL5_B);
            int sum = 0;
            for (std::size_t r = 0; r < 5; ++r) {
                for (std::size_t c = 0; c < 5; ++c) {
                    EXPECT_EQ(b[r][c], a[c][r]) << "kernel5_b[" << r << "][" << c << "]";
                    // Row 0 is held against row 4 and row 1 against row 3; the middle row meets
                    // itself.
                    EXPECT_EQ(a[r][c], a[4 - r][c]) << "kernel5_a rows mirrored";
                    EXPECT_EQ(a[r][c], a[r][4 - c]) << "kernel5_a columns mirrored";
                    sum += a[r][c];
                }
            }
            EXPECT_EQ(sum, 0) << "kernel5_a sums to 0";
            // A vertical second difference: the centre row carries the weight 2, 4, 2.
            EXPECT_EQ(a[2][1], 2);
            EXPECT_EQ(a[2][2], 4);
            // Keeps the crosswise comparison meaningful: if kernel5_a were symmetric about its
            // diagonal, a plain copy of it would pass as its transpose.
            EXPECT_NE(a, b) << "kernel5_a must not be its own transpose";
        }
    }
}

TEST(kernel_sections, default_second_record_alone_has_the_compact_kernel)
{
    // Row 0 of kernel5_a: -1, -2, -1 in the wide form, zero in the compact form.
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        const bool compact_second = v == variant::default_variant;
        const kernel5 first = read_kernel5(bytes, EDGE_RECORDS[0] + KERNEL5_A);
        const kernel5 second = read_kernel5(bytes, EDGE_RECORDS[1] + KERNEL5_A);
        // The middle column tells the forms apart. With 4 in the centre and mirrored rows it reads
        // -2, 0, 4, 0, -2 in the wide form and 0, -2, 4, -2, 0 in the compact one; both add up to
        // 0.
        EXPECT_EQ(first[0][2], -2) << variant_name(v);
        EXPECT_EQ(first[1][2], 0) << variant_name(v);
        EXPECT_EQ(second[0][2], compact_second ? 0 : -2) << variant_name(v);
        EXPECT_EQ(second[1][2], compact_second ? -2 : 0) << variant_name(v);
    }
}

// Collects the offsets, counted from the record start, at which the two records hold different
// bytes, then checks which part of the record each offset falls in.
TEST(kernel_sections, two_edge_records_differ_only_in_the_default_and_only_in_kernel5_and_bands)
{
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        std::vector<std::size_t> differing;
        for (std::size_t i = 0; i < EDGE_RECORD_SIZE; ++i) {
            if (bytes[EDGE_RECORDS[0] + i] != bytes[EDGE_RECORDS[1] + i]) {
                differing.push_back(i);
            }
        }
        if (v != variant::default_variant) {
            EXPECT_TRUE(differing.empty()) << variant_name(v) << ": the two records must be identical";
            // The checks below demand differences, so variants with identical records must not
            // reach them.
            continue;
        }
        // Covers both 5x5 kernels, offsets 32 to 131; the four bytes of band_param behind them
        // belong to neither range.
        const auto in_kernel5 = [](std::size_t i) { return i >= KERNEL5_A && i < BAND_PARAM; };
        const auto in_bands = [](std::size_t i) { return i >= BANDS; };
        const auto in_either = [&](std::size_t i) { return in_kernel5(i) || in_bands(i); };
        EXPECT_TRUE(std::ranges::all_of(differing, in_either))
            << "the default's records share kernel_param, the 3x3 kernels, the scales and band_param";
        // all_of also holds for an empty list, so these two checks make sure that the default's
        // records really differ, in the kernels and in the bands.
        EXPECT_TRUE(std::ranges::any_of(differing, in_kernel5));
        EXPECT_TRUE(std::ranges::any_of(differing, in_bands));
    }
}

TEST(kernel_sections, bands_split_256_and_only_kestrimond_band_0_is_far_above_60)
{
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        for (std::size_t record : EDGE_RECORDS) {
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t band = record + BANDS + BAND_SIZE * k;
                SCOPED_TRACE(testing::Message() << variant_name(v) << ", band at " << band);
                const int low = read_at<std::uint8_t>(bytes, band + 1);
                const int high = read_at<std::uint8_t>(bytes, band + 2);
                // The bytes are widened to int first, so the sum can reach 256 instead of wrapping
                // to 0. In the default's first band the pair is 60 and 196.
                EXPECT_EQ(low + high, 256) << "split_a";
                // Reads each pair of bytes as one 16-bit value, which compares both bytes and
                // their order at once.
                EXPECT_EQ(read_at<std::uint16_t>(bytes, band + 3), read_at<std::uint16_t>(bytes, band + 1))
                    << "split_b repeats split_a";
                EXPECT_EQ(read_at<float>(bytes, band + 12), read_at<float>(bytes, band + 8)) << "band_gains";
                // split_b ends at +5, and three bytes of padding put the float gains at +8.
                for (std::size_t pad = 5; pad < 8; ++pad) {
                    EXPECT_EQ(read_at<std::uint8_t>(bytes, band + pad), 0) << "padding +" << pad;
                }
                const std::int32_t band_int = read_at<std::int32_t>(bytes, band + 16);
                if (v == variant::kestrimond && k == 0) {
                    // Required in both records, as the loop over EDGE_RECORDS passes here twice.
                    EXPECT_EQ(band_int, 552);
                } else {
                    EXPECT_LE(band_int, 60);
                }
            }
        }
    }
}

TEST(kernel_sections, edge_scalars_agree_with_float_scalars_only_in_default_fenwo_and_pelta)
{
    constexpr std::size_t FLOAT_SCALARS = 36040;
    constexpr std::size_t EDGE_SCALARS = 36644;
    for (variant v : all_variants) {
        // The table in the first test fits this split: edge_kernel_scalars[1] is 4.0 in these
        // three variants and 12.0 in the others.
        const bool agree = v == variant::default_variant || v == variant::fenwo || v == variant::pelta;
        // Compares 12 bytes, three floats, bit by bit. The result is held against agree, so a
        // variant outside the three fails if its scalars match.
        EXPECT_EQ(repeats(v, span_at(FLOAT_SCALARS, 12), EDGE_SCALARS), agree) << variant_name(v);
    }
}

}  // namespace
}  // namespace velsora_test
