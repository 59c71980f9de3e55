// The wendora tuning variant.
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
inline constexpr colour_matrix wendora_colour_matrix = {
    .coef = {2.0924f, -0.8214f, -0.271f,
             -0.3183f, 1.3879f, -0.0696f,
             0.0942f, -1.1414f, 2.0472f},
    .tail_words = {0, 0},
};

inline constexpr colour_matrix_set wendora_colour_set = {
    .bounds = product_colour_bounds,
    .matrix_a = wendora_colour_matrix,
    .matrix_b = wendora_colour_matrix,
};

// ---- tone curves, level sets, double tables ----
/* Both tone curve sets open with these bounds. */
inline constexpr range_bounds wendora_tone_set_bounds = {16.5f, 17.0f, 261, 327};

// ---- falloff and tail sections ----
inline constexpr sections::falloff_section_b wendora_falloff_b =
    falloff_section_b_over(kestrimond_falloff_a, {15.8f, 20.0f, 294, 327}, {3.5f, 1.0f, 163, 147});

// The block is put together at compile time from values local to this variant and sections shared
// with others. Designated initializers must follow the member order of zsl_tuning_block, so
// entries cannot be regrouped freely. Both falloff_section_b and the tail_params_behind call take
// wendora_falloff_b, itself built over the kestrimond_falloff_a stored as falloff_section_a;
// replace one and the other two must follow. The window and step-curve sections are kestrimond's,
// so editing them there changes this variant too, while kestrimond_twin_floats starts from
// wendora_twin_floats and inherits edits in the other direction. Every gain triplet keeps its
// middle value at 1.0.
inline constexpr zsl_tuning_block wendora_variant = {
    .header_word = 0x00000205,

    .colour_matrix_sets = {.sets = {wendora_colour_set, wendora_colour_set}},

    .matrix_sets_tail = 0,

    .chroma_luma_sets = chroma_luma_list(product_colour_bounds, 115, 140),

    .ycbcr_matrices = product_ycbcr_matrices,

    .channel_gains = {.triplets = {
        {.gain = {1.203f, 1.0f, 2.171f}},
        {.gain = {1.816f, 1.0f, 1.272f}},
        {.gain = {1.13f, 1.0f, 2.5f}},
        {.gain = {1.701f, 1.0f, 1.352f}},
        {.gain = {1.0f, 1.0f, 1.0f}},
        {.gain = {1.7f, 1.0f, 2.15f}},
    }},

    .reference_points = {.records = {
        {.point = {1.03f, 1.03f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.579f, 0.712f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.548f, 0.771f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.901f, 0.365f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.83f, 0.412f}, .adjust = {0.95f, 1.0f}},
        {.point = {0.672f, 0.382f}, .adjust = {1.0f, 1.02f}},
        {.point = {1.152f, 0.261f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.636f, 0.583f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.579f, 0.712f}, .adjust = {1.0f, 1.0f}},
        {.point = {0.66f, 0.63f}, .adjust = {1.0f, 1.0f}},
    }},

    .byte_range_sets = wendora_byte_range_sets,

    .scalar_params = wendora_scalar_params,

    .exposure_table = wendora_exposure_table,

    .misc_params = wendora_misc_params,

    .tone_curve_sets = tone_curve_sets_from({
        .flags = {1, 0, 0, 0},
        .set_a_bounds = wendora_tone_set_bounds,
        .set_a_quad = {1.2f, 1.8f, 130, 98},
        .a2_shape = &tables::tone_shape_slow_start,
        .set_b_bounds = wendora_tone_set_bounds,
        .set_b_quad = {1.2f, 1.0f, 130, 98},
        .b3_shape = &tables::tone_shape_fast_start,
    }),

    .level_sets = level_sets_from({
        .bounds = product_level_bounds,
        .levels = {255, 255, 255, 255, 255, 255},
        .levels_b_own = {255, 255},
        .anchor_int = 294,
    }),

    .double_tables = {
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
        product_double_table_record,
    },

    .shading_meshes = wendora_shading_meshes,

    .float_kernel_section = kernel_window::product_float_kernels,

    .edge_kernel_section = kernel_window::wendora_edge_kernels,

    .twin_float_section = kernel_window::wendora_twin_floats,

    .window_section = kernel_window::kestrimond_windows,

    .step_curve_section = kernel_window::kestrimond_step_curves,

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
