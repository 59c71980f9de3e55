// What every tuning holds true in its header word, colour matrices and
// colour conversion entries; a tuning edit that breaks one fails the build.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "tuning/checks/byte_checks.h"
#include "tuning/checks/decimals.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks::colour {

using decimals::distance;
using decimals::FLOAT_ROUNDING;
using checks::same_bytes;

// Allows 0.0001 on the decimals of a row, plus the rounding of stored floats: a row whose decimals
// sum to exactly 1.0001 may land a hair outside a bare 0.0001 and still has to pass.
inline constexpr double ROW_SUM_TOLERANCE = 0.0001 + FLOAT_ROUNDING;

/* A negative zero would store a set sign bit where the host expects all bits clear. */
template <std::size_t N>
constexpr bool no_negative_zero(const float (&values)[N]) {
    for (float value : values) {
        // The bits are compared because -0.0f == 0.0f is true, so a comparison by value could not
        // tell the two zeros apart.
        if (std::bit_cast<std::uint32_t>(value) == 0x80000000u) {
            return false;
        }
    }
    return true;
}

/* Sum of entries [first, first + count) of a coefficient array. */
template <std::size_t N>
constexpr double sum(const float (&values)[N], std::size_t first, std::size_t count) {
    // Adding in double keeps the additions from bringing in float rounding of their own; what is
    // left is the rounding of each stored coefficient, which FLOAT_ROUNDING covers.
    double total = 0.0;
    // The range has to lie inside the array. In a static_assert a read past entry N - 1 is no
    // constant expression, so a wrong range stops the build instead of giving a sum.
    for (std::size_t i = first; i < first + count; ++i) {
        total += values[i];
    }
    return total;
}

// Bits 16..23 are left free, so tunings may differ there: 0x00370205 passes, while 0x01000205
// fails on its top byte and 0x00000206 on its low half.
constexpr bool header_fields_hold(std::uint32_t word) {
    return (word & 0xFFFFu) == 0x0205u && (word >> 24) == 0;
}

constexpr bool rows_sum_to_one(const colour_matrix& m) {
    for (std::size_t row = 0; row < COLOUR_MATRIX_ROWS; ++row) {
        // The matrix is square and stored row by row, so COLOUR_MATRIX_ROWS is also the row
        // length: row 2 is entries 6..8. A row summing to 1.00005 passes, one summing to 1.0002
        // fails.
        if (distance(sum(m.coef, row * COLOUR_MATRIX_ROWS, COLOUR_MATRIX_ROWS), 1.0) > ROW_SUM_TOLERANCE) {
            return false;
        }
    }
    return true;
}

