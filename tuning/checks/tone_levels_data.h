// What the data of the tone curve sets, the level sets and the double tables
// must satisfy in every variant; an edit that breaks it fails the build.
#pragma once

#include <algorithm>
#include <cstddef>

#include "tuning/checks/byte_checks.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks {

namespace tone_levels {

using checks::same_bytes;

// Proves properties of the tuning data at compile time with small constexpr predicates, each
// judging one curve, record, quad or section. every_curve and every_record spread a predicate over
// the arrays, and the macro asserts the shared rules for one variant at a time. The assertions
// after the macro calls record where variants differ, and some rely on the shared rules for their
// full meaning. A predicate often covers just one side of a rule, so read it together with its
// neighbours before changing or dropping it.
constexpr bool never_decreases(const tone_curve& curve) {
    return std::is_sorted(std::begin(curve.tone_entries), std::end(curve.tone_entries));
}

// Looks at the two ends alone. A curve going 0, 255, 0, 255 would pass here and is caught by
// never_decreases; together the two keep every entry within 0..255.
constexpr bool runs_from_0_to_255(const tone_curve& curve) {
    return curve.tone_entries[0] == 0 && curve.tone_entries[TONE_CURVE_ENTRY_COUNT - 1] == TONE_LEVEL_MAX;
}

// The end byte lies outside tone_entries, so the ordering check does not see it. Its 0 directly
// after a final 255 is therefore no decrease.
constexpr bool end_byte_is_zero(const tone_curve& curve) {
    return curve.tone_end_byte == 0;
}

// Applies a predicate to the curves of both sets, including the fourth curve of set B, which has
// no counterpart in set A. The predicate must be usable in a constant expression, since the result
// feeds a static_assert.
template <class Holds>
constexpr bool every_curve(const sections::tone_curve_sets& sets, Holds holds) {
    return std::all_of(std::begin(sets.tone_set_a_curves), std::end(sets.tone_set_a_curves), holds) &&
           std::all_of(std::begin(sets.tone_set_b_curves), std::end(sets.tone_set_b_curves), holds);
}

// The length of set A drives the comparison, so B0..B2 are matched with A0..A2 and B3 is left
// free. Set B must never have fewer curves than set A, or the comparison would read past its end.
constexpr bool set_b_repeats_set_a(const sections::tone_curve_sets& sets) {
    return std::equal(std::begin(sets.tone_set_a_curves), std::end(sets.tone_set_a_curves),
                      std::begin(sets.tone_set_b_curves), same_bytes<tone_curve>);
}

constexpr bool flags_are_0_or_1(const sections::tone_curve_sets& sets) {
    // The flags arrive as unsigned bytes, so the upper limit is the whole test; there is no
    // negative value to exclude.
    return std::all_of(std::begin(sets.tone_curve_flags), std::end(sets.tone_curve_flags),
                       [](std::uint8_t flag) { return flag <= 1; });
}

// Shared ends count as inside, so equal bounds pass. The order of each range is not tested here:
// an inner range from 9 to 1 would pass against an outer 0 to 5, which is why the macro also
// applies is_ordered to both.
constexpr bool lies_within(const range_bounds& inner, const range_bounds& outer) {
    return outer.float_start <= inner.float_start && inner.float_end <= outer.float_end &&
           outer.int_start <= inner.int_start && inner.int_end <= outer.int_end;
}

// Equal floats count as falling, so the negated result means f0 lies strictly below f1 for
// ordinary numbers. A NaN on either side makes this false.
constexpr bool floats_fall(const float_int_quad& quad) {
    return quad.f0 >= quad.f1;
}

// The macro applies this to the set A quad alone; same_integers carries the result over to set B.
constexpr bool integers_fall(const float_int_quad& quad) {
    return quad.i0 >= quad.i1;
}

// The floats are left out on purpose of the comparison: the two quads may differ in f0 and f1
// while sharing i0 and i1.
constexpr bool same_integers(const float_int_quad& a, const float_int_quad& b) {
    return a.i0 == b.i0 && a.i1 == b.i1;
}

// The closing index differs between the arrays: levels_a has 8 entries and ends at index 7,
// levels_b has 10 and ends at index 9.
constexpr bool level_sets_open_and_close_with_0(const sections::level_sets& sets) {
    return sets.levels_a[0] == 0 && sets.levels_a[sections::LEVELS_A_COUNT - 1] == 0 &&
           sets.levels_b[0] == 0 && sets.levels_b[sections::LEVELS_B_COUNT - 1] == 0;
}

/* Entries 1..6 of levels_b are those of levels_a. */
constexpr bool levels_b_repeat_levels_a(const sections::level_sets& sets) {
    // The end pointer is exclusive, so the range runs from index 1 up to, but not including, index
    // 7. The closing 0 of levels_a is thus not demanded of levels_b entry 7, which may hold a
    // level.
    return std::equal(sets.levels_a + 1, sets.levels_a + sections::LEVELS_A_COUNT - 1, sets.levels_b + 1);
}

/* The levels of entries 1..6 are set and lie within 1 of each other; entries 7 and 8 of levels_b are 0 or
 * within that range too. */
constexpr bool levels_lie_within_1(const sections::level_sets& sets) {
    // first and last form a half-open range over entries 1..6. It must not be empty, because the
    // minimum and maximum below are dereferenced.
    const std::int16_t* const first = sets.levels_a + 1;
    const std::int16_t* const last = sets.levels_a + sections::LEVELS_A_COUNT - 1;
    const std::int16_t low = *std::min_element(first, last);
    const std::int16_t high = *std::max_element(first, last);
    // The window narrows as the levels spread. With low 100 and high 101 it is 100..101; with all
    // levels at 100 it is 99..101; with low 100 and high 102 only 101 remains, so 100 fails and
    // the spread is caught.
    const auto near = [low, high](std::int16_t level) { return level >= high - 1 && level <= low + 1; };
    // Six zeros would satisfy near, so low > 0 is tested separately. The second range then covers
    // entries 7 and 8 of levels_b, where 0 is also accepted.
    return low > 0 && std::all_of(first, last, near) &&
           std::all_of(sets.levels_b + sections::LEVELS_A_COUNT - 1,
                       sets.levels_b + sections::LEVELS_B_COUNT - 1,
                       [near](std::int16_t level) { return level == 0 || near(level); });
}

// The float must equal the lower bound exactly, with no tolerance, while the integer may lie
// anywhere in its range, ends included. As levels_b_bounds must equal levels_a_bounds, the anchor
// fits both sets.
constexpr bool anchor_fits_bounds(const sections::level_sets& sets) {
    return sets.anchor_float == sets.levels_a_bounds.float_start &&
           sets.levels_a_bounds.int_start <= sets.anchor_int &&
           sets.anchor_int <= sets.levels_a_bounds.int_end;
}

// Elements are compared index by index, and both limits are strict: a zero in pair_a fails, and so
// does a pair_a element equal to its partner in pair_b.
constexpr bool pairs_nest(const double_table_record& record) {
    return 0 < record.pair_a[0] && record.pair_a[0] < record.pair_b[0] && 0 < record.pair_a[1] &&
           record.pair_a[1] < record.pair_b[1];
}

// Ties the stored count to the array length as well as checking the contents, so the count cannot
// drift from the number of entries. Changing DOUBLE_TABLE_INT_COUNT would also outdate the 32 in
// this name and in the assertion message.
constexpr bool int_table_holds_32_ones(const double_table_record& record) {
    return record.int_entry_count == static_cast<std::int32_t>(DOUBLE_TABLE_INT_COUNT) &&
           std::all_of(std::begin(record.int_entries), std::end(record.int_entries),
                       [](std::int32_t entry) { return entry == 1; });
}

constexpr bool double_table_holds_ones(const double_table_record& record) {
    return std::all_of(std::begin(record.double_entries), std::end(record.double_entries),
                       [](double entry) { return entry == 1.0; });
}

// Takes any callable on a record, which lets the macro pass both the named predicates above and an
// inline lambda for int_pad.
template <class Holds>
constexpr bool every_record(const sections::double_tables& tables, Holds holds) {
    return std::all_of(std::begin(tables), std::end(tables), holds);
}

/* The invariants every variant meets; applied once per variant below. */
#define VELSORA_CHECK_TONE_LEVELS(v)                                                                         \
    static_assert(every_curve(variants::v.tone_curve_sets, never_decreases),                                 \
                  #v ".tone_curve_sets: tone_entries of every curve must never decrease");                   \
    static_assert(every_curve(variants::v.tone_curve_sets, runs_from_0_to_255),                              \
                  #v ".tone_curve_sets: tone_entries of every curve must run from 0 to 255");                \
    static_assert(every_curve(variants::v.tone_curve_sets, end_byte_is_zero),                                \
                  #v ".tone_curve_sets: tone_end_byte of every curve must be 0");                            \
    static_assert(set_b_repeats_set_a(variants::v.tone_curve_sets),                                          \
                  #v ".tone_curve_sets: tone_set_b_curves B0..B2 must repeat tone_set_a_curves");            \
    static_assert(flags_are_0_or_1(variants::v.tone_curve_sets),                                             \
                  #v ".tone_curve_sets: tone_curve_flags must each be 0 or 1");                              \
    static_assert(variants::v.tone_curve_sets.tone_set_a_pad == 0,                                           \
                  #v ".tone_curve_sets: tone_set_a_pad must be 0");                                          \
    static_assert(is_ordered(variants::v.tone_curve_sets.tone_set_a_bounds),                                 \
                  #v ".tone_curve_sets: tone_set_a_bounds must not be inverted");                            \
    static_assert(is_ordered(variants::v.tone_curve_sets.tone_set_b_bounds),                                 \
                  #v ".tone_curve_sets: tone_set_b_bounds must not be inverted");                            \
    static_assert(lies_within(variants::v.tone_curve_sets.tone_set_b_bounds,                                 \
                              variants::v.tone_curve_sets.tone_set_a_bounds),                                \
                  #v ".tone_curve_sets: tone_set_b_bounds must lie within tone_set_a_bounds");               \
    static_assert(same_integers(variants::v.tone_curve_sets.tone_set_a_quad,                                 \
                                variants::v.tone_curve_sets.tone_set_b_quad),                                \
                  #v ".tone_curve_sets: tone_set_a_quad and tone_set_b_quad must hold the same integers");   \
    static_assert(integers_fall(variants::v.tone_curve_sets.tone_set_a_quad),                                \
                  #v ".tone_curve_sets: tone_set_a_quad must have i0 not below i1");                         \
    static_assert(floats_fall(variants::v.tone_curve_sets.tone_set_b_quad),                                  \
                  #v ".tone_curve_sets: tone_set_b_quad must have f0 not below f1");                         \
    static_assert(                                                                                           \
        same_bytes(variants::v.level_sets.levels_b_bounds, variants::v.level_sets.levels_a_bounds),          \
        #v ".level_sets: levels_b_bounds must equal levels_a_bounds");                                       \
    static_assert(is_ordered(variants::v.level_sets.levels_a_bounds),                                        \
                  #v ".level_sets: levels_a_bounds must not be inverted");                                   \
    static_assert(level_sets_open_and_close_with_0(variants::v.level_sets),                                  \
                  #v ".level_sets: levels_a and levels_b must open and close with 0");                       \
    static_assert(levels_b_repeat_levels_a(variants::v.level_sets),                                          \
                  #v ".level_sets: levels_b entries 1..6 must repeat those of levels_a");                    \
    static_assert(levels_lie_within_1(variants::v.level_sets),                                               \
                  #v ".level_sets: levels_a and levels_b levels must lie within 1 of each other");           \
    static_assert(anchor_fits_bounds(variants::v.level_sets),                                                \
                  #v ".level_sets: anchor_float and anchor_int must fit levels_a_bounds");                   \
    static_assert(variants::v.level_sets.pad == 0, #v ".level_sets: the pad word of level_sets must be 0");  \
    static_assert(every_record(variants::v.double_tables, pairs_nest),                                       \
                  #v ".double_tables: double_tables pair_a must lie strictly between 0 and pair_b");         \
    static_assert(every_record(variants::v.double_tables, int_table_holds_32_ones), #v                       \
                  ".double_tables: double_tables int_entry_count must be 32 and every int_entries entry 1"); \
    static_assert(every_record(variants::v.double_tables, double_table_holds_ones),                          \
                  #v ".double_tables: double_tables double_entries must all be exactly 1.0");                \
    static_assert(every_record(variants::v.double_tables,                                                    \
                               [](const double_table_record& record) { return record.int_pad == 0; }),       \
                  #v ".double_tables: double_tables int_pad must be 0")

// The argument selects variants::v and is also turned into text, so a failed assertion names the
// variant at fault. A new variant needs its own call here, before the #undef; nothing else applies
// the shared rules to it.
VELSORA_CHECK_TONE_LEVELS(default_variant);
VELSORA_CHECK_TONE_LEVELS(kestrimond_variant);
VELSORA_CHECK_TONE_LEVELS(wendora_variant);
VELSORA_CHECK_TONE_LEVELS(fenwo_variant);
VELSORA_CHECK_TONE_LEVELS(pelta_variant);
VELSORA_CHECK_TONE_LEVELS(dask_variant);
#undef VELSORA_CHECK_TONE_LEVELS

using variants::default_variant;

/* Where the variants part ways. */
static_assert(every_curve(default_variant.tone_curve_sets,
                          [](const tone_curve& curve) {
                              // The length of the curve drives the comparison, so
                              // tone_shape_common needs at least 1024 entries. The end byte is not
                              // compared here; end_byte_is_zero covers it.
                              return std::equal(std::begin(curve.tone_entries), std::end(curve.tone_entries),
                                                std::begin(tables::tone_shape_common));
                          }),
              "default tone curves must all have the common shape");
// By itself this shows only that the bounds differ. Combined with lies_within from the macro, it
// means set B is tighter at one end or more: for example, B 0..8 inside A 0..10.
static_assert(!same_bytes(default_variant.tone_curve_sets.tone_set_a_bounds,
                          default_variant.tone_curve_sets.tone_set_b_bounds),
              "default tone_set_b_bounds must be narrower than tone_set_a_bounds");
// Stopping one short of the end leaves out record 4, which has its own rule below. Record 0 is
// compared with itself and passes trivially, and pair_a may vary among the four.
static_assert(std::all_of(std::begin(default_variant.double_tables),
                          std::end(default_variant.double_tables) - 1,
                          [](const double_table_record& record) {
                              return record.pair_b[0] == default_variant.double_tables[0].pair_b[0] &&
                                     record.pair_b[1] == default_variant.double_tables[0].pair_b[1];
                          }),
              "default double_tables records 0..3 must share pair_b");
// Doubling pair_a instead of halving pair_b avoids losing a remainder: with 3 and 7, an integer 7
// / 2 would give 3 and match, whereas 2 * 3 = 6 does not.
static_assert(2 * default_variant.double_tables[4].pair_a[0] == default_variant.double_tables[4].pair_b[0] &&
                  2 * default_variant.double_tables[4].pair_a[1] ==
                      default_variant.double_tables[4].pair_b[1],
              "default double_tables record 4 pair_a must be half of pair_b");

// States an exact split rather than a list of tolerated exceptions. The build also stops if
// wendora or dask is edited so that f0 reaches f1, because equality already counts as falling.
constexpr bool set_a_quad_floats_fall_in_all_but_wendora_and_dask() {
    const auto falls = [](const zsl_tuning_block& block) {
        return floats_fall(block.tone_curve_sets.tone_set_a_quad);
    };
    return falls(variants::default_variant) && falls(variants::kestrimond_variant) &&
           falls(variants::fenwo_variant) && falls(variants::pelta_variant) &&
           !falls(variants::wendora_variant) && !falls(variants::dask_variant);
}
static_assert(set_a_quad_floats_fall_in_all_but_wendora_and_dask(),
              "tone_set_a_quad must have f0 not below f1 except in wendora and dask, where f0 lies below f1");

// Takes the whole block, so a call needs just the variant. Equal bounds also meet lies_within in
// the macro, since that check accepts shared ends.
constexpr bool product_tone_sets_share_bounds(const zsl_tuning_block& block) {
    return same_bytes(block.tone_curve_sets.tone_set_a_bounds, block.tone_curve_sets.tone_set_b_bounds);
}
// The default variant is absent because the opposite is asserted for it above. A product variant
// that needs a narrower set B has to leave this list.
static_assert(product_tone_sets_share_bounds(variants::kestrimond_variant) &&
                  product_tone_sets_share_bounds(variants::wendora_variant) &&
                  product_tone_sets_share_bounds(variants::fenwo_variant) &&
                  product_tone_sets_share_bounds(variants::pelta_variant) &&
                  product_tone_sets_share_bounds(variants::dask_variant),
              "tone_set_a_bounds and tone_set_b_bounds must be equal in the product variants");

}  // namespace tone_levels

}  // namespace velsora::checks
