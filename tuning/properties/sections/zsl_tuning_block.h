// SPDX-License-Identifier: Apache-2.0
// Properties of the block as a whole (include/velsora/layout/zsl_tuning_block.h): its
// alignment gaps and its reserved fields hold zero bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::whole_block {

// Collects the alignment gaps and the reserved fields of the whole block and requires both to hold
// zero bytes. The fields are sorted into groups, the groups are bundled into two sets, and each of
// the two table rows walks one set and reports the cells that are not zero. The padding set is
// also compared at compile time with the layout's field table, so the two cannot drift apart.
inline constexpr auto byte_pair_pads =
    join(VELSORA_FIELD(byte_range_sets.byte_range_pad),
         VELSORA_FIELDS(float_kernel_section.float_kernel_records[i].pad, FLOAT_KERNEL_RECORD_COUNT),
         VELSORA_FIELD(edge_kernel_section.edge_kernels_first.pad),
         VELSORA_FIELD(edge_kernel_section.edge_kernels_second.pad), VELSORA_FIELD(falloff_section_a.pad));
inline constexpr auto band_pads =
    join(VELSORA_FIELDS(edge_kernel_section.edge_kernels_first.bands[i].pad, EDGE_BAND_COUNT),
         VELSORA_FIELDS(edge_kernel_section.edge_kernels_second.bands[i].pad, EDGE_BAND_COUNT));
inline constexpr auto ycbcr_pads = VELSORA_FIELDS(ycbcr_matrices.entries[i].pad, CONVERSION_ENTRY_COUNT);
inline constexpr auto tone_pad = VELSORA_FIELD(tone_curve_sets.tone_set_a_pad);
inline constexpr auto word_pads =
    join(VELSORA_FIELD(level_sets.pad),
         VELSORA_FIELDS(double_tables[i].int_pad, sections::DOUBLE_TABLE_RECORD_COUNT));
// A group has a single value_type, against which its fields are compared, so pads of different
// shapes stay in separate groups of one set.
inline constexpr auto padding = set_of(byte_pair_pads, band_pads, ycbcr_pads, tone_pad, word_pads);

/* Whether the fields are exactly the fields the table names as padding. */
constexpr bool every_padding_field(std::span<const std::size_t> fields) {
    // padding counts as 1 when set, so the sum is the number of padding fields in the table.
    std::size_t gaps = 0;
    for (const layout::field& f : layout::field_table) gaps += f.padding;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (!layout::field_table[fields[k]].padding) return false;
        // Searches only the fields before k. Without this a repeated field could stand in for a
        // forgotten one: with gaps a, b and c, the list a, a, b has the right length but lacks c.
        if (std::find(fields.begin(), fields.begin() + k, fields[k]) != fields.begin() + k) return false;
    }
    // The fields are by now distinct and all padding, so an equal count means none is left out.
    return fields.size() == gaps;
}
// A padding field added to the layout stops the build here until it joins one of the groups above.
static_assert(every_padding_field(padding.fields), "every padding field of the block must be zero");

// The grouping cuts across sections: misc_zero_e sits with the matrix tail words, apart from the
// other zero fields of misc_params.
inline constexpr auto tail_words =
    join(VELSORA_FIELDS(colour_matrix_sets.sets[i].matrix_a.tail_words, COLOUR_MATRIX_SET_COUNT),
         VELSORA_FIELDS(colour_matrix_sets.sets[i].matrix_b.tail_words, COLOUR_MATRIX_SET_COUNT),
         VELSORA_FIELD(misc_params.misc_zero_e));
inline constexpr auto zero_words =
    join(VELSORA_FIELD(matrix_sets_tail), VELSORA_FIELD(misc_params.misc_zero_a),
         VELSORA_FIELD(misc_params.misc_zero_b), VELSORA_FIELD(misc_params.misc_zero_c),
         VELSORA_FIELD(misc_params.misc_zero_d));
inline constexpr auto zero_ints =
    join(VELSORA_FIELD(twin_float_section.twin_zero), VELSORA_FIELD(tail_param_section.tail_zero));
inline constexpr auto zero_run = VELSORA_FIELD(misc_params.misc_zero_run);
// Takes in the end byte of B3, which the copy rule of the tone curves does not reach.
inline constexpr auto end_bytes = join(
    VELSORA_FIELDS(tone_curve_sets.tone_set_a_curves[i].tone_end_byte, sections::TONE_SET_A_CURVE_COUNT),
    VELSORA_FIELDS(tone_curve_sets.tone_set_b_curves[i].tone_end_byte, sections::TONE_SET_B_CURVE_COUNT));
// The compile-time comparison covers padding alone, so a new reserved field comes under the zero
// rule only once it is added to one of these groups.
inline constexpr auto reserved = set_of(tail_words, zero_words, zero_ints, zero_run, end_bytes);

inline constexpr property table[] = {
    {"padding is zero", padding.fields,
     "every alignment gap of the block (a field named pad or ending in _pad) holds zero bytes",
     why::unread_bytes,
     [](const zsl_tuning_block& b, report& r) {
         // all_zero compares bytes with those of a value-initialised field, so a float holding
         // negative zero would be reported.
         padding.each([&](const auto& group) { all_zero(r, b, group); });
     }},
    {"reserved fields are zero", reserved.fields,
     "the reserved words, the zero fields of misc_params, twin_zero, tail_zero and the end byte of every "
     "tone curve hold zero bytes",
     why::unread_bytes,
     [](const zsl_tuning_block& b, report& r) {
         reserved.each([&](const auto& group) { all_zero(r, b, group); });
     }},
};

}  // namespace velsora::properties::whole_block
