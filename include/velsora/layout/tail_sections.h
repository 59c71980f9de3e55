// SPDX-License-Identifier: Apache-2.0
// Tail parameters, level pairs, entry and offset tables, and the floats that end the block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

inline constexpr std::size_t TAIL_INT_COUNT = 17;
inline constexpr std::size_t TAIL_SPLIT_BYTE_COUNT = 8;
inline constexpr std::size_t TWIN_LEVEL_COUNT = 6;
inline constexpr std::size_t TAIL_SCALAR_COUNT = 8;
inline constexpr std::size_t ENTRY_TABLE_ROWS = 8;
inline constexpr std::size_t OFFSET_SET_COUNT = 2;
inline constexpr std::size_t OFFSET_GROUP_COUNT = 5;
inline constexpr std::size_t OFFSET_GROUP_SIZE = 6;
inline constexpr std::size_t CLOSING_FLOAT_COUNT = 7;

/**
 * struct table_entry - one row of the entry table: three floats and three
 * integers. Nothing is known of what they control.
 */
struct table_entry {
    float entry_f0;
    std::int32_t entry_i1;
    float entry_f2;
    float entry_f3;
    std::int32_t entry_i4;
    std::int32_t entry_i5;
};
static_assert(sizeof(table_entry) == 24 && alignof(table_entry) == 4);
static_assert(offsetof(table_entry, entry_i1) == 4);
static_assert(offsetof(table_entry, entry_f2) == 8);
static_assert(offsetof(table_entry, entry_f3) == 12);
static_assert(offsetof(table_entry, entry_i4) == 16);
static_assert(offsetof(table_entry, entry_i5) == 20);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct tail_param_section - bounds, quad and scalar parameters of the tail.
 * Nothing is known of what the scalar, the integer parameters and the byte
 * pairs control.
 *
 * @tail_bounds:      bounds of the section
 * @tail_quad:        two floats and two integers of the section
 * @tail_split_bytes: four byte pairs, each a split of 128 into two parts
 * @tail_zero:        reserved word
 */
struct tail_param_section {
    range_bounds tail_bounds;
    float_int_quad tail_quad;
    float tail_scalar;
    std::int32_t tail_ints[TAIL_INT_COUNT];
    std::uint8_t tail_split_bytes[TAIL_SPLIT_BYTE_COUNT];
    std::int32_t tail_zero;
};
static_assert(sizeof(tail_param_section) == 116 && alignof(tail_param_section) == 4);
static_assert(offsetof(tail_param_section, tail_quad) == 16);
static_assert(offsetof(tail_param_section, tail_scalar) == 32);
static_assert(offsetof(tail_param_section, tail_ints) == 36);
static_assert(offsetof(tail_param_section, tail_split_bytes) == 104);
static_assert(offsetof(tail_param_section, tail_zero) == 112);

/**
 * struct twin_level_section - two sets of six 16-bit levels, each behind its
 * bounds. What the levels control is not known.
 *
 * @twin_levels_a_bounds: conditions under which @twin_levels_a applies
 * @twin_levels_b_bounds: conditions under which @twin_levels_b applies
 */
struct twin_level_section {
    range_bounds twin_levels_a_bounds;
    std::int16_t twin_levels_a[TWIN_LEVEL_COUNT];
    range_bounds twin_levels_b_bounds;
    std::int16_t twin_levels_b[TWIN_LEVEL_COUNT];
};
static_assert(sizeof(twin_level_section) == 56 && alignof(twin_level_section) == 4);
static_assert(offsetof(twin_level_section, twin_levels_a) == 16);
static_assert(offsetof(twin_level_section, twin_levels_b_bounds) == 28);
static_assert(offsetof(twin_level_section, twin_levels_b) == 44);

/**
 * struct tail_scalar_section - eight scalars and an integer. Nothing is known
 * of what they control.
 */
struct tail_scalar_section {
    float tail_scalars[TAIL_SCALAR_COUNT];
    std::int32_t tail_scalar_int;
};
static_assert(sizeof(tail_scalar_section) == 36 && alignof(tail_scalar_section) == 4);
static_assert(offsetof(tail_scalar_section, tail_scalar_int) == 32);

/**
 * struct entry_table_section - a table of eight rows.
 */
struct entry_table_section {
    table_entry entry_table[ENTRY_TABLE_ROWS];
};
static_assert(sizeof(entry_table_section) == 192 && alignof(entry_table_section) == 4);

/**
 * struct offset_section - a base and two sets of signed offsets. Nothing is
 * known of what the base and the offsets control.
 *
 * @offset_table: set s, group g, entry e: two sets of five groups of six
 *                signed offsets
 */
struct offset_section {
    std::int32_t offset_base;
    std::int32_t offset_table[OFFSET_SET_COUNT][OFFSET_GROUP_COUNT][OFFSET_GROUP_SIZE];
};
static_assert(sizeof(offset_section) == 244 && alignof(offset_section) == 4);
static_assert(offsetof(offset_section, offset_table) == 4);

/*
 * closing_floats - seven floats that end the block; the block ends after the
 * seventh. Whether the host reads them on into fields of its record behind
 * the block is not known.
 */
using closing_floats = std::array<float, CLOSING_FLOAT_COUNT>;
static_assert(sizeof(closing_floats) == 28 && alignof(closing_floats) == 4);

}  // namespace velsora::sections
