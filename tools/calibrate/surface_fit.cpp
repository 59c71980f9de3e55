// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/surface_fit.h"

#include <Eigen/Dense>
#include <cmath>
#include <stdexcept>

namespace velsora::calibrate {

namespace {

/* Terms T_i(u) T_j(v) with i + j up to this: 45 of them. */
constexpr int DEGREE = 8;

// Each term follows from the two before it: t = 0.5 gives 1, 0.5, -0.5, -1 and so on.
void chebyshev(double t, double (&values)[DEGREE + 1]) {
    values[0] = 1;
    values[1] = t;
    for (int k = 2; k <= DEGREE; ++k) values[k] = 2 * t * values[k - 1] - values[k - 2];
}

}  // namespace

std::vector<double> smooth_surface::terms(double x, double y) const {
    double tu[DEGREE + 1];
    double tv[DEGREE + 1];
    // Maps 0 to width - 1 onto -1 to 1, where no Chebyshev term exceeds 1 in size. A side of one
    // sample would divide by zero.
    chebyshev(2 * x / (width_ - 1) - 1, tu);
    chebyshev(2 * y / (height_ - 1) - 1, tv);
    std::vector<double> row;
    // The order of the terms ties each coefficient to its term, so the fit and at() both build
    // their rows here.
    for (int i = 0; i <= DEGREE; ++i) {
        for (int j = 0; i + j <= DEGREE; ++j) row.push_back(tu[i] * tv[j]);
    }
    return row;
}

smooth_surface::smooth_surface(const std::vector<surface_point>& points, std::size_t width,
                               std::size_t height)
    : width_(double(width)), height_(double(height)) {
    // The call already uses width_ and height_, which the initialisers have set.
    const std::size_t count = terms(0, 0).size();
    if (points.size() < 2 * count) throw std::invalid_argument("too few points for a smooth surface");
    Eigen::MatrixXd a(points.size(), count);
    Eigen::VectorXd b(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::vector<double> row = terms(points[i].x, points[i].y);
        for (std::size_t k = 0; k < count; ++k) a(i, k) = row[k];
        b(i) = std::log(points[i].value);
    }
    // QR works on the matrix itself; the normal equations would square its condition number.
    const Eigen::VectorXd solution = a.colPivHouseholderQr().solve(b);
    coefficients_.assign(solution.data(), solution.data() + count);
}

// The exponential undoes the logarithm and keeps the result above zero, so fit_shading can divide
// by it.
double smooth_surface::at(double x, double y) const {
    const std::vector<double> row = terms(x, y);
    double sum = 0;
    for (std::size_t k = 0; k < row.size(); ++k) sum += coefficients_[k] * row[k];
    return std::exp(sum);
}

}  // namespace velsora::calibrate
