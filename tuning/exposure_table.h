// Exposure table: gain and line-count rows.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 4004 bytes, zero in every variant. */
struct exposure_table {
    std::uint8_t unlaid[4004];
};

}  // namespace velsora::sections
