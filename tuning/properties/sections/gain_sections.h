// SPDX-License-Identifier: Apache-2.0
// Properties of the channel gains and their reference points (include/velsora/layout/gain_sections.h).
#pragma once

#include <cstddef>

#include "tuning/fields/block_fields.h"
#include "tuning/properties/block_property.h"
#include "tuning/properties/shared_checks.h"
#include "velsora/layout/zsl_tuning_block.h"

namespace velsora::properties::gain_sections {

// The group index selects the triplet and the index into the field selects the channel, so
// gains(b, 4)[1] is channel 1 of triplet 4.
inline constexpr auto gains = VELSORA_FIELDS(channel_gains.triplets[i].gain, GAIN_TRIPLET_COUNT);
// A point holds two values for three channels: the first belongs to channel 0 and the second to
// channel 2. The reference channel 1 has no value of its own.
inline constexpr auto points = VELSORA_FIELDS(reference_points.records[i].point, REFERENCE_POINT_COUNT);
inline constexpr auto adjusts = VELSORA_FIELDS(reference_points.records[i].adjust, REFERENCE_POINT_COUNT);
/* The unit triplet, and the triplet that belongs to no point. */
inline constexpr auto unit_gain = VELSORA_FIELD(channel_gains.triplets[4].gain);
inline constexpr auto gain_of_no_point = VELSORA_FIELD(channel_gains.triplets[5].gain);
// The rule about triplet 5 reads it together with all points, so both are listed as covered.
inline constexpr auto no_point = fields_of(gain_of_no_point, points);
/* How close a triplet must bring a point to 1.0, 1.0 to undo it. */
inline constexpr double UNDO_TOLERANCE = 0.001 + FLOAT_ROUNDING;

// These rules hold for any tuning of the gains, whereas facts below only describes the approved
// values. A new property has to go into the one that matches how binding it is.
inline constexpr property table[] = {
    {"channel 1 gain is 1", gains.fields,
     "the gain of channel 1, the reference channel, is 1.0 in every triplet", why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < gains.size(); ++k) {
             // A finding names the one channel at index 1. Channels 0 and 2 are left free by this
             // rule.
             if (!(gains(b, k)[1] == 1.0f)) r.cells(gains, k, 1);
         }
     }},
    {"triplet 4 is the unit gain", unit_gain.fields, "channel_gains[4] is 1.0, 1.0, 1.0", why::neutral,
     [](const zsl_tuning_block& b, report& r) {
         // All three channels are tested, so a wrong channel 1 in this triplet breaks the rule
         // above as well and is found twice.
         each_element(r, b, unit_gain, [](float g) { return g == 1.0f; });
     }},
    {"triplet 5 undoes no point", no_point,
     "channel_gains[5] applied to no reference point gives 1.0 in channels 0 and 2, even within 0.001",
     "triplet 5 is the gain of no illuminant: it must not balance a reference point",
     [](const zsl_tuning_block& b, report& r) {
         const auto& gain = gain_of_no_point(b, 0);
         for (std::size_t k = 0; k < points.size(); ++k) {
             const auto& point = points(b, k);
             // Both channels must come out near 1.0 for a finding. A gain of 2.0 and 1.6 in
             // channels 0 and 2 turns the point 0.5, 0.625 into 1.0, 1.0 and is reported; with the
             // point 0.5, 0.7 channel 2 gives 1.12 and the point passes. Widening to double before
             // the product keeps float rounding out of the multiplication. The finding covers the
             // whole point, as neither value is at fault alone.
             if (distance(double{gain[0]} * point[0], 1.0) <= UNDO_TOLERANCE &&
                 distance(double{gain[2]} * point[1], 1.0) <= UNDO_TOLERANCE)
                 r.cells(points, k, 0, POINT_VALUES);
         }
     }},
};

/* Figures of the approved points and gains: a calibrated point may depart from them, and approve-tuning
 * accepts it. */
inline constexpr property facts[] = {
    {"reference points in range", points.fields,
     "both values of every point lie in 0.261 .. 1.222, the second below 0.8 after record 0",
     "today's white points; another module's filters give others",
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < points.size(); ++k) {
             for (std::size_t e = 0; e < POINT_VALUES; ++e) {
                 const float value = points(b, k)[e];
                 // The general range applies to both values of each record. The tighter limit
                 // applies to the second value from record 1 on: there 0.9 is in range but still
                 // reported, while record 0 may hold it.
                 if (!within(value, 0.261f, 1.222f) || (k > 0 && e == 1 && !(value < 0.8f)))
                     r.cells(points, k, e);
             }
         }
     }},
    {"only point 0 is even", points.fields, "record 0 is the only reference point whose two values are equal",
     "today's points; a measured point may come out even",
     [](const zsl_tuning_block& b, report& r) {
         for (std::size_t k = 0; k < points.size(); ++k) {
             // Comparing the two truth values tests both directions: record 0 fails if its values
             // differ, a later record if its values are equal.
             if ((points(b, k)[0] == points(b, k)[1]) != (k == 0)) r.cells(points, k, 0, POINT_VALUES);
         }
     }},
    {"adjust factors in range", adjusts.fields, "both adjust factors of every record lie in 0.92 .. 1.02",
     why::todays_figure,
     [](const zsl_tuning_block& b, report& r) {
         // Each factor is tested on its own; nothing ties the two factors of a record to each
         // other.
         each_element(r, b, adjusts, [](float f) { return within(f, 0.92f, 1.02f); });
     }},
};

}  // namespace velsora::properties::gain_sections
