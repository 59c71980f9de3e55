// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/calibration_report.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

#include "tools/lib/json_text.h"
#include "tools/report/report_page.h"

namespace velsora::calibrate {

namespace {

// Writes what a calibration found as one JSON object into a scratch file, the input from which the
// page is drawn. Both draw functions pass tools::draw_page a callback that fills the file in the
// scratch folder it is given and returns the file's path. The "kind" member tells the two sorts of
// object apart. Small helpers turn numbers and ranges into JSON text, and strings go through
// tools::json_string.
constexpr char SCRIPT[] = "calibration_report.py";

// Nine significant digits are enough to tell any two floats apart. 2.0 becomes "2" and a third
// becomes "0.333333333"; the longest such text is well within the 32 characters.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The callable must return a std::string, since the separator in front of it is a plain literal
// and two literals cannot be added.
template <class Range, class Text>
std::string list(const Range& values, Text text) {
    std::string out = "[";
    // The text is longer than one character once an element has been added, so the first gets no
    // comma: 1 and 2.5 give [1,2.5], and an empty range gives [].
    for (const auto& v : values) out += (out.size() > 1 ? "," : "") + text(v);
    return out + "]";
}

std::string numbers(const std::vector<double>& values) {
    return list(values, number);
}

std::string numbers(const mesh_plane& values) {
    return list(values, number);
}

}  // namespace

// Writes one object per plane made of parallel arrays: entry i of cell_x, cell_y, cell_mean and
// residual_percent belongs to cell i, and entry n of node_x and node_y to node n.
void draw_shading_report(const std::string& page, const shading_result& shading, const raw_capture& flat,
                         const mesh_conventions& conventions, const std::string& sheet) {
    tools::draw_page(SCRIPT, page, [&](const tools::scratch_folder& scratch) {
        const std::string input = scratch.write("shading.json", [&](std::ostream& out) {
            out << "{\"kind\":\"shading\",\"sheet\":" << tools::json_string(sheet)
                << ",\"flat\":" << tools::json_string(flat.source) << ",\"width\":" << shading.width
                << ",\"height\":" << shading.height << ",\"planes\":[";
            for (std::size_t k = 0; k < 4; ++k) {
                const plane_shading& plane = shading.planes[k];
                // The brightest node is the level that a perfectly corrected cell would reach, so
                // the residuals are measured against it.
                const double brightest = *std::max_element(plane.nodes.begin(), plane.nodes.end());
                std::vector<double> xs, ys, means, residuals, node_x, node_y;
                for (std::size_t i = 0; i < plane.cells.size(); ++i) {
                    const area_mean& cell = plane.cells[i];
                    xs.push_back(cell.x);
                    ys.push_back(cell.y);
                    means.push_back(cell.mean);
                    const double gain =
                        gain_at(plane.gains, conventions, shading.width, shading.height, cell.x, cell.y);
                    // A cell of mean 80 under a gain of 1.2, with the brightest node at 100, is
                    // corrected to 96 and leaves a residual of -4 per cent.
                    residuals.push_back(100 * (cell.mean * gain / brightest - 1));
                }
                for (std::size_t n = 0; n < MESH_NODES; ++n) {
                    // Nodes are numbered row by row, so the quotient is the row and the remainder
                    // the column.
                    const node_place at = node_position(conventions, shading.width, shading.height,
                                                        n / MESH_COLUMNS, n % MESH_COLUMNS);
                    node_x.push_back(at.x);
                    node_y.push_back(at.y);
                }
                out << (k ? "," : "") << "{\"name\":\"plane_" << k
                    << "\",\"colour\":" << tools::json_string(conventions.planes[k])
                    << ",\"gains\":" << numbers(plane.gains) << ",\"cell_x\":" << numbers(xs)
                    << ",\"cell_y\":" << numbers(ys) << ",\"cell_mean\":" << numbers(means)
                    << ",\"cell_fit\":" << numbers(plane.fit)
                    << ",\"residual_percent\":" << numbers(residuals) << ",\"node_x\":" << numbers(node_x)
                    << ",\"node_y\":" << numbers(node_y) << "}";
            }
            out << "]}\n";
        });
        return std::vector<std::string>{input};
    });
}

// Each point is written as a pair, R/G then B/G, in the order of the sheet, so "replaced" can
// serve as an index into "points"; -1 means that none is replaced.
void draw_white_report(const std::string& page, const white_report& report) {
    tools::draw_page(SCRIPT, page, [&](const tools::scratch_folder& scratch) {
        const std::string input = scratch.write("white.json", [&](std::ostream& out) {
            out << "{\"kind\":\"white\",\"sheet\":" << tools::json_string(report.sheet)
                << ",\"grey\":" << tools::json_string(report.grey) << ",\"points\":"
                << list(report.points,
                        [](const std::array<double, 2>& p) {
                            return "[" + number(p[0]) + "," + number(p[1]) + "]";
                        })
                << ",\"point\":[" << number(report.point[0]) << "," << number(report.point[1])
                << "],\"replaced\":" << report.replaced << "}\n";
        });
        return std::vector<std::string>{input};
    });
}

}  // namespace velsora::calibrate
