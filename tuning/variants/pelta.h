// The pelta tuning variant.
#pragma once

#include "tuning/variants/falloff_tail_data.h"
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

    .tone_curve_sets = {},

    .level_sets = {},

    .double_tables = {},

    .shading_meshes = {},

    .float_kernel_section = {},

    .edge_kernel_section = {},

    .twin_float_section = {},

    .window_section = {},

    .step_curve_section = {},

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
