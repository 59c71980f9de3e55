// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/tools/typical_camera.h"
#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

// Simulates cameras whose matrix and gains are known, and requires fit_colour_matrix to find them
// again from the patch means alone. means_of turns a camera_case into those means, with noise if
// asked, and the fit compares them with the published chart. Further tests cover the choice of
// metric, greys that cannot give gains, and the rounding of a matrix for writing.
struct camera_case {
    const char* name;
    Eigen::Matrix3d matrix;
    colour_value gains;
};

/* Matrices of the kind the shipped sheets hold, under the gains of daylight and of tungsten. */
const camera_case CAMERAS[] = {
    {"typical_daylight", typical_matrix(), {1.9, 1.0, 1.6}},
    {"strong_tungsten",
     (Eigen::Matrix3d() << 1.67, -0.925, 0.255, -0.925, 2.27, -0.345, -0.145, -1.205, 2.35).finished(),
     {1.2, 1.0, 2.8}},
    {"mild",
     (Eigen::Matrix3d() << 2.2522, -0.8823, -0.3699, -0.2592, 1.404, -0.1448, -0.0065, -0.8107, 1.8172)
         .finished(),
     {1.5, 1.0, 1.3}},
};

// Works out the means directly, without drawing or reading a capture, so that errors of sampling
// stay out of these tests. With the default noise of 0 they are exact; with noise, the seed makes
// a run repeatable.
camera_means means_of(const camera_case& camera, double noise_share = 0.0, unsigned seed = 1) {
    synthetic_chart chart;
    chart.matrix = camera.matrix;
    chart.gains = camera.gains;
    std::mt19937 random(seed);
    std::normal_distribution<double> normal;
    camera_means means;
    for (int p = 0; p < CHART_PATCHES; ++p) {
        means[p] = camera_value(chart, published_chart().srgb[p]);
        // Noise is a share of the value, drawn for each channel on its own: at a share of 0.01, a
        // draw of 1.5 turns 400 into 406.
        for (int c = 0; c < 3; ++c) means[p][c] *= 1.0 + noise_share * normal(random);
    }
    return means;
}

// Eigen's lpNorm works on the coefficients, so this is the largest single deviation, not a row
// sum.
double largest_difference(const Eigen::Matrix3d& a, const Eigen::Matrix3d& b) {
    return (a - b).lpNorm<Eigen::Infinity>();
}

TEST(ColourFit, AKnownCameraIsFoundAgainWithGainsGivenOrFromTheGreys) {
    for (const camera_case& camera : CAMERAS) {
        for (const bool gains_given : {true, false}) {
            colour_fit_options options;
            // Left unset, the gains have to be found from the grey patches.
            if (gains_given) options.gains = camera.gains;
            const colour_fit fit = fit_colour_matrix(means_of(camera), published_chart(), options);
            EXPECT_LT(largest_difference(fit.matrix, camera.matrix), 1e-5) << camera.name << gains_given;
            EXPECT_LT((fit.gains - camera.gains).lpNorm<Eigen::Infinity>(), 1e-5)
                << camera.name << gains_given;
            EXPECT_NEAR(fit.exposure, 1.0 / 700.0, 1e-8) << camera.name;
            EXPECT_LT(fit.errors.mean(colour_difference::cie76), 1e-3) << camera.name;
            // Held far more tightly than the matrix itself: a row sum of 1 is a condition of the
            // fit, not something it approaches. It keeps equal channels equal, so a neutral stays
            // neutral.
            for (int r = 0; r < 3; ++r) EXPECT_NEAR(fit.matrix.row(r).sum(), 1.0, 1e-12) << camera.name;
        }
    }
}

TEST(ColourFit, TheGreysAreNotTakenForNeutral) {
    /* The chart's greys lean to blue: gains that made them neutral would tint the matrix. */
    const camera_case& camera = CAMERAS[0];
    const colour_value neutral = neutral_grey_gains(means_of(camera));
    // Gains that make the greys neutral miss the true blue gain of 1.6 by more than 0.3 %, that is
    // by more than 0.0048.
    EXPECT_GT(std::abs(neutral[2] / camera.gains[2] - 1.0), 0.003);
    const colour_fit fit = fit_colour_matrix(means_of(camera), published_chart(), {});
    // The first estimate of the gains must not be the last; more rounds are needed to come within
    // 1e-5.
    EXPECT_GT(fit.rounds, 1);
    EXPECT_LT((fit.gains - camera.gains).lpNorm<Eigen::Infinity>(), 1e-5);
}

