// Every record type of the block, member by member, in declaration order.
// A record whose members are single scalars (range_bounds, exposure_row) is
// one element of a field; every other record is laid open into its members.
#pragma once

#include <cstddef>

#include "tuning/field_layout.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::layout {

// Describes the block's record types for the field table, from inner records up to
// zsl_tuning_block, the root where path_offset starts. From that root a path goes down one member
// at a time, adding the member's offset and, for an indexed segment, the index times the element
// size, so the names, order and element types given here decide where a path ends. fields_along
// then requires a table field with exactly that offset and size, or the build stops.
VELSORA_RECORD(range_bounds, VELSORA_MEMBER(range_bounds, float_start), VELSORA_MEMBER(range_bounds, float_end),
               VELSORA_MEMBER(range_bounds, int_start), VELSORA_MEMBER(range_bounds, int_end));
// The four scalars form one 16-byte element, so falloff_section_b.falloff_b_quad is a single
// field. A path that went on to its f0 would find the right offset but a field size of 16 instead
// of 4, and fields_along would stop the build.
VELSORA_RECORD(float_int_quad, VELSORA_MEMBER(float_int_quad, f0), VELSORA_MEMBER(float_int_quad, f1),
               VELSORA_MEMBER(float_int_quad, i0), VELSORA_MEMBER(float_int_quad, i1));

// Colour matrices and conversion entries.
VELSORA_RECORD(colour_matrix, VELSORA_GRID(colour_matrix, coef, COLOUR_MATRIX_ROWS),
               VELSORA_MEMBER(colour_matrix, tail_words));
// A set spans its bounds and both matrices, so a path that ends on a whole set matches no single
// field. VELSORA_REGION reaches a set as one object; VELSORA_FIELDS takes one member of it across
// several sets.
VELSORA_RECORD(colour_matrix_set, VELSORA_MEMBER(colour_matrix_set, bounds),
               VELSORA_MEMBER(colour_matrix_set, matrix_a), VELSORA_MEMBER(colour_matrix_set, matrix_b));
VELSORA_RECORD(chroma_luma_entry, VELSORA_MEMBER(chroma_luma_entry, chroma_coef),
               VELSORA_MEMBER(chroma_luma_entry, chroma_offset), VELSORA_MEMBER(chroma_luma_entry, luma_coef),
               VELSORA_MEMBER(chroma_luma_entry, luma_offset));
VELSORA_RECORD(ycbcr_matrix_entry, VELSORA_GRID(ycbcr_matrix_entry, matrix, YCBCR_ROWS),
               VELSORA_MEMBER(ycbcr_matrix_entry, offset), VELSORA_MEMBER(ycbcr_matrix_entry, pad));
// member_named accepts any segment name on a record whose only member has an empty name, so the
// array's own name need not match there. A misspelt name still fails, because VELSORA_FIELDS also
// compiles the same path as a C++ member access.
VELSORA_RECORD(sections::colour_matrix_sets, VELSORA_ELEMENTS(sections::colour_matrix_sets, sets));
// chroma_luma_factor lies between the two entry members, so one indexed path cannot run from the
// first into the second. Take a group from each and join them; the joined group keeps for each
// field the index within its own array.
VELSORA_RECORD(sections::chroma_luma_sets, VELSORA_MEMBER(sections::chroma_luma_sets, chroma_luma_bounds),
               VELSORA_MEMBER(sections::chroma_luma_sets, chroma_luma_entries_a),
               VELSORA_MEMBER(sections::chroma_luma_sets, chroma_luma_factor),
               VELSORA_MEMBER(sections::chroma_luma_sets, chroma_luma_entries_b));
// path_offset reads an index as the one character before the closing bracket and cuts three
// characters off the segment. entries[i] at i = 12 gives element 12 and leaves "entries", while an
// index written as a number can only be 0 to 9.
VELSORA_RECORD(sections::ycbcr_matrices, VELSORA_ELEMENTS(sections::ycbcr_matrices, entries));

// Channel gains and reference points.
VELSORA_RECORD(gain_triplet, VELSORA_MEMBER(gain_triplet, gain));
// point and adjust are separate fields. A path to records[i].point collects the points alone,
// since each step of i moves on by the size of a whole record and so passes over adjust.
VELSORA_RECORD(reference_point, VELSORA_MEMBER(reference_point, point), VELSORA_MEMBER(reference_point, adjust));
// A path can end on triplets[i] or go on to its gain. Both give the same offset, as gain is the
// triplet's first member, but their C++ types differ, so join cannot combine a group of one with a
// group of the other.
VELSORA_RECORD(sections::channel_gains, VELSORA_ELEMENTS(sections::channel_gains, triplets));
VELSORA_RECORD(sections::reference_points, VELSORA_ELEMENTS(sections::reference_points, records));

