// SPDX-License-Identifier: Apache-2.0
// Falloff curve sections: two sections of three falloff records each.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

inline constexpr std::size_t SPAN_VALUES = 2;
inline constexpr std::size_t UNIT_PAIR_VALUES = 2;
inline constexpr std::size_t FALLOFF_CURVE_POINTS = 16;
inline constexpr std::size_t DIP_CURVE_POINTS = 8;
inline constexpr std::size_t FALLOFF_RECORD_COUNT = 3;
inline constexpr std::size_t FALLOFF_A_BYTE_COUNT = 2;
inline constexpr std::size_t FALLOFF_A_WIDE_BOUNDS_COUNT = 2;

/**
 * struct span_group - one parameter group of a falloff record: a span and
 * three parameters. Nothing is known of what they control.
 *
 * @span: lower and upper end of the span
 */
struct span_group {
    std::int16_t span[SPAN_VALUES];
    std::int32_t span_param;
    float span_f0;
    float span_f1;
};
static_assert(sizeof(span_group) == 16 && alignof(span_group) == 4);
static_assert(offsetof(span_group, span_param) == 4);
static_assert(offsetof(span_group, span_f0) == 8);
static_assert(offsetof(span_group, span_f1) == 12);

/**
 * struct falloff_record - three parameter groups, a pair of values and a
 * 16-point and an 8-point curve. What they control is not known.
 */
struct falloff_record {
    span_group probe_0;
    span_group probe_1;
    float unit_pair[UNIT_PAIR_VALUES];
    span_group probe_2;
    float falloff_curve[FALLOFF_CURVE_POINTS];
    float dip_curve[DIP_CURVE_POINTS];
};
static_assert(sizeof(falloff_record) == 152 && alignof(falloff_record) == 4);
static_assert(offsetof(falloff_record, probe_1) == 16);
static_assert(offsetof(falloff_record, unit_pair) == 32);
static_assert(offsetof(falloff_record, probe_2) == 40);
static_assert(offsetof(falloff_record, falloff_curve) == 56);
static_assert(offsetof(falloff_record, dip_curve) == 120);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct falloff_section_a - bounds and the first three falloff records.
 * What the two bytes control is not known.
 *
 * @falloff_a_bounds:      bounds of the section
 * @pad:                   alignment gap; brings the wide bounds to a 4-byte
 *                         boundary
 * @falloff_a_wide_bounds: two further bounds
 */
struct falloff_section_a {
    range_bounds falloff_a_bounds;
    std::uint8_t falloff_a_bytes[FALLOFF_A_BYTE_COUNT];
    std::uint8_t pad[2];
    range_bounds falloff_a_wide_bounds[FALLOFF_A_WIDE_BOUNDS_COUNT];
    falloff_record falloff_a_records[FALLOFF_RECORD_COUNT];
};
static_assert(sizeof(falloff_section_a) == 508 && alignof(falloff_section_a) == 4);
static_assert(offsetof(falloff_section_a, falloff_a_bytes) == 16);
static_assert(offsetof(falloff_section_a, pad) == 18);
static_assert(offsetof(falloff_section_a, falloff_a_wide_bounds) == 20);
static_assert(offsetof(falloff_section_a, falloff_a_records) == 52);

/**
 * struct falloff_section_b - bounds, a quad and the second three falloff
 * records. What the host does with this second set of records is not
 * known.
 *
 * @falloff_b_bounds: bounds of the section
 * @falloff_b_quad:   two floats and two integers of the section
 */
struct falloff_section_b {
    range_bounds falloff_b_bounds;
    float_int_quad falloff_b_quad;
    falloff_record falloff_b_records[FALLOFF_RECORD_COUNT];
};
static_assert(sizeof(falloff_section_b) == 488 && alignof(falloff_section_b) == 4);
static_assert(offsetof(falloff_section_b, falloff_b_quad) == 16);
static_assert(offsetof(falloff_section_b, falloff_b_records) == 32);

}  // namespace velsora::sections
