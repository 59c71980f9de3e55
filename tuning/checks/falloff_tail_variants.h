// The falloff and tail data of all six tuning variants: the properties every
// variant keeps in these sections, and which variants hold equal bytes there.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

#include "tuning/checks/byte_checks.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"

namespace velsora::checks::falloff_tail {

using checks::same_bytes;

// Checks at compile time that the falloff and tail sections of the six variants keep their rules
// and that the intended variants share equal bytes. Predicates take a block or a falloff record
// plus the variant's index, and VELSORA_CHECK_FALLOFF_TAIL runs them for one variant. Further
// assertions compare single variants field by field, and grouped_as compares whole sections across
// the variants. These enumerators index blocks and the group lists alike, so their order, the
// order of blocks and the order of the numbers in each group list must change together.
enum variant_index : std::size_t { DEFAULT, KESTRIMOND, WENDORA, FENWO, PELTA, DASK, VARIANT_COUNT };

// The entries must follow the enumerators: grouped_as reads blocks[i] next to group[i], so two
// swapped entries would test the wrong variants against each other.
inline constexpr const zsl_tuning_block* blocks[VARIANT_COUNT] = {
    &variants::default_variant, &variants::kestrimond_variant, &variants::wendora_variant,
    &variants::fenwo_variant,   &variants::pelta_variant,      &variants::dask_variant,
};

/* Whether pred(record, variant, record index) holds for every falloff record of the block. */
template <class Pred>
constexpr bool every_record(const zsl_tuning_block& block, std::size_t variant, Pred pred) {
    // Visits the records of falloff_section_a only. Those of falloff_section_b are covered through
    // falloff_b_repeats_records, which demands the same bytes.
    for (std::size_t r = 0; r < FALLOFF_RECORD_COUNT; ++r) {
        if (!pred(block.falloff_section_a.falloff_a_records[r], variant, r)) return false;
    }
    return true;
}

// These three variants also share one group for falloff_section_a in the grouping assertions
// below; span_params_hold relies on this set to choose its expected value.
constexpr bool in_kestrimond_set(std::size_t v) {
    return v == KESTRIMOND || v == WENDORA || v == DASK;
}

// Both ends count as inside, and a NaN fails because its comparisons are false.
constexpr bool within(float value, float low, float high) {
    return low <= value && value <= high;
}

// The pointers refer into the record passed in, so the record must outlive the array; the callers
// here use it up within one expression.
constexpr std::array<const span_group*, 3> probes(const falloff_record& record) {
    return {&record.probe_0, &record.probe_1, &record.probe_2};
}

/* Variants in the same group hold equal bytes in the section, variants in different groups do not. */
template <auto section>
constexpr bool grouped_as(const int (&group)[VARIANT_COUNT]) {
    // Goes through the full square of pairs. Only equality between group numbers matters, not
    // their size: with {0, 1, 1, 2, 2, 1}, fenwo and pelta must match each other and differ from
    // the other four.
    for (std::size_t i = 0; i < VARIANT_COUNT; ++i) {
        for (std::size_t j = 0; j < VARIANT_COUNT; ++j) {
            // Both sides are yes or no, so the test fails in two ways: equal bytes across
            // different groups, or different bytes within one group.
            if (same_bytes(blocks[i]->*section, blocks[j]->*section) != (group[i] == group[j])) return false;
        }
    }
    return true;
}

// ---- what each variant holds ----

constexpr bool falloff_a_bounds_ordered(const zsl_tuning_block& b, std::size_t) {
    // The unnamed second parameter is there so that the macro can call the block checks alike with
    // a variant and its index.
    return is_ordered(b.falloff_section_a.falloff_a_bounds);
}

constexpr bool falloff_a_bytes_hold(const zsl_tuning_block& b, std::size_t v) {
    const auto& s = b.falloff_section_a;
    // The default variant is exempt from the tie to int_start; its two bytes still have to equal
    // each other.
    return s.falloff_a_bytes[0] == s.falloff_a_bytes[1] &&
           (v == DEFAULT || s.falloff_a_bytes[0] == s.falloff_a_wide_bounds[0].int_start);
}

// grouped_as compares the whole section, so a stray padding byte in one variant could also split a
// group of otherwise equal sections.
constexpr bool falloff_a_pad_zero(const zsl_tuning_block& b, std::size_t) {
    return b.falloff_section_a.pad[0] == 0 && b.falloff_section_a.pad[1] == 0;
}

constexpr bool wide_bounds_hold(const zsl_tuning_block& b, std::size_t) {
    const auto& s = b.falloff_section_a;
    const range_bounds& wide = s.falloff_a_wide_bounds[0];
    // Once the two wide bounds are known to be byte-equal, testing the first covers both. The
    // integer start must lie strictly below that of falloff_a_bounds; the float start is not
    // compared with it.
    return same_bytes(wide, s.falloff_a_wide_bounds[1]) && is_ordered(wide) &&
           wide.float_end == s.falloff_a_bounds.float_end && wide.int_end == s.falloff_a_bounds.int_end &&
           wide.int_start < s.falloff_a_bounds.int_start;
}

constexpr bool spans_rise(const falloff_record& record, std::size_t v, std::size_t r) {
    // Records 1 and 2 of the default variant take the wide rule, its record 0 the narrow one. A
    // rise of 16 is therefore right in default's record 0 but fails in its record 1.
    const bool wide = v == DEFAULT && r > 0;
    return std::ranges::all_of(probes(record), [&](const span_group* p) {
        // The rise is taken as second minus first, so a descending span gives a negative number
        // and fails under either rule.
        const int rise = p->span[1] - p->span[0];
        return wide ? 48 <= rise && rise <= 60 : rise == 16;
    });
}

constexpr bool span_params_hold(const falloff_record& record, std::size_t v, std::size_t r) {
    // && binds tighter than ?:, so 2416 needs both conditions: wendora's record 1 expects 2416,
    // its record 0 and fenwo's record 1 expect 2256.
    const std::int32_t expected = in_kestrimond_set(v) && r > 0 ? 2416 : 2256;
    return std::ranges::all_of(probes(record),
                               [&](const span_group* p) { return p->span_param == expected; });
}

constexpr bool span_floats_in_range(const falloff_record& record, std::size_t, std::size_t) {
    // The limits are float literals and inclusive, so a float stored from the same decimal as a
    // limit compares equal to it and passes. One pair of ranges serves the six variants, so new
    // data outside them needs the limits changed too.
    return std::ranges::all_of(probes(record), [](const span_group* p) {
        return within(p->span_f0, 0.009061f, 0.830278f) && within(p->span_f1, 0.020247f, 0.030588f);
    });
}

constexpr bool unit_pairs_hold(const falloff_record& record, std::size_t, std::size_t) {
    return record.unit_pair[0] == 1.0f && record.unit_pair[1] == 1.0f;
}

constexpr bool falloff_curve_holds(const falloff_record& record, std::size_t, std::size_t) {
    const auto& c = record.falloff_curve;
    // The distance to the first entry that is not 1.0 equals the number of leading 1.0 entries. If
    // entries 0 to 4 are 1.0 and entry 5 is lower, leave is 5. A curve of nothing but 1.0 gives
    // the full length and fails, since its last entry is too high.
    const auto leave = std::ranges::find_if(c, [](float g) { return g != 1.0f; }) - std::begin(c);
    // Sorting with greater lets neighbours be equal but rejects a rise. Starting from 1.0, this
    // also keeps the later entries from exceeding 1.0.
    return c[0] == 1.0f && std::ranges::is_sorted(c, std::ranges::greater{}) &&
           std::ranges::all_of(c, [](float g) { return g > 0.0f; }) && 3 <= leave && leave <= 12 &&
           within(c[FALLOFF_CURVE_POINTS - 1], 0.007484f, 0.229519f);
}

constexpr bool dip_curve_holds(const falloff_record& record, std::size_t, std::size_t) {
    const auto& c = record.dip_curve;
    // min_element returns the first of equal minima, so if entries 0 and 1 tie for lowest the
    // result is 0 and the check fails, while a tie of 1 and 2 gives 1 and passes.
    const auto lowest = std::ranges::min_element(c) - std::begin(c);
    // The upper limit is strict: an entry of exactly 0 fails, an entry of exactly -1.0 is allowed.
    return std::ranges::all_of(c, [](float d) { return -1.0f <= d && d < 0.0f; }) &&
           (lowest == 1 || lowest == 2) && within(c[lowest], -1.0f, -0.960993f) &&
           within(c[DIP_CURVE_POINTS - 1], -0.123736f, -0.026069f);
}

constexpr bool falloff_b_repeats_records(const zsl_tuning_block& b, std::size_t) {
    for (std::size_t r = 0; r < FALLOFF_RECORD_COUNT; ++r) {
        // Record r is compared with record r of the first section, so the same records in another
        // order would fail. An edit to a record has to be made in both sections.
        const falloff_record& second = b.falloff_section_b.falloff_b_records[r];
        if (!same_bytes(second, b.falloff_section_a.falloff_a_records[r])) return false;
    }
    return true;
}

constexpr bool falloff_b_bounds_ordered(const zsl_tuning_block& b, std::size_t) {
    return is_ordered(b.falloff_section_b.falloff_b_bounds);
}

constexpr bool falloff_b_quad_leads_down(const zsl_tuning_block& b, std::size_t) {
    return leads_down(b.falloff_section_b.falloff_b_quad);
}

constexpr bool falloff_b_quad_zero_with_bounds(const zsl_tuning_block& b, std::size_t) {
    const sections::falloff_section_b& s = b.falloff_section_b;
    // Compares two yes-or-no answers: both zero passes, both non-zero passes, and zero bounds with
    // a non-zero quad give true == false and fail.
    return same_bytes(s.falloff_b_bounds, range_bounds{}) == same_bytes(s.falloff_b_quad, float_int_quad{});
}

constexpr bool tail_repeats_falloff_b(const zsl_tuning_block& b, std::size_t) {
    // As the tail is byte-equal, the order checks on falloff_b_bounds and falloff_b_quad hold for
    // tail_bounds and tail_quad too, and need no second copy.
    return same_bytes(b.tail_param_section.tail_bounds, b.falloff_section_b.falloff_b_bounds) &&
           same_bytes(b.tail_param_section.tail_quad, b.falloff_section_b.falloff_b_quad);
}

constexpr bool tail_split_pairs_add_to_128(const zsl_tuning_block& b, std::size_t) {
    const auto& split = b.tail_param_section.tail_split_bytes;
    // Steps by two and reads split[i + 1], so TAIL_SPLIT_BYTE_COUNT must be even. Neighbours form
    // the pairs: 0 with 1, 2 with 3. A pair of 28 and 100 passes, 64 and 63 does not.
    for (std::size_t i = 0; i < TAIL_SPLIT_BYTE_COUNT; i += 2) {
        if (split[i] + split[i + 1] != 128) return false;
    }
    return true;
}

constexpr bool tail_zero_is_zero(const zsl_tuning_block& b, std::size_t) {
    return b.tail_param_section.tail_zero == 0;
}

constexpr bool tail_scalar_is_0_15(const zsl_tuning_block& b, std::size_t) {
    // The f suffix matters: 0.15 has no exact binary form, so a stored float compared with the
    // double 0.15 would come out unequal.
    return b.tail_param_section.tail_scalar == 0.15f;
}

constexpr bool offset_base_is_256(const zsl_tuning_block& b, std::size_t) {
    return b.offset_section.offset_base == 256;
}

constexpr bool twin_bounds_hold(const zsl_tuning_block& b, std::size_t) {
    const auto& s = b.twin_level_section;
    return is_ordered(s.twin_levels_a_bounds) && same_bytes(s.twin_levels_b_bounds, s.twin_levels_a_bounds);
}

constexpr bool twin_levels_in_two_runs(const zsl_tuning_block& b, std::size_t) {
    // Taking the array by reference keeps its length in the type; the indices below need at least
    // six entries. The runs are 0 to 2 and 3 to 5, and they may hold the same value, since nothing
    // compares one run with the other.
    auto two_runs = [](const std::int16_t(&levels)[TWIN_LEVEL_COUNT]) {
        return levels[0] == levels[1] && levels[1] == levels[2] && levels[3] == levels[4] &&
               levels[4] == levels[5];
    };
    return two_runs(b.twin_level_section.twin_levels_a) && two_runs(b.twin_level_section.twin_levels_b);
}

constexpr bool entry_table_rows_3_on_zero(const zsl_tuning_block& b, std::size_t) {
    const auto& rows = b.entry_table_section.entry_table;
    // Rows 0 to 2 are left open here; for kestrimond a later assertion pins fields in them.
    return std::all_of(std::begin(rows) + 3, std::end(rows),
                       [](const table_entry& row) { return same_bytes(row, table_entry{}); });
}

/*
 * The checks above, applied to one variant; index is its place in blocks,
 * for the checks that tell the variants apart.
 */
#define VELSORA_CHECK_FALLOFF_TAIL(name, index)                                                              \
    static_assert(falloff_a_bounds_ordered(variants::name, index),                                           \
                  #name ": falloff_a_bounds: start above end");                                              \
    static_assert(                                                                                           \
        falloff_a_bytes_hold(variants::name, index), #name                                                   \
        ": falloff_a_bytes: two equal bytes, in the product variants the integer start of the wide bounds"); \
    static_assert(falloff_a_pad_zero(variants::name, index), #name ": falloff_section_a.pad: not zero");     \
    static_assert(wide_bounds_hold(variants::name, index), #name                                             \
                  ": falloff_a_wide_bounds: two identical ordered bounds ending where falloff_a_bounds "     \
                  "ends, starting below it");                                                                \
    static_assert(every_record(variants::name, index, spans_rise), #name                                     \
                  ": span: ascending by 16, by 48 to 60 only in the default variant's records 1 and 2");     \
    static_assert(every_record(variants::name, index, span_params_hold), #name                               \
                  ": span_param: 2416 in records 1 and 2 of kestrimond, wendora and dask, 2256 elsewhere");  \
    static_assert(every_record(variants::name, index, span_floats_in_range),                                 \
                  #name ": span_f0, span_f1: out of range");                                                 \
    static_assert(every_record(variants::name, index, unit_pairs_hold), #name ": unit_pair: not 1.0, 1.0");  \
    static_assert(every_record(variants::name, index, falloff_curve_holds), #name                            \
                  ": falloff_curve: must hold 1.0 for 3 to 12 entries, never rise, stay above 0 and end "    \
                  "in 0.007484 .. 0.229519");                                                                \
    static_assert(every_record(variants::name, index, dip_curve_holds), #name                                \
                  ": dip_curve: must stay in -1.0 .. below 0, lowest (-1.0 .. -0.960993) at entry 1 or 2, "  \
                  "entry 7 in -0.123736 .. -0.026069");                                                      \
    static_assert(falloff_b_repeats_records(variants::name, index),                                          \
                  #name ": falloff_b_records: must repeat falloff_a_records byte for byte");                 \
    static_assert(falloff_b_bounds_ordered(variants::name, index),                                           \
                  #name ": falloff_b_bounds: start above end");                                              \
    static_assert(falloff_b_quad_leads_down(variants::name, index),                                          \
                  #name ": falloff_b_quad: f0 below f1 or i0 below i1");                                     \
    static_assert(falloff_b_quad_zero_with_bounds(variants::name, index),                                    \
                  #name ": falloff_b_quad: all zero exactly where falloff_b_bounds are all zero");           \
    static_assert(tail_repeats_falloff_b(variants::name, index),                                             \
                  #name ": tail_bounds, tail_quad: must repeat falloff_b_bounds and falloff_b_quad");        \
    static_assert(tail_split_pairs_add_to_128(variants::name, index),                                        \
                  #name ": tail_split_bytes: a pair does not add up to 128");                                \
    static_assert(tail_zero_is_zero(variants::name, index), #name ": tail_zero: not zero");                  \
    static_assert(tail_scalar_is_0_15(variants::name, index), #name ": tail_scalar: not 0.15");              \
    static_assert(offset_base_is_256(variants::name, index), #name ": offset_base: not 256");                \
    static_assert(twin_bounds_hold(variants::name, index),                                                   \
                  #name ": twin_levels_b_bounds: must equal the ordered twin_levels_a_bounds");              \
    static_assert(twin_levels_in_two_runs(variants::name, index),                                            \
                  #name ": twin_levels_a, twin_levels_b: must hold two runs of three equal values");         \
    static_assert(entry_table_rows_3_on_zero(variants::name, index),                                         \
                  #name ": entry_table: rows 3..7 must be zero")

// Name and index have to belong together: falloff_a_bytes_hold, spans_rise and span_params_hold
// choose their rule by the index, so a mismatch would hold a variant to another's rules.
VELSORA_CHECK_FALLOFF_TAIL(default_variant, DEFAULT);
VELSORA_CHECK_FALLOFF_TAIL(kestrimond_variant, KESTRIMOND);
VELSORA_CHECK_FALLOFF_TAIL(wendora_variant, WENDORA);
VELSORA_CHECK_FALLOFF_TAIL(fenwo_variant, FENWO);
VELSORA_CHECK_FALLOFF_TAIL(pelta_variant, PELTA);
VELSORA_CHECK_FALLOFF_TAIL(dask_variant, DASK);
#undef VELSORA_CHECK_FALLOFF_TAIL

// ---- where single variants part ways ----

static_assert(
    [] {
        // Works on a copy because two fields are overwritten with kestrimond's before the
        // comparison.
        sections::falloff_section_b wendora = variants::wendora_variant.falloff_section_b;
        const sections::falloff_section_b& kestrimond = variants::kestrimond_variant.falloff_section_b;
        wendora.falloff_b_bounds = kestrimond.falloff_b_bounds;
        wendora.falloff_b_quad.f0 = kestrimond.falloff_b_quad.f0;
        // With those fields made equal, a remaining byte difference must lie elsewhere in the
        // section and fails. That the sections do differ is shown by their separate groups in
        // grouped_as below.
        return same_bytes(wendora, kestrimond);
    }(),
    "falloff_section_b: kestrimond and wendora differ only in falloff_b_bounds and falloff_b_quad.f0");
static_assert(
    [] {
        const auto& rows = variants::kestrimond_variant.entry_table_section.entry_table;
        for (std::size_t k = 0; k < 3; ++k) {
            // Rows 0, 1 and 2 expect entry_f0 7680, 3840 and 2560, and entry_f2 0, 2 and 4. These
            // values are exact in float, so comparing with != is sound.
            if (rows[k].entry_f0 != 7680.0f / static_cast<float>(k + 1) || rows[k].entry_i1 != 1 ||
                rows[k].entry_f2 != 2.0f * static_cast<float>(k))
                return false;
            // Row 0 has no row before it, hence k > 0. If row 0 held entry_i5 10, row 1 would need
            // entry_i4 -10.
            if (k > 0 && rows[k].entry_i4 != -rows[k - 1].entry_i5) return false;
        }
        return true;
    }(),
    "entry_table: kestrimond row k must hold entry_f0 7680 / (k + 1), entry_i1 1, entry_f2 2k, "
    "entry_i4 the negated entry_i5 of the row before");
static_assert(
    [] {
        for (const auto& set : variants::default_variant.offset_section.offset_table) {
            // Starts at group 1 because each group is compared with the one before. Only value 2
            // of a group is tested, equal neighbours fail, and the comparison starts anew in each
            // set.
            for (std::size_t g = 1; g < OFFSET_GROUP_COUNT; ++g) {
                if (set[g][2] <= set[g - 1][2]) return false;
            }
        }
        return true;
    }(),
    "offset_table: the default magnitudes must grow from group 0 to group 4");
static_assert(
    [] {
        sections::tail_param_section wendora = variants::wendora_variant.tail_param_section;
        const sections::tail_param_section& kestrimond = variants::kestrimond_variant.tail_param_section;
        // These are the same two fields as in the falloff_section_b comparison, since
        // tail_repeats_falloff_b makes the tail carry copies of them.
        wendora.tail_bounds = kestrimond.tail_bounds;
        wendora.tail_quad.f0 = kestrimond.tail_quad.f0;
        return same_bytes(wendora, kestrimond);
    }(),
    "tail_param_section: kestrimond and wendora differ only in tail_bounds and tail_quad.f0");

// ---- equal variants, in the order default, kestrimond, wendora, fenwo, pelta, dask ----

static_assert(grouped_as<&zsl_tuning_block::falloff_section_a>({0, 1, 1, 2, 2, 1}),
              "falloff_section_a: default / kestrimond = wendora = dask / fenwo = pelta");
// Dask repeats wendora here, so what the field comparison above shows for wendora against
// kestrimond holds for dask as well.
static_assert(grouped_as<&zsl_tuning_block::falloff_section_b>({0, 1, 2, 3, 3, 2}),
              "falloff_section_b: default / kestrimond / wendora = dask / fenwo = pelta");
static_assert(grouped_as<&zsl_tuning_block::tail_param_section>({0, 1, 2, 3, 3, 2}),
              "tail_param_section: default / kestrimond / wendora = dask / fenwo = pelta");
static_assert(grouped_as<&zsl_tuning_block::twin_level_section>({0, 1, 1, 1, 1, 1}),
              "twin_level_section: default / the five others equal");
static_assert(grouped_as<&zsl_tuning_block::tail_scalar_section>({0, 0, 0, 0, 0, 0}),
              "tail_scalar_section: equal in all six");
// Kestrimond stands alone, which is why the row values above are checked for it and not for the
// other five.
static_assert(grouped_as<&zsl_tuning_block::entry_table_section>({0, 1, 0, 0, 0, 0}),
              "entry_table_section: kestrimond / the five others equal");
// Fenwo and pelta share the default bytes, so the growth of offset_table checked on the default
// variant holds for them too.
static_assert(grouped_as<&zsl_tuning_block::offset_section>({0, 1, 1, 0, 0, 1}),
              "offset_section: default = fenwo = pelta / kestrimond = wendora = dask");
static_assert(grouped_as<&zsl_tuning_block::closing_floats>({0, 0, 0, 0, 0, 0}),
              "closing_floats: equal in all six");

}  // namespace velsora::checks::falloff_tail
