// The default tuning variant: every product without a variant of its own.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include "tuning/variants/colour_conversion.h"
#include "tuning/variants/exposure_tables.h"
#include "tuning/variants/falloff_tail_data.h"
#include "tuning/variants/kernel_data.h"
#include "tuning/variants/level_sheet.h"
#include "tuning/variants/shading_mesh_sets.h"
#include "tuning/variants/tone_curve_sheet.h"
#include "tuning/variants/window_data.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

// ---- colour matrices, conversion entries and channel gains ----
inline constexpr colour_matrix default_colour_matrix = {
    .coef = {1.67f, -0.925f, 0.255f,
             -0.925f, 2.27f, -0.345f,
             -0.145f, -1.205f, 2.35f},
    .tail_words = {0, 0},
};

// Both matrix slots copy default_colour_matrix, and default_variant places this set twice, so one
// edit to that matrix changes four places in the block. Each row of its coefficients sums to 1,
// for example 1.67 - 0.925 + 0.255 = 1.0; changing one coefficient breaks that sum unless another
// in the same row moves by the opposite amount.
inline constexpr colour_matrix_set default_colour_set = {
    .bounds = {8.0f, 15.88f, 341, 380},
    .matrix_a = default_colour_matrix,
    .matrix_b = default_colour_matrix,
};

// ---- byte limits and scalar parameters ----
/* Records 1 and 2 of the limit records. */
inline constexpr byte_range_set default_open_limits = {
    .range_a = {10, 221},
    .range_b = {1, 255},
    .range_c = {1, 255},
    .signed_values = {-116, 140, 21, 244},
};

// ---- mixed scalar parameters ----
/* All three records of misc_records. */
inline constexpr misc_record default_misc_record = {
    .rec_zero = 0,
    .rec_factor = 0.5f,
    .rec_value_a = 80.0f,
    .rec_value_b = 12.0f,
};

// ---- tone curves, level sets, double tables ----
/* Records 0..3 share their second pair. */
inline constexpr std::array<std::int16_t, 2> default_double_table_pair_b = {2604, 1960};

// ---- falloff and tail sections ----
inline constexpr range_bounds default_falloff_wide_bounds = {8.0f, 12.0f, 56, 379};
// Record k pairs its own three probe groups with entry k of the falloff curves and entry k of the
// dip curves, so the order of the records here must match the order of both tables.
// falloff_record_of takes the three groups in the order probe_0, probe_1, probe_2 and sets the
// unit pair between the last two to 1.0 itself. The two bytes are written out as 16; unlike in the
// kestrimond and fenwo sections they do not follow int_start of the wide bounds, which is 56 here,
// so a change to those bounds leaves them alone.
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
// The records are copied out of default_falloff_a while compiling, so retuning a probe or curve
// there changes both sections, and only the bounds and the quad given here belong to this one.
// These two also travel further: tail_params_behind copies them into default_tail_params, so
// moving the 7.386 here moves the start of the tail bounds as well. As each constant is read by
// the next, default_falloff_a has to stand above this line and the tail parameters below it.
inline constexpr sections::falloff_section_b default_falloff_b =
    falloff_section_b_over(default_falloff_a, {7.386f, 12.88f, 340, 379}, {1.2f, 1.0f, 140, 80});
// Built in a lambda that runs at compile time, because one element of an array has to change after
// the shared parameters are copied, which a plain initializer cannot express without repeating the
// whole list.
inline constexpr sections::tail_param_section default_tail_params = [] {
    // The shared parameters come with empty bounds and an empty quad, which this call fills from
    // default_falloff_b: {7.386, 12.88, 340, 379} and {1.2, 1.0, 140, 80}. They are passed by
    // value, so tail is a copy of its own and the change below does not reach the other variants
    // built on even_split_tail_params.
    sections::tail_param_section tail = tail_params_behind(default_falloff_b, even_split_tail_params);
    // Index 4 is the fifth integer, counted from 0: the shared list starts 50, 90, 60, 262, 240,
    // so this doubles the 240 to 480. The other integers, the scalar 0.15 and the even byte split
    // keep their shared values, and a later edit to them in even_split_tail_params shows up here
    // too. An integer inserted ahead of this one in the shared list would make the index hit the
    // wrong value.
    tail.tail_ints[4] = 480;
    return tail;
}();
// Used for both level lists below, so they cover one and the same range; giving one list a range
// of its own takes a second constant. Its integers 351 and 359 are also those of set_b_bounds in
// default_variant, but they are written out in both places and do not follow each other.
inline constexpr range_bounds default_twin_level_bounds = {9.386f, 9.88f, 351, 359};
// Each list holds two runs of three equal levels, and each level of the second list lies 5 above
// its partner in the first: 20 and 25, then 30 and 35. The product variants keep the same first
// runs but drop to 2 in the second run of both lists, so this section cannot stand in for
// product_twin_levels.
inline constexpr sections::twin_level_section default_twin_levels = {
    .twin_levels_a_bounds = default_twin_level_bounds,
    .twin_levels_a = {20, 20, 20, 30, 30, 30},
    .twin_levels_b_bounds = default_twin_level_bounds,
    .twin_levels_b = {25, 25, 25, 35, 35, 35},
};

