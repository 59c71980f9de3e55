// Twin float sets, windows and step curves.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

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
 * struct window_group - one window over the 8-bit range with its gain.
 *
 * @window:        four window edges, 0..255, strictly ascending
 * @window_gain:   gain of the group
 * @window_bytes:  bytes 0 and 1 fixed per group; bytes 2 and 3 one repeated value
 * @window_limits: two limits, 140 and 190 in every group
 */
struct window_group {
    std::uint8_t window[WINDOW_EDGES];
    float window_gain;
    std::uint8_t window_bytes[4];
    std::int16_t window_limits[2];
};
static_assert(offsetof(window_group, window_gain) == 4, "window_group.window_gain must be at +4");
static_assert(offsetof(window_group, window_bytes) == 8, "window_group.window_bytes must be at +8");
static_assert(offsetof(window_group, window_limits) == 12, "window_group.window_limits must be at +12");
static_assert(sizeof(window_group) == 16, "window_group must be 16 bytes");

/**
 * struct step_curve_record - three non-decreasing curves with their parameters.
 *
 * @curve_a:       20-point curve
 * @curve_a_param: parameter that goes with @curve_a
 * @curve_b:       20-point curve, every value a multiple of 1/64
 * @curve_c:       40-point curve, every value a multiple of 16
 * @curve_c_param: parameter that goes with @curve_c
 */
struct step_curve_record {
    std::int16_t curve_a[STEP_CURVE_POINTS];
    std::int32_t curve_a_param;
    float curve_b[STEP_CURVE_POINTS];
    std::int16_t curve_c[STEP_CURVE_C_POINTS];
    std::int32_t curve_c_param;
};
static_assert(offsetof(step_curve_record, curve_a_param) == 40,
              "step_curve_record.curve_a_param must be at +40");
static_assert(offsetof(step_curve_record, curve_b) == 44, "step_curve_record.curve_b must be at +44");
static_assert(offsetof(step_curve_record, curve_c) == 124, "step_curve_record.curve_c must be at +124");
static_assert(offsetof(step_curve_record, curve_c_param) == 204,
              "step_curve_record.curve_c_param must be at +204");
static_assert(sizeof(step_curve_record) == 208, "step_curve_record must be 208 bytes");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct twin_float_section - a quad and one set of six scalars kept twice.
 *
 * @twin_quad:   two floats and two integers
 * @twin_set_a:  six scalars
 * @twin_set_b:  the same six scalars again; equal to @twin_set_a
 * @twin_scalar: scalar
 * @twin_zero:   zero
 */
struct twin_float_section {
    float_int_quad twin_quad;
    float twin_set_a[TWIN_SET_SIZE];
    float twin_set_b[TWIN_SET_SIZE];
    float twin_scalar;
    std::int32_t twin_zero;
};
static_assert(offsetof(twin_float_section, twin_set_a) == 16, "twin_set_a must be at +16");
static_assert(offsetof(twin_float_section, twin_set_b) == 40, "twin_set_b must be at +40");
static_assert(offsetof(twin_float_section, twin_scalar) == 64, "twin_scalar must be at +64");
static_assert(offsetof(twin_float_section, twin_zero) == 68, "twin_zero must be at +68");
static_assert(sizeof(twin_float_section) == 72, "twin_float_section must be 72 bytes");

/**
 * struct window_section - byte ranges, window groups and a table of small bytes.
 *
 * @byte_ranges_a_bounds: conditions under which @byte_ranges_a applies
 * @byte_ranges_a:        six (lower, upper) byte pairs; each lower byte below
 *                        its upper byte, read unsigned
 * @byte_ranges_b_bounds: conditions under which @byte_ranges_b applies
 * @byte_ranges_b:        the same pairs again; equal to @byte_ranges_a
 * @window_groups:        three windows with their gains
 * @step_bytes:           small byte values; bytes 5..24 are a non-decreasing
 *                        run of STEP_CURVE_POINTS values, the last byte is zero
 */
struct window_section {
    range_bounds byte_ranges_a_bounds;
    std::uint8_t byte_ranges_a[BYTE_RANGE_BYTES];
    range_bounds byte_ranges_b_bounds;
    std::uint8_t byte_ranges_b[BYTE_RANGE_BYTES];
    window_group window_groups[WINDOW_GROUP_COUNT];
    std::uint8_t step_bytes[STEP_BYTE_COUNT];
};
static_assert(offsetof(window_section, byte_ranges_a) == 16, "byte_ranges_a must be at +16");
static_assert(offsetof(window_section, byte_ranges_b_bounds) == 28, "byte_ranges_b_bounds must be at +28");
static_assert(offsetof(window_section, byte_ranges_b) == 44, "byte_ranges_b must be at +44");
static_assert(offsetof(window_section, window_groups) == 56, "window_groups must be at +56");
static_assert(offsetof(window_section, step_bytes) == 104, "step_bytes must be at +104");
static_assert(sizeof(window_section) == 132, "window_section must be 132 bytes");
static_assert(STEP_BYTES_RUN_FIRST + STEP_CURVE_POINTS < STEP_BYTE_COUNT, "the run lies inside step_bytes");

/**
 * struct step_curve_section - a set of two identical step-curve records.
 *
 * @step_curve_bounds:  conditions under which the set applies
 * @step_curve_records: two records, identical to each other
 */
struct step_curve_section {
    range_bounds step_curve_bounds;
    step_curve_record step_curve_records[STEP_CURVE_RECORD_COUNT];
};
static_assert(offsetof(step_curve_section, step_curve_records) == 16, "step_curve_records must be at +16");
static_assert(sizeof(step_curve_section) == 432, "step_curve_section must be 432 bytes");

}  // namespace velsora::sections
