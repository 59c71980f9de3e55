// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_calibration.h"

#include <charconv>
#include <cmath>

#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

// Takes one chart capture from corner positions to a finished calibration, and reads those corners
// from command-line text. calibrate_colour runs in a fixed order: geometry, reading, fit,
// rounding, errors and fall-off, each step using the results of the ones before. Errors are worked
// out from the rounded matrix, so they describe what is written down and not the finer fit.
// Refusals by the reading pass through to the caller.
camera_means means_of(const chart_reading& reading) {
    camera_means means;
    for (int p = 0; p < CHART_PATCHES; ++p) means[p] = reading[p].mean;
    return means;
}

}  // namespace

colour_calibration calibrate_colour(const raw_capture& image, const shading_gain& shading,
                                    const colour_request& request) {
    const chart_geometry geometry(request.corners);
    const chart_reading reading = read_chart(image, geometry, shading);
    const camera_means means = means_of(reading);
    // The pointer is followed without a test, so the request must hold a reference that lives
    // through this call.
    const chart_reference& reference = *request.reference;
    colour_fit fit = fit_colour_matrix(means, reference, request.fit);
    const Eigen::Matrix3d written = rounded_matrix(fit.matrix, MATRIX_DECIMALS);
    // Rounding shifts the matrix a little, so the exposure is sought again for the rounded one.
    const double written_exposure = best_exposure(written, fit.gains, means, reference, request.fit.metric);
    // `fit` is moved from here; later steps must read result.fit.
    colour_calibration result{geometry, reading,        std::move(fit), written,
                              {},       request.before, std::nullopt,   {}};
    result.written_errors = errors_through(written, result.fit.gains, written_exposure, means, reference);
    if (request.before) {
        // The old matrix gets an exposure of its own, so a mere difference in brightness does not
        // count against it.
        const double exposure =
            best_exposure(*request.before, result.fit.gains, means, reference, request.fit.metric);
        result.before_errors = errors_through(*request.before, result.fit.gains, exposure, means, reference);
    }
    // Reads written_errors, so it must follow their assignment.
    result.falloff = falloff_of(result.written_errors, reference, geometry, image.width, image.height);
    return result;
}

std::array<image_point, 4> corners_from_text(const std::string& text) {
    const std::string expected =
        "--corners takes eight numbers X,Y,X,Y,X,Y,X,Y: the centres of patches 1 (dark skin), 6 (bluish "
        "green), 19 "
        "(white) and 24 (black) in pixels";
    double values[8];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 8; ++i) {
        // Leading blanks are not skipped, so "380, 380" is refused at its second number.
        const auto [next, error] = std::from_chars(at, end, values[i]);
        if (error != std::errc() || !std::isfinite(values[i]))
            throw tools::tool_error(expected + ", not '" + text + "'");
        at = next;
        if (i < 7) {
            if (at == end || *at != ',') throw tools::tool_error(expected + ", not '" + text + "'");
            ++at;
        }
    }
    // Refuses a ninth number, a trailing comma or a trailing blank.
    if (at != end) throw tools::tool_error(expected + ", not '" + text + "'");
    return {{{values[0], values[1]}, {values[2], values[3]}, {values[4], values[5]}, {values[6], values[7]}}};
}

}  // namespace velsora::calibrate
