// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_spaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velsora::calibrate {
namespace {

TEST(ColourSpaces, TheSrgbWhiteIsTheD65WhiteAndLabOfItIsLightnessHundred) {
    const colour_value white = xyz_from_srgb() * colour_value::Ones();
    EXPECT_NEAR((white - d65_white()).norm(), 0.0, 1e-12);
    const colour_value lab = lab_from_srgb(colour_value::Ones());
    EXPECT_NEAR(lab.x(), 100.0, 1e-9);
    EXPECT_NEAR(lab.y(), 0.0, 1e-9);
    EXPECT_NEAR(lab.z(), 0.0, 1e-9);
    EXPECT_NEAR((srgb_from_xyz() * xyz_from_srgb() - Eigen::Matrix3d::Identity()).norm(), 0.0, 1e-12);
}

TEST(ColourSpaces, LabAndXyzRoundTripOnBothSidesOfTheCurvesJoin) {
    /* Lightness 8 lies on the straight part of the L* curve, the others on the cube root. */
    const colour_value labs[] = {
        {8.0, 3.0, -2.0}, {50.0, 20.0, -40.0}, {96.5, -0.4, 1.2}, {30.0, 60.0, 50.0}};
    for (const colour_value& lab : labs) {
        const colour_value back = lab_from_xyz(xyz_from_lab(lab, d50_white()), d50_white());
        EXPECT_NEAR((back - lab).norm(), 0.0, 1e-9) << lab.transpose();
    }
    /* Y = 0.18 is the mid grey of lightness 49.5. */
    EXPECT_NEAR(lab_from_xyz(0.18 * d65_white(), d65_white()).x(), 49.496, 1e-3);
}

TEST(ColourSpaces, BradfordCarriesOneWhiteToTheOtherAndBack) {
    EXPECT_NEAR((bradford(d50_white(), d65_white()) * d50_white() - d65_white()).norm(), 0.0, 1e-12);
    EXPECT_NEAR((bradford(d65_white(), d50_white()) * bradford(d50_white(), d65_white()) -
                 Eigen::Matrix3d::Identity())
                    .norm(),
                0.0, 1e-12);
}

/* The matrices as published: sRGB's in its standard (four decimals), Bradford's from
   D50 to D65 as Lindbloom's tables give it for the whites they use. */
TEST(ColourSpaces, TheMatricesAreThePublishedOnes) {
    Eigen::Matrix3d srgb;
    srgb << 0.4124, 0.3576, 0.1805, 0.2126, 0.7152, 0.0722, 0.0193, 0.1192, 0.9505;
    EXPECT_LT((xyz_from_srgb() - srgb).lpNorm<Eigen::Infinity>(), 1e-4);
    Eigen::Matrix3d d50_to_d65;
    d50_to_d65 << 0.9555766, -0.0230393, 0.0631636, -0.0282895, 1.0099416, 0.0210077, 0.0122982, -0.0204830,
        1.3299098;
    EXPECT_LT((bradford(d50_white(), {0.95047, 1.0, 1.08883}) - d50_to_d65).lpNorm<Eigen::Infinity>(), 1e-6);
}

}  // namespace
}  // namespace velsora::calibrate
