// SPDX-License-Identifier: Apache-2.0
// Every record type of the block, member by member, in declaration order.
// A record whose members are single scalars (range_bounds, exposure_row) is
// one element of a field; every other record is laid open into its members.
// Written by tuning/fields/gen_field_descriptions.py from the structs of
// include/velsora/layout/: change a struct, not this file, and run the build
// target regenerate.
#pragma once

#include <cstddef>

#include "tuning/fields/field_layout.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::layout {

// elements.h: Element types that recur across the sections of the tuning block.
VELSORA_RECORD(range_bounds, VELSORA_MEMBER(float_start), VELSORA_MEMBER(float_end),
               VELSORA_MEMBER(int_start), VELSORA_MEMBER(int_end));
// Nothing in the list marks a record as a single field element; is_flat_record decides that from
// the declared member types. Turning a scalar member of a flat record into an array therefore
// splits its fields into longer-named ones, and find_field no longer finds the old name.
VELSORA_RECORD(float_int_quad, VELSORA_MEMBER(f0), VELSORA_MEMBER(f1), VELSORA_MEMBER(i0),
               VELSORA_MEMBER(i1));

// colour_sections.h: Header word, colour matrix sets and colour conversion entries.
VELSORA_RECORD(colour_matrix, VELSORA_GRID(coef, COLOUR_MATRIX_ROWS), VELSORA_MEMBER(tail_words));
// Produces the middle part of names such as colour_matrix_sets[1].matrix_b.coef. The offset of
// that field is the section's offset, plus 1 times the size of this record, plus the offset of
// matrix_b, plus that of coef.
VELSORA_RECORD(colour_matrix_set, VELSORA_MEMBER(bounds), VELSORA_MEMBER(matrix_a), VELSORA_MEMBER(matrix_b));
VELSORA_RECORD(chroma_luma_entry, VELSORA_MEMBER(chroma_coef), VELSORA_MEMBER(chroma_offset),
               VELSORA_MEMBER(luma_coef), VELSORA_MEMBER(luma_offset));
// The second argument of VELSORA_GRID becomes row_length, the number of elements shown per row.
// The tiling check ignores it, so a changed width alters only the display. The gap has to be
// listed as pad, or the members would not add up to the record's size.
VELSORA_RECORD(ycbcr_matrix_entry, VELSORA_GRID(matrix, YCBCR_ROWS), VELSORA_MEMBER(offset),
               VELSORA_MEMBER(pad));
// VELSORA_ELEMENTS gives the array an empty name, so the path goes from colour_matrix_sets
// straight to [1] without a ".sets" in between. Renaming sets leaves the field names unchanged.
VELSORA_RECORD(sections::colour_matrix_sets, VELSORA_ELEMENTS(sets));
// The factor lies between the two entry arrays, so a and b cannot be listed side by side. With
// several members in the section, each keeps its own name in the path, as in
// chroma_luma_sets.chroma_luma_factor.
VELSORA_RECORD(sections::chroma_luma_sets, VELSORA_MEMBER(chroma_luma_bounds),
               VELSORA_MEMBER(chroma_luma_entries_a), VELSORA_MEMBER(chroma_luma_factor),
               VELSORA_MEMBER(chroma_luma_entries_b));
VELSORA_RECORD(sections::ycbcr_matrices, VELSORA_ELEMENTS(entries));

// gain_sections.h: Per-channel gains and reference points.
VELSORA_RECORD(gain_triplet, VELSORA_MEMBER(gain));
VELSORA_RECORD(reference_point, VELSORA_MEMBER(point), VELSORA_MEMBER(adjust));
VELSORA_RECORD(sections::channel_gains, VELSORA_ELEMENTS(triplets));
// An index appears only when the array has more than one element; walk treats a count of 1 like a
// plain member and adds no brackets.
VELSORA_RECORD(sections::reference_points, VELSORA_ELEMENTS(records));

