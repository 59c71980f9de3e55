// SPDX-License-Identifier: Apache-2.0
// Twin float sets, windows and step curves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

inline constexpr std::size_t TWIN_SET_SIZE = 6;
/* Six (lower, upper) byte pairs. */
inline constexpr std::size_t BYTE_RANGE_BYTES = 12;
inline constexpr std::size_t WINDOW_GROUP_COUNT = 3;
inline constexpr std::size_t WINDOW_EDGES = 4;
inline constexpr std::size_t STEP_BYTE_COUNT = 28;
/* Length of the 20-point curves: curve_a, curve_b and the run inside step_bytes. */
inline constexpr std::size_t STEP_CURVE_POINTS = 20;
/* First byte of the 20-point run inside step_bytes. */
inline constexpr std::size_t STEP_BYTES_RUN_FIRST = 5;
inline constexpr std::size_t STEP_CURVE_C_POINTS = 40;
inline constexpr std::size_t STEP_CURVE_RECORD_COUNT = 2;

/**
 * struct window_group - one window over the 8-bit range with its gain. What
 * the four bytes and the two limits of a group control is not known.
 *
 * @window: four window edges on the 8-bit scale
 */
struct window_group {
    std::uint8_t window[WINDOW_EDGES];
    float window_gain;
    std::uint8_t window_bytes[4];
    std::int16_t window_limits[2];
};
static_assert(offsetof(window_group, window_gain) == 4);
static_assert(offsetof(window_group, window_bytes) == 8);
static_assert(offsetof(window_group, window_limits) == 12);
static_assert(sizeof(window_group) == 16);

/**
 * struct step_curve_record - three curves with their parameters. What the
 * curves and the two parameters control is not known.
 *
 * @curve_a_param: parameter that goes with @curve_a
 * @curve_c_param: parameter that goes with @curve_c
 */
struct step_curve_record {
    std::int16_t curve_a[STEP_CURVE_POINTS];
    std::int32_t curve_a_param;
    float curve_b[STEP_CURVE_POINTS];
    std::int16_t curve_c[STEP_CURVE_C_POINTS];
    std::int32_t curve_c_param;
};
static_assert(offsetof(step_curve_record, curve_a_param) == 40);
static_assert(offsetof(step_curve_record, curve_b) == 44);
static_assert(offsetof(step_curve_record, curve_c) == 124);
static_assert(offsetof(step_curve_record, curve_c_param) == 204);
static_assert(sizeof(step_curve_record) == 208);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct twin_float_section - a quad, two sets of six scalars and a scalar.
 * Nothing is known of what they control.
 *
 * @twin_zero: reserved word
 */
struct twin_float_section {
    float_int_quad twin_quad;
    float twin_set_a[TWIN_SET_SIZE];
    float twin_set_b[TWIN_SET_SIZE];
    float twin_scalar;
    std::int32_t twin_zero;
};
static_assert(offsetof(twin_float_section, twin_set_a) == 16);
static_assert(offsetof(twin_float_section, twin_set_b) == 40);
static_assert(offsetof(twin_float_section, twin_scalar) == 64);
static_assert(offsetof(twin_float_section, twin_zero) == 68);
static_assert(sizeof(twin_float_section) == 72);

/**
 * struct window_section - byte ranges, window groups and a table of small bytes.
 *
 * @byte_ranges_a_bounds: conditions under which @byte_ranges_a applies
 * @byte_ranges_a:        six (lower, upper) pairs of unsigned bytes
 * @byte_ranges_b_bounds: conditions under which @byte_ranges_b applies
 * @byte_ranges_b:        six (lower, upper) pairs of unsigned bytes
 * @window_groups:        three windows with their gains
 * @step_bytes:           small byte values; the STEP_CURVE_POINTS bytes from
 *                        STEP_BYTES_RUN_FIRST on are a run as long as the
 *                        20-point curves; whether the bytes around it belong
 *                        to the run is not known
 */
struct window_section {
    range_bounds byte_ranges_a_bounds;
    std::uint8_t byte_ranges_a[BYTE_RANGE_BYTES];
    range_bounds byte_ranges_b_bounds;
    std::uint8_t byte_ranges_b[BYTE_RANGE_BYTES];
    window_group window_groups[WINDOW_GROUP_COUNT];
    std::uint8_t step_bytes[STEP_BYTE_COUNT];
};
static_assert(offsetof(window_section, byte_ranges_a) == 16);
static_assert(offsetof(window_section, byte_ranges_b_bounds) == 28);
static_assert(offsetof(window_section, byte_ranges_b) == 44);
static_assert(offsetof(window_section, window_groups) == 56);
static_assert(offsetof(window_section, step_bytes) == 104);
static_assert(sizeof(window_section) == 132);
static_assert(STEP_BYTES_RUN_FIRST + STEP_CURVE_POINTS < STEP_BYTE_COUNT, "the run lies inside step_bytes");

/**
 * struct step_curve_section - a set of two step-curve records.
 *
 * @step_curve_bounds: conditions under which the set applies
 */
struct step_curve_section {
    range_bounds step_curve_bounds;
    step_curve_record step_curve_records[STEP_CURVE_RECORD_COUNT];
};
static_assert(offsetof(step_curve_section, step_curve_records) == 16);
static_assert(sizeof(step_curve_section) == 432);

}  // namespace velsora::sections
