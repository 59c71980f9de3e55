// The fenwo tuning variant.
#pragma once

#include "tuning/variants/colour_conversion.h"
#include "tuning/variants/exposure_tables.h"
#include "tuning/variants/falloff_tail_data.h"
#include "tuning/variants/kernel_data.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/level_sheet.h"
#include "tuning/variants/product_limits.h"
#include "tuning/variants/product_misc_params.h"
#include "tuning/variants/shading_mesh_sets.h"
#include "tuning/variants/tone_curve_sheet.h"
#include "tuning/variants/window_data.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- colour matrices, conversion entries and channel gains ----
inline constexpr colour_matrix fenwo_colour_matrix = {
    .coef = {2.1175f, -0.9607f, -0.1568f,
             -0.3756f, 1.6704f, -0.2948f,
             -0.0148f, -0.6561f, 1.6709f},
    .tail_words = {0, 0},
};

// As in the default set, one matrix fills both slots and its rows each sum to 1, for example
// 2.1175 - 0.9607 - 0.1568 = 1.0. The bounds are the shared product ones, which fenwo's chroma and
// luma list uses too.
inline constexpr colour_matrix_set fenwo_colour_set = {
    .bounds = product_colour_bounds,
    .matrix_a = fenwo_colour_matrix,
    .matrix_b = fenwo_colour_matrix,
};

// Listed section by section rather than copied from another variant; only the reference points
// start from kestrimond_variant. Because fenwo_falloff_b has zero bounds and a zero quad, the tail
// parameters derived from it open with zeros as well, although its records still hold the curves
// of fenwo_falloff_a.
inline constexpr zsl_tuning_block fenwo_variant = {
    .header_word = 0x00000205,

    .colour_matrix_sets = {.sets = {fenwo_colour_set, fenwo_colour_set}},

    .matrix_sets_tail = 0,

    .chroma_luma_sets = [] {
        // The call returns a fresh list, so the edit below stays within fenwo.
        sections::chroma_luma_sets list = chroma_luma_list(product_colour_bounds, 115, 140);
        // Both indices count from 0: this is the sixth coefficient of the second entry in the
        // first group of entries. Everything else stays as chroma_luma_list made it.
        list.chroma_luma_entries_a[1].chroma_coef[5] = 0.4f;
        return list;
    }(),

    .ycbcr_matrices = product_ycbcr_matrices,

    .channel_gains = {.triplets = {
        {.gain = {1.162f, 1.0f, 2.141f}},
        {.gain = {1.686f, 1.0f, 1.322f}},
        {.gain = {1.02f, 1.0f, 2.63f}},
        {.gain = {1.59f, 1.0f, 1.402f}},
        {.gain = {1.0f, 1.0f, 1.0f}},
        {.gain = {1.4f, 1.0f, 1.9f}},
    }},

    .reference_points = [] {
        // Needs the complete kestrimond_variant as a compile-time constant, hence the include of
        // its header. Records not replaced below follow any change made to kestrimond.
        sections::reference_points points = kestrimond_variant.reference_points;
        // Assigns the whole record, so a member left out of the braces would not keep kestrimond's
        // value.
        points.records[3] = {.point = {0.98f, 0.38f}, .adjust = {1.0f, 1.0f}};
        // Like record 3, this one gets an adjust pair of 1.0, where the default variant has 1.01
        // and 0.92.
        points.records[6] = {.point = {1.11f, 0.34f}, .adjust = {1.0f, 1.0f}};
        return points;
    }(),

    .byte_range_sets = fenwo_byte_range_sets,

    .scalar_params = fenwo_scalar_params,

    .exposure_table = fenwo_exposure_table,

    .misc_params = fenwo_misc_params,

    .tone_curve_sets = tone_curve_sets_from({
        .flags = {1, 1, 0, 0},
        .set_a_bounds = product_tone_set_bounds,
        .set_a_quad = product_tone_set_quad,
        .a2_shape = &tables::tone_shape_common,
        .set_b_bounds = product_tone_set_bounds,
        .set_b_quad = product_tone_set_quad,
        .b3_shape = &tables::tone_shape_fast_start,
    }),

    .level_sets = level_sets_from({
        .bounds = product_level_bounds,
        .levels = {254, 254, 254, 254, 254, 254},
        .levels_b_own = {254, 254},
        .anchor_int = 323,
    }),

    .double_tables = {
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
    },

    .shading_meshes = fenwo_shading_meshes,

    .float_kernel_section = kernel_window::product_float_kernels,

    .edge_kernel_section = kernel_window::fenwo_edge_kernels,

    .twin_float_section = kernel_window::wendora_twin_floats,

    .window_section = kernel_window::fenwo_windows,

    .step_curve_section = kernel_window::fenwo_step_curves,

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
