// The default tuning variant: every product without a variant of its own.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "tuning/variants/level_sheet.h"
#include "tuning/variants/tone_curve_sheet.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- tone curves, level sets, double tables ----
/* Records 0..3 share their second pair. */
inline constexpr std::array<std::int16_t, 2> default_double_table_pair_b = {2604, 1960};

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

    .tone_curve_sets = tone_curve_sets_from({
        .flags = {1, 0, 0, 0},
        .set_a_bounds = {8.892f, 12.0f, 341, 379},
        .set_a_quad = {1.2f, 1.0f, 71, 65},
        .a2_shape = &tables::tone_shape_common,
        .set_b_bounds = {8.892f, 9.88f, 351, 359},
        .set_b_quad = {std::bit_cast<float>(0x400AAF08u), std::bit_cast<float>(0x3FFC26F6u), 71, 65},
        .b3_shape = &tables::tone_shape_common,
    }),

    .level_sets = level_sets_from({
        .bounds = {8.892f, 9.88f, 341, 379},
        .levels = {246, 246, 247, 247, 247, 247},
        .levels_b_own = {0, 0},
        .anchor_int = 351,
    }),

    .double_tables = {
        double_table_record_from({.pair_a = {1080, 821}, .pair_b = default_double_table_pair_b}),
        double_table_record_from({.pair_a = {1313, 1007}, .pair_b = default_double_table_pair_b}),
        double_table_record_from({.pair_a = {1377, 995}, .pair_b = default_double_table_pair_b}),
        double_table_record_from({.pair_a = {1391, 1111}, .pair_b = default_double_table_pair_b}),
        double_table_record_from({.pair_a = {3, 3}, .pair_b = {6, 6}}),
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
