// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_fit.h"

#include <Eigen/QR>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/calibrate/colour_minimiser.h"
#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

/* Rounds of gains and matrix end when no gain moves by more than this. */
constexpr double GAINS_SETTLED = 1e-7;
// At the last round the loop leaves before replacing the gains, so gains, matrix and exposure
// still belong together even when the gains have not settled.
constexpr int MOST_ROUNDS = 50;
/* The entries off the diagonal, row by row: the free entries of a matrix whose rows sum to 1. */
constexpr int OFF_DIAGONAL[6][2] = {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}};

using balanced_means = std::array<colour_value, CHART_PATCHES>;

// Undoes parameters_of for the first six entries; an exposure at p[6] is left to the caller.
Eigen::Matrix3d matrix_of(const Eigen::VectorXd& p) {
    Eigen::Matrix3d m = Eigen::Matrix3d::Zero();
    for (int k = 0; k < 6; ++k) m(OFF_DIAGONAL[k][0], OFF_DIAGONAL[k][1]) = p[k];
    // The diagonal is still zero here, so the row's sum is that of its two other entries: -0.5 and
    // -0.1 give 1.6 on the diagonal.
    for (int r = 0; r < 3; ++r) m(r, r) = 1.0 - m.row(r).sum();
    return m;
}

// The exposure goes in as its logarithm, so the minimiser may step to any real number and the
// exponential still gives a positive scale. It must be above zero on entry.
Eigen::VectorXd parameters_of(const Eigen::Matrix3d& m, double exposure) {
    Eigen::VectorXd p(7);
    for (int k = 0; k < 6; ++k) p[k] = m(OFF_DIAGONAL[k][0], OFF_DIAGONAL[k][1]);
    p[6] = std::log(exposure);
    return p;
}

balanced_means balanced(const camera_means& camera, const colour_value& gains) {
    balanced_means x;
    for (int i = 0; i < CHART_PATCHES; ++i) x[i] = camera[i].cwiseProduct(gains);
    return x;
}

// `scaled` already holds the exposure; each patch counts alike, whatever its brightness.
double mean_difference(const Eigen::Matrix3d& scaled, const balanced_means& x,
                       const chart_reference& reference, colour_difference metric) {
    double total = 0.0;
    for (int i = 0; i < CHART_PATCHES; ++i)
        total += delta_e(metric, lab_from_srgb(scaled * x[i]), reference.lab[i]);
    return total / CHART_PATCHES;
}

// The rows of the matrix sum to 1, so the overall scale lives in `exposure` alone.
struct matrix_and_exposure {
    Eigen::Matrix3d matrix;
    double exposure;
};

/* k M with rows of M summing to 1 is a matrix whose rows share one sum k: with
   its last column what the row's sum leaves, it is linear in seven unknowns. */
matrix_and_exposure least_squares(const balanced_means& x, const chart_reference& reference) {
    // One row for each patch and output channel. With a row of k M written as (a, b, k - a - b),
    // its product with x is a (x0 - x2) + b (x1 - x2) + k x2. Columns 2r and 2r + 1 hold a and b
    // of output row r, and column 6 holds the k that all three rows share.
    Eigen::Matrix<double, 3 * CHART_PATCHES, 7> design = decltype(design)::Zero();
    Eigen::Matrix<double, 3 * CHART_PATCHES, 1> target;
    for (int i = 0; i < CHART_PATCHES; ++i) {
        for (int r = 0; r < 3; ++r) {
            const int row = 3 * i + r;
            design(row, 2 * r) = x[i][0] - x[i][2];
            design(row, 2 * r + 1) = x[i][1] - x[i][2];
            design(row, 6) = x[i][2];
            target(row) = reference.srgb[i][r];
        }
    }
    const Eigen::Matrix<double, 7, 1> z = design.colPivHouseholderQr().solve(target);
    const double k = z[6];
    // Written as a negation so that a NaN from the solve is refused too. The division by k below
    // and the logarithm in parameters_of both need k above zero.
    if (!(k > 0.0))
        throw tools::tool_error("the chart reads no light: its patches do not rise with the reference");
    Eigen::Matrix3d m;
    for (int r = 0; r < 3; ++r) m.row(r) << z[2 * r], z[2 * r + 1], k - z[2 * r] - z[2 * r + 1];
    // Dividing by k brings the row sums back to 1: with k = 2 the row 3, -0.8, -0.2 becomes 1.5,
    // -0.4, -0.1.
    return {m / k, k};
}

