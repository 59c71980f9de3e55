// SPDX-License-Identifier: Apache-2.0
// Properties of the level sets and the double tables (include/velsora/layout/level_sections.h).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::level_sections {

using sections::DOUBLE_TABLE_RECORD_COUNT;
using sections::LEVELS_A_COUNT;
using sections::LEVELS_B_COUNT;

// The two bounds are separate groups of one field each because one is checked as a copy of the
// other.
inline constexpr auto levels_a_bounds = VELSORA_FIELD(level_sets.levels_a_bounds);
inline constexpr auto levels_b_bounds = VELSORA_FIELD(level_sets.levels_b_bounds);
inline constexpr auto both_bounds = fields_of(levels_a_bounds, levels_b_bounds);
inline constexpr auto levels_a = VELSORA_FIELD(level_sets.levels_a);
inline constexpr auto levels_b = VELSORA_FIELD(level_sets.levels_b);
// Rules that concern both level sets list this group. Their checks read levels_a and levels_b
// directly, since the two arrays differ in length.
inline constexpr auto levels = fields_of(levels_a, levels_b);
inline constexpr auto anchor_float = VELSORA_FIELD(level_sets.anchor_float);
inline constexpr auto anchor_int = VELSORA_FIELD(level_sets.anchor_int);
// The bounds are listed too, because the anchor is judged against them and a change to either side
// can break the rule.
inline constexpr auto anchor = fields_of(anchor_float, anchor_int, levels_a_bounds);

inline constexpr auto pair_a = VELSORA_FIELDS(double_tables[i].pair_a, DOUBLE_TABLE_RECORD_COUNT);
inline constexpr auto pair_b = VELSORA_FIELDS(double_tables[i].pair_b, DOUBLE_TABLE_RECORD_COUNT);
inline constexpr auto pairs = fields_of(pair_a, pair_b);
inline constexpr auto int_counts =
    VELSORA_FIELDS(double_tables[i].int_entry_count, DOUBLE_TABLE_RECORD_COUNT);
inline constexpr auto int_entries = VELSORA_FIELDS(double_tables[i].int_entries, DOUBLE_TABLE_RECORD_COUNT);
// Count and entries form one rule but have different types, so they are joined for coverage only.
inline constexpr auto int_tables = fields_of(int_counts, int_entries);
inline constexpr auto double_entries =
    VELSORA_FIELDS(double_tables[i].double_entries, DOUBLE_TABLE_RECORD_COUNT);

/* Entries 1..6 of both level sets are the levels; levels_b may carry two more, 7 and 8. */
inline constexpr std::size_t FIRST_LEVEL = 1;
// The closing 0 of levels_a is cut off here. The result is an exclusive end: loops over e <
// SHARED_LEVELS_END visit entries 1 to 6.
inline constexpr std::size_t SHARED_LEVELS_END = LEVELS_A_COUNT - 1;
// This is the exclusive end for levels_b, before its own closing 0. Counting from
// SHARED_LEVELS_END to here gives the optional entries 7 and 8.
inline constexpr std::size_t LEVELS_B_END = LEVELS_B_COUNT - 1;

