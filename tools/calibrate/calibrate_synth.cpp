// SPDX-License-Identifier: Apache-2.0
// velsora-calibrate synth: synthetic captures from a known truth, the ones
// the tests and the docs calibrate from.
#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "tools/calibrate/calibrate_command.h"
#include "tools/calibrate/chart_synthetic.h"
#include "tools/calibrate/synthetic_capture.h"
#include "tools/lib/command_line.h"
#include "tools/lib/exit_status.h"
#include "tools/lib/output_file.h"

namespace velsora::calibrate {

namespace {

// Makes test captures whose true shading and colour are known from the options. The runner checks
// the option text and fills one synthetic_scene; a flat or grey card is rendered from it directly,
// while a chart is first derived from it by chart_through, so that lens, light, black levels and
// seed carry over. Each image is built in memory and then written to the output file.
constexpr char SYNTH_DETAILS[] =
    "A flat (a diffuser lit evenly) or a grey card, seen through a lens whose shading\n"
    "falls off from an optical centre plane by plane, with photon noise, a 2x2 black\n"
    "pattern, dust and hot pixels; written as a DNG, or with --packing as a plain dump of\n"
    "the active area.  The same options and seed write the same file.  A chart is the\n"
    "24-patch colour chart across the middle half of the capture, through the same lens,\n"
    "seen by a camera whose colour matrix is that of fenwo and pelta under the light of\n"
    "--light (a DNG only; no dust, no hot pixels); its --corners are printed.\n"
    "\n"
    "examples:\n"
    "  velsora-calibrate synth flat flat.dng --size 4000x3000 --seed 7\n"
    "  velsora-calibrate synth grey grey.raw --packing mipi10\n"
    "  velsora-calibrate synth chart chart.dng --size 4000x3000";

// Lists such as black, light and centre stay text until run_synth splits them, so their defaults
// pass through the same checks as typed values.
struct synth_line {
    std::string kind;
    std::string output;
    std::string size = "640x480";
    std::string bayer = "RGGB";
    unsigned bits = 10;
    std::string black = "64,66,63,65";
    std::size_t margin = 8;
    // Empty when not given, because the default depends on the kind: 0.8 for a flat, 0.45 for a
    // grey card, CHART_LEVEL for a chart.
    std::optional<double> level;
    std::string light = "0.55,1,0.7";
    std::string centre = "0.515,0.49";
    double vignetting = 1.0;
    std::uint32_t seed = 1;
    std::string packing = "dng";
    bool clean = false;
};

// Splits text at commas and requires exactly count numbers. Both failures end in the same usage
// error, which quotes the whole text and not the single item.
std::vector<double> numbers(CLI::App& command, const std::string& option, const std::string& text,
                            std::size_t count) {
    std::vector<double> values;
    std::istringstream in(text);
    // An empty item between two commas fails in stod; a comma at the very end adds no item, and an
    // empty text gives none, which the count below refuses.
    for (std::string item; std::getline(in, item, ',');) {
        try {
            std::size_t used = 0;
            values.push_back(std::stod(item, &used));
            // stod stops at the first character it cannot use, so 0.5x would pass as 0.5 without
            // this comparison of lengths.
            if (used != item.size()) throw std::invalid_argument(item);
        } catch (const std::exception&) {
            tools::usage_error(command,
                               option + " takes " + std::to_string(count) + " numbers, not '" + text + "'");
        }
    }
    if (values.size() != count)
        tools::usage_error(command,
                           option + " takes " + std::to_string(count) + " numbers, not '" + text + "'");
    return values;
}

/* A chart's white patch lies near this share of the white level in its brightest colour. */
constexpr double CHART_LEVEL = 0.7;

/* The chart across the middle half of the scene's capture, through its lens and under its light. */
synthetic_chart chart_through(const synthetic_scene& scene, double level) {
    synthetic_chart chart;
    chart.width = static_cast<int>(scene.width);
    chart.height = static_cast<int>(scene.height);
    chart.pattern = scene.pattern;
    chart.black = scene.black;
    chart.bits = scene.bits;
    const double w = chart.width, h = chart.height;
    // In the order of patches 1, 6, 19 and 24. At 4000x3000 the centres span x 1000 to 3000 and y
    // 900 to 2100: five steps of 400 across and three of 400 down, so the patches are square at
    // 4:3. Other shapes give unequal steps.
    chart.corners = {{{w / 4, 0.3 * h}, {3 * w / 4, 0.3 * h}, {w / 4, 0.7 * h}, {3 * w / 4, 0.7 * h}}};
    // Each row sums to 1, so a white-balanced grey stays grey through the matrix.
    chart.matrix << 2.1175, -0.9607, -0.1568, -0.3756, 1.6704, -0.2948, -0.0148, -0.6561, 1.6709;
    const double green = scene.light[1];
    // The gains undo the light relative to green: the default light 0.55, 1, 0.7 gives about
    // 1.818, 1 and 1.429.
    chart.gains = {green / scene.light[0], 1.0, green / scene.light[2]};
    // The largest of the four black levels is taken off, so the range fits at every filter
    // position. With 10 bits and the default blacks it is 1023 - 66 = 957.
    const double full = ((1u << scene.bits) - 1) - *std::max_element(scene.black.begin(), scene.black.end());
    // The largest inverse gain belongs to the brightest colour, and dividing by it puts that
    // colour at the wanted level. By default it is 1 and the signal is 0.7 * 957 = 669.9; a light
    // of 2,1,1 makes it 2 and halves the signal to 334.95.
    chart.white_signal = level * full / chart.gains.cwiseInverse().maxCoeff();
    chart.electrons_per_number = scene.electrons_per_level;
    chart.read_noise = 1.0;
    // The scene is captured by value, so the returned chart does not depend on the caller's
    // object. The planes are numbered by the default mesh conventions.
    chart.light = [scene](int site, double x, double y) {
        return kept_light(scene, storage_plane(mesh_conventions{}, scene.pattern, site), x, y);
    };
    chart.seed = scene.seed;
    return chart;
}

// Gives the one comma-separated list that the colour command takes for --corners; the default size
// prints 160,144,480,144,160,336,480,336.
std::string corners_text(const std::array<image_point, 4>& corners) {
    std::ostringstream text;
    for (std::size_t k = 0; k < corners.size(); ++k)
        text << (k ? "," : "") << corners[k].x << "," << corners[k].y;
    return text.str();
}

int run_synth(CLI::App& command, const synth_line& line) {
    if (line.kind != "flat" && line.kind != "grey" && line.kind != "chart")
        tools::usage_error(command, "the kinds are flat, grey and chart");
    // Checked before anything is rendered, because the chart branch below writes a DNG without
    // looking at the packing again.
    if (line.kind == "chart" && line.packing != "dng")
        tools::usage_error(command, "a chart is written as a DNG");
    synthetic_scene scene;
    const std::size_t cross = line.size.find('x');
    // The x is replaced by a comma so that numbers can do the parsing: 640x480 becomes 640,480. A
    // lone number has no x, goes in as it is and fails the count.
    const std::vector<double> size =
        numbers(command, "--size",
                cross == std::string::npos ? line.size
                                           : line.size.substr(0, cross) + "," + line.size.substr(cross + 1),
                2);
    // The range tests stand first, so a size too large for an int is refused before the casts are
    // reached. Even sides keep the 2x2 filter pattern whole at the edges.
    if (size[0] < 2 || size[1] < 2 || size[0] > 20000 || size[1] > 20000 || size[0] != int(size[0]) ||
        size[1] != int(size[1]) || int(size[0]) % 2 || int(size[1]) % 2)
        tools::usage_error(command, "--size takes an even WIDTHxHEIGHT of 2 to 20000 each");
    scene.width = static_cast<std::size_t>(size[0]);
    scene.height = static_cast<std::size_t>(size[1]);
    try {
        scene.pattern = pattern_named(line.bayer);
    } catch (const capture_error& e) {
        tools::usage_error(command, std::string("--bayer: ") + e.what());
    }
    if (line.bits < 10 || line.bits > 16) tools::usage_error(command, "--bits takes 10 to 16");
    scene.bits = line.bits;
    const std::vector<double> black = numbers(command, "--black", line.black, 4);
    for (std::size_t p = 0; p < 4; ++p) scene.black[p] = black[p];
    // A plain dump holds just the active area, so --margin applies to a DNG alone.
    scene.margin = line.packing == "dng" ? line.margin : 0;
    // For a chart this value is not the one used: chart_through gets its own level below, with
    // CHART_LEVEL as the default.
    scene.level = line.level.value_or(line.kind == "flat" ? 0.8 : 0.45);
    const std::vector<double> light = numbers(command, "--light", line.light, 3);
    for (std::size_t c = 0; c < 3; ++c) scene.light[c] = light[c];
    const std::vector<double> centre = numbers(command, "--centre", line.centre, 2);
    scene.centre_x = centre[0];
    scene.centre_y = centre[1];
    // The reference is needed for the scaling to reach the scene. Scaling both coefficients by the
    // same factor keeps their ratio and changes the strength: 1 leaves them as they are, 0 makes
    // both zero.
    for (plane_falloff& f : scene.falloff) {
        f.a *= line.vignetting;
        f.b *= line.vignetting;
    }
    scene.seed = line.seed;
    if (line.clean) scene.dust = scene.hot = 0;
    // Dust and hot pixels are not carried into the chart, so --clean makes no difference to it.
    // The corners are printed after the write has returned, so a failed write does not leave a
    // line for a file that was not made.
    if (line.kind == "chart") {
        const synthetic_chart chart = chart_through(scene, line.level.value_or(CHART_LEVEL));
        tools::write_whole_file(line.output, dng_bytes(synthetic_chart_image(chart, published_chart())));
        std::cout << "--corners " << corners_text(chart.corners) << "\n";
        return tools::EXIT_OK;
    }
    std::string bytes;
    // Just the rendering is inside the try: an invalid argument, such as from a packing name other
    // than dng that the dump does not accept, becomes a usage error, while a failure to write the
    // file below keeps its own error.
    try {
        bytes =
            line.packing == "dng" ? dng_bytes(synthetic_image(scene)) : synthetic_dump(scene, line.packing);
    } catch (const std::invalid_argument& e) {
        tools::usage_error(command, e.what());
    }
    tools::write_whole_file(line.output, bytes);
    return tools::EXIT_OK;
}

// Option values land in the shared line after this function returns, and the runner's copy of the
// pointer keeps it alive. The command is captured by reference because run_synth reports its usage
// errors through it.
command_runner declare_synth(CLI::App& command) {
    command.footer(SYNTH_DETAILS);
    auto line = std::make_shared<synth_line>();
    command.add_option("kind", line->kind, "flat, grey or chart")->option_text("flat|grey|chart")->required();
    command.add_option("output", line->output, "the file to write")->option_text("OUTPUT")->required();
    command.add_option("--size", line->size, "the active area, WIDTHxHEIGHT (default 640x480)")
        ->type_name("WxH");
    command.add_option("--bayer", line->bayer, "the filter: RGGB (default), GRBG, GBRG, BGGR")
        ->type_name("P");
    command
        .add_option("--bits", line->bits,
                    "bits of a sample, 10 (default) to 16; the white level is 2^bits - 1")
        ->type_name("N");
    command
        .add_option("--black", line->black,
                    "the black level of the pattern's four positions (default 64,66,63,65)")
        ->type_name("A,B,C,D");
    command.add_option("--margin", line->margin, "dark samples around the DNG's active area (default 8)")
        ->type_name("N");
    command
        .add_option("--level", line->level, "the brightest signal over the white level (flat 0.8, grey 0.45)")
        ->type_name("F");
    command
        .add_option("--light", line->light, "red, green, blue of the light, relative (default 0.55,1,0.7)")
        ->type_name("R,G,B");
    command
        .add_option("--centre", line->centre,
                    "the optical centre, shares of width and height (default 0.515,0.49)")
        ->type_name("X,Y");
    command
        .add_option("--vignetting", line->vignetting,
                    "the shading's strength, 1 as a phone lens (default), 0 none")
        ->type_name("F");
    command.add_option("--seed", line->seed, "of the noise, dust and hot pixels (default 1)")->type_name("N");
    command.add_option("--packing", line->packing, "dng (default), or a plain dump: u16le, mipi10")
        ->type_name("K");
    command.add_flag("--clean", line->clean, "no dust and no hot pixels");
    return [line, &command] { return run_synth(command, *line); };
}

}  // namespace

// External through the extern declaration in the header, so the constant can be named from other
// source files.
const calibrate_command synth_command{"synth", "a synthetic capture from a known truth",
                                      "flat|grey|chart OUTPUT [options]", &declare_synth};

}  // namespace velsora::calibrate
