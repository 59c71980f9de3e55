// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/plane_statistics.h"

#include <algorithm>
#include <cmath>

namespace velsora::calibrate {

namespace {

/* A spread of this many median absolute deviations is one standard deviation of a normal distribution. */
constexpr double MAD_TO_SIGMA = 1.4826;
// Values farther from the median than this many spreads are left out of the mean.
constexpr double KEPT_SPREADS = 4.0;

}  // namespace

// Takes the median and the median deviation by partial sorting, then averages what lies within the
// bound. An empty input gives 0. For an even count the upper of the two middle values serves as
// the median.
double robust_mean(std::vector<double>& values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    const double median = *middle;
    std::vector<double> deviations(values.size());
    std::transform(values.begin(), values.end(), deviations.begin(),
                   [&](double v) { return std::abs(v - median); });
    const auto mid_deviation = deviations.begin() + deviations.size() / 2;
    std::nth_element(deviations.begin(), mid_deviation, deviations.end());
    // The floor of one unit keeps the bound from shrinking to 0 when most values are equal. For
    // 10, 10, 10, 10, 50 the median deviation is 0, the bound 4, and the mean 10.
    const double bound = KEPT_SPREADS * std::max(MAD_TO_SIGMA * *mid_deviation, 1.0);
    double sum = 0;
    std::size_t kept = 0;
    for (double v : values) {
        if (std::abs(v - median) > bound) continue;
        sum += v;
        ++kept;
    }
    // The median itself deviates by 0, so at least one value is kept and the division holds.
    return sum / kept;
}

area_mean plane_mean(const raw_capture& capture, std::size_t position, const area& within,
                     const std::function<double(double, double)>& weight) {
    // Positions run row by row through the 2x2 pattern: position 2 is column 0, row 1.
    const std::size_t px = position % 2;
    const std::size_t py = position / 2;
    const double black = capture.black[position];
    std::vector<double> values;
    values.reserve((within.x1 - within.x0) * (within.y1 - within.y0) / 4 + 2);
    area_mean result;
    double sx = 0;
    double sy = 0;
    // Starts at the first row of the plane's parity within the area: from y0 = 5, a plane on even
    // rows starts at 6 and one on odd rows at 5. The columns do the same.
    for (std::size_t y = within.y0 + ((within.y0 ^ py) & 1); y < within.y1; y += 2) {
        const std::uint16_t* row = capture.row(y);
        for (std::size_t x = within.x0 + ((within.x0 ^ px) & 1); x < within.x1; x += 2) {
            const double v = row[x] - black;
            values.push_back(weight ? v * weight(double(x), double(y)) : v);
            sx += x;
            sy += y;
        }
    }
    result.count = values.size();
    // An area without samples of the plane returns zeros, and count 0 tells it from a true mean of
    // 0.
    if (result.count == 0) return result;
    result.x = sx / result.count;
    result.y = sy / result.count;
    // This comes last, as robust_mean reorders the values. The mean position above counts all
    // samples, outliers too.
    result.mean = robust_mean(values);
    return result;
}

double clipped_share(const raw_capture& capture, std::size_t position) {
    const std::size_t px = position % 2;
    const std::size_t py = position / 2;
    std::size_t clipped = 0;
    std::size_t total = 0;
    for (std::size_t y = py; y < capture.height; y += 2) {
        const std::uint16_t* row = capture.row(y);
        for (std::size_t x = px; x < capture.width; x += 2) {
            // The raw sample is compared, black not subtracted, and the comparison adds 0 or 1.
            clipped += row[x] >= capture.white;
            ++total;
        }
    }
    return total == 0 ? 0 : double(clipped) / total;
}

}  // namespace velsora::calibrate
