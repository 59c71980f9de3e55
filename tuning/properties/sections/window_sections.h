// SPDX-License-Identifier: Apache-2.0
// Properties of the twin float sets, the windows and the step curves
// (include/velsora/layout/window_sections.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::window_sections {

// Groups the fields of the twin float sets, the windows and the step curves, and lists in a table
// the rules they must keep. Some rows check order or fixed values, others check that one part
// repeats another byte for byte. Where a part has a copy, the value rule may read the original
// alone and leave the copy to the repeat row, so the two rows have to stay together. Findings go
// to the report cell by cell, and the block is only read.
inline constexpr auto twin_set_a = VELSORA_FIELD(twin_float_section.twin_set_a);
inline constexpr auto twin_set_b = VELSORA_FIELD(twin_float_section.twin_set_b);
inline constexpr auto twin_sets = fields_of(twin_set_a, twin_set_b);
inline constexpr auto byte_ranges_a = VELSORA_FIELD(window_section.byte_ranges_a);
inline constexpr auto byte_ranges_b = VELSORA_FIELD(window_section.byte_ranges_b);
inline constexpr auto byte_ranges = fields_of(byte_ranges_a, byte_ranges_b);
inline constexpr auto windows = VELSORA_FIELDS(window_section.window_groups[i].window, WINDOW_GROUP_COUNT);
inline constexpr auto window_bytes =
    VELSORA_FIELDS(window_section.window_groups[i].window_bytes, WINDOW_GROUP_COUNT);
inline constexpr auto window_limits =
    VELSORA_FIELDS(window_section.window_groups[i].window_limits, WINDOW_GROUP_COUNT);
inline constexpr auto step_bytes = VELSORA_FIELD(window_section.step_bytes);

/* A member of both step-curve records. */
#define VELSORA_STEP_CURVE(member) \
    VELSORA_FIELDS(step_curve_section.step_curve_records[i].member, STEP_CURVE_RECORD_COUNT)
// Each of these groups holds one curve from both records, so k is the record number.
inline constexpr auto curves_a = VELSORA_STEP_CURVE(curve_a);
inline constexpr auto curves_b = VELSORA_STEP_CURVE(curve_b);
inline constexpr auto curves_c = VELSORA_STEP_CURVE(curve_c);
#undef VELSORA_STEP_CURVE
// A region spans all fields of a record. Comparing regions walks the bytes across field borders,
// so a member added to the record is covered without a change here.
inline constexpr auto step_record_0 = VELSORA_REGION(step_curve_section.step_curve_records[0]);
inline constexpr auto step_record_1 = VELSORA_REGION(step_curve_section.step_curve_records[1]);
inline constexpr auto step_records = fields_of(step_record_0, step_record_1);
// Kept as a set of groups, not joined into one, because curve_b holds floats and curve_c 16-bit
// integers; a check visits the groups one after another.
inline constexpr auto step_curves = set_of(curves_a, curves_b, curves_c);
// curve_a is left out because the step rule sets no step for it.
inline constexpr auto stepped_curves = fields_of(curves_b, curves_c);

inline constexpr std::int16_t WINDOW_LIMITS[] = {140, 190};
/* curve_b climbs in steps of 1/64, curve_c in steps of 16. */
inline constexpr float CURVE_B_STEPS = 64.0f;
inline constexpr int CURVE_C_STEP = 16;

/* Whether the float is a whole number; every float beyond 2^24 is. */
constexpr bool is_whole(float v) {
    // Takes NaN, the infinities and large values before the cast below, which is undefined for a
    // float outside the int32 range. v - v is 0 for a finite value and NaN for the others, so only
    // finite values count as whole.
    if (!(v > -16777216.0f && v < 16777216.0f)) return v - v == 0.0f;
    // The cast drops the fraction: 2.5 becomes 2 and differs, -3.0 comes back unchanged. Within
    // 2^24 the way back to float is exact.
    return v == static_cast<float>(static_cast<std::int32_t>(v));
}

