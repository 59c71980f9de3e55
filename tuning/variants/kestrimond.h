// The kestrimond tuning variant.
#pragma once

#include "tuning/variants/colour_conversion.h"
#include "tuning/variants/exposure_tables.h"
#include "tuning/variants/falloff_tail_data.h"
#include "tuning/variants/kernel_data.h"
#include "tuning/variants/level_sheet.h"
#include "tuning/variants/product_limits.h"
#include "tuning/variants/product_misc_params.h"
#include "tuning/variants/shading_mesh_sets.h"
#include "tuning/variants/tone_curve_sheet.h"
#include "tuning/variants/window_data.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- colour matrices, conversion entries and channel gains ----
/* The only tuning whose two matrices differ. */
inline constexpr colour_matrix_set kestrimond_colour_set = {
    .bounds = product_colour_bounds,
    .matrix_a = {
        .coef = {2.2522f, -0.8823f, -0.3699f,
                 -0.2592f, 1.404f, -0.1448f,
                 -0.0065f, -0.8107f, 1.8173f},
        .tail_words = {0, 0},
    },
    .matrix_b = {
        .coef = {2.1551f, -0.7957f, -0.3594f,
                 -0.2236f, 1.3797f, -0.1561f,
                 -0.0281f, -0.6593f, 1.6874f},
        .tail_words = {0, 0},
    },
};

// ---- falloff and tail sections ----
inline constexpr sections::falloff_section_b kestrimond_falloff_b =
    falloff_section_b_over(kestrimond_falloff_a, {15.2f, 16.0f, 294, 327}, {1.5f, 1.0f, 163, 147});
// Three rows go through entry_table_of, and each names just entry_f3 and entry_i5, so any other
// member of the row type takes its default initialiser or zero. Both columns climb together from
// row to row: 5.2 with -23, 7.0 with -13, 100.0 with -9. Keep that pairing and order when a row is
// edited, since a value moved by itself breaks the climb. Pelta puts unused_entry_table in the
// same section, so a change here does not reach it.
inline constexpr sections::entry_table_section kestrimond_entry_table = entry_table_of({
    {.entry_f3 = 5.2f, .entry_i5 = -23},
    {.entry_f3 = 7.0f, .entry_i5 = -13},
    {.entry_f3 = 100.0f, .entry_i5 = -9},
});
// The block is a constant expression, so the sheets below are expanded at compile time, and
// designators must stay in member order. For example, level_sets_from turns the six levels into
// levels_a 0, 251, 251, 252, 251, 252, 252, 0, and levels_b puts 251, 251 before its closing 0.
// The anchor 294 sits on the lower integer end of the bounds 294 to 327. Curves A0 to A2 and B0 to
// B2 share the common shape; B3 alone has the plateau. Pelta also holds kestrimond_byte_range_sets
// and kestrimond_exposure_table, so editing either changes both variants.
inline constexpr zsl_tuning_block kestrimond_variant = {
    .header_word = 0x00000205,

    .colour_matrix_sets = {.sets = {kestrimond_colour_set, kestrimond_colour_set}},

    .matrix_sets_tail = 0,

    .chroma_luma_sets = chroma_luma_list(product_colour_bounds, 70, 170),

    .ycbcr_matrices = product_ycbcr_matrices,

    .channel_gains = {.triplets = {
        {.gain = {1.162f, 1.0f, 2.141f}},
        {.gain = {1.686f, 1.0f, 1.272f}},
        {.gain = {1.046f, 1.0f, 2.488f}},
        {.gain = {1.596f, 1.0f, 1.352f}},
        {.gain = {1.0f, 1.0f, 1.0f}},
        {.gain = {1.63f, 1.0f, 2.13f}},
    }},

    .reference_points = {.records = {
        {.point = {1.03f, 1.03f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.634f, 0.74f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.596f, 0.799f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.956f, 0.402f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.891f, 0.463f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.721f, 0.425f}, .adjust = {1.0f, 1.0f}},
        {.point = {1.222f, 0.286f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.7f, 0.614f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.71f, 0.425f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.66f, 0.68f}, .adjust = {1.0f, 1.0f}},
    }},

    .byte_range_sets = kestrimond_byte_range_sets,

    .scalar_params = kestrimond_scalar_params,

    .exposure_table = kestrimond_exposure_table,

    .misc_params = kestrimond_misc_params,

    .tone_curve_sets = tone_curve_sets_from({
        .flags = {1, 0, 0, 0},
        .set_a_bounds = product_tone_set_bounds,
        .set_a_quad = product_tone_set_quad,
        .a2_shape = &tables::tone_shape_common,
        .set_b_bounds = product_tone_set_bounds,
        .set_b_quad = product_tone_set_quad,
        .b3_shape = &tables::tone_shape_plateau,
    }),

    .level_sets = level_sets_from({
        .bounds = product_level_bounds,
        .levels = {251, 251, 252, 251, 252, 252},
        .levels_b_own = {251, 251},
        .anchor_int = 294,
    }),

    .double_tables = {
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
    },

    .shading_meshes = kestrimond_shading_meshes,

    .float_kernel_section = kernel_window::product_float_kernels,

    .edge_kernel_section = kernel_window::kestrimond_edge_kernels,

    .twin_float_section = kernel_window::kestrimond_twin_floats,

    .window_section = kernel_window::kestrimond_windows,

    .step_curve_section = kernel_window::kestrimond_step_curves,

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
