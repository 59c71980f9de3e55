// SPDX-License-Identifier: Apache-2.0
// Costs of the library against their physical limits, each pair measured
// interleaved: the block copy of every variant against a plain memcpy of the
// same bytes, a whole load/copy/unload cycle against a reference library that
// holds the same six blocks and copies the same one (the floor), the cached
// queries against a call into a library function that does no work; the
// identification on its own.
#include <android/log.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/elf_sections.h"
#include "bench/interleaved.h"
#include "bench/library_layout.h"
#include "bench/load_address.h"
#include "bench/load_cycle.h"
#include "bench/tuning_library.h"
#include "loader/variant_list.h"
#include "platform/log_hook.h"

namespace {

using velsora_bench::measure_interleaved;
using velsora_bench::shared_record;
using velsora_bench::tuning_library;

/* The limits: each ratio at most this many times its reference. */
constexpr double COPY_LIMIT = 1.02;
constexpr double CYCLE_LIMIT = 1.1;
/* Page faults a cycle beyond the reference library's. */
constexpr double FAULTS_ABOVE_FLOOR = 1;
constexpr double CACHED_QUERY_LIMIT = 1.05;

/* Rounds and operations a batch: a batch takes some 10 to 300 microseconds. */
constexpr int COPY_ROUNDS = 4001;
constexpr int COPY_BATCH = 32;
constexpr int CYCLE_ROUNDS = 801;
constexpr int CYCLE_BATCH = 4;
constexpr int QUERY_ROUNDS = 801;
constexpr int QUERY_BATCH = 4096;

constexpr char UNLISTED_DEVICE[] = "unlisted-device";

// load_velsora against memcpy of the block it copies, with the device set
// before the library is loaded: an identified product is cached after the
// first call and selects at the first ask, an unlisted device is identified
// afresh by each of the five asks of every load.
void load_against_memcpy(benchmark::State& state, const char* device) {
    velsora_bench::set_device(device);
    const tuning_library library;
    const void* block =
        velsora_bench::block_source(library.load_velsora, library.load_velsora(shared_record.params()));
    measure_interleaved(
        state, COPY_BATCH,
        [&] {
            benchmark::DoNotOptimize(library.load_velsora(shared_record.params()));
            benchmark::ClobberMemory();
        },
        [&] {
            benchmark::DoNotOptimize(std::memcpy(shared_record.block(), block, ZSL_BLOCK_SIZE));
            benchmark::ClobberMemory();
        });
}

// The whole life of the library in a camera session, against the same steps
// on the reference library, which holds the same six blocks and copies the
// same one into the same record; the load address moves a page at every
// change of CPU.
void cycle_against_reference_library(benchmark::State& state) {
    velsora_bench::set_device("fenwo");
    auto open_library = [] { return dlopen(VELSORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL); };
    void* first = open_library();
    velsora_bench::load_address_shift shift(
        velsora_bench::segments_end(velsora_bench::load_base(dlsym(first, "load_velsora"))));
    dlclose(first);
    measure_interleaved(
        state, CYCLE_BATCH, [] { velsora_bench::library_cycle(shared_record.params()); },
        [block = velsora_bench::reference_block("fenwo")] {
            velsora_bench::reference_library_cycle(shared_record.params(), block);
        },
        [&] {
            shift.next();
            void* handle = open_library();
            shift.saw(velsora_bench::load_base(dlsym(handle, "load_velsora")));
            dlclose(handle);
        });
    state.counters["load_positions"] = static_cast<double>(shift.positions());
}

// A cached query against its floor: a call through a resolved pointer into a
// library function that only returns a constant.
void cached_query_against_empty_call(benchmark::State& state, bool lens_type) {
    velsora_bench::set_device("fenwo");
    const tuning_library library;
    const auto query = lens_type ? library.get_lens_type : library.get_current_product;
    query();
    void* handle = dlopen(VELSORA_REFERENCE_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    auto call = reinterpret_cast<std::int32_t (*)()>(dlsym(handle, "velsora_bench_empty_call"));
    measure_interleaved(
        state, QUERY_BATCH, [&] { benchmark::DoNotOptimize(query()); },
        [&] { benchmark::DoNotOptimize(call()); });
    dlclose(handle);
}

// The first identification's work (property read and table scan) is what
// get_current_product_name does on every call.
void identification(benchmark::State& state) {
    velsora_bench::set_device("fenwo");
    const tuning_library library;
    char name[PRODUCT_NAME_SIZE];
    for (auto _ : state) benchmark::DoNotOptimize(library.get_current_product_name(name));
}

constexpr int REPEATS = 5;
BENCHMARK_CAPTURE(load_against_memcpy, unlisted, UNLISTED_DEVICE)->Iterations(COPY_ROUNDS);
BENCHMARK(cycle_against_reference_library)->Iterations(CYCLE_ROUNDS);
BENCHMARK_CAPTURE(cached_query_against_empty_call, get_current_product, false)->Iterations(QUERY_ROUNDS);
BENCHMARK_CAPTURE(cached_query_against_empty_call, get_lens_type, true)->Iterations(QUERY_ROUNDS);
BENCHMARK(identification)->Repetitions(REPEATS)->ReportAggregatesOnly(true);

/* One copy benchmark for each variant, named load_against_memcpy/VARIANT. */
void register_copies() {
    // Each on a device that selects it: for the default, a product without a tuning of its own.
    for (const velsora::variants::variant_row& v : velsora::variants::variant_rows) {
        benchmark::RegisterBenchmark((std::string("load_against_memcpy/") + std::string(v.name)).c_str(),
                                     load_against_memcpy, velsora::variants::device_selecting(v.name).data())
            ->Iterations(COPY_ROUNDS);
    }
}

/* Prints the usual table, then the figures against their targets. */
class figures_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) runs_[run.run_name.function_name] = run;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nInterleaved: median of the rounds' ratios [quartiles], one operation's median time\n");
        for (const velsora::variants::variant_row& v : velsora::variants::variant_rows) {
            pair("load_velsora/" + std::string(v.name), "load_against_memcpy/" + std::string(v.name),
                 "memcpy", COPY_LIMIT);
        }
        pair("load_velsora/unlisted (5 fresh identifications)", "load_against_memcpy/unlisted", "memcpy", 0);
        if (const Run* cycle = pair("dlopen+load_velsora+dlclose", "cycle_against_reference_library",
                                    "the reference library", CYCLE_LIMIT)) {
            const double faults = counter(*cycle, "faults");
            const double floor = counter(*cycle, "reference_faults");
            std::printf(
                "  page faults a cycle: %.2f against %.2f, over %.0f of the 16 load positions in a 64 KB "
                "window; limit %.0f above the floor: %s\n",
                faults, floor, counter(*cycle, "load_positions"), FAULTS_ABOVE_FLOOR,
                faults <= floor + FAULTS_ABOVE_FLOOR ? "pass" : "fail");
        }
        pair("cached get_current_product", "cached_query_against_empty_call/get_current_product",
             "a call that does no work", CACHED_QUERY_LIMIT);
        pair("cached get_lens_type", "cached_query_against_empty_call/get_lens_type",
             "a call that does no work", CACHED_QUERY_LIMIT);
        std::printf("\nMedian of %d runs:\n", REPEATS);
        if (const Run* run = find("identification")) {
            std::printf("  %-48s %.2f ns\n", "identification (property read, table scan)",
                        run->GetAdjustedRealTime());
        }
    }

