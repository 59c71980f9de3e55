// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_difference.h"

#include <cmath>
#include <numbers>

namespace velsora::calibrate {
namespace {

// Measures how far apart two L*a*b* colours look, by plain distance or by CIEDE2000, with delta_e
// choosing between them. Angles are kept in degrees, as the formula's constants are, and are
// turned into radians only for the sine and cosine calls.
double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

/* The hue angle in degrees, 0..360; 0 for a neutral. */
double hue(double a, double b) {
    // Without this test a = -0.0 would make atan2 return 180 degrees for a neutral.
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = degrees(std::atan2(b, a));
    // atan2 gives -180..180, so -90 becomes 270.
    return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

double delta_e76(const colour_value& lab1, const colour_value& lab2) {
    return (lab1 - lab2).norm();
}

/* CIEDE2000 with kL = kC = kH = 1, as Sharma, Wu and Dalal (2005) set out its computation,
   hue differences and means taken the way their notes on the discontinuities say. */
double delta_e2000(const colour_value& lab1, const colour_value& lab2) {
    const double c_mean = (std::hypot(lab1.y(), lab1.z()) + std::hypot(lab2.y(), lab2.z())) / 2.0;
    const double c7 = std::pow(c_mean, 7.0);
    // Stretches a* by up to half for colours near neutral and by almost nothing for strong ones.
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * lab1.y();
    const double a2 = (1.0 + g) * lab2.y();
    const double c1 = std::hypot(a1, lab1.z());
    const double c2 = std::hypot(a2, lab2.z());
    const double h1 = hue(a1, lab1.z());
    const double h2 = hue(a2, lab2.z());

    const double dl = lab2.x() - lab1.x();
    const double dc = c2 - c1;
    double dh = 0.0;
    // A neutral has no hue, so a pair that includes one gets no hue difference.
    if (c1 * c2 != 0.0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 the difference is -340, which
        // becomes 20.
        if (dh > 180.0) dh -= 360.0;
        if (dh < -180.0) dh += 360.0;
    }
    // Turns the angle into a length that can be set beside the lightness and chroma differences.
    const double dh_big = 2.0 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2.0));

    const double l_mean = (lab1.x() + lab2.x()) / 2.0;
    const double c_mean_prime = (c1 + c2) / 2.0;
    // With a neutral in the pair the sum stays undivided: the neutral's hue is 0, so the sum is
    // the other colour's hue.
    double h_mean = h1 + h2;
    if (c1 * c2 != 0.0) {
        // Hues over 180 apart are averaged across 0: 300 and 20 sum to 320 and give 340, while 350
        // and 20 sum to 370 and give 5.
        if (std::abs(h1 - h2) <= 180.0)
            h_mean /= 2.0;
        else
            h_mean = h_mean < 360.0 ? (h_mean + 360.0) / 2.0 : (h_mean - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(h_mean - 30.0)) + 0.24 * std::cos(radians(2.0 * h_mean)) +
                     0.32 * std::cos(radians(3.0 * h_mean + 6.0)) -
                     0.20 * std::cos(radians(4.0 * h_mean - 63.0));
    const double rotation = 30.0 * std::exp(-std::pow((h_mean - 275.0) / 25.0, 2.0));
    const double cm7 = std::pow(c_mean_prime, 7.0);
    const double rc = 2.0 * std::sqrt(cm7 / (cm7 + std::pow(25.0, 7.0)));
    const double l50 = (l_mean - 50.0) * (l_mean - 50.0);
    // Equals 1 at a mean L* of 50 and grows towards black and white, where lightness differences
    // then count for less.
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * c_mean_prime;
    const double sh = 1.0 + 0.015 * c_mean_prime * t;
    const double rt = -std::sin(radians(2.0 * rotation)) * rc;

    const double tl = dl / sl;
    const double tc = dc / sc;
    const double th = dh_big / sh;
    // Swapping the two colours flips the signs of tc and th together, so their product, and the
    // result, stay the same.
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

double delta_e(colour_difference metric, const colour_value& lab1, const colour_value& lab2) {
    return metric == colour_difference::ciede2000 ? delta_e2000(lab1, lab2) : delta_e76(lab1, lab2);
}

std::string_view metric_name(colour_difference metric) {
    return metric == colour_difference::ciede2000 ? "2000" : "76";
}

}  // namespace velsora::calibrate
