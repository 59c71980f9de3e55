// SPDX-License-Identifier: Apache-2.0
// The colour spaces of the colour calibration: CIE XYZ, CIE L*a*b* under a
// given white, linear sRGB (its primaries under D65) and the Bradford
// adaptation between two whites.
#pragma once

#include <Eigen/Core>

namespace velsora::calibrate {

using colour_value = Eigen::Vector3d;

/* The CIE 1931 2-degree whites, Y = 1: D50 as the CIE tabulates it, D65 from
   the white point chromaticity of sRGB (0.3127, 0.3290). */
colour_value d50_white();
colour_value d65_white();

/* L*a*b* of an XYZ colour under `white`; and back. */
colour_value lab_from_xyz(const colour_value& xyz, const colour_value& white);
colour_value xyz_from_lab(const colour_value& lab, const colour_value& white);

/* Linear sRGB (1, 1, 1 is the D65 white with Y = 1) to XYZ, and back. */
const Eigen::Matrix3d& xyz_from_srgb();
const Eigen::Matrix3d& srgb_from_xyz();

/* The Bradford transform of XYZ colours seen under `source` to those seen under `target`. */
Eigen::Matrix3d bradford(const colour_value& source, const colour_value& target);

/* L*a*b* under D65 of a linear sRGB colour. */
colour_value lab_from_srgb(const colour_value& rgb);

/* A linear sRGB component through the sRGB transfer curve, 0..1 in and out (clipped). */
double srgb_encoded(double linear);

}  // namespace velsora::calibrate
