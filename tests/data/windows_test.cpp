// The twin float, window and step-curve sections of the copied blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

using enum stored_as;

// Checks bytes 36664 to 37300 of each variant's copied block: small float and integer groups, byte
// ranges, three window groups and two step-curve records. The first test pins single values for
// all six variants, and the others test structure, such as stretches that repeat, order within a
// run and step sizes. Several tests look at one copy of a doubled stretch and rely on the repeat
// test for the other. read_run turns a stretch into a vector so that the standard algorithms can
// work on it.
constexpr std::size_t TWIN_QUAD = 36664;
constexpr std::size_t WINDOW_GROUPS = 36792;
constexpr std::size_t WINDOW_GROUP_SIZE = 16;
constexpr std::size_t STEP_BYTES = 36840;
// The second record follows the first without a gap, 36884 + 208 = 37092, and ends at 37300.
constexpr std::size_t STEP_CURVE_RECORDS[] = {36884, 37092};
constexpr std::size_t STEP_CURVE_RECORD_SIZE = 208;

// Elements are packed sizeof(T) apart from the offset on, and a count of 0 gives an empty vector.
// The offset must already include the element's place in its record.
template <class T>
std::vector<T> read_run(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t count)
{
    std::vector<T> run;
    for (std::size_t i = 0; i < count; ++i) {
        run.push_back(read_at<T>(bytes, offset + sizeof(T) * i));
    }
    return run;
}

// Offsets are absolute and can be worked out from the layout. For example,
// step_curve_records[1].curve_b[19] is 37092 + 44 + 4 * 19 = 37212, and
// step_curve_records[0].curve_c[39] is 36884 + 124 + 2 * 39 = 37086.
TEST(window_sections, telling_values_at_their_offsets)
{
    // Values in the order default, kestrimond, wendora, fenwo, pelta, dask.
    const telling_field fields[] = {
        {"twin_quad.f0", 36664, f32, {9.386, 6.4, 6.4, 6.4, 6.4, 6.4}},
        {"twin_quad.i0", 36672, i32, {360, 130, 143, 143, 143, 143}},
        {"twin_quad.i1", 36676, i32, {360, 98, 107, 107, 107, 107}},
        {"twin_set_a[3]", 36692, f32, {15.75, 5.0, 5.0, 5.0, 5.0, 5.0}},
        {"twin_set_b[5]", 36724, f32, {0.25, 0.75, 0.75, 0.75, 0.75, 0.75}},
        {"twin_scalar", 36728, f32, in_every_variant(0.9)},
        {"twin_zero", 36732, i32, in_every_variant(0)},
        {"byte_ranges_a_bounds.float_start", 36736, f32, {7.6, 15.2, 15.2, 15.2, 15.2, 15.2}},
        {"byte_ranges_a_bounds.int_start", 36744, i32, {360, 294, 294, 323, 323, 294}},
        {"byte_ranges_a[7]", 36759, u8, {2, 75, 75, 75, 75, 75}},
        {"byte_ranges_b_bounds.float_start", 36764, f32, {9.386, 15.2, 15.2, 15.2, 15.2, 15.2}},
        {"byte_ranges_b_bounds.int_end", 36776, i32, {359, 327, 327, 359, 359, 327}},
        {"window_groups[0].window_gain", 36796, f32, {1.4, 1.0, 1.0, 1.4, 1.4, 1.0}},
        {"window_groups[1].window[3]", 36811, u8, in_every_variant(255)},
        {"window_groups[2].window_gain", 36828, f32, {1.2, 1.0, 1.0, 1.2, 1.2, 1.0}},
        {"window_groups[2].window_bytes[3]", 36835, u8, {19, 25, 25, 25, 25, 25}},
        {"step_bytes[25]", 36865, u8, {51, 49, 49, 74, 74, 49}},
        {"step_bytes[26]", 36866, u8, {1, 1, 1, 0, 0, 1}},
        {"step_bytes[27]", 36867, u8, in_every_variant(0)},
        {"step_curve_bounds.float_start", 36868, f32, {9.4, 15.2, 15.2, 15.2, 15.2, 15.2}},
        {"step_curve_bounds.int_start", 36876, i32, {341, 294, 294, 323, 323, 294}},
        {"step_curve_records[0].curve_a_param", 36924, i32, {3, 4, 4, 4, 4, 4}},
        {"step_curve_records[1].curve_b[19]", 37212, f32, in_every_variant(0.171875)},
        {"step_curve_records[0].curve_c[39]", 37086, i16, in_every_variant(160)},
        {"step_curve_records[1].curve_c_param", 37296, i32, in_every_variant(4)},
    };
    for (const telling_field& field : fields) {
        expect_telling_field(field);
    }
}

