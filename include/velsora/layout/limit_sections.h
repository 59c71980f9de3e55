// SPDX-License-Identifier: Apache-2.0
// Byte limit records and scalar parameters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

inline constexpr std::size_t BYTE_RANGE_SIGNED_VALUES = 4;
inline constexpr std::size_t BYTE_RANGE_SET_COUNT = 3;
inline constexpr std::size_t INT_PARAM_COUNT = 32;

/**
 * struct byte_limits - an 8-bit lower and upper limit.
 *
 * @lower: lower limit, 0..255
 * @upper: upper limit, 0..255
 */
struct byte_limits {
    std::uint8_t lower;
    std::uint8_t upper;
};
static_assert(sizeof(byte_limits) == 2 && alignof(byte_limits) == 1);

/**
 * struct byte_range_set - three 8-bit limit pairs and the signed 16-bit
 * values that go with them; 14 bytes, only 2-byte aligned, so records packed
 * back to back keep every field on its element size. What the host limits
 * with the pairs and what the signed values control is not known.
 *
 * @range_a: first limit pair
 * @range_b: second limit pair
 * @range_c: third limit pair
 */
struct byte_range_set {
    byte_limits range_a;
    byte_limits range_b;
    byte_limits range_c;
    std::int16_t signed_values[BYTE_RANGE_SIGNED_VALUES];
};
static_assert(sizeof(byte_range_set) == 14 && alignof(byte_range_set) == 2);
static_assert(offsetof(byte_range_set, range_a) == 0);
static_assert(offsetof(byte_range_set, range_b) == 2);
static_assert(offsetof(byte_range_set, range_c) == 4);
static_assert(offsetof(byte_range_set, signed_values) == 6);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct byte_range_sets - the three limit records, padded to a word.
 *
 * @records:        the records, record r 14 x r bytes into the section
 * @byte_range_pad: alignment gap; brings scalar_params to a 4-byte boundary
 */
struct byte_range_sets {
    byte_range_set records[BYTE_RANGE_SET_COUNT];
    std::uint8_t byte_range_pad[2];
};
static_assert(sizeof(byte_range_sets) == 44 && alignof(byte_range_sets) == 2);
static_assert(offsetof(byte_range_sets, records) == 0);
static_assert(offsetof(byte_range_sets, byte_range_pad) == 42);

/**
 * struct scalar_params - single parameters and short arrays of mixed width.
 * Nothing is known of what the host controls with them; their names give
 * only kind and place. Members without a line below are known by type and
 * name alone.
 *
 * @short_pair:  two 16-bit values, each read on its own, not as one word
 * @byte_quad_b: three byte values and a flag byte
 * @byte_quad_c: three byte values and a flag byte
 * @int_params:  32 separate integers; no grouping among them is known
 */
struct scalar_params {
    std::int32_t level_pair[2];
    float factor_pair_a[2];
    std::int32_t int_quad[4];
    float factor_pair_b[2];
    std::int16_t short_pair[2];
    std::uint8_t byte_quad_a[4];
    std::uint8_t byte_quad_b[4];
    std::uint8_t byte_pair_a[2];
    std::uint16_t short_value;
    std::uint8_t byte_quad_c[4];
    float factor_c;
    float triple_a[3];
    float triple_b[3];
    float unit_factor_pair[2];
    std::int32_t int_params[INT_PARAM_COUNT];
    float factor_pair_d[2];
    std::uint8_t flag_bytes[4];
};
static_assert(sizeof(scalar_params) == 236 && alignof(scalar_params) == 4);
static_assert(offsetof(scalar_params, int_params) == 96);

}  // namespace velsora::sections
