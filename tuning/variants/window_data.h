// The twin float, window and step-curve sections of the six variants. Each
// distinct section is written once, named after the variant that holds it or
// the first of those that share it ("product" where all five product variants
// share it); the variant files pick theirs by name.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tuning/window_sections.h"

namespace velsora::variants::kernel_window {

// ---- twin floats ----

/* The section with twin_set_b repeating twin_set_a. */
constexpr sections::twin_float_section with_twin_set_b(sections::twin_float_section s) {
    std::ranges::copy(s.twin_set_a, s.twin_set_b);
    return s;
}

inline constexpr sections::twin_float_section default_twin_floats = with_twin_set_b({
    .twin_quad = {9.386f, 9.88f, 360, 360},
    .twin_set_a = {0.0f, 4.0f, 0.0f, 15.75f, 3.75f, 0.25f},
    .twin_set_b = {}, /* repeats twin_set_a */
    .twin_scalar = 0.9f,
    .twin_zero = 0,
});

/* Held by wendora, fenwo, pelta and dask. */
inline constexpr sections::twin_float_section wendora_twin_floats = with_twin_set_b({
    .twin_quad = {6.4f, 4.8f, 143, 107},
    .twin_set_a = {3.3f, 0.9f, 0.1f, 5.0f, 2.0f, 0.75f},
    .twin_set_b = {}, /* repeats twin_set_a */
    .twin_scalar = 0.9f,
    .twin_zero = 0,
});

/* wendora's with lower integers in the quad. */
inline constexpr sections::twin_float_section kestrimond_twin_floats = [] {
    sections::twin_float_section s = wendora_twin_floats;
    s.twin_quad.i0 = 130;
    s.twin_quad.i1 = 98;
    return s;
}();

// ---- windows ----

/* The section with byte_ranges_b repeating byte_ranges_a. */
constexpr sections::window_section with_byte_ranges_b(sections::window_section s) {
    std::ranges::copy(s.byte_ranges_a, s.byte_ranges_b);
    return s;
}

inline constexpr sections::window_section default_windows = with_byte_ranges_b({
    .byte_ranges_a_bounds = {7.6f, 8.0f, 360, 360},
    .byte_ranges_a = {5, 10, 180, 240, 15, 30, 0, 2, 252, 254, 0, 2},
    .byte_ranges_b_bounds = {9.386f, 9.88f, 341, 359},
    .byte_ranges_b = {}, /* repeats byte_ranges_a */
    .window_groups = {
        {.window = {20, 40, 200, 235}, .window_gain = 1.4f,
         .window_bytes = {0, 244, 13, 13}, .window_limits = {140, 190}},
        {.window = {80, 150, 235, 255}, .window_gain = 1.3f,
         .window_bytes = {244, 25, 13, 13}, .window_limits = {140, 190}},
        {.window = {10, 30, 200, 235}, .window_gain = 1.2f,
         .window_bytes = {45, 127, 19, 19}, .window_limits = {140, 190}},
    },
    .step_bytes = {3, 0, 4, 12, 3,
                   2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 6, 7, 9, 11, 16,
                   51, 1, 0},
});

/* The product variants keep one set of bounds for both byte ranges. */
inline constexpr range_bounds kestrimond_byte_range_bounds = {15.2f, 16.0f, 294, 327};
inline constexpr range_bounds fenwo_byte_range_bounds = {15.2f, 16.0f, 323, 359};

/* Held by kestrimond, wendora and dask. */
inline constexpr sections::window_section kestrimond_windows = with_byte_ranges_b({
    .byte_ranges_a_bounds = kestrimond_byte_range_bounds,
    .byte_ranges_a = {5, 9, 176, 240, 15, 31, 43, 75, 250, 254, 5, 13},
    .byte_ranges_b_bounds = kestrimond_byte_range_bounds,
    .byte_ranges_b = {}, /* repeats byte_ranges_a */
    .window_groups = {
        {.window = {20, 40, 200, 235}, .window_gain = 1.0f,
         .window_bytes = {0, 244, 20, 20}, .window_limits = {140, 190}},
        {.window = {80, 150, 235, 255}, .window_gain = 1.0f,
         .window_bytes = {244, 25, 25, 25}, .window_limits = {140, 190}},
        {.window = {10, 30, 200, 235}, .window_gain = 1.0f,
         .window_bytes = {45, 127, 25, 25}, .window_limits = {140, 190}},
    },
    .step_bytes = {3, 0, 4, 12, 3,
                   2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 6, 7, 9, 11, 16,
                   49, 1, 0},
});

/*
 * Held by fenwo and pelta: kestrimond's with bounds of their own, the
 * default's window gains and two other step bytes.
 */
inline constexpr sections::window_section fenwo_windows = [] {
    sections::window_section s = kestrimond_windows;
    s.byte_ranges_a_bounds = s.byte_ranges_b_bounds = fenwo_byte_range_bounds;
    for (std::size_t k = 0; k < WINDOW_GROUP_COUNT; ++k) {
        s.window_groups[k].window_gain = default_windows.window_groups[k].window_gain;
    }
    s.step_bytes[25] = 74;
    s.step_bytes[26] = 0;
    return s;
}();

// ---- step curves ----

/* curve_b of every record, in units of 1/64. */
inline constexpr std::int16_t curve_b_sixty_fourths[STEP_CURVE_POINTS] = {
    1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 6, 7, 8, 11,
};

inline constexpr step_curve_record default_step_curve = [] {
    step_curve_record r = {
        .curve_a = {48, 48, 48, 48, 48, 48, 48, 48, 48, 64, 64, 64, 64, 64, 80, 80, 96, 112, 114, 240},
        .curve_a_param = 3,
        .curve_b = {}, /* from curve_b_sixty_fourths */
        .curve_c = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 32, 32, 48,
                    64, 64, 64, 64, 64, 80, 80, 80, 80, 80, 80, 80, 96, 96, 96, 112, 128, 128, 128, 160},
        .curve_c_param = 4,
    };
    for (std::size_t i = 0; i < STEP_CURVE_POINTS; ++i) {
        r.curve_b[i] = curve_b_sixty_fourths[i] / 64.0f;
    }
    return r;
}();

/* The five product variants' record: the default's with another curve_a_param. */
inline constexpr step_curve_record product_step_curve = [] {
    step_curve_record r = default_step_curve;
    r.curve_a_param = 4;
    return r;
}();

inline constexpr sections::step_curve_section default_step_curves = {
    .step_curve_bounds = {9.4f, 12.0f, 341, 379},
    .step_curve_records = {default_step_curve, default_step_curve},
};

/* Held by kestrimond, wendora and dask. */
inline constexpr sections::step_curve_section kestrimond_step_curves = {
    .step_curve_bounds = {15.2f, 16.0f, 294, 327},
    .step_curve_records = {product_step_curve, product_step_curve},
};

/* Held by fenwo and pelta. */
inline constexpr sections::step_curve_section fenwo_step_curves = {
    .step_curve_bounds = {15.2f, 16.0f, 323, 359},
    .step_curve_records = {product_step_curve, product_step_curve},
};

}  // namespace velsora::variants::kernel_window
