// SPDX-License-Identifier: Apache-2.0
// Properties of the header word, the colour matrices and the colour conversion
// entries (include/velsora/layout/colour_sections.h).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::colour_sections {

// Groups the cells of the header word, the colour matrices and the conversion entries, and checks
// them through two tables of properties. A group called with a block and an index k gives its k-th
// field, and the same group and k go to the report, so that a finding names the cells just read.
// In a picked group k counts the picked entries, not the entries of the block. Several properties
// only hold one entry against entry 0; whether entry 0 itself is right is left to the properties
// that look at its values.
inline constexpr auto header = VELSORA_FIELD(header_word);
/* The four matrices: matrix_a of sets 0 and 1, then matrix_b of sets 0 and 1. */
inline constexpr auto coefs =
    join(VELSORA_FIELDS(colour_matrix_sets.sets[i].matrix_a.coef, COLOUR_MATRIX_SET_COUNT),
         VELSORA_FIELDS(colour_matrix_sets.sets[i].matrix_b.coef, COLOUR_MATRIX_SET_COUNT));
// The region spans the whole set, so the bounds of a set must repeat along with its two matrices.
inline constexpr auto set_0 = VELSORA_REGION(colour_matrix_sets.sets[0]);
inline constexpr auto set_1 = VELSORA_REGION(colour_matrix_sets.sets[1]);
inline constexpr auto both_sets = fields_of(set_0, set_1);

/* The chroma-luma entries 0..12: entries_a 0..8, then entries_b. */
#define VELSORA_CHROMA_LUMA(member)                                                               \
    join(VELSORA_FIELDS(chroma_luma_sets.chroma_luma_entries_a[i].member, CHROMA_LUMA_ENTRIES_A), \
         VELSORA_FIELDS(chroma_luma_sets.chroma_luma_entries_b[i].member, CHROMA_LUMA_ENTRIES_B))
// The join puts entries_a first, so k is the entry number: 8 is the last of entries_a and 9 the
// first of entries_b. The checks and picks that name an entry by its number rest on this order.
inline constexpr auto chroma_coefs = VELSORA_CHROMA_LUMA(chroma_coef);
inline constexpr auto chroma_offsets = VELSORA_CHROMA_LUMA(chroma_offset);
inline constexpr auto luma_coefs = VELSORA_CHROMA_LUMA(luma_coef);
inline constexpr auto luma_offsets = VELSORA_CHROMA_LUMA(luma_offset);
#undef VELSORA_CHROMA_LUMA
inline constexpr auto luma = fields_of(luma_coefs, luma_offsets);

/* Chroma-luma entries whose chroma is a constant: no chroma coefficient. */
inline constexpr auto constant_chroma = pick(chroma_coefs, {5, 6, 8});
/* The one chroma-luma entry whose chroma pairs are tuned apart. */
inline constexpr std::size_t UNEVEN_CHROMA_ENTRY = 1;
/* Entry 0, and entry 7 that turns colours upside down: its luma is 255 minus the ordinary one. */
inline constexpr auto inverted_chroma = pick(chroma_coefs, {0, 7});
inline constexpr auto inverted_luma = pick(luma_coefs, {0, 7});
// Entry 7 stands alone here and has index 0, while it has index 1 in the two groups above.
inline constexpr auto inverted_luma_offset = pick(luma_offsets, {7});
inline constexpr auto inverted_entry = fields_of(inverted_chroma, inverted_luma, inverted_luma_offset);
// Negated weights turn a luma of 200 into -200; adding 255 brings it to 55.
inline constexpr std::int32_t INVERTED_LUMA_OFFSET = 255;
/* Entry 0, and entry 9 that repeats it, the first behind chroma_luma_factor. */
inline constexpr std::size_t ENTRY_BEHIND_FACTOR = CHROMA_LUMA_ENTRIES_A;
// Kept as a set of four groups, because the check goes through them one at a time with each().
// Every pick names entry 0 first, which makes it the pattern for the other.
inline constexpr auto repeated_entry =
    set_of(pick(chroma_coefs, {0, ENTRY_BEHIND_FACTOR}), pick(chroma_offsets, {0, ENTRY_BEHIND_FACTOR}),
           pick(luma_coefs, {0, ENTRY_BEHIND_FACTOR}), pick(luma_offsets, {0, ENTRY_BEHIND_FACTOR}));

