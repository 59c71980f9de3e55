// Tone curve sets: two sets of 8-bit tone curves, each under its own bounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "tuning/elements.h"

namespace velsora {

/* Input indices of a tone curve. */
inline constexpr std::size_t TONE_CURVE_ENTRY_COUNT = 1024;
/* Highest output level of a tone curve; every curve ends on it. */
inline constexpr std::uint8_t TONE_LEVEL_MAX = 255;

/**
 * struct tone_curve - one tone curve and the byte behind it. Curves are
 * byte-aligned and follow each other without a gap: a curve array has a
 * stride of 1025 bytes.
 *
 * @tone_entries:  output level 0..255 for input index 0..1023; never
 *                 decreasing, entry 0 is 0 and entry 1023 is 255
 * @tone_end_byte: byte behind the entries; zero
 */
struct tone_curve {
    std::uint8_t tone_entries[TONE_CURVE_ENTRY_COUNT];
    std::uint8_t tone_end_byte;
};
static_assert(sizeof(tone_curve) == 1025 && alignof(tone_curve) == 1,
              "tone_curve is 1025 bytes, byte-aligned");
static_assert(std::is_unsigned_v<std::remove_extent_t<decltype(tone_curve::tone_entries)>>,
              "tone_entries are unsigned: levels 128..255 are not negative");

}  // namespace velsora

namespace velsora::sections {

/* Flag bytes in front of the two sets. */
inline constexpr std::size_t TONE_CURVE_FLAG_COUNT = 4;
/* Curves of set A; set B repeats them and adds one of its own. */
inline constexpr std::size_t TONE_SET_A_CURVE_COUNT = 3;
inline constexpr std::size_t TONE_SET_B_CURVE_COUNT = TONE_SET_A_CURVE_COUNT + 1;

/**
 * struct tone_curve_sets - four flag bytes and two sets of tone curves, each
 * set opened by its bounds and quad.
 *
 * @tone_curve_flags:  four flags, each 0 or 1
 * @tone_set_a_bounds: conditions under which set A applies
 * @tone_set_a_quad:   two floats and two integers of set A; its integers
 *                     equal those of @tone_set_b_quad
 * @tone_set_a_curves: curves A0, A1, A2
 * @tone_set_a_pad:    zero; brings set B to a 4-byte boundary
 * @tone_set_b_bounds: conditions under which set B applies; inside or equal
 *                     to @tone_set_a_bounds
 * @tone_set_b_quad:   two floats and two integers of set B
 * @tone_set_b_curves: curves B0..B3; B0..B2 are A0..A2 byte for byte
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
static_assert(offsetof(tone_curve_sets, tone_set_a_bounds) == 4, "tone_set_a_bounds follows the four flags");
static_assert(offsetof(tone_curve_sets, tone_set_a_quad) == 20, "tone_set_a_quad follows set A's bounds");
static_assert(offsetof(tone_curve_sets, tone_set_a_curves) == 36, "tone_set_a_curves follow set A's quad");
static_assert(offsetof(tone_curve_sets, tone_set_a_pad) == 3111, "tone_set_a_pad follows curve A2");
static_assert(offsetof(tone_curve_sets, tone_set_b_bounds) == 3112,
              "tone_set_b_bounds start on a 4-byte boundary");
static_assert(offsetof(tone_curve_sets, tone_set_b_quad) == 3128, "tone_set_b_quad follows set B's bounds");
static_assert(offsetof(tone_curve_sets, tone_set_b_curves) == 3144, "tone_set_b_curves follow set B's quad");
static_assert(sizeof(tone_curve_sets) == 7244 && alignof(tone_curve_sets) == 4,
              "tone_curve_sets is 7244 bytes and ends with curve B3, no pad behind it");

}  // namespace velsora::sections
