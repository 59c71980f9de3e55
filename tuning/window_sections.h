// Twin float sets, windows and step curves.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 72 bytes, zero in every variant. */
struct twin_float_section {
    std::uint8_t unlaid[72];
};

/* Not laid out yet: 132 bytes, zero in every variant. */
struct window_section {
    std::uint8_t unlaid[132];
};

/* Not laid out yet: 432 bytes, zero in every variant. */
struct step_curve_section {
    std::uint8_t unlaid[432];
};

}  // namespace velsora::sections