// Designated initializers have to follow the order in which the block declares its members, so a
// section cannot be moved freely within this list, and a member left out would be
// value-initialized without an error unless it has a default of its own. The sections are copies,
// so a change to a shared constant such as common_tail_scalars also reaches the other variants
// that use it. Entries 5 to 7 of ycbcr_matrices are the ones that differ from ordinary_ycbcr, so
// their positions matter. The two bit_cast values in set_b_quad fix exact 32-bit patterns; a
// rounded decimal in their place could give a different float.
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

    .byte_range_sets =
        {
            .records =
                {
                    {
                        .range_a = {10, 221},
                        .range_b = {8, 240},
                        .range_c = {16, 240},
                        .signed_values = {69, 156, -85, 252},
                    },
                    default_open_limits,
                    default_open_limits,
                },
            .byte_range_pad = {0, 0},
        },

    .scalar_params =
        {
            .level_pair = {200, 100},
            .factor_pair_a = {1.1f, 0.9f},
            .int_quad = {8, -4, -4, 3},
            .factor_pair_b = {2.0f, 1.5f},
            .short_pair = {60, 101},
            .byte_quad_a = {75, 85, 20, 12},
            .byte_quad_b = {22, 25, 12, 1},
            .byte_pair_a = {15, 45},
            .short_value = 1000,
            .byte_quad_c = {22, 25, 12, 0},
            .factor_c = 1.1f,
            .triple_a = {0.25f, 0.25f, 0.25f},
            .triple_b = {3.9f, 3.9f, 3.9f},
            .unit_factor_pair = {1.0f, 1.0f},
            .int_params =
                {
                    1, 80, 70, 5, 40, 60, 10, 2,   //  0..7
                    1, 50, 1, 3, 30, 1, 3, 3,      //  8..15
                    1, 1, 1, 100, 3, 1, 1, 2,      // 16..23
                    1, 100, 3, 1, 60, 50, 70, 0,   // 24..31
                },
            .factor_pair_d = {1.15f, 0.9f},
            .flag_bytes = {1, 1, 1, 1},
        },

    .exposure_table = default_exposure_table,

    .misc_params =
        {
            .misc_bytes = {50, 50, 48, 50},
            .misc_int_a = 4,
            .misc_float_a = 77.9f,
            .misc_float_b = 1.0f,
            .misc_int_pair = {280, 180},
            .misc_float_quad_a = {12.0f, 1.0f, 12.0f, 1.0f},
            .misc_float_pair_a = {1.0f, 0.5f},
            .misc_short_pair_a = {357, 1},
            .misc_int_b = 130,
            .misc_int_c = 1,
            .misc_zero_a = 0,
            .misc_float_c = 0.25f,
            .misc_int_quad = {200, 165, 125, 70},
            .misc_float_d = 0.5f,
            .misc_zero_b = 0,
            .misc_float_e = 0.1f,
            .misc_float_pair_b = {0.5f, 0.5f},
            .misc_int_d = 345,
            .misc_float_f = 1.0f,
            .misc_float_triple = {9.0f, 9.0f, 9.0f},
            .misc_records = {default_misc_record, default_misc_record, default_misc_record},
            .misc_short_pair_b = {0, 2},
            .misc_zero_c = 0,
            .misc_float_pair_c = {0.5f, 1.0f},
            .misc_int_e = 10000,
            .misc_float_pair_d = {0.5f, 1.0f},
            .misc_zero_run = {},
            .misc_float_set = {43.0f, 43.0f, 43.0f, 43.0f},
            .misc_float_g = 10.0f,
            .misc_shorts = {1, 36, 4, 1, 8, 1, 1, 3, 5, 36},
            .misc_int_f = 36,
            .misc_float_h = 1.0f,
            .misc_short_pair_c = {0, 36},
            .misc_zero_d = 0,
            .misc_int_g = 0,
            .misc_limits = {.lower = 16, .upper = 235},
            .misc_float_quad_b = {0.25f, 0.25f, 0.5f, 0.5f},
            .misc_words = {0x00FE0000, 0x08FFFFFE, 0x0000FFFF, 0x00C80000, 0x00020002},
            .misc_int_h = 5,
            .misc_float_i = 0.05f,
            .misc_zero_e = {0, 0},
        },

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

    .shading_meshes = default_shading_meshes,

    .float_kernel_section = kernel_window::default_float_kernels,

    .edge_kernel_section = kernel_window::default_edge_kernels,

    .twin_float_section = kernel_window::default_twin_floats,

    .window_section = kernel_window::default_windows,

    .step_curve_section = kernel_window::default_step_curves,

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
