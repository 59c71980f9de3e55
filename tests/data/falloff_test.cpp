// The falloff sections of the copied blocks: bounds and two copies of three falloff records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "tests/data/block_stretches.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace {

// Checks the falloff part of each variant's copied block, where two sections each hold bounds
// followed by three records of 152 bytes. A table of telling values pins single fields, and a byte
// comparison shows that the second section repeats the records of the first. The tests on curve
// shape and span parameters can therefore read the first section only. The bytes in front of the
// second copy are checked apart, since they are all zero in some variants.
constexpr std::size_t FIRST_RECORDS = 37352;
constexpr std::size_t SECOND_BOUNDS = 37808;
constexpr std::size_t SECOND_RECORDS = 37840;
constexpr std::size_t RECORD_SIZE = 152;
constexpr std::size_t RECORD_COUNT = 3;
// The curve's 16 floats take 64 bytes and end at 120, where the 8 dip floats start; those end at
// 152, the record size. Changing a point count moves everything behind it.
constexpr std::size_t FALLOFF_CURVE = 56;
constexpr std::size_t FALLOFF_POINTS = 16;
constexpr std::size_t DIP_CURVE = 120;
constexpr std::size_t DIP_POINTS = 8;
// Start of each 16-byte probe group in a record. The step from 16 to 40 is uneven because the unit
// pair occupies the 8 bytes at +32.
constexpr std::size_t PROBES[] = {0, 16, 40};

// Gives offsets in the first section only: record 2 is at 37352 + 2 * 152 = 37656. Its copy lies
// 488 bytes further on.
std::size_t record_at(std::size_t record)
{
    return FIRST_RECORDS + RECORD_SIZE * record;
}

// This grouping belongs to the falloff records. It is not the one of the exposure tables, where
// pelta goes with kestrimond and wendora with dask.
bool in_kestrimond_set(variant v)
{
    return v == variant::kestrimond || v == variant::wendora || v == variant::dask;
}

TEST(falloff_sections, hold_their_telling_values)
{
    using enum variant;
    using enum stored_as;
    // Offsets are written as record start plus field, with 37352, 37504 and 37656 for records 0 to
    // 2. For example, 37656 + 40 + 8 is the float at +8 in probe 2 of record 2. The type must
    // match the stored width, or neighbouring bytes are read along.
    const telling_value values[] = {
        {default_variant, 37300, f32, 9.4f, "falloff_a_bounds.float_start"},
        {fenwo, 37312, i32, 359, "falloff_a_bounds.int_end"},
        {default_variant, 37316, u8, 16, "falloff_a_bytes[0]"},
        {kestrimond, 37317, u8, 49, "falloff_a_bytes[1]"},
        {pelta, 37316, u8, 53, "falloff_a_bytes[0]"},
        {default_variant, 37344, i32, 56, "falloff_a_wide_bounds[1].int_start"},
        {dask, 37324, f32, 16.0f, "falloff_a_wide_bounds[0].float_end"},
        {default_variant, 37352, i16, 176, "record 0 probe_0.span[0]"},
        {fenwo, 37354, i16, 304, "record 0 probe_0.span[1]"},
        {default_variant, 37504 + 42, i16, 160, "record 1 probe_2.span[1]"},
        {default_variant, 37352 + 8, f32, 0.355186f, "record 0 probe_0.span_f0"},
        {fenwo, 37504 + 8, f32, 0.830278f, "record 1 probe_0.span_f0"},
        {wendora, 37656 + 40 + 8, f32, 0.009061f, "record 2 probe_2.span_f0"},
        {kestrimond, 37352 + 32, f32, 1.0f, "record 0 unit_pair[0]"},
        {default_variant, 37352 + FALLOFF_CURVE + 4 * 4, f32, 1.0f, "record 0 falloff_curve[4]"},
        {default_variant, 37352 + FALLOFF_CURVE + 4 * 5, f32, 0.924284f, "record 0 falloff_curve[5]"},
        {default_variant, 37352 + FALLOFF_CURVE + 4 * 7, f32, 0.62142f, "record 0 falloff_curve[7]"},
        {default_variant, 37352 + FALLOFF_CURVE + 4 * 8, f32, 0.62142f, "record 0 falloff_curve[8]"},
        {default_variant, 37352 + FALLOFF_CURVE + 4 * 15, f32, 0.038123f, "record 0 falloff_curve[15]"},
        {default_variant, 37352 + DIP_CURVE + 4 * 2, f32, -1.0f, "record 0 dip_curve[2]"},
        {default_variant, 37352 + DIP_CURVE + 4 * 7, f32, -0.123736f, "record 0 dip_curve[7]"},
        {kestrimond, 37656 + FALLOFF_CURVE + 4 * 11, f32, 1.0f, "record 2 falloff_curve[11]"},
        {wendora, 37656 + FALLOFF_CURVE + 4 * 12, f32, 0.61476f, "record 2 falloff_curve[12]"},
        {dask, 37656 + FALLOFF_CURVE + 4 * 15, f32, 0.229519f, "record 2 falloff_curve[15]"},
        {default_variant, 37808 + 4, f32, 12.88f, "falloff_b_bounds.float_end"},
        {wendora, 37808, f32, 15.8f, "falloff_b_bounds.float_start"},
        {kestrimond, 37824, f32, 1.5f, "falloff_b_quad.f0"},
        {dask, 37824, f32, 3.5f, "falloff_b_quad.f0"},
        {default_variant, 37836, i32, 80, "falloff_b_quad.i1"},
        {default_variant, 37840 + FALLOFF_CURVE + 4 * 15, f32, 0.038123f,
         "second copy of record 0 falloff_curve[15]"},
    };
    for (const telling_value& value : values) {
        expect_telling_value(value);
    }
}

