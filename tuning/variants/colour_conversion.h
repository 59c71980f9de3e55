// The colour conversion entries the tunings share, and the bounds that the
// product tunings give their colour matrices and chroma-luma list.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/zsl_tuning_block.h"

namespace velsora::variants {

inline constexpr range_bounds product_colour_bounds = {14.4f, 16.0f, 294, 327};

/* The ordinary chroma-luma entry: BT.601 luma, chroma around neutral. */
inline constexpr chroma_luma_entry ordinary_chroma_luma = {
    .chroma_coef = {0.5f, 0.5f, -0.338f, -0.338f, 0.5f, 0.5f, -0.162f, -0.162f},
    .chroma_offset = {NEUTRAL_CHROMA, NEUTRAL_CHROMA},
    .luma_coef = {0.299f, 0.587f, 0.114f},
    .luma_offset = 0,
};

/* Luma 255 minus the ordinary one; the first and third chroma pairs negated. */
inline constexpr chroma_luma_entry inverting_chroma_luma = {
    .chroma_coef = {-0.5f, -0.5f, -0.338f, -0.338f, -0.5f, -0.5f, -0.162f, -0.162f},
    .chroma_offset = {NEUTRAL_CHROMA, NEUTRAL_CHROMA},
    .luma_coef = {-0.299f, -0.587f, -0.114f},
    .luma_offset = 255,
};

/* Ordinary luma with the constant chroma cb, cr. */
constexpr chroma_luma_entry constant_chroma_luma(std::int16_t cb, std::int16_t cr) {
    chroma_luma_entry entry = ordinary_chroma_luma;
    for (float& coef : entry.chroma_coef) {
        coef = 0.0f;
    }
    entry.chroma_offset[0] = cb;
    entry.chroma_offset[1] = cr;
    return entry;
}

/*
 * The chroma-luma list: ordinary entries around the constant-chroma entries
 * 5, 6 and 8 and the inverting entry 7. The tunings differ in the bounds and
 * in the chroma of entry 6.
 */
constexpr sections::chroma_luma_sets chroma_luma_list(const range_bounds& bounds, std::int16_t entry6_cb,
                                                      std::int16_t entry6_cr) {
    constexpr chroma_luma_entry ordinary = ordinary_chroma_luma;
    return {
        .chroma_luma_bounds = bounds,
        .chroma_luma_entries_a = {ordinary, ordinary, ordinary, ordinary, ordinary,
                                  constant_chroma_luma(NEUTRAL_CHROMA, NEUTRAL_CHROMA),
                                  constant_chroma_luma(entry6_cb, entry6_cr), inverting_chroma_luma,
                                  constant_chroma_luma(160, 80)},
        .chroma_luma_factor = 1.1f,
        .chroma_luma_entries_b = {ordinary, ordinary, ordinary, ordinary},
    };
}

/* The ordinary matrix entry: full-range BT.601 RGB to YCbCr. */
inline constexpr ycbcr_matrix_entry ordinary_ycbcr = {
    .matrix = {0.299f, 0.587f, 0.114f,
               -0.1687f, -0.3313f, 0.5f,
               0.5f, -0.4187f, -0.0813f},
    .offset = {0, NEUTRAL_CHROMA, NEUTRAL_CHROMA},
    .pad = 0,
};

/* The ordinary luma in all three rows, each row with its own offset. */
constexpr ycbcr_matrix_entry luma_in_every_row(std::int16_t y, std::int16_t cb, std::int16_t cr) {
    ycbcr_matrix_entry entry = ordinary_ycbcr;
    for (std::size_t row = 1; row < YCBCR_ROWS; ++row) {
        for (std::size_t col = 0; col < LUMA_COEF_COUNT; ++col) {
            entry.matrix[row * LUMA_COEF_COUNT + col] = ordinary_ycbcr.matrix[col];
        }
    }
    entry.offset[0] = y;
    entry.offset[1] = cb;
    entry.offset[2] = cr;
    return entry;
}

/* The ordinary luma and the constant chroma cb, cr. */
constexpr ycbcr_matrix_entry luma_with_constant_chroma(std::int16_t cb, std::int16_t cr) {
    ycbcr_matrix_entry entry = ordinary_ycbcr;
    for (std::size_t i = LUMA_COEF_COUNT; i < YCBCR_COEFS; ++i) {
        entry.matrix[i] = 0.0f;
    }
    entry.offset[1] = cb;
    entry.offset[2] = cr;
    return entry;
}

/* Every coefficient of the entry negated, with new offsets. */
constexpr ycbcr_matrix_entry negated_ycbcr(const ycbcr_matrix_entry& source, std::int16_t y, std::int16_t cb,
                                           std::int16_t cr) {
    ycbcr_matrix_entry entry = source;
    for (float& coef : entry.matrix) {
        coef = -coef;
    }
    entry.offset[0] = y;
    entry.offset[1] = cb;
    entry.offset[2] = cr;
    return entry;
}

/*
 * The matrix list of the product tunings: the ordinary conversion but for
 * entries 5 to 8, which keep the luma and give constant chroma (5, 6, 8) or
 * the conversion of the inverted input (7: 255 minus each component).
 */
inline constexpr sections::ycbcr_matrices product_ycbcr_matrices = {.entries = {
    ordinary_ycbcr,
    ordinary_ycbcr,
    ordinary_ycbcr,
    ordinary_ycbcr,
    ordinary_ycbcr,
    luma_with_constant_chroma(NEUTRAL_CHROMA, NEUTRAL_CHROMA),
    luma_with_constant_chroma(110, 140),
    negated_ycbcr(ordinary_ycbcr, 255, NEUTRAL_CHROMA, NEUTRAL_CHROMA),
    luma_with_constant_chroma(160, 80),
    ordinary_ycbcr,
    ordinary_ycbcr,
    ordinary_ycbcr,
    ordinary_ycbcr,
}};

}  // namespace velsora::variants
