// Float and integer filter kernels.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 208 bytes, zero in every variant. */
struct float_kernel_section {
    std::uint8_t unlaid[208];
};

/* Not laid out yet: 452 bytes, zero in every variant. */
struct edge_kernel_section {
    std::uint8_t unlaid[452];
};

}  // namespace velsora::sections