// limit_sections.h: Byte limit records and scalar parameters.
VELSORA_RECORD(byte_limits, VELSORA_MEMBER(lower), VELSORA_MEMBER(upper));
// Signedness comes from the declaration through decltype, not from the name signed_values. An
// element type has to be one of the eight scalars known to describe_type or a record already
// described; a bool or an enum would not compile.
VELSORA_RECORD(byte_range_set, VELSORA_MEMBER(range_a), VELSORA_MEMBER(range_b), VELSORA_MEMBER(range_c),
               VELSORA_MEMBER(signed_values));
// The trailing gap makes this a two-member record, so records keeps its name in the path. The _pad
// ending is what flags the gap as padding in the field table.
VELSORA_RECORD(sections::byte_range_sets, VELSORA_MEMBER(records), VELSORA_MEMBER(byte_range_pad));
// Sizes and counts are derived, not taken from words like pair or quad: a member declared float[2]
// has 8 bytes, 8 / 4 = 2 elements and, with one dimension, no rows.
VELSORA_RECORD(sections::scalar_params, VELSORA_MEMBER(level_pair), VELSORA_MEMBER(factor_pair_a),
               VELSORA_MEMBER(int_quad), VELSORA_MEMBER(factor_pair_b), VELSORA_MEMBER(short_pair),
               VELSORA_MEMBER(byte_quad_a), VELSORA_MEMBER(byte_quad_b), VELSORA_MEMBER(byte_pair_a),
               VELSORA_MEMBER(short_value), VELSORA_MEMBER(byte_quad_c), VELSORA_MEMBER(factor_c),
               VELSORA_MEMBER(triple_a), VELSORA_MEMBER(triple_b), VELSORA_MEMBER(unit_factor_pair),
               VELSORA_MEMBER(int_params), VELSORA_MEMBER(factor_pair_d), VELSORA_MEMBER(flag_bytes));

// exposure_table.h: Exposure table: gain and line-count rows.
VELSORA_RECORD(exposure_row, VELSORA_MEMBER(gain_q8), VELSORA_MEMBER(line_count));
// The count must stand before the table, since build looks for exposure_table.exposure_row_count
// only among fields already added; the other order fails a static_assert. The table's size covers
// its full capacity, whatever the count holds at run time.
VELSORA_RECORD(sections::exposure_table, VELSORA_MEMBER(exposure_table_param),
               VELSORA_MEMBER(exposure_row_count), VELSORA_COUNTED(exposure_rows, exposure_row_count));

// misc_params.h: Mixed scalar parameters in front of the tone curves.
VELSORA_RECORD(misc_record, VELSORA_MEMBER(rec_zero), VELSORA_MEMBER(rec_factor), VELSORA_MEMBER(rec_value_a),
               VELSORA_MEMBER(rec_value_b));
VELSORA_RECORD(short_limits, VELSORA_MEMBER(lower), VELSORA_MEMBER(upper));
// Members with zero in their names are ordinary fields, because only pad or a _pad ending counts
// as padding. Renaming one that way would change its padding flag but not its offset.
VELSORA_RECORD(sections::misc_params, VELSORA_MEMBER(misc_bytes), VELSORA_MEMBER(misc_int_a),
               VELSORA_MEMBER(misc_float_a), VELSORA_MEMBER(misc_float_b), VELSORA_MEMBER(misc_int_pair),
               VELSORA_MEMBER(misc_float_quad_a), VELSORA_MEMBER(misc_float_pair_a),
               VELSORA_MEMBER(misc_short_pair_a), VELSORA_MEMBER(misc_int_b), VELSORA_MEMBER(misc_int_c),
               VELSORA_MEMBER(misc_zero_a), VELSORA_MEMBER(misc_float_c), VELSORA_MEMBER(misc_int_quad),
               VELSORA_MEMBER(misc_float_d), VELSORA_MEMBER(misc_zero_b), VELSORA_MEMBER(misc_float_e),
               VELSORA_MEMBER(misc_float_pair_b), VELSORA_MEMBER(misc_int_d), VELSORA_MEMBER(misc_float_f),
               VELSORA_MEMBER(misc_float_triple), VELSORA_MEMBER(misc_records),
               VELSORA_MEMBER(misc_short_pair_b), VELSORA_MEMBER(misc_zero_c),
               VELSORA_MEMBER(misc_float_pair_c), VELSORA_MEMBER(misc_int_e),
               VELSORA_MEMBER(misc_float_pair_d), VELSORA_MEMBER(misc_zero_run),
               VELSORA_MEMBER(misc_float_set), VELSORA_MEMBER(misc_float_g), VELSORA_MEMBER(misc_shorts),
               VELSORA_MEMBER(misc_int_f), VELSORA_MEMBER(misc_float_h), VELSORA_MEMBER(misc_short_pair_c),
               VELSORA_MEMBER(misc_zero_d), VELSORA_MEMBER(misc_int_g), VELSORA_MEMBER(misc_limits),
               VELSORA_MEMBER(misc_float_quad_b), VELSORA_MEMBER(misc_words), VELSORA_MEMBER(misc_int_h),
               VELSORA_MEMBER(misc_float_i), VELSORA_MEMBER(misc_zero_e));

