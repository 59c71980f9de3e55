// SPDX-License-Identifier: Apache-2.0
// Properties of the mixed scalar parameters (include/velsora/layout/misc_params.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::misc_params {

// Checks the mixed scalar parameters: fixed values, equal runs, repeated records and copies of one
// integer kept in several fields. The groups here name single fields, so they are read with k = 0
// and the position inside the field is passed to the report as the cell. Two entries divide the
// work on the records: one tests the values within a record, the other compares later records with
// record 0.
inline constexpr auto quad_a = VELSORA_FIELD(misc_params.misc_float_quad_a);
inline constexpr auto short_pair_a = VELSORA_FIELD(misc_params.misc_short_pair_a);
inline constexpr auto int_quad = VELSORA_FIELD(misc_params.misc_int_quad);
inline constexpr auto pair_b = VELSORA_FIELD(misc_params.misc_float_pair_b);
inline constexpr auto triple = VELSORA_FIELD(misc_params.misc_float_triple);
inline constexpr auto float_set = VELSORA_FIELD(misc_params.misc_float_set);
// Three fields of different lengths under the same rule, kept as a set so that each is compared
// within itself and not with the others.
inline constexpr auto runs = set_of(pair_b, triple, float_set);
inline constexpr auto records = VELSORA_FIELD(misc_params.misc_records);
inline constexpr auto shorts = VELSORA_FIELD(misc_params.misc_shorts);
inline constexpr auto int_f = VELSORA_FIELD(misc_params.misc_int_f);
inline constexpr auto short_pair_c = VELSORA_FIELD(misc_params.misc_short_pair_c);
// The check reads all three fields, with misc_int_f as the reference and the other two holding its
// copies.
inline constexpr auto int_f_copies = fields_of(shorts, int_f, short_pair_c);
inline constexpr auto output_limits = VELSORA_FIELD(misc_params.misc_limits);
inline constexpr auto pair_c = VELSORA_FIELD(misc_params.misc_float_pair_c);
inline constexpr auto pair_d = VELSORA_FIELD(misc_params.misc_float_pair_d);
inline constexpr auto pair_c_and_d = fields_of(pair_c, pair_d);
inline constexpr auto quad_b = VELSORA_FIELD(misc_params.misc_float_quad_b);

/* The entries of misc_shorts that hold misc_int_f. */
inline constexpr std::size_t SHORTS_HOLDING_INT_F[] = {1, 9};
/* The record whose rec_value_b is its own. */
inline constexpr std::size_t LAST_RECORD = MISC_RECORD_COUNT - 1;
/* 8-bit output ranges: nominal BT.601 luma, and the full range. */
inline constexpr short_limits OUTPUT_RANGES[] = {{16, 235}, {0, 255}};

