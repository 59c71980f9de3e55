// SPDX-License-Identifier: Apache-2.0
// Properties of the two falloff sections and their records (include/velsora/layout/falloff_sections.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::falloff_sections {

// A group constant such as this one names cells of the tuning block. Called with a block and an
// index it yields the field itself, and the checks hand the same group to the report, so a finding
// points at the cell that was read. A group of one field is read with index 0.
inline constexpr auto a_bounds = VELSORA_FIELD(falloff_section_a.falloff_a_bounds);
inline constexpr auto a_bytes = VELSORA_FIELD(falloff_section_a.falloff_a_bytes);
inline constexpr auto wide_bounds = VELSORA_FIELD(falloff_section_a.falloff_a_wide_bounds);
// fields_of gathers groups of different types to state which cells a rule covers. The check does
// not read through it but goes through a_bounds and wide_bounds.
inline constexpr auto bounds_of_a = fields_of(a_bounds, wide_bounds);

/* A member of the three records of falloff_section_a. */
#define VELSORA_RECORDS(member) \
    VELSORA_FIELDS(falloff_section_a.falloff_a_records[i].member, FALLOFF_RECORD_COUNT)
/* probes[p](block, record) is the parameter group probe_p of the record. */
#define VELSORA_PROBES(member)                                                                            \
    std::array {                                                                                          \
        VELSORA_RECORDS(probe_0.member), VELSORA_RECORDS(probe_1.member), VELSORA_RECORDS(probe_2.member) \
    }
inline constexpr auto spans = VELSORA_PROBES(span);
inline constexpr auto span_params = VELSORA_PROBES(span_param);
inline constexpr auto span_f0 = VELSORA_PROBES(span_f0);
inline constexpr auto span_f1 = VELSORA_PROBES(span_f1);
#undef VELSORA_PROBES
// These members sit in the record itself and not in a probe group, so the record index alone
// selects one.
inline constexpr auto unit_pairs = VELSORA_RECORDS(unit_pair);
inline constexpr auto falloff_curves = VELSORA_RECORDS(falloff_curve);
inline constexpr auto dip_curves = VELSORA_RECORDS(dip_curve);
#undef VELSORA_RECORDS
// The joined group has one running index, probe after probe: with three records, k = 4 is probe_1
// of record 1. It serves the rule that treats all spans alike.
inline constexpr auto all_spans = join(spans[0], spans[1], spans[2]);
// This group only states the covered cells. The check reads span_params instead, because it needs
// the probe and the record as separate indices.
inline constexpr auto all_span_params = join(span_params[0], span_params[1], span_params[2]);
// The two floats have different ranges, so their check walks span_f0 and span_f1 separately and
// uses this list for coverage only.
inline constexpr auto span_floats =
    fields_of(join(span_f0[0], span_f0[1], span_f0[2]), join(span_f1[0], span_f1[1], span_f1[2]));

// Whole records are taken as regions so that the copy rule covers all their bytes at once,
// including the members that no typed rule reads.
inline constexpr auto a_records = VELSORA_REGION(falloff_section_a.falloff_a_records);
inline constexpr auto b_records = VELSORA_REGION(falloff_section_b.falloff_b_records);
inline constexpr auto both_records = fields_of(a_records, b_records);
inline constexpr auto b_bounds = VELSORA_FIELD(falloff_section_b.falloff_b_bounds);
inline constexpr auto b_quad = VELSORA_FIELD(falloff_section_b.falloff_b_quad);
// The two fields that must agree on whether falloff_section_b is on or off.
inline constexpr auto b_switch = fields_of(b_bounds, b_quad);