inline constexpr property table[] = {
    {"level sets share their bounds", both_bounds, "levels_b_bounds holds the bytes of levels_a_bounds",
     why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, levels_b_bounds, levels_a_bounds); }},
    {"level sets open and close with 0", levels,
     "the first and the last entry of levels_a and of levels_b are 0", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         // The four ends are tested one by one so that each finding names its own cell. The later
         // rules skip these entries and rely on this one to cover them.
         if (levels_a(b, 0)[0] != 0) r.cells(levels_a, 0, 0);
         if (levels_a(b, 0)[LEVELS_A_COUNT - 1] != 0) r.cells(levels_a, 0, LEVELS_A_COUNT - 1);
         if (levels_b(b, 0)[0] != 0) r.cells(levels_b, 0, 0);
         if (levels_b(b, 0)[LEVELS_B_COUNT - 1] != 0) r.cells(levels_b, 0, LEVELS_B_COUNT - 1);
     }},
    {"levels_b repeats the levels of levels_a", levels, "entries 1..6 of levels_b are those of levels_a",
     why::copy,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t e = FIRST_LEVEL; e < SHARED_LEVELS_END; ++e) {
             if (levels_b(b, 0)[e] != levels_a(b, 0)[e]) r.cells(levels_b, 0, e);
         }
     }},
    {"levels lie within 1", levels,
     "entries 1..6 of levels_a are above 0 and within 1 of each other; entries 7 and 8 of levels_b are 0 "
     "or within that range",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         const auto& a = levels_a(b, 0);
         // The lowest and highest level are taken from levels_a alone, without the zeros at its
         // ends, which would otherwise always be the minimum. The range is never empty, so the
         // result can be dereferenced.
         const std::int16_t low = *std::min_element(a + FIRST_LEVEL, a + SHARED_LEVELS_END);
         const std::int16_t high = *std::max_element(a + FIRST_LEVEL, a + SHARED_LEVELS_END);
         const auto near = [&](std::int16_t level) {
             // A level must be within 1 of both extremes. Levels of 4 and 5 all pass. With 4, 5
             // and 6 present low is 4 and high is 6, so only 5 passes, and both the 4s and the 6s
             // are reported. The sums are done in int and cannot overflow std::int16_t.
             return level > 0 && level >= high - 1 && level <= low + 1;
         };
         for (std::size_t e = FIRST_LEVEL; e < SHARED_LEVELS_END; ++e) {
             if (!near(a[e])) r.cells(levels_a, 0, e);
         }
         for (std::size_t e = SHARED_LEVELS_END; e < LEVELS_B_END; ++e) {
             // Entries 7 and 8 may be 0, which near alone would reject. Otherwise they are
             // measured against the levels of levels_a: beside six levels of 5 a value from 4 to 6
             // passes.
             if (levels_b(b, 0)[e] != 0 && !near(levels_b(b, 0)[e])) r.cells(levels_b, 0, e);
         }
     }},
    {"level anchor fits the bounds", anchor,
     "anchor_float is the float_start of levels_a_bounds and anchor_int lies in its integer range",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         const range_bounds& bounds = levels_a_bounds(b, 0);
         // The float must match exactly, with no tolerance, because it is meant to be the same
         // number as the start of the range. The integer below only has to lie in its range.
         if (!(anchor_float(b, 0) == bounds.float_start)) r.cells(anchor_float, 0, 0);
         if (!within(anchor_int(b, 0), bounds.int_start, bounds.int_end)) r.cells(anchor_int, 0, 0);
     }},
    {"double table pairs nest", pairs, "each entry of pair_a lies above 0 and below the same entry of pair_b",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < pair_a.size(); ++k) {
             for (std::size_t e = 0; e < 2; ++e) {
                 // Both comparisons are strict, so 0 and equal entries fail, and so does a NaN in
                 // either pair. The finding names pair_a even when the value in pair_b is the one
                 // that changed.
                 if (!(0 < pair_a(b, k)[e] && pair_a(b, k)[e] < pair_b(b, k)[e])) r.cells(pair_a, k, e);
             }
         }
     }},
    {"double table integers are 32 ones", int_tables,
     "int_entry_count is 32 and every one of the 32 int_entries is 1", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < int_counts.size(); ++k) {
             // The cast brings the constant to the type of the stored count, so the two are
             // compared as signed 32-bit values.
             if (int_counts(b, k) != static_cast<std::int32_t>(DOUBLE_TABLE_INT_COUNT))
                 r.cells(int_counts, k, 0);
         }
         // This runs over the entries whatever the stored count says, so a wrong count does not
         // hide a wrong entry.
         each_element(r, b, int_entries, [](std::int32_t entry) { return entry == 1; });
     }},
    {"double table entries are 1.0", double_entries.fields, "every double_entries value is exactly 1.0",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         // 1.0 has an exact double representation, so the equality test needs no tolerance.
         each_element(r, b, double_entries, [](double entry) { return entry == 1.0; });
     }},
};

}  // namespace velsora::properties::level_sections
