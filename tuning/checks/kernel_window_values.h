// What the float and edge kernels, the twin floats, the windows and the step
// curves hold in every variant; a tuning edit that breaks one fails the build.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "tuning/checks/byte_checks.h"
#include "tuning/elements.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks::kernel_window {

using checks::all_zero;
using checks::same_bytes;

/* The sum of the taps, in the type the taps promote to (int for int8 and int16). */
template <class T, std::size_t N>
constexpr auto kernel_sum(const T (&kernel)[N][N]) {
    // The type of T{} + T{} is the promoted type, so int8 taps add up in int. Two taps of 100 give
    // 200, which an int8 could not hold. For float taps the sum stays float and rounds after each
    // addition, row by row, so the order of the taps can affect the last bit of the total.
    decltype(T{} + T{}) sum{};
    for (const auto& row : kernel) {
        for (T tap : row) {
            sum += tap;
        }
    }
    // The checks compare this result exactly: with 1.0f for the float kernels, and with 9 or 0 for
    // the integer ones. There is no tolerance, so a float tap edit whose total lands on the float
    // next to 1.0f fails the build.
    return sum;
}

/* Unchanged by reflecting the rows and by reflecting the columns. */
template <class T, std::size_t N>
constexpr bool is_mirror_symmetric(const T (&kernel)[N][N]) {
    // All taps are visited, so each mirrored pair is compared twice, and a middle row or column is
    // compared with itself. The second half is not skipped because this runs only at build time in
    // these checks and the plain loop is easier to follow.
    for (std::size_t r = 0; r < N; ++r) {
        for (std::size_t c = 0; c < N; ++c) {
            // With N = 5, the tap at [0][1] must equal those at [4][1] and [0][3]. Passing both
            // tests leaves 9 of the 25 taps free, or 4 of 9 when N = 3. An edit to a corner must
            // therefore be made in all four corners, and the sum balanced elsewhere: a 3 by 3
            // kernel with eight taps of -1 sums to 0 with a centre of 8 and to 9 with a centre of
            // 17.
            if (kernel[r][c] != kernel[N - 1 - r][c] || kernel[r][c] != kernel[r][N - 1 - c]) {
                return false;
            }
        }
    }
    return true;
}

// Both parameters share N, so kernels of different sizes do not compile. The relation holds in
// either direction, so swapping the arguments gives the same answer.
template <class T, std::size_t N>
constexpr bool is_transpose(const T (&kernel)[N][N], const T (&transpose)[N][N]) {
    for (std::size_t r = 0; r < N; ++r) {
        for (std::size_t c = 0; c < N; ++c) {
            // The tap at [0][1] of one kernel must equal the tap at [1][0] of the other, while the
            // diagonal must be the same in both. Moving an edit from kernel5_a to kernel5_b
            // therefore means swapping row and column, not copying the rows.
            if (transpose[r][c] != kernel[c][r]) {
                return false;
            }
        }
    }
    return true;
}

/* Strictly ascending values. */
template <class T, std::size_t N>
constexpr bool ascends(const T (&values)[N]) {
    // The search looks for the first neighbours where the left value is greater than or equal to
    // the right one, and finding none gives the end. For 1, 2, 2 it stops at the pair 2, 2 and the
    // result is false, so repeated values fail here, unlike in the is_sorted checks on the step
    // curves.
    return std::ranges::adjacent_find(values, std::ranges::greater_equal{}) == std::ranges::end(values);
}

// Used on the step curve values after scaling by 64, to tell whether they are multiples of 1/64.
// Scaling by a power of two only moves the exponent, so it adds no rounding that could hide a
// wrong value: 0.5 becomes 32 and passes, while 0.01 becomes about 0.64 and fails.
constexpr bool is_whole(float v) {
    // The cast drops the fraction, so 1.5 comes back as 1.0 and differs, while -3.0 comes back
    // unchanged. The value must fit in a long long; one that does not has no defined conversion
    // and stops the constant evaluation, which also fails the build.
    return v == static_cast<float>(static_cast<long long>(v));
}

/* f0 above f1 and i0 above i1. */
constexpr bool leads_strictly_down(const float_int_quad& q) {
    // Both pairs must fall, and a tie in either one is enough to fail.
    return q.f0 > q.f1 && q.i0 > q.i1;
}

