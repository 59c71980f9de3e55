// Mixed scalar parameters in front of the tone curves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

namespace velsora {

inline constexpr std::size_t MISC_RECORD_COUNT = 3;
inline constexpr std::size_t MISC_ZERO_RUN_BYTES = 100;
inline constexpr std::size_t MISC_FLOAT_SET_SIZE = 4;
inline constexpr std::size_t MISC_SHORT_COUNT = 10;
inline constexpr std::size_t MISC_WORD_COUNT = 5;

/**
 * struct misc_record - a factor and two values of one record.
 *
 * @rec_zero:    zero word
 * @rec_factor:  factor; 0.5
 * @rec_value_a: the larger value
 * @rec_value_b: the smaller value; below @rec_value_a
 */
struct misc_record {
    std::uint32_t rec_zero;
    float rec_factor;
    float rec_value_a;
    float rec_value_b;
};
static_assert(sizeof(misc_record) == 16 && alignof(misc_record) == 4, "misc_record is 16 bytes, 4-aligned");
static_assert(offsetof(misc_record, rec_zero) == 0, "misc_record.rec_zero must be at +0");
static_assert(offsetof(misc_record, rec_factor) == 4, "misc_record.rec_factor must be at +4");
static_assert(offsetof(misc_record, rec_value_a) == 8, "misc_record.rec_value_a must be at +8");
static_assert(offsetof(misc_record, rec_value_b) == 12, "misc_record.rec_value_b must be at +12");

/**
 * struct short_limits - an 8-bit lower and upper limit held in 16-bit fields.
 *
 * @lower: lower limit, 0..255; below @upper
 * @upper: upper limit, 0..255
 */
struct short_limits {
    std::int16_t lower;
    std::int16_t upper;
};
static_assert(sizeof(short_limits) == 4 && alignof(short_limits) == 2,
              "short_limits must be 4 bytes, 2-aligned");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct misc_params - a run of single parameters and short arrays of mixed
 * width.  Pairs of 16-bit values are two fields each, never one word.
 *
 * @misc_bytes:        four separate byte values of similar size
 * @misc_int_a:        integer parameter
 * @misc_float_a:      float parameter
 * @misc_float_b:      float parameter
 * @misc_int_pair:     two integers; entry 1 is entry 0 minus 100
 * @misc_float_quad_a: two equal (value, 1.0) pairs
 * @misc_float_pair_a: two factors
 * @misc_short_pair_a: a signed 16-bit value, then a 16-bit 1
 * @misc_int_b:        integer parameter
 * @misc_int_c:        integer parameter
 * @misc_zero_a:       zero word
 * @misc_float_c:      float parameter
 * @misc_int_quad:     four integers, entry 0 the largest and entry 3 the smallest
 * @misc_float_d:      float parameter
 * @misc_zero_b:       zero word
 * @misc_float_e:      float parameter
 * @misc_float_pair_b: two equal values
 * @misc_int_d:        integer parameter
 * @misc_float_f:      float parameter
 * @misc_float_triple: three equal values
 * @misc_records:      three records; in the product variants the last one has
 *                     its own @rec_value_b
 * @misc_short_pair_b: two signed 16-bit values
 * @misc_zero_c:       zero word
 * @misc_float_pair_c: two values
 * @misc_int_e:        integer parameter
 * @misc_float_pair_d: two values, equal to @misc_float_pair_c
 * @misc_zero_run:     100 zero bytes
 * @misc_float_set:    four equal values
 * @misc_float_g:      float parameter
 * @misc_shorts:       ten signed 16-bit values, read as five pairs; entries 1
 *                     and 9 equal @misc_int_f
 * @misc_int_f:        integer parameter
 * @misc_float_h:      float parameter
 * @misc_short_pair_c: a 16-bit zero, then a 16-bit copy of @misc_int_f
 * @misc_zero_d:       zero word
 * @misc_int_g:        integer parameter
 * @misc_limits:       8-bit range of the output levels: 16, 235 for nominal
 *                     BT.601 luma, 0, 255 for the full range
 * @misc_float_quad_b: two equal values, then two other equal values
 * @misc_words:        five fixed words, the same in every variant
 * @misc_int_h:        integer parameter
 * @misc_float_i:      float parameter
 * @misc_zero_e:       two zero words that close the section
 */
struct misc_params {
    std::uint8_t misc_bytes[4];
    std::int32_t misc_int_a;
    float misc_float_a;
    float misc_float_b;
    std::int32_t misc_int_pair[2];
    float misc_float_quad_a[4];
    float misc_float_pair_a[2];
    std::int16_t misc_short_pair_a[2];
    std::int32_t misc_int_b;
    std::int32_t misc_int_c;
    std::uint32_t misc_zero_a;
    float misc_float_c;
    std::int32_t misc_int_quad[4];
    float misc_float_d;
    std::uint32_t misc_zero_b;
    float misc_float_e;
    float misc_float_pair_b[2];
    std::int32_t misc_int_d;
    float misc_float_f;
    float misc_float_triple[3];
    misc_record misc_records[MISC_RECORD_COUNT];
    std::int16_t misc_short_pair_b[2];
    std::uint32_t misc_zero_c;
    float misc_float_pair_c[2];
    std::int32_t misc_int_e;
    float misc_float_pair_d[2];
    std::uint8_t misc_zero_run[MISC_ZERO_RUN_BYTES];
    float misc_float_set[MISC_FLOAT_SET_SIZE];
    float misc_float_g;
    std::int16_t misc_shorts[MISC_SHORT_COUNT];
    std::int32_t misc_int_f;
    float misc_float_h;
    std::int16_t misc_short_pair_c[2];
    std::uint32_t misc_zero_d;
    std::int32_t misc_int_g;
    short_limits misc_limits;
    float misc_float_quad_b[4];
    std::uint32_t misc_words[MISC_WORD_COUNT];
    std::int32_t misc_int_h;
    float misc_float_i;
    std::uint32_t misc_zero_e[2];
};
static_assert(sizeof(misc_params) == 416 && alignof(misc_params) == 4, "misc_params is 416 bytes, 4-aligned");

}  // namespace velsora::sections
