// The kestrimond tuning variant.
#pragma once

#include "tuning/variants/kernel_data.h"
#include "tuning/variants/window_data.h"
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

    .shading_meshes = {},

    .float_kernel_section = kernel_window::product_float_kernels,

    .edge_kernel_section = kernel_window::kestrimond_edge_kernels,

    .twin_float_section = kernel_window::kestrimond_twin_floats,

    .window_section = kernel_window::kestrimond_windows,

    .step_curve_section = kernel_window::kestrimond_step_curves,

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
