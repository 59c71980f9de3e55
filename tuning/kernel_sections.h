// Float and integer filter kernels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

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
 * with them. Kernels are stored row by row; each is symmetric under
 * reflection of its rows and of its columns.
 *
 * @kernel_a:   high-boost kernel: a centre tap above 1.0 and eight equal
 *              negative taps around it; sums to exactly 1.0
 * @kernel_b:   smoothing kernel: a centre tap and eight equal positive taps
 *              around it; sums to exactly 1.0
 * @limit_pair: two limits, the first below the second
 * @byte_pair:  two small values
 * @pad:        zero; brings the record to a multiple of four bytes
 */
struct float_kernel_record {
    float kernel_a[KERNEL3_SIDE][KERNEL3_SIDE];
    float kernel_b[KERNEL3_SIDE][KERNEL3_SIDE];
    std::int16_t limit_pair[2];
    std::uint8_t byte_pair[2];
    std::uint8_t pad[2];
};
static_assert(offsetof(float_kernel_record, kernel_b) == 36, "float_kernel_record.kernel_b must be at +36");
static_assert(offsetof(float_kernel_record, limit_pair) == 72,
              "float_kernel_record.limit_pair must be at +72");
static_assert(offsetof(float_kernel_record, byte_pair) == 76, "float_kernel_record.byte_pair must be at +76");
static_assert(offsetof(float_kernel_record, pad) == 78, "float_kernel_record.pad must be at +78");
static_assert(sizeof(float_kernel_record) == 80, "float_kernel_record must be 80 bytes");

/**
 * struct edge_band - one band of an edge kernel record.
 *
 * @band_level: level at which the band applies, 0..255
 * @split_a:    a split of 256 into two parts; the two bytes add up to 256
 * @split_b:    the same split again; equal to @split_a
 * @pad:        zero; brings @band_gains to a four-byte boundary
 * @band_gains: two gains of the band, equal to each other
 * @band_int:   integer parameter of the band
 */
struct edge_band {
    std::uint8_t band_level;
    std::uint8_t split_a[2];
    std::uint8_t split_b[2];
    std::uint8_t pad[3];
    float band_gains[2];
    std::int32_t band_int;
};
static_assert(offsetof(edge_band, split_a) == 1, "edge_band.split_a must be at +1");
static_assert(offsetof(edge_band, split_b) == 3, "edge_band.split_b must be at +3");
static_assert(offsetof(edge_band, pad) == 5, "edge_band.pad must be at +5");
static_assert(offsetof(edge_band, band_gains) == 8, "edge_band.band_gains must be at +8");
static_assert(offsetof(edge_band, band_int) == 16, "edge_band.band_int must be at +16");
static_assert(sizeof(edge_band) == 20, "edge_band must be 20 bytes");

/**
 * struct edge_kernel_record - integer 3x3 and 5x5 kernels with their scales
 * and bands. Kernels are stored row by row; each is symmetric under
 * reflection of its rows and of its columns. The two int8 kernels lie at
 * odd offsets, packed without a gap.
 *
 * @kernel_param:  parameter of the record
 * @kernel3_a:     box kernel, every tap 1; sums to 9
 * @kernel3_b:     discrete Laplacian, centre 8 and the other taps -1; sums to 0
 * @pad:           zero; brings @kernel_scales to a four-byte boundary
 * @kernel_scales: two scale factors applied with the kernels
 * @kernel5_a:     vertical second difference: rows weighted -1, 2, -1, each
 *                 such row carrying the weights 1, 2, 1 in columns 1..3;
 *                 sums to 0
 * @kernel5_b:     the transpose of @kernel5_a, a horizontal second difference
 * @band_param:    parameter ahead of the bands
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
static_assert(offsetof(edge_kernel_record, kernel3_a) == 4, "edge_kernel_record.kernel3_a must be at +4");
static_assert(offsetof(edge_kernel_record, kernel3_b) == 13, "edge_kernel_record.kernel3_b must be at +13");
static_assert(offsetof(edge_kernel_record, pad) == 22, "edge_kernel_record.pad must be at +22");
static_assert(offsetof(edge_kernel_record, kernel_scales) == 24,
              "edge_kernel_record.kernel_scales must be at +24");
static_assert(offsetof(edge_kernel_record, kernel5_a) == 32, "edge_kernel_record.kernel5_a must be at +32");
static_assert(offsetof(edge_kernel_record, kernel5_b) == 82, "edge_kernel_record.kernel5_b must be at +82");
static_assert(offsetof(edge_kernel_record, band_param) == 132,
              "edge_kernel_record.band_param must be at +132");
static_assert(offsetof(edge_kernel_record, bands) == 136, "edge_kernel_record.bands must be at +136");
static_assert(sizeof(edge_kernel_record) == 196, "edge_kernel_record must be 196 bytes");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct float_kernel_section - the float kernels and the set they belong to.
 *
 * @float_kernel_param:   parameter of the section
 * @float_kernel_bounds:  conditions under which the set applies
 * @float_kernel_quad:    two floats and two integers of the set; f0 not below
 *                        f1 and i0 not below i1
 * @float_kernel_scalars: three scalars of the set
 * @float_kernel_records: two kernel records, identical to each other
 */
