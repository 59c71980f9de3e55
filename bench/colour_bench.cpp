// SPDX-License-Identifier: Apache-2.0
// The colour calibration on 12-megapixel synthetic charts from known cameras,
// with photon noise and a 2x2 black pattern: the time from the raw mosaic to
// the matrix (reading the 24 windows, the fit) on one core, and how close the
// matrix comes to the camera's: its largest element error and the chart's mean
// CIE76 difference through it, the worst over several noise draws; and a
// chart whose lens shading was left in, which must be flagged.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/calibrate/chart_falloff.h"
#include "tools/calibrate/chart_sampling.h"
#include "tools/calibrate/chart_synthetic.h"
#include "tools/calibrate/dng_writer.h"
#include "tools/calibrate/raw_capture.h"

namespace {

using namespace velsora::calibrate;

/* The limits the figures are held to. */
constexpr double SECONDS_LIMIT = 1.0;
constexpr double ELEMENT_LIMIT = 0.01;
constexpr double DELTA_E_LIMIT = 0.5;
/* Noise draws of each camera's chart for the accuracy figures. */
constexpr unsigned DRAWS = 5;

struct camera {
    const char* name;
    Eigen::Matrix3d matrix;
    colour_value gains;
};

const camera CAMERAS[] = {
    {"daylight",
     (Eigen::Matrix3d() << 2.1175, -0.9607, -0.1568, -0.3756, 1.6704, -0.2948, -0.0148, -0.6561, 1.6709)
         .finished(),
     {1.9, 1.0, 1.6}},
    {"tungsten",
     (Eigen::Matrix3d() << 1.67, -0.925, 0.255, -0.925, 2.27, -0.345, -0.145, -1.205, 2.35).finished(),
     {1.2, 1.0, 2.8}},
};

/* 4000 x 3000, the chart across the middle half of the width: a patch pitch of 400 pixels. */
synthetic_chart chart_of(const camera& c, unsigned seed) {
    synthetic_chart chart;
    chart.width = 4000;
    chart.height = 3000;
    chart.corners = {{{1000, 900}, {3000, 900}, {1000, 2100}, {3000, 2100}}};
    chart.matrix = c.matrix;
    chart.gains = c.gains;
    chart.seed = seed;
    return chart;
}

colour_fit calibrated(const raw_capture& capture, const synthetic_chart& chart) {
    const chart_geometry geometry(chart.corners);
    const chart_reading reading = read_chart(capture, geometry);
    camera_means means;
    for (int p = 0; p < CHART_PATCHES; ++p) means[p] = reading[p].mean;
    return fit_colour_matrix(means, published_chart(), {});
}

void chart_to_matrix(benchmark::State& state, const camera* c) {
    double worst_element = 0.0, worst_mean = 0.0;
    for (unsigned seed = 2; seed <= DRAWS; ++seed) {
        const synthetic_chart chart = chart_of(*c, seed);
        const colour_fit fit = calibrated(make_synthetic_chart(chart, published_chart()), chart);
        worst_element = std::max(worst_element, (fit.matrix - chart.matrix).lpNorm<Eigen::Infinity>());
        worst_mean = std::max(worst_mean, fit.errors.mean(colour_difference::cie76));
    }
    const synthetic_chart chart = chart_of(*c, 1);
    const raw_capture capture = make_synthetic_chart(chart, published_chart());
    colour_fit fit;
    for (auto _ : state) {
        fit = calibrated(capture, chart);
        benchmark::DoNotOptimize(fit.matrix.data());
    }
    worst_element = std::max(worst_element, (fit.matrix - chart.matrix).lpNorm<Eigen::Infinity>());
    worst_mean = std::max(worst_mean, fit.errors.mean(colour_difference::cie76));
    state.counters["element_error"] = worst_element;
    state.counters["mean_delta_e76"] = worst_mean;
    state.counters["rounds"] = fit.rounds;
}

/* The same from the bytes of a DNG file through the reader, as the colour command goes. */
void dng_to_matrix(benchmark::State& state) {
    const synthetic_chart chart = chart_of(CAMERAS[0], 1);
    const std::string file = dng_bytes(synthetic_chart_image(chart, published_chart()));
    const std::vector<unsigned char> bytes(file.begin(), file.end());
    colour_fit fit;
    for (auto _ : state) {
        fit = calibrated(read_dng_bytes(bytes, "chart.dng"), chart);
        benchmark::DoNotOptimize(fit.matrix.data());
    }
    state.counters["element_error"] = (fit.matrix - chart.matrix).lpNorm<Eigen::Infinity>();
}

void shading_left_in(benchmark::State& state) {
    synthetic_chart chart = chart_of(CAMERAS[0], 1);
    chart.corner_light = 0.5;
    const raw_capture capture = make_synthetic_chart(chart, published_chart());
    chart_falloff falloff;
    for (auto _ : state) {
        const colour_fit fit = calibrated(capture, chart);
        falloff = falloff_of(fit.errors, published_chart(), chart_geometry(chart.corners), chart.width,
                             chart.height);
    }
    state.counters["fall_off"] = falloff.share;
    state.counters["flagged"] = falloff.flagged();
}

/* The table, then each figure against its limit. */
class figures_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) runs_[run.benchmark_name()] = run;
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nColour calibration of a 12-megapixel chart (worst of %u noise draws):\n", DRAWS);
        for (const camera& c : CAMERAS) {
            const auto found = runs_.find(std::string("chart_to_matrix/") + c.name);
            if (found == runs_.end()) continue;
            const Run& run = found->second;
            const double seconds = run.GetAdjustedRealTime() / 1e3;
            const double element = run.counters.at("element_error");
            const double delta_e = run.counters.at("mean_delta_e76");
            std::printf(
                "  %-9s %.3f s a chart (limit %.1f s: %s); largest element error %.4f (limit %.2f: %s); "
                "mean dE76 %.3f (limit %.1f: %s)\n",
                c.name, seconds, SECONDS_LIMIT, verdict(seconds <= SECONDS_LIMIT), element, ELEMENT_LIMIT,
                verdict(element <= ELEMENT_LIMIT), delta_e, DELTA_E_LIMIT, verdict(delta_e <= DELTA_E_LIMIT));
        }
        const auto read = runs_.find("dng_to_matrix");
        if (read != runs_.end()) {
            const double seconds = read->second.GetAdjustedRealTime() / 1e3;
            std::printf("  from the DNG's bytes through the reader: %.3f s a chart (limit %.1f s: %s)\n",
                        seconds, SECONDS_LIMIT, verdict(seconds <= SECONDS_LIMIT));
        }
        const auto found = runs_.find("shading_left_in");
        if (found != runs_.end()) {
            const Run& run = found->second;
            std::printf(
                "  shading left in (half the light at the corners): the chart's fall-off %.1f %%, %s\n",
                100.0 * run.counters.at("fall_off"),
                run.counters.at("flagged") != 0.0 ? "flagged: pass" : "not flagged: fail");
        }
    }

private:
    static const char* verdict(bool pass) { return pass ? "pass" : "fail"; }
    std::map<std::string, Run> runs_;
};

}  // namespace

int main(int argc, char** argv) {
    for (const camera& c : CAMERAS) {
        benchmark::RegisterBenchmark((std::string("chart_to_matrix/") + c.name).c_str(), chart_to_matrix, &c)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("dng_to_matrix", dng_to_matrix)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("shading_left_in", shading_left_in)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    figures_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