// Byte limits and scalar parameters.
VELSORA_RECORD(byte_limits, VELSORA_MEMBER(byte_limits, lower), VELSORA_MEMBER(byte_limits, upper));
// The element type of a member matters as well as its size. every_field_of_type compares type
// names over the whole table, so changing a member to another type of equal size still changes
// which fields such a check expects.
VELSORA_RECORD(byte_range_set, VELSORA_MEMBER(byte_range_set, range_a), VELSORA_MEMBER(byte_range_set, range_b),
               VELSORA_MEMBER(byte_range_set, range_c), VELSORA_MEMBER(byte_range_set, signed_values));
// byte_range_pad is described like the other members. fields_within counts the fields that start
// inside a stretch and does not single out padding, so a region over this section includes it.
VELSORA_RECORD(sections::byte_range_sets, VELSORA_MEMBER(sections::byte_range_sets, records),
               VELSORA_MEMBER(sections::byte_range_sets, byte_range_pad));
// Adding or removing a member here shifts the table index of the fields behind it. Properties that
// name their fields by path pick up the new indices at the next build; an index written down as a
// number would then point to another field.
VELSORA_RECORD(sections::scalar_params, VELSORA_MEMBER(sections::scalar_params, level_pair),
               VELSORA_MEMBER(sections::scalar_params, factor_pair_a), VELSORA_MEMBER(sections::scalar_params, int_quad),
               VELSORA_MEMBER(sections::scalar_params, factor_pair_b),
               VELSORA_MEMBER(sections::scalar_params, short_pair), VELSORA_MEMBER(sections::scalar_params, byte_quad_a),
               VELSORA_MEMBER(sections::scalar_params, byte_quad_b), VELSORA_MEMBER(sections::scalar_params, byte_pair_a),
               VELSORA_MEMBER(sections::scalar_params, short_value), VELSORA_MEMBER(sections::scalar_params, byte_quad_c),
               VELSORA_MEMBER(sections::scalar_params, factor_c), VELSORA_MEMBER(sections::scalar_params, triple_a),
               VELSORA_MEMBER(sections::scalar_params, triple_b),
               VELSORA_MEMBER(sections::scalar_params, unit_factor_pair),
               VELSORA_MEMBER(sections::scalar_params, int_params),
               VELSORA_MEMBER(sections::scalar_params, factor_pair_d),
               VELSORA_MEMBER(sections::scalar_params, flag_bytes));

// Exposure table.
VELSORA_RECORD(exposure_row, VELSORA_MEMBER(exposure_row, gain_q8), VELSORA_MEMBER(exposure_row, line_count));
// Path lookup does not read exposure_row_count. A path to exposure_rows has to match the size of
// the whole C++ array, whatever number of rows the count holds.
VELSORA_RECORD(sections::exposure_table, VELSORA_MEMBER(sections::exposure_table, exposure_table_param),
               VELSORA_MEMBER(sections::exposure_table, exposure_row_count),
               VELSORA_COUNTED(sections::exposure_table, exposure_rows, exposure_row_count));

// Mixed scalar parameters.
VELSORA_RECORD(misc_record, VELSORA_MEMBER(misc_record, rec_zero), VELSORA_MEMBER(misc_record, rec_factor),
               VELSORA_MEMBER(misc_record, rec_value_a), VELSORA_MEMBER(misc_record, rec_value_b));
