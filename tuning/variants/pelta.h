// The pelta tuning variant.
#pragma once

#include "tuning/variants/colour_conversion.h"
#include "tuning/variants/exposure_tables.h"
#include "tuning/variants/falloff_tail_data.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kernel_data.h"
#include "tuning/variants/level_sheet.h"
#include "tuning/variants/product_limits.h"
#include "tuning/variants/product_misc_params.h"
#include "tuning/variants/shading_mesh_sets.h"
#include "tuning/variants/tone_curve_sheet.h"
#include "tuning/variants/window_data.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// Pelta is put together from other variants' data plus its own gains, levels and parameters.
// Members read straight out of fenwo_variant need that constant complete first, hence the include
// of fenwo.h, and edits to them there carry over to pelta. Both tone shapes are the common one, so
// all seven curves come out identical. With every level at 264, levels_a becomes 0, six times 264,
// 0, and levels_b has eight between its zeros; the anchor 323 lies inside 294 to 327.
inline constexpr zsl_tuning_block pelta_variant = {
    .header_word = 0x00000205,

    .colour_matrix_sets = fenwo_variant.colour_matrix_sets,

    .matrix_sets_tail = 0,

    .chroma_luma_sets = fenwo_variant.chroma_luma_sets,

    .ycbcr_matrices = product_ycbcr_matrices,

    .channel_gains = {.triplets = {
        {.gain = {1.103f, 1.0f, 2.171f}},
        {.gain = {1.406f, 1.0f, 1.272f}},
        {.gain = {1.13f, 1.0f, 2.4f}},
        {.gain = {1.311f, 1.0f, 1.352f}},
        {.gain = {1.0f, 1.0f, 1.0f}},
        {.gain = {1.4f, 1.0f, 2.4f}},
    }},

    .reference_points = [] {
        // Works on a copy because fenwo_variant is constant; the records not assigned below keep
        // fenwo's values and follow any change made there.
        sections::reference_points points = fenwo_variant.reference_points;
        // The whole record is replaced, point and adjust together, so records 4 and 5 end up
        // equal.
        points.records[5] = points.records[4];
        // Likewise records 7 and 8 become equal. Neither source, 4 or 7, is written here, so the
        // two assignments do not depend on their order.
        points.records[8] = points.records[7];
        return points;
    }(),

    .byte_range_sets = kestrimond_byte_range_sets,

    .scalar_params = pelta_scalar_params,

    .exposure_table = kestrimond_exposure_table,

    .misc_params = pelta_misc_params,

    .tone_curve_sets = tone_curve_sets_from({
        .flags = {1, 0, 0, 0},
        .set_a_bounds = product_tone_set_bounds,
        .set_a_quad = product_tone_set_quad,
        .a2_shape = &tables::tone_shape_common,
        .set_b_bounds = product_tone_set_bounds,
        .set_b_quad = product_tone_set_quad,
        .b3_shape = &tables::tone_shape_common,
    }),

    .level_sets = level_sets_from({
        .bounds = product_level_bounds,
        .levels = {264, 264, 264, 264, 264, 264},
        .levels_b_own = {264, 264},
        .anchor_int = 323,
    }),

    .double_tables = {
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
    },

    .shading_meshes = fenwo_shading_meshes,

    .float_kernel_section = kernel_window::product_float_kernels,

    .edge_kernel_section = kernel_window::fenwo_edge_kernels,

    .twin_float_section = kernel_window::wendora_twin_floats,

    .window_section = kernel_window::fenwo_windows,

    .step_curve_section = kernel_window::fenwo_step_curves,

    .falloff_section_a = fenwo_falloff_a,

    .falloff_section_b = fenwo_falloff_b,

    .tail_param_section = fenwo_tail_params,

    .twin_level_section = product_twin_levels,

    .tail_scalar_section = common_tail_scalars,

    .entry_table_section = unused_entry_table,

    .offset_section = default_offset_section,

    .closing_floats = common_closing_floats,
};

}  // namespace velsora::variants
