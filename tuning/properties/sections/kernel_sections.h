// SPDX-License-Identifier: Apache-2.0
// Properties of the float and edge kernels (include/velsora/layout/kernel_sections.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::kernel_sections {

/* A member of both float kernel records. */
#define VELSORA_FLOAT_KERNEL(member) \
    VELSORA_FIELDS(float_kernel_section.float_kernel_records[i].member, FLOAT_KERNEL_RECORD_COUNT)
// The macro fixes the member and leaves the record as the index, so kernels_a(b, 1) is kernel_a of
// the second record.
inline constexpr auto kernels_a = VELSORA_FLOAT_KERNEL(kernel_a);
inline constexpr auto kernels_b = VELSORA_FLOAT_KERNEL(kernel_b);
inline constexpr auto limit_pairs = VELSORA_FLOAT_KERNEL(limit_pair);
#undef VELSORA_FLOAT_KERNEL
// The join puts kernel_a of both records before kernel_b, so k = 2 is kernel_b of record 0.
// limit_pair stays out because the kernel checks need square arrays.
inline constexpr auto float_kernels = join(kernels_a, kernels_b);
// Each record is a region of its own because the copy rule compares one whole record with the
// other.
inline constexpr auto float_record_0 = VELSORA_REGION(float_kernel_section.float_kernel_records[0]);
inline constexpr auto float_record_1 = VELSORA_REGION(float_kernel_section.float_kernel_records[1]);
inline constexpr auto float_records = fields_of(float_record_0, float_record_1);

/* A member of both edge kernel records, first then second. */
#define VELSORA_EDGE(member)                                           \
    join(VELSORA_FIELD(edge_kernel_section.edge_kernels_first.member), \
         VELSORA_FIELD(edge_kernel_section.edge_kernels_second.member))
inline constexpr auto kernel_params = VELSORA_EDGE(kernel_param);
inline constexpr auto boxes = VELSORA_EDGE(kernel3_a);
inline constexpr auto laplacians = VELSORA_EDGE(kernel3_b);
inline constexpr auto kernel_scales = VELSORA_EDGE(kernel_scales);
inline constexpr auto second_differences = VELSORA_EDGE(kernel5_a);
inline constexpr auto transposes = VELSORA_EDGE(kernel5_b);
inline constexpr auto band_params = VELSORA_EDGE(band_param);
#undef VELSORA_EDGE
#define VELSORA_BANDS(member)                                                                     \
    join(VELSORA_FIELDS(edge_kernel_section.edge_kernels_first.bands[i].member, EDGE_BAND_COUNT), \
         VELSORA_FIELDS(edge_kernel_section.edge_kernels_second.bands[i].member, EDGE_BAND_COUNT))
// The bands of the first record come before those of the second, so k = EDGE_BAND_COUNT is the
// first band of edge_kernels_second.
inline constexpr auto splits_a = VELSORA_BANDS(split_a);
// It must be joined in the same order as splits_a: the check uses one k for both and relies on it
// meaning the same band.
inline constexpr auto splits_b = VELSORA_BANDS(split_b);
inline constexpr auto band_gains = VELSORA_BANDS(band_gains);
#undef VELSORA_BANDS
inline constexpr auto splits = fields_of(splits_a, splits_b);
// These are the members the second edge record must copy from the first. kernel5_a, kernel5_b and
// the bands are not among them, so the two records may differ there.
inline constexpr auto fixed_kernels = fields_of(kernel_params, boxes, laplacians, kernel_scales, band_params);
inline constexpr auto edge_kernels = fields_of(second_differences, transposes);
// The set keeps groups whose kernels differ in element type and side length. It is therefore
// visited with each and a generic lambda and not with a running index.
inline constexpr auto symmetric_kernels =
    set_of(float_kernels, boxes, laplacians, second_differences, transposes);

/* What the second edge record shares with the first: the field of the first record is k = 0. */
inline constexpr std::size_t FIRST = 0;
inline constexpr std::size_t SECOND = 1;
inline constexpr std::int8_t LAPLACIAN_CENTRE = 8;
// The sum needs int: 256 is one more than an unsigned byte can hold.
inline constexpr int BAND_SPLIT = 256;

