// SPDX-License-Identifier: Apache-2.0
// velsora-calibrate colour: the colour matrix of a chart capture into the
// matrices of a sheet's colour matrix sets.
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "tools/calibrate/calibrate_command.h"
#include "tools/calibrate/chart_preview.h"
#include "tools/calibrate/colour_calibration.h"
#include "tools/calibrate/colour_report.h"
#include "tools/lib/command_line.h"
#include "tools/lib/input_file.h"
#include "tools/lib/run_tool.h"

namespace velsora::calibrate {

namespace {

// Turns one chart capture into a 3x3 colour matrix and stores it in the chosen fields of a tuning
// sheet. Declaring the command binds its options to shared storage and returns a runner; the
// runner checks the option words, reads the capture and the sheet's block, and gathers corners,
// reference, metric, gains and the old matrix into one request. The calibration's result then
// feeds the printed summary, the optional page and the sheet's write. The block read here supplies
// inputs only, since the write reads the sheet again and changes its own copy.
constexpr char COLOUR_DETAILS[] =
    "The chart is a 24-patch colour chart (4 rows of 6, dark skin first, black last);\n"
    "--corners gives the centres of patches 1, 6, 19 and 24 as the capture shows them, in\n"
    "pixels of the active area (x right, y down, pixel (i, j) centred at (i, j)).  Each patch\n"
    "is the mean of a window a third of the patch pitch wide, after the black level and\n"
    "the sheet's shading mesh (shading_meshes[0], placed as --grid, --origin and --planes\n"
    "say).  The matrix M (rows summing to 1) takes the white-balanced camera R, G, B to\n"
    "linear sRGB (D65): least squares, then the smallest mean difference to the reference\n"
    "(CIE76, or CIEDE2000 with --difference 2000) with a free exposure.  White balance from\n"
    "the chart's greys (patches 20 to 23), or the sheet's channel_gains[K] with --triplet K.\n"
    "Reference: the chart maker's published L*a*b* (D50) adapted to D65 by Bradford, or\n"
    "--reference FILE.csv (a line patch,L,a,b then patches 1 to 24, L*a*b* under D50).\n"
    "Written with four decimals to matrix_a and matrix_b of both colour_matrix_sets unless\n"
    "--set or --matrix name one.  Exit status 1 when the values break a property of the\n"
    "table (nothing written), 2 for bad input.\n"
    "\n"
    "examples:\n"
    "  velsora-calibrate colour --sheet tuning/sheets/pelta.yaml \\\n"
    "      --corners 1000,900,3000,900,1000,2100,3000,2100 chart.dng --report colour.html";

/* A measured chart's CSV is a few hundred bytes. */
constexpr std::size_t REFERENCE_FILE_LIMIT = 64 << 10;

// Holds the options as typed. The word options stay text until run_colour checks them, so their
// defaults here must be words it accepts.
struct colour_line {
    std::string chart;
    std::string corners;
    // Empty means white balance from the chart's greys; 0 is a valid triplet, so no number could
    // stand for "not given".
    std::optional<int> triplet;
    std::string reference;
    std::string difference = "76";
    std::string set = "both";
    std::string matrix = "both";
    bool no_shading = false;
    std::string report;
};

// Gives the list of names an option selects: the whole of each for "both", otherwise the one that
// matches. The result thus has at least one entry, which run_colour needs for fields[0]. There is
// no return after the usage error, so the function counts on that call not coming back.
std::vector<std::string> chosen(CLI::App& command, const std::string& option, const std::string& value,
                                const std::vector<std::string>& each) {
    if (value == "both") return each;
    for (const std::string& one : each) {
        if (value == one) return {one};
    }
    tools::usage_error(command,
                       option + " takes " + each[0] + ", " + each[1] + " or both, not '" + value + "'");
}

// Reads nine coefficients stored row by row: element 5 is row 5 / 3 = 1, column 5 % 3 = 2. The
// lambda that writes the sheet in run_colour uses the same mapping, and the two must change
// together.
Eigen::Matrix3d matrix_in(const std::vector<unsigned char>& block, std::size_t field) {
    Eigen::Matrix3d m;
    for (int e = 0; e < 9; ++e) m(e / 3, e % 3) = get_float(block, field, e);
    return m;
}

// Formats with a set number of decimals, so fixed(1.9, 4) gives 1.9000. The buffer bounds the text
// to 31 characters; snprintf cuts anything longer.
std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void print_summary(const colour_calibration& done, const colour_request& request,
                   const std::string& gains_from) {
    const chart_errors& after = done.written_errors;
    // The worst patch is picked by dE76 even when the fit used CIEDE2000. The strict comparison
    // keeps the lower patch on a tie; the index counts from 0, hence the + 1 for the label.
    int worst = 0;
    for (int p = 0; p < CHART_PATCHES; ++p)
        if (after.delta_e76[p] > after.delta_e76[worst]) worst = p;
    std::cout << "# colour of " << request.reference->source << "\n"
              << "white balance " << fixed(done.fit.gains[0], 4) << ", 1, " << fixed(done.fit.gains[2], 4)
              << " (" << gains_from << "); exposure " << done.fit.exposure << "\n"
              << "through the new matrix: mean dE76 " << fixed(after.mean(colour_difference::cie76), 2)
              << " (largest " << fixed(after.delta_e76[worst], 2) << ", " << patch_label(worst + 1)
              << "), mean dE2000 " << fixed(after.mean(colour_difference::ciede2000), 2) << "\n";
    // The old matrix's errors are optional in the result, so this line appears only when they were
    // computed.
    if (done.before_errors)
        std::cout << "through the sheet's matrix: mean dE76 "
                  << fixed(done.before_errors->mean(colour_difference::cie76), 2) << ", mean dE2000 "
                  << fixed(done.before_errors->mean(colour_difference::ciede2000), 2) << "\n";
    if (done.falloff.flagged()) {
        // The summary goes to standard output and the warning to standard error; flushing first
        // keeps them in order when both reach one terminal. The warning leaves the exit status
        // alone. The share is a fraction, so 0.05 prints as 5.0 %.
        std::cout.flush();
        std::cerr
            << tools::program_name() << " colour: the chart's far patches read "
            << fixed(100 * done.falloff.share, 1)
            << " % darker than its near ones: the capture's shading was not undone, or the chart was lit "
               "unevenly; no matrix corrects that (calibrate shading first, or light the chart evenly)\n";
    }
}

int run_colour(CLI::App& command, const colour_line& line, const capture_options& captures,
               const mesh_options& mesh, const sheet_options& sheet) {
    // The option words are checked before any file is read, so a mistyped one ends the command
    // without the cost of loading a capture.
    if (line.triplet && (*line.triplet < 0 || *line.triplet > 5))
        tools::usage_error(command, "--triplet takes 0 to 5");
    if (line.difference != "76" && line.difference != "2000")
        tools::usage_error(command, "--difference takes 76 or 2000, not '" + line.difference + "'");
    const std::vector<std::string> sets = chosen(command, "--set", line.set, {"0", "1"});
    const std::vector<std::string> matrices = chosen(command, "--matrix", line.matrix, {"a", "b"});
    colour_request request;
    try {
        // Text that is no list of corners is a mistake on the command line, so the error is turned
        // into a usage error here.
        request.corners = corners_from_text(line.corners);
    } catch (const tools::tool_error& e) {
        tools::usage_error(command, e.what());
    }
    const mesh_conventions conventions = mesh.conventions();
    const raw_capture chart = captures.read(line.chart);
    const std::vector<unsigned char> block = sheet.block();

    // The request keeps a pointer into this optional, which therefore has to live as long as the
    // request. Without --reference the request keeps the reference it was constructed with.
    std::optional<chart_reference> measured;
    if (!line.reference.empty()) {
        measured = reference_from_csv(tools::read_regular_file(line.reference, REFERENCE_FILE_LIMIT),
                                      line.reference);
        request.reference = &*measured;
    }
    request.fit.metric = line.difference == "2000" ? colour_difference::ciede2000 : colour_difference::cie76;
    std::string gains_from = "the chart's greys (patches 20 to 23)";
    if (line.triplet) {
        // The three gains come from the sheet as it stands before this run, as elements 0, 1 and 2
        // of the triplet's gain field.
        const std::size_t gains = field_index("channel_gains[" + std::to_string(*line.triplet) + "].gain");
        request.fit.gains =
            colour_value(get_float(block, gains, 0), get_float(block, gains, 1), get_float(block, gains, 2));
        gains_from = "channel_gains[" + std::to_string(*line.triplet) + "] of the sheet";
    }
    std::vector<std::size_t> fields;
    std::vector<std::string> names;
    // names and fields grow in step, sets outside and matrices inside: with both defaults the
    // order is 0 a, 0 b, 1 a, 1 b. The names go to the report, the indices to the write.
    for (const std::string& s : sets) {
        for (const std::string& m : matrices) {
            names.push_back("colour_matrix_sets[" + s + "].matrix_" + m + ".coef");
            fields.push_back(field_index(names.back()));
        }
    }
    // The comparison "before" is the first chosen field alone. With --set 1 --matrix b that is
    // matrix_b of set 1; with the defaults it is matrix_a of set 0, whatever the other three hold.
    request.before = matrix_in(block, fields[0]);

    mesh_planes planes{};
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t field = field_index("shading_meshes[0].plane_" + std::to_string(k));
        for (std::size_t n = 0; n < MESH_NODES; ++n) planes[k][n] = get_float(block, field, n);
    }
    // Left empty under --no-shading, and handed on that way to both the calibration and the
    // preview.
    shading_gain shading;
    if (!line.no_shading) {
        // The filter site is first mapped to the stored plane that holds its colour, then that
        // plane's gain is taken at the pixel. The lambda refers to planes, conventions and chart,
        // so it must not outlive this function.
        shading = [&](int site, int x, int y) {
            return gain_at(planes[storage_plane(conventions, chart.pattern, site)], conventions, chart.width,
                           chart.height, x, y);
        };
    }
    const colour_calibration done = calibrate_colour(chart, shading, request);
    print_summary(done, request, gains_from);
    // The page is drawn before the sheet is written, so it is there to look at even when the write
    // refuses the values or --dry-run is set.
    if (!line.report.empty()) {
        const preview_image picture =
            render_preview(chart, shading, done.fit.gains, done.written, done.fit.exposure);
        write_colour_report(line.report, done, request, picture,
                            {line.chart, sheet.sheet(), gains_from, names});
    }
    return sheet.write(fields, [&](std::vector<unsigned char>& bytes) {
        // Every chosen field receives the same matrix, taken from done.written, the one whose
        // errors the summary prints, and not from the fit.
        for (std::size_t field : fields) {
            for (int e = 0; e < 9; ++e) set_float(bytes, field, e, done.written(e / 3, e % 3));
        }
    });
}

// The parser writes into the objects made here after this function has returned. The runner copies
// the shared pointers, which keeps them alive until it runs; the command is held by reference and
// has to outlive the runner.
command_runner declare_colour(CLI::App& command) {
    command.footer(COLOUR_DETAILS);
    auto line = std::make_shared<colour_line>();
    auto sheet = std::make_shared<sheet_options>(command);
    command
        .add_option("--corners", line->corners,
                    "the centres of patches 1, 6, 19 and 24 in pixels of the active area, X,Y,X,Y,X,Y,X,Y")
        ->type_name("X,Y,...")
        ->required();
    command
        .add_option("--triplet", line->triplet,
                    "white balance from the sheet's channel_gains[K] (0..5), not the greys")
        ->type_name("K");
    command
        .add_option("--reference", line->reference, "a measured chart instead of the published values (CSV)")
        ->type_name("FILE");
    command
        .add_option("--difference", line->difference,
                    "the difference the fit makes smallest: 76 (default) or 2000")
        ->type_name("76|2000");
    command.add_option("--set", line->set, "the colour matrix set to write: 0, 1 or both (default)")
        ->type_name("S");
    command.add_option("--matrix", line->matrix, "the matrix of a set to write: a, b or both (default)")
        ->type_name("M");
    command.add_flag("--no-shading", line->no_shading, "read the chart without the sheet's shading mesh");
    command.add_option("--report", line->report, "also draw the calibration's page")->type_name("FILE.html");
    auto mesh = std::make_shared<mesh_options>(command);
    auto captures = std::make_shared<capture_options>(command);
    command.add_option("chart", line->chart, "the capture of the chart")->option_text("CHART")->required();
    return [=, &command] { return run_colour(command, *line, *captures, *mesh, *sheet); };
}

}  // namespace

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be local to its source file.
const calibrate_command colour_command{"colour", "the colour matrix of a chart capture",
                                       "--sheet SHEET --corners X,Y,X,Y,X,Y,X,Y [options] CHART",
                                       &declare_colour};

}  // namespace velsora::calibrate
