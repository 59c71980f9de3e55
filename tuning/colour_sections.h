// Header word, colour matrix sets and colour conversion entries.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

using header_word = std::uint32_t;

/* Not laid out yet: 208 bytes, zero in every variant. */
struct colour_matrix_sets {
    std::uint8_t unlaid[208];
};

using matrix_sets_tail = std::uint32_t;

/* Not laid out yet: 696 bytes, zero in every variant. */
struct chroma_luma_sets {
    std::uint8_t unlaid[696];
};

/* Not laid out yet: 572 bytes, zero in every variant. */
struct ycbcr_matrices {
    std::uint8_t unlaid[572];
};

}  // namespace velsora::sections
