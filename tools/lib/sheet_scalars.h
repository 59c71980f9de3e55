// SPDX-License-Identifier: Apache-2.0
// One scalar of a tuning sheet as text and back: integers in decimal (32-bit
// words in hex), floats in their shortest round-trip form with a dot in it
// (-0.0, 1.0, 1.0e-07), infinities as .inf and -.inf and a NaN as its raw bits
// behind the tag !bits, so that every value reads back to the same bytes and
// YAML 1.1 and 1.2 readers read the same number.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "tuning/fields/field_table.h"

namespace velsora::sheets {

/* The tag of a float written as its raw bits ("!bits 0x7fc00001"). */
inline constexpr std::string_view BITS_TAG = "!bits";

/* The scalar stored in the bytes, as a sheet writes it (a NaN with its tag in front). */
std::string scalar_text(const layout::type_info& type, const unsigned char* bytes);

/*
 * Reads the text of a scalar, tagged !bits or untagged, into the bytes of the
 * type.  Returns what is wrong with it, or an empty string when it was read.
 */
std::string read_scalar(const layout::type_info& type, std::string_view text, bool bits_tag,
                        unsigned char* bytes);

/* A scalar as a number, for counts, plots and statistics. */
double scalar_number(const layout::type_info& type, const unsigned char* bytes);

/* Elements of a field in use: the value of its counting field, within 0 and its count; else its count. */
std::size_t elements_in_use(std::span<const unsigned char> block, const layout::field& f);

}  // namespace velsora::sheets
