// Per-channel gains and reference points.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 72 bytes, zero in every variant. */
struct channel_gains {
    std::uint8_t unlaid[72];
};

/* Not laid out yet: 160 bytes, zero in every variant. */
struct reference_points {
    std::uint8_t unlaid[160];
};

}  // namespace velsora::sections
