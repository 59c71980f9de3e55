// SPDX-License-Identifier: Apache-2.0
// A raw capture of the sensor as the calibrations read it: the samples of the
// active area under a 2x2 colour filter, the black level of every position of
// its pattern and the white level.  Read from a DNG (through LibRaw) or from a
// plain sensor dump whose layout the command line gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/lib/tool_error.h"

namespace velsora::calibrate {

/* A capture the calibrations cannot use; what() names the file and why. */
class capture_error : public tools::tool_error {
public:
    using tools::tool_error::tool_error;
};

/* A capture file holds at most this many bytes (a 100-megapixel capture of 16-bit samples fits). */
inline constexpr std::size_t CAPTURE_FILE_LIMIT = std::size_t{256} << 20;

enum class colour { red, green, blue };

/* The four positions of a 2x2 filter, in the order (x, y) = (0,0), (1,0), (0,1), (1,1). */
using filter_pattern = std::array<colour, 4>;

/* "RGGB", "GRBG", "GBRG", "BGGR"; throws capture_error for any other text. */
filter_pattern pattern_named(const std::string& name);
std::string pattern_name(const filter_pattern& pattern);
/* The position of a colour plane: R, Gr (the green beside red in its row), Gb, B. */
std::size_t position_of(const filter_pattern& pattern, const std::string& plane);
/* The name of the plane at the position. */
std::string plane_name(const filter_pattern& pattern, std::size_t position);

/**
 * struct raw_capture - the active area of one capture.
 * @source:  the file, for messages
 * @width:   samples to a row of the active area
 * @height:  rows of the active area
 * @pattern: the colours of the filter, from the active area's first sample
 * @black:   the black level of each position of the pattern, same order
 * @white:   the white level: a sample at or above it is clipped
 * @data:    the first sample of the active area; rows @pitch samples apart
 * @owner:   keeps @data alive
 */
struct raw_capture {
    std::string source;
    std::size_t width = 0;
    std::size_t height = 0;
    filter_pattern pattern{};
    std::array<double, 4> black{};
    double white = 0;
    const std::uint16_t* data = nullptr;
    std::size_t pitch = 0;
    std::shared_ptr<const void> owner;

    const std::uint16_t* row(std::size_t y) const { return data + y * pitch; }
};

/* The capture of a DNG file; refused (capture_error) when it is no DNG, has no
   2x2 filter of red, green and blue, or is cut short. */
raw_capture read_dng(const std::string& path);
/* The same from bytes in memory, as the fuzz target gives them. */
raw_capture read_dng_bytes(const std::vector<unsigned char>& bytes, const std::string& source);

/**
 * struct dump_layout - what a plain sensor dump does not say itself.
 * @width, @height: the samples to a row and the rows, all of them active
 * @pattern:        the filter from the first sample
 * @bits:           significant bits of a sample, 10 to 16 (10 for mipi10)
 * @packing:        "u16le" (a sample in two bytes, low first) or "mipi10"
 *                  (four 10-bit samples in five bytes: their high bytes, then
 *                  their low two bits)
 * @black, @white:  the levels; white 0 stands for 2^bits - 1
 */
struct dump_layout {
    std::size_t width = 0;
    std::size_t height = 0;
    filter_pattern pattern{};
    unsigned bits = 0;
    std::string packing;
    double black = 0;
    double white = 0;
};

raw_capture read_dump(const std::string& path, const dump_layout& layout);
raw_capture read_dump_bytes(const std::string& bytes, const dump_layout& layout, const std::string& source);

}  // namespace velsora::calibrate