inline constexpr property table[] = {
    {"misc_float_quad_a holds two equal pairs", quad_a.fields,
     "misc_float_quad_a is (value, 1.0, value, 1.0)", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         const auto& quad = quad_a(b, 0);
         if (!(quad[2] == quad[0])) r.cells(quad_a, 0, 2);
         if (!(quad[1] == 1.0f)) r.cells(quad_a, 0, 1);
         if (!(quad[3] == 1.0f)) r.cells(quad_a, 0, 3);
     }},
    {"misc_short_pair_a ends in 1", short_pair_a.fields, "entry 1 of misc_short_pair_a is 1",
     why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         if (short_pair_a(b, 0)[1] != 1) r.cells(short_pair_a, 0, 1);
     }},
    {"misc_int_quad falls from entry 0 to 3", int_quad.fields,
     "entry 0 of misc_int_quad lies above entries 1 and 2, entry 3 below them", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         const auto& quad = int_quad(b, 0);
         for (std::size_t e : {1, 2}) {
             // Entries 1 and 2 are not compared with each other: 9, 4, 5, 1 passes as well as 9,
             // 5, 4, 1. The outer entry is the one reported, and it can be reported twice if it
             // fails against both middle entries.
             if (!(quad[0] > quad[e])) r.cells(int_quad, 0, 0);
             if (!(quad[3] < quad[e])) r.cells(int_quad, 0, 3);
         }
     }},
    {"misc runs hold one value", runs.fields,
     "the values of misc_float_pair_b, of misc_float_triple and of misc_float_set are equal among themselves",
     why::copy,
     [](const zsl_tuning_block& b, report& r) {
         // The function is generic because the groups of the set have different types.
         runs.each([&](const auto& group) { hold_one_value(r, b, group); });
     }},
    {"misc records hold their factor", records.fields,
     "every record has rec_zero 0, rec_factor 0.5 and rec_value_a above rec_value_b", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t e = 0; e < MISC_RECORD_COUNT; ++e) {
             const misc_record& record = records(b, 0)[e];
             // Records are elements of one field, so the report takes the record index e and the
             // name of the member. That name is plain text and must be kept in step with the
             // member tested.
             if (record.rec_zero != 0) r.member(records, 0, e, "rec_zero");
             if (!(record.rec_factor == 0.5f)) r.member(records, 0, e, "rec_factor");
             // Equal values fail as well. This holds for the last record too, whose rec_value_b is
             // its own but must still lie below its rec_value_a.
             if (!(record.rec_value_a > record.rec_value_b)) r.member(records, 0, e, "rec_value_b");
         }
     }},
    {"misc records repeat record 0", records.fields,
     "record 1 holds the bytes of record 0, and so does record 2 but for its rec_value_b", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         const misc_record& first = records(b, 0)[0];
         // Starts at 1, as record 0 is the reference.
         for (std::size_t e = 1; e < MISC_RECORD_COUNT; ++e) {
             const misc_record& record = records(b, 0)[e];
             if (record.rec_zero != first.rec_zero) r.member(records, 0, e, "rec_zero");
             // Bytes are compared here and not values: 0.0 and -0.0 are equal as floats but differ
             // in their bytes.
             if (!same_bytes(record.rec_factor, first.rec_factor)) r.member(records, 0, e, "rec_factor");
             if (!same_bytes(record.rec_value_a, first.rec_value_a)) r.member(records, 0, e, "rec_value_a");
             // The index test comes first, so the last record is excused from this comparison
             // alone; its other members must still match record 0.
             if (e != LAST_RECORD && !same_bytes(record.rec_value_b, first.rec_value_b))
                 r.member(records, 0, e, "rec_value_b");
         }
     }},
    {"misc_int_f has its copies", int_f_copies,
     "misc_shorts entries 1 and 9 and misc_short_pair_c entry 1 hold misc_int_f; misc_short_pair_c entry 0 "
     "is 0",
     why::copy,
     [](const zsl_tuning_block& b, report& r) {
         const std::int32_t value = int_f(b, 0);
         for (std::size_t e : SHORTS_HOLDING_INT_F) {
             // The value keeps its 32 bits and is not narrowed to fit the entries, so a misc_int_f
             // too large for them is reported and not matched by its low bits.
             if (shorts(b, 0)[e] != value) r.cells(shorts, 0, e);
         }
         if (short_pair_c(b, 0)[1] != value) r.cells(short_pair_c, 0, 1);
         // Entry 0 is a fixed 0 and does not depend on misc_int_f.
         if (short_pair_c(b, 0)[0] != 0) r.cells(short_pair_c, 0, 0);
     }},
    {"output levels are a known range", output_limits.fields,
     "misc_limits is 16, 235 (nominal BT.601 luma) or 0, 255 (the full range)", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         const short_limits& limits = output_limits(b, 0);
         bool known = false;
         for (const short_limits& range : OUTPUT_RANGES)
             known = known || (limits.lower == range.lower && limits.upper == range.upper);
         if (!known) r.cells(output_limits, 0, 0);
     }},
    {"misc_float_pair_d repeats misc_float_pair_c", pair_c_and_d,
     "misc_float_pair_d holds the bytes of misc_float_pair_c", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, pair_d, pair_c); }},
    {"misc_float_quad_b holds two pairs", quad_b.fields,
     "entries 0 and 1 of misc_float_quad_b are equal, and so are entries 2 and 3", why::copy,
     [](const zsl_tuning_block& b, report& r) {
         // Each odd entry is compared with the one before it, 1 with 0 and 3 with 2. The two pairs
         // may hold different values.
         for (std::size_t e : {1, 3}) {
             if (!(quad_b(b, 0)[e] == quad_b(b, 0)[e - 1])) r.cells(quad_b, 0, e);
         }
     }},
};

}  // namespace velsora::properties::misc_params