struct float_kernel_section {
    std::int32_t float_kernel_param;
    range_bounds float_kernel_bounds;
    float_int_quad float_kernel_quad;
    float float_kernel_scalars[KERNEL_SCALAR_COUNT];
    float_kernel_record float_kernel_records[FLOAT_KERNEL_RECORD_COUNT];
};
static_assert(offsetof(float_kernel_section, float_kernel_bounds) == 4, "float_kernel_bounds must be at +4");
static_assert(offsetof(float_kernel_section, float_kernel_quad) == 20, "float_kernel_quad must be at +20");
static_assert(offsetof(float_kernel_section, float_kernel_scalars) == 36,
              "float_kernel_scalars must be at +36");
static_assert(offsetof(float_kernel_section, float_kernel_records) == 48,
              "float_kernel_records must be at +48");
static_assert(sizeof(float_kernel_section) == 208, "float_kernel_section must be 208 bytes");

/**
 * struct edge_kernel_section - the integer edge kernels and their set.
 *
 * @edge_kernel_param:    parameter of the section
 * @edge_kernel_bounds:   conditions under which the set applies
 * @edge_kernel_quad:     two floats and two integers of the set; f0 not below
 *                        f1 and i0 not below i1
 * @edge_kernels_first:   first kernel record
 * @edge_kernels_between: scalar between the two records
 * @edge_kernels_second:  second kernel record; shares kernel_param, the 3x3
 *                        kernels, kernel_scales and band_param with the first
 * @edge_kernel_scalars:  three scalars of the same kind as the float kernels'
 * @edge_kernel_bytes:    four small values
 * @edge_kernel_tail:     last parameter of the section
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
static_assert(offsetof(edge_kernel_section, edge_kernel_bounds) == 4, "edge_kernel_bounds must be at +4");
static_assert(offsetof(edge_kernel_section, edge_kernel_quad) == 20, "edge_kernel_quad must be at +20");
static_assert(offsetof(edge_kernel_section, edge_kernels_first) == 36, "edge_kernels_first must be at +36");
static_assert(offsetof(edge_kernel_section, edge_kernels_between) == 232,
              "edge_kernels_between must be at +232");
static_assert(offsetof(edge_kernel_section, edge_kernels_second) == 236,
              "edge_kernels_second must be at +236");
static_assert(offsetof(edge_kernel_section, edge_kernel_scalars) == 432,
              "edge_kernel_scalars must be at +432");
static_assert(offsetof(edge_kernel_section, edge_kernel_bytes) == 444, "edge_kernel_bytes must be at +444");
static_assert(offsetof(edge_kernel_section, edge_kernel_tail) == 448, "edge_kernel_tail must be at +448");
static_assert(sizeof(edge_kernel_section) == 452, "edge_kernel_section must be 452 bytes");

}  // namespace velsora::sections
