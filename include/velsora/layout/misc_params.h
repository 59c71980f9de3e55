// SPDX-License-Identifier: Apache-2.0
// Mixed scalar parameters in front of the tone curves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

inline constexpr std::size_t MISC_RECORD_COUNT = 3;
inline constexpr std::size_t MISC_ZERO_RUN_BYTES = 100;
inline constexpr std::size_t MISC_FLOAT_SET_SIZE = 4;
inline constexpr std::size_t MISC_SHORT_COUNT = 10;
inline constexpr std::size_t MISC_WORD_COUNT = 5;

/**
 * struct misc_record - a factor and two values of one record. What the host
 * controls with the record is not known.
 *
 * @rec_zero: reserved word
 */
struct misc_record {
    std::uint32_t rec_zero;
    float rec_factor;
    float rec_value_a;
    float rec_value_b;
};
static_assert(sizeof(misc_record) == 16 && alignof(misc_record) == 4);
static_assert(offsetof(misc_record, rec_zero) == 0);
static_assert(offsetof(misc_record, rec_factor) == 4);
static_assert(offsetof(misc_record, rec_value_a) == 8);
static_assert(offsetof(misc_record, rec_value_b) == 12);

/**
 * struct short_limits - an 8-bit lower and upper limit held in 16-bit fields.
 *
 * @lower: lower limit, 0..255 held in 16 bits
 * @upper: upper limit, 0..255 held in 16 bits
 */
struct short_limits {
    std::int16_t lower;
    std::int16_t upper;
};
static_assert(sizeof(short_limits) == 4 && alignof(short_limits) == 2);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct misc_params - a run of single parameters and short arrays of mixed
 * width. Nothing is known of what the host controls with them; their names
 * give only kind and place. Members without a line below are known by type
 * and name alone. Pairs of 16-bit values are two fields each, never one word.
 *
 * @misc_bytes:    four separate byte values
 * @misc_zero_a:   reserved word
 * @misc_zero_b:   reserved word
 * @misc_zero_c:   reserved word
 * @misc_zero_run: reserved bytes
 * @misc_shorts:   ten 16-bit values, read as five pairs: entries 2k and 2k + 1
 * @misc_zero_d:   reserved word
 * @misc_limits:   lower and upper limit of an 8-bit level
 * @misc_words:    five 32-bit words; their split into fields is not known
 * @misc_zero_e:   two reserved words that close the section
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
static_assert(sizeof(misc_params) == 416 && alignof(misc_params) == 4);

}  // namespace velsora::sections
