// Level sets and double tables.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 84 bytes, zero in every variant. */
struct level_sets {
    std::uint8_t unlaid[84];
};

/* Not laid out yet: 4560 bytes, zero in every variant. */
struct double_tables {
    std::uint8_t unlaid[4560];
};

}  // namespace velsora::sections
