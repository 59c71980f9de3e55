// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/synthetic_capture.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace velsora::calibrate {

namespace {

/* The storage index (R, Gr, Gb, B) of the plane at a position of the pattern. */
std::size_t plane_index(const filter_pattern& pattern, std::size_t position) {
    // The order of planes in a default mesh_conventions has to match that of scene.falloff, which
    // this index picks from.
    static const mesh_conventions standard;
    return storage_plane(standard, pattern, position);
}

// The same numbers index scene.light and go into the image's cfa, where DNG counts red, green and
// blue as 0, 1 and 2.
std::size_t colour_index(colour c) {
    return c == colour::red ? 0 : c == colour::green ? 1 : 2;
}

// Searches the mesh nodes rather than the optical centre, which may lie between them: fit_shading
// also divides by its brightest node, so the true gains compare with the measured ones.
double brightest_node_light(const synthetic_scene& scene, std::size_t plane, const mesh_conventions& c) {
    double brightest = 0;
    for (std::size_t r = 0; r < MESH_ROWS; ++r) {
        for (std::size_t col = 0; col < MESH_COLUMNS; ++col) {
            const node_place at = node_position(c, scene.width, scene.height, r, col);
            brightest = std::max(brightest, kept_light(scene, plane, at.x, at.y));
        }
    }
    return brightest;
}

}  // namespace

double kept_light(const synthetic_scene& scene, std::size_t plane, double x, double y) {
    const double dx = x - scene.centre_x * (scene.width - 1);
    const double dy = (y - scene.centre_y * (scene.height - 1)) * scene.vertical;
    // Squared distance over the squared half diagonal, 160000 for 640x480, so r2 * r2 below is the
    // fourth power. At r2 = 1 a plane with a = 1.2 and b = 0.35 keeps 1 / 2.55, about 0.39.
    const double r2 = (dx * dx + dy * dy) /
                      (0.25 * (double(scene.width) * scene.width + double(scene.height) * scene.height));
    const plane_falloff& f = scene.falloff[plane];
    return 1 / (1 + f.a * r2 + f.b * r2 * r2);
}

mesh_planes true_gains(const synthetic_scene& scene, const mesh_conventions& c) {
    mesh_planes gains{};
    for (std::size_t k = 0; k < 4; ++k) {
        static const std::array<std::string, 4> names{"R", "Gr", "Gb", "B"};
        // Turns the plane stored at k into its index in scene.falloff. Every name in c.planes has
        // to be one of the four, as a failed search gives 4, past the end.
        const std::size_t plane = std::find(names.begin(), names.end(), c.planes[k]) - names.begin();
        const double brightest = brightest_node_light(scene, plane, c);
        for (std::size_t r = 0; r < MESH_ROWS; ++r) {
            for (std::size_t col = 0; col < MESH_COLUMNS; ++col) {
                const node_place at = node_position(c, scene.width, scene.height, r, col);
                gains[k][r * MESH_COLUMNS + col] = brightest / kept_light(scene, plane, at.x, at.y);
            }
        }
    }
    return gains;
}

// Green is the mean of Gr and Gb. If every plane's brightest node kept all its light, the default
// scene would give 1 / 0.55 = 1.82 and 1 / 0.7 = 1.43.
std::array<double, 2> true_white_gains(const synthetic_scene& scene, const mesh_conventions& c) {
    const double red = scene.light[0] * brightest_node_light(scene, 0, c);
    const double green =
        scene.light[1] * 0.5 * (brightest_node_light(scene, 1, c) + brightest_node_light(scene, 2, c));
    const double blue = scene.light[2] * brightest_node_light(scene, 3, c);
    return {green / red, green / blue};
}

