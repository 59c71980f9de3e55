// The kestrimond tuning variant.
#pragma once

#include "tuning/variants/falloff_tail_data.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- falloff and tail sections ----
inline constexpr sections::falloff_section_b kestrimond_falloff_b =
    falloff_section_b_over(kestrimond_falloff_a, {15.2f, 16.0f, 294, 327}, {1.5f, 1.0f, 163, 147});
inline constexpr sections::entry_table_section kestrimond_entry_table = {
    .entry_table = {
        {.entry_f0 = 7680.0f, .entry_i1 = 1, .entry_f2 = 0.0f, .entry_f3 = 5.2f, .entry_i4 = 0, .entry_i5 = -23},
        {.entry_f0 = 3840.0f, .entry_i1 = 1, .entry_f2 = 2.0f, .entry_f3 = 7.0f, .entry_i4 = 23, .entry_i5 = -13},
        {.entry_f0 = 2560.0f, .entry_i1 = 1, .entry_f2 = 4.0f, .entry_f3 = 100.0f, .entry_i4 = 13, .entry_i5 = -9},
        /* rows 3..7 zero */
    },
};

inline constexpr zsl_tuning_block kestrimond_variant = {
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

    .tone_curve_sets = {},

    .level_sets = {},

    .double_tables = {},

    .shading_meshes = {},

    .float_kernel_section = {},

    .edge_kernel_section = {},

    .twin_float_section = {},

    .window_section = {},

    .step_curve_section = {},

    .falloff_section_a = kestrimond_falloff_a,

    .falloff_section_b = kestrimond_falloff_b,

    .tail_param_section = tail_params_behind(kestrimond_falloff_b, uneven_split_tail_params),

    .twin_level_section = product_twin_levels,

    .tail_scalar_section = common_tail_scalars,

    .entry_table_section = kestrimond_entry_table,

    .offset_section = kestrimond_offset_section,

    .closing_floats = common_closing_floats,
};

}  // namespace velsora::variants
