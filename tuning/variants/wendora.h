// The wendora tuning variant.
#pragma once

#include "tuning/variants/level_sheet.h"
#include "tuning/variants/tone_curve_sheet.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- tone curves, level sets, double tables ----
/* Both tone curve sets open with these bounds. */
inline constexpr range_bounds wendora_tone_set_bounds = {16.5f, 17.0f, 261, 327};

inline constexpr zsl_tuning_block wendora_variant = {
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
        .set_a_bounds = wendora_tone_set_bounds,
        .set_a_quad = {1.2f, 1.8f, 130, 98},
        .a2_shape = &tables::tone_shape_slow_start,
        .set_b_bounds = wendora_tone_set_bounds,
        .set_b_quad = {1.2f, 1.0f, 130, 98},
        .b3_shape = &tables::tone_shape_fast_start,
    }),

    .level_sets = level_sets_from({
        .bounds = product_level_bounds,
        .levels = {255, 255, 255, 255, 255, 255},
        .levels_b_own = {255, 255},
        .anchor_int = 294,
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
