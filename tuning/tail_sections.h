// Tail parameters, level pairs, entry and offset tables, and the floats that end the block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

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
 * struct table_entry - one row of the entry table; a row of zeros is not in use.
 *
 * @entry_f0: 7680 divided by one more than the row's index
 * @entry_i1: 1 in a used row
 * @entry_f2: twice the row's index
 * @entry_f3: float parameter
 * @entry_i4: integer parameter; the negation of @entry_i5 of the row before
 * @entry_i5: negative integer parameter
 */
struct table_entry {
    float entry_f0;
    std::int32_t entry_i1;
    float entry_f2;
    float entry_f3;
    std::int32_t entry_i4;
    std::int32_t entry_i5;
};
static_assert(sizeof(table_entry) == 24 && alignof(table_entry) == 4,
              "table_entry must be 24 bytes, 4-aligned");
static_assert(offsetof(table_entry, entry_i1) == 4, "table_entry.entry_i1 must be at +4");
static_assert(offsetof(table_entry, entry_f2) == 8, "table_entry.entry_f2 must be at +8");
static_assert(offsetof(table_entry, entry_f3) == 12, "table_entry.entry_f3 must be at +12");
static_assert(offsetof(table_entry, entry_i4) == 16, "table_entry.entry_i4 must be at +16");
static_assert(offsetof(table_entry, entry_i5) == 20, "table_entry.entry_i5 must be at +20");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct tail_param_section - bounds, quad and scalar parameters of the tail.
 *
 * @tail_bounds:      the bounds of falloff_section_b, repeated
 * @tail_quad:        the quad of falloff_section_b, repeated
 * @tail_scalar:      scalar, 0.15
 * @tail_ints:        seventeen integer parameters
 * @tail_split_bytes: four byte pairs, each adding up to 128
 * @tail_zero:        zero
 */
struct tail_param_section {
    range_bounds tail_bounds;
    float_int_quad tail_quad;
    float tail_scalar;
    std::int32_t tail_ints[TAIL_INT_COUNT];
    std::uint8_t tail_split_bytes[TAIL_SPLIT_BYTE_COUNT];
    std::int32_t tail_zero;
};
static_assert(sizeof(tail_param_section) == 116 && alignof(tail_param_section) == 4,
              "tail_param_section must be 116 bytes, 4-aligned");
static_assert(offsetof(tail_param_section, tail_quad) == 16, "tail_param_section.tail_quad must be at +16");
static_assert(offsetof(tail_param_section, tail_scalar) == 32,
              "tail_param_section.tail_scalar must be at +32");
static_assert(offsetof(tail_param_section, tail_ints) == 36, "tail_param_section.tail_ints must be at +36");
static_assert(offsetof(tail_param_section, tail_split_bytes) == 104,
              "tail_param_section.tail_split_bytes must be at +104");
static_assert(offsetof(tail_param_section, tail_zero) == 112, "tail_param_section.tail_zero must be at +112");

/**
 * struct twin_level_section - two level sets, each behind the same bounds.
 *
 * @twin_levels_a_bounds: bounds that go with @twin_levels_a
 * @twin_levels_a:        two runs of three equal levels
 * @twin_levels_b_bounds: equal to @twin_levels_a_bounds
 * @twin_levels_b:        two runs of three equal levels
 */
struct twin_level_section {
    range_bounds twin_levels_a_bounds;
    std::int16_t twin_levels_a[TWIN_LEVEL_COUNT];
    range_bounds twin_levels_b_bounds;
    std::int16_t twin_levels_b[TWIN_LEVEL_COUNT];
};
static_assert(sizeof(twin_level_section) == 56 && alignof(twin_level_section) == 4,
              "twin_level_section must be 56 bytes, 4-aligned");
static_assert(offsetof(twin_level_section, twin_levels_a) == 16,
              "twin_level_section.twin_levels_a must be at +16");
static_assert(offsetof(twin_level_section, twin_levels_b_bounds) == 28,
              "twin_level_section.twin_levels_b_bounds must be at +28");
static_assert(offsetof(twin_level_section, twin_levels_b) == 44,
              "twin_level_section.twin_levels_b must be at +44");

/**
 * struct tail_scalar_section - eight scalars and an integer.
 *
 * @tail_scalars:    scalar parameters
 * @tail_scalar_int: integer parameter
 */
struct tail_scalar_section {
    float tail_scalars[TAIL_SCALAR_COUNT];
    std::int32_t tail_scalar_int;
};
static_assert(sizeof(tail_scalar_section) == 36 && alignof(tail_scalar_section) == 4,
              "tail_scalar_section must be 36 bytes, 4-aligned");
static_assert(offsetof(tail_scalar_section, tail_scalar_int) == 32,
              "tail_scalar_section.tail_scalar_int must be at +32");

/**
 * struct entry_table_section - a table of eight rows; only leading rows are in use.
 *
 * @entry_table: rows 0..7; rows 3..7 are zero
 */
struct entry_table_section {
    table_entry entry_table[ENTRY_TABLE_ROWS];
};
static_assert(sizeof(entry_table_section) == 192 && alignof(entry_table_section) == 4,
              "entry_table_section must be 192 bytes, 4-aligned");

/**
 * struct offset_section - a base and two sets of small signed offsets.
 *
 * @offset_base:  integer parameter, 256
 * @offset_table: set s, group g, entry e; six small signed offsets a group
 */
struct offset_section {
    std::int32_t offset_base;
    std::int32_t offset_table[OFFSET_SET_COUNT][OFFSET_GROUP_COUNT][OFFSET_GROUP_SIZE];
};
static_assert(sizeof(offset_section) == 244 && alignof(offset_section) == 4,
              "offset_section must be 244 bytes, 4-aligned");
static_assert(offsetof(offset_section, offset_table) == 4, "offset_section.offset_table must be at +4");

/*
 * closing_floats - seven floats, 1, 0, 0, 0, 1, 0, 0, that end the block;
 * they look like the start of a 3x3 arrangement, but the block ends after
 * the seventh.
 */
using closing_floats = std::array<float, CLOSING_FLOAT_COUNT>;
static_assert(sizeof(closing_floats) == 28 && alignof(closing_floats) == 4,
              "closing_floats must be 28 bytes, 4-aligned");

}  // namespace velsora::sections