/* Whether the predicate holds for both records of the section. */
template <class Predicate>
constexpr bool both_records(const sections::edge_kernel_section& s, Predicate holds) {
    // The predicate takes a whole edge_kernel_record. The result does not say which of the two
    // records failed, so after a failed assert both need to be looked at.
    return holds(s.edge_kernels_first) && holds(s.edge_kernels_second);
}

// Here the predicate takes a single edge_band, not a record, and must hold in the bands of both
// records.
template <class Predicate>
constexpr bool every_band(const sections::edge_kernel_section& s, Predicate holds) {
    // The outer lambda adapts the band predicate to both_records by running it over the bands of
    // one record. Capturing by reference is enough because the lambda is used up before every_band
    // returns.
    return both_records(s, [&](const edge_kernel_record& r) { return std::ranges::all_of(r.bands, holds); });
}

// The kernels and parameters compared here must be edited in both records together. The kernel5_a,
// kernel5_b and bands members are left out, so those may differ between the first and the second
// record, as long as each record meets the other edge kernel checks.
constexpr bool records_share_fixed_kernels(const sections::edge_kernel_section& s) {
    const edge_kernel_record& first = s.edge_kernels_first;
    const edge_kernel_record& second = s.edge_kernels_second;
    return first.kernel_param == second.kernel_param && same_bytes(first.kernel3_a, second.kernel3_a) &&
           same_bytes(first.kernel3_b, second.kernel3_b) &&
           same_bytes(first.kernel_scales, second.kernel_scales) && first.band_param == second.band_param;
}

/* Each even-indexed byte below the byte after it. */
constexpr bool pairs_ascend(const std::uint8_t (&pairs)[BYTE_RANGE_BYTES]) {
    // The step of 2 keeps the pairs apart: 10, 20, 5, 6 passes because 20 and 5 belong to
    // different pairs and are never compared. The array length must be even, as an odd one would
    // make the last step read past the end, which a constant expression does not allow.
    for (std::size_t i = 0; i < BYTE_RANGE_BYTES; i += 2) {
        // Equal bytes fail too, so a pair cannot shrink to a single value. Only byte_ranges_a goes
        // through this check; byte_ranges_b is covered because it must equal byte_ranges_a.
        if (pairs[i] >= pairs[i + 1]) {
            return false;
        }
    }
    return true;
}

// The counterpart of every_band for the window section, with a predicate that takes one
// window_group.
template <class Predicate>
constexpr bool every_group(const sections::window_section& s, Predicate holds) {
    return std::ranges::all_of(s.window_groups, holds);
}

// Only the run inside step_bytes has to rise. The bytes before it are not checked here, and the
// last byte of the array has its own check that it is zero.
constexpr bool step_run_rises(const sections::window_section& s) {
    // The assert message names this run as bytes 5..24, which is 20 points. If
    // STEP_BYTES_RUN_FIRST or STEP_CURVE_POINTS changes, that text has to change by hand. The run
    // must stay inside step_bytes, because reading beyond the array is not a constant expression
    // and stops the build.
    const std::uint8_t* run = s.step_bytes + STEP_BYTES_RUN_FIRST;
    // Equal neighbours are allowed, so flat stretches in the curve pass and only a drop fails.
    return std::is_sorted(run, run + STEP_CURVE_POINTS);
}

/* The windows, the fixed bytes of window_bytes and the limits do not change between variants. */
constexpr bool same_window_shapes(const sections::window_section& a, const sections::window_section& b) {
    // Groups are matched by index, so the same groups in another order count as a difference.
    for (std::size_t k = 0; k < WINDOW_GROUP_COUNT; ++k) {
        const window_group& ga = a.window_groups[k];
        const window_group& gb = b.window_groups[k];
        // Bytes 2 and 3 of window_bytes are deliberately not compared, so they are what a variant
        // may change among these group members. They must still equal each other, which a separate
        // assert in the macro checks.
        if (!std::ranges::equal(ga.window, gb.window) || ga.window_bytes[0] != gb.window_bytes[0] ||
            ga.window_bytes[1] != gb.window_bytes[1] ||
            !std::ranges::equal(ga.window_limits, gb.window_limits)) {
            return false;
        }
    }
    return true;
}

}  // namespace velsora::checks::kernel_window

