// SPDX-License-Identifier: Apache-2.0
// What the calibrations measure on one colour plane of a capture: robust
// means of rectangles of it, black subtracted, so that dust and hot pixels do
// not move them, and how many of its samples are clipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/calibrate/raw_capture.h"

namespace velsora::calibrate {

/* A rectangle of the active area in samples: x0 <= x < x1, y0 <= y < y1. */
struct area {
    std::size_t x0, y0, x1, y1;
};

/**
 * struct area_mean - the robust mean of a plane within an area.
 * @x, @y:  the mean position of the plane's samples in it
 * @mean:   their robust mean, black subtracted (and weighted, where a weight is given)
 * @count:  the samples in the area
 */
struct area_mean {
    double x = 0;
    double y = 0;
    double mean = 0;
    std::size_t count = 0;
};

/* The mean of the values within four spreads of their median (the spread from
   their median absolute deviation, at least one unit); the values are reordered. */
double robust_mean(std::vector<double>& values);

/* The robust mean of the plane at the position (0..3) within the area; each
   sample, black subtracted, times weight(x, y) where a weight is given. */
area_mean plane_mean(const raw_capture& capture, std::size_t position, const area& within,
                     const std::function<double(double, double)>& weight = {});

/* The share (0..1) of the plane's samples at or above the white level. */
double clipped_share(const raw_capture& capture, std::size_t position);

}  // namespace velsora::calibrate
