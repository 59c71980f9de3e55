// SPDX-License-Identifier: Apache-2.0
// Per-channel gains and reference points.
#pragma once

#include <cstddef>

#include "velsora/layout/elements.h"

namespace velsora {

inline constexpr std::size_t GAIN_CHANNELS = 3;
inline constexpr std::size_t GAIN_TRIPLET_COUNT = 6;
inline constexpr std::size_t REFERENCE_POINT_COUNT = 10;
/* A point holds channels 0 and 2; channel 1 is the reference both are taken against. */
inline constexpr std::size_t POINT_VALUES = 2;
inline constexpr std::size_t ADJUST_FACTORS = 2;

/**
 * struct gain_triplet - gains of the three colour channels.
 *
 * @gain: gains of channels 0, 1 and 2 in that order, as factors (1.0 leaves
 *        a channel unchanged)
 */
struct gain_triplet {
    float gain[GAIN_CHANNELS];
};

/**
 * struct reference_point - a point of channels 0 and 2 relative to channel 1,
 * with the factors that go with it. How the host applies the factors is not
 * known.
 *
 * @point:  value of channel 0 and value of channel 2, each divided by the
 *          value of channel 1
 * @adjust: two factors applied with the point; 1.0, 1.0 leaves it unchanged
 */
struct reference_point {
    float point[POINT_VALUES];
    float adjust[ADJUST_FACTORS];
};

static_assert(sizeof(gain_triplet) == 12 && alignof(gain_triplet) == 4);
static_assert(sizeof(reference_point) == 16 && alignof(reference_point) == 4);
static_assert(offsetof(reference_point, adjust) == 8);

}  // namespace velsora

namespace velsora::sections {

/**
 * struct channel_gains - the per-channel gain triplets. How the host chooses
 * among them is not known.
 */
struct channel_gains {
    gain_triplet triplets[GAIN_TRIPLET_COUNT];
};

/**
 * struct reference_points - the reference points of the channel gains. How
 * the host chooses among them is not known.
 */
struct reference_points {
    reference_point records[REFERENCE_POINT_COUNT];
};

static_assert(sizeof(channel_gains) == 72);
static_assert(sizeof(reference_points) == 160);

}  // namespace velsora::sections