VELSORA_RECORD(short_limits, VELSORA_MEMBER(short_limits, lower), VELSORA_MEMBER(short_limits, upper));
// The zero members keep their place among the values because order matters: region_along numbers
// its fields as the first index plus k, and fields_within walks the table until a field starts at
// or past the end of the stretch. Both rely on table order being offset order.
VELSORA_RECORD(sections::misc_params, VELSORA_MEMBER(sections::misc_params, misc_bytes),
               VELSORA_MEMBER(sections::misc_params, misc_int_a), VELSORA_MEMBER(sections::misc_params, misc_float_a),
               VELSORA_MEMBER(sections::misc_params, misc_float_b), VELSORA_MEMBER(sections::misc_params, misc_int_pair),
               VELSORA_MEMBER(sections::misc_params, misc_float_quad_a),
               VELSORA_MEMBER(sections::misc_params, misc_float_pair_a),
               VELSORA_MEMBER(sections::misc_params, misc_short_pair_a),
               VELSORA_MEMBER(sections::misc_params, misc_int_b), VELSORA_MEMBER(sections::misc_params, misc_int_c),
               VELSORA_MEMBER(sections::misc_params, misc_zero_a), VELSORA_MEMBER(sections::misc_params, misc_float_c),
               VELSORA_MEMBER(sections::misc_params, misc_int_quad), VELSORA_MEMBER(sections::misc_params, misc_float_d),
               VELSORA_MEMBER(sections::misc_params, misc_zero_b), VELSORA_MEMBER(sections::misc_params, misc_float_e),
               VELSORA_MEMBER(sections::misc_params, misc_float_pair_b),
               VELSORA_MEMBER(sections::misc_params, misc_int_d), VELSORA_MEMBER(sections::misc_params, misc_float_f),
               VELSORA_MEMBER(sections::misc_params, misc_float_triple),
               VELSORA_MEMBER(sections::misc_params, misc_records),
               VELSORA_MEMBER(sections::misc_params, misc_short_pair_b),
               VELSORA_MEMBER(sections::misc_params, misc_zero_c),
               VELSORA_MEMBER(sections::misc_params, misc_float_pair_c),
               VELSORA_MEMBER(sections::misc_params, misc_int_e),
               VELSORA_MEMBER(sections::misc_params, misc_float_pair_d),
               VELSORA_MEMBER(sections::misc_params, misc_zero_run),
               VELSORA_MEMBER(sections::misc_params, misc_float_set),
               VELSORA_MEMBER(sections::misc_params, misc_float_g), VELSORA_MEMBER(sections::misc_params, misc_shorts),
               VELSORA_MEMBER(sections::misc_params, misc_int_f), VELSORA_MEMBER(sections::misc_params, misc_float_h),
               VELSORA_MEMBER(sections::misc_params, misc_short_pair_c),
               VELSORA_MEMBER(sections::misc_params, misc_zero_d), VELSORA_MEMBER(sections::misc_params, misc_int_g),
               VELSORA_MEMBER(sections::misc_params, misc_limits),
               VELSORA_MEMBER(sections::misc_params, misc_float_quad_b),
               VELSORA_MEMBER(sections::misc_params, misc_words), VELSORA_MEMBER(sections::misc_params, misc_int_h),
               VELSORA_MEMBER(sections::misc_params, misc_float_i), VELSORA_MEMBER(sections::misc_params, misc_zero_e));

// Tone curves.
VELSORA_RECORD(tone_curve, VELSORA_GRID(tone_curve, tone_entries, 32), VELSORA_MEMBER(tone_curve, tone_end_byte));
// Sets a and b have parallel members under separate names. Two groups built with the same count
// line up at equal k, which suits a comparison of the sets, whereas join puts the b fields after
// all the a fields.
VELSORA_RECORD(sections::tone_curve_sets, VELSORA_MEMBER(sections::tone_curve_sets, tone_curve_flags),
               VELSORA_MEMBER(sections::tone_curve_sets, tone_set_a_bounds),
               VELSORA_MEMBER(sections::tone_curve_sets, tone_set_a_quad),
               VELSORA_MEMBER(sections::tone_curve_sets, tone_set_a_curves),
               VELSORA_MEMBER(sections::tone_curve_sets, tone_set_a_pad),
               VELSORA_MEMBER(sections::tone_curve_sets, tone_set_b_bounds),
               VELSORA_MEMBER(sections::tone_curve_sets, tone_set_b_quad),
               VELSORA_MEMBER(sections::tone_curve_sets, tone_set_b_curves));

// Level sets and double tables.
VELSORA_RECORD(sections::level_sets, VELSORA_MEMBER(sections::level_sets, level_sets_param),
               VELSORA_MEMBER(sections::level_sets, levels_a_bounds), VELSORA_MEMBER(sections::level_sets, levels_a),
               VELSORA_MEMBER(sections::level_sets, levels_b_bounds), VELSORA_MEMBER(sections::level_sets, levels_b),
               VELSORA_MEMBER(sections::level_sets, anchor_float), VELSORA_MEMBER(sections::level_sets, anchor_int),
               VELSORA_MEMBER(sections::level_sets, pad));
