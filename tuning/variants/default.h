// The default tuning variant: every product without a variant of its own.
#pragma once

#include "tuning/variants/colour_conversion.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- colour matrices, conversion entries and channel gains ----
inline constexpr colour_matrix default_colour_matrix = {
    .coef = {1.67f, -0.925f, 0.255f,
             -0.925f, 2.27f, -0.345f,
             -0.145f, -1.205f, 2.35f},
    .tail_words = {0, 0},
};

inline constexpr colour_matrix_set default_colour_set = {
    .bounds = {8.0f, 15.88f, 341, 380},
    .matrix_a = default_colour_matrix,
    .matrix_b = default_colour_matrix,
};

inline constexpr zsl_tuning_block default_variant = {
    .header_word = 0x00010205,

    .colour_matrix_sets = {.sets = {default_colour_set, default_colour_set}},

    .matrix_sets_tail = 0,

    .chroma_luma_sets = chroma_luma_list({8.892f, 9.88f, 341, 380}, 70, 170),

    .ycbcr_matrices = {.entries = {
        ordinary_ycbcr,
        ordinary_ycbcr,
        ordinary_ycbcr,
        ordinary_ycbcr,
        ordinary_ycbcr,
        luma_in_every_row(0, 0, 0),
        luma_in_every_row(16, -25, -75),
        negated_ycbcr(luma_in_every_row(0, 0, 0), 255, 255, 255),
        ordinary_ycbcr,
        ordinary_ycbcr,
        ordinary_ycbcr,
        ordinary_ycbcr,
        ordinary_ycbcr,
    }},

    .channel_gains = {.triplets = {
        {.gain = {1.1494f, 1.0f, 2.381f}},
        {.gain = {1.37f, 1.0f, 1.7857f}},
        {.gain = {0.9901f, 1.0f, 2.7778f}},
        {.gain = {1.5873f, 1.0f, 1.4493f}},
        {.gain = {1.0f, 1.0f, 1.0f}},
        {.gain = {1.5f, 1.0f, 1.9f}},
    }},

    .reference_points = {.records = {
        {.point = {1.0f, 1.0f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.63f, 0.69f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.62f, 0.73f}, .adjust = {1.0f, 1.0f}},
        {.point = {1.01f, 0.36f}, .adjust = {1.01f, 0.94f}},
        {.point = {0.87f, 0.42f}, .adjust = {1.01f, 0.98f}},
        {.point = {0.72f, 0.4f}, .adjust = {1.01f, 0.98f}},
        {.point = {1.15f, 0.31f}, .adjust = {1.01f, 0.92f}},
        {.point = {0.73f, 0.56f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.63f, 0.69f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.73f, 0.56f}, .adjust = {1.0f, 1.0f}},
    }},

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
