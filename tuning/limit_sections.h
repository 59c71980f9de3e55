// Byte limit records and scalar parameters.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 44 bytes, zero in every variant. */
struct byte_range_sets {
    std::uint8_t unlaid[44];
};

/* Not laid out yet: 236 bytes, zero in every variant. */
struct scalar_params {
    std::uint8_t unlaid[236];
};

}  // namespace velsora::sections