/* Reports every tap that differs from its mirror image across the centre row or the centre column. */
template <class Group>
constexpr void mirror_symmetric(report& r, const zsl_tuning_block& b, const Group& group) {
    for (std::size_t k = 0; k < group.size(); ++k) {
        const auto& kernel = group(b, k);
        // The side length comes from the array type, so one function serves the 3 by 3 and the 5
        // by 5 kernels. This works because kernel is a reference to the array; a copy through auto
        // would decay to a pointer.
        const std::size_t n = std::size(kernel);
        for (std::size_t row = 0; row < n; ++row) {
            for (std::size_t col = 0; col < n; ++col) {
                // A tap is compared with both mirror images, so one wrong value is reported from
                // several sides. In a 3 by 3 kernel a wrong tap (0, 0) gives findings at cells 0,
                // 2 and 6, that is the corner itself and its two reflections. A tap on a centre
                // line is its own image in that direction.
                if (!(kernel[row][col] == kernel[n - 1 - row][col] &&
                      kernel[row][col] == kernel[row][n - 1 - col]))
                    r.cells(group, k, row * n + col);
            }
        }
    }
}

/* The sum of the taps, in the type they add up in (float for float, int for the integer kernels). */
template <class T, std::size_t N>
constexpr auto kernel_sum(const T (&kernel)[N][N]) {
    // T{} + T{} has the type after integer promotion, so std::int8_t taps add up in int and cannot
    // wrap: nine taps of 127 give 1143. For float the type stays float, and the total carries the
    // rounding of adding the taps row by row.
    decltype(T{} + T{}) total{};
    for (const auto& row : kernel) {
        for (T value : row) total += value;
    }
    return total;
}

/* Reports every kernel of the group whose taps do not add up to the sum. */
template <class Group, class Sum>
constexpr void sum_to(report& r, const zsl_tuning_block& b, const Group& group, Sum expected) {
    for (std::size_t k = 0; k < group.size(); ++k) {
        const auto total = kernel_sum(group(b, k));
        // The comparison is exact, also for float, so taps that sum to 1.0 only approximately are
        // reported. The division of sizes gives the number of taps, 9 or 25. The finding covers
        // the whole kernel from cell 0, because a wrong sum cannot be traced to one tap, and the
        // measured total is passed along.
        if (!(total == expected))
            r.measured(group, k, 0, sizeof(group(b, k)) / sizeof(group(b, k)[0][0]), total);
    }
}

