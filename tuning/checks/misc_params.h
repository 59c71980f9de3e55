// Block offsets of the mixed scalar parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

// Pins the mixed parameters from block offset 6000 to their end at 6416, then checks the types of
// the narrow fields and of the word array. Integers, floats and zero fields alternate here with no
// regular pattern, so a field inserted or widened in the middle shifts those behind it. The type
// checks cover what offsets miss, such as a pair of shorts turned into one 32-bit word of the same
// size.
VELSORA_FIELD_AT(misc_params.misc_bytes, 6000);
VELSORA_FIELD_AT(misc_params.misc_int_a, 6004);
VELSORA_FIELD_AT(misc_params.misc_float_a, 6008);
VELSORA_FIELD_AT(misc_params.misc_float_b, 6012);
VELSORA_FIELD_AT(misc_params.misc_int_pair, 6016);
VELSORA_FIELD_AT(misc_params.misc_float_quad_a, 6024);
VELSORA_FIELD_AT(misc_params.misc_float_pair_a, 6040);
VELSORA_FIELD_AT(misc_params.misc_short_pair_a[0], 6048);
VELSORA_FIELD_AT(misc_params.misc_short_pair_a[1], 6050);
VELSORA_FIELD_AT(misc_params.misc_int_b, 6052);
VELSORA_FIELD_AT(misc_params.misc_int_c, 6056);
VELSORA_FIELD_AT(misc_params.misc_zero_a, 6060);
VELSORA_FIELD_AT(misc_params.misc_float_c, 6064);
VELSORA_FIELD_AT(misc_params.misc_int_quad, 6068);
VELSORA_FIELD_AT(misc_params.misc_float_d, 6084);
VELSORA_FIELD_AT(misc_params.misc_zero_b, 6088);
VELSORA_FIELD_AT(misc_params.misc_float_e, 6092);
VELSORA_FIELD_AT(misc_params.misc_float_pair_b, 6096);
VELSORA_FIELD_AT(misc_params.misc_int_d, 6104);
VELSORA_FIELD_AT(misc_params.misc_float_f, 6108);
VELSORA_FIELD_AT(misc_params.misc_float_triple, 6112);
VELSORA_FIELD_AT(misc_params.misc_records[0], 6124);
VELSORA_FIELD_AT(misc_params.misc_records[1], 6140);
VELSORA_FIELD_AT(misc_params.misc_records[2], 6156);
// Records are 16 bytes apart (6124, 6140, 6156); rec_value_b starts 12 bytes into the last one,
// and the next field follows at 6172.
VELSORA_FIELD_AT(misc_params.misc_records[2].rec_value_b, 6168);
VELSORA_FIELD_AT(misc_params.misc_short_pair_b[0], 6172);
VELSORA_FIELD_AT(misc_params.misc_short_pair_b[1], 6174);
VELSORA_FIELD_AT(misc_params.misc_zero_c, 6176);
VELSORA_FIELD_AT(misc_params.misc_float_pair_c, 6180);
VELSORA_FIELD_AT(misc_params.misc_int_e, 6188);
VELSORA_FIELD_AT(misc_params.misc_float_pair_d, 6192);
VELSORA_FIELD_AT(misc_params.misc_zero_run, 6200);
// Starts 100 bytes after misc_zero_run, so shortening or extending that run moves this field and
// everything after it.
VELSORA_FIELD_AT(misc_params.misc_float_set, 6300);
VELSORA_FIELD_AT(misc_params.misc_float_g, 6316);
VELSORA_FIELD_AT(misc_params.misc_shorts[0], 6320);
VELSORA_FIELD_AT(misc_params.misc_shorts[1], 6322);
// Entry 9 is the last: 6320 + 9 * 2 = 6338, and misc_int_f follows at 6340.
VELSORA_FIELD_AT(misc_params.misc_shorts[9], 6338);
VELSORA_FIELD_AT(misc_params.misc_int_f, 6340);
VELSORA_FIELD_AT(misc_params.misc_float_h, 6344);
VELSORA_FIELD_AT(misc_params.misc_short_pair_c[0], 6348);
VELSORA_FIELD_AT(misc_params.misc_short_pair_c[1], 6350);
VELSORA_FIELD_AT(misc_params.misc_zero_d, 6352);
VELSORA_FIELD_AT(misc_params.misc_int_g, 6356);
VELSORA_FIELD_AT(misc_params.misc_limits.lower, 6360);
VELSORA_FIELD_AT(misc_params.misc_limits.upper, 6362);
VELSORA_FIELD_AT(misc_params.misc_float_quad_b, 6364);
VELSORA_FIELD_AT(misc_params.misc_words, 6380);
VELSORA_FIELD_AT(misc_params.misc_int_h, 6400);
VELSORA_FIELD_AT(misc_params.misc_float_i, 6404);
VELSORA_FIELD_AT(misc_params.misc_zero_e, 6408);

// No later field is pinned here that would reveal a change in the size of the last one, so its end
// is computed from its start and size. The sum is one past the final byte: 6408 plus 8 bytes gives
// 6416, which makes 6415 the last offset used.
static_assert(offsetof(zsl_tuning_block, misc_params.misc_zero_e) +
                      sizeof(sections::misc_params::misc_zero_e) ==
                  6416,
              "misc_zero_e must end the section at block offset 6415");

static_assert(std::is_same_v<decltype(sections::misc_params::misc_short_pair_a), std::int16_t[2]>,
              "misc_short_pair_a is two 16-bit values, not one word");
static_assert(std::is_same_v<decltype(sections::misc_params::misc_short_pair_b), std::int16_t[2]>,
              "misc_short_pair_b is two 16-bit values, not one word");
static_assert(std::is_same_v<decltype(sections::misc_params::misc_short_pair_c), std::int16_t[2]>,
              "misc_short_pair_c is two 16-bit values, not one word");
// The limits are named members rather than an array, so each one's type is compared separately.
static_assert(std::is_same_v<decltype(short_limits::lower), std::int16_t> &&
                  std::is_same_v<decltype(short_limits::upper), std::int16_t>,
              "misc_limits is two 16-bit values, not one word");
static_assert(std::is_same_v<decltype(sections::misc_params::misc_shorts), std::int16_t[10]>,
              "misc_shorts are ten 16-bit values");
static_assert(std::is_same_v<decltype(sections::misc_params::misc_bytes), std::uint8_t[4]>,
              "misc_bytes are four separate bytes");
// Five words of four bytes span 6380 to 6400, where misc_int_h starts.
static_assert(std::is_same_v<decltype(sections::misc_params::misc_words), std::uint32_t[5]>,
              "misc_words are five unsigned words");

}  // namespace velsora::checks
