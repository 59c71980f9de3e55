// Tone curve sets.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 7244 bytes, zero in every variant. */
struct tone_curve_sets {
    std::uint8_t unlaid[7244];
};

}  // namespace velsora::sections
