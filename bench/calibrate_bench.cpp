// SPDX-License-Identifier: Apache-2.0
// The calibrations' accuracy and cost on synthetic 12-megapixel captures of a
// known truth (photon noise, a 2x2 black pattern, dust and hot pixels), read
// back from DNG files written by the tests' own writer: the shading mesh
// against the truth at every node of every plane, the white gains against the
// truth, the time of a flat on one core and the memory it takes beyond one
// copy of the image.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/calibrate/dng_writer.h"
#include "tools/calibrate/shading.h"
#include "tools/calibrate/synthetic_capture.h"
#include "tools/calibrate/white.h"

namespace {

using namespace velsora::calibrate;

/* The targets: shading within 0.5 % at every node, white gains within 0.2 %, a flat under 2 s. */
constexpr double SHADING_LIMIT = 0.005;
constexpr double WHITE_LIMIT = 0.002;
constexpr double FLAT_SECONDS_LIMIT = 2.0;
/* The memory a flat takes at its peak, over the bytes of one copy of its 16-bit samples: that copy (LibRaw's)
   and the calibration's few megabytes of cells and fits. */
constexpr double MEMORY_LIMIT = 1.25;

synthetic_scene twelve_megapixels(std::uint32_t seed, double level) {
    synthetic_scene scene;
    scene.width = 4000;
    scene.height = 3000;
    scene.seed = seed;
    scene.level = level;
    return scene;
}

/* A scratch file of the benchmark, removed at the end of the run. */
struct scratch_capture {
    explicit scratch_capture(const synthetic_scene& scene, const char* name)
        : path(std::string(P_tmpdir) + "/velsora_calibrate_bench_" + std::to_string(getpid()) + "_" + name) {
        std::ofstream(path, std::ios::binary) << dng_bytes(synthetic_image(scene));
    }
    ~scratch_capture() { std::remove(path.c_str()); }
    std::string path;
};

/* Bytes of the process's resident memory now, and at its peak since the last reset_peak. */
std::size_t status_bytes(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) return std::stoul(line.substr(std::strlen(key))) * 1024;
    }
    return 0;
}

void reset_peak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

const synthetic_scene FLAT = twelve_megapixels(11, 0.8);
const synthetic_scene GREY = twelve_megapixels(12, 0.45);

void shading_of_a_flat(benchmark::State& state, const scratch_capture& flat) {
    const mesh_conventions conventions;
    const mesh_planes truth = true_gains(FLAT, conventions);
    double worst = 0;
    double peak_over_image = 0;
    for (auto _ : state) {
        const std::size_t before = status_bytes("VmRSS:");
        reset_peak();
        const raw_capture capture = read_dng(flat.path);
        const shading_result result = fit_shading({measure_flat(capture)}, capture, conventions);
        const std::size_t image = capture.width * capture.height * sizeof(std::uint16_t);
        peak_over_image = double(status_bytes("VmHWM:") - before) / image;
        worst = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            for (std::size_t n = 0; n < MESH_NODES; ++n)
                worst = std::max(worst, std::abs(result.planes[k].gains[n] / truth[k][n] - 1));
        }
    }
    state.counters["worst_node_error_percent"] = 100 * worst;
    state.counters["memory_over_image"] = peak_over_image;
    state.SetLabel(
        std::string(worst <= SHADING_LIMIT ? "shading within 0.5 %: pass" : "shading within 0.5 %: FAIL") +
        (peak_over_image <= MEMORY_LIMIT ? ", memory within 1.25 images: pass"
                                         : ", memory within 1.25 images: FAIL"));
}

void white_of_a_grey(benchmark::State& state, const scratch_capture& flat, const scratch_capture& grey) {
    const mesh_conventions conventions;
    const raw_capture flat_capture = read_dng(flat.path);
    const shading_result shading = fit_shading({measure_flat(flat_capture)}, flat_capture, conventions);
    mesh_planes mesh{};
    for (std::size_t k = 0; k < 4; ++k) mesh[k] = shading.planes[k].gains;
    const std::array<double, 2> truth = true_white_gains(GREY, conventions);
    double worst = 0;
    for (auto _ : state) {
        const raw_capture capture = read_dng(grey.path);
        const white_means white = measure_white(capture, mesh, conventions);
        worst = std::max(std::abs(white.green / white.red / truth[0] - 1),
                         std::abs(white.green / white.blue / truth[1] - 1));
    }
    state.counters["worst_gain_error_percent"] = 100 * worst;
    state.SetLabel(worst <= WHITE_LIMIT ? "white within 0.2 %: pass" : "white within 0.2 %: FAIL");
}

/* Flags the flat's time against its limit once the runs are in. */
class limit_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.benchmark_name().find("shading") == std::string::npos) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::printf("%s: %.2f s a flat, limit %.1f s: %s\n", run.benchmark_name().c_str(), seconds,
                        FLAT_SECONDS_LIMIT, seconds < FLAT_SECONDS_LIMIT ? "pass" : "FAIL");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Every large block from its own mapping, returned when freed: the peak a calibration reaches is then its
    // own, not a reuse of the memory the synthetic captures were made in.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    // One core: the figures are those of a single CPU.
    cpu_set_t one{};
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    benchmark::Initialize(&argc, argv);
    const scratch_capture flat(FLAT, "flat.dng");
    const scratch_capture grey(GREY, "grey.dng");
    benchmark::RegisterBenchmark("calibrate/shading_12mp", shading_of_a_flat, std::cref(flat))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
    benchmark::RegisterBenchmark("calibrate/white_12mp", white_of_a_grey, std::cref(flat), std::cref(grey))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
    limit_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
