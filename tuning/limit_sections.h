// Byte limit records and scalar parameters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

namespace velsora {

inline constexpr std::size_t BYTE_RANGE_SIGNED_VALUES = 4;
inline constexpr std::size_t BYTE_RANGE_SET_COUNT = 3;
inline constexpr std::size_t INT_PARAM_COUNT = 32;

/**
 * struct byte_limits - an 8-bit lower and upper limit.
 *
 * @lower: lower limit, 0..255; below @upper in every pair of the block
 * @upper: upper limit, 0..255
 */
struct byte_limits {
    std::uint8_t lower;
    std::uint8_t upper;
};
static_assert(sizeof(byte_limits) == 2 && alignof(byte_limits) == 1,
              "byte_limits must be 2 bytes, 1-aligned");

/**
 * struct byte_range_set - three 8-bit limit pairs and the signed values that
 * go with them; 14 bytes, only 2-byte aligned, so records packed back to
 * back keep every field on its element size.
 *
 * @range_a:       first limit pair
 * @range_b:       second limit pair
 * @range_c:       third limit pair
 * @signed_values: four signed 16-bit values
 */
struct byte_range_set {
    byte_limits range_a;
    byte_limits range_b;
    byte_limits range_c;
    std::int16_t signed_values[BYTE_RANGE_SIGNED_VALUES];
};
static_assert(sizeof(byte_range_set) == 14 && alignof(byte_range_set) == 2,
              "byte_range_set is 14 bytes, 2-aligned");
static_assert(offsetof(byte_range_set, range_a) == 0, "byte_range_set.range_a must be at +0");
static_assert(offsetof(byte_range_set, range_b) == 2, "byte_range_set.range_b must be at +2");
static_assert(offsetof(byte_range_set, range_c) == 4, "byte_range_set.range_c must be at +4");
static_assert(offsetof(byte_range_set, signed_values) == 6, "byte_range_set.signed_values must be at +6");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct byte_range_sets - the three limit records, padded to a word.
 *
 * @records:        the records, each 14 bytes from the section's start
 * @byte_range_pad: zero; brings scalar_params to a 4-byte boundary
 */
struct byte_range_sets {
    byte_range_set records[BYTE_RANGE_SET_COUNT];
    std::uint8_t byte_range_pad[2];
};
static_assert(sizeof(byte_range_sets) == 44 && alignof(byte_range_sets) == 2,
              "byte_range_sets is 44 bytes, 2-aligned");
static_assert(offsetof(byte_range_sets, records) == 0, "byte_range_sets.records must be at +0");
static_assert(offsetof(byte_range_sets, byte_range_pad) == 42,
              "byte_range_sets.byte_range_pad must be at +42");

/**
 * struct scalar_params - single parameters and short arrays of mixed width.
 *
 * @level_pair:       two levels; entry 1 is entry 0 minus 100
 * @factor_pair_a:    a factor above 1.0, then a factor below 1.0
 * @int_quad:         four signed integers; entries 1 and 2 are equal and negative
 * @factor_pair_b:    two factors
 * @short_pair:       two signed 16-bit values, each read on its own
 * @byte_quad_a:      four byte values
 * @byte_quad_b:      three byte values and a flag byte that is 1
 * @byte_pair_a:      two byte values
 * @short_value:      16-bit value; the one 16-bit field among the byte fields
 * @byte_quad_c:      the three byte values of @byte_quad_b and a flag byte that is 0
 * @factor_c:         single factor
 * @triple_a:         three equal values
 * @triple_b:         three equal values
 * @unit_factor_pair: two factors
 * @int_params:       32 separate integer parameters; entry i at +96 + 4 * i
 * @factor_pair_d:    a factor above 1.0, then a factor below 1.0
 * @flag_bytes:       four flag bytes, 0 or 1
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
static_assert(sizeof(scalar_params) == 236 && alignof(scalar_params) == 4,
              "scalar_params is 236 bytes, 4-aligned");

}  // namespace velsora::sections