inline constexpr auto ycbcr = VELSORA_FIELDS(ycbcr_matrices.entries[i].matrix, CONVERSION_ENTRY_COUNT);
inline constexpr auto ycbcr_offsets =
    VELSORA_FIELDS(ycbcr_matrices.entries[i].offset, CONVERSION_ENTRY_COUNT);
inline constexpr auto zero_coefs = fields_of(chroma_coefs, ycbcr);
/* Entry 0 of the ycbcr list alone, and with entry 7 as in the chroma-luma list. */
inline constexpr auto neutral_matrix = pick(ycbcr, {0});
inline constexpr auto neutral_offsets = pick(ycbcr_offsets, {0});
inline constexpr auto neutral_entry = fields_of(neutral_matrix, neutral_offsets);
inline constexpr auto inverted_ycbcr = pick(ycbcr, {0, 7});
inline constexpr auto inverted_ycbcr_offset = pick(ycbcr_offsets, {7});
// Entry 7 alone again: index 0 here, index 1 in inverted_ycbcr.
inline constexpr auto inverted_ycbcr_entry = fields_of(inverted_ycbcr, inverted_ycbcr_offset);
/* Entry 0, the ordinary conversion, and the entries that repeat it. */
inline constexpr auto ordinary_ycbcr = pick(ycbcr, {0, 1, 2, 3, 4, 9, 10, 11, 12});
// This list must name the same entries as the one above, since matrices and offsets are checked by
// separate calls. Entries 5 to 8 are absent and so may differ from entry 0.
inline constexpr auto ordinary_ycbcr_offsets = pick(ycbcr_offsets, {0, 1, 2, 3, 4, 9, 10, 11, 12});
inline constexpr auto ordinary_ycbcr_entries = fields_of(ordinary_ycbcr, ordinary_ycbcr_offsets);

// Weights are compared with these for exact equality, so a block must hold the very floats these
// decimals round to; 0.2991 is already a breach.
inline constexpr float BT601_LUMA[LUMA_COEF_COUNT] = {0.299f, 0.587f, 0.114f};
// The rounding allowance comes on top of the 0.0001, so that a row whose decimals sum to exactly
// 1.0001 does not fail merely because of how its floats are stored.
inline constexpr double ROW_SUM_TOLERANCE = 0.0001 + FLOAT_ROUNDING;

/* Sum of values [first, first + count). */
template <class Values>
constexpr double sum(const Values& values, std::size_t first, std::size_t count) {
    // Adding in double keeps the rounding of the additions themselves far below the tolerances.
    // The caller must keep first + count within the values.
    double total = 0.0;
    for (std::size_t i = first; i < first + count; ++i) total += values[i];
    return total;
}

/* Whether the first three values are the BT.601 luma weights as stored, or all three negated. */
template <class Values>
constexpr bool is_luma(const Values& weights) {
    // The first pass looks for the ordinary weights and the second for the negated ones. All three
    // must match within one pass, so a mix of signs is no luma.
    for (float sign : {1.0f, -1.0f}) {
        bool equal = true;
        for (std::size_t i = 0; i < LUMA_COEF_COUNT; ++i) equal = equal && weights[i] == sign * BT601_LUMA[i];
        // Once all three match, the sum is that of the constants: 0.299 + 0.587 + 0.114 = 1, or -1
        // in the second pass.
        if (equal && distance(sum(weights, 0, LUMA_COEF_COUNT), sign) <= FLOAT_ROUNDING) return true;
    }
    return false;
}