// int_entries takes its full declared length in the struct, so int_pad and double_entries stay at
// fixed offsets whatever int_entry_count holds. Path offsets can therefore be worked out at build
// time.
VELSORA_RECORD(double_table_record, VELSORA_MEMBER(double_table_record, pair_a),
               VELSORA_MEMBER(double_table_record, pair_b), VELSORA_MEMBER(double_table_record, int_entry_count),
               VELSORA_COUNTED(double_table_record, int_entries, int_entry_count),
               VELSORA_MEMBER(double_table_record, int_pad), VELSORA_GRID(double_table_record, double_entries, 12));

// Lens-shading meshes.
VELSORA_RECORD(shading_mesh_record, VELSORA_MEMBER(shading_mesh_record, point_count),
               VELSORA_GRID(shading_mesh_record, plane_0, SHADING_MESH_COLUMNS),
               VELSORA_GRID(shading_mesh_record, plane_1, SHADING_MESH_COLUMNS),
               VELSORA_GRID(shading_mesh_record, plane_2, SHADING_MESH_COLUMNS),
               VELSORA_GRID(shading_mesh_record, plane_3, SHADING_MESH_COLUMNS));
// The path shading_meshes.records[i].plane_0 adds up the section's offset in the block, i times
// the size of a mesh record, and the offset of plane_0 in the record. At i = 2 it passes two whole
// records, with point_count and all four planes of each.
VELSORA_RECORD(sections::shading_meshes, VELSORA_ELEMENTS(sections::shading_meshes, records));

// Kernels.
VELSORA_RECORD(float_kernel_record, VELSORA_MEMBER(float_kernel_record, kernel_a),
               VELSORA_MEMBER(float_kernel_record, kernel_b), VELSORA_MEMBER(float_kernel_record, limit_pair),
               VELSORA_MEMBER(float_kernel_record, byte_pair), VELSORA_MEMBER(float_kernel_record, pad));
VELSORA_RECORD(edge_band, VELSORA_MEMBER(edge_band, band_level), VELSORA_MEMBER(edge_band, split_a),
               VELSORA_MEMBER(edge_band, split_b), VELSORA_MEMBER(edge_band, pad),
               VELSORA_MEMBER(edge_band, band_gains), VELSORA_MEMBER(edge_band, band_int));
// Where a kernel record is itself reached through an index, i has the same value in both places:
// an indexed record followed by bands[i] gives band 0 of record 0, then band 1 of record 1. To
// cover all bands of several records, write the record index as a digit and join one group per
// record.
VELSORA_RECORD(edge_kernel_record, VELSORA_MEMBER(edge_kernel_record, kernel_param),
               VELSORA_MEMBER(edge_kernel_record, kernel3_a), VELSORA_MEMBER(edge_kernel_record, kernel3_b),
               VELSORA_MEMBER(edge_kernel_record, pad), VELSORA_MEMBER(edge_kernel_record, kernel_scales),
               VELSORA_MEMBER(edge_kernel_record, kernel5_a), VELSORA_MEMBER(edge_kernel_record, kernel5_b),
               VELSORA_MEMBER(edge_kernel_record, band_param), VELSORA_MEMBER(edge_kernel_record, bands));
// VELSORA_REGION gives such a section as one C++ object together with the indices of its fields.
// fields_within stops the build unless a field starts exactly at the section's offset and no field
// crosses its end.
VELSORA_RECORD(sections::float_kernel_section,
               VELSORA_MEMBER(sections::float_kernel_section, float_kernel_param),
               VELSORA_MEMBER(sections::float_kernel_section, float_kernel_bounds),
               VELSORA_MEMBER(sections::float_kernel_section, float_kernel_quad),
               VELSORA_MEMBER(sections::float_kernel_section, float_kernel_scalars),
               VELSORA_MEMBER(sections::float_kernel_section, float_kernel_records));
// The kernels are split over three members. join keeps the order of its arguments, so pass the
// groups as first, between, second if k has to rise with the block offset.
VELSORA_RECORD(sections::edge_kernel_section, VELSORA_MEMBER(sections::edge_kernel_section, edge_kernel_param),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernel_bounds),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernel_quad),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernels_first),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernels_between),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernels_second),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernel_scalars),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernel_bytes),
               VELSORA_MEMBER(sections::edge_kernel_section, edge_kernel_tail));

// Twin float sets, windows and step curves.
VELSORA_RECORD(window_group, VELSORA_MEMBER(window_group, window), VELSORA_MEMBER(window_group, window_gain),
               VELSORA_MEMBER(window_group, window_bytes), VELSORA_MEMBER(window_group, window_limits));