TEST(window_sections, repeated_stretches_equal_their_first_copy)
{
    struct repeat {
        const char* stretch;
        std::size_t first;
        std::size_t again;
        std::size_t size;
    };
    // The first copy of twin_set_b is twin_set_a, which ends where the repeat starts (36680 + 24 =
    // 36704). Between the two byte ranges lie the 16 bytes of the second range's bounds, so 36752
    // + 12 is not yet 36780.
    const repeat stretches[] = {
        {"twin_set_b", 36680, 36704, 24},
        {"byte_ranges_b", 36752, 36780, 12},
        {"step_curve_records[1]", STEP_CURVE_RECORDS[0], STEP_CURVE_RECORDS[1], STEP_CURVE_RECORD_SIZE},
    };
    for (variant v : all_variants) {
        for (const repeat& r : stretches) {
            EXPECT_TRUE(repeats(v, span_at(r.first, r.size), r.again))
                << r.stretch << " in " << variant_name(v);
        }
        // The product variants keep one pair of bounds for both byte ranges; the default two.
        const bool one_bounds = v != variant::default_variant;
        // The span is given as begin and exclusive end, 16 bytes. The default must fail to repeat:
        // its bounds start at 7.6 for the first range and 9.386 for the second.
        EXPECT_EQ(repeats(v, {36736, 36752}, 36764), one_bounds)
            << "byte_ranges_b_bounds in " << variant_name(v);
    }
}

TEST(window_sections, twin_quad_leads_down_except_in_the_default)
{
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        const float f0 = read_at<float>(bytes, TWIN_QUAD);
        const float f1 = read_at<float>(bytes, TWIN_QUAD + 4);
        const std::int32_t i0 = read_at<std::int32_t>(bytes, TWIN_QUAD + 8);
        const std::int32_t i1 = read_at<std::int32_t>(bytes, TWIN_QUAD + 12);
        // The default's floats rise and its integers are both 360. In the others both pairs fall,
        // as in kestrimond with 130 and 98.
        if (v == variant::default_variant) {
            EXPECT_LT(f0, f1);
            EXPECT_EQ(i0, i1);
        } else {
            EXPECT_GT(f0, f1) << variant_name(v);
            EXPECT_GT(i0, i1) << variant_name(v);
        }
    }
}

TEST(window_sections, byte_ranges_and_windows_ascend_and_windows_are_the_same_everywhere)
{
    const auto& reference = copied_block(variant::default_variant);
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        // Reads byte_ranges_a alone, since the repeat test shows byte_ranges_b equal to it. The
        // twelve bytes are six pairs; each must rise strictly, but nothing is asked of one pair
        // against the next.
        const std::vector<std::uint8_t> ranges = read_run<std::uint8_t>(bytes, 36752, 12);
        for (std::size_t i = 0; i < ranges.size(); i += 2) {
            EXPECT_LT(ranges[i], ranges[i + 1]) << "pair " << i / 2 << " in " << variant_name(v);
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t group = WINDOW_GROUPS + WINDOW_GROUP_SIZE * k;
            SCOPED_TRACE(testing::Message() << variant_name(v) << ", window group " << k);
            const std::vector<std::uint8_t> window = read_run<std::uint8_t>(bytes, group, 4);
            // Looks for a neighbour pair whose left value is greater or equal, so finding none
            // means the window rises strictly. is_sorted would let equal neighbours pass.
            EXPECT_EQ(std::ranges::adjacent_find(window, std::ranges::greater_equal{}), window.end());
            EXPECT_EQ(window, read_run<std::uint8_t>(reference, group, 4));
            // In a group the four window bytes come first, then the gain at 4, window_bytes at 8
            // and two 16-bit values at 12 and 14. Bytes 10 and 11 are therefore window_bytes 2 and
            // 3.
            EXPECT_EQ(read_at<std::uint8_t>(bytes, group + 10), read_at<std::uint8_t>(bytes, group + 11))
                << "window_bytes 2 and 3";
            EXPECT_EQ(read_at<std::int16_t>(bytes, group + 12), 140);
            EXPECT_EQ(read_at<std::int16_t>(bytes, group + 14), 190);
        }
    }
}

