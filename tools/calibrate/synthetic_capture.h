// SPDX-License-Identifier: Apache-2.0
// Synthetic captures from a known truth, for the tests, the benchmark and the
// docs: a lens whose shading falls off from an optical centre plane by plane,
// a light of known colour, photon noise, a 2x2 black pattern, dust and hot
// pixels; written as a DNG or as a plain sensor dump.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/calibrate/dng_writer.h"
#include "tools/calibrate/mesh_grid.h"
#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

/**
 * struct plane_falloff - the light a plane keeps at (x, y): 1 / (1 + a r^2 + b r^4), r the distance
 * from the optical centre over the half diagonal of the active area, its vertical part stretched.
 */
struct plane_falloff {
    double a;
    double b;
};

/**
 * struct synthetic_scene - what a synthetic capture shows.
 * @width, @height:  the active area
 * @margin:          samples of margin on every side, outside the active area
 * @pattern:         the filter from the active area's first sample
 * @bits:            the white level is 2^bits - 1
 * @black:           the black level of each position of the pattern
 * @level:           the brightest signal over the white level
 * @light:           the signal of red, green and blue at the brightest point, relative to green
 * @falloff:         the shading of R, Gr, Gb and B
 * @centre_x, @centre_y: the optical centre, as shares of the width and height
 * @vertical:        the stretch of r along the columns (a lens falls off faster across the short side)
 * @electrons_per_level: photon noise: a signal of s levels holds s times this many electrons
 * @dust, @hot:      dark specks and stuck-high samples
 * @seed:            of the noise and the specks
 */
struct synthetic_scene {
    std::size_t width = 640;
    std::size_t height = 480;
    std::size_t margin = 0;
    filter_pattern pattern = pattern_named("RGGB");
    unsigned bits = 10;
    std::array<double, 4> black{64, 66, 63, 65};
    double level = 0.8;
    std::array<double, 3> light{0.55, 1.0, 0.7};
    std::array<plane_falloff, 4> falloff{{{1.2, 0.35}, {1.0, 0.25}, {0.94, 0.27}, {0.6, 0.45}}};
    double centre_x = 0.515;
    double centre_y = 0.49;
    double vertical = 1.2;
    double electrons_per_level = 4.0;
    std::size_t dust = 40;
    std::size_t hot = 200;
    std::uint32_t seed = 1;
};

/* The light plane R, Gr, Gb or B (index 0..3) keeps at a point of the active area. */
double kept_light(const synthetic_scene& scene, std::size_t plane, double x, double y);

/* The true gains of a mesh of the scene under the conventions, storage order, not rounded. */
mesh_planes true_gains(const synthetic_scene& scene, const mesh_conventions& conventions);

/* The true white gains of a grey capture after shading: G/R and G/B at the brightest nodes. */
std::array<double, 2> true_white_gains(const synthetic_scene& scene, const mesh_conventions& conventions);

/* The capture's samples, margins included (one sample a position). */
dng_image synthetic_image(const synthetic_scene& scene);

/* The same as a plain dump of the active area: u16le or mipi10 (10 bits). */
std::string synthetic_dump(const synthetic_scene& scene, const std::string& packing);

}  // namespace velsora::calibrate
