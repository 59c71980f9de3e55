// What every tuning holds true in its channel gains and reference points; a
// tuning edit that breaks one fails the build.
#pragma once

#include <cstddef>
#include <iterator>

#include "tuning/checks/decimals.h"
#include "tuning/variants/dask.h"
#include "tuning/variants/default.h"
#include "tuning/variants/fenwo.h"
#include "tuning/variants/kestrimond.h"
#include "tuning/variants/pelta.h"
#include "tuning/variants/wendora.h"
#include "tuning/zsl_tuning_block.h"

namespace velsora::checks::gains {

using decimals::distance;
using decimals::FLOAT_ROUNDING;

// Compares exactly, since 1.0f has no rounding error. The reciprocal checks below look at channels
// 0 and 2 only, so this is the one check that holds channel 1 in place.
constexpr bool unit_reference_channel(const sections::channel_gains& g) {
    for (const gain_triplet& t : g.triplets) {
        if (t.gain[1] != 1.0f) {
            return false;
        }
    }
    return true;
}

// In the default variant this triplet also has to undo record 0, which keeps both point values of
// that record close to 1.0.
constexpr bool unit_triplet_4(const sections::channel_gains& g) {
    const gain_triplet& t = g.triplets[4];
    return t.gain[0] == 1.0f && t.gain[1] == 1.0f && t.gain[2] == 1.0f;
}

/* Applying the triplet to the point gives 1.0 in channels 0 and 2, within the tolerance. */
constexpr bool reciprocal(const gain_triplet& t, const reference_point& r, double tolerance) {
    // A point has two values and a gain has three: point[0] goes with gain[0] and point[1] with
    // gain[2]. The product is taken in double so that multiplying adds no float rounding. A gain
    // of 2.0 undoes a point value of 0.5. Both channels must match.
    return distance(double{t.gain[0]} * r.point[0], 1.0) <= tolerance + FLOAT_ROUNDING &&
           distance(double{t.gain[2]} * r.point[1], 1.0) <= tolerance + FLOAT_ROUNDING;
}

/* The default triplets 0..4 undo the points of records 4, 7, 3, 1 and 0. */
constexpr bool default_triplets_are_reciprocals(const zsl_tuning_block& b) {
    // The index is the triplet and the value is its record, so triplet 1 is held against record 7.
    // Triplet 5 has no entry because VELSORA_CHECK_GAINS requires that it undo no point.
    constexpr std::size_t record_of_triplet[] = {4, 7, 3, 1, 0};
    for (std::size_t t = 0; t < std::size(record_of_triplet); ++t) {
        if (!reciprocal(b.channel_gains.triplets[t], b.reference_points.records[record_of_triplet[t]],
                        0.0001)) {
            return false;
        }
    }
    return true;
}

/* The triplet undoes no point of the tuning, even within 0.001. */
constexpr bool reciprocal_of_no_point(const zsl_tuning_block& b, std::size_t triplet) {
    // A wider tolerance makes this check stricter, because near misses within 0.001 count as
    // undoing. A triplet that matches a point in one channel only still passes.
    for (const reference_point& r : b.reference_points.records) {
        if (reciprocal(b.channel_gains.triplets[triplet], r, 0.001)) {
            return false;
        }
    }
    return true;
}

/* In the product tunings at most triplet 2 undoes a point (record 3, within 0.001). */
constexpr bool product_reciprocals(const zsl_tuning_block& b, bool triplet_2_undoes_record_3) {
    for (std::size_t t = 0; t < GAIN_TRIPLET_COUNT; ++t) {
        // With the flag set, triplet 2 must undo record 3, and only that record is looked at for
        // it. With the flag clear, triplet 2 takes the other branch and must undo nothing, like
        // the rest.
        if (t == 2 && triplet_2_undoes_record_3) {
            if (!reciprocal(b.channel_gains.triplets[2], b.reference_points.records[3], 0.001)) {
                return false;
            }
        } else if (!reciprocal_of_no_point(b, t)) {
            return false;
        }
    }
    return true;
}

/* Record `later` holds the point of record `earlier`. */
constexpr bool repeats_point(const sections::reference_points& p, std::size_t later, std::size_t earlier) {
    // Compares the floats exactly and leaves adjust out, so two records may share a point and
    // still adjust differently.
    return p.records[later].point[0] == p.records[earlier].point[0] &&
           p.records[later].point[1] == p.records[earlier].point[1];
}

// Both limits are inclusive and apply to either point value of every record, record 0 included.
constexpr bool points_in_range(const sections::reference_points& p) {
    for (std::size_t k = 0; k < REFERENCE_POINT_COUNT; ++k) {
        for (float value : p.records[k].point) {
            if (value < 0.261f || value > 1.222f) {
                return false;
            }
        }
        // Record 0 is exempt because its two values must be equal and, in the default variant,
        // close to 1.0, which is above this limit. A second value of exactly 0.8f fails.
        if (k > 0 && !(p.records[k].point[1] < 0.8f)) {
            return false;
        }
    }
    return true;
}

/* Record 0 is the only record whose two point values are equal. */
constexpr bool only_record_0_even(const sections::reference_points& p) {
    for (std::size_t k = 0; k < REFERENCE_POINT_COUNT; ++k) {
        // The test works both ways: equal values fail in records 1 and up, and unequal values fail
        // in record 0.
        if ((p.records[k].point[0] == p.records[k].point[1]) != (k == 0)) {
            return false;
        }
    }
    return true;
}

// The limits are inclusive, and the neutral factor 1.0 lies between them, so records that do not
// adjust pass as well.
constexpr bool adjust_in_range(const sections::reference_points& p) {
    for (const reference_point& r : p.records) {
        for (float factor : r.adjust) {
            if (factor < 0.92f || factor > 1.02f) {
                return false;
            }
        }
    }
    return true;
}

/* Records [first, last] may adjust; every other record holds 1.0, 1.0. */
constexpr bool adjusts_only(const sections::reference_points& p, std::size_t first, std::size_t last) {
    for (std::size_t k = 0; k < REFERENCE_POINT_COUNT; ++k) {
        const bool unit = p.records[k].adjust[0] == 1.0f && p.records[k].adjust[1] == 1.0f;
        // A record inside the range may still hold 1.0, 1.0. With NONE as first, every index lies
        // below it, so one factor other than 1.0 in any record fails.
        if (!unit && (k < first || k > last)) {
            return false;
        }
    }
    return true;
}
// One past the last record index, so it can never name a real record.
inline constexpr std::size_t NONE = REFERENCE_POINT_COUNT;

}  // namespace velsora::checks::gains

