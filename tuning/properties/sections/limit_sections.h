// SPDX-License-Identifier: Apache-2.0
// Properties of the byte limit records and the scalar parameters (include/velsora/layout/limit_sections.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::limit_sections {

// The index runs through range_a of all records, then range_b, then range_c. k =
// BYTE_RANGE_SET_COUNT is therefore range_b of record 0.
inline constexpr auto limits = join(VELSORA_FIELDS(byte_range_sets.records[i].range_a, BYTE_RANGE_SET_COUNT),
                                    VELSORA_FIELDS(byte_range_sets.records[i].range_b, BYTE_RANGE_SET_COUNT),
                                    VELSORA_FIELDS(byte_range_sets.records[i].range_c, BYTE_RANGE_SET_COUNT));
// Only records 1 and 2 are tied together as copies. Record 0 may hold other limits and is covered
// by the ascending rule alone.
inline constexpr auto record_1 = VELSORA_REGION(byte_range_sets.records[1]);
inline constexpr auto record_2 = VELSORA_REGION(byte_range_sets.records[2]);
inline constexpr auto records_1_and_2 = fields_of(record_1, record_2);

// The pairs come from two sections but follow one rule: k = 0 is level_pair and k = 1 is
// misc_int_pair.
inline constexpr auto level_pairs =
    join(VELSORA_FIELD(scalar_params.level_pair), VELSORA_FIELD(misc_params.misc_int_pair));
inline constexpr auto factor_pairs =
    join(VELSORA_FIELD(scalar_params.factor_pair_a), VELSORA_FIELD(scalar_params.factor_pair_d));
inline constexpr auto int_quad = VELSORA_FIELD(scalar_params.int_quad);
// The order matters: k = 0 must be byte_quad_b and k = 1 byte_quad_c, because the check takes the
// first as the source and indexes QUAD_FLAGS with the same k.
inline constexpr auto byte_quads =
    join(VELSORA_FIELD(scalar_params.byte_quad_b), VELSORA_FIELD(scalar_params.byte_quad_c));
inline constexpr auto triples =
    join(VELSORA_FIELD(scalar_params.triple_a), VELSORA_FIELD(scalar_params.triple_b));
// One group covers the flag bytes of two sections, so a single check applies to both.
inline constexpr auto flags =
    join(VELSORA_FIELD(scalar_params.flag_bytes), VELSORA_FIELD(tone_curve_sets.tone_curve_flags));

/* Bytes 0..2 of byte_quad_b and byte_quad_c are values, byte 3 a flag: 1 in byte_quad_b, 0 in byte_quad_c. */
inline constexpr std::size_t QUAD_FLAG = 3;
inline constexpr std::uint8_t QUAD_FLAGS[] = {1, 0};
/* Entry 1 of a level pair lies this far below entry 0. */
inline constexpr std::int64_t LEVEL_PAIR_STEP = 100;

inline constexpr property table[] = {
    {"byte limits ascend", limits.fields,
     "the lower limit of every range_a, range_b and range_c lies below its upper limit", why::stepped_along,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < limits.size(); ++k) {
             // Equal limits are reported too, since the lower one must be strictly smaller. The
             // finding is placed on cell 0 of the range.
             if (!(limits(b, k).lower < limits(b, k).upper)) r.cells(limits, k, 0);
         }
     }},
    {"byte range record 2 repeats record 1", records_1_and_2,
     "byte_range_sets.records[2] holds the bytes of records[1]", why::copy,
     [](const zsl_tuning_block& b, report& r) { repeats(r, b, record_2, record_1); }},
    {"level pairs lie 100 apart", level_pairs.fields,
     "entry 1 of level_pair and of misc_int_pair is entry 0 minus 100", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < level_pairs.size(); ++k) {
             const auto& pair = level_pairs(b, k);
             // Both entries are widened to 64 bits first, so subtracting 100 cannot overflow even
             // at the lowest 32-bit value. A pair of 700, 600 passes; 600, 700 is reported at
             // entry 1.
             if (std::int64_t{pair[1]} != std::int64_t{pair[0]} - LEVEL_PAIR_STEP) r.cells(level_pairs, k, 1);
         }
     }},
    {"factor pairs straddle 1", factor_pairs.fields,
     "factor_pair_a and factor_pair_d each hold a factor above 1.0, then one below 1.0", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < factor_pairs.size(); ++k) {
             // The order within the pair is fixed: 1.2, 0.9 passes, while 0.9, 1.2 gives a finding
             // for each entry. Exactly 1.0 fails in either place.
             if (!(factor_pairs(b, k)[0] > 1.0f)) r.cells(factor_pairs, k, 0);
             if (!(factor_pairs(b, k)[1] < 1.0f)) r.cells(factor_pairs, k, 1);
         }
     }},
    {"int_quad middle entries equal and negative", int_quad.fields,
     "entries 1 and 2 of int_quad are equal and below 0", why::layout_fixes,
     [](const zsl_tuning_block& b, report& r) {
         const auto& quad = int_quad(b, 0);
         if (!(quad[1] < 0)) r.cells(int_quad, 0, 1);
         // Entry 2 is tested for equality only. If it matches entry 1, the sign test above holds
         // for it as well. Entries 0 and 3 are not part of the rule.
         if (quad[2] != quad[1]) r.cells(int_quad, 0, 2);
     }},
    {"byte quads share their values", byte_quads.fields,
     "bytes 0..2 of byte_quad_c are those of byte_quad_b; byte 3 is 1 in byte_quad_b and 0 in byte_quad_c",
     why::copy,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t e = 0; e < QUAD_FLAG; ++e) {
             // byte_quad_b is the source, so a difference is reported on byte_quad_c. The loop
             // stops before byte 3, which is required to differ between the two.
             if (byte_quads(b, 1)[e] != byte_quads(b, 0)[e]) r.cells(byte_quads, 1, e);
         }
         for (std::size_t k = 0; k < byte_quads.size(); ++k) {
             // QUAD_FLAGS needs one value for each joined quad: a third quad in byte_quads would
             // read past its end.
             if (byte_quads(b, k)[QUAD_FLAG] != QUAD_FLAGS[k]) r.cells(byte_quads, k, QUAD_FLAG);
         }
     }},
    {"triples hold one value", triples.fields,
     "the three values of triple_a are equal, and so are those of triple_b", why::copy,
     [](const zsl_tuning_block& b, report& r) { hold_one_value(r, b, triples); }},
    {"flags are 0 or 1", flags.fields,
     "every byte of scalar_params.flag_bytes and of tone_curve_sets.tone_curve_flags is 0 or 1",
     why::one_spelling,
     [](const zsl_tuning_block& b, report& r) {
         // The byte is unsigned, so the upper limit alone is enough to leave just 0 and 1.
         each_element(r, b, flags, [](std::uint8_t f) { return f <= 1; });
     }},
};

}  // namespace velsora::properties::limit_sections