dng_image synthetic_image(const synthetic_scene& scene) {
    if (scene.bits < 10 || scene.bits > 16)
        throw std::invalid_argument("a synthetic capture has 10 to 16 bits");
    const std::uint32_t white = (1u << scene.bits) - 1;
    // The range left above the highest black level, so that the peak plus black stays below white
    // for a level under 1: 1023 - 66 = 957 by default.
    const double full = white - *std::max_element(scene.black.begin(), scene.black.end());
    dng_image image;
    image.width = static_cast<std::uint32_t>(scene.width + 2 * scene.margin);
    image.height = static_cast<std::uint32_t>(scene.height + 2 * scene.margin);
    image.samples.assign(std::size_t{image.width} * image.height, 0);
    // One generator serves noise, dust and hot samples in turn, so an extra draw anywhere changes
    // all that follows for the same seed.
    std::mt19937 random(scene.seed);
    std::normal_distribution<double> unit(0.0, 1.0);
    // Dividing by the strongest light puts that colour at the level asked for: 0.8 * 957 / 1.0 =
    // 765.6, and red at 0.55 of it, about 421.
    const double peak = scene.level * full / *std::max_element(scene.light.begin(), scene.light.end());
    for (std::size_t y = 0; y < image.height; ++y) {
        for (std::size_t x = 0; x < image.width; ++x) {
            // The margins are dark, as masked rows and columns are.
            const bool active = x >= scene.margin && y >= scene.margin && x < scene.margin + scene.width &&
                                y < scene.margin + scene.height;
            // In the top and left margins the subtraction wraps round, but the lowest bit stays
            // right, so the margins continue the pattern's black levels. The wrapped values go no
            // further, as the signal is computed for active samples alone.
            const std::size_t ax = x - scene.margin;
            const std::size_t ay = y - scene.margin;
            const std::size_t position = (ay & 1) * 2 + (ax & 1);
            double signal = 0;
            if (active) {
                const std::size_t plane = plane_index(scene.pattern, position);
                signal = peak * scene.light[colour_index(scene.pattern[position])] *
                         kept_light(scene, plane, double(ax), double(ay));
            }
            // A signal of s levels is s * e electrons, whose noise of sqrt(s * e) electrons is
            // sqrt(s / e) levels. The 1.0 adds a noise of one level that remains in the dark. A
            // signal of 400 at e = 4 gets sqrt(101), about 10 levels.
            const double noisy = signal + std::sqrt(signal / scene.electrons_per_level + 1.0) * unit(random);
            const double value = std::round(scene.black[position & 3] + noisy);
            image.samples[y * image.width + x] =
                static_cast<std::uint16_t>(std::clamp(value, 0.0, double(white)));
        }
    }
    std::uniform_int_distribution<std::size_t> across(0, scene.width - 1);
    std::uniform_int_distribution<std::size_t> down(0, scene.height - 1);
    auto at = [&](std::size_t x, std::size_t y) -> std::uint16_t& {
        return image.samples[(y + scene.margin) * image.width + x + scene.margin];
    };
    // A speck covers up to 6 x 6 samples, cut off at the right and bottom edges, and takes 40 % of
    // the signal above black: 464 over a black of 64 becomes 304. Where specks overlap, the loss
    // applies again.
    for (std::size_t d = 0; d < scene.dust; ++d) {
        const std::size_t cx = across(random);
        const std::size_t cy = down(random);
        for (std::size_t y = cy; y < std::min(scene.height, cy + 6); ++y) {
            for (std::size_t x = cx; x < std::min(scene.width, cx + 6); ++x) {
                std::uint16_t& v = at(x, y);
                const double black = scene.black[(y & 1) * 2 + (x & 1)];
                v = static_cast<std::uint16_t>(black + (v - black) * 0.6);
            }
        }
    }
    // Set after the dust, which would otherwise dim them. A place drawn twice counts twice, so
    // there may be fewer than scene.hot.
    for (std::size_t h = 0; h < scene.hot; ++h)
        at(across(random), down(random)) = static_cast<std::uint16_t>(white);
    const std::uint32_t top = static_cast<std::uint32_t>(scene.margin);
    // Top, left, bottom, right, the order DNG gives an active area; one margin serves as both top
    // and left.
    image.active = {top, top, top + static_cast<std::uint32_t>(scene.height),
                    top + static_cast<std::uint32_t>(scene.width)};
    image.cfa.clear();
    for (colour c : scene.pattern) image.cfa.push_back(static_cast<std::uint8_t>(colour_index(c)));
    image.black_rows = 2;
    image.black_columns = 2;
    image.black.assign(scene.black.begin(), scene.black.end());
    image.white = white;
    return image;
}

std::string synthetic_dump(const synthetic_scene& scene, const std::string& packing) {
    synthetic_scene active = scene;
    active.margin = 0;
    // With a width of 4s the samples fill whole groups, so the packing loop below never reads past
    // the last one.
    if (packing == "mipi10" && (scene.bits != 10 || scene.width % 4 != 0))
        throw std::invalid_argument(
            "a mipi10 dump holds 10-bit samples, four to five bytes: --bits 10, a width of 4s");
    if (packing != "u16le" && packing != "mipi10")
        throw std::invalid_argument("the packings are u16le and mipi10, not '" + packing + "'");
    const dng_image image = synthetic_image(active);
    std::string bytes;
    if (packing == "u16le") {
        for (std::uint16_t s : image.samples) {
            bytes += static_cast<char>(s & 0xff);
            bytes += static_cast<char>(s >> 8);
        }
        return bytes;
    }
    // Samples 5, 6, 7, 8 give the high bytes 1, 1, 1, 2 and a low byte of 1 + (2 << 2) + (3 << 4)
    // + 0 = 57: the first sample's bits sit lowest.
    for (std::size_t i = 0; i < image.samples.size(); i += 4) {
        unsigned char low = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            bytes += static_cast<char>(image.samples[i + k] >> 2);
            low |= (image.samples[i + k] & 3) << (2 * k);
        }
        bytes += static_cast<char>(low);
    }
    return bytes;
}

}  // namespace velsora::calibrate