// The colour difference is not linear in the matrix, so no single solve gives its minimum; the
// search runs over the six free entries and the log exposure. As minimise never ends higher than
// it starts, the result is no worse than `start` under the metric.
matrix_and_exposure refined(const balanced_means& x, const chart_reference& reference,
                            colour_difference metric, const matrix_and_exposure& start) {
    const auto objective = [&](const Eigen::VectorXd& p) {
        return mean_difference(std::exp(p[6]) * matrix_of(p), x, reference, metric);
    };
    const minimum found = minimise(objective, parameters_of(start.matrix, start.exposure));
    return {matrix_of(found.at), std::exp(found.at[6])};
}

/* The gains that take the greys closest to their reference through k M, each grey weighed alike. */
colour_value gains_for_greys(const camera_means& camera, const chart_reference& reference,
                             const matrix_and_exposure& fit) {
    constexpr int greys = LAST_GREY - FIRST_GREY + 1;
    Eigen::Matrix<double, 3 * greys, 2> design;
    Eigen::Matrix<double, 3 * greys, 1> target;
    for (int g = 0; g < greys; ++g) {
        // Patches are numbered from 1 and arrays from 0, hence the - 1.
        const colour_value& c = camera[FIRST_GREY - 1 + g];
        const colour_value& s = reference.srgb[FIRST_GREY - 1 + g];
        // Divides each grey's equations by the length of its reference, which makes the error
        // relative: a miss of 0.012 on a grey of length 1.2 weighs as much as 0.003 on one of 0.3.
        // The reference must not be black.
        const double weight = 1.0 / s.norm();
        for (int r = 0; r < 3; ++r) {
            design(3 * g + r, 0) = weight * fit.exposure * c[0] * fit.matrix(r, 0);
            design(3 * g + r, 1) = weight * fit.exposure * c[2] * fit.matrix(r, 2);
            // Green's gain is fixed at 1, so its share of the output is known and moves to the
            // target side; only the red and blue gains are solved for.
            target(3 * g + r) = weight * (s[r] - fit.exposure * c[1] * fit.matrix(r, 1));
        }
    }
    const Eigen::Vector2d z = design.colPivHouseholderQr().solve(target);
    return {z[0], 1.0, z[1]};
}

}  // namespace

double chart_errors::mean(colour_difference metric) const {
    const auto& d = metric == colour_difference::ciede2000 ? delta_e2000 : delta_e76;
    return std::accumulate(d.begin(), d.end(), 0.0) / CHART_PATCHES;
}

double chart_errors::largest(colour_difference metric) const {
    const auto& d = metric == colour_difference::ciede2000 ? delta_e2000 : delta_e76;
    return *std::max_element(d.begin(), d.end());
}

// Applies gains, matrix and exposure without clipping, so the sRGB values may leave 0..1. Both
// differences are filled in whichever metric the fit used, since mean and largest can be asked for
// either.
chart_errors errors_through(const Eigen::Matrix3d& matrix, const colour_value& gains, double exposure,
                            const camera_means& camera, const chart_reference& reference) {
    chart_errors e;
    for (int i = 0; i < CHART_PATCHES; ++i) {
        e.srgb[i] = exposure * matrix * camera[i].cwiseProduct(gains);
        e.lab[i] = lab_from_srgb(e.srgb[i]);
        e.delta_e76[i] = delta_e76(e.lab[i], reference.lab[i]);
        e.delta_e2000[i] = delta_e2000(e.lab[i], reference.lab[i]);
    }
    return e;
}

