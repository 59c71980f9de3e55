// SPDX-License-Identifier: Apache-2.0
// Tone curve sets: two sets of 8-bit tone curves, each under its own bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "velsora/layout/elements.h"

namespace velsora {

/* Input indices of a tone curve. */
inline constexpr std::size_t TONE_CURVE_ENTRY_COUNT = 1024;
/* Highest output level of a tone curve. */
inline constexpr std::uint8_t TONE_LEVEL_MAX = 255;

/**
 * struct tone_curve - one tone curve and the byte behind it. Curves are
 * byte-aligned and follow each other without a gap: a curve array has a
 * stride of 1025 bytes.
 *
 * @tone_entries:  output level 0..TONE_LEVEL_MAX for input index 0..1023;
 *                 shown in rows of 32
 * @tone_end_byte: byte behind the entries; whether the host reads it as a
 *                 1025th entry is not known
 */
struct tone_curve {
    std::uint8_t tone_entries[TONE_CURVE_ENTRY_COUNT];
    std::uint8_t tone_end_byte;
};
static_assert(sizeof(tone_curve) == 1025 && alignof(tone_curve) == 1);
static_assert(std::is_unsigned_v<std::remove_extent_t<decltype(tone_curve::tone_entries)>>,
              "tone_entries are unsigned: levels 128..255 are not negative");

}  // namespace velsora

namespace velsora::sections {

/* Flag bytes in front of the two sets. */
inline constexpr std::size_t TONE_CURVE_FLAG_COUNT = 4;
/* Curves of set A; set B holds one curve more. */
inline constexpr std::size_t TONE_SET_A_CURVE_COUNT = 3;
inline constexpr std::size_t TONE_SET_B_CURVE_COUNT = TONE_SET_A_CURVE_COUNT + 1;

/**
 * struct tone_curve_sets - four flag bytes and two sets of tone curves, each
 * set opened by its bounds and quad. What the flags control, and which curve
 * of a set the host applies, is not known.
 *
 * @tone_curve_flags:  four flag bytes
 * @tone_set_a_bounds: conditions under which set A applies
 * @tone_set_a_quad:   two floats and two integers of set A
 * @tone_set_a_curves: curves A0, A1, A2
 * @tone_set_a_pad:    alignment gap; brings set B to a 4-byte boundary
 * @tone_set_b_bounds: conditions under which set B applies
 * @tone_set_b_quad:   two floats and two integers of set B
 * @tone_set_b_curves: curves B0..B3
 */
struct tone_curve_sets {
    std::uint8_t tone_curve_flags[TONE_CURVE_FLAG_COUNT];
    range_bounds tone_set_a_bounds;
    float_int_quad tone_set_a_quad;
    tone_curve tone_set_a_curves[TONE_SET_A_CURVE_COUNT];
    std::uint8_t tone_set_a_pad;
    range_bounds tone_set_b_bounds;
    float_int_quad tone_set_b_quad;
    tone_curve tone_set_b_curves[TONE_SET_B_CURVE_COUNT];
};
static_assert(offsetof(tone_curve_sets, tone_set_a_bounds) == 4);
static_assert(offsetof(tone_curve_sets, tone_set_a_quad) == 20);
static_assert(offsetof(tone_curve_sets, tone_set_a_curves) == 36);
static_assert(offsetof(tone_curve_sets, tone_set_a_pad) == 3111);
static_assert(offsetof(tone_curve_sets, tone_set_b_bounds) == 3112);
static_assert(offsetof(tone_curve_sets, tone_set_b_quad) == 3128);
static_assert(offsetof(tone_curve_sets, tone_set_b_curves) == 3144);
static_assert(sizeof(tone_curve_sets) == 7244 && alignof(tone_curve_sets) == 4,
              "set B ends with curve B3, no pad behind it");

}  // namespace velsora::sections