TEST(window_sections, step_bytes_break_their_run_at_the_start)
{
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        EXPECT_EQ(read_at<std::uint8_t>(bytes, STEP_BYTES + 4), 3) << variant_name(v);
        EXPECT_EQ(read_at<std::uint8_t>(bytes, STEP_BYTES + 5), 2) << variant_name(v);
        // The sorted run starts at byte 5 because the step from 3 to 2 before it is a fall. It
        // stops at byte 24 because the three bytes behind it do not continue it: in kestrimond
        // they are 49, 1 and 0.
        EXPECT_TRUE(std::ranges::is_sorted(read_run<std::uint8_t>(bytes, STEP_BYTES + 5, 20)))
            << "step_bytes 5..24 in " << variant_name(v);
    }
}

TEST(window_sections, step_curves_are_non_decreasing_in_their_steps)
{
    for (variant v : all_variants) {
        const auto& bytes = copied_block(v);
        for (std::size_t record : STEP_CURVE_RECORDS) {
            SCOPED_TRACE(testing::Message() << variant_name(v) << ", record at " << record);
            // A record holds 20 16-bit values, a 32-bit parameter at 40, 20 floats at 44, 40
            // 16-bit values at 124 and a last parameter at 204, which makes 208 bytes.
            const std::vector<std::int16_t> curve_a = read_run<std::int16_t>(bytes, record, 20);
            const std::vector<float> curve_b = read_run<float>(bytes, record + 44, 20);
            const std::vector<std::int16_t> curve_c = read_run<std::int16_t>(bytes, record + 124, 40);
            EXPECT_TRUE(std::ranges::is_sorted(curve_a));
            EXPECT_TRUE(std::ranges::is_sorted(curve_b));
            EXPECT_TRUE(std::ranges::is_sorted(curve_c));
            // curve_a creeps by 2 to its 19th point and then leaps to the last.
            EXPECT_EQ(curve_a[17], 112);
            EXPECT_EQ(curve_a[18], 114);
            EXPECT_EQ(curve_a[19], 240);
            for (float b : curve_b) {
                // Multiplying by 64, a power of two, loses no precision here, so the comparison
                // with floor can be exact. For example, 0.171875 * 64 is 11.
                EXPECT_EQ(b * 64.0f, std::floor(b * 64.0f)) << "curve_b in 1/64 steps: " << b;
            }
            EXPECT_EQ(curve_b.front(), 1.0f / 64);
            for (std::int16_t c : curve_c) {
                EXPECT_EQ(c % 16, 0) << "curve_c in steps of 16: " << c;
            }
        }
    }
}

// The span covers both records, 2 * 208 = 416 bytes. It starts behind the bounds at 36868 because
// those differ among the products: int_start is 294 in kestrimond and 323 in fenwo.
TEST(window_sections, variants_holding_equal_bytes)
{
    // Behind the section's bounds, the step curves of the five products are one.
    expect_groups({"step_curve_records", {36884, 37300},
                   "default / kestrimond = wendora = fenwo = pelta = dask"});
}

}  // namespace
}  // namespace velsora_test