private:
    static double counter(const Run& run, const char* name) {
        const auto found = run.counters.find(name);
        return found == run.counters.end() ? 0 : found->second.value;
    }

    const Run* find(const std::string& name) const {
        const auto found = runs_.find(name);
        return found == runs_.end() ? nullptr : &found->second;
    }

    /* Prints a pair's ratio, and against its limit (none when 0) whether it passes. */
    const Run* pair(const std::string& label, const std::string& name, const char* reference,
                    double limit) const {
        const Run* run = find(name);
        if (run == nullptr) return nullptr;
        const double ratio = counter(*run, "ratio");
        std::printf("  %-48s %.3f x [%.3f, %.3f] against %s (%.1f ns against %.1f ns)", label.c_str(), ratio,
                    counter(*run, "ratio_q1"), counter(*run, "ratio_q3"), reference, counter(*run, "ns"),
                    counter(*run, "reference_ns"));
        if (limit > 0) std::printf("; limit %.2f x: %s", limit, ratio <= limit ? "pass" : "fail");
        std::printf("\n");
        return run;
    }

    std::map<std::string, Run> runs_;
};

void drop_log_line(int, const char*, const char*) {}

int lines_seen = 0;
void count_log_line(int, const char*, const char*) {
    ++lines_seen;
}

// The library's log calls must reach liblog, whichever library it was linked
// against: liblog comes before the platform stand-in in this program's search
// order. One load with every priority shown proves it; after that lines go to
// a logger that drops them, and liblog's own threshold (INFO) drops
// load_velsora's DEBUG line before it is formatted, as the log does on a phone.
void silence_log() {
    const int threshold = __android_log_set_minimum_priority(ANDROID_LOG_VERBOSE);
    velsora::platform::set_log_receiver(count_log_line);
    {
        const tuning_library library;
        library.load_velsora(shared_record.params());
    }
    __android_log_set_minimum_priority(threshold);
    velsora::platform::set_log_receiver(drop_log_line);
    if (lines_seen != 1) {
        std::fprintf(stderr, "the library's log line did not reach liblog (%d lines seen)\n", lines_seen);
        std::exit(2);
    }
}

// The floor is honest only while the reference library holds every block: a
// compiler that folded them away would leave it mapping and touching nothing.
void check_reference_library() {
    const std::size_t rodata = velsora_bench::section_size(VELSORA_REFERENCE_LIBRARY_PATH, ".rodata");
    const std::size_t blocks = std::size(velsora::blocks::all_blocks) * ZSL_BLOCK_SIZE;
    std::printf(
        "Reference library: .rodata %zu bytes, for %zu blocks of %zu bytes (%zu); each cycle copies "
        "fenwo's\n",
        rodata, std::size(velsora::blocks::all_blocks), std::size_t{ZSL_BLOCK_SIZE}, blocks);
    if (rodata < blocks) {
        std::fprintf(stderr, "the reference library does not hold its blocks: not a floor\n");
        std::exit(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Benchmarks of the tuning library; other flags go to Google Benchmark (--benchmark_filter ...)"};
    std::string json;
    app.add_option("--json", json, "Also write every figure to FILE as JSON")->option_text("FILE");
    app.allow_extras();
    CLI11_PARSE(app, argc, argv);

    std::vector<std::string> arguments{argv[0]};
    for (const std::string& extra : app.remaining()) arguments.push_back(extra);
    if (!json.empty()) {
        arguments.push_back("--benchmark_out=" + json);
        arguments.push_back("--benchmark_out_format=json");
    }
    std::vector<char*> benchmark_argv;
    for (std::string& argument : arguments) benchmark_argv.push_back(argument.data());
    int benchmark_argc = static_cast<int>(benchmark_argv.size());
    benchmark::Initialize(&benchmark_argc, benchmark_argv.data());
    if (benchmark::ReportUnrecognizedArguments(benchmark_argc, benchmark_argv.data())) return 2;

    check_reference_library();
    silence_log();
    register_copies();
    figures_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
