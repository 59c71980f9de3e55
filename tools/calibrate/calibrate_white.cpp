// SPDX-License-Identifier: Apache-2.0
// velsora-calibrate white: the white point of a grey capture into a gain
// triplet and, where asked, a reference point of a sheet.
#include <memory>
#include <optional>

#include "tools/calibrate/calibrate_command.h"
#include "tools/calibrate/calibration_report.h"
#include "tools/calibrate/shading.h"
#include "tools/calibrate/white.h"
#include "tools/lib/command_line.h"

namespace velsora::calibrate {

namespace {

// Turns the means that measure_white takes from a grey capture into gains relative to green and
// puts them into one gain triplet of the sheet, with the same balance as R/G and B/G in a
// reference point on request. declare_white binds the options to shared objects and returns the
// runner that calls run_white after parsing. run_white checks the indices, reads the capture and
// the sheet's block, takes the shading planes from that block, measures, draws the page if asked,
// and last gives the sheet a callback that sets the fields.
constexpr char WHITE_DETAILS[] =
    "The robust means R, G (both greens together) and B of the middle fifth of the grey\n"
    "capture's width and height, after the black level and the sheet's shading mesh\n"
    "(shading_meshes[0], placed as --grid, --origin and --planes say):\n"
    "channel_gains[K].gain = G/R, 1, G/B and, with --point J,\n"
    "reference_points[J].point = R/G, B/G; six decimals.  Exit status 1 when the values\n"
    "break a property of the table (nothing written), 2 for bad input.\n"
    "\n"
    "examples:\n"
    "  velsora-calibrate white --sheet tuning/sheets/pelta.yaml --triplet 2 --point 3 grey.dng";

struct white_line {
    std::string grey;
    // Starts out of range, so a value that was never set fails the check in run_white.
    int triplet = -1;
    // Empty means that no reference point is written; the report then carries -1.
    std::optional<int> point;
    std::string report;
};

int run_white(CLI::App& command, const white_line& line, const capture_options& captures,
              const mesh_options& mesh, const sheet_options& sheet) {
    if (line.triplet < 0 || line.triplet > 5) tools::usage_error(command, "--triplet takes 0 to 5");
    if (line.point && (*line.point < 0 || *line.point > 9))
        tools::usage_error(command, "--point takes 0 to 9");
    const mesh_conventions conventions = mesh.conventions();
    const raw_capture grey = captures.read(line.grey);
    const std::vector<unsigned char> block = sheet.block();
    mesh_planes planes{};
    for (std::size_t k = 0; k < 4; ++k) {
        // The planes always come from mesh 0, whichever triplet is written: k = 2 reads the field
        // shading_meshes[0].plane_2, one float per mesh node.
        const std::size_t field = field_index("shading_meshes[0].plane_" + std::to_string(k));
        for (std::size_t n = 0; n < MESH_NODES; ++n) planes[k][n] = get_float(block, field, n);
    }
    const white_means white = measure_white(grey, planes, conventions);
    if (!line.report.empty()) {
        // The report gets the unrounded ratios, while the sheet gets them at six decimals. The
        // empty list is filled by the loop below.
        white_report report{sheet.sheet(),
                            grey.source,
                            {},
                            {white.red / white.green, white.blue / white.green},
                            line.point.value_or(-1)};
        // These points come from the block read before the write, so a point about to be replaced
        // still appears on the page with its old value.
        for (std::size_t j = 0; j < 10; ++j) {
            const std::size_t field = field_index("reference_points[" + std::to_string(j) + "].point");
            report.points.push_back({get_float(block, field, 0), get_float(block, field, 1)});
        }
        draw_white_report(line.report, report);
    }
    const std::size_t gain = field_index("channel_gains[" + std::to_string(line.triplet) + "].gain");
    // Names the same fields that the callback below sets, so a field added there belongs here too.
    // The reference point joins only when --point was given.
    std::vector<std::size_t> fields{gain};
    std::optional<std::size_t> point;
    if (line.point) {
        point = field_index("reference_points[" + std::to_string(*line.point) + "].point");
        fields.push_back(*point);
    }
    return sheet.write(fields, [&](std::vector<unsigned char>& bytes) {
        // Green is the unit, so its gain is exactly 1. Means of R 0.5, G 1.0 and B 0.8 give the
        // gains 2, 1 and 1.25, and the reference point 0.5 and 0.8, the inverse ratios.
        set_float(bytes, gain, 0, six_decimals(white.green / white.red));
        set_float(bytes, gain, 1, 1.0);
        set_float(bytes, gain, 2, six_decimals(white.green / white.blue));
        if (point) {
            set_float(bytes, *point, 0, six_decimals(white.red / white.green));
            set_float(bytes, *point, 1, six_decimals(white.blue / white.green));
        }
    });
}

command_runner declare_white(CLI::App& command) {
    command.footer(WHITE_DETAILS);
    // The options store into these objects when the command line is parsed, after this function
    // has returned, so they live on the heap and not in local variables.
    auto line = std::make_shared<white_line>();
    auto sheet = std::make_shared<sheet_options>(command);
    command.add_option("--triplet", line->triplet, "the gain triplet to write, channel_gains[K] (0..5)")
        ->type_name("K")
        ->required();
    command
        .add_option("--point", line->point, "the reference point to write too, reference_points[J] (0..9)")
        ->type_name("J");
    command
        .add_option("--report", line->report, "draw the new point among the sheet's ten into this HTML page")
        ->type_name("FILE.html");
    auto mesh = std::make_shared<mesh_options>(command);
    auto captures = std::make_shared<capture_options>(command);
    command.add_option("grey", line->grey, "the capture of a grey card")->option_text("GREY")->required();
    // The copied pointers keep the option objects alive as long as the runner exists. The command
    // is held by reference and must outlive the runner.
    return [=, &command] { return run_white(command, *line, *captures, *mesh, *sheet); };
}

}  // namespace

const calibrate_command white_command{"white", "the white point of a grey capture",
                                      "--sheet SHEET --triplet K [--point J] [options] GREY", &declare_white};

}  // namespace velsora::calibrate
