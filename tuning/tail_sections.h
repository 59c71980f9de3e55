// Tail parameters, level pairs, entry and offset tables.
#pragma once

#include <cstdint>

#include "tuning/elements.h"

namespace velsora::sections {

/* Not laid out yet: 116 bytes, zero in every variant. */
struct tail_param_section {
    std::uint8_t unlaid[116];
};

/* Not laid out yet: 56 bytes, zero in every variant. */
struct twin_level_section {
    std::uint8_t unlaid[56];
};

/* Not laid out yet: 36 bytes, zero in every variant. */
struct tail_scalar_section {
    std::uint8_t unlaid[36];
};

/* Not laid out yet: 192 bytes, zero in every variant. */
struct entry_table_section {
    std::uint8_t unlaid[192];
};

/* Not laid out yet: 244 bytes, zero in every variant. */
struct offset_section {
    std::uint8_t unlaid[244];
};

/* Not laid out yet: 28 bytes, zero in every variant. */
struct closing_floats {
    std::uint8_t unlaid[28];
};

}  // namespace velsora::sections
