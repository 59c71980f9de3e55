// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/white.h"

#include <cstdio>

#include "tools/calibrate/plane_statistics.h"
#include "tools/calibrate/shading.h"

namespace velsora::calibrate {

namespace {

// Measures red, green and blue over the centre of a grey capture. For each of the four planes it
// counts the clipped samples, then takes the mean twice: with the mesh gain for the result, and
// without it to judge the level. A plane with no samples, too many clipped ones or too low a level
// ends the measurement with capture_error; otherwise the four means are folded by colour.
std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", 100 * share);
    return text;
}

}  // namespace

white_means measure_white(const raw_capture& grey, const mesh_planes& mesh,
                          const mesh_conventions& conventions) {
    // The window lies symmetric about the middle: a share of 0.2 gives 0.4 and 0.6, so a width of
    // 4000 is measured from column 1600 up to, not including, 2400.
    const double low = (1 - WHITE_WINDOW_SHARE) / 2;
    const double high = (1 + WHITE_WINDOW_SHARE) / 2;
    const area centre{static_cast<std::size_t>(grey.width * low), static_cast<std::size_t>(grey.height * low),
                      static_cast<std::size_t>(grey.width * high),
                      static_cast<std::size_t>(grey.height * high)};
    double means[4] = {};
    for (std::size_t p = 0; p < 4; ++p) {
        const std::string plane = plane_name(grey.pattern, p);
        std::size_t clipped = 0;
        std::size_t total = 0;
        // Plane p sits at row p / 2 and column p % 2 of the 2x2 pattern. The XOR adds 1 where the
        // window's edge has the other parity: from x0 = 1601, plane 2 (column 0) starts at 1602.
        for (std::size_t y = centre.y0 + ((centre.y0 ^ p / 2) & 1); y < centre.y1; y += 2) {
            for (std::size_t x = centre.x0 + ((centre.x0 ^ p % 2) & 1); x < centre.x1; x += 2) {
                clipped += grey.row(y)[x] >= grey.white;
                ++total;
            }
        }
        // Without this, 0.0 / 0 would be NaN, which passes the comparison below.
        if (total == 0) throw capture_error(grey.source + ": the capture is too small to have a centre");
        if (double(clipped) / total > MOST_CLIPPED_SHARE)
            throw capture_error(grey.source + ": plane " + plane + ": " + percent(double(clipped) / total) +
                                " of the centre's samples are clipped; at most " +
                                percent(MOST_CLIPPED_SHARE));
        const mesh_plane& gains = mesh[storage_plane(conventions, grey.pattern, p)];
        means[p] = plane_mean(grey, p, centre, [&](double x, double y) {
                       return gain_at(gains, conventions, grey.width, grey.height, x, y);
                   }).mean;
        // Taken without the mesh gain, so that the gain cannot lift a dark centre over the limit.
        const double level = plane_mean(grey, p, centre).mean / grey.white;
        if (level < LEAST_CENTRE_SHARE)
            throw capture_error(grey.source + ": plane " + plane + ": its centre lies at " + percent(level) +
                                " of the white level; at least " + percent(LEAST_CENTRE_SHARE));
    }
    white_means result{};
    double green = 0;
    for (std::size_t p = 0; p < 4; ++p) {
        switch (grey.pattern[p]) {
            case colour::red:
                result.red = means[p];
                break;
            case colour::green:
                // Two green planes add half each: 800 and 820 give 810.
                green += means[p] / 2;
                break;
            case colour::blue:
                result.blue = means[p];
                break;
        }
    }
    result.green = green;
    return result;
}

}  // namespace velsora::calibrate