// An entry gives the name, the fields it speaks for, the rule in words, the reason and the check.
// For the properties in block_properties, names_fit() stops the build at a name of 48 characters
// or more.
inline constexpr property table[] = {
    {"header word", header.fields, "bits 0..15 hold 0x0205, bits 16..23 are 0 or 1 and bits 24..31 zero",
     why::one_spelling,
     [](const zsl_tuning_block& b, report& r) {
         const std::uint32_t word = header(b, 0);
         // 0x00000205 and 0x00010205 pass; 0x00020205 fails on bits 16..23 and 0x01000205 on the
         // top byte.
         if ((word & 0xFFFFu) != 0x0205u || ((word >> 16) & 0xFFu) > 1 || (word >> 24) != 0)
             r.cells(header, 0, 0);
     }},
    {"matrix rows sum to 1", coefs.fields,
     "the three coefficients of each row of coef sum to 1.0 within 0.0001, so grey stays grey", why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < coefs.size(); ++k) {
             for (std::size_t row = 0; row < COLOUR_MATRIX_ROWS; ++row) {
                 // The matrix is square, so the row count also serves as the row length: rows
                 // start at 0, 3 and 6.
                 const std::size_t first = row * COLOUR_MATRIX_ROWS;
                 const double row_sum = sum(coefs(b, k), first, COLOUR_MATRIX_ROWS);
                 // A row of 1.5, -0.3, -0.2 sums to 1.0 and passes; with -0.1 as its last value it
                 // sums to 1.1 and is reported along with that sum.
                 if (!(distance(row_sum, 1.0) <= ROW_SUM_TOLERANCE))
                     r.measured(coefs, k, first, COLOUR_MATRIX_ROWS, row_sum);
             }
         }
     }},
    {"matrix set 1 repeats set 0", both_sets,
     "colour_matrix_sets[1] holds the bytes of colour_matrix_sets[0]", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, set_1, set_0); }},
    {"luma is the BT.601 luma", luma,
     "luma_coef holds 0.299, 0.587, 0.114 with luma_offset 0, or all three negated with luma_offset 255",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < luma_coefs.size(); ++k) {
             const auto& weights = luma_coefs(b, k);
             if (!is_luma(weights)) r.cells(luma_coefs, k, 0, LUMA_COEF_COUNT);
             // The sign of the first weight decides which offset is due, even where the weights
             // have just been reported, so one entry can give two findings.
             if (luma_offsets(b, k) != (weights[0] < 0.0f ? INVERTED_LUMA_OFFSET : 0))
                 r.cells(luma_offsets, k, 0);
         }
     }},
    {"zero coefficients are +0.0", zero_coefs, "no chroma or ycbcr coefficient is stored as -0.0",
     why::one_spelling,
     [](const zsl_tuning_block& b, report& r) {
         // The bits are compared because -0.0 == 0.0 is true for floats; 0x80000000 is the pattern
         // of -0.0.
         const auto positive = [](float c) { return std::bit_cast<std::uint32_t>(c) != 0x80000000u; };
         each_element(r, b, chroma_coefs, positive);
         each_element(r, b, ycbcr, positive);
     }},
    {"chroma pairs are even", chroma_coefs.fields,
     "the two coefficients of each chroma pair (0, 1), (2, 3), (4, 5), (6, 7) are equal, except in entry 1",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < chroma_coefs.size(); ++k) {
             for (std::size_t e = 0; e < CHROMA_COEF_COUNT; e += 2) {
                 // The negated equality also reports a pair that holds a NaN, which equals
                 // nothing. The finding points at the second coefficient of the pair.
                 if (k != UNEVEN_CHROMA_ENTRY && !(chroma_coefs(b, k)[e] == chroma_coefs(b, k)[e + 1]))
                     r.cells(chroma_coefs, k, e + 1);
             }
         }
     }},
    {"constant chroma entries", constant_chroma.fields,
     "entries 5, 6 and 8 have no chroma coefficient: all eight are +0.0", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         // Only the all-zero bit pattern passes, so -0.0 is a breach here too.
         each_element(r, b, constant_chroma, [](float c) { return std::bit_cast<std::uint32_t>(c) == 0; });
     }},
    {"chroma-luma entry 7 inverts entry 0", inverted_entry,
     "entry 7 negates the luma_coef of entry 0 and its chroma pairs 0 and 2, keeps pairs 1 and 3, "
     "and adds luma_offset 255",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t e = 0; e < CHROMA_COEF_COUNT; ++e) {
             // e / 2 is the pair number: e = 0, 1, 4, 5 fall in pairs 0 and 2 and are negated,
             // while e = 2, 3, 6, 7 keep their sign.
             const float sign = (e / 2) % 2 == 0 ? -1.0f : 1.0f;
             // Entry 0 is the pattern, so a mismatch is reported at entry 7 even if it was entry 0
             // that was edited.
             if (!(inverted_chroma(b, 1)[e] == sign * inverted_chroma(b, 0)[e]))
                 r.cells(inverted_chroma, 1, e);
         }
         for (std::size_t e = 0; e < LUMA_COEF_COUNT; ++e) {
             if (!(inverted_luma(b, 1)[e] == -inverted_luma(b, 0)[e])) r.cells(inverted_luma, 1, e);
         }
         if (inverted_luma_offset(b, 0) != INVERTED_LUMA_OFFSET) r.cells(inverted_luma_offset, 0, 0);
     }},
    {"chroma-luma entry 9 repeats entry 0", repeated_entry.fields,
     "entry 9, the first behind chroma_luma_factor, holds the bytes of entry 0", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         repeated_entry.each([&](const auto& group) { repeat_the_first(r, b, group); });
     }},
    {"ycbcr row 0 is the BT.601 luma", ycbcr.fields,
     "row 0 of every matrix holds 0.299, 0.587, 0.114, or all three negated", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < ycbcr.size(); ++k) {
             if (!is_luma(ycbcr(b, k))) r.cells(ycbcr, k, 0, LUMA_COEF_COUNT);
         }
     }},
    {"ycbcr entry 0 keeps grey neutral", neutral_entry,
     "rows 1 and 2 of entry 0 sum to 0 and their offsets are 128, so grey gives Cb = Cr = 128", why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t row = 1; row < YCBCR_ROWS; ++row) {
             // With a row sum of 0, equal R, G and B cancel out whatever their level, and only the
             // offset is left.
             const double row_sum = sum(neutral_matrix(b, 0), row * LUMA_COEF_COUNT, LUMA_COEF_COUNT);
             if (!(distance(row_sum, 0.0) <= FLOAT_ROUNDING))
                 r.measured(neutral_matrix, 0, row * LUMA_COEF_COUNT, LUMA_COEF_COUNT, row_sum);
             // The offsets have one value per row, so the loop checks offsets 1 and 2; offset 0
             // belongs to the luma row and is passed over.
             if (neutral_offsets(b, 0)[row] != NEUTRAL_CHROMA) r.cells(neutral_offsets, 0, row);
         }
     }},
    {"ycbcr entry 7 inverts the luma", inverted_ycbcr_entry,
     "row 0 of entry 7 negates row 0 of entry 0 and its Y offset is 255", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t e = 0; e < LUMA_COEF_COUNT; ++e) {
             if (!(inverted_ycbcr(b, 1)[e] == -inverted_ycbcr(b, 0)[e])) r.cells(inverted_ycbcr, 1, e);
         }
         if (inverted_ycbcr_offset(b, 0)[0] != INVERTED_LUMA_OFFSET) r.cells(inverted_ycbcr_offset, 0, 0);
     }},
    {"ordinary ycbcr entries repeat entry 0", ordinary_ycbcr_entries,
     "entries 1..4 and 9..12 hold the bytes of entry 0, the ordinary conversion", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         // Index 0 of both groups is entry 0, the pattern for the rest, so it must stay first in
         // the pick lists.
         repeat_the_first(r, b, ordinary_ycbcr);
         repeat_the_first(r, b, ordinary_ycbcr_offsets);
     }},
};

