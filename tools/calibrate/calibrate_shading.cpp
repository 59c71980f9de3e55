// SPDX-License-Identifier: Apache-2.0
// velsora-calibrate shading: the lens-shading mesh of flat captures into all
// five mesh records of a sheet.
#include <memory>

#include "tools/calibrate/calibrate_command.h"
#include "tools/calibrate/calibration_report.h"
#include "tools/calibrate/shading.h"

namespace velsora::calibrate {

namespace {

// Turns flat captures into four planes of gains and stores them in five mesh records of a sheet.
// The runner reads the flats one after another, holds each to the size and filter of the first,
// and reduces it to cell measurements; a single fit over these measurements gives the node gains.
// The first capture is kept for the fit and the report.
constexpr char SHADING_DETAILS[] =
    "Per colour plane: the black level subtracted, a robust mean of each cell of a grid\n"
    "(dust and hot pixels do not move it), the cells of all the flats averaged, a smooth\n"
    "surface fitted to them and read at the 13 x 17 nodes; each node's gain is the\n"
    "plane's brightest node value over its own, six decimals, so the smallest is 1.0.\n"
    "The same mesh goes into shading_meshes[0..4].  A flat with more than 0.1 % of a\n"
    "plane clipped, or whose centre lies below 5 % of the white level, is refused, and\n"
    "so are flats of different sizes or filters.  Exit status 1 when the mesh breaks a\n"
    "property of the table (nothing written), 2 for bad input.\n"
    "\n"
    "examples:\n"
    "  velsora-calibrate shading --sheet tuning/sheets/pelta.yaml flat1.dng flat2.dng\n"
    "  velsora-calibrate shading --sheet s.yaml --raw 4208x3120 --packing mipi10 --black 64 flat.raw";

struct shading_line {
    std::vector<std::string> flats;
    std::string report;
};

// Gives text such as 4208x3120 RGGB, which names exactly the properties that the flats must share.
std::string size_text(const raw_capture& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + " " + pattern_name(c.pattern);
}

int run_shading(const shading_line& line, const capture_options& captures, const mesh_options& mesh,
                const sheet_options& sheet) {
    const mesh_conventions conventions = mesh.conventions();
    std::vector<flat_cells> measured;
    // Kept whole, while later flats are dropped once measured, so memory use does not grow by a
    // full capture per flat.
    raw_capture first;
    for (const std::string& path : line.flats) {
        raw_capture flat = captures.read(path);
        // An empty list marks the first flat, which sets the size and filter for the rest. The
        // check comes before measuring, so an unlike flat stops the run before its cells can join
        // the fit.
        if (measured.empty()) {
            first = flat;
        } else if (flat.width != first.width || flat.height != first.height ||
                   flat.pattern != first.pattern) {
            throw capture_error(path + ": a " + size_text(flat) + " flat, but " + first.source + " is " +
                                size_text(first) + "; the flats of one calibration are alike");
        }
        measured.push_back(measure_flat(flat));
    }
    const shading_result result = fit_shading(measured, first, conventions);
    if (!line.report.empty()) draw_shading_report(line.report, result, first, conventions, sheet.sheet());
    std::vector<std::size_t> fields;
    // Planes vary fastest, so entry f is plane f % 4 of record f / 4: entry 13 is plane_1 of
    // shading_meshes[3]. The lambda below relies on this order to find the gains for a field.
    for (std::size_t record = 0; record < 5; ++record) {
        for (std::size_t k = 0; k < 4; ++k)
            fields.push_back(
                field_index("shading_meshes[" + std::to_string(record) + "].plane_" + std::to_string(k)));
    }
    return sheet.write(fields, [&](std::vector<unsigned char>& block) {
        for (std::size_t f = 0; f < fields.size(); ++f) {
            for (std::size_t n = 0; n < MESH_NODES; ++n)
                set_float(block, fields[f], n, result.planes[f % 4].gains[n]);
        }
    });
}

// The runner copies the shared pointers, since parsing fills these objects after this function has
// returned.
command_runner declare_shading(CLI::App& command) {
    command.footer(SHADING_DETAILS);
    auto line = std::make_shared<shading_line>();
    auto sheet = std::make_shared<sheet_options>(command);
    auto mesh = std::make_shared<mesh_options>(command);
    auto captures = std::make_shared<capture_options>(command);
    command
        .add_option(
            "--report", line->report,
            "draw the mesh, the residual of the flat it corrects and the fit along the centre row and "
            "column into this HTML page")
        ->type_name("FILE.html");
    // Being required, this list holds at least one path, so the fit gets a measurement and first
    // is a capture that was read.
    command.add_option("flats", line->flats, "the flat captures (a diffuser lit evenly), averaged")
        ->option_text("FLAT...")
        ->required();
    return [=] { return run_shading(*line, *captures, *mesh, *sheet); };
}

}  // namespace

const calibrate_command shading_command{"shading", "the lens-shading mesh of flat captures",
                                        "--sheet SHEET [options] FLAT...", &declare_shading};

}  // namespace velsora::calibrate