TEST(falloff_sections, second_section_repeats_the_records_of_the_first)
{
    for (variant v : all_variants) {
        // Compares 3 * 152 = 456 bytes in one go, so an edit to a record has to be made in both
        // copies.
        EXPECT_TRUE(repeats(v, span_at(FIRST_RECORDS, RECORD_COUNT * RECORD_SIZE), SECOND_RECORDS))
            << variant_name(v);
    }
}

TEST(falloff_sections, zero_bounds_and_quad_switch_the_second_section_off_in_fenwo_and_pelta_only)
{
    for (variant v : all_variants) {
        const auto& block = copied_block(v);
        const bool switched_off = v == variant::fenwo || v == variant::pelta;
        // Covers the 32 bytes of bounds and quad together. The equality also demands at least one
        // non-zero byte there from the other four variants.
        EXPECT_EQ(all_zero(v, {SECOND_BOUNDS, SECOND_RECORDS}), switched_off) << variant_name(v);
        // The records behind the zero bytes are still filled, as the leading 1.0 of the first
        // curve shows.
        EXPECT_EQ(read_at<float>(block, SECOND_RECORDS + FALLOFF_CURVE), 1.0f) << variant_name(v);
    }
}

TEST(falloff_sections, every_curve_falls_from_one_and_every_dip_stays_below_zero)
{
    for (variant v : all_variants) {
        const auto& block = copied_block(v);
        for (std::size_t r = 0; r < RECORD_COUNT; ++r) {
            float gains[FALLOFF_POINTS];
            float dips[DIP_POINTS];
            for (std::size_t i = 0; i < FALLOFF_POINTS; ++i) {
                gains[i] = read_at<float>(block, record_at(r) + FALLOFF_CURVE + 4 * i);
            }
            for (std::size_t i = 0; i < DIP_POINTS; ++i) {
                dips[i] = read_at<float>(block, record_at(r) + DIP_CURVE + 4 * i);
            }
            SCOPED_TRACE(testing::Message() << variant_name(v) << " record " << r);
            EXPECT_EQ(gains[0], 1.0f);
            // Sorting by greater allows equal neighbours, which the data needs: points 7 and 8 of
            // the default's record 0 are both 0.62142. With the first gain at 1.0, it also keeps
            // the rest from exceeding 1.0.
            EXPECT_TRUE(std::is_sorted(std::begin(gains), std::end(gains), std::greater<>{}));
            EXPECT_GT(gains[FALLOFF_POINTS - 1], 0.0f);
            // Together with the order this makes point 1 equal to 1.0 too. The next check bounds
            // the other end, so the last point at 1.0 has an index from 2 to 11.
            EXPECT_EQ(gains[2], 1.0f) << "leaves 1.0 before entry 3";
            EXPECT_LT(gains[12], 1.0f) << "stays at 1.0 beyond entry 11";
            // The lower limit is inclusive, since the default's record 0 reaches -1.0 at point 2;
            // zero itself is not allowed.
            EXPECT_TRUE(std::all_of(std::begin(dips), std::end(dips), [](float d) { return -1.0f <= d && d < 0.0f; }));
            // With equal minima, min_element returns the first, so a tie between points 1 and 2
            // counts as 1.
            const auto lowest = std::min_element(std::begin(dips), std::end(dips)) - std::begin(dips);
            EXPECT_TRUE(lowest == 1 || lowest == 2) << "lowest dip at " << lowest;
        }
    }
}

TEST(falloff_sections, span_param_switches_to_2416_only_in_the_narrow_kestrimond_records)
{
    for (variant v : all_variants) {
        for (std::size_t r = 0; r < RECORD_COUNT; ++r) {
            for (std::size_t probe : PROBES) {
                // The condition is the whole conjunction, so record 0 expects 2256 in every
                // variant, and records 1 and 2 expect 2416 in the kestrimond set. The value is the
                // 32-bit integer at +4 of each probe group, behind the two 16-bit spans.
                const std::int32_t expected = in_kestrimond_set(v) && r > 0 ? 2416 : 2256;
                EXPECT_EQ(read_at<std::int32_t>(copied_block(v), record_at(r) + probe + 4), expected)
                    << variant_name(v) << " record " << r << " group at +" << probe;
            }
        }
    }
}

}  // namespace
}  // namespace velsora_test