// tone_curves.h: Tone curve sets: two sets of 8-bit tone curves, each under its own bounds.
VELSORA_RECORD(tone_curve, VELSORA_GRID(tone_entries, 32), VELSORA_MEMBER(tone_end_byte));
// Only set a is followed by a named gap. Set b's curves have to end exactly at the section's size,
// so a change in curve size that brings in tail padding needs a new pad member both in the struct
// and here.
VELSORA_RECORD(sections::tone_curve_sets, VELSORA_MEMBER(tone_curve_flags), VELSORA_MEMBER(tone_set_a_bounds),
               VELSORA_MEMBER(tone_set_a_quad), VELSORA_MEMBER(tone_set_a_curves),
               VELSORA_MEMBER(tone_set_a_pad), VELSORA_MEMBER(tone_set_b_bounds),
               VELSORA_MEMBER(tone_set_b_quad), VELSORA_MEMBER(tone_set_b_curves));

// level_sections.h: Level sets and double tables.
VELSORA_RECORD(double_table_record, VELSORA_MEMBER(pair_a), VELSORA_MEMBER(pair_b),
               VELSORA_MEMBER(int_entry_count), VELSORA_COUNTED(int_entries, int_entry_count),
               VELSORA_MEMBER(int_pad), VELSORA_GRID(double_entries, 12));
VELSORA_RECORD(sections::level_sets, VELSORA_MEMBER(level_sets_param), VELSORA_MEMBER(levels_a_bounds),
               VELSORA_MEMBER(levels_a), VELSORA_MEMBER(levels_b_bounds), VELSORA_MEMBER(levels_b),
               VELSORA_MEMBER(anchor_float), VELSORA_MEMBER(anchor_int), VELSORA_MEMBER(pad));

// shading_meshes.h: Lens-shading gain meshes.
VELSORA_RECORD(shading_mesh_record, VELSORA_MEMBER(point_count), VELSORA_GRID(plane_0, SHADING_MESH_COLUMNS),
               VELSORA_GRID(plane_1, SHADING_MESH_COLUMNS), VELSORA_GRID(plane_2, SHADING_MESH_COLUMNS),
               VELSORA_GRID(plane_3, SHADING_MESH_COLUMNS));
// point_count is listed as a plain member, so the planes carry no counted_by link and are
// described at their full declared extent.
VELSORA_RECORD(sections::shading_meshes, VELSORA_ELEMENTS(records));

// kernel_sections.h: Float and integer filter kernels.
VELSORA_RECORD(float_kernel_record, VELSORA_MEMBER(kernel_a), VELSORA_MEMBER(kernel_b),
               VELSORA_MEMBER(limit_pair), VELSORA_MEMBER(byte_pair), VELSORA_MEMBER(pad));
