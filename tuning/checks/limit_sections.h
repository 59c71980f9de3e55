// Block offsets of the byte limit records and the scalar parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "tuning/checks/frame.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

// Pins two adjoining sections field by field, then checks the exact types of some of their
// members. Both kinds of check are needed: an offset stays the same when a signed field becomes
// unsigned or two shorts become one word, while std::is_same_v compares element type, signedness
// and array length but not position.
VELSORA_FIELD_AT(byte_range_sets.records[0], 1716);
VELSORA_FIELD_AT(byte_range_sets.records[1], 1730);
// Six bytes into the record; four 16-bit values then fill the remaining eight of its 14 bytes
// (1730 to 1744).
VELSORA_FIELD_AT(byte_range_sets.records[1].signed_values, 1736);
VELSORA_FIELD_AT(byte_range_sets.records[2], 1744);
// Last value of the last record: 1744 + 6 + 3 * 2 = 1756, so the pad follows at 1758.
VELSORA_FIELD_AT(byte_range_sets.records[2].signed_values[3], 1756);
VELSORA_FIELD_AT(byte_range_sets.byte_range_pad, 1758);

VELSORA_FIELD_AT(scalar_params.level_pair, 1760);
VELSORA_FIELD_AT(scalar_params.factor_pair_a, 1768);
VELSORA_FIELD_AT(scalar_params.int_quad, 1776);
VELSORA_FIELD_AT(scalar_params.factor_pair_b, 1792);
VELSORA_FIELD_AT(scalar_params.short_pair[0], 1800);
VELSORA_FIELD_AT(scalar_params.short_pair[1], 1802);
VELSORA_FIELD_AT(scalar_params.byte_quad_a, 1804);
VELSORA_FIELD_AT(scalar_params.byte_quad_b, 1808);
VELSORA_FIELD_AT(scalar_params.byte_pair_a, 1812);
VELSORA_FIELD_AT(scalar_params.short_value, 1814);
VELSORA_FIELD_AT(scalar_params.byte_quad_c, 1816);
VELSORA_FIELD_AT(scalar_params.factor_c, 1820);
VELSORA_FIELD_AT(scalar_params.triple_a, 1824);
VELSORA_FIELD_AT(scalar_params.triple_b, 1836);
VELSORA_FIELD_AT(scalar_params.unit_factor_pair, 1848);
VELSORA_FIELD_AT(scalar_params.int_params[0], 1856);
VELSORA_FIELD_AT(scalar_params.int_params[6], 1880);
VELSORA_FIELD_AT(scalar_params.int_params[9], 1892);
VELSORA_FIELD_AT(scalar_params.int_params[11], 1900);
VELSORA_FIELD_AT(scalar_params.int_params[12], 1904);
// 1856 + 31 * 4 = 1980, so the 32 values end at 1984, where factor_pair_d starts.
VELSORA_FIELD_AT(scalar_params.int_params[31], 1980);
VELSORA_FIELD_AT(scalar_params.factor_pair_d, 1984);
VELSORA_FIELD_AT(scalar_params.flag_bytes, 1992);

static_assert(std::is_same_v<decltype(byte_range_set::signed_values), std::int16_t[4]>,
              "byte_range_set.signed_values are four signed 16-bit values");
static_assert(std::is_same_v<decltype(sections::scalar_params::int_quad), std::int32_t[4]>,
              "scalar_params.int_quad holds signed 32-bit values");
static_assert(std::is_same_v<decltype(sections::scalar_params::short_pair), std::int16_t[2]>,
              "scalar_params.short_pair is two 16-bit values, not one word");
// Unsigned, unlike the entries of short_pair; the offset check would accept either signedness.
static_assert(std::is_same_v<decltype(sections::scalar_params::short_value), std::uint16_t>,
              "scalar_params.short_value is one 16-bit value between the byte fields");
static_assert(std::is_same_v<decltype(sections::scalar_params::int_params), std::int32_t[32]>,
              "scalar_params.int_params are 32 signed 32-bit values");

}  // namespace velsora::checks
