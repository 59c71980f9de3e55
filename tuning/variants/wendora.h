// The wendora tuning variant.
#pragma once

#include "tuning/variants/falloff_tail_data.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- falloff and tail sections ----
inline constexpr sections::falloff_section_b wendora_falloff_b =
    falloff_section_b_over(kestrimond_falloff_a, {15.8f, 20.0f, 294, 327}, {3.5f, 1.0f, 163, 147});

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

    .falloff_section_b = wendora_falloff_b,

    .tail_param_section = tail_params_behind(wendora_falloff_b, uneven_split_tail_params),

    .twin_level_section = product_twin_levels,

    .tail_scalar_section = common_tail_scalars,

    .entry_table_section = unused_entry_table,

    .offset_section = kestrimond_offset_section,

    .closing_floats = common_closing_floats,
};

}  // namespace velsora::variants