/* The second span value lies this far above the first: a narrow group, or a wide one. */
inline constexpr int NARROW_SPAN = 16;
// A rise between the two kinds, 17 to 47, fits neither and is reported.
inline constexpr int WIDE_SPAN_LOW = 48;
inline constexpr int WIDE_SPAN_HIGH = 60;
/* span_param of record 0, and the other value records 1 and 2 may take. */
inline constexpr std::int32_t SPAN_PARAM = 2256;
// The check accepts this value only for a record index above 0.
inline constexpr std::int32_t NARROW_SPAN_PARAM = 2416;
/* The entries that hold 1.0 at the start of a falloff curve: at least 3, at most 12. */
inline constexpr std::size_t FLAT_LOW = 3;
// Both limits are compared with a count of leading 1.0 entries, which is also the index of the
// first entry that differs from 1.0.
inline constexpr std::size_t FLAT_HIGH = 12;
// The two limits of the last entry are used in facts and not in table: a curve that ends elsewhere
// departs from the approved figures but breaks no rule of the layout.
inline constexpr float FALLOFF_LAST_LOW = 0.007484f;
inline constexpr float FALLOFF_LAST_HIGH = 0.229519f;
// Unlike the limits for the last entry of a dip curve, these two for its lowest entry belong to a
// rule in table.
inline constexpr float DIP_LOW_LOW = -1.0f;
inline constexpr float DIP_LOW_HIGH = -0.960993f;
inline constexpr float DIP_LAST_LOW = -0.123736f;
inline constexpr float DIP_LAST_HIGH = -0.026069f;
/* The entries at which a dip curve may have its lowest value. */
inline constexpr std::size_t DIP_LOW_FIRST = 1;
// Entry 0 is no candidate, since the curve has to fall from it to entry 1. The search includes
// this last index.
inline constexpr std::size_t DIP_LOW_LAST = 2;

