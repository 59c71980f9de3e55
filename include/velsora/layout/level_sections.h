// SPDX-License-Identifier: Apache-2.0
// Level sets and double tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

/* Entries of each table of a double_table_record. */
inline constexpr std::size_t DOUBLE_TABLE_INT_COUNT = 32;
inline constexpr std::size_t DOUBLE_TABLE_DOUBLE_COUNT = 3 * DOUBLE_TABLE_INT_COUNT;

/**
 * struct double_table_record - two pairs of 16-bit values, a counted table
 * of integers and a table of doubles. What the pairs and tables control is
 * not known.
 *
 * @int_entry_count: number of entries in use in @int_entries
 * @int_entries:     the integers, counted by @int_entry_count
 * @int_pad:         alignment gap; brings @double_entries to an 8-byte
 *                   boundary
 * @double_entries:  table of 3 x 32 doubles; whether the host reads them as
 *                   96 values or as 32 rows of 3 that go with @int_entries is
 *                   not known; shown in rows of 12
 */
struct double_table_record {
    std::int16_t pair_a[2];
    std::int16_t pair_b[2];
    std::int32_t int_entry_count;
    std::int32_t int_entries[DOUBLE_TABLE_INT_COUNT];
    std::uint32_t int_pad;
    double double_entries[DOUBLE_TABLE_DOUBLE_COUNT];
};
static_assert(offsetof(double_table_record, pair_b) == 4);
static_assert(offsetof(double_table_record, int_entry_count) == 8);
static_assert(offsetof(double_table_record, int_entries) == 12);
static_assert(offsetof(double_table_record, int_pad) == 140);
static_assert(offsetof(double_table_record, double_entries) == 144);
static_assert(sizeof(double_table_record) == 912 && alignof(double_table_record) == 8);

}  // namespace velsora

namespace velsora::sections {

/* Entries of levels_a and levels_b. */
inline constexpr std::size_t LEVELS_A_COUNT = 8;
inline constexpr std::size_t LEVELS_B_COUNT = 10;
/* Records of the double tables. */
inline constexpr std::size_t DOUBLE_TABLE_RECORD_COUNT = 5;

/**
 * struct level_sets - two sets of 16-bit levels, each under its own bounds,
 * and an anchor pair of a float and an integer. Nothing is known of what the
 * section's parameter, the levels and the anchor pair control.
 *
 * @levels_a_bounds: conditions under which @levels_a applies
 * @levels_b_bounds: conditions under which @levels_b applies
 * @pad:             alignment gap; brings the double tables behind to an
 *                   8-byte boundary
 */
struct level_sets {
    std::int32_t level_sets_param;
    range_bounds levels_a_bounds;
    std::int16_t levels_a[LEVELS_A_COUNT];
    range_bounds levels_b_bounds;
    std::int16_t levels_b[LEVELS_B_COUNT];
    float anchor_float;
    std::int32_t anchor_int;
    std::uint32_t pad;
};
static_assert(offsetof(level_sets, levels_a_bounds) == 4);
static_assert(offsetof(level_sets, levels_a) == 20);
static_assert(offsetof(level_sets, levels_b_bounds) == 36);
static_assert(offsetof(level_sets, levels_b) == 52);
static_assert(offsetof(level_sets, anchor_float) == 72);
static_assert(offsetof(level_sets, anchor_int) == 76);
static_assert(offsetof(level_sets, pad) == 80);
static_assert(sizeof(level_sets) == 84 && alignof(level_sets) == 4);

/* Five records back to back, record r 912 x r bytes into the section. */
using double_tables = double_table_record[DOUBLE_TABLE_RECORD_COUNT];
static_assert(sizeof(double_tables) == 4560);

}  // namespace velsora::sections
