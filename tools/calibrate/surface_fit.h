// SPDX-License-Identifier: Apache-2.0
// A smooth surface through measured points of the active area: a polynomial
// of the position, of total degree 8 in Chebyshev terms, fitted to the
// logarithm of the values by least squares (so that every value weighs by its
// relative error).
#pragma once

#include <cstddef>
#include <vector>

namespace velsora::calibrate {

struct surface_point {
    double x;
    double y;
    double value;
};

class smooth_surface {
public:
    /* Fits the points, each value above zero, over an active area of width x height samples;
       throws std::invalid_argument for fewer points than terms. */
    smooth_surface(const std::vector<surface_point>& points, std::size_t width, std::size_t height);
    double at(double x, double y) const;

private:
    std::vector<double> terms(double x, double y) const;

    double width_;
    double height_;
    std::vector<double> coefficients_;
};

}  // namespace velsora::calibrate