// An entry gives a short name, the cells it covers, the rule as a sentence, the reason for it and
// the check. A check returns nothing: it stays silent where the rule holds and adds findings to
// the report where it does not. The sentences are plain text and are not built from the constants,
// so a changed limit has to be changed in both places. No check relies on another having passed.
inline constexpr property table[] = {
    {"falloff bytes are equal", a_bytes.fields, "the two falloff_a_bytes are equal", why::copy,
     [](const zsl_tuning_block& b, report& r) { hold_one_value(r, b, a_bytes); }},
    {"wide bounds open below the falloff bounds", bounds_of_a,
     "falloff_a_wide_bounds holds two identical bounds with the float_end and int_end of falloff_a_bounds "
     "and an int_start below its int_start",
     why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         const range_bounds& narrow = a_bounds(b, 0);
         const auto& wide = wide_bounds(b, 0);
         for (std::size_t e = 0; e < FALLOFF_A_WIDE_BOUNDS_COUNT; ++e) {
             if (!(wide[e].float_end == narrow.float_end)) r.member(wide_bounds, 0, e, "float_end");
             if (wide[e].int_end != narrow.int_end) r.member(wide_bounds, 0, e, "int_end");
             // The comparison is strict, so a wide bound that starts at the same integer as the
             // narrow one is reported.
             if (!(wide[e].int_start < narrow.int_start)) r.member(wide_bounds, 0, e, "int_start");
             // The byte comparison also covers float_start, which the tests above leave out: it
             // may differ from the narrow bounds but not between the wide ones. Entry 0 is the
             // reference and is skipped.
             if (e > 0 && !same_bytes(wide[e], wide[0])) r.cells(wide_bounds, 0, e);
         }
     }},
    {"spans rise by 16 or by 48 .. 60", all_spans.fields,
     "the second value of every span lies 16 above the first, or 48 .. 60 above it in a wide group",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < all_spans.size(); ++k) {
             // For example, a span of 32, 48 rises by 16 and one of 32, 84 by 52, and both pass. A
             // span of 32, 64 rises by 32 and is reported at its second value. A falling span
             // gives a negative rise and fails too.
             const int rise = all_spans(b, k)[1] - all_spans(b, k)[0];
             if (rise != NARROW_SPAN && !within(rise, WIDE_SPAN_LOW, WIDE_SPAN_HIGH))
                 r.cells(all_spans, k, 1);
         }
     }},
    {"span params follow the record", all_span_params.fields,
     "the three groups of a record share span_param: 2256 in record 0, 2256 or 2416 in records 1 and 2",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t rec = 0; rec < FALLOFF_RECORD_COUNT; ++rec) {
             // Probe 0 is the reference for its record. If it alone is off but holds an allowed
             // value, the findings land on probes 1 and 2.
             const std::int32_t first = span_params[0](b, rec);
             for (std::size_t p = 0; p < span_params.size(); ++p) {
                 const std::int32_t param = span_params[p](b, rec);
                 const bool allowed = param == SPAN_PARAM || (rec > 0 && param == NARROW_SPAN_PARAM);
                 // Both conditions are needed. In record 1 the values 2416, 2416, 2256 are all
                 // allowed, yet the third differs from probe 0 and is reported. In record 0 three
                 // equal values of 2416 agree with each other but are not allowed there.
                 if (!allowed || param != first) r.cells(span_params[p], rec, 0);
             }
         }
     }},
    {"unit pairs are 1.0", unit_pairs.fields, "both values of every unit_pair are 1.0", why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         each_element(r, b, unit_pairs, [](float v) { return v == 1.0f; });
     }},
    {"falloff curves fall from 1.0", falloff_curves.fields,
     "entry 0 of every falloff curve is 1.0 and no entry lies above the one before it", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < falloff_curves.size(); ++k) {
             const auto& curve = falloff_curves(b, k);
             if (!(curve[0] == 1.0f)) r.cells(falloff_curves, k, 0);
             for (std::size_t e = 1; e < FALLOFF_CURVE_POINTS; ++e) {
                 // Equal neighbours pass, which the run of 1.0 at the start needs. For 1.0, 1.0,
                 // 0.8, 0.9 entry 3 is reported. The negated form also catches a NaN, for which
                 // any ordered comparison is false.
                 if (!(curve[e] <= curve[e - 1])) r.cells(falloff_curves, k, e);
             }
         }
     }},
    {"falloff curves stay above 0", falloff_curves.fields, "every entry of a falloff curve lies above 0",
     "a falloff of 0 or below would black out the signal",
     [](const zsl_tuning_block& b, report& r) {
         // In a falling curve the last entry would be enough to test. Testing each entry keeps
         // this rule independent of the falling one and names the exact cells. A value of exactly
         // 0 fails.
         each_element(r, b, falloff_curves, [](float g) { return g > 0.0f; });
     }},
    {"dip curves stay in -1.0 .. 0", dip_curves.fields, "every entry of a dip curve lies in -1.0 .. below 0",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         // The range is closed at -1.0 and open at 0, so -1.0 passes while 0.0 and -0.0 are
         // reported.
         each_element(r, b, dip_curves, [](float d) { return -1.0f <= d && d < 0.0f; });
     }},
    {"dip curves dip once", dip_curves.fields,
     "a dip curve falls to a single lowest entry, -1.0 .. -0.960993 at entry 1 or 2, and rises strictly "
     "behind it",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < dip_curves.size(); ++k) {
             const auto& curve = dip_curves(b, k);
             // The search looks at entries 1 and 2 only. On a tie the strict comparison keeps
             // entry 1, and the walk below then reports entry 2 because it does not rise.
             std::size_t lowest = DIP_LOW_FIRST;
             for (std::size_t e = DIP_LOW_FIRST + 1; e <= DIP_LOW_LAST; ++e)
                 lowest = curve[e] < curve[lowest] ? e : lowest;
             // Only the depth of the dip is tested here, and its finding lands on the entry chosen
             // above. The shape of the curve is left to the loop that follows.
             if (!within(curve[lowest], DIP_LOW_LOW, DIP_LOW_HIGH)) r.cells(dip_curves, k, lowest);
             for (std::size_t e = 1; e < DIP_CURVE_POINTS; ++e) {
                 // Up to the lowest entry each value must fall, behind it each must rise. A curve
                 // that starts -0.2, -0.6, -0.97, -0.5 has its lowest value at entry 2, so entries
                 // 1 and 2 must fall and entry 3 must rise. A still lower value further back fails
                 // here, since it falls where a rise is required.
                 const bool moves_away = e <= lowest ? curve[e] < curve[e - 1] : curve[e] > curve[e - 1];
                 if (!moves_away) r.cells(dip_curves, k, e);
             }
         }
     }},
    {"falloff_b records repeat falloff_a records", both_records,
     "falloff_b_records hold the bytes of falloff_a_records", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, b_records, a_records); }},
    {"falloff_b is switched off whole", b_switch,
     "falloff_b_quad is all zero exactly where falloff_b_bounds is all zero",
     "half a switched-off section would be read as on",
     [](const zsl_tuning_block& b, report& r) {
         // Each side is true when its field is all zero, so != is true when exactly one of the two
         // is. Both zero and both set pass. The finding names b_quad whichever of the two is the
         // zero one.
         if (same_bytes(b_bounds(b, 0), range_bounds{}) != same_bytes(b_quad(b, 0), float_int_quad{}))
             r.cells(b_quad, 0, 0);
     }},
};

