// Falloff curve sections.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 508 bytes, zero in every variant. */
struct falloff_section_a {
    std::uint8_t unlaid[508];
};

/* Not laid out yet: 488 bytes, zero in every variant. */
struct falloff_section_b {
    std::uint8_t unlaid[488];
};

}  // namespace velsora::sections
