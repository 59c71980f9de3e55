// SPDX-License-Identifier: Apache-2.0
// Properties of the tail parameters, the twin level sets, the entry table and
// the offset table (include/velsora/layout/tail_sections.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/sections/falloff_sections.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::tail_sections {

using falloff_sections::b_bounds;
using falloff_sections::b_quad;
// Names parts of a zsl_tuning_block as groups and checks them through a table of properties.
// Calling a group with the block and an index yields the data at that index, which the lambdas
// read and compare with a constant, a formula or another group. What breaks a rule goes to the
// report r, and the loops run on after a finding, so one pass can report several. The lambdas
// capture nothing and share no state, so no property depends on another having run or held.
inline constexpr auto tail_bounds = VELSORA_FIELD(tail_param_section.tail_bounds);
inline constexpr auto tail_quad = VELSORA_FIELD(tail_param_section.tail_quad);
// Lists the copies together with their falloff_b models, because the property that uses it is
// about both sides.
inline constexpr auto tail_repeats = fields_of(tail_bounds, tail_quad, b_bounds, b_quad);
inline constexpr auto split_bytes = VELSORA_FIELD(tail_param_section.tail_split_bytes);
inline constexpr auto tail_scalar = VELSORA_FIELD(tail_param_section.tail_scalar);
inline constexpr auto offset_base = VELSORA_FIELD(offset_section.offset_base);
inline constexpr auto twin_a_bounds = VELSORA_FIELD(twin_level_section.twin_levels_a_bounds);
inline constexpr auto twin_b_bounds = VELSORA_FIELD(twin_level_section.twin_levels_b_bounds);
inline constexpr auto twin_bounds = fields_of(twin_a_bounds, twin_b_bounds);
// Joined so that one loop serves both sets: index 0 is twin_levels_a, index 1 is twin_levels_b.
inline constexpr auto twin_levels =
    join(VELSORA_FIELD(twin_level_section.twin_levels_a), VELSORA_FIELD(twin_level_section.twin_levels_b));
inline constexpr auto entry_table = VELSORA_FIELD(entry_table_section.entry_table);

inline constexpr int SPLIT_SUM = 128;
// The f suffix matters: the comparison is exact, and the float nearest to 0.15 is not equal to the
// double 0.15.
inline constexpr float TAIL_SCALAR = 0.15f;
inline constexpr std::int32_t OFFSET_BASE = 256;
/* Levels 0..2 and 3..5 of a twin level set are two runs. */
inline constexpr std::size_t TWIN_RUN = TWIN_LEVEL_COUNT / 2;
/* Rows from here on are never in use. */
inline constexpr std::size_t ENTRY_ROWS_IN_USE = 3;
/* entry_f0 of row k is ENTRY_F0_BASE / (k + 1). */
inline constexpr float ENTRY_F0_BASE = 7680.0f;

inline constexpr property table[] = {
    {"tail repeats the falloff_b bounds and quad", tail_repeats,
     "tail_bounds and tail_quad hold the bytes of falloff_b_bounds and falloff_b_quad", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         // The copy is passed first and its model second.
         repeats(r, b, tail_bounds, b_bounds);
         repeats(r, b, tail_quad, b_quad);
     }},
    {"tail split bytes pair to 128", split_bytes.fields,
     "each of the four pairs of tail_split_bytes adds up to 128", why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         // e steps by two and stands on the first byte of a pair, so the byte count has to be
         // even. A pair of 100 and 28 passes; 100 and 29 is reported as two cells.
         for (std::size_t e = 0; e < TAIL_SPLIT_BYTE_COUNT; e += 2) {
             if (split_bytes(b, 0)[e] + split_bytes(b, 0)[e + 1] != SPLIT_SUM) r.cells(split_bytes, 0, e, 2);
         }
     }},
    {"tail scalar is 0.15", tail_scalar.fields, "tail_scalar is 0.15", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         if (!(tail_scalar(b, 0) == TAIL_SCALAR)) r.cells(tail_scalar, 0, 0);
     }},
    {"offset base is 256", offset_base.fields, "offset_base is 256", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         if (offset_base(b, 0) != OFFSET_BASE) r.cells(offset_base, 0, 0);
     }},
    {"twin level sets share their bounds", twin_bounds,
     "twin_levels_b_bounds holds the bytes of twin_levels_a_bounds", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, twin_b_bounds, twin_a_bounds); }},
    {"twin levels hold two runs", twin_levels.fields,
     "levels 0..2 of twin_levels_a are equal, and so are levels 3..5; likewise in twin_levels_b", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < twin_levels.size(); ++k) {
             for (std::size_t e = 0; e < TWIN_LEVEL_COUNT; ++e) {
                 // Rounds e down to the start of its run: with runs of three, levels 3, 4 and 5
                 // all give 3. The first level of a run is compared with itself and passes, so a
                 // finding names a later level that departs from it.
                 const std::size_t run_first = e - e % TWIN_RUN;
                 if (twin_levels(b, k)[e] != twin_levels(b, k)[run_first]) r.cells(twin_levels, k, e);
             }
         }
     }},
    {"entry rows 3..7 are not in use", entry_table.fields, "rows 3..7 of entry_table are zero",
     why::unread_bytes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t e = ENTRY_ROWS_IN_USE; e < ENTRY_TABLE_ROWS; ++e) {
             if (!same_bytes(entry_table(b, 0)[e], table_entry{})) r.cells(entry_table, 0, e);
         }
     }},
    {"entry rows in use follow their index", entry_table.fields,
     "a row k that is not zero has entry_f0 7680 / (k + 1), entry_i1 1, entry_f2 2k, and entry_i4 the "
     "negated entry_i5 of the row before",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         const auto& rows = entry_table(b, 0);
         for (std::size_t k = 0; k < ENTRY_TABLE_ROWS; ++k) {
             if (same_bytes(rows[k], table_entry{})) continue;
             const float index = static_cast<float>(k);
             if (!(rows[k].entry_f0 == ENTRY_F0_BASE / (index + 1.0f)))
                 r.member(entry_table, 0, k, "entry_f0");
             if (rows[k].entry_i1 != 1) r.member(entry_table, 0, k, "entry_i1");
             if (!(rows[k].entry_f2 == 2.0f * index)) r.member(entry_table, 0, k, "entry_f2");
             if (k > 0 && std::int64_t{rows[k].entry_i4} != -std::int64_t{rows[k - 1].entry_i5})
                 r.member(entry_table, 0, k, "entry_i4");
         }
     }},
};

}  // namespace velsora::properties::tail_sections
