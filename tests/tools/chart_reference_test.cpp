// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/chart_reference.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/lib/tool_error.h"

namespace velsora::calibrate {
namespace {

/* A measured chart: the published values, each L* raised by `lift`. */
std::string measured_csv(double lift = 0.0, const std::string& line_end = "\n") {
    std::ostringstream csv;
    // A stream's default of six significant digits would turn 100.1234 into 100.123. The
    // comparison at 1e-9 below needs the text to carry the values more exactly.
    csv.precision(10);
    csv << "patch,L,a,b" << line_end;
    for (int p = 1; p <= CHART_PATCHES; ++p) {
        // Patches are numbered from 1 in the CSV but stored from index 0.
        const colour_value& lab = published_chart().lab_d50[p - 1];
        csv << p << "," << lab.x() + lift << "," << lab.y() << "," << lab.z() << line_end;
    }
    return csv.str();
}

TEST(ChartReference, AMeasuredChartIsAdaptedAsThePublishedOne) {
    // A reader that splits at '\n' alone is left with a '\r' on the header and behind every b
    // value, so both line ends have to give the same chart.
    for (const std::string line_end : {"\n", "\r\n"}) {
        const chart_reference same = reference_from_csv(measured_csv(0.0, line_end), "chart.csv");
        EXPECT_EQ(same.source, "chart.csv");
        for (int p = 0; p < CHART_PATCHES; ++p) {
            EXPECT_NEAR((same.lab[p] - published_chart().lab[p]).norm(), 0.0, 1e-9);
            EXPECT_NEAR((same.srgb[p] - published_chart().srgb[p]).norm(), 0.0, 1e-9);
        }
    }
    const chart_reference lighter = reference_from_csv(measured_csv(1.0), "chart.csv");
    // Index 18 is patch 19, the white one. One step more of L* has to come through the conversion
    // as a higher green value.
    EXPECT_GT(lighter.srgb[18].y(), published_chart().srgb[18].y());
}

TEST(ChartReference, TheGreysStayNearlyNeutralUnderD65) {
    for (int p = FIRST_GREY; p <= LAST_GREY; ++p) {
        const colour_value& lab = published_chart().lab[p - 1];
        // The hypotenuse of a* and b* is the distance from neutral; L* plays no part in it. The
        // bound is above zero because the greys have a slight tint of their own.
        EXPECT_LT(std::hypot(lab.y(), lab.z()), 1.5) << patch_label(p);
    }
    EXPECT_EQ(patch_label(6), "patch 6 (bluish green)");
    EXPECT_EQ(patch_name(24), "black");
}

// `message` is a part of the expected error text, not the whole of it.
struct bad_csv {
    const char* name;
    std::string text;
    const char* message;
};

std::string replaced_line(int line, const std::string& with) {
    std::istringstream lines(measured_csv());
    std::string out, text;
    for (int n = 1; std::getline(lines, text); ++n) out += (n == line ? with : text) + "\n";
    return out;
}

TEST(ChartReference, AMalformedChartIsRefusedWithItsLineNamed) {
    const std::string full = measured_csv();
    // `full` ends in a newline, so the search for "patch_missing" starts one character before it
    // and finds the end of patch 23's row; the cut there leaves 23 patches.
    const bad_csv cases[] = {
        {"empty", "", "chart.csv:1: empty"},
        {"no_header", full.substr(full.find('\n') + 1), "chart.csv:1: the first line is 'patch,L,a,b'"},
        {"other_header", replaced_line(1, "patch,L,A,B"), "chart.csv:1: the first line is 'patch,L,a,b'"},
        {"patch_missing", full.substr(0, full.rfind('\n', full.size() - 2) + 1), "holds 23 patches, not 24"},
        {"patch_added", full + "25,50,0,0\n", "holds 25 patches, not 24"},
        {"out_of_order", replaced_line(3, "3,49.927,-4.88,-21.925"),
         "chart.csv:3: is patch 3; patch 2 (light skin)"},
        {"not_a_number", replaced_line(8, "7,62.661,thirty,57.096"),
         "chart.csv:8: a is not a number: 'thirty'"},
        {"empty_field", replaced_line(8, "7,62.661,,57.096"), "chart.csv:8: a is not a number: ''"},
        {"trailing_text", replaced_line(8, "7,62.661x,36,57.096"),
         "chart.csv:8: L is not a number: '62.661x'"},
        {"infinite", replaced_line(8, "7,inf,36,57.096"), "chart.csv:8: L is not a number"},
        {"fifth_field", replaced_line(9, "8,40.02,10.41,-45.964,1"), "chart.csv:9: has 5 fields, not 4"},
        {"lightness_over_100", replaced_line(20, "19,101,-0.425,1.186"),
         "chart.csv:20: L of patch 19 lies outside"},
        {"negative_lightness", replaced_line(25, "24,-1,0,0"), "chart.csv:25: L of patch 24 lies outside"},
    };
    for (const bad_csv& c : cases) {
        try {
            reference_from_csv(c.text, "chart.csv");
            // Reached when nothing was thrown; without it an accepted chart would pass unnoticed.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const tools::tool_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace velsora::calibrate
