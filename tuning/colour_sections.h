// Header word, colour matrix sets and colour conversion entries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/elements.h"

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
 * @coef:       coefficients row by row (entries 0..2 row 0, 3..5 row 1,
 *              6..8 row 2); every row sums to 1.0, so grey stays grey; each
 *              diagonal entry is above 1.0 and the largest of its row
 * @tail_words: reserved, zero
 */
struct colour_matrix {
    float coef[COLOUR_MATRIX_COEFS];
    std::uint32_t tail_words[COLOUR_MATRIX_TAIL_WORDS];
};

/**
 * struct colour_matrix_set - two colour matrices and the bounds under which
 * they apply.
 *
 * @bounds:   conditions under which the set applies
 * @matrix_a: first matrix of the set
 * @matrix_b: second matrix of the set; most tunings repeat @matrix_a here
 */
struct colour_matrix_set {
    range_bounds bounds;
    colour_matrix matrix_a;
    colour_matrix matrix_b;
};

/**
 * struct chroma_luma_entry - one chroma and luma conversion.
 *
 * @chroma_coef:   chroma coefficients in four pairs (0, 1), (2, 3), (4, 5),
 *                 (6, 7); all zero where the chroma is a constant
 * @chroma_offset: chroma offsets Cb, Cr; 128, 128 is neutral
 * @luma_coef:     weights of R, G and B in the luma, summing to 1.0 (or
 *                 negated, summing to -1.0, in an inverting entry)
 * @luma_offset:   added to the weighted luma sum: 0, or 255 when inverting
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
 *          from R, G and B in that order; a zero coefficient is +0.0
 * @offset: signed offsets added to the Y, Cb and Cr rows
 * @pad:    zero; brings the entry to a multiple of four bytes
 */
struct ycbcr_matrix_entry {
    float matrix[YCBCR_COEFS];
    std::int16_t offset[YCBCR_ROWS];
    std::uint16_t pad;
};

static_assert(sizeof(colour_matrix) == 44 && alignof(colour_matrix) == 4,
              "colour_matrix must be 44 bytes, 4-aligned");
static_assert(offsetof(colour_matrix, tail_words) == 36,
              "colour_matrix.tail_words follow the nine coefficients");
static_assert(sizeof(colour_matrix_set) == 104, "colour_matrix_set must be 104 bytes");
static_assert(offsetof(colour_matrix_set, matrix_a) == 16, "colour_matrix_set.matrix_a follows the bounds");
static_assert(offsetof(colour_matrix_set, matrix_b) == 60, "colour_matrix_set.matrix_b follows matrix_a");
static_assert(sizeof(chroma_luma_entry) == 52 && alignof(chroma_luma_entry) == 4,
              "chroma_luma_entry must be 52 bytes, 4-aligned");
static_assert(offsetof(chroma_luma_entry, chroma_offset) == 32, "chroma_luma_entry.chroma_offset at +32");
static_assert(offsetof(chroma_luma_entry, luma_coef) == 36, "chroma_luma_entry.luma_coef at +36");
static_assert(offsetof(chroma_luma_entry, luma_offset) == 48, "chroma_luma_entry.luma_offset at +48");
static_assert(sizeof(ycbcr_matrix_entry) == 44 && alignof(ycbcr_matrix_entry) == 4,
              "ycbcr_matrix_entry must be 44 bytes, 4-aligned");
static_assert(offsetof(ycbcr_matrix_entry, offset) == 36, "ycbcr_matrix_entry.offset at +36");
static_assert(offsetof(ycbcr_matrix_entry, pad) == 42, "ycbcr_matrix_entry.pad at +42");

}  // namespace velsora

namespace velsora::sections {

/*
 * header_word - first word of the block: 0x0205 in bits 0..15; bits 16..23
 * are 1 in the default tuning, else 0; bits 24..31 zero.
 */
using header_word = std::uint32_t;

/**
 * struct colour_matrix_sets - the colour matrix sets.
 *
 * @sets: set 0 and set 1; every tuning repeats set 0 in set 1
 */
struct colour_matrix_sets {
    colour_matrix_set sets[COLOUR_MATRIX_SET_COUNT];
};

/* Reserved word behind the colour matrix sets; zero. */
using matrix_sets_tail = std::uint32_t;

/**
 * struct chroma_luma_sets - the chroma-luma conversion list and its bounds.
 *
 * @chroma_luma_bounds:    conditions under which the list applies
 * @chroma_luma_entries_a: entries 0..8
 * @chroma_luma_factor:    a factor that sits between entries 8 and 9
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

static_assert(sizeof(colour_matrix_sets) == 208, "colour_matrix_sets must be 208 bytes");
static_assert(offsetof(chroma_luma_sets, chroma_luma_entries_a) == 16,
              "chroma_luma_entries_a follow the bounds");
static_assert(offsetof(chroma_luma_sets, chroma_luma_factor) == 484, "chroma_luma_factor follows entry 8");
static_assert(offsetof(chroma_luma_sets, chroma_luma_entries_b) == 488,
              "chroma_luma_entries_b follow the factor");
static_assert(sizeof(chroma_luma_sets) == 696, "chroma_luma_sets must be 696 bytes");
static_assert(sizeof(ycbcr_matrices) == 572, "ycbcr_matrices must be 572 bytes");

}  // namespace velsora::sections