// The three curves are separate members, so each needs a path of its own. Curves of equal C++
// type, array length included, can be joined into one group; curves of different types go into a
// set_of, whose each calls the reader once per group.
VELSORA_RECORD(step_curve_record, VELSORA_MEMBER(step_curve_record, curve_a),
               VELSORA_MEMBER(step_curve_record, curve_a_param), VELSORA_MEMBER(step_curve_record, curve_b),
               VELSORA_MEMBER(step_curve_record, curve_c), VELSORA_MEMBER(step_curve_record, curve_c_param));
// fields_of copies indices in argument order and neither sorts them nor drops repeats. Passing the
// group of twin_set_a twice lists its field twice, and every_field_of_type returns false for such
// a list.
VELSORA_RECORD(sections::twin_float_section, VELSORA_MEMBER(sections::twin_float_section, twin_quad),
               VELSORA_MEMBER(sections::twin_float_section, twin_set_a),
               VELSORA_MEMBER(sections::twin_float_section, twin_set_b),
               VELSORA_MEMBER(sections::twin_float_section, twin_scalar),
               VELSORA_MEMBER(sections::twin_float_section, twin_zero));
// pick takes positions within a group, not table indices. From a group over
// window_groups[i].window, the positions {1, 0} give the second window and then the first, each
// still read at its own index.
VELSORA_RECORD(sections::window_section, VELSORA_MEMBER(sections::window_section, byte_ranges_a_bounds),
               VELSORA_MEMBER(sections::window_section, byte_ranges_a),
               VELSORA_MEMBER(sections::window_section, byte_ranges_b_bounds),
               VELSORA_MEMBER(sections::window_section, byte_ranges_b),
               VELSORA_MEMBER(sections::window_section, window_groups),
               VELSORA_MEMBER(sections::window_section, step_bytes));
VELSORA_RECORD(sections::step_curve_section, VELSORA_MEMBER(sections::step_curve_section, step_curve_bounds),
               VELSORA_MEMBER(sections::step_curve_section, step_curve_records));

// Falloff curves.
VELSORA_RECORD(span_group, VELSORA_MEMBER(span_group, span), VELSORA_MEMBER(span_group, span_param),
               VELSORA_MEMBER(span_group, span_f0), VELSORA_MEMBER(span_group, span_f1));
// One record opens into 15 fields: four for each of the three probes, as span_group holds an array
// and is not a single element, plus unit_pair and the two curves. unit_pair separates the probes,
// so probe_2 starts at +40 and not at +32, and each probe needs its own path.
VELSORA_RECORD(falloff_record, VELSORA_MEMBER(falloff_record, probe_0), VELSORA_MEMBER(falloff_record, probe_1),
               VELSORA_MEMBER(falloff_record, unit_pair), VELSORA_MEMBER(falloff_record, probe_2),
               VELSORA_MEMBER(falloff_record, falloff_curve), VELSORA_MEMBER(falloff_record, dip_curve));
// falloff_a_records[2].dip_curve lies 52 + 2 * 152 + 120 = 476 bytes into the section, and its
// eight floats end at 508, the section's size. falloff_a_wide_bounds is one field of 32 bytes at
// +20, so a path to its element 1 lands at +36, where no field starts, and the build stops.
VELSORA_RECORD(sections::falloff_section_a, VELSORA_MEMBER(sections::falloff_section_a, falloff_a_bounds),
               VELSORA_MEMBER(sections::falloff_section_a, falloff_a_bytes),
               VELSORA_MEMBER(sections::falloff_section_a, pad),
               VELSORA_MEMBER(sections::falloff_section_a, falloff_a_wide_bounds),
               VELSORA_MEMBER(sections::falloff_section_a, falloff_a_records));
// The records start at +32 here but at +52 in falloff_section_a, so the two copies need separate
// paths. With equal counts, field k of one group is the counterpart of field k of the other:
// dip_curve of record 2 lies at 32 + 2 * 152 + 120 = 456 here and at 476 there.
VELSORA_RECORD(sections::falloff_section_b, VELSORA_MEMBER(sections::falloff_section_b, falloff_b_bounds),
               VELSORA_MEMBER(sections::falloff_section_b, falloff_b_quad),
               VELSORA_MEMBER(sections::falloff_section_b, falloff_b_records));