/* 0.05 % is the photon noise of a mid-grey patch's mean over a window of 130 x 130 pixels. */
TEST(ColourFit, NoisyReadingsStayWithinAHundredthAndTheRefinementBeatsLeastSquares) {
    for (const camera_case& camera : CAMERAS) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const camera_means means = means_of(camera, 0.0005, seed);
            for (const colour_difference metric : {colour_difference::cie76, colour_difference::ciede2000}) {
                colour_fit_options options;
                options.metric = metric;
                const colour_fit fit = fit_colour_matrix(means, published_chart(), options);
                EXPECT_LT(largest_difference(fit.matrix, camera.matrix), 0.01) << camera.name << seed;
                EXPECT_LT(fit.errors.mean(colour_difference::cie76), 0.5) << camera.name << seed;
                // The least-squares matrix gets the best exposure for itself under the same
                // metric. With the fit's exposure it could look worse than it is, and the
                // comparison would prove little.
                const double start_exposure =
                    best_exposure(fit.least_squares, fit.gains, means, published_chart(), metric);
                const double start =
                    errors_through(fit.least_squares, fit.gains, start_exposure, means, published_chart())
                        .mean(metric);
                // The margin of 1e-12 allows for rounding where the refinement finds nothing
                // better than its start.
                EXPECT_LE(fit.errors.mean(metric), start + 1e-12) << camera.name << seed;
            }
        }
    }
}

TEST(ColourFit, EachMetricsFitIsTheBestByThatMetric) {
    // One per cent of noise leaves no matrix that fits all patches. With exact means both metrics
    // would lead to the same camera, and nothing would tell them apart.
    const camera_means means = means_of(CAMERAS[1], 0.01, 7);
    colour_fit_options by_76, by_2000;
    by_2000.metric = colour_difference::ciede2000;
    const colour_fit fit_76 = fit_colour_matrix(means, published_chart(), by_76);
    const colour_fit fit_2000 = fit_colour_matrix(means, published_chart(), by_2000);
    EXPECT_LT(fit_76.errors.mean(colour_difference::cie76), fit_2000.errors.mean(colour_difference::cie76));
    EXPECT_LT(fit_2000.errors.mean(colour_difference::ciede2000),
              fit_76.errors.mean(colour_difference::ciede2000));
    // Shows that the metric in the options really steers the fit.
    EXPECT_GT(largest_difference(fit_76.matrix, fit_2000.matrix), 1e-4);
}

// Sets one channel of the greys to 0 at a time. No finite gain can bring such a channel level with
// the others, so the fit has to throw instead of returning a matrix.
TEST(ColourFit, GreysWithoutLightAreRefused) {
    for (int c = 0; c < 3; ++c) {
        camera_means means = means_of(CAMERAS[0]);
        for (int p = FIRST_GREY; p <= LAST_GREY; ++p) means[p - 1][c] = 0.0;
        EXPECT_THROW(fit_colour_matrix(means, published_chart(), {}), tools::tool_error) << c;
    }
}

TEST(ColourFit, ARoundedMatrixKeepsRowsSummingToOneInItsDecimals) {
    const Eigen::Matrix3d matrices[] = {
        typical_matrix(),
        (Eigen::Matrix3d() << 1.23456789, -0.11111149, -0.12345640, -0.33333350, 1.66666650, -0.33333300,
         0.000049, -0.500051, 1.500002)
            .finished(),
    };
    for (const Eigen::Matrix3d& m : matrices) {
        for (const int decimals : {4, 6}) {
            const double units = std::pow(10.0, decimals);
            const Eigen::Matrix3d r = rounded_matrix(m, decimals);
            for (int row = 0; row < 3; ++row) {
                long long sum = 0;
                for (int col = 0; col < 3; ++col) {
                    const double scaled = r(row, col) * units;
                    EXPECT_NEAR(scaled, std::round(scaled), 1e-6);
                    // Off-diagonal values go to the nearest unit and the diagonal takes up what
                    // the row then lacks. At four decimals the third row becomes 0.0000 and
                    // -0.5001, so the diagonal must be 1.5001, though 1.500002 alone would round
                    // to 1.5000. Two errors of half a unit make at most one unit.
                    EXPECT_LE(std::abs(r(row, col) - m(row, col)), (col == row ? 1.0 : 0.5) / units + 1e-12);
                    sum += std::llround(scaled);
                }
                EXPECT_EQ(sum, std::llround(units)) << "row " << row << " at " << decimals << " decimals";
            }
        }
    }
}

}  // namespace
}  // namespace velsora::calibrate
