// SPDX-License-Identifier: Apache-2.0
// Header word, colour matrix sets and colour conversion entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "velsora/layout/elements.h"

namespace velsora {

inline constexpr std::size_t COLOUR_MATRIX_ROWS = 3;
inline constexpr std::size_t COLOUR_MATRIX_COEFS = COLOUR_MATRIX_ROWS * COLOUR_MATRIX_ROWS;
inline constexpr std::size_t COLOUR_MATRIX_TAIL_WORDS = 2;
inline constexpr std::size_t COLOUR_MATRIX_SET_COUNT = 2;

/* Both conversion lists number their entries 0..12 alike. */
inline constexpr std::size_t CONVERSION_ENTRY_COUNT = 13;
/* The chroma-luma list is split by its factor: entries 0..8 in front of it, 9..12 behind. */
inline constexpr std::size_t CHROMA_LUMA_ENTRIES_A = 9;
inline constexpr std::size_t CHROMA_LUMA_ENTRIES_B = CONVERSION_ENTRY_COUNT - CHROMA_LUMA_ENTRIES_A;
inline constexpr std::size_t CHROMA_COEF_COUNT = 8;
inline constexpr std::size_t CHROMA_OFFSET_COUNT = 2;
inline constexpr std::size_t LUMA_COEF_COUNT = 3;
inline constexpr std::size_t YCBCR_ROWS = 3;
inline constexpr std::size_t YCBCR_COEFS = YCBCR_ROWS * LUMA_COEF_COUNT;

/* Neutral chroma: an input of three equal components converts to Cb = Cr = 128. */
inline constexpr std::int16_t NEUTRAL_CHROMA = 128;

/**
 * struct colour_matrix - a 3x3 colour correction matrix.
 *
 * @coef:       coefficients row by row: entries 0..2 row 0, 3..5 row 1,
 *              6..8 row 2; shown in rows of COLOUR_MATRIX_ROWS
 * @tail_words: reserved words behind the coefficients
 */
struct colour_matrix {
    float coef[COLOUR_MATRIX_COEFS];
    std::uint32_t tail_words[COLOUR_MATRIX_TAIL_WORDS];
};

/**
 * struct colour_matrix_set - two colour matrices and the bounds under which
 * they apply. Which of the two the host applies, and when, is not known.
 *
 * @bounds:   conditions under which the set applies
 * @matrix_a: first matrix of the set
 * @matrix_b: second matrix of the set
 */
struct colour_matrix_set {
    range_bounds bounds;
    colour_matrix matrix_a;
    colour_matrix matrix_b;
};

/**
 * struct chroma_luma_entry - one chroma and luma conversion. How the host
 * combines the chroma coefficient pairs with its colour components is not
 * known.
 *
 * @chroma_coef:   chroma coefficients in four pairs (0, 1), (2, 3), (4, 5),
 *                 (6, 7)
 * @chroma_offset: chroma offsets Cb, Cr, in 8-bit levels; NEUTRAL_CHROMA is
 *                 no colour
 * @luma_coef:     weights of R, G and B in the luma
 * @luma_offset:   8-bit level added to the weighted luma sum
 */
struct chroma_luma_entry {
    float chroma_coef[CHROMA_COEF_COUNT];
    std::int16_t chroma_offset[CHROMA_OFFSET_COUNT];
    float luma_coef[LUMA_COEF_COUNT];
    std::int32_t luma_offset;
};

/**
 * struct ycbcr_matrix_entry - an RGB to YCbCr conversion.
 *
 * @matrix: coefficients row by row: row 0 gives Y, row 1 Cb, row 2 Cr, each
 *          from R, G and B in that order; shown in rows of YCBCR_ROWS
 * @offset: signed offsets in 8-bit levels, added to the Y, Cb and Cr rows
 * @pad:    alignment gap; brings the entry to a multiple of four bytes
 */
struct ycbcr_matrix_entry {
    float matrix[YCBCR_COEFS];
    std::int16_t offset[YCBCR_ROWS];
    std::uint16_t pad;
};

static_assert(sizeof(colour_matrix) == 44 && alignof(colour_matrix) == 4);
static_assert(offsetof(colour_matrix, tail_words) == 36);
static_assert(sizeof(colour_matrix_set) == 104);
static_assert(offsetof(colour_matrix_set, matrix_a) == 16);
static_assert(offsetof(colour_matrix_set, matrix_b) == 60);
static_assert(sizeof(chroma_luma_entry) == 52 && alignof(chroma_luma_entry) == 4);
static_assert(offsetof(chroma_luma_entry, chroma_offset) == 32);
static_assert(offsetof(chroma_luma_entry, luma_coef) == 36);
static_assert(offsetof(chroma_luma_entry, luma_offset) == 48);
static_assert(sizeof(ycbcr_matrix_entry) == 44 && alignof(ycbcr_matrix_entry) == 4);
static_assert(offsetof(ycbcr_matrix_entry, offset) == 36);
static_assert(offsetof(ycbcr_matrix_entry, pad) == 42);

}  // namespace velsora

namespace velsora::sections {

/*
 * header_word - first word of the block; what the host derives from it is
 * not known.
 */
using header_word = std::uint32_t;

/**
 * struct colour_matrix_sets - the colour matrix sets.
 */
struct colour_matrix_sets {
    colour_matrix_set sets[COLOUR_MATRIX_SET_COUNT];
};

/* Reserved word behind the colour matrix sets. */
using matrix_sets_tail = std::uint32_t;

/**
 * struct chroma_luma_sets - the chroma-luma conversion list and its bounds.
 * How the host selects an entry of the list is not known.
 *
 * @chroma_luma_bounds:    conditions under which the list applies
 * @chroma_luma_entries_a: entries 0..8
 * @chroma_luma_factor:    a factor between entries 8 and 9; what it scales
 *                         is not known
 * @chroma_luma_entries_b: entries 9..12
 */
struct chroma_luma_sets {
    range_bounds chroma_luma_bounds;
    chroma_luma_entry chroma_luma_entries_a[CHROMA_LUMA_ENTRIES_A];
    float chroma_luma_factor;
    chroma_luma_entry chroma_luma_entries_b[CHROMA_LUMA_ENTRIES_B];
};

/**
 * struct ycbcr_matrices - the RGB to YCbCr conversion list.
 *
 * @entries: entries 0..12, numbered as the chroma-luma list
 */
struct ycbcr_matrices {
    ycbcr_matrix_entry entries[CONVERSION_ENTRY_COUNT];
};

static_assert(sizeof(colour_matrix_sets) == 208);
static_assert(offsetof(chroma_luma_sets, chroma_luma_entries_a) == 16);
static_assert(offsetof(chroma_luma_sets, chroma_luma_factor) == 484);
static_assert(offsetof(chroma_luma_sets, chroma_luma_entries_b) == 488);
static_assert(sizeof(chroma_luma_sets) == 696);
static_assert(sizeof(ycbcr_matrices) == 572);

}  // namespace velsora::sections
