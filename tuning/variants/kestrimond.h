// The kestrimond tuning variant.
#pragma once

#include "tuning/variants/shading_mesh_sets.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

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

    .shading_meshes = kestrimond_shading_meshes,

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
