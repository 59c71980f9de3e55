// SPDX-License-Identifier: Apache-2.0
// Properties of the element types that recur across the sections
// (include/velsora/layout/elements.h): every range_bounds and float_int_quad of the block.
#pragma once

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::elements {

// Gathers the range_bounds and float_int_quad fields from all over the block and checks the
// direction in which each one runs. The groups are sorted by the check they need: single bounds
// apart from the field that holds two, and quads whose floats must fall apart from those whose
// floats are free. The merged lists all_bounds and all_quads feed static asserts that tie them to
// the layout, so a field of either type has to be put in a group here before the build goes
// through.
inline constexpr auto bounds = join(
    VELSORA_FIELDS(colour_matrix_sets.sets[i].bounds, COLOUR_MATRIX_SET_COUNT),
    VELSORA_FIELD(chroma_luma_sets.chroma_luma_bounds), VELSORA_FIELD(tone_curve_sets.tone_set_a_bounds),
    VELSORA_FIELD(tone_curve_sets.tone_set_b_bounds), VELSORA_FIELD(level_sets.levels_a_bounds),
    VELSORA_FIELD(level_sets.levels_b_bounds), VELSORA_FIELD(float_kernel_section.float_kernel_bounds),
    VELSORA_FIELD(edge_kernel_section.edge_kernel_bounds), VELSORA_FIELD(window_section.byte_ranges_a_bounds),
    VELSORA_FIELD(window_section.byte_ranges_b_bounds), VELSORA_FIELD(step_curve_section.step_curve_bounds),
    VELSORA_FIELD(falloff_section_a.falloff_a_bounds), VELSORA_FIELD(falloff_section_b.falloff_b_bounds),
    VELSORA_FIELD(tail_param_section.tail_bounds), VELSORA_FIELD(twin_level_section.twin_levels_a_bounds),
    VELSORA_FIELD(twin_level_section.twin_levels_b_bounds));
/* The one field that holds two bounds. */
inline constexpr auto wide_bounds = VELSORA_FIELD(falloff_section_a.falloff_a_wide_bounds);
// The merged list serves the property's field list and the assert below; the check itself still
// walks the two groups separately, as their fields differ in shape.
inline constexpr auto all_bounds = fields_of(bounds, wide_bounds);
static_assert(every_field_of_type(all_bounds, layout::type_of<range_bounds>),
              "every range_bounds field of the block must be ordered");

/* Quads whose floats and integers both fall. */
inline constexpr auto falling_quads = join(
    VELSORA_FIELD(tone_curve_sets.tone_set_b_quad), VELSORA_FIELD(float_kernel_section.float_kernel_quad),
    VELSORA_FIELD(edge_kernel_section.edge_kernel_quad), VELSORA_FIELD(falloff_section_b.falloff_b_quad),
    VELSORA_FIELD(tail_param_section.tail_quad));
/* Quads whose floats are tuned either way. */
inline constexpr auto free_float_quads =
    join(VELSORA_FIELD(tone_curve_sets.tone_set_a_quad), VELSORA_FIELD(twin_float_section.twin_quad));
inline constexpr auto all_quads = fields_of(falling_quads, free_float_quads);
// A new quad must go into one of the two groups, and the choice decides whether its floats are
// checked.
static_assert(every_field_of_type(all_quads, layout::type_of<float_int_quad>),
              "every float_int_quad field of the block must have a property");

/* Reports bounds of which either range ends below its start. */
template <class Group>
constexpr void bounds_ordered(report& r, const Group& group, std::size_t k, std::size_t element,
                              const range_bounds& bounds) {
    // Equal ends pass, so a range may be a single point. Integers 10 to 5 are reported even if the
    // floats are in order, and a NaN at either float end is reported because its comparison is
    // false. One finding covers both ranges.
    if (!(bounds.float_start <= bounds.float_end && bounds.int_start <= bounds.int_end))
        r.cells(group, k, element);
}

/* Whether the first integer of the quad is not below the second. */
constexpr bool integers_fall(const float_int_quad& quad) {
    // Equal integers count as falling, so a flat quad passes.
    return quad.i0 >= quad.i1;
}

inline constexpr property table[] = {
    {"bounds are ordered", all_bounds, "float_start is not above float_end and int_start not above int_end",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         // These fields hold one range_bounds each, so k moves through the fields and the element
         // stays 0. In the loop below it is the other way round: one field, with e moving through
         // its elements.
         for (std::size_t k = 0; k < bounds.size(); ++k) bounds_ordered(r, bounds, k, 0, bounds(b, k));
         for (std::size_t e = 0; e < FALLOFF_A_WIDE_BOUNDS_COUNT; ++e)
             bounds_ordered(r, wide_bounds, 0, e, wide_bounds(b, 0)[e]);
     }},
    {"quads lead down", falling_quads.fields, "f0 is not below f1 and i0 not below i1", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < falling_quads.size(); ++k) {
             const float_int_quad& quad = falling_quads(b, k);
             // Floats and integers must both hold: f0 = 2.0, f1 = 1.0 with i0 = 3, i1 = 8 is
             // reported. A NaN float fails the comparison and is reported too.
             if (!(quad.f0 >= quad.f1 && integers_fall(quad))) r.cells(falling_quads, k, 0);
         }
     }},
    {"quad integers fall", free_float_quads.fields, "i0 is not below i1", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < free_float_quads.size(); ++k) {
             // The floats are left out on purpose, since they may run either way in these quads.
             if (!integers_fall(free_float_quads(b, k))) r.cells(free_float_quads, k, 0);
         }
     }},
};

}  // namespace velsora::properties::elements