/* Figures of the approved falloff curves: a tuned curve may depart from them, and approve-tuning accepts it.
 */
inline constexpr property facts[] = {
    {"span floats in range", span_floats,
     "span_f0 lies in 0.009061 .. 0.830278 and span_f1 in 0.020247 .. 0.030588", why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         // The outer loop runs over the probes and k over the records. Passing the probe's own
         // group to the report keeps the finding tied to that probe.
         for (const auto& group : span_f0) {
             for (std::size_t k = 0; k < group.size(); ++k) {
                 if (!within(group(b, k), 0.009061f, 0.830278f)) r.cells(group, k, 0);
             }
         }
         for (const auto& group : span_f1) {
             for (std::size_t k = 0; k < group.size(); ++k) {
                 if (!within(group(b, k), 0.020247f, 0.030588f)) r.cells(group, k, 0);
             }
         }
     }},
    {"falloff curves hold 1.0 for 3 to 12 entries", falloff_curves.fields,
     "a falloff curve leaves 1.0 at one of its entries 3 .. 12", why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < falloff_curves.size(); ++k) {
             const auto& curve = falloff_curves(b, k);
             // flat counts the leading entries that are exactly 1.0. The length test in the loop
             // stops it at the end of a curve that never leaves 1.0.
             std::size_t flat = 0;
             while (flat < FALLOFF_CURVE_POINTS && curve[flat] == 1.0f) ++flat;
             // A curve with flat = 2 left 1.0 too early and is reported at entry 2. One with flat
             // = 13 stayed too long and is reported at entry 12, the latest entry at which it
             // should have left. Reporting flat itself would point past the end for a curve of 1.0
             // throughout.
             if (!within(flat, FLAT_LOW, FLAT_HIGH))
                 r.cells(falloff_curves, k, flat < FLAT_LOW ? flat : FLAT_HIGH);
         }
     }},
    {"falloff curves end in 0.007484 .. 0.229519", falloff_curves.fields,
     "the last entry of every falloff curve lies in 0.007484 .. 0.229519", why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < falloff_curves.size(); ++k) {
             // This tests the last entry alone. The course of the curve before it belongs to the
             // rules in table.
             if (!within(falloff_curves(b, k)[FALLOFF_CURVE_POINTS - 1], FALLOFF_LAST_LOW, FALLOFF_LAST_HIGH))
                 r.cells(falloff_curves, k, FALLOFF_CURVE_POINTS - 1);
         }
     }},
    {"dip curves end in -0.123736 .. -0.026069", dip_curves.fields,
     "entry 7 of every dip curve lies in -0.123736 .. -0.026069", why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < dip_curves.size(); ++k) {
             // The last entry is found through DIP_CURVE_POINTS, while the name and sentence of
             // this property spell out entry 7 and the limits.
             if (!within(dip_curves(b, k)[DIP_CURVE_POINTS - 1], DIP_LAST_LOW, DIP_LAST_HIGH))
                 r.cells(dip_curves, k, DIP_CURVE_POINTS - 1);
         }
     }},
};

}  // namespace velsora::properties::falloff_sections