VELSORA_RECORD(edge_band, VELSORA_MEMBER(band_level), VELSORA_MEMBER(split_a), VELSORA_MEMBER(split_b),
               VELSORA_MEMBER(pad), VELSORA_MEMBER(band_gains), VELSORA_MEMBER(band_int));
// The kernels use VELSORA_MEMBER, so any rows come from the declaration: a float[3][3] gives 9
// elements in rows of 3, while a flat array or a std::array gives no rows.
VELSORA_RECORD(edge_kernel_record, VELSORA_MEMBER(kernel_param), VELSORA_MEMBER(kernel3_a),
               VELSORA_MEMBER(kernel3_b), VELSORA_MEMBER(pad), VELSORA_MEMBER(kernel_scales),
               VELSORA_MEMBER(kernel5_a), VELSORA_MEMBER(kernel5_b), VELSORA_MEMBER(band_param),
               VELSORA_MEMBER(bands));
VELSORA_RECORD(sections::float_kernel_section, VELSORA_MEMBER(float_kernel_param),
               VELSORA_MEMBER(float_kernel_bounds), VELSORA_MEMBER(float_kernel_quad),
               VELSORA_MEMBER(float_kernel_scalars), VELSORA_MEMBER(float_kernel_records));
// The two kernel runs are separate members because edge_kernels_between lies between them. Indexes
// start again at 0 in the second run, so code that goes through all kernels has to visit both
// names.
VELSORA_RECORD(sections::edge_kernel_section, VELSORA_MEMBER(edge_kernel_param),
               VELSORA_MEMBER(edge_kernel_bounds), VELSORA_MEMBER(edge_kernel_quad),
               VELSORA_MEMBER(edge_kernels_first), VELSORA_MEMBER(edge_kernels_between),
               VELSORA_MEMBER(edge_kernels_second), VELSORA_MEMBER(edge_kernel_scalars),
               VELSORA_MEMBER(edge_kernel_bytes), VELSORA_MEMBER(edge_kernel_tail));

// window_sections.h: Twin float sets, windows and step curves.
VELSORA_RECORD(window_group, VELSORA_MEMBER(window), VELSORA_MEMBER(window_gain),
               VELSORA_MEMBER(window_bytes), VELSORA_MEMBER(window_limits));
// curve_b has no parameter of its own and is followed directly by curve_c, unlike the other two
// curves.
VELSORA_RECORD(step_curve_record, VELSORA_MEMBER(curve_a), VELSORA_MEMBER(curve_a_param),
               VELSORA_MEMBER(curve_b), VELSORA_MEMBER(curve_c), VELSORA_MEMBER(curve_c_param));
VELSORA_RECORD(sections::twin_float_section, VELSORA_MEMBER(twin_quad), VELSORA_MEMBER(twin_set_a),
               VELSORA_MEMBER(twin_set_b), VELSORA_MEMBER(twin_scalar), VELSORA_MEMBER(twin_zero));
VELSORA_RECORD(sections::window_section, VELSORA_MEMBER(byte_ranges_a_bounds), VELSORA_MEMBER(byte_ranges_a),
               VELSORA_MEMBER(byte_ranges_b_bounds), VELSORA_MEMBER(byte_ranges_b),
               VELSORA_MEMBER(window_groups), VELSORA_MEMBER(step_bytes));
VELSORA_RECORD(sections::step_curve_section, VELSORA_MEMBER(step_curve_bounds),
               VELSORA_MEMBER(step_curve_records));

// falloff_sections.h: Falloff curve sections: two sections of three falloff records each.
VELSORA_RECORD(span_group, VELSORA_MEMBER(span), VELSORA_MEMBER(span_param), VELSORA_MEMBER(span_f0),
               VELSORA_MEMBER(span_f1));
VELSORA_RECORD(falloff_record, VELSORA_MEMBER(probe_0), VELSORA_MEMBER(probe_1), VELSORA_MEMBER(unit_pair),
               VELSORA_MEMBER(probe_2), VELSORA_MEMBER(falloff_curve), VELSORA_MEMBER(dip_curve));