inline constexpr property table[] = {
    {"twin_set_b repeats twin_set_a", twin_sets, "twin_set_b holds the bytes of twin_set_a", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, twin_set_b, twin_set_a); }},
    {"byte ranges ascend", byte_ranges_a.fields,
     "each of the six (lower, upper) pairs of byte_ranges_a has its lower byte below its upper byte",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         // Steps by two so that e is always a lower byte. An equal pair fails as well, and both
         // its cells are reported. The pairs are not compared with each other, and byte_ranges_b
         // is held to this rule through the next row.
         for (std::size_t e = 0; e < BYTE_RANGE_BYTES; e += 2) {
             if (!(byte_ranges_a(b, 0)[e] < byte_ranges_a(b, 0)[e + 1])) r.cells(byte_ranges_a, 0, e, 2);
         }
     }},
    {"byte_ranges_b repeats byte_ranges_a", byte_ranges, "byte_ranges_b holds the bytes of byte_ranges_a",
     why::copy, [](const zsl_tuning_block& b, report& r) { repeats(r, b, byte_ranges_b, byte_ranges_a); }},
    {"windows ascend", windows.fields, "the four edges of every window rise strictly", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < windows.size(); ++k) {
             for (std::size_t e = 1; e < WINDOW_EDGES; ++e) {
                 // Equal edges are reported too: 10, 20, 20, 30 fails at edge 2.
                 if (!(windows(b, k)[e] > windows(b, k)[e - 1])) r.cells(windows, k, e);
             }
         }
     }},
    {"window bytes 2 and 3 are one value", window_bytes.fields, "bytes 2 and 3 of window_bytes are equal",
     why::copy,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < window_bytes.size(); ++k) {
             // The finding is placed on byte 3, with byte 2 as the reference; bytes 0 and 1 are
             // not looked at.
             if (window_bytes(b, k)[3] != window_bytes(b, k)[2]) r.cells(window_bytes, k, 3);
         }
     }},
    {"window limits are 140 and 190", window_limits.fields, "window_limits of every group is 140, 190",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < window_limits.size(); ++k) {
             for (std::size_t e = 0; e < 2; ++e) {
                 // The limits are compared by position, so 190, 140 fails at both elements.
                 if (window_limits(b, k)[e] != WINDOW_LIMITS[e]) r.cells(window_limits, k, e);
             }
         }
     }},
    {"step bytes hold a rising run", step_bytes.fields, "step_bytes 5..24 never fall and the last byte is 0",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         const auto& bytes = step_bytes(b, 0);
         // Starts one past the first byte of the run, so that byte is not compared with the one
         // before the run. With the run at 5..24, e goes from 6 to 24.
         for (std::size_t e = STEP_BYTES_RUN_FIRST + 1; e < STEP_BYTES_RUN_FIRST + STEP_CURVE_POINTS; ++e) {
             if (bytes[e] < bytes[e - 1]) r.cells(step_bytes, 0, e);
         }
         // The last byte lies outside the rising run and is tested by itself.
         if (bytes[STEP_BYTE_COUNT - 1] != 0) r.cells(step_bytes, 0, STEP_BYTE_COUNT - 1);
     }},
    {"step curve records repeat record 0", step_records,
     "step_curve_records[1] holds the bytes of step_curve_records[0]", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, step_record_1, step_record_0); }},
    {"step curves never fall", step_curves.fields,
     "no point of curve_a, curve_b or curve_c lies below the point before it", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         // The lambda is generic because the groups differ in element type.
         step_curves.each([&](const auto& group) { never_fall(r, b, group); });
     }},
    {"step curves climb in steps", stepped_curves,
     "every point of curve_b is a multiple of 1/64 and every point of curve_c a multiple of 16",
     why::one_spelling,
     [](const zsl_tuning_block& b, report& r) {
         // Multiplying by 64 only shifts the exponent, so no rounding can hide a stray value:
         // 0.515625 gives 33 and passes, 0.51 gives about 32.64 and fails. NaN and infinity fail
         // in is_whole.
         each_element(r, b, curves_b, [](float point) { return is_whole(point * CURVE_B_STEPS); });
         // A negative multiple passes as well, since the remainder of -32 is 0; 24 leaves 8 and
         // fails.
         each_element(r, b, curves_c, [](std::int16_t point) { return point % CURVE_C_STEP == 0; });
     }},
};

}  // namespace velsora::properties::window_sections