inline constexpr property table[] = {
    {"float kernel records repeat record 0", float_records,
     "float_kernel_records[1] holds the bytes of float_kernel_records[0]", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, float_record_1, float_record_0); }},
    {"float kernels sum to 1", float_kernels.fields,
     "the nine taps of kernel_a, and of kernel_b, sum to exactly 1.0", why::neutral,
     [](const zsl_tuning_block& b, report& r) { sum_to(r, b, float_kernels, 1.0f); }},
    {"kernels are mirror symmetric", symmetric_kernels.fields,
     "every kernel is unchanged by reflecting its rows and by reflecting its columns", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         // The generic lambda is instantiated once for each group type, which lets
         // mirror_symmetric see the real array size of the kernels.
         symmetric_kernels.each([&](const auto& group) { mirror_symmetric(r, b, group); });
     }},
    {"float limit pairs ascend", limit_pairs.fields, "the first limit of limit_pair lies below the second",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < limit_pairs.size(); ++k) {
             // Equal limits are reported as well, since the comparison is strict. The finding
             // names the second limit.
             if (!(limit_pairs(b, k)[0] < limit_pairs(b, k)[1])) r.cells(limit_pairs, k, 1);
         }
     }},
    {"kernel3_a is a box", boxes.fields, "every tap of kernel3_a is 1", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < boxes.size(); ++k) {
             for (std::size_t t = 0; t < KERNEL3_SIDE * KERNEL3_SIDE; ++t) {
                 // t runs over the taps row by row and doubles as the cell index for the report: t
                 // = 5 is row 1, column 2.
                 if (boxes(b, k)[t / KERNEL3_SIDE][t % KERNEL3_SIDE] != 1) r.cells(boxes, k, t);
             }
         }
     }},
    {"kernel3_b is a Laplacian", laplacians.fields,
     "the centre tap of kernel3_b is 8 and the eight others are -1", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < laplacians.size(); ++k) {
             for (std::size_t t = 0; t < KERNEL3_SIDE * KERNEL3_SIDE; ++t) {
                 // The product is taken first: 3 * 3 / 2 is 9 / 2 = 4 in integer division, and
                 // cell 4 is row 1, column 1. This holds for an odd side only.
                 const bool centre = t == KERNEL3_SIDE * KERNEL3_SIDE / 2;
                 if (laplacians(b, k)[t / KERNEL3_SIDE][t % KERNEL3_SIDE] != (centre ? LAPLACIAN_CENTRE : -1))
                     r.cells(laplacians, k, t);
             }
         }
     }},
    {"second differences sum to 0", edge_kernels, "the 25 taps of kernel5_a, and of kernel5_b, sum to 0",
     why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         // The expected value is the int 0 because integer taps are summed in int, so no tolerance
         // is involved.
         sum_to(r, b, second_differences, 0);
         sum_to(r, b, transposes, 0);
     }},
    {"kernel5_b is the transpose of kernel5_a", edge_kernels,
     "tap (r, c) of kernel5_b is tap (c, r) of kernel5_a, and the two kernels differ", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < transposes.size(); ++k) {
             // A kernel that equals its own transpose, an all-zero one for instance, would pass
             // the tap comparison below. This test is what requires the two kernels to differ, and
             // it reports all taps at once.
             if (same_bytes(transposes(b, k), second_differences(b, k)))
                 r.cells(transposes, k, 0, KERNEL5_SIDE * KERNEL5_SIDE);
             for (std::size_t row = 0; row < KERNEL5_SIDE; ++row) {
                 for (std::size_t col = 0; col < KERNEL5_SIDE; ++col) {
                     // The indices are swapped on the right side only: tap (0, 1) of kernel5_b is
                     // held against tap (1, 0) of kernel5_a in the same edge record.
                     if (transposes(b, k)[row][col] != second_differences(b, k)[col][row])
                         r.cells(transposes, k, row * KERNEL5_SIDE + col);
                 }
             }
         }
     }},
    {"edge records share their fixed kernels", fixed_kernels,
     "edge_kernels_second has the kernel_param, kernel3_a, kernel3_b, kernel_scales and band_param of "
     "edge_kernels_first",
     why::copy,
     [](const zsl_tuning_block& b, report& r) {
         // Both sides name the same group and differ in the index alone, the copy first and its
         // source second. A member added to fixed_kernels also needs a call here, as the list does
         // not drive the comparison.
         report_differing(r, b, kernel_params, SECOND, kernel_params, FIRST);
         report_differing(r, b, boxes, SECOND, boxes, FIRST);
         report_differing(r, b, laplacians, SECOND, laplacians, FIRST);
         report_differing(r, b, kernel_scales, SECOND, kernel_scales, FIRST);
         report_differing(r, b, band_params, SECOND, band_params, FIRST);
     }},
    {"band splits add up to 256", splits,
     "the two bytes of split_a add up to 256, and split_b repeats split_a", why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < splits_a.size(); ++k) {
             // The bytes are promoted to int before the addition, so 96 and 160 give 256 and not a
             // wrapped 0. A wrong sum is reported on both bytes, as either could be the one that
             // is off.
             if (splits_a(b, k)[0] + splits_a(b, k)[1] != BAND_SPLIT) r.cells(splits_a, k, 0, 2);
             // split_b only has to match split_a. Its own sum then follows from the test above.
             report_differing(r, b, splits_b, k, splits_a, k);
         }
     }},
    {"band gains are equal", band_gains.fields, "the two band_gains of a band are equal", why::copy,
     [](const zsl_tuning_block& b, report& r) { hold_one_value(r, b, band_gains); }},
};

}  // namespace velsora::properties::kernel_sections
