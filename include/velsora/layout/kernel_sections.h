// SPDX-License-Identifier: Apache-2.0
// Float and integer filter kernels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

/* Side of the small and of the large square kernels. */
inline constexpr std::size_t KERNEL3_SIDE = 3;
inline constexpr std::size_t KERNEL5_SIDE = 5;
/* Scalars that follow the bounds of either kernel section. */
inline constexpr std::size_t KERNEL_SCALAR_COUNT = 3;
inline constexpr std::size_t FLOAT_KERNEL_RECORD_COUNT = 2;
inline constexpr std::size_t EDGE_BAND_COUNT = 3;
inline constexpr std::size_t EDGE_KERNEL_BYTE_COUNT = 4;

/**
 * struct float_kernel_record - two 3x3 float kernels and the limits that go
 * with them. Kernels are stored row by row. What the limits and the two
 * bytes control is not known.
 *
 * @kernel_a: high-boost kernel
 * @kernel_b: smoothing kernel
 * @pad:      alignment gap; brings the record to a multiple of four bytes
 */
struct float_kernel_record {
    float kernel_a[KERNEL3_SIDE][KERNEL3_SIDE];
    float kernel_b[KERNEL3_SIDE][KERNEL3_SIDE];
    std::int16_t limit_pair[2];
    std::uint8_t byte_pair[2];
    std::uint8_t pad[2];
};
static_assert(offsetof(float_kernel_record, kernel_b) == 36);
static_assert(offsetof(float_kernel_record, limit_pair) == 72);
static_assert(offsetof(float_kernel_record, byte_pair) == 76);
static_assert(offsetof(float_kernel_record, pad) == 78);
static_assert(sizeof(float_kernel_record) == 80);

/**
 * struct edge_band - one band of an edge kernel record. What the band's
 * integer parameter controls is not known.
 *
 * @band_level: level of the band
 * @split_a:    a split of 256 into two parts
 * @split_b:    a second split of 256 into two parts
 * @pad:        alignment gap; brings @band_gains to a four-byte boundary
 */
struct edge_band {
    std::uint8_t band_level;
    std::uint8_t split_a[2];
    std::uint8_t split_b[2];
    std::uint8_t pad[3];
    float band_gains[2];
    std::int32_t band_int;
};
static_assert(offsetof(edge_band, split_a) == 1);
static_assert(offsetof(edge_band, split_b) == 3);
static_assert(offsetof(edge_band, pad) == 5);
static_assert(offsetof(edge_band, band_gains) == 8);
static_assert(offsetof(edge_band, band_int) == 16);
static_assert(sizeof(edge_band) == 20);

/**
 * struct edge_kernel_record - integer 3x3 and 5x5 kernels with their scales
 * and bands. Kernels are stored row by row. The two int8 kernels lie at odd
 * offsets, packed without a gap. What the record's two integer parameters
 * control is not known.
 *
 * @kernel3_a:     box kernel
 * @kernel3_b:     discrete Laplacian
 * @pad:           alignment gap; brings @kernel_scales to a four-byte boundary
 * @kernel_scales: two scale factors applied with the kernels
 * @kernel5_a:     vertical second difference
 * @kernel5_b:     horizontal second difference
 * @bands:         the bands, in order
 */
struct edge_kernel_record {
    std::int32_t kernel_param;
    std::int8_t kernel3_a[KERNEL3_SIDE][KERNEL3_SIDE];
    std::int8_t kernel3_b[KERNEL3_SIDE][KERNEL3_SIDE];
    std::uint8_t pad[2];
    float kernel_scales[2];
    std::int16_t kernel5_a[KERNEL5_SIDE][KERNEL5_SIDE];
    std::int16_t kernel5_b[KERNEL5_SIDE][KERNEL5_SIDE];
    std::int32_t band_param;
    edge_band bands[EDGE_BAND_COUNT];
};
static_assert(offsetof(edge_kernel_record, kernel3_a) == 4);
static_assert(offsetof(edge_kernel_record, kernel3_b) == 13);
static_assert(offsetof(edge_kernel_record, pad) == 22);
static_assert(offsetof(edge_kernel_record, kernel_scales) == 24);
static_assert(offsetof(edge_kernel_record, kernel5_a) == 32);
static_assert(offsetof(edge_kernel_record, kernel5_b) == 82);
static_assert(offsetof(edge_kernel_record, band_param) == 132);
static_assert(offsetof(edge_kernel_record, bands) == 136);
static_assert(sizeof(edge_kernel_record) == 196);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct float_kernel_section - the float kernels and the set they belong to.
 * What the section's parameter and the three scalars control is not known.
 *
 * @float_kernel_bounds: conditions under which the set applies
 * @float_kernel_quad:   two floats and two integers of the set
 */
struct float_kernel_section {
    std::int32_t float_kernel_param;
    range_bounds float_kernel_bounds;
    float_int_quad float_kernel_quad;
    float float_kernel_scalars[KERNEL_SCALAR_COUNT];
    float_kernel_record float_kernel_records[FLOAT_KERNEL_RECORD_COUNT];
};
static_assert(offsetof(float_kernel_section, float_kernel_bounds) == 4);
static_assert(offsetof(float_kernel_section, float_kernel_quad) == 20);
static_assert(offsetof(float_kernel_section, float_kernel_scalars) == 36);
static_assert(offsetof(float_kernel_section, float_kernel_records) == 48);
static_assert(sizeof(float_kernel_section) == 208);

/**
 * struct edge_kernel_section - the integer edge kernels and their set. What
 * the section's integer parameters, the scalar between the records and the
 * four bytes control is not known.
 *
 * @edge_kernel_bounds:  conditions under which the set applies
 * @edge_kernel_quad:    two floats and two integers of the set
 * @edge_kernel_scalars: three scalars of the same kind as the float kernels'
 */
struct edge_kernel_section {
    std::int32_t edge_kernel_param;
    range_bounds edge_kernel_bounds;
    float_int_quad edge_kernel_quad;
    edge_kernel_record edge_kernels_first;
    float edge_kernels_between;
    edge_kernel_record edge_kernels_second;
    float edge_kernel_scalars[KERNEL_SCALAR_COUNT];
    std::uint8_t edge_kernel_bytes[EDGE_KERNEL_BYTE_COUNT];
    std::int32_t edge_kernel_tail;
};
static_assert(offsetof(edge_kernel_section, edge_kernel_bounds) == 4);
static_assert(offsetof(edge_kernel_section, edge_kernel_quad) == 20);
static_assert(offsetof(edge_kernel_section, edge_kernels_first) == 36);
static_assert(offsetof(edge_kernel_section, edge_kernels_between) == 232);
static_assert(offsetof(edge_kernel_section, edge_kernels_second) == 236);
static_assert(offsetof(edge_kernel_section, edge_kernel_scalars) == 432);
static_assert(offsetof(edge_kernel_section, edge_kernel_bytes) == 444);
static_assert(offsetof(edge_kernel_section, edge_kernel_tail) == 448);
static_assert(sizeof(edge_kernel_section) == 452);

}  // namespace velsora::sections
