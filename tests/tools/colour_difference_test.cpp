// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_difference.h"

#include <gtest/gtest.h>

namespace velsora::calibrate {
namespace {

// Compares the colour difference formulas with known results: CIEDE2000 with published pairs,
// CIE76 with a distance worked out by hand. A pair holds two colours as L*, a*, b* and the
// difference expected between them. Both formulas are called directly and through delta_e, which
// picks one by its metric argument.
struct colour_pair {
    colour_value first;
    colour_value second;
    double expected;
};

/* Pairs from the test data that Sharma, Wu and Dalal published with CIEDE2000's
   computation: hue angles on both sides of 0, neutral against chromatic, the
   blue region where the rotation term acts, and large differences. */
const colour_pair SHARMA_PAIRS[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
};

TEST(ColourDifference, Ciede2000MatchesThePublishedPairsEitherWayRound) {
    for (const colour_pair& pair : SHARMA_PAIRS) {
        // The published differences have four decimals, so 5e-5 is half a unit of their last
        // place.
        EXPECT_NEAR(delta_e2000(pair.first, pair.second), pair.expected, 5e-5) << pair.first.transpose();
        // Swapping the colours turns the sign of the lightness, chroma and hue differences. The
        // rotation term multiplies the last two, so it keeps its sign and the result must not
        // change.
        EXPECT_NEAR(delta_e2000(pair.second, pair.first), pair.expected, 5e-5) << pair.second.transpose();
        EXPECT_NEAR(delta_e(colour_difference::ciede2000, pair.first, pair.second), pair.expected, 5e-5);
    }
    // Equal colours have to give exactly 0, with no remainder from the hue angles.
    EXPECT_EQ(delta_e2000({40.0, 10.0, -20.0}, {40.0, 10.0, -20.0}), 0.0);
}

TEST(ColourDifference, Cie76IsTheDistanceInLab) {
    // The steps are 3 in L*, -4 in a* and 0 in b*, and the square root of 9 + 16 is 5.
    EXPECT_DOUBLE_EQ(delta_e76({50.0, 2.0, -1.0}, {53.0, -2.0, -1.0}), 5.0);
    EXPECT_DOUBLE_EQ(delta_e(colour_difference::cie76, {50.0, 2.0, -1.0}, {53.0, -2.0, -1.0}), 5.0);
}

}  // namespace
}  // namespace velsora::calibrate