/* Each diagonal entry above 1.0 and the largest of its row. */
constexpr bool diagonal_dominates(const colour_matrix& m) {
    for (std::size_t row = 0; row < COLOUR_MATRIX_ROWS; ++row) {
        // Row r meets column r at index r * 3 + r, so the diagonal is entries 0, 4 and 8.
        const float diagonal = m.coef[row * COLOUR_MATRIX_ROWS + row];
        // Written as a negated comparison so that NaN, which compares false with everything, fails
        // too. A diagonal of exactly 1.0 also fails.
        if (!(diagonal > 1.0f)) {
            return false;
        }
        for (std::size_t col = 0; col < COLOUR_MATRIX_ROWS; ++col) {
            // A tie is refused as well: next to a diagonal of 1.5 another 1.5 in the row fails.
            // The negation again turns a NaN coefficient into a failure.
            if (col != row && !(m.coef[row * COLOUR_MATRIX_ROWS + col] < diagonal)) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool off_diagonal_in_range(const colour_matrix& m) {
    for (std::size_t row = 0; row < COLOUR_MATRIX_ROWS; ++row) {
        for (std::size_t col = 0; col < COLOUR_MATRIX_ROWS; ++col) {
            const float coef = m.coef[row * COLOUR_MATRIX_ROWS + col];
            // Both limits are allowed values. They are float literals, so a coefficient written as
            // -1.205 or 0.255 is stored as the very same float and passes. The diagonal is skipped
            // because diagonal_dominates wants it above 1.
            if (col != row && (coef < -1.205f || coef > 0.255f)) {
                return false;
            }
        }
    }
    return true;
}

// Tests matrix_a and matrix_b of each set on their own, so a tuning whose second matrix differs
// from the first is held to the same rules in both. Stops at the first matrix that fails.
template <class Predicate>
constexpr bool every_matrix(const sections::colour_matrix_sets& s, Predicate holds) {
    for (const colour_matrix_set& set : s.sets) {
        if (!holds(set.matrix_a) || !holds(set.matrix_b)) {
            return false;
        }
    }
    return true;
}

// Covers the bounds of the matrix sets; the chroma-luma list has a single bounds member, which
// VELSORA_CHECK_COLOUR passes to is_ordered directly.
constexpr bool bounds_ordered(const sections::colour_matrix_sets& s) {
    for (const colour_matrix_set& set : s.sets) {
        if (!is_ordered(set.bounds)) {
            return false;
        }
    }
    return true;
}

// Gives every_matrix a plain function to take: all_zero is a template on the array length and
// cannot be passed by its name alone.
constexpr bool tail_words_zero(const colour_matrix& m) {
    return checks::all_zero(m.tail_words);
}

constexpr bool matrix_b_repeats_a(const sections::colour_matrix_sets& s) {
    for (const colour_matrix_set& set : s.sets) {
        // Compares the whole matrix, tail_words included, byte by byte, so 0.0 against -0.0 counts
        // as a difference although the values are equal.
        if (!same_bytes(set.matrix_a, set.matrix_b)) {
            return false;
        }
    }
    return true;
}

// Not the opposite of matrix_b_repeats_a: every set must differ here, so with one set repeated and
// the other not, both functions return false.
constexpr bool matrix_b_differs_from_a(const sections::colour_matrix_sets& s) {
    for (const colour_matrix_set& set : s.sets) {
        if (same_bytes(set.matrix_a, set.matrix_b)) {
            return false;
        }
    }
    return true;
}

// Lets callers count through the list as if it were one array, although chroma_luma_factor splits
// it in two: index 8 is the last of entries_a, index 9 is entries_b[0]. The index must be below
// CONVERSION_ENTRY_COUNT; it is not checked here. The result refers into s.
constexpr const chroma_luma_entry& chroma_luma_entry_at(const sections::chroma_luma_sets& s, std::size_t i) {
    return i < CHROMA_LUMA_ENTRIES_A ? s.chroma_luma_entries_a[i]
                                     : s.chroma_luma_entries_b[i - CHROMA_LUMA_ENTRIES_A];
}

/* The first three weights are 0.299, 0.587, 0.114 as stored, or all three negated. */
template <std::size_t N>
constexpr bool is_bt601_luma(const float (&weights)[N]) {
    constexpr float luma[LUMA_COEF_COUNT] = {0.299f, 0.587f, 0.114f};
    // Both flags run over all three weights, so a mix of signs such as 0.299, -0.587, 0.114 clears
    // both and fails. They cannot both stay true, since no weight is zero.
    bool plain = true;
    bool negated = true;
    for (std::size_t i = 0; i < LUMA_COEF_COUNT; ++i) {
        plain = plain && weights[i] == luma[i];
        negated = negated && weights[i] == -luma[i];
    }
    // The weights were matched exactly as floats; the sum then confirms that they add up to 1, or
    // to -1 when negated. Only the first three values are read, so the same test serves a
    // luma_coef and row 0 of a nine-entry matrix.
    return (plain || negated) &&
           distance(sum(weights, 0, LUMA_COEF_COUNT), plain ? 1.0 : -1.0) <= FLOAT_ROUNDING;
}

/* Luma offset 0 with the plain weights, 255 with the negated ones. */
constexpr bool luma_offset_matches(const chroma_luma_entry& e) {
    // The sign of the first weight stands for all three, which holds because luma_is_bt601 is
    // asserted on the same entries: 0.299 asks for offset 0, -0.299 for 255.
    return e.luma_offset == (e.luma_coef[0] < 0.0f ? 255 : 0);
}

constexpr bool every_chroma_luma_entry(const sections::chroma_luma_sets& s,
                                       bool (*holds)(const chroma_luma_entry&)) {
    // Runs over both parts of the split list, so a rule passed in here also reaches the entries
    // behind the factor.
    for (std::size_t i = 0; i < CONVERSION_ENTRY_COUNT; ++i) {
        if (!holds(chroma_luma_entry_at(s, i))) {
            return false;
        }
    }
    return true;
}

constexpr bool luma_is_bt601(const chroma_luma_entry& e) {
    return is_bt601_luma(e.luma_coef);
}

// Looks at chroma_coef alone; a zero in luma_coef is already excluded by luma_is_bt601.
constexpr bool chroma_coef_not_negative_zero(const chroma_luma_entry& e) {
    return no_negative_zero(e.chroma_coef);
}

/* The two members of each chroma pair equal, in every entry but `except`. */
constexpr bool chroma_pairs_equal(const sections::chroma_luma_sets& s, std::size_t except) {
    for (std::size_t i = 0; i < CONVERSION_ENTRY_COUNT; ++i) {
        const chroma_luma_entry& e = chroma_luma_entry_at(s, i);
        // Pairs are neighbours: 0 and 1, 2 and 3, up to 6 and 7. The step of two needs
        // CHROMA_COEF_COUNT to be even, or the last read would pass the end.
        for (std::size_t pair = 0; pair < CHROMA_COEF_COUNT; pair += 2) {
            if (i != except && e.chroma_coef[pair] != e.chroma_coef[pair + 1]) {
                return false;
            }
        }
    }
    return true;
}
// One past the last index, so the loop in chroma_pairs_equal never meets it and no entry is
// exempted.
inline constexpr std::size_t NO_ENTRY = CONVERSION_ENTRY_COUNT;

/* Entries [first, first + count) stored as +0.0, every bit clear. */
template <std::size_t N>
constexpr bool positive_zeros(const float (&values)[N], std::size_t first, std::size_t count) {
    for (std::size_t i = first; i < first + count; ++i) {
        // Any set bit fails, so -0.0 is refused here along with every nonzero value.
        if (std::bit_cast<std::uint32_t>(values[i]) != 0) {
            return false;
        }
    }
    return true;
}

constexpr bool chroma_all_zero(const chroma_luma_entry& e) {
    return positive_zeros(e.chroma_coef, 0, CHROMA_COEF_COUNT);
}

/* Entries 5, 6 and 8 give constant chroma: no chroma coefficient at all. */
constexpr bool constant_chroma_entries(const sections::chroma_luma_sets& s) {
    // Only the coefficients are tested; the chroma_offset of these entries is left unchecked.
    return chroma_all_zero(chroma_luma_entry_at(s, 5)) && chroma_all_zero(chroma_luma_entry_at(s, 6)) &&
           chroma_all_zero(chroma_luma_entry_at(s, 8));
}

/* Entry 7 inverts: luma 255 minus the ordinary one, chroma pairs 0 and 2 negated, 1 and 3 kept. */
constexpr bool inverting_entry(const sections::chroma_luma_sets& s) {
    const chroma_luma_entry& e = chroma_luma_entry_at(s, 7);
    // The reference is the one shared ordinary entry, not another entry of the tuning under test,
    // so changing it affects entry 7 of every tuning.
    const chroma_luma_entry& o = variants::ordinary_chroma_luma;
    for (std::size_t i = 0; i < CHROMA_COEF_COUNT; ++i) {
        // i / 2 is the pair number: coefficients 0, 1, 4 and 5 are negated, 2, 3, 6 and 7 are
        // kept.
        const bool negated_pair = (i / 2) % 2 == 0;
        // Compared by value on purpose: an ordinary coefficient of 0.0 negates to -0.0, which
        // equals the +0.0 that chroma_coef_not_negative_zero demands. A comparison of bytes would
        // make the two rules contradict each other.
        if (e.chroma_coef[i] != (negated_pair ? -o.chroma_coef[i] : o.chroma_coef[i])) {
            return false;
        }
    }
    for (std::size_t i = 0; i < LUMA_COEF_COUNT; ++i) {
        if (e.luma_coef[i] != -o.luma_coef[i]) {
            return false;
        }
    }
    return e.luma_offset == 255;
}

// Takes any callable, so VELSORA_CHECK_COLOUR can pass lambdas that pick one member of the entry.
template <class Predicate>
constexpr bool every_ycbcr_entry(const sections::ycbcr_matrices& s, Predicate holds) {
    for (const ycbcr_matrix_entry& e : s.entries) {
        if (!holds(e)) {
            return false;
        }
    }
    return true;
}

/* Rows 1 and 2 of the ordinary conversion sum to 0: grey gives Cb = Cr = 128. */
constexpr bool chroma_rows_balance(const ycbcr_matrix_entry& m) {
    // Entries 3..5 are the Cb row and 6..8 the Cr row. Only float rounding is allowed, not the
    // wider ROW_SUM_TOLERANCE. offset[0] is not looked at.
    return distance(sum(m.matrix, 3, 3), 0.0) <= FLOAT_ROUNDING &&
           distance(sum(m.matrix, 6, 3), 0.0) <= FLOAT_ROUNDING && m.offset[1] == NEUTRAL_CHROMA &&
           m.offset[2] == NEUTRAL_CHROMA;
}

constexpr bool chroma_rows_zero(const ycbcr_matrix_entry& m) {
    // Starts after the three luma weights and covers the remaining six coefficients, which must
    // have every bit clear.
    return positive_zeros(m.matrix, LUMA_COEF_COUNT, YCBCR_COEFS - LUMA_COEF_COUNT);
}

/*
 * In the product tunings entry 7 is the ordinary entry negated with offsets
 * 255, 128, 128: the ordinary conversion of 255 minus each component.
 */
constexpr bool inverts_ordinary(const ycbcr_matrix_entry& m) {
    const ycbcr_matrix_entry& o = variants::ordinary_ycbcr;
    for (std::size_t i = 0; i < YCBCR_COEFS; ++i) {
        // By value again, so that a zero stored as +0.0 matches the negated ordinary zero.
        if (m.matrix[i] != -o.matrix[i]) {
            return false;
        }
    }
    // Luma needs 255 because its row sums to 1: grey 200 gives -200 + 255 = 55, the ordinary luma
    // of 55. The chroma rows sum to 0, so the 255 cancels out there and their offset stays at
    // NEUTRAL_CHROMA.
    return m.offset[0] == 255 && m.offset[1] == NEUTRAL_CHROMA && m.offset[2] == NEUTRAL_CHROMA;
}

// The special indices are the same as in the chroma-luma list: 5, 6 and 8 without chroma, 7
// inverted.
constexpr bool product_special_entries(const sections::ycbcr_matrices& s) {
    return chroma_rows_zero(s.entries[5]) && chroma_rows_zero(s.entries[6]) &&
           chroma_rows_zero(s.entries[8]) && inverts_ordinary(s.entries[7]);
}

}  // namespace velsora::checks::colour

namespace velsora::checks {

// Checked once, on the shared entry itself. inverts_ordinary compares against this entry and
// relies on its chroma rows summing to 0.
static_assert(colour::chroma_rows_balance(variants::ordinary_ycbcr),
              "ordinary_ycbcr: the Cb and Cr rows must sum to 0 around offset 128");

/* pair_exception: the chroma-luma entry whose chroma pairs may differ, or colour::NO_ENTRY. */
#define VELSORA_CHECK_COLOUR(v, pair_exception)                                                             \
    static_assert(colour::header_fields_hold(variants::v.header_word),                                      \
                  #v ".header_word: bits 0..15 must hold 0x0205 and bits 24..31 zero");                     \
    static_assert(colour::every_matrix(variants::v.colour_matrix_sets, colour::rows_sum_to_one),            \
                  #v ".colour_matrix_sets: every coef row must sum to 1 within 0.0001");                    \
    static_assert(colour::every_matrix(variants::v.colour_matrix_sets, colour::diagonal_dominates),         \
                  #v ".colour_matrix_sets: every coef diagonal must exceed 1 and lead its row");            \
    static_assert(colour::every_matrix(variants::v.colour_matrix_sets, colour::off_diagonal_in_range),      \
                  #v ".colour_matrix_sets: off-diagonal coef must lie in -1.205..0.255");                   \
    static_assert(colour::every_matrix(variants::v.colour_matrix_sets, colour::tail_words_zero),            \
                  #v ".colour_matrix_sets: tail_words must be zero");                                       \
    static_assert(colour::bounds_ordered(variants::v.colour_matrix_sets),                                   \
                  #v ".colour_matrix_sets: bounds must be ordered");                                        \
    static_assert(                                                                                          \
        colour::same_bytes(variants::v.colour_matrix_sets.sets[0], variants::v.colour_matrix_sets.sets[1]), \
        #v ".colour_matrix_sets: set 1 must repeat set 0");                                                 \
    static_assert(variants::v.matrix_sets_tail == 0, #v ".matrix_sets_tail must be zero");                  \
    static_assert(is_ordered(variants::v.chroma_luma_sets.chroma_luma_bounds),                              \
                  #v ".chroma_luma_sets.chroma_luma_bounds must be ordered");                               \
    static_assert(colour::every_chroma_luma_entry(variants::v.chroma_luma_sets, colour::luma_is_bt601),     \
                  #v ".chroma_luma_sets: luma_coef must be the BT.601 weights or their negation");          \
    static_assert(                                                                                          \
        colour::every_chroma_luma_entry(variants::v.chroma_luma_sets, colour::luma_offset_matches),         \
        #v ".chroma_luma_sets: luma_offset must be 0, or 255 with negated weights");                        \
    static_assert(colour::every_chroma_luma_entry(variants::v.chroma_luma_sets,                             \
                                                  colour::chroma_coef_not_negative_zero),                   \
                  #v ".chroma_luma_sets: a zero chroma_coef must be stored as +0.0");                       \
    static_assert(colour::chroma_pairs_equal(variants::v.chroma_luma_sets, pair_exception),                 \
                  #v ".chroma_luma_sets: the members of each chroma_coef pair must be equal");              \
    static_assert(colour::constant_chroma_entries(variants::v.chroma_luma_sets),                            \
                  #v ".chroma_luma_sets: entries 5, 6 and 8 must have no chroma_coef");                     \
    static_assert(colour::inverting_entry(variants::v.chroma_luma_sets),                                    \
                  #v ".chroma_luma_sets: entry 7 must invert luma and negate chroma pairs 0 and 2");        \
    static_assert(colour::every_ycbcr_entry(                                                                \
                      variants::v.ycbcr_matrices,                                                           \
                      [](const ycbcr_matrix_entry& e) { return colour::is_bt601_luma(e.matrix); }),         \
                  #v ".ycbcr_matrices: matrix row 0 must be the BT.601 weights or their negation");         \
    static_assert(colour::every_ycbcr_entry(                                                                \
                      variants::v.ycbcr_matrices,                                                           \
                      [](const ycbcr_matrix_entry& e) { return colour::no_negative_zero(e.matrix); }),      \
                  #v ".ycbcr_matrices: a zero matrix coefficient must be stored as +0.0");                  \
    static_assert(colour::every_ycbcr_entry(variants::v.ycbcr_matrices,                                     \
                                            [](const ycbcr_matrix_entry& e) { return e.pad == 0; }),        \
                  #v ".ycbcr_matrices: pad must be zero")

// A tuning is checked only if it has a line here. Its name goes into each message through #v, so a
// failed build tells which tuning broke the rule. The semicolon ends the last static_assert of the
// macro.
VELSORA_CHECK_COLOUR(default_variant, colour::NO_ENTRY);
VELSORA_CHECK_COLOUR(kestrimond_variant, colour::NO_ENTRY);
VELSORA_CHECK_COLOUR(wendora_variant, colour::NO_ENTRY);
// Entry 1 is exempt from the equal-pairs rule alone; the other chroma-luma rules still hold for
// it, and the pairs of all other entries must match.
VELSORA_CHECK_COLOUR(fenwo_variant, 1);
VELSORA_CHECK_COLOUR(pelta_variant, 1);
VELSORA_CHECK_COLOUR(dask_variant, colour::NO_ENTRY);
#undef VELSORA_CHECK_COLOUR

/* Only kestrimond tunes a second matrix of its own. */
static_assert(colour::matrix_b_differs_from_a(variants::kestrimond_variant.colour_matrix_sets),
              "kestrimond_variant.colour_matrix_sets: matrix_b must differ from matrix_a");
// The tunings share one assertion, so its message does not tell which of them failed. A new tuning
// has to be added here, or to the check above if its second matrix differs.
static_assert(colour::matrix_b_repeats_a(variants::default_variant.colour_matrix_sets) &&
                  colour::matrix_b_repeats_a(variants::wendora_variant.colour_matrix_sets) &&
                  colour::matrix_b_repeats_a(variants::fenwo_variant.colour_matrix_sets) &&
                  colour::matrix_b_repeats_a(variants::pelta_variant.colour_matrix_sets) &&
                  colour::matrix_b_repeats_a(variants::dask_variant.colour_matrix_sets),
              "colour_matrix_sets: matrix_b must repeat matrix_a in every tuning but kestrimond");

/* The product tunings keep the luma and give constant or mirrored chroma in entries 5 to 8. */
static_assert(colour::product_special_entries(variants::product_ycbcr_matrices),
              "product_ycbcr_matrices: entries 5, 6, 8 must have zero chroma rows and entry 7 invert");

}  // namespace velsora::checks
