// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_sampling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

/* A window is read in 4x4 parts of the chart's own square around the patch centre. */
constexpr int PARTS = 4;
/* A part strays only by what its noise does not explain: this many standard errors are noise. */
constexpr double NOISE_SIGMAS = 5.0;
/* A dark colour of a patch is judged against this share of the patch's brightest colour. */
constexpr double DARK_FLOOR = 0.1;

// In the order of channel_index, which also numbers the channels of the sums and means below.
constexpr const char* CHANNEL_NAMES[3] = {"red", "green", "blue"};

// Enough to get a part's mean and scatter without keeping its samples: squares - sum * mean is the
// sum of the squared deviations.
struct part_sums {
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
};

// Parts are indexed by channel, then down the chart (v), then across (u). Both green sites add to
// the same channel.
struct window_sums {
    part_sums parts[3][PARTS][PARTS];
    int clipped[3] = {};
    int count[3] = {};
};

// One decimal is enough for messages; percentages are printed through it as well.
std::string pixels(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

void check_corners_inside(const raw_capture& image, const chart_geometry& chart) {
    for (std::size_t k = 0; k < CORNER_PATCHES.size(); ++k) {
        const image_point& p = chart.corners()[k];
        // Pixel centres lie on whole numbers, so an image 1600 wide ends at x = 1599 and a corner
        // at 1599.5 is refused.
        if (p.x < 0.0 || p.y < 0.0 || p.x > image.width - 1.0 || p.y > image.height - 1.0)
            throw tools::tool_error("the corner of " + patch_label(CORNER_PATCHES[k]) + " at (" +
                                    pixels(p.x) + ", " + pixels(p.y) + ") lies outside the image (0.." +
                                    std::to_string(image.width - 1) + ", 0.." +
                                    std::to_string(image.height - 1) + ")");
    }
}

// Walks the upright box around the window, maps each pixel back into chart coordinates and adds it
// to the part it falls in. Working in chart coordinates lets a tilted or foreshortened window
// split into parts that match the patch.
window_sums sum_window(const raw_capture& image, const chart_geometry& chart, int patch,
                       const shading_gain& shading) {
    const std::array<image_point, 4> corners = chart.window(patch);
    double left = INFINITY, right = -INFINITY, top = INFINITY, bottom = -INFINITY;
    for (const image_point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // This must come before the loop: with the box inside the image, the rounded bounds below
    // never index a row or column outside it.
    if (left < 0.0 || top < 0.0 || right > image.width - 1.0 || bottom > image.height - 1.0)
        throw tools::tool_error("the window of " + patch_label(patch) +
                                " reaches outside the image: are the corners right?");
    const double side = chart.window_side(patch);
    if (side < SMALLEST_WINDOW)
        throw tools::tool_error("the chart is too small in the image: the window of " + patch_label(patch) +
                                " is " + pixels(side) + " pixels across, at least " +
                                std::to_string(SMALLEST_WINDOW) + " are needed");

    window_sums sums;
    const double column = patch_column(patch) - WINDOW_WIDTH / 2.0;
    const double row = patch_row(patch) - WINDOW_WIDTH / 2.0;
    // Stretches the window to 0..PARTS in both directions, so the patch centre lands at 2.0 and
    // the whole part of a coordinate is the part's index.
    const double part_scale = PARTS / WINDOW_WIDTH;
    for (int y = static_cast<int>(std::ceil(top)); y <= static_cast<int>(std::floor(bottom)); ++y) {
        for (int x = static_cast<int>(std::ceil(left)); x <= static_cast<int>(std::floor(right)); ++x) {
            const Eigen::Vector2d q = chart.chart_of({static_cast<double>(x), static_cast<double>(y)});
            const double pu = (q.x() - column) * part_scale, pv = (q.y() - row) * part_scale;
            // Drops pixels of the box outside the tilted window. The range is half open, as 4.0
            // would index a fifth part, and the negated test also drops a NaN.
            if (!(pu >= 0.0 && pu < PARTS && pv >= 0.0 && pv < PARTS)) continue;
            // The parity of x and y gives the place in the 2x2 tile: (3, 2) is site 1 and (2, 3)
            // is site 2.
            const int site = (x & 1) + 2 * (y & 1);
            const int c = channel_index(image.pattern[site]);
            const std::uint16_t raw = image.row(y)[x];
            // May fall below zero on dark patches. It is not cut off there, since that would lift
            // the mean of noise around black.
            double value = raw - image.black[site];
            if (shading) value *= shading(site, x, y);
            part_sums& part = sums.parts[c][static_cast<int>(pv)][static_cast<int>(pu)];
            part.sum += value;
            part.squares += value * value;
            ++part.count;
            ++sums.count[c];
            // Clipping is judged on the raw number, because black and shading would shift it away
            // from the white level.
            if (raw >= image.white) ++sums.clipped[c];
        }
    }
    return sums;
}

/* The largest stray of a part from the plane through the parts' means, beyond its noise. */
double stray_of(const part_sums (&parts)[PARTS][PARTS]) {
    double mean = 0.0, slope_u = 0.0, slope_v = 0.0, spread = 0.0;
    int samples = 0;
    double means[PARTS][PARTS];
    for (int v = 0; v < PARTS; ++v) {
        for (int u = 0; u < PARTS; ++u) {
            // Two samples are the least a part may hold: the mean divides by the count, and the
            // pooled variance by the sum of count - 1.
            const part_sums& p = parts[v][u];
            if (p.count < 2)
                throw tools::tool_error("the chart is too small in the image: a window holds too few pixels");
            means[v][u] = p.sum / p.count;
            // Scatter is taken around each part's own mean, so a gradient from part to part does
            // not pass for noise.
            spread += p.squares - p.sum * means[v][u];
            samples += p.count - 1;
            mean += means[v][u];
            // The offsets -1.5, -0.5, 0.5 and 1.5 sum to zero, so mean and slopes can be found
            // separately.
            slope_u += means[v][u] * (u - 1.5);
            slope_v += means[v][u] * (v - 1.5);
        }
    }
    /* The parts lie on a symmetric grid: the plane's terms are independent sums. */
    mean /= PARTS * PARTS;
    // 20 is the sum of the squared offsets over the grid: 4 * (2.25 + 0.25 + 0.25 + 2.25).
    slope_u /= 20.0;
    slope_v /= 20.0;
    // Rounding can leave the scatter of an even patch slightly negative, which would make the
    // square root below NaN.
    const double variance = std::max(spread, 0.0) / samples;
    double stray = 0.0;
    for (int v = 0; v < PARTS; ++v) {
        for (int u = 0; u < PARTS; ++u) {
            const double residual =
                std::abs(means[v][u] - (mean + slope_u * (u - 1.5) + slope_v * (v - 1.5)));
            // With a variance of 16 and 64 samples the standard error is 0.5 and the allowance
            // 2.5, so a residual of 4 leaves a stray of 1.5.
            const double noise = NOISE_SIGMAS * std::sqrt(variance / parts[v][u].count);
            stray = std::max(stray, residual - noise);
        }
    }
    return stray;
}

}  // namespace

// Stops at the first patch that is refused, so a returned reading has passed every check for all
// patches. Corners are tested first, so that a misplaced one is named as a corner and not as a
// window.
chart_reading read_chart(const raw_capture& image, const chart_geometry& chart, const shading_gain& shading) {
    check_corners_inside(image, chart);
    chart_reading reading;
    for (int patch = 1; patch <= CHART_PATCHES; ++patch) {
        const window_sums sums = sum_window(image, chart, patch, shading);
        patch_reading& r = reading[patch - 1];
        for (int c = 0; c < 3; ++c) {
            double total = 0.0;
            for (const auto& line : sums.parts[c])
                for (const part_sums& p : line) total += p.sum;
            // Averaged over samples, not over parts, so a part that holds more pixels weighs more.
            r.mean[c] = total / sums.count[c];
            r.samples += sums.count[c];
            const double clipped = static_cast<double>(sums.clipped[c]) / sums.count[c];
            if (clipped > CLIPPED_SHARE)
                throw tools::tool_error(patch_label(patch) + " is clipped: " + pixels(100.0 * clipped) +
                                        " % of its " + CHANNEL_NAMES[c] +
                                        " samples reach the white level; expose the chart less");
        }
        const double brightest = r.mean.maxCoeff();
        for (int c = 0; c < 3; ++c) {
            // The floor keeps small absolute strays in a weak channel from looking large: with a
            // brightest mean of 500 and a channel at 10, the divisor is 50. The 1.0 keeps the
            // division sound near black.
            const double scale = std::max({std::abs(r.mean[c]), DARK_FLOOR * std::abs(brightest), 1.0});
            const double stray = stray_of(sums.parts[c]) / scale;
            r.stray = std::max(r.stray, stray);
        }
        if (r.stray > STRAY_SHARE)
            throw tools::tool_error("the window of " + patch_label(patch) +
                                    " lies across two patches (its parts differ by " +
                                    pixels(100.0 * r.stray) + " % of its mean): are the corners right?");
    }
    return reading;
}

}  // namespace velsora::calibrate
