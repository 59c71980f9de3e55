// SPDX-License-Identifier: Apache-2.0
// Writes a DNG of 16-bit samples with libtiff: the captures the tests and the
// docs calibrate from, and the faulty ones the readers must refuse.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velsora::calibrate {

/**
 * struct dng_image - what a DNG holds.
 * @width, @height:   the stored image, margins included
 * @samples_per_pixel: 1 for a filtered (CFA) image, 3 for a linear one
 * @samples:          row after row, @samples_per_pixel a position
 * @cfa_rows, @cfa_columns, @cfa: the filter's repeat and its colours
 *                    (0 red, 1 green, 2 blue), row after row
 * @active:           top, left, bottom, right of the active area
 * @black_rows, @black_columns, @black: the black level's repeat and values
 * @white:            the white level
 */
struct dng_image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned samples_per_pixel = 1;
    std::vector<std::uint16_t> samples;
    std::uint16_t cfa_rows = 2;
    std::uint16_t cfa_columns = 2;
    std::vector<std::uint8_t> cfa{0, 1, 1, 2};
    std::array<std::uint32_t, 4> active{};
    std::uint16_t black_rows = 1;
    std::uint16_t black_columns = 1;
    std::vector<float> black{0};
    std::uint32_t white = 65535;
};

/* The bytes of the DNG file. */
std::string dng_bytes(const dng_image& image);

}  // namespace velsora::calibrate
