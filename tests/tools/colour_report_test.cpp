// SPDX-License-Identifier: Apache-2.0
#include "tools/calibrate/colour_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/tools/typical_camera.h"
#include "tools/report/report_drawing.h"

namespace velsora::calibrate {
namespace {

// Checks the calibration report in its two forms, JSON data and an HTML page, by counting how
// often a pattern occurs in the text. The fixture draws a chart, calibrates on it and renders a
// preview, and the tests hand these results to the report functions. GoogleTest builds a new
// fixture for each test, so a test may change the request without affecting another.
int count(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    return static_cast<int>(
        std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

class ColourReport : public ::testing::Test {
protected:
    // The order matters: the fall-off must be set before the capture is drawn, the request filled
    // before the calibration, and the preview needs the gains, matrix and exposure that the
    // calibration found.
    void SetUp() override {
        chart_.corner_light = 0.5;
        capture_ = make_synthetic_chart(chart_, published_chart());
        request_.corners = chart_.corners;
        // Halfway between the camera's matrix and the identity: wrong enough to differ from the
        // new one, while its rows still sum to 0.5 + 0.5 = 1, which the page test counts on.
        request_.before = typical_matrix() * 0.5 + Eigen::Matrix3d::Identity() * 0.5;
        // The empty shading leaves the lens's fall-off in the readings, so the report has
        // something to flag.
        done_.emplace(calibrate_colour(capture_, {}, request_));
        picture_ = render_preview(capture_, {}, done_->fit.gains, done_->written, done_->fit.exposure, 400);
        names_ = {"chart.dng",
                  "tuning/sheets/pelta.yaml",
                  "the chart's greys (patches 20 to 23)",
                  {"colour_matrix_sets[0].matrix_a.coef", "colour_matrix_sets[1].matrix_a.coef"}};
    }

    synthetic_chart chart_ = typical_chart();
    raw_capture capture_;
    colour_request request_;
    std::optional<colour_calibration> done_;
    preview_image picture_;
    colour_report_names names_;
};

TEST_F(ColourReport, TheDataHoldEveryPatchAndBothMatrices) {
    const std::string json = colour_report_json(*done_, request_, picture_, names_);
    EXPECT_EQ(count(json, "\"number\": "), CHART_PATCHES);
    EXPECT_EQ(count(json, "\"before_delta_e76\": "), CHART_PATCHES);
    EXPECT_NE(json.find("\"name\": \"bluish green\""), std::string::npos);
    EXPECT_NE(json.find("\"flagged\": true"), std::string::npos) << "the chart's shading was left in";
    request_.before.reset();
    // Calibrated afresh, because done_ still holds the old matrix's errors from SetUp.
    const std::string without =
        colour_report_json(calibrate_colour(capture_, {}, request_), request_, picture_, names_);
    EXPECT_EQ(count(without, "\"before_delta_e76\": "), 0);
    EXPECT_NE(without.find("\"before\": null"), std::string::npos);
}

/* The page as the tool draws it: the windows, swatches and bars each carry their hover text. */
TEST_F(ColourReport, ThePageShowsTheWindowsSwatchesDifferencesAndMatrices) {
    // The process id in the name keeps test runs at the same time from sharing a file.
    const std::filesystem::path errors =
        std::filesystem::temp_directory_path() / ("velsora-colour-python-" + std::to_string(getpid()));
    try {
        tools::python_with_matplotlib(std::chrono::seconds(60), errors.string());
    } catch (const std::exception& e) {
        std::filesystem::remove(errors);
        // Drawing the page needs Python with matplotlib; a machine without them skips the test
        // instead of failing it. The skip also returns from the test, so the file is removed
        // before it.
        GTEST_SKIP() << "no python3 with matplotlib: " << e.what();
    }
    std::filesystem::remove(errors);
    const std::filesystem::path page = std::filesystem::temp_directory_path() /
                                       ("velsora-colour-report-" + std::to_string(getpid()) + ".html");
    write_colour_report(page.string(), *done_, request_, picture_, names_);
    std::ifstream file(page);
    std::stringstream text;
    text << file.rdbuf();
    // The text is already in memory, so a failed check below leaves no page behind.
    std::filesystem::remove(page);
    const std::string html = text.str();
    EXPECT_EQ(count(html, "<title>patch \\d+ \\([a-z .0-9]+\\): window read at"), CHART_PATCHES);
    EXPECT_EQ(count(html, "<title>patch \\d+ \\([a-z .0-9]+\\), (reference|corrected): L\\*a\\*b\\*"),
              2 * CHART_PATCHES);
    EXPECT_EQ(count(html, "<title>patch \\d+ \\([a-z .0-9]+\\), old matrix: dE76"), CHART_PATCHES);
    EXPECT_EQ(count(html, "<title>patch \\d+ \\([a-z .0-9]+\\), new matrix: dE76"), CHART_PATCHES);
    // The apostrophe is escaped in the page, so the pattern looks for its entity.
    EXPECT_EQ(count(html, "<caption>The sheet&#x27;s matrix before</caption>"), 1);
    EXPECT_EQ(count(html, "<caption>The new matrix, as written</caption>"), 1);
    // Three matrices of three rows make nine sums.
    EXPECT_EQ(count(html, "<td class=\"sum\">1.0000</td>"), 9) << "every row of the three matrices sums to 1";
    EXPECT_NE(html.find("darker than its near ones"), std::string::npos) << "the fall-off is flagged";
    EXPECT_NE(html.find("<image"), std::string::npos) << "the capture's picture";
}

}  // namespace
}  // namespace velsora::calibrate
