// Mixed scalar parameters in front of the tone curves.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 416 bytes, zero in every variant. */
struct misc_params {
    std::uint8_t unlaid[416];
};

}  // namespace velsora::sections
