// Lens-shading gain meshes.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 17700 bytes, zero in every variant. */
struct shading_meshes {
    std::uint8_t unlaid[17700];
};

}  // namespace velsora::sections