// Searches over the log of the exposure alone, with matrix and gains held fixed. The start is the
// ratio of the greys' summed green, reference over camera: 1.0 wanted and 0.5 seen start the
// search at an exposure of 2.
double best_exposure(const Eigen::Matrix3d& matrix, const colour_value& gains, const camera_means& camera,
                     const chart_reference& reference, colour_difference metric) {
    const balanced_means x = balanced(camera, gains);
    double seen = 0.0, wanted = 0.0;
    for (int p = FIRST_GREY; p <= LAST_GREY; ++p) {
        seen += (matrix * x[p - 1])[1];
        wanted += reference.srgb[p - 1][1];
    }
    // The start takes the logarithm of wanted / seen, so a sum that is zero, negative or NaN has
    // to stop here.
    if (!(seen > 0.0)) throw tools::tool_error("the chart's greys read no light through the matrix");
    const auto objective = [&](const Eigen::VectorXd& p) {
        return mean_difference(std::exp(p[0]) * matrix, x, reference, metric);
    };
    return std::exp(minimise(objective, Eigen::VectorXd::Constant(1, std::log(wanted / seen))).at[0]);
}

// Sums stand in for means because the number of greys cancels in the ratios: sums of 0.5, 1.0 and
// 0.8 give gains of 2, 1 and 1.25.
colour_value neutral_grey_gains(const camera_means& camera) {
    colour_value sum = colour_value::Zero();
    for (int p = FIRST_GREY; p <= LAST_GREY; ++p) sum += camera[p - 1];
    constexpr const char* names[3] = {"red", "green", "blue"};
    for (int c = 0; c < 3; ++c) {
        if (!(sum[c] > 0.0))
            throw tools::tool_error(std::string("the chart's greys (patches 20 to 23) read no ") + names[c] +
                                    " light");
    }
    return {sum[1] / sum[0], 1.0, sum[1] / sum[2]};
}

colour_fit fit_colour_matrix(const camera_means& camera, const chart_reference& reference,
                             const colour_fit_options& options) {
    colour_fit fit;
    fit.gains = options.gains ? *options.gains : neutral_grey_gains(camera);
    std::optional<matrix_and_exposure> previous;
    // Gains and matrix depend on each other, so they are fitted in turn: a matrix under the
    // present gains, then gains through that matrix. Gains given in the options are kept, and one
    // round is enough.
    for (fit.rounds = 1;; ++fit.rounds) {
        const balanced_means x = balanced(camera, fit.gains);
        const matrix_and_exposure start = least_squares(x, reference);
        // Overwritten every round, so the matrix reported is the one under the final gains.
        fit.least_squares = start.matrix;
        // From the second round on the search starts at the last refined fit, since the gains have
        // moved only a little and the linear solution minimises another measure.
        const matrix_and_exposure best = refined(x, reference, options.metric, previous ? *previous : start);
        previous = best;
        fit.matrix = best.matrix;
        fit.exposure = best.exposure;
        if (options.gains || fit.rounds == MOST_ROUNDS) break;
        const colour_value gains = gains_for_greys(camera, reference, best);
        // Leaves without taking the new gains: the matrix was fitted under the old ones, and the
        // errors below must go with that pair.
        if ((gains - fit.gains).lpNorm<Eigen::Infinity>() < GAINS_SETTLED) break;
        fit.gains = gains;
    }
    fit.errors = errors_through(fit.matrix, fit.gains, fit.exposure, camera, reference);
    return fit;
}

// Counts in whole units of the last decimal, so that the row's sum is exact in integers before the
// division. With 4 decimals, -0.51234 and -0.11111 become -5123 and -1111, and the diagonal is
// 10000 + 6234 = 16234, or 1.6234.
Eigen::Matrix3d rounded_matrix(const Eigen::Matrix3d& matrix, int decimals) {
    const double units = std::pow(10.0, decimals);
    Eigen::Matrix3d rounded;
    for (int r = 0; r < 3; ++r) {
        long long off = 0;
        for (int c = 0; c < 3; ++c) {
            if (c == r) continue;
            const long long v = std::llround(matrix(r, c) * units);
            rounded(r, c) = v / units;
            off += v;
        }
        // Rounding the diagonal on its own could leave the row a unit away from 1, and greys would
        // take on a tint.
        rounded(r, r) = (static_cast<long long>(units) - off) / units;
    }
    return rounded;
}

}  // namespace velsora::calibrate
