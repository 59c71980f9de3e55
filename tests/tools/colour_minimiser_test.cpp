// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_minimiser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velsora::calibrate {
namespace {

// Runs minimise on functions whose minimum is known: a curved valley, a sum of distances that has
// no gradient at three points, and a start that is already the minimum.
TEST(ColourMinimiser, FindsTheMinimumOfCurvedValleysAndNeverRisesAboveItsStart) {
    /* Rosenbrock's banana valley, and a sum of distances (not smooth at the points themselves). */
    const auto banana = [](const Eigen::VectorXd& x) {
        return 100.0 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1.0 - x[0], 2);
    };
    const minimum b = minimise(banana, Eigen::Vector2d(-1.2, 1.0));
    EXPECT_NEAR(b.at[0], 1.0, 1e-4);
    EXPECT_NEAR(b.at[1], 1.0, 1e-4);
    EXPECT_GT(b.steps, 5);

    const auto distances = [](const Eigen::VectorXd& x) {
        return (x - Eigen::Vector3d(1, 0, 0)).norm() + (x - Eigen::Vector3d(0, 1, 0)).norm() +
               (x - Eigen::Vector3d(0, 0, 1)).norm();
    };
    const minimum d = minimise(distances, Eigen::Vector3d(2.0, -1.0, 0.5));
    // The three points form an equilateral triangle, so by symmetry the sum is least at their
    // centroid, (1/3, 1/3, 1/3).
    const double centre = 1.0 / 3.0;
    EXPECT_NEAR((d.at - Eigen::Vector3d::Constant(centre)).norm(), 0.0, 1e-4);

    const Eigen::VectorXd start = Eigen::Vector2d(1.0, 1.0);
    const minimum at_minimum = minimise(banana, start);
    // Exact comparisons: with nothing lower to find, the start itself has to come back, unmoved.
    EXPECT_EQ(at_minimum.value, 0.0);
    EXPECT_EQ(at_minimum.at, start);
}

}  // namespace
}  // namespace velsora::calibrate