/* Figures of the approved matrices: a fitted matrix may depart from them, and approve-tuning accepts it. */
inline constexpr property facts[] = {
    {"matrix diagonals lead their rows", coefs.fields,
     "each diagonal coefficient is above 1.0 and above the other two of its row",
     "today's matrices are mild; a fitted one of a module with strong crosstalk need not be",
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < coefs.size(); ++k) {
             const auto& coef = coefs(b, k);
             for (std::size_t row = 0; row < COLOUR_MATRIX_ROWS; ++row) {
                 // The diagonal lies at 0, 4 and 8.
                 const float diagonal = coef[row * COLOUR_MATRIX_ROWS + row];
                 // Both tests are strict: a diagonal of exactly 1.0 does not lead, nor does one
                 // that another coefficient of its row equals.
                 bool leads = diagonal > 1.0f;
                 for (std::size_t col = 0; col < COLOUR_MATRIX_ROWS; ++col)
                     leads = leads && (col == row || coef[row * COLOUR_MATRIX_ROWS + col] < diagonal);
                 if (!leads) r.cells(coefs, k, row * COLOUR_MATRIX_ROWS + row);
             }
         }
     }},
    {"off-diagonal coefficients in range", coefs.fields,
     "every coefficient off the diagonal lies in -1.205 .. 0.255", why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < coefs.size(); ++k) {
             for (std::size_t e = 0; e < COLOUR_MATRIX_COEFS; ++e) {
                 // With three rows the divisor is 4, which skips the diagonal at e = 0, 4 and 8
                 // and leaves the six coefficients beside it.
                 if (e % (COLOUR_MATRIX_ROWS + 1) != 0 && !within(coefs(b, k)[e], -1.205f, 0.255f))
                     r.cells(coefs, k, e);
             }
         }
     }},
};

}  // namespace velsora::properties::colour_sections
