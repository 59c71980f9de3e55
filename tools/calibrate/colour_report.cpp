// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_report.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "tools/lib/json_text.h"
#include "tools/report/report_page.h"

namespace velsora::calibrate {
namespace {

// JSON has no spelling for NaN or infinity, so those become null; other values keep ten
// significant digits.
std::string number(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string triple(const colour_value& c) {
    return "[" + number(c[0]) + ", " + number(c[1]) + ", " + number(c[2]) + "]";
}

std::string point(const image_point& p) {
    return "[" + number(p.x) + ", " + number(p.y) + "]";
}

// Written as a list of rows. Each row is transposed because `triple` takes a column vector.
std::string matrix(const Eigen::Matrix3d& m) {
    return "[" + triple(m.row(0).transpose()) + ", " + triple(m.row(1).transpose()) + ", " +
           triple(m.row(2).transpose()) + "]";
}

// The comma goes before each text but the first, so an empty list gives [].
std::string strings(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? ", " : "") + tools::json_string(texts[i]);
    return out + "]";
}

}  // namespace

// Builds the JSON by hand, so the commas and brackets in the text pieces have to stay in balance
// when a field is added. Free texts go through json_string for their quoting and measured values
// through `number`. `request.reference` is dereferenced at once and has to be set.
std::string colour_report_json(const colour_calibration& done, const colour_request& request,
                               const preview_image& picture, const colour_report_names& names) {
    const chart_reference& reference = *request.reference;
    // The pitch is the distance between the centres of patches 1 and 2 in the capture: centres at
    // (100, 50) and (160, 130) give 100.
    const image_point first = done.geometry.centre(1), second = done.geometry.centre(2);
    std::ostringstream json;
    json << "{\n  \"capture\": " << tools::json_string(names.capture)
         << ",\n  \"sheet\": " << tools::json_string(names.sheet)
         << ",\n  \"reference\": " << tools::json_string(reference.source) << ",\n  \"metric\": \""
         << metric_name(request.fit.metric) << "\",\n  \"picture\": {\"scale\": " << picture.scale
         << "},\n  \"pitch\": " << number(std::hypot(second.x - first.x, second.y - first.y))
         << ",\n  \"corners\": [";
    for (std::size_t k = 0; k < done.geometry.corners().size(); ++k)
        json << (k ? ", " : "") << point(done.geometry.corners()[k]);
    json << "],\n  \"patches\": [";
    // The geometry and patch_name take the patch number from 1; the reading, reference and error
    // arrays take i, one less. The corrected colours and differences come from `written_errors`,
    // so they belong to the matrix given as "after".
    for (int p = 1; p <= CHART_PATCHES; ++p) {
        const int i = p - 1;
        const std::array<image_point, 4> window = done.geometry.window(p);
        json << (i ? ",\n" : "\n") << "    {\"number\": " << p
             << ", \"name\": " << tools::json_string(patch_name(p))
             << ", \"centre\": " << point(done.geometry.centre(p)) << ", \"window\": [" << point(window[0])
             << ", " << point(window[1]) << ", " << point(window[2]) << ", " << point(window[3])
             << "], \"camera\": " << triple(done.reading[i].mean)
             << ", \"reference_srgb\": " << triple(reference.srgb[i])
             << ", \"reference_lab\": " << triple(reference.lab[i])
             << ", \"corrected_srgb\": " << triple(done.written_errors.srgb[i])
             << ", \"corrected_lab\": " << triple(done.written_errors.lab[i])
             << ", \"delta_e76\": " << number(done.written_errors.delta_e76[i])
             << ", \"delta_e2000\": " << number(done.written_errors.delta_e2000[i]);
        // Without earlier errors these two keys are left out of the patch altogether, whereas
        // "before" under "matrices" is still present as null. A reader has to allow for both
        // forms.
        if (done.before_errors)
            json << ", \"before_delta_e76\": " << number(done.before_errors->delta_e76[i])
                 << ", \"before_delta_e2000\": " << number(done.before_errors->delta_e2000[i]);
        json << "}";
    }
    // "after" is the matrix as written, not `fit.matrix`, while "least_squares", the gains and the
    // exposure come from the fit itself.
    json << "\n  ],\n  \"matrices\": {\"before\": " << (done.before ? matrix(*done.before) : "null")
         << ", \"least_squares\": " << matrix(done.fit.least_squares)
         << ", \"after\": " << matrix(done.written) << "},\n  \"gains\": " << triple(done.fit.gains)
         << ",\n  \"gains_from\": " << tools::json_string(names.gains_from)
         << ",\n  \"exposure\": " << number(done.fit.exposure)
         << ",\n  \"fall_off\": " << number(done.falloff.share)
         << ",\n  \"fall_off_limit\": " << number(FALLOFF_FLAGGED)
         << ",\n  \"flagged\": " << (done.falloff.flagged() ? "true" : "false")
         << ",\n  \"written_to\": " << strings(names.written_to) << "\n}\n";
    return json.str();
}

// Both inputs of the script are written to the scratch folder inside the callback, and the
// callback returns the script's arguments. `done`, `request`, `picture` and `names` are captured
// by reference, so they must outlive the draw_page call.
void write_colour_report(const std::string& page, const colour_calibration& done,
                         const colour_request& request, const preview_image& picture,
                         const colour_report_names& names) {
    tools::draw_page("colour_report.py", page, [&](const tools::scratch_folder& scratch) {
        const std::string data = scratch.write("colour.json", [&](std::ostream& out) {
            out << colour_report_json(done, request, picture, names);
        });
        // A binary PPM: a text header with size and largest value, one newline, then the raw
        // samples. The header promises three bytes a pixel, row by row, so `picture.rgb` must hold
        // 3 * width * height of them; a 200x100 picture takes 60000.
        const std::string ppm = scratch.write("picture.ppm", [&](std::ostream& out) {
            out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
            out.write(reinterpret_cast<const char*>(picture.rgb.data()),
                      static_cast<std::streamsize>(picture.rgb.size()));
        });
        return std::vector<std::string>{"--data", data, "--picture", ppm};
    });
}

}  // namespace velsora::calibrate
