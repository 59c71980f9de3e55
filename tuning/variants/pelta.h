// The pelta tuning variant.
#pragma once

#include "tuning/variants/level_sheet.h"
#include "tuning/variants/tone_curve_sheet.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

inline constexpr zsl_tuning_block pelta_variant = {
    .header_word = 0x00000205,

    .colour_matrix_sets = {},

    .matrix_sets_tail = {},

    .chroma_luma_sets = {},

    .ycbcr_matrices = {},

    .channel_gains = {},

    .reference_points = {},

    .byte_range_sets = {},

    .scalar_params = {},

    .exposure_table = {},

    .misc_params = {},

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

    .shading_meshes = {},

    .float_kernel_section = {},

    .edge_kernel_section = {},

    .twin_float_section = {},

    .window_section = {},

    .step_curve_section = {},

    .falloff_section_a = {},

    .falloff_section_b = {},

    .tail_param_section = {},

    .twin_level_section = {},

    .tail_scalar_section = {},

    .entry_table_section = {},

    .offset_section = {},

    .closing_floats = {},
};

}  // namespace velsora::variants
