// The float and edge kernel sections of the six variants. Each distinct
// section is written once, named after the variant that holds it or the
// first of those that share it ("product" where all five product variants
// share it); the variant files pick theirs by name.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "tuning/kernel_sections.h"

namespace velsora::variants::kernel_window {

// ---- float kernels ----

/* The float kernel record of every variant, held twice in each. */
inline constexpr float_kernel_record float_kernels = {
    .kernel_a = {{-0.125f, -0.125f, -0.125f},
                 {-0.125f, 2.0f, -0.125f},
                 {-0.125f, -0.125f, -0.125f}},
    .kernel_b = {{0.109375f, 0.109375f, 0.109375f},
                 {0.109375f, 0.125f, 0.109375f},
                 {0.109375f, 0.109375f, 0.109375f}},
    .limit_pair = {160, 240},
    .byte_pair = {5, 6},
    .pad = {0, 0},
};

inline constexpr sections::float_kernel_section default_float_kernels = {
    .float_kernel_param = 1,
    .float_kernel_bounds = {8.5f, 12.0f, 351, 379},
    .float_kernel_quad = {4.0f, 3.6f, 172, 155},
    .float_kernel_scalars = {0.5f, 4.0f, 2.0f},
    .float_kernel_records = {float_kernels, float_kernels},
};

/* Held by kestrimond, wendora, fenwo, pelta and dask. */
inline constexpr sections::float_kernel_section product_float_kernels = [] {
    sections::float_kernel_section s = default_float_kernels;
    s.float_kernel_bounds = {14.4f, 16.0f, 294, 327};
    s.float_kernel_quad = {2.0f, 1.0f, 163, 147};
    s.float_kernel_scalars[2] = 1.0f;
    return s;
}();

// ---- edge kernels ----

/* The two forms of kernel5_a: the second difference over rows 0, 2, 4 or over rows 1, 2, 3. */
inline constexpr std::int16_t wide_second_difference[KERNEL5_SIDE][KERNEL5_SIDE] = {
    {0, -1, -2, -1, 0},
    {0, 0, 0, 0, 0},
    {0, 2, 4, 2, 0},
    {0, 0, 0, 0, 0},
    {0, -1, -2, -1, 0},
};
inline constexpr std::int16_t compact_second_difference[KERNEL5_SIDE][KERNEL5_SIDE] = {
    {0, 0, 0, 0, 0},
    {0, -1, -2, -1, 0},
    {0, 2, 4, 2, 0},
    {0, -1, -2, -1, 0},
    {0, 0, 0, 0, 0},
};

/* What every edge kernel record holds; the 5x5 kernels and the bands come per record. */
inline constexpr edge_kernel_record edge_kernel_base = {
    .kernel_param = 2,
    .kernel3_a = {{1, 1, 1},
                  {1, 1, 1},
                  {1, 1, 1}},
    .kernel3_b = {{-1, -1, -1},
                  {-1, 8, -1},
                  {-1, -1, -1}},
    .pad = {0, 0},
    .kernel_scales = {0.25f, 0.25f},
    .kernel5_a = {}, /* per record */
    .kernel5_b = {}, /* per record: the transpose of kernel5_a */
    .band_param = 80,
    .bands = {}, /* per record */
};

/* A record of edge_kernel_base with kernel5_a, its transpose as kernel5_b, and the bands. */
constexpr edge_kernel_record edge_kernels(const std::int16_t (&kernel5_a)[KERNEL5_SIDE][KERNEL5_SIDE],
                                          const edge_band (&bands)[EDGE_BAND_COUNT]) {
    edge_kernel_record record = edge_kernel_base;
    for (std::size_t r = 0; r < KERNEL5_SIDE; ++r) {
        for (std::size_t c = 0; c < KERNEL5_SIDE; ++c) {
            record.kernel5_a[r][c] = kernel5_a[r][c];
            record.kernel5_b[c][r] = kernel5_a[r][c];
        }
    }
    std::ranges::copy(bands, record.bands);
    return record;
}

/* A band whose split of 256 starts with split_low, split_b repeating split_a, its two gains one gain. */
constexpr edge_band edge_band_of(std::uint8_t band_level, std::uint8_t split_low, float gain,
                                 std::int32_t band_int) {
    const auto split_high = static_cast<std::uint8_t>(256 - split_low);
    return {
        .band_level = band_level,
        .split_a = {split_low, split_high},
        .split_b = {split_low, split_high},
        .pad = {0, 0, 0},
        .band_gains = {gain, gain},
        .band_int = band_int,
    };
}

/* Each band: band_level, split_a[0], gain, band_int. */
inline constexpr edge_band default_first_bands[EDGE_BAND_COUNT] = {
    edge_band_of(30, 60, 1.1f, 60),
    edge_band_of(10, 40, 1.4f, 30),
    edge_band_of(10, 40, 1.4f, 10),
};
inline constexpr edge_band default_second_bands[EDGE_BAND_COUNT] = {
    edge_band_of(30, 60, 0.35f, 60),
    edge_band_of(10, 40, 1.0f, 10),
    edge_band_of(10, 40, 1.0f, 10),
};
inline constexpr edge_band kestrimond_bands[EDGE_BAND_COUNT] = {
    edge_band_of(30, 60, 0.625f, 552),
    edge_band_of(13, 40, 0.86f, 30),
    edge_band_of(10, 40, 1.0f, 20),
};
inline constexpr edge_band wendora_bands[EDGE_BAND_COUNT] = {
    edge_band_of(20, 50, 0.625f, 25),
    edge_band_of(12, 40, 0.8f, 25),
    edge_band_of(8, 40, 1.0f, 0),
};
inline constexpr edge_band fenwo_bands[EDGE_BAND_COUNT] = {
    edge_band_of(20, 60, 0.1f, 10),
    edge_band_of(0, 40, 1.0f, 0),
    edge_band_of(0, 40, 1.0f, 0),
};

/* The default's two records differ: the second has the compact kernel and bands of its own. */
inline constexpr sections::edge_kernel_section default_edge_kernels = {
    .edge_kernel_param = 1,
    .edge_kernel_bounds = {5.0f, 12.0f, 341, 357},
    .edge_kernel_quad = {2.0f, 1.5f, 189, 170},
    .edge_kernels_first = edge_kernels(wide_second_difference, default_first_bands),
    .edge_kernels_between = 0.9f,
    .edge_kernels_second = edge_kernels(compact_second_difference, default_second_bands),
    .edge_kernel_scalars = {0.5f, 4.0f, 2.0f},
    .edge_kernel_bytes = {50, 10, 30, 15},
    .edge_kernel_tail = 997,
};

/* In the product variants both records are one record. */
inline constexpr sections::edge_kernel_section kestrimond_edge_kernels = {
    .edge_kernel_param = 1,
    .edge_kernel_bounds = {14.4f, 15.68f, 294, 320},
    .edge_kernel_quad = {2.0f, 1.0f, 163, 147},
    .edge_kernels_first = edge_kernels(wide_second_difference, kestrimond_bands),
    .edge_kernels_between = 0.9f,
    .edge_kernels_second = edge_kernels(wide_second_difference, kestrimond_bands),
    .edge_kernel_scalars = {0.25f, 12.0f, 1.0f},
    .edge_kernel_bytes = {50, 10, 30, 15},
    .edge_kernel_tail = 997,
};

/* Held by wendora and dask: kestrimond's with its own quad and bands. */
inline constexpr sections::edge_kernel_section wendora_edge_kernels = [] {
    sections::edge_kernel_section s = kestrimond_edge_kernels;
    s.edge_kernel_quad = {6.0f, 1.5f, 163, 147};
    s.edge_kernels_first = s.edge_kernels_second = edge_kernels(wide_second_difference, wendora_bands);
    return s;
}();

/* Held by fenwo and pelta: kestrimond's with the float kernels' scalars and its own bands. */
inline constexpr sections::edge_kernel_section fenwo_edge_kernels = [] {
    sections::edge_kernel_section s = kestrimond_edge_kernels;
    std::ranges::copy(product_float_kernels.float_kernel_scalars, s.edge_kernel_scalars);
    s.edge_kernels_first = s.edge_kernels_second = edge_kernels(wide_second_difference, fenwo_bands);
    return s;
}();

}  // namespace velsora::variants::kernel_window
