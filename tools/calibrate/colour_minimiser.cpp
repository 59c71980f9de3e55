// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_minimiser.h"

#include <Eigen/Core>
#include <algorithm>
#include <cmath>

namespace velsora::calibrate {
namespace {

constexpr int MOST_STEPS = 400;
/* Armijo's share of the decrease the gradient promises that a step must deliver. */
constexpr double SUFFICIENT_DECREASE = 1e-4;
// The step starts at 1 and halves, so this bound allows 40 halvings before the search gives up.
constexpr double SMALLEST_STEP = 1e-12;
constexpr double DIFFERENCE_STEP = 1e-6;

// Costs two calls of `f` per variable. The probe distance grows with variables larger than 1, so
// that it does not drown in rounding.
Eigen::VectorXd gradient(const std::function<double(const Eigen::VectorXd&)>& f, const Eigen::VectorXd& x) {
    Eigen::VectorXd g(x.size());
    Eigen::VectorXd probe = x;
    for (Eigen::Index i = 0; i < x.size(); ++i) {
        const double h = DIFFERENCE_STEP * std::max(1.0, std::abs(x[i]));
        probe[i] = x[i] + h;
        const double up = f(probe);
        probe[i] = x[i] - h;
        const double down = f(probe);
        probe[i] = x[i];
        g[i] = (up - down) / (2.0 * h);
    }
    return g;
}

}  // namespace

minimum minimise(const std::function<double(const Eigen::VectorXd&)>& f, const Eigen::VectorXd& start) {
    const Eigen::Index n = start.size();
    minimum best{start, f(start), 0};
    Eigen::VectorXd g = gradient(f, best.at);
    Eigen::MatrixXd inverse_hessian = Eigen::MatrixXd::Identity(n, n);
    bool scaled = false;
    while (best.steps < MOST_STEPS) {
        Eigen::VectorXd direction = -inverse_hessian * g;
        double slope = g.dot(direction);
        // The direction does not lead downhill, or is NaN: forget the curvature and take steepest
        // descent. If that has no slope either, the gradient is zero or unusable and the search
        // ends.
        if (!(slope < 0.0)) {
            inverse_hessian.setIdentity();
            direction = -g;
            slope = -g.squaredNorm();
            if (!(slope < 0.0)) break;
        }
        double t = 1.0;
        Eigen::VectorXd next = best.at + direction;
        double value = f(next);
        // The negated test also rejects a NaN value, which halves the step like any value that is
        // too high.
        while (!(value <= best.value + SUFFICIENT_DECREASE * t * slope) && t > SMALLEST_STEP) {
            t /= 2.0;
            next = best.at + t * direction;
            value = f(next);
        }
        if (t <= SMALLEST_STEP) break;
        const Eigen::VectorXd s = next - best.at;
        const Eigen::VectorXd g_next = gradient(f, next);
        const Eigen::VectorXd y = g_next - g;
        const double sy = s.dot(y);
        const double drop = best.value - value;
        best.at = next;
        best.value = value;
        g = g_next;
        ++best.steps;
        // Only a positive s.y keeps the inverse Hessian positive definite; otherwise the step is
        // kept but the update skipped.
        if (sy > 0.0) {
            if (!scaled) {
                // Once only, the identity is scaled to the curvature just measured, before the
                // first update builds on it.
                inverse_hessian *= sy / y.squaredNorm();
                scaled = true;
            }
            const double rho = 1.0 / sy;
            const Eigen::MatrixXd left = Eigen::MatrixXd::Identity(n, n) - rho * s * y.transpose();
            inverse_hessian = left * inverse_hessian * left.transpose() + rho * s * s.transpose();
        }
        // Ends when the value or the position has practically stopped changing.
        if (drop <= 1e-15 * (1.0 + std::abs(value)) || s.lpNorm<Eigen::Infinity>() < 1e-12) break;
    }
    return best;
}

}  // namespace velsora::calibrate
