// The default tuning variant: every product without a variant of its own.
#pragma once

#include "tuning/variants/falloff_tail_data.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- falloff and tail sections ----
inline constexpr range_bounds default_falloff_wide_bounds = {8.0f, 12.0f, 56, 379};
inline constexpr sections::falloff_section_a default_falloff_a = {
    .falloff_a_bounds = {9.4f, 12.0f, 341, 379},
    .falloff_a_bytes = {16, 16},
    .pad = {0, 0},
    .falloff_a_wide_bounds = {default_falloff_wide_bounds, default_falloff_wide_bounds},
    .falloff_a_records = {
        falloff_record_of({{176, 192}, 2256, 0.355186f, 0.030588f},
                          {{176, 192}, 2256, 0.313993f, 0.025561f},
                          {{176, 192}, 2256, 0.322141f, 0.028272f},
                          tables::falloff_curves_default[0], tables::dip_curves_default[0]),
        falloff_record_of({{120, 176}, 2256, 0.049103f, 0.026887f},
                          {{120, 176}, 2256, 0.042667f, 0.026327f},
                          {{100, 160}, 2256, 0.044219f, 0.02626f},
                          tables::falloff_curves_default[1], tables::dip_curves_default[1]),
        falloff_record_of({{80, 128}, 2256, 0.046101f, 0.026386f},
                          {{80, 128}, 2256, 0.043902f, 0.026464f},
                          {{80, 128}, 2256, 0.049413f, 0.025672f},
                          tables::falloff_curves_default[2], tables::dip_curves_default[2]),
    },
};
inline constexpr sections::falloff_section_b default_falloff_b =
    falloff_section_b_over(default_falloff_a, {7.386f, 12.88f, 340, 379}, {1.2f, 1.0f, 140, 80});
inline constexpr sections::tail_param_section default_tail_params = [] {
    sections::tail_param_section tail = tail_params_behind(default_falloff_b, even_split_tail_params);
    tail.tail_ints[4] = 480;
    return tail;
}();
inline constexpr range_bounds default_twin_level_bounds = {9.386f, 9.88f, 351, 359};
inline constexpr sections::twin_level_section default_twin_levels = {
    .twin_levels_a_bounds = default_twin_level_bounds,
    .twin_levels_a = {20, 20, 20, 30, 30, 30},
    .twin_levels_b_bounds = default_twin_level_bounds,
    .twin_levels_b = {25, 25, 25, 35, 35, 35},
};

inline constexpr zsl_tuning_block default_variant = {
    .header_word = 0x00010205,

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

    .falloff_section_a = default_falloff_a,

    .falloff_section_b = default_falloff_b,

    .tail_param_section = default_tail_params,

    .twin_level_section = default_twin_levels,

    .tail_scalar_section = common_tail_scalars,

    .entry_table_section = unused_entry_table,

    .offset_section = default_offset_section,

    .closing_floats = common_closing_floats,
};

}  // namespace velsora::variants
