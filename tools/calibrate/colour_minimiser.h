// SPDX-License-Identifier: Apache-2.0
// The smallest value of a smooth function of a few variables, found by
// quasi-Newton steps (BFGS) on a gradient taken by central differences.
#pragma once

#include <Eigen/Core>
#include <functional>

namespace velsora::calibrate {

struct minimum {
    Eigen::VectorXd at;
    double value = 0.0;
    int steps = 0;
};

/* Starts at `start`; never ends higher than it. */
minimum minimise(const std::function<double(const Eigen::VectorXd&)>& f, const Eigen::VectorXd& start);

}  // namespace velsora::calibrate