namespace velsora::checks {

// Each rule has its own static_assert so that a failed build names the variant and the member.
// Several checks read only record 0 of the float kernels and step curves; they cover record 1
// because another assert requires the two records to be identical, so that assert must stay if the
// others do. The same goes for split_b and twin_set_b, which are tied to their partners. As an
// example of the split rule, 100 and 156 pass because they add up to 256. The last assert has no
// semicolon, as each use supplies it.
#define VELSORA_CHECK_KERNELS_WINDOWS(v)                                                                    \
    static_assert(is_ordered(variants::v.float_kernel_section.float_kernel_bounds),                         \
                  #v ".float_kernel_section.float_kernel_bounds: a start lies above its end");              \
    static_assert(leads_down(variants::v.float_kernel_section.float_kernel_quad),                           \
                  #v ".float_kernel_section.float_kernel_quad: f0 below f1 or i0 below i1");                \
    static_assert(kernel_window::same_bytes(variants::v.float_kernel_section.float_kernel_records[0],       \
                                            variants::v.float_kernel_section.float_kernel_records[1]),      \
                  #v ".float_kernel_section.float_kernel_records: the two records must be identical");      \
    static_assert(kernel_window::kernel_sum(                                                                \
                      variants::v.float_kernel_section.float_kernel_records[0].kernel_a) == 1.0f,           \
                  #v ".float_kernel_records.kernel_a must sum to 1.0");                                     \
    static_assert(kernel_window::kernel_sum(                                                                \
                      variants::v.float_kernel_section.float_kernel_records[0].kernel_b) == 1.0f,           \
                  #v ".float_kernel_records.kernel_b must sum to 1.0");                                     \
    static_assert(kernel_window::is_mirror_symmetric(                                                       \
                      variants::v.float_kernel_section.float_kernel_records[0].kernel_a),                   \
                  #v ".float_kernel_records.kernel_a must be symmetric in rows and columns");               \
    static_assert(kernel_window::is_mirror_symmetric(                                                       \
                      variants::v.float_kernel_section.float_kernel_records[0].kernel_b),                   \
                  #v ".float_kernel_records.kernel_b must be symmetric in rows and columns");               \
    static_assert(variants::v.float_kernel_section.float_kernel_records[0].limit_pair[0] <                  \
                      variants::v.float_kernel_section.float_kernel_records[0].limit_pair[1],               \
                  #v ".float_kernel_records.limit_pair must ascend");                                       \
    static_assert(kernel_window::all_zero(variants::v.float_kernel_section.float_kernel_records[0].pad),    \
                  #v ".float_kernel_records.pad must be zero");                                             \
    static_assert(is_ordered(variants::v.edge_kernel_section.edge_kernel_bounds),                           \
                  #v ".edge_kernel_section.edge_kernel_bounds: a start lies above its end");                \
    static_assert(leads_down(variants::v.edge_kernel_section.edge_kernel_quad),                             \
                  #v ".edge_kernel_section.edge_kernel_quad: f0 below f1 or i0 below i1");                  \
    static_assert(kernel_window::both_records(variants::v.edge_kernel_section,                              \
                                              [](const edge_kernel_record& r) {                             \
                                                  return kernel_window::kernel_sum(r.kernel3_a) == 9;       \
                                              }),                                                           \
                  #v ".edge_kernel_section: kernel3_a must sum to 9");                                      \
    static_assert(kernel_window::both_records(variants::v.edge_kernel_section,                              \
                                              [](const edge_kernel_record& r) {                             \
                                                  return kernel_window::kernel_sum(r.kernel3_b) == 0;       \
                                              }),                                                           \
                  #v ".edge_kernel_section: kernel3_b must sum to 0");                                      \
    static_assert(kernel_window::both_records(variants::v.edge_kernel_section,                              \
                                              [](const edge_kernel_record& r) {                             \
                                                  return kernel_window::kernel_sum(r.kernel5_a) == 0;       \
                                              }),                                                           \
                  #v ".edge_kernel_section: kernel5_a must sum to 0");                                      \
    static_assert(kernel_window::both_records(variants::v.edge_kernel_section,                              \
                                              [](const edge_kernel_record& r) {                             \
                                                  return kernel_window::kernel_sum(r.kernel5_b) == 0;       \
                                              }),                                                           \
                  #v ".edge_kernel_section: kernel5_b must sum to 0");                                      \
    static_assert(kernel_window::both_records(variants::v.edge_kernel_section,                              \
                                              [](const edge_kernel_record& r) {                             \
                                                  return kernel_window::is_mirror_symmetric(r.kernel3_a) && \
                                                         kernel_window::is_mirror_symmetric(r.kernel3_b) && \
                                                         kernel_window::is_mirror_symmetric(r.kernel5_a) && \
                                                         kernel_window::is_mirror_symmetric(r.kernel5_b);   \
                                              }),                                                           \
                  #v                                                                                        \
                  ".edge_kernel_section: kernel3_a, kernel3_b, kernel5_a and kernel5_b must be symmetric "  \
                  "in rows and columns");                                                                   \
    static_assert(kernel_window::both_records(variants::v.edge_kernel_section,                              \
                                              [](const edge_kernel_record& r) {                             \
                                                  return kernel_window::is_transpose(r.kernel5_a,           \
                                                                                     r.kernel5_b);          \
                                              }),                                                           \
                  #v ".edge_kernel_section: kernel5_b must be the transpose of kernel5_a");                 \
    static_assert(kernel_window::both_records(                                                              \
                      variants::v.edge_kernel_section,                                                      \
                      [](const edge_kernel_record& r) { return kernel_window::all_zero(r.pad); }),          \
                  #v ".edge_kernel_section: edge_kernel_record.pad must be zero");                          \
    static_assert(kernel_window::records_share_fixed_kernels(variants::v.edge_kernel_section), #v           \
                  ".edge_kernel_section: edge_kernels_first and edge_kernels_second must share "            \
                  "kernel_param, kernel3_a, kernel3_b, kernel_scales and band_param");                      \
    static_assert(                                                                                          \
        kernel_window::every_band(variants::v.edge_kernel_section,                                          \
                                  [](const edge_band& b) { return b.split_a[0] + b.split_a[1] == 256; }),   \
        #v ".edge_kernel_section: edge_band.split_a must add up to 256");                                   \
    static_assert(kernel_window::every_band(                                                                \
                      variants::v.edge_kernel_section,                                                      \
                      [](const edge_band& b) { return kernel_window::same_bytes(b.split_a, b.split_b); }),  \
                  #v ".edge_kernel_section: edge_band.split_b must equal split_a");                         \
    static_assert(                                                                                          \
        kernel_window::every_band(variants::v.edge_kernel_section,                                          \
                                  [](const edge_band& b) { return b.band_gains[0] == b.band_gains[1]; }),   \
        #v ".edge_kernel_section: edge_band.band_gains must be equal");                                     \
    static_assert(                                                                                          \
        kernel_window::every_band(variants::v.edge_kernel_section,                                          \
                                  [](const edge_band& b) { return kernel_window::all_zero(b.pad); }),       \
        #v ".edge_kernel_section: edge_band.pad must be zero");                                             \
    static_assert(std::ranges::equal(variants::v.twin_float_section.twin_set_a,                             \
                                     variants::v.twin_float_section.twin_set_b),                            \
                  #v ".twin_float_section.twin_set_b must equal twin_set_a");                               \
    static_assert(variants::v.twin_float_section.twin_zero == 0,                                            \
                  #v ".twin_float_section.twin_zero must be zero");                                         \
    static_assert(is_ordered(variants::v.window_section.byte_ranges_a_bounds),                              \
                  #v ".window_section.byte_ranges_a_bounds: a start lies above its end");                   \
    static_assert(is_ordered(variants::v.window_section.byte_ranges_b_bounds),                              \
                  #v ".window_section.byte_ranges_b_bounds: a start lies above its end");                   \
    static_assert(kernel_window::pairs_ascend(variants::v.window_section.byte_ranges_a),                    \
                  #v ".window_section.byte_ranges_a: a lower byte must lie below its upper byte");          \
    static_assert(std::ranges::equal(variants::v.window_section.byte_ranges_a,                              \
                                     variants::v.window_section.byte_ranges_b),                             \
                  #v ".window_section.byte_ranges_b must equal byte_ranges_a");                             \
    static_assert(                                                                                          \
        kernel_window::every_group(variants::v.window_section,                                              \
                                   [](const window_group& g) { return kernel_window::ascends(g.window); }), \
        #v ".window_section: window must be strictly ascending");                                           \
    static_assert(kernel_window::every_group(                                                               \
                      variants::v.window_section,                                                           \
                      [](const window_group& g) { return g.window_bytes[2] == g.window_bytes[3]; }),        \
                  #v ".window_section: window_bytes 2 and 3 must repeat one value");                        \
    static_assert(                                                                                          \
        kernel_window::every_group(                                                                         \
            variants::v.window_section,                                                                     \
            [](const window_group& g) { return g.window_limits[0] == 140 && g.window_limits[1] == 190; }),  \
        #v ".window_section: window_limits must be 140, 190");                                              \
    static_assert(kernel_window::step_run_rises(variants::v.window_section),                                \
                  #v ".window_section: step_bytes 5..24 must be non-decreasing");                           \
    static_assert(variants::v.window_section.step_bytes[STEP_BYTE_COUNT - 1] == 0,                          \
                  #v ".window_section: the last of step_bytes must be zero");                               \
    static_assert(kernel_window::same_window_shapes(variants::default_variant.window_section,               \
                                                    variants::v.window_section),                            \
                  #v                                                                                        \
                  ".window_section.window_groups: window, window_bytes 0 and 1 and window_limits must "     \
                  "agree with the default variant");                                                        \
    static_assert(is_ordered(variants::v.step_curve_section.step_curve_bounds),                             \
                  #v ".step_curve_section.step_curve_bounds: a start lies above its end");                  \
    static_assert(kernel_window::same_bytes(variants::v.step_curve_section.step_curve_records[0],           \
                                            variants::v.step_curve_section.step_curve_records[1]),          \
                  #v ".step_curve_section.step_curve_records: the two records must be identical");          \
    static_assert(std::ranges::is_sorted(variants::v.step_curve_section.step_curve_records[0].curve_a),     \
                  #v ".step_curve_records.curve_a must be non-decreasing");                                 \
    static_assert(std::ranges::is_sorted(variants::v.step_curve_section.step_curve_records[0].curve_b),     \
                  #v ".step_curve_records.curve_b must be non-decreasing");                                 \
    static_assert(std::ranges::is_sorted(variants::v.step_curve_section.step_curve_records[0].curve_c),     \
                  #v ".step_curve_records.curve_c must be non-decreasing");                                 \
    static_assert(std::ranges::all_of(variants::v.step_curve_section.step_curve_records[0].curve_b,         \
                                      [](float f) { return kernel_window::is_whole(f * 64.0f); }),          \
                  #v ".step_curve_records.curve_b must hold multiples of 1/64");                            \
    static_assert(std::ranges::all_of(variants::v.step_curve_section.step_curve_records[0].curve_c,         \
                                      [](std::int16_t c) { return c % 16 == 0; }),                          \
                  #v ".step_curve_records.curve_c must hold multiples of 16")

// For this variant the window shape check compares the section with itself and cannot fail. The
// default variant is the reference for the other five, so changing a window here breaks their
// checks until they are changed in the same way.
VELSORA_CHECK_KERNELS_WINDOWS(default_variant);
// Agreement with the default also makes the variants agree with one another, so no pair of product
// variants needs a window check of its own.
VELSORA_CHECK_KERNELS_WINDOWS(kestrimond_variant);
VELSORA_CHECK_KERNELS_WINDOWS(wendora_variant);
VELSORA_CHECK_KERNELS_WINDOWS(fenwo_variant);
VELSORA_CHECK_KERNELS_WINDOWS(pelta_variant);
// A new variant needs its header included above, a line here and, unless its twin quad may be
// level or rise, a term in the assert below. Nothing collects the variants automatically, so one
// that is left out is not checked by this header.
VELSORA_CHECK_KERNELS_WINDOWS(dask_variant);
#undef VELSORA_CHECK_KERNELS_WINDOWS

/* Only the default variant keeps a twin quad that does not lead strictly down. */
static_assert(
    kernel_window::leads_strictly_down(variants::kestrimond_variant.twin_float_section.twin_quad) &&
        kernel_window::leads_strictly_down(variants::wendora_variant.twin_float_section.twin_quad) &&
        kernel_window::leads_strictly_down(variants::fenwo_variant.twin_float_section.twin_quad) &&
        kernel_window::leads_strictly_down(variants::pelta_variant.twin_float_section.twin_quad) &&
        kernel_window::leads_strictly_down(variants::dask_variant.twin_float_section.twin_quad),
    "twin_float_section.twin_quad: f0 must lie above f1 and i0 above i1 outside the default variant");

}  // namespace velsora::checks