// The tail of the block.
VELSORA_RECORD(table_entry, VELSORA_MEMBER(table_entry, entry_f0), VELSORA_MEMBER(table_entry, entry_i1),
               VELSORA_MEMBER(table_entry, entry_f2), VELSORA_MEMBER(table_entry, entry_f3),
               VELSORA_MEMBER(table_entry, entry_i4), VELSORA_MEMBER(table_entry, entry_i5));
// A path begins with the member name in zsl_tuning_block, as in tail_param_section.tail_quad. The
// sections:: qualifier belongs to the type and has no place in a path.
VELSORA_RECORD(sections::tail_param_section, VELSORA_MEMBER(sections::tail_param_section, tail_bounds),
               VELSORA_MEMBER(sections::tail_param_section, tail_quad),
               VELSORA_MEMBER(sections::tail_param_section, tail_scalar),
               VELSORA_MEMBER(sections::tail_param_section, tail_ints),
               VELSORA_MEMBER(sections::tail_param_section, tail_split_bytes),
               VELSORA_MEMBER(sections::tail_param_section, tail_zero));
VELSORA_RECORD(sections::twin_level_section, VELSORA_MEMBER(sections::twin_level_section, twin_levels_a_bounds),
               VELSORA_MEMBER(sections::twin_level_section, twin_levels_a),
               VELSORA_MEMBER(sections::twin_level_section, twin_levels_b_bounds),
               VELSORA_MEMBER(sections::twin_level_section, twin_levels_b));
VELSORA_RECORD(sections::tail_scalar_section, VELSORA_MEMBER(sections::tail_scalar_section, tail_scalars),
               VELSORA_MEMBER(sections::tail_scalar_section, tail_scalar_int));
// The only member is described by its name, so the rule that lets an unnamed sole member answer to
// any segment does not apply, and a path has to say entry_table.
VELSORA_RECORD(sections::entry_table_section, VELSORA_MEMBER(sections::entry_table_section, entry_table));
// For a region over this section, the count ends at the first field of closing_floats, which
// follows it in the block. A region that reaches the block's end has no such field, and there the
// test against the table size ends the loop before a read past the table.
VELSORA_RECORD(sections::offset_section, VELSORA_MEMBER(sections::offset_section, offset_base),
               VELSORA_MEMBER(sections::offset_section, offset_table));

// The block, section by section.
VELSORA_RECORD(zsl_tuning_block, VELSORA_MEMBER(zsl_tuning_block, header_word),
               VELSORA_MEMBER(zsl_tuning_block, colour_matrix_sets),
               VELSORA_MEMBER(zsl_tuning_block, matrix_sets_tail), VELSORA_MEMBER(zsl_tuning_block, chroma_luma_sets),
               VELSORA_MEMBER(zsl_tuning_block, ycbcr_matrices), VELSORA_MEMBER(zsl_tuning_block, channel_gains),
               VELSORA_MEMBER(zsl_tuning_block, reference_points), VELSORA_MEMBER(zsl_tuning_block, byte_range_sets),
               VELSORA_MEMBER(zsl_tuning_block, scalar_params), VELSORA_MEMBER(zsl_tuning_block, exposure_table),
               VELSORA_MEMBER(zsl_tuning_block, misc_params), VELSORA_MEMBER(zsl_tuning_block, tone_curve_sets),
               VELSORA_MEMBER(zsl_tuning_block, level_sets), VELSORA_MEMBER(zsl_tuning_block, double_tables),
               VELSORA_MEMBER(zsl_tuning_block, shading_meshes),
               VELSORA_MEMBER(zsl_tuning_block, float_kernel_section),
               VELSORA_MEMBER(zsl_tuning_block, edge_kernel_section),
               VELSORA_MEMBER(zsl_tuning_block, twin_float_section), VELSORA_MEMBER(zsl_tuning_block, window_section),
               VELSORA_MEMBER(zsl_tuning_block, step_curve_section),
               VELSORA_MEMBER(zsl_tuning_block, falloff_section_a),
               VELSORA_MEMBER(zsl_tuning_block, falloff_section_b),
               VELSORA_MEMBER(zsl_tuning_block, tail_param_section),
               VELSORA_MEMBER(zsl_tuning_block, twin_level_section),
               VELSORA_MEMBER(zsl_tuning_block, tail_scalar_section),
               VELSORA_MEMBER(zsl_tuning_block, entry_table_section), VELSORA_MEMBER(zsl_tuning_block, offset_section),
               VELSORA_MEMBER(zsl_tuning_block, closing_floats));

}  // namespace velsora::layout