namespace velsora::checks {

/* first_adjusted..last_adjusted: the records whose adjust may differ from 1.0, 1.0 (gains::NONE: none). */
#define VELSORA_CHECK_GAINS(v, first_adjusted, last_adjusted)                                               \
    static_assert(gains::unit_reference_channel(variants::v.channel_gains),                                 \
                  #v ".channel_gains: the gain of channel 1 must be 1.0 in every triplet");                 \
    static_assert(gains::unit_triplet_4(variants::v.channel_gains),                                         \
                  #v ".channel_gains: triplet 4 must be 1, 1, 1");                                          \
    static_assert(gains::reciprocal_of_no_point(variants::v, 5),                                            \
                  #v ".channel_gains: triplet 5 must undo no reference point");                             \
    static_assert(                                                                                          \
        gains::points_in_range(variants::v.reference_points),                                               \
        #v ".reference_points: point must lie in 0.261..1.222, its second value below 0.8 after record 0"); \
    static_assert(gains::only_record_0_even(variants::v.reference_points),                                  \
                  #v ".reference_points: only record 0 may have equal point values");                       \
    static_assert(gains::adjust_in_range(variants::v.reference_points),                                     \
                  #v ".reference_points: adjust must lie in 0.92..1.02");                                   \
    static_assert(gains::adjusts_only(variants::v.reference_points, first_adjusted, last_adjusted),         \
                  #v ".reference_points: adjust must be 1.0, 1.0 outside the adjusted records")

// Both bounds are inclusive, so 3, 6 lets records 3, 4, 5 and 6 adjust. The variant is passed as a
// bare name because the macro both qualifies it with variants:: and turns it into text for the
// messages.
VELSORA_CHECK_GAINS(default_variant, 3, 6);
VELSORA_CHECK_GAINS(kestrimond_variant, gains::NONE, gains::NONE);
VELSORA_CHECK_GAINS(wendora_variant, 4, 5);
VELSORA_CHECK_GAINS(fenwo_variant, gains::NONE, gains::NONE);
VELSORA_CHECK_GAINS(pelta_variant, gains::NONE, gains::NONE);
VELSORA_CHECK_GAINS(dask_variant, 4, 5);
#undef VELSORA_CHECK_GAINS

// Editing one of these default gains or points means editing its partner too. For example, a new
// point in record 7 needs new gains in triplet 1.
static_assert(gains::default_triplets_are_reciprocals(variants::default_variant),
              "default_variant.channel_gains: triplets 0..4 must undo the points of records 4, 7, 3, 1, 0 "
              "within 0.0001");
// Together with the check above, this makes triplet 3 undo record 8 as well as record 1, and
// triplet 1 undo record 9 as well as record 7. An edit to record 1 or 7 must be copied to its
// repeat.
static_assert(gains::repeats_point(variants::default_variant.reference_points, 8, 1) &&
                  gains::repeats_point(variants::default_variant.reference_points, 9, 7),
              "default_variant.reference_points: records 8 and 9 must repeat the points of records 1 and 7");

// Passing true demands the match of triplet 2 with record 3; it does not merely allow it.
static_assert(
    gains::product_reciprocals(variants::kestrimond_variant, true) &&
        gains::product_reciprocals(variants::fenwo_variant, true),
    "kestrimond, fenwo channel_gains: only triplet 2 may undo a point, that of record 3 within 0.001");
// Passing false sends all triplets through reciprocal_of_no_point, so a gain edit that comes
// within 0.001 of undoing any record fails here.
static_assert(gains::product_reciprocals(variants::wendora_variant, false) &&
                  gains::product_reciprocals(variants::pelta_variant, false) &&
                  gains::product_reciprocals(variants::dask_variant, false),
              "wendora, pelta, dask channel_gains: no triplet may undo a reference point");

/* Pelta repeats the points of records 4 and 7 in records 5 and 8; kestrimond and fenwo do not. */
static_assert(gains::repeats_point(variants::pelta_variant.reference_points, 5, 4) &&
                  gains::repeats_point(variants::pelta_variant.reference_points, 8, 7),
              "pelta_variant.reference_points: records 5 and 8 must repeat the points of records 4 and 7");
// Each pair needs to differ in only one of its two point values to pass, since repeats_point is
// true only when both are equal.
static_assert(!gains::repeats_point(variants::kestrimond_variant.reference_points, 5, 4) &&
                  !gains::repeats_point(variants::kestrimond_variant.reference_points, 8, 7) &&
                  !gains::repeats_point(variants::fenwo_variant.reference_points, 5, 4) &&
                  !gains::repeats_point(variants::fenwo_variant.reference_points, 8, 7),
              "kestrimond, fenwo reference_points: records 5 and 8 must hold points of their own");

}  // namespace velsora::checks
