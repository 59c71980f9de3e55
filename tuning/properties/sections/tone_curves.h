// SPDX-License-Identifier: Apache-2.0
// Properties of the tone curve sets (include/velsora/layout/tone_curves.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::tone_curves {

using sections::TONE_SET_A_CURVE_COUNT;
using sections::TONE_SET_B_CURVE_COUNT;

// Gathers the tone curve fields of the block into groups and lists in a table the rules their
// values must keep. Each row pairs the fields it covers and a reason with a function that reads
// the block through those groups and hands every offending cell to the report, so a block that
// keeps a rule adds nothing. The groups are addressed by position, so the order in which they are
// joined is part of the checks.
inline constexpr auto set_a =
    VELSORA_FIELDS(tone_curve_sets.tone_set_a_curves[i].tone_entries, TONE_SET_A_CURVE_COUNT);
/* B0..B2, the curves that repeat set A, and B3 of set B alone. */
inline constexpr auto set_b_repeated =
    VELSORA_FIELDS(tone_curve_sets.tone_set_b_curves[i].tone_entries, TONE_SET_A_CURVE_COUNT);
// The index is written out because this is the one curve past B0..B2; it has to move if set A ever
// gets another curve.
inline constexpr auto set_b_own = VELSORA_FIELD(tone_curve_sets.tone_set_b_curves[3].tone_entries);
// Ties the two set B groups to the real size of the set: indexes 0..2 and 3 make four curves. A
// fifth curve would otherwise escape every row below.
static_assert(TONE_SET_B_CURVE_COUNT == TONE_SET_A_CURVE_COUNT + 1, "set B adds one curve of its own");
// Joined in order, so k is 0..2 for set A, 3..5 for B0..B2 and 6 for B3.
inline constexpr auto curves = join(set_a, set_b_repeated, set_b_own);
// The end bytes are separate fields from the entries, so the copy rule has to compare them on
// their own.
inline constexpr auto set_a_ends =
    VELSORA_FIELDS(tone_curve_sets.tone_set_a_curves[i].tone_end_byte, TONE_SET_A_CURVE_COUNT);
inline constexpr auto set_b_ends =
    VELSORA_FIELDS(tone_curve_sets.tone_set_b_curves[i].tone_end_byte, TONE_SET_A_CURVE_COUNT);
// A list of fields rather than a group, which is why its row passes it without .fields.
inline constexpr auto set_b_copies = fields_of(set_a, set_a_ends, set_b_repeated, set_b_ends);
// Position 0 is set A and position 1 is set B; the bounds check relies on that order, and
// set_quads follows it too.
inline constexpr auto set_bounds =
    join(VELSORA_FIELD(tone_curve_sets.tone_set_a_bounds), VELSORA_FIELD(tone_curve_sets.tone_set_b_bounds));
inline constexpr auto set_quads =
    join(VELSORA_FIELD(tone_curve_sets.tone_set_a_quad), VELSORA_FIELD(tone_curve_sets.tone_set_b_quad));

/* The largest step from one entry to the next. */
inline constexpr int TONE_STEP_MAX = 2;

inline constexpr property table[] = {
    {"tone curves never fall", curves.fields, "no entry of a tone curve lies below the entry before it",
     why::stepped_along, [](const zsl_tuning_block& b, report& r) { never_fall(r, b, curves); }},
    {"tone curves run from 0 to 255", curves.fields, "entry 0 of every tone curve is 0 and entry 1023 is 255",
     "a tone curve maps black to black and white to white",
     [](const zsl_tuning_block& b, report& r) {
         // The two ends are tested apart, so a curve wrong at both gives two findings. Together
         // with the row above this keeps every entry within 0..255.
         for (std::size_t k = 0; k < curves.size(); ++k) {
             if (curves(b, k)[0] != 0) r.cells(curves, k, 0);
             if (curves(b, k)[TONE_CURVE_ENTRY_COUNT - 1] != TONE_LEVEL_MAX)
                 r.cells(curves, k, TONE_CURVE_ENTRY_COUNT - 1);
         }
     }},
    {"tone curves climb by at most 2", curves.fields,
     "no entry of a tone curve lies more than 2 levels above the entry before it",
     "a steeper step bands the picture",
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < curves.size(); ++k) {
             for (std::size_t e = 1; e < TONE_CURVE_ENTRY_COUNT; ++e) {
                 // The upper entry of the pair is the one reported: 10 to 12 passes, 10 to 13 is
                 // reported at the 13.
                 if (curves(b, k)[e] - curves(b, k)[e - 1] > TONE_STEP_MAX) r.cells(curves, k, e);
             }
         }
     }},
    {"tone set B repeats set A", set_b_copies, "curves B0..B2 hold the bytes of curves A0..A2", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         // The copy comes first and the original second: findings land on set B and name the set A
         // cell they were compared with. Curves are paired by position, B0 with A0 and so on.
         repeats(r, b, set_b_repeated, set_a);
         repeats(r, b, set_b_ends, set_a_ends);
     }},
    {"tone set B bounds lie within set A bounds", set_bounds.fields,
     "neither range of tone_set_b_bounds reaches outside that of tone_set_a_bounds", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         const range_bounds& a = set_bounds(b, 0);
         const range_bounds& set_b = set_bounds(b, 1);
         // Equal edges pass, since B may fill the whole of A. The negated comparison also reports
         // a NaN, which a plain greater-than test would let through.
         if (!(a.float_start <= set_b.float_start)) r.member(set_bounds, 1, 0, "float_start");
         if (!(set_b.float_end <= a.float_end)) r.member(set_bounds, 1, 0, "float_end");
         if (!(a.int_start <= set_b.int_start)) r.member(set_bounds, 1, 0, "int_start");
         if (!(set_b.int_end <= a.int_end)) r.member(set_bounds, 1, 0, "int_end");
     }},
    {"tone quads share their integers", set_quads.fields,
     "i0 and i1 of tone_set_b_quad are those of tone_set_a_quad", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         // Only the integers are compared, so this row leaves the other members of the two quads
         // free to differ.
         if (set_quads(b, 1).i0 != set_quads(b, 0).i0) r.member(set_quads, 1, 0, "i0");
         if (set_quads(b, 1).i1 != set_quads(b, 0).i1) r.member(set_quads, 1, 0, "i1");
     }},
};

}  // namespace velsora::properties::tone_curves
