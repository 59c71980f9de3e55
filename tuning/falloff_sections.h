// Falloff curve sections: two copies of the same three falloff records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

namespace velsora {

inline constexpr std::size_t SPAN_VALUES = 2;
inline constexpr std::size_t UNIT_PAIR_VALUES = 2;
inline constexpr std::size_t FALLOFF_CURVE_POINTS = 16;
inline constexpr std::size_t DIP_CURVE_POINTS = 8;
inline constexpr std::size_t FALLOFF_RECORD_COUNT = 3;
inline constexpr std::size_t FALLOFF_A_BYTE_COUNT = 2;
inline constexpr std::size_t FALLOFF_A_WIDE_BOUNDS_COUNT = 2;

/**
 * struct span_group - one parameter group of a falloff record.
 *
 * @span:       two ascending values; the second exceeds the first by 16,
 *              or by 48 to 60 in the wider groups of the default variant
 * @span_param: 2256, or 2416 in the narrow records of some product variants
 * @span_f0:    0.009061 .. 0.830278
 * @span_f1:    0.020247 .. 0.030588
 */
struct span_group {
    std::int16_t span[SPAN_VALUES];
    std::int32_t span_param;
    float span_f0;
    float span_f1;
};
static_assert(sizeof(span_group) == 16 && alignof(span_group) == 4, "span_group must be 16 bytes, 4-aligned");
static_assert(offsetof(span_group, span_param) == 4, "span_group.span_param must be at +4");
static_assert(offsetof(span_group, span_f0) == 8, "span_group.span_f0 must be at +8");
static_assert(offsetof(span_group, span_f1) == 12, "span_group.span_f1 must be at +12");

/**
 * struct falloff_record - three parameter groups and the two curves they go with.
 *
 * @probe_0:       first parameter group
 * @probe_1:       second parameter group
 * @unit_pair:     1.0, 1.0
 * @probe_2:       third parameter group
 * @falloff_curve: gains that fall from 1.0 towards 0: entry 0 is 1.0 and the
 *                 curve stays there for 3 to 12 entries; no entry exceeds the
 *                 one before it (neighbours may repeat); every entry above 0,
 *                 the last one 0.007484 .. 0.229519
 * @dip_curve:     negative values, none below -1.0: the lowest one
 *                 (-1.0 .. -0.960993) at entry 1 or 2, entry 7 between
 *                 -0.123736 and -0.026069
 */
struct falloff_record {
    span_group probe_0;
    span_group probe_1;
    float unit_pair[UNIT_PAIR_VALUES];
    span_group probe_2;
    float falloff_curve[FALLOFF_CURVE_POINTS];
    float dip_curve[DIP_CURVE_POINTS];
};
static_assert(sizeof(falloff_record) == 152 && alignof(falloff_record) == 4,
              "falloff_record must be 152 bytes, 4-aligned");
static_assert(offsetof(falloff_record, probe_1) == 16, "falloff_record.probe_1 must be at +16");
static_assert(offsetof(falloff_record, unit_pair) == 32, "falloff_record.unit_pair must be at +32");
static_assert(offsetof(falloff_record, probe_2) == 40, "falloff_record.probe_2 must be at +40");
static_assert(offsetof(falloff_record, falloff_curve) == 56, "falloff_record.falloff_curve must be at +56");
static_assert(offsetof(falloff_record, dip_curve) == 120, "falloff_record.dip_curve must be at +120");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct falloff_section_a - bounds and the first copy of the falloff records.
 *
 * @falloff_a_bounds:      bounds of the section
 * @falloff_a_bytes:       two equal bytes; in the product variants the integer
 *                         start of @falloff_a_wide_bounds
 * @pad:                   zero
 * @falloff_a_wide_bounds: two identical bounds with an integer start far below
 *                         that of @falloff_a_bounds and the same float and
 *                         integer ends
 * @falloff_a_records:     the three falloff records
 */
struct falloff_section_a {
    range_bounds falloff_a_bounds;
    std::uint8_t falloff_a_bytes[FALLOFF_A_BYTE_COUNT];
    std::uint8_t pad[2];
    range_bounds falloff_a_wide_bounds[FALLOFF_A_WIDE_BOUNDS_COUNT];
    falloff_record falloff_a_records[FALLOFF_RECORD_COUNT];
};
static_assert(sizeof(falloff_section_a) == 508 && alignof(falloff_section_a) == 4,
              "falloff_section_a must be 508 bytes, 4-aligned");
static_assert(offsetof(falloff_section_a, falloff_a_bytes) == 16,
              "falloff_section_a.falloff_a_bytes must be at +16");
static_assert(offsetof(falloff_section_a, pad) == 18, "falloff_section_a.pad must be at +18");
static_assert(offsetof(falloff_section_a, falloff_a_wide_bounds) == 20,
              "falloff_section_a.falloff_a_wide_bounds must be at +20");
static_assert(offsetof(falloff_section_a, falloff_a_records) == 52,
              "falloff_section_a.falloff_a_records must be at +52");

/**
 * struct falloff_section_b - bounds, a quad and the second copy of the records.
 *
 * @falloff_b_bounds:  bounds of the section; all zero where the section is not used
 * @falloff_b_quad:    f0 not below f1, i0 not below i1; all zero along with
 *                     the bounds
 * @falloff_b_records: byte for byte the records of falloff_section_a
 */
struct falloff_section_b {
    range_bounds falloff_b_bounds;
    float_int_quad falloff_b_quad;
    falloff_record falloff_b_records[FALLOFF_RECORD_COUNT];
};
static_assert(sizeof(falloff_section_b) == 488 && alignof(falloff_section_b) == 4,
              "falloff_section_b must be 488 bytes, 4-aligned");
static_assert(offsetof(falloff_section_b, falloff_b_quad) == 16,
              "falloff_section_b.falloff_b_quad must be at +16");
static_assert(offsetof(falloff_section_b, falloff_b_records) == 32,
              "falloff_section_b.falloff_b_records must be at +32");

}  // namespace velsora::sections
