// Level sets and double tables.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

namespace velsora {

/* Entries of each table of a double_table_record. */
inline constexpr std::size_t DOUBLE_TABLE_INT_COUNT = 32;
inline constexpr std::size_t DOUBLE_TABLE_DOUBLE_COUNT = 3 * DOUBLE_TABLE_INT_COUNT;

/**
 * struct double_table_record - two pairs of 16-bit values, a counted table
 * of integers and a table of doubles.
 *
 * @pair_a:          first pair; each entry lies strictly between 0 and the
 *                   matching entry of @pair_b
 * @pair_b:          second pair
 * @int_entry_count: number of entries in use in @int_entries; 32
 * @int_entries:     table of integers; every entry 1
 * @int_pad:         zero; brings @double_entries to an 8-byte boundary
 * @double_entries:  table of 3 x 32 doubles; every entry exactly 1.0
 */
struct double_table_record {
    std::int16_t pair_a[2];
    std::int16_t pair_b[2];
    std::int32_t int_entry_count;
    std::int32_t int_entries[DOUBLE_TABLE_INT_COUNT];
    std::uint32_t int_pad;
    double double_entries[DOUBLE_TABLE_DOUBLE_COUNT];
};
static_assert(offsetof(double_table_record, pair_b) == 4, "pair_b follows pair_a");
static_assert(offsetof(double_table_record, int_entry_count) == 8, "int_entry_count follows the pairs");
static_assert(offsetof(double_table_record, int_entries) == 12, "int_entries follow their count");
static_assert(offsetof(double_table_record, int_pad) == 140, "int_pad follows int_entries");
static_assert(offsetof(double_table_record, double_entries) == 144,
              "double_entries start on an 8-byte boundary");
static_assert(sizeof(double_table_record) == 912 && alignof(double_table_record) == 8,
              "double_table_record is 912 bytes, 8-byte aligned");

}  // namespace velsora

namespace velsora::sections {

/* Entries of levels_a and levels_b; the first and last entry of each are 0. */
inline constexpr std::size_t LEVELS_A_COUNT = 8;
inline constexpr std::size_t LEVELS_B_COUNT = 10;
/* Records of the double tables. */
inline constexpr std::size_t DOUBLE_TABLE_RECORD_COUNT = 5;

/**
 * struct level_sets - two sets of 16-bit levels, each under its own bounds,
 * and an anchor pair.
 *
 * @level_sets_param: parameter of the section; 90
 * @levels_a_bounds:  conditions under which @levels_a applies
 * @levels_a:         entries 1..6 are levels; entries 0 and 7 are 0
 * @levels_b_bounds:  conditions under which @levels_b applies; equal to
 *                    @levels_a_bounds
 * @levels_b:         entries 1..8 are levels, 1..6 those of @levels_a
 *                    (7 and 8 may be 0); entries 0 and 9 are 0
 * @anchor_float:     the float start of @levels_a_bounds
 * @anchor_int:       an integer within the integer range of @levels_a_bounds
 * @pad:              zero; brings the double tables behind to an 8-byte
 *                    boundary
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
static_assert(offsetof(level_sets, levels_a_bounds) == 4, "levels_a_bounds follow level_sets_param");
static_assert(offsetof(level_sets, levels_a) == 20, "levels_a follow their bounds");
static_assert(offsetof(level_sets, levels_b_bounds) == 36, "levels_b_bounds follow levels_a");
static_assert(offsetof(level_sets, levels_b) == 52, "levels_b follow their bounds");
static_assert(offsetof(level_sets, anchor_float) == 72, "anchor_float follows levels_b");
static_assert(offsetof(level_sets, anchor_int) == 76, "anchor_int follows anchor_float");
static_assert(offsetof(level_sets, pad) == 80, "the pad word closes level_sets");
static_assert(sizeof(level_sets) == 84 && alignof(level_sets) == 4, "level_sets is 84 bytes");

/* Five records back to back, record r 912 x r bytes into the section. */
using double_tables = double_table_record[DOUBLE_TABLE_RECORD_COUNT];
static_assert(sizeof(double_tables) == 4560, "double_tables is five packed records");

}  // namespace velsora::sections
