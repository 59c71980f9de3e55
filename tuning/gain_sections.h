// Per-channel gains and reference points.
#pragma once

#include <cstddef>

#include "tuning/elements.h"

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
 * @gain: gains of channels 0, 1 and 2 in that order, as factors; channel 1
 *        is always 1.0
 */
struct gain_triplet {
    float gain[GAIN_CHANNELS];
};

/**
 * struct reference_point - a point of channels 0 and 2 relative to channel 1,
 * with the factors that go with it.
 *
 * @point:  value of channel 0 and value of channel 2, each divided by the
 *          value of channel 1; between 0.261 and 1.222
 * @adjust: two factors applied with the point, between 0.92 and 1.02;
 *          1.0, 1.0 leaves it unchanged
 */
struct reference_point {
    float point[POINT_VALUES];
    float adjust[ADJUST_FACTORS];
};

static_assert(sizeof(gain_triplet) == 12 && alignof(gain_triplet) == 4,
              "gain_triplet must be 12 bytes, 4-aligned");
static_assert(sizeof(reference_point) == 16 && alignof(reference_point) == 4,
              "reference_point must be 16 bytes, 4-aligned");
static_assert(offsetof(reference_point, adjust) == 8, "reference_point.adjust follows the point");

}  // namespace velsora

namespace velsora::sections {

/**
 * struct channel_gains - the per-channel gain triplets.
 *
 * @triplets: triplets 0..5; triplet 4 is the unit gain 1, 1, 1
 */
struct channel_gains {
    gain_triplet triplets[GAIN_TRIPLET_COUNT];
};

/**
 * struct reference_points - the reference points of the channel gains.
 *
 * @records: records 0..9; record 0 is the only one whose two point values
 *           are equal
 */
struct reference_points {
    reference_point records[REFERENCE_POINT_COUNT];
};

static_assert(sizeof(channel_gains) == 72, "channel_gains must be 72 bytes");
static_assert(sizeof(reference_points) == 160, "reference_points must be 160 bytes");

}  // namespace velsora::sections
