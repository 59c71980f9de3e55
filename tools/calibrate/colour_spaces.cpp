// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_spaces.h"

#include <Eigen/LU>
#include <algorithm>
#include <cmath>

namespace velsora::calibrate {
namespace {

/* CIE's exact constants of the L* curve: (6/29)^3 and (29/3)^3. */
constexpr double LAB_EPSILON = 216.0 / 24389.0;
// LAB_EPSILON times LAB_KAPPA is 8, so at the threshold the straight part gives (8 + 16) / 116 =
// 6/29, the cube root of LAB_EPSILON: the two branches of lab_f meet.
constexpr double LAB_KAPPA = 24389.0 / 27.0;

double lab_f(double t) {
    return t > LAB_EPSILON ? std::cbrt(t) : (LAB_KAPPA * t + 16.0) / 116.0;
}

// Tests the cube, not f, against the same threshold, so each value returns by the branch it came
// from.
double lab_f_inverse(double f) {
    const double cube = f * f * f;
    return cube > LAB_EPSILON ? cube : (116.0 * f - 16.0) / LAB_KAPPA;
}

// The XYZ of a chromaticity with Y = 1; y must not be zero.
colour_value white_of(double x, double y) {
    return {x / y, 1.0, (1.0 - x - y) / y};
}

/* The matrix of a three-primary RGB space from its primaries' chromaticities and its white. */
Eigen::Matrix3d rgb_to_xyz(const double (&primaries)[3][2], const colour_value& white) {
    Eigen::Matrix3d unscaled;
    for (int p = 0; p < 3; ++p) unscaled.col(p) = white_of(primaries[p][0], primaries[p][1]);
    // Finds how much of each primary is needed for RGB (1, 1, 1) to land on the white, then scales
    // the columns by it.
    const colour_value scale = unscaled.partialPivLu().solve(white);
    return unscaled * scale.asDiagonal();
}

}  // namespace

colour_value d50_white() {
    return {0.96422, 1.0, 0.82521};
}

colour_value d65_white() {
    return white_of(0.3127, 0.3290);
}

colour_value lab_from_xyz(const colour_value& xyz, const colour_value& white) {
    const double fx = lab_f(xyz.x() / white.x());
    const double fy = lab_f(xyz.y() / white.y());
    const double fz = lab_f(xyz.z() / white.z());
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

colour_value xyz_from_lab(const colour_value& lab, const colour_value& white) {
    const double fy = (lab.x() + 16.0) / 116.0;
    const double fx = fy + lab.y() / 500.0;
    const double fz = fy - lab.z() / 200.0;
    return {white.x() * lab_f_inverse(fx), white.y() * lab_f_inverse(fy), white.z() * lab_f_inverse(fz)};
}

// Built on the first call and shared from then on; the reference stays valid.
const Eigen::Matrix3d& xyz_from_srgb() {
    static const double primaries[3][2] = {{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}};
    static const Eigen::Matrix3d matrix = rgb_to_xyz(primaries, d65_white());
    return matrix;
}

const Eigen::Matrix3d& srgb_from_xyz() {
    static const Eigen::Matrix3d matrix = xyz_from_srgb().inverse();
    return matrix;
}

// Read from the right: into cone responses, each scaled by target over source, and back to XYZ.
// The source white thus lands on the target white.
Eigen::Matrix3d bradford(const colour_value& source, const colour_value& target) {
    Eigen::Matrix3d cone;
    cone << 0.8951, 0.2664, -0.1614, -0.7502, 1.7135, 0.0367, 0.0389, -0.0685, 1.0296;
    const colour_value ratio = (cone * target).cwiseQuotient(cone * source);
    return cone.inverse() * ratio.asDiagonal() * cone;
}

// Nothing is clipped: negative components are allowed, and lab_f takes negative ratios on its
// straight part.
colour_value lab_from_srgb(const colour_value& rgb) {
    return lab_from_xyz(xyz_from_srgb() * rgb, d65_white());
}

// Clipping comes first, so pow never sees a negative base. A linear 0.5 gives about 0.735.
double srgb_encoded(double linear) {
    const double v = std::clamp(linear, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
}

}  // namespace velsora::calibrate
