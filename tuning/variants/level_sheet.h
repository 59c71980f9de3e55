// Level sets and double tables as a variant tunes them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "tuning/elements.h"
#include "tuning/level_sections.h"

namespace velsora::variants {

/* Levels shared by both level sets: entries 1..6 of each. */
inline constexpr std::size_t SHARED_LEVEL_COUNT = 6;
/* Entries 7 and 8 of levels_b, behind the shared levels. */
inline constexpr std::size_t LEVELS_B_OWN_COUNT = 2;
static_assert(SHARED_LEVEL_COUNT + 2 == sections::LEVELS_A_COUNT &&
                  SHARED_LEVEL_COUNT + LEVELS_B_OWN_COUNT + 2 == sections::LEVELS_B_COUNT,
              "levels_a and levels_b hold the shared levels between a leading and a closing 0");

/* level_sets_param holds this in every variant. */
inline constexpr std::int32_t common_level_sets_param = 90;

/**
 * struct level_sheet - what a variant tunes in its level sets. Both sets
 * share their bounds and their first six levels; anchor_float is the float
 * start of the bounds.
 *
 * @bounds:       bounds of levels_a and of levels_b
 * @levels:       entries 1..6 of levels_a and of levels_b
 * @levels_b_own: entries 7 and 8 of levels_b
 * @anchor_int:   anchor integer, within the integer range of @bounds
 */
struct level_sheet {
    range_bounds bounds;
    std::array<std::int16_t, SHARED_LEVEL_COUNT> levels;
    std::array<std::int16_t, LEVELS_B_OWN_COUNT> levels_b_own;
    std::int32_t anchor_int;
};

constexpr sections::level_sets level_sets_from(const level_sheet& sheet) {
    sections::level_sets sets = {
        .level_sets_param = common_level_sets_param,
        .levels_a_bounds = sheet.bounds,
        .levels_a = {},
        .levels_b_bounds = sheet.bounds,
        .levels_b = {},
        .anchor_float = sheet.bounds.float_start,
        .anchor_int = sheet.anchor_int,
        .pad = 0,
    };
    std::copy(sheet.levels.begin(), sheet.levels.end(), sets.levels_a + 1);
    std::copy(sheet.levels.begin(), sheet.levels.end(), sets.levels_b + 1);
    std::copy(sheet.levels_b_own.begin(), sheet.levels_b_own.end(), sets.levels_b + 1 + SHARED_LEVEL_COUNT);
    return sets;
}

/* Both level sets of the five product variants open with these bounds. */
inline constexpr range_bounds product_level_bounds = {14.4f, 16.0f, 294, 327};

/**
 * struct double_table_pairs - the two pairs of a double table record; the
 * rest of a record is the same everywhere: 32 integers 1, 96 doubles 1.0.
 *
 * @pair_a: first pair, each entry strictly between 0 and that of @pair_b
 * @pair_b: second pair
 */
struct double_table_pairs {
    std::array<std::int16_t, 2> pair_a;
    std::array<std::int16_t, 2> pair_b;
};

constexpr double_table_record double_table_record_from(const double_table_pairs& pairs) {
    double_table_record record = {
        .pair_a = {pairs.pair_a[0], pairs.pair_a[1]},
        .pair_b = {pairs.pair_b[0], pairs.pair_b[1]},
        .int_entry_count = DOUBLE_TABLE_INT_COUNT,
        .int_entries = {},
        .int_pad = 0,
        .double_entries = {},
    };
    std::fill(std::begin(record.int_entries), std::end(record.int_entries), 1);
    std::fill(std::begin(record.double_entries), std::end(record.double_entries), 1.0);
    return record;
}

/* Every record of the five product variants. */
inline constexpr double_table_record product_double_table_record =
    double_table_record_from({.pair_a = {3, 3}, .pair_b = {12, 6}});

}  // namespace velsora::variants
