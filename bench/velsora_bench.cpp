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
#include <set>
#include <string>
#include <vector>

#include "bench/elf_sections.h"
#include "bench/interleaved.h"
#include "bench/library_layout.h"
#include "bench/load_address.h"
#include "bench/load_cycle.h"
#include "bench/page_cache.h"
#include "bench/tuning_library.h"
#include "loader/variant_list.h"
#include "platform/log_hook.h"
#include "tuning/blocks/blocks.h"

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
// on a reference library, which holds the same six blocks and copies the same
// one into the same record; the load address moves a page at every change of
// CPU.
void cycle_against_reference_library(benchmark::State& state, const char* reference) {
    velsora_bench::set_device("fenwo");
    auto open_library = [] { return dlopen(VELSORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL); };
    void* first = open_library();
    velsora_bench::load_address_shift shift(
        velsora_bench::segments_end(velsora_bench::load_base(dlsym(first, "load_velsora"))));
    dlclose(first);
    measure_interleaved(
        state, CYCLE_BATCH, [] { velsora_bench::library_cycle(shared_record.params()); },
        [reference, block = velsora_bench::reference_block("fenwo")] {
            velsora_bench::reference_library_cycle(reference, shared_record.params(), block);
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
BENCHMARK_CAPTURE(cycle_against_reference_library, bare, VELSORA_REFERENCE_LIBRARY_PATH)
    ->Iterations(CYCLE_ROUNDS);
BENCHMARK_CAPTURE(cycle_against_reference_library, imports, VELSORA_REFERENCE_IMPORTS_PATH)
    ->Iterations(CYCLE_ROUNDS);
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
        // The limits hold against the floor with the interface's imports, which no library of this
        // interface can do without; the bare floor shows what the imports cost.
        cycle("cycle_against_reference_library/bare", "the bare floor", 0);
        cycle("cycle_against_reference_library/imports", "the floor with the imports", CYCLE_LIMIT);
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
    /* A cycle's ratio and its page faults beside the floor's, against their limits (none when 0). */
    void cycle(const std::string& name, const char* floor_name, double limit) const {
        const Run* run =
            pair(std::string("dlopen+load_velsora+dlclose, ") + floor_name, name, floor_name, limit);
        if (run == nullptr) return;
        const double faults = counter(*run, "faults");
        const double floor = counter(*run, "reference_faults");
        std::printf("  %-48s %.2f against %.2f, over %.0f of the 16 load positions in a 64 KB window",
                    "page faults a cycle", faults, floor, counter(*run, "load_positions"));
        if (limit > 0) {
            std::printf("; limit %.0f above the floor: %s", FAULTS_ABOVE_FLOOR,
                        faults <= floor + FAULTS_ABOVE_FLOOR ? "pass" : "fail");
        }
        std::printf("\n");
    }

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

/* The first and the last page, counted from the load address, of the block a load copied. */
struct pages {
    std::uintptr_t first;
    std::uintptr_t last;
    bool operator==(const pages&) const = default;
};
pages pages_of(std::uintptr_t base, const void* copy) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start =
        reinterpret_cast<std::uintptr_t>(velsora_bench::find_in_segments(base, copy, ZSL_BLOCK_SIZE));
    return {(start - base) / page, (start + ZSL_BLOCK_SIZE - 1 - base) / page};
}

pages reference_pages(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", path, dlerror());
        std::exit(2);
    }
    void* load = dlsym(handle, "velsora_bench_reference_load");
    const void* copy = reinterpret_cast<void* (*)(void*, unsigned)>(load)(
        shared_record.params(), velsora_bench::reference_block("fenwo"));
    const pages found = pages_of(velsora_bench::load_base(load), copy);
    dlclose(handle);
    return found;
}

std::string joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

[[noreturn]] void not_a_floor(const char* why) {
    std::fprintf(stderr, "%s: not a floor\n", why);
    std::exit(2);
}

// A floor is honest only while it holds every block (a compiler that folded
// them away would leave it mapping and touching nothing), the block a cycle
// copies lies at the same pages of its file as the library's (where a block
// lies decides how many page faults its copy takes), and the floor with the
// imports imports what the library imports from the libraries it needs.
void check_floors() {
    velsora_bench::set_device("fenwo");
    pages library_pages{};
    {
        const tuning_library library;
        library_pages = pages_of(velsora_bench::load_base(reinterpret_cast<void*>(library.load_velsora)),
                                 library.load_velsora(shared_record.params()));
    }
    const std::size_t blocks = std::size(velsora::blocks::all_blocks) * ZSL_BLOCK_SIZE;
    for (const char* floor : {VELSORA_REFERENCE_LIBRARY_PATH, VELSORA_REFERENCE_IMPORTS_PATH}) {
        if (velsora_bench::elf_file(floor).section_size(".rodata") < blocks)
            not_a_floor("a reference library does not hold its blocks");
        if (reference_pages(floor) != library_pages)
            not_a_floor("a reference library holds the copied block at other pages than the library");
    }
    velsora_bench::elf_file library(VELSORA_LIBRARY_PATH);
    velsora_bench::elf_file bare(VELSORA_REFERENCE_LIBRARY_PATH);
    velsora_bench::elf_file with_imports(VELSORA_REFERENCE_IMPORTS_PATH);
    if (library.imports() != with_imports.imports() || library.needed() != with_imports.needed())
        not_a_floor("the reference library with the imports imports or needs other than the library");
    std::printf(
        "Floors: %zu bytes of .rodata for the %zu blocks (%zu bytes); fenwo's, which a cycle copies, at "
        "pages %zu to %zu of each file as of the library's\n"
        "  the bare floor imports %s, needs %s\n"
        "  the floor with the imports imports %s, needs %s, as the library\n",
        bare.section_size(".rodata"), std::size(velsora::blocks::all_blocks), blocks,
        std::size_t{library_pages.first}, std::size_t{library_pages.last}, joined(bare.imports()).c_str(),
        joined(bare.needed()).c_str(), joined(library.imports()).c_str(), joined(library.needed()).c_str());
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

    for (const char* library :
         {VELSORA_LIBRARY_PATH, VELSORA_REFERENCE_LIBRARY_PATH, VELSORA_REFERENCE_IMPORTS_PATH})
        velsora_bench::drop_from_page_cache(library);
    check_floors();
    silence_log();
    register_copies();
    figures_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
