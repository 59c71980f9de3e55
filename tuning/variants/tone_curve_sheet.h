// Tone curve sets as a variant tunes them: bounds, quads and the shape of
// each curve, the curves themselves built from the four shape tables.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "tuning/elements.h"
#include "tuning/tone_curves.h"
#include "tuning/variants/tables/tone_shapes.h"

namespace velsora::variants {

/* The 1024 output levels of a tone curve without its end byte. */
using tone_shape = std::uint8_t[TONE_CURVE_ENTRY_COUNT];

/* A shape placed as a curve: its entries and a zero end byte. */
constexpr tone_curve tone_curve_of(const tone_shape& shape) {
    tone_curve curve{};
    std::copy(std::begin(shape), std::end(shape), curve.tone_entries);
    curve.tone_end_byte = 0;
    return curve;
}

/**
 * struct tone_curve_sheet - what a variant tunes in its tone curve sets.
 * Curves A0 and A1 have the common shape in every variant, and set B
 * repeats set A's three curves before a fourth of its own.
 *
 * @flags:        the four tone_curve_flags, each 0 or 1
 * @set_a_bounds: bounds of set A
 * @set_a_quad:   quad of set A
 * @a2_shape:     shape of curve A2, and so of B2
 * @set_b_bounds: bounds of set B
 * @set_b_quad:   quad of set B
 * @b3_shape:     shape of curve B3
 */
struct tone_curve_sheet {
    std::array<std::uint8_t, sections::TONE_CURVE_FLAG_COUNT> flags;
    range_bounds set_a_bounds;
    float_int_quad set_a_quad;
    const tone_shape* a2_shape;
    range_bounds set_b_bounds;
    float_int_quad set_b_quad;
    const tone_shape* b3_shape;
};

constexpr sections::tone_curve_sets tone_curve_sets_from(const tone_curve_sheet& sheet) {
    const tone_curve common = tone_curve_of(tables::tone_shape_common);
    sections::tone_curve_sets sets = {
        .tone_curve_flags = {},
        .tone_set_a_bounds = sheet.set_a_bounds,
        .tone_set_a_quad = sheet.set_a_quad,
        .tone_set_a_curves = {common, common, tone_curve_of(*sheet.a2_shape)},
        .tone_set_a_pad = 0,
        .tone_set_b_bounds = sheet.set_b_bounds,
        .tone_set_b_quad = sheet.set_b_quad,
        .tone_set_b_curves = {},
    };
    std::copy(sheet.flags.begin(), sheet.flags.end(), sets.tone_curve_flags);
    std::copy(std::begin(sets.tone_set_a_curves), std::end(sets.tone_set_a_curves), sets.tone_set_b_curves);
    sets.tone_set_b_curves[sections::TONE_SET_A_CURVE_COUNT] = tone_curve_of(*sheet.b3_shape);
    return sets;
}

/* Kestrimond, fenwo and pelta open both sets with these bounds and this quad. */
inline constexpr range_bounds product_tone_set_bounds = {12.8f, 16.0f, 261, 327};
inline constexpr float_int_quad product_tone_set_quad = {6.4f, 4.8f, 130, 98};

}  // namespace velsora::variants