// The gap sits between the bytes and the second set of bounds, so it is listed there and not at
// the end. Section b has no such gap.
VELSORA_RECORD(sections::falloff_section_a, VELSORA_MEMBER(falloff_a_bounds), VELSORA_MEMBER(falloff_a_bytes),
               VELSORA_MEMBER(pad), VELSORA_MEMBER(falloff_a_wide_bounds), VELSORA_MEMBER(falloff_a_records));
VELSORA_RECORD(sections::falloff_section_b, VELSORA_MEMBER(falloff_b_bounds), VELSORA_MEMBER(falloff_b_quad),
               VELSORA_MEMBER(falloff_b_records));

// tail_sections.h: Tail parameters, level pairs, entry and offset tables, and the floats that end the block.
VELSORA_RECORD(table_entry, VELSORA_MEMBER(entry_f0), VELSORA_MEMBER(entry_i1), VELSORA_MEMBER(entry_f2),
               VELSORA_MEMBER(entry_f3), VELSORA_MEMBER(entry_i4), VELSORA_MEMBER(entry_i5));
VELSORA_RECORD(sections::tail_param_section, VELSORA_MEMBER(tail_bounds), VELSORA_MEMBER(tail_quad),
               VELSORA_MEMBER(tail_scalar), VELSORA_MEMBER(tail_ints), VELSORA_MEMBER(tail_split_bytes),
               VELSORA_MEMBER(tail_zero));
VELSORA_RECORD(sections::twin_level_section, VELSORA_MEMBER(twin_levels_a_bounds),
               VELSORA_MEMBER(twin_levels_a), VELSORA_MEMBER(twin_levels_b_bounds),
               VELSORA_MEMBER(twin_levels_b));
VELSORA_RECORD(sections::tail_scalar_section, VELSORA_MEMBER(tail_scalars), VELSORA_MEMBER(tail_scalar_int));
// The section has a single member but keeps its name, giving entry_table_section.entry_table.
// Switching to VELSORA_ELEMENTS would drop the second part and break lookups by the full name.
VELSORA_RECORD(sections::entry_table_section, VELSORA_MEMBER(entry_table));
// offset_base is not linked to offset_table in the description; a reader of the field table sees
// two independent fields.
VELSORA_RECORD(sections::offset_section, VELSORA_MEMBER(offset_base), VELSORA_MEMBER(offset_table));

// zsl_tuning_block.h: The tuning block that load_velsora copies into the host record: 38968 bytes of constant
// tuning data, little-endian, sections packed back to back.
VELSORA_RECORD(zsl_tuning_block, VELSORA_MEMBER(header_word), VELSORA_MEMBER(colour_matrix_sets),
               VELSORA_MEMBER(matrix_sets_tail), VELSORA_MEMBER(chroma_luma_sets),
               VELSORA_MEMBER(ycbcr_matrices), VELSORA_MEMBER(channel_gains),
               VELSORA_MEMBER(reference_points), VELSORA_MEMBER(byte_range_sets),
               VELSORA_MEMBER(scalar_params), VELSORA_MEMBER(exposure_table), VELSORA_MEMBER(misc_params),
               VELSORA_MEMBER(tone_curve_sets), VELSORA_MEMBER(level_sets), VELSORA_MEMBER(double_tables),
               VELSORA_MEMBER(shading_meshes), VELSORA_MEMBER(float_kernel_section),
               VELSORA_MEMBER(edge_kernel_section), VELSORA_MEMBER(twin_float_section),
               VELSORA_MEMBER(window_section), VELSORA_MEMBER(step_curve_section),
               VELSORA_MEMBER(falloff_section_a), VELSORA_MEMBER(falloff_section_b),
               VELSORA_MEMBER(tail_param_section), VELSORA_MEMBER(twin_level_section),
               VELSORA_MEMBER(tail_scalar_section), VELSORA_MEMBER(entry_table_section),
               VELSORA_MEMBER(offset_section), VELSORA_MEMBER(closing_floats));

}  // namespace velsora::layout
